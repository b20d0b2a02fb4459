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
// A point of a path that is filled or made the clip: its command's point, the figure the path
// grows it into, the fill's copy of the figure, and what filling a polygon's point holds.
inline constexpr uint64_t kDecodedFilledPathPointBytes = 144;
inline constexpr uint64_t kDecodedRectBytes = 128;

struct DecodeBudget {
  uint64_t pixels = kMaxPictureBitmapPixels;  // of the picture's bitmaps
  uint64_t bytes = kMaxPictureDecodedBytes;   // of its commands
  // The points of the path being built, charged again when it is filled or made the clip.
  bool pathOpen = false;
  uint64_t pathPoints = 0;
  // Whether n items of `each` bytes fit what is left (asked before they are made).
  bool Fits(uint64_t n, uint64_t each) const { return n <= bytes / each; }
  uint64_t used() const { return kMaxPictureDecodedBytes - bytes; }
};

// Region commands hold their rectangles as pairs of points.
inline bool HoldsRegion(const MetaCommand& c) {
  return c.op == MetaOp::kFillRegion || c.op == MetaOp::kSelectClipRegion;
}

// The bytes a decoded command takes as it is drawn; polygons are filled.
inline uint64_t DecodedBytes(const MetaCommand& c) {
  const bool region = HoldsRegion(c);
  const bool filled = c.op == MetaOp::kPolygon || c.op == MetaOp::kPolyPolygon;
  const uint64_t points = region   ? c.points.size() / 2 * kDecodedRectBytes
                          : filled ? c.points.size() * kDecodedFilledPointBytes
                                   : c.points.size() * kDecodedPointBytes;
  return sizeof(MetaCommand) + points + c.counts.size() * 4 + c.types.size() + c.text.size() +
         c.wide.size() * 2 + c.dx.size() * 4 + c.pen.dashes.size() * 4 + c.font.face.size();
}

// What a path command uses of the path as the player sees it: a complete path (the bracket
// closed) is filled by a fill or a clip, and let go by them and by a stroke.
enum class PathUse { kNone, kFilled, kLetGo };

inline PathUse PathUseOf(const MetaCommand& c, bool pathOpen) {
  if (pathOpen) return PathUse::kNone;
  switch (c.op) {
    case MetaOp::kFillPath:
    case MetaOp::kStrokeAndFillPath:
    case MetaOp::kSelectClipPath: return PathUse::kFilled;
    case MetaOp::kStrokePath: return PathUse::kLetGo;
    default: return PathUse::kNone;
  }
}

// The path's points as the bracket gathers them: begun afresh, added to by every figure drawn
// within it, let go when the path is used or abandoned.
inline void FollowPath(const MetaCommand& c, PathUse use, DecodeBudget& budget) {
  if (use != PathUse::kNone) budget.pathPoints = 0;
  switch (c.op) {
    case MetaOp::kBeginPath:
      budget.pathOpen = true;
      budget.pathPoints = 0;
      break;
    case MetaOp::kEndPath: budget.pathOpen = false; break;
    case MetaOp::kAbortPath:
      budget.pathOpen = false;
      budget.pathPoints = 0;
      break;
    default:
      if (budget.pathOpen && !HoldsRegion(c)) budget.pathPoints += c.points.size();
  }
}

// The decoded command kept, when every field of it could be read and it fits the budget. A
// path's points were counted as plain ones while it was built: filling it (or clipping to it)
// charges what its filled points hold beyond that.
inline Decoded KeepCommand(bool readAll, MetaCommand&& c, MetaCommands& out, DecodeBudget& budget) {
  if (!readAll) return Decoded::kBad;
  const PathUse use = PathUseOf(c, budget.pathOpen);
  const uint64_t filledPath =
      use == PathUse::kFilled
          ? budget.pathPoints * (kDecodedFilledPathPointBytes - kDecodedPointBytes)
          : 0;
  const uint64_t bytes = DecodedBytes(c);
  if (bytes > budget.bytes || filledPath > budget.bytes - bytes) return Decoded::kBad;
  budget.bytes -= bytes + filledPath;
  FollowPath(c, use, budget);
  out.push_back(std::move(c));
  return Decoded::kDrawn;
}
