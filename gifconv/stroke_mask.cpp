#include "gifconv/stroke_mask.h"

#include <cstddef>

namespace {

// Half covered: ink by itself.
constexpr int kInk = 128;
// A pixel covered less than this is the soft edge of a stroke, never a stroke of its own.
constexpr int kFaint = 48;
// A stroke that covers this much of a pixel, summed across it, is kept.
constexpr int kStroke = 100;

// Along one line of `count` pixels from `first`, `step` apart: marks the peak of every stroke
// that has no ink pixel yet.
void KeepThinStrokes(const std::vector<uint8_t>& coverage, std::vector<uint8_t>& mask, size_t first,
                     size_t step, int count) {
  auto at = [&](int i) {
    return i < 0 || i >= count ? 0 : int(coverage[first + size_t(i) * step]);
  };
  auto ink = [&](int i) { return i >= 0 && i < count && mask[first + size_t(i) * step] != 0; };
  for (int i = 0; i < count; ++i) {
    const int c = at(i);
    if (c < kFaint || c >= kInk) continue;
    // The peak across the stroke: ties go to the first of equal pixels.
    if (c <= at(i - 1) || c < at(i + 1)) continue;
    if (ink(i - 1) || ink(i + 1)) continue;
    if (at(i - 1) + c + at(i + 1) >= kStroke) mask[first + size_t(i) * step] = 1;
  }
}

}  // namespace

std::vector<uint8_t> StrokeMask(const std::vector<uint8_t>& coverage, int width, int height) {
  const size_t w = size_t(width), h = size_t(height);
  std::vector<uint8_t> mask(w * h, 0);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = coverage[i] >= kInk;
  for (size_t y = 0; y < h; ++y) KeepThinStrokes(coverage, mask, y * w, 1, width);
  for (size_t x = 0; x < w; ++x) KeepThinStrokes(coverage, mask, x, w, height);
  return mask;
}
