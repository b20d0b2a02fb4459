// The Options menu (height lock, difference trace, display width, spectrum reference, simulated
// noise, the parameter dialog) and the commands of the box popup (expand, integrate, peak
// position, box read-out, set reference), and the print commands.
#include <algorithm>
#include <cmath>
#include <utility>

#include "documents/spec_record.h"
#include "drawlib/pending_events.h"
#include "drawlib/util/numbers.h"
#include "engine/calc_spectrum.h"
#include "engine/sim_type_traits.h"
#include "mainwin/kavo_form.h"
#include "mainwin/peak_pick_import.h"
#include "mainwin/plot_document.h"
#include "mainwin/twips_int.h"
#include "output/output_services.h"
#include "platform/msgbox.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

// When the height lock is on, the lock line is drawn in kLockLine. When it is off, the same line
// is drawn in kErase, which paints over it.
constexpr uint32_t kLockLine = 0xC0C0C0;
constexpr uint32_t kErase = 0xFFFFFF;

// The point under a picture position, kept inside the spectrum.
int BoxPoint(float x) {
  // Points are counted from the picture's right edge. With gPicWidthTwips 6000 and gTwipsPerPt 15,
  // x = 4500 gives 1500 / 15 = point 100. The clamp keeps the result in 1..gNumPts, and still
  // returns 1 when gNumPts is zero or less.
  const int32_t k = TwipsInt((gPicWidthTwips - x) / gTwipsPerPt);
  return std::clamp<int32_t>(k, 1, std::max<int16_t>(gNumPts, 1));
}

}  // namespace

void KavoForm::mnuPrefrences_Click() {
  // While a loaded spectrum is shown, all seven noise items are disabled and unchecked, and the
  // noise level is zero. Otherwise they are enabled and keep their checks.
  const bool noNoise = ShowsLoadedSpectrum();
  for (int i = 0; i < 7; ++i) {
    ctl_.SetEnabled(Ctl::mnuNoise, i, !noNoise);
    if (noNoise) ctl_.SetValue(Ctl::mnuNoise, i, false);
  }
  if (noNoise) gNoiseLevel = 0;
}

void KavoForm::mnuNoise_Click(int16_t index) {
  // Only the seven items 0..6 exist.
  if (index < 0 || index > 6) return;
  SetNoiseItem(index);
  // A loaded spectrum keeps its data, so only a simulated one is recalculated.
  if (!ShowsLoadedSpectrum()) CalcSpectrum(0);
}

void KavoForm::SetNoiseItem(int16_t index) {
  // The old item is unchecked first, so when index equals mNoiseIdx the second call checks it
  // again.
  ctl_.SetValue(Ctl::mnuNoise, mNoiseIdx, false);
  ctl_.SetValue(Ctl::mnuNoise, index, true);
  mNoiseIdx = index;
  // The level doubles with each item: 1 gives 2, 3 gives 8, 6 gives 64. Item 0 means no noise.
  gNoiseLevel = index == 0 ? int16_t{0} : static_cast<int16_t>(1 << index);
}

void KavoForm::mnuPar_Click() {
  SimTypeRec& record = gSimTypes[static_cast<size_t>(gSimType)];
  // The record is snapshotted before the dialog opens. On "Cancel" the type's defaults are loaded
  // back from the record; any other tag redisplays the parameters.
  SnapshotSimulation(record);
  // The picture's tag holds "No" for as long as the dialog is up, and is cleared only after
  // pending events are processed.
  SetPicTag("No");
  const std::string tag = host_.ShowParameterDialog();
  if (tag != "Cancel") RedisplayPars();
  else LoadTypeDefaults(record);
  DoEvents();
  SetPicTag("");
}

void KavoForm::mnuPref_Click(int16_t index) {
  switch (index) {
    case 0:
      // The menu mark is read before it changes, so an unchecked item means the lock is being
      // switched on. The lock height is the spectrum's maximum, but at least 0.01. gVertLock is -1
      // for on and 0 for off, and LockHt sets the mark.
      if (!ctl_.Get(Ctl::mnuPref, 0).Value) {
        VertLockHt = std::max(SpectrumMax(), 0.01f);
        gVertLock = -1;
      } else {
        gVertLock = 0;
      }
      LockHt();
      break;
    case 1:
      // The button's inverted current value is passed on.
      btnDiffTogg_Click(!ctl_.Get(Ctl::btnDiffTogg).Value);
      break;
    case 3:
      ToggleAutoredraw();
      break;
    case 4: {
      const std::string answer = InputBox(
          "Type new value for number of points in simulated spectrum and in the display screen "
          "(200-3000). Current value is " +
              Str(gNumPts) + ". This will also reset the width of the display area.",
          "Set Display Width", Str(gNumPts));
      // An empty answer leaves the width as it is.
      if (answer.empty()) break;
      // Typing "5000" gives 3000, and text that is not a number gives Val 0, so 200. The picture
      // gets one pixel per point.
      const int16_t n = CInt(ClampSngl(200, 3000, static_cast<float>(Val(answer))));
      SetPictureWidth(n * host_.TwipsPerPixelX());
      CalcSpectTimed(-1);
      DoEvents();
      break;
    }
    case 5: {
      // If the reference is being disabled while it lies beyond ±0.1 Hz, the spectrum shifts by
      // -Ref. Every other case only records the new state as drawn.
      const bool disabled = !ctl_.Get(Ctl::mnuPref, 5).Value;
      ctl_.SetValue(Ctl::mnuPref, 5, disabled);
      gDisableRef = disabled ? -1 : 0;
      if (disabled && std::fabs(gSpec.Ref) > 0.1f) {
        float delta = -gSpec.Ref;
        ApplyParItems(delta);
      } else {
        // Nothing moves: the trace drawn is the one of the new state.
        mDrawn.disableRef = gDisableRef;
      }
      break;
    }
    default:
      break;
  }
}

void KavoForm::ToggleAutoredraw() {
  // The menu's mark is the switch the calculation reads; toolbar button 7 shows the new state.
  const bool on = !ctl_.Get(Ctl::mnuPref, 3).Value;
  // Toolbar picture 0 means autoredraw is on, 1 means off.
  ctl_.SetPicture(Ctl::CmndUpDn, 7, on ? 0 : 1);
  ctl_.SetValue(Ctl::mnuPref, 3, on);
}

void KavoForm::LockHt() {
  uint32_t colour = kErase;
  // Twips grow downward, so the lock sits at the baseline minus VertLockHt, but never above the
  // picture's top. The line is drawn only while it lies below the top.
  if (gVertLock != 0) {
    ctl_.SetTop(Ctl::Image1, 0, std::max(0.0f, gBaseLnTwips - VertLockHt));
    ctl_.SetVisible(Ctl::Image1, 0, true);
    colour = kLockLine;
  }
  ctl_.SetValue(Ctl::mnuPref, 0, gVertLock != 0);
  if (gBaseLnTwips > VertLockHt) {
    const float y = gBaseLnTwips - VertLockHt;
    PicLine(0, y, static_cast<float>(gPicWidthTwips), y, colour);
    pic_.Refresh();
  }
}

void KavoForm::ApplyParItems(float& deltaHz) {
  // A failed calculation puts the markers and the window back: the reference goes with them.
  StateSnapshot kept;
  kept.Keep("the spectrum reference", gSpec.Ref);
  // Showing the moved offset makes its row the current one, with its step: a failed move leaves
  // the row that was current.
  kept.Keep(
      "the current row", [this] { return std::pair(mSelPar, mIncrement); },
      [this](const std::pair<int16_t, float>& current) {
        if (current.first >= 0) SelectParameter(current.first);
        mIncrement = current.second;
      });
  // The guard belongs to this scope. As the comment above says, a failed calculation puts the
  // reference and the current row back.
  const OnUnwind putBack([&kept] { kept.PutBack(); });
  // deltaHz goes to MoveMarkers by reference, and the value it holds after that call is what moves
  // the reference and the offset.
  MoveMarkers(deltaHz, true);
  // Only a loaded spectrum carries a reference that moves with the offset.
  if (ShowsLoadedSpectrum()) gSpec.Ref += deltaHz;
  // The flag is set before CalcSpectrum(-1), so that calculation sees it.
  gRedrawFlags |= kRedrawOffset;
  gHorOffHz += deltaHz;
  SetParValue(gHorOffHz, mOffsetPar, kParModeShow);
  CalcSpectrum(-1);
}

void KavoForm::mnuPopRtDrag_Click() {
  // Item 1 (integrate) is enabled only when the type mode has the broaden or exchange bit set.
  ctl_.SetEnabled(Ctl::mnuPopRt, 1, (gTypeMode & (kTypeModeBroaden | kTypeModeExchange)) != 0);
}

// With a line fit, the box commands read the experimental spectrum.
const std::vector<float>& KavoForm::BoxArray() const { return gLineFit ? gSpecExp : gSpectrum; }

void KavoForm::IntegrateBox(float x1, float x2) {
  const std::vector<float>& a = BoxArray();
  const float y0 = gLineFit ? gExpBaseLnTwips : gBaseLnTwips;
  const float c = ShowsLoadedSpectrum() ? y0 - mBoxY1 : 0.0f;
  double total = 0;
  // Index 0 is not used: points 1..n are summed, and n is also limited by the array's size.
  const int n = std::min<int>(gNumPts, static_cast<int>(a.size()) - 1);
  for (int k = 1; k <= n; ++k) total += a[static_cast<size_t>(k)];
  // A zero total would divide by zero below.
  if (total == 0 || n < 1) {
    // Nothing to compare the box with.
    ctl_.SetCaption(Ctl::lblFreq, 0, "area: -");
    return;
  }
  const int32_t step = std::max<int32_t>(1, CLng(gTwipsPerPt));
  double sum = 0;
  float lastX = x1, lastY = y0;
  // The box is walked one point width at a time, at least one twip per step. The running sum is
  // drawn as a curve rising from the baseline, reaching the top at the whole area. For a loaded
  // spectrum, each point is measured from the box's own level y0 - mBoxY1. For example, a total of
  // 200 and a box sum of 50 print "25.0".
  for (int32_t x = CLng(x1); x <= CLng(x2); x += step) {
    const int k = std::min(BoxPoint(static_cast<float>(x)), n);
    sum += a[static_cast<size_t>(k)] - c;
    lastX = static_cast<float>(x);
    lastY = static_cast<float>(y0 - y0 * sum / total);
    pic_.PSet(lastX, lastY, PaletteColor(12));
  }
  const std::string text = CommaToPoint(Format(100 * sum / total, "0.0 "));
  pic_.CurrentX = lastX;
  pic_.CurrentY = lastY;
  pic_.Print(text);
  pic_.Refresh();
  ctl_.SetCaption(Ctl::lblFreq, 0, "area:" + text);
}

void KavoForm::PeakInBox(float x1, float x2, int16_t index) {
  const std::vector<float>& a = BoxArray();
  const int n = std::min<int>(gNumPts, static_cast<int>(a.size()) - 1);
  if (n < 1) return;
  const int32_t step = std::max<int32_t>(1, CLng(gTwipsPerPt));
  // Any point above -10000 replaces the start value. On a tie the leftmost point wins, because
  // only a strictly greater value replaces it.
  float m = -10000;
  float xp = x1;
  for (int32_t x = CLng(x1); x <= CLng(x2); x += step) {
    const float v = a[static_cast<size_t>(std::min(BoxPoint(static_cast<float>(x)), n))];
    if (v > m) {
      m = v;
      xp = static_cast<float>(x);
    }
  }
  PicLine(xp, mBoxY2, xp, mBoxY2 - 500, gTraceColors[1]);
  // Frequency rises to the left. With a width of 6000, xp of 4000, 2 twips per Hz and an offset of
  // 100, this gives 1100 Hz.
  const float fp = (gPicWidthTwips - xp) / gTwipsPerHz + gHorOffHz;
  if (index == 2) {
    ctl_.SetCaption(Ctl::lblFreq, 0, CommaToPoint(Format(fp, "0.0 Hz")));
    pic_.CurrentY -= 200;
    pic_.Print(CommaToPoint(Format(fp, "0.0 Hz")));
    pic_.Refresh();
    return;
  }
  const float mhz = gSpec.MHz;
  // The negated test also catches NaN.
  if (!(mhz > 0)) {
    MsgBox("The spectrometer frequency is not set: no reference can be given in ppm.",
           vbExclamation, "Set Reference");
    return;
  }
  const float ppm = fp / mhz;
  const std::string answer = InputBox(
      "The maximum position in the Right-Drag-Box is at " + CommaToPoint(Format(fp, "0.0")) +
          " Hz (" + CommaToPoint(Format(ppm, "0.00")) +
          " ppm). Type ppm value for this position (spectrometer frequency is " +
          CommaToPoint(Format(mhz, "0.00")) + " MHz).",
      "Set Reference", CommaToPoint(Format(ppm, "0.00")));
  if (answer.empty()) return;
  // The typed ppm times MHz, minus the found Hz, is the shift. With fp 1100, 400 MHz and a typed
  // 3.00, the shift is 1200 - 1100 = 100 Hz.
  float delta = ValPoint(answer) * mhz - fp;
  ApplyParItems(delta);
}

void KavoForm::mnuPopRt_Click(int16_t index) {
  float x1 = mBoxX1, x2 = mBoxX2;
  // From here on, x1 is the box's left edge.
  if (x1 > x2) std::swap(x1, x2);
  switch (index) {
    case 0: {
      // The box's left edge is taken before the width's window rule can move the offset.
      const float left = gHorOffHz + mBoxLoHz;
      // The new width is at least 10 Hz.
      SetParValue(std::max(mBoxHiHz - mBoxLoHz, 10.0f), mWidthPar, kParModeShow);
      SetParValue(left, mOffsetPar, kParModeShow);
      CalcSpectrum(0);
      break;
    }
    case 1: IntegrateBox(x1, x2); break;
    case 2: case 4: PeakInBox(x1, x2, index); break;
    case 3:
      // The box's width in Hz.
      ctl_.SetCaption(Ctl::lblFreq, 1, CommaToPoint(Format((x2 - x1) / gTwipsPerHz, "0.0 Hz")));
      // The box's right edge, the lowest frequency in it.
      ctl_.SetCaption(Ctl::lblFreq, 0, CommaToPoint(Format(gHorOffHz + mBoxLoHz, "0.0 Hz")));
      break;
    default:
      break;
  }
}

void KavoForm::mnuImportPeakPick_Click() {
  PeakPickImport(host_.ClipboardText());
  // Only the peak-list type is recalculated from the imported peaks.
  if (gSimType == kPeakListType) CalcSpectrum(-1);
}

void KavoForm::mnuPrintPreview_Click() {
  CreatePlotDocument();
  Output().PrintWithPreview();
}

void KavoForm::mnuPrintSpec_Click() {
  CreatePlotDocument();
  OutputRegion region;
  PlotPageRegion(region);
  Output().RenderOutput(region, 1, PlotStepCount(), 0, 68);
}
