/*
 * Turns the bytes of a 16-bit Windows metafile into the player's commands. ReadWindowsMetafile
 * checks the header, then walks the records by the size each one states, up to the file size in
 * the header or the end record. For each record it hands the parameters to Decode. Decode reads
 * the fields into a MetaCommand and passes it to KeepCommand, which charges it to one DecodeBudget
 * shared by the whole picture. A bad header, a bad record size or a bad record rejects the whole
 * picture. Records the player does not know are counted, not kept. The placeable header is read on
 * its own by ReadPlaceableHeader.
 */
#include "platform/gdi/wmf_reader.h"

#include "platform/byte_reader.h"
#include "platform/gdi/metafile_bitmaps.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/record_decoding.h"
#include "platform/gdi/packed_dib.h"

namespace {

using namespace wmf;

// These are the only brush styles told apart; every other style is read as a hollow brush.
constexpr uint16_t kBrushSolid = 0, kBrushHatched = 2;
constexpr size_t kFaceNameBytes = 32;
constexpr uint32_t kRopSourceCopy = 0xCC0020;

// Reads "y, x" pairs as the 16-bit records store them.
GdiPoint YX(ByteReader& r, size_t at) { return {r.I16(at + 2), r.I16(at)}; }

// n points of (x, y) pairs from `at`, when the picture may hold them.
bool ReadPoints(ByteReader& r, size_t at, size_t n, std::vector<GdiPoint>& out,
                const DecodeBudget& budget) {
  // The budget and the byte count are both checked before anything is reserved, so a large count
  // in a short record fails without allocating. For example, 1000 points need 4000 bytes of
  // parameters and 32000 bytes of budget.
  if (!budget.Fits(n, kDecodedPointBytes) || !r.Has(at, n * 4)) return false;
  out.reserve(out.size() + n);
  for (size_t i = 0; i < n; ++i) out.push_back({r.I16(at + 4 * i), r.I16(at + 4 * i + 2)});
  return true;
}

// Bottom, right, top, left: the rectangle records' order.
void ReadBox(ByteReader& r, size_t at, MetaCommand& c) {
  // The words 40, 30, 10, 5 give p1 = (5, 10) and p2 = (30, 40): top-left, then bottom-right.
  c.p2 = {r.I16(at + 2), r.I16(at)};
  c.p1 = {r.I16(at + 6), r.I16(at + 4)};
}

// Reads at most kFaceNameBytes bytes, stopping at the first NUL or at the end of the parameters,
// so a name that is short or has no terminator yields what is there.
std::string FaceName(ByteReader& r, size_t at) {
  std::string face;
  for (size_t i = 0; i < kFaceNameBytes && r.Has(at + i, 1); ++i) {
    const char ch = char(r.U8(at + i));
    if (ch == '\0') break;
    face += ch;
  }
  return face;
}

// A packed bitmap that fills the parameters from `at` on.
bool ReadPackedBitmap(std::span<const uint8_t> params, size_t at, MetaCommand& c,
                      DecodeBudget& budget) {
  // Only an offset past the parameters makes the record bad. ReadRecordBitmap is given the
  // picture's remaining pixel allowance, and a bitmap it does not accept leaves the command
  // without pixels while the record still counts as read.
  if (at > params.size()) return false;
  RecordBitmap bitmap;
  if (!ReadRecordBitmap(params.subspan(at), {}, bitmap, budget.pixels)) return true;  // not drawn
  c.pixelWidth = bitmap.width;
  c.pixelHeight = bitmap.height;
  c.pixels = std::move(bitmap.pixels);
  return true;
}

// Decodes one record's parameters.
Decoded Decode(uint16_t function, std::span<const uint8_t> params, MetaCommands& out,
               DecodeBudget& budget) {
  ByteReader r(params);
  MetaCommand c;
  // Bitmap records whose parameter count says whether a bitmap follows.
  auto bitmapRecord = [&](size_t fixedWords, bool& withBitmap) {
    // A bitmap follows only if the parameters are longer than the form without one, which is
    // fixedWords plus the reserved word. For a DIB blit (8 words), anything over 18 bytes holds a
    // bitmap.
    withBitmap = params.size() > (fixedWords + 1) * 2;
  };
  switch (function) {
    case kSetMapMode: c = MakeCommand(MetaOp::kSetMapMode); c.value = r.U16(0); break;
    case kSetBkMode: c = MakeCommand(MetaOp::kSetBkMode); c.value = r.U16(0); break;
    case kSetTextAlign: c = MakeCommand(MetaOp::kSetTextAlign); c.value = r.U16(0); break;
    case kSetPolyFillMode: c = MakeCommand(MetaOp::kSetPolyFillMode); c.value = r.U16(0); break;
    case kSetWindowOrg: c = MakeCommand(MetaOp::kSetWindowOrg); c.p1 = YX(r, 0); break;
    case kSetWindowExt: c = MakeCommand(MetaOp::kSetWindowExt); c.p1 = YX(r, 0); break;
    case kSetViewportOrg: c = MakeCommand(MetaOp::kSetViewportOrg); c.p1 = YX(r, 0); break;
    case kSetViewportExt: c = MakeCommand(MetaOp::kSetViewportExt); c.p1 = YX(r, 0); break;
    case kSaveDc: c = MakeCommand(MetaOp::kSaveDc); break;
    case kRestoreDc: c = MakeCommand(MetaOp::kRestoreDc); c.value = r.I16(0); break;
    case kCreatePenIndirect: {
      c = MakeCommand(MetaOp::kCreatePen);
      // Creation records carry no index, so the command takes kLowestFreeSlot in its place.
      c.value = kLowestFreeSlot;
      const uint16_t style = r.U16(0);
      // The style word packs the pen style in bits 0 to 3, the end cap in bits 8 to 11 and the
      // join in bits 12 to 15.
      c.pen.style = style & 0x0F;
      c.pen.null = c.pen.style == kPenNull;
      c.pen.endCap = style >> 8 & 0x0F;
      c.pen.join = style >> 12 & 0x0F;
      // The width is the x of a point; its y, at offset 4, is not used, and the colour follows at
      // offset 6.
      c.pen.width = r.I16(2);
      c.pen.color = r.U32(6);
      break;
    }
    case kCreateBrushIndirect: {
      c = MakeCommand(MetaOp::kCreateBrush);
      c.value = kLowestFreeSlot;
      const uint16_t style = r.U16(0);
      // For example, style 1 gives a hollow brush, and style 2 gives a hatched one whose hatch
      // index follows the colour.
      c.brush.hollow = style != kBrushSolid && style != kBrushHatched;
      c.brush.hatched = style == kBrushHatched;
      c.brush.color = r.U32(2);
      // The modulo keeps the hatch in the range 0 to 5 whatever the file holds.
      c.brush.hatch = r.U16(6) % 6;
      break;
    }
    case kDibCreatePatternBrush: {
      c = MakeCommand(MetaOp::kCreateBrush);
      c.value = kLowestFreeSlot;
      MetaCommand pixels;
      // The packed bitmap follows two 16-bit words of the record.
      if (!ReadPackedBitmap(params, 4, pixels, budget)) return Decoded::kBad;
      c.brush.patternWidth = pixels.pixelWidth;
      c.brush.patternHeight = pixels.pixelHeight;
      // A bitmap that was not decoded gives a hollow brush instead of failing the record.
      c.brush.hollow = pixels.pixels.empty();
      if (!c.brush.hollow)
        c.brush.pattern = std::make_shared<const std::vector<uint32_t>>(std::move(pixels.pixels));
      break;
    }
    case kCreateFontIndirect:
      c = MakeCommand(MetaOp::kCreateFont);
      c.value = kLowestFreeSlot;
      c.font.height = r.I16(0);
      // Height at offset 0, escapement at 4, weight at 8, then single bytes for italic (10),
      // underline (11) and charset (13).
      c.font.escapement = r.I16(4);
      c.font.weight = r.I16(8);
      c.font.italic = r.U8(10) != 0;
      c.font.underline = r.U8(11) != 0;
      c.font.charset = r.U8(13);
      r.U8(17);  // the fixed part must be there; the face name may be short
      c.font.face = FaceName(r, 18);
      break;
    case kCreatePalette:
    case kCreatePatternBrush:
    case kCreateRegion:
      // These are not decoded but still take a slot, so the indexes that later select and delete
      // records name line up with the player's object table.
      c = MakeCommand(MetaOp::kCreateOther);
      c.value = kLowestFreeSlot;
      break;
    case kSelectObject: c = MakeCommand(MetaOp::kSelectObject); c.value = r.U16(0); break;
    case kDeleteObject: c = MakeCommand(MetaOp::kDeleteObject); c.value = r.U16(0); break;
    case kMoveTo: c = MakeCommand(MetaOp::kMoveTo); c.p1 = YX(r, 0); break;
    case kLineTo: c = MakeCommand(MetaOp::kLineTo); c.p1 = YX(r, 0); break;
    case kPolyline:
    case kPolygon: {
      c = MakeCommand(function == kPolyline ? MetaOp::kPolyline : MetaOp::kPolygon);
      // The count is signed: a negative count makes the record bad.
      const int16_t n = r.I16(0);
      if (n < 0 || !ReadPoints(r, 2, size_t(n), c.points, budget)) return Decoded::kBad;
      break;
    }
    case kPolyPolygon: {
      c = MakeCommand(MetaOp::kPolyPolygon);
      const size_t polygons = r.U16(0);
      // All the counts must be present before they are summed. Each is 16 bits, so the total
      // cannot overflow size_t.
      if (!r.Has(2, polygons * 2)) return Decoded::kBad;
      size_t total = 0;
      for (size_t i = 0; i < polygons; ++i) {
        c.counts.push_back(r.U16(2 + 2 * i));
        total += c.counts.back();
      }
      // The points start right after the counts. For example, two polygons of 3 and 4 points give
      // 7 points read from offset 6.
      if (!ReadPoints(r, 2 + polygons * 2, total, c.points, budget)) return Decoded::kBad;
      break;
    }
    case kArc:
    case kChord:
    case kPie:
      c = MakeCommand(function == kArc ? MetaOp::kArc
                      : function == kChord ? MetaOp::kChord
                                           : MetaOp::kPie);
      // The end point of the arc comes first, then the start point, then the bounding box.
      c.rect2 = YX(r, 0);
      c.rect1 = YX(r, 4);
      ReadBox(r, 8, c);
      break;
    case kIntersectClipRect:
    case kExcludeClipRect:
      c = MakeCommand(function == kIntersectClipRect ? MetaOp::kIntersectClipRect
                                                     : MetaOp::kExcludeClipRect);
      ReadBox(r, 0, c);
      break;
    case kOffsetClipRgn: c = MakeCommand(MetaOp::kOffsetClipRegion); c.p1 = YX(r, 0); break;
    case kOffsetWindowOrg: c = MakeCommand(MetaOp::kOffsetWindowOrg); c.p1 = YX(r, 0); break;
    case kOffsetViewportOrg: c = MakeCommand(MetaOp::kOffsetViewportOrg); c.p1 = YX(r, 0); break;
    case kScaleWindowExt:
    case kScaleViewportExt:
      // y denominator, y numerator, x denominator, x numerator.
      c = MakeCommand(function == kScaleWindowExt ? MetaOp::kScaleWindowExt
                                                  : MetaOp::kScaleViewportExt);
      c.numbers[3] = r.I16(0);
      c.numbers[2] = r.I16(2);
      c.numbers[1] = r.I16(4);
      c.numbers[0] = r.I16(6);
      break;
    case kPatBlt:
      c = MakeCommand(MetaOp::kBitmap);
      c.rop = r.U32(0);
      // The height is at offset 4 and the width at 6, followed by the destination origin. This
      // record carries no bitmap.
      c.p2 = {r.I16(6), r.I16(4)};
      c.p1 = YX(r, 8);
      break;
    case kDibBitBlt:
    case kDibStretchBlt: {
      // Raster operation, (source extent,) source origin, (a reserved word without a bitmap,)
      // destination extent and origin, the bitmap.
      const bool stretch = function == kDibStretchBlt;
      const size_t fixedWords = stretch ? 10 : 8;
      bool withBitmap;
      bitmapRecord(fixedWords, withBitmap);
      c = MakeCommand(MetaOp::kBitmap);
      c.rop = r.U32(0);
      size_t at = 4;
      if (stretch) {
        c.rect2 = YX(r, at);
        at += 4;
      }
      c.rect1 = YX(r, at);
      at += 4;
      // Without a bitmap, a reserved word sits before the destination extent.
      if (!withBitmap) at += 2;
      c.p2 = YX(r, at);
      c.p1 = YX(r, at + 4);
      // A plain blit copies the source at the destination's size.
      if (!stretch) c.rect2 = c.p2;
      if (withBitmap && !ReadPackedBitmap(params, at + 8, c, budget)) return Decoded::kBad;
      break;
    }
    case kStretchDib: {
      c = MakeCommand(MetaOp::kBitmap);
      c.rop = r.U32(0);
      // The 16-bit word at offset 4 is skipped; the extents and origins follow it.
      c.rect2 = YX(r, 6);
      c.rect1 = YX(r, 10);
      c.p2 = YX(r, 14);
      c.p1 = YX(r, 18);
      if (!ReadPackedBitmap(params, 22, c, budget)) return Decoded::kBad;
      // With no pixels there is nothing to draw, so the record is counted as skipped instead of
      // bad.
      if (c.pixels.empty()) return Decoded::kSkipped;
      c.rect1.y = SourceRowFromTop(c.pixelHeight, c.rect1.y, c.rect2.y);  // rows from the bottom
      break;
    }
    case kSetDibToDev: {
      c = MakeCommand(MetaOp::kBitmap);
      c.rop = kRopSourceCopy;
      c.rect1 = YX(r, 6);
      c.rect2 = YX(r, 10);
      // The bitmap is set at its own size: the destination extent equals the source extent.
      c.p2 = c.rect2;
      c.p1 = YX(r, 14);
      if (!ReadPackedBitmap(params, 18, c, budget)) return Decoded::kBad;
      if (c.pixels.empty()) return Decoded::kSkipped;
      c.rect1.y = SourceRowFromTop(c.pixelHeight, c.rect1.y, c.rect2.y);
      break;
    }
    case kRectangle: c = MakeCommand(MetaOp::kRectangle); ReadBox(r, 0, c); break;
    case kEllipse: c = MakeCommand(MetaOp::kEllipse); ReadBox(r, 0, c); break;
    case kRoundRect:
      c = MakeCommand(MetaOp::kRoundRect);
      c.corner = {r.I16(2), r.I16(0)};
      ReadBox(r, 4, c);
      break;
    case kSetPixel: c = MakeCommand(MetaOp::kSetPixel); c.color = r.U32(0); c.p1 = YX(r, 4); break;
    case kSetTextColor: c = MakeCommand(MetaOp::kSetTextColor); c.color = r.U32(0); break;
    case kSetBkColor: c = MakeCommand(MetaOp::kSetBkColor); c.color = r.U32(0); break;
    case kTextOut: {
      c = MakeCommand(MetaOp::kText);
      const int16_t n = r.I16(0);
      if (n < 0) return Decoded::kBad;
      c.text = r.Bytes(2, size_t(n));
      // The string is padded to a whole word before the position. For example, n = 5 gives text at
      // 2 to 6 and y, x at 8.
      c.p1 = YX(r, 2 + ((size_t(n) + 1) & ~size_t(1)));
      break;
    }
    case kExtTextOut: {
      c = MakeCommand(MetaOp::kText);
      c.p1 = YX(r, 0);
      const int16_t n = r.I16(4);
      c.textOptions = r.U16(6);
      if (n < 0) return Decoded::kBad;
      size_t at = 8;
      // The rectangle (left, top, right, bottom) is present only when one of these options is set;
      // otherwise the text starts at 8.
      if (c.textOptions & (kTextOptionOpaque | kTextOptionClipped)) {
        c.rect1 = {r.I16(8), r.I16(10)};
        c.rect2 = {r.I16(12), r.I16(14)};
        at = 16;
      }
      c.text = r.Bytes(at, size_t(n));
      // The advances follow the text (padded to a word) when the record has room for them.
      const size_t dxAt = at + ((size_t(n) + 1) & ~size_t(1));
      // Advances are optional, and a record too short for them keeps its text without them. For
      // example, with n = 3 and no rectangle, the text is at 8 and the advances are at 12 to 17.
      if (r.ok() && r.Has(dxAt, size_t(n) * 2))
        for (size_t i = 0; i < size_t(n); ++i) c.dx.push_back(r.I16(dxAt + 2 * i));
      break;
    }
    // Settings that change nothing the player draws.
    case kSetRop2: case kSetStretchBltMode: case kSetTextCharExtra: case kSetTextJustification:
    case kSetMapperFlags: case kSetRelAbs: case kRealizePalette: case kSelectPalette:
    case kSetPalEntries:
      // Known settings are neither kept nor counted as skipped.
      return Decoded::kKnown;
    default: return Decoded::kSkipped;  // not drawn: skipped by its size
  }
  // Any read past the parameters leaves the reader not ok, and KeepCommand then reports the record
  // as bad.
  return KeepCommand(r.ok(), std::move(c), out, budget);
}

}  // namespace

std::optional<PlaceableHeader> ReadPlaceableHeader(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  // The key must match and the whole fixed-size header must be present.
  if (r.U32(0) != kPlaceableKey || !r.Has(0, kPlaceableHeaderSize)) return std::nullopt;
  PlaceableHeader h;
  // The handle word at offset 4 is skipped; the box and units per inch follow it.
  h.left = r.I16(6);
  h.top = r.I16(8);
  h.right = r.I16(10);
  h.bottom = r.I16(12);
  h.unitsPerInch = r.U16(14);
  return h;
}

std::optional<uint32_t> MetaHeaderSizeWords(std::span<const uint8_t> header) {
  ByteReader r(header);
  // This is the whole file size in words, as ReadWindowsMetafile reads it.
  const uint32_t words = r.U32(6);
  if (!r.ok()) return std::nullopt;
  return words;
}

std::optional<MetafilePicture> ReadWindowsMetafile(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  const uint16_t type = r.U16(0);
  const uint16_t headerWords = r.U16(2);
  // The size is doubled in 64 bits, so a size near the 32-bit maximum cannot wrap.
  const uint64_t sizeBytes = uint64_t(r.U32(6)) * 2;
  // Only types 1 and 2 with the expected header length are accepted, and the stated size must
  // cover the header and lie within the bytes given.
  if (!r.ok() || (type != 1 && type != 2) || headerWords != kMetaHeaderSize / 2 ||
      sizeBytes < kMetaHeaderSize || sizeBytes > bytes.size())
    return std::nullopt;

  MetafilePicture picture;
  DecodeBudget budget;
  size_t at = kMetaHeaderSize;
  const size_t end = size_t(sizeBytes);
  while (at < end) {
    // Fewer than 6 bytes cannot hold a record's size and function.
    if (end - at < 6) return std::nullopt;
    const uint64_t recordBytes = uint64_t(r.U32(at)) * 2;
    const uint16_t function = r.U16(at + 4);
    // For example, a record of 4 words is 8 bytes: 6 of header and one 16-bit parameter. A size
    // below 6 or past the end rejects the picture.
    if (recordBytes < 6 || recordBytes > end - at) return std::nullopt;
    // The end record stops reading even if bytes remain before the stated end.
    if (function == kEof) break;
    // The parameters exclude the record's 6-byte header.
    const Decoded d = Decode(function, bytes.subspan(at + 6, size_t(recordBytes) - 6),
                             picture.commands, budget);
    if (d == Decoded::kBad) return std::nullopt;
    if (d == Decoded::kSkipped) ++picture.skippedRecords;
    at += size_t(recordBytes);
  }
  // The bytes the kept commands were charged.
  picture.decodedBytes = budget.used();
  return picture;
}
