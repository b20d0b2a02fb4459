#include "documents/spec_list_place.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "documents/drawing_extents.h"
#include "documents/spec_packet.h"
#include "documents/spec_room.h"
#include "drawlib/page_room.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_fit.h"

namespace {

using Rect = InkRect;

// The place is found once for a drawing and kept for every device it is drawn on (the text's
// widths differ a little between them), so that the ink measured for a page or a picture is
// the ink drawn there.
struct ListPlace {
  uint64_t key = 0;    // the drawing, the list and the page round it
  uint64_t shape = 0;  // the drawing and the list alone, wherever they lie on the page
  float dx = 0, dy = 0;
};
std::vector<ListPlace> mListPlaces;  // the latest drawings' places, the latest last
bool mHeld = false;

// The room the page leaves a plot (world units), or an empty rectangle when no page is known.
Rect PageRoom() {
  const float scale = Pardata[35].Default;
  if (!(scale > 0) || !std::isfinite(scale)) return {0, 0, 0, 0};
  const WorldRect room = PlotRoom(PrintableRect, scale);
  const float edge = kPageEdgeMM * kWorldUnitsPerMM / scale;
  return {room.left + edge, room.bottom + edge, room.right - edge, room.top - edge};
}

// The labels of the drawing other than spectrum objects (the tables below a plot), each by the
// rectangle its characters take.
std::vector<Rect> OtherLabels() {
  std::vector<Rect> labels;
  const int16_t last = std::min<int16_t>(StepCountGet(), int16_t(StepList.UBound()));
  for (int16_t i = 1; i <= last; ++i) {
    const std::size_t k = std::size_t(i);
    if (StepList.Text[k].empty() || StepList.StepType[k] == SpecObjectType) continue;
    Rect r{};
    DrawingExtents(r[0], r[1], r[2], r[3], StepList, i, i, 0);
    labels.push_back(r);
  }
  return labels;
}

bool Within(const Rect& a, const Rect& room) {
  return a[0] >= room[0] && a[2] <= room[2] && a[1] >= room[1] && a[3] <= room[3];
}

// The box of `f` as a list searches it.
SpecRoomBox BoxOf(const SpecFrame& f) {
  SpecRoomBox box;
  box.left = f.ox - f.L;
  box.right = f.ox + f.W + f.L;
  box.bottom = f.oy - f.B + ((f.rec->Flags & kSpecFlagAxis) ? std::max(f.bigTick, 0.0f) : 0.0f);
  box.top = f.oy + f.H + f.T;
  box.homeX = f.ox + SpecPrefWorld(79) + 3 * kWorldUnitsPerMM;
  box.homeY = f.oy + f.H + SpecPrefWorld(80) - 5 * kWorldUnitsPerMM;
  return box;
}

// The box the list of `f` is set in: the largest box of the pass round its origin, so that the
// list of a line fit's last trace searches the whole box the first one framed.
SpecRoomBox SearchedBox(const SpecFrame& f) {
  SpecRoomBox box = BoxOf(f);
  SpecRoomEnclosingBox(f.ox, f.oy, box);
  return box;
}

// The digest of the drawing and the list as they lie round the spectrum origin of `f`; with
// `room`, of the page's room round them too.
uint64_t ListKey(const SpecFrame& f, const std::string& list, const Rect* room,
                 const std::vector<Rect>& labels) {
  float x0 = 0, y0 = 0;
  uint64_t h = SpecRoomTraceDigest(x0, y0);
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto mixWorld = [&mix](float v) {
    mix(std::isfinite(v) ? uint64_t(int64_t(std::round(double(v) * 10))) : 1);
  };
  for (const char c : list) mix(uint8_t(c));
  for (const float v : {f.ox - x0, f.oy - y0, f.W, f.H, f.L, f.B, f.T, SpecPref(79), SpecPref(80),
                        LabelAttrs[kSlotHeight], LabelAttrs[kSlotLineSpacing]})
    mixWorld(v);
  const SpecRoomBox box = SearchedBox(f);
  for (const float v : {box.left - f.ox, box.bottom - f.oy, box.right - f.ox, box.top - f.oy,
                        box.homeX - f.ox, box.homeY - f.oy})
    mixWorld(v);
  // The page and the other labels decide where a list goes that the box has no room for.
  if (room)
    for (int k = 0; k < 4; ++k) mixWorld((*room)[std::size_t(k)] - (k % 2 == 0 ? f.ox : f.oy));
  for (const Rect& r : labels)
    for (int k = 0; k < 4; ++k) mixWorld(r[std::size_t(k)] - (k % 2 == 0 ? f.ox : f.oy));
  return h;
}

}  // namespace

bool ListMeetsLabel(const InkRect& list, const InkRect& label) {
  return list[0] <= label[2] && label[0] <= list[2] && list[1] <= label[3] && label[1] <= list[3];
}

// The list comes last, where the ink drawn before it in this pass (every trace of the plot, the
// labels of the box) leaves room for it within the frame, the whole box of a line fit round all
// its traces: at its place at the top left when that is free, else as high and as near to it as
// there is room, searched down to the axis ticks. A box without such room has
// it beside its right edge; where the page has no room there, below the axis and its caption,
// on the left of the box, or above the title, the box staying where it is. So it never covers a
// trace, the frame, the axis or its numbers, and stays on the paper whenever the paper can hold
// it.
void SpecListPlace(const SpecFrame& f, const std::string& list, float& dx, float& dy) {
  const Rect room = PageRoom();
  const std::vector<Rect> labels = OtherLabels();
  const uint64_t key = ListKey(f, list, &room, labels), shape = ListKey(f, list, nullptr, labels);
  // The place found is the latest again, the one a hold keeps.
  for (auto p = mListPlaces.rbegin(); p != mListPlaces.rend(); ++p)
    if (mHeld ? p->shape == shape : p->key == key) {
      const ListPlace found = *p;
      mListPlaces.erase(std::next(p).base());
      mListPlaces.push_back(found);
      dx = found.dx, dy = found.dy;
      return;
    }
  const SpecRoomBox box = SearchedBox(f);
  const LabelLinesBox lines = LabelLinesMeasure(f.dc, list);
  // The letters' ink round each line's box (ascenders, descenders, the sides of the first and
  // last letter), and a millimetre of paper.
  const float side = 0.3f * lines.height + kWorldUnitsPerMM,
              up = 0.85f * lines.height + kWorldUnitsPerMM;
  const float l = lines.left - side, r = lines.right + side, t = up, b = -lines.drop - up;
  // Within the frame: its sides, and above its bottom edge and the axis ticks, from the top of
  // the box down, row by row, until a row has room.
  const float from = box.left, to = box.right - (r - l), floor = box.bottom;
  bool placed = false;
  for (float y = box.homeY; y + b >= floor && !placed; y -= kWorldUnitsPerMM) {
    float left = 0;
    if (SpecRoomFindFree(from, to, r - l, y + b, y + t, box.homeX + l, left)) {
      dx = left - l - f.ox;
      dy = y - f.oy;
      placed = true;
    }
  }
  if (!placed) {
    // Outside the box: anchors (x, y) of the list round the plot's outline.
    float oLeft = box.left, oBottom = f.oy - f.B, oRight = box.right, oTop = f.oy + f.H;
    SpecRoomOutline(oLeft, oBottom, oRight, oTop);
    const float besideX = box.right + 2 * kWorldUnitsPerMM - lines.left, homeAtY = box.homeY;
    const std::array<std::array<float, 2>, 4> anchors = {{
        {besideX, homeAtY},                           // beside the box on the right
        {box.homeX, oBottom - kWorldUnitsPerMM - t},  // below the axis and its caption
        {oLeft - 2 * kWorldUnitsPerMM - r, homeAtY},  // on the left of the box
        {box.homeX, oTop + kWorldUnitsPerMM - b},     // above the title
    }};
    const bool pageKnown = room[2] > room[0] && room[3] > room[1];
    dx = besideX - f.ox, dy = homeAtY - f.oy;  // where no place is free: beside the box
    for (const auto& [x, y] : anchors) {
      const Rect ink{x + l, y + b, x + r, y + t};
      if (pageKnown && !Within(ink, room)) continue;
      if (std::any_of(labels.begin(), labels.end(),
                      [&](const Rect& o) { return ListMeetsLabel(ink, o); }))
        continue;
      float left = 0;
      if (!SpecRoomFindFree(ink[0], ink[0], r - l, ink[1], ink[3], ink[0], left)) continue;
      dx = x - f.ox, dy = y - f.oy;
      break;
    }
  }
  if (mListPlaces.size() >= 32) mListPlaces.erase(mListPlaces.begin());
  mListPlaces.push_back({key, shape, dx, dy});
}

void SpecListNoteBox(const SpecFrame& f) { SpecRoomAddBox(BoxOf(f)); }

void SpecListPlacesHold(bool hold) { mHeld = hold; }
