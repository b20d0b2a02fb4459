#include "gifconv/palette_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gifconv/corvid32.h"
#include "platform/gdi/packed_dib.h"

namespace {

int Red(uint32_t c) { return int(c & 0xFF); }
int Green(uint32_t c) { return int(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return int(c >> 16 & 0xFF); }

// The palette entry of each colour: its own while there is room, else the closest (the first
// of the nearest, as gd finds it). The entries of the colours met are kept in a cache of fixed
// size, so that a picture of millions of colours holds no table of them all. Once the palette
// is full, the colour cube is cut into cells of 8 x 8 x 8 colours; a cell, when first met,
// gathers the few entries that can be nearest to a colour in it, and a colour is compared with
// its cell's entries only.
class PaletteLookup {
 public:
  explicit PaletteLookup(gdImagePtr image) : image_(image), cache_(kCacheSize) {}

  int IndexOf(uint32_t c) {
    Cached& slot = cache_[(c * 2654435761u) >> (32 - kCacheBits)];
    if (slot.index < 0 || slot.color != c) slot = {c, Find(c)};
    return slot.index;
  }

 private:
  static constexpr int kCacheBits = 16;
  static constexpr size_t kCacheSize = size_t(1) << kCacheBits;
  static constexpr int kCellShift = 3;  // a cell's side is 8 levels of each component
  static constexpr int kCellSize = 1 << kCellShift;
  static constexpr int kCellsPerSide = 256 / kCellSize;
  static constexpr int kCells = kCellsPerSide * kCellsPerSide * kCellsPerSide;
  struct Cached {
    uint32_t color = 0;
    int index = -1;
  };
  // A cell once made: where its candidates start in candidates_, shifted, and how many (1 to
  // 256, as there is always one) in the low bits; 0 before.
  static constexpr int kCountBits = 9;
  static_assert((uint64_t(kCells) * gdMaxColors << kCountBits) <= uint64_t(1) << 32);

  int Find(uint32_t c) {
    const int r = Red(c), g = Green(c), b = Blue(c);
    if (gdImageColorsTotal(image_) < gdMaxColors) {
      const int index = gdImageColorExact(image_, r, g, b);
      return index >= 0 ? index : gdImageColorAllocate(image_, r, g, b);
    }
    if (cells_.empty()) TakeEntries();
    const int cell =
        ((r >> kCellShift) * kCellsPerSide + (g >> kCellShift)) * kCellsPerSide + (b >> kCellShift);
    if (cells_[size_t(cell)] == 0) MakeCell(cell);
    return Closest(cells_[size_t(cell)], r, g, b);
  }

  void TakeEntries() {
    for (int i = 0; i < gdImageColorsTotal(image_); ++i) {
      if (image_->open[i]) continue;
      entries_.push_back(uint8_t(i));
      red_[i] = gdImageRed(image_, i);
      green_[i] = gdImageGreen(image_, i);
      blue_[i] = gdImageBlue(image_, i);
    }
    cells_.resize(kCells);
  }

  // The cell's candidates, in palette order: the entries whose nearest point of the cell is no
  // further than the entry whose furthest point of the cell is nearest. Whatever colour of the
  // cell is asked for, its nearest entries (all of them, ties included) are among them.
  void MakeCell(int cell) {
    const int r = cell / (kCellsPerSide * kCellsPerSide) * kCellSize;
    const int g = cell / kCellsPerSide % kCellsPerSide * kCellSize;
    const int b = cell % kCellsPerSide * kCellSize;
    auto axis = [](int v, int lo, bool furthest) {
      const int hi = lo + kCellSize - 1;
      const int d = furthest ? std::max(v - lo, hi - v) : v < lo ? lo - v : v > hi ? v - hi : 0;
      return long(d) * d;
    };
    long reach = -1;
    for (const int i : entries_) {
      const long far = axis(red_[i], r, true) + axis(green_[i], g, true) + axis(blue_[i], b, true);
      if (reach < 0 || far < reach) reach = far;
    }
    const size_t first = candidates_.size();
    for (const int i : entries_)
      if (axis(red_[i], r, false) + axis(green_[i], g, false) + axis(blue_[i], b, false) <= reach)
        candidates_.push_back(uint8_t(i));
    cells_[size_t(cell)] = uint32_t(first << kCountBits | (candidates_.size() - first));
  }

  // The nearest of the cell's candidates; of equally near ones the first in the palette wins.
  int Closest(uint32_t cell, int r, int g, int b) const {
    int best = -1;
    long bestDistance = 0;
    const uint32_t first = cell >> kCountBits, end = first + (cell & ((1u << kCountBits) - 1));
    for (uint32_t k = first; k < end; ++k) {
      const int i = candidates_[k];
      const long dr = red_[i] - r, dg = green_[i] - g, db = blue_[i] - b;
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return best;
  }

  gdImagePtr image_;
  std::vector<Cached> cache_;
  std::vector<uint8_t> entries_;  // the palette's indices in use, in order
  int red_[gdMaxColors] = {}, green_[gdMaxColors] = {}, blue_[gdMaxColors] = {};
  std::vector<uint32_t> cells_;
  std::vector<uint8_t> candidates_;  // palette indices, each cell's together
};

}  // namespace

uint32_t BackgroundColorFromFlags(uint32_t flags, uint32_t color) {
  return (flags & FLAG_BACKGROUND_COLOR) ? color : 0x00FFFFFF;
}

bool DibToPaletteImage(std::span<const uint8_t> dib, gdImagePtr image, uint32_t flags,
                       uint32_t color) {
  const uint32_t background = BackgroundColorFromFlags(flags, color);
  const int backgroundIndex =
      gdImageColorAllocate(image, Red(background), Green(background), Blue(background));
  if (flags & FLAG_TRANSPARENT) gdImageColorTransparent(image, backgroundIndex);
  if (flags & FLAG_INTERLACE) gdImageInterlace(image, 1);

  const std::optional<PackedDib> pixels = PackedDib::Parse(dib);
  if (!pixels) return false;
  const int width = std::min(gdImageSX(image), int(pixels->width()));
  const int height = std::min(gdImageSY(image), int(pixels->height()));
  PaletteLookup lookup(image);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t c = pixels->Pixel(x, y);
      if (c == background) continue;  // a new image is index 0 everywhere
      gdImageSetPixel(image, x, y, lookup.IndexOf(c));
    }
  }
  return true;
}
