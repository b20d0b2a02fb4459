// A plot printed on the PDF-file printer with a narrow spectrum box, then rebuilt with a box
// nearly as wide as the paper at the print scale and printed again: the second page, rasterised
// by pdftoppm, shows the whole plot inside the paper, the right end of its axis and trace
// included, and as wide as the box asks for.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPageSize>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "output/output_printer.h"
#include "output/print_with_preview.h"
#include "output/ui/frm_pref1.h"
#include "output/ui/output_dialogs.h"
#include "output/ui/qt_output_printer.h"
#include "output/ui/preview_printer.h"
#include "output/ui/printer_setup_dialog.h"
#include "output/ui/zef1_prev.h"
#include "platform/atomic_file.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/env_var.h"
#include "tests/support/ppm_raster.h"

namespace {

constexpr float kMM = 40.2f;

class PrintOnPaper : public PrintedPlotTest {
 protected:
  // Prints the current drawing to a PDF file and rasterises it at 96 dpi.
  Raster Print(const std::string& name) {
    const std::string pdf = folder_.File(name);
    dialogs.answers.push_back(pdf);
    PrintCurrentPage();
    return Rasterised(pdf);
  }
  // A printed PDF file rasterised by pdftoppm at 96 dpi.
  static Raster Rasterised(const std::string& pdf) {
    Shell("pdftoppm -r 96 " + pdf + " > " + pdf + ".ppm");
    return LoadPpm(pdf + ".ppm");
  }
};

// The leftmost and rightmost inked columns above the footer line.
std::pair<int, int> InkColumns(const Raster& page) {
  int left = page.width, right = -1;
  for (int y = 0; y < page.height * 3 / 4; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.Ink(x, y)) left = std::min(left, x), right = std::max(right, x);
  return {left, right};
}

TEST_F(PrintOnPaper, APlotWidenedAfterPrintingPrintsWholeOnThePaper) {
  for (const float scale : {0.7f, 1.0f}) {
    SCOPED_TRACE(scale);
    Pardata[35].Default = scale;
    int16_t mode = kApplyToLibrary | kApplyNoPrinter;
    ParamsApply(std::string(1, char(35)), mode);
    StepCount = 0;
    StepList.X[1] = StepList.Y[1] = 0;
    gPrintBoxWidth = 50 * kMM;
    CreateSimPlot(0);
    ASSERT_GT(Print("narrow.pdf").width, 0);
    // 196 mm where the paper holds it at this scale, else a box 8 mm narrower than the paper.
    const float paperMM = (PrintableRect.right - PrintableRect.left) / kMM;
    const float boxMM = std::min(196.0f, paperMM - 8);
    gPrintBoxWidth = boxMM * kMM;
    CreateSimPlot(0);
    const Raster page = Print("wide.pdf");
    ASSERT_GT(page.width, 0);
    const auto [left, right] = InkColumns(page);
    ASSERT_GE(right, 0);
    // Nothing reaches the paper's edges: the plot is not cut off.
    EXPECT_GT(left, 0);
    EXPECT_LT(right, page.width - 1);
    // The frame alone is the box width less the side margins, printed at the scale.
    const float framePixels = (boxMM - 2 * Pardata[96].Default) * scale * 96 / 25.4f;
    EXPECT_GE(right - left, framePixels);
  }
}

// As a user does it: the box widened to 196 mm in the layout dialog of the print preview at
// print scale 0.7, then Print.
TEST_F(PrintOnPaper, ABoxWidenedInTheLayoutDialogPrintsWholeOnThePaper) {
  Pardata[35].Default = 0.7f;
  int16_t mode = kApplyToLibrary | kApplyNoPrinter;
  ParamsApply(std::string(1, char(35)), mode);
  gPrintBoxWidth = 50 * kMM;
  CreateSimPlot(0);
  ASSERT_GT(Print("narrow.pdf").width, 0);
  const std::string pdf = folder_.File("wide.pdf");
  dialogs.answers.push_back(pdf);
  QTimer::singleShot(0, [] {
    auto* preview = dynamic_cast<Zef1Prev*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    QTimer::singleShot(0, [] {
      auto* layout = dynamic_cast<frmPref1*>(QApplication::activeModalWidget());
      ASSERT_NE(layout, nullptr);
      layout->txtWdHt[0]->selectAll();
      QTest::keyClicks(layout->txtWdHt[0], "196");
      layout->cmdPrintPref[5]->click();
    });
    preview->cmdPrintPrev_Click(11);
    preview->cmdPrintPrev_Click(8);
  });
  PrintWithPreview(nullptr);
  EXPECT_FLOAT_EQ(gPrintBoxWidth, 196 * kMM);
  const Raster page = Rasterised(pdf);
  ASSERT_GT(page.width, 0);
  const auto [left, right] = InkColumns(page);
  EXPECT_GT(left, 0);
  EXPECT_LT(right, page.width - 1);
  EXPECT_GE(right - left, (196 - 2 * Pardata[96].Default) * 0.7f * 96 / 25.4f);
}

// The PDF-file printer starts on the system's paper: PAPERSIZE, else the papersize file, by any
// name libpaper knows. A name not known here is said once, at the first print, with the paper
// printed on instead.
TEST_F(PrintOnPaper, ThePdfFilePrinterStartsOnTheSystemsPaper) {
  const std::string conf = folder_.File("papersize");
  ASSERT_TRUE(WriteFileAtomic(conf, "# site paper\na4\n"));
  const struct {
    const char* papersize;
    const char* conf;
    double widthMM, heightMM;
    const char* unknown;  // the name the first print's box names, if any
  } cases[] = {
      {"a4", nullptr, 210, 297, nullptr},         {"letter", conf.c_str(), 215.9, 279.4, nullptr},
      {nullptr, conf.c_str(), 210, 297, nullptr}, {"a6", conf.c_str(), 105, 148, nullptr},
      {"B5", conf.c_str(), 176, 250, nullptr},    {"dl", conf.c_str(), 110, 220, nullptr},
      {"crown", conf.c_str(), 210, 297, "crown"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.papersize ? c.papersize : "(unset)");
    EnvVar size("PAPERSIZE", c.papersize);
    EnvVar file("PAPERCONF", c.conf);
    QtOutputPrinter printer(true);
    SetOutputPrinter(&printer);
    int16_t mode = kApplyToLibrary;
    ParamsApply(std::string(1, char(35)), mode);
    CreateSimPlot(0);
    for (int print = 1; print <= 2; ++print) {
      boxes.Clear();
      const std::string pdf = folder_.File("page.pdf");
      dialogs.answers.push_back(pdf);
      PrintCurrentPage();
      const std::string info = Shell("pdfinfo " + pdf);
      const std::size_t at = info.find("Page size:");
      ASSERT_NE(at, std::string::npos) << info;
      double w = 0, h = 0;
      ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
      EXPECT_NEAR(w, c.widthMM * 72 / 25.4, 1.5) << info;
      EXPECT_NEAR(h, c.heightMM * 72 / 25.4, 1.5) << info;
      // (A small paper also asks about the plot's scale.)
      std::vector<std::string> said;
      for (const std::string& text : boxes.texts())
        if (text.rfind("The paper \"", 0) == 0) said.push_back(text);
      if (c.unknown && print == 1) {
        EXPECT_EQ(said, std::vector<std::string>{"The paper \"" + std::string(c.unknown) +
                                                 "\" named in PAPERSIZE is not known here: pages "
                                                 "are printed on A4 (210 x 297 mm), the paper of " +
                                                 conf + ", instead."});
      } else {
        EXPECT_TRUE(said.empty()) << said.front();
      }
    }
    SetOutputPrinter(&printer_);
  }
}

// A plot at the right edge of a Letter page, then A4 chosen in the print setup and printed: the
// page is A4 and the plot moved back onto it whole, as wide as on Letter.
TEST_F(PrintOnPaper, APaperChosenInThePrintSetupIsPrintedOnWithThePlotWholeOnIt) {
  gPrintBoxWidth = 190 * kMM;
  StepList.X[1] = 10000;  // far right: the plot is moved back just onto the paper
  StepList.Y[1] = 0;
  CreateSimPlot(0);
  const Raster letter = Print("letter.pdf");
  const auto [letterLeft, letterRight] = InkColumns(letter);
  ASSERT_GE(letterRight, 0);
  EXPECT_GE(letterRight, letter.width - 1 - 96 / 4);  // at the right edge

  const std::string pdf = folder_.File("a4.pdf");
  dialogs.answers.push_back(pdf);
  QStringList papers;
  QTimer::singleShot(0, [&papers] {
    auto* preview = dynamic_cast<Zef1Prev*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    // "Printer Setup .": a setup dialog, not a print dialog: titled "Printer Setup", its
    // button OK, no file shown; A4 chosen there.
    QTimer::singleShot(0, [&papers] {
      auto* setup = dynamic_cast<PrinterSetupDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(setup, nullptr);
      EXPECT_EQ(setup->windowTitle(), "Printer Setup");
      QStringList texts;
      for (const QAbstractButton* b : setup->findChildren<QAbstractButton*>()) texts << b->text();
      for (const QLineEdit* e : setup->findChildren<QLineEdit*>()) texts << e->text();
      for (const QLabel* l : setup->findChildren<QLabel*>()) texts << l->text();
      for (const QComboBox* c : setup->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
      EXPECT_TRUE(texts.contains("OK")) << texts.join(", ").toStdString();
      for (const QString& t : texts) {
        EXPECT_FALSE(t.contains("Print", Qt::CaseSensitive) && !t.contains("Printer")) << t.toStdString();
        EXPECT_FALSE(t.contains(".pdf")) << t.toStdString();
      }
      if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
        setup->grab().save(QString(keep) + "/printer-setup.png");
      QComboBox* sizes = setup->cmbPaper;
      for (int i = 0; i < sizes->count(); ++i) papers << sizes->itemText(i);
      sizes->setCurrentIndex(sizes->findText("A4"));
      setup->buttons->button(QDialogButtonBox::Ok)->click();
    });
    preview->cmdPrintPrev_Click(0);
    preview->cmdPrintPrev_Click(8);
  });
  PrintWithPreview(nullptr);
  EXPECT_TRUE(papers.contains("A4") && papers.contains("Letter / ANSI A")) << papers.join(", ").toStdString();
  const std::string info = Shell("pdfinfo " + pdf);
  EXPECT_NE(info.find(" pts (A4)"), std::string::npos) << info;
  const Raster page = Rasterised(pdf);
  ASSERT_GT(page.width, 0);
  const auto [left, right] = InkColumns(page);
  EXPECT_GT(left, 0);
  EXPECT_LT(right, page.width - 1);
  EXPECT_NEAR(right - left, letterRight - letterLeft, 2);
}

}  // namespace
