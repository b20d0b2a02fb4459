// A line fit with the difference trace on: the parameter list inside the box stays readable
// over the traces, on paper and in the EPS. Each output is turned into a PDF (the EPS by
// Ghostscript), the list's words are found with pdftotext -bbox and the page around them is
// compared, rasterised by pdftoppm, with the same plot without the difference trace: the noisy
// trace that runs through the list's place leaves no ink there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/plot_sources.h"
#include "output/print_with_preview.h"
#include "tests/output/pdf_words.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/ppm_raster.h"

namespace {

class DifferenceSwitch final : public PlotDocumentSources {
 public:
  bool DifferenceOn() override { return on; }
  int16_t DiffBaseLnTwips() override {
    return diffBase ? diffBase : PlotDocumentSources::DiffBaseLnTwips();
  }
  bool on = false;
  int16_t diffBase = 0;  // 0: the document's own
};

struct PointBox {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;  // points, y downward
  bool Empty() const { return right < left; }
};

// The box round the words of the parameter list.
PointBox ListWords(const std::string& pdf) {
  PointBox b;
  for (const PdfWord& w : PdfWords(pdf)) {
    if (w.text != "Jab" && w.text != "Vab" && w.text != "Va" && w.text != "Vb" &&
        w.text != "Wa" && w.text != "WdthHz")
      continue;
    b.left = std::min(b.left, w.xMin);
    b.top = std::min(b.top, w.yMin);
    b.right = std::max(b.right, w.xMax);
    b.bottom = std::max(b.bottom, w.yMax);
  }
  return b;
}

class ParameterListGround : public PrintedPlotTest {
 protected:
  void SetUp() override {
    PrintedPlotTest::SetUp();
    RegisterPlotDocumentSources(&sources_);
    // A line fit: the experiment is the calculation with strong noise, so that the difference
    // trace fills its band of the box.
    gLineFit = -1;
    gSpecExp = gSpectrum;
    const float top = *std::max_element(gSpectrum.begin(), gSpectrum.end());
    for (std::size_t i = 0; i < gSpecExp.size(); ++i)
      gSpecExp[i] += top * 0.9f * float(std::sin(double(i) * 1.7) * std::cos(double(i) * 0.37));
  }
  void TearDown() override {
    RegisterPlotDocumentSources(nullptr);
    PrintedPlotTest::TearDown();
  }
  // The plot as a PDF: printed, or exported as EPS and turned into a PDF by Ghostscript.
  std::string Output(bool eps, bool difference, const std::string& name) {
    sources_.on = difference;
    StepCount = 0;
    StepList.X[1] = StepList.Y[1] = 0;
    CreateSimPlot(0);
    const std::string pdf = folder_.File(name + ".pdf");
    if (eps) {
      const std::string file = Export("EPS Disk Draw", name + ".eps");
      Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pdfwrite -sOutputFile=" + pdf +
            " " + file);
    } else {
      dialogs.answers.push_back(pdf);
      PrintCurrentPage();
    }
    if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
      Shell("pdftoppm -r 96 -png " + pdf + " " + std::string(keep) + "/" + name);
    return pdf;
  }
  DifferenceSwitch sources_;
};

TEST_F(ParameterListGround, TheDifferenceTraceLeavesTheParameterListReadable) {
  constexpr int kDpi = 144;
  for (const bool eps : {false, true}) {
    SCOPED_TRACE(eps ? "EPS" : "print");
    const std::string with = Output(eps, true, eps ? "diff_eps" : "diff_print");
    const std::string without = Output(eps, false, eps ? "plain_eps" : "plain_print");
    const PointBox words = ListWords(with);
    ASSERT_FALSE(words.Empty()) << Shell("pdftotext " + with + " -");
    EXPECT_NE(Shell("pdftotext " + with + " -").find("Va = "), std::string::npos);
    Shell("pdftoppm -r " + std::to_string(kDpi) + " " + with + " > " + with + ".ppm");
    Shell("pdftoppm -r " + std::to_string(kDpi) + " " + without + " > " + without + ".ppm");
    const Raster a = LoadPpm(with + ".ppm"), b = LoadPpm(without + ".ppm");
    ASSERT_GT(a.width, 0);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // The list's place, its words and the space between them: the same ink with and without
    // the difference trace.
    const double px = kDpi / 72.0;
    const int x0 = int(words.left * px), x1 = int(words.right * px);
    const int y0 = int(words.top * px), y1 = int(words.bottom * px);
    int differing = 0, inked = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        differing += a.Ink(x, y) != b.Ink(x, y);
        inked += a.Ink(x, y);
      }
    EXPECT_GT(inked, 0);
    EXPECT_LT(differing, (x1 - x0 + 1) * (y1 - y0 + 1) / 200)
        << "the difference trace runs through the parameter list";
  }
}

// The list goes with the difference trace when it is on, and stays where it was though that
// trace is drawn on a baseline of its own: its frame is as much lower as the object is raised,
// so the list needs no other correction (one would move it by the trace's offset).
TEST_F(ParameterListGround, TheDifferenceTraceDoesNotMoveTheParameterList) {
  sources_.diffBase = int16_t(gBaseLnTwips / 2);
  const PointBox with = ListWords(Output(false, true, "raised_diff"));
  const PointBox without = ListWords(Output(false, false, "raised_plain"));
  ASSERT_FALSE(with.Empty());
  ASSERT_FALSE(without.Empty());
  EXPECT_NEAR(with.top, without.top, 0.5);
  EXPECT_NEAR(with.left, without.left, 0.5);
}

}  // namespace
