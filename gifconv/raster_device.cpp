/*
 * Draws Windows-style drawing calls onto a gd truecolor image, with no smoothing. Filled shapes
 * become rings that FillSpans scans into rows. Each row is written straight into gd's pixel rows
 * by FillRow, or by the hatch and pattern loops in FillRings. Lines narrower than three pixels go
 * through gd's own line calls. Wider lines are built from filled pieces by WideOutline and
 * FillSolid. The clip mask `clip_` is checked on every direct row write, and ClipGuard undoes gd's
 * own drawing outside it. Each operation first spends from `work_` and stops when refused.
 */
#include "gifconv/raster_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "gifconv/gd_text.h"
#include "gifconv/scanline_fill.h"
#include "gifconv/stroke_mask.h"

namespace {

// TextPixels never asks gd for a font taller than this.
constexpr int32_t kMaxTextPixels = 2048;
// DrawText and Advances only look at this many leading bytes of a text.
constexpr size_t kMaxTextBytes = 8192;
constexpr int32_t kDefaultTextPixels = 16;
// Ellipses wider or taller than this are drawn as a polygon instead of with gd's ellipse calls.
constexpr double kMaxNativeEllipse = 8192;
// Half-degree steps around a full ellipse.
constexpr int kEllipsePoints = 720;
// Points per quarter arc in RoundRect; the round pen discs use twice as many for a full circle.
constexpr int kCornerPoints = 16;
// 2^22 = 4194304. Ellipses and text anchored farther than this from the origin take the polygon
// path or are skipped.
constexpr double kFarAway = 1 << 22;
constexpr double kPi = 3.14159265358979323846;

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return int(std::lround(v)); }

// Whether the hatch pattern marks the pixel (8 x 8 cells from the device origin).
bool HatchMarks(int32_t hatch, int x, int y) {
  // Cells repeat every 8 pixels from the device origin. For example, x = 13 gives cx = 5, and y =
  // 23 gives cy = 7, which a horizontal hatch marks.
  const int cx = x & 7, cy = y & 7;
  switch (hatch) {
    case kHatchHorizontal: return cy == 7;
    case kHatchVertical: return cx == 7;
    // Marks the cells where cx equals cy, such as (0,0), (3,3) and (7,7): a diagonal through each
    // 8 x 8 cell.
    case kHatchForwardDiagonal: return cx == cy;
    case kHatchBackDiagonal: return cx + cy == 7;
    case kHatchCross: return cx == 7 || cy == 7;
    case kHatchDiagonalCross: return cx == cy || cx + cy == 7;
    default: return false;
  }
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Utf8Characters(const std::string& utf8) {
  std::vector<std::string> out;
  // A lead byte takes all the following continuation bytes (10xxxxxx). For example, the bytes C3
  // A9 make one two-byte string. A stray continuation byte at the start becomes its own piece
  // together with any that follow it.
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    while (i + n < utf8.size() && (uint8_t(utf8[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// A ternary raster operation's common cases on a source and a destination colour.
uint32_t RasterOp(uint32_t rop, uint32_t src, uint32_t dst) {
  // Only bits 16 to 23 of the code choose the operation. Colours are kept within 24 bits, and any
  // code not listed copies the source.
  switch (rop >> 16 & 0xFF) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xEE: return src | dst;
    case 0x88: return src & dst;
    case 0x66: return src ^ dst;
    case 0x33: return ~src & 0xFFFFFF;
    case 0x44: return src & ~dst & 0xFFFFFF;
    case 0x11: return ~(src | dst) & 0xFFFFFF;
    case 0xBB: return (~src | dst) & 0xFFFFFF;
    case 0x55: return ~dst & 0xFFFFFF;
    case 0xAA: return dst;
    default: return src;
  }
}

}  // namespace

// The red byte is the low byte of the 0x00BBGGRR value: 0x00336699 gives red 0x99, green 0x66,
// blue 0x33.
int GdColorOf(uint32_t c) { return gdTrueColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

// The inverse of GdColorOf: gd's red goes to the low byte and blue to bits 16 to 23.
uint32_t ColorRefOf(int g) {
  return uint32_t(gdTrueColorGetRed(g)) | uint32_t(gdTrueColorGetGreen(g)) << 8 |
         uint32_t(gdTrueColorGetBlue(g)) << 16;
}

// While a clip is in place, what gd draws inside the box is undone outside the clip.
class GdRasterDevice::ClipGuard {
 public:
  // The box is widened to whole pixels and clamped to the raster. For example, right = 10.2 gives
  // ceil 11, plus one for the exclusive end, so 12, and never past the width.
  ClipGuard(GdRasterDevice& d, double left, double top, double right, double bottom) : d_(d) {
    // With no clip nothing is saved, and the destructor's loops run over an empty box.
    if (d.clip_.empty()) return;
    const int w = gdImageSX(d.image_), h = gdImageSY(d.image_);
    l_ = int(std::clamp(std::floor(left), 0.0, double(w)));
    t_ = int(std::clamp(std::floor(top), 0.0, double(h)));
    r_ = int(std::clamp(std::ceil(right) + 1, 0.0, double(w)));
    b_ = int(std::clamp(std::ceil(bottom) + 1, 0.0, double(h)));
    // Saved and put back: twice the box. Without the work there is nothing to guard.
    if (r_ > l_ && b_ > t_ && !d.work_->Spend(2 * uint64_t(r_ - l_) * uint64_t(b_ - t_)))
      l_ = r_ = t_ = b_ = 0;
    // Saved row by row in the same order the destructor reads them back with its running index.
    for (int y = t_; y < b_; ++y)
      for (int x = l_; x < r_; ++x) saved_.push_back(gdImageGetTrueColorPixel(d.image_, x, y));
  }
  // Pixels the clip shows keep what gd drew; the rest get their saved colour back. The guard must
  // be built before the gd calls and outlive them.
  ~ClipGuard() {
    size_t i = 0;
    for (int y = t_; y < b_; ++y)
      for (int x = l_; x < r_; ++x, ++i)
        if (!d_.Visible(x, y)) gdImageSetPixel(d_.image_, x, y, saved_[i]);
  }

 private:
  GdRasterDevice& d_;
  int l_ = 0, t_ = 0, r_ = 0, b_ = 0;
  std::vector<int> saved_;
};

// `work_` is initialised before `text_` (declaration order), so the text layout is handed the
// budget that is actually used: the caller's or `unlimited_`.
GdRasterDevice::GdRasterDevice(gdImagePtr image, WorkBudget* work)
    : image_(image), work_(work ? work : &unlimited_), text_(*work_) {
  gdFTUseFontConfig(1);  // font names are fontconfig patterns
  // With blending off, gd replaces pixels just as the direct writes to `tpixels` in this file do.
  gdImageAlphaBlending(image_, 0);
}

GdiSize GdRasterDevice::PixelSize() const { return {gdImageSX(image_), gdImageSY(image_)}; }

// The pen width plus two pixels on every side. For example, width 4 on a 100 x 50 raster gives the
// box -6, -6, 106, 56.
ClipBox GdRasterDevice::Margin(int32_t width) const {
  const double m = width + 2.0;
  return {-m, -m, gdImageSX(image_) + m, gdImageSY(image_) + m};
}

// Setting a pen also brings back round ends and joins; SetPenEnds must come after it to change
// them.
void GdRasterDevice::SetPen(int32_t width, uint32_t color) {
  penNull_ = false;
  penEnd_ = kPenEndRound;
  penJoin_ = kPenJoinRound;
  // A pen wider than the raster covers it whole; gd's thick lines cost width per pixel.
  penWidth_ = std::clamp(width, 1, gdImageSX(image_) + gdImageSY(image_) + 2);
  penColor_ = color;
}

// The whole brush is reset, so any earlier hatch, pattern or background setting is dropped.
void GdRasterDevice::SetBrush(bool hollow, uint32_t color) {
  brush_ = GdiBrush{};
  brush_.kind = hollow ? GdiBrushKind::kHollow : GdiBrushKind::kSolid;
  brush_.color = color;
}

template <class Rings>
void GdRasterDevice::FillRings(const Rings& rings, bool winding) {
  if (brush_.kind == GdiBrushKind::kHollow) return;
  // A pattern brush with no pixels, a zero size or fewer pixels than width times height fills
  // nothing.
  if (brush_.kind == GdiBrushKind::kPattern &&
      (!brush_.pattern || brush_.patternWidth <= 0 || brush_.patternHeight <= 0 ||
       brush_.pattern->size() < size_t(brush_.patternWidth) * size_t(brush_.patternHeight)))
    return;
  // `back` is used only by hatches with an opaque background, where unmarked pixels take it.
  const int solid = GdColorOf(brush_.color), back = GdColorOf(brush_.bkColor);
  if (brush_.kind == GdiBrushKind::kSolid) {
    FillSpans(rings, winding, 0, 0, gdImageSX(image_), gdImageSY(image_),
              [&](int y, int x0, int x1) { FillRow(y, x0, x1, solid); }, *work_);
    return;
  }
  // Hatches and patterns cost more than a plain fill for each pixel: the rest is taken here.
  const bool hatch = brush_.kind == GdiBrushKind::kHatch;
  // For example, with kHatchPixelWork = 2 each hatched pixel takes one more unit here.
  const uint64_t extra = (hatch ? kHatchPixelWork : kPatternPixelWork) - 1;
  std::vector<int> pattern;  // gd's colours of the pattern's pixels
  if (!hatch)
    for (uint32_t c : *brush_.pattern) pattern.push_back(GdColorOf(c));
  const int pw = brush_.patternWidth, ph = brush_.patternHeight;
  const int sx = gdImageSX(image_);
  FillSpans(rings, winding, 0, 0, sx, gdImageSY(image_), [&](int y, int x0, int x1) {
    // When the budget refuses, this span stays undrawn.
    if (!work_->Spend(extra * uint64_t(x1 - x0))) return;
    int* row = image_->tpixels[y];
    // One mask byte per raster pixel, row-major, so row y starts at y times the raster width.
    const uint8_t* shows = clip_.empty() ? nullptr : clip_.data() + size_t(y) * size_t(sx);
    if (hatch) {
      bool marks[8];
      // The hatch depends only on x & 7 within a row, so its eight marks are found once per row.
      for (int cx = 0; cx < 8; ++cx) marks[cx] = HatchMarks(brush_.hatch, cx, y);
      for (int x = x0; x < x1; ++x) {
        if (shows && !shows[x]) continue;
        if (marks[x & 7]) row[x] = solid;
        else if (brush_.bkOpaque) row[x] = back;
      }
      return;
    }
    // Patterns tile from the device origin. For example, with pw = 8 and x0 = 10, the first pixel
    // takes pattern column 2.
    const int* line = pattern.data() + size_t(y % ph) * size_t(pw);
    for (int x = x0, px = x0 % pw; x < x1; ++x) {
      if (!shows || shows[x]) row[x] = line[px];
      if (++px == pw) px = 0;
    }
  }, *work_);
}

// The caller must keep 0 <= x0 <= x1 <= width and y within the raster. Nothing here checks.
void GdRasterDevice::FillRow(int y, int x0, int x1, int color) {
  // Straight into gd's row: what gdImageSetPixel does for a truecolor image without blending.
  int* row = image_->tpixels[y];
  if (clip_.empty()) return std::fill(row + x0, row + x1, color);
  const uint8_t* shows = clip_.data() + size_t(y) * size_t(gdImageSX(image_));
  for (int x = x0; x < x1; ++x)
    if (shows[x]) row[x] = color;
}

// The fill comes first so the pen's outline lies on top of it.
void GdRasterDevice::PolyPolygon(const std::vector<GdiRing>& rings, bool winding) {
  FillRings(rings, winding);
  if (penNull_) return;
  std::vector<ClipPoint> outline;
  for (const GdiRing& ring : rings) {
    outline.clear();
    for (const GdiPoint& p : ring) outline.push_back({double(p.x), double(p.y)});
    Outline(outline, true);
  }
}

// A mask of the rings is scanned over the whole raster, then merged with the present clip
// according to `mode`.
void GdRasterDevice::CombineClip(const std::vector<GdiRing>& rings, bool winding,
                                 GdiClipMode mode) {
  const int w = gdImageSX(image_), h = gdImageSY(image_);
  // The mask is made and combined whole: the raster's pixels twice.
  if (!work_->Spend(2 * uint64_t(w) * uint64_t(h))) return;
  // 1 inside the rings by the chosen fill rule, 0 elsewhere.
  std::vector<uint8_t> area(size_t(w) * size_t(h), 0);
  FillSpans(rings, winding, 0, 0, w, h, [&](int y, int x0, int x1) {
    std::fill(area.begin() + std::ptrdiff_t(size_t(y) * size_t(w) + size_t(x0)),
              area.begin() + std::ptrdiff_t(size_t(y) * size_t(w) + size_t(x1)), 1);
  }, *work_);
  if (mode == kClipCopy) {
    clip_ = std::move(area);
    return;
  }
  // No clip means every pixel shows. So, for example, an AND with no clip leaves exactly the
  // rings' area.
  if (clip_.empty()) clip_.assign(area.size(), 1);  // no clip: all of the raster
  // One pass of one operation over the whole mask.
  auto combine = [&](auto op) {
    for (size_t i = 0; i < area.size(); ++i) clip_[i] = op(clip_[i], area[i]);
  };
  switch (mode) {
    case kClipAnd: combine([](uint8_t c, uint8_t a) { return uint8_t(c & a); }); break;
    case kClipOr: combine([](uint8_t c, uint8_t a) { return uint8_t(c | a); }); break;
    case kClipXor: combine([](uint8_t c, uint8_t a) { return uint8_t(c ^ a); }); break;
    // Keeps what the clip showed outside the new area. For example, c = 1 and a = 1 gives 0, and c
    // = 1 and a = 0 gives 1.
    case kClipDiff: combine([](uint8_t c, uint8_t a) { return uint8_t(c & (a ^ 1)); }); break;
    case kClipCopy: break;
  }
}

// Scales a width x height block of 0x00BBGGRR pixels to the target box, sampling the nearest
// source pixel. Only target pixels on the raster and inside the clip are written.
void GdRasterDevice::StretchPixels(int32_t l, int32_t t, int32_t r, int32_t b, int32_t width,
                                   int32_t height, const std::vector<uint32_t>& pixels,
                                   uint32_t rop) {
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) || r <= l ||
      b <= t)
    return;
  // Computed in 64 bits, because r - l can exceed int32 for extreme boxes.
  const int64_t w = int64_t(r) - l, h = int64_t(b) - t;
  const int x0 = int(std::max<int64_t>(l, 0)), x1 = int(std::min<int64_t>(r, gdImageSX(image_)));
  const int y0 = int(std::max<int64_t>(t, 0)), y1 = int(std::min<int64_t>(b, gdImageSY(image_)));
  // Code byte 0xCC writes the source as it is, without reading the destination, and so costs less
  // work per pixel.
  const bool copy = (rop >> 16 & 0xFF) == 0xCC;
  const uint64_t perPixel = copy ? kStretchPixelWork : kStretchRopPixelWork;
  if (x1 <= x0 || y1 <= y0 || !work_->Spend(perPixel * uint64_t(x1 - x0) * uint64_t(y1 - y0)))
    return;
  // The source column under each target column's centre, found once for all rows.
  std::vector<uint32_t> columns(size_t(x1 - x0));
  for (int x = x0; x < x1; ++x)
    columns[size_t(x - x0)] = uint32_t((2 * (int64_t(x) - l) + 1) * width / (2 * w));
  const size_t sxImage = size_t(gdImageSX(image_));
  for (int y = y0; y < y1; ++y) {
    // Source rows are chosen by the same centre rule as the columns.
    const int64_t sy = (2 * (int64_t(y) - t) + 1) * height / (2 * h);
    const uint32_t* source = pixels.data() + size_t(sy) * size_t(width);
    int* row = image_->tpixels[y];
    const uint8_t* shows = clip_.empty() ? nullptr : clip_.data() + size_t(y) * sxImage;
    for (int x = x0; x < x1; ++x) {
      if (shows && !shows[x]) continue;
      // The top byte is masked off, so only the 24-bit colour is used.
      const uint32_t src = source[columns[size_t(x - x0)]] & 0xFFFFFF;
      row[x] = GdColorOf(copy ? src : RasterOp(rop, src, ColorRefOf(row[x])));
    }
  }
}

// The fixed charge is spent even when clipping against the margin box shows that nothing is left
// to draw.
void GdRasterDevice::Segment(ClipPoint a, ClipPoint b, int32_t width, uint32_t color) {
  if (!work_->Spend(kSegmentWork) || !ClipSegment(a, b, Margin(width))) return;
  // gd steps along the longer axis, setting a run of `width` pixels at each step.
  const double steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 2;
  if (!work_->SpendAbout(steps * double(LineStepWork(width)))) return;
  // Half the pen and two pixels around the segment's box, which covers what gd's thick line can
  // touch.
  const double m = width / 2.0 + 2;
  ClipGuard guard(*this, std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
                  std::max(a.y, b.y) + m);
  // The thickness is put back to 1 after the line, so later gd calls start from a thin pen.
  gdImageSetThickness(image_, width);
  gdImageLine(image_, Round(a.x), Round(a.y), Round(b.x), Round(b.y), GdColorOf(color));
  gdImageSetThickness(image_, 1);
}

// Fills one ring with a colour by the non-zero rule, ignoring the brush. Used for the pieces of
// wide lines.
void GdRasterDevice::FillSolid(const std::vector<ClipPoint>& ring, uint32_t color) {
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (const ClipPoint& p : ring) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // A ring whose bounding box lies wholly off the raster costs nothing.
  if (right < 0 || bottom < 0 || left > gdImageSX(image_) || top > gdImageSY(image_)) return;
  // Rows the ring covers on the raster, plus one. For example, top -5 and bottom 20 give 21 rows.
  const double rows = std::min(bottom, double(gdImageSY(image_))) - std::max(top, 0.0) + 1;
  if (!work_->SpendAbout(rows * double(kWideLineRowWork))) return;
  const int c = GdColorOf(color);
  // The one ring in a list kept for the next piece of a wide line.
  thread_local std::vector<std::vector<ClipPoint>> rings(1);
  rings[0].assign(ring.begin(), ring.end());
  FillSpans(rings, true, 0, 0, gdImageSX(image_), gdImageSY(image_),
            [&](int y, int x0, int x1) { FillRow(y, x0, x1, c); }, *work_);
}

void GdRasterDevice::WideOutline(std::vector<ClipPoint> ring, bool closed) {
  // Repeated points dropped in place: a long line is not copied once more for it.
  ring.erase(std::unique(ring.begin(), ring.end(),
                         [](const ClipPoint& a, const ClipPoint& b) { return a.x == b.x && a.y == b.y; }),
             ring.end());
  // A closed ring that repeats its first point at the end would otherwise get a zero-length
  // closing segment.
  if (closed && ring.size() > 2 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
    ring.pop_back();
  const double half = penWidth_ / 2.0;
  auto disc = [&](ClipPoint p) {
    FillSolid(EllipsePoints(p.x - half, p.y - half, p.x + half, p.y + half, kCornerPoints * 2),
              penColor_);
  };
  // A lone point becomes a disc under round ends. Square and flat ends leave it undrawn.
  if (ring.size() == 1) {
    if (penEnd_ == kPenEndRound) disc(ring[0]);
    return;
  }
  // Unit normals of each segment, half the width long.
  const size_t segments = closed && ring.size() > 2 ? ring.size() : ring.size() - 1;
  // The segment direction turned a quarter and scaled to half the width. For example, (0,0) to
  // (10,0) with half = 3 gives (0, 3).
  auto normal = [&](size_t i) {
    const ClipPoint a = ring[i], b = ring[(i + 1) % ring.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return ClipPoint{-(b.y - a.y) / len * half, (b.x - a.x) / len * half};
  };
  // Once the budget is spent nothing more is drawn: the rest of a long line is not walked.
  for (size_t i = 0; i < segments && !work_->exhausted(); ++i) {
    ClipPoint a = ring[i], b = ring[(i + 1) % ring.size()];
    const ClipPoint n = normal(i);
    if (!closed && penEnd_ == kPenEndSquare) {
      // Square ends reach half the width beyond the line's first and last point.
      const ClipPoint along{n.y, -n.x};
      if (i == 0) a = {a.x - along.x, a.y - along.y};
      if (i + 1 == segments) b = {b.x + along.x, b.y + along.y};
    }
    FillSolid({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
               {a.x - n.x, a.y - n.y}},
              penColor_);
  }
  // The corners between segments; open lines also get their round ends.
  for (size_t i = 0; i < ring.size() && !work_->exhausted(); ++i) {
    // The first and last points of an open line get end caps instead of corners.
    const bool end = !closed && (i == 0 || i + 1 == ring.size());
    if (end) {
      if (penEnd_ == kPenEndRound) disc(ring[i]);
      continue;
    }
    if (ring.size() < 3 && !closed) continue;
    const ClipPoint p = ring[i];
    const ClipPoint n0 = normal((i + ring.size() - 1) % ring.size()), n1 = normal(i);
    // A round corner: a disc, unless the line turns so little that a bevel is within half a
    // pixel of it (flattened curves turn a little at every point).
    const double turn = std::acos(std::clamp((n0.x * n1.x + n0.y * n1.y) / (half * half), -1.0, 1.0));
    // A disc differs from a bevel by about half * turn² / 8. For example, with half = 5, a turn of
    // 0.7 gives 0.31 (bevel) and 1.0 gives 0.63 (disc).
    if (penJoin_ == kPenJoinRound && half * turn * turn / 8 > 0.5) {
      disc(p);
      continue;
    }
    // Both sides get the bevel; the inner one lies under the segments anyway.
    for (double side : {1.0, -1.0}) {
      const ClipPoint e0{p.x + side * n0.x, p.y + side * n0.y};
      const ClipPoint e1{p.x + side * n1.x, p.y + side * n1.y};
      std::vector<ClipPoint> corner{p, e0, e1};
      if (penJoin_ == kPenJoinMiter && turn > 0) {
        // The miter point where the two outer edges meet, within ten half widths. A line that
        // turns straight back has no such point.
        const double cross = n0.x * n1.y - n0.y * n1.x;
        const double dot = (n0.x * n1.x + n0.y * n1.y) / (half * half);
        if (cross != 0 && 1 + dot > 0) {
          // For a right-angle turn, dot = 0, so the tip lies at n0 + n1 from the point: half times
          // √2 away.
          const double scale = 1 / (1 + dot);
          const ClipPoint tip{p.x + side * (n0.x + n1.x) * scale,
                              p.y + side * (n0.y + n1.y) * scale};
          // Past ten half widths the miter is dropped, and the bevel triangle is used.
          if (std::hypot(tip.x - p.x, tip.y - p.y) <= 10 * half) corner = {p, e0, tip, e1};
        }
      }
      FillSolid(corner, penColor_);
    }
  }
}

// Pens three or more pixels wide are built from filled pieces. Narrower pens use gd's line per
// segment.
void GdRasterDevice::Outline(std::vector<ClipPoint> ring, bool closed) {
  if (penNull_ || ring.empty()) return;
  if (penWidth_ >= 3) return WideOutline(std::move(ring), closed);
  // A single point is drawn as a zero-length gd line.
  if (ring.size() == 1) return Segment(ring[0], ring[0], penWidth_, penColor_);
  for (size_t i = 0; i + 1 < ring.size() && !work_->exhausted(); ++i)
    Segment(ring[i], ring[i + 1], penWidth_, penColor_);
  // The closing segment is added only when there are three or more points; two points already make
  // the one segment.
  if (closed && ring.size() > 2) Segment(ring.back(), ring.front(), penWidth_, penColor_);
}

// Filled by the non-zero rule with the current brush.
void GdRasterDevice::Fill(const std::vector<ClipPoint>& ring) {
  FillRings(std::vector<std::vector<ClipPoint>>{ring}, true);
}

void GdRasterDevice::Shape(const std::vector<ClipPoint>& ring) {
  Fill(ring);
  Outline(ring, true);
}

// A move to the same point draws nothing but still sets the current position.
void GdRasterDevice::LineTo(int32_t x, int32_t y) {
  if (!penNull_ && (x != current_.x || y != current_.y))
    Outline({{double(current_.x), double(current_.y)}, {double(x), double(y)}}, false);
  current_ = {x, y};
}

void GdRasterDevice::Polyline(const std::vector<GdiPoint>& points) {
  std::vector<ClipPoint> ring;
  for (const GdiPoint& p : points) ring.push_back({double(p.x), double(p.y)});
  // A single point draws nothing here.
  if (ring.size() > 1) Outline(std::move(ring), false);
}

void GdRasterDevice::Polygon(const std::vector<GdiPoint>& points) {
  std::vector<ClipPoint> ring;
  for (const GdiPoint& p : points) ring.push_back({double(p.x), double(p.y)});
  Shape(ring);
}

// Right and bottom are exclusive, so the outline runs through r - 1 and b - 1. For example, l = 0
// and r = 10 put the right edge at x = 9.
void GdRasterDevice::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  const double x1 = double(r) - 1, y1 = double(b) - 1;
  Shape({{double(l), double(t)}, {x1, double(t)}, {x1, y1}, {double(l), y1}});
}

void GdRasterDevice::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew,
                               int32_t eh) {
  const double x0 = l, y0 = t, x1 = double(r) - 1, y1 = double(b) - 1;
  // Negative ellipse sizes count as positive, and a radius never exceeds half the box.
  const double rx = std::min(std::abs(double(ew)) / 2, (x1 - x0) / 2);
  const double ry = std::min(std::abs(double(eh)) / 2, (y1 - y0) / 2);
  std::vector<ClipPoint> ring;
  // Corner centres clockwise from the top right, each with its quarter arc.
  const ClipPoint centres[4] = {{x1 - rx, y0 + ry}, {x1 - rx, y1 - ry}, {x0 + rx, y1 - ry},
                                {x0 + rx, y0 + ry}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kCornerPoints; ++i) {
      // Corner 0 sweeps from -π/2 to 0, from the top edge to the right edge, since y grows
      // downward. Each corner adds 17 points, 68 in all.
      const double a = kPi * (corner - 1 + double(i) / kCornerPoints) / 2;
      ring.push_back({centres[corner].x + rx * std::cos(a), centres[corner].y + ry * std::sin(a)});
    }
  }
  Shape(ring);
}

void GdRasterDevice::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  const double w = double(r) - l, h = double(b) - t;
  // gd's ellipse is used only near the origin and up to kMaxNativeEllipse in size. Otherwise a
  // 720-point polygon is drawn.
  const bool near = std::abs(double(l)) < kFarAway && std::abs(double(t)) < kFarAway;
  if (w > kMaxNativeEllipse || h > kMaxNativeEllipse || !near) {
    Shape(EllipsePoints(l, t, r, b, kEllipsePoints));
    return;
  }
  // The sum is taken in 64 bits so that l + r cannot overflow.
  const int cx = int((int64_t(l) + r) / 2), cy = int((int64_t(t) + b) / 2);
  // gd fills the ellipse row by row and strokes its outline with the pen's width.
  const double rows = std::min(h, double(gdImageSY(image_))) + 1;
  const double cols = std::min(w, double(gdImageSX(image_))) + 1;
  if (!work_->SpendAbout(rows * cols + (w + h + 2) * 2 * (penNull_ ? 0 : penWidth_ + 1)))
    return;
  const double m = penWidth_ + 2.0;
  ClipGuard guard(*this, l - m, t - m, r + m, b + m);
  // Solid brushes use gd's own filled ellipse. Hatches and patterns need the row scan, so the
  // ellipse goes to FillRings as a polygon.
  if (brush_.kind == GdiBrushKind::kSolid)
    gdImageFilledEllipse(image_, cx, cy, int(w), int(h), GdColorOf(brush_.color));
  else
    FillRings(std::vector<std::vector<ClipPoint>>{EllipsePoints(l, t, r, b, kEllipsePoints)}, true);
  if (!penNull_) {
    gdImageSetThickness(image_, penWidth_);
    gdImageArc(image_, cx, cy, int(w), int(h), 0, 360, GdColorOf(penColor_));
    gdImageSetThickness(image_, 1);
  }
}

// One unit per pixel; the pixel is handed to gd without a check against the clip here.
void GdRasterDevice::SetPixel(int32_t x, int32_t y, uint32_t color) {
  if (work_->Spend(1)) gdImageSetPixel(image_, x, y, GdColorOf(color));
}

// The box is clamped to the raster and written straight into gd's rows, one unit of work per
// pixel.
void GdRasterDevice::FillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t color) {
  l = std::max(l, 0);
  t = std::max(t, 0);
  r = std::min(r, gdImageSX(image_));
  b = std::min(b, gdImageSY(image_));
  if (r <= l || b <= t || !work_->Spend(uint64_t(r - l) * uint64_t(b - t))) return;
  const int c = GdColorOf(color);
  for (int y = t; y < b; ++y) std::fill(image_->tpixels[y] + l, image_->tpixels[y] + r, c);
}

// Height 0 asks for the default 16. Negative heights count by size, so -24 gives 24, and 5000
// gives 2048.
int32_t GdRasterDevice::TextPixels() const {
  if (font_.height == 0) return kDefaultTextPixels;
  return std::clamp(std::abs(font_.height), 1, kMaxTextPixels);
}

void GdRasterDevice::DrawText(int32_t x, int32_t y, const std::string& utf8,
                              std::vector<int32_t> advances) {
  // A text anchored farther than kFarAway is not drawn at all.
  if (std::abs(double(x)) > kFarAway || std::abs(double(y)) > kFarAway) return;
  const std::vector<std::string> chars = Utf8Characters(utf8.substr(0, kMaxTextBytes));
  const bool placed = !advances.empty();
  // With no advances given, gd's own advance of each character is measured.
  if (!placed) advances = Advances(utf8);
  // One advance per character: extra advances are dropped, and missing ones are 0.
  advances.resize(chars.size(), 0);
  // Only the characters whose pen position comes within a font height of the raster are drawn,
  // so a long text in a large font costs no more than what can show.
  const double angle = font_.escapement / 10.0 * kPi / 180.0;
  // Pen positions within two font heights of the raster still count as showing.
  const double reach = TextPixels() * 2.0;
  const ClipBox near{-reach, -reach, gdImageSX(image_) + reach, gdImageSY(image_) + reach};
  std::string pattern = GdFontPattern(font_);
  const double points = GdPointSize(TextPixels());
  const int color = GdColorOf(textColor_);
  // A run of characters from pen position `at` (pixels along the baseline).
  auto run = [&](const std::string& text, double at) {
    // The raster's y grows downward, so the sine is subtracted to move up along a rising baseline.
    const int px = Round(x + at * std::cos(angle)), py = Round(y - at * std::sin(angle));
    // This charge covers the measuring call; a second charge below covers the drawing call.
    if (!text_.Charge(pattern, text.size())) return;
    int box[8];
    // With no image, gd only measures the text into `box`. A non-null return is gd's error
    // message.
    if (gdImageStringFT(nullptr, box, -1, pattern.data(), points, angle, px, py,
                        const_cast<char*>(text.c_str())))
      return;  // no such font
    // Drawn smoothed on a white scratch image of the text's box, then kept as exact ink where
    // the coverage makes a stroke: gd's unsmoothed drawing loses the thin stems of small text.
    const int left = std::max(0, std::min({box[0], box[2], box[4], box[6]}) - 2);
    const int top = std::max(0, std::min({box[1], box[3], box[5], box[7]}) - 2);
    const int right = std::min(gdImageSX(image_), std::max({box[0], box[2], box[4], box[6]}) + 3);
    const int bottom = std::min(gdImageSY(image_), std::max({box[1], box[3], box[5], box[7]}) + 3);
    if (right <= left || bottom <= top) return;
    const int w = right - left, h = bottom - top;
    // The scratch image is filled, drawn, read, masked and copied back.
    if (!work_->Spend(5 * uint64_t(w) * uint64_t(h)) || !text_.Charge(pattern, text.size()))
      return;
    gdImagePtr scratch = gdImageCreateTrueColor(w, h);
    if (!scratch) return;
    // The scratch image is filled with white, and the text is drawn onto it in black, smoothed.
    gdImageAlphaBlending(scratch, 1);
    gdImageFilledRectangle(scratch, 0, 0, w - 1, h - 1, gdTrueColor(255, 255, 255));
    gdImageStringFT(scratch, box, gdTrueColor(0, 0, 0), pattern.data(), points, angle, px - left,
                    py - top, const_cast<char*>(text.c_str()));
    std::vector<uint8_t> coverage(size_t(w) * size_t(h));
    // On black ink over white, 255 minus green gives the coverage: 0 where the pixel is untouched
    // and 255 where it is fully covered.
    for (int sy = 0; sy < h; ++sy)
      for (int sx = 0; sx < w; ++sx)
        coverage[size_t(sy) * size_t(w) + size_t(sx)] =
            uint8_t(255 - gdTrueColorGetGreen(gdImageGetTrueColorPixel(scratch, sx, sy)));
    // Only pixels that StrokeMask marks get the exact text colour, so no smoothed colours reach
    // the raster.
    const std::vector<uint8_t> ink = StrokeMask(coverage, w, h);
    for (int sy = 0; sy < h; ++sy)
      for (int sx = 0; sx < w; ++sx)
        if (ink[size_t(sy) * size_t(w) + size_t(sx)] && Visible(left + sx, top + sy))
          gdImageSetPixel(image_, left + sx, top + sy, color);
    gdImageDestroy(scratch);
  };
  // Characters that show are gathered into one pending run. The run is drawn when a character
  // falls out of view, at the end, or after each character when advances are given.
  std::string pending;
  double pen = 0, pendingAt = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const double px = x + pen * std::cos(angle), py = y - pen * std::sin(angle);
    const bool shows = px >= near.left && px <= near.right && py >= near.top && py <= near.bottom;
    if (shows) {
      if (pending.empty()) pendingAt = pen;
      pending += chars[i];
    }
    // Characters with advances of their own are drawn one by one; gd's go as one run.
    if ((placed || !shows) && !pending.empty()) {
      run(pending, pendingAt);
      pending.clear();
    }
    // The pen moves past every character, shown or not, so later characters keep their places.
    pen += advances[i];
  }
  if (!pending.empty()) run(pending, pendingAt);
}

// The line lies max(1, pixels/10) below the baseline, across the text's width, max(1, pixels/16)
// thick. For example, 32 pixels give 3 below and 2 thick.
void GdRasterDevice::Underline(int32_t x, int32_t y, int32_t width) {
  const int32_t pixels = TextPixels();
  const double angle = font_.escapement / 10.0 * kPi / 180.0;
  const double down = std::max(1, pixels / 10);
  const ClipPoint start{x + down * std::sin(angle), y + down * std::cos(angle)};
  const ClipPoint end{start.x + width * std::cos(angle), start.y - width * std::sin(angle)};
  Segment(start, end, std::max(1, pixels / 16), textColor_);
}

void GdRasterDevice::TextOut(int32_t x, int32_t y, const std::string& text) {
  const GdiSize extent = TextExtent(text);
  // With update-CP set, the text starts at the current position, and the position moves on by the
  // text's width along the baseline.
  if (textAlign_ & kTextAlignUpdateCP) {
    x = current_.x;
    y = current_.y;
    current_ = AdvanceAlongBaseline(current_, extent.cx, font_.escapement);
  }
  // GdTextOf converts the text for the current font, and the characters are drawn at gd's own
  // advances.
  DrawText(x, y, GdTextOf(font_, text), {});
  if (font_.underline && !text.empty()) Underline(x, y, extent.cx);
}

void GdRasterDevice::TextOutUnicode(int32_t x, int32_t y, const std::string& utf8,
                                    const std::vector<int32_t>& advances) {
  // Given advances set the width; otherwise gd's measured width of the text is used.
  const int32_t width = advances.empty() ? TextExtentUnicode(utf8).cx : AdvancesWidth(advances);
  if (textAlign_ & kTextAlignUpdateCP) {
    x = current_.x;
    y = current_.y;
    current_ = AdvanceAlongBaseline(current_, width, font_.escapement);
  }
  DrawText(x, y, utf8, advances);
  if (font_.underline && !utf8.empty()) Underline(x, y, width);
}

// The text is cut to kMaxTextBytes, as in DrawText, so the measured advances cover the same
// characters that are drawn.
std::vector<int32_t> GdRasterDevice::Advances(const std::string& utf8) {
  return text_.Advances(GdFontPattern(font_), GdPointSize(TextPixels()),
                        utf8.substr(0, kMaxTextBytes));
}

// Height from the font's cell and width from the sum of gd's advances of the converted text.
GdiSize GdRasterDevice::TextExtent(const std::string& text) {
  const int32_t height = text_.CellOf(GdFontPattern(font_), GdPointSize(TextPixels())).height;
  int32_t width = 0;
  for (int32_t a : Advances(GdTextOf(font_, text))) width += a;
  return {width, height};
}

GdiSize GdRasterDevice::TextExtentUnicode(const std::string& utf8) {
  // An empty text gives the font's cell height with zero width, and the advances then add the
  // width.
  GdiSize size = TextExtent("");
  for (int32_t a : Advances(utf8)) size.cx += a;
  return size;
}

// Taken from the same cell measurement as TextExtent's height, at the same pixel size.
int32_t GdRasterDevice::FontAscent() {
  return text_.CellOf(GdFontPattern(font_), GdPointSize(TextPixels())).ascent;
}

uint32_t GdRasterDevice::GetPixel(int32_t x, int32_t y) {
  // A point off the raster reads as 0.
  if (x < 0 || y < 0 || x >= gdImageSX(image_) || y >= gdImageSY(image_)) return 0;
  return ColorRefOf(gdImageGetTrueColorPixel(image_, x, y));
}
