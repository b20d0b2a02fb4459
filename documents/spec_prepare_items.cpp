// The items of a spectrum drawing: integral curves with their value labels, insets that enlarge
// a part of the spectrum, spin markers and peak annotations with their leader lines.
#include <algorithm>
#include <cmath>

#include "documents/spec_draw_trace.h"
#include "documents/spec_prepare.h"
#include "documents/spec_prepare_parts.h"
#include "documents/spec_scale.h"
#include "drawlib/axes/draw_axis.h"
#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_window.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/linetypes/draw_alt_bnd.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_draw.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/util/numbers.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

// Inset axes, ticks, caption placement and caption style are all 0.8 of the main spectrum's.
constexpr float kInsetFactor = 0.8f;
constexpr int16_t kLeaderAttrib = 1025;  // line type 1, width class 5, colour 0
// The leader segments: A rises straight up, B slants to the shifted x, and C rises again.
constexpr float kLeaderA = 52.26f, kLeaderB = 120.6f, kLeaderC = 52.26f;
// The least horizontal gap between neighbouring annotation leaders; a closer one is pushed left.
constexpr float kLeastSpacing = 123.816f;

void Label(Device* dc, const std::string& text, float x, float y) {
  StepBoxRec box;
  LabelDraw(dc, 0, 0xFFFF, text, box, StepData{}, x, y, 3);
}

// The comma is turned into a point so labels use a point whatever the locale.
std::string Formatted(float v, const char* pattern) { return CommaToPoint(Format(v, pattern)); }

// Clamps to 0 through the last displayed point.
int16_t ClampedPoint(const SpecFrame& f, float freq) {
  return int16_t(std::clamp<int32_t>(SpecXToPoint(*f.rec, freq), 0, f.last));
}

// One integral curve: from its start frequency towards lower frequencies, the running sum of the
// points above its baseline.
void DrawIntegral(const SpecFrame& f, int i) {
  const SpecRec& rec = *f.rec;
  const SpecIntegralItem& item = rec.Integral[std::size_t(i)];
  const int16_t p0 = SpecXToPoint(rec, item.StartHz);
  // The curve is drawn only when its start point lies strictly between the first and last shown
  // points.
  if (!(p0 > f.first && p0 < f.last)) return;
  // A non-finite width, such as one from a zero Hz per point, skips the curve.
  const double width = std::round(double(item.WidthHz) / double(rec.HzPerPt));
  if (!std::isfinite(width)) return;
  // For example, p0 500 and a width of 120 give end 380, but the end is never below f.first.
  const int32_t end = std::max<int32_t>(int32_t(std::clamp(p0 - width, -1.0, 32767.0)), f.first);
  const std::vector<int16_t>& pts = *f.points;
  const float y0 = f.oy + item.VOff;
  float px = f.XOfPoint(p0), py = y0;
  // Integral i is recorded at positions 89 + 2i and 90 + 2i, so integral 1 uses 91 and 92.
  if (f.mode & kSpecModeRecordPositions) {
    f.rec->Pos(89 + 2 * i) = px;
    f.rec->Pos(90 + 2 * i) = py;
  }
  const float scale = rec.IntegScale * float(rec.IntegMult);
  // Line objects are drawn segment by segment. Otherwise PolyBuffer is called with 1 to open a
  // run, 2 to extend it and 4 to close it.
  const bool lines = SpecDrawsLineObjects(rec.IntegAttrib);
  PenSetAttrib(f.dc, rec.IntegAttrib);
  if (!lines) PolyBuffer(f.dc, px, py, 1);
  bool runOpen = !lines;
  double s = 0;
  for (int32_t k = p0; k >= end; --k) {
    // The running sum is kept in double; the curve height is y0 + s * scale.
    s += double(pts[std::size_t(k)]) - double(item.Base);
    const float x = f.XOfPoint(k);
    const float y = float(double(y0) + s * double(scale));
    // A point outside the span from -B to H + T closes an open polyline run; with line objects,
    // that segment is simply skipped.
    const bool inside = y > f.oy - f.B && y < f.oy + f.H + f.T;
    if (inside && lines) {
      DrawAltBnd(f.dc, px, py, uint16_t(rec.IntegAttrib), x, y, kDrawAltBndDraw);
    } else if (inside) {
      if (!runOpen) PolyBuffer(f.dc, px, py, 1);
      PolyBuffer(f.dc, x, y, 2);
      runOpen = true;
    } else if (runOpen && !lines) {
      PolyBuffer(f.dc, 0, 0, 4);
      runOpen = false;
    }
    px = x, py = y;
  }
  if (runOpen) PolyBuffer(f.dc, 0, 0, 4);
  // The value label appears unless IntegFlags bit 1 is set, and only when the curve ends below the
  // top margin. It shows Height * IntegPerUnit with two decimals.
  if (!(rec.IntegFlags & 1) && py < f.oy + f.H + f.T)
    Label(f.dc, "L  R = 0.7 P = 2 > " + Formatted(item.Height * rec.IntegPerUnit, "0.00"),
          px - 40, py + 80);
}

void DrawInset(const SpecFrame& f, int i, const std::string& style) {
  const SpecRec& rec = *f.rec;
  SpecInsetItem& item = f.rec->Inset[std::size_t(i)];
  const float freq = item.StartHz;
  // The test is against the whole recorded range, not the displayed one.
  if (!(freq >= rec.StartHz && freq <= rec.StartHz + rec.WdthHz)) return;
  const bool ppm = item.AxisBits & kInsetPpm;
  const float u = SpecPpmFactor(rec, ppm);
  const float x0 = f.ox + item.X, y0 = f.oy + item.Y;
  const int16_t p1 = SpecXToPoint(rec, freq), p2 = SpecXToPoint(rec, freq + item.SpanHz);
  if (f.mode & kSpecModeRecordPositions) {
    // Inset i is recorded at positions 149 + 2i and 150 + 2i, before the empty-span return.
    f.rec->Pos(149 + 2 * i) = x0;
    f.rec->Pos(150 + 2 * i) = y0;
  }
  if (p1 == p2) return;  // no span to enlarge
  SpecTraceLayout trace;
  trace.attrib = item.Attrib;
  // Spreads the points p1 to p2 over the inset's width.
  trace.xPerPoint = item.Width / float(p1 - p2);
  trace.x0 = x0, trace.y0 = y0;
  // The trace may rise to the top margin less 2 mm, measured above the inset's origin.
  trace.upper = (SpecPref(100) - 2) * kWorldUnitsPerMM + f.H - item.Y;
  trace.lower = -f.B;
  trace.baseline = rec.Baseline;
  trace.yScale = item.YScale;
  SpecDrawTrace(f.dc, *f.points, p1, p2, trace);
  const float valueSpan = u * item.SpanHz;
  // The axis scale divides by the span, so a zero or non-finite span draws no axis.
  if ((item.AxisBits & kInsetAxis) && valueSpan != 0 && std::isfinite(valueSpan)) {
    AxisLayout a;
    a.x = x0;
    a.y = y0 - kInsetFactor * f.B;
    a.style = style;
    a.length = item.Width;
    a.bigTick = kInsetFactor * f.bigTick;
    a.smallTick = kInsetFactor * SpecPrefWorld(93);
    // The axis starts at the upper end of the span, as the main axis starts at hi.
    a.startValue = u * (freq + item.SpanHz + rec.Ref);
    a.firstTickValue = item.FirstTick;
    a.tickSeparation = item.TickSep;
    a.scale = -item.Width / valueSpan;
    a.subdivisions = item.Subdiv;
    a.formatIndex = int16_t(std::clamp<int32_t>(RoundToLong(item.NumFormat), -32768, 32767));
    a.flags = int16_t(((item.AxisBits & kInsetNoAxisLine) ? -124 : 4) | (f.mode & 0x0B));
    DrawAxis(f.dc, f.box, a);
  }
  if (item.AxisBits & kInsetUnitCaption) {
    const float y = y0 + kInsetFactor * (SpecPrefWorld(78) - f.B - 201.0f - f.g);
    // The offset is taken from the origin, so the origin is subtracted from the absolute point.
    SpecLabelOffset(f.dc, x0 + item.Width / 2 - f.ox, y - f.oy,
                    "M " + style + " > " + (ppm ? "ppm" : "Hz"), -1, kSpecOffsetFromOrigin,
                    f.mode);
  }
}

// The annotation number format: Hz "0.0"; ppm by the shown width in ppm.
const char* AnnotPattern(const SpecRec& rec, bool ppm) {
  if (!ppm) return "0.0";
  // For example, 4000 Hz at 400 MHz is 10 ppm, which gives "0.00". The caller sets ppm only with
  // MHz above 0.
  const float ppmWidth = rec.DispWdthHz / rec.MHz;
  return ppmWidth < 5 ? "0.000" : ppmWidth < 20 ? "0.00" : "0.0";
}

}  // namespace

void SpecDrawIntegrals(const SpecFrame& f) {
  const int count = std::min<int>(f.rec->IntegCount, kSpecIntegralItems);
  // A zero would make every integral width infinite, so none is drawn.
  if (f.rec->HzPerPt == 0) return;  // no width in points
  // Items are numbered from 1.
  for (int i = 1; i <= count; ++i) DrawIntegral(f, i);
}

void SpecDrawInsets(const SpecFrame& f) {
  const int count = std::min<int>(f.rec->InsetCount, kSpecInsetItems);
  if (count == 0) return;
  const std::string style = Trim(LabelStyle(f.rec->Strings[1])) + " R = " + Str(kInsetFactor);
  for (int i = 1; i <= count; ++i) DrawInset(f, i, style);
}

void SpecDrawMarkers(const SpecFrame& f) {
  const SpecRec& rec = *f.rec;
  if (!(rec.Flags & kSpecFlagMarkers)) return;
  const int count = std::min<int>(rec.MarkerCount, kSpecMarkerItems);
  for (int i = 1; i <= count; ++i) {
    const SpecMarkerItem& m = rec.Marker[std::size_t(i)];
    if (!f.Shows(m.FreqHz)) continue;
    const float x = f.XOfPoint(ClampedPoint(f, m.FreqHz));
    // The marker symbol sits 88.44 below the origin, and its character 209.04 below.
    Label(f.dc, "M  O = 0 H = 1.6 B = 1.6 > ^Q^H^D", x, f.oy - 88.44f);
    Label(f.dc, "M  H = 2.7 > " + std::string(1, char(m.CharCode)), x, f.oy - 209.04f);
  }
}

void SpecDrawAnnotations(const SpecFrame& f) {
  const SpecRec& rec = *f.rec;
  // The count is bounded by the size of the position array.
  const int count = std::min<int>(rec.AnnotCount, int(rec.AnnotPos.size()));
  if (count < 1) return;
  const bool ppm = (rec.AnnotCompanion & kSpecFlagPpm) && rec.MHz > 0;
  const float u = SpecPpmFactor(rec, ppm);
  const char* pattern = AnnotPattern(rec, ppm);
  const std::string height = Str(2.2f);

  // The sample label uses whichever end value is larger in magnitude, negated so the sample
  // includes a minus sign. For example, positions 100 and 3900 Hz with Ref -2000 give -1900.
  const float v = -std::max(std::fabs(rec.AnnotPos[0] + rec.Ref),
                            std::fabs(rec.AnnotPos[std::size_t(count - 1)] + rec.Ref)) * u;
  std::string widest = Formatted(v, pattern);
  StepBoxRec box;
  // The 2.2 height applies only while the sample is measured, between the two stack calls.
  LabelAttrStack(f.dc, " H = " + height, 2);
  int16_t changed = 0;
  LabelLayout(f.dc, 'L', widest, changed, box, kLayoutBreakLines);
  LabelAttrStack(f.dc, " H = " + height, 4);
  const float labelWidth = box.x2 - box.x1, left = box.x1;

  // Labels are turned by 90 degrees, so their width is vertical. The leaders start low enough that
  // leaders and label end at the box top.
  const float yb = f.oy + f.H - (kLeaderA + kLeaderB + kLeaderC + labelWidth);
  // p is the previous leader's top x, starting at the right edge. For example, p 1000 and x 950
  // give xs 876.184.
  float p = f.ox + f.W;
  for (int k = 0; k < count; ++k) {
    const float pos = rec.AnnotPos[std::size_t(k)];
    if (!f.Shows(pos)) continue;
    const float x = f.XOfPoint(ClampedPoint(f, pos));
    const float xs = p - x < kLeastSpacing ? p - kLeastSpacing : x;
    DrawAltBnd(f.dc, x, yb, kLeaderAttrib, x, yb + kLeaderA, kDrawAltBndDraw);
    DrawAltBnd(f.dc, x, yb + kLeaderA, kLeaderAttrib, xs, yb + kLeaderA + kLeaderB,
               kDrawAltBndDraw);
    const float top = yb + kLeaderA + kLeaderB + kLeaderC;
    DrawAltBnd(f.dc, xs, yb + kLeaderA + kLeaderB, kLeaderAttrib, xs, top, kDrawAltBndDraw);
    p = xs;
    // The label starts at the leader top, shifted by the box's left edge.
    Label(f.dc, "L H = " + height + " D = 90 > " + Formatted((pos + rec.Ref) * u, pattern), xs,
          top - left);
  }
}
