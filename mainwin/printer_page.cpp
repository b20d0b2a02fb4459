#include "mainwin/printer_page.h"

#include <algorithm>
#include <cmath>

#include "drawlib/device/world_window.h"
#include "drawlib/pardata.h"
#include "drawlib/params_apply.h"
#include "drawlib/ps_interface.h"
#include "output/layout_model.h"

double PrinterPaperWidthWorld() {
  if (PrinterPage.paperWidth > 0) return PrinterPage.paperWidth;
  return 2 * kLetterHalfWidth;
}

double PrinterPaperHeightWorld() {
  if (PrinterPage.paperHeight > 0) return PrinterPage.paperHeight;
  return 2 * kLetterHalfHeight;
}

float PrintBoxHeightForPicture(double picWidth, double picHeight) {
  double scale = Pardata[35].Default;
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  const double low = kBoxMinMM * kWorldUnitsPerMM;
  // Above a print scale of 1 the paper's height at scale 1: a box held lower than the picture
  // asks for would lose its shape (a wide, flat box); the print asks for a scale that fits.
  const double high = std::max(low, std::min<double>(kBoxMaxMM * kWorldUnitsPerMM,
                                                     PrinterPaperHeightWorld() / std::min(scale, 1.0)));
  const double h = picWidth > 0 && picHeight > 0 ? PrinterPaperWidthWorld() * picHeight / picWidth
                                                 : low;
  return static_cast<float>(std::clamp(h, low, high));
}
