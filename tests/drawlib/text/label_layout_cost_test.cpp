// Line breaking of long labels: a drawing file's label carries a 32-bit length, so one of
// megabytes can come from a file. Breaking it takes work in proportion to its length, counted
// by the bytes it moves through the heap (not the clock), and breaks as it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/drawlib/text/text_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/hostile_text_files.h"

namespace {

using LabelLayoutCost = TextFixture;

// The fixture's "0" is 144.72 units wide, "a" 115.8 and a blank 72.36; 5 mm are 201 units.
TEST_F(LabelLayoutCost, BreaksAsBeforeWithStylesAcrossEveryKindOfBreak) {
  struct Case {
    const char* style;
    std::string text, broken;
    int16_t mode = kLayoutBreakLines;
  };
  const Case cases[] = {
      // At blanks, with the styles on at each break closed before it and opened after it.
      {"O = 0 LL= 5 ", "^J00 a ^I00 aa^i 0^j 00", "^J00^j\r^Ja^j\r^J^I00^i^j\r^I^Jaa^i^j\r^J0^j\r00"},
      {"O = 0 LL= 9 ", "0 ^[00 0^] 0 00 0", "0 ^[00^]\r^[0^] 0\r00 0"},
      // Without a blank after the character that passed the length, its underline kept.
      {"O = 0 LL= 3 ", "^J0_0_0_a", "^J0_^j\r^J0_^j\r^J0_^j\r^Ja"},
      // Break commands, one and two returns, among blanks and styles.
      {"O = 0 LL= 9 ", "0{/}^I0 0{//}00 00^i 0", "0\r^I0 0^i\r\r^I00^i\r^I00^i 0"},
      // A "{" without its "}" is measured and broken like a character; a closed one is not.
      {"O = 0 LL= 5 ", "00{00{%c}0{0", "00\r{00\r{%c}0{0"},
      // Stopping after the first break leaves the rest as it was.
      {"O = 0 LL= 5 ", "^J00 00 00 00", "^J00^j\r^J00 00 00", kLayoutBreakLines | kLayoutFirstBreak},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    Layout(c.style, 'F', text, c.mode);
    EXPECT_EQ(text, c.broken) << c.text;
  }
}

// Labels of one to four megabytes: every line rebuilt around its style codes, a text of braces
// that never close, fields before a long text. The heap moves a few times the text, not the
// text once per line or per field.
TEST_F(LabelLayoutCost, LongLabelsBreakInWorkProportionalToTheirLength) {
  SetGlyphEntrySource([](int16_t) { return GlyphEntry(100, "UC"); });  // every glyph measured
  PageDocuments pages;
  pages.page = 7;
  struct Case {
    const char* name;
    std::string text;
    size_t minLines;
  };
  const size_t mb = size_t(1) << 20;
  const Case cases[] = {
      {"1 MB of bold words", LongLabelText(mb), mb / 40},
      {"4 MB of bold words", LongLabelText(4 * mb), 4 * mb / 40},
      {"1 MB of unclosed braces", std::string(mb, '{'), mb / 40},
      // Each field's value takes the place of its command: the rest is not moved for it.
      {"64 page fields, then 1 MB of bold words",
       [] {
         std::string t;
         for (int k = 0; k < 64; ++k) t += "{Page#}";
         return t + LongLabelText(size_t(1) << 20);
       }(),
       mb / 40},
      {"1 MB of closed braces and text", [] {
         std::string t;
         while (t.size() < (size_t(1) << 20)) t += "{%x}a {C=2}aa{C} ";
         return t;
       }(), mb / 17 / 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    const int64_t before = AllocatedTotal();
    StepBoxRec box = Layout("O = 0 LL= 40 ", 'T', text);
    const int64_t moved = AllocatedTotal() - before;
    EXPECT_LE(moved, int64_t(4 * c.text.size()) + (int64_t(1) << 20));
    EXPECT_EQ(box.flags & kBoxMultiLine, kBoxMultiLine);
    EXPECT_GE(size_t(std::count(text.begin(), text.end(), '\r')), c.minLines);
  }
}

}  // namespace
