#include "gifconv/gd_text_layout.h"

#include <gd.h>

#include <algorithm>
#include <cmath>

namespace {

// Measures the font's cell: an accented capital and a descender.
constexpr const char* kCellSample = "\xc3\x85g|";
// What the advances kept for one conversion may take.
constexpr size_t kMaxKeptBytes = size_t(4) << 20;

// Whole-pixel advances gd reports as "a b c", with a point or a comma as decimal separator
// (gd formats them with the C locale of the moment).
std::vector<int32_t> ParseAdvances(const char* xshow) {
  std::vector<int32_t> advances;
  const char* p = xshow;
  while (p && *p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    double whole = 0, scale = 0;
    for (; *p && *p != ' '; ++p) {
      if (*p == '.' || *p == ',') scale = 1;
      else if (*p >= '0' && *p <= '9') {
        if (scale > 0) whole += (*p - '0') * (scale /= 10);
        else whole = whole * 10 + (*p - '0');
      }
    }
    advances.push_back(int32_t(std::lround(whole)));
  }
  return advances;
}

}  // namespace

std::string GdTextLayout::Key(const std::string& pattern, double points) {
  std::string key = pattern;
  key += '\0';
  key += std::to_string(std::lround(points * 1000));
  key += '\0';
  return key;
}

bool GdTextLayout::Charge(const std::string& pattern, size_t bytes) {
  uint64_t units = kGdTextCallWork + uint64_t(bytes) * kGdGlyphWork;
  const auto at = std::find(open_.begin(), open_.end(), pattern);
  if (at == open_.end()) {
    units += kGdFontOpenWork;
    if (open_.size() == kGdOpenFonts) open_.pop_back();
  } else {
    open_.erase(at);
  }
  open_.push_front(pattern);
  return work_.Spend(units);
}

GdTextLayout::Cell GdTextLayout::CellOf(const std::string& pattern, double points) {
  const std::string key = Key(pattern, points);
  if (const auto it = cells_.find(key); it != cells_.end()) return it->second;
  Cell cell;
  if (!Charge(pattern, 4)) return cell;  // not kept: nothing was measured
  std::string font = pattern;
  int box[8];
  if (!gdImageStringFT(nullptr, box, -1, font.data(), points, 0, 0, 0,
                       const_cast<char*>(kCellSample)))
    cell = {box[1] - box[5], -box[5]};
  cells_.emplace(key, cell);
  return cell;
}

std::vector<int32_t> GdTextLayout::Advances(const std::string& pattern, double points,
                                            const std::string& utf8) {
  if (utf8.empty()) return {};
  std::string key = Key(pattern, points) + utf8;
  if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
  // gd lists no advance for a text of one character: it is measured twice over, and the first
  // advance is its own.
  const bool single = utf8.size() <= 4 && (uint8_t(utf8[0]) < 0x80 ? utf8.size() == 1
                                          : std::all_of(utf8.begin() + 1, utf8.end(), [](char c) {
                                              return (uint8_t(c) & 0xC0) == 0x80;
                                            }));
  std::string font = pattern, text = single ? utf8 + utf8 : utf8;
  if (!Charge(pattern, text.size())) return {};
  gdFTStringExtra extra{};
  extra.flags = gdFTEX_XSHOW;
  int box[8];
  std::vector<int32_t> advances;
  if (!gdImageStringFTEx(nullptr, box, -1, font.data(), points, 0, 0, 0, text.data(), &extra))
    advances = ParseAdvances(extra.xshow);
  if (extra.xshow) gdFree(extra.xshow);
  if (single) advances.resize(std::min<size_t>(advances.size(), 1));
  const size_t bytes = key.size() + advances.size() * sizeof(int32_t) + 64;
  if (keptBytes_ + bytes <= kMaxKeptBytes) {
    keptBytes_ += bytes;
    advances_.emplace(std::move(key), advances);
  }
  return advances;
}
