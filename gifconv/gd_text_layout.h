// gd's FreeType calls for one conversion, each charged to the work budget at what it really
// costs, and what they measured kept for the rest of the conversion. A call costs about 65 us
// for setting the size, laying out and rendering (hinting included), about 6 us for each glyph
// loaded, hinted and drawn, and about 450 us more when gd has to find and open the font again: gd keeps only six
// fonts open, so a picture that selects seven or more in turn makes it reopen one for every
// text. (Measured in whole conversions, at about 4 ns a unit, the budget's scale.) The cell
// of each font and size and the advances of each text are measured once, so that honest text
// (a few fonts, the same sizes again and again) costs little, and text that thrashes the fonts
// is charged the full price of every call and refused when the budget is spent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/work_budget.h"

// Work units (about 4 ns each) of the parts of a gd FreeType call.
inline constexpr uint64_t kGdTextCallWork = 16384;
inline constexpr uint64_t kGdFontOpenWork = 114688;
inline constexpr uint64_t kGdGlyphWork = 1536;  // per byte of UTF-8 text
// How many fonts gd keeps open between calls.
inline constexpr size_t kGdOpenFonts = 6;

class GdTextLayout {
 public:
  explicit GdTextLayout(WorkBudget& work) : work_(work) {}

  // Takes the work of one gd call on the font pattern with `bytes` bytes of text; false (and
  // nothing to be called) when the budget is spent.
  bool Charge(const std::string& pattern, size_t bytes);

  // The font's cell at the point size, from a sample of an accented capital and a descender:
  // its height and its ascent in pixels; both 0 when gd has no such font or no work is left.
  struct Cell {
    int32_t height = 0, ascent = 0;
  };
  Cell CellOf(const std::string& pattern, double points);

  // gd's whole-pixel advance of each character of the UTF-8 text; empty when gd has no such
  // font or no work is left.
  std::vector<int32_t> Advances(const std::string& pattern, double points,
                                const std::string& utf8);

 private:
  static std::string Key(const std::string& pattern, double points);

  WorkBudget& work_;
  std::deque<std::string> open_;  // gd's open fonts as they will be, most recently used first
  std::unordered_map<std::string, Cell> cells_;
  std::unordered_map<std::string, std::vector<int32_t>> advances_;
  size_t keptBytes_ = 0;  // of the advances kept, bounded
};
