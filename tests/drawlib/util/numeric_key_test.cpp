#include "drawlib/util/numeric_key.h"

#include <gtest/gtest.h>

TEST(NumericKeyFilter, DecidesEveryKindOfKey) {
  struct Case {
    int key;
    const char* text;
    int keyAfter;
    const char* textAfter;
    bool moveFocus;
  };
  for (const Case& c : {
           Case{13, "12", 0, "12", true},      // Enter moves on
           Case{'a', "12", 0, "12", false},    // letters swallowed
           Case{' ', "12", 0, "12", false},
           Case{'7', "12", '7', "12", false},  // digits and Backspace pass
           Case{8, "12", 8, "12", false},
           Case{'-', "12", 0, "-12", false},   // minus negates the whole value
           Case{'-', "-12", 0, "-12", false},  // only once
           Case{'+', "-12", 0, " 12", false},  // plus makes it positive
           Case{'+', "0", 0, " 0", false},
           Case{'-', "0", 0, " 0", false},     // never "-0"
           Case{'.', "1.5", 0, "1.5", false},  // a second point is refused
           Case{'.', "15", '.', "15", false},
           Case{',', "25", ',', "25", false},   // a comma is the decimal separator too
           Case{',', "", ',', "", false},
           Case{',', "2,5", 0, "2,5", false},   // one separator per number, either kind
           Case{',', "2.5", 0, "2.5", false},
           Case{'.', "2,5", 0, "2,5", false},
           Case{'-', "2,5", 0, "-2.5", false},  // a sign reads the comma as a point
           Case{'+', "-2,5", 0, " 2.5", false},
           Case{'-', "", '-', "", false},      // in an empty box all three are typed
           Case{'.', "", '.', "", false},
       }) {
    int16_t key = int16_t(c.key);
    std::string text = c.text;
    bool moveFocus = !c.moveFocus;
    std::string result = NumericKeyFilter(key, text, &moveFocus);
    EXPECT_EQ(key, c.keyAfter) << c.key << " on " << c.text;
    EXPECT_EQ(result, c.textAfter) << c.key << " on " << c.text;
    EXPECT_EQ(text, c.textAfter);
    EXPECT_EQ(moveFocus, c.moveFocus) << c.key << " on " << c.text;
  }
}

// A key replacing a selection is judged on the text outside it: over the whole text a sign or
// a point starts the new number, so that "-10" typed over a selected -12 is -10.
TEST(NumericKeyFilter, JudgesAKeyOnTheTextOutsideTheSelection) {
  struct Case {
    int key;
    const char* text;
    int at;
    int replaced;
    int keyAfter;
    const char* textAfter;
  };
  for (const Case& c : {
           Case{'-', "-12", 0, 3, '-', "-12"},   // typed over the selection
           Case{'-', "8", 0, 1, '-', "8"},
           Case{'+', "-3", 0, 2, '+', "-3"},
           Case{'.', "12.5", 0, 4, '.', "12.5"},
           Case{'-', "12.5", 4, 0, 0, "-12.5"},  // no selection: negates the value
           Case{'-', "12.5", 0, 2, 0, "-12.5"},  // a part selected: the value stays a whole
           Case{'.', "12.5", 2, 2, '.', "12.5"},  // the point selected may be typed again
           Case{'.', "12.5", 0, 2, 0, "12.5"},    // a point outside the selection stays one
       }) {
    int16_t key = int16_t(c.key);
    std::string text = c.text;
    const std::string result = NumericKeyFilter(key, text, std::size_t(c.at), std::size_t(c.replaced));
    EXPECT_EQ(key, c.keyAfter) << char(c.key) << " on " << c.text << " at " << c.at;
    EXPECT_EQ(result, c.textAfter) << char(c.key) << " on " << c.text << " at " << c.at;
  }
}

TEST(NumericKeyFilterExponent, TakesOneExponentAfterADigitAndKeepsTheOtherRules) {
  struct Case {
    int key;
    const char* text;
    int at;        // where the key goes in (-1: the end)
    int replaced;  // bytes of a selection it replaces
    int keyAfter;
    const char* textAfter;
  };
  for (const Case& c : {
           Case{'E', "6.91", -1, 0, 'E', "6.91"},   // after a digit
           Case{'e', "1", -1, 0, 'e', "1"},
           Case{'E', "", -1, 0, 0, ""},             // not without a digit before it
           Case{'E', "-", -1, 0, 0, "-"},
           Case{'E', "6.", -1, 0, 0, "6."},
           Case{'E', "1E5", -1, 0, 0, "1E5"},       // only one
           Case{'e', "1E5", 1, 0, 0, "1E5"},
           Case{'E', "123", 1, 0, 'E', "123"},      // digits may follow it
           Case{'E', "1.23", 1, 0, 0, "1.23"},      // but no point
           Case{'E', "12E3", 1, 2, 'E', "12E3"},    // replacing the selected "2E"
           Case{'E', "250", 0, 3, 0, "250"},        // all selected: nothing before it
           Case{'+', "6.91E", -1, 0, '+', "6.91E"},  // the exponent's sign is typed
           Case{'-', "1e", -1, 0, '-', "1e"},
           Case{'-', "1E-", -1, 0, 0, "1E-"},       // not on an unfinished exponent
           Case{'+', "1E", 0, 0, 0, "1E"},
           Case{'-', "12", 1, 0, 0, "-12"},         // elsewhere a sign acts on the value...
           Case{'-', "6.91E+3", -1, 0, 0, "-6910"},
           Case{'+', "-6.91E+3", -1, 0, 0, " 6910"},
           Case{'-', "-1E-3", -1, 0, 0, "-1E-3"},   // ...once: the mantissa holds the sign
           Case{'+', "1E+3", -1, 0, 0, " 1000"},
           Case{'-', "", -1, 0, '-', ""},           // typed into an empty box
           Case{'.', "1E", -1, 0, 0, "1E"},         // no point in the exponent
           Case{'.', "1E3", 1, 0, '.', "1E3"},      // in the mantissa it is typed
           Case{'.', "1.5E3", 1, 0, 0, "1.5E3"},    // once
           Case{'7', "1E", -1, 0, '7', "1E"},       // digits and Backspace pass
           Case{8, "1E", -1, 0, 8, "1E"},
           Case{'x', "1", -1, 0, 0, "1"},           // other letters are still refused
           Case{'D', "1", -1, 0, 0, "1"},
           Case{'-', "2.5E-4", 0, 6, '-', "2.5E-4"},  // over the whole text: a new number
           Case{'.', "1.5E3", 0, 5, '.', "1.5E3"},
       }) {
    int16_t key = int16_t(c.key);
    std::string text = c.text;
    const std::size_t at = c.at < 0 ? text.size() : std::size_t(c.at);
    bool moveFocus = true;
    const std::string result = NumericKeyFilterExponent(key, text, at, c.replaced, &moveFocus);
    EXPECT_EQ(key, c.keyAfter) << char(c.key) << " on " << c.text << " at " << c.at;
    EXPECT_EQ(result, c.textAfter) << char(c.key) << " on " << c.text << " at " << c.at;
    EXPECT_FALSE(moveFocus);
  }
  int16_t enter = 13;
  std::string text = "1E3";
  bool moveFocus = false;
  NumericKeyFilterExponent(enter, text, 3, 0, &moveFocus);
  EXPECT_TRUE(moveFocus);
  EXPECT_EQ(enter, 0);
}
