// The key rule of numeric text boxes, without any widget: decides what a typed character does
// to the box. The Qt side (drawlib/ui/numeric_key_filter.h) feeds it key presses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// `key` is the typed character's code (Windows-1252), `text` the box's text; returns the text
// to put back into the box (also stored in `text`).
// - Enter (13): key becomes 0 and *moveFocus is set: the focus moves to the next control.
// - Anything but the digits, ".", ",", "+", "-" and Backspace (8): key becomes 0 (swallowed).
// - "." and "," are both the decimal separator and are typed as they are (ValPoint reads the
//   comma as a point); one into a text that already holds a point or a comma is swallowed.
// - "+" or "-" into a non-empty text that already holds that character: swallowed. Otherwise
//   "-" replaces the text by Str(-value) and "+" by Str(Abs(value)), both swallowing the key;
//   the value is read with a decimal comma taken as a point. In an empty box both are typed.
// - Digits and Backspace pass unchanged.
std::string NumericKeyFilter(int16_t& key, std::string& text, bool* moveFocus = nullptr);

// The same rule for a key going in at byte `at` of `text` and replacing the `replaced` bytes
// from there (the box's selection), judged on the text the key meets, the selection taken out:
// "-" or "+" over a selection of the whole text starts the new number (typed, as in an empty
// box) instead of negating the value about to be replaced, so that what is typed is what is
// taken; a separator is refused only when the text outside the selection holds one.
std::string NumericKeyFilter(int16_t& key, std::string& text, std::size_t at,
                             std::size_t replaced, bool* moveFocus = nullptr);

// The same rule for a box that also takes an exponent ("6.91E+3", as such boxes show numbers).
// The key goes in at byte `at` of `text`, replacing the `replaced` bytes from there (the
// selection), judged as above on the text outside the selection. In addition to that rule:
// - "E" or "e" passes once per number, right after a digit, with only digits after it.
// - "+" or "-" right after the "E" (one not yet followed by a sign) is typed as the exponent's
//   sign; elsewhere they act on the whole value as above, the test for a sign already there
//   looking at the part before the "E" only.
// - A decimal separator in the exponent is swallowed.
std::string NumericKeyFilterExponent(int16_t& key, std::string& text, std::size_t at,
                                     std::size_t replaced, bool* moveFocus = nullptr);
