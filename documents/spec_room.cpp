/*
 * Records the ink a drawing pass puts down around spectrum objects and searches it for free room.
 * Drawing only appends rectangles to one shared Room. SpecRoomFindFree first folds the segments
 * and inks not yet indexed into per-column span lists, then scans the columns. SpecRoomObject and
 * SpecRoomBeginSpectrum decide when a pass starts: each object step sets a pending flag that the
 * next spectrum uses up. A spectrum without that flag, another device, or a step that does not
 * increase clears the record.
 */
#include "documents/spec_room.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr float kColumn = 20.1f;            // half a millimetre of world units
constexpr int64_t kMostColumns = 1 << 16;   // a wider rectangle is taken as its ends only

using Rect = std::array<float, 4>;  // left, bottom, right, top

struct Room {
  // What was drawn, as it came: drawing only keeps it, a search for room sorts it.
  std::vector<Rect> segments;  // trace segments: x1, y1, x2, y2
  std::vector<Rect> inks;      // other ink: label boxes
  std::vector<Rect> outlines;  // the spectrum objects as laid out
  std::vector<SpecRoomBox> boxes;  // their boxes
  // Per column, the vertical spans of ink, joined where they meet; built from the first
  // `segmentsIn` segments and `inksIn` inks.
  std::unordered_map<int64_t, std::vector<std::pair<float, float>>> columns;
  // Counts how many segments and inks are already folded into columns, so each BuildColumns call
  // indexes only what came after; SpecRoomClear resets them together with the columns.
  std::size_t segmentsIn = 0, inksIn = 0;
  Device* dc = nullptr;
  int16_t step = 0;
  bool stepPending = false;  // a step of a pass is about to be drawn
};

Room& TheRoom() {
  static Room room;
  return room;
}

// Floors, so a negative x gets a negative column: x = 45 gives column 2, and x = -1 gives column
// -1.
int64_t ColumnOf(float x) { return int64_t(std::floor(double(x) / kColumn)); }

void AddToColumns(Room& r, float left, float bottom, float right, float top) {
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) ||
      !std::isfinite(top))
    return;
  const int64_t first = ColumnOf(left), last = ColumnOf(right);
  for (int64_t c = first; c <= last; ++c) {
    // A rectangle over more than kMostColumns columns fills only its first and last column: with
    // first 0 and last 100000, the loop jumps from column 1 straight to column 100000.
    if (last - first > kMostColumns && c == first + 1) c = last;
    auto& spans = r.columns[c];
    // Only the newest span of a column can be merged, when the new span touches or overlaps it;
    // otherwise the new span is appended, so the spans of one column may still overlap each other.
    if (!spans.empty() && bottom <= spans.back().second && top >= spans.back().first) {
      spans.back().first = std::min(spans.back().first, bottom);
      spans.back().second = std::max(spans.back().second, top);
    } else {
      spans.emplace_back(bottom, top);
    }
  }
}

// The columns of everything recorded so far.
void BuildColumns(Room& r) {
  for (; r.segmentsIn < r.segments.size(); ++r.segmentsIn) {
    const Rect& s = r.segments[r.segmentsIn];
    AddToColumns(r, std::min(s[0], s[2]), std::min(s[1], s[3]), std::max(s[0], s[2]),
                 std::max(s[1], s[3]));
  }
  for (; r.inksIn < r.inks.size(); ++r.inksIn) {
    const Rect& i = r.inks[r.inksIn];
    AddToColumns(r, i[0], i[1], i[2], i[3]);
  }
}

}  // namespace

void SpecRoomClear() {
  Room& r = TheRoom();
  r.segments.clear();
  r.inks.clear();
  r.outlines.clear();
  r.boxes.clear();
  r.columns.clear();
  r.segmentsIn = r.inksIn = 0;
  r.dc = nullptr;
  r.step = 0;
}

void SpecRoomObject(Device* dc, int16_t stepIndex) {
  Room& r = TheRoom();
  // On the same device, step 5 after step 3 keeps the record; step 3 after step 5, or any step on
  // another device, clears it.
  if (dc != r.dc || stepIndex <= r.step) SpecRoomClear();
  r.dc = dc;
  r.step = stepIndex;
  r.stepPending = true;
}

void SpecRoomBeginSpectrum() {
  Room& r = TheRoom();
  // Each SpecRoomObject lets one following spectrum keep the record; a second spectrum without a
  // new object call clears it.
  if (!r.stepPending) SpecRoomClear();
  r.stepPending = false;
}

void SpecRoomAddInk(float left, float bottom, float right, float top) {
  TheRoom().inks.push_back({left, bottom, right, top});
}

void SpecRoomAddSegment(float x1, float y1, float x2, float y2) {
  TheRoom().segments.push_back({x1, y1, x2, y2});
}

void SpecRoomAddOutline(float left, float bottom, float right, float top) {
  TheRoom().outlines.push_back({left, bottom, right, top});
}

void SpecRoomAddBox(const SpecRoomBox& box) { TheRoom().boxes.push_back(box); }

bool SpecRoomEnclosingBox(float x, float y, SpecRoomBox& box) {
  bool any = false;
  float largest = 0;
  for (const SpecRoomBox& b : TheRoom().boxes) {
    const float area = (b.right - b.left) * (b.top - b.bottom);
    // Edges count as inside. A box with a non-finite area is passed over, and a box of equal area
    // leaves the earlier box chosen.
    if (!(x >= b.left && x <= b.right && y >= b.bottom && y <= b.top) || !std::isfinite(area) ||
        (any && !(area > largest)))
      continue;
    box = b;
    largest = area;
    any = true;
  }
  return any;
}

bool SpecRoomOutline(float& left, float& bottom, float& right, float& top) {
  const Room& r = TheRoom();
  bool any = false;
  for (const auto* rects : {&r.outlines, &r.inks})
    for (const Rect& e : *rects) {
      if (!std::isfinite(e[0]) || !std::isfinite(e[1]) || !std::isfinite(e[2]) ||
          !std::isfinite(e[3]))
        continue;
      left = any ? std::min(left, e[0]) : e[0];
      bottom = any ? std::min(bottom, e[1]) : e[1];
      right = any ? std::max(right, e[2]) : e[2];
      top = any ? std::max(top, e[3]) : e[3];
      any = true;
    }
  return any;
}

uint64_t SpecRoomTraceDigest(float& firstX, float& firstY) {
  const Room& r = TheRoom();
  firstX = r.segments.empty() ? 0.0f : r.segments.front()[0];
  firstY = r.segments.empty() ? 0.0f : r.segments.front()[1];
  // FNV-1a over every coordinate, taken relative to the first segment's start and divided by 4.02
  // world units before rounding: a difference of 10 gives 2. A non-finite difference hashes as 0.
  // With no segments, both first values are 0 and the offset basis is returned.
  uint64_t digest = 14695981039346656037ull;
  for (const Rect& s : r.segments)
    for (int k = 0; k < 4; ++k) {
      const float v = s[std::size_t(k)] - (k % 2 == 0 ? firstX : firstY);
      const double q = std::isfinite(v) ? std::round(double(v) / 4.02) : 0.0;
      digest = (digest ^ uint64_t(int64_t(q))) * 1099511628211ull;
    }
  return digest;
}

bool SpecRoomFindFree(float from, float to, float width, float bottom, float top, float prefer,
                      float& left) {
  if (!(to >= from) || !(width >= 0) || !std::isfinite(from) || !std::isfinite(to)) return false;
  const int64_t first = ColumnOf(from), last = ColumnOf(to + width);
  // A range too wide for the prefix array gives false instead of a huge allocation.
  if (last - first > kMostColumns) return false;
  Room& r = TheRoom();
  BuildColumns(r);
  // blocked[i]: the number of inked columns among the first i of the range.
  std::vector<int32_t> blocked(std::size_t(last - first + 2), 0);
  for (int64_t c = first; c <= last; ++c) {
    bool inked = false;
    if (const auto it = r.columns.find(c); it != r.columns.end())
      for (const auto& [lo, hi] : it->second) inked = inked || (lo <= top && hi >= bottom);
    blocked[std::size_t(c - first + 1)] = blocked[std::size_t(c - first)] + (inked ? 1 : 0);
  }
  // A rectangle at x covers columns ColumnOf(x) to ColumnOf(x + width), and the prefix difference
  // counts the inked ones among them: a = 0 and b = 1 with blocked 0, 0, 1 gives 1, so that x is
  // not free.
  auto free = [&](float x) {
    const int64_t a = ColumnOf(x) - first, b = ColumnOf(x + width) - first;
    return blocked[std::size_t(b + 1)] - blocked[std::size_t(a)] == 0;
  };
  prefer = std::clamp(prefer, from, to);
  // Tries prefer + k columns first, then prefer - k columns, so the right side wins a tie and k =
  // 0 is tried only once. With prefer 100, from 80 and to 130, k = 1 tries 120.1, then 79.9, which
  // is out of range; at k = 2 both sides are out, so the search returns false.
  for (int64_t k = 0;; ++k) {
    const float right = prefer + float(k) * kColumn, leftward = prefer - float(k) * kColumn;
    const bool inRight = right <= to, inLeft = leftward >= from;
    if (!inRight && !inLeft) return false;
    if (inRight && free(right)) {
      left = right;
      return true;
    }
    if (k > 0 && inLeft && free(leftward)) {
      left = leftward;
      return true;
    }
  }
}
