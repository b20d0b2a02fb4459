/*
 * Exercises FirstOrderCalc without any window: its start texts, clamping of typed values with the
 * note that reports it, which of time, rate constant and percentage moves under each lock option,
 * steps, the kilojoule readout, and refusal of edits whose arithmetic fails. Each case builds a
 * fresh calculator, edits it through Enter or Leave, and reads back texts(), the stored values in
 * v and note(). A non-empty string from Enter or Step is the refusal message, and an empty one
 * means the edit was taken.
 */
#include "ratecalc/first_order_calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ratecalc/typing.h"

namespace {

using F = FirstOrderCalc;

TEST(FirstOrderCalc, StartValues) {
  F calc;
  // Box order is Celsius, kelvin, time, rate constant, percentage; 1.16E-3 is ln 2 / 600 s, which
  // gives 50 % at 600 s.
  const F::Texts want = {"20.00", "293.16", "600.0", "1.16E-3", "50.00"};
  for (int i = 0; i < F::kCount; ++i) EXPECT_EQ(calc.texts()[i], want[i]) << i;
  // 21.09 kcal/mol is the Eyring free energy for k = 1.16E-3 /s at 293.16 K.
  EXPECT_EQ(calc.energyText(), "21.09");
  EXPECT_EQ(calc.LockMask, 5);
  EXPECT_EQ(calc.EnergyCaption(), "Delta G (kcal)");
}

TEST(FirstOrderCalc, EditsClampAndReadAndAHeldValueIsSaidInOneLine) {
  struct Case {
    int box; const char* typed; int shown; const char* text; float stored; const char* note;
  } cases[] = {
      {F::kTime, "0.001", F::kTime, "0.010", 0.01f,
       "The reaction time is held at 0.010 s, the shortest allowed."},
      {F::kTime, "100", F::kTime, "100.0", 100.0f, ""},
      {F::kTime, "10000", F::kTime, "1.00E+4", 10000.0f, ""},
      {F::kPercent, "100", F::kPercent, "99.999", 99.999f,
       "The percentage of reaction is held at 99.999 %, the highest allowed."},
      {F::kPercent, "0", F::kPercent, "0.000001", 0.000001f,
       "The percentage of reaction is held at 0.000001 %, the lowest allowed."},
      {F::kRate, "0", F::kRate, "1.00E-15", 1e-15f,
       "The rate constant is held at 1.00E-15 /s, the lowest allowed."},
      {F::kRate, "-5", F::kRate, "1.00E-15", 1e-15f,
       "The rate constant is held at 1.00E-15 /s, the lowest allowed."},
      {F::kTC, "-300", F::kTK, "70.00", 70.0f,  // at least 70 K, as the activation window
       "The temperature is held at 70.00 K, the lowest allowed."},
      {F::kTK, "0", F::kTC, "-203.16", 70.0f,
       "The temperature is held at 70.00 K, the lowest allowed."},
      // At the limit itself: nothing to say.
      {F::kTime, "0.01", F::kTime, "0.010", 0.01f, ""},
      {F::kPercent, "99.999", F::kPercent, "99.999", 99.999f, ""},
      {F::kPercent, "0.000001", F::kPercent, "0.000001", 0.000001f, ""},
      {F::kRate, "1E-15", F::kRate, "1.00E-15", 1e-15f, ""},
      {F::kTC, "-203.16", F::kTK, "70.00", 70.0f, ""},
      {F::kTK, "70", F::kTC, "-203.16", 70.0f, ""},
  };
  // Each case reads back one box: a Celsius edit is checked in kelvin and a kelvin edit in
  // Celsius, so both sides of the conversion are seen, e.g. 0 K held at 70 K shows 70 - 273.16 =
  // -203.16 °C.
  for (const auto& c : cases) {
    F calc;
    // Enter returns an empty string even when the value is held at a limit; the clamp is reported
    // only through note().
    EXPECT_EQ(Enter(calc, c.box, c.typed), "") << c.typed;
    EXPECT_EQ(calc.texts()[c.shown], c.text) << c.typed;
    // The value checked for each edited box (kelvin for both temperature boxes).
    const float values[] = {calc.v.TK, calc.v.TK, calc.v.time, calc.v.k, calc.v.percent};
    EXPECT_FLOAT_EQ(values[c.box], c.stored) << c.typed;
    EXPECT_EQ(calc.note(), c.note) << c.typed;
  }
  // A refused edit says nothing of a limit; the next recalculation starts afresh.
  F calc;
  // Under option 3 a time edit moves the percentage, so 1000000 s drives it to completion and the
  // edit is refused.
  calc.OptLock(3);
  EXPECT_NE(Enter(calc, F::kTime, "1000000"), "");
  EXPECT_EQ(calc.note(), "");
  // The rate clamped to 1e-15 sets a note, and the next accepted edit clears it, so the note
  // describes only the latest recalculation.
  Enter(calc, F::kRate, "0");
  EXPECT_NE(calc.note(), "");
  EXPECT_EQ(Enter(calc, F::kPercent, "50"), "");
  EXPECT_EQ(calc.note(), "");
}

TEST(FirstOrderCalc, TemperatureEditMovesOnlyKelvinAndFreeEnergy) {
  F calc;
  const F::Texts before = calc.texts();
  EXPECT_EQ(Enter(calc, F::kTC, "100"), "");
  // Kelvin is Celsius + 273.16, so 100 °C reads 373.16; with the rate constant unchanged, G has to
  // follow T.
  EXPECT_EQ(calc.texts()[F::kTK], "373.16");
  for (int i : {F::kTime, F::kRate, F::kPercent}) EXPECT_EQ(calc.texts()[i], before[i]);
  EXPECT_NE(calc.energyText(), "21.09");
}

TEST(FirstOrderCalc, EditsFollowTheLocks) {
  // Each row: lock option, edited box, typed text, box expected unchanged, box expected moved.
  struct Case { int option, box; const char* typed; int kept, moved; } cases[] = {
      {0, F::kPercent, "75", F::kRate, F::kTime}, {1, F::kPercent, "75", F::kTime, F::kRate},
      {2, F::kTime, "300", F::kPercent, F::kRate}, {3, F::kTime, "300", F::kRate, F::kPercent},
      {4, F::kRate, "0.01", F::kTime, F::kPercent}, {5, F::kRate, "0.01", F::kPercent, F::kTime},
  };
  for (const auto& c : cases) {
    F calc;
    calc.OptLock(c.option);
    const F::Texts before = calc.texts();
    EXPECT_EQ(Enter(calc, c.box, c.typed), "");
    EXPECT_EQ(calc.texts()[c.kept], before[c.kept]) << "option " << c.option;
    EXPECT_NE(calc.texts()[c.moved], before[c.moved]) << "option " << c.option;
    // Whatever moved, the stored values must still satisfy percent = 100 - 100·exp(-k·t) to within
    // 0.05; the check is computed in double.
    const double percent = 100 - 100 / std::exp(static_cast<double>(calc.v.time) * calc.v.k);
    EXPECT_NEAR(percent, calc.v.percent, 0.05) << "option " << c.option;
  }
}

TEST(FirstOrderCalc, Steps) {
  // Celsius steps are 10 big and 1 small (20 → 30, 20 → 19 through the kelvin box), and percentage
  // steps are 5 small and 20 big (50 → 55, 50 → 30); time and rate steps are read in the partner
  // box that moves with them, 5.78E-4 /s matching about 1200 s.
  struct Case { int box; bool up, big; int shown; const char* text; } cases[] = {
      {F::kTC, true, true, F::kTC, "30.00"},        {F::kTK, false, false, F::kTC, "19.00"},
      {F::kTime, true, true, F::kRate, "5.78E-4"},  {F::kRate, false, false, F::kTime, "657.3"},
      {F::kPercent, true, false, F::kPercent, "55.00"}, {F::kPercent, false, true, F::kPercent, "30.00"},
  };
  for (const auto& c : cases) {
    F calc;
    EXPECT_EQ(calc.Step(c.box, c.up, c.big), "");
    EXPECT_EQ(calc.texts()[c.shown], c.text) << "box " << c.box;
  }
  F calc;  // a step down from below 5 % leaves 0.00001 %, without a word
  Enter(calc, F::kPercent, "3");
  EXPECT_EQ(calc.Step(F::kPercent, false, false), "");
  // A small step of 5 from 3 % stops at 0.00001 %, above the 0.000001 % to which a typed 0 is
  // clamped.
  EXPECT_FLOAT_EQ(calc.v.percent, 0.00001f);
  EXPECT_EQ(calc.texts()[F::kPercent], "0.00001");
  EXPECT_EQ(calc.note(), "");
  Enter(calc, F::kTC, "-200");  // a step below 70 K is held there, without a word
  EXPECT_EQ(calc.Step(F::kTC, false, true), "");
  // -200 °C is 73.16 K, and a big step of 10 would reach 63.16 K, so the step stops at 70 K, shown
  // as -203.16 °C.
  EXPECT_EQ(calc.texts()[F::kTC], "-203.16");
  EXPECT_EQ(calc.note(), "");
}

TEST(FirstOrderCalc, JoulesReadOutInKilojoules) {
  F calc;
  calc.SetJoules(true);
  EXPECT_EQ(calc.EnergyCaption(), "Delta G (kJ)");
  EXPECT_EQ(calc.energyText(), "88.28");  // 21.089 kcal/mol x 4.186
  calc.SetJoules(false);
  EXPECT_EQ(calc.energyText(), "21.09");
}

TEST(FirstOrderCalc, MovingTheFocusChangesNothing) {
  F calc;
  Enter(calc, F::kPercent, "99.9999");
  const F::Texts before = calc.texts();
  const F::Values v = calc.v;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < F::kCount; ++i) EXPECT_EQ(Leave(calc, i), "");
  EXPECT_EQ(calc.texts(), before);
  EXPECT_EQ(calc.v.percent, v.percent);
  EXPECT_EQ(calc.v.k, v.k);
}

TEST(FirstOrderCalc, ArithmeticFaultsKeepThePreviousValues) {
  // Lock options 3 and 4 let the time and the rate constant move the percentage.
  struct Case { int preBox; const char* preText; int box; const char* typed; bool fault; };
  const Case cases[] = {
      {-1, "", F::kTime, "1000000", true},   // complete within float precision
      {-1, "", F::kRate, "100000", true},    // the same through the rate constant
      {-1, "", F::kTime, "0.01", false},     // 0.0012 %: fine
      {F::kRate, "0", F::kTime, "0", true},  // 1e-15 /s over 0.01 s: the percentage is 0
      {-1, "", F::kTC, "-273", false},       // held at 70 K, where G is finite
  };
  for (const auto& c : cases) {
    F calc;
    calc.OptLock(3);
    calc.OptLock(4);
    // Some cases set a rate first, so that the edit under test is the one that fails.
    if (c.preBox >= 0) {
      ASSERT_EQ(Enter(calc, c.preBox, c.preText), "");
    }
    const F::Texts before = calc.texts();
    const std::string fault = Enter(calc, c.box, c.typed);
    // A non-empty message marks the fault, and on a fault every shown text must match its value
    // before the edit.
    EXPECT_EQ(!fault.empty(), c.fault) << c.typed;
    if (c.fault) {
      EXPECT_EQ(calc.texts(), before) << c.typed;
    }
  }
}

TEST(FirstOrderCalc, NeverShowsANegativeFreeEnergyOfActivation) {
  // Faster than the Eyring relation allows at 293.16 K (about 6e12 /s): refused, named.
  // An optional rate constant first, then the edit refused.
  struct Case { const char* preRate; int box; const char* typed; const char* fault;
  } cases[] = {
      {"", F::kRate, "1e13",
       "The rate constant 1.00E+13 /s: the free energy of activation would "
       "be negative at 293.16 K."},
      {"2e12", F::kTC, "-200",
       "The temperature -200.00 deg C: the free energy of activation "
       "would be negative at 73.16 K."},
  };
  for (const auto& c : cases) {
    F calc;
    // With 2e12 /s already set, the temperature edit is what fails: from the Eyring relation G
    // reaches zero at k = exp(23.76)·T, about 1.5e12 /s at 73.16 K, below 2e12.
    if (*c.preRate) {
      ASSERT_EQ(Enter(calc, F::kRate, c.preRate), "");
    }
    const F::Texts before = calc.texts();
    // Each refusal appends the same closing sentence to its specific reason.
    EXPECT_EQ(Enter(calc, c.box, c.typed),
              std::string(c.fault) + " The previous values are kept.");
    EXPECT_EQ(calc.texts(), before);
  }
}

TEST(FirstOrderCalc, NoInputEverShowsInfinityOrNan) {
  F calc;
  // The texts include zero, negatives, values beyond the float range, absolute zero in Celsius and
  // near-complete percentages; after every random operation, G must stay finite and non-negative,
  // the percentage strictly between 0 and 100, and time and rate above zero.
  RandomOperations<F>(
      calc, 8102,
      {"0", "1e38", "99999999999999999999999999999999999999999", "-5", "100", "0.0000001", "300",
       "1000000", "-273.16", "99.9999", "50", ".001"},
      [](const F& c) {
        ASSERT_TRUE(std::isfinite(c.v.G));
        ASSERT_GT(c.v.percent, 0.0f);
        ASSERT_LT(c.v.percent, 100.0f);
        ASSERT_GT(c.v.time, 0.0f);
        ASSERT_GT(c.v.k, 0.0f);
        ASSERT_GE(c.v.G, 0.0f);
      });
}

}  // namespace
