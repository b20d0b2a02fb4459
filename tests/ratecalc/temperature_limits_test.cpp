// The calculator's two windows take the same temperatures: a lower one than 70 K, typed in
// kelvin or in degrees Celsius, is held there and said in the same line; a higher one than
// 1000000 K is refused, naming the box, and the values stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "ratecalc/activation_calc.h"
#include "ratecalc/first_order_calc.h"
#include "tests/ratecalc/typing.h"

namespace {

struct Case {
  int box;  // 0: degrees Celsius, 1: kelvin (the same in both windows)
  const char* typed;
  const char* kelvin;  // the kelvin box afterwards
  const char* note;
  const char* fault;  // "": taken
};

const Case kCases[] = {
    {0, "-273", "70.00", "The temperature is held at 70.00 K, the lowest allowed.", ""},
    {1, "0.16", "70.00", "The temperature is held at 70.00 K, the lowest allowed.", ""},
    {0, "-203.16", "70.00", "", ""},
    {1, "1000000", "1000000.00", "", ""},
    {0, "1e38", "293.16", "",
     "The temperature 1.00E+38 deg C: above 1000000.00 K, the highest allowed."},
    {1, "2e6", "293.16", "",
     "The temperature 2000000.00 K: above 1000000.00 K, the highest allowed."},
};

template <class Calc>
void ExpectTheSameLimits() {
  static_assert(Calc::kTC == 0 && Calc::kTK == 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.box == 0 ? "deg C " : "K ") << c.typed);
    Calc calc;
    const typename Calc::Texts before = calc.texts();
    const std::string fault = Enter(calc, c.box, c.typed);
    EXPECT_EQ(calc.texts()[Calc::kTK], c.kelvin);
    EXPECT_EQ(calc.note(), c.note);
    if (*c.fault == 0) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_EQ(fault, std::string(c.fault) + " The previous values are kept.");
      EXPECT_EQ(calc.texts(), before);
    }
  }
}

TEST(TemperatureLimits, TheActivationWindow) { ExpectTheSameLimits<ActivationCalc>(); }
TEST(TemperatureLimits, TheFirstOrderWindow) { ExpectTheSameLimits<FirstOrderCalc>(); }

// A step never leaves the limits: one below 70 K is held there without a word, one above
// 1000000 K is refused.
TEST(TemperatureLimits, StepsStayWithinThem) {
  FirstOrderCalc first;
  ActivationCalc activation;
  EXPECT_EQ(Enter(first, 0, "-200"), "");
  EXPECT_EQ(first.Step(0, false, true), "");
  EXPECT_EQ(first.texts()[1], "70.00");
  EXPECT_EQ(first.note(), "");
  EXPECT_EQ(Enter(first, 1, "1000000"), "");
  EXPECT_NE(first.Step(0, true, true), "");
  EXPECT_EQ(first.texts()[1], "1000000.00");
  EXPECT_EQ(Enter(activation, 1, "1000000"), "");
  EXPECT_NE(activation.Step(0, true, true), "");
  EXPECT_EQ(activation.texts()[1], "1000000.00");
}

}  // namespace
