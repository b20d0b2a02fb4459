/*
 * Parses labels of the form kind letter, style, '>', text, and lays the text out. The layout walks
 * the markup one character at a time, summing glyph widths, tracking the italic, bold, underline
 * and symbol state, and expanding page-number and date fields. It writes returns into the text
 * where a break command appears or a line passes the line-length slot. The rewritten text comes
 * back, and the step box gets its x extent around the anchor, chosen by kind, and the font height.
 * LabelInlineCommand handles brace commands while drawing: colour changes, and marks drawn above
 * or below the previous character through recursive LabelDraw calls bounded by markDepth.
 * LabelLayoutReset clears the file's two pieces of state.
 */
#include "drawlib/text/label_layout.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "drawlib/device/world_window.h"
#include "drawlib/document_services.h"
#include "drawlib/pardata.h"
#include "drawlib/text/glyph_tables.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_draw.h"
#include "drawlib/text/markup.h"
#include "drawlib/text/text_fonts.h"
#include "drawlib/util/error_location.h"
#include "platform/clock.h"
#include "platform/gdi/device.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"

namespace {

// Labels that have already been reported as repaired, so each distinct one shows its message once.
std::set<std::string> repairedLabels;
// Past this many entries the set is cleared to keep it bounded, after which a label can be
// reported again.
constexpr size_t kRepairedKept = 4096;

// Field expansions of one layout: each may bring new fields, so their number is bounded.
constexpr int kMaxExpansions = 64;
// {K} marks draw labels that may hold marks: nested at most this deep.
constexpr int kMaxMarkDepth = 4;
// Nesting depth of mark drawing: LabelDraw and LabelInlineCommand call each other through it.
int markDepth = 0;

// True when a character other than a blank follows position i, past the markup that has no
// width (style commands, "_", commands in braces): only then does an overlong line break.
bool CharacterFollows(const std::string& text, const std::vector<bool>& unclosed, size_t i) {
  while (i < text.size()) {
    const char c = text[i];
    if (c == '_') {
      ++i;
    } else if (c == '^' && i + 1 < text.size() && std::strchr("iIjJ[]$", text[i + 1]) &&
               text[i + 1] != 0) {
      i += 2;
    } else if (c == '{') {
      const size_t close = MarkupClose(text, unclosed, i);
      // An unclosed brace is measured as a character, so it counts as one that follows.
      if (close == std::string::npos) return true;
      i = close + 1;
    } else {
      return c != ' ';
    }
  }
  return false;
}

}  // namespace

void LabelLayoutReset() {
  repairedLabels.clear();
  markDepth = 0;
}

void LabelParse(const std::string& label, std::string& kind, std::string& style,
                std::string& text) {
  // For example, "F bold > hi" has '>' at index 7, so p is 8, the style is "bold " and the text is
  // "hi". The first character is the kind, and one character after '>' is skipped.
  ErrorLocation = 3053;
  const std::string* work = &label;
  std::string repaired;
  size_t p = label.find('>') + 1;  // 1-based; 0 when there is none
  // A missing '>' gives p = 0; a '>' at index 0 or 1 leaves no room for kind and style. In both
  // cases the label is wrapped in an 'F' label and parsed from that wrapper.
  if (p < 3) {
    if (repairedLabels.insert(label).second) {
      if (repairedLabels.size() > kRepairedKept) repairedLabels.clear();
      MsgBox("Internal Error in LabelParse: Label fixed by ZEF [" + label.substr(0, 25) + "]",
             vbOKCancel | vbExclamation, "ZEF Error");
    }
    repaired = "F > " + label + " Fixed by ZEF!";
    work = &repaired;
    p = repaired.find('>') + 1;
  }
  kind = work->substr(0, 1);
  style = work->substr(2, p - 3);
  text = p + 1 < work->size() ? work->substr(p + 1) : std::string();
  ErrorLocation = 3054;
}

std::string LabelText(const std::string& label) {
  std::string kind, style, text;
  LabelParse(label, kind, style, text);
  return text;
}

std::string LabelStyle(const std::string& label) {
  std::string kind, style, text;
  LabelParse(label, kind, style, text);
  return style;
}

int32_t TextWidthGet(Device* dc, const std::string& s) {
  ErrorLocation = 3031;
  const int32_t w = dc ? dc->TextExtent(s).cx : 0;
  ErrorLocation = 3032;
  return w;
}

int32_t TextHeightGet(Device* dc, const std::string& s) {
  ErrorLocation = 3029;
  const int32_t h = dc ? dc->TextExtent(s).cy : 0;
  ErrorLocation = 3030;
  return h;
}

float LabelCharWidth(Device* dc, int16_t code, float s, bool symbol) {
  const TextFontRec& t = TextFont;
  // A code outside the glyph range is measured as a blank.
  if (code < 0 || code >= kGlyphCodes) code = 32;
  // Glyph tables are used for unnamed fonts and for codes past 255, scaled by the sub/superscript
  // factor s and by the font size d over 150.
  if (!t.named || code > 255) {
    if (symbol && !t.named) SymbolMap(code, 2);
    return float(GlyphWidthLoaded(code)) * s * t.d / 150.0f;
  }
  // PostScript output is measured with the PostScript face metrics of the current style.
  if (TextToPostScript()) {
    if (symbol) return float(GlyphWidth(2, code)) * s * t.d / 150.0f;
    return float(PSFaceWidth(t.psRow, PSFaceStyle(), code)) * s * t.d / 150.0f;
  }
  // The label font is changed only for the measurement and restored, so later drawing keeps its
  // face and height.
  const std::string face = LabelFont.face;
  const int32_t height = LabelFont.height;
  if (symbol) LabelFont.face = "Symbol";
  if (s != 1.0f) LabelFont.height = RoundToLong(t.subDevHeight);
  const GdiSize extent = TextMeasure(dc, std::string(1, char(code)));
  LabelFont.face = face;
  LabelFont.height = height;
  // Device pixels are converted to world units.
  return float(extent.cx) / TextPixelScaleX();
}

void LabelLayout(Device* dc, char kindChar, std::string& text, int16_t& changed,
                 StepBoxRec& box, int16_t mode) {
  ErrorLocation = 3001;
  // Empty text, and a box whose two low flag bits are 1 or 2, are left as they are.
  if (text.empty() || (box.flags & 3) == 1 || (box.flags & 3) == 2) {
    ErrorLocation = 3002;
    return;
  }
  const unsigned char kind = static_cast<unsigned char>(kindChar);
  const bool breaking = (mode & kLayoutBreakLines) != 0;
  const float lineLength = LabelAttrs[kSlotLineLength] * kWorldUnitsPerMM;
  const float d = TextFont.d, h = TextFont.h;
  const bool named = TextFont.named != 0;
  // Saved so the PostScript style flags can be restored at the end whatever the text switched.
  const bool psBoldBefore = TextFont.psBold, psItalicBefore = TextFont.psItalic;
  // The box starts out plain; any markup met below clears this.
  box.flags |= kBoxPlain;

  float x = 0, offset = 0, firstWidth = 0, lastWidth = 0;
  int lines = 1, expansions = 0;
  bool aligned = false, italic = false, bold = false, underline = false, symbolNext = false;
  struct Candidate {
    bool valid = false;
    size_t pos = 0;
    float xAfter = 0, xBefore = 0;
    bool italic = false, bold = false, underline = false;
  } blank;

  // The text is passed over from `in` into `out`: in[0, copied) is out's end, and breaks go
  // into out, so that a break moves only what follows it on its own line, and laying out a
  // long text takes time in proportion to its length.
  std::string in = std::move(text);
  std::string out;
  out.reserve(in.size() + in.size() / 16);
  size_t copied = 0;
  // Records which braces have no closing brace, so MarkupClose can skip them.
  std::vector<bool> unclosed = MarkupUnclosed(in);
  auto passTo = [&](size_t upTo) {
    out.append(in, copied, upTo - copied);
    copied = upTo;
  };
  // Styles on at a break are switched off before its returns and on again after them.
  auto breakCodes = [](int returns, bool onItalic, bool onBold, bool onUnderline) {
    std::string codes;
    if (onItalic) codes += "^i";
    if (onBold) codes += "^j";
    if (onUnderline) codes += "^]";
    codes += std::string(size_t(returns), '\r');
    if (onItalic) codes += "^I";
    if (onBold) codes += "^J";
    if (onUnderline) codes += "^[";
    return codes;
  };
  auto lineBroken = [&](int returns, float widthBefore, float widthUpTo) {
    if (lines == 1) firstWidth = widthBefore;
    x -= widthUpTo;
    lines += returns;
    blank.valid = false;
  };
  // A break at in[i], in place of the `replace` characters there; i moves past them.
  auto breakHere = [&](size_t& i, size_t replace, int returns, float width) {
    passTo(i);
    out += breakCodes(returns, italic, bold, underline);
    // The replaced characters, such as a break command, are skipped and not copied.
    i = copied = std::min(in.size(), i + replace);
    lineBroken(returns, width, width);
  };
  // A break at the blank passed over before in[i].
  auto breakAtBlank = [&](size_t i, const Candidate& at) {
    passTo(i);
    if (at.italic || at.bold || at.underline)
      out.replace(at.pos, 1, breakCodes(1, at.italic, at.bold, at.underline));
    else
      out[at.pos] = '\r';
    // x loses the width up to the end of the blank, so it counts only what followed. With x at 110
    // and a 5-wide blank at 60, the new line starts at 45.
    lineBroken(1, at.xBefore, at.xAfter);
  };
  // The command at in[i, close] replaced by a field's value, which is laid out next. A value
  // without braces goes where the command and what was passed over lay, so the rest of the
  // text stays where it is, and so does what is known of its braces.
  auto expand = [&](size_t& i, size_t close, const std::string& value) {
    passTo(i);
    // In place, the value ends where the command ended: "{Page#}" at 10..16 with value "3" leaves
    // i = 16 with in[16] = '3', and the layout goes on from there.
    if (value.size() <= close + 1 && value.find_first_of("{}") == std::string::npos) {
      i = copied = close + 1 - value.size();
      in.replace(i, value.size(), value);
      std::fill(unclosed.begin() + std::ptrdiff_t(i), unclosed.begin() + std::ptrdiff_t(close + 1),
                false);
    } else {
      in = value + in.substr(close + 1);
      unclosed = MarkupUnclosed(in);
      i = copied = 0;
    }
    // Any expansion marks the box multi-line, so LabelDraw draws the text through its per-line
    // path.
    box.flags |= kBoxMultiLine;
  };

  size_t i = 0;
  bool stop = false;
  while (i < in.size() && !stop) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '_') {
      box.flags &= ~kBoxPlain;
      ++i;
      continue;
    }
    float s = 1.0f;
    // '|' or '~' draws the next character at the font's sub/superscript factor.
    if (c == '|' || c == '~') {
      box.flags &= ~kBoxPlain;
      s = TextFont.subFactor;
      if (++i >= in.size()) break;
      c = static_cast<unsigned char>(in[i]);
    }
    int16_t code = c;
    bool symbol = false;
    size_t end = i + 1;
    if (c == '^') {
      box.flags &= ~kBoxPlain;
      if (i + 1 >= in.size()) break;  // a caret at the end draws nothing
      const unsigned char x2 = static_cast<unsigned char>(in[i + 1]);
      end = i + 2;
      bool command = true;
      switch (x2) {
        case 'I': ItalicSet(1, 0); italic = true; break;
        case 'i': ItalicSet(0, 0); italic = false; changed |= kLayoutMetItalicOff; break;
        case 'J': BoldSet(1, 0); bold = true; break;
        case 'j': BoldSet(0, 0); bold = false; changed |= kLayoutMetBoldOff; break;
        case '[': underline = true; break;
        case ']': underline = false; break;
        case '$': symbolNext = true; break;
        default: command = false; break;
      }
      if (command) {
        i = end;
        continue;
      }
      // Any other caret pair stands for one glyph, whose code comes from the markup table.
      code = MarkupCaretCode(x2, named, symbol);
    } else if (c == '{') {
      box.flags &= ~kBoxPlain;
      const size_t close = MarkupClose(in, unclosed, i);
      if (close != std::string::npos) {
        const std::string_view command = std::string_view(in).substr(i, close - i + 1);
        // Expansions are counted because a value may bring new fields.
        if (command == "{Page#}" && expansions < kMaxExpansions) {
          ++expansions;
          expand(i, close, std::to_string(CurrentPageNumber()));
          continue;
        }
        if (command.substr(0, 6) == "{Date=" && expansions < kMaxExpansions) {
          ++expansions;
          const std::string pattern(command.substr(6, command.size() - 7));
          expand(i, close, FormatDateTime(ClockNow(), pattern));
          continue;
        }
        // "{/}" breaks with one return and "{//}" with two, but only when breaking; otherwise they
        // are skipped like any other command.
        if (breaking && (command == "{/}" || command == "{//}")) {
          breakHere(i, command.size(), command == "{/}" ? 1 : 2, x);
          // kLayoutFirstBreak stops the walk at the first break.
          if (mode & kLayoutFirstBreak) stop = true;
          else box.flags |= kBoxMultiLine;
          continue;
        }
        // Other commands have no width here; LabelInlineCommand acts on them while drawing.
        i = close + 1;
        continue;
      }
      // A "{" without its "}" is measured as a character.
    } else if (c == '\\') {
      // A backslash is measured as '0', and control characters as blanks.
      code = '0';
    } else if (c < 32) {
      code = 32;
    }
    // "^$" makes the next character that does not start with a caret a symbol glyph.
    if (symbolNext && c != '^') {
      symbol = true;
      symbolNext = false;
    } else if (symbolNext) {
      symbolNext = false;
    }
    if (end < in.size() && in[end] == '_') box.flags &= ~kBoxPlain;

    const float w = LabelCharWidth(dc, code, s, symbol);
    if (breaking && c == ' ') {
      passTo(i);
      blank.valid = true;
      blank.pos = out.size();
      blank.xBefore = x;
      blank.xAfter = x + w;
      blank.italic = italic;
      blank.bold = bold;
      blank.underline = underline;
    }
    x += w;
    lastWidth = w;
    // Kinds whose codes are below 'G' centre the anchor on the first character wider than one
    // unit; 'F' keeps that choice. Kinds below 'F' then move the anchor to the centre of the first
    // character equal to the kind, for example the first '+' for kind '+'.
    if (kind < 71 && !aligned && w > 1.0f) {
      offset = -w / 2.0f;
      if (kind == 'F') aligned = true;
    }
    if (kind < 70 && !aligned && code == kind) {
      offset = -(x - w / 2.0f);
      aligned = true;
    }
    i = end;
    // A line breaks only past the length, and only when a visible character follows.
    if (breaking && x > lineLength && x > 0.0f && CharacterFollows(in, unclosed, i)) {
      if (blank.valid) {
        breakAtBlank(i, blank);
      } else {
        while (i < in.size() && in[i] == '_') ++i;  // the underline stays with its character
        breakHere(i, 0, 1, x);
      }
      if (mode & kLayoutFirstBreak) stop = true;
      else box.flags |= kBoxMultiLine;
    }
  }
  passTo(in.size());
  text = std::move(out);

  // A broken text's width is its first line's width.
  const float width = lines > 1 ? firstWidth : x;
  // 'M' centres on the anchor. 'L' ends at the anchor plus half the last character, or plus d/2
  // when that character is narrower than 0.2·d rounded. 'T' starts d/2 left of the anchor.
  if (kind == 'M') offset = -width / 2.0f;
  else if (kind == 'L')
    offset = (float(RoundToLong(0.2 * double(d))) <= lastWidth ? lastWidth / 2.0f : d / 2.0f) -
             width;
  else if (kind == 'T') offset = -d / 2.0f;
  box.x1 = float(RoundToLong(offset));
  box.x2 = float(RoundToLong(double(offset) + double(width)));
  box.y1 = float(RoundToLong(-h / 2.0f));
  box.y2 = float(RoundToLong(h / 2.0f));
  box.flags |= kBoxLaidOut;
  // Italic or bold left on at the text's end is switched off.
  if (italic) ItalicSet(0, 0);
  if (bold) BoldSet(0, 0);
  // The prolog ends a label in the style it began with.
  TextFont.psBold = psBoldBefore;
  TextFont.psItalic = psItalicBefore;
  ErrorLocation = 3002;
}

int16_t LabelInlineCommand(Device* dc, float anchorX, float anchorY, float penX,
                           const std::string& text, size_t& pos, int16_t prevCode,
                           int16_t namedFont, const std::vector<bool>* unclosed) {
  ErrorLocation = 3033;
  (void)namedFont;
  const size_t close = unclosed ? MarkupClose(text, *unclosed, pos) : MarkupClose(text, pos);
  if (close == std::string::npos) {
    ErrorLocation = 3034;
    // Without a closing brace, the code of '{' (123) comes back and pos stays where it was.
    return 123;
  }
  const char letter = pos + 1 < close ? text[pos + 1] : '}';
  if (letter == 'C' || letter == 'c') {
    // "{C=n}" saves the current colour and sets n, where values that round outside 0..16 take the
    // default: "{C=3}" gives 3, "{C=20}" gives the default. A plain "{C}" restores the saved
    // colour and resets the saved one to the default.
    if (pos + 2 < close && text[pos + 2] == '=') {
      LabelSavedColour = LabelAttrs[kSlotColour];
      float v = ValSng(std::string_view(text).substr(pos + 3, close - pos - 3));
      const int32_t r = RoundToLong(double(v));
      if (r < 0 || r > 16) v = Pardata[kSlotColour].Default;
      LabelAttrs[kSlotColour] = v;
    } else {
      LabelAttrs[kSlotColour] = LabelSavedColour;
      LabelSavedColour = Pardata[kSlotColour].Default;
    }
    LabelAttrChanged |= SlotBit(kSlotColour);
    LabelAttrApply(dc, SlotBit(kSlotColour));
  } else if (letter == 'K' && markDepth < kMaxMarkDepth) {
    // A 'D' as the third character puts the mark below the text. The fourth character chooses a
    // caret mark ('=', '-', ':') or begins the mark text.
    float f = (pos + 2 < close && text[pos + 2] == 'D') ? -1.0f : 1.0f;
    const char modifier = pos + 3 < close ? text[pos + 3] : ' ';
    std::string markText = pos + 4 < close ? text.substr(pos + 4, close - pos - 4) : "";
    std::string mark = " ";
    if (modifier == '=') mark = "^\"";
    else if (modifier == '-') mark = "^!";
    else if (modifier == ':') {
      mark = "^@";
      f *= 0.8f;
    } else if (modifier != ' ') {
      markText = std::string(1, modifier) + markText;
    }
    // A text mark is drawn smaller: half size for "-" or "^_", 0.55 for "+", 0.65 otherwise.
    if (mark == " ") {
      if (markText == "-" || markText == "^_") f *= 0.5f;
      else if (markText == "+") f *= 0.55f;
      else f *= 0.65f;
    }
    const float wp = LabelCharWidth(dc, prevCode, 1.0f, false);
    const float o = TextToPostScript() ? (f < 0 ? -0.5f : 0.5f) : 0.0f;
    const float h = TextFont.h;
    // The mark is centred over the previous character and raised 1.03 font heights, with its text
    // at 2 heights. PostScript adds half a height in the mark's direction.
    float mx = penX - wp / 2.0f, my = anchorY + (o + 1.03f) * f * h;
    float tx = mx, ty = anchorY + (o + 2.0f) * f * h;
    if (TextFont.dirRad != 0.0f) {
      RotateLabelPoint(anchorX, anchorY, mx, my, TextFont.dirRad);
      RotateLabelPoint(anchorX, anchorY, tx, ty, TextFont.dirRad);
    }
    // Flags 32 draw both parts in the attributes already set.
    ++markDepth;
    StepBoxRec markBox, textBox;
    LabelDraw(dc, 0, 0xFFFF, "M > " + mark, markBox, StepData{}, mx, my, 32);
    LabelDraw(dc, 0, 0xFFFF, "F > " + (markText.empty() ? std::string(" ") : markText), textBox,
              StepData{}, tx, ty, 32);
    --markDepth;
  }
  // pos is left on the closing brace.
  pos = close;
  ErrorLocation = 3034;
  return 0;
}
