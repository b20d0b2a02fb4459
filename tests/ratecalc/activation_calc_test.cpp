/*
 * Tests ActivationCalc, which keeps seven linked boxes (Celsius and kelvin temperature, rate
 * constant, half-life, and the free energy, enthalpy and entropy of activation) both as display
 * texts and as float values in v. Edits go through the typing helpers Enter and Leave, and Step
 * moves a value by a small or a big step. Each returns a fault text, empty when the change was
 * accepted. The tests check three things. After every accepted edit, G = H - T S/1000 and the
 * Eyring rate hold. Values past a limit are held there, with a one-line note. A refused edit
 * returns a message ending "The previous values are kept." and leaves every text as it was.
 * OptLock chooses which quantity stays put when another moves, and SetJoules changes only how
 * energies are shown.
 */
#include "ratecalc/activation_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ratecalc/eyring.h"
#include "tests/ratecalc/typing.h"

namespace {

using A = ActivationCalc;

// Each mismatch is reported with its own box index rather than as one unequal array.
void ExpectTexts(const A& calc, const A::Texts& want) {
  for (int i = 0; i < A::kCount; ++i) EXPECT_EQ(calc.texts()[i], want[i]) << "box " << i;
}

TEST(ActivationCalc, StartValues) {
  A calc;
  // The start state is 20 °C, which is 293.16 K with the 273.16 offset, and G = H = 12 kcal/mol
  // because S is 0. LastEdited is -1 because no box has been edited yet.
  ExpectTexts(calc, {"20.00", "293.16", "6.91E+3", "1.00E-4", "12.00", "12.00", "0.00"});
  EXPECT_EQ(calc.LockMask, 7);
  EXPECT_EQ(calc.entry.LastEdited, -1);
  // Each quantity holds its displayed value.
  EXPECT_FLOAT_EQ(calc.v.k, 6910.0f);
  EXPECT_FLOAT_EQ(calc.v.halfLife, 1.0e-4f);
}

TEST(ActivationCalc, MovingTheFocusThroughEveryBoxChangesNothing) {
  // In both units, three rounds of leaving every box without typing must return no fault and leave
  // k, G and S bit-identical. Re-reading a rounded text must therefore never produce a new value.
  for (bool joules : {false, true}) {
    A calc;
    calc.SetJoules(joules);
    const A::Texts before = calc.texts();
    const A::Values values = calc.v;
    for (int round = 0; round < 3; ++round)
      for (int i = 0; i < A::kCount; ++i) EXPECT_EQ(Leave(calc, i), "");
    ExpectTexts(calc, before);
    EXPECT_EQ(calc.v.k, values.k);
    EXPECT_EQ(calc.v.G, values.G);
    EXPECT_EQ(calc.v.S, values.S);
  }
}

TEST(ActivationCalc, TemperatureEditKeepsEnthalpyAndEntropy) {
  A calc;
  // Under the start lock, a temperature edit keeps H and S. With S = 0, G stays equal to H at
  // 12.00 and only k moves, to the Eyring rate at 25 + 273.16 = 298.16 K.
  EXPECT_EQ(Enter(calc, A::kTC, "25"), "");
  EXPECT_EQ(calc.texts()[A::kTK], "298.16");
  EXPECT_EQ(calc.texts()[A::kG], "12.00");
  EXPECT_EQ(calc.texts()[A::kH], "12.00");
  EXPECT_EQ(calc.texts()[A::kS], "0.00");
  EXPECT_NEAR(calc.v.k, RateFromFreeEnergy(12, 298.16), 6);
  EXPECT_EQ(Enter(calc, A::kTK, "350"), "");
  EXPECT_EQ(calc.texts()[A::kTC], "76.84");
  EXPECT_EQ(calc.texts()[A::kG], "12.00");
  // The comma is read as a decimal point: 25.5 °C gives 298.66 K.
  EXPECT_EQ(Enter(calc, A::kTC, "25,5"), "");  // a pasted decimal comma
  EXPECT_EQ(calc.texts()[A::kTK], "298.66");
}

TEST(ActivationCalc, KelvinBoxNeverHoldsLessThanSeventy) {
  A calc;
  ASSERT_TRUE(calc.entry.KeyStartsNumber(A::kTK));
  // Kelvin text below 70, including an empty box read as 0, is held at 70. A value above the
  // limit, such as 500, is taken as typed.
  calc.Change(A::kTK, "");
  EXPECT_FLOAT_EQ(calc.v.TK, 70.0f);
  calc.Change(A::kTK, "5");
  EXPECT_FLOAT_EQ(calc.v.TK, 70.0f);
  calc.Change(A::kTK, "500");
  EXPECT_FLOAT_EQ(calc.v.TK, 500.0f);
  // A Celsius edit stops at 70 K too, so the two boxes always agree.
  A cold;
  Enter(cold, A::kH, "0.1");
  // -250 °C lies below 70 K, so kelvin shows 70.00 and Celsius shows 70 - 273.16 = -203.16 rather
  // than the typed value.
  EXPECT_EQ(Enter(cold, A::kTC, "-250"), "");
  EXPECT_EQ(cold.texts()[A::kTC], "-203.16");
  EXPECT_EQ(cold.texts()[A::kTK], "70.00");
  EXPECT_FLOAT_EQ(cold.v.TK, 70.0f);
  // A step below it stays there; a later edit calculates at the temperature shown.
  EXPECT_EQ(cold.Step(A::kTC, false, true), "");
  EXPECT_EQ(cold.texts()[A::kTC], "-203.16");
  EXPECT_EQ(Enter(cold, A::kG, "5"), "");
  EXPECT_EQ(cold.texts()[A::kTK], "70.00");
  // Within 1%, the rate after the G edit is the Eyring rate at 70 K, the temperature shown, not at
  // -250 °C.
  EXPECT_NEAR(cold.v.k, RateFromFreeEnergy(5, 70), 0.01 * cold.v.k);
}

TEST(ActivationCalc, TypedValueHeldAtALimitIsSaidInOneLine) {
  // Each case types a value past a limit and checks the held text and its one-line note. For
  // example, a rate of -5 is held at 1.00E-15 /s. Typing exactly the limit gives an empty note.
  struct Case { int box; const char* typed; const char* shown; const char* note; } cases[] = {
      {A::kTK, "0", "70.00",
       "The temperature is held at 70.00 K, the lowest allowed."},
      {A::kTC, "-250", "-203.16",
       "The temperature is held at 70.00 K, the lowest allowed."},
      {A::kRate, "-5", "1.00E-15",
       "The rate constant is held at 1.00E-15 /s, the lowest allowed."},
      {A::kHalfLife, "1e14", "1.00E+13",
       "The half-life is held at 1.00E+13 s, the longest allowed."},
      {A::kG, "0", "0.10",
       "The free energy of activation is held at 0.10 kcal/mol, the lowest allowed."},
      {A::kTK, "70", "70.00", ""},  // at the limit itself: nothing to say
      {A::kRate, "1E-15", "1.00E-15", ""},
      {A::kG, "13", "13.00", ""},
  };
  for (const auto& c : cases) {
    A calc;
    EXPECT_EQ(Enter(calc, c.box, c.typed), "") << c.typed;
    EXPECT_EQ(calc.texts()[c.box], c.shown) << c.typed;
    EXPECT_EQ(calc.note(), c.note) << c.typed;
  }
  // The enthalpy held so that the free energy of activation stays positive.
  A calc;
  // With S = 20 eu at 293.16 K, T S/1000 is about 5.86. Setting H = 3 would make G negative, so H
  // is raised instead, and the note quotes the raised text.
  Enter(calc, A::kS, "20");
  EXPECT_EQ(Enter(calc, A::kH, "3"), "");
  EXPECT_EQ(calc.note(), "The enthalpy of activation is held at " + calc.texts()[A::kH] +
                             " kcal/mol, so that the free energy of activation stays positive.");
  A entropy;
  // An entropy of 100 eu gives T S/1000 of about 29.3, above H = 12, so S is held lower instead
  // and the note says so.
  EXPECT_EQ(Enter(entropy, A::kS, "100"), "");
  EXPECT_EQ(entropy.note(), "The entropy of activation is held at " + entropy.texts()[A::kS] +
                                " eu, so that the free energy of activation stays positive.");
  // The next recalculation starts afresh.
  calc.Step(A::kTC, true, false);
  // The Celsius step recalculates, and the recalculation clears the note left by the enthalpy
  // edit.
  EXPECT_EQ(calc.note(), "");
}

// Each case optionally sets S first, then makes an edit that must be refused with its exact fault
// text, leaving every box unchanged. For example, at S = 20 eu, 400 °C is 673.16 K, so T S/1000 is
// about 13.46, which exceeds H = 12 and would make G negative.
TEST(ActivationCalc, RefusesWhatWouldGiveANegativeFreeEnergyNamingTheValue) {
  // A first edit (S = 20 eu: -T S is -5.86 kcal/mol at start), then the edit refused.
  struct Case { const char* preS; int box; const char* typed; const char* fault;
  } cases[] = {
      {"", A::kRate, "1e38",
       "The rate constant 1.00E+38 /s: the free energy of activation would be negative at "
       "293.16 K."},
      {"", A::kHalfLife, "1e-20",
       "The half-life 1.00E-20 s: the free energy of activation would be negative at 293.16 K."},
      {"20", A::kTC, "400",
       "The temperature 400.00 deg C: the free energy of activation (delta H# - T delta S#) "
       "would be negative."},
      {"20", A::kTK, "1000",
       "The temperature 1000.00 K: the free energy of activation (delta H# - T delta S#) would "
       "be negative."},
      {"", A::kTK, "1e38", "The temperature 1.00E+38 K: above 1000000.00 K, the highest allowed."},
      {"", A::kG, "30000",
       "The free energy of activation 30000.00 kcal/mol: the rate constant would be too small "
       "to calculate."},
  };
  for (const auto& c : cases) {
    A calc;
    if (*c.preS) {
      ASSERT_EQ(Enter(calc, A::kS, c.preS), "");
    }
    const A::Texts before = calc.texts();
    EXPECT_EQ(Enter(calc, c.box, c.typed), std::string(c.fault) + " The previous values are kept.");
    ExpectTexts(calc, before);
  }
  // Steps up in temperature stop before the free energy turns negative.
  A calc;
  ASSERT_EQ(Enter(calc, A::kS, "20"), "");
  std::string fault;
  // Steps up in Celsius continue, at most 200 of them, until one returns a fault. The refused step
  // must leave G at or above zero.
  for (int i = 0; i < 200 && fault.empty(); ++i) fault = calc.Step(A::kTC, true, true);
  EXPECT_NE(fault.find("would be negative"), std::string::npos);
  EXPECT_GE(calc.v.G, 0.0f);
}

TEST(ActivationCalc, TypedNumberBeyondTheFloatRangeIsRefusedNotTakenInPart) {
  // Numbers beyond the float range are refused whole instead of turning into infinity or 0. An
  // over-long typed number is quoted by its first 20 digits followed by "...".
  struct Case { int box; const char* typed; const char* fault; } cases[] = {
      {A::kRate, "1e400", "1e400 is too large a number for the rate constant."},
      {A::kRate, "1E-400", "1E-400 is too small a number for the rate constant."},
      {A::kTK, "1e39", "1e39 is too large a number for the temperature in kelvin."},
      {A::kHalfLife, "2e-45", "2e-45 is too small a number for the half-life."},
      {A::kG, "999999999999999999999999999999999999999999",
       "99999999999999999999... is too large a number for the free energy of activation."},
  };
  for (const auto& c : cases) {
    A calc;
    const A::Texts before = calc.texts();
    const std::string fault = Enter(calc, c.box, c.typed);
    EXPECT_EQ(fault, std::string(c.fault) + " The previous values are kept.");
    ExpectTexts(calc, before);
  }
}

TEST(ActivationCalc, EnterAsFirstKeyRecalculatesWithAnEmptyBox) {
  A calc;
  // An empty box read as 0 is raised to its floor: the rate to 1e-15, with G recalculated from it,
  // and G to 0.1.
  EXPECT_EQ(Enter(calc, A::kRate, ""), "");  // k = 0 -> at least 1e-15
  EXPECT_EQ(calc.texts()[A::kRate], "1.00E-15");
  EXPECT_NEAR(calc.v.G, FreeEnergyFromRate(1e-15, 293.16), 0.01);
  A calc2;
  EXPECT_EQ(Enter(calc2, A::kG, ""), "");  // G = 0 -> at least 0.1
  EXPECT_EQ(calc2.texts()[A::kG], "0.10");
}

TEST(ActivationCalc, EditsFollowTheLocks) {
  // Each row: lock option, edited box, typed text, box expected unchanged, box expected moved.
  struct Case { int option, box; const char* typed; int kept, moved; } cases[] = {
      {0, A::kG, "15", A::kH, A::kS},         {1, A::kG, "15", A::kS, A::kH},
      {0, A::kRate, "100", A::kH, A::kS},     {1, A::kRate, "100", A::kS, A::kH},
      {0, A::kHalfLife, "2", A::kH, A::kS},   {1, A::kHalfLife, "2", A::kS, A::kH},
      {2, A::kH, "15", A::kG, A::kS},         {3, A::kH, "15", A::kS, A::kG},
      {4, A::kS, "5", A::kG, A::kH},          {5, A::kS, "5", A::kH, A::kG},
  };
  for (const auto& c : cases) {
    A calc;
    calc.OptLock(c.option);
    const A::Texts before = calc.texts();
    EXPECT_EQ(Enter(calc, c.box, c.typed), "");
    EXPECT_EQ(calc.texts()[c.kept], before[c.kept]) << "option " << c.option;
    EXPECT_NE(calc.texts()[c.moved], before[c.moved]) << "option " << c.option;
    // The Eyring relation and G = H - T S hold after every edit.
    EXPECT_NEAR(calc.v.G, calc.v.H - calc.v.S * calc.v.TK / 1000, 0.01) << c.option;
    EXPECT_NEAR(std::log(calc.v.k), std::log(RateFromFreeEnergy(calc.v.G, calc.v.TK)), 0.01);
  }
}

TEST(ActivationCalc, EnthalpyBelowEntropyTermKeepsFreeEnergyPositive) {
  A calc;  // at start the enthalpy frame keeps S and the entropy frame keeps H
  Enter(calc, A::kS, "20");
  ASSERT_EQ(calc.texts()[A::kS], "20.00");
  const double tsTerm = calc.v.S * calc.v.TK / 1000;  // about 5.86
  // H = 3 lies below T S, about 5.86, so G is held at its floor of 0.1 and H becomes about 5.96.
  EXPECT_EQ(Enter(calc, A::kH, "3"), "");
  EXPECT_FLOAT_EQ(calc.v.G, 0.1f);
  EXPECT_EQ(calc.texts()[A::kG], "0.10");
  EXPECT_NEAR(calc.v.H, tsTerm + 0.1, 0.005);
}

TEST(ActivationCalc, StepsMoveTheDisplayedValue) {
  // Small steps are 1 °C, 0.1 kcal and 0.1 eu. Big steps are 5 °C, 5 K and 1 kcal. The rate steps
  // by factors: a big step up doubles 6.91E+3 to 1.38E+4, and a small step down divides by 1.1 to
  // give 6.28E+3.
  struct Case { int box; bool up, big; int shown; const char* text; } cases[] = {
      {A::kTC, true, false, A::kTC, "21.00"},  {A::kTC, false, true, A::kTC, "15.00"},
      {A::kTK, true, true, A::kTK, "298.16"},  {A::kRate, true, true, A::kRate, "1.38E+4"},
      {A::kRate, false, false, A::kRate, "6.28E+3"}, {A::kG, true, false, A::kG, "12.10"},
      {A::kH, false, true, A::kH, "11.00"},    {A::kS, true, false, A::kS, "0.10"},
  };
  for (const auto& c : cases) {
    A calc;
    EXPECT_EQ(calc.Step(c.box, c.up, c.big), "");
    EXPECT_EQ(calc.texts()[c.shown], c.text) << "box " << c.box;
  }
}

TEST(ActivationCalc, JoulesShowKilojoulesAndStepInThem) {
  A calc;
  calc.SetJoules(true);
  // 12 kcal/mol × 4.186 = 50.23 kJ/mol. A small step adds 0.1 kJ and a big step subtracts 1 kJ.
  // The value stays stored in kcal/mol, so 49.33 kJ shows as 11.78 once kcal are back on.
  EXPECT_EQ(calc.texts()[A::kG], "50.23");
  EXPECT_EQ(calc.texts()[A::kH], "50.23");
  EXPECT_EQ(calc.EnergyCaption(A::kS), "delta S# (J/deg-mol)");
  EXPECT_EQ(calc.Step(A::kG, true, false), "");
  EXPECT_EQ(calc.texts()[A::kG], "50.33");
  EXPECT_EQ(calc.Step(A::kG, false, true), "");
  EXPECT_EQ(calc.texts()[A::kG], "49.33");
  EXPECT_NEAR(calc.v.G, 49.33 / 4.186, 1e-4);  // stored in kcal/mol
  calc.SetJoules(false);
  EXPECT_EQ(calc.texts()[A::kG], "11.78");
  EXPECT_EQ(calc.EnergyCaption(A::kG), "delta G# (kcal)");
}

TEST(ActivationCalc, ArithmeticFaultsKeepThePreviousValues) {
  // Optional lock option and first edit, then the edit that fails.
  struct Case { int option; int preBox; const char* preText; int box; const char* typed; };
  const Case cases[] = {
      {-1, -1, "", A::kH, "60000"},       // "Delta S" lock: G follows H, k underflows to 0
      {-1, -1, "", A::kTK, "1e38"},       // the rate constant overflows
      {-1, -1, "", A::kG, "30000"},
      {-1, -1, "", A::kHalfLife, "0"},    // no rate constant for a zero half-life
      {-1, -1, "", A::kHalfLife, "-3"},
      {-1, -1, "", A::kS, "-1000000"},    // "Delta H" lock: G huge
      {4, A::kS, "1000000", A::kTC, "1000"},  // G hugely negative: k overflows
  };
  for (const auto& c : cases) {
    A calc;
    if (c.option >= 0) calc.OptLock(c.option);
    if (c.preBox >= 0) {
      ASSERT_EQ(Enter(calc, c.preBox, c.preText), "");
    }
    const A::Texts before = calc.texts();
    const std::string fault = Enter(calc, c.box, c.typed);
    EXPECT_NE(fault, "") << c.box << " " << c.typed;
    ExpectTexts(calc, before);
    // After each failed edit LastEdited is -1 again, as at the start.
    EXPECT_EQ(calc.entry.LastEdited, -1);
  }
}

TEST(ActivationCalc, NoInputEverShowsInfinityOrNan) {
  A calc;
  // The given texts include zeros, signs alone, huge numbers and absolute zero, used with seed
  // 8101. The check asserts that all seven values are finite, that k stays positive and G
  // non-negative, and that kelvin minus Celsius stays 273.16.
  RandomOperations<A>(
      calc, 8101,
      {"0", "-0", "1e38", "99999999999999999999999999999999999999999", "-5", ".", "-",
       "0.0000001", "300", "1000000", "-273.16", "7", "12.5"},
      [](const A& c) {
        for (float x : {c.v.k, c.v.halfLife, c.v.TC, c.v.TK, c.v.G, c.v.H, c.v.S})
          ASSERT_TRUE(std::isfinite(x));
        ASSERT_GT(c.v.k, 0.0f);
        ASSERT_GE(c.v.G, 0.0f);
        // The two temperatures agree (to the float's precision for very large ones).
        ASSERT_NEAR(c.v.TK, c.v.TC + 273.16, std::max(0.0101, 2.5e-7 * std::fabs(c.v.TK)));
      });
}

}  // namespace
