/*
 * Tokenizes label markup and matches its braces. MarkupReader::Next yields characters, each
 * carrying its sub/superscript, underline and Symbol state, plus style switches from caret pairs.
 * For a brace it yields a token and leaves the command to the caller, who resumes with
 * ResumeAfter. MarkupUnclosed finds every "{" without a "}" in two linear passes, so the
 * three-argument MarkupClose can answer those without scanning.
 */
#include "drawlib/text/markup.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "drawlib/text/glyph_tables.h"
#include "drawlib/util/geometry.h"

namespace {

// Running total of characters MarkupClose walks; nothing here resets it.
uint64_t scanned = 0;

}  // namespace

uint64_t MarkupCharactersScanned() { return scanned; }

// Returns the "}" that takes the nesting depth below zero; e.g. "{a{b}c}" from 0 returns 6.
size_t MarkupClose(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    else if (text[i] == '}' && --depth < 0) {
      scanned += i - open;
      return i;
    }
  }
  // The min keeps an open position past the end from underflowing the count.
  scanned += text.size() - std::min(open, text.size());
  return std::string::npos;
}

std::vector<bool> MarkupUnclosed(const std::string& text) {
  // A "{" is closed when, somewhere after it, the "}" outnumber the "{" since it: from the end,
  // with the highest balance met after each position.
  std::vector<bool> unclosed(text.size());
  int64_t balance = 0;  // "}" less "{" from the start up to and with the position
  for (char c : text) balance += c == '}' ? 1 : c == '{' ? -1 : 0;
  int64_t highest = std::numeric_limits<int64_t>::min();  // of the balances after the position
  // E.g. "{a}{": the last "{" sees no later balance and is unclosed; at 0 the balance is -1 and
  // the highest after it is 0, so it is closed.
  for (size_t q = text.size(); q-- > 0;) {
    const char c = text[q];
    if (c == '{') unclosed[q] = highest < balance + 1;
    highest = std::max(highest, balance);
    balance -= c == '}' ? 1 : c == '{' ? -1 : 0;
  }
  return unclosed;
}

size_t MarkupClose(const std::string& text, const std::vector<bool>& unclosed, size_t open) {
  return open < unclosed.size() && unclosed[open] ? std::string::npos : MarkupClose(text, open);
}

int16_t MarkupCaretCode(unsigned char x, bool namedFont, bool& symbol) {
  symbol = false;
  // The x != 0 test is needed because strchr matches the string's terminating null; a backslash in
  // a built-in font becomes 127.
  if (x != 0 && std::strchr("^|~{}\\", x)) return int16_t(x == '\\' && !namedFont ? 127 : x);
  if (namedFont) {
    int16_t code = x;
    if (SymbolMap(code, 1)) {
      symbol = true;
      return code;
    }
  }
  return int16_t(x + kGlyphCaretOffset);
}

void RotateLabelPoint(float cx, float cy, float& x, float& y, float angle) {
  RotateAbout(cx, cy, x, y, angle);
}

MarkupToken MarkupReader::Next() {
  MarkupToken t;
  while (i_ < text_.size()) {
    const unsigned char c = static_cast<unsigned char>(text_[i_]);
    // Stray underscores are skipped; one after a character is consumed below as its underline.
    if (c == '_') {
      ++i_;
      continue;
    }
    // Only one "|" or "~" can be pending, so a second one in a row is drawn as a character in the
    // first one's state.
    if ((c == '|' || c == '~') && pending_ == 0) {
      pending_ = c == '|' ? 1 : 2;
      ++i_;
      continue;
    }
    // The pending state carries past style tokens and "^$", which return or continue before it is
    // cleared.
    t.ss = pending_;
    if (c == '{') {
      t.kind = MarkupToken::kBrace;
      t.pos = i_;
      pending_ = 0;
      ++i_;
      return t;
    }
    if (c == '^') {
      if (i_ + 1 >= text_.size()) {
        i_ = text_.size();  // a caret at the end draws nothing
        break;
      }
      const unsigned char x = static_cast<unsigned char>(text_[i_ + 1]);
      i_ += 2;
      switch (x) {
        case 'I': case 'i': t.kind = MarkupToken::kItalic; t.on = x == 'I'; return t;
        case 'J': case 'j': t.kind = MarkupToken::kBold; t.on = x == 'J'; return t;
        case '[': case ']': t.kind = MarkupToken::kUnderline; t.on = x == '['; return t;
        // Marks the next plain character as Symbol; any character token, caret codes included,
        // clears it.
        case '$': symbolNext_ = true; continue;
        default: break;
      }
      t.code = MarkupCaretCode(x, named_, t.symbol);
    } else {
      ++i_;
      if (c == '\\') {
        t.code = 92;
        t.digitSpace = true;
      } else {
        // Control characters draw as spaces.
        t.code = c < 32 ? int16_t(32) : int16_t(c);
        t.symbol = symbolNext_;
      }
    }
    symbolNext_ = false;
    if (i_ < text_.size() && text_[i_] == '_') {
      t.underlined = true;
      ++i_;
    }
    pending_ = 0;
    t.kind = MarkupToken::kChar;
    return t;
  }
  t.kind = MarkupToken::kEnd;
  return t;
}
