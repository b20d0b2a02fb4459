/*
 * Draws one spectrum record in world units. DrawSpectrum fills a SpecFrame with the box size,
 * margins and frequency-to-x scale. It then draws the frame, axis and captions, the trace,
 * integrals, insets, markers and annotations, and the parameter list last. The running label
 * position, the spectrum origin and the extents are file-scope state shared with SpecLabelOffset.
 * SpecLabelOffset moves from either point, draws, and grows the extents and the room ink.
 * SpecPrepare wraps the drawing so that one exception is reported once until a draw succeeds,
 * rethrows running out of memory, and always resets the font and pen afterwards.
 */
#include "documents/spec_prepare.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "documents/drawing_extents.h"
#include "documents/spec_draw_trace.h"
#include "documents/spec_list_place.h"
#include "documents/spec_prepare_parts.h"
#include "documents/spec_room.h"
#include "documents/spec_scale.h"
#include "drawlib/axes/draw_axis.h"
#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/linetypes/draw_alt_bnd.h"
#include "drawlib/pardata.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_draw.h"
#include "drawlib/text/label_fit.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/text_fonts.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/file_error.h"
#include "platform/msgbox.h"

namespace {

// Replaces a full scale of 0, which would divide by zero in the trace's vertical scale.
constexpr float kRepairedFullScale = 3000.0f;
constexpr int16_t kFrameLineType = 18;
// With a frame the axis gets -124, and without one it gets 4; either is ORed with mode bits 1, 2
// and 8 (0x0B).
constexpr int16_t kAxisFlags = 4, kAxisFlagsNoLine = -124;
constexpr int16_t kAxisModeBits = 0x0B;

// Must be set by DrawSpectrum before any label is placed; SpecLabelOffset leaves mLabel at the end
// of each move.
float mLabelX = 0, mLabelY = 0;    // the running label position
float mOriginX = 0, mOriginY = 0;  // the origin of the spectrum being drawn
// Begins as the lower left margin corner; f.box points here, so DrawAxis and BoxExtend grow the
// same array.
std::array<float, 4> mExtents{};
bool mFaultShown = false;

// Slot k writes two consecutive positions from kSpecPosFirst + 2k. Here 0 is the object caption, 1
// the top right corner, 2 the axis caption, 3 the parameter list and 4 the title.
void RecordPosition(SpecFrame& f, int slot) {
  if (!(f.mode & kSpecModeRecordPositions)) return;
  f.rec->Pos(kSpecPosFirst + 2 * slot) = mLabelX;
  f.rec->Pos(kSpecPosFirst + 2 * slot + 1) = mLabelY;
}

// A label at (dx, dy) from the origin.
void LabelAt(SpecFrame& f, float dx, float dy, const std::string& text, int slot) {
  SpecLabelOffset(f.dc, dx, dy, text, -1, kSpecOffsetFromOrigin, f.mode);
  RecordPosition(f, slot);
}

void DrawFrameAndCaptions(SpecFrame& f, float hi, float xScale) {
  SpecRec& rec = *f.rec;
  const int16_t flags = rec.Flags;
  if (flags & kSpecFlagObjectCaption)
    LabelAt(f, f.W / 2 + SpecPrefWorld(75), f.H + SpecPrefWorld(76) + 6 * kWorldUnitsPerMM,
            FitLabelToWidth(f.dc, rec.Strings[0], f.W), 0);
  // Moves to the lower left margin corner (origin minus L and B) without drawing. The next call
  // then goes from there to the top right: with a frame it draws line type 18 across W + 2L, and
  // otherwise it only moves across W + L.
  SpecLabelOffset(f.dc, -f.L, -f.B, "", -1, kSpecOffsetFromOrigin, f.mode);
  if (flags & kSpecFlagFrame) {
    SpecLabelOffset(f.dc, f.W + 2 * f.L, f.B + f.H + f.T, "", kFrameLineType, 0, f.mode);
  } else {
    SpecLabelOffset(f.dc, f.W + f.L, f.B + f.H + f.T, "", -1, 0, f.mode);
  }
  RecordPosition(f, 1);
  if (flags & kSpecFlagAxis) {
    AxisLayout a;
    a.x = f.ox;
    // The axis runs along the bottom margin, B below the origin.
    a.y = f.oy - f.B;
    a.style = LabelStyle(rec.Strings[1]);
    a.length = f.W;
    a.bigTick = f.bigTick;
    a.smallTick = SpecPrefWorld(93);
    a.startValue = hi;
    // The first tick value lies one tick separation before the preference value.
    a.firstTickValue = SpecPref(94) - SpecPref(98);
    a.offsetMM = 0;
    a.tickSeparation = SpecPref(98);
    a.scale = xScale;
    // Clamped before the int16 cast so an out-of-range preference cannot wrap.
    a.subdivisions = int16_t(std::clamp<int32_t>(RoundToLong(SpecPref(99)), -32768, 32767));
    a.formatIndex = int16_t(std::clamp<int32_t>(RoundToLong(SpecPref(83)), -32768, 32767));
    a.vertical = 0;
    a.flags = int16_t(((flags & kSpecFlagFrame) ? kAxisFlagsNoLine : kAxisFlags) |
                      (f.mode & kAxisModeBits));
    DrawAxis(f.dc, f.box, a);
  }
  if (flags & kSpecFlagAxisCaption)
    LabelAt(f, f.W / 2 + SpecPrefWorld(77), SpecPrefWorld(78) - f.B - 251.0f - f.g,
            rec.Strings[1], 2);
  if (flags & kSpecFlagTitle)
    LabelAt(f, f.W + SpecPrefWorld(81) - 6 * kWorldUnitsPerMM,
            f.H + SpecPrefWorld(82) - 8 * kWorldUnitsPerMM, rec.Strings[3], 4);
}

// The parameter list (the file label) comes last, where the ink drawn before it leaves room.
void DrawParameterList(SpecFrame& f) {
  const std::string& list = f.rec->Strings[2];
  float dx = 0, dy = 0;
  // SpecListPlace picks the offset from the room left by everything drawn so far.
  SpecListPlace(f, list, dx, dy);
  LabelAt(f, dx, dy, list, 3);
}

void DrawSpectrum(Device* dc, SpecRec& rec, const std::vector<int16_t>& points, float x, float y,
                  int16_t mode) {
  SpecFrame f;
  f.dc = dc, f.rec = &rec, f.points = &points, f.mode = mode, f.ox = x, f.oy = y;
  f.W = SpecPrefWorld(90);
  f.H = SpecPrefWorld(91);
  const float u = SpecPpmFactor(rec, rec.Flags & kSpecFlagPpm);
  // For example, a display offset of 0, width 4000 Hz, Ref -2000 and ppm at 400 MHz give lo -5 and
  // hi 5. xScale is then W / -10, so values fall from left to right.
  float lo = (rec.DispOffHz + rec.Ref) * u;
  const float hi = (rec.DispOffHz + rec.DispWdthHz + rec.Ref) * u;
  // These nudges keep the divisions at the xScale and yScale lines from dividing by zero.
  if (std::fabs(f.H) < 0.01f) f.H += 0.1f;
  if (std::fabs(hi - lo) < 0.01f) lo += 0.1f;
  const float xScale = f.W / (lo - hi);
  f.L = SpecPrefWorld(96);
  f.B = SpecPrefWorld(97);
  f.T = SpecPrefWorld(100);
  // A tick never reaches past the margins and the box together.
  f.bigTick = std::min(SpecPrefWorld(92), f.B + f.H + f.T);
  // When the big tick is negative, the caption gap grows by its length.
  f.g = f.bigTick >= 0 ? 160.8f : 160.8f - f.bigTick;
  mOriginX = mLabelX = x;
  mOriginY = mLabelY = y;
  mExtents = {x - f.L, y - f.B, x - f.L, y - f.B};
  f.box = mExtents.data();
  // Room tracking restarts for each spectrum, beginning with the whole object outline.
  SpecRoomBeginSpectrum();
  float outline[4];
  SpectrumObjectExtents(x, y, rec.Flags, outline[0], outline[1], outline[2], outline[3]);
  SpecRoomAddOutline(outline[0], outline[1], outline[2], outline[3]);
  SpecListNoteBox(f);

  DrawFrameAndCaptions(f, hi, xScale);

  // The repair is written into the record, so it persists.
  if (rec.yMult == 0) {
    MsgBox("Fixing error in ZEF1NMR.SpecPrepare, scaling = 0");
    rec.yMult = kRepairedFullScale;
  }
  // Both ends are clamped into 0 to size - 2; for example, 8192 points give 0 to 8190.
  const int32_t top = std::max<int32_t>(int32_t(points.size()) - 2, 0);
  f.first = int16_t(std::clamp<int32_t>(SpecXToPoint(rec, rec.DispOffHz), 0, top));
  f.last = int16_t(std::clamp<int32_t>(SpecXToPoint(rec, rec.DispOffHz + rec.DispWdthHz), 0, top));
  f.xPerPoint = u * rec.HzPerPt * xScale;
  SpecTraceLayout trace;
  trace.attrib = rec.Attrib;
  trace.xPerPoint = f.xPerPoint;
  trace.x0 = x, trace.y0 = y;
  trace.upper = f.H, trace.lower = -f.B;
  trace.baseline = rec.Baseline;
  // A point of yMult / VMult reaches the box top H; for example, 12000 with VMult 1.
  trace.yScale = f.H * rec.VMult / rec.yMult;
  SpecDrawTrace(dc, points, f.first, f.last, trace);

  SpecDrawIntegrals(f);
  SpecDrawInsets(f);
  SpecDrawMarkers(f);
  SpecDrawAnnotations(f);
  if (rec.Flags & kSpecFlagFileLabel) DrawParameterList(f);
}

}  // namespace

// Reads the default column of a parameter row.
float SpecPref(int row) { return Pardata[std::size_t(row)].Default; }

float SpecPpmFactor(const SpecRec& rec, bool ppm) {
  // For example, 400 MHz gives 0.0025, turning Hz into ppm. Without ppm, or with no valid
  // frequency, the factor is 1.
  return ppm && rec.MHz > 0 && std::isfinite(rec.MHz) ? 1.0f / rec.MHz : 1.0f;
}

// Strictly inside the display range; both ends are excluded.
bool SpecFrame::Shows(float freq) const {
  return freq > rec->DispOffHz && freq < rec->DispOffHz + rec->DispWdthHz;
}

void SpecLabelOffset(Device* dc, float dx, float dy, const std::string& text, int16_t attrib,
                     int16_t mode, int16_t drawMode) {
  const float fromX = (mode & kSpecOffsetFromOrigin) ? mOriginX : mLabelX;
  const float fromY = (mode & kSpecOffsetFromOrigin) ? mOriginY : mLabelY;
  const float x = fromX + dx, y = fromY + dy;
  if (attrib != -1) DrawAltBnd(dc, fromX, fromY, uint16_t(attrib), x, y, kDrawAltBndDraw);
  // Texts of 4 characters or fewer, such as the empty frame moves, only move the position.
  if (text.size() > 4) {
    StepBoxRec box;
    LabelDraw(dc, 0, uint16_t(attrib), text, box, StepData{}, x, y, 3);
    // A label rotated by 90 degrees has its box axes exchanged, so the extents and ink cover the
    // turned text.
    if (text.find("D = 90") != std::string::npos) {
      std::swap(box.x1, box.y1);
      std::swap(box.x2, box.y2);
    }
    if (drawMode & kSpecModeTrackExtents) BoxExtend(mExtents.data(), box, x, y);
    SpecRoomAddInk(x + box.x1, y + box.y1, x + box.x2, y + box.y2);
  }
  // The running position ends at the target even when nothing is drawn.
  mLabelX = x;
  mLabelY = y;
}

void SpecPrepare(Device* dc, SpecRec& rec, const std::vector<int16_t>& points, float x, float y,
                 int16_t mode) {
  ErrorLocation = 6009;
  try {
    DrawSpectrum(dc, rec, points, x, y, mode);
    // A successful draw re-arms fault reporting.
    mFaultShown = false;
  } catch (const std::bad_alloc&) {
    throw;  // memory ran out: not a fault of the spectrum; the whole output stops
  } catch (const std::exception& e) {
    // A fault that persists is reported once, not on every redraw.
    if (!mFaultShown) {
      mFaultShown = true;
      std::string message;
      int16_t show = 1;
      // An out_of_range is reported with code 9; any other exception with code 6.
      FileErrorMsg(dynamic_cast<const std::out_of_range*>(&e) ? 9 : 6, "SpecPrepare. ", message,
                   "", show);
    }
  }
  // The font and pen are reset and the pen cache is invalidated whether or not drawing failed.
  FontSetAPI(dc, 4);
  PenSetAPI(dc, 0, -1, 1);
  PenInvalidate(1);
  ErrorLocation = 6010;
}
