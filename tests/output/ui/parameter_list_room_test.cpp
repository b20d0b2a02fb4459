// The parameter list inside the box hides nothing of the plot: a chemist's line fit (lines at
// 4.7, 4.4, 4.07 and 1.6 ppm of a 5 ppm display, AB and the difference trace) printed and
// exported as EPS with "Par in Box" on and off, at several box sizes. Each output is turned
// into a PDF (the EPS by Ghostscript) and rasterised by pdftoppm: no dark pixel of the plot
// without the list may turn light with it, and the list's words, found by pdftotext -bbox,
// stand where the plot without the list has no ink, so they stay readable. The default box
// (the paper less 20 mm) printed at print scale 1 on A4, Letter and A4 landscape, a box full of
// traces with no room beside it on the paper, prints without asking anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/plot_sources.h"
#include "documents/spec_record.h"
#include "output/print_with_preview.h"
#include "platform/clock.h"
#include "tests/output/pdf_words.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/ppm_raster.h"

namespace {

class DifferenceSwitch final : public PlotDocumentSources {
 public:
  bool DifferenceOn() override { return true; }
};

struct PointBox {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;  // points, y downward
  bool Empty() const { return right < left; }
};

// The box round the words of the parameter list: its parameters' names in the plot with the
// list that the plot without it, lying (dx, dy) points aside, does not have there (a
// parameters table names them too).
PointBox ListWords(const std::string& pdf, const std::string& plain, double dx, double dy) {
  const std::vector<PdfWord> others = PdfWords(plain);
  PointBox b;
  for (const PdfWord& w : PdfWords(pdf)) {
    if (w.text != "Jab" && w.text != "Vab" && w.text != "Va" && w.text != "Vb" &&
        w.text != "Wa" && w.text != "WdthHz")
      continue;
    if (std::any_of(others.begin(), others.end(), [&](const PdfWord& o) {
          return o.text == w.text && std::abs(o.xMin + dx - w.xMin) < 2 &&
                 std::abs(o.yMin + dy - w.yMin) < 2;
        }))
      continue;
    b.left = std::min(b.left, w.xMin);
    b.top = std::min(b.top, w.yMin);
    b.right = std::max(b.right, w.xMax);
    b.bottom = std::max(b.bottom, w.yMax);
  }
  return b;
}

// The inked rectangle of a picture, in pixels.
struct InkCorners {
  int left = 0, top = 0, right = 0, bottom = 0;
};
InkCorners InkCornersOf(const Raster& r) {
  InkCorners c{r.width, r.height, -1, -1};
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (r.Ink(x, y))
        c.left = std::min(c.left, x), c.right = std::max(c.right, x), c.top = std::min(c.top, y),
        c.bottom = std::max(c.bottom, y);
  return c;
}

bool Dark(const Raster& r, int x, int y) {
  const std::size_t at = 3 * (std::size_t(y) * std::size_t(r.width) + std::size_t(x));
  return r.rgb[at] + r.rgb[at + 1] + r.rgb[at + 2] < 300;
}
bool Light(const Raster& r, int x, int y) {
  if (x < 0 || y < 0 || x >= r.width || y >= r.height) return true;
  const std::size_t at = 3 * (std::size_t(y) * std::size_t(r.width) + std::size_t(x));
  return r.rgb[at] + r.rgb[at + 1] + r.rgb[at + 2] > 600;
}

bool LightAround(const Raster& r, int x, int y) {
  for (int v = -1; v <= 1; ++v)
    for (int u = -1; u <= 1; ++u)
      if (!Light(r, x + u, y + v)) return false;
  return true;
}

void SetParameter(const char* name, float value) {
  for (SimParRec& p : gSimPar)
    if (p.Name.rfind(name, 0) == 0 && (p.Name.size() == std::string(name).size() ||
                                       p.Name[std::string(name).size()] == ' '))
      p.Value = value;
}

class ParameterListRoom : public PrintedPlotTest {
 protected:
  void SetUp() override {
    PrintedPlotTest::SetUp();
    SetClock([] {
      std::tm t{};
      t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 13, t.tm_hour = 8;
      return t;
    });
    RegisterPlotDocumentSources(&sources_);
    // 1024 points over 1000 Hz at 200 MHz, ppm axis; the AB pair fitted near 4.7 and 4.4 ppm.
    gSpec.MHz = 200;
    gNumPts = 1024;
    RedimSpectrum(gNumPts);
    SetParameter("WdthHz", 1000);
    SetParameter("Right-Hz", 0);
    SetParameter("Vcentr", 910);
    SetParameter("Vab", 50);
    SetParameter("Wa", 3);
    gSpectHz = 1000;
    gHorOffHz = 0;
    gHzPerPt = gSpectHz / float(gNumPts);
    CalcSpectrum(-1);
    gLineFit = -1;
    gFinm = "/data/nmr/ethyl_acetate.lyb";
    // The experiment: four lines, two of them where the fit is off, so the difference trace
    // has peaks at 4.7 and 4.4 ppm, under the list's place at the top left.
    const float top = *std::max_element(gSpectrum.begin(), gSpectrum.end());
    gSpecExp.assign(gSpectrum.size(), 0.0f);
    for (const double ppm : {4.7, 4.4, 4.07, 1.6}) {
      const double at = ppm * 200 / gHzPerPt;
      for (std::size_t i = 0; i < gSpecExp.size(); ++i) {
        const double a = (double(i) - at) / 3.0;
        gSpecExp[i] += float(top / (1 + a * a));
      }
    }
  }
  void TearDown() override {
    RegisterPlotDocumentSources(nullptr);
    SetClock(nullptr);
    PrintedPlotTest::TearDown();
  }
  // The plot as a raster: printed on A4, or exported as EPS and turned into a PDF by
  // Ghostscript, then rasterised by pdftoppm at 144 dpi; or exported as an opaque GIF read by
  // netpbm. The PDF's name (for its words), or "" for the GIF.
  Raster Picture(const std::string& kind, bool list, const std::string& name, std::string& pdf) {
    pdf.clear();
    if (kind == "gif") {
      gPrintBoxToggles = int16_t((0x003F | tables_) & ~(list ? 0 : kSpecFlagFileLabel));
      StepCount = 0;
      StepList.X[1] = StepList.Y[1] = 0;
      CreateSimPlot(0);
      return GifRaster(Export("GIF Disk Draw Opaque", name + ".gif"));
    }
    pdf = Output(kind == "eps", list, name);
    Shell("pdftoppm -r 144 " + pdf + " > " + pdf + ".ppm");
    return LoadPpm(pdf + ".ppm");
  }
  std::string Output(bool eps, bool list, const std::string& name) {
    gPrintBoxToggles = int16_t((0x003F | tables_) & ~(list ? 0 : kSpecFlagFileLabel));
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
  int16_t tables_ = 0;  // the tables printed below the plot
};

TEST_F(ParameterListRoom, TheListHidesNothingOfThePlotAndStaysReadable) {
  constexpr int kDpi = 144;
  struct Box {
    float widthMM, heightMM;  // 0: the program's default width (the paper less 20 mm)
    float scale;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    int16_t tables = 0;  // 0x0800: the parameters table below the plot
  };
  const Box boxes[] = {{0, 100, 0.7f},
                       {0, 100, 1.0f},
                       {0, 100, 1.0f, QPageSize::Letter},
                       {0, 100, 1.0f, QPageSize::A4, true},
                       {0, 60, 1.0f, QPageSize::A4, false, 0x0800},
                       {100, 60, 0.7f},
                       {80, 50, 0.7f},
                       {50, 30, 0.7f},
                       {60, 25, 2.0f}};
  for (const Box& box : boxes) {
    for (const char* kind : {"print", "eps", "gif"}) {
      if (box.scale > 1 && std::string(kind) == "print") continue;  // larger than the paper
      const std::string name =
          std::string(kind) + "_" + (box.paper == QPageSize::A4 ? "a4" : "letter") +
          (box.landscape ? "_landscape_" : "_") + std::to_string(int(box.widthMM)) + "x" +
          std::to_string(int(box.heightMM)) + "_" + std::to_string(int(box.scale * 10)) +
          (box.tables ? "_tables" : "");
      SCOPED_TRACE(name);
      Plot(box.paper, box.landscape, box.scale, box.widthMM);
      gPrintBoxHeight = box.heightMM * 40.2f;
      tables_ = box.tables;
      this->boxes.Clear();
      std::string with, without;
      const Raster a = Picture(kind, true, name + "_list", with);
      const Raster b = Picture(kind, false, name + "_plain", without);
      // A plot that the paper holds is printed without a question, the list on or off.
      for (const std::string& text : this->boxes.texts())
        EXPECT_EQ(text.rfind("Saved to Disk", 0), 0u) << text;
      ASSERT_GT(a.width, 0);
      ASSERT_GT(b.width, 0);
      // Every dark pixel of the plot, its frame, axis and numbers stays dark with the list. (A
      // picture that the list makes larger holds the plot further in, and a page may hold it a
      // fraction of a point aside: the pictures are compared where they match best, with a
      // corner of their ink put together, a pixel turned light only when its neighbours are
      // too, so that a line drawn a fraction of a pixel aside still counts.)
      const InkCorners inkA = InkCornersOf(a), inkB = InkCornersOf(b);
      int turned = 1 << 30, dark = 0, shiftX = 0, shiftY = 0;
      for (int corner = 0; corner < 4 && turned > 0; ++corner) {
        const int cx = corner % 2 ? inkA.right - inkB.right : inkA.left - inkB.left;
        const int cy = corner / 2 ? inkA.bottom - inkB.bottom : inkA.top - inkB.top;
        for (int shift = 0; shift < 49 && turned > 0; ++shift) {
          const int dx = cx + (shift % 7 + 3) % 7 - 3, dy = cy + (shift / 7 + 3) % 7 - 3;
          int n = 0, d = 0;
          for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
              if (Dark(b, x, y)) {
                ++d;
                n += LightAround(a, x + dx, y + dy);
              }
          if (n < turned) turned = n, dark = d, shiftX = dx, shiftY = dy;
        }
      }
      EXPECT_GT(dark, 500);
      EXPECT_EQ(turned, 0) << "the parameter list hides part of the plot";
      if (with.empty()) continue;
      // The list's words, read back, stand where the plot alone leaves the paper blank.
      const double px = kDpi / 72.0;
      const PointBox words = ListWords(with, without, shiftX / px, shiftY / px);
      ASSERT_FALSE(words.Empty()) << Shell("pdftotext " + with + " -");
      EXPECT_NE(Shell("pdftotext " + with + " -").find("Vcentr = 910.00"), std::string::npos);
      int inked = 0;
      for (int y = int(words.top * px); y <= int(words.bottom * px); ++y)
        for (int x = int(words.left * px); x <= int(words.right * px); ++x)
          inked += b.Ink(x - shiftX, y - shiftY);
      EXPECT_EQ(inked, 0) << "a trace or label of the plot runs through the list";
    }
  }
}

}  // namespace

// A line fit with its list, printed at a print scale the paper cannot hold, from where the last
// plot stood: after Yes to the question the page, read back, holds the title and every line of
// the list, and no ink but the footer's lies within 2 mm of the paper's edges, on A4 and
// Letter, landscape and portrait, in a box lower than the list (the list outside it) and in a
// high one.
TEST_F(ParameterListRoom, ALineFitPrintedAtTheScaleThatFitsIsWholeOnThePaper) {
  constexpr int kDpi = 96;
  int n = 0;
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter})
    for (const bool landscape : {true, false})
      for (const float scale : {1.2f, 2.0f, 3.0f})
        for (const float boxMM : {40.0f, 140.0f}) {
          const std::string name = std::string(paper == QPageSize::A4 ? "a4" : "letter") +
                                   (landscape ? "_landscape_" : "_portrait_") +
                                   std::to_string(int(scale * 10)) + "_" +
                                   std::to_string(int(boxMM));
          SCOPED_TRACE(name);
          Plot(paper, landscape, scale, 0);
          gPrintBoxHeight = boxMM * 40.2f;
          // The last plot stood 30 mm to the right of the page's centre and 20 mm above it.
          StepList.X[1] = 30 * 40.2f, StepList.Y[1] = 20 * 40.2f;
          gPrintBoxToggles = 0x003F;
          CreateSimPlot(0);
          this->boxes.Clear();
          const std::string pdf = folder_.File("fit" + std::to_string(++n) + ".pdf");
          dialogs.answers.push_back(pdf);
          PrintCurrentPage();
          if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
            Shell("pdftoppm -r 96 -png " + pdf + " " + std::string(keep) + "/fit_" + name);
          ASSERT_EQ(this->boxes.count(), 1u) << "the question";
          const std::string text = Shell("pdftotext " + pdf + " - 2>/dev/null");
          EXPECT_NE(text.find("acetate.lyb]"), std::string::npos) << text;
          std::string list = gSpec.Strings[2];
          for (std::size_t at = list.find("{/}"); at != std::string::npos; at = list.find("{/}")) {
            const std::string line = list.substr(0, at);
            list.erase(0, at + 3);
            if (line.find(" = ") != std::string::npos) {
              EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
            }
          }
          EXPECT_NE(text.find(list), std::string::npos) << list << "\n" << text;
          Shell("pdftoppm -r " + std::to_string(kDpi) + " " + pdf + " > " + pdf + ".ppm");
          Raster page = LoadPpm(pdf + ".ppm");
          ASSERT_GT(page.width, 0);
          EXPECT_EQ(page.width > page.height, landscape);
          // The footer's line, found by its words, is left out.
          const std::vector<PdfWord> words = PdfWords(pdf);
          const auto footer = std::find_if(words.begin(), words.end(),
                                           [](const PdfWord& w) { return w.text == "VIREO"; });
          ASSERT_NE(footer, words.end());
          double footerRight = footer->xMax;
          for (const PdfWord& w : words)
            if (std::abs(w.yMin - footer->yMin) < 1) footerRight = std::max(footerRight, w.xMax);
          const double px = kDpi / 72.0;
          for (int y = std::max(int(footer->yMin * px) - 1, 0); y < page.height; ++y)
            for (int x = std::max(int(footer->xMin * px) - 1, 0);
                 x <= std::min(int(footerRight * px) + 1, page.width - 1); ++x)
              for (std::size_t c = 0; c < 3; ++c)
                page.rgb[3 * (std::size_t(y) * std::size_t(page.width) + std::size_t(x)) + c] = 255;
          const InkCorners ink = InkCornersOf(page);
          const int edge = int(2 / 25.4 * kDpi);  // 2 mm, rounded down to whole pixels
          ASSERT_GE(ink.right, 0);
          EXPECT_GE(ink.left, edge);
          EXPECT_GE(ink.top, edge);
          EXPECT_LE(ink.right, page.width - 1 - edge);
          EXPECT_LE(ink.bottom, page.height - 1 - edge);
        }
}

// The frame of the box on a page: the outermost rows and columns whose dark pixels run along
// most of the plot's ink, found in the picture printed without the list.
struct FrameRect {
  int left = -1, top = -1, right = -1, bottom = -1;
};
FrameRect FrameOf(const Raster& page) {
  const InkCorners ink = InkCornersOf(page);
  FrameRect f;
  for (int y = 0; y < page.height; ++y) {
    int dark = 0;
    for (int x = 0; x < page.width; ++x) dark += Dark(page, x, y);
    if (dark > (ink.right - ink.left) * 8 / 10) {
      if (f.top < 0) f.top = y;
      f.bottom = y;
    }
  }
  for (int x = 0; x < page.width && f.top >= 0; ++x) {
    int dark = 0;
    for (int y = f.top; y <= f.bottom; ++y) dark += Dark(page, x, y);
    if (dark > (f.bottom - f.top) * 8 / 10) {
      if (f.left < 0) f.left = x;
      f.right = x;
    }
  }
  return f;
}

// Whether a rectangle w x h pixels finds no ink anywhere inside the frame (its lines left out).
bool FreeRoomInside(const Raster& page, const FrameRect& f, int w, int h) {
  const int x0 = f.left + 2, y0 = f.top + 2, cols = f.right - 2 - x0, rows = f.bottom - 2 - y0;
  if (cols < w || rows < h) return false;
  // sum[y][x]: inked pixels above and left of (x0 + x, y0 + y).
  std::vector<std::vector<int>> sum(std::size_t(rows + 1),
                                    std::vector<int>(std::size_t(cols + 1), 0));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x)
      sum[std::size_t(y + 1)][std::size_t(x + 1)] =
          sum[std::size_t(y)][std::size_t(x + 1)] + sum[std::size_t(y + 1)][std::size_t(x)] -
          sum[std::size_t(y)][std::size_t(x)] + (page.Ink(x0 + x, y0 + y) ? 1 : 0);
  for (int y = 0; y + h <= rows; ++y)
    for (int x = 0; x + w <= cols; ++x) {
      const auto at = [&](int yy, int xx) { return sum[std::size_t(yy)][std::size_t(xx)]; };
      if (at(y + h, x + w) - at(y, x + w) - at(y + h, x) + at(y, x) == 0) return true;
    }
  return false;
}

// A line fit whose box has free room for the list between and above its traces, on A4 and
// Letter, landscape and portrait, at print scale 1: where a free rectangle as large as the list
// lies inside the frame (found in the page printed without the list, whatever the traces
// drew), the list is printed inside the frame, and the print asks nothing.
TEST_F(ParameterListRoom, TheListStaysInTheBoxWhenTheBoxHasRoomForIt) {
  constexpr int kDpi = 72;
  const struct {
    QPageSize::PageSizeId paper;
    bool landscape;
    float heightMM;
  } cases[] = {{QPageSize::A4, true, 100},     {QPageSize::A4, true, 140},
               {QPageSize::A4, false, 100},    {QPageSize::A4, false, 140},
               {QPageSize::Letter, true, 120}, {QPageSize::Letter, false, 120}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = std::string(c.paper == QPageSize::A4 ? "a4" : "letter") +
                             (c.landscape ? "_landscape_" : "_portrait_") +
                             std::to_string(int(c.heightMM));
    SCOPED_TRACE(name);
    Plot(c.paper, c.landscape, 1.0f, 0);
    gPrintBoxHeight = c.heightMM * 40.2f;
    this->boxes.Clear();
    const std::string plain = Output(false, false, "room_plain" + std::to_string(++n));
    const std::string with = Output(false, true, "room_list" + std::to_string(n));
    for (const std::string& text : this->boxes.texts()) ADD_FAILURE() << "asked: " << text;
    Shell("pdftoppm -r " + std::to_string(kDpi) + " " + plain + " > " + plain + ".ppm");
    const Raster page = LoadPpm(plain + ".ppm");
    ASSERT_GT(page.width, 0);
    const FrameRect frame = FrameOf(page);
    ASSERT_GT(frame.right - frame.left, 100);
    ASSERT_GT(frame.bottom - frame.top, 100);
    // The list: the words of the page with it that the page without it lacks there.
    const std::vector<PdfWord> others = PdfWords(plain);
    PointBox list;
    for (const PdfWord& w : PdfWords(with)) {
      if (std::any_of(others.begin(), others.end(), [&](const PdfWord& o) {
            return o.text == w.text && std::abs(o.xMin - w.xMin) < 1 &&
                   std::abs(o.yMin - w.yMin) < 1;
          }))
        continue;
      list.left = std::min(list.left, w.xMin), list.top = std::min(list.top, w.yMin);
      list.right = std::max(list.right, w.xMax), list.bottom = std::max(list.bottom, w.yMax);
    }
    ASSERT_FALSE(list.Empty());
    const double px = kDpi / 72.0;
    const int w = int((list.right - list.left) * px) + 2,
              h = int((list.bottom - list.top) * px) + 2;
    ASSERT_TRUE(FreeRoomInside(page, frame, w, h)) << "the fixture leaves the box no room";
    EXPECT_GT(list.left * px, frame.left);
    EXPECT_LT(list.right * px, frame.right);
    EXPECT_GT(list.top * px, frame.top);
    EXPECT_LT(list.bottom * px, frame.bottom) << "the list is not in the box";
  }
}
