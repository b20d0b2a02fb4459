// Hostile pictures, made here: a few kilobytes that would keep a conversion busy for minutes, or
// a few megabytes that would decode into gigabytes. Each gets its answer from a bounded amount of
// work and memory, checked by the conversion's own counters (not the clock); a good conversion
// in another thread meanwhile gives the GIF it gives alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "platform/gdi/record_decoding.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr uint32_t kRectangle = 43, kPolyline16 = 87, kPolygon16 = 86, kPolyBezier16 = 85;
constexpr uint32_t kBeginPath = 59, kEndPath = 60, kFillPath = 62, kWidenPath = 66;
constexpr uint32_t kExtCreatePen = 95, kFillRgn = 71;
constexpr uint32_t kBlackBrush = 0x80000004;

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
  for (int i = 0; i < n; ++i) e.Rectangle(0, 0, 16384, 2048);
  return e.Bytes(0, 0, 16384, 2048);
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

// How a picture must be answered: by the conversion's result, and by which bound stopped it.
enum class Bound { kNone, kWork, kDecoded };

struct HostileCase {
  const char* name;
  std::function<std::string()> file;
  int32_t result;
  Bound bound;
};

}  // namespace

TEST(HostileFiles, EachIsAnsweredWithinTheWorkAndDecodedBounds) {
  const std::vector<HostileCase> cases = {
      // Full fills of the largest raster: a few are a picture, two hundred are refused.
      {"4 full fills", [] { return FullFills(4); }, CORVID_OK, Bound::kNone},
      {"200 full fills", [] { return FullFills(200); }, CORVID_BAD_METAFILE, Bound::kWork},
      {"zig-zag polygon", [] { return Poly(kPolygon16, ZigZag(100000, 16384, 2048), 16384, 2048); },
       CORVID_BAD_METAFILE, Bound::kWork},
      {"wide-pen polyline",
       [] { return Poly(kPolyline16, Scattered(10000, 400, 300), 400, 300, 300); },
       CORVID_BAD_METAFILE, Bound::kWork},
      {"widened path", [] { return WidenedPath(200000); }, CORVID_BAD_METAFILE, Bound::kWork},
      // Curves flattened beyond the work, or too many points to read at all.
      {"long Bezier",
       [] { return Poly(kPolyBezier16, Scattered(999999, 16384, 2048), 16384, 2048); },
       CORVID_BAD_METAFILE, Bound::kWork},
      {"Bezier beyond the decoded size",
       [] {
         return Poly(kPolyBezier16,
                     Scattered(kMaxPictureDecodedBytes / kDecodedPointBytes + 3, 400, 300), 400,
                     300);
       },
       CORVID_BAD_METAFILE, Bound::kDecoded},
      {"region of a million rectangles", [] { return Region(1100000); }, CORVID_BAD_METAFILE,
       Bound::kDecoded},
      // Objects each into the lowest free slot: found at once, however many there are.
      {"many objects", [] { return ManyBrushes(100000); }, CORVID_OK, Bound::kNone},
      {"objects beyond the decoded size", [] { return ManyBrushes(300000); }, CORVID_BAD_METAFILE,
       Bound::kDecoded},
      // A U-turn with a mitred pen has no mitre tip.
      {"mitred U-turn",
       [] {
         EmfBuilder e;
         GeometricPen(e, 10, true).Poly(kPolyline16, {{10, 50}, {150, 50}, {10, 50}});
         return e.Bytes(0, 0, 200, 100);
       },
       CORVID_OK, Bound::kNone},
  };
  ScratchFolder dir;
  const std::string gif = dir.File("out.gif");
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("in");
    WriteAll(path, c.file());
    EXPECT_EQ(Corvid(path.c_str(), gif.c_str(), 100, 100), c.result);
    const ConversionCost cost = LastConversionCost();
    EXPECT_LE(cost.work, kConversionWorkLimit);
    EXPECT_LE(cost.decodedBytes, kMaxPictureDecodedBytes);
    switch (c.bound) {
      case Bound::kNone: break;
      // Played until the budget was spent.
      case Bound::kWork: EXPECT_GT(cost.work, kConversionWorkLimit / 2); break;
      // Refused while reading: nothing played.
      case Bound::kDecoded: EXPECT_EQ(cost.work, 0u); break;
    }
  }
}

TEST(HostileFiles, WidePenPolylineHandleIsRefusedToo) {
  ScratchFolder dir;
  const std::string emf = Poly(kPolyline16, Scattered(10000, 400, 300), 400, 300, 300);
  const CorvidHandle picture{CORVID_OBJ_ENHMETAFILE, emf.data(), emf.size()};
  const CorvidRect target{0, 0, 400, 300};
  EXPECT_EQ(CorvidPic(&picture, dir.File("out.gif").c_str(), &target, 0, 0), CORVID_BAD_METAFILE);
  EXPECT_GT(LastConversionCost().work, kConversionWorkLimit / 2);
}

// A placeable header that claims far more than the limit, in a sparse file that holds it: the
// file is refused before its records are read.
TEST(HostileFiles, LyingPlaceableHeaderIsRefusedUnread) {
  ScratchFolder dir;
  WmfBuilder w;
  w.SetBkMode(2).Rectangle(1, 1, 20, 20).LineTo(30, 30);
  const std::string wmf = w.Placeable(0, 0, 40, 30, 96);
  for (const uint32_t words : {uint32_t(1) << 29, uint32_t(0xFFFFFFFF)}) {
    std::string file = wmf;
    for (int i = 0; i < 4; ++i) file[22 + 6 + size_t(i)] = char(words >> (8 * i) & 0xFF);
    const std::string path = dir.File("lying.wmf");
    WriteAll(path, file);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(22) + off_t(words) * 2 + 2), 0);
    ::close(fd);
    EXPECT_EQ(Corvid(path.c_str(), dir.File("out.gif").c_str(), 100, 100), CORVID_BAD_METAFILE)
        << words;
  }
}

// While one thread's conversions are refused at the end of their budget, another thread's good
// conversion comes through each time with the GIF it gives alone.
TEST(HostileFiles, GoodConversionBesideAHostileOneGivesItsOwnGif) {
  ScratchFolder dir;
  const std::string hostile = dir.File("hostile.emf"), good = dir.File("good.emf");
  WriteAll(hostile, Poly(kPolyline16, Scattered(10000, 400, 300), 400, 300, 300));
  EmfBuilder e;
  e.CreatePen(1, 0, 3, 0xFF0000).Select(1).Ellipse(5, 5, 60, 40).LineTo(70, 50);
  WriteAll(good, e.Bytes(0, 0, 80, 60));
  const std::string alone = dir.File("alone.gif");
  ASSERT_EQ(Corvid(good.c_str(), alone.c_str(), 100, 100), CORVID_OK);
  const std::string expected = ReadAll(alone);

  constexpr int kRounds = 3;
  int hostileWrong = 0;
  std::thread other([&] {
    for (int i = 0; i < kRounds; ++i)
      if (Corvid(hostile.c_str(), dir.File("hostile.gif").c_str(), 100, 100) != CORVID_BAD_METAFILE)
        ++hostileWrong;
  });
  int goodWrong = 0;
  const std::string gif = dir.File("good.gif");
  for (int i = 0; i < kRounds; ++i)
    if (Corvid(good.c_str(), gif.c_str(), 100, 100) != CORVID_OK || ReadAll(gif) != expected)
      ++goodWrong;
  other.join();
  EXPECT_EQ(hostileWrong, 0);
  EXPECT_EQ(goodWrong, 0);
}
