// What the window shows belongs to the trace that is drawn. The values of each drawn
// calculation are kept; when a calculation fails (memory running out), whichever road asked for
// it, the rows, the frequency window, the stick or full display, the noise, line fitting and
// its difference trace, the spectrum reference switch, the picture's width (its number of
// points), the type buttons with their group and the caption are put back to the type and values of
// the trace still on screen. With Autoredraw off the values left for ReDraw are the ones kept: a
// failed ReDraw does not take back what the user set.
#include <cmath>

#include "engine/engine_globals.h"
#include "mainwin/kavo_form.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/scoped_value.h"

void KavoForm::CalculationFailed() {
  if (gSimType != mDrawn.type) PutBackDrawnType(mDrawn.type);
  PutBackDrawnValues();
}

void KavoForm::CalculationDeferred() { KeepDrawnValues(); }

void KavoForm::KeepDrawnValues() {
  mCalcFailed = false;
  mDrawn.type = gSimType;
  mDrawn.group = mCurrentGroup;
  mDrawn.typeMode = gTypeMode;
  mDrawn.noiseIndex = mNoiseIdx;
  for (size_t i = 0; i < mDrawn.values.size(); ++i) mDrawn.values[i] = gSimPar[i].Value;
  for (size_t m = 0; m < mDrawn.shifts.size(); ++m) mDrawn.shifts[m] = gSpins[m].Shift;
  mDrawn.widthHz = gSpectHz;
  mDrawn.offsetHz = gHorOffHz;
  mDrawn.lineFit = gLineFit;
  mDrawn.difference = ctl_.Get(Ctl::btnDiffTogg).Value;
  mDrawn.errors = ctl_.Get(Ctl::lstError).Items;
  mDrawn.disableRef = gDisableRef;
  mDrawn.pictureWidth = Pic().Width;
  mDrawn.wantedPictureHeight = mWantedPicHeight;
  mDrawn.spectrum = gSpectrum;
  mDrawn.experimental = gSpecExp;
  mDrawn.differenceTrace = gSpectrum2;
}

void KavoForm::PutBackDrawnValues() {
  mCalcFailed = true;
  if (mDrawn.type != gSimType) return;
  for (size_t i = 0; i < mDrawn.values.size(); ++i) gSimPar[i].Value = mDrawn.values[i];
  for (size_t m = 0; m < mDrawn.shifts.size(); ++m) gSpins[m].Shift = mDrawn.shifts[m];
  // Line fitting sets the display mode: it goes back first.
  PutBackDrawnLineFit();
  if (ctl_.Get(Ctl::btnDiffTogg).Value != mDrawn.difference)
    ShowDifferenceSwitch(mDrawn.difference);
  gTypeMode = mDrawn.typeMode;
  if (mNoiseIdx != mDrawn.noiseIndex) SetNoiseItem(mDrawn.noiseIndex);
  if (gDisableRef != mDrawn.disableRef) {
    gDisableRef = mDrawn.disableRef;
    ctl_.SetValue(Ctl::mnuPref, 5, gDisableRef != 0);
  }
  mLinkedPending = 0;
  if (gSpectHz != mDrawn.widthHz || gHorOffHz != mDrawn.offsetHz) {
    gSpectHz = mDrawn.widthHz;
    gHorOffHz = mDrawn.offsetHz;
    SetDisplayWidth(gSpectHz);
  }
  PutBackDrawnPicture();
  // Line fitting set up again starts a new error list, and a redraw adds to it.
  if (ctl_.Get(Ctl::lstError).Items != mDrawn.errors)
    ctl_.SetItems(Ctl::lstError, 0, mDrawn.errors);
  // The rows show the values again; written without the change event, which would store the
  // shown rounding back.
  for (int16_t row = 0; row < kParFrames; ++row) {
    const int16_t p = RowParameter(row);
    if (p < 0) continue;
    const float v = gSimPar[static_cast<size_t>(p)].Value;
    if (gSimPar[static_cast<size_t>(p)].Flags & kParMultiplet)
      ctl_.SetListIndex(Ctl::cmbPar, row, static_cast<int16_t>(std::lround(v)));
    else
      ctl_.SetCaption(Ctl::ParVal, row, ParValueText(v));
  }
}

void KavoForm::PutBackDrawnSpectrumType() {
  const int16_t type = mDrawn.type;
  if (type < 0 || type >= kTypeButtonCount || type == gSimType || !ShowsSpectrumType(type)) return;
  ShowDrawnGroup(mDrawn.group, type);
  {
    // The buttons change without their handlers.
    const ScopedValue<int16_t> guard(mSetupState, kSetupTypeButtons, kSetupIdle);
    for (int t = 0; t < kTypeButtonCount; ++t) ctl_.SetValue(Ctl::optType, t, t == type);
  }
  gSimType = type;
  {
    // The type's rows; the height stays as drawn.
    const ScopedValue<float> height(gVertMult, gVertMult);
    LoadTypeDefaultsFor(type);
  }
  OptSetupMiscButtons();
  OptSetupParFrames();
  // The values, line fitting and the rows as drawn.
  PutBackDrawnValues();
}

void KavoForm::PutBackDrawnLineFit() {
  if (gLineFit == mDrawn.lineFit) return;
  gLineFit = mDrawn.lineFit;
  SetupLinefitting(gLineFit != 0);
  mFormCaption = FormCaptionText();
  host_.SetFormCaption(mFormCaption);
}

void KavoForm::PutBackDrawnPicture() {
  if (Pic().Width == mDrawn.pictureWidth && mWantedPicHeight == mDrawn.wantedPictureHeight) return;
  mWantedPicHeight = mDrawn.wantedPictureHeight;
  SetPictureWidth(mDrawn.pictureWidth);
  // The new size cleared the picture and the traces: the ones drawn at this size are drawn
  // again as they were, without a calculation.
  gSpectrum = mDrawn.spectrum;
  gSpecExp = mDrawn.experimental;
  gSpectrum2 = mDrawn.differenceTrace;
  gRedrawFlags = 0;
  DrawSpectra(gNumLines, gTraceColors[0], false);
}

void KavoForm::PutBackDrawnType(int16_t type) {
  mCalcFailed = true;
  // Only a calculated type can be laid out again without a new load or calculation; after the
  // plain spectrum the type clicked stays and calculates when clicked again (other work lays the
  // plain spectrum out again: PutBackDrawnSpectrumType).
  if (type < 1 || type >= kTypeButtonCount || type != mDrawn.type || ShowsSpectrumType(type))
    return;
  const std::string group = GetGroupFromType(Str(type));
  int16_t g = static_cast<int16_t>(Val(group));
  // A type of several groups goes back into the group it was drawn in, else into the group
  // shown when that one holds it.
  for (const int16_t shown : {mCurrentGroup, mDrawn.group})
    if (shown >= 0 && GroupHoldsType(static_cast<size_t>(shown), type)) g = shown;
  ShowDrawnGroup(g, type);
  mSkipCalc = true;
  {
    // Laid out again without the question that starts line fitting: line fitting goes back
    // with the drawn values after it.
    const ScopedValue<bool> noQuestion(mSpectrumHeld, false);
    SetTypeButton(type, true);
  }
  mSkipCalc = false;
  mCalcFailed = true;
}

void KavoForm::ShowDrawnGroup(int16_t group, int16_t type) {
  if (group < 0) return;
  if (group != mCurrentGroup) {
    for (int k = 0; k < 4; ++k) ctl_.SetValue(Ctl::optGroup, k, k == group);
    OptGroupSetup(group);
    mSetupState = kSetupIdle;
  }
  ctl_.SetTag(Ctl::optGroup, group, Trim(Str(type)));
}
