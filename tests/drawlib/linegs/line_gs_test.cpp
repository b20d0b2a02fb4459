#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "drawlib/linegs/line_gs.h"
#include "platform/gdi/recording_device.h"
#include "tests/support/msgbox_recorder.h"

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
  gs.LineGP(&dc, 30, -2000000000, 30, 2000000000, kBlue);
  EXPECT_EQ(dc.GetPixel(30, 30), kBlue);
  gs.WuLineGP(&dc, 100000, 100000, 200000, 300000, kBlue, 5);  // wholly outside
  gs.CircleGP(&dc, 20, 20, 1.0e7f, 1.0e7f, kBlue, 0);          // far outside, bounded
  gs.CircleGP(&dc, 20, 20, NAN, 5, kBlue, 0);
  gs.ArcGP(&dc, 20, 20, 5, 5, -INFINITY, INFINITY, kBlue, 0);
  gs.ArcGP(&dc, 20, 20, 5, 5, 0, 1.0e9f, kBlue, 1);  // bounded number of points
}

// A line running off the target must look on it exactly as the same line drawn wholly inside a
// larger target: limiting the work to the target may not move the line.
TEST_F(LineGSTest, LinesRunningOffTheTargetKeepTheirPixels) {
  struct Case {
    bool wu;
    int x1, y1, x2, y2, width;
  } cases[] = {
      {true, -100, 3, 300, 30, 1},  {true, -150, -40, 90, 35, 3}, {true, 7, -200, 30, 260, 2},
      {true, 300, 36, -77, 2, 1},   {false, -100, 3, 300, 30, 0}, {false, 5, -170, 33, 250, 0},
      {false, 300, 36, -77, 2, 0},
  };
  constexpr int kShift = 400;  // the large target sees the small one at (kShift, kShift)
  for (const Case& c : cases) {
    RecordingDevice small(40, 40, kWhite), large(1000, 1000, kWhite);
    small.logPixels = large.logPixels = false;
    if (c.wu) {
      gs.WuLineGP(&small, c.x1, c.y1, c.x2, c.y2, 0, c.width);
      gs.WuLineGP(&large, c.x1 + kShift, c.y1 + kShift, c.x2 + kShift, c.y2 + kShift, 0, c.width);
    } else {
      gs.LineGP(&small, c.x1, c.y1, c.x2, c.y2, 0);
      gs.LineGP(&large, c.x1 + kShift, c.y1 + kShift, c.x2 + kShift, c.y2 + kShift, 0);
    }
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

TEST_F(LineGSTest, IntegerLineHasSoftSidesAndEndCaps) {
  gs.LineGP(&dc, 1, 5, 5, 5, 0);  // major 4, minor 0: e = 2 * 255 / 4 = 127 at every step
  for (int x = 1; x <= 5; ++x) {
    EXPECT_EQ(dc.GetPixel(x, 5), 0u) << x;
    EXPECT_EQ(dc.GetPixel(x, 4), Grey(126)) << x;  // alpha 128
    EXPECT_EQ(dc.GetPixel(x, 6), Grey(127)) << x;  // alpha 127
  }
  EXPECT_EQ(dc.GetPixel(0, 5), Grey(127));  // caps with alpha 127
  EXPECT_EQ(dc.GetPixel(6, 5), Grey(127));
  EXPECT_EQ(dc.GetPixel(6, 4), kWhite);     // diagonal caps: minor 0 gives alpha 0
}

TEST_F(LineGSTest, IntegerLineCapsFollowTheSlope) {
  gs.LineGP(&dc, 10, 10, 20, 15, 0);  // major 10, minor 5: diagonal caps alpha 5 * 85 / 10 = 42
  EXPECT_EQ(dc.GetPixel(9, 10), Grey(127));
  EXPECT_EQ(dc.GetPixel(9, 9), Grey(212));   // 255 * (255 - 42) / 256
  EXPECT_EQ(dc.GetPixel(21, 15), Grey(127));
  EXPECT_EQ(dc.GetPixel(21, 16), Grey(212));
  EXPECT_EQ(dc.GetPixel(10, 10), 0u);
  EXPECT_EQ(dc.GetPixel(20, 15), 0u);
}

// Points at the distance of the radius from the centre take ink; the centre and what lies well
// inside or outside the outline do not.
TEST_F(LineGSTest, EllipseLiesOnItsRadii) {
  gs.CircleGP(&dc, 20, 20, 12, 6, 0, 0);
  auto near = [&](int x0, int y0) {
    for (int y = y0 - 1; y <= y0 + 1; ++y)
      for (int x = x0 - 1; x <= x0 + 1; ++x)
        if (dc.GetPixel(x, y) != kWhite) return true;
    return false;
  };
  for (auto [x, y] : {std::pair{32, 20}, {8, 20}, {20, 26}, {20, 14}})
    EXPECT_TRUE(near(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{20, 20}, {26, 20}, {20, 23}, {36, 20}, {20, 30}})
    EXPECT_FALSE(near(x, y)) << x << "," << y;
}

// Black ellipses and arcs on white take exactly the grey levels the curve arithmetic gives:
// points every angle step, each shifted by -0.5 and spread over the 2 x 2 pixels around it by
// the weights (ix + 0.5 - px) x 255 across and (iy + 0.5 - py), (py + 1 - iy2 + 0.5) down,
// rounded half to even, each blended by alpha / 256. The levels were worked out once from that
// arithmetic, apart from this code. The single points give their alphas straight: a pixel
// blended once with alpha a on white reads 255 x (255 - a) / 256.
TEST_F(LineGSTest, EllipsesAndArcsTakeTheirExactPixels) {
  struct Case {
    const char* name;
    bool array;  // drawn into the pixel array, then written back
    std::function<void(LineGS&, Device*)> draw;
    int left, top;
    std::vector<std::vector<int>> rows;  // grey levels from (left, top); white elsewhere
  } cases[] = {
      {"CircleGP, radius 1",
       false,
       [](LineGS& g, Device* d) { g.CircleGP(d, 10, 10, 1, 1, 0, 0); },
       9,
       9,
       {{146, 74, 146}, {0, 193, 0}, {146, 74, 146}}},
      {"CircleDIB, step mode 1",
       true,
       [](LineGS& g, Device*) { g.CircleDIB(12.3f, 9.7f, 2, 1, 0, 1); },
       10,
       8,
       {{255, 207, 171, 172, 238, 255},
        {57, 3, 58, 30, 3, 174},
        {9, 11, 144, 105, 0, 105},
        {222, 74, 75, 61, 119, 253}}},
      // One point at 30 degrees: alphas 14, 122 / 12, 107.
      {"ArcGP, one point",
       false,
       [](LineGS& g, Device* d) { g.ArcGP(d, 10.4f, 10.2f, 3, 2, 30, 30, 0, 0); },
       11,
       8,
       {{240, 132}, {242, 147}}},
      {"ArcGP, a quarter",
       false,
       [](LineGS& g, Device* d) { g.ArcGP(d, 10, 10, 2, 2, 0, 90, 0, 0); },
       10,
       8,
       {{0, 73, 251}, {255, 139, 69}, {255, 252, 247}}},
      {"ArcDIB, across 0 degrees",
       true,
       [](LineGS& g, Device*) { g.ArcDIB(10, 10, 2, 3, 300, 60, 0, 0); },
       8,
       7,
       {{232, 88, 5, 85, 234}, {130, 97, 224, 104, 188}, {161, 220, 255, 255, 255}}},
      // One point, a negative radius: alphas 16, 20 / 98, 122.
      {"ArcDIB, one point",
       true,
       [](LineGS& g, Device*) { g.ArcDIB(9.7f, 10.45f, -2.5f, 1.5f, 200, 200, 0, 1); },
       10,
       11,
       {{238, 234}, {156, 132}}},
  };
  for (const Case& c : cases) {
    RecordingDevice d(40, 40, kWhite);
    d.logPixels = false;
    if (c.array) gs.DIB(&d, 40, 40);
    c.draw(gs, &d);
    if (c.array) gs.Array2Pic();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const int row = y - c.top, column = x - c.left;
        const bool listed = row >= 0 && row < int(c.rows.size()) && column >= 0 &&
                            column < int(c.rows[size_t(row)].size());
        const uint32_t want = listed ? Grey(uint32_t(c.rows[size_t(row)][size_t(column)])) : kWhite;
        EXPECT_EQ(d.GetPixel(x, y), want) << c.name << " at " << x << "," << y;
      }
  }
}

TEST_F(LineGSTest, ArcFrom350To10CoversTwentyDegreesAroundTheTop) {
  RecordingDevice big(300, 300, kWhite);
  big.logPixels = false;
  gs.ArcGP(&big, 150, 150, 100, 100, 350, 10, 0, 0);
  auto touched = [&](int x0, int y0) {
    for (int y = y0 - 2; y <= y0 + 2; ++y)
      for (int x = x0 - 2; x <= x0 + 2; ++x)
        if (big.GetPixel(x, y) != kWhite) return true;
    return false;
  };
  EXPECT_TRUE(touched(150, 50));   // angle 0 lies towards negative y
  EXPECT_TRUE(touched(166, 51));   // +9 degrees
  EXPECT_TRUE(touched(134, 51));   // -9 degrees
  EXPECT_FALSE(touched(184, 56));  // +20 degrees
  EXPECT_FALSE(touched(116, 56));  // -20 degrees
  EXPECT_FALSE(touched(250, 150));
}

// A single-angle arc at 0, 90, 180 and 270 degrees on a whole radius, odd or even, about a
// whole centre puts one point's whole ink down at the end it names: the point's 2 x 2 spread
// carries a full alpha between its pixels (255 x 255 / 256 of darkness on white, give or take
// rounding), within a pixel of the end, into the pixel array as onto the device.
TEST_F(LineGSTest, ASingleAngleArcOnAWholeRadiusDrawsItsEndPixel) {
  for (const bool array : {false, true})
    for (const float radius : {14.0f, 15.0f})
      for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(::testing::Message() << (array ? "ArcDIB" : "ArcGP") << ", radius " << radius
                                          << ", " << angle << " degrees");
        RecordingDevice d(60, 60, kWhite);
        d.logPixels = false;
        if (array) {
          gs.DIB(&d, 60, 60);
          gs.ArcDIB(30, 30, radius, radius, angle, angle, 0, 0);
          gs.Array2Pic();
        } else {
          gs.ArcGP(&d, 30, 30, radius, radius, angle, angle, 0, 0);
        }
        // The end: angle 0 towards negative y, angles running towards positive x.
        const double rad = angle * 3.14159265358979 / 180;
        const double ex = 30 + radius * std::sin(rad) - 0.5, ey = 30 - radius * std::cos(rad) - 0.5;
        int darkness = 0;
        for (int y = 0; y < 60; ++y)
          for (int x = 0; x < 60; ++x) {
            const int dark = 255 - int(d.GetPixel(x, y) & 0xFF);
            if (dark == 0) continue;
            darkness += dark;
            EXPECT_LE(std::abs(x - ex), 1.5) << x << "," << y;
            EXPECT_LE(std::abs(y - ey), 1.5) << x << "," << y;
          }
        EXPECT_NEAR(darkness, 254, 4);
      }
}

// The quarter arc of radius 15 about a whole centre reaches both its ends: its top pixel (0
// degrees) and its rightmost (90 degrees) are inked as the rest of it is.
TEST_F(LineGSTest, AQuarterArcOfAnOddRadiusReachesBothEnds) {
  RecordingDevice d(60, 60, kWhite);
  d.logPixels = false;
  gs.ArcGP(&d, 30, 30, 15, 15, 0, 90, 0, 0);
  auto inkAround = [&](int x0, int y0) {
    int dark = 0;
    for (int y = y0 - 1; y <= y0; ++y)
      for (int x = x0 - 1; x <= x0; ++x) dark += 255 - int(d.GetPixel(x, y) & 0xFF);
    return dark;
  };
  EXPECT_GT(inkAround(30, 15), 200) << "the top end";
  EXPECT_GT(inkAround(45, 30), 200) << "the right end";
}

// Step mode 1 places the points of a curve twice as densely; a radius of 0 still steps (one dot
// at the centre) instead of dividing by zero. (The private AngleStep, seen through the curves.)
TEST_F(LineGSTest, StepModeOneHalvesTheAngleStep) {
  auto writes = [&](int32_t mode) {
    RecordingDevice d(200, 200, kWhite);
    gs.ArcGP(&d, 100, 100, 80, 80, 0, 90, 0, mode);
    return double(d.Count("Pixel"));
  };
  const double coarse = writes(0), fine = writes(1);
  EXPECT_GT(coarse, 100);
  EXPECT_NEAR(fine / coarse, 2.0, 0.1);
  gs.CircleGP(&dc, 20, 20, 0, 0, 0, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (std::abs(x - 20) > 1 || std::abs(y - 20) > 1) {
        ASSERT_EQ(dc.GetPixel(x, y), kWhite) << x << "," << y;
      }
  EXPECT_NE(dc.GetPixel(20, 20), kWhite);
}

// Each member drawing into the pixel array gives, once written back, exactly the pixels its
// sibling draws straight onto the device, also where the drawing runs off the bitmap: the
// private BlendPixelDIB blends as BlendPixelGP does (whose values the tests above check).
TEST_F(LineGSTest, ArrayMembersDrawWhatTheDeviceMembersDraw) {
  struct Case {
    const char* name;
    std::function<void(LineGS&, Device*)> gp;
    std::function<void(LineGS&)> dib;
  } cases[] = {
      {"wu line", [](LineGS& g, Device* d) { g.WuLineGP(d, -5, 3, 50, 30, 0x2040C0, 3); },
       [](LineGS& g) { g.WuLineDIB(-5, 3, 50, 30, 0x2040C0, 3); }},
      {"line", [](LineGS& g, Device* d) { g.LineGP(d, 38, -4, 2, 45, 0x2040C0); },
       [](LineGS& g) { g.LineDIB(38, -4, 2, 45, 0x2040C0); }},
      {"ellipse", [](LineGS& g, Device* d) { g.CircleGP(d, 30, 12, 25, 9, 0x2040C0, 1); },
       [](LineGS& g) { g.CircleDIB(30, 12, 25, 9, 0x2040C0, 1); }},
      {"arc", [](LineGS& g, Device* d) { g.ArcGP(d, 20, 20, 18, 25, 300, 120, 0x2040C0, 0); },
       [](LineGS& g) { g.ArcDIB(20, 20, 18, 25, 300, 120, 0x2040C0, 0); }},
  };
  for (const Case& c : cases) {
    RecordingDevice direct(40, 40, 0x00FFFF), array(40, 40, 0x00FFFF);
    direct.logPixels = array.logPixels = false;
    c.gp(gs, &direct);
    gs.DIB(&array, 40, 40);
    ASSERT_TRUE(gs.PixelsLoaded());
    c.dib(gs);
    EXPECT_EQ(array.GetPixel(20, 20), 0x00FFFFu) << c.name << ": drawn before the write-back";
    gs.Array2Pic();
    EXPECT_FALSE(gs.PixelsLoaded());
    int inked = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(array.GetPixel(x, y), direct.GetPixel(x, y)) << c.name << " " << x << "," << y;
        inked += direct.GetPixel(x, y) != 0x00FFFFu;
      }
    EXPECT_GT(inked, 20) << c.name;
  }
}

TEST_F(LineGSTest, ArrayMembersBeforeTheArrayIsMadeSayWhy) {
  MsgBoxRecorder boxes;
  gs.LineDIB(0, 0, 5, 5, 0);
  gs.CircleDIB(5, 5, 2, 2, 0, 0);
  gs.ArcDIB(5, 5, 2, 2, 0, 90, 0, 0);
  gs.WuLineDIB(0, 0, 5, 5, 0, 1);
  gs.Array2Pic();
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{"You must create a DIB array\r\nbefore calling LineDIB.",
                                      "You must create a DIB array\r\nbefore calling CircleDIB."}));
  // A device without pixels gives no array either, and nothing is written to it.
  RecordingDevice plain;
  gs.DIB(&plain, 100, 100);
  EXPECT_FALSE(gs.PixelsLoaded());
  gs.LineDIB(0, 0, 5, 5, 0);
  EXPECT_EQ(boxes.count(), 3u);
  gs.Array2Pic();
  EXPECT_EQ(plain.Count("Pixel"), 0u);
}

// An array asked larger than the bitmap is held to the bitmap: nothing is written outside it.
TEST_F(LineGSTest, ArrayIsHeldToTheBitmap) {
  gs.DIB(&dc, 1000000, 1000000);
  ASSERT_TRUE(gs.PixelsLoaded());
  gs.LineDIB(0, 39, 39, 39, kBlue);
  gs.Array2Pic();
  EXPECT_EQ(dc.GetPixel(39, 39), kBlue);
}

TEST_F(LineGSTest, DeviceWithoutPixelAccessGetsAPlainLine) {
  RecordingDevice plain;
  plain.SetPen(1, 0);
  gs.WuLineGP(&plain, 0, 0, 10, 3, kBlue, 2);
  EXPECT_EQ(plain.log, (std::vector<std::string>{"Pen 1 #000000", "Pen 2 #FF0000", "MoveTo 0 0",
                                                  "LineTo 10 3", "Pen 1 #000000"}));
}

}  // namespace
