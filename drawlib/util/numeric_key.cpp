/*
 * The key rule of numeric boxes, on a std::string and a byte insertion point. Both filters take
 * the key by reference and set it to 0 to swallow it; an unchanged key is left for the box to
 * type. NumericKeyFilter swallows Enter with a focus move, non-numeric keys and a second
 * separator, and turns a sign into a rewrite of the whole value. NumericKeyFilterExponent settles
 * "E", signs and separators around an exponent and hands every other key to it.
 */
#include "drawlib/util/numeric_key.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "drawlib/util/numbers.h"
#include "platform/runtime_numbers.h"

namespace {

// Str of a value that must not show as "-0".
std::string StrNoNegativeZero(double v) { return Str(v == 0.0 ? 0.0 : v); }

bool IsSeparator(int16_t key) { return key == '.' || key == ','; }

bool IsExponentMark(int16_t key) { return key == 'E' || key == 'e'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

}  // namespace

std::string NumericKeyFilter(int16_t& key, std::string& text, bool* moveFocus) {
  return NumericKeyFilter(key, text, text.size(), 0, moveFocus);
}

std::string NumericKeyFilter(int16_t& key, std::string& text, std::size_t at,
                             std::size_t replaced, bool* moveFocus) {
  // Clamped so the substr calls never throw: an insertion point past the end counts as the end.
  at = std::min(at, text.size());
  replaced = std::min(replaced, text.size() - at);
  // What stays of the text when the key replaces the selection.
  const std::string kept = text.substr(0, at) + text.substr(at + replaced);
  if (moveFocus) *moveFocus = false;
  if (key == 13) {
    key = 0;
    if (moveFocus) *moveFocus = true;
    return text;
  }
  const bool allowed = key == 8 || (key >= '0' && key <= '9') || IsSeparator(key) ||
                       key == '+' || key == '-';
  if (!allowed) {
    key = 0;
    return text;
  }
  if (IsSeparator(key)) {
    // Judged on the text the key leaves, so typing "," over a selected ".5" in "1.5" passes.
    if (kept.find_first_of(".,") != std::string::npos) key = 0;
    return text;
  }
  // A sign on an empty box passes and is typed. Otherwise the value is negated or made positive
  // from Val, and "-" on a text already holding "-" changes nothing.
  if (!kept.empty() && (key == '+' || key == '-')) {
    const bool refused = text.find(char(key)) != std::string::npos;
    const double value = Val(CommaToPoint(text));
    if (key == '-' && !refused) text = StrNoNegativeZero(-value);
    if (key == '+' && !refused) text = StrNoNegativeZero(std::fabs(value));
    key = 0;
  }
  return text;
}

std::string NumericKeyFilterExponent(int16_t& key, std::string& text, std::size_t at,
                                     std::size_t replaced, bool* moveFocus) {
  at = std::min(at, text.size());
  replaced = std::min(replaced, text.size() - at);
  const std::string_view all(text);
  const std::string_view before = all.substr(0, at);
  const std::string_view after = all.substr(at + replaced);
  const auto hasMark = [](std::string_view s) { return s.find_first_of("Ee") != s.npos; };
  if (IsExponentMark(key)) {
    if (moveFocus) *moveFocus = false;
    // "E" fits only right after a digit, with only digits after it and no mark on either side:
    // "1.5|3" takes it, "12E3|" does not.
    const bool fits = !before.empty() && IsDigit(before.back()) && !hasMark(before) &&
                      !hasMark(after) && AllDigits(after);
    if (!fits) key = 0;
    return text;
  }
  if (key == '+' || key == '-') {
    if (moveFocus) *moveFocus = false;
    const bool exponentSign = !before.empty() && IsExponentMark(before.back()) &&
                              (after.empty() || (after[0] != '+' && after[0] != '-'));
    // A sign is typed as the exponent's sign right after the mark, or into an empty box.
    if (exponentSign || (before.empty() && after.empty())) return text;
    const std::size_t mark = all.find_first_of("Ee");
    if (mark != std::string_view::npos) {
      std::string_view exponent = all.substr(mark + 1);
      if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
        exponent.remove_prefix(1);
      if (exponent.empty()) {  // an unfinished exponent: the sign would lose it
        key = 0;
        return text;
      }
    }
    // On the whole value, as without an exponent; only the part before the "E" counts for a
    // sign already there.
    const std::string_view mantissa = all.substr(0, mark);
    // So "-" on "1E-3" still negates the value: the exponent's "-" does not count as the value's
    // sign.
    if (mantissa.find(char(key)) == std::string_view::npos) {
      const double value = Val(CommaToPoint(text));
      text = StrNoNegativeZero(key == '-' ? -value : std::fabs(value));
    }
    key = 0;
    return text;
  }
  if (IsSeparator(key) && hasMark(before)) {
    if (moveFocus) *moveFocus = false;
    key = 0;
    return text;
  }
  // Digits, Backspace, Enter and separators before the mark go to the plain rule, which also
  // resets moveFocus.
  return NumericKeyFilter(key, text, at, replaced, moveFocus);
}
