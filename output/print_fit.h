// Whether a drawing fits the printable area of the paper at the print scale, the largest print
// scale at which it does, and the question that the print command asks before printing a plot
// that would otherwise be cut or dropped.
#pragma once

#include <cstdint>
#include <string>

#include "drawlib/params_apply.h"

struct PrintFit {
  bool fitsSize = true;     // the plot is not larger than the printable area
  bool inside = true;       // and lies within it
  float plotWidthMM = 0, plotHeightMM = 0;  // the plot as printed at the print scale
  float pageWidthMM = 0, pageHeightMM = 0;  // the printable area
  float footerMM = 0;       // the band at its bottom that the footer takes, not the plot's
  float largestScale = 0;   // the largest print scale (3 decimals) at which the plot fits
  bool Fits() const { return fitsSize && inside; }
};

// Compares the drawing's extents with the printable area, both in world units at print scale
// `scale` (the printable area divided by the scale, as PrintableRect holds it); with `footer`
// the plot keeps off the band the footer takes at the bottom of the page.
PrintFit CheckPrintFit(const WorldRect& extents, const WorldRect& printable, float scale,
                       bool footer);

// The extents of steps first..last as the printer draws them: frames, axes and every label's ink.
WorldRect PrintedExtents(int16_t first, int16_t last);
// The fit of steps first..last on the current page at the current print scale, with the footer
// as it is printed.
PrintFit CurrentPrintFit(int16_t first, int16_t last);

// The plain report of a plot that does not fit: its size, the printable area's and the largest
// print scale that fits; `question` adds what answering Yes does.
std::string PrintFitText(const PrintFit& fit, float scale, bool question);

// Before printing steps first..last: when they do not fit the printable area at the print
// scale, asks whether to print at the largest print scale that fits (moving the drawing onto
// the page) or to cancel. True when printing goes on; the print scale and the drawing are then
// changed as answered, (dx, dy) the move of the drawing.
bool ConfirmPrintFit(int16_t first, int16_t last, float& dx, float& dy);

// After the print that ConfirmPrintFit changed: the print scale returns to `scale` and the
// steps from `first` on to where they were, so that the answer holds for that print only.
void UndoPrintFit(int16_t first, float scale, float dx, float dy);
