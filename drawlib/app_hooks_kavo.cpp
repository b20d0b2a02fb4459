/*
 * Implements KavoHooks callbacks on the drawing library's shared state: the StepList arrays, the
 * Pardata table, PrintableRect, ScreenRect and OutputTarget. Step indexes outside 0..UBound are
 * ignored by both step-clearing hooks.
 */
#include "drawlib/app_hooks_kavo.h"

#include "drawlib/device/output_object.h"
#include "drawlib/device/world_window.h"
#include "drawlib/page_room.h"
#include "drawlib/pardata.h"
#include "drawlib/params_apply.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_draw.h"
#include "drawlib/text/label_fit.h"
#include "drawlib/util/error_location.h"
#include "platform/runtime_numbers.h"

// Clears only a step's text, box flags and data; its position and type stay, which StepClear then
// zeroes as well.
void KavoHooks::StepClearData(int16_t i) {
  if (i < 0 || i > StepList.UBound()) return;
  StepList.Text[size_t(i)].clear();
  StepList.StepBox[size_t(i)].flags = 0;
  StepList.Data[size_t(i)] = std::monostate{};
}

void KavoHooks::StepClear(int16_t i) {
  if (i < 0 || i > StepList.UBound()) return;
  StepClearData(i);
  StepList.X[size_t(i)] = 0.0f;
  StepList.Y[size_t(i)] = 0.0f;
  StepList.StepType[size_t(i)] = 0;
}

void KavoHooks::DrawPrintCaption(Device* dc, const std::string& caption, float x, float y) {
  // The caption is drawn only when Pardata[48] is above 0.5; a non-positive Pardata[35] scale
  // falls back to 0.7, and the letter height is divided by the scale, so 0.5 doubles it.
  if (!(Pardata[48].Default > 0.5f)) return;
  const float scale = Pardata[35].Default > 0.0f ? Pardata[35].Default : 0.7f;
  const double h = double(kFooterLetterMM) / double(scale);
  StepBoxRec box;
  // Within the printable width, as far from its right edge as from its left.
  const float room = PrintableRect.right - x - (x - PrintableRect.left);
  const std::string label = "F O = 3 H =" + Str(h) + " > " + caption;
  LabelDraw(dc, 0, 0xFFFF, FitLabelToWidth(dc, label, room, true), box, StepData{}, x, y, 16);
}

// The comparisons are strict, so a point on an edge counts as off screen; Y grows upward, so
// bottom is below top.
bool KavoHooks::PointOnScreen(float x, float y) {
  return ScreenRect.left < x && x < ScreenRect.right && ScreenRect.bottom < y &&
         y < ScreenRect.top;
}

void KavoHooks::ScreenSetScale(int16_t flags) {
  ErrorLocation = 4027;
  // Flag 4 first refreshes ScreenRect from the target's view at the current zoom and pan and
  // rescales the target; the world window is then set from ScreenRect in every case.
  if (flags & 4) {
    TargetWorldRect(ScreenRect.left, ScreenRect.bottom, ScreenRect.right, ScreenRect.top);
    if (OutputTarget)
      OutputTarget->Scale(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
  }
  SetWorldWindow(OutputTarget, ScreenRect.left, ScreenRect.bottom, ScreenRect.right,
                 ScreenRect.top);
  ErrorLocation = 4028;
}
