#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/drawlib/text/text_fixture.h"

namespace {

using LabelGroundTest = TextFixture;

// With the ground flag every line of a label lies on a filled rectangle of the background
// colour, drawn before its text: as wide as the line, as high as the line spacing; turned by a
// right angle, the ground turns with it; at other angles there is none.
TEST_F(LabelGroundTest, EveryLineLiesOnAGroundTurnedWithIt) {
  struct Case {
    const char* label;
    std::size_t grounds;
    bool tall;  // higher than wide
  };
  const Case cases[] = {
      {"F O = 0 > 0000{/}11", 2, false},
      {"F O = 0 D = 90 > 0000000", 1, true},
      {"F O = 0 D = -90 > 0000000", 1, true},
      {"F O = 0 D = 45 > 0000000", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dc.log.clear();
    Draw(c.label, 1000, 1000, int16_t(3 | kLabelDrawGround));
    const std::vector<std::string> fills = dc.Calls("FillRect");
    ASSERT_EQ(fills.size(), c.grounds);
    if (fills.empty()) continue;
    int l, t, r, b;
    ASSERT_EQ(std::sscanf(fills[0].c_str(), "FillRect %d %d %d %d", &l, &t, &r, &b), 4);
    EXPECT_EQ(std::abs(b - t) > std::abs(r - l), c.tall) << fills[0];
    // The ground comes first, the text over it.
    const auto first = std::find_if(dc.log.begin(), dc.log.end(), [](const std::string& s) {
      return s.rfind("FillRect", 0) == 0 || s.rfind("Polyline", 0) == 0 ||
             s.rfind("LineTo", 0) == 0 || s.rfind("Text", 0) == 0;
    });
    ASSERT_NE(first, dc.log.end());
    EXPECT_EQ(first->rfind("FillRect", 0), 0u) << *first;
  }
  dc.log.clear();
  Draw("F O = 0 > 0000{/}11", 1000, 1000);
  EXPECT_EQ(dc.Count("FillRect"), 0u) << "no ground without the flag";
}

}  // namespace
