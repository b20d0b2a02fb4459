/*
 * Writes the records of MetafileWriter in the 16-bit Windows metafile format. Each Put method
 * appends records to records_, and each record starts with Begin, which writes its size in words
 * and its function. Begin also remembers the largest record, which the header needs. Word clamps
 * every coordinate to 16 bits. PutEnd adds the end record and then puts the placeable header and
 * the metafile header in front of the records; their sizes and object count are only known once
 * all records are written, so PutEnd comes last.
 */
#include "platform/gdi/wmf_writer.h"

#include <algorithm>

#include "platform/byte_writer.h"
#include "platform/gdi/metafile_records.h"

namespace {

using namespace wmf;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kPenSolid = 0, kPenNull = 5;
constexpr uint16_t kBrushSolid = 0, kBrushNull = 1;
// The metafile header's length: type, header size, version, file size (2 words), object count,
// largest record (2 words) and a final word.
constexpr size_t kHeaderWords = 9;
constexpr size_t kFaceBytes = 32;
constexpr uint8_t kSymbolCharset = 2;
// Points per polyline record: a record must stay within the 16-bit point count.
constexpr size_t kMaxPolyPoints = 32000;

// For example, 40000 becomes 32767 and -40000 becomes -32768.
int16_t Clamp16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

uint16_t PlaceableHeaderChecksum(const uint8_t header[22]) {
  uint16_t sum = 0;
  // The checksum XORs the first ten little-endian words: the 20 header bytes that come before it.
  for (int i = 0; i < 10; ++i) sum ^= uint16_t(header[2 * i] | (header[2 * i + 1] << 8));
  return sum;
}

std::string PlaceableHeaderBytes(const PlaceableBox& box) {
  std::string h;
  PutU32(h, kPlaceableKey);
  PutU16(h, 0);  // no metafile handle
  PutI16(h, box.left);
  PutI16(h, box.top);
  PutI16(h, box.right);
  PutI16(h, box.bottom);
  PutU16(h, box.unitsPerInch);
  PutU32(h, 0);
  // The 20 bytes written so far are exactly what the checksum covers.
  PutU16(h, PlaceableHeaderChecksum(reinterpret_cast<const uint8_t*>(h.data())));
  return h;
}

// Object slots are numbered from 0.
WmfWriter::WmfWriter(Device* measure, const PlaceableBox& box)
    : MetafileWriter(measure, 0), box_(box) {}

void WmfWriter::Begin(uint16_t function, size_t words) {
  // The largest record in words, for the header.
  maxRecordWords_ = std::max<uint32_t>(maxRecordWords_, uint32_t(words));
  PutU32(records_, uint32_t(words));
  PutU16(records_, function);
}

void WmfWriter::Word(int32_t v) { PutI16(records_, Clamp16(v)); }

void WmfWriter::SetMapMode(int32_t mode) {
  if (finished()) return;
  Begin(kSetMapMode, 4);
  Word(mode);
}
void WmfWriter::SetWindowOrg(int32_t x, int32_t y) {
  if (finished()) return;
  Begin(kSetWindowOrg, 5);
  Word(y);
  Word(x);
}
void WmfWriter::SetWindowExt(int32_t cx, int32_t cy) {
  if (finished()) return;
  Begin(kSetWindowExt, 5);
  Word(cy);
  Word(cx);
}
void WmfWriter::SetBkMode(int32_t mode) {
  if (finished()) return;
  Begin(kSetBkMode, 4);
  Word(mode);
}
void WmfWriter::SetPolyFillMode(int32_t mode) {
  if (finished()) return;
  Begin(kSetPolyFillMode, 4);
  Word(mode);
}

// The slot is not written, because the record has no field for it.
void WmfWriter::PutCreatePen(int32_t, bool null, int32_t width, uint32_t color) {
  Begin(kCreatePenIndirect, 8);
  PutU16(records_, null ? kPenNull : kPenSolid);
  Word(width);
  Word(0);
  // Only the low 24 bits of the colour are written, and a 32-bit zero fills the upper word.
  PutU32(records_, color & 0xFFFFFF);
}

void WmfWriter::PutCreateBrush(int32_t, bool hollow, uint32_t color) {
  Begin(kCreateBrushIndirect, 7);
  PutU16(records_, hollow ? kBrushNull : kBrushSolid);
  PutU32(records_, color & 0xFFFFFF);
  PutU16(records_, 0);
}

void WmfWriter::PutCreateFont(int32_t, const GdiFont& font) {
  // 3 header words, 9 words of fixed fields (5 words, 4 bytes, 4 bytes) and 16 words of face name.
  Begin(kCreateFontIndirect, 3 + 9 + kFaceBytes / 2);
  Word(font.height);
  Word(0);  // width: the face's own
  Word(font.escapement);
  Word(font.escapement);  // orientation
  Word(font.weight);
  PutU8(records_, font.italic ? 1 : 0);
  PutU8(records_, font.underline ? 1 : 0);
  PutU8(records_, 0);  // strike-out
  // The face named "Symbol" is written with the symbol charset; every other face with charset 0.
  PutU8(records_, font.face == "Symbol" ? kSymbolCharset : 0);
  PutU32(records_, 0);  // precisions, quality, pitch and family
  // The name is cut to 31 bytes so a NUL always remains, then padded to 32.
  std::string face = font.face.substr(0, kFaceBytes - 1);
  face.resize(kFaceBytes, '\0');
  records_ += face;
}

void WmfWriter::PutSelect(int32_t slot) {
  Begin(kSelectObject, 4);
  Word(slot);
}
void WmfWriter::PutDelete(int32_t slot) {
  Begin(kDeleteObject, 4);
  Word(slot);
}
void WmfWriter::PutTextColor(uint32_t color) {
  Begin(kSetTextColor, 5);
  PutU32(records_, color & 0xFFFFFF);
}
void WmfWriter::PutTextAlign(uint16_t align) {
  Begin(kSetTextAlign, 4);
  PutU16(records_, align);
}
void WmfWriter::PutMoveTo(int32_t x, int32_t y) {
  Begin(kMoveTo, 5);
  Word(y);
  Word(x);
}
void WmfWriter::PutLineTo(int32_t x, int32_t y) {
  Begin(kLineTo, 5);
  Word(y);
  Word(x);
}

void WmfWriter::PutPoly(const std::vector<GdiPoint>& points, bool closed) {
  // Long polylines go out in pieces that share their end points.
  size_t from = 0;
  // A polyline of fewer than two points writes nothing. For 70000 open points, the pieces cover
  // points 0 to 31999, 31999 to 63998 and 63998 to 69999.
  while (from + 1 < points.size()) {
    const size_t n = std::min(points.size() - from, kMaxPolyPoints);
    Begin(closed ? kPolygon : kPolyline, 4 + 2 * n);
    Word(int32_t(n));
    for (size_t i = from; i < from + n; ++i) {
      Word(points[i].x);
      Word(points[i].y);
    }
    if (closed) break;
    from += n - 1;
  }
}

void WmfWriter::PutShape(Shape shape, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t ellipseWidth, int32_t ellipseHeight) {
  switch (shape) {
    case Shape::kRectangle: Begin(kRectangle, 7); break;
    case Shape::kEllipse: Begin(kEllipse, 7); break;
    case Shape::kRoundRect:
      Begin(kRoundRect, 9);
      // The height comes before the width, the order the reader takes them in.
      Word(ellipseHeight);
      Word(ellipseWidth);
      break;
  }
  Word(bottom);
  Word(right);
  Word(top);
  Word(left);
}

void WmfWriter::PutPixel(int32_t x, int32_t y, uint32_t color) {
  Begin(kSetPixel, 7);
  PutU32(records_, color & 0xFFFFFF);
  Word(y);
  Word(x);
}

// Text with the advance of every character, measured with the font in place, so that readers
// place the characters (and the run that follows) where the measuring device did, whatever
// widths their own fonts have.
void WmfWriter::PutText(int32_t x, int32_t y, const std::string& text) {
  // The text is capped so its length fits the record's signed 16-bit count.
  const std::string shown = text.substr(0, INT16_MAX - 16);
  const std::vector<int32_t> dx = CharAdvances(shown);
  const size_t padded = (shown.size() + 1) / 2 * 2;
  // 3 header words, plus y, x, count and options, plus the text padded to words, plus one word per
  // advance.
  Begin(kExtTextOut, 3 + 4 + padded / 2 + dx.size());
  Word(y);
  Word(x);
  Word(int32_t(shown.size()));
  PutU16(records_, 0);  // options: no clipping, no opaque rectangle
  records_ += shown;
  // An odd-length text gets one NUL byte so the advances start on a word.
  if (padded > shown.size()) records_.push_back('\0');
  for (const int32_t d : dx) Word(d);
}

std::string WmfWriter::PutEnd() {
  // The end record is appended first so that it counts in the file size and the largest record.
  Begin(kEof, 3);
  std::string out = PlaceableHeaderBytes(box_);
  PutU16(out, 1);  // a metafile in memory
  PutU16(out, kHeaderWords);
  PutU16(out, 0x0300);
  PutU32(out, uint32_t(kHeaderWords + records_.size() / 2));
  // The largest number of slots in use at once, capped to the 16-bit field.
  PutU16(out, uint16_t(std::min<int32_t>(SlotsUsed(), UINT16_MAX)));
  PutU32(out, maxRecordWords_);
  PutU16(out, 0);
  out += records_;
  // The records are cleared once they have been copied into the returned bytes.
  records_.clear();
  return out;
}
