#include "drawlib/linegs/line_gs.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/device.h"

struct LineGS::Target {
  Device* dc;
  // Pixel rectangle that stepping is limited to (a margin around the surface).
  int64_t left, top, right, bottom;
};

namespace {

int32_t RoundHalfEven(double v) {
  if (!(v > -2.0e9 && v < 2.0e9)) return v > 0 ? 2000000000 : -2000000000;
  return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

LineGS& SharedLineGS() {
  static LineGS shared;
  return shared;
}

void LineGS::SetRGBComponents(uint32_t c) {
  // System colours (high byte set) cannot be translated here: they give black.
  if (c > 0xFFFFFF) c = 0;
  colour = c;
  red = int32_t(c & 255);
  green = int32_t((c / 256) & 255);
  blue = int32_t(c / 65536);
}

void LineGS::SolidPixel(const Target& t, int32_t x, int32_t y) { t.dc->SetPixel(x, y, colour); }

void LineGS::BlendPixel(const Target& t, int32_t x, int32_t y, int32_t alpha) {
  // Alpha 0 leaves the pixel as it is: blending by 255/256 would darken white into a halo.
  if (alpha <= 0) return;
  if (alpha > 252) {
    SolidPixel(t, x, y);
    return;
  }
  const uint32_t old = t.dc->GetPixel(x, y);
  const int32_t oldR = int32_t(old & 255), oldG = int32_t((old >> 8) & 255),
                oldB = int32_t((old >> 16) & 255);
  const int32_t r = (red * alpha + oldR * (255 - alpha)) / 256;
  const int32_t g = (green * alpha + oldG * (255 - alpha)) / 256;
  const int32_t b = (blue * alpha + oldB * (255 - alpha)) / 256;
  const uint32_t c = uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
  t.dc->SetPixel(x, y, c);
}

namespace {

// The steps i = 0..n of a line, starting at a, that keep coordinate a + i * dir inside [lo, hi]
// (dir is +1 or -1). False when none does.
bool VisibleSteps(int64_t a, int64_t dir, int64_t n, int64_t lo, int64_t hi, int64_t& first,
                  int64_t& last) {
  if (dir > 0) {
    first = std::max<int64_t>(0, lo - a);
    last = std::min<int64_t>(n, hi - a);
  } else {
    first = std::max<int64_t>(0, a - hi);
    last = std::min<int64_t>(n, a - lo);
  }
  return first <= last;
}

}  // namespace

// Only the steps whose column (or row) lies on the target, plus a margin, are visited, but each
// keeps the place and fraction it has on the whole line: a line running off the target looks
// the same on it as one drawn wholly inside.
void LineGS::WuLine(const Target& t, int32_t ix1, int32_t iy1, int32_t ix2, int32_t iy2,
                    uint32_t c, int32_t width) {
  if (ix1 == ix2 && iy1 == iy2) return;
  SetRGBComponents(c);
  width = std::clamp(width, 1, 1000);
  const int64_t m = width + 2;
  const int64_t left = t.left - m, top = t.top - m, right = t.right + m, bottom = t.bottom + m;
  const int32_t below = width / 2;
  const int32_t above = width - below;
  const bool xMajor = std::llabs(int64_t(ix2) - ix1) > std::llabs(int64_t(iy2) - iy1);
  // Stepped along the major axis from the end with the smaller major coordinate.
  const bool swap = xMajor ? ix1 >= ix2 : iy1 >= iy2;
  const int64_t a0 = xMajor ? (swap ? ix2 : ix1) : (swap ? iy2 : iy1);
  const int64_t b0 = xMajor ? (swap ? iy2 : iy1) : (swap ? ix2 : ix1);
  const int64_t major = std::llabs(xMajor ? int64_t(ix2) - ix1 : int64_t(iy2) - iy1);
  const int64_t minor = (xMajor ? int64_t(iy2) - iy1 : int64_t(ix2) - ix1) * (swap ? -1 : 1);
  int64_t first, last;
  if (!VisibleSteps(a0, 1, major, xMajor ? left : top, xMajor ? right : bottom, first, last))
    return;
  // Within the 16-bit range the fraction is stepped in single precision; longer lines in double,
  // so that their far parts keep their place.
  const bool single = major <= 32767;
  const float gradientF = float(minor) / float(major);
  const double gradientD = double(minor) / double(major);
  auto pixel = [&](int64_t a, int64_t b, int32_t alpha, bool solid) {
    const int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    if (x < left || x > right || y < top || y > bottom) return;
    if (solid) SolidPixel(t, int32_t(x), int32_t(y));
    else BlendPixel(t, int32_t(x), int32_t(y), alpha);
  };
  for (int64_t i = first; i <= last; ++i) {
    int64_t k;
    float f;
    if (single) {
      const float tt = float(i) * gradientF;
      const float kk = std::floor(tt);
      f = (tt - kk) * 255.0f;
      k = int64_t(kk);
    } else {
      const double tt = double(i) * gradientD;
      const double kk = std::floor(tt);
      f = float((tt - kk) * 255.0);
      k = int64_t(kk);
    }
    const int64_t a = a0 + i, b = b0 + k;
    pixel(a, b - below, RoundHalfEven(255.0f - f), false);
    pixel(a, b + above, RoundHalfEven(f), false);
    for (int64_t bb = b - below + 1; bb <= b + above - 1; ++bb) pixel(a, bb, 0, true);
  }
}

namespace {
// The stepping rectangle of a device: its surface, or a generous box when the size is unknown.
void DeviceBounds(Device* dc, int64_t& r, int64_t& b) {
  const GdiSize size = dc->PixelSize();
  r = size.cx > 0 ? size.cx - 1 : 32767;
  b = size.cy > 0 ? size.cy - 1 : 32767;
}
}  // namespace

void LineGS::WuLineGP(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c,
                      int32_t width) {
  if (!dc) return;
  if (!dc->HasPixelAccess()) {
    // Without pixel reads nothing can be blended: a plain line instead.
    DrawLineFast(dc, x1, y1, x2, y2, c, width);
    return;
  }
  int64_t r, b;
  DeviceBounds(dc, r, b);
  WuLine(Target{dc, 0, 0, r, b}, x1, y1, x2, y2, c, width);
}

void LineGS::DrawLineFast(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          uint32_t c, int32_t width) {
  const int32_t oldWidth = dc->CurrentPenWidth();
  const uint32_t oldColour = dc->CurrentPenColor();
  dc->SetPen(width, c);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  dc->SetPen(oldWidth, oldColour);
}
