// Work that takes in a spectrum and calculates (a spectrum opened from a file or the clipboard,
// during line fitting or as the plain spectrum type, or a group's item restored) is done whole
// or not at all. When it fails (memory running out) in the load or in the calculation that
// follows it, it is taken as not done: the spectrum record and its raw data, the name of the
// spectrum held, the caption, the recent-file list, the traces and the rows' limits go back to
// what they were, the window to the trace still drawn, and one box names the work that failed.
// What the window shows and what is stored (and written to the settings at the close) then
// still belong to what was there before.
#include <string>

#include "documents/spec_record.h"
#include "engine/engine_globals.h"
#include "engine/spectrum_file_services.h"
#include "mainwin/kavo_form.h"
#include "platform/put_back.h"
#include "platform/user_command.h"

namespace {

// A recent-file entry of the File menu as it is shown.
struct MenuEntry {
  std::string caption;
  bool visible = false;
};

}  // namespace

void KavoForm::OpenSpectrumWhole(const std::string& opening, const std::function<void()>& open) {
  // The name the opening had taken: swapped out of gFinm when it names it.
  RunWhole(open, [&opening](const std::string& taken) {
    return "opening " + (&opening == &gFinm ? taken : opening);
  });
}

void KavoForm::KeepOpeningState(StateSnapshot& kept, StateSnapshot* callers) {
  // The caller's own state first, which the window's put-back may read (a type's stored values).
  if (callers) kept.Then("the caller's own state", *callers);
  if (SpectrumFileServices* files = SpectrumFiles()) files->KeepLoadedState(kept);
  kept.Keep("the spectrum file's name", gFinm)
      .Keep("the name of the spectrum held", mHeldSpectrum)
      .Keep("whether a spectrum is held", mSpectrumHeld)
      .Keep("the calculated trace", gSpectrum)
      .Keep("the experimental trace", gSpecExp)
      .Keep("the difference trace", gSpectrum2)
      .Keep("the traces to redraw", gRedrawFlags);
  for (int i = 0; i < kRecentFiles; ++i)
    kept.Keep(
        "a recent file's menu entry",
        [this, i] {
          return MenuEntry{ctl_.Get(Ctl::mnufList, i).Caption, ctl_.Get(Ctl::mnufList, i).Visible};
        },
        [this, i](const MenuEntry& entry) {
          ctl_.SetCaption(Ctl::mnufList, i, entry.caption);
          ctl_.SetVisible(Ctl::mnufList, i, entry.visible);
        });
  kept.Keep(
      "the recent files' separator", [this] { return ctl_.Get(Ctl::mnufListSep, 0).Visible; },
      [this](bool visible) { ctl_.SetVisible(Ctl::mnufListSep, 0, visible); });
  // A failed calculation inside has put the window back already, with the new spectrum held;
  // again now with the spectrum before it.
  kept.Then("the window as drawn", [this] { CalculationFailed(); });
  // A type clicked after the plain spectrum stays checked, to calculate when clicked again;
  // other work over the plain spectrum goes back to it.
  if (callers) kept.Then("the plain spectrum drawn", [this] { PutBackDrawnSpectrumType(); });
  // After the window is laid out again: a type laid out again takes its defaults, and the
  // limits a spectrum set (the width at most the spectrum's) go back over them.
  kept.Keep("the parameters", gSimPar);
  // The labels under the picture were written with the new spectrum's frequency (ppm).
  kept.Then("the frequency labels", [this] { SetDisplayWidth(gSpectHz); });
  kept.Keep("the caption", mFormCaption).Then("the caption shown", [this] {
    host_.SetFormCaption(mFormCaption);
  });
}

bool KavoForm::RunWhole(const std::function<void()>& work,
                        const std::function<std::string(const std::string&)>& what,
                        StateSnapshot* callers) {
  StateSnapshot kept;
  KeepOpeningState(kept, callers);
  try {
    work();
    return true;
  } catch (...) {
    // The name the work had taken, moved out before the name before it goes back.
    std::string taken;
    taken.swap(gFinm);
    kept.PutBack();
    ReportCommandFailure(what(taken));
    return false;
  }
}
