// A held scale gives back first the part of a press that a bound stopped, but only while the
// value is the one its last press made: a value changed by another road (a group restored, a
// factor typed) between presses starts afresh.
#include "mainwin/held_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(HeldScale, ThePartABoundStoppedIsGivenBackOnlyWhileTheValueIsItsOwn) {
  constexpr float kLow = 1, kHigh = 1000;
  struct Case {
    const char* what;
    float changedTo;  // the value before the second press; 0: as the first press left it
    float second;     // the factor the second press (x 1/4) gives
  };
  const Case cases[] = {
      {"unchanged: the stopped part first", 0, 0.5f},
      {"changed by another road", 400, 0.25f},
      {"changed below the floor: no further out", 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeldScale scale;
    float value = 500;
    const float first = scale.Step(value, 4, kLow, kHigh);  // wants 2000, held at 1000
    EXPECT_FLOAT_EQ(first, 2);
    value *= first;
    if (c.changedTo > 0) value = c.changedTo;
    const float second = scale.Step(value, 0.25, kLow, kHigh);
    EXPECT_FLOAT_EQ(second, c.second);
  }
}

}  // namespace
