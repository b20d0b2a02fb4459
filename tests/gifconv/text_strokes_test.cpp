// Small text on the raster device keeps every stroke: the digits and a parameter line at 6 to
// 12 pixels, against FreeType's smoothed drawing of the same face at the same size (through
// gd): every stroke that crosses a row or a column of the smoothed glyphs by at least half a
// pixel has ink on the raster, and there is no ink where the face has none.
#include <gtest/gtest.h>

#include <gd.h>

#include <string>
#include <vector>

#include "gifconv/gd_text.h"
#include "gifconv/raster_device.h"

namespace {

constexpr int kWidth = 160, kHeight = 24, kBaseline = 17, kLeft = 3;

// 0 (paper) to 255 (covered) of each pixel of the face's smoothed drawing.
std::vector<int> SmoothCoverage(const GdiFont& font, const std::string& text) {
  gdImagePtr im = gdImageCreateTrueColor(kWidth, kHeight);
  gdImageAlphaBlending(im, 1);
  gdImageFilledRectangle(im, 0, 0, kWidth - 1, kHeight - 1, gdTrueColor(255, 255, 255));
  std::string pattern = GdFontPattern(font);
  std::string utf8 = GdTextOf(font, text);
  int box[8];
  EXPECT_EQ(gdImageStringFT(im, box, gdTrueColor(0, 0, 0), pattern.data(), GdPointSize(font.height),
                            0, kLeft, kBaseline, utf8.data()),
            nullptr);
  std::vector<int> coverage;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      coverage.push_back(255 - gdTrueColorGetGreen(gdImageGetTrueColorPixel(im, x, y)));
  gdImageDestroy(im);
  return coverage;
}

// The strokes across one line of pixels: runs of covered pixels between valleys, each with
// its summed coverage, and whether the raster inks a pixel of it or beside it (a stroke that
// runs along the line may be drawn on the next one).
struct Stroke {
  int first, last, sum;
  bool inked;
};
std::vector<Stroke> StrokesAlong(const std::vector<int>& coverage, const std::vector<bool>& ink,
                                 int first, int step, int count, int beside) {
  std::vector<Stroke> strokes;
  auto c = [&](int i) { return i < 0 || i >= count ? 0 : coverage[size_t(first + i * step)]; };
  for (int i = 0; i < count;) {
    if (c(i) == 0) {
      ++i;
      continue;
    }
    Stroke s{i, i, 0, false};
    // Up the slope, then down to the next valley or paper.
    int j = i;
    while (j + 1 < count && c(j + 1) >= c(j) && c(j + 1) > 0) ++j;
    while (j + 1 < count && c(j + 1) < c(j) && c(j + 1) > 0) ++j;
    s.last = j;
    for (int k = i; k <= j; ++k) {
      s.sum += c(k);
      const int at = first + k * step;
      for (const int n : {at - beside, at, at + beside})
        s.inked = s.inked || (n >= 0 && size_t(n) < ink.size() && ink[size_t(n)]);
    }
    strokes.push_back(s);
    i = j + 1;
  }
  return strokes;
}

TEST(TextStrokes, SmallDigitsKeepEveryStrokeOfTheFace) {
  for (const char* face : {"Arial", "Times New Roman"})
    for (const std::string text : {"0123456789", "Jab = 12.00", "1.4 1.2 1.0 0.8 0.6"})
      for (int pixels = 6; pixels <= 12; ++pixels) {
        SCOPED_TRACE(std::string(face) + " \"" + text + "\" at " + std::to_string(pixels));
        GdiFont font;
        font.face = face;
        font.height = -pixels;
        gdImagePtr im = gdImageCreateTrueColor(kWidth, kHeight);
        gdImageFilledRectangle(im, 0, 0, kWidth - 1, kHeight - 1, gdTrueColor(255, 255, 255));
        {
          GdRasterDevice dev(im);
          dev.SetFont(font);
          dev.SetTextColor(0x000000);
          dev.SetTextAlign(kTextAlignBaseline);
          dev.TextOut(kLeft, kBaseline, text);
        }
        std::vector<bool> ink;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x)
            ink.push_back(gdImageGetTrueColorPixel(im, x, y) != gdTrueColor(255, 255, 255));
        gdImageDestroy(im);
        const std::vector<int> coverage = SmoothCoverage(font, text);
        int lost = 0, strokes = 0;
        auto check = [&](int first, int step, int count, const char* along, int at) {
          const int beside = step == 1 ? kWidth : 1;
          for (const Stroke& s : StrokesAlong(coverage, ink, first, step, count, beside)) {
            if (s.sum < 128) continue;  // a soft edge, no stroke
            ++strokes;
            if (s.inked) continue;
            ++lost;
            ADD_FAILURE() << "stroke lost in " << along << " " << at << " from " << s.first
                          << " to " << s.last;
          }
        };
        for (int y = 0; y < kHeight; ++y) check(y * kWidth, 1, kWidth, "row", y);
        for (int x = 0; x < kWidth; ++x) check(x, kWidth, kHeight, "column", x);
        EXPECT_GT(strokes, 20);
        EXPECT_EQ(lost, 0);
        int stray = 0;
        for (size_t i = 0; i < ink.size(); ++i) stray += ink[i] && coverage[i] == 0;
        EXPECT_EQ(stray, 0) << "ink off the glyphs";
      }
}

}  // namespace
