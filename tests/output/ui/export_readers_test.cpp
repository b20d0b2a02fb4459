// Exports of a small drawing, read back by independent programs: wmf2svg and wmf2gd (libwmf),
// emf2svg-conv, bmptopnm (netpbm), giftext (giflib), pdfinfo and pdftotext (poppler), and Qt's
// image reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "drawlib/app_hooks.h"
#include "drawlib/app_hooks_kavo.h"
#include "drawlib/color_scheme.h"
#include "drawlib/pardata.h"
#include "output/export_by_spec.h"
#include "output/export_pictures.h"
#include "output/output_printer.h"
#include "output/output_registration.h"
#include "output/output_services.h"
#include "output/ui/qt_export_pictures.h"
#include "output/ui/output_dialogs.h"
#include "output/ui/qt_output_printer.h"
#include "output/ui/zef1_export.h"
#include "platform/atomic_file.h"
#include "platform/ui/qt_clipboard.h"
#include "tests/output/output_fixture.h"
#include "tests/output/reader_tools.h"

namespace {

// Message boxes recorded, with a check run while each box would be open.
class WatchedBoxes : public MsgBoxRecorder {
 public:
  // Runs the check before recording, so it sees the program's state at the moment the box would be
  // on screen; the recorder's return value is passed on unchanged.
  int Message(const std::string& text, int style, const std::string& title) override {
    if (whileOpen) whileOpen();
    return MsgBoxRecorder::Message(text, style, title);
  }
  // Empty unless a test sets it; when set, it runs once for each message box.
  std::function<void()> whileOpen;
};

// Registers no app hooks, output host or PostScript writer; tests that print set a printer, and
// sometimes hooks, themselves, and TearDown clears the printer whether or not the test set one.
class ExportReadersTest : public OutputTest {
 protected:
  // MakeDrawing runs last, after the clipboard and the export pictures are registered, so each
  // test starts with the small drawing ready to export.
  void SetUp() override {
    OutputTest::SetUp();
    SetClipboardDevice(&clipboard_);
    window_.resize(800, 600);
    pictures_ = std::make_unique<QtExportPictures>(&window_, &window_);
    SetExportPictures(pictures_.get());
    OutputServicesRegister();
    MakeDrawing();
  }
  // Unregisters in reverse order of SetUp before the base tear-down; the printer is cleared here
  // because several tests set one without clearing it.
  void TearDown() override {
    SetOutputPrinter(nullptr);
    SetExportPictures(nullptr);
    SetClipboardDevice(nullptr);
    OutputTest::TearDown();
  }
  // Exports to a file of the scratch folder through the save dialog.
  std::string ExportToFile(const std::string& spec, const std::string& name) {
    // The path is queued as the save dialog's next answer before the export runs, so the dialog
    // returns it without a user.
    const std::string path = folder_.File(name);
    dialogs.answers.push_back(path);
    ExportBySpec(spec);
    return path;
  }

  // The folder that every exported and converted file of these tests is written into.
  ScratchFolder folder_;
  QtClipboardDevice clipboard_;
  QWidget window_;
  // Built with the window as both arguments; kept so tests can check that its frame stays hidden
  // and that its picture is still held.
  std::unique_ptr<QtExportPictures> pictures_;
};

// One screen-referenced drawing and one printer-referenced frame; each must report "Saved to Disk"
// once and give a placeable metafile that libwmf turns into both SVG and PNG.
TEST_F(ExportReadersTest, WindowsMetafilesReadByLibwmf) {
  for (const char* spec : {"WMF-S Disk Draw", "WMF-P Disk Frame"}) {
    SCOPED_TRACE(spec);
    // Cleared so the count and the last box belong to this spec's export only.
    boxes.Clear();
    const std::string path = ExportToFile(spec, "plot.wmf");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Saved to Disk: " + path + "\r\n\r\n");
    EXPECT_EQ(boxes.last().title, "ZEF Export");
    EXPECT_EQ(boxes.last().style, vbInformation);
    const std::string bytes = Slurp(path);
    ASSERT_GT(bytes.size(), 22u);
    // The placeable header's box right and bottom, as little-endian 16-bit values at offsets 10
    // and 12, and its units per inch at 14. The size is taken from right and bottom alone: at 768
    // units per inch a right of 7680 is 10 inches, 720 points.
    const int right = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8;
    const int bottom = uint8_t(bytes[12]) | uint8_t(bytes[13]) << 8;
    const int inch = uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8;
    const std::string svg = Shell("wmf2svg -o " + folder_.File("plot.svg") + " " + path +
                                " && cat " + folder_.File("plot.svg"));
    // The picture's size: the header's box at its units per inch, in points.
    const double widthPt = right * 72.0 / inch, heightPt = bottom * 72.0 / inch;
    EXPECT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 400);
    // Two lines in the pen's colour, no filled background on white.
    EXPECT_NE(svg.find("<line"), std::string::npos);
    EXPECT_NE(svg.find("stroke:black"), std::string::npos);
    // A filled rectangle would mean a painted background, which a drawing on white must not have.
    EXPECT_EQ(svg.find("<rect"), std::string::npos) << svg.substr(0, 900);
    const size_t w = svg.find("width=\""), h = svg.find("height=\"");
    ASSERT_TRUE(w != std::string::npos && h != std::string::npos);
    // stod reads only the leading number after width=" and height=", so a unit suffix is ignored;
    // only the aspect ratio is compared, within 2 percent.
    const double svgW = std::stod(svg.substr(w + 7)), svgH = std::stod(svg.substr(h + 8));
    EXPECT_NEAR(svgW / svgH, widthPt / heightPt, 0.02 * widthPt / heightPt);
    // Screen-referenced: units of an eighth of a 96-dpi pixel; printer-referenced: its dots.
    EXPECT_EQ(inch, spec[4] == 'S' ? 768 : 600);
    // (wmf2svg fits a picture of more than 768 units into 768 x 512, so its svg size says
    // nothing absolute here; the labels' height through libwmf is checked with the units.)
    const std::string gd = Shell("wmf2gd -t png -o " + folder_.File("plot.png") + " " + path +
                               " && echo ok");
    // The echo runs only when wmf2gd exits with success, so "ok" is the whole check on its output.
    EXPECT_NE(gd.find("ok"), std::string::npos) << gd;
  }
}

// The drawing name is set so the metafile's description names a known file.
TEST_F(ExportReadersTest, EnhancedMetafileReadByEmf2svg) {
  FileLocation[kLocDrawingName] = "unnamed01.zef";
  const std::string path = ExportToFile("EMF-S Disk Draw", "plot.emf");
  // With -v, emf2svg-conv prints the header records, description included, which the next two
  // checks search.
  const std::string out = Shell("emf2svg-conv -v -i " + path + " -o " + folder_.File("plot.svg"));
  EXPECT_NE(out.find("TOLVEN V 7.1"), std::string::npos);
  EXPECT_NE(out.find("ZEF1620 EMF - unnamed01.zef"), std::string::npos);
  const std::string svg = Slurp(folder_.File("plot.svg"));
  // The frame's size in pixels of the reference screen (the drawing's finer units mapped onto
  // them), the lines in the pen's colour.
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The first " L " in a path is the end point of the first drawn line, compared with the expected
  // pixel position to half a pixel.
  const size_t line = svg.find(" L ");
  ASSERT_NE(line, std::string::npos) << svg.substr(0, 800);
  double x = 0, y = 0;
  // sscanf returns 2 only when both coordinates parse.
  ASSERT_EQ(std::sscanf(svg.c_str() + line, " L %lf,%lf", &x, &y), 2);
  EXPECT_NEAR(x, 271, 0.5) << svg.substr(0, 800);
  EXPECT_NEAR(y, 140, 0.5) << svg.substr(0, 800);
  EXPECT_NE(svg.find("stroke=\"#000000\""), std::string::npos);
  EXPECT_EQ(svg.find("<rect"), std::string::npos) << "no background on white";
}

TEST_F(ExportReadersTest, BitmapsReadByNetpbmGiflibAndQt) {
  // Stored with red in the low byte: for 0x00E0F0FF, red is FF, green F0 and blue E0, so Qt must
  // read the BMP's corner pixel as 0xFFF0E0.
  SchemeBackColor = 0x00E0F0FF;
  const std::string bmp = ExportToFile("BMP-S Disk Draw", "plot.bmp");
  const QImage fromBmp(QString::fromStdString(bmp));
  ASSERT_FALSE(fromBmp.isNull());
  // The first 20 bytes of bmptopnm's output hold its "P6 width height" header, matched against
  // Qt's size of the same file.
  const std::string pnm = Shell("bmptopnm " + bmp + " | head -c 20");
  EXPECT_EQ(pnm.substr(0, 2), "P6") << pnm;
  EXPECT_NE(pnm.find(std::to_string(fromBmp.width()) + " " + std::to_string(fromBmp.height())),
            std::string::npos)
      << pnm;
  // Filled with the scheme's background before drawing.
  EXPECT_EQ(fromBmp.pixel(0, 0) & 0xFFFFFF, 0xFFF0E0u);

  // Unlike the BMP, the GIF must mark its background transparent: giftext reports transparency on,
  // and Qt reads the corner with alpha 0.
  const std::string gif = ExportToFile("GIF-S Disk Draw", "plot.gif");
  const std::string text = Shell("giftext " + gif);
  EXPECT_NE(text.find("Width = " + std::to_string(fromBmp.width())), std::string::npos);
  EXPECT_NE(text.find("Transparency on: yes"), std::string::npos) << text;
  const QImage fromGif(QString::fromStdString(gif));
  ASSERT_FALSE(fromGif.isNull());
  EXPECT_EQ(fromGif.size(), fromBmp.size());
  EXPECT_EQ(qAlpha(fromGif.pixel(0, 0)), 0);  // the background is the transparent colour

  // With neither Disk nor Clip in the spec, the JPG must still appear at the path answered to the
  // save dialog, at the BMP's size.
  const std::string jpg = ExportToFile("JPG-S Draw", "plot.jpg");
  EXPECT_EQ(QImage(QString::fromStdString(jpg)).size(), fromBmp.size());
}

// Every dialog and message box of an export runs the check, which grabs the window and compares it
// with the grab from before the export.
TEST_F(ExportReadersTest, AnExportLeavesTheWindowAsItWasWhileItsDialogsAreOpen) {
  window_.show();
  QApplication::processEvents();
  const QImage before = window_.grab().toImage();
  int looks = 0;
  // Events are processed first, so any pending repaint lands before the grab; the export's frame
  // must also stay hidden.
  auto unchanged = [&] {
    ++looks;
    QApplication::processEvents();
    EXPECT_TRUE(pictures_->frame()->isHidden());
    EXPECT_TRUE(window_.grab().toImage() == before) << "the export's picture is on the window";
  };
  dialogs.whileOpen = unchanged;
  WatchedBoxes watched;
  watched.whileOpen = unchanged;
  for (const char* spec : {"GIF-S Disk Draw", "BMP-S Disk Draw", "BMP Clip Draw",
                           "WMF-S Disk Draw", "EMF-P Disk Draw", "WMF-P Clip Draw"}) {
    SCOPED_TRACE(spec);
    looks = 0;
    watched.Clear();
    dialogs.answers.push_back(folder_.File("seen"));
    ExportBySpec(spec);
    ASSERT_EQ(watched.count(), 1u);
    EXPECT_EQ(watched.last().title, "ZEF Export");
    // Disk specs open the save dialog and then the message box, two looks; clipboard specs show
    // only the box, one look.
    EXPECT_EQ(looks, std::string(spec).find("Disk") != std::string::npos ? 2 : 1);
    EXPECT_TRUE(window_.grab().toImage() == before);
  }
  // The picture is still held for the clipboard and the file writer.
  EXPECT_FALSE(pictures_->picture().isNull());
}

// The dots per inch the export dialog states, for the settings text; OK is clicked.
double StatedDpi(const std::string& settings, std::string& result) {
  // Stays -1 if no export dialog is the active modal widget or its text lacks the phrase; callers
  // then fail on ASSERT_GT.
  double dpi = -1;
  // A zero-delay single shot fires once the dialog's modal loop runs, so it finds the dialog,
  // reads its text and clicks exit, which ends ExportSetupDialog.
  QTimer::singleShot(0, [&dpi] {
    auto* d = dynamic_cast<Zef1Export*>(QApplication::activeModalWidget());
    if (!d) return;
    const QRegularExpressionMatch m =
        QRegularExpression("will be (\\d+) dots per inch").match(d->lblInfo->text());
    if (m.hasMatch()) dpi = m.captured(1).toDouble();
    d->cmdExit->click();
  });
  // result receives the spec the dialog returns for the settings given.
  result = ExportSetupDialog(nullptr, settings);
  return dpi;
}

// At each print scale the stated dpi must equal the bitmap's width divided by the page's printed
// width in inches, within one dot.
TEST_F(ExportReadersTest, TheResolutionTheExportDialogStatesIsTheOneTheBitmapHas) {
  for (float scale : {0.7f, 1.0f, 1.6f}) {
    SCOPED_TRACE(scale);
    Pardata[35].Default = scale;
    int16_t mode = kApplyToLibrary | kApplyNoPrinter;
    ParamsApply(std::string(1, char(35)), mode);
    // The world window a printer-referenced output leaves behind.
    int16_t options = 35;
    // Run so that PrintableRect reflects the new scale before the page's inches are computed from
    // it.
    PrinterSetupRun(options);
    // The page's width at the size it prints, in inches.
    const double inches = (PrintableRect.right - PrintableRect.left) * scale / 1021.08;
    for (const char* format : {"GIF-S ", "BMP-S "}) {
      SCOPED_TRACE(format);
      std::string spec;
      const double stated = StatedDpi(std::string(format) + "Page Disk", spec);
      ASSERT_GT(stated, 0);
      // "GIF-S Page Disk" is 15 characters: the returned spec must keep the format, range and
      // target it was given, with any settings after them.
      ASSERT_EQ(spec.substr(0, 15), std::string(format) + "Page Disk");
      const bool gif = format[0] == 'G';
      const std::string path = ExportToFile(spec, gif ? "plot.gif" : "plot.bmp");
      const std::string header = gif ? Shell("giftext " + path)
                                     : Shell("bmptopnm " + path + " | head -c 20");
      const QRegularExpressionMatch m =
          QRegularExpression(gif ? "Width = (\\d+)" : "P6\\s+(\\d+)\\s")
              .match(QString::fromStdString(header));
      ASSERT_TRUE(m.hasMatch()) << header;
      EXPECT_NEAR(m.captured(1).toDouble() / inches, stated, 1.0) << header;
    }
  }
}

// Each clipboard export replaces the whole set of formats: after the EMF, the earlier WMF format
// must be gone.
TEST_F(ExportReadersTest, ClipboardExportsPublishOneSetOfFormats) {
  ExportBySpec("WMF-S Clip Draw");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Windows Metafile(WMF)Copied to ClipBoard\r\n\r\n");
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(mime);
  EXPECT_TRUE(mime->hasFormat("image/x-wmf"));
  EXPECT_TRUE(mime->hasImage());
  const QByteArray wmf = mime->data("image/x-wmf");
  ASSERT_GT(wmf.size(), 22);
  EXPECT_EQ(uint8_t(wmf[0]), 0xD7);  // the placeable header's key

  ExportBySpec("EMF Clip Draw");
  EXPECT_EQ(boxes.last().text, "Windows Metafile (EMF) Copied to ClipBoard\r\n\r\n");
  mime = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(mime->hasFormat("image/x-emf"));
  EXPECT_FALSE(mime->hasFormat("image/x-wmf"));
  EXPECT_TRUE(mime->hasImage());

  ExportBySpec("BMP Clip Draw");
  EXPECT_EQ(boxes.last().text, "Windows Bitmap Copied to Clipboard.\r\n\r\n");
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

// The picture put on the clipboard beside a metafile has the metafile's size at 96 dpi (from the
// placeable header's box and units per inch, or the enhanced header's frame in 0.01 mm), for
// screen- and printer-referenced metafiles at two print scales.
TEST_F(ExportReadersTest, ClipboardPictureHasItsMetafilesSize) {
  // Little-endian readers of raw header bytes; i16 sign-extends, so the units per inch goes back
  // through uint16_t to keep values above 32767 positive.
  auto i16 = [](const QByteArray& b, int at) {
    return int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
  };
  auto i32 = [](const QByteArray& b, int at) {
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
                   uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24);
  };
  for (const float scale : {0.7f, 1.0f}) {
    Pardata[35].Default = scale;
    for (const char* spec :
         {"WMF Clip Draw", "WMF-S Clip Draw", "EMF Clip Draw", "EMF-S Clip Draw"}) {
      SCOPED_TRACE(std::string(spec) + " at " + std::to_string(scale));
      ExportBySpec(spec);
      const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
      ASSERT_TRUE(mime && mime->hasImage());
      const QImage image = qvariant_cast<QImage>(mime->imageData());
      double width = 0, height = 0;
      if (spec[0] == 'W') {
        const QByteArray wmf = mime->data("image/x-wmf");
        ASSERT_GT(wmf.size(), 22);
        const double inch = uint16_t(i16(wmf, 14));
        // Box right minus left over units per inch gives inches, times 96 gives pixels: 1536 units
        // at 768 per inch is 2 inches, 192 pixels.
        width = (i16(wmf, 10) - i16(wmf, 6)) / inch * 96;
        height = (i16(wmf, 12) - i16(wmf, 8)) / inch * 96;
      } else {
        const QByteArray emf = mime->data("image/x-emf");
        ASSERT_GT(emf.size(), 40);
        // The enhanced header's frame sits at offsets 24 to 36 in 0.01 mm, so dividing by 2540
        // gives inches: a frame 5080 wide is 2 inches, 192 pixels.
        width = (i32(emf, 32) - i32(emf, 24)) / 2540.0 * 96;
        height = (i32(emf, 36) - i32(emf, 28)) / 2540.0 * 96;
      }
      ASSERT_GT(width, 50);
      // A pixel and a half allows for rounding of the frame or box into whole pixels.
      EXPECT_NEAR(image.width(), width, 1.5);
      EXPECT_NEAR(image.height(), height, 1.5);
    }
  }
}

// With the step list emptied, the export must stop at the "Nothing to Print" box.
TEST_F(ExportReadersTest, NothingMarkedSaysSo) {
  StepListReset();
  ExportBySpec("WMF-S Clip Draw");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Nothing to Print");
  EXPECT_EQ(boxes.last().title, "ZEF Export");
  EXPECT_EQ(boxes.last().style, vbInformation);
}

TEST_F(ExportReadersTest, AFailedSaveLeavesTheOldFileAndSaysWhy) {
  // The parent folder does not exist, so the save must fail with a path error.
  const std::string missing = folder_.File("no such folder/plot.bmp");
  dialogs.answers.push_back(missing);
  ExportBySpec("BMP-S Disk Draw");
  ASSERT_GE(boxes.count(), 1u);
  // A folder that does not exist is runtime error 76, not write protection.
  EXPECT_EQ(boxes.last().text.rfind("SaveExportFile. FileSpec * " + missing +
                                        " * Contains a Path Error.",
                                    0),
            0u)
      << boxes.last().text;
  // Every recorded box is checked, not just the last, so no success message may appear at any
  // point.
  for (const RecordedBox& b : boxes.boxes()) EXPECT_EQ(b.text.find("Saved to Disk"), std::string::npos);

  // A folder that cannot be written keeps the old file as it was.
  const std::string locked = folder_.File("locked");
  std::filesystem::create_directory(locked);
  const std::string old = locked + "/plot.gif";
  // The old file is written before the folder is made read and execute only for its owner.
  ASSERT_TRUE(WriteFileAtomic(old, "old bytes"));
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  // A process that can still write there, such as one running as root, would not exercise the
  // refusal.
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running as a user who writes anywhere";
  boxes.Clear();
  dialogs.answers.push_back(old);
  ExportBySpec("GIF-S Disk Draw");
  EXPECT_EQ(Slurp(old), "old bytes");
  EXPECT_EQ(boxes.last().text.rfind("SaveExportFile. Permission Denied.", 0), 0u);
  // Restores write permission so the scratch folder can be removed afterwards.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(ExportReadersTest, PrintingOnThePdfFilePrinterGivesOneLetterPageWithTheFooter) {
  QtOutputPrinter printer(true);
  SetOutputPrinter(&printer);
  KavoHooks hooks;
  SetAppHooks(&hooks);
  Pardata[48].Default = 1;  // print the drawing name
  int16_t mode = kApplyToLibrary;
  ParamsApply(std::string(1, char(35)), mode);
  const std::string pdf = folder_.File("page.pdf");
  dialogs.answers.push_back(pdf);
  // The output rectangle is passed as left, bottom, right, top of PrintableRect.
  Output().RenderOutput({PrintableRect.left, PrintableRect.bottom, PrintableRect.right,
                         PrintableRect.top},
                        1, StepCountGet(), 0, 68);
  // The printer asked for the PDF file through the recorded file dialog, with this title and
  // filter.
  EXPECT_EQ(dialogs.requests.back().title, "Print to PDF File");
  EXPECT_EQ(dialogs.requests.back().filter, "PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*");
  const std::string info = Shell("pdfinfo " + pdf);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
  const std::string text = Shell("pdftotext " + pdf + " -");
  EXPECT_NE(text.find("VIREO"), std::string::npos) << text;

  // A cancelled file name shows the PDF message.
  boxes.Clear();
  // Printed again with no answer queued, the file dialog counts as cancelled and the PDF message
  // must be the only box.
  Output().RenderOutput({PrintableRect.left, PrintableRect.bottom, PrintableRect.right,
                         PrintableRect.top},
                        1, StepCountGet(), 0, 68);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text.rfind("Cancel or error during creation of PDF file. ", 0), 0u)
      << boxes.last().text;
  SetAppHooks(nullptr);
}

TEST_F(ExportReadersTest, PrintedGreekLettersAreTextInThePdf) {
  // A title with subscripts, superscripts and Greek letters in the sans and the serif font.
  StepListReset();
  StepCreate(kStepLabel, -1500, 500, "F  H = 4 > J|a|b ~1~3C ^a^b^d.lyb ^D^O", StepData{});
  StepCreate(kStepLabel, -1500, -500, "F  H = 4  F = 4 > ^m^p ^$g", StepData{});
  QtOutputPrinter printer(true);
  SetOutputPrinter(&printer);
  const std::string pdf = folder_.File("greek.pdf");
  dialogs.answers.push_back(pdf);
  Output().RenderOutput({PrintableRect.left, PrintableRect.bottom, PrintableRect.right,
                         PrintableRect.top},
                        1, StepCountGet(), 0, 68);
  const std::string text = Shell("pdftotext " + pdf + " -");
  // pdftotext must extract each letter as Unicode Greek, and "abd" must not appear, so the letters
  // were not written as their Latin keys.
  for (const char* greek : {"\u03B1\u03B2\u03B4.lyb", "\u0394\u03A9", "\u03BC\u03C0", "\u03B3"})
    EXPECT_NE(text.find(greek), std::string::npos) << greek << " in " << text;
  EXPECT_EQ(text.find("abd"), std::string::npos) << text;
}

}  // namespace
