/*
 * Drives the output dialogs (export set-up, print preview, footer text and layout) as a user
 * would, from inside their own modal loops. WhenUp queues an action on a zero-delay timer, so the
 * action runs once the next modal loop starts and finds the dialog as the active modal widget; a
 * WhenUp queued inside an action reaches the sub-dialog that the following button press opens. The
 * fixture names twelve parameters and reads saved dialog positions from the INI file. Checks cover
 * captions, geometry, the globals a dialog writes back (print scale, box sizes) and, through
 * poppler's pdfinfo and pdftotext, the PDF a print produces.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

#include "documents/file_dialog.h"
#include "drawlib/app_hooks_kavo.h"
#include "drawlib/device/world_window.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/pending_events.h"
#include "drawlib/printer_interface.h"
#include "drawlib/steps/step_list.h"
#include "output/bottom_label.h"
#include "output/layout_model.h"
#include "output/output_printer.h"
#include "output/printer_control.h"
#include "output/ui/frm_bottom_text.h"
#include "output/ui/frm_pref1.h"
#include "output/ui/output_dialogs.h"
#include "output/ui/page_picture.h"
#include "output/ui/preview_printer.h"
#include "output/ui/qt_output_printer.h"
#include "output/ui/zef1_export.h"
#include "output/ui/zef1_prev.h"
#include "tests/output/output_model_fixture.h"
#include "tests/support/double_click.h"
#include "tests/support/msgbox_recorder.h"
#include "tests/support/process_state.h"

namespace {

// Runs the action on the modal dialog of the given type once it is up.
template <typename D>
void WhenUp(std::function<void(D*)> action) {
  // The timer fires only when an event loop runs, here the modal loop the caller opens next, so
  // WhenUp must be called before the call that shows the dialog.
  QTimer::singleShot(0, [action] {
    auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
    // An ASSERT inside a void lambda only returns from the lambda, so on a wrong dialog the action
    // is skipped and that dialog stays open.
    ASSERT_NE(d, nullptr);
    action(d);
  });
}

class OutputDialogs : public OutputModelTest {
 protected:
  void SetUp() override {
    OutputModelTest::SetUp();
    // Indices 0 through 11 give twelve named parameters, the count the layout dialog's check boxes
    // are expected to have below.
    for (int i = 0; i <= 11; ++i) gSimPar[i].Name = "P" + std::to_string(i);
  }
  std::string Position(const char* key) {
    // An empty result means no position was stored, so a non-empty one shows that the dialog saved
    // its place on closing.
    return IniGetString("Dialog Position and Size", key, "");
  }
};

TEST_F(OutputDialogs, ExportDialogDefaultGivesWmfFrameClipAndCancelGivesNothing) {
  WhenUp<Zef1Export>([](Zef1Export* d) {
    EXPECT_EQ(d->Label1->text(), "WMF-P Frame Clip");
    EXPECT_FALSE(d->optGraphics[5]->isVisible());
    d->cmdExit->click();
  });
  // With an empty current setting, the dialog opens on its default, and Exit returns that
  // default's label text.
  EXPECT_EQ(ExportSetupDialog(nullptr, ""), "WMF-P Frame Clip");
  const std::string pos = Position("ExportSetup");
  EXPECT_NE(pos.find(", "), std::string::npos) << pos;  // Str's blanks
  WhenUp<Zef1Export>([](Zef1Export* d) {
    d->optGraphics[3]->click();
    EXPECT_FALSE(d->optOutput[1]->isEnabled());
    // Closing this way discards the choice of option 3, so the call returns an empty string even
    // though a setting was passed in.
    d->close();  // the close box: Cancel
  });
  EXPECT_EQ(ExportSetupDialog(nullptr, "GIF-S Page Disk"), "");
}

TEST_F(OutputDialogs, ExportDialogFrameHoldsEveryGraphicsOptionAboveTheBoxesBelow) {
  Zef1Export d;
  const ExportSetup model;
  const QRect frame = d.fraGraphics->geometry();
  for (int i = 0; i < kGraphicsOptions; ++i) {
    SCOPED_TRACE(i);
    const QRadioButton* option = d.optGraphics[size_t(i)];
    // Option geometry is relative to the frame, so its bottom is compared with the frame's height,
    // not with the frame's bottom.
    EXPECT_LE(option->geometry().bottom(), frame.height());
    // Caption and tooltip come from the same ExportSetup model the dialog uses, so a change to the
    // model cannot desynchronise them.
    EXPECT_EQ(option->text().toStdString(), model.GraphicsCaption(i));
    EXPECT_EQ(option->toolTip().toStdString(), model.GraphicsChoice(i).tip);
  }
  EXPECT_EQ(d.optGraphics[3]->toolTip().toStdString(), "");
  EXPECT_EQ(d.optGraphics[4]->toolTip().toStdString(),
            "GIF - Most common graphics format for web pages");
  // These widgets are children of the dialog, so their y values are compared with the frame's
  // bottom in dialog coordinates.
  EXPECT_GT(d.chkEMF->y(), frame.bottom());
  EXPECT_GT(d.Label1->y(), d.chkLineSmooth->geometry().bottom());
  EXPECT_LE(d.cmdExit->geometry().bottom(), d.height());
}

TEST_F(OutputDialogs, PreviewShowsOkAndCancelRestoresTheScale) {
  Zef1Prev preview;
  preview.DefaultPict(nullptr);
  WhenUp<Zef1Prev>([](Zef1Prev* d) {
    EXPECT_EQ(d->Tag(), "OK");
    EXPECT_FALSE(d->picPrintSetup->Frame().empty());
    // Whatever these presses do to the scale, closing through button 6 must leave
    // Pardata[35].Default at 1.0 once RunModal returns.
    d->cmdPrintPrev_Click(9);
    d->cmdPrintPrev_Click(9);
    d->cmdPrintPrev_Click(6);
  });
  preview.RunModal();
  EXPECT_FLOAT_EQ(Pardata[35].Default, 1.0f);
}

TEST_F(OutputDialogs, PreviewOpensFooterAndLayoutWithoutLosingItsState) {
  // Makes the parameter list run to index 11, matching the twelve check boxes asserted in the
  // layout dialog.
  gSimTypes[5].LastPar = 11;
  Zef1Prev preview;
  WhenUp<Zef1Prev>([](Zef1Prev* d) {
    d->cmdPrintPrev_Click(10);
    // Taken before the sub-dialogs open, so the value can be compared after returning from them.
    const float scale = Pardata[35].Default;
    // Queued before the next press, which opens the footer dialog, so this action runs inside that
    // dialog's own modal loop.
    WhenUp<frmBottomText>([](frmBottomText* f) {
      f->cmdBTxt[0]->click();
      f->cmdBTxt[0]->click();
      EXPECT_EQ(f->FieldList(), "Date|");
      EXPECT_TRUE(f->lblBTxt->text().startsWith("VIREO "));
      f->cmdExit->click();
    });
    d->cmdPrintPrev_Click(1);
    WhenUp<frmPref1>([](frmPref1* l) {
      ASSERT_EQ(l->chkParToPrint.size(), 12u);
      // Boxes 10 and 11 keep the vertical spacing of boxes 0 and 1, and box 10 lies below box 5.
      EXPECT_EQ(l->chkParToPrint[11]->y() - l->chkParToPrint[1]->y(),
                l->chkParToPrint[10]->y() - l->chkParToPrint[0]->y());
      EXPECT_GT(l->chkParToPrint[10]->y(), l->chkParToPrint[5]->y());
      l->cmdPrintPref[5]->click();
    });
    d->cmdPrintPrev_Click(11);
    EXPECT_FLOAT_EQ(Pardata[35].Default, scale);  // not reset by coming back
    EXPECT_EQ(d->Tag(), "OK");
    d->optPagepPage[1]->setChecked(true);
    d->cmdPrintPrev_Click(8);
  });
  // The page option chosen before the final press shapes the string RunModal returns.
  EXPECT_EQ(preview.RunModal(), "Print < 1- 2> 2]");
  // Both sub-dialogs saved their positions while the preview was still open.
  EXPECT_FALSE(Position("BottomTextDialog").empty());
  EXPECT_FALSE(Position("KavoSpecLayout").empty());
}

// A double-click anywhere on the print scale or on a box size selects the whole value: what is
// typed next is the new value, never mixed into the digits (or the blank) the click left.
TEST_F(OutputDialogs, ADoubleClickTakesTheWholeScaleOrSize) {
  // 7874 / 40.2 is about 195.87, which the field shows rounded as " 196" with a leading blank.
  gPrintBoxWidth = 7874;  // shown " 196" mm
  Zef1Prev preview;
  WhenUp<Zef1Prev>([](Zef1Prev* d) {
    QLineEdit* scale = d->txtPrintScale[2];
    struct Case {
      const char* holds;
      int lands;  // the character double-clicked (the text's length: past its end)
      const char* keys;
      float taken;
    };
    // The cases run in order: each one's holds value is the previous one's taken value, shown with
    // three decimals.
    for (const Case& c :
         {Case{"1.000", 3, "2.5", 2.5f}, Case{"2.500", 0, ".5", 0.5f}, Case{"0.500", 5, "3", 3}}) {
      SCOPED_TRACE(testing::Message() << c.holds << " at " << c.lands << ": " << c.keys);
      scale->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(scale->text().toStdString(), c.holds);
      // In the last case, index 5 is past the end of "0.500", so the click lands after the text.
      DoubleClickOnCharacter(scale, c.lands);
      QTest::keyClicks(scale, c.keys);
      QTest::keyClick(scale, Qt::Key_Return);
      EXPECT_FLOAT_EQ(Pardata[35].Default, c.taken);
    }
    WhenUp<frmPref1>([](frmPref1* l) {
      QLineEdit* width = l->txtWdHt[0];
      EXPECT_EQ(width->text().toStdString(), " 196");
      DoubleClickOnCharacter(width, 0);
      QTest::keyClicks(width, "150");
      l->cmdPrintPref[5]->click();
    });
    d->cmdPrintPrev_Click(11);
    // A typed size is stored as millimetres times 40.2, so 150 becomes 6030 and is compared
    // exactly.
    EXPECT_EQ(gPrintBoxWidth, 150 * 40.2f);
    d->cmdPrintPrev_Click(6);
  });
  preview.RunModal();
}

// The layout dialog shows the box in whole millimetres: a size the user leaves alone keeps its
// exact value through the preview and OK, a size typed or set by "Full" takes the millimetres.
TEST_F(OutputDialogs, LayoutKeepsTheBoxSizesTheUserLeftAlone) {
  gPrintBoxWidth = 7874;  // 195.87 mm
  gPrintBoxHeight = 5000.5f;
  Zef1Prev preview;
  WhenUp<Zef1Prev>([](Zef1Prev* d) {
    WhenUp<frmPref1>([](frmPref1* l) {
      EXPECT_EQ(l->txtWdHt[0]->text().toStdString(), " 196");
      l->cmdPrintPref[6]->click();  // the preview, then OK
      l->cmdPrintPref[5]->click();
    });
    d->cmdPrintPrev_Click(11);
    // The width the user left alone stays 7874 rather than becoming 196 * 40.2 = 7879.2.
    EXPECT_EQ(gPrintBoxWidth, 7874);
    EXPECT_EQ(gPrintBoxHeight, 5000.5f);

    WhenUp<frmPref1>([](frmPref1* l) {
      l->txtWdHt[0]->selectAll();
      QTest::keyClicks(l->txtWdHt[0], "150");
      l->cmdPrintPref[5]->click();
    });
    d->cmdPrintPrev_Click(11);
    EXPECT_EQ(gPrintBoxWidth, 150 * 40.2f);
    // Typing the width leaves the height's exact 5000.5 untouched.
    EXPECT_EQ(gPrintBoxHeight, 5000.5f);

    // Static, so the captureless lambda can store the text read inside the dialog for the check
    // after it closes.
    static std::string full;
    WhenUp<frmPref1>([](frmPref1* l) {
      l->cmdPrintFullWdHt_Click(1);
      full = l->txtWdHt[1]->text().toStdString();
      l->cmdPrintPref[5]->click();
    });
    d->cmdPrintPrev_Click(11);
    // Full sets the height to the shown whole millimetres times 40.2, as a typed value would be.
    EXPECT_EQ(gPrintBoxHeight, float(std::stoi(full)) * 40.2f) << full;
    EXPECT_EQ(gPrintBoxWidth, 150 * 40.2f);
    d->cmdPrintPrev_Click(6);
  });
  preview.RunModal();
}

TEST_F(OutputDialogs, ThePdfFilePrinterIsNamedInTheCaptionAndTheList) {
  QtOutputPrinter printer(true);
  SetOutputPrinter(&printer);
  // A list kept from before holds a blank entry.
  ASSERT_NE(IniPutString("Printers", "0", ""), 0);
  ASSERT_NE(IniPutString("Printers", "1", "Office Laser"), 0);
  {
    Zef1Prev preview;
    WhenUp<Zef1Prev>([](Zef1Prev* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Print Setup - PDF file");
      ASSERT_EQ(d->lstPrinters->count(), 2);
      EXPECT_EQ(d->lstPrinters->itemText(0).toStdString(), "PDF file");
      EXPECT_EQ(d->lstPrinters->itemText(1).toStdString(), "Office Laser");
      EXPECT_EQ(d->lstPrinters->currentText().toStdString(), "PDF file");
      d->cmdPrintPrev_Click(6);
    });
    preview.RunModal();
  }
  // After the dialog closes, slot 0 of the saved printer list names the PDF printer instead of the
  // blank.
  EXPECT_EQ(IniGetString("Printers", "0", "?"), "PDF file");
  SetOutputPrinter(nullptr);
}

TEST_F(OutputDialogs, LayoutFullSizesFitThePaperAndShowBlack) {
  // Letter at 600 dpi, as the print set-up keeps it.
  PrinterPage.paperWidth = 8678;
  PrinterPage.paperHeight = 11230;
  Pardata[35].Default = 0.7f;
  frmPref1 layout(nullptr, nullptr);
  for (int box : {0, 1}) {
    SCOPED_TRACE(box);
    layout.cmdPrintFullWdHt_Click(box);
    // Width: 8678 / 0.7 / 40.2 is about 308.4, shown as 308; height: 11230 / 0.7 / 40.2 is about
    // 399.07, shown as 399.
    EXPECT_EQ(layout.txtWdHt[box]->text().toStdString(), box == 0 ? " 308" : " 399");
    // A red field carries a style sheet containing 255, so its absence means the value is
    // accepted.
    EXPECT_FALSE(layout.txtWdHt[box]->styleSheet().contains("255")) << "shown red";
    const float size = box == 0 ? gPrintBoxWidth : gPrintBoxHeight;
    EXPECT_LE(size * 0.7f, box == 0 ? 8678.0f : 11230.0f);
    // The same number typed shows the same, one more is red.
    layout.txtWdHt[box]->setText(box == 0 ? "308" : "399");
    layout.BoxSizeValidate(box == 0 ? 2 : 4);
    EXPECT_FALSE(layout.txtWdHt[box]->styleSheet().contains("255"));
    // 309 * 40.2 * 0.7 is about 8695, past the 8678 paper width, so the field turns red; 400 fails
    // the height likewise.
    layout.txtWdHt[box]->setText(box == 0 ? "309" : "400");
    layout.BoxSizeValidate(box == 0 ? 2 : 4);
    EXPECT_TRUE(layout.txtWdHt[box]->styleSheet().contains("255"));
  }
}

// While the layout dialog loads it is not ready: a page-design click that events bring in then
// changes nothing. Once loaded, and after its values are applied, it is ready.
TEST_F(OutputDialogs, LayoutActsOnClicksOnlyOnceReady) {
  // While the handler is installed, loading work pumps Qt events, so the timer below fires inside
  // the constructor.
  SetPendingEventsHandler([] { QCoreApplication::processEvents(); });
  gPrintBoxToggles = 0;
  std::vector<bool> readyWhileLoading;
  // The dialog is found among the top-level windows, since it is still being built and is not a
  // modal widget yet.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = dynamic_cast<frmPref1*>(w)) {
        readyWhileLoading.push_back(l->LayoutReady());
        l->chkPageDesign[0]->setChecked(true);
        l->chkPageDesign_Click(0);
      }
  });
  frmPref1 layout(nullptr, nullptr);
  SetPendingEventsHandler(nullptr);
  // Exactly one instance was seen, and it was not ready while loading.
  EXPECT_EQ(readyWhileLoading, std::vector<bool>{false});
  // The click that arrived during loading left the toggles at zero.
  EXPECT_EQ(gPrintBoxToggles, 0);
  EXPECT_TRUE(layout.LayoutReady());
  layout.chkPageDesign_Click(0);
  EXPECT_EQ(gPrintBoxToggles, 1);
  layout.LayoutApply();
  EXPECT_TRUE(layout.LayoutReady());
}

// Whether the pixel is the white of the question mark.
bool White(const QImage& image, double x16, double y16) {
  // Coordinates are given on a 16-unit grid and scaled to the image, so k is 1 at 16 pixels and 2
  // at 32.
  const double k = image.width() / 16.0;
  const QColor c = image.pixelColor(int(x16 * k), int(y16 * k));
  // Counts only pixels that are nearly opaque and close to white.
  return c.alpha() > 200 && c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

TEST_F(OutputDialogs, LayoutHelpButtonShowsAQuestionMarkAtBothResolutions) {
  frmPref1 layout(nullptr, nullptr);
  const QIcon icon = layout.cmdPrintPref[8]->icon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(layout.cmdPrintPref[8]->iconSize(), QSize(16, 16));
  for (int side : {16, 32}) {  // 96 and 192 DPI
    SCOPED_TRACE(side);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << "drawn, not scaled";
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    ASSERT_EQ(image.width(), side);
    int red = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const QColor c = image.pixelColor(x, y);
        // Any clearly red, fairly opaque pixel counts, and the icon must contain none.
        if (c.alpha() > 100 && c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
      }
    EXPECT_EQ(red, 0);
    // The hook's top and the dot on the middle line with the disc between them; the diagonals
    // of a cross are not white.
    EXPECT_TRUE(White(image, 8, 3.5));
    EXPECT_TRUE(White(image, 8, 12.4));
    EXPECT_FALSE(White(image, 8, 11.0));
    EXPECT_FALSE(White(image, 4.5, 11.5));
    EXPECT_FALSE(White(image, 11.5, 11.5));
    EXPECT_FALSE(White(image, 4.5, 4.5));
  }
}

TEST_F(OutputDialogs, PrintWithFullPageGivesOnePdfPageWithTheFooter) {
  ScratchFolder folder;
  MsgBoxRecorder boxes;
  const std::string pdf = folder.File("preview.pdf");
  // The program's printer, printing to a PDF file whose name the file dialog gives.
  QtOutputPrinter printer(true);
  SetOutputPrinter(&printer);
  PrinterControlRegister();
  KavoHooks hooks;  // the footer is the application's caption line
  SetAppHooks(&hooks);
  // Answers every file-dialog request with the PDF path, so the print goes to that file without a
  // dialog.
  struct PdfName : FileDialogService {
    std::string path;
    std::string Show(const FileDialogRequest&) override { return path; }
  } name;
  name.path = pdf;
  SetFileDialogService(&name);
  Pardata[48].Default = 1;
  // The drawing-name button's fields select the print scale, which the footer shows as "Scale:
  // 1.00" below.
  ASSERT_NE(IniPutString("ExportButtons", "DrawingName", "Print Scale|"), 0);
  // A drawing to print: a line and a label.
  StepCreate(0, -2000, -1000, "", StepData{});
  StepCreate(1, 2000, 1000, "", StepData{});
  StepCreate(kStepLabel, -1500, 500, "F  H = 4 > Hz 123", StepData{});
  OutputObject* before = OutputTarget;
  WhenUp<Zef1Prev>([](Zef1Prev* d) { d->cmdPrintPrev_Click(8); });
  PrintWithPreview(nullptr);
  // Printing restores the output target that was active before.
  EXPECT_EQ(OutputTarget, before);
  EXPECT_NE(Position("PrintPreview").find(", "), std::string::npos);
  QProcess info;
  // Without a timeout argument, waitForFinished uses Qt's default wait; the page count comes from
  // pdfinfo's "Pages:" line.
  info.start("pdfinfo", {QString::fromStdString(pdf)});
  info.waitForFinished();
  const QByteArray infoText = info.readAllStandardOutput();
  // A message box shown during the print fails the test and is reported with its text.
  for (const auto& b : boxes.texts()) ADD_FAILURE() << "box: " << b;
  EXPECT_TRUE(QString(infoText).contains(QRegularExpression("Pages:\\s+1\\n")))
      << infoText.toStdString();
  QProcess text;
  text.start("pdftotext", {QString::fromStdString(pdf), "-"});
  text.waitForFinished();
  const QByteArray footer = text.readAllStandardOutput();
  EXPECT_TRUE(footer.contains("VIREO Scale: 1.00")) << footer.toStdString();
  // The service, printer and hooks are locals of this test, so their global pointers are cleared
  // before they are destroyed.
  SetFileDialogService(nullptr);
  PrinterControlReset();
  SetOutputPrinter(nullptr);
  SetAppHooks(nullptr);
}

}  // namespace
