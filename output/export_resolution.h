// The resolution of screen-referenced exports (every BMP and GIF of the export dialog, and the
// "-S" metafiles): the drawing at the size it prints (the print scale) on a screen of 15 twips
// to the pixel. The renderer draws with this scale and the export dialog states its dots per
// inch, so the number shown is the number written.
#pragma once

#include <cstdint>

inline constexpr float kTwipsPerScreenPixel = 15.0f;

// The print scale exports use (preference 35; 0.7 when it is not a positive number).
float ExportPrintScale();
// Pixels per world unit of a screen-referenced export at the print scale.
float ScreenExportPixelsPerWorldUnit(float printScale);
// Its dots per inch at the printed size.
float ScreenExportDpi(float printScale);

// Screen-referenced metafiles are drawn in units finer than the screen's pixels: a font's
// height is a whole number of units, and in whole pixels the default label would be 2.3 %
// small. This many units to the pixel, fewer where a side of the picture (in pixels) would
// then pass the 16-bit coordinates of Windows metafiles.
inline constexpr int32_t kScreenMetafileUnitsPerPixel = 8;
int32_t ScreenMetafileUnitsPerPixel(double widthPixels, double heightPixels);
