#include <gtest/gtest.h>

#include "drawlib/linegs/line_gs.h"
#include "platform/gdi/recording_device.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr uint32_t Grey(uint32_t v) { return v | (v << 8) | (v << 16); }

class LineGSTest : public ::testing::Test {
 protected:
  LineGSTest() : dc(40, 40, kWhite) { dc.logPixels = false; }
  RecordingDevice dc;
  LineGS gs;
};

TEST_F(LineGSTest, HorizontalLineOfWidthOneLeavesTheRowBelowUntouched) {
  gs.WuLineGP(&dc, 0, 5, 10, 5, kBlue, 1);
  for (int x = 0; x <= 10; ++x) {
    EXPECT_EQ(dc.GetPixel(x, 5), kBlue) << x;
    EXPECT_EQ(dc.GetPixel(x, 6), kWhite) << x;  // alpha 0: no grey halo
  }
  EXPECT_EQ(dc.GetPixel(11, 5), kWhite);
}

TEST_F(LineGSTest, WidthThreeHasEdgesAboveAndBelowTheSolidPixels) {
  gs.WuLineGP(&dc, 0, 10, 20, 10, kBlue, 3);
  for (int x = 0; x <= 20; ++x) {
    EXPECT_EQ(dc.GetPixel(x, 9), kBlue) << x;   // edge y - 1 with alpha 255
    EXPECT_EQ(dc.GetPixel(x, 10), kBlue) << x;  // solid
    EXPECT_EQ(dc.GetPixel(x, 11), kBlue) << x;  // solid
    EXPECT_EQ(dc.GetPixel(x, 12), kWhite) << x; // edge y + 2 with alpha 0
  }
}

TEST_F(LineGSTest, FortyFiveDegreeLineHasNoFractions) {
  gs.WuLineGP(&dc, 0, 0, 10, 10, kBlue, 1);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(dc.GetPixel(i, i), kBlue);
    EXPECT_EQ(dc.GetPixel(i + 1, i), kWhite);
  }
}

TEST_F(LineGSTest, SlopedLineBlendsEdgesByItsFraction) {
  gs.WuLineGP(&dc, 0, 0, 4, 1, 0x000000, 1);  // gradient 0.25
  // Column 1: t = 0.25, f = 63.75 -> alphas 191 at y 0 and 64 at y 1.
  EXPECT_EQ(dc.GetPixel(1, 0), Grey(63));   // 255 * (255 - 191) / 256
  EXPECT_EQ(dc.GetPixel(1, 1), Grey(190));  // 255 * (255 - 64) / 256
}

// An edge pixel above alpha 252 takes the colour; below it is blended with what is there.
TEST_F(LineGSTest, NearlyFullEdgePixelsAreSolid) {
  gs.WuLineGP(&dc, 0, 0, 128, 1, 0x000000, 1);  // gradient 1/128
  EXPECT_EQ(dc.GetPixel(1, 0), 0u);         // alpha 253: solid
  EXPECT_EQ(dc.GetPixel(1, 1), Grey(252));  // alpha 2: 255 * 253 / 256
  EXPECT_EQ(dc.GetPixel(2, 0), Grey(3));    // alpha 251: 255 * 4 / 256
}

TEST_F(LineGSTest, HugeSegmentsAreClippedAndFinish) {
  gs.WuLineGP(&dc, -2000000000, 5, 2000000000, 5, kBlue, 1);
  EXPECT_EQ(dc.GetPixel(0, 5), kBlue);
  EXPECT_EQ(dc.GetPixel(39, 5), kBlue);
  gs.WuLineGP(&dc, 20, -2000000000, 20, 2000000000, kBlue, 1);
  EXPECT_EQ(dc.GetPixel(20, 30), kBlue);
  gs.WuLineGP(&dc, 100000, 100000, 200000, 300000, kBlue, 5);  // wholly outside
}

// A line running off the target must look on it exactly as the same line drawn wholly inside a
// larger target: limiting the work to the target may not move the line.
TEST_F(LineGSTest, LinesRunningOffTheTargetKeepTheirPixels) {
  struct Case {
    int x1, y1, x2, y2, width;
  } cases[] = {
      {-100, 3, 300, 30, 1}, {-150, -40, 90, 35, 3}, {7, -200, 30, 260, 2}, {300, 36, -77, 2, 1},
  };
  constexpr int kShift = 400;  // the large target sees the small one at (kShift, kShift)
  for (const Case& c : cases) {
    RecordingDevice small(40, 40, kWhite), large(1000, 1000, kWhite);
    small.logPixels = large.logPixels = false;
    gs.WuLineGP(&small, c.x1, c.y1, c.x2, c.y2, 0, c.width);
    gs.WuLineGP(&large, c.x1 + kShift, c.y1 + kShift, c.x2 + kShift, c.y2 + kShift, 0, c.width);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(small.GetPixel(x, y), large.GetPixel(x + kShift, y + kShift))
            << c.x1 << "," << c.y1 << " pixel " << x << "," << y;
        inked += small.GetPixel(x, y) != kWhite;
      }
    EXPECT_GT(inked, 20) << c.x1 << "," << c.y1;
  }
}

TEST_F(LineGSTest, DeviceWithoutPixelAccessGetsAPlainLine) {
  RecordingDevice plain;
  plain.SetPen(1, 0);
  gs.WuLineGP(&plain, 0, 0, 10, 3, kBlue, 2);
  EXPECT_EQ(plain.log, (std::vector<std::string>{"Pen 1 #000000", "Pen 2 #FF0000", "MoveTo 0 0",
                                                  "LineTo 10 3", "Pen 1 #000000"}));
}

}  // namespace
