#include "drawlib/page_room.h"

#include <algorithm>
#include <cmath>

#include "drawlib/device/world_window.h"
#include "drawlib/pardata.h"

namespace {

// The footer's capitals, digits and ascenders reach 0.56 of its letter height above the middle
// of its line, accented capitals further: the band allows three quarters, and keeps a
// millimetre of paper above that.
constexpr float kFooterAscent = 0.75f;
constexpr float kFooterClearMM = 1.0f;

}  // namespace

bool FooterPrinted() { return Pardata[48].Default > 0.5f; }

float FooterBandMM() { return kFooterRaiseMM + kFooterAscent * kFooterLetterMM + kFooterClearMM; }

float ShiftOntoPage(float lo, float hi, float pageLo, float pageHi, float edge,
                    LongerThanPage longer) {
  if (!(pageHi > pageLo)) return 0;
  if (hi - lo > pageHi - pageLo)
    return longer == LongerThanPage::Centred ? (pageLo + pageHi) / 2 - (lo + hi) / 2 : 0.0f;
  edge = std::clamp((pageHi - pageLo - (hi - lo)) / 2, 0.0f, edge);
  if (lo < pageLo + edge) return pageLo + edge - lo;
  if (hi > pageHi - edge) return pageHi - edge - hi;
  return 0;
}

WorldRect PlotRoom(const WorldRect& printable, float scale) {
  WorldRect room = printable;
  if (FooterPrinted() && scale > 0 && std::isfinite(scale))
    room.bottom = std::fmin(room.top, room.bottom + FooterBandMM() * kWorldUnitsPerMM / scale);
  return room;
}
