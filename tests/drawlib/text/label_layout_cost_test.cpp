// Line breaking and drawing of long labels: a drawing file's label carries a 32-bit length, so
// one of megabytes can come from a file. Breaking and drawing it take work in proportion to its
// length, counted by the bytes moved through the heap and the characters passed over in search
// of a "}" (not the clock), and it breaks as it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drawlib/text/label_render.h"
#include "drawlib/text/markup.h"
#include "tests/drawlib/recording_postscript.h"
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

// A line of 64 KB measured and drawn whole by each renderer: on a device context with a
// named font and with the built-in one, into a metafile, as PostScript. A "{" that never closes
// is known at once (not searched for its "}" to the end of the line) and, with a named font,
// stays in its run of text.
TEST_F(LabelLayoutCost, LongLinesAreMeasuredAndDrawnInWorkProportionalToTheirLength) {
  SetGlyphEntrySource([](int16_t) { return GlyphEntry(100, "UC"); });
  RecordingPostScript ps;
  const size_t size = size_t(64) << 10;  // searched to its end for each "{": 2^31 characters
  auto repeated = [&](const std::string& piece) {
    std::string t;
    while (t.size() < size) t += piece;
    return t;
  };
  const std::string texts[] = {std::string(size, '{'), repeated("{x "), LongLabelText(size),
                               repeated("{%x}a {C=2}a{C}{ ")};
  struct Road {
    const char* name;
    uint16_t flags;
    const char* style;
  };
  const Road roads[] = {
      {"screen, named font", kOutputFlagsScreen, "O = 3 "},
      {"screen, built-in font", kOutputFlagsScreen, "O = 0 "},
      {"metafile, named font", kOutputMetafile | kOutputGdi, "O = 3 "},
      {"PostScript, named font", kOutputPostScript, "O = 3 "},
      {"PostScript, built-in font", kOutputPostScript, "O = 0 "},
  };
  for (const Road& road : roads) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(road.name) + ": " + text.substr(0, 20));
      OutputFlags = road.flags;
      LabelAttrReset(&dc);
      dc.log.clear();
      ps.log.clear();
      ps.buffer.clear();
      const uint64_t scannedBefore = MarkupCharactersScanned();
      const int64_t before = AllocatedTotal();
      std::string line = text;
      int16_t changed = 0;
      StepBoxRec box;
      LabelAttrStack(&dc, road.style, 2);
      LabelLayout(&dc, 'T', line, changed, box, 0);
      if (road.flags == kOutputPostScript) LabelDrawPS(&dc, line, 0, 0, box, 0);
      else LabelDrawDevice(&dc, line, 0, 0, box, 0);
      LabelAttrStack(&dc, "", 4);
      EXPECT_LE(MarkupCharactersScanned() - scannedBefore, 4 * text.size());
      // The recorders keep a line for each call, up to one per character.
      EXPECT_LE(AllocatedTotal() - before, int64_t(256 * text.size()));
      // A named font's run of text is broken by commands and styles, not by a lone brace.
      if (road.style[4] == '3' && text.find_first_of("}^") == std::string::npos) {
        const size_t runs = size_t(std::count_if(ps.log.begin(), ps.log.end(), [](const std::string& l) {
          return l.find("_LbTXT") != std::string::npos;
        }));
        EXPECT_EQ(dc.Count("Text ") + runs, 1u);
      }
    }
  }
}

}  // namespace
