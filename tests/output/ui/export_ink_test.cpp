// Exported pictures hold all of their ink and show named fonts at the font dialog's size: the
// AB plot with a long marked-up title, exported as GIF and enhanced metafile at three box
// widths, read back by netpbm (giftopnm), emf2svg-conv and the metafile player; and one label
// exported as EPS (read by Ghostscript), printed to a PDF file (read by pdftoppm), as GIF and
// BMP (read by netpbm) and as metafiles (rendered by CORVID32) at print scales 0.7 and 1.0.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "documents/file_startup.h"
#include "drawlib/pardata.h"
#include "drawlib/device/world_window.h"
#include "drawlib/params_apply.h"
#include "drawlib/steps/step_list.h"
#include "engine/engine_globals.h"
#include "gifconv/corvid32.h"
#include "output/output_printer.h"
#include "output/layout_model.h"
#include "output/output_services.h"
#include "output/ui/qt_output_printer.h"
#include "output/ui/page_picture.h"
#include "output/ui/zef1_prev.h"
#include "platform/byte_reader.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_player.h"
#include "platform/gdi/recording_device.h"
#include "platform/ui/gdi/qt_painter_device.h"
#include "tests/output/reader_tools.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/ppm_raster.h"

namespace {

std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The rows and columns that hold ink.
struct InkBox {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool empty() const { return left < 0; }
  int height() const { return bottom - top + 1; }
};
InkBox InkOf(const Raster& r) {
  InkBox b;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      if (!r.Ink(x, y)) continue;
      if (b.empty()) b = {x, y, x, y};
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  return b;
}

// The window extent the metafile's picture is drawn in (its EMR_SETWINDOWEXTEX).
bool EmfWindowExtent(const std::string& bytes, int32_t& cx, int32_t& cy) {
  ByteReader in(Span(bytes));
  for (size_t at = 0; at + 8 <= bytes.size();) {
    const uint32_t type = in.U32(at), size = in.U32(at + 4);
    if (size < 8 || at + size > bytes.size()) return false;
    if (type == 9 && size >= 16) {
      cx = int32_t(in.U32(at + 8));
      cy = int32_t(in.U32(at + 12));
      return true;
    }
    at += size;
  }
  return false;
}

// Texts of the played metafile made only of digits and points (the tick numbers), with the
// span of their advances, by baseline.
struct TextSpan {
  int32_t left, right;
  std::string text;
};
std::map<int32_t, std::vector<TextSpan>> TickNumbers(const std::vector<std::string>& log) {
  std::map<int32_t, std::vector<TextSpan>> rows;
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    std::istringstream line(log[i]);
    std::string word, text;
    int32_t x = 0, y = 0;
    if (!(line >> word >> x >> y >> text) || word != "Text" ||
        text.find_first_not_of("0123456789.") != std::string::npos ||
        log[i + 1].rfind("Advances", 0) != 0)
      continue;
    int32_t width = 0;
    std::istringstream advances(log[i + 1].substr(8));
    for (int32_t a; advances >> a;) width += a;
    rows[y].push_back({x, x + width, text});
  }
  return rows;
}

// The value of an attribute of an SVG element's text ("" when it has none).
std::string Attribute(const std::string& element, const std::string& name) {
  const size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 3;
  return element.substr(from, element.find('"', from) - from);
}

class ExportInk : public PlotExportTest {};

TEST_F(ExportInk, LongTitleAndTickNumbersStayWholeAtEveryBoxWidth) {
  CalculateAbSimulation();
  gSimTypes[2].Caption = "[path/J|a|b ~1~3C ^a^b^d.lyb]";
  gPrintBoxToggles = 0x003F;  // axis, captions, title, box
  for (const int mm : {50, 100, 196}) {
    SCOPED_TRACE(std::to_string(mm) + " mm");
    gPrintBoxWidth = float(mm) * 40.2f;
    CreateSimPlot(0);
    // The GIF: ink on no edge of the picture, the title's row included.
    const Raster gif = GifRaster(Export("GIF-S Disk Opaque Draw", "plot.gif"));
    ASSERT_GT(gif.width, 0);
    const InkBox ink = InkOf(gif);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.left, 0);
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.right, gif.width - 1);
    EXPECT_LT(ink.bottom, gif.height - 1);

    // The enhanced metafile: its bounds inside its picture, every text inside the bounds.
    const std::string emfPath = Export("EMF-S Disk Draw", "plot.emf");
    const std::string emf = Slurp(emfPath);
    const auto bounds = ReadEmfBounds(Span(emf));
    int32_t cx = 0, cy = 0;
    ASSERT_TRUE(bounds && EmfWindowExtent(emf, cx, cy));
    EXPECT_GE(bounds->left, 0);
    EXPECT_GE(bounds->top, 0);
    EXPECT_LT(bounds->right, cx);
    EXPECT_LT(bounds->bottom, cy);
    // emf2svg-conv, which trusts the bounds, keeps the title's tops inside its picture.
    const std::string svgPath = folder_.File("plot.svg");
    Shell("emf2svg-conv -i " + emfPath + " -o " + svgPath);
    const std::string svg = Slurp(svgPath);
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    // Its picture starts at the bounds: the drawing is moved up by their top.
    const size_t move = svg.find("translate(");
    ASSERT_NE(move, std::string::npos);
    const double up = std::stod(svg.substr(svg.find(',', move) + 1));
    int texts = 0;
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
      const std::string element = svg.substr(at, svg.find('>', at) - at);
      const std::string y = Attribute(element, "y"), size = Attribute(element, "font-size");
      if (y.empty() || size.empty()) continue;
      ++texts;
      EXPECT_GE(std::stod(y) + up - 0.8 * std::stod(size), -0.5) << element;
    }
    EXPECT_GT(texts, 5);

    // The tick numbers (the row with the most numbers) stand apart.
    const auto picture = ReadEnhancedMetafile(Span(emf));
    ASSERT_TRUE(picture);
    RecordingDevice played;
    MetafilePlaybackState state;
    PlayMetafile(*picture, state, played);
    std::vector<TextSpan> row;
    for (auto& [y, numbers] : TickNumbers(played.log))
      if (numbers.size() > row.size()) row = numbers;
    std::sort(row.begin(), row.end(),
              [](const TextSpan& a, const TextSpan& b) { return a.left < b.left; });
    for (size_t i = 1; i < row.size(); ++i)
      EXPECT_LT(row[i - 1].right, row[i].left) << row[i - 1].text << " | " << row[i].text;
    const size_t ticks = row.size();
    EXPECT_GE(ticks, 3u);
  }
}

// The capital height of a face, in ems: "HHHH" drawn large by Qt (the face the device contexts
// use for "Arial") or by Ghostscript (the EPS's Helvetica), its ink measured.
double QtCapHeightPerEm(const std::string& ppm) {
  QImage image(1200, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  QFont font(QtFontFamily("Arial"));
  font.setPixelSize(500);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(50, 600, "HHHH");
  painter.end();
  image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(ppm), "PPM");
  return InkOf(LoadPpm(ppm)).height() / 500.0;
}
double GhostscriptCapHeightPerEm(const std::string& ps) {
  std::ofstream(ps) << "%!PS\n/Helvetica findfont 500 scalefont setfont 50 100 moveto (HHHH) "
                       "show showpage\n";
  Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -g1200x800 -sDEVICE=ppmraw -sOutputFile=" + ps +
        ".ppm " + ps);
  return InkOf(LoadPpm(ps + ".ppm")).height() / 500.0;
}

// One label in the font the font dialog sets (Arial, 20 points): at print scale 0.7 and 1.0 the
// height of its capitals in the EPS (Ghostscript at 96 dpi), on the printed page (pdftoppm at
// 96 dpi), in the GIF and the BMP and in the screen- and printer-referenced metafiles (drawn by
// CORVID32) is the capital height of its face at 20 points times the print scale, to a pixel:
// every output draws the font at the size the dialog gives it. The page preview on the screen
// shows it at that size against the paper.
TEST_F(ExportInk, NamedFontLabelHasTheFontDialogSizeInEveryOutput) {
  if (!ShellSucceeds("gs --version")) GTEST_SKIP() << "no gs";
  constexpr float kPoints = 20;
  ASSERT_TRUE(LayoutFontStore("Arial", kPoints));
  StepCreate(kStepLabel, 0, 0, "F > HHHH", StepData{});
  const double qtCap = QtCapHeightPerEm(folder_.File("qt.ppm"));
  const double epsCap = GhostscriptCapHeightPerEm(folder_.File("helvetica.ps"));
  ASSERT_GT(qtCap, 0.6);
  ASSERT_GT(epsCap, 0.6);
  for (const float scale : {0.7f, 1.0f}) {
    SCOPED_TRACE("print scale " + std::to_string(scale));
    SetPrintScale(scale);
    // The label's em at 96 dpi.
    const double em = kPoints * scale * 96.0 / 72.0;
    const std::string eps = Export("EPS Disk Draw", "label.eps");
    Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r96 -sDEVICE=ppmraw -sOutputFile=" + eps +
          ".ppm " + eps);
    const InkBox fromEps = InkOf(LoadPpm(eps + ".ppm"));
    ASSERT_FALSE(fromEps.empty());
    EXPECT_NEAR(fromEps.height(), epsCap * em, 1.0) << "EPS";

    std::vector<std::pair<std::string, Raster>> pictures;
    pictures.push_back({"GIF", GifRaster(Export("GIF-S Disk Opaque Draw", "label.gif"))});
    const std::string bmp = Export("BMP Disk Draw", "label.bmp");
    Shell("bmptopnm -quiet " + bmp + " | ppmtoppm > " + bmp + ".ppm");
    pictures.push_back({"BMP", LoadPpm(bmp + ".ppm")});
    for (const char* spec : {"EMF-S Disk Draw", "EMF Disk Draw", "WMF-S Disk Draw",
                             "WMF Disk Draw"}) {
      const std::string name = "label" + std::to_string(pictures.size());
      const std::string metafile = Export(spec, name + (spec[0] == 'E' ? ".emf" : ".wmf"));
      const std::string gif = folder_.File(name + ".gif");
      ASSERT_EQ(CorvidEx(metafile.c_str(), gif.c_str(), 100, 100, 0, 0xFFFFFF), CORVID_OK) << spec;
      pictures.push_back({spec, GifRaster(gif)});
    }
    // The printed page, as the print command draws it.
    QtOutputPrinter printer(true);
    SetOutputPrinter(&printer);
    const std::string pdf = folder_.File("label.pdf");
    dialogs.answers.push_back(pdf);
    Output().RenderOutput({PrintableRect.left, PrintableRect.bottom, PrintableRect.right,
                           PrintableRect.top},
                          1, StepCountGet(), 0, 68);
    SetOutputPrinter(nullptr);
    Shell("pdftoppm -r 96 " + pdf + " > " + pdf + ".ppm");
    Raster page = LoadPpm(pdf + ".ppm");
    page.height = page.height * 3 / 4;  // the label, not the footer line at the page's foot
    pictures.push_back({"printed PDF", page});
    for (const auto& [what, picture] : pictures) {
      const InkBox ink = InkOf(picture);
      ASSERT_FALSE(ink.empty()) << what;
      EXPECT_NEAR(ink.height(), qtCap * em, 1.0) << what;
    }

    // The page preview shows the label at its printed size against the paper: the paper is
    // 8.5 inches, 816 pixels at 96 dpi.
    Zef1Prev preview;
    preview.resize(1400, 1200);
    double shownCap = 0, shownPaper = 0;
    QTimer::singleShot(0, [&] {
      // The world window is in the picture's logical pixels, its image in device pixels.
      const QImage& image = preview.picPrintSetup->image();
      const std::string ppm = folder_.File("preview.ppm");
      image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(ppm), "PPM");
      shownCap = InkOf(LoadPpm(ppm)).height();
      shownPaper = (PaperRect.right - PaperRect.left) * WorldWindow.sx * image.width() /
                   preview.picPrintSetup->width();
      preview.cmdPrintPrev_Click(6);
    });
    preview.RunModal();
    ASSERT_GT(shownPaper, 400);
    // (The font height is whole logical pixels: up to a pixel and a half on a scaled screen.)
    EXPECT_NEAR(shownCap, qtCap * em * shownPaper / 816.0, 1.5) << "page preview";
  }
}

// In the EPS a bold, italic or bold-italic run is placed with the widths of the face that draws
// it: the run after it (here after a colour change, which starts the next run at its laid-out
// place) keeps the blank between them, as Ghostscript's text reader finds.
TEST_F(ExportInk, EpsRunsArePlacedWithTheWidthsOfTheirFace) {
  if (!ShellSucceeds("gs --version")) GTEST_SKIP() << "no gs";
  const char* const styles[][2] = {{"^J", "^j"}, {"^I", "^i"}, {"^J^I", "^i^j"}};
  int y = 0;
  for (const char* font : {"3", "4"})
    for (const auto& style : styles) {
      StepCreate(kStepLabel, 0, float(y), std::string("F  O = ") + font + " > " + style[0] +
                                             "ital wwwww" + style[1] + " {C=12}red",
                 StepData{});
      y -= 400;
    }
  const std::string eps = Export("EPS Disk Draw", "runs.eps");
  const std::string text =
      Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + eps);
  size_t found = 0;
  for (size_t at = text.find("wwwww red"); at != std::string::npos;
       at = text.find("wwwww red", at + 1))
    ++found;
  EXPECT_EQ(found, 6u) << text;
}

}  // namespace
