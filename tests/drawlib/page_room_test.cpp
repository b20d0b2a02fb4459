#include "drawlib/page_room.h"

#include <gtest/gtest.h>

namespace {

// A page from 0 to 100 with an edge of 5: the span moves no further than it must, keeps the
// edge where the page leaves room for it, and a span longer than the page stays or is centred.
struct ShiftCase {
  const char* what;
  float lo, hi, pageLo, pageHi;
  LongerThanPage longer;
  float shift;
};

TEST(PageRoomTest, ShiftOntoPageMovesASpanJustFarEnough) {
  constexpr auto kStays = LongerThanPage::Stays;
  constexpr auto kCentred = LongerThanPage::Centred;
  const ShiftCase cases[] = {
      {"well inside", 20, 60, 0, 100, kStays, 0},
      {"within the edge at the low end", 2, 42, 0, 100, kStays, 3},
      {"off the low end", -10, 30, 0, 100, kStays, 15},
      {"off the high end", 80, 110, 0, 100, kStays, -15},
      {"within the edge at the high end", 60, 98, 0, 100, kStays, -3},
      {"too wide for the whole edge", -4, 96, -2, 100, kStays, 3},
      {"exactly the page", 0, 100, 0, 100, kStays, 0},
      {"longer than the page, stays", -20, 110, 0, 100, kStays, 0},
      {"longer than the page, centred", -20, 110, 0, 100, kCentred, 5},
      {"no page known", -10, 30, 0, 0, kCentred, 0},
  };
  for (const ShiftCase& c : cases)
    EXPECT_FLOAT_EQ(ShiftOntoPage(c.lo, c.hi, c.pageLo, c.pageHi, 5, c.longer), c.shift) << c.what;
}

}  // namespace
