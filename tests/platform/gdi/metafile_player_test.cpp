/*
 * Builds Windows and enhanced metafiles in memory with the test builders, reads them back with
 * ReadWindowsMetafile or ReadEnhancedMetafile, plays each picture with PlayMetafile from a fresh
 * MetafilePlaybackState into a RecordingDevice, and compares the device's logged calls, filtered
 * by a prefix, with expected lines. The cases cover mapping modes and extents, the object table
 * with saved states and stock objects, text alignment and character sets, world transforms, and
 * the same drawing given in both formats. Allocation totals taken around playback bound how often
 * long point lists are copied. The last test checks that reading refuses a path too costly to
 * fill.
 */
#include "platform/gdi/metafile_player.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/ink_bounds_device.h"
#include "platform/gdi/record_decoding.h"
#include "platform/gdi/recording_device.h"
#include "platform/gdi/wmf_reader.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/metafile_builder.h"

namespace {

// A view over the string's bytes, not a copy of them, so the string must outlive every use of the
// span; this is why callers keep the bytes in a named local.
std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The device calls of a Windows metafile played from the default state.
std::vector<std::string> PlayWmf(const WmfBuilder& b, const std::string& prefix) {
  // Held in a local so the span given to the reader stays valid while it reads.
  const std::string bytes = b.Standard();
  const auto picture = ReadWindowsMetafile(Span(bytes));
  EXPECT_TRUE(picture);
  RecordingDevice device;
  MetafilePlaybackState state;
  // When the read fails, the expectation above reports it, playback is skipped, and the empty
  // device's log makes the caller's comparison fail too.
  if (picture) PlayMetafile(*picture, state, device);
  return device.Calls(prefix);
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(MetafilePlayer, MapModesOriginsAndExtents) {
  struct Case {
    const char* name;
    WmfBuilder b;
    const char* expected;
  };
  // Anisotropic, traced: x (10 - 10) * 100/200 + 5 = 5 and (30 - 10) / 2 + 5 = 15; y 20 * -50/100
  // + 60 = 50 and 40 * -1/2 + 60 = 40, logged top first as 5 40 15 50. Isotropic takes the smaller
  // magnitude, 1/2, on both axes but keeps the viewport's signs, giving 5 -20 15 -10.
  Case cases[] = {
      {"text", WmfBuilder(), "Rectangle 10 20 30 40"},
      {"anisotropic", WmfBuilder().SetMapMode(8).SetWindowOrg(10, 0).SetWindowExt(200, 100)
                          .SetViewportExt(100, -50).SetViewportOrg(5, 60),
       "Rectangle 5 40 15 50"},
      {"isotropic keeps the smaller scale",
       WmfBuilder().SetMapMode(7).SetWindowExt(100, 100).SetViewportExt(200, -50),
       "Rectangle 5 -20 15 -10"},
      {"low metric: 0.1 mm, Y upward", WmfBuilder().SetMapMode(2), "Rectangle 4 -15 11 -8"},
      {"extents do not count in fixed modes",
       WmfBuilder().SetMapMode(6).SetWindowExt(1, 1).SetViewportExt(1000, 1000),
       "Rectangle 1 -3 2 -1"},
      {"zero extents are refused",
       WmfBuilder().SetMapMode(8).SetWindowExt(0, 5).SetViewportExt(2, 2),
       "Rectangle 20 40 60 80"},
  };
  // With the zero window extent refused, only the viewport extent (2, 2) takes effect and doubles
  // each coordinate, so 10 20 30 40 becomes 20 40 60 80. The low metric case turns each unit into
  // a bit over a third of a pixel, rounded, with Y negated.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Appended after the mapping records, so the rectangle is played under the state they set.
    c.b.Rectangle(10, 20, 30, 40);
    EXPECT_EQ(PlayWmf(c.b, "Rectangle"), Lines{c.expected});
  }
}

TEST(MetafilePlayer, ObjectTableSavedStatesAndStockObjects) {
  WmfBuilder b;
  b.CreatePen(0, 2, 0x0000FF).CreatePen(0, 3, 0x00FF00).CreatePen(5, 0, 0);  // slots 0, 1, 2
  // The first LineTo after Select(1) logs the width 4 pen, so selecting slot 1 before deleting it
  // does not keep the old pen there.
  b.Select(1).Delete(1).CreatePen(0, 4, 0xFF0000);  // the new pen takes slot 1
  b.Select(0).LineTo(1, 1).Select(1).LineTo(2, 2).Select(2).LineTo(3, 3);
  // RestoreDc(-2) goes back two saves, to the state saved while slot 0 was selected, so the fourth
  // line uses the width 2 pen again rather than the null pen selected just before.
  b.Select(0).SaveDc().Select(1).SaveDc().Select(2).RestoreDc(-2).LineTo(4, 4);
  b.RestoreDc(5).Delete(0).Select(0).LineTo(5, 5);  // out of range and deleted: no change
  // The five Pen entries line up with the five LineTo calls, one for each line drawn.
  EXPECT_EQ(PlayWmf(b, "Pen"),
            (Lines{"Pen 2 #0000FF", "Pen 4 #FF0000", "Pen null", "Pen 2 #0000FF",
                   "Pen 2 #0000FF"}));

  EmfBuilder e;
  // Handles with the high bit set name stock objects rather than table slots; the expected lines
  // show the first giving a null pen that stays for the rectangle and the ellipse, and the other
  // two setting a hollow and a black brush.
  e.CreatePen(3, 0, 5, 0x123456).Select(3).LineTo(1, 1).Select(0x80000008).LineTo(2, 2);
  e.Select(0x80000005).Rectangle(0, 0, 4, 4).Select(0x80000004).Ellipse(0, 0, 4, 4);
  const std::string bytes = e.Bytes(0, 0, 10, 10);
  const auto picture = ReadEnhancedMetafile(Span(bytes));
  ASSERT_TRUE(picture);
  RecordingDevice device;
  MetafilePlaybackState state;
  PlayMetafile(*picture, state, device, FrameOntoRect(*picture, 0, 0, 10, 10));
  EXPECT_EQ(device.Calls("Pen"), (Lines{"Pen 5 #123456", "Pen null", "Pen null", "Pen null"}));
  EXPECT_EQ(device.Calls("Brush"), (Lines{"Brush hollow", "Brush #000000"}));
}

TEST(MetafilePlayer, TextAlignmentCurrentPositionAndOpaqueBackground) {
  // The recording device's cells: half the height wide per character, ascent 4/5 of 20 = 16.
  struct Case {
    const char* name;
    int align;
    Lines expected;
  };
  // Worked with height 20: "ab" is 20 wide, the ascent is 16, the descent 4, and the logged y is
  // the baseline. Top left gives 50 + 16 = 66; bottom right gives 50 - 4 = 46 and x 100 - 20 = 80;
  // centre gives x 100 - 10 = 90. Updating the current position ignores TextOut's own point, draws
  // at the MoveTo point (7, 8) and moves it 20 right, where the ExtTextOut then lands.
  const Case cases[] = {
      {"top left (the default)", 0, {"Text 100 66 ab"}},
      {"baseline", 24, {"Text 100 50 ab"}},
      {"bottom right", 8 | 2, {"Text 80 46 ab"}},
      {"centre", 6 | 24, {"Text 90 50 ab"}},
      {"update the current position", 1 | 24, {"Text 7 8 ab", "Text 27 8 ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder b;
    b.CreateFont(20, 0, 400, false, false, "Arial").Select(0).SetBkMode(1).MoveTo(7, 8);
    b.SetTextAlign(c.align).TextOut(100, 50, "ab");
    // Only the case that updates the current position draws a second time, to show where the first
    // text left it.
    if (c.align & 1) b.ExtTextOut(0, 0, "ab");
    EXPECT_EQ(PlayWmf(b, "Text "), c.expected);
  }
  // The background mode is left at its default, so the text gets a FillRect in the background
  // colour: the height -20 keeps 16 above and 4 below the baseline at 30, giving 14 to 34, and the
  // two cells span 10 to 30.
  WmfBuilder opaque;
  opaque.CreateFont(-20, 0, 700, true, false, "Symbol").Select(0).SetBkColor(0x00FFFF);
  opaque.SetTextAlign(24).TextOut(10, 30, "xy");
  EXPECT_EQ(PlayWmf(opaque, "FillRect"), Lines{"FillRect 10 14 30 34 #00FFFF"});
  // The Font line gives face, recorded height, width and weight, with i marking italic.
  EXPECT_EQ(PlayWmf(opaque, "Font"), Lines{"Font Symbol -20 0 700 i"});
}

// The same records in both formats give the same device calls.
TEST(MetafilePlayer, BothFormatsDecodeEveryDrawingRecord) {
  const std::vector<BuilderPoint> tri{{1, 2}, {30, 4}, {5, 40}};
  WmfBuilder w;
  // Window extent 100 and viewport extent 200 double each coordinate and the viewport origin adds
  // 1: the triangle's (1, 2) becomes (3, 5) and (30, 4) becomes (61, 9).
  w.SetMapMode(8).SetWindowExt(100, 100).SetViewportExt(200, 200).SetViewportOrg(1, 1);
  w.SetPolyFillMode(2).SetTextColor(0x0000FF).SetBkMode(1).CreateBrush(0, 0x00FF00).Select(0);
  w.Polyline(tri).PolyPolygon({tri, {{7, 7}, {9, 9}, {7, 9}}}).RoundRect(1, 2, 30, 40, 6, 8);
  // The viewport origin changed after SaveDc is undone by RestoreDc(-1), so the line to (2, 3)
  // ends at 2 * 2 + 1 = 5, 2 * 3 + 1 = 7.
  w.SetPixel(3, 4, 0x123456).SaveDc().SetViewportOrg(50, 50).RestoreDc(-1).MoveTo(1, 1);
  w.LineTo(2, 3).SetTextAlign(24).ExtTextOut(10, 20, "Hi");
  EmfBuilder e;
  e.SetMapMode(8).SetWindowExt(100, 100).SetViewportExt(200, 200).SetViewportOrg(1, 1);
  // Raw records with numbered types stand where the Windows builder has named calls, in the same
  // order, so the two logs can be compared whole.
  e.Record(19, {2}).SetTextColor(0x0000FF).SetBkMode(1).CreateBrush(1, 0, 0x00FF00).Select(1);
  e.Poly(87, tri).PolyPolygon16({tri, {{7, 7}, {9, 9}, {7, 9}}});
  e.Record(44, {1, 2, 30, 40, 6, 8});
  e.SetPixel(3, 4, 0x123456).SaveDc().SetViewportOrg(50, 50).RestoreDc(-1).MoveTo(1, 1);
  e.LineTo(2, 3).SetTextAlign(24).ExtTextOutW(10, 20, u"Hi");

  const std::string wmf = w.Standard(), emf = e.Bytes(0, 0, 100, 100);
  const auto a = ReadWindowsMetafile(Span(wmf));
  const auto b = ReadEnhancedMetafile(Span(emf));
  ASSERT_TRUE(a && b);
  RecordingDevice da, db;
  MetafilePlaybackState sa, sb;
  PlayMetafile(*a, sa, da);
  PlayMetafile(*b, sb, db);  // the frame is not used: played as it stands
  EXPECT_EQ(da.log, db.log);
  EXPECT_EQ(da.Calls("Polyline"), Lines{"Polyline 3: 3 5 61 9 11 81"});
  // PolyPolygon reaches the device as one Polygon call for each polygon.
  EXPECT_EQ(da.Count("Polygon"), 2u);
  // The corner sizes are scaled too: 6 and 8 become 12 and 16.
  EXPECT_EQ(da.Calls("RoundRect"), Lines{"RoundRect 3 5 61 81 12 16"});
  EXPECT_EQ(da.Calls("Pixel"), Lines{"Pixel 7 9 #123456"});
  EXPECT_EQ(da.Calls("LineTo"), Lines{"LineTo 5 7"});
  EXPECT_EQ(da.Calls("Text "), Lines{"Text 21 41 Hi"});
}

// 8-bit text is read in its font's character set; wide text as it is, with its advances.
TEST(MetafilePlayer, TextByCharacterSetAndAdvances) {
  struct Case {
    const char* name;
    uint8_t charset;
    std::string bytes;
    const char* expected;  // UTF-8
  };
  const Case cases[] = {
      {"Western: the device's own code", 0, "\xe4", "\xe4"},
      {"Eastern Europe", 238, "\x9a\xb9", "\xc5\xa1\xc4\x85"},  // š ą
      {"Cyrillic", 204, "\xc6", "\xd0\x96"},                 // Ж
      {"Greek", 161, "\xe4\xed", "\xce\xb4\xce\xbd"},        // δ ν
      {"Turkish", 162, "\xf0", "\xc4\x9f"},                  // ğ
      {"Hebrew", 177, "\xe0", "\xd7\x90"},                   // א
      {"Arabic", 178, "\xc7", "\xd8\xa7"},                   // ا
      {"Baltic", 186, "\xe0", "\xc4\x85"},                   // ą
      {"Vietnamese", 163, "\xd0", "\xc4\x90"},               // Đ
      {"Symbol: byte codes as they are", 2, "ab", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder b;
    // Only character set 2 gets the Symbol face; every other case uses Arial with its character
    // set, which decides how the 8-bit bytes become UTF-8.
    b.CreateFont(20, 0, 400, false, false, c.charset == 2 ? "Symbol" : "Arial", c.charset);
    b.Select(0).SetBkMode(1).SetTextAlign(24).TextOut(10, 50, c.bytes);
    EXPECT_EQ(PlayWmf(b, "Text "), Lines{std::string("Text 10 50 ") + c.expected});
  }
  EmfBuilder e;
  // The advances 7 and 9 reach the device unchanged as an Advances call; the second string, given
  // none, logs no Advances line.
  e.SetBkMode(1).SetTextAlign(24).ExtTextOutW(10, 50, u"\u03b4\u03bd", {7, 9});
  e.ExtTextOutW(10, 80, u"\uf061");  // a symbol font's private code: its byte
  const std::string bytes = e.Bytes(0, 0, 100, 100);
  const auto picture = ReadEnhancedMetafile(Span(bytes));
  ASSERT_TRUE(picture);
  RecordingDevice device;
  MetafilePlaybackState state;
  PlayMetafile(*picture, state, device);
  EXPECT_EQ(device.Calls("Text "), (Lines{"Text 10 50 \xce\xb4\xce\xbd", "Text 10 80 a"}));
  EXPECT_EQ(device.Calls("Advances"), Lines{"Advances 7 9"});
}

// Window and viewport offsets and scales, and the world transform, move the points.
TEST(MetafilePlayer, OffsetsScalesAndWorldTransforms) {
  // Each case appends the same rectangle, so only the transform records before it differ; a failed
  // read leaves the device's log empty.
  auto played = [](EmfBuilder& e) {
    e.Rectangle(10, 20, 30, 40);
    const std::string bytes = e.Bytes(0, 0, 100, 100);
    const auto picture = ReadEnhancedMetafile(Span(bytes));
    RecordingDevice device;
    MetafilePlaybackState state;
    if (picture) PlayMetafile(*picture, state, device);
    return device.Calls("Rectangle");
  };
  // Transform records carry floats as their 32-bit patterns, widened here to fit the builder's
  // int64 fields.
  auto bits = [](float f) { return int64_t(std::bit_cast<uint32_t>(f)); };
  struct Case {
    const char* name;
    EmfBuilder b;
    const char* expected;
  };
  // Traced: scaling the viewport by 3/2 and 1/2 turns 10 20 30 40 into 15 10 45 20. Scaling the
  // world by 2 and adding the move on the right gives x 2 * 10 + 5 = 25; on the left the move
  // comes first, giving 2 * (10 + 5) = 30. A zero denominator or an all-zero matrix leaves the
  // rectangle as drawn.
  Case cases[] = {
      {"viewport scaled by 3/2 and 1/2",
       EmfBuilder().SetMapMode(8).SetWindowExt(100, 100).SetViewportExt(100, 100)
           .Record(31, {3, 2, 1, 2}),
       "Rectangle 15 10 45 20"},
      {"scaling by a zero denominator is refused",
       EmfBuilder().SetMapMode(8).Record(32, {1, 0, 1, 0}), "Rectangle 10 20 30 40"},
      {"world scaled twice, then moved (right multiplication)",
       EmfBuilder().Record(35, {bits(2), 0, 0, bits(2), 0, 0})
           .Record(36, {bits(1), 0, 0, bits(1), bits(5), bits(0), 3}),
       "Rectangle 25 40 65 80"},
      {"moved, then scaled (left multiplication)",
       EmfBuilder().Record(35, {bits(2), 0, 0, bits(2), 0, 0})
           .Record(36, {bits(1), 0, 0, bits(1), bits(5), bits(0), 2}),
       "Rectangle 30 40 70 80"},
      {"a singular transform is refused", EmfBuilder().Record(35, {0, 0, 0, 0, 0, 0}),
       "Rectangle 10 20 30 40"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(played(c.b), Lines{c.expected});
  }
}

// A long line from the current position, played: its points are moved through the drawing,
// not copied (the heap carries them a bounded number of times).
TEST(MetafilePlayer, ALongLineIsNotCopiedOnItsWay) {
  // Enough points that one extra copy of them stands out clearly in the allocation total.
  constexpr int kPoints = 16000;
  std::vector<BuilderPoint> points;
  // The points stay within the 2000 by 1500 frame given to Bytes.
  for (int i = 0; i < kPoints; ++i) points.push_back({i % 2000, (i * 7) % 1500});
  EmfBuilder e;
  e.CreatePen(1, 0, 3, 0xFF0000).Select(1).MoveTo(0, 0).Poly(89, points);
  const std::string bytes = e.Bytes(0, 0, 2000, 1500);
  const auto picture = ReadEnhancedMetafile(Span(bytes));
  ASSERT_TRUE(picture);
  RecordingDevice measure;
  // The recording device is handed to InkBoundsDevice, which is what gets played into; the count
  // covers only the PlayMetafile call, after the picture has been read.
  InkBoundsDevice device(&measure);
  MetafilePlaybackState state;
  const int64_t before = AllocatedTotal();
  PlayMetafile(*picture, state, device);
  const int64_t moved = AllocatedTotal() - before;
  // The device points as they grow (about twice their size) and the whole-pixel pieces; one
  // more copy of the points would pass the bound.
  EXPECT_LE(moved, int64_t(kPoints * sizeof(DPoint) * 13 / 4));
}

TEST(MetafilePlayer, PolyDrawMovesInARowDrawFromTheLastAndHoldNoFigureEach) {
  // Types: 6 move to, 2 line to, 3 line to closing the figure.
  auto polyDraw = [](const std::vector<BuilderPoint>& points, const std::vector<uint8_t>& types) {
    // The record body: four zero 32-bit values, the point count, each point as two 16-bit values,
    // one type byte for each point, then zero bytes up to a multiple of four.
    Bytes b;
    b.U32(0).U32(0).U32(0).U32(0).U32(uint32_t(points.size()));
    for (const BuilderPoint& p : points) b.U16(uint16_t(p.x)).U16(uint16_t(p.y));
    for (uint8_t t : types) b.U8(t);
    while (b.str().size() % 4) b.U8(0);
    return b.str();
  };
  auto play = [](const std::string& bytes) {
    const auto picture = ReadEnhancedMetafile(Span(bytes));
    EXPECT_TRUE(picture);
    RecordingDevice device;
    MetafilePlaybackState state;
    if (picture) PlayMetafile(*picture, state, device);
    return device.Calls("Poly");
  };
  EmfBuilder e;
  // Traced: after MoveTo(1, 1) the moves to 2 and 3 draw nothing and the line to 4 starts from the
  // last move, 3; then a move to 5, a line to 6 and a line to 7 that closes back to 5; the
  // trailing moves to 8 and 9 leave no figure.
  e.MoveTo(1, 1).RawRecord(
      92, polyDraw({{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}},
                   {6, 6, 2, 6, 2, 3, 6, 6}));
  EXPECT_EQ(play(e.Bytes(0, 0, 10, 10)),
            (Lines{"Polyline 2: 3 3 4 4", "Polyline 4: 5 5 6 6 7 7 5 5"}));

  // A million moves hold no figure of their own.
  std::vector<BuilderPoint> points(1000000, {3, 4});
  EmfBuilder many;
  // Every type is a move, so a million points must play with under 1 MiB allocated and no Poly
  // call.
  many.RawRecord(92, polyDraw(points, std::vector<uint8_t>(points.size(), 6)));
  const std::string bytes = many.Bytes(0, 0, 10, 10);
  const auto picture = ReadEnhancedMetafile(Span(bytes));
  ASSERT_TRUE(picture);
  RecordingDevice device;
  MetafilePlaybackState state;
  const int64_t before = AllocatedTotal();
  PlayMetafile(*picture, state, device);
  EXPECT_LT(AllocatedTotal() - before, int64_t(1) << 20);
  EXPECT_TRUE(device.Calls("Poly").empty());
}

TEST(MetafilePlayer, APathIsChargedItsFilledPointsWhenFilledOrMadeTheClipOnly) {
  enum : uint32_t {
    kBegin = 59,
    kEnd = 60,
    kFill = 62,
    kStrokeAndFill = 63,
    kStroke = 64,
    kClip = 67,
    kAbort = 68,
    kPolyline16 = 87
  };
  // Too many points to fill within the picture's share, few enough to hold as plain points.
  std::vector<BuilderPoint> points;
  // Three points more than the decoding share allows for filled path points, so filling them
  // overruns it while plain polyline points still fit.
  for (uint64_t i = 0; i < kMaxPictureDecodedBytes / kDecodedFilledPathPointBytes + 3; ++i)
    points.push_back({int(i % 400), int(i % 2)});
  struct Case {
    const char* name;
    std::vector<uint32_t> before, after;  // the records around the path's points
    bool read;
  };
  // Reading fails only when the bracket is closed and then filled, stroked and filled, or made the
  // clip; stroking uses the path up, aborting drops it, a fill inside the open bracket or outside
  // any bracket finds no closed path, and a new bracket replaces the old one.
  const Case cases[] = {
      {"filled", {kBegin}, {kEnd, kFill}, false},
      {"stroked and filled", {kBegin}, {kEnd, kStrokeAndFill}, false},
      {"made the clip", {kBegin}, {kEnd, kClip}, false},
      {"stroked", {kBegin}, {kEnd, kStroke}, true},
      {"stroked, then filled: nothing left", {kBegin}, {kEnd, kStroke, kFill}, true},
      {"abandoned, then filled", {kBegin}, {kAbort, kFill}, true},
      {"filled while its bracket is open", {kBegin}, {kFill, kEnd}, true},
      {"begun again, then filled", {kBegin}, {kEnd, kBegin, kEnd, kFill}, true},
      {"drawn outside a bracket", {}, {kFill}, true},
  };
  for (const Case& c : cases) {
    EmfBuilder e;
    for (uint32_t r : c.before) e.Record(r, {});
    e.Poly(kPolyline16, points);
    // The clip record gets a single value, every other record after the points a rectangle of
    // four.
    for (uint32_t r : c.after)
      e.Record(r, r == kClip ? std::vector<int64_t>{5} : std::vector<int64_t>{0, 0, 10, 10});
    const std::string bytes = e.Bytes(0, 0, 400, 2);
    // The charge is made while reading, so a picture that overruns it is refused before any
    // playback.
    EXPECT_EQ(ReadEnhancedMetafile(Span(bytes)).has_value(), c.read) << c.name;
  }
}
