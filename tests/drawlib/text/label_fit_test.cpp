#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawlib/text/label_fit.h"
#include "tests/drawlib/text/text_fixture.h"

namespace {

// The lines of a label's text, split at its line breaks ("{/}"); a caret and the character it
// escapes are never one.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "{/}") == 0) {
      lines.emplace_back();
      i += 2;
      continue;
    }
    lines.back() += text[i];
    if (text[i] == '^' && i + 1 < text.size()) lines.back() += text[++i];
  }
  return lines;
}

class LabelFitTest : public TextFixture {
 protected:
  // The width of the widest line of a label's text, each line drawn alone as a label of its
  // own (a multi-line label's box is its first line's).
  float WidestLine(const std::string& head, const std::string& text) {
    float widest = 0;
    for (const std::string& line : TextLines(text)) {
      const StepBoxRec box = Draw(head + line);
      widest = std::max(widest, box.x2 - box.x1);
    }
    return widest;
  }
};

// A label wider than its room keeps its start and end and loses the middle of its path (the part
// in brackets, else its longest word), as much as it must and no more; a cut never leaves a
// caret or a subscript mark without its character, nor an underline mark without one.
TEST_F(LabelFitTest, ALabelTooWideLosesTheMiddleOfItsPath) {
  // Built-in font: every glyph of the fixture is 144.72 world units wide.
  constexpr float kChar = 144.72f;
  struct Case {
    std::string label;
    float room;
    std::string prefix, suffix;  // of the fitted text
  };
  const Case cases[] = {
      {"M O = 0 > [0000000000^^1111111111] a", 40 * kChar, "[", "] a"},  // fits: unchanged
      {"M O = 0 > [0000000000^^1111111111] a", 20 * kChar, "[0000000", "111111] a"},
      {"M O = 0 > [0000000000^^1111111111] a", 8 * kChar, "[", "] a"},
      {"M O = 0 > [00000000001_1111111111] a", 10 * kChar, "[", "] a"},
      {"M O = 0 > 00 HHHHHHHHHHHHHHHHHHHH 11", 16 * kChar, "00 H", "H 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " in " + std::to_string(c.room / kChar) + " characters");
    const std::string fitted = FitLabelToWidth(&dc, c.label, c.room);
    const std::string text = LabelText(fitted);
    EXPECT_EQ(LabelStyle(fitted), LabelStyle(c.label));
    EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << text;
    EXPECT_EQ(text.size() - text.rfind(c.suffix), c.suffix.size()) << text;
    const StepBoxRec box = Draw(fitted);
    EXPECT_LE(box.x2 - box.x1, c.room + 1) << text;
    if (fitted == c.label) continue;
    EXPECT_NE(text.find("..."), std::string::npos) << text;
    // One character more would not have fitted.
    EXPECT_GT(box.x2 - box.x1, c.room - 2 * kChar) << text;
    const std::size_t dots = text.find("...");
    EXPECT_NE(text[dots - 1], '^') << text;
    EXPECT_NE(text[dots + 3], '_') << text;
  }
}

// A caption of two lines ("{/}") fits when each line does, and is shortened in the line that
// does not; a cut lies between units of the markup, never inside a command in braces or between
// a caret and the character it escapes (a file path is full of "^\").
TEST_F(LabelFitTest, LinesAreMeasuredOneByOneAndACutKeepsTheMarkupWhole) {
  constexpr float kChar = 144.72f;
  EXPECT_EQ(FitLabelToWidth(&dc, "M O = 0 > HHHHHHHHHH{/}0000000000", 11 * kChar),
            "M O = 0 > HHHHHHHHHH{/}0000000000");
  const std::string twoLines = "M O = 0 > HH{/}00^\\11^\\00^\\11^\\00^\\11^\\00^\\11^\\00";
  const std::string paths[] = {twoLines, "M O = 0 > [00{/}00000000000000000000]",
                               "M O = 0 > [0^\\^\\^\\^\\^\\^\\^\\^\\^\\^\\^\\^\\^\\^\\1]",
                               "M O = 0 > [00^{00^}00^^00{/}00^\\00^{00^}11]"};
  for (const std::string& label : paths) {
    for (int chars = 4; chars <= 14; ++chars) {
      SCOPED_TRACE(label + " in " + std::to_string(chars) + " characters");
      const std::string text = LabelText(FitLabelToWidth(&dc, label, chars * kChar));
      // Each line fits its room.
      EXPECT_LE(WidestLine("M O = 0 > ", text), chars * kChar + 1) << text;
      const std::size_t dots = text.find("...");
      if (dots == std::string::npos) {  // fits as it is
        EXPECT_EQ(text, LabelText(label));
        continue;
      }
      // The markup reads whole: every caret has its character, braces pair up.
      int depth = 0;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^') {
          EXPECT_NE(i + 1, dots) << "a caret cut from its character: " << text;
          ++i;
        } else if (text[i] == '{') {
          ++depth;
        } else if (text[i] == '}') {
          --depth;
        }
        EXPECT_GE(depth, 0) << text;
        EXPECT_LE(depth, 1) << text;
      }
      EXPECT_EQ(depth, 0) << text;
      // Nor does the kept end start with a character its caret was cut from.
      const std::string whole = LabelText(label), tail = text.substr(dots + 3);
      std::size_t carets = 0;
      for (std::size_t at = whole.size() - tail.size(); at > 0 && whole[at - 1] == '^'; --at)
        ++carets;
      EXPECT_EQ(carets % 2, 0u) << text;
      if (label == twoLines) {  // the first line fits
        EXPECT_EQ(text.rfind("HH{/}", 0), 0u) << text;
      }
    }
  }
}

// A room exactly as wide as the label, or as a cut of it, is room enough: the label stays
// whole, and the cut that fills the room exactly is the one taken (no character more is lost).
TEST_F(LabelFitTest, ARoomExactlyAsWideAsTheLabelOrACutIsEnough) {
  const std::string labels[] = {"M O = 0 > [0000000000^^1111111111] a",
                                "M O = 0 > 00 HHHHHHHHHHHHHHHHHHHH 11",
                                "M O = 0 > [0~10~10~10~10~10~10~10~1]"};
  for (const std::string& label : labels) {
    SCOPED_TRACE(label);
    const StepBoxRec whole = Draw(label);
    const float width = whole.x2 - whole.x1;
    EXPECT_EQ(FitLabelToWidth(&dc, label, width), label);
    EXPECT_NE(FitLabelToWidth(&dc, label, width * 0.999f), label);
    for (float share : {0.8f, 0.5f, 0.3f}) {
      const std::string cut = FitLabelToWidth(&dc, label, width * share);
      ASSERT_NE(cut, label);
      const StepBoxRec box = Draw(cut);
      EXPECT_EQ(FitLabelToWidth(&dc, label, box.x2 - box.x1), cut) << share;
    }
  }
}

// "|" and "~" mark the next character as a subscript or superscript: the kept start never ends
// on one (it would mark the dots), and every mark kept keeps its character.
TEST_F(LabelFitTest, ACutNeverEndsOnASubscriptOrSuperscriptMark) {
  constexpr float kChar = 144.72f;
  const std::string labels[] = {"M O = 0 > [0~10~10~10~10~10~10~10~10~10~1]",
                                "M O = 0 > [0|10|10|10|10|10|10|10|10|10|1]",
                                "M O = 0 > 0~1~1~1~1~1~1~1~1~1~1~1~1~1~1~1~1~1"};
  for (const std::string& label : labels) {
    for (int chars = 3; chars <= 16; ++chars) {
      SCOPED_TRACE(label + " in " + std::to_string(chars) + " characters");
      const std::string fitted = FitLabelToWidth(&dc, label, chars * kChar);
      const std::string text = LabelText(fitted);
      const std::size_t dots = text.find("...");
      if (dots == std::string::npos) {  // fits as it is
        EXPECT_EQ(fitted, label);
        continue;
      }
      EXPECT_NE(text[dots - 1], '~') << text;
      EXPECT_NE(text[dots - 1], '|') << text;
      for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '~' || text[i] == '|') {
          EXPECT_EQ(text[i + 1], '1') << text;
        }
      }
      const StepBoxRec box = Draw(fitted);
      EXPECT_LE(box.x2 - box.x1, chars * kChar + 1) << text;
    }
  }
}

TEST_F(LabelFitTest, AnEmptyLabelOrNoRoomLeavesTheLabelAsItIs) {
  EXPECT_EQ(FitLabelToWidth(&dc, "M > ", 100), "M > ");
  EXPECT_EQ(FitLabelToWidth(&dc, "M > 0000", 0), "M > 0000");
}

}  // namespace
