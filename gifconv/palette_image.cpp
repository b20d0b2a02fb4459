#include "gifconv/palette_image.h"

#include <algorithm>
#include <vector>

#include "gifconv/corvid32.h"
#include "platform/gdi/packed_dib.h"

namespace {

int Red(uint32_t c) { return int(c & 0xFF); }
int Green(uint32_t c) { return int(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return int(c >> 16 & 0xFF); }

// The palette entry of each colour: its own while there is room, else the closest (the first
// of the nearest, as gd finds it). The entries of the colours met are kept in a cache of fixed
// size, so that a picture of millions of colours holds no table of them all; once the palette
// is full, the closest is searched among its entries by red outward from the colour's own.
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
  struct Cached {
    uint32_t color = 0;
    int index = -1;
  };
  struct Entry {
    int red, green, blue, index;
  };

  int Find(uint32_t c) {
    const int r = Red(c), g = Green(c), b = Blue(c);
    if (gdImageColorsTotal(image_) < gdMaxColors) {
      const int index = gdImageColorExact(image_, r, g, b);
      return index >= 0 ? index : gdImageColorAllocate(image_, r, g, b);
    }
    if (byRed_.empty()) {
      for (int i = 0; i < gdImageColorsTotal(image_); ++i)
        if (!image_->open[i])
          byRed_.push_back(
              {gdImageRed(image_, i), gdImageGreen(image_, i), gdImageBlue(image_, i), i});
      std::sort(byRed_.begin(), byRed_.end(), [](const Entry& a, const Entry& e) {
        return a.red != e.red ? a.red < e.red : a.index < e.index;
      });
    }
    return Closest(r, g, b);
  }

  // Entries further in red than the nearest so far are passed; of equally near ones the first
  // in the palette wins.
  int Closest(int r, int g, int b) const {
    int best = -1;
    long bestDistance = 0;
    auto consider = [&](const Entry& e) {
      const long dr = e.red - r, dg = e.green - g, db = e.blue - b;
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < bestDistance || (d == bestDistance && e.index < best)) {
        best = e.index;
        bestDistance = d;
      }
    };
    const auto start = std::lower_bound(byRed_.begin(), byRed_.end(), r,
                                        [](const Entry& e, int red) { return e.red < red; });
    auto beyond = [&](const Entry& e) {
      const long dr = e.red - r;
      return best >= 0 && dr * dr > bestDistance;
    };
    for (auto up = start; up != byRed_.end() && !beyond(*up); ++up) consider(*up);
    for (auto down = start; down != byRed_.begin() && !beyond(*(down - 1)); --down)
      consider(*(down - 1));
    return best;
  }

  gdImagePtr image_;
  std::vector<Cached> cache_;
  std::vector<Entry> byRed_;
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
