// What the readers of both metafile formats make of one record, and what one picture may
// decode at most.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/metafile_bitmaps.h"
#include "platform/gdi/metafile_commands.h"

// Drawn: a command for the player; known: a setting that changes nothing drawn; skipped: a
// record the player does not know; bad: a record that does not hold what it needs.
enum class Decoded { kDrawn, kKnown, kSkipped, kBad };

// The bytes one picture's commands may take as they are drawn: a command's own size, each
// point as the copies playback makes of it, each region rectangle as the ring of four corners
// it is filled as. A picture beyond it is not read at all, so a few megabytes of file never
// become gigabytes of commands.
inline constexpr uint64_t kMaxPictureDecodedBytes = uint64_t(1) << 27;
inline constexpr uint64_t kDecodedPointBytes = 32;
// A point of a polygon, held as it is filled and outlined: its figure, its ring, its edge of the
// scan (40 bytes), the edge among those crossing a row and its crossing, and the outline's copy.
inline constexpr uint64_t kDecodedFilledPointBytes = 128;
inline constexpr uint64_t kDecodedRectBytes = 128;

struct DecodeBudget {
  uint64_t pixels = kMaxPictureBitmapPixels;  // of the picture's bitmaps
  uint64_t bytes = kMaxPictureDecodedBytes;   // of its commands
  // Whether n items of `each` bytes fit what is left (asked before they are made).
  bool Fits(uint64_t n, uint64_t each) const { return n <= bytes / each; }
  uint64_t used() const { return kMaxPictureDecodedBytes - bytes; }
};

// The bytes a decoded command takes as it is drawn. Region commands hold their rectangles as
// pairs of points; polygons are filled.
inline uint64_t DecodedBytes(const MetaCommand& c) {
  const bool region = c.op == MetaOp::kFillRegion || c.op == MetaOp::kSelectClipRegion;
  const bool filled = c.op == MetaOp::kPolygon || c.op == MetaOp::kPolyPolygon;
  const uint64_t points = region   ? c.points.size() / 2 * kDecodedRectBytes
                          : filled ? c.points.size() * kDecodedFilledPointBytes
                                   : c.points.size() * kDecodedPointBytes;
  return sizeof(MetaCommand) + points + c.counts.size() * 4 + c.types.size() + c.text.size() +
         c.wide.size() * 2 + c.dx.size() * 4 + c.pen.dashes.size() * 4 + c.font.face.size();
}

// The decoded command kept, when every field of it could be read and it fits the budget.
inline Decoded KeepCommand(bool readAll, MetaCommand&& c, MetaCommands& out,
                           DecodeBudget& budget) {
  if (!readAll) return Decoded::kBad;
  const uint64_t bytes = DecodedBytes(c);
  if (bytes > budget.bytes) return Decoded::kBad;
  budget.bytes -= bytes;
  out.push_back(std::move(c));
  return Decoded::kDrawn;
}
