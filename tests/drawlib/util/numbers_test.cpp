/*
 * Checks the numeric helpers: reading numbers with a decimal point or comma, formatting by
 * magnitude or within a fixed pattern, testing text for a single number, clamping and min/max,
 * swapping, a tolerant ceiling, a guarded logarithm and the Eyring free energy. Most tests loop
 * over a table of cases, with the input streamed into each failure message. The last test repeats
 * a few reads and formats under a comma-decimal locale and skips when none is installed.
 */
#include "drawlib/util/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "tests/support/comma_locale.h"

// Only the first comma becomes a point. ValPoint skips leading blanks, stops at the first
// character that cannot continue the number, gives 0 when there is no number, and gives FLT_MAX
// when the value overflows.
TEST(Numbers, DecimalCommaIsRead) {
  EXPECT_EQ(CommaToPoint("1,5,3"), "1.5,3");
  EXPECT_EQ(CommaToPoint("12"), "12");
  struct Case { const char* text; float value; };
  for (const Case& c : {Case{"1,5,3", 1.5f}, Case{"  -2.25e1x", -22.5f}, Case{"abc", 0.0f},
                        Case{"", 0.0f}, Case{",5", 0.5f}, Case{"1e999", FLT_MAX}}) {
    EXPECT_EQ(ValPoint(c.text), c.value) << c.text;
  }
}

// Values below 0.01 or at 100000 and above are written in scientific form with two decimals.
// Between those limits the number of decimals falls as the value grows, from five at 0.05 to one
// at 5000.
TEST(Numbers, FormatByMagnitudeChoosesPatternByMagnitude) {
  struct Case { float value; const char* text; };
  for (const Case& c : {Case{0.005, "5.00E-03"}, Case{0.05, "0.05000"}, Case{0.5, "0.5000"},
                        Case{5, "5.000"}, Case{500, "500.00"}, Case{5000, "5000.0"},
                        Case{100000, "1.00E+05"}, Case{-5, "-5.000"}, Case{0.01, "0.01000"},
                        Case{99999.9, "99999.9"}}) {
    EXPECT_EQ(FormatByMagnitude(c.value), c.text) << c.value;
  }
}

// A value the pattern would print with too few digits is written in scientific form instead, such
// as 0.0123 in "0.00". A value the pattern shows well enough, such as 0.05, keeps the pattern.
TEST(Numbers, FormatKeepingDigitsNeverRoundsASmallValueAway) {
  struct Case { float value; const char* pattern; const char* text; };
  for (const Case& c : {Case{2.5e-4f, "0.0000", "2.50E-04"}, Case{4e-5f, "0.0000", "4.00E-05"},
                        Case{-0.004f, "0.0000", "-0.0040"}, Case{1.23456f, "0.0000", "1.2346"},
                        Case{0.0123f, "0.00", "1.23E-02"}, Case{0.05f, "0.00", "0.05"},
                        Case{0, "0.0000", "0.0000"}, Case{250, "0.00", "250.00"}}) {
    EXPECT_EQ(FormatKeepingDigits(c.value, c.pattern), c.text) << c.value << " in " << c.pattern;
  }
}

// A number may have blanks around it, a decimal comma, a sign and an exponent written with E or D.
// A lone sign or point, an exponent with no digits, a second point and two numbers are all
// refused.
TEST(Numbers, IsOneNumberTakesWhatABoxTakes) {
  for (const char* yes : {"1.5", " -2,5 ", "+3", ".5", "5.", "6.91E+3", "1e-4", "2D2", "0"})
    EXPECT_TRUE(IsOneNumber(yes)) << yes;
  for (const char* no : {"", "  ", "12.6.5", "2.5x", "-", ".", "1E", "1E+", "abc", "1 2", "--1"})
    EXPECT_FALSE(IsOneNumber(no)) << no;
}

// ClampSngl takes the limits first and swaps them when they are reversed, and a NaN comes back as
// the upper limit. ClampInt does not swap, so its lower limit wins.
TEST(Numbers, ClampsAndExtremes) {
  EXPECT_EQ(ClampSngl(1, 5, 7), 5);
  EXPECT_EQ(ClampSngl(5, 1, 0), 1);  // low and high swapped
  EXPECT_EQ(ClampSngl(5, 1, 3), 3);
  EXPECT_EQ(ClampSngl(0, 1, NAN), 1);  // never passes a NaN on
  EXPECT_EQ(ClampInt(1, 5, -3), 1);
  EXPECT_EQ(ClampInt(1, 5, 9), 5);
  EXPECT_EQ(ClampInt(5, 1, 3), 5);  // no swap: the low limit wins
  EXPECT_EQ(MaxInt(3, 4), 4);
  EXPECT_EQ(MinInt(3, 4), 3);
  EXPECT_EQ(MinInt(-32768, 32767), -32768);
  EXPECT_EQ(MaxLong(-7, INT32_MIN), -7);
  EXPECT_EQ(MaxLong(100000, INT32_MAX), INT32_MAX);
  EXPECT_EQ(MinLong(3, -4), -4);
  EXPECT_TRUE(std::signbit(MaxSngl(-0.0f, 0.0f)));  // ties keep the first argument
  EXPECT_FALSE(std::signbit(MinSngl(0.0f, -0.0f)));
}

TEST(Numbers, SwapsExchangeTheirVariables) {
  float a = 1.5f, b = -0.0f;
  SwapSngl(a, b);
  EXPECT_TRUE(std::signbit(a));
  EXPECT_EQ(b, 1.5f);
  int32_t m = INT32_MIN, n = 7;
  SwapLong(m, n);
  EXPECT_EQ(m, 7);
  EXPECT_EQ(n, INT32_MIN);
}

// A fraction as small as 0.00005 above a whole number does not raise the result. Values past the
// int32 range saturate at INT32_MAX, and NaN gives 0.
TEST(Numbers, CeilSnglToleratesTinyFractions) {
  struct Case { float value; int32_t ceil; };
  for (const Case& c : {Case{2.00005f, 2}, Case{2.5f, 3}, Case{-2.5f, -2}, Case{3.0f, 3},
                        Case{1e20f, INT32_MAX}, Case{NAN, 0}}) {
    EXPECT_EQ(CeilSngl(c.value), c.ceil) << c.value;
  }
}

// A zero or negative argument gives 0 instead of an infinity or NaN.
TEST(Numbers, FormulasStayFinite) {
  EXPECT_NEAR(Log10(1000.0f), 3.0, 1e-12);
  EXPECT_EQ(Log10(0.0f), 0.0);
  EXPECT_EQ(Log10(-1.0f), 0.0);
}

TEST(Numbers, EyringFreeEnergyIsTheRelationInDoublePrecision) {
  // 298 K, k = 1/s: 298 x 1.987 x (ln 298 + 23.76) / 1000.
  EXPECT_NEAR(EyringFreeEnergy(298.0, 1.0), 298 * 1.987 * (std::log(298.0) + 23.76) / 1000, 1e-9);
  // A rate of 0 or a temperature of 0 has no free energy: the caller sees it is not finite.
  EXPECT_FALSE(std::isfinite(EyringFreeEnergy(0.0, 1.0)));
  EXPECT_FALSE(std::isfinite(EyringFreeEnergy(300.0, 0.0)));
}

// ValPoint and FormatByMagnitude read and write the same text whether the active locale uses a
// decimal point or a comma.
TEST(Numbers, NumberTextsIgnoreTheLocale) {
  CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale available";
  EXPECT_EQ(ValPoint("2,5"), 2.5f);
  EXPECT_EQ(ValPoint("2.5"), 2.5f);
  EXPECT_EQ(FormatByMagnitude(5.0f), "5.000");
  EXPECT_EQ(FormatByMagnitude(0.005f), "5.00E-03");
}
