// Saving the current simulation as an item of the open group, with its drawing as the item's
// page of the group's drawing file.
#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "documents/drawing_file.h"
#include "documents/spec_record.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/paths.h"
#include "engine/sim_catalogue.h"
#include "engine/sim_type_traits.h"
#include "groups/group_file.h"
#include "groups/item_drawing.h"
#include "groups/item_taken.h"
#include "groups/main_window_groups.h"
#include "mainwin/plot_document.h"
#include "platform/atomic_file.h"
#include "platform/folder_lock.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/user_command.h"

static_assert(std::is_nothrow_move_assignable_v<SimItem>);

namespace {

// The shortest decimal text that reads back to the value ("123456.7", "-12.345", "1.5E-07").
std::string ShortestText(float value) {
  char digits[32];
  const auto shortest = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, shortest.ptr);
  // Read back as the file's readers read it (a double made a float): nine significant digits
  // always come back, should the shortest text not.
  if (static_cast<float>(Val(text)) != value) {
    const auto nine =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 8);
    text.assign(digits, nine.ptr);
  }
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// A parameter's text in the group file: as the window shows it when that text reads back the
// same value; else a rate constant with as many digits of an exponent as it takes ("2.345E-04"
// where the window shows 2.34E-04), any other parameter as the shortest decimal that does
// ("123456.7" where the window shows 1.23E+05, "-12.345" where it shows -12.35).
std::string ParamFileText(const SimParRec& par) {
  if (par.Value == 0) return "0";
  std::string text = FormatByMagnitude(par.Value);
  if (!std::isfinite(par.Value) || static_cast<float>(Val(text)) == par.Value) return text;
  if (!IsRateName(par.Name)) return ShortestText(par.Value);
  for (std::string pattern = "0.000E+00";
       static_cast<float>(Val(text)) != par.Value && pattern.size() <= 14; pattern.insert(2, "0"))
    text = CommaToPoint(Format(double(par.Value), pattern));
  return text;
}

}  // namespace

void MainWindowGroups::mnuS_Click(int16_t index) {
  if (index < 0 || index > kLastGroupItem || NoGroupOpen()) return;
  const std::string caption = NameOfMenuText(ctl_.Get(Ctl::mnuS, index).Caption);
  std::string name;
  if (caption.size() >= 5) {
    name = Mid(caption, InStr(2, caption, " ") + 1);
  } else if (ShowsLoadedSpectrum()) {
    name = form_.TypeCaption() + " (" + LocalFileName(gFinm) + ")";
  } else {
    name = form_.TypeCaption();
  }
  const std::string answer = InputBox(
      "Type a name for the current simulation (64 Characters).\r\nThis is item" +
          Str(static_cast<int16_t>(index + 1)) + " in the Simulation Group: [" + mGroupFile + "]",
      "Save Spectrum ", name);
  bool saved = false;
  if (!answer.empty()) SaveSimItem(index, answer, saved);
}

bool MainWindowGroups::LockForItemSave(int16_t index, std::optional<FolderLock>& lock) {
  if (!LockGroupFolder(lock, mGroupFile)) return false;
  // What the user agreed to write over; asked again when the slot changes once more while
  // the question is open.
  std::optional<SimItem> agreed;
  for (;;) {
    // A group that is no longer the one this window opened (its folder replaced, the file
    // deleted, another group saved in its place while the save waited) gets nothing without
    // the user's word, nor does an item another program saved into the slot meanwhile.
    const GroupPlace now = GroupPlaceOf(mGroupFile);
    SimItem there;
    const bool replaced = mGroupPlace && now != *mGroupPlace;
    if (!replaced && (!SlotTakenElsewhere(index, there) ||
                      (agreed && SameSavedValues(*agreed, there))))
      return true;
    lock.reset();
    const bool yes =
        MsgBox(replaced ? ReplacedGroupQuestion(mGroupFile, index,
                                                GroupPlaceChange(*mGroupPlace, now))
                        : TakenItemQuestion(mGroupFile, index, there.Name),
               vbYesNo + vbExclamation + vbDefaultButton2,
               replaced ? kReplacedGroupTitle : kTakenItemTitle) == vbYes;
    if (!yes) {
      // The menus show what the slot holds now.
      if (!replaced) TakeItemsFromFile(-1);
      return false;
    }
    if (replaced) mGroupPlace = now;
    else agreed = std::move(there);
    if (!LockGroupFolder(lock, mGroupFile)) return false;
  }
}

bool MainWindowGroups::SlotTakenElsewhere(int16_t index, SimItem& there) {
  if (!SimItemRestore(there, index, mGroupFile, false) || !ItemInUse(there)) return false;
  const size_t n = static_cast<size_t>(index);
  return n >= gSimItems.size() || !SameSavedValues(gSimItems[n], there);
}

void MainWindowGroups::SaveSimItem(int16_t index, const std::string& name, bool& saved) {
  saved = false;
  if (index < 0 || index > kLastGroupItem || NoGroupOpen()) return;
  if (gSimType == kPeakListType) {
    MsgBox("An imported peak list cannot be saved in a simulation group.");
    return;
  }
  const CommandScope scope("this save");
  form_.SnapshotSimulation(gSimTypes[static_cast<size_t>(gSimType)]);
  // The item and its drawing are saved under one hold of the group's lock, so that another
  // instance saving into the same group never finds one without the other. The drawing goes
  // first: when it cannot be written the item is not saved either, and when the item cannot be
  // written the drawing is put back as it was, so the two files always agree.
  std::optional<FolderLock> lock;
  if (!LockForItemSave(index, lock)) return;
  const std::string zef = CompanionFile(mGroupFile, "zef");
  // The drawing's size is looked at before any of it is read: one larger than any drawing is
  // refused as it is, without reading it.
  std::optional<std::string> drawingBefore;
  if (IsPlainFile(zef)) {
    if (!DrawingFileTooLarge(zef)) drawingBefore = ReadFileBytes(zef, kMaxDrawingFileBytes);
    if (!drawingBefore) {
      MsgBox(DrawingUnreadableText(index, zef), vbExclamation);
      return;
    }
  }
  // However the save is cut short (memory running out while the drawing or the group file is
  // built), the drawing is put back as it was, so that the item keeps its drawing. The drawing's
  // backup (its old pages) goes only once the group file has landed or the drawing is back.
  OnUnwind putBack([&] {
    if (PutFileBack(zef, drawingBefore)) RemoveDrawingBackup(zef);
  });
  bool unreadable = false;
  std::string check, writeError;
  if (!SaveZefFile(index, mGroupFile, &unreadable, &check, &writeError)) {
    MsgBox(
        unreadable ? DrawingUnreadableText(index, zef) : ItemNotSavedText(index, zef, writeError),
        vbExclamation);
    return;
  }
  std::string failure;
  if (!IniSaveCalcD(gSimType, form_.CurrentGroup(), gFinm, index, name, check, &failure)) {
    // One message says what failed and in which state it left the two files.
    if (PutFileBack(zef, drawingBefore)) {
      RemoveDrawingBackup(zef);
      if (!failure.empty()) MsgBox(failure + " The group and its drawing are as they were.",
                                   vbExclamation);
    } else {
      MsgBox((failure.empty() ? "" : failure + " ") + "The drawing file [" + zef +
                 "] now holds a drawing for item" + Str(static_cast<int16_t>(index + 1)) +
                 " that was not saved in the group, and it could not be put back as it was.",
             vbExclamation);
    }
    return;
  }
  // Both files stand: nothing after this may report the save as failed.
  putBack.Dismiss();
  saved = true;
  try {
    RemoveDrawingBackup(zef);
    UpdateSaveRestore(index, name);
  } catch (const std::bad_alloc&) {
    // The menus keep the old caption until the group is read again; the save stands.
  }
}

std::string MainWindowGroups::ItemNotSavedText(int16_t index, const std::string& zef,
                                               const std::string& reason) const {
  return "The simulation was not saved as item" + Str(static_cast<int16_t>(index + 1)) +
         " of the group [" + mGroupFile + "], because its drawing could not be written to [" + zef +
         "]" + (reason.empty() ? "" : ": " + reason) +
         ". The group and its drawing are as they were.";
}

std::string MainWindowGroups::DrawingUnreadableText(int16_t index, const std::string& zef) const {
  return "The drawing file [" + zef + "] " + DrawingUnreadableReason(zef) +
         ", so the simulation was not saved as item" + Str(static_cast<int16_t>(index + 1)) +
         " of the group [" + mGroupFile + "]. The group and its drawing are as they were.";
}

bool MainWindowGroups::IniSaveCalcD(int16_t simType, int16_t typeGroup,
                                    const std::string& fileName, int16_t index,
                                    const std::string& name, const std::string& pageCheck,
                                    std::string* failure) {
  if (index < 0 || index > kLastGroupItem || NoGroupOpen()) return false;
  if (simType == kPeakListType) {
    MsgBox("An imported peak list cannot be saved in a simulation group.");
    return false;
  }
  if (!IsCatalogueType(simType)) return false;
  GrowSimItems(index);
  SimItem item = gSimItems[static_cast<size_t>(index)];
  item.Type = Str(simType);
  item.Group = Str(typeGroup);
  item.Name = name;
  item.SpecRef = Str(gSpec.Ref);
  item.SpecMHz = Str(gSpec.MHz);
  item.SpectType = Str(gTypeMode);
  item.VertMult = Str(gVertMult);
  item.VertLock = gVertLock != 0 ? "-1" : "0";
  item.VertLockHt = Str(VertLockHt);
  item.VertScale = Str(gVertScale);
  item.SpecOffset = Str(static_cast<int32_t>(gBaseLnTwips) - gExpBaseLnTwips);
  std::string screen;
  const int16_t last = TypeLastPar(simType);
  for (int16_t k = 0; k <= last && k < kSimParCount; ++k) {
    const SimParRec& par = gSimPar[static_cast<size_t>(k)];
    item.Param[static_cast<size_t>(k)] = ParamFileText(par);
    item.ParamIncr[static_cast<size_t>(k)] = par.Incr;
    if (par.Flags & kParShown) screen += Chr(48 + k);
  }
  item.ScreenParam = screen;
  item.PageCheck = pageCheck;
  if (ShowsSpectrumType(simType) || gLineFit) {
    item.FileName = fileName;
    item.SpecVertMult = Str(gSpec.VertMult);
  } else {
    item.FileName.clear();
  }
  std::string error;
  if (!SimItemSave(item, index, mGroupFile, true, &error)) {
    if (failure) *failure = GroupSaveFailedText(mGroupFile, error);
    else MsgBox(GroupSaveFailedText(mGroupFile, error), vbExclamation);
    return false;
  }
  // The file stands: taken over without a copy, which could fail for want of memory.
  gSimItems[static_cast<size_t>(index)] = std::move(item);
  gCurrentSimItem = index;
  try {
    mGroupPlace = GroupPlaceOf(mGroupFile);  // the group as this window saved it
  } catch (const std::bad_alloc&) {
  }
  try {
    // Items other programs saved meanwhile (the save read the file afresh) show in the menus.
    TakeItemsFromFile(index);
  } catch (const std::bad_alloc&) {
  }
  return true;
}

bool MainWindowGroups::SaveZefFile(int16_t index, const std::string& path, bool* unreadable,
                                   std::string* check, std::string* writeError) {
  ErrorLocation = 10001;
  const bool ok = SaveItemDrawing(
      index, path,
      [](PageRec& page) {
        CreatePlotDocument(1);
        PageCapture(page);
      },
      unreadable, check, writeError);
  ErrorLocation = 10002;
  return ok;
}
