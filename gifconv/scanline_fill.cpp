/*
 * Fills rings by scanlines. Spans turns each ring's finite, non-horizontal edges into Edge records
 * running downward, sorts them by their top, and walks the pixel rows whose centres fall within
 * the rings and the allowed rows. For each row it keeps an active list of the edges that cross the
 * row centre, sorts their crossings by x and pairs them into spans by the even-odd or winding
 * count. Scratch vectors are thread_local and reused across calls. The WorkBudget is charged
 * before each stage, and the fill simply stops when it runs out.
 */
#include "gifconv/scanline_fill.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Each edge is stored top to bottom; direction records which way the ring ran, so the winding rule
// can still count it.
struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int direction;          // +1 downward in the ring's order, -1 upward
};

struct Crossing {
  double x;
  int direction;
};

// Edge capacity above which the scratch vectors are freed when a fill ends instead of being kept
// for the next call.
constexpr size_t kKeptEdges = 4096;

// Rings of points with x and y, in doubles or whole pixels.
template <class Rings>
void Spans(const Rings& rings, bool winding, int left, int top, int right, int bottom,
           const std::function<void(int, int, int)>& span, WorkBudget& work) {
  // Scratch kept between calls: a wide line is filled piece by piece, thousands of times.
  thread_local std::vector<Edge> edges;
  thread_local std::vector<const Edge*> active;
  thread_local std::vector<Crossing> crossings;
  edges.clear();
  active.clear();
  // What a large figure needed is not kept after it.
  struct Release {
    // As a local object's destructor, this runs on every return, including the early returns when
    // the budget runs out.
    ~Release() {
      if (edges.capacity() > kKeptEdges) {
        std::vector<Edge>().swap(edges);
        std::vector<const Edge*>().swap(active);
        std::vector<Crossing>().swap(crossings);
      }
    }
  } release;
  double minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (const auto& ring : rings) {
    // A ring of fewer than three points encloses no area.
    if (ring.size() < 3) continue;
    for (size_t i = 0; i < ring.size(); ++i) {
      const ClipPoint a{double(ring[i].x), double(ring[i].y)};
      // The modulo closes the ring: the last point joins back to the first.
      const ClipPoint b{double(ring[(i + 1) % ring.size()].x), double(ring[(i + 1) % ring.size()].y)};
      // Horizontal edges never cross a row centre, so they are dropped along with non-finite ones.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
          !std::isfinite(b.y) || a.y == b.y)
        continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
      minY = std::min({minY, a.y, b.y});
      maxY = std::max({maxY, a.y, b.y});
    }
  }
  // Charges n·bit_width(n) for the edge sort; for example, 1000 edges cost 1000·10 = 10000.
  if (edges.empty() || right <= left || !work.Spend(edges.size() * std::bit_width(edges.size())))
    return;
  // Rows whose centre lies within the rings' height, inside the allowed rows.
  const int firstRow = int(std::clamp<double>(std::ceil(minY - 0.5), top, bottom));
  // A maxY of 7.5 gives 6, because row 7's centre 7.5 is where edges end. Clamping to top-1 lets
  // an empty range end before firstRow.
  const int lastRow = int(std::clamp<double>(std::ceil(maxY - 0.5) - 1, top - 1, bottom - 1));
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  size_t next = 0;
  for (int y = firstRow; y <= lastRow; ++y) {
    const double yc = y + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    std::erase_if(active, [yc](const Edge* e) { return e->y1 <= yc; });
    crossings.clear();
    for (const Edge* e : active) {
      if (e->y0 > yc) continue;
      const double t = (yc - e->y0) / (e->y1 - e->y0);
      crossings.push_back({e->x0 + t * (e->x1 - e->x0), e->direction});
    }
    if (!work.Spend(1 + crossings.size() * std::bit_width(crossings.size()))) return;
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int count = 0;
    // Each crossing opens the stretch up to the next one; the last crossing only closes.
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      count += winding ? crossings[i].direction : 1;
      const bool inside = winding ? count != 0 : (count & 1) != 0;
      if (!inside) continue;
      // Pixels whose centres lie in [x_i, x_i+1).
      const double from = std::ceil(crossings[i].x - 0.5);
      // For example, crossings at 2.3 and 5.5 give from 2 and to 5, which is pixels 2 to 4.
      const double to = std::ceil(crossings[i + 1].x - 0.5);
      const int x0 = int(std::clamp<double>(from, left, right));
      const int x1 = int(std::clamp<double>(to, left, right));
      if (x1 > x0) {
        // Each pixel of a span costs one unit.
        if (!work.Spend(uint64_t(x1 - x0))) return;
        span(y, x0, x1);
      }
    }
  }
}

}  // namespace

void FillSpans(const std::vector<std::vector<ClipPoint>>& rings, bool winding, int left, int top,
               int right, int bottom, const std::function<void(int, int, int)>& span,
               WorkBudget& work) {
  Spans(rings, winding, left, top, right, bottom, span, work);
}

void FillSpans(const std::vector<GdiRing>& rings, bool winding, int left, int top, int right,
               int bottom, const std::function<void(int, int, int)>& span, WorkBudget& work) {
  Spans(rings, winding, left, top, right, bottom, span, work);
}
