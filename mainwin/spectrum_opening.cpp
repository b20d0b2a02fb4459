// Work that takes in a spectrum and calculates (a spectrum opened from a file or the clipboard,
// during line fitting or as the plain spectrum type, or a group's item restored) is done whole
// or not at all. When it fails (memory running out) in the load or in the calculation that
// follows it, it is taken as not done: the spectrum record and its raw data, the name of the
// spectrum held, the caption, the recent-file list, the traces and the rows' limits go back to
// what they were, the window to the trace still drawn, and one box names the work that failed.
// What the window shows and what is stored (and written to the settings at the close) then
// still belong to what was there before.
#include <array>
#include <memory>
#include <utility>

#include "documents/spec_record.h"
#include "engine/engine_globals.h"
#include "engine/spectrum_file_services.h"
#include "mainwin/kavo_form.h"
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

bool KavoForm::RunWhole(const std::function<void()>& work,
                        const std::function<std::string(const std::string&)>& what,
                        const std::function<void()>& putBackMore) {
  SpectrumFileServices* files = SpectrumFiles();
  const std::unique_ptr<SpectrumFileServices::LoadedState> loaded =
      files ? files->KeepLoadedState() : nullptr;
  std::string name = gFinm;
  std::string heldName = mHeldSpectrum;
  const bool held = mSpectrumHeld;
  std::string caption = mFormCaption;
  std::array<MenuEntry, kRecentFiles> recent;
  for (int i = 0; i < kRecentFiles; ++i) {
    const Control& entry = ctl_.Get(Ctl::mnufList, i);
    recent[static_cast<size_t>(i)] = {entry.Caption, entry.Visible};
  }
  const bool separator = ctl_.Get(Ctl::mnufListSep, 0).Visible;
  auto parameters = gSimPar;
  std::vector<float> spectrum = gSpectrum, experimental = gSpecExp, difference = gSpectrum2;
  const int16_t redraw = gRedrawFlags;
  try {
    work();
    return true;
  } catch (...) {
    // Swapped back, which needs no memory; the caller's own state first, which the window's
    // put-back may read (a type's stored values).
    if (putBackMore) putBackMore();
    if (loaded) loaded->PutBack();
    gFinm.swap(name);
    mHeldSpectrum.swap(heldName);
    mSpectrumHeld = held;
    gSimPar.swap(parameters);
    gSpectrum.swap(spectrum);
    gSpecExp.swap(experimental);
    gSpectrum2.swap(difference);
    gRedrawFlags = redraw;
    for (int i = 0; i < kRecentFiles; ++i) {
      ctl_.SetCaption(Ctl::mnufList, i, recent[static_cast<size_t>(i)].caption);
      ctl_.SetVisible(Ctl::mnufList, i, recent[static_cast<size_t>(i)].visible);
    }
    ctl_.SetVisible(Ctl::mnufListSep, 0, separator);
    // A failed calculation inside has put the window back already, with the new spectrum held;
    // again now with the spectrum before it.
    CalculationFailed();
    // A type clicked after the plain spectrum stays checked, to calculate when clicked again;
    // other work over the plain spectrum goes back to it.
    if (putBackMore) PutBackDrawnSpectrumType();
    // The labels under the picture were written with the new spectrum's frequency (ppm).
    SetDisplayWidth(gSpectHz);
    mFormCaption.swap(caption);
    host_.SetFormCaption(mFormCaption);
    ReportCommandFailure(what(name));
    return false;
  }
}
