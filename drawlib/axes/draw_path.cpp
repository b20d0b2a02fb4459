/*
 * Draws a run of consecutive path steps from a step list as a smoothed curve. DrawPath widens the
 * given index to the whole run, feeds its points into a four-point Bezier state whose interior
 * joins are midpoints between points, and BezierSegment flattens each cubic into chords, either as
 * separate lines or into the polygon buffer. Afterwards the buffer is flushed with the pen, and
 * codes 25, 26 and 29 get one-millimetre arrow marks at the ends. While recording, the run's steps
 * after the first are marked 0xFFFF.
 */
#include "drawlib/axes/draw_path.h"

#include <algorithm>
#include <cmath>

#include "drawlib/color_scheme.h"
#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/linetypes/draw_alt_bnd.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/geometry.h"
#include "platform/gdi/device.h"

namespace {

// Codes 27..29 become chord codes: 0x011B has low byte 27, and (27 >> 1) & 3 = 1 gives 0x0100 +
// 51. Recording clears bits 3-4 and sets bit 0, and any other code keeps only the high byte.
uint16_t ChordAttrib(uint16_t attrib, bool recording) {
  const int code = attrib & 31;
  if (code >= 27 && code <= 29)
    return uint16_t((attrib & 0xFF00) + 50 + ((int8_t(attrib & 0xFF) >> 1) & 3));
  if (recording) return uint16_t((attrib & ~0x18) | 1);
  return uint16_t(attrib & 0xFF00);
}

void HandleSquare(Device* dc, float x, float y) {
  // The handle's half-size in pixels is 2 x sx x 20.1 / zoom, with zoom taken as at least 1, drawn
  // as a white-filled square in the handle colour.
  const float zoom = std::max(WorldWindow.zoom, 1.0f);
  const int32_t h = RoundToLong(2.0f * WorldWindow.sx * 20.1f / zoom);
  int32_t px, py;
  WorldToPixel(x, y, px, py);
  PenSetStyleColor(dc, 1, SchemeHandIndex, 0);
  dc->SetBrush(true, 0xFFFFFF);
  dc->Rectangle(px - h, py - h, px + h, py + h);
}

}  // namespace

void BezierSegment(Device* dc, const BezierState& s, int16_t options) {
  const bool recording = (options & kDrawAltBndRecord) != 0;
  // Chord codes (low six bits of 51 or more) and recording draw every chord as its own line;
  // otherwise points are appended to the polygon buffer with mode 2.
  const bool chordsAsLines = (s.attrib & 63) >= 51 || recording;
  float cx[3], cy[3];
  // These are the power-basis coefficients of the cubic, B(t) = c0 t^3 + c1 t^2 + c2 t + p0; they
  // are evaluated at t = i / chords, so 4 chords sample 0.25, 0.5, 0.75 and 1, ending exactly on
  // p3.
  cx[2] = 3.0f * (s.px[1] - s.px[0]);
  cy[2] = 3.0f * (s.py[1] - s.py[0]);
  cx[1] = 3.0f * (s.px[2] - s.px[1]) - cx[2];
  cy[1] = 3.0f * (s.py[2] - s.py[1]) - cy[2];
  cx[0] = s.px[3] - s.px[0] - cx[2] - cx[1];
  cy[0] = s.py[3] - s.py[0] - cy[2] - cy[1];
  float prevX = s.px[0], prevY = s.py[0];
  const int chords = std::max<int>(1, s.chords);
  for (int i = 1; i <= chords; ++i) {
    const float t = float(i) / float(chords);
    const float qx = cx[0] * t * t * t + cx[1] * t * t + cx[2] * t + s.px[0];
    const float qy = cy[0] * t * t * t + cy[1] * t * t + cy[2] * t + s.py[0];
    if (chordsAsLines) DrawAltBnd(dc, prevX, prevY, s.attrib, qx, qy, options);
    else PolyBuffer(dc, qx, qy, 2);
    prevX = qx;
    prevY = qy;
  }
}

void DrawPath(Device* dc, StepArrays& steps, int16_t chords, int16_t& index, uint16_t attrib,
              int16_t options) {
  ErrorLocation = 4003;
  const int ub = steps.UBound();
  if (index < 0 || index > ub) return;
  int last = index;
  while (last + 1 <= ub && IsPathCode(steps.StepType[size_t(last + 1)])) ++last;
  int first = index;
  while (first > 0 && IsPathCode(steps.StepType[size_t(first)])) --first;
  // index is left on the run's last step so the caller continues after the run.
  index = int16_t(last);

  const bool recording = (options & kDrawAltBndRecord) != 0;
  const int code = attrib & 31;
  BezierState s;
  s.attrib = ChordAttrib(attrib, recording);
  s.chords = chords;
  // Outside recording, mode 1 opens the polygon buffer at the start point.
  if (!recording) PolyBuffer(dc, steps.X[size_t(first)], steps.Y[size_t(first)], 1);
  // Handles are drawn only for GDI screen output with the handle option, a device present and
  // options other than 2.
  const bool handles = (OutputFlags & kOutputScreen) && (OutputFlags & kOutputGdi) &&
                       (DrawOptions & kDrawOptionHandles) && options != 2 && dc;
  // held counts the points in s. With points A, B, C, D, E, D closes the segment A, B, C,
  // mid(C,D); then mid(C,D) and D are held, E arrives as the last point, and the end draws
  // mid(C,D), D, E, E.
  int held = 0;
  for (int i = first; i <= last; ++i) {
    const float x = steps.X[size_t(i)], y = steps.Y[size_t(i)];
    if (handles) HandleSquare(dc, x, y);
    // Code 31 sends each point to the buffer as a straight polyline, and no Bezier points are
    // held.
    if (code == 31) {
      PolyBuffer(dc, x, y, 2);
    } else if (held == 3 && i != last) {
      const float mx = (s.px[2] + x) * 0.5f, my = (s.py[2] + y) * 0.5f;
      s.px[3] = mx;
      s.py[3] = my;
      BezierSegment(dc, s, options);
      s.px[0] = mx;
      s.py[0] = my;
      s.px[1] = x;
      s.py[1] = y;
      held = 2;
    } else if (held < 4) {
      s.px[held] = x;
      s.py[held] = y;
      ++held;
    }
    if (recording && i > first) steps.StepType[size_t(i)] = 0xFFFF;
  }
  // A run that leaves two or fewer held points draws no curve here; with three held, the last
  // point doubles as the end point.
  if (held > 2) {
    if (held == 3) {
      s.px[3] = s.px[2];
      s.py[3] = s.py[2];
    }
    BezierSegment(dc, s, options);
  }
  // Recording, or output that is neither GDI nor PostScript, stops after the curve with no pen,
  // flush or arrow marks.
  if (recording || !(OutputFlags & (kOutputGdi | kOutputPostScript))) {
    ErrorLocation = 4004;
    return;
  }
  PenSetAttrib(dc, int16_t(s.attrib));
  if (code == 30 || code == 31) {
    // Codes 30 and 31 flush the buffer with mode (attrib & 0x7800) + 8 and draw no arrow marks.
    PolyBuffer(dc, 0, 0, int16_t((attrib & 0x7800) + 8));
    ErrorLocation = 4004;
    return;
  }
  if (code >= 24 && code <= 26) PolyBuffer(dc, 0, 0, 4);
  if (code == 25 || code == 26 || code == 29) {
    // The end direction runs from p2 to p3, falling back to p1 when those coincide, as they do
    // after the last point was doubled.
    float dx = s.px[3] - s.px[2], dy = s.py[3] - s.py[2];
    if (dx == 0.0f && dy == 0.0f) {
      dx = s.px[3] - s.px[1];
      dy = s.py[3] - s.py[1];
    }
    const uint16_t head = uint16_t((attrib & 0xFF00) | 10);
    const float a = float(VectorAngle(dx, dy));
    const float lx = steps.X[size_t(last)], ly = steps.Y[size_t(last)];
    DrawAltBnd(dc, lx, ly, head, lx + kWorldUnitsPerMM * std::cos(a),
               ly + kWorldUnitsPerMM * std::sin(a), options);
    // Code 26 also marks the first step, pointing away from the second.
    if (code == 26 && first + 1 <= last) {
      const float fx = steps.X[size_t(first)], fy = steps.Y[size_t(first)];
      const float b = float(VectorAngle(fx - steps.X[size_t(first + 1)],
                                        fy - steps.Y[size_t(first + 1)]));
      DrawAltBnd(dc, fx, fy, head, fx + kWorldUnitsPerMM * std::cos(b),
                 fy + kWorldUnitsPerMM * std::sin(b), options);
    }
  }
  ErrorLocation = 4004;
}

void DrawCurrentPath(Device* dc, int16_t chords, int16_t& index, uint16_t attrib,
                     int16_t options) {
  DrawPath(dc, StepList, chords, index, attrib, options);
}
