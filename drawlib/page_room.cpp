#include "drawlib/page_room.h"

#include <cmath>

#include "drawlib/device/world_window.h"
#include "drawlib/pardata.h"

namespace {

// The footer's letters reach this far above the middle of its line per unit of print scale
// (its text is drawn larger at a larger print scale), and a millimetre of paper is kept above.
constexpr float kFooterAscentPerScaleMM = 2.5f;
constexpr float kFooterClearMM = 1.0f;

}  // namespace

bool FooterPrinted() { return Pardata[48].Default > 0.5f; }

float FooterBandMM(float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return 0;
  return kFooterRaiseMM + kFooterAscentPerScaleMM * scale + kFooterClearMM;
}

WorldRect PlotRoom(const WorldRect& printable, float scale) {
  WorldRect room = printable;
  const float band = FooterPrinted() ? FooterBandMM(scale) : 0.0f;
  if (band > 0) room.bottom = std::fmin(room.top, room.bottom + band * kWorldUnitsPerMM / scale);
  return room;
}
