/*
 * Builds an enhanced metafile in memory. The MetafileWriter base calls the Set* and Put*
 * overrides, and each one appends a record to records_ through Begin or Record, which also counts
 * it. Drawing calls widen the bounds through Grow and GrowByPen as they go. PutEnd must come last:
 * it appends the end record, builds the header from the record count, the bounds, the slots used
 * and info_, puts the header first and clears records_. The bounds are kept in drawing units and
 * divided by unitsPerDevicePixel only when the header is written.
 */
#include "platform/gdi/emf_writer.h"

#include <algorithm>

#include "platform/byte_writer.h"
#include "platform/gdi/ink_box.h"
#include "platform/gdi/metafile_records.h"
#include "platform/cp1252.h"
#include "platform/gdi/text_box.h"

namespace {

using namespace emf;

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kVersion = 0x10000;
constexpr size_t kHeaderBytes = 108;  // with both header extensions
constexpr uint32_t kPenSolid = 0, kPenNull = 5;
constexpr uint32_t kBrushSolid = 0, kBrushNull = 1;
constexpr size_t kFaceChars = 32;
constexpr uint8_t kSymbolCharset = 2;
constexpr int32_t kGraphicsModeCompatible = 1;

// Rounds up to a multiple of 4. For example, 10 becomes 12.
size_t Pad4(size_t n) { return (n + 3) / 4 * 4; }

}  // namespace

namespace {

// C++ division truncates toward zero; this rounds toward negative infinity instead. For example,
// -7 / 2 gives q = -3 with a remainder and unlike signs, so the result is -4.
int32_t FloorDiv(int32_t a, int32_t b) {
  const int32_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
// For example, CeilDiv(7, 2) = -FloorDiv(-7, 2) = 4.
int32_t CeilDiv(int32_t a, int32_t b) { return -FloorDiv(-a, b); }

}  // namespace

EmfWriter::EmfWriter(Device* measure, const EmfHeaderInfo& info)
    : MetafileWriter(measure, 1), info_(info) {
  // At least 1, so that the divisions in SetWindowExt and PutEnd never divide by zero.
  info_.unitsPerDevicePixel = std::max(info_.unitsPerDevicePixel, int32_t{1});
}

void EmfWriter::Begin(uint32_t type, size_t bytes) {
  // Counts the records written after the header; PutEnd adds one for the header itself.
  ++count_;
  PutU32(records_, type);
  // The size is written as given, so the caller must then write exactly bytes - 8 more bytes.
  PutU32(records_, uint32_t(bytes));
}

void EmfWriter::Record(uint32_t type, std::initializer_list<int32_t> values) {
  Begin(type, 8 + 4 * values.size());
  for (const int32_t v : values) PutI32(records_, v);
}

void EmfWriter::Grow(int32_t x, int32_t y) {
  // The first point sets all four edges, so the bounds do not take in the origin.
  if (!anything_) {
    boundsLeft_ = boundsRight_ = x;
    boundsTop_ = boundsBottom_ = y;
    anything_ = true;
    return;
  }
  boundsLeft_ = std::min(boundsLeft_, x);
  boundsRight_ = std::max(boundsRight_, x);
  boundsTop_ = std::min(boundsTop_, y);
  boundsBottom_ = std::max(boundsBottom_, y);
}

// A wide pen reaches half its width beyond the points it is drawn through.
void EmfWriter::GrowByPen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const GdiBox box = PenBox(left, top, right, bottom, CurrentPenWidth());
  Grow(box.left, box.top);
  Grow(box.right, box.bottom);
}

void EmfWriter::SetMapMode(int32_t mode) {
  // Once finished, settings are dropped rather than written after the end record.
  if (!finished()) Record(kSetMapMode, {mode});
}
void EmfWriter::SetWindowOrg(int32_t x, int32_t y) {
  if (!finished()) Record(kSetWindowOrg, {x, y});
}
void EmfWriter::SetWindowExt(int32_t cx, int32_t cy) {
  if (finished()) return;
  const int32_t u = info_.unitsPerDevicePixel;
  // The extent is rounded up to whole pixels. For example, cx 1001 with u 10 gives 101 pixels, a
  // window extent of 1010 and a viewport extent of 101: exactly 10 units to a pixel.
  const int32_t pixelsX = CeilDiv(cx, u), pixelsY = CeilDiv(cy, u);
  Record(kSetWindowExt, {pixelsX * u, pixelsY * u});
  Record(kSetViewportExt, {pixelsX, pixelsY});
}
void EmfWriter::SetBkMode(int32_t mode) {
  if (!finished()) Record(kSetBkMode, {mode});
}
void EmfWriter::SetPolyFillMode(int32_t mode) {
  if (!finished()) Record(kSetPolyFillMode, {mode});
}

void EmfWriter::PutCreatePen(int32_t slot, bool null, int32_t width, uint32_t color) {
  // Slot, style, the width's x, its y (0) and the colour, masked to its low 24 bits.
  Record(kCreatePen, {slot, int32_t(null ? kPenNull : kPenSolid), width, 0,
                      int32_t(color & 0xFFFFFF)});
}
void EmfWriter::PutCreateBrush(int32_t slot, bool hollow, uint32_t color) {
  // Slot, style, colour and a hatch of 0.
  Record(kCreateBrush, {slot, int32_t(hollow ? kBrushNull : kBrushSolid),
                        int32_t(color & 0xFFFFFF), 0});
}

void EmfWriter::PutCreateFont(int32_t slot, const GdiFont& font) {
  // 12 bytes for type, size and slot, then a full LOGFONTW.
  Begin(kCreateFontW, 12 + 92);
  PutI32(records_, slot);
  PutI32(records_, font.height);
  // A width of 0, then the escapement written twice, as both the escapement and the orientation.
  PutI32(records_, 0);
  PutI32(records_, font.escapement);
  PutI32(records_, font.escapement);
  PutI32(records_, font.weight);
  PutU8(records_, font.italic ? 1 : 0);
  PutU8(records_, font.underline ? 1 : 0);
  PutU8(records_, 0);
  PutU8(records_, font.face == "Symbol" ? kSymbolCharset : 0);
  // Four zero bytes: output precision, clip precision, quality, and pitch and family.
  PutU32(records_, 0);
  // The face is cut to 31 characters and padded with nuls to 32, so it is always terminated and
  // the record's size stays fixed.
  std::u16string face = Cp1252ToUtf16(font.face.substr(0, kFaceChars - 1));
  face.resize(kFaceChars, u'\0');
  for (const char16_t c : face) PutU16(records_, c);
}

void EmfWriter::PutSelect(int32_t slot) { Record(kSelectObject, {slot}); }
void EmfWriter::PutDelete(int32_t slot) { Record(kDeleteObject, {slot}); }
void EmfWriter::PutTextColor(uint32_t color) {
  Record(kSetTextColor, {int32_t(color & 0xFFFFFF)});
}
void EmfWriter::PutTextAlign(uint16_t align) { Record(kSetTextAlign, {align}); }
void EmfWriter::PutMoveTo(int32_t x, int32_t y) {
  // Remembered so that the next line's bounds take in its starting point.
  at_ = {x, y};
  Record(kMoveTo, {x, y});
}
void EmfWriter::PutLineTo(int32_t x, int32_t y) {
  GrowByPen(at_.x, at_.y, at_.x, at_.y);
  GrowByPen(x, y, x, y);
  at_ = {x, y};
  Record(kLineTo, {x, y});
}

void EmfWriter::PutPoly(const std::vector<GdiPoint>& points, bool closed) {
  const GdiBox box = PointsBox(points);
  GrowByPen(box.left, box.top, box.right, box.bottom);
  // 28 bytes are type and size (8), bounds (16) and the count (4).
  Begin(closed ? kPolygon : kPolyline, 28 + 8 * points.size());
  for (const int32_t v : {box.left, box.top, box.right, box.bottom}) PutI32(records_, v);
  PutU32(records_, uint32_t(points.size()));
  for (const GdiPoint& p : points) {
    PutI32(records_, p.x);
    PutI32(records_, p.y);
  }
}

void EmfWriter::PutShape(Shape shape, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t ellipseWidth, int32_t ellipseHeight) {
  GrowByPen(left, top, right, bottom);
  switch (shape) {
    case Shape::kRectangle: Record(kRectangle, {left, top, right, bottom}); break;
    case Shape::kEllipse: Record(kEllipse, {left, top, right, bottom}); break;
    case Shape::kRoundRect:
      Record(kRoundRect, {left, top, right, bottom, ellipseWidth, ellipseHeight});
      break;
  }
}

void EmfWriter::PutPixel(int32_t x, int32_t y, uint32_t color) {
  Grow(x, y);
  Record(kSetPixel, {x, y, int32_t(color & 0xFFFFFF)});
}

// Wide text with the advance of every character, measured with the font in place, so that
// readers place the characters where the measuring device did.
void EmfWriter::PutText(int32_t x, int32_t y, const std::string& text) {
  // Symbol-face text keeps its byte codes, in the private range that symbol fonts use.
  std::u16string wide = Cp1252ToUtf16(text);
  if (font().face == "Symbol")
    for (size_t i = 0; i < text.size(); ++i) wide[i] = char16_t(0xF000 | uint8_t(text[i]));
  const std::vector<int32_t> dx = CharAdvances(text);
  // The bounds take in every glyph's cell, not only the reference point.
  const GdiBox box = TextInkBox({x, y}, TextExtent(text), FontAscent(), textAlign(), font());
  Grow(box.left, box.top);
  Grow(box.right, box.bottom);
  const size_t stringAt = 76;
  // The advances follow the string padded to 4 bytes. For example, 3 characters take 6 bytes,
  // padded to 8, so dxAt = 84 and the record takes 84 + 12 = 96 bytes.
  const size_t dxAt = stringAt + Pad4(2 * wide.size());
  Begin(kExtTextOutW, dxAt + 4 * dx.size());
  for (const int32_t v : {0, 0, -1, -1}) PutI32(records_, v);  // bounds not computed
  PutI32(records_, kGraphicsModeCompatible);
  PutU32(records_, 0);  // x and y scale (unused in the compatible mode)
  PutU32(records_, 0);
  PutI32(records_, x);
  PutI32(records_, y);
  PutU32(records_, uint32_t(wide.size()));
  PutU32(records_, uint32_t(stringAt));
  PutU32(records_, 0);  // options: no clipping, no opaque rectangle
  for (const int32_t v : {0, 0, -1, -1}) PutI32(records_, v);
  PutU32(records_, uint32_t(dxAt));
  for (const char16_t c : wide) PutU16(records_, c);
  // Pads an odd number of characters to match Pad4.
  if (wide.size() % 2) PutU16(records_, 0);
  for (const int32_t d : dx) PutI32(records_, d);
}

std::string EmfWriter::PutEnd() {
  // Type, size 20, no palette entries, the palette's offset 16, then the size again as the last
  // field.
  Begin(kEof, 20);
  PutU32(records_, 0);
  PutU32(records_, 16);
  PutU32(records_, 20);

  const std::u16string description = Cp1252ToUtf16(info_.description);
  const size_t headerSize = kHeaderBytes + Pad4(2 * description.size());
  std::string out;
  PutU32(out, kHeader);
  PutU32(out, uint32_t(headerSize));
  // An empty drawing gets bounds of zero.
  if (!anything_) boundsLeft_ = boundsTop_ = boundsRight_ = boundsBottom_ = 0;
  // The bounds in reference pixels: those the drawing's units fall in.
  const int32_t u = info_.unitsPerDevicePixel;
  // For example, a left edge of -5 units with u = 10 floors to pixel -1.
  for (const int32_t v : {FloorDiv(boundsLeft_, u), FloorDiv(boundsTop_, u),
                          FloorDiv(boundsRight_, u), FloorDiv(boundsBottom_, u)})
    PutI32(out, v);
  for (const int32_t v : {0, 0, info_.frameRight, info_.frameBottom}) PutI32(out, v);
  PutU32(out, kSignature);
  PutU32(out, kVersion);
  // The file's total size and its record count, the header included.
  PutU32(out, uint32_t(headerSize + records_.size()));
  PutU32(out, count_ + 1);
  // Handle count: the slots used plus one for index 0, capped to 16 bits.
  PutU16(out, uint16_t(std::min<int32_t>(SlotsUsed() + 1, UINT16_MAX)));
  PutU16(out, 0);
  PutU32(out, uint32_t(description.size()));
  // The description starts right after the 108-byte fixed header; its offset is 0 when there is
  // none.
  PutU32(out, description.empty() ? 0 : uint32_t(kHeaderBytes));
  PutU32(out, 0);  // no palette
  PutI32(out, info_.devicePixelsX);
  PutI32(out, info_.devicePixelsY);
  PutI32(out, info_.deviceMmX);
  PutI32(out, info_.deviceMmY);
  PutU32(out, 0);  // no pixel format
  PutU32(out, 0);
  PutU32(out, 0);  // no OpenGL
  // The reference device's size in micrometres.
  PutI32(out, info_.deviceMmX * 1000);
  PutI32(out, info_.deviceMmY * 1000);
  for (const char16_t c : description) PutU16(out, c);
  // Pads the description with nuls up to headerSize.
  out.resize(headerSize, '\0');
  out += records_;
  records_.clear();
  return out;
}
