/*
 * Drives PolyBuffer through the fixture's recording device: code 1 starts a run at a point, code 2
 * adds a point, code 4 flushes the run as polylines, and a code that carries a fill colour in its
 * upper bits flushes it as one filled polygon. The same tests check that ObjHeaderMake and
 * ObjHeaderParse agree on the header text, and that BoxExtend grows a box.
 */
#include <gtest/gtest.h>

#include "drawlib/device/obj_header.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/steps/step_list.h"
#include "platform/runtime_text.h"
#include "tests/drawlib/device_fixture.h"

namespace {

class PolyBufferTest : public DeviceFixture {
 protected:
  // Leaves added + 1 points in the buffer. y = -(i % 7) keeps neighbouring points apart, so under
  // UnitMapping point 2000 lands on pixel (2000, 5).
  void AddRun(int added) {
    PolyBuffer(&dc, 0, 0, 1);
    for (int i = 1; i <= added; ++i) PolyBuffer(&dc, float(i), -float(i % 7), 2);
  }
};

TEST_F(PolyBufferTest, OutlineGoesOutInRunsOf2001Points) {
  UnitMapping();
  AddRun(2500);
  PolyBuffer(&dc, 0, 0, 4);
  const auto lines = dc.Calls("Polyline");
  // The 2501 points go out as 2001 and then 501. The second run repeats point 2000 so the outline
  // has no gap: 2001 + 501 - 1 = 2501.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 15), "Polyline 2001: ");
  EXPECT_EQ(lines[1].substr(0, 28), "Polyline 501: 2000 5 2001 6 ");  // continues from point 2000
}

TEST_F(PolyBufferTest, LargeFilledPolygonIsOnePolygon) {
  UnitMapping();
  AddRun(2500);
  PolyBuffer(&dc, 0, 0, int16_t((4 << 11) + 8));
  EXPECT_EQ(dc.Count("Polyline"), 0u);
  const auto polys = dc.Calls("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].substr(0, 13), "Polygon 2501:");
  // Pen and brush in the fill colour (palette 4), then the hollow brush and old pen again.
  EXPECT_EQ(dc.Calls("Brush")[0], "Brush #000080");
  EXPECT_EQ(dc.log.back(), "Pen 1 #000000");
  EXPECT_EQ(LastPixelPoint, (GdiPoint{-999, 999}));
}

TEST_F(PolyBufferTest, EmptyFlushAndFlushWithoutDeviceOutputDrawNothing) {
  UnitMapping();
  // A flush with only the start point draws nothing. With OutputFlags at kOutputScreen a
  // four-point run is dropped undrawn, and the buffer is still emptied.
  PolyBuffer(&dc, 0, 0, 1);
  PolyBuffer(&dc, 0, 0, 4);
  AddRun(3);
  OutputFlags = kOutputScreen;
  PolyBuffer(&dc, 0, 0, 4);
  EXPECT_TRUE(dc.log.empty());
  EXPECT_TRUE(PolyPoints().empty());
}

TEST_F(PolyBufferTest, ObjectHeaderRoundTrip) {
  const std::string header = ObjHeaderMake("abc", -4, 12.5f, 7.0f);
  EXPECT_EQ(header, "F > " + Chr(16) + "{ZEFNMR  abc Wd: 0012.5 Ht: 0007.0}  ");
  Pardata[102].Default = Pardata[103].Default = 0;
  ASSERT_TRUE(ObjHeaderParse(header));
  EXPECT_FLOAT_EQ(Pardata[102].Default, 12.5f);
  EXPECT_FLOAT_EQ(Pardata[103].Default, 7.0f);
  // Numbers of other widths are read where they stand.
  ASSERT_TRUE(ObjHeaderParse("F > " + Chr(16) + "{ZEFGRAPH x Wd: 12345.5 Ht: 3}  "));
  EXPECT_FLOAT_EQ(Pardata[102].Default, 12345.5f);
  EXPECT_FLOAT_EQ(Pardata[103].Default, 3.0f);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PolyBufferTest, HeaderWithoutWidthIsReportedAndChangesNothing) {
  Pardata[102].Default = 4;
  EXPECT_FALSE(ObjHeaderParse("F > plain"));
  EXPECT_EQ(boxes.last().text, "TODO: Error in GRAPH/SPEC header: [F > plain]");
  EXPECT_FLOAT_EQ(Pardata[102].Default, 4);
}

TEST_F(PolyBufferTest, BoxExtendGrowsByTheMovedStepBox) {
  float box[4] = {0, 0, 10, 10};
  StepBoxRec b;
  b.x1 = -5, b.y1 = 2, b.x2 = 3, b.y2 = 4;
  // The step box moved by (100, -10) spans x 95..103 and y -8..-6. Merging gives x1 = min(0, 95) =
  // 0, y1 = min(0, -8) = -8, x2 = max(10, 103) = 103, y2 = max(10, -6) = 10.
  BoxExtend(box, b, 100, -10);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, -8, 103, 10}));
}

}  // namespace
