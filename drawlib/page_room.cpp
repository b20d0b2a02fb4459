#include "drawlib/page_room.h"

#include <cmath>

#include "drawlib/device/world_window.h"
#include "drawlib/pardata.h"

namespace {

// The footer's letters: drawn 2.5 mm high on the paper, or as high as the label font (its
// height times its relative size, printed at the print scale) where that is larger. They reach
// up to this share of their height above the middle of the line, and a millimetre of paper is
// kept above them.
constexpr float kFooterLetterMM = 2.5f;
constexpr float kFooterAscent = 0.75f;
constexpr float kFooterClearMM = 1.0f;

}  // namespace

bool FooterPrinted() { return Pardata[48].Default > 0.5f; }

float FooterBandMM(float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return 0;
  const float font = Pardata[2].Default * Pardata[8].Default * scale;
  const float letters = std::isfinite(font) ? std::fmax(kFooterLetterMM, font) : kFooterLetterMM;
  return kFooterRaiseMM + kFooterAscent * letters + kFooterClearMM;
}

WorldRect PlotRoom(const WorldRect& printable, float scale) {
  WorldRect room = printable;
  const float band = FooterPrinted() ? FooterBandMM(scale) : 0.0f;
  if (band > 0) room.bottom = std::fmin(room.top, room.bottom + band * kWorldUnitsPerMM / scale);
  return room;
}
