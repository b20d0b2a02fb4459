/*
 * Draws one bond or line segment between two world points, as the attribute word says, onto the
 * screen, into the step list, onto a GDI device or into the PostScript writer, chosen by
 * OutputFlags. DrawAltBnd decodes the word: a zero or negative word only moves the turtle, codes 0
 * and 1 draw a straight line, and any other code passes the Turtle a polar description (heading in
 * degrees, length in millimetres, side sign) to draw as a shape. Shape dimensions come from
 * BondGeometry, which is refilled from the parameter table only when a caller passes the reload
 * option. RelLine and RelPolyPoint advance the current point by a relative step.
 */
#include "drawlib/linetypes/draw_alt_bnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/drawlib_init.h"
#include "drawlib/linegs/line_gs.h"
#include "drawlib/linetypes/turtle.h"
#include "drawlib/pardata.h"
#include "drawlib/ps_interface.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/geometry.h"
#include "platform/msgbox.h"

// Filled by ReloadBondGeometry from Pardata Defaults and returned to its default-constructed value
// by LineTypesReset.
BondGeometryRec BondGeometry;
// The attribute word of the latest DrawAltBnd call, set on both its move and its drawing paths.
uint16_t LastLineAttrib = 0;
float DashPhase = 0.0f;

namespace {

constexpr float kRadPerDeg = 0.017453294f;

// The wedge widths are chords of the half angle, 2·sin(half): a 20 degree row gives half 10 and
// width about 0.347. innerCut is half the share left by row 19 (0.8 gives 0.1). arrowSize reads
// g.bondLength, so row 15 must be loaded before it.
void ReloadBondGeometry() {
  BondGeometryRec& g = BondGeometry;
  g.doubleSep = Pardata[16].Default;
  g.tripleSep = Pardata[47].Default;
  g.hatchSep = Pardata[44].Default;
  g.bondLength = Pardata[15].Default;
  g.innerCut = (1.0f - Pardata[19].Default) * 0.5f;
  g.wedgeHalf = Pardata[45].Default * 0.5f;
  g.wedgeWidth = 2.0f * std::sin(g.wedgeHalf * kRadPerDeg);
  g.thinWedgeHalf = Pardata[46].Default * 0.5f;
  g.thinWedgeWidth = 2.0f * std::sin(g.thinWedgeHalf * kRadPerDeg);
  g.arrowSize = Pardata[41].Default * g.bondLength;
}

// These codes get an error box instead of a shape; the reversal stroke and LastLineAttrib still
// follow.
bool IsRefused(int code) {
  return code == 5 || code == 32 || code == 40 || code == 47 || code == 49 || code == 50;
}

}  // namespace

// With kind kRelPolar, dx and dy are overwritten from angle and length. A mode above 0 draws and 0
// or less only moves. Screen, GDI and PostScript are tried in that order and only the first set
// flag is served. On the screen with neither the draw nor the record option, nothing is emitted,
// but cx, cy still advance to nx, ny.
void RelLine(Device* dc, float angle, float length, float dx, float dy, int16_t mode, float& cx,
             float& cy, float& nx, float& ny, int16_t options, int16_t kind) {
  if (kind == kRelPolar) PolarToXY(angle, length, dx, dy);
  nx = cx + dx;
  ny = cy + dy;
  if (OutputFlags & kOutputScreen) {
    if (options & kDrawAltBndDraw) {
      if (mode > 0) {
        if (OutputFlags & kOutputSmooth) {
          int32_t x1, y1, x2, y2;
          WorldToPixel(cx, cy, x1, y1);
          WorldToPixel(nx, ny, x2, y2);
          SharedLineGS().WuLineGP(dc, x1, y1, x2, y2, CachedPenColour(), CachedPenWidth());
        } else {
          WorldLinePlain(dc, cx, cy, nx, ny, mode);
        }
      }
    } else if (options & kDrawAltBndRecord) {
      // Moves are recorded with mode 0, so the step list keeps the pen-up steps as well.
      StepAddPoint(cx, cy, nx, ny, mode > 0 ? uint16_t(mode) : 0);
    }
  } else if (OutputFlags & kOutputGdi) {
    if (mode > 0) WorldLineTo(dc, cx, cy, nx, ny, mode);
  } else if (OutputFlags & kOutputPostScript) {
    // PostScript gets moves too, with their mode, coordinates rounded to whole units.
    PSXY(mode, RoundToLong(cx), RoundToLong(cy), RoundToLong(nx), RoundToLong(ny));
  }
  cx = nx;
  cy = ny;
}

void RelPolyPoint(Device* dc, float angle, float length, float& cx, float& cy, float& nx,
                  float& ny) {
  float dx, dy;
  PolarToXY(angle, length, dx, dy);
  nx = cx + dx;
  ny = cy + dy;
  // The end point goes to the polygon buffer instead of being drawn.
  PolyBuffer(dc, nx, ny, 2);
  cx = nx;
  cy = ny;
}

void DrawAltBnd(Device* dc, float x1, float y1, uint16_t attrib, float x2, float y2,
                int16_t options) {
  // The reload needs no segment: it runs whatever the attribute word is.
  if (options & kDrawAltBndReloadShapes) {
    ReloadBondGeometry();
    return;
  }
  ErrorLocation = 4007;
  Turtle t(dc, x1, y1, options);
  float dx = x2 - x1, dy = y2 - y1;
  // Read as signed, a word with its top bit set counts as a move, like zero.
  if (int16_t(attrib) <= 0) {
    t.MoveXY(dx, dy);
    LastLineAttrib = attrib;
    ErrorLocation = 4008;
    return;
  }
  int code = attrib & 63;
  // Code 6 becomes a code-1 line that keeps only the 0x7800 bits: 0x0806 turns into 0x0B01, whose
  // low six bits give 1.
  if (code == 6) {
    attrib = uint16_t((attrib & 0x7800) | 0x0301);
    code = 1;
  }
  t.attrib = attrib;
  if (PenPart(attrib) != PenCache.attrib) PenSetAttrib(dc, int16_t(attrib));
  if (code <= 1) {
    // When recording, the full attribute travels with the line so the step list keeps it;
    // otherwise the line is drawn with mode 1.
    t.Line(dx, dy, t.recording ? int16_t(attrib) : int16_t(1));
  } else {
    // Bit 0x40 reverses the segment: the turtle first moves to the far end and the shape runs back
    // to the start; the closing Stroke then runs along the opposite heading for the same length.
    if (attrib & 0x40) {
      t.MoveXY(dx, dy);
      dx = -dx;
      dy = -dy;
    }
    float length = 0;
    // VectorPolar's radians are turned into degrees, and the world length into millimetres.
    t.theta = VectorPolar(dx, dy, length) * 57.295773f;
    t.L = length * kMMPerWorldUnit;
    t.r = (attrib & 0x80) ? -1 : 1;
    t.farX = t.x + dx;
    t.farY = t.y + dy;
    if (IsRefused(code)) {
      MsgBox("Error in Draw-AltBnd = " + std::to_string(code) + " improper call", vbCritical,
             "DrawAltBnd error");
    } else {
      t.DrawShape(code);
    }
    if (attrib & 0x40) t.Stroke(t.theta + 180.0f, t.L);
  }
  LastLineAttrib = attrib;
  ErrorLocation = 4008;
}

void LineTypesReset() {
  BondGeometry = BondGeometryRec{};
  LastLineAttrib = 0;
  DashPhase = 0.0f;
}
