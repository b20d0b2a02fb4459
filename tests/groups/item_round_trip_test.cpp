// Every simulation type saved as a group item with a value other than its default in every row
// and in every display value an item keeps, then restored after the window moved on to another
// type: each value comes back as the item's text holds it, the experimental baseline's offset
// on its own side of the calculated one.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "drawlib/util/numbers.h"
#include "engine/engine_globals.h"
#include "mainwin/type_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "tests/groups/window_groups_fixture.h"
#include "tests/support/ini_text.h"

namespace {

// The type group whose buttons hold type t (-1: none).
int16_t GroupOf(int16_t t) {
  const SimTypeGroupTexts groups = DefaultSimTypeGroups();
  for (int16_t g = 0; g < 4; ++g) {
    std::istringstream codes(groups[static_cast<size_t>(g)]);
    std::string code;
    while (std::getline(codes, code, ','))
      if (std::stoi(code) == t) return g;
  }
  return -1;
}

// A value of the row other than its default and inside its limits: one increment (or 1) above
// the default, or below it where the maximum stops that.
float OtherValue(const SimParRec& par) {
  double step = Val(par.Incr);
  if (!(step > 0)) step = 1;
  double v = par.Value + step;
  if (par.Max > par.Min && v > par.Max) v = par.Value - step;
  if (par.Max > par.Min && v < par.Min) v = (par.Min + par.Max) / 2;
  return static_cast<float>(v);
}

struct Saved {
  std::vector<float> values;
  std::vector<std::string> increments;
  float vertMult = 0, lockHeight = 0, specMHz = 0;
  int16_t expBase = 0, typeMode = 0;
};

TEST_F(WindowGroupsTest, EveryTypeComesBackValueByValue) {
  Load();
  int tried = 0;
  for (int16_t t = 1; t < kPeakListType; ++t) {
    const int16_t g = GroupOf(t);
    if (g < 0) continue;
    SCOPED_TRACE(testing::Message() << "type " << t);
    form.optGroup_Click(g);
    form.OptType_Click(t);
    ASSERT_EQ(gSimType, t);
    Saved s;
    // Each row through the panel, so that the rows linked to it follow as they do for a user.
    for (int16_t k = 0; k <= gLastPar; ++k) {
      SimParRec& par = gSimPar[static_cast<size_t>(k)];
      par.Incr = "0.7";
      form.SetParValue(OtherValue(par), k, kParModeShow | kParModeRecalc);
    }
    for (int16_t k = 0; k <= gLastPar; ++k) {
      const SimParRec& par = gSimPar[static_cast<size_t>(k)];
      // What the item's text will hold.
      s.values.push_back(static_cast<float>(Val(FormatByMagnitude(par.Value))));
      s.increments.push_back(par.Incr);
    }
    // A locked height sets the factor when drawn: the lock is on for every other type.
    const bool locked = t % 2 == 1;
    gVertMult *= 1.75f;
    gVertLock = locked ? -1 : 0;
    VertLockHt = 0.4f * gBaseLnTwips;
    gExpBaseLnTwips = static_cast<int16_t>(gBaseLnTwips - 321);  // the spectrum 321 twips higher
    gTypeMode ^= 1;
    gSpec.MHz = 400;
    s.vertMult = gVertMult;
    s.lockHeight = VertLockHt;
    s.expBase = gExpBaseLnTwips;
    s.typeMode = gTypeMode;
    s.specMHz = gSpec.MHz;
    bool saved = false;
    groups.SaveSimItem(4, "round trip", saved);
    ASSERT_TRUE(saved);
    // The file keeps the offset as the calculated baseline less the experimental one.
    EXPECT_EQ(IniValue(ReadAll(DefaultGroup()), "SaveRestore 4", "SpecOffset"), " 321");

    // The window moves on: another type and other display values.
    const int16_t other = t == 2 ? 4 : 2;
    form.optGroup_Click(GroupOf(other));
    form.OptType_Click(other);
    gVertLock = 0;
    VertLockHt = 100;
    gExpBaseLnTwips = gBaseLnTwips;
    gSpec.MHz = 200;

    ASSERT_TRUE(groups.mnuR_Click(4));
    ASSERT_EQ(gSimType, t);
    ASSERT_EQ(gLastPar + 1, static_cast<int>(s.values.size()));
    for (int16_t k = 0; k <= gLastPar; ++k) {
      const SimParRec& par = gSimPar[static_cast<size_t>(k)];
      // A row the others' values derive (a shift from a centre, a share in percent) is worked
      // out again from their saved texts, to within the last digit the text keeps.
      const float v = s.values[static_cast<size_t>(k)];
      EXPECT_NEAR(par.Value, v, std::max(0.01f, 5e-4f * std::fabs(v))) << "row " << k << " "
                                                                           << par.Name;
      EXPECT_EQ(par.Incr, s.increments[static_cast<size_t>(k)]) << "row " << k;
    }
    EXPECT_EQ(gVertLock != 0, locked);
    if (locked) {
      EXPECT_FLOAT_EQ(VertLockHt, s.lockHeight);
    } else {
      EXPECT_FLOAT_EQ(gVertMult, s.vertMult);
    }
    EXPECT_EQ(gExpBaseLnTwips, s.expBase) << "the experimental baseline's offset";
    EXPECT_EQ(gTypeMode, s.typeMode);
    EXPECT_EQ(gSpec.MHz, s.specMHz);
    ++tried;
  }
  EXPECT_GT(tried, 40);  // every type with a button
}

// A rate constant keeps the value typed through a save and a restore, digits the window's
// rounding leaves out included; one the window shows whole is written as it shows it.
TEST_F(WindowGroupsTest, RatesComeBackAsTyped) {
  Load();
  form.optGroup_Click(GroupOf(15));
  form.OptType_Click(15);
  constexpr int16_t kRate = 1;  // "kab+kba"
  ASSERT_EQ(Trim(gSimPar[kRate].Name), "kab+kba");
  struct Case {
    float typed;
    const char* written;
  };
  for (const Case& c :
       {Case{2.5e-4f, "2.50E-04"}, Case{2.345e-4f, "2.345E-04"}, Case{0.0123456f, "1.23456E-02"},
        Case{123.456f, "1.23456E+02"}, Case{3, "3.000"}}) {
    SCOPED_TRACE(c.written);
    form.SetParValue(c.typed, kRate, kParModeShow | kParModeRecalc);
    ASSERT_EQ(gSimPar[kRate].Value, c.typed);
    bool saved = false;
    groups.SaveSimItem(2, "rate", saved);
    ASSERT_TRUE(saved);
    const std::string param = IniValue(ReadAll(DefaultGroup()), "SaveRestore 2", "Param");
    EXPECT_EQ(param.substr(param.find('|') + 1, std::strlen(c.written) + 1),
              std::string(c.written) + "|");
    form.SetParValue(7, kRate, kParModeShow | kParModeRecalc);
    ASSERT_TRUE(groups.mnuR_Click(2));
    EXPECT_EQ(gSimPar[kRate].Value, c.typed);
  }
}

// Every kind of parameter keeps the value the window holds through a save and a restore, at the
// edges of the display patterns: the file holds the shortest decimal that reads back
// the same value where the window's own text would not, and the window's text where it does.
TEST_F(WindowGroupsTest, EveryKindOfParameterComesBackAsHeld) {
  Load();
  struct Case {
    int16_t type;
    int16_t row;
    const char* name;
    float held;
    const char* written;
  };
  constexpr int16_t kEightSpin = 34, kTwoSiteExchange = 15;
  const Case cases[] = {
      {kEightSpin, 0, "V1", 123456.7f, "123456.7"},  // window: 1.23E+05
      {kEightSpin, 1, "V2", -333333.3f, "-333333.3"},
      {kEightSpin, 2, "V3", 499999.9f, "499999.9"},      // window: 5.00E+05
      {kEightSpin, 3, "V4", 2250.05f, "2250.05"},        // window: 2250.1
      {kEightSpin, 4, "V5", 99999.95f, "99999.95"},      // the last "0.0" value
      {kEightSpin, 5, "V6", 999.995f, "999.995"},        // the last "0.00" value
      {kEightSpin, 6, "V7", 500000, "5.00E+05"},         // the window's text reads back
      {kEightSpin, 8, "J12", -12.345f, "-12.345"},       // window: -12.35
      {kEightSpin, 9, "J13", 9.9995f, "9.9995"},         // the last "0.000" value
      {kEightSpin, 13, "J17", 0.99995f, "0.99995"},      // the last "0.0000" value
      {kEightSpin, 17, "J25", 0.0999995f, "0.0999995"},  // the last "0.00000" value
      {kEightSpin, 20, "J28", 0.0123456f, "0.0123456"},
      {kEightSpin, 23, "J36", 0.00123f, "1.23E-03"},
      {kEightSpin, 27, "J46", 1.2345e-5f, "1.2345E-05"},
      {kEightSpin, 38, "Wa", 1.2345f, "1.2345"},
      {kEightSpin, 36, "Right-Hz", -1234.567f, "-1234.567"},
      {kEightSpin, 37, "WdthHz", 2345.678f, "2345.678"},
      {kTwoSiteExchange, 1, "kab+kba", 123456.7f, "1.234567E+05"},
      {kTwoSiteExchange, 4, "%a", 66.6667f, "66.6667"},
      {kTwoSiteExchange, 2, "Wa", 0.25f, "0.2500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    form.optGroup_Click(GroupOf(c.type));
    form.OptType_Click(c.type);
    ASSERT_EQ(Trim(gSimPar[static_cast<size_t>(c.row)].Name), c.name);
    // A value the rows do not show, as the parameter dialog stores it: the value typed (a shown
    // row holds the value it shows).
    gSimPar[static_cast<size_t>(c.row)].Flags &= ~kParShown;
    form.SetParValue(c.held, c.row, kParModeRecalc);
    ASSERT_EQ(gSimPar[static_cast<size_t>(c.row)].Value, c.held);
    bool saved = false;
    groups.SaveSimItem(3, "kept", saved);
    ASSERT_TRUE(saved);
    std::istringstream fields(IniValue(ReadAll(DefaultGroup()), "SaveRestore 3", "Param"));
    std::string field;
    for (int16_t k = 0; k <= c.row; ++k) std::getline(fields, field, '|');
    EXPECT_EQ(field, c.written);
    form.SetParValue(7, c.row, kParModeShow | kParModeRecalc);
    ASSERT_TRUE(groups.mnuR_Click(3));
    EXPECT_EQ(gSimPar[static_cast<size_t>(c.row)].Value, c.held);
  }
}

}  // namespace
