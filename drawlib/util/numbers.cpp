/*
 * Number helpers over the runtime's Val, Str and Format; each text passes through CommaToPoint, so
 * a decimal comma reads and shows as a point.
 */
#include "drawlib/util/numbers.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/runtime_numbers.h"

std::string CommaToPoint(std::string_view text) {
  std::string result(text);
  std::size_t comma = result.find(',');
  if (comma != std::string::npos) result[comma] = '.';
  return result;
}

float ValPoint(std::string_view text) {
  double v = Val(CommaToPoint(text));
  // Clamped in double before narrowing, so 1e39 gives the largest float instead of infinity.
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return float(v);
}

std::string FormatByMagnitude(float value) {
  const float a = std::fabs(value);
  const char* pattern;
  if (a < 0.01f || a > 99999.9f) {
    pattern = "0.00E+00";
  } else if (a <= 0.0999f) {
    pattern = "0.00000";
  } else if (a <= 0.999f) {
    pattern = "0.0000";
  } else if (a <= 9.99f) {
    pattern = "0.000";
  } else if (a <= 999.99f) {
    pattern = "0.00";
  } else {
    pattern = "0.0";
  }
  return CommaToPoint(Format(double(value), pattern));
}

std::string FormatKeepingDigits(float value, std::string_view pattern) {
  const std::string text = CommaToPoint(Format(value, pattern));
  const double shown = Val(text);
  // The tolerance is relative. 1234.5678 in "0.00" reads back as 1234.57, 0.0022 off against 6.17
  // allowed, so the pattern is kept. A value of 0 must read back exactly 0.
  if (std::fabs(shown - double(value)) <= 0.005 * std::fabs(double(value))) return text;
  return CommaToPoint(Format(double(value), "0.00E+00"));
}

bool IsOneNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  // On an empty or all-blank text, end wraps to 0, but the npos test returns before it is used.
  const std::size_t end = text.find_last_not_of(' ') + 1;
  if (i == std::string_view::npos) return false;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < end && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t count = digits();
  if (i < end && (text[i] == '.' || text[i] == ',')) {
    ++i;
    count += digits();
  }
  // Digits before and after the separator count together, so ".5" and "5." pass and "-" or "."
  // alone fail.
  if (count == 0) return false;
  if (i < end && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark needs a digit after it: "1E" and "1E+" fail.
    if (digits() == 0) return false;
  }
  return i == end;
}

float ClampSngl(float low, float high, float value) {
  if (low > high) std::swap(low, high);
  if (value < low) return low;
  if (value <= high) return value;
  return high;
}

int16_t ClampInt(int16_t low, int16_t high, int16_t value) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int32_t CeilSngl(float value) {
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(double(value));
  // 2.00005 gives 2 and 2.3 gives 3; -2.5 truncates to -2 and stays there. An infinity makes the
  // difference NaN, so it takes the +1 branch and is clamped to the range end.
  double result = (double(value) - whole < 0.0001) ? whole : whole + 1.0;
  if (result > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (result < double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(result);
}

float MaxSngl(float a, float b) { return b > a ? b : a; }
float MinSngl(float a, float b) { return b < a ? b : a; }
int16_t MaxInt(int16_t a, int16_t b) { return a >= b ? a : b; }
int16_t MinInt(int16_t a, int16_t b) { return a <= b ? a : b; }
int32_t MaxLong(int32_t a, int32_t b) { return a >= b ? a : b; }
int32_t MinLong(int32_t a, int32_t b) { return a <= b ? a : b; }
void SwapSngl(float& a, float& b) { std::swap(a, b); }
void SwapLong(int32_t& a, int32_t& b) { std::swap(a, b); }

double Log10(float value) {
  if (!(value > 0.0f) || !std::isfinite(value)) return 0.0;
  return std::log(double(value)) / std::log(10.0);
}

double EyringFreeEnergy(double temperatureK, double rateConstant) {
  // T = 298, k = 1: 298 x 1.987 x (5.697 + 23.76) / 1000 gives about 17.44 kcal/mol.
  return temperatureK * kGasConstantCal *
         (std::log(temperatureK / rateConstant) + kLnBoltzmannOverPlanck) / 1000.0;
}
