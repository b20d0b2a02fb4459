// The display toolbar beside the picture: the heights of the simulated and experimental traces,
// the shown frequency window, automatic redraw, the step size, an explicit redraw, stick or full
// display, and the difference toggle and quit button of line fitting.
#include <algorithm>

#include "documents/spec_record.h"
#include "engine/calc_spectrum.h"
#include "engine/sim_catalogue.h"
#include "engine/sim_type_traits.h"
#include "mainwin/held_scale.h"
#include "mainwin/kavo_form.h"
#include "platform/runtime_numbers.h"

void KavoForm::CmndUpDn_KeyDown(int16_t /*index*/, int16_t /*keyCode*/, int16_t shift) {
  mKeyShift = shift;
}

void KavoForm::CmndUpDn_KeyUp(int16_t /*index*/, int16_t /*keyCode*/, int16_t /*shift*/) {
  mKeyShift = 0;
}

void KavoForm::CmndUpDn_Click(int16_t index) {
  const float s = mVertIncr;
  const float f = 1 + s * 0.01f;
  bool recalculate = true;
  // A height press within the factor's bounds; with the height locked the lock line moves
  // with the trace, within its own.
  auto simHeight = [this](double factor) {
    gRedrawFlags |= kRedrawVertScale;
    if (gVertLock != 0) {
      mVertMultInc = mLockHeight.Step(VertLockHt, factor, kLockHeightMin, kLockHeightMax);
      VertLockHt *= mVertMultInc;
    } else {
      mVertMultInc = mSimHeight.Step(gVertMult, factor, kSimHeightMin, kSimHeightMax);
    }
  };
  auto specHeight = [this](double factor) {
    gSpec.VertMult *= mSpecHeight.Step(gSpec.VertMult, factor, kSpecHeightMin, kSpecHeightMax);
    gRedrawFlags |= kRedrawExpScale;
  };
  switch (index) {
    case 0: simHeight(f); break;
    case 1: simHeight(1.0 / f); break;
    case 2: gHorOffHz -= gSpectHz * 0.01f * s; gRedrawFlags |= kRedrawOffset; break;
    case 3: gHorOffHz += gSpectHz * 0.01f * s; gRedrawFlags |= kRedrawOffset; break;
    case 4: {
      // The window narrows about its centre, no narrower than the width's limits allow: at the
      // narrowest width a press moves nothing.
      float width = gSpectHz / f;
      if (mWidthPar >= 0 && mWidthPar < kSimParCount)
        width = std::max(width, std::min(gSimPar[static_cast<size_t>(mWidthPar)].Min, gSpectHz));
      if (ShowsSpectrumType(gSimType)) width = std::max(width, std::min(5.0f, gSpectHz));
      gHorOffHz += (gSpectHz - width) * 0.5f;
      gSpectHz = width;
      gRedrawFlags |= kRedrawWidth | kRedrawOffset;
      break;
    }
    case 5: {
      // The window widens about its centre, no wider than the width's limits allow: at the
      // widest width a press moves nothing.
      float width = gSpectHz * f;
      if (mWidthPar >= 0 && mWidthPar < kSimParCount)
        width = std::min(width, std::max(gSimPar[static_cast<size_t>(mWidthPar)].Max, gSpectHz));
      gHorOffHz -= (width - gSpectHz) * 0.5f;
      gSpectHz = width;
      gRedrawFlags |= kRedrawWidth | kRedrawOffset;
      break;
    }
    case 6:
      gHorOffHz = gSpec.Ref;
      if (gLineFit) {
        gSpectHz = gSpec.WdthHz;
        gSpec.DispOffHz = gSpec.Ref;
      } else {
        gSpectHz = ShowsSpectrumType(gSimType) ? gSpec.WdthHz : 300;
      }
      gRedrawFlags |= kRedrawWidth | kRedrawOffset;
      break;
    case 7:
      ToggleAutoredraw();
      recalculate = false;
      break;
    case 8:
      mVertIncr *= 0.1f;
      if (mVertIncr < 0.05f) mVertIncr = 100;
      ctl_.SetCaption(Ctl::CmndUpDn, 8, Str(mVertIncr) + "%");
      return;
    case 9:
      SetPicTag("");
      CalcSpectrum(-1);
      recalculate = false;
      break;
    case 10: {
      gTypeMode ^= kTypeModeBroaden;
      const double t0 = host_.MonotonicSeconds();
      CalcSpectrum(0);
      mCalcSeconds = static_cast<float>(host_.MonotonicSeconds() - t0);
      recalculate = false;
      break;
    }
    case 11:
      specHeight(f);
      if (mKeyShift & 1) simHeight(f);
      break;
    case 12:
      specHeight(1.0 / f);
      if (mKeyShift & 1) simHeight(1.0 / f);
      break;
    default:
      return;
  }
  // Both values are the toolbar's request. A new window's width is checked against its own new
  // offset, not the old one (else "full width" at the right end of a spectrum stays narrow).
  const float requestedWidth = gSpectHz, requestedOffset = gHorOffHz;
  if ((gRedrawFlags & kRedrawWidth) && (gRedrawFlags & kRedrawOffset)) {
    // The clamp stores the new offset as the parameter's value: the width's rule below reads it.
    float offset = requestedOffset;
    SimParClamp(offset, mOffsetPar);
  }
  if (gRedrawFlags & kRedrawWidth) SetParValue(requestedWidth, mWidthPar, kParModeShow);
  if (gRedrawFlags & kRedrawOffset) SetParValue(requestedOffset, mOffsetPar, kParModeShow);
  if (recalculate) CalcSpectrum(0);
}

void KavoForm::btnDiffTogg_Click(bool value) {
  SetPicTag("No");
  ShowDifferenceSwitch(value);
  gRedrawFlags |= kRedrawVertScale;
  if (gLineFit) CalcSpectrum(0);
  SetPicTag("");
}

void KavoForm::ShowDifferenceSwitch(bool on) {
  ctl_.SetValue(Ctl::btnDiffTogg, 0, on);
  ctl_.SetVisible(Ctl::Image1, 1, on);
  ctl_.SetValue(Ctl::mnuPref, 1, on);
}

void KavoForm::CmndQuit_Click() { host_.CloseForm(); }
