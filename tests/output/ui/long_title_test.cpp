// A line fit of a spectrum with a long path: the title " [path]  (date)" is wider than the
// print box. On paper at every print scale, on Letter and A4, upright and across, and in the
// EPS and the GIF it stays within the box, the path shortened in its middle: pdftotext (and
// Ghostscript for the EPS) read the title back from its "[" to its ")", with the path's start
// and the file name, and no ink reaches the paper's edges.
#include <gtest/gtest.h>

#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drawlib/pardata.h"
#include "output/print_with_preview.h"
#include "output/printer_control.h"
#include "tests/output/pdf_words.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/ppm_raster.h"

namespace {

constexpr float kMM = 40.2f;
const std::string kPath =
    "/home/chemist/projects/2026/line-fitting/series-B/sample-0042/proton-600MHz-run3.spc";

class LongTitle : public PrintedPlotTest {
 protected:
  void SetUp() override {
    PrintedPlotTest::SetUp();
    gLineFit = -1;
    gSpecExp = gSpectrum;
    gFinm = kPath;
  }
};

// The title's line: from the "[" to the ")" of the date, the path's start and the file name in
// it, shortened in the middle where the whole path would be wider than the box.
void ExpectWholeTitle(const std::string& text) {
  const std::size_t open = text.find("[/home/");
  ASSERT_NE(open, std::string::npos) << text;
  const std::size_t end = text.find('\n', open);
  const std::string line = text.substr(open, end == std::string::npos ? end : end - open);
  EXPECT_NE(line.find("run3.spc]"), std::string::npos) << line;
  EXPECT_NE(line.find(')'), std::string::npos) << line;
  EXPECT_NE(line.find("/home/chemist/projects/"), std::string::npos) << line;
}

TEST_F(LongTitle, StaysWithinTheBoxOnPaperAtEveryScaleAndOrientation) {
  int n = 0;
  for (const auto paper : {QPageSize::Letter, QPageSize::A4})
    for (const bool landscape : {false, true})
      for (const float scale : {0.7f, 1.0f, 1.2f, 1.5f}) {
        SCOPED_TRACE(::testing::Message() << (paper == QPageSize::A4 ? "A4" : "Letter")
                                          << (landscape ? " landscape" : " portrait")
                                          << " scale " << scale);
        Plot(paper, landscape, scale, 0);
        const std::string pdf = folder_.File("title" + std::to_string(++n) + ".pdf");
        dialogs.answers.push_back(pdf);
        PrintCurrentPage();  // a plot too large is printed at the scale that fits
        dialogs.answers.clear();
        ExpectWholeTitle(Shell("pdftotext -layout " + pdf + " -"));
        // The title's words, from the "[" on, are no wider than the box as printed.
        const std::vector<PdfWord> words = PdfWords(pdf);
        const auto open = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
          return w.text.rfind("[/home/", 0) == 0;
        });
        ASSERT_NE(open, words.end());
        double right = open->xMax;
        for (const PdfWord& w : words)
          if (std::abs(w.yMin - open->yMin) < 1) right = std::max(right, w.xMax);
        const double boxPt = gPrintBoxWidth / kMM * Pardata[35].Default * 72 / 25.4;
        EXPECT_LE(right - open->xMin, boxPt);
        if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
          Shell("pdftoppm -r 96 -png " + pdf + " " + std::string(keep) + "/title" +
                std::to_string(n));
        Shell("pdftoppm -r 48 " + pdf + " > " + pdf + ".ppm");
        const Raster page = LoadPpm(pdf + ".ppm");
        ASSERT_GT(page.width, 0);
        for (int y = 0; y < page.height; ++y) {
          ASSERT_FALSE(page.Ink(0, y) || page.Ink(page.width - 1, y)) << "cut at a side";
        }
        for (int x = 0; x < page.width; ++x) {
          ASSERT_FALSE(page.Ink(x, 0) || page.Ink(x, page.height - 1)) << "cut at the top";
        }
      }
}

TEST_F(LongTitle, StaysWithinTheBoxInTheExports) {
  Plot(QPageSize::Letter, false, 1.0f, 0);
  const std::string eps = Export("EPS Disk Draw", "title.eps");
  ExpectWholeTitle(Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + eps));
  // The GIF is as wide as the same plot's with a short path: the title no longer widens it.
  const Raster picture = GifRaster(Export("GIF Disk Draw Opaque", "title.gif"));
  gFinm = "/data/a.spc";
  Plot(QPageSize::Letter, false, 1.0f, 0);
  const Raster shortTitle = GifRaster(Export("GIF Disk Draw Opaque", "short.gif"));
  ASSERT_GT(picture.width, 0);
  EXPECT_NEAR(picture.width, shortTitle.width, 4);
}

}  // namespace
