/*
 * Draws one axis: an optional base line, then a tick every tickSeparation / subdivisions along it,
 * with a major tick and a formatted number label at every subdivisions-th step. Positions run in
 * world units from the axis origin along X or, when vertical, along Y, while values step by the
 * signed tick value. Labels can widen the caller's bounding box.
 */
#include "drawlib/axes/draw_axis.h"

#include <algorithm>
#include <cmath>

#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/linetypes/draw_alt_bnd.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_draw.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {
const char* const kAxisFormats[6] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00E+00"};
}

void DrawAxis(Device* dc, float box[4], const AxisLayout& a) {
  // An out-of-range format index is limited to 0..5, and subdivisions below 1 count as 1.
  const std::string format = kAxisFormats[std::clamp<int>(a.formatIndex, 0, 5)];
  const int16_t subdivisions = a.subdivisions > 0 ? a.subdivisions : 1;
  const float sign = a.scale < 0.0f ? -1.0f : 1.0f;
  // Value step per tick: a separation of 1 with 5 subdivisions gives 0.2, negated when the scale
  // is negative.
  const float v = sign * std::fabs(a.tickSeparation) / float(subdivisions);
  // The low two flag bits go to every DrawAltBnd call; bit 0 also turns labels on, and 0x80 leaves
  // out the base line.
  const int16_t lineOptions = int16_t(a.flags & 3);
  const float ex = a.vertical ? a.x : a.x + a.length;
  const float ey = a.vertical ? a.y + a.length : a.y;
  if (!(a.flags & 0x80)) DrawAltBnd(dc, a.x, a.y, 1, ex, ey, lineOptions);

  float p = a.offsetMM * kWorldUnitsPerMM;
  const float p0 = p;
  float value = a.startValue;
  // Starting at 0 with the first tick at 0.5 and a scale of 100 moves the first tick 50 units past
  // the offset.
  if (a.firstTickValue != a.startValue) {
    value = a.firstTickValue;
    p += (a.firstTickValue - a.startValue) * a.scale;
  }
  LabelAttrStack(dc, a.style, 2);
  // The label distance from the axis is the style attribute read after stacking 2, plus 20.1
  // units; a negative big tick adds its length.
  float e = LabelAttrGet(0xFFFF) + 20.1f;
  LabelAttrStack(dc, a.style, 4);
  if (a.bigTick < 0.0f) e += std::fabs(a.bigTick);

  // A tick at the axis's start that the rounding of the values puts a hair before it is drawn
  // (as one a hair past its end is), so that the end number of a 5.0 to 0.0 axis is there
  // on every paper.
  constexpr float kEndSlack = 3.0f;
  int k = 1;
  // The loop runs for at most 2001 ticks; k cycles 1..subdivisions, and k == 1 marks a major tick.
  for (int count = 0; count <= 2000; ++count) {
    if (p >= p0 - kEndSlack) {
      float t;
      if (k == 1) {
        const std::string label = std::string(a.vertical ? "L " : "M ") + a.style + " > " +
                                  Trim(Format(value, format));
        const float ax = a.vertical ? a.x - e : a.x + p;
        const float ay = a.vertical ? a.y + p : a.y - e;
        DrawAltBnd(dc, a.vertical ? a.x : a.x + p, a.vertical ? a.y + p : a.y, 0xFFFF, ax, ay,
                   lineOptions);
        if (a.flags & 1) {
          StepBoxRec labelBox;
          LabelDraw(dc, 0, 0xFFFF, label, labelBox, StepData{}, ax, ay, 3);
          if (a.flags & 8) BoxExtend(box, labelBox, ax, ay);
        }
        t = a.bigTick;
      } else {
        t = (a.bigTick < 0.0f ? -1.0f : 1.0f) * std::fabs(a.smallTick);
        // Small ticks take the sign of the big tick, and the middle tick of 10 or 20 subdivisions
        // is 1.4 times longer.
        if ((subdivisions == 10 && k == 6) || (subdivisions == 20 && k == 11)) t *= 1.4f;
      }
      if (a.vertical) DrawAltBnd(dc, a.x, a.y + p, 513, a.x + t, a.y + p, lineOptions);
      else DrawAltBnd(dc, a.x + p, a.y, 513, a.x + p, a.y + t, lineOptions);
    }
    value += v;
    // Adding the absolute step keeps p rising even for a negative scale, so the loop ends once p
    // passes length plus slack.
    p += std::fabs(v * a.scale);
    if (p > a.length + kEndSlack) break;
    k = k >= subdivisions ? 1 : k + 1;
  }
}
