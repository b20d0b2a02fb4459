// Number helpers: reading numbers typed with a decimal comma, formats chosen by magnitude,
// clamps, minimum and maximum, and a few formulas. All locale-independent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The first comma, if any, replaced by a point (later commas stay): "1,5,3" -> "1.5,3".
std::string CommaToPoint(std::string_view text);
// The leading number of CommaToPoint(text) (Val's reading rule); 0 when there is none. Values
// beyond the float range saturate at the largest float (never infinity).
float ValPoint(std::string_view text);
// The number (a 32-bit float) formatted by a pattern chosen from its magnitude, with a point:
// below 0.01 or above 99999.9 "0.00E+00"; up to 0.0999 "0.00000"; up to 0.999 "0.0000";
// up to 9.99 "0.000"; up to 999.99 "0.00"; up to 99999.9 "0.0".
std::string FormatByMagnitude(float value);
// The number formatted by `pattern` with a point, unless that text would lose the value's
// significant digits (it reads back more than half a percent off, as 2.5E-4 in "0.0000" does):
// then "0.00E+00", which keeps them.
std::string FormatKeepingDigits(float value, std::string_view pattern);

// True when the text (blanks around it aside) is one number as a box takes it: a sign, digits
// with at most one decimal point or comma, at least one digit, and an exponent ("E+3", "e-4",
// "D2") after them; "12.6.5", "2.5x" and "" are not.
bool IsOneNumber(std::string_view text);

// Swaps low and high when low > high, then limits value to them (a NaN value gives high).
float ClampSngl(float low, float high, float value);
// Limits value to low..high (no swap).
int16_t ClampInt(int16_t low, int16_t high, int16_t value);
// The whole part (towards zero) when value minus it is below 0.0001, else the whole part + 1;
// limited to the 32-bit range, 0 for NaN.
int32_t CeilSngl(float value);

// Larger or smaller of two values; on ties the first argument.
float MaxSngl(float a, float b);
float MinSngl(float a, float b);
int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);
int32_t MaxLong(int32_t a, int32_t b);
int32_t MinLong(int32_t a, int32_t b);
// Exchange the contents of two variables.
void SwapSngl(float& a, float& b);
void SwapLong(int32_t& a, int32_t& b);

// Decimal logarithm; 0 for a value that is not positive and finite (never NaN or infinity).
double Log10(float value);
// The Eyring relation's constants: the gas constant in cal/(mol K) and ln(kB / h) in 1/(K s).
inline constexpr double kGasConstantCal = 1.987;
inline constexpr double kLnBoltzmannOverPlanck = 23.76;
// Kelvin of 0 degrees Celsius, as the whole toolset uses it.
inline constexpr double kKelvinOffset = 273.16;
// Free energy of activation in kcal/mol from temperature T (K) and rate constant k (1/s), in
// double precision: T x 1.987 x (ln(T / k) + 23.76) / 1000. Not finite when T / k is not
// positive and finite: callers check the result.
double EyringFreeEnergy(double temperatureK, double rateConstant);
