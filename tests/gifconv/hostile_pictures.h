// Test helper: hostile pictures made on the spot (a few kilobytes that would keep a conversion
// busy for minutes, a few megabytes that would decode into gigabytes, chain a million clip
// steps or select a font for every letter), with honest pictures of the same kinds beside them,
// each with the answer the converter must give and the bounds it must keep. The table is shared
// by the hostile-file tests and the benchmark that prints each row's CPU time beside its units
// of work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/metafile_builder.h"

// Which bound must stop a picture: none (it is drawn), the work budget (played until it was
// spent) or the decoded size (refused while reading, nothing played).
enum class HostileBound { kNone, kWork, kDecoded };

struct HostileRow {
  const char* name;
  std::function<std::string()> file;  // the metafile's bytes, for Corvid at 100 %
  int32_t result;                     // the conversion's answer
  HostileBound bound;
  // Run on a thread with a stack of this many bytes (a worker thread's), 0: the caller's.
  size_t stackBytes = 0;
  // The most bytes the conversion may hold at once through operator new, 0: not checked.
  int64_t peakBytes = 0;
  // The most units the conversion may charge, 0: the whole budget.
  uint64_t workAtMost = 0;
  // The most bytes the conversion may hold at once beyond the decoded picture (half as much
  // again while its command list grows) and the file's bytes once more, 0: not checked.
  int64_t peakBeyondPicture = 0;
  // The least units the conversion must charge: the measured cost of the work it does, so
  // that work charged below its cost is seen.
  uint64_t workAtLeast = 0;
};

const std::vector<HostileRow>& HostileRows();

// What a conversion of a row gave, from the conversion's own counters.
struct HostileAnswer {
  int32_t result = 0;
  uint64_t work = 0;          // units charged
  uint64_t decodedBytes = 0;  // of the picture as read
};

// Converts the file at `path` into `gif` at 100 %, on a thread with the row's stack.
HostileAnswer ConvertHostile(const HostileRow& row, const std::string& path,
                             const std::string& gif);

// Generators, for further rows and for tests of their own.
// An enhanced metafile (bounds w x h) of n intersected clip rectangles, then a rectangle.
std::string ClipChainEmf(size_t n, int w, int h);
// The same as a placeable metafile.
std::string ClipChainWmf(size_t n, int w, int h);
// What builds a clip chain again: a restore of the state saved before one more rectangle was
// intersected, a clip offset, or text clipped to its rectangle (an empty one: no glyph work).
enum class ClipRebuild { kRestore, kOffset, kClippedText };
// A clip chain of n steps, then `cycles` times what builds it again.
std::string ClipRebuildCycles(size_t n, size_t cycles, ClipRebuild by);
// One Bezier record (32-bit points) of n points whose control points lie far outside the
// w x h bounds, so that every curve is flattened into the most steps.
std::string LongLegBezier(size_t n, int w, int h);
// A single filled rectangle on a small raster: the conversion that must not wait long.
std::string OneRectangle();
// A polyline of 10 000 points far apart with a pen 300 pixels wide, on 400 x 300: refused by
// the work its strokes would take.
std::string WidePenPolyline();
