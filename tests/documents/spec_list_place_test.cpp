// The parameter list keeps off the other labels of a drawing: a place where its ink would
// overlap one, or only touch it, is not taken.
#include "documents/spec_list_place.h"

#include <gtest/gtest.h>

namespace {

TEST(ListMeetsLabel, OverlappingOrTouchingMeetsAndAHairApartDoesNot) {
  const InkRect label{100, 100, 200, 150};
  const struct {
    const char* name;
    InkRect list;
    bool meets;
  } cases[] = {
      {"overlapping its right part", {150, 110, 260, 140}, true},
      {"inside it", {120, 110, 180, 140}, true},
      {"touching its right edge", {200, 110, 300, 140}, true},
      {"touching its top edge", {120, 150, 180, 190}, true},
      {"touching a corner", {200, 150, 260, 190}, true},
      {"a hair right of it", {200.01f, 110, 300, 140}, false},
      {"a hair below it", {120, 60, 180, 99.99f}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListMeetsLabel(c.list, label), c.meets) << c.name;
    EXPECT_EQ(ListMeetsLabel(label, c.list), c.meets) << c.name << ", the other way round";
  }
}

}  // namespace
