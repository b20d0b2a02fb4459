#include "tests/gifconv/hostile_pictures.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "gifconv/gd_text_layout.h"
#include "gifconv/raster_device.h"
#include "platform/gdi/record_decoding.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/hostile_text_files.h"

namespace {

constexpr uint32_t kPolyBezier = 2, kRectangle = 43, kPolyline16 = 87, kPolygon16 = 86;
constexpr uint32_t kPolyBezier16 = 85, kIntersectClipRect = 30, kOffsetClipRgn = 26;
constexpr uint32_t kTextClipped = 4, kPolyDraw16 = 92;
constexpr uint32_t kBeginPath = 59, kEndPath = 60, kFillPath = 62, kWidenPath = 66;
constexpr uint32_t kExtCreatePen = 95, kFillRgn = 71, kStrokeAndFillPath = 63;
constexpr uint32_t kStretchBlt = 77, kStretchDiBits = 81, kCreateDibPatternBrush = 94;
constexpr uint32_t kExtSelectClipRgn = 75, kSelectClipPath = 67;
constexpr uint32_t kSrcCopy = 0xCC0020, kSrcInvert = 0x660046;
constexpr uint32_t kBlackBrush = 0x80000004;
constexpr uint16_t kMetaIntersectClipRect = 0x0416;
constexpr size_t kWorkerStack = size_t(2) << 20;
// A curve's points are held once: 16 bytes each, at most 64 MB within the budget.
constexpr int64_t kCurvePeak = int64_t(80) << 20;
// Text beyond its picture: a few megabytes of raster, fonts and kept measurements.
constexpr int64_t kTextPeak = int64_t(16) << 20;
// The pictures as the largest raster holds them.
constexpr int kWidest = 16384, kTallest = 2048;
constexpr uint64_t kLargestPixels = uint64_t(kWidest) * kTallest;
// What a clip step of one rectangle is charged on a w x h raster, less the few units of its
// rows and edges: the step 256 units, its rectangle's ring 16 and its five points one each, its
// mask the raster's pixels twice and the rectangle's fill into it once more.
constexpr uint64_t ClipStepAtLeast(uint64_t w, uint64_t h) { return 256 + 16 + 5 + 3 * w * h; }
// A clip chain of 268 000 steps on 10 x 10.
constexpr uint64_t kClipChainAtLeast = 268000 * ClipStepAtLeast(10, 10);

// Points zig-zagging from the top row to the bottom one across the width.
std::vector<BuilderPoint> ZigZag(size_t n, int width, int height) {
  std::vector<BuilderPoint> points;
  for (size_t i = 0; i < n; ++i)
    points.push_back({int32_t(i * size_t(width) / n), i % 2 ? height - 1 : 0});
  return points;
}

// Points spread over the box, far apart from one to the next.
std::vector<BuilderPoint> Scattered(size_t n, int width, int height) {
  std::vector<BuilderPoint> points;
  for (size_t i = 0; i < n; ++i)
    points.push_back({int32_t(i * 7919 % size_t(width)), int32_t(i * 104729 % size_t(height))});
  return points;
}

// n points at random over w x h (the same sequence every time).
std::vector<BuilderPoint> RandomPoints(size_t n, int w, int h) {
  std::vector<BuilderPoint> points;
  uint64_t state = 0x853C49E6748FEA9BULL;
  auto next = [&state](int range) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int32_t((state >> 33) % uint64_t(range));
  };
  for (size_t i = 0; i < n; ++i) {
    const int32_t x = next(w);
    points.push_back({x, next(h)});
  }
  return points;
}

// One polyline of n random points over the largest raster with a pen of the width, as an
// enhanced or a placeable metafile.
std::string RandomPolyline(size_t n, int width, bool wmf) {
  const std::vector<BuilderPoint> points = RandomPoints(n, kWidest, kTallest);
  if (wmf) {
    WmfBuilder m;
    m.SetWindowExt(kWidest, kTallest).CreatePen(0, width, 0x0000FF).Select(0).Polyline(points);
    return m.Placeable(0, 0, kWidest, kTallest, 96);
  }
  EmfBuilder e;
  e.CreatePen(1, 0, width, 0x0000FF).Select(1).Poly(kPolyline16, points);
  return e.Bytes(0, 0, kWidest, kTallest);
}

// The ends of n steep lines from the top row of the largest raster to its bottom one.
std::vector<BuilderPoint> SteepEnds(size_t n) {
  std::vector<BuilderPoint> ends;
  for (const BuilderPoint& p : RandomPoints(n, kWidest - 8, 8))
    ends.insert(ends.end(), {{p.x, 0}, {p.x + p.y, kTallest - 1}});
  return ends;
}

// n steep lines of two points each (a polyline record each) with a pen of the width.
std::string SteepLines(size_t n, int width) {
  const std::vector<BuilderPoint> ends = SteepEnds(n);
  EmfBuilder e;
  e.CreatePen(1, 0, width, 0x0000FF).Select(1);
  for (size_t i = 0; i + 1 < ends.size(); i += 2) e.Poly(kPolyline16, {ends[i], ends[i + 1]});
  return e.Bytes(0, 0, kWidest, kTallest);
}

// One POLYDRAW16 of n line-to points at random over the w x h box at (x, y) of the largest
// raster's bounds.
std::string PolyDrawLines(size_t n, int x, int y, int w, int h) {
  constexpr uint8_t kLineTo = 2;
  Bytes b;
  b.U32(0).U32(0).U32(0).U32(0).U32(uint32_t(n));
  for (const BuilderPoint& p : RandomPoints(n, w, h))
    b.U16(uint16_t(x + p.x)).U16(uint16_t(y + p.y));
  for (size_t i = 0; i < n; ++i) b.U8(kLineTo);
  while (b.str().size() % 4) b.U8(0);
  EmfBuilder e;
  return e.RawRecord(kPolyDraw16, b.str()).Bytes(0, 0, kWidest, kTallest);
}

// The least work of drawing the segments between the points (pairs of ends when `pairs`, else
// one line through them) with a pen of the width: each segment, and each step along its longer
// axis.
uint64_t LineWork(const std::vector<BuilderPoint>& points, int width, bool pairs) {
  uint64_t work = 0;
  for (size_t i = 0; i + 1 < points.size(); i += pairs ? 2 : 1)
    work += kSegmentWork + uint64_t(std::max(std::abs(points[i + 1].x - points[i].x),
                                             std::abs(points[i + 1].y - points[i].y))) *
                               LineStepWork(width);
  return work;
}

// A geometric pen of the width, with flat ends and mitred corners when `mitre`.
EmfBuilder& GeometricPen(EmfBuilder& e, int width, bool mitre) {
  const int64_t style = 0x10000 | (mitre ? 0x2000 | 0x200 : 0);
  e.Record(kExtCreatePen, {1, 0, 0, 0, 0, style, width, 0, 0x0000FF, 0, 0});
  return e.Select(1);
}

std::string FullFills(int n) {
  EmfBuilder e;
  e.CreateBrush(1, 0, 0x00FF00).Select(1);
  for (int i = 0; i < n; ++i) e.Rectangle(0, 0, kWidest, kTallest);
  return e.Bytes(0, 0, kWidest, kTallest);
}

std::string Poly(uint32_t type, const std::vector<BuilderPoint>& points, int w, int h,
                 int penWidth = 0) {
  EmfBuilder e;
  if (penWidth) GeometricPen(e, penWidth, false);
  e.Poly(type, points);
  return e.Bytes(0, 0, w, h);
}

// n points zig-zagging across the largest raster between two rows: every edge crosses them, so
// the scan holds them all at once.
std::vector<BuilderPoint> AcrossTwoRows(size_t n) {
  std::vector<BuilderPoint> points;
  for (size_t i = 0; i < n; ++i) points.push_back({int32_t(i * (kWidest - 1) / n), i % 2 ? 3 : 1});
  return points;
}

// The points as a polygon.
std::string FlatPolygon(size_t n) { return Poly(kPolygon16, AcrossTwoRows(n), kWidest, kTallest); }

// The same points as the figure of a path, then filled, stroked and filled, or made the clip
// (replacing it) that a full rectangle is drawn through.
std::string FlatPath(size_t n, uint32_t use) {
  EmfBuilder e;
  e.CreateBrush(1, 0, 0x00FF00).Select(1).Record(kBeginPath, {});
  e.Poly(kPolyline16, AcrossTwoRows(n)).Record(kEndPath, {});
  if (use == kSelectClipPath)
    return e.Record(use, {5}).Rectangle(0, 0, kWidest, kTallest).Bytes(0, 0, kWidest, kTallest);
  return e.Record(use, {0, 0, kWidest, kTallest}).Bytes(0, 0, kWidest, kTallest);
}

std::string WidenedPath(size_t n) {
  EmfBuilder e;
  GeometricPen(e, 9, false).Record(kBeginPath, {});
  e.Poly(kPolyline16, Scattered(n, 400, 300)).Record(kEndPath, {}).Record(kWidenPath, {});
  return e.Record(kFillPath, {0, 0, 400, 300}).Bytes(0, 0, 400, 300);
}

// The same points widened by a pen of 9 pixels, each segment an outline of its own, then filled.
std::string WidenedFlatPath(size_t n) {
  EmfBuilder e;
  GeometricPen(e, 9, false).Record(kBeginPath, {});
  e.Poly(kPolyline16, AcrossTwoRows(n)).Record(kEndPath, {}).Record(kWidenPath, {});
  return e.Record(kFillPath, {0, 0, kWidest, kTallest}).Bytes(0, 0, kWidest, kTallest);
}

// A region of n one-pixel rectangles filled with the black stock brush.
std::string Region(size_t n) {
  Bytes b;
  b.U32(0).U32(0).U32(100).U32(100).U32(uint32_t(32 + 16 * n)).U32(kBlackBrush);
  b.U32(32).U32(1).U32(uint32_t(n)).U32(uint32_t(16 * n)).U32(0).U32(0).U32(100).U32(100);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t x = uint32_t(i % 100), y = uint32_t(i / 100 % 100);
    b.U32(x).U32(y).U32(x + 1).U32(y + 1);
  }
  EmfBuilder e;
  return e.RawRecord(kFillRgn, b.str()).Bytes(0, 0, 100, 100);
}

std::string ManyBrushes(int n) {
  WmfBuilder w;
  w.SetWindowExt(40, 30);
  for (int i = 0; i < n; ++i) w.CreateBrush(0, uint32_t(i));
  return w.Placeable(0, 0, 40, 30, 96);
}

// A picture of text: refused by the work budget or drawn within `workAtMost` units, in a few
// megabytes beyond its picture.
HostileRow TextRow(const char* name, std::function<std::string()> file, int32_t result,
                   uint64_t workAtMost = 0) {
  return {.name = name,
          .file = std::move(file),
          .result = result,
          .bound = result == CORVID_OK ? HostileBound::kNone : HostileBound::kWork,
          .workAtMost = workAtMost,
          .peakBeyondPicture = kTextPeak};
}

// A packed 24-bit DIB of w x h pixels (header and bits) in a few colours.
std::string Dib24(int w, int h) {
  Bytes b;
  const uint32_t stride = uint32_t(w * 3 + 3) / 4 * 4;
  b.U32(40).U32(uint32_t(w)).U32(uint32_t(h)).U16(1).U16(24).U32(0).U32(stride * uint32_t(h));
  b.U32(0).U32(0).U32(0).U32(0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.U8(uint8_t(40 * x)).U8(uint8_t(90 + 20 * y)).U8(200);
    for (uint32_t pad = uint32_t(w) * 3; pad < stride; ++pad) b.U8(0);
  }
  return b.str();
}

// n copies of a 1 x 1 bitmap stretched over the largest raster: by StretchDIBits (source copy)
// or by StretchBlt (source XOR destination).
std::string StretchedBitmaps(int n, bool blt) {
  const std::string dib = Dib24(1, 1);
  EmfBuilder e;
  for (int i = 0; i < n; ++i) {
    Bytes b;
    b.U32(0).U32(0).U32(kWidest).U32(kTallest);  // bounds
    if (blt) {
      b.U32(0).U32(0).U32(kWidest).U32(kTallest).U32(kSrcInvert).U32(0).U32(0);
      b.U32(0x3F800000).U32(0).U32(0).U32(0x3F800000).U32(0).U32(0);  // identity transform
      b.U32(0).U32(0).U32(108).U32(40).U32(148).U32(uint32_t(dib.size() - 40)).U32(1).U32(1);
    } else {
      b.U32(0).U32(0).U32(0).U32(0).U32(1).U32(1);
      b.U32(80).U32(40).U32(120).U32(uint32_t(dib.size() - 40)).U32(0).U32(kSrcCopy);
      b.U32(kWidest).U32(kTallest);
    }
    e.RawRecord(blt ? kStretchBlt : kStretchDiBits, b.Text(dib).str());
  }
  return e.Bytes(0, 0, kWidest, kTallest);
}

// n fills of the largest raster with a hatched brush (drawn over an opaque background) or an
// 8 x 8 pattern.
std::string PatternFills(int n, bool hatch) {
  EmfBuilder e;
  if (hatch) {
    e.CreateBrush(1, 2, 0x0000FF, 5);
  } else {
    const std::string dib = Dib24(8, 8);
    Bytes b;
    b.U32(1).U32(0).U32(32).U32(40).U32(72).U32(uint32_t(dib.size() - 40)).Text(dib);
    e.RawRecord(kCreateDibPatternBrush, b.str());
  }
  e.Select(1);
  for (int i = 0; i < n; ++i) e.Rectangle(0, 0, kWidest, kTallest);
  return e.Bytes(0, 0, kWidest, kTallest);
}

// A Bezier of n points across w x h with a geometric pen of the width and flat ends.
std::string WideFlatPenCurve(size_t n, int w, int h, int width) {
  EmfBuilder e;
  e.Record(kExtCreatePen, {1, 0, 0, 0, 0, 0x10000 | 0x200, width, 0, 0x0000FF, 0, 0});
  e.Select(1).Poly(kPolyBezier, Scattered(n, w, h));
  return e.Bytes(0, 0, w, h);
}

// n lines across w x h with a geometric pen of the width and user-style dashes and gaps of
// `dash` units.
std::string DashedLines(size_t n, int w, int h, int width, int dash) {
  EmfBuilder e;
  e.Record(kExtCreatePen, {1, 0, 0, 0, 0, 0x10000 | 7, width, 0, 0x00FF00, 0, 2, dash, dash});
  e.Select(1);
  for (size_t i = 0; i < n; ++i)
    e.MoveTo(0, int(i * 7919 % size_t(h))).LineTo(w, int(i * 104729 % size_t(h)));
  return e.Bytes(0, 0, w, h);
}

// A filled and stroked path of n points zig-zagging across w x h.
std::string LongPathStrokedAndFilled(size_t n, int w, int h) {
  EmfBuilder e;
  e.CreateBrush(1, 0, 0x00FF00).Select(1).Record(kBeginPath, {});
  e.Poly(kPolyline16, ZigZag(n, w, h)).Record(kEndPath, {});
  return e.Record(kStrokeAndFillPath, {0, 0, w, h}).Bytes(0, 0, w, h);
}

// Makes the clip a region of `rects` rectangles one pixel wide and `height` high, two pixels
// apart in rows across 400 x 300.
void SelectClipRegionOfDots(EmfBuilder& e, size_t rects, uint32_t height) {
  Bytes b;
  b.U32(uint32_t(32 + 16 * rects)).U32(5);  // data size, RGN_COPY
  b.U32(32).U32(1).U32(uint32_t(rects)).U32(uint32_t(16 * rects)).U32(0).U32(0).U32(400).U32(300);
  for (size_t i = 0; i < rects; ++i) {
    const uint32_t x = uint32_t(i * 2 % 400), y = uint32_t(i * 2 / 400 % 300);
    b.U32(x).U32(y).U32(x + 1).U32(y + height);
  }
  e.RawRecord(kExtSelectClipRgn, b.str());
}

// A clip region of `rects` one-pixel rectangles, then `texts` one-letter texts in two fonts,
// with `offsets` clip offsets between them, on 400 x 300.
std::string RegionClipText(size_t rects, size_t texts, size_t offsets) {
  EmfBuilder e;
  SelectClipRegionOfDots(e, rects, 1);
  e.CreateFont(1, -14, 0, 400, false, false, "Arial");
  e.CreateFont(2, -20, 0, 700, false, false, "Times New Roman");
  for (size_t i = 0; i < texts; ++i)
    e.Select(uint32_t(i % 2 + 1)).ExtTextOutW(int(i * 37 % 380), int(i * 53 % 260) + 30, u"A");
  for (size_t i = 0; i < offsets; ++i) e.Record(kOffsetClipRgn, {int(i % 2) * 2 - 1, 0});
  return e.Bytes(0, 0, 400, 300);
}

// A clip region of `rects` rectangles of no height (rings with no edge to fill), on 400 x 300.
std::string FlatRegion(size_t rects) {
  EmfBuilder e;
  SelectClipRegionOfDots(e, rects, 0);
  return e.Bytes(0, 0, 400, 300);
}

// n texts each in a font of its own whose face no one has, on 400 x 300.
std::string UnknownFaces(size_t n) {
  EmfBuilder e;
  for (size_t i = 0; i < n; ++i) {
    e.CreateFont(1, -14, 0, 400, false, false, "Nowhere Face " + std::to_string(i));
    e.Select(1).ExtTextOutW(int(i * 37 % 380), int(i * 53 % 260) + 30, u"B").Delete(1);
  }
  return e.Bytes(0, 0, 400, 300);
}

// A picture drawn within the budget and charged at least `workAtLeast` units.
HostileRow Charged(const char* name, std::function<std::string()> file, uint64_t workAtLeast,
                   int64_t peakBeyondPicture = 0) {
  return {.name = name,
          .file = std::move(file),
          .result = CORVID_OK,
          .bound = HostileBound::kNone,
          .peakBeyondPicture = peakBeyondPicture,
          .workAtLeast = workAtLeast};
}

// A picture refused by the work budget.
HostileRow Refused(const char* name, std::function<std::string()> file,
                   int64_t peakBeyondPicture = 0) {
  return {.name = name,
          .file = std::move(file),
          .result = CORVID_BAD_METAFILE,
          .bound = HostileBound::kWork,
          .peakBeyondPicture = peakBeyondPicture};
}

std::string MitredUTurn() {
  EmfBuilder e;
  GeometricPen(e, 10, true).Poly(kPolyline16, {{10, 50}, {150, 50}, {10, 50}});
  return e.Bytes(0, 0, 200, 100);
}

}  // namespace

std::string ClipChainEmf(size_t n, int w, int h) {
  EmfBuilder e;
  for (size_t i = 0; i < n; ++i) e.Record(kIntersectClipRect, {0, 0, w - int(i % 2), h});
  e.CreateBrush(1, 0, 0x00FF00).Select(1).Rectangle(0, 0, w, h);
  return e.Bytes(0, 0, w, h);
}

std::string ClipChainWmf(size_t n, int w, int h) {
  WmfBuilder m;
  m.SetWindowExt(w, h);
  for (size_t i = 0; i < n; ++i) m.Record(kMetaIntersectClipRect, {h, w - int(i % 2), 0, 0});
  m.CreateBrush(0, 0x00FF00).Select(0).Rectangle(0, 0, w, h);
  return m.Placeable(0, 0, int16_t(w), int16_t(h), 96);
}

std::string ClipRebuildCycles(size_t n, size_t cycles, ClipRebuild by) {
  EmfBuilder e;
  for (size_t i = 0; i < n; ++i) e.Record(kIntersectClipRect, {0, 0, 2, 2});
  for (size_t i = 0; i < cycles; ++i) {
    switch (by) {
      case ClipRebuild::kRestore:
        e.SaveDc().Record(kIntersectClipRect, {0, 0, 1, 1}).RestoreDc(-1);
        break;
      case ClipRebuild::kOffset: e.Record(kOffsetClipRgn, {int(i % 2) * 2 - 1, 0}); break;
      case ClipRebuild::kClippedText: e.ExtTextOutW(0, 0, u"", {}, kTextClipped, {0, 0}, {1, 1});
    }
  }
  e.Rectangle(0, 0, 2, 2);
  return e.Bytes(0, 0, 2, 2);
}

std::string LongLegBezier(size_t n, int w, int h) {
  constexpr int kLeg = 2000;  // flattened into the most steps whatever the raster
  std::vector<BuilderPoint> points{{0, 0}};
  for (size_t i = 1; i < n; ++i) {
    switch (i % 3) {
      case 1: points.push_back({w / 2 + kLeg, 0}); break;
      case 2: points.push_back({w / 2 - kLeg, h}); break;
      default:
        points.push_back({int32_t(i * 7919 % size_t(w)), int32_t(i * 104729 % size_t(h))});
    }
  }
  return Poly(kPolyBezier, points, w, h);
}

std::string WidePenPolyline() {
  return Poly(kPolyline16, Scattered(10000, 400, 300), 400, 300, 300);
}

std::string OneRectangle() {
  EmfBuilder e;
  e.CreateBrush(1, 0, 0x0080FF).Select(1).Rectangle(2, 2, 18, 12);
  return e.Bytes(0, 0, 20, 14);
}

const std::vector<HostileRow>& HostileRows() {
  static const std::vector<HostileRow> rows = {
      // Full fills of the largest raster: a few are a picture, two hundred are refused.
      {"4 full fills", [] { return FullFills(4); }, CORVID_OK, HostileBound::kNone},
      {"200 full fills", [] { return FullFills(200); }, CORVID_BAD_METAFILE, HostileBound::kWork},
      {"zig-zag polygon",
       [] { return Poly(kPolygon16, ZigZag(100000, kWidest, kTallest), kWidest, kTallest); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      {"wide-pen polyline", WidePenPolyline, CORVID_BAD_METAFILE, HostileBound::kWork},
      {"widened path", [] { return WidenedPath(200000); }, CORVID_BAD_METAFILE,
       HostileBound::kWork},
      // Curves flattened beyond the work, or too many points to read at all.
      {"long Bezier",
       [] { return Poly(kPolyBezier16, Scattered(999999, kWidest, kTallest), kWidest, kTallest); },
       CORVID_BAD_METAFILE, HostileBound::kWork, 0, kCurvePeak},
      {"Bezier beyond the decoded size",
       [] {
         return Poly(kPolyBezier16,
                     Scattered(kMaxPictureDecodedBytes / kDecodedPointBytes + 3, 400, 300), 400,
                     300);
       },
       CORVID_BAD_METAFILE, HostileBound::kDecoded},
      {"region of a million rectangles", [] { return Region(1100000); }, CORVID_BAD_METAFILE,
       HostileBound::kDecoded},
      // A filled polygon holds several copies of each point while it is filled and outlined:
      // counted so while reading, the copies stay within the picture's share.
      {.name = "polygon of a million points across two rows",
       .file = [] { return FlatPolygon(1000000); },
       .result = CORVID_OK,
       .bound = HostileBound::kNone,
       .peakBeyondPicture = int64_t(16) << 20},
      {"polygon beyond the decoded size",
       [] { return FlatPolygon(kMaxPictureDecodedBytes / kDecodedFilledPointBytes + 3); },
       CORVID_BAD_METAFILE, HostileBound::kDecoded},
      // A filled path holds its figure and the fill's copies beside its commands' points: the
      // fill (or the clip) charges them while reading.
      {.name = "path of 800 000 points across two rows, filled",
       .file = [] { return FlatPath(800000, kFillPath); },
       .result = CORVID_OK,
       .bound = HostileBound::kNone,
       .peakBeyondPicture = int64_t(16) << 20},
      {.name = "path of 800 000 points across two rows, the clip",
       .file = [] { return FlatPath(800000, kSelectClipPath); },
       .result = CORVID_OK,
       .bound = HostileBound::kNone,
       .peakBeyondPicture = int64_t(16) << 20},
      {"path filled beyond the decoded size",
       [] {
         return FlatPath(kMaxPictureDecodedBytes / kDecodedFilledPathPointBytes + 3, kFillPath);
       },
       CORVID_BAD_METAFILE, HostileBound::kDecoded},
      // A widened path holds four filled corners a segment: refused before its outline is
      // made when they would pass the commands' share.
      {.name = "path of 230 000 points across two rows, widened and filled",
       .file = [] { return WidenedFlatPath(230000); },
       .result = CORVID_OK,
       .bound = HostileBound::kNone,
       .peakBeyondPicture = int64_t(80) << 20},
      {.name = "path widened beyond its outline's share",
       .file = [] { return WidenedFlatPath(240000); },
       .result = CORVID_BAD_METAFILE,
       .bound = HostileBound::kWork,
       .peakBeyondPicture = int64_t(16) << 20},
      // Objects each into the lowest free slot: found at once, however many there are.
      {"many objects", [] { return ManyBrushes(100000); }, CORVID_OK, HostileBound::kNone},
      {"objects beyond the decoded size", [] { return ManyBrushes(300000); }, CORVID_BAD_METAFILE,
       HostileBound::kDecoded},
      // A U-turn with a mitred pen has no mitre tip.
      {"mitred U-turn", MitredUTurn, CORVID_OK, HostileBound::kNone},
      // Clip chains of a step per record, freed on a worker thread's stack.
      {.name = "clip chain EMF",
       .file = [] { return ClipChainEmf(268000, 10, 10); },
       .result = CORVID_OK,
       .bound = HostileBound::kNone,
       .stackBytes = kWorkerStack,
       .workAtLeast = kClipChainAtLeast},
      {.name = "clip chain WMF",
       .file = [] { return ClipChainWmf(268000, 10, 10); },
       .result = CORVID_OK,
       .bound = HostileBound::kNone,
       .stackBytes = kWorkerStack,
       .workAtLeast = kClipChainAtLeast},
      // A long clip built again at each restore, offset or clipped text.
      {"clip rebuild cycles", [] { return ClipRebuildCycles(50000, 20000, ClipRebuild::kRestore); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      {"clip offset cycles", [] { return ClipRebuildCycles(50000, 20000, ClipRebuild::kOffset); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      {"clipped text cycles",
       [] { return ClipRebuildCycles(50000, 20000, ClipRebuild::kClippedText); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      // Curves of the most steps each, on a small raster and on the largest: beyond the budget
      // refused before their points are made, within it held once.
      {"long-leg Bezier 10 x 10", [] { return LongLegBezier(22000, 10, 10); }, CORVID_OK,
       HostileBound::kNone, 0, kCurvePeak},
      {"long-leg Bezier, largest raster", [] { return LongLegBezier(60000, kWidest, kTallest); },
       CORVID_BAD_METAFILE, HostileBound::kWork, 0, kCurvePeak},
      {"long-leg Bezier, points within the budget, strokes beyond it, largest raster",
       [] { return LongLegBezier(40000, kWidest, kTallest); }, CORVID_BAD_METAFILE,
       HostileBound::kWork, 0, kCurvePeak},
      // Eight fonts selected in turn, one letter each: text charged for the glyphs it loads
      // and measures, refused within the budget and memory.
      TextRow(
          "font-thrashing WMF, 30 000 texts", [] { return FontThrashingWmf(30000); },
          CORVID_BAD_METAFILE),
      TextRow(
          "font-thrashing WMF, 120 000 texts", [] { return FontThrashingWmf(120000); },
          CORVID_BAD_METAFILE),
      TextRow(
          "font-thrashing EMF, 30 000 texts", [] { return FontThrashingEmf(30000); },
          CORVID_BAD_METAFILE),
      // Honest text: the fonts measured once, what is left is drawing, well within the budget.
      TextRow(
          "font-thrashing WMF, 200 texts", [] { return FontThrashingWmf(200); }, CORVID_OK,
          kConversionWorkLimit / 6),
      TextRow(
          "two fonts, 1 000 labels", [] { return LabelledWmf(1000); }, CORVID_OK,
          kConversionWorkLimit / 3),
      // Each kind of work near the whole budget, charged at least its measured cost, a plain
      // fill's pixel being one unit (a background fill comes first): a stretched bitmap's pixel
      // costs three, one that reads the destination five, a hatch's or pattern's two; a text
      // two gd calls, a font gd must open again seven more; a clip step 256 and each of its
      // rectangles 16. Beside each, the same kind seven times over, refused by the budget.
      Charged(
          "6 full fills", [] { return FullFills(6); }, 7 * kLargestPixels),
      Charged(
          "2 stretched bitmaps", [] { return StretchedBitmaps(2, false); }, 7 * kLargestPixels),
      Refused("7 stretched bitmaps", [] { return StretchedBitmaps(7, false); }),
      Charged(
          "1 block copy onto the destination", [] { return StretchedBitmaps(1, true); },
          6 * kLargestPixels),
      Refused("7 block copies onto the destination", [] { return StretchedBitmaps(7, true); }),
      Charged(
          "3 hatched fills", [] { return PatternFills(3, true); }, 7 * kLargestPixels),
      Refused("7 hatched fills", [] { return PatternFills(7, true); }),
      Charged(
          "3 pattern fills", [] { return PatternFills(3, false); }, 7 * kLargestPixels),
      Refused("7 pattern fills", [] { return PatternFills(7, false); }),
      Charged(
          "font-thrashing WMF, 1 500 texts", [] { return FontThrashingWmf(1500); },
          1500 * 9 * kGdTextCallWork, kTextPeak),
      Charged(
          "1 000 unknown faces", [] { return UnknownFaces(1000); }, 1000 * 9 * kGdTextCallWork,
          kTextPeak),
      Refused(
          "3 000 unknown faces", [] { return UnknownFaces(3000); }, kTextPeak),
      Charged(
          "region of 300 000 rectangles clipping 5 000 texts",
          [] { return RegionClipText(300000, 5000, 0); }, 5000 * 2 * kGdTextCallWork + 300000 * 16),
      Refused("region of 300 000 rectangles offset 3 000 times",
              [] { return RegionClipText(300000, 0, 3000); }),
      // Each kind of clip work, charged within a tenth of its cost: a step and its mask (the
      // clip chains above), a mask on a larger raster, a region's rectangles, and a chain
      // built again at each restore, clipped text, or offset (copied and moved, then built).
      Charged(
          "clip chain of 1 000 steps on 100 x 100", [] { return ClipChainEmf(1000, 100, 100); },
          1000 * ClipStepAtLeast(100, 100)),
      Charged(
          "clip region of 300 000 rectangles of no height", [] { return FlatRegion(300000); },
          300000 * (16 + 5)),
      Charged(
          "1 000-step clip built again at 100 restores",
          [] { return ClipRebuildCycles(1000, 100, ClipRebuild::kRestore); },
          100 * 1000 * ClipStepAtLeast(2, 2)),
      Charged(
          "1 000-step clip built again for 100 clipped texts",
          [] { return ClipRebuildCycles(1000, 100, ClipRebuild::kClippedText); },
          100 * 1000 * ClipStepAtLeast(2, 2)),
      Charged(
          "1 000-step clip offset 100 times",
          [] { return ClipRebuildCycles(1000, 100, ClipRebuild::kOffset); },
          100 * 1000 * (256 + 16 + 5 + ClipStepAtLeast(2, 2))),
      Refused("wide flat pen on a 30 001-point curve",
              [] { return WideFlatPenCurve(30001, 4000, 2000, 60); }),
      Refused("dashes of a pen 1 000 wide on 5 000 lines",
              [] { return DashedLines(5000, 2000, 1000, 1000, 1); }),
      Refused("900 000-point path stroked and filled",
              [] { return LongPathStrokedAndFilled(900000, 4000, 2000); }),
      // Lines one to three pixels wide over the largest raster, charged each step along them,
      // and each segment handed on (drawn, or clipped away outside the raster).
      Charged(
          "1 750 random points as one EMF polyline", [] { return RandomPolyline(1750, 1, false); },
          kLargestPixels + LineWork(RandomPoints(1750, kWidest, kTallest), 1, false)),
      Refused("25 000 random points as one EMF polyline",
              [] { return RandomPolyline(25000, 1, false); }),
      Charged(
          "1 750 random points as one WMF polyline", [] { return RandomPolyline(1750, 1, true); },
          kLargestPixels + LineWork(RandomPoints(1750, kWidest, kTallest), 1, false)),
      Refused("32 000 random points as one WMF polyline",
              [] { return RandomPolyline(32000, 1, true); }),
      Charged(
          "2-pixel pen on 1 500 random points", [] { return RandomPolyline(1500, 2, false); },
          kLargestPixels + LineWork(RandomPoints(1500, kWidest, kTallest), 2, false)),
      Refused("2-pixel pen on 30 000 random points",
              [] { return RandomPolyline(30000, 2, false); }),
      Charged(
          "4 800 steep 2-point lines", [] { return SteepLines(4800, 1); },
          kLargestPixels + LineWork(SteepEnds(4800), 1, true)),
      Refused("100 000 steep 2-point lines", [] { return SteepLines(100000, 1); }),
      Charged(
          "3-pixel pen on 880 steep lines", [] { return SteepLines(880, 3); },
          kLargestPixels + 880 * uint64_t(kTallest) * kWideLineRowWork),
      Refused("3-pixel pen on 16 000 steep lines", [] { return SteepLines(16000, 3); }),
      Charged(
          "POLYDRAW16 of 3 M points outside the raster",
          [] { return PolyDrawLines(3000000, 20000, 10000, 10000, 10000); },
          kLargestPixels + 3000000 * kSegmentWork),
      Refused("POLYDRAW16 of 3 M points in short lines",
              [] { return PolyDrawLines(3000000, 0, 0, 30, 30); }),
      Charged(
          "user-style dashes of a 1-pixel pen on 240 lines",
          [] { return DashedLines(240, kWidest, kTallest, 1, 3); }, kLargestPixels),
      Refused("user-style dashes of a 1-pixel pen on 5 000 lines",
              [] { return DashedLines(5000, kWidest, kTallest, 1, 3); }),
  };
  return rows;
}

namespace {

struct ConvertJob {
  const std::string* path;
  const std::string* gif;
  HostileAnswer answer;
};

void* RunConversion(void* arg) {
  auto* job = static_cast<ConvertJob*>(arg);
  job->answer.result = Corvid(job->path->c_str(), job->gif->c_str(), 100, 100);
  const ConversionCost cost = LastConversionCost();  // the calling thread's
  job->answer.work = cost.work;
  job->answer.decodedBytes = cost.decodedBytes;
  return nullptr;
}

}  // namespace

HostileAnswer ConvertHostile(const HostileRow& row, const std::string& path,
                             const std::string& gif) {
  ConvertJob job{&path, &gif, {}};
  if (row.stackBytes == 0) {
    RunConversion(&job);
    return job.answer;
  }
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, row.stackBytes);
  pthread_t thread;
  if (pthread_create(&thread, &attr, RunConversion, &job) == 0) pthread_join(thread, nullptr);
  else job.answer.result = INT32_MIN;  // no thread: no answer
  pthread_attr_destroy(&attr);
  return job.answer;
}
