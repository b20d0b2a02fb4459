// Restoring an item of the open group into the main window, and the step buttons that move
// through the group's items.
#include <cmath>
#include <optional>

#include "documents/page_record.h"
#include "documents/spec_record.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/paths.h"
#include "engine/sim_catalogue.h"
#include "groups/group_file.h"
#include "groups/main_window_groups.h"
#include "mainwin/held_scale.h"
#include "mainwin/type_table.h"
#include "platform/msgbox.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/scoped_value.h"

namespace {

constexpr const char* kZefPrefix = "<zef>";
constexpr const char* kClipboardSource = "<clipboard>";

// Where the item's experimental spectrum comes from: the file named, the same name in the
// group's folder, or the spectrum stored in the group's drawing file.
std::string SpectrumSource(const std::string& f, const std::string& groupFile) {
  if (f.rfind(kZefPrefix, 0) == 0 || f == kClipboardSource || IsPlainFile(f)) return f;
  std::string folder, name, groupFolder, groupName;
  SplitPath(f, folder, name);
  SplitPath(groupFile, groupFolder, groupName);
  const std::string beside = JoinPath(groupFolder, name);
  if (!name.empty() && IsPlainFile(beside)) return beside;
  return kZefPrefix + f;
}

// The item's vertical values (multipliers and heights in twips) were saved for a picture of the
// height its VertScale names; in a picture of another height (another window size or screen
// scale) they are scaled to keep their place. 1 when the item does not name the height, or
// names one no picture has (more than a hundred times off).
double HeightRatio(const SimItem& item) {
  const double saved = Val(item.VertScale);
  if (!(saved > 0) || !std::isfinite(saved) || !(gVertScale > 0)) return 1;
  const double ratio = gVertScale / saved;
  return ratio >= 0.01 && ratio <= 100 ? ratio : 1;
}

// The value of text scaled to the picture (as it stands where the product is no float).
float Scaled(const std::string& text, double ratio) {
  const double v = Val(text);
  const float scaled = static_cast<float>(v * ratio);
  return std::isfinite(scaled) ? scaled : static_cast<float>(v);
}

// A stored vertical value (`what`) scaled to the picture and held within [low, high]. A stored
// value that means nothing (no number, 0, not finite) keeps `current`, as a negative one does
// when `negativeUnset` (the item's way of saying "none"). What was held or meant nothing is
// added to `notes`, to be said once.
float RestoredHeight(const std::string& text, double ratio, float current, float low,
                     float high, const char* what, bool negativeUnset, std::string& notes) {
  const double v = Val(text);
  if (negativeUnset && v < 0) return current;
  const auto add = [&notes](const std::string& note) { notes += (notes.empty() ? "" : " ") + note; };
  if (v == 0 || !std::isfinite(v)) {
    add(std::string("The stored ") + what + " \"" + Trim(text) +
        "\" means nothing; the one in use is kept.");
    return current;
  }
  const float scaled = Scaled(text, ratio);
  const float held = HoldHeight(scaled, low, high);
  if (held != scaled)
    add(std::string("The stored ") + what + " " + Trim(text) + " is held at " + FormatByMagnitude(held) +
        (held == low ? ", the lowest allowed." : ", the highest allowed."));
  return held;
}

}  // namespace

void MainWindowGroups::SelectTypeButtons(int16_t group, int16_t type) {
  // The buttons change under the window's set-up guard, so their handlers do not run; the
  // guard goes back to idle afterwards (also after OptGroupSetup, which leaves it set), or
  // every later click on a type button would be ignored.
  form_.SetSetupState(kSetupTypeButtons);
  if (group >= 0)
    for (int g = 0; g < 4; ++g) ctl_.SetValue(Ctl::optGroup, g, g == group);
  if (type >= 0)
    for (int t = 0; t < kTypeButtonCount; ++t) ctl_.SetValue(Ctl::optType, t, t == type);
  form_.SetSetupState(kSetupIdle);
}

bool MainWindowGroups::mnuR_Click(int16_t index) { return RestoreWhole(index) == Restored::kDone; }

MainWindowGroups::Restored MainWindowGroups::RestoreWhole(int16_t index) {
  if (index < 0 || index > kLastGroupItem || mGroupFile.empty()) return Restored::kEmpty;
  // A restore that fails (memory running out reading the group or its drawing, taking in the
  // item's spectrum or calculating) is not done: besides what the window puts back, the items
  // as known, the item shown with its menu checks, the types' stored values, the heights, the
  // height lock, the group's header (its print box, title and spectrum reference switch) and
  // the drawing page go back as they were.
  GrowSimItems(index);
  const std::string item =
      "[" + ItemCaptionText(index, gSimItems[static_cast<size_t>(index)].Name) + "]";
  StateSnapshot kept;
  kept.Keep("the items as known", gSimItems).Keep("the types' stored values", gSimTypes);
  KeepLivePage(kept);
  kept.Keep("the item shown", gCurrentSimItem)
      .Keep("the height lock", gVertLock)
      .Keep("the locked height", VertLockHt)
      .Keep("the height", gVertMult)
      .Keep("the experimental baseline", gExpBaseLnTwips);
  KeepGroupHeader(kept);
  kept.Then("the spectrum reference switch shown", [this] { ShowDisableRef(); });
  const int16_t checked = mCheckedItem;
  for (Ctl menu : {Ctl::mnuR, Ctl::mnuS})
    kept.Keep(
        "the item's menu entry", [this, menu, index] { return ctl_.Get(menu, index).Caption; },
        [this, menu, index, checked](const std::string& caption) {
          ctl_.SetValue(menu, index, false);
          ctl_.SetCaption(menu, index, caption);
          if (checked > 99) ctl_.SetValue(menu, checked - 100, true);
        });
  kept.Keep("the item checked", mCheckedItem);
  bool restored = false;
  const bool whole =
      form_.RunWhole([&] { restored = RestoreItem(index); },
                     [&item](const std::string&) { return "restoring " + item; }, &kept);
  return !whole ? Restored::kFailed : restored ? Restored::kDone : Restored::kEmpty;
}

bool MainWindowGroups::RestoreItem(int16_t index) {
  SimItem local;
  SimItemRestore(local, index, mGroupFile, true);
  mHeightNotes.clear();
  ShowDisableRef();
  int16_t t = -1;
  const bool valid = ItemTypeOf(local.Type, t);
  if (valid && t < 0) return false;  // an empty slot
  if (!valid || !HasTypeButton(t)) {
    MsgBox("Simulation" + Str(static_cast<int16_t>(index + 1)) +
           " cannot be restored (type [" + Trim(local.Type) + "]).");
    return false;
  }
  GrowSimItems(index);
  gSimItems[static_cast<size_t>(index)] = local;
  gCurrentSimItem = index;
  const int16_t g = CInt(Val(local.Group));
  std::string f = local.FileName;
  if (!f.empty()) {
    if (!ShowsSpectrumType(t))
      gSpec.VertMult = RestoredHeight(local.SpecVertMult, HeightRatio(local), gSpec.VertMult,
                                      kSpecHeightMin, kSpecHeightMax, "spectrum height factor",
                                      false, mHeightNotes);
    f = SpectrumSource(f, mGroupFile);
  } else {
    gLineFit = 0;
  }
  UpdateSaveRestore(index, local.Name);
  // Set while the item is restored, and reset however the restore ends (a spectrum file that
  // runs out of memory), or no type button would ever recalculate again.
  std::optional<ScopedValue<bool>> restoring(std::in_place, mRestoring, true);
  SimTypeRec& rec = gSimTypes[static_cast<size_t>(t)];
  RestoreSimParams(rec, local);
  int16_t mode = f == kClipboardSource ? 16 : 0;
  bool ok = false;
  if (!ShowsSpectrumType(t)) {
    if (g != form_.CurrentGroup() && g >= 0 && g <= 3) {
      form_.OptGroupSetup(g);
      SelectTypeButtons(g, -1);
    }
    gFinm.clear();
    if (gSimType != t) SelectTypeButtons(-1, t);
    gSimType = t;
    gRedrawFlags = kRedrawOffset;
    form_.LoadTypeDefaults(rec);
    if (!f.empty()) {
      form_.LoadExperimentalSpectrum(f, index, mode, ok, local.PageCheck);
      if (ok) {
        gLineFit = -1;
        form_.SetupLinefitting(true);
      }
    }
    // An item without a spectrum ends line fitting: its controls go with it.
    if (!gLineFit) form_.SetupLinefitting(false);
    form_.OptSetupParFrames();
  } else {
    form_.OptSetupSpectrum(rec.Par[0].Value, rec.Par[1].Value, rec.VertMult);
    if (gSimType != t) SelectTypeButtons(-1, t);
    gFinm.clear();
    form_.LoadExperimentalSpectrum(f, index, mode, ok, local.PageCheck);
    gSimType = t;
    gLineFit = 0;
    form_.SetupLinefitting(false);
    form_.OptSetupParFrames();
  }
  restoring.reset();
  form_.OptSetupMiscButtons();
  form_.SetDisplayWidth(gSpectHz);
  form_.OptSetupFormCaption();
  form_.CalcSpectTimed(0);
  if (f.rfind(kZefPrefix, 0) == 0)
    form_.MessageDisplay("The NMR file [" + f.substr(5) + "] not found. Using stored ZEF spectrum",
                         2, "Left");
  form_.LockHt();
  // The item's heights are set: the height buttons' next press moves them.
  form_.ForgetHeightPresses();
  if (!mHeightNotes.empty())
    MsgBox("Simulation" + Str(static_cast<int16_t>(index + 1)) + ": " + mHeightNotes,
           vbExclamation);
  return true;
}

void MainWindowGroups::RestoreSimParams(SimTypeRec& typeRec, const SimItem& item) {
  const int16_t type = CInt(Val(item.Type));
  SimTypeSetup(typeRec, type);
  int16_t mode = 0;
  typeRec.Mode = TryCInt(Val(item.SpectType), mode) && mode >= 0 ? mode : gTypeMode;
  const double ratio = HeightRatio(item);
  // Factors out of the height buttons' bounds (a file from an older version, or edited) are
  // held to them, as a press would have held them.
  typeRec.VertMult = RestoredHeight(item.VertMult, ratio, gVertMult, kSimHeightMin,
                                    kSimHeightMax, "height factor", true, mHeightNotes);
  if (Val(item.VertLock) != 0) {
    gVertLock = -1;
    VertLockHt = RestoredHeight(item.VertLockHt, ratio, VertLockHt, kLockHeightMin,
                                kLockHeightMax, "locked peak height", false, mHeightNotes);
  } else {
    gVertLock = 0;
  }
  int32_t base = 0;
  if (TryCLng(gBaseLnTwips - Val(item.SpecOffset) * ratio, base) && base >= -32768 &&
      base <= 32767)
    gExpBaseLnTwips = static_cast<int16_t>(base);
  if (!ShowsSpectrumType(type) && !gLineFit) {
    typeRec.SpecRef = static_cast<float>(Val(item.SpecRef));
    typeRec.SpecMHz = static_cast<float>(Val(item.SpecMHz));
    gSpec.Ref = typeRec.SpecRef;
    gSpec.MHz = typeRec.SpecMHz;
  }
  for (size_t k = 0; k < kSimParCount; ++k) {
    typeRec.Par[k].Value = static_cast<float>(Val(item.Param[k]));
    typeRec.Par[k].Incr = item.ParamIncr[k];
  }
  const std::string shown = Left(item.ScreenParam, form_.ParScrnMax() + 1);
  for (int16_t k = 0; k <= typeRec.LastPar && k < kSimParCount; ++k) {
    SimParRec& par = typeRec.Par[static_cast<size_t>(k)];
    if (shown.find(static_cast<char>(48 + k)) != std::string::npos) par.Flags |= kParShown;
    else par.Flags &= ~kParShown;
    const int c = par.Flags & kParShiftMask;
    if (c != 0) typeRec.Spins[static_cast<size_t>(c)].Shift = par.Value;
  }
}

void MainWindowGroups::cmdNextPrevSim_Click(int16_t index) {
  auto shown = [](int16_t n) {
    return "[" + Str(static_cast<int16_t>(n + 1)) + ". " +
           gSimItems[static_cast<size_t>(n)].Name + "]";
  };
  GrowSimItems(kLastGroupItem);
  const int16_t current = gCurrentSimItem;
  switch (index) {
    case 0:
    case 1: {
      const bool next = index == 0;
      if (current == (next ? kLastGroupItem : 0)) {
        form_.MessageDisplay(next ? "Current Sim is Last Entry" : "Current Sim is First Entry",
                             2, "Left");
        return;
      }
      const int16_t n = static_cast<int16_t>(current + (next ? 1 : -1));
      switch (RestoreWhole(n)) {
        case Restored::kDone: form_.MessageDisplay(shown(n) + " Restored.", 1, "Left"); break;
        case Restored::kEmpty:
          form_.MessageDisplay(
              next ? "Next Sim is Empty (no data)" : "Previous Sim is Empty (no data)", 2, "Left");
          break;
        case Restored::kFailed: break;  // its box has told it
      }
      return;
    }
    case 2: {
      bool saved = false;
      SaveSimItem(current, gSimItems[static_cast<size_t>(current)].Name, saved);
      if (saved) form_.MessageDisplay(shown(current) + " Saved.", 2, "Left");
      return;
    }
    default: return;
  }
}
