// A saved simulation's vertical values (its multiplier, locked height and the experimental
// baseline's offset, all in twips) belong to the picture height it was saved in: restored into
// a picture of another height (another window, another screen scale) the spectrum keeps its
// place in the picture instead of running off its top.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/calc_spectrum.h"
#include "platform/runtime_numbers.h"
#include "tests/groups/window_groups_fixture.h"

namespace {

float Tallest() {
  float tallest = 0;
  for (int i = 1; i <= gNumPts; ++i) tallest = std::max(tallest, gSpectrum[static_cast<size_t>(i)]);
  return tallest;
}

TEST_F(WindowGroupsTest, ARestoredItemKeepsItsPlaceInAPictureOfAnotherHeight) {
  Load();
  CalcSpectrum(-1);
  const float share = Tallest() / gVertScale;
  ASSERT_GT(share, 0.2f);
  bool saved = false;
  groups.SaveSimItem(1, "tall picture", saved);
  ASSERT_TRUE(saved);
  gVertLock = -1;
  VertLockHt = 0.5f * gVertScale;
  groups.SaveSimItem(2, "locked", saved);
  ASSERT_TRUE(saved);
  for (float factor : {0.4f, 2.0f}) {
    SCOPED_TRACE(factor);
    const Control pic = Ctrl(Ctl::picKavo);
    form.Controls().SetGeometry(Ctl::picKavo, 0, pic.Left, pic.Top, pic.Width,
                                static_cast<float>(RoundHalfEven(pic.Height * factor)));
    form.PicCalcScaling();
    ASSERT_TRUE(groups.mnuR_Click(1));
    EXPECT_NEAR(Tallest() / gVertScale, share, 0.01f);
    ASSERT_TRUE(groups.mnuR_Click(2));
    EXPECT_NEAR(VertLockHt / gVertScale, 0.5f, 0.01f);
  }
}

// An item of an earlier version (or from Windows) names no picture height: its values are
// taken as they stand.
TEST_F(WindowGroupsTest, AnItemWithoutItsPictureHeightIsRestoredAsItStands) {
  Load();
  bool saved = false;
  groups.SaveSimItem(1, "old", saved);
  ASSERT_TRUE(saved);
  std::string text = ReadAll(DefaultGroup());
  const std::size_t at = text.find("VertScale=", text.find("[SaveRestore 1]"));
  ASSERT_NE(at, std::string::npos);
  text.erase(at, text.find("\r\n", at) + 2 - at);
  WriteAll(DefaultGroup(), text);
  const float mult = gVertMult;
  const Control pic = Ctrl(Ctl::picKavo);
  form.Controls().SetGeometry(Ctl::picKavo, 0, pic.Left, pic.Top, pic.Width, pic.Height / 2);
  form.PicCalcScaling();
  ASSERT_TRUE(groups.mnuR_Click(1));
  EXPECT_EQ(gVertMult, mult);
}

}  // namespace
