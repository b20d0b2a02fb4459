// A saved simulation's vertical values (its multiplier, locked height and the experimental
// baseline's offset, all in twips) belong to the picture height it was saved in: restored into
// a picture of another height (another window, another screen scale) the spectrum keeps its
// place in the picture instead of running off its top.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/calc_spectrum.h"
#include "mainwin/held_scale.h"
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

// A saved factor beyond the height buttons' bounds (the overflow of an earlier version wrote
// 3.402823E+38, its underflow 0) is held to them on restore: the trace is finite and not flat,
// and the next save writes the held value.
TEST_F(WindowGroupsTest, AnItemsHeightFactorBeyondTheButtonsBoundsIsHeld) {
  Load();
  bool saved = false;
  groups.SaveSimItem(1, "heights", saved);
  ASSERT_TRUE(saved);
  const std::string original = ReadAll(DefaultGroup());
  auto setValue = [](std::string text, const std::string& key, const std::string& value) {
    const std::size_t at = text.find("\r\n" + key + "=", text.find("[SaveRestore 1]"));
    const std::size_t from = at + 2 + key.size() + 1;
    return text.replace(from, text.find("\r\n", from) - from, value);
  };
  // The factor taken (0: the one in use is kept) and what is said once.
  struct Case {
    const char* vertMult;
    float held;
    const char* said;
  };
  const std::string meansNothing = "\" means nothing; the one in use is kept.";
  const Case cases[] = {
      {"3.402823E+38", kSimHeightMax,
       "Simulation 2: The stored height factor 3.402823E+38 is held at 1.00E+09, the highest "
       "allowed."},
      {"1E+20", kSimHeightMax,
       "Simulation 2: The stored height factor 1E+20 is held at 1.00E+09, the highest allowed."},
      {"1E-30", kSimHeightMin,
       "Simulation 2: The stored height factor 1E-30 is held at 1.00E-03, the lowest allowed."},
      {"1e-9", kSimHeightMin,
       "Simulation 2: The stored height factor 1e-9 is held at 1.00E-03, the lowest allowed."},
      {"0", 0, "Simulation 2: The stored height factor \"0"},
      {"nan", 0, "Simulation 2: The stored height factor \"nan"},
      {"2.5", 2.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertMult);
    std::string text = setValue(original, "VertMult", c.vertMult);
    text = setValue(text, "VertScale", Str(gVertScale));
    WriteAll(DefaultGroup(), text);
    const float before = gVertMult;
    boxes.Clear();
    ASSERT_TRUE(groups.mnuR_Click(1));
    const float held = c.held != 0 ? c.held : before;
    EXPECT_EQ(gVertMult, held);
    std::string said = c.said;
    if (c.held == 0) said += meansNothing;
    if (said.empty()) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, said);
    }
    CalcSpectrum(-1);
    for (int i = 1; i <= gNumPts; ++i) ASSERT_TRUE(std::isfinite(gSpectrum[static_cast<size_t>(i)]));
    groups.SaveSimItem(1, "heights", saved);
    ASSERT_TRUE(saved);
    const std::string after = ReadAll(DefaultGroup());
    const std::size_t at = after.find("\r\nVertMult=", after.find("[SaveRestore 1]"));
    EXPECT_EQ(std::stof(after.substr(at + 11)), held);
  }
}

// Presses of "↑ Sim" held at the ceiling, then an item restored at that same ceiling: the next
// press of "↓ Sim" moves the height, as after any restore.
TEST_F(WindowGroupsTest, AfterARestoreEveryHeightPressMoves) {
  Load();
  bool saved = false;
  groups.SaveSimItem(1, "ceiling", saved);
  ASSERT_TRUE(saved);
  std::string text = ReadAll(DefaultGroup());
  const std::size_t at = text.find("\r\nVertMult=", text.find("[SaveRestore 1]")) + 11;
  text.replace(at, text.find("\r\n", at) - at, "1E+09");
  const std::size_t scale = text.find("\r\nVertScale=", text.find("[SaveRestore 1]")) + 13;
  text.replace(scale, text.find("\r\n", scale) - scale, Str(gVertScale));
  WriteAll(DefaultGroup(), text);
  ASSERT_TRUE(groups.mnuR_Click(1));
  ASSERT_EQ(gVertMult, kSimHeightMax);
  for (int i = 0; i < 5; ++i) form.CmndUpDn_Click(0);  // held at the ceiling
  ASSERT_EQ(gVertMult, kSimHeightMax);
  ASSERT_TRUE(groups.mnuR_Click(1));
  form.CmndUpDn_Click(1);
  EXPECT_LT(gVertMult, kSimHeightMax);
}

}  // namespace
