/*
 * Turns the bytes of an enhanced metafile into a list of drawing commands. ReadEnhancedMetafile
 * checks the header, derives the pixels-per-millimetre scale and the frame from it, then walks the
 * records by their stated sizes and hands each one to Decode. Decode switches on the record type,
 * fills one MetaCommand with the Read* helpers and passes it to KeepCommand. One DecodeBudget is
 * shared by every record, so the points, rectangles, characters and pixels of the whole picture
 * count against a single allowance. A kBad result from any record makes the whole read return
 * nothing; unknown types are counted as skipped. ReadEmfBounds reads only the header's bounds.
 */
#include "platform/gdi/emf_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/byte_reader.h"
#include "platform/gdi/metafile_bitmaps.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/record_decoding.h"
#include "platform/cp1252.h"

namespace {

using namespace emf;

// Brush styles as the records store them; kCreateBrush treats every other style as hollow.
constexpr uint32_t kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2;
constexpr size_t kFaceNameChars = 32;
// The LOGFONTW bytes a font record must hold from offset 12 before any of its fields is read.
constexpr size_t kLogFontWSize = 92;
constexpr uint32_t kTextOptionPdy = 0x2000;
// A user-styled pen with more dash entries than this gets no dashes at all.
constexpr uint32_t kMaxDashEntries = 64;

// Callers check r.ok() after such reads, so a point read past the record's end is caught there.
GdiPoint Point32(ByteReader& r, size_t at) { return {r.I32(at), r.I32(at + 4)}; }

// Reinterprets the field's bits as an IEEE float; it does not convert the integer's value.
double Float(ByteReader& r, size_t at) { return double(std::bit_cast<float>(r.U32(at))); }

// n points from `at`, 32-bit (x, y) pairs or 16-bit ones, when the picture may hold them.
bool ReadPoints(ByteReader& r, size_t at, uint64_t n, bool small, std::vector<GdiPoint>& out,
                const DecodeBudget& budget) {
  // Each point takes 4 bytes as two 16-bit values, or 8 bytes as two 32-bit values.
  const size_t step = small ? 4 : 8;
  // The n > size/step test comes before n * step is formed, so the product cannot wrap. For
  // example, n = 2^62 with step 8 would wrap to 0 and pass Has.
  if (!budget.Fits(n, kDecodedPointBytes) || n > r.size() / step ||
      !r.Has(at, size_t(n) * step))
    return false;
  // Appends to any points already in `out`.
  out.reserve(out.size() + size_t(n));
  for (size_t i = 0; i < n; ++i) {
    const size_t p = at + i * step;
    out.push_back(small ? GdiPoint{r.I16(p), r.I16(p + 2)} : Point32(r, p));
  }
  return true;
}

// Polypolygon records: bounds, polygon count, point count, the counts, then the points.
bool ReadPolyPolygon(ByteReader& r, bool small, MetaCommand& c, const DecodeBudget& budget) {
  // Offsets 8 to 24 hold the bounds, 24 holds the polygon count and 28 the total point count; the
  // per-polygon counts start at 32.
  const uint32_t polygons = r.U32(24);
  const uint32_t points = r.U32(28);
  // Bounds the count before multiplying by 4, in the same way ReadPoints does.
  if (!r.ok() || polygons > r.size() / 4 || !r.Has(32, size_t(polygons) * 4)) return false;
  // A 64-bit sum, so adding many 32-bit counts cannot wrap.
  uint64_t total = 0;
  for (size_t i = 0; i < polygons; ++i) {
    c.counts.push_back(r.U32(32 + 4 * i));
    total += c.counts.back();
  }
  // The counts may add up to fewer than `points` but not more. For example, counts 3 and 4 with
  // points 7 pass; with points 6 they fail.
  return total <= points &&
         ReadPoints(r, 32 + size_t(polygons) * 4, points, small, c.points, budget);
}

char Cp1252Of(char16_t u) {
  // For example, U+F041 becomes byte 0x41.
  if (u >= 0xF000 && u <= 0xF0FF) return char(u & 0xFF);  // symbol fonts by byte code
  const auto code = UnicodeToCp1252(u);
  // A character with no Windows-1252 code becomes '?'.
  return code ? char(*code) : '?';
}

// A nul-terminated UTF-16 face name of at most 32 characters.
std::string FaceName(ByteReader& r, size_t at) {
  std::string face;
  // Stops at 32 characters, at the record's end or at a nul, whichever comes first.
  for (size_t i = 0; i < kFaceNameChars && r.Has(at + 2 * i, 2); ++i) {
    const char16_t u = r.U16(at + 2 * i);
    if (u == 0) break;
    face += Cp1252Of(u);
  }
  return face;
}

// The text part of the text records (from `at`): reference point, characters, options, the
// rectangle and the advances.
bool ReadText(ByteReader& r, bool wide, MetaCommand& c, const DecodeBudget& budget) {
  // Offset 36 comes after the type and size (8), the bounds (16), the graphics mode (4) and the
  // two scales (8).
  c.p1 = Point32(r, 36);
  const uint32_t chars = r.U32(44);
  const uint32_t offset = r.U32(48);
  c.textOptions = r.U32(52);
  c.rect1 = Point32(r, 56);
  c.rect2 = Point32(r, 64);
  const uint32_t dxAt = r.U32(72);
  // Computed in 64 bits, and compared with the record size before Has, so that size_t(bytes)
  // cannot truncate.
  const uint64_t bytes = uint64_t(chars) * (wide ? 2 : 1);
  // The characters and their advances, when the picture may hold them.
  if (!r.ok() || bytes > r.size() || !r.Has(offset, size_t(bytes)) ||
      !budget.Fits(chars, (wide ? 2 : 1) + 4))
    return false;
  // Narrow text is kept as its raw bytes in c.text, with no conversion.
  c.wideText = wide;
  for (size_t i = 0; i < chars; ++i) {
    if (wide) c.wide += char16_t(r.U16(offset + 2 * i));
    else c.text += char(r.U8(offset + i));
  }
  // Advances (pairs of x and y advances with the PDY option); a record without room for
  // them has none.
  const size_t step = (c.textOptions & kTextOptionPdy) ? 8 : 4;
  // Absent or short advances leave c.dx empty; the text itself is still kept.
  if (dxAt != 0 && chars <= r.size() / step && r.Has(dxAt, size_t(chars) * step))
    for (size_t i = 0; i < chars; ++i) c.dx.push_back(r.I32(dxAt + i * step));
  return true;
}

// A bitmap of a record: its header and bits at the given offsets and sizes.
bool ReadBitmap(ByteReader& r, std::span<const uint8_t> record, size_t fieldsAt,
                MetaCommand& c, DecodeBudget& budget) {
  // `fieldsAt` starts four 32-bit fields: the header's offset and size, then the bits' offset and
  // size, all counted from the record's start.
  const uint32_t headerAt = r.U32(fieldsAt), headerSize = r.U32(fieldsAt + 4);
  const uint32_t bitsAt = r.U32(fieldsAt + 8), bitsSize = r.U32(fieldsAt + 12);
  if (!r.ok() || headerSize == 0) return true;  // no bitmap: the record fills with the brush
  // A bitmap that does not fit in its record makes the record bad, unlike one whose contents
  // cannot be read.
  if (!r.Has(headerAt, headerSize) || !r.Has(bitsAt, bitsSize)) return false;
  RecordBitmap bitmap;
  // The pixels are charged to the budget's pixel allowance.
  if (!ReadRecordBitmap(record.subspan(headerAt, headerSize), record.subspan(bitsAt, bitsSize),
                        bitmap, budget.pixels))
    return true;  // a bitmap that cannot be read is not drawn
  c.pixelWidth = bitmap.width;
  c.pixelHeight = bitmap.height;
  c.pixels = std::move(bitmap.pixels);
  return true;
}

void ReadPen(ByteReader& r, uint32_t style, MetaCommand& c) {
  // The low nibble is the pen style, bits 8 to 11 the end cap and bits 12 to 15 the join. For
  // example, style 0x1100 gives style 0, end cap 1 and join 1.
  c.pen.style = int32_t(style & 0x0F);
  c.pen.null = c.pen.style == kPenNull;
  c.pen.endCap = int32_t(style >> 8 & 0x0F);
  c.pen.join = int32_t(style >> 12 & 0x0F);
  (void)r;
}

// Decodes one record (offsets from its start).
Decoded Decode(uint32_t type, std::span<const uint8_t> record, MetaCommands& out,
               DecodeBudget& budget) {
  ByteReader r(record);
  MetaCommand c;
  // A rectangle as two corners: left-top into p1, right-bottom into p2.
  auto box = [&](size_t at) {
    c.p1 = Point32(r, at);
    c.p2 = Point32(r, at + 8);
  };
  switch (type) {
    case kSetMapMode: c = MakeCommand(MetaOp::kSetMapMode, r.I32(8)); break;
    case kSetBkMode: c = MakeCommand(MetaOp::kSetBkMode, r.I32(8)); break;
    // Only the low 16 bits are kept as the alignment.
    case kSetTextAlign: c = MakeCommand(MetaOp::kSetTextAlign, int32_t(r.U32(8) & 0xFFFF)); break;
    case kSetPolyFillMode: c = MakeCommand(MetaOp::kSetPolyFillMode, r.I32(8)); break;
    case kSetArcDirection: c = MakeCommand(MetaOp::kSetArcDirection, r.I32(8)); break;
    case kSetWindowExt: c = MakeCommand(MetaOp::kSetWindowExt); c.p1 = Point32(r, 8); break;
    case kSetWindowOrg: c = MakeCommand(MetaOp::kSetWindowOrg); c.p1 = Point32(r, 8); break;
    case kSetViewportExt: c = MakeCommand(MetaOp::kSetViewportExt); c.p1 = Point32(r, 8); break;
    case kSetViewportOrg: c = MakeCommand(MetaOp::kSetViewportOrg); c.p1 = Point32(r, 8); break;
    case kScaleViewportExt:
    case kScaleWindowExt:
      c = MakeCommand(type == kScaleWindowExt ? MetaOp::kScaleWindowExt
                                              : MetaOp::kScaleViewportExt);
      for (int i = 0; i < 4; ++i) c.numbers[i] = r.I32(8 + 4 * size_t(i));
      break;
    case kSetWorldTransform:
    case kModifyWorldTransform:
      c = MakeCommand(type == kSetWorldTransform ? MetaOp::kSetWorldTransform
                                                 : MetaOp::kModifyWorldTransform);
      for (int i = 0; i < 6; ++i) c.numbers[i] = Float(r, 8 + 4 * size_t(i));
      // The modify mode follows the six floats (8 + 6 * 4 = 32).
      if (type == kModifyWorldTransform) c.value = r.I32(32);
      break;
    case kSaveDc: c = MakeCommand(MetaOp::kSaveDc); break;
    case kRestoreDc: c = MakeCommand(MetaOp::kRestoreDc, r.I32(8)); break;
    case kCreatePen:
      c = MakeCommand(MetaOp::kCreatePen, r.I32(8));
      // The style is at 12, the width at 16 (the width's y at 20 is not read) and the colour at
      // 24.
      ReadPen(r, r.U32(12), c);
      c.pen.width = r.I32(16);
      c.pen.color = r.U32(24);
      break;
    case kExtCreatePen: {
      c = MakeCommand(MetaOp::kCreatePen, r.I32(8));
      const uint32_t style = r.U32(28);
      ReadPen(r, style, c);
      // Bits 16 to 19 hold the pen type; any nonzero type counts as geometric.
      c.pen.geometric = (style & 0xF0000) != 0;
      // A pen whose brush style is null draws nothing, whatever its own style is.
      c.pen.null = c.pen.null || r.U32(36) == kBrushNull;
      // The width is unsigned in the record; clamping it keeps it from turning negative as
      // int32_t.
      c.pen.width = int32_t(std::min<uint32_t>(r.U32(32), INT32_MAX));
      c.pen.color = r.U32(40);
      const uint32_t entries = r.U32(48);
      // Dashes are read only for the user style, and only when their count is within the cap and
      // fits in the record.
      if (c.pen.style == kPenUserStyle && entries <= kMaxDashEntries && r.Has(52, 4 * entries))
        for (size_t i = 0; i < entries; ++i) c.pen.dashes.push_back(r.U32(52 + 4 * i));
      break;
    }
    case kCreateBrush: {
      c = MakeCommand(MetaOp::kCreateBrush, r.I32(8));
      const uint32_t style = r.U32(12);
      c.brush.hollow = style != kBrushSolid && style != kBrushHatched;
      c.brush.hatched = style == kBrushHatched;
      // The modulo keeps the hatch index in 0 to 5 for any value in the file.
      c.brush.hatch = int32_t(r.U32(20) % 6);
      c.brush.color = r.U32(16);
      break;
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrush: {
      c = MakeCommand(MetaOp::kCreateBrush, r.I32(8));
      // A scratch command that only receives the pattern's pixels.
      MetaCommand pixels;
      if (!ReadBitmap(r, record, 16, pixels, budget)) return Decoded::kBad;
      c.brush.patternWidth = pixels.pixelWidth;
      c.brush.patternHeight = pixels.pixelHeight;
      // An absent or unreadable pattern gives a hollow brush rather than a failure.
      c.brush.hollow = pixels.pixels.empty();
      if (!c.brush.hollow)
        c.brush.pattern = std::make_shared<const std::vector<uint32_t>>(std::move(pixels.pixels));
      break;
    }
    case kCreateFontW:
      c = MakeCommand(MetaOp::kCreateFont, r.I32(8));
      // A font record shorter than a full LOGFONTW is bad; no partial font is kept.
      if (!r.Has(12, kLogFontWSize)) return Decoded::kBad;
      c.font.height = r.I32(12);
      c.font.escapement = r.I32(20);
      c.font.weight = int16_t(std::clamp(r.I32(28), 0, 1000));
      c.font.italic = r.U8(32) != 0;
      c.font.underline = r.U8(33) != 0;
      c.font.charset = r.U8(35);
      c.font.face = FaceName(r, 40);
      break;
    // Only the object index is kept, so that index is taken by an object that draws nothing.
    case kCreatePalette: c = MakeCommand(MetaOp::kCreateOther, r.I32(8)); break;
    case kSelectObject: c = MakeCommand(MetaOp::kSelectObject, r.I32(8)); break;
    case kDeleteObject: c = MakeCommand(MetaOp::kDeleteObject, r.I32(8)); break;
    case kMoveTo: c = MakeCommand(MetaOp::kMoveTo); c.p1 = Point32(r, 8); break;
    case kLineTo: c = MakeCommand(MetaOp::kLineTo); c.p1 = Point32(r, 8); break;
    case kPolyline: case kPolyline16:
    case kPolygon: case kPolygon16:
    case kPolyBezier: case kPolyBezier16:
    case kPolyBezierTo: case kPolyBezierTo16:
    case kPolylineTo: case kPolylineTo16: {
      // The 16-bit forms are mapped onto their 32-bit types so that both share one choice of
      // operation.
      const bool small = type == kPolyline16 || type == kPolygon16 || type == kPolyBezier16 ||
                         type == kPolyBezierTo16 || type == kPolylineTo16;
      const uint32_t wide = small ? type == kPolyline16      ? kPolyline
                                    : type == kPolygon16     ? kPolygon
                                    : type == kPolyBezier16  ? kPolyBezier
                                    : type == kPolyBezierTo16 ? kPolyBezierTo
                                                             : kPolylineTo
                                  : type;
      c = MakeCommand(wide == kPolyline      ? MetaOp::kPolyline
                      : wide == kPolygon     ? MetaOp::kPolygon
                      : wide == kPolyBezier  ? MetaOp::kPolyBezier
                      : wide == kPolyBezierTo ? MetaOp::kPolyBezierTo
                                             : MetaOp::kPolylineTo);
      // The count is at 24, after the bounds; the points start at 28.
      const uint32_t n = r.U32(24);
      if (!r.ok() || !ReadPoints(r, 28, n, small, c.points, budget)) return Decoded::kBad;
      break;
    }
    case kPolyPolygon:
    case kPolyPolygon16:
    case kPolyPolyline:
    case kPolyPolyline16:
      // Both widths of both kinds share the ReadPolyPolygon layout; only the point size differs.
      c = MakeCommand(type == kPolyPolygon || type == kPolyPolygon16 ? MetaOp::kPolyPolygon
                                                                     : MetaOp::kPolyPolyline);
      if (!ReadPolyPolygon(r, type == kPolyPolygon16 || type == kPolyPolyline16, c, budget))
        return Decoded::kBad;
      break;
    case kPolyDraw:
    case kPolyDraw16: {
      c = MakeCommand(MetaOp::kPolyDraw);
      const bool small = type == kPolyDraw16;
      const uint32_t n = r.U32(24);
      if (!r.ok() || !ReadPoints(r, 28, n, small, c.points, budget)) return Decoded::kBad;
      // ReadPoints has already checked that n * step fits in the record, so this sum cannot wrap.
      const size_t typesAt = 28 + size_t(n) * (small ? 4 : 8);
      // One type byte per point follows the points.
      if (!r.Has(typesAt, n)) return Decoded::kBad;
      for (size_t i = 0; i < n; ++i) c.types.push_back(r.U8(typesAt + i));
      break;
    }
    case kRectangle:
    case kEllipse:
    case kRoundRect:
      c = MakeCommand(type == kRectangle ? MetaOp::kRectangle
             : type == kEllipse ? MetaOp::kEllipse
                                : MetaOp::kRoundRect);
      box(8);
      // The corner ellipse's width and height follow the box.
      if (type == kRoundRect) c.corner = {r.I32(24), r.I32(28)};
      break;
    case kArc:
    case kArcTo:
    case kChord:
    case kPie:
      c = MakeCommand(type == kArc ? MetaOp::kArc
                      : type == kArcTo ? MetaOp::kArcTo
                      : type == kChord ? MetaOp::kChord
                                       : MetaOp::kPie);
      box(8);
      // The arc's start and end points follow its bounding box.
      c.rect1 = Point32(r, 24);
      c.rect2 = Point32(r, 32);
      break;
    case kAngleArc:
      c = MakeCommand(MetaOp::kAngleArc);
      c.p1 = Point32(r, 8);
      // The centre, then an unsigned radius and the start and sweep angles as floats.
      c.numbers[0] = r.U32(16);
      c.numbers[1] = Float(r, 20);
      c.numbers[2] = Float(r, 24);
      break;
    case kBeginPath: c = MakeCommand(MetaOp::kBeginPath); break;
    case kEndPath: c = MakeCommand(MetaOp::kEndPath); break;
    case kCloseFigure: c = MakeCommand(MetaOp::kCloseFigure); break;
    case kAbortPath: c = MakeCommand(MetaOp::kAbortPath); break;
    case kFillPath: c = MakeCommand(MetaOp::kFillPath); break;
    case kStrokePath: c = MakeCommand(MetaOp::kStrokePath); break;
    case kStrokeAndFillPath: c = MakeCommand(MetaOp::kStrokeAndFillPath); break;
    case kFlattenPath: c = MakeCommand(MetaOp::kFlattenPath); break;
    case kWidenPath: c = MakeCommand(MetaOp::kWidenPath); break;
    case kSelectClipPath: c = MakeCommand(MetaOp::kSelectClipPath, r.I32(8)); break;
    case kIntersectClipRect:
    case kExcludeClipRect:
      c = MakeCommand(type == kIntersectClipRect ? MetaOp::kIntersectClipRect
                                                 : MetaOp::kExcludeClipRect);
      box(8);
      break;
    case kOffsetClipRgn: c = MakeCommand(MetaOp::kOffsetClipRegion); c.p1 = Point32(r, 8); break;
    case kExtSelectClipRgn: {
      // The region data size is at 8 and the mode at 12. The region data starts at 16 with a
      // 32-byte header, whose rectangle count is at 24; the rectangles start at 48.
      c = MakeCommand(MetaOp::kSelectClipRegion, r.I32(12));
      const uint32_t dataSize = r.U32(8);
      if (!r.ok()) return Decoded::kBad;
      // Shorter region data selects with no rectangles: the command keeps the mode and no points.
      if (dataSize >= 32) {
        const uint32_t count = r.U32(24);
        if (!r.ok() || count > r.size() / 16 || !r.Has(48, size_t(count) * 16) ||
            !budget.Fits(count, kDecodedRectBytes))
          return Decoded::kBad;
        for (size_t i = 0; i < count; ++i) {
          // Each rectangle is stored as two points: left-top, then right-bottom.
          c.points.push_back(Point32(r, 48 + 16 * i));
          c.points.push_back(Point32(r, 56 + 16 * i));
        }
      }
      break;
    }
    case kFillRgn:
    case kPaintRgn: {
      // The region's data after the brush (fill) or right after its size (paint).
      const size_t dataAt = type == kFillRgn ? 32 : 28;
      c = MakeCommand(MetaOp::kFillRegion, type == kFillRgn ? r.I32(28) : kCurrentBrush);
      const uint32_t count = r.U32(dataAt + 8);
      const size_t rectsAt = dataAt + 32;
      if (!r.ok() || count > r.size() / 16 || !r.Has(rectsAt, size_t(count) * 16) ||
          !budget.Fits(count, kDecodedRectBytes))
        return Decoded::kBad;
      for (size_t i = 0; i < count; ++i) {
        c.points.push_back(Point32(r, rectsAt + 16 * i));
        c.points.push_back(Point32(r, rectsAt + 16 * i + 8));
      }
      break;
    }
    case kBitBlt:
    case kStretchBlt:
    case kMaskBlt:
      c = MakeCommand(MetaOp::kBitmap);
      // Destination at 24 and its extent at 32, the raster operation at 40, then the source point
      // at 44.
      c.p1 = Point32(r, 24);
      c.p2 = Point32(r, 32);
      c.rop = r.U32(40);
      c.rect1 = Point32(r, 44);
      // Source extent defaults to the destination's; a stretched copy has its own at 100 when the
      // record holds it.
      c.rect2 = c.p2;
      if (type == kStretchBlt && r.Has(100, 8)) c.rect2 = Point32(r, 100);
      // The mask of a masked copy is not read: its common case copies the source.
      if (type == kMaskBlt) c.rop = (c.rop & 0xFFFFFF) | 0xCC0000;
      // The bitmap's four offset and size fields start at 84.
      if (!ReadBitmap(r, record, 84, c, budget)) return Decoded::kBad;
      break;
    case kStretchDiBits:
    case kSetDiBitsToDevice: {
      c = MakeCommand(MetaOp::kBitmap);
      c.p1 = Point32(r, 24);
      c.rect1 = Point32(r, 32);
      c.rect2 = Point32(r, 40);
      if (type == kStretchDiBits) {
        // Only the stretched form carries a raster operation and its own destination extent. The
        // other form copies the source with its destination extent equal to the source's.
        c.rop = r.U32(68);
        c.p2 = Point32(r, 72);
      } else {
        c.rop = 0xCC0020;
        c.p2 = c.rect2;
      }
      if (!ReadBitmap(r, record, 48, c, budget)) return Decoded::kBad;
      if (!r.ok()) return Decoded::kBad;
      // A bitmap record with no readable pixels is counted as skipped and gives no command.
      if (c.pixels.empty()) return Decoded::kSkipped;
      // Source rows count from the bitmap's bottom.
      c.rect1.y = SourceRowFromTop(c.pixelHeight, c.rect1.y, c.rect2.y);
      break;
    }
    case kSetPixel: c = MakeCommand(MetaOp::kSetPixel); c.p1 = Point32(r, 8); c.color = r.U32(16); break;
    case kSetTextColor: c = MakeCommand(MetaOp::kSetTextColor); c.color = r.U32(8); break;
    case kSetBkColor: c = MakeCommand(MetaOp::kSetBkColor); c.color = r.U32(8); break;
    case kExtTextOutA:
    case kExtTextOutW:
      c = MakeCommand(MetaOp::kText);
      if (!ReadText(r, type == kExtTextOutW, c, budget)) return Decoded::kBad;
      break;
    // Settings that change nothing the player draws.
    case kSetBrushOrg: case kSetMapperFlags: case kSetRop2: case kSetStretchBltMode:
    case kSetColorAdjustment: case kSetMetaRgn: case kSelectPalette: case kSetPaletteEntries:
    case kResizePalette: case kRealizePalette: case kSetMiterLimit: case kSetIcmMode:
    case kSetLayout:
      // Known but not drawn: no command, and not counted as skipped.
      return Decoded::kKnown;
    default: return Decoded::kSkipped;  // not drawn: skipped by its size
  }
  // r.ok() reports whether any fixed field read above lay past the record's end; KeepCommand
  // decides on that.
  return KeepCommand(r.ok(), std::move(c), out, budget);
}

}  // namespace

std::optional<EmfRect> ReadEmfBounds(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  // The bounds are read before the type is checked; a failed read or a type other than the header
  // gives nothing.
  EmfRect b{r.I32(8), r.I32(12), r.I32(16), r.I32(20)};
  if (!r.ok() || r.U32(0) != kEmfHeaderRecord) return std::nullopt;
  return b;
}

std::optional<MetafilePicture> ReadEnhancedMetafile(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  // The header's size is at 4 and the file's total byte count at 48.
  const uint32_t headerSize = r.U32(4);
  const uint32_t total = r.U32(48);
  // Bytes past `total` are ignored; a total beyond the buffer rejects the file.
  if (!r.ok() || r.U32(0) != kEmfHeaderRecord || headerSize < kEmfMinHeaderSize ||
      headerSize % 4 != 0 || total < headerSize || total > bytes.size())
    return std::nullopt;

  MetafilePicture picture;
  DecodeBudget budget;
  picture.enhanced = true;
  const int32_t deviceX = r.I32(72), deviceY = r.I32(76);
  const int32_t mmX = r.I32(80), mmY = r.I32(84);
  // The scale is set only when all four values are positive; otherwise MetafilePicture's default
  // stays. For example, 1920 pixels over 508 mm gives about 3.78 pixels per mm.
  if (deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0) {
    picture.pixelsPerMmX = double(deviceX) / mmX;
    picture.pixelsPerMmY = double(deviceY) / mmY;
  }
  // The frame is in hundredths of a millimetre.
  picture.frameLeft = r.I32(24) * picture.pixelsPerMmX / 100;
  picture.frameTop = r.I32(28) * picture.pixelsPerMmY / 100;
  picture.frameRight = r.I32(32) * picture.pixelsPerMmX / 100;
  picture.frameBottom = r.I32(36) * picture.pixelsPerMmY / 100;

  // The records start right after the header, which includes its description.
  size_t at = headerSize;
  while (at < total) {
    // Fewer than 8 bytes left cannot hold a type and a size.
    if (total - at < 8) return std::nullopt;
    const uint32_t type = r.U32(at);
    const uint32_t size = r.U32(at + 4);
    // A size of at least 8 ensures the loop moves forward; a size beyond `total` would overrun.
    if (size < 8 || size % 4 != 0 || size > total - at) return std::nullopt;
    // The end record stops the walk, even if bytes remain before `total`.
    if (type == kEof) break;
    const Decoded d = Decode(type, bytes.subspan(at, size), picture.commands, budget);
    if (d == Decoded::kBad) return std::nullopt;
    if (d == Decoded::kSkipped) ++picture.skippedRecords;
    at += size;
  }
  // Reports how much of the shared budget the picture used.
  picture.decodedBytes = budget.used();
  return picture;
}
