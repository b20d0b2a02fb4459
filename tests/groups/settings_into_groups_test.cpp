// The settings' print box and spectrometer frequency on their way into a group: a value the
// layout dialog would not allow is replaced by its default when read, the close says once which
// value and why and writes the default, and a group saved meanwhile never stores the nonsense.
// "Display Width" leaves the print box as it was, so a group saved after it keeps a box that
// fits the page.
#include <gmock/gmock.h>

#include <ostream>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "tests/groups/window_groups_fixture.h"

namespace {

using ::testing::HasSubstr;

// The value of key in the section of an INI text ("" when missing).
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
  const std::size_t at = text.find("[" + section + "]\r\n");
  if (at == std::string::npos) return "";
  const std::size_t end = text.find("\r\n[", at + 1);
  const std::size_t k = text.find("\r\n" + key + "=", at);
  if (k == std::string::npos || k > end) return "";
  const std::size_t from = k + 2 + key.size() + 1;
  return text.substr(from, text.find("\r\n", from) - from);
}

struct BadSetting {
  const char* key;
  const char* text;
};
void PrintTo(const BadSetting& b, std::ostream* os) { *os << b.key << "=" << b.text; }

class BadSettingsTest : public WindowGroupsTest,
                        public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadSettingsTest, AreReplacedByTheDefaultSaidOnceAndNeverReachAGroup) {
  const BadSetting& bad = GetParam();
  struct Good {
    const char* key;
    const char* text;
  };
  const Good good[] = {{"PrintBoxWidth", " 7000"}, {"PrintBoxHeight", " 4000"},
                       {"Default MHz", " 400"}};
  std::string settings = "[KavoConfiguration]\r\n";
  for (const Good& g : good)
    settings += std::string(g.key) + "=" + (g.key == std::string(bad.key) ? bad.text : g.text) +
                "\r\n";
  WriteSettings(settings);
  Load();

  // The read road: the bad value gave way to an allowed one, the others stand as written.
  const float width = gPrintBoxWidth, height = gPrintBoxHeight, mhz = gSpec.MHz;
  for (float box : {width, height}) {
    EXPECT_GE(box, 20 * 40.2f);
    EXPECT_LE(box, 1000 * 40.2f);
  }
  EXPECT_GE(mhz, 1);
  EXPECT_LE(mhz, 1000);
  const std::string key = bad.key;
  EXPECT_EQ(width, key == "PrintBoxWidth" ? width : 7000);
  EXPECT_EQ(height, key == "PrintBoxHeight" ? height : 4000);
  EXPECT_EQ(mhz, key == "Default MHz" ? 200 : 400);
  EXPECT_TRUE(boxes.empty());  // nothing said at the start

  // What a group then stores: the box in millimetres the dialog allows, a usable frequency.
  bool saved = false;
  groups.SaveSimItem(1, "after start", saved);
  ASSERT_TRUE(saved);
  const std::string group = ReadAll(DefaultGroup());
  for (const char* box : {"Box Width", "Box Height"}) {
    const double mm = Val(IniValue(group, "Simulation Group", box));
    EXPECT_GE(mm, 20) << box << " in\n" << group;
    EXPECT_LE(mm, 1000) << box << " in\n" << group;
  }
  for (const char* item : {"SaveRestore 0", "SaveRestore 1"})
    EXPECT_EQ(IniValue(group, item, "SpecMHz"), Str(mhz)) << item;

  // The close writes the default and says why, once.
  int16_t cancel = 0;
  form.Form_QueryUnload(cancel, 0);
  form.Form_Unload(cancel);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_THAT(boxes.last().text, HasSubstr(SettingsPath()));
  EXPECT_THAT(boxes.last().text, HasSubstr(key + "=" + Trim(bad.text) + " is not a number from"));
  const float written = key == "PrintBoxWidth" ? width : key == "PrintBoxHeight" ? height : mhz;
  EXPECT_EQ(IniValue(Settings(), "KavoConfiguration", key), Str(written));

  // The next start reads what was written and has nothing to say.
  KavoForm& again = Restart();
  ASSERT_TRUE(again.Form_Load({}));
  EXPECT_EQ(gPrintBoxWidth, width);
  EXPECT_EQ(gSpec.MHz, mhz);
  boxes.Clear();
  again.QuitKavo(cancel);
  EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettingsTest,
    ::testing::Values(BadSetting{"PrintBoxWidth", "0"}, BadSetting{"PrintBoxWidth", "-5"},
                      BadSetting{"PrintBoxWidth", "99999999999"},
                      BadSetting{"PrintBoxWidth", "NaN"}, BadSetting{"PrintBoxWidth", "abc"},
                      BadSetting{"PrintBoxWidth", ""}, BadSetting{"PrintBoxWidth", "1e39"},
                      BadSetting{"PrintBoxHeight", "0"}, BadSetting{"PrintBoxHeight", " 40200.5"},
                      BadSetting{"PrintBoxHeight", "NaN"}, BadSetting{"Default MHz", "0"},
                      BadSetting{"Default MHz", "NaN"}, BadSetting{"Default MHz", "1e39"},
                      BadSetting{"Default MHz", "-200"}, BadSetting{"Default MHz", "1000.5"}));

// "Display Width" with 200 points on a wide window: the print box stays as it was, and the group
// saved after it keeps a box that fits the paper.
TEST_F(WindowGroupsTest, DisplayWidthLeavesThePrintBoxThatAGroupKeeps) {
  Load();
  const float width = gPrintBoxWidth, height = gPrintBoxHeight;
  boxes.AnswerInput("200");
  form.mnuPref_Click(4);
  ASSERT_EQ(gNumPts, 200);
  EXPECT_EQ(gPrintBoxWidth, width);
  EXPECT_EQ(gPrintBoxHeight, height);
  bool saved = false;
  groups.SaveSimItem(1, "narrow", saved);
  ASSERT_TRUE(saved);
  const double mm = Val(IniValue(ReadAll(DefaultGroup()), "Simulation Group", "Box Height"));
  EXPECT_NEAR(mm, height / 40.2, 0.01);
  EXPECT_LE(mm, 11 * 25.4);  // the Letter page's height
}

}  // namespace
