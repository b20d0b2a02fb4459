#include "tests/gifconv/hostile_pictures.h"

#include <pthread.h>

#include <utility>

#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "platform/gdi/record_decoding.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/hostile_text_files.h"

namespace {

constexpr uint32_t kPolyBezier = 2, kRectangle = 43, kPolyline16 = 87, kPolygon16 = 86;
constexpr uint32_t kPolyBezier16 = 85, kIntersectClipRect = 30, kOffsetClipRgn = 26;
constexpr uint32_t kTextClipped = 4;
constexpr uint32_t kBeginPath = 59, kEndPath = 60, kFillPath = 62, kWidenPath = 66;
constexpr uint32_t kExtCreatePen = 95, kFillRgn = 71;
constexpr uint32_t kBlackBrush = 0x80000004;
constexpr uint16_t kMetaIntersectClipRect = 0x0416;
constexpr size_t kWorkerStack = size_t(2) << 20;
// A curve's points are held once: 16 bytes each, at most 64 MB within the budget.
constexpr int64_t kCurvePeak = int64_t(80) << 20;
// Text beyond its picture: a few megabytes of raster, fonts and kept measurements.
constexpr int64_t kTextPeak = int64_t(16) << 20;
// The pictures as the largest raster holds them.
constexpr int kWidest = 16384, kTallest = 2048;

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

std::string WidenedPath(size_t n) {
  EmfBuilder e;
  GeometricPen(e, 9, false).Record(kBeginPath, {});
  e.Poly(kPolyline16, Scattered(n, 400, 300)).Record(kEndPath, {}).Record(kWidenPath, {});
  return e.Record(kFillPath, {0, 0, 400, 300}).Bytes(0, 0, 400, 300);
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
      // Objects each into the lowest free slot: found at once, however many there are.
      {"many objects", [] { return ManyBrushes(100000); }, CORVID_OK, HostileBound::kNone},
      {"objects beyond the decoded size", [] { return ManyBrushes(300000); },
       CORVID_BAD_METAFILE, HostileBound::kDecoded},
      // A U-turn with a mitred pen has no mitre tip.
      {"mitred U-turn", MitredUTurn, CORVID_OK, HostileBound::kNone},
      // Clip chains of a step per record, freed on a worker thread's stack.
      {"clip chain EMF", [] { return ClipChainEmf(268000, 10, 10); }, CORVID_OK,
       HostileBound::kNone, kWorkerStack},
      {"clip chain WMF", [] { return ClipChainWmf(268000, 10, 10); }, CORVID_OK,
       HostileBound::kNone, kWorkerStack},
      // A long clip built again at each restore, offset or clipped text.
      {"clip rebuild cycles",
       [] { return ClipRebuildCycles(50000, 20000, ClipRebuild::kRestore); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      {"clip offset cycles", [] { return ClipRebuildCycles(50000, 20000, ClipRebuild::kOffset); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      {"clipped text cycles",
       [] { return ClipRebuildCycles(50000, 20000, ClipRebuild::kClippedText); },
       CORVID_BAD_METAFILE, HostileBound::kWork},
      // Curves of the most steps each, on a small raster and on the largest: beyond the budget
      // refused before their points are made, within it held once.
      {"long-leg Bezier 10 x 10", [] { return LongLegBezier(48000, 10, 10); }, CORVID_OK,
       HostileBound::kNone, 0, kCurvePeak},
      {"long-leg Bezier, largest raster",
       [] { return LongLegBezier(60000, kWidest, kTallest); }, CORVID_BAD_METAFILE,
       HostileBound::kWork, 0, kCurvePeak},
      {"long-leg Bezier, points within the budget, strokes beyond it, largest raster",
       [] { return LongLegBezier(40000, kWidest, kTallest); }, CORVID_BAD_METAFILE,
       HostileBound::kWork, 0, kCurvePeak},
      // Eight fonts selected in turn, one letter each: text charged for the glyphs it loads
      // and measures, refused within the budget and memory.
      TextRow("font-thrashing WMF, 30 000 texts", [] { return FontThrashingWmf(30000); },
              CORVID_BAD_METAFILE),
      TextRow("font-thrashing WMF, 120 000 texts", [] { return FontThrashingWmf(120000); },
              CORVID_BAD_METAFILE),
      TextRow("font-thrashing EMF, 30 000 texts", [] { return FontThrashingEmf(30000); },
              CORVID_BAD_METAFILE),
      // Honest text: the fonts measured once, what is left is drawing, well within the budget.
      TextRow("font-thrashing WMF, 200 texts", [] { return FontThrashingWmf(200); }, CORVID_OK,
              kConversionWorkLimit / 8),
      TextRow("two fonts, 1 000 labels", [] { return LabelledWmf(1000); }, CORVID_OK,
              kConversionWorkLimit / 4),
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
