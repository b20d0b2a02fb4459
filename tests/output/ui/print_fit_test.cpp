// A plot larger than the paper at the print scale: the print command says so before anything
// is printed, with the plot's size, the printable area's and the largest print scale that fits,
// and prints it whole at that scale, or nothing when the user cancels. A plot that fits prints
// without a question. Pages are read back with pdftoppm and pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "documents/spec_record.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/page_room.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/util/numbers.h"
#include "output/preview_model.h"
#include "output/print_fit.h"
#include "output/print_with_preview.h"
#include "output/printer_control.h"
#include "output/ui/output_dialogs.h"
#include "output/ui/page_picture.h"
#include "output/ui/zef1_prev.h"
#include "platform/runtime_numbers.h"
#include "tests/output/pdf_words.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/ppm_raster.h"

namespace {

constexpr float kMM = 40.2f;

struct InkBox {
  int left, top, right, bottom;
};

// The inked rectangle of the page, the footer line at its bottom left included.
InkBox InkOf(const Raster& page) {
  InkBox b{page.width, page.height, -1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.Ink(x, y))
        b.left = std::min(b.left, x), b.right = std::max(b.right, x),
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
  return b;
}

class PrintFitTest : public PrintedPlotTest {
 protected:
  // Prints to a PDF file of the scratch folder; the page rasterised at 48 dpi (an empty raster
  // when nothing was printed) and its text.
  Raster Print(const std::string& name, std::string& text) {
    const std::string pdf = folder_.File(name);
    dialogs.answers.push_back(pdf);
    PrintCurrentPage();
    dialogs.answers.clear();
    text = Shell("pdftotext -layout " + pdf + " - 2>/dev/null");
    Shell("pdftoppm -r 48 " + pdf + " > " + pdf + ".ppm 2>/dev/null");
    if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
      Shell("pdftoppm -r 96 -png " + pdf + " " + std::string(keep) + "/" + name);
    return LoadPpm(pdf + ".ppm");
  }
};

TEST_F(PrintFitTest, APlotLargerThanThePaperIsPrintedWholeAtTheScaleThatFitsAfterAskingOnce) {
  struct Case {
    QPageSize::PageSizeId paper;
    bool landscape;
    float scale, boxMM;
    bool fits;  // on the paper as it stands, without a question
  };
  const Case cases[] = {
      {QPageSize::Letter, false, 0.7f, 320, false}, {QPageSize::Letter, false, 0.7f, 1000, false},
      {QPageSize::Letter, false, 1.0f, 0, true},    {QPageSize::Letter, false, 1.1f, 0, false},
      {QPageSize::Letter, false, 1.2f, 0, false},   {QPageSize::Letter, false, 1.5f, 0, false},
      {QPageSize::Letter, true, 1.5f, 0, false},    {QPageSize::Letter, true, 0.7f, 320, true},
      {QPageSize::A4, false, 0.7f, 0, true},        {QPageSize::A4, false, 1.2f, 0, false},
      {QPageSize::A4, true, 1.0f, 0, true},         {QPageSize::A4, false, 0.7f, 320, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.paper == QPageSize::A4 ? "A4" : "Letter")
                                      << (c.landscape ? " landscape" : " portrait") << " scale "
                                      << c.scale << " box " << c.boxMM);
    Plot(c.paper, c.landscape, c.scale, c.boxMM);
    const PrintFit before = CurrentPrintFit(1, StepCountGet());
    ASSERT_EQ(before.Fits(), c.fits);
    boxes.Clear();
    std::string text;
    const Raster page = Print("fit" + std::to_string(++n) + ".pdf", text);
    if (before.Fits()) {
      EXPECT_TRUE(boxes.empty()) << boxes.last().text;
      EXPECT_FLOAT_EQ(Pardata[35].Default, c.scale);
    } else {
      ASSERT_EQ(boxes.count(), 1u);
      const RecordedBox& box = boxes.last();
      EXPECT_EQ(box.style, vbYesNo | vbQuestion);
      EXPECT_NE(box.text.find("Largest print scale that fits: "), std::string::npos) << box.text;
      EXPECT_NE(box.text.find("Plot: "), std::string::npos);
      EXPECT_NE(box.text.find("Printable area: "), std::string::npos);
      // Answered Yes (the default button): printed at the largest scale that fits, as the
      // footer says; the print scale and the drawing stay as they were for what comes next.
      EXPECT_LT(before.largestScale, c.scale);
      EXPECT_NE(text.find("Scale: " + CommaToPoint(Format(before.largestScale, "0.00"))),
                std::string::npos)
          << text;
      EXPECT_FLOAT_EQ(Pardata[35].Default, c.scale);
      EXPECT_FALSE(CurrentPrintFit(1, StepCountGet()).Fits());
    }
    ASSERT_GT(page.width, 0) << "no page printed";
    EXPECT_EQ(page.width > page.height, c.landscape);
    // The whole plot is on the paper, with 2 mm of paper round it (a pixel at 48 dpi is
    // 0.53 mm; the footer at the bottom left is further in).
    const InkBox ink = InkOf(page);
    constexpr int kEdge = 3;
    ASSERT_GE(ink.right, 0);
    EXPECT_GE(ink.left, kEdge);
    EXPECT_GE(ink.top, kEdge);
    EXPECT_LE(ink.right, page.width - 1 - kEdge);
    EXPECT_LE(ink.bottom, page.height - 1 - kEdge);
    // The frame's tick numbers and the parameter list are on the page.
    EXPECT_NE(text.find("Va ="), std::string::npos) << text;
    EXPECT_NE(text.find("Hz"), std::string::npos) << text;
  }
}

// Yes gives the scale that fits to that print only: an EPS exported afterwards has the size it
// had before, the next print asks again, and Save Setup stores the print scale as it was.
TEST_F(PrintFitTest, YesHoldsForThatPrintOnly) {
  Plot(QPageSize::Letter, false, 1.5f, 0);
  const float x1 = StepList.X[1], y1 = StepList.Y[1];
  auto epsBox = [&](const std::string& name) {
    const std::string eps = Export("EPS Disk Draw", name);
    const std::string text = Shell("head -c 4000 " + eps);
    const std::size_t at = text.find("%%BoundingBox:");
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
  };
  const std::string before = epsBox("before.eps");
  ASSERT_FALSE(before.empty());
  std::string text;
  ASSERT_GT(Print("first.pdf", text).width, 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_FLOAT_EQ(Pardata[35].Default, 1.5f);
  EXPECT_FLOAT_EQ(StepList.X[1], x1);
  EXPECT_FLOAT_EQ(StepList.Y[1], y1);
  EXPECT_EQ(epsBox("after.eps"), before);
  ASSERT_GT(Print("second.pdf", text).width, 0);
  EXPECT_EQ(boxes.count(), 2u) << "the second print asks again";
  ASSERT_TRUE(PreviewSaveSetup());
  EXPECT_EQ(IniGetString("Preferences", "35 Print Scale:", ""), "1.500");
}

// A box as high as the paper allows (the picture's shape on a landscape page) is laid out with
// 2 mm of paper above its title and below its axis caption, and printed without a question.
TEST_F(PrintFitTest, APlotAsHighAsThePaperKeepsTwoMillimetresOfPaperRoundIt) {
  for (const bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    Plot(QPageSize::A4, landscape, 0.7f, 0);
    // The highest box whose plot fits: the printable height above the footer at the scale
    // less its captions.
    const WorldRect room = PlotRoom(PrintableRect, Pardata[35].Default);
    gPrintBoxHeight = (room.top - room.bottom) - 26 * kMM;
    StepCount = 0;
    StepList.X[1] = StepList.Y[1] = 0;
    CreateSimPlot(0);
    boxes.Clear();
    std::string text;
    const Raster page = Print(landscape ? "high-landscape.pdf" : "high-portrait.pdf", text);
    EXPECT_TRUE(boxes.empty()) << boxes.last().text;
    ASSERT_GT(page.width, 0);
    const InkBox ink = InkOf(page);
    EXPECT_GE(ink.top, 3) << "2 mm at 48 dpi";
    EXPECT_NE(text.find("Va ="), std::string::npos);
  }
}

TEST_F(PrintFitTest, CancellingTheQuestionPrintsNothingAndKeepsTheScale) {
  Plot(QPageSize::Letter, false, 0.7f, 320);
  const PrintFit fit = CurrentPrintFit(1, StepCountGet());
  ASSERT_FALSE(fit.fitsSize);
  // 320 mm at 0.7 is 224 mm on 215.9 mm of Letter: the box less its margins fits at 0.66 or so.
  EXPECT_NEAR(fit.plotWidthMM, 0.7f * 320 + 0.7f * 6, 8);
  EXPECT_NEAR(fit.pageWidthMM, 215.9f, 0.5f);
  EXPECT_GT(fit.largestScale, 0.6f);
  EXPECT_LT(fit.largestScale, 0.7f);
  boxes.Answer(vbNo);
  std::string text;
  const Raster page = Print("cancelled.pdf", text);
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_TRUE(dialogs.requests.empty()) << "the PDF file was asked for";
  EXPECT_EQ(page.width, 0);
  EXPECT_FLOAT_EQ(Pardata[35].Default, 0.7f);
  // Never the old silent drop.
  for (const std::string& t : boxes.texts()) EXPECT_EQ(t.find("Nothing to Print"), std::string::npos);
}

// A plot that fits but was moved partly off the page (the preview's frame dragged) is moved back
// onto it, after the question, at the same print scale.
TEST_F(PrintFitTest, APlotPartlyOffThePageIsMovedOntoIt) {
  Plot(QPageSize::Letter, false, 0.7f, 150);
  StepsShift(1, (PrintableRect.right - PrintableRect.left) / 2, 0);
  std::string text;
  const Raster page = Print("moved.pdf", text);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text.find("The plot lies partly outside the printable area"), 0u);
  EXPECT_FLOAT_EQ(Pardata[35].Default, 0.7f);
  ASSERT_GT(page.width, 0);
  const InkBox ink = InkOf(page);
  EXPECT_LT(ink.right, page.width - 1);
  EXPECT_NE(text.find("Va ="), std::string::npos);
}

// A plot moved off the page over each of its four edges is moved back onto it after the
// question: printed whole, as large as the same plot printed in place, with 2 mm of paper
// round it.
TEST_F(PrintFitTest, APlotOffEachEdgeIsPrintedWholeOnThePage) {
  Pardata[48].Default = 0;  // no footer: the page's ink is the plot's
  Plot(QPageSize::Letter, false, 0.7f, 150);
  std::string text;
  const InkBox home = InkOf(Print("home.pdf", text));
  ASSERT_TRUE(boxes.empty());
  const float w = PrintableRect.right - PrintableRect.left;
  const float h = PrintableRect.top - PrintableRect.bottom;
  const struct {
    const char* edge;
    float dx, dy;
  } cases[] = {{"left", -w / 2, 0}, {"right", w / 2, 0}, {"top", 0, h / 2}, {"bottom", 0, -h / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    Plot(QPageSize::Letter, false, 0.7f, 150);
    StepsShift(1, c.dx, c.dy);
    boxes.Clear();
    const Raster page = Print(std::string("off-") + c.edge + ".pdf", text);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text.find("The plot lies partly outside the printable area"), 0u);
    ASSERT_GT(page.width, 0);
    EXPECT_NE(text.find("Va ="), std::string::npos);
    const InkBox ink = InkOf(page);
    ASSERT_GE(ink.right, 0);
    EXPECT_GE(ink.left, 3);
    EXPECT_GE(ink.top, 3);
    EXPECT_LE(ink.right, page.width - 4);
    EXPECT_LE(ink.bottom, page.height - 4);
    EXPECT_NEAR(ink.right - ink.left, home.right - home.left, 2) << "printed whole";
    EXPECT_NEAR(ink.bottom - ink.top, home.bottom - home.top, 2) << "printed whole";
  }
}

// A plot moved off the page's bottom edge is moved back above the footer, as it is moved off the
// paper's edges: read back by pdftoppm, the plot's lowest ink stays 2 mm above the footer's
// letters (found by pdftotext -bbox), at several print scales and label fonts, portrait and
// landscape.
TEST_F(PrintFitTest, APlotMovedOffTheBottomKeepsClearOfTheFooter) {
  constexpr int kDpi = 144;
  const struct {
    QPageSize::PageSizeId paper;
    bool landscape;
    float scale;
    float letterMM;  // the label font's height (the layout dialog's font)
  } cases[] = {{QPageSize::A4, false, 0.7f, 3.6f},
               {QPageSize::A4, false, 1.0f, 3.6f},
               {QPageSize::Letter, false, 1.0f, 3.6f},
               {QPageSize::A4, true, 0.7f, 3.6f},
               {QPageSize::A4, false, 1.0f, 6.0f}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.paper == QPageSize::A4 ? "A4" : "Letter")
                                      << (c.landscape ? " landscape" : " portrait") << " scale "
                                      << c.scale << " letters " << c.letterMM << " mm");
    Pardata[2].Default = c.letterMM;
    Plot(c.paper, c.landscape, c.scale, 150);
    StepsShift(1, 0, -(PrintableRect.top - PrintableRect.bottom) / 2);
    boxes.Clear();
    const std::string pdf = folder_.File("footer" + std::to_string(++n) + ".pdf");
    dialogs.answers.push_back(pdf);
    PrintCurrentPage();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text.find("The plot lies partly outside the printable area"), 0u);
    Shell("pdftoppm -r " + std::to_string(kDpi) + " " + pdf + " > " + pdf + ".ppm");
    if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
      Shell("pdftoppm -r 96 -png " + pdf + " " + std::string(keep) + "/footer" + std::to_string(n));
    const Raster page = LoadPpm(pdf + ".ppm");
    ASSERT_GT(page.width, 0);
    // The footer's words: those on the line of its first word.
    const std::vector<PdfWord> words = PdfWords(pdf);
    const auto first = std::find_if(words.begin(), words.end(),
                                    [](const PdfWord& w) { return w.text == "VIREO"; });
    ASSERT_NE(first, words.end()) << "no footer";
    std::vector<PdfWord> footer;
    for (const PdfWord& w : words)
      if (std::abs(w.yMin - first->yMin) < 1) footer.push_back(w);
    const double px = kDpi / 72.0;
    auto inFooter = [&](int x, int y) {
      for (const PdfWord& w : footer)
        if (x >= int(w.xMin * px) - 1 && x <= int(w.xMax * px) + 1 && y >= int(w.yMin * px) - 1 &&
            y <= int(w.yMax * px) + 1)
          return true;
      return false;
    };
    int footerTop = page.height, plotBottom = -1;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        if (!page.Ink(x, y)) continue;
        if (inFooter(x, y)) footerTop = std::min(footerTop, y);
        else plotBottom = std::max(plotBottom, y);
      }
    ASSERT_LT(footerTop, page.height) << "the footer printed no ink";
    ASSERT_GE(plotBottom, 0) << "no plot printed";
    EXPECT_GE(footerTop - plotBottom, int(2 / 25.4 * kDpi))
        << "the plot's lowest row " << plotBottom << ", the footer's top row " << footerTop;
    EXPECT_NE(Shell("pdftotext " + pdf + " -").find("Va ="), std::string::npos);
  }
}

// A plot that fits on the paper but lies off it is moved, never refused, even when the scale
// that would leave an edge round it is below the smallest print scale; only the part printed
// (first..last) moves.
TEST_F(PrintFitTest, APlotOffThePageNearTheSmallestScaleIsMovedNotRefused) {
  Plot(QPageSize::Letter, false, 0.7f, 150);
  // A copy of the plot after it: the copy is printed, the plot before it is not.
  ASSERT_EQ(StepCountGet(), 1);
  const int last = StepCreate(StepList.StepType[1], StepList.X[1], StepList.Y[1],
                              StepList.Text[1], StepList.Data[1]);
  ASSERT_EQ(last, 2);
  StepsShift(2, (PrintableRect.right - PrintableRect.left) / 2, 0);
  const PrintFit fit = CurrentPrintFit(2, last);
  ASSERT_TRUE(fit.fitsSize);
  ASSERT_FALSE(fit.inside);
  const float min = Pardata[35].Min;
  Pardata[35].Min = fit.largestScale + 0.01f;
  EXPECT_NE(PrintFitText(fit, 0.7f, true).find("Move the plot onto the paper"), std::string::npos);
  const float x1 = StepList.X[1], y1 = StepList.Y[1], x2 = StepList.X[2];
  float dx = 0, dy = 0;
  const bool printed = ConfirmPrintFit(2, int16_t(last), dx, dy);
  Pardata[35].Min = min;
  EXPECT_TRUE(printed);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().style, vbYesNo | vbQuestion);
  EXPECT_LT(dx, 0);
  EXPECT_FLOAT_EQ(StepList.X[2], x2 + dx);
  EXPECT_FLOAT_EQ(StepList.X[1], x1);
  EXPECT_FLOAT_EQ(StepList.Y[1], y1);
  EXPECT_TRUE(CurrentPrintFit(2, last).inside);
}

// The export road's printer ("PRN", the region the drawing's extents) asks the same, and the
// region moves with the drawing it puts onto the page.
TEST_F(PrintFitTest, ThePrinterOfTheExportRoadAsksTooAndPrintsWhole) {
  Plot(QPageSize::Letter, false, 1.5f, 0);
  const std::string pdf = folder_.File("prn.pdf");
  dialogs.answers.push_back(pdf);
  ExportBySpec("PRN Draw");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("does not fit on the paper at print scale 1.500"),
            std::string::npos);
  EXPECT_FLOAT_EQ(Pardata[35].Default, 1.5f) << "the scale that fits holds for that print only";
  const std::string text = Shell("pdftotext " + pdf + " -");
  EXPECT_NE(text.find("Va ="), std::string::npos);
  EXPECT_EQ(text.find("Scale: 1.50"), std::string::npos) << text;
  Shell("pdftoppm -r 48 " + pdf + " > " + pdf + ".ppm");
  const Raster page = LoadPpm(pdf + ".ppm");
  ASSERT_GT(page.width, 0);
  const InkBox ink = InkOf(page);
  EXPECT_GT(ink.left, 0);
  EXPECT_LT(ink.right, page.width - 1);
}

// The print preview says the same before Print: over the page picture, whole, while the plot
// does not fit, and gone once the print scale makes it fit.
TEST_F(PrintFitTest, ThePreviewShowsAPlotThatDoesNotFit) {
  Plot(QPageSize::Letter, false, 0.7f, 320);
  const PrintFit fit = CurrentPrintFit(1, StepCountGet());
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* preview = dynamic_cast<Zef1Prev*>(QApplication::activeModalWidget());
    if (!preview) {  // fail, and close whatever is modal so that the test does not hang
      ADD_FAILURE() << "no print preview";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    QLabel* banner = preview->lblPrintFit;
    EXPECT_TRUE(banner->isVisible());
    const std::string text = banner->text().toStdString();
    EXPECT_NE(text.find("does not fit on the paper at print scale 0.700"), std::string::npos);
    EXPECT_NE(text.find("Largest print scale that fits: " +
                        CommaToPoint(Format(fit.largestScale, "0.000"))),
              std::string::npos)
        << text;
    // Whole inside the page picture: its text needs no more room than it has.
    EXPECT_LE(banner->geometry().right(), preview->picPrintSetup->width());
    EXPECT_GE(banner->height(), banner->heightForWidth(banner->width()));
    if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
      preview->grab().save(QString(keep) + "/preview-fit.png");
    shown = true;
    preview->txtPrintScale[2]->setText("0.600");
    Pardata[35].Default = 0.6f;
    int16_t mode = kApplyToLibrary;
    ParamsApply(std::string(1, char(35)), mode);
    preview->cmdPrintPrev_Click(4);
    EXPECT_FALSE(banner->isVisible());
    preview->cmdPrintPrev_Click(6);
  });
  PrintWithPreview(nullptr);
  EXPECT_TRUE(shown);
}

// The scale offered is the largest of three decimals at which the plot, with 2 mm of paper on
// each side and above the footer's band, fits: rounded down, never up.
TEST(PrintFitCheck, TheOfferedScaleFits) {
  const WorldRect page{-4000, 5000, 4000, -5000};
  for (const bool footer : {false, true})
    for (int i = 0; i < 400; ++i) {
      const float width = 5000 + 37.3f * float(i), height = 3000 + 11.9f * float(i);
      const float scale = 0.5f + 0.0071f * float(i);
      const PrintFit fit =
          CheckPrintFit({-width / 2, height / 2, width / 2, -height / 2}, page, scale, footer);
      SCOPED_TRACE(::testing::Message() << width << " x " << height << " at " << scale
                                        << (footer ? " with the footer" : ""));
      const double band = footer ? double(FooterBandMM()) : 0.0;
      const double at = double(fit.largestScale) / scale;  // the sizes at the scale offered
      EXPECT_LE(fit.plotWidthMM * at, fit.pageWidthMM - 4 + 1e-3);
      EXPECT_LE(fit.plotHeightMM * at, fit.pageHeightMM - 4 - band + 1e-3);
      // ... and a thousandth more would not fit.
      const double larger = double(fit.largestScale) + 0.001, more = larger / scale;
      EXPECT_TRUE(fit.plotWidthMM * more > fit.pageWidthMM - 4 ||
                  fit.plotHeightMM * more > fit.pageHeightMM - 4 - band);
    }
}

TEST(PrintFitCheck, SizesAndTheLargestScaleFollowFromTheExtentsAndThePrintableArea) {
  const WorldRect page{-4000, 5000, 4000, -5000};  // 8000 x 10000 world units at scale 1
  struct Case {
    WorldRect plot;
    float scale;
    bool footer;
    bool fitsSize, inside;
    float largest;
  };
  const Case cases[] = {
      {{-3000, 1000, 3000, -1000}, 1.0f, false, true, true, 1.306f},
      {{-5000, 1000, 5000, -1000}, 1.0f, false, false, false, 0.783f},
      {{-2000, 6000, 2000, 4000}, 1.0f, false, true, false, 1.959f},   // fits, but off the top
      {{-4000, 5000, 4000, -5000}, 0.7f, false, true, true, 0.679f},   // exactly the page
      // A tall plot reaching down to 5 mm above the page's bottom: on the paper, but in the
      // footer's band (6.4 mm at every scale) when the footer is printed; the scale that fits
      // leaves room for the band.
      {{-2000, 4800, 2000, -4800}, 1.0f, false, true, true, 1.024f},
      {{-2000, 4800, 2000, -4800}, 1.0f, true, true, false, 0.998f},
      {{-4000, 5000, 4000, -5000}, 0.7f, true, false, false, 0.658f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.plot.left << " " << c.plot.top << " at " << c.scale
                                      << (c.footer ? " with the footer" : ""));
    const PrintFit fit = CheckPrintFit(c.plot, page, c.scale, c.footer);
    EXPECT_EQ(fit.fitsSize, c.fitsSize);
    EXPECT_EQ(fit.inside, c.inside);
    EXPECT_NEAR(fit.largestScale, c.largest, 0.0011f);
    EXPECT_NEAR(fit.pageWidthMM, 8000 / kMM * c.scale, 0.01f);
  }
}

// Measuring the plot for the fit unpacks its spectrum objects into the current spectrum and the
// layout rows; cut short at any allocation (memory running out), it leaves both as they were.
TEST_F(PrintFitTest, AMeasuringCutShortLeavesTheSpectrumAndTheRowsAsTheyWere) {
  Plot(QPageSize::A4, false, 1, 0);
  gSpec.Strings[3] = "the title before";
  gSpec.VertMult = 0.25f;
  auto state = [] {
    std::vector<float> numbers(gSpec.DrawnPos.begin(), gSpec.DrawnPos.end());
    numbers.push_back(gSpec.VertMult);
    for (const ParRecord& row : Pardata) numbers.push_back(row.Default);
    return std::pair(numbers, gSpec.Strings);
  };
  const auto before = state();
  AllocationFailAtForTests(1'000'000'000);
  (void)CurrentPrintFit(1, StepCountGet());
  const std::int64_t count = AllocationsCountedForTests();
  AllocationFailAtForTests(0);
  ASSERT_GT(count, 0);
  ASSERT_TRUE(state() == before) << "measured whole";
  int failed = 0;
  for (std::int64_t k = 1; k <= count; ++k) {
    AllocationFailAtForTests(k);
    try {
      (void)CurrentPrintFit(1, StepCountGet());
    } catch (const std::bad_alloc&) {
      ++failed;
    }
    AllocationFailAtForTests(0);
    ASSERT_TRUE(state() == before) << "allocation " << k << " of " << count;
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
