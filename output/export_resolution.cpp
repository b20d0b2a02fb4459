/*
 * Turns the print scale into the resolution of screen-referenced exports and picks how many
 * metafile units go to a pixel. The dpi divides by the print scale again, so any positive scale
 * gives the same dpi, counted per inch of the printed size.
 */
#include "output/export_resolution.h"

#include <cmath>

#include "drawlib/pardata.h"
#include "drawlib/printer_interface.h"

#include <algorithm>

namespace {
constexpr double kWorldUnitsPerInch = 1021.08;
constexpr double kMetafileSideLimit = 32767;  // the 16-bit coordinates of Windows metafiles
}

float ExportPrintScale() {
  const float s = Pardata[35].Default;
  return s > 0.0f && std::isfinite(s) ? s : 0.7f;
}

float ScreenExportPixelsPerWorldUnit(float printScale) {
  return printScale / kTwipsToWorld / kTwipsPerScreenPixel;
}

float ScreenExportDpi(float printScale) {
  if (!(printScale > 0.0f)) return 0.0f;
  return float(double(ScreenExportPixelsPerWorldUnit(printScale)) * kWorldUnitsPerInch /
               double(printScale));
}

int32_t ScreenMetafileUnitsPerPixel(double widthPixels, double heightPixels) {
  const double side = std::max(std::fabs(widthPixels), std::fabs(heightPixels));
  // Example: a 5000-pixel side at 8 units gives 40000, past 32767, so 32767 / 5000 = 6.55
  // truncates to 6. A side above 32767 pixels still gets 1.
  if (!(side * kScreenMetafileUnitsPerPixel > kMetafileSideLimit)) return kScreenMetafileUnitsPerPixel;
  return std::clamp(int32_t(kMetafileSideLimit / side), int32_t{1}, kScreenMetafileUnitsPerPixel);
}
