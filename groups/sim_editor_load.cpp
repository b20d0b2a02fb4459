// The editor's life: loading the group on activation, selecting an item, saving the group with
// its drawing file, and closing.
#include <algorithm>
#include <cstdio>
#include <map>
#include <new>

#include "documents/drawing_file.h"
#include "documents/file_dialog.h"
#include "documents/page_check.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/paths.h"
#include "engine/sim_catalogue.h"
#include "groups/group_file.h"
#include "groups/group_place.h"
#include "groups/item_drawing.h"
#include "groups/sim_editor.h"
#include "mainwin/help_context_ids.h"
#include "platform/atomic_file.h"
#include "platform/folder_lock.h"
#include "platform/help_viewer.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/scoped_value.h"
#include "platform/user_command.h"

namespace {

std::string EditorCaption(const std::string& path) {
  return "Simulation Group Editor [" + path + "]";
}

// The answer to a Yes/No/Cancel question about another program's save: 1 this editor's
// version, 0 the other one, -1 save nothing.
int Choice(int answer) {
  if (answer == vbYes) return 1;
  if (answer == vbNo) return 0;
  return -1;
}

// What tells one group from another in its header: the title and the date it was started.
std::string GroupHeaderOf(const std::string& path) {
  clsFileINI file;
  file.IniFilename(path);
  if (!file.BeginBatch()) return {};
  const std::string header = file.INIString(kGroupHeaderSection, "Title", "") + "\n" +
                             file.INIString(kGroupHeaderSection, "Date Started", "");
  file.AbandonBatch();
  return header;
}

std::string BoxMillimetres(float worldUnits) {
  return CommaToPoint(Format(worldUnits / kWorldUnitsPerMM, "0.0"));
}

}  // namespace

SimEditor::SimEditor() : list_(kGroupItems), origin_(kGroupItems, -1) {}

void SimEditor::SetTag(const std::string& tag) {
  tag_ = tag;
  loaded_ = false;
  visible_ = true;
}

bool SimEditor::IsItemEmpty(int16_t item) const {
  return item < 0 || static_cast<size_t>(item) >= gSimItems.size() || !ItemInUse(Item(item));
}

void SimEditor::Form_Activate() {
  if (loaded_) return;
  loaded_ = true;
  if (!LoadGroup()) Hide();
}

bool SimEditor::LoadGroup() {
  const CommandScope scope("opening this group in the editor");
  // Until the group is loaded whole, nothing is saved from the editor. A load cut short (memory
  // running out) closes the editor as an unreadable group does, with the items as they were:
  // half a group shown would be saved as the whole one.
  whole_ = false;
  std::vector<SimItem> itemsBefore;
  bool itemsTaken = false;
  OnUnwind closeHalfLoaded([&] {
    if (itemsTaken) gSimItems.swap(itemsBefore);
    Hide();
  });
  path_ = tag_;
  mixed_ = false;
  if (!IsPlainFile(path_)) {
    MsgBox("The file " + path_ + " was not found. Operation cancelled.");
    return false;
  }
  if (!IsReadableGroupFile(path_)) {
    MsgBox(UnreadableGroupText(path_));
    return false;
  }
  // Read into a copy: a group this editor cannot read leaves the items as they were.
  std::vector<SimItem> items = gSimItems;
  items.resize(std::max<size_t>(items.size(), kGroupItems));
  int16_t firstType = -1;
  for (int16_t i = 0; i < kGroupItems; ++i) {
    SimItem& item = items[static_cast<size_t>(i)];
    SimItemRestore(item, i, path_, i == 0);
    int16_t type = -1;
    if (!ItemTypeOf(item.Type, type)) {
      MsgBox("The simulation group [" + path_ + "] holds simulations this editor cannot read.");
      return false;
    }
    if (type < 0) continue;
    SimTypeRec& rec = gSimTypes[static_cast<size_t>(type)];
    if (rec.LastPar == 0) SimTypeSetup(rec, type);
    if (firstType < 0) firstType = type;
    else if (type != firstType) mixed_ = true;
  }
  gSimItems.swap(items);
  itemsBefore.swap(items);
  itemsTaken = true;
  // The commands that read or write the grid row by row need one type; the two group tables
  // are built from every item and stay available.
  buttons_ = EditorButtons{};
  if (mixed_) {
    buttons_.MakeParSame = buttons_.MakeViewParSame = buttons_.Copy = buttons_.Paste = false;
    buttons_.Make_k_vs_T = false;
  }
  txtBoxWidth = BoxMillimetres(gPrintBoxWidth);
  txtBoxHeight = BoxMillimetres(gPrintBoxHeight);
  current_ = 0;
  for (int16_t i = 0; i < kGroupItems; ++i)
    if (!IsItemEmpty(i)) {
      current_ = i;
      break;
    }
  changed_ = false;
  DataSimToGrid();
  grid_.SetColWidth(0, kDefaultColWidth * 1.2f);
  if (mixed_) grid_.SetColWidth(1, grid_.ColWidth(0) * 6);
  for (int16_t i = 0; i < kGroupItems; ++i) MakeNameEntry(i);
  LoadDrawing();
  knownFile_ = gSimItems;
  knownPath_ = path_;
  knownHeader_ = GroupHeaderOf(path_);
  knownPlace_ = GroupPlaceOf(path_);
  ResetOrigins();
  caption_ = EditorCaption(path_);
  ProcessListSelection(current_);
  knownEditor_ = EditorView();
  whole_ = true;
  return true;
}

std::vector<SimItem> SimEditor::EditorView() {
  std::vector<SimItem> kept = gSimItems;
  DataGridToSim();
  std::vector<SimItem> view = std::move(gSimItems);
  gSimItems = std::move(kept);
  return view;
}

void SimEditor::ReadKnownFile() {
  // Read whole before any of it is kept: cut short (memory running out), what the editor knows
  // stays as it was, and the next save asks about the differences it cannot place.
  std::vector<SimItem> file = gSimItems;
  for (int16_t i = 0; i < kGroupItems; ++i)
    SimItemRestore(file[static_cast<size_t>(i)], i, path_, false);
  std::string path = path_, header = GroupHeaderOf(path_);
  const std::optional<FileStamp> drawing = FileStampOf(CompanionFile(path_, "zef"));
  GroupPlace place = GroupPlaceOf(path_);
  knownFile_.swap(file);
  knownPath_.swap(path);
  knownHeader_.swap(header);
  knownDrawing_ = drawing;
  std::swap(knownPlace_, place);
}

void SimEditor::LoadDrawing() {
  drawingDamaged_ = drawingPartial_ = false;
  const std::string zef = CompanionFile(path_, "zef");
  knownDrawing_ = FileStampOf(zef);
  PageRec empty;
  PageNew(empty);
  if (!IsPlainFile(zef) || IsEmptyDrawingFile(zef)) {
    for (SimItem& item : gSimItems)
      if (item.Page.objects.empty()) item.Page = empty;
    return;
  }
  loadedPages_.assign(2, PageRec{});
  if (FileLoadBin32Bit(loadedPages_, zef, 0, &drawingPartial_) != 0) {
    MsgBox("ZEF file " + zef + "not found. ZEF drawing will be empty.", vbOKOnly,
           "Error in Sim-ZEF FIle load");
    drawingDamaged_ = true;
    for (SimItem& item : gSimItems) item.Page = empty;
    return;
  }
  // Each item takes the page saved with it; one whose page a save cut short left nowhere is
  // shown without a drawing, and the user is told which.
  const std::vector<int16_t> outOfDate = PairItemPages(gSimItems, loadedPages_, zef);
  const int16_t count = loadedPages_[1].pageCount;
  for (int16_t i = 0; i < kGroupItems; ++i) {
    const bool have = !IsItemEmpty(i) && i + 1 <= count &&
                      static_cast<size_t>(i + 1) < loadedPages_.size() &&
                      std::find(outOfDate.begin(), outOfDate.end(), i) == outOfDate.end();
    Item(i).Page = have ? loadedPages_[static_cast<size_t>(i + 1)] : empty;
  }
  if (!outOfDate.empty()) MsgBox(OutOfDateDrawingsText(path_, outOfDate), vbExclamation);
}

void SimEditor::SelectListEntry(int16_t index) { listIndex_ = index; }

void SimEditor::lstIniItems_Click(int16_t index) {
  if (listGuard_ || index < 0 || index > kLastGroupItem) return;
  const ScopedValue<bool> guard(listGuard_, true);
  ProcessListSelection(index);
}

void SimEditor::ProcessListSelection(int16_t index) {
  SelectListEntry(index);
  if (!mixed_) {
    current_ = index;
    grid_.SetCol(index + 1);
  } else {
    if (IsItemEmpty(index)) {
      SelectListEntry(current_);
      return;
    }
    if (!IsItemEmpty(current_)) DataGridToSim();
    current_ = index;
    DataSimToGrid();
    grid_.SetRow(2);
    grid_.SetCol(1);
  }
  Grid1_CellChanged();
}

bool SimEditor::SaveDrawing(std::string& message, std::string& aside) {
  const std::string zef = CompanionFile(path_, "zef");
  aside.clear();
  std::string reason;
  if ((drawingDamaged_ || drawingPartial_) && IsPlainFile(zef)) {
    reason = drawingDamaged_ ? DrawingUnreadableReason(zef) : "was damaged and read only in part";
    // It is kept as it is, moved aside by a rename before the new one takes its place.
    std::string error;
    aside = MoveDamagedDrawingAside(zef, error);
    if (aside.empty()) {
      message = GroupSaveFailedText(path_, error);
      return false;
    }
  }
  PageArray pages(kGroupItems + 1);
  PageNew(pages[0]);
  for (int16_t i = 0; i < kGroupItems; ++i) pages[static_cast<size_t>(i + 1)] = Item(i).Page;
  pages[1].pageCount = kGroupItems;
  pages[1].currentPage = 1;
  std::string why;
  // The backup (the old pages) stays until the group file has landed.
  const bool saved =
      FileSaveBin(pages, 1, kGroupItems, zef, kSaveQuiet | kSaveKeepBackup, &why) == 0;
  if (!saved) RemoveDrawingBackup(zef);
  if (!saved) {
    // One message says why; the damaged drawing goes back to its name, so that the group keeps
    // what it had.
    message = "The simulation group [" + path_ +
              "] was not saved, because its drawing could "
              "not be written to [" +
              zef + "]: " + why + ".";
    if (!aside.empty() && !PutDrawingBack(aside, zef))
      message = "The simulation group [" + path_ +
                "] was not saved, because its drawing could "
                "not be written to [" +
                zef + "] (" + why +
                "); the unreadable drawing file "
                "that was there is now [" +
                aside + "].";
    return false;
  }
  if (!aside.empty())
    message = "The drawing file [" + zef + "] " + reason + ", so it was renamed [" + aside +
              "] and kept there as it was. The group's new drawing [" + zef + "] " +
              (drawingDamaged_ ? "has empty pages." : "holds what could be read of it.");
  return true;
}

void SimEditor::ResetOrigins() {
  origin_.assign(kGroupItems, -1);
  for (int16_t i = 0; i < kGroupItems; ++i) origin_[static_cast<size_t>(i)] = i;
}

bool SimEditor::TakeOtherSaves(const std::map<int16_t, int>& answers,
                               std::vector<OtherSave>& clashes, std::vector<OtherSave>& unkept,
                               std::vector<int16_t>& taken, bool& replaced,
                               std::vector<OtherSave>& gone) {
  clashes.clear();
  unkept.clear();
  replaced = false;
  gone.clear();
  // Only the file this editor read can hold another program's saves of these items.
  if (path_ != knownPath_ || knownFile_.size() < kGroupItems ||
      knownEditor_.size() < kGroupItems || gSimItems.size() < kGroupItems ||
      origin_.size() < kGroupItems || !IsPlainFile(path_) || !IsReadableGroupFile(path_))
    return true;
  const auto whole = answers.find(kWholeGroup);
  if (whole != answers.end() && whole->second == 1) return true;  // this editor's group, whole
  // An item save never empties an item: an item the editor read that the file no longer holds
  // was removed by a rewrite of the whole group, and the editor's view of the group is no
  // longer a change of the file's.
  const std::vector<SimItem> inFile = ReadGroupItems(path_);
  for (int16_t j = 0; j < kGroupItems; ++j) {
    const size_t f = static_cast<size_t>(j);
    if (!ItemInUse(knownFile_[f]) || ItemInUse(inFile[f])) continue;
    for (int16_t i = 0; i < kGroupItems; ++i) {
      if (origin_[static_cast<size_t>(i)] != j || IsItemEmpty(i)) continue;
      gone.push_back({i, Trim(Item(i).Name), true});
      break;
    }
  }
  replacedHow_.clear();
  if (gone.empty()) replacedHow_ = ReplacedHow(inFile);
  replaced = !gone.empty() || !replacedHow_.empty();
  if (replaced) return true;
  const std::string zef = CompanionFile(path_, "zef");
  PageArray pages;
  int16_t count = 0;
  if (!drawingDamaged_ && IsPlainFile(zef) && !IsEmptyDrawingFile(zef)) {
    // Read under the lock, so without a word: a drawing the editor read (and asked about) as it
    // is now is written over with the editor's pages; one damaged since stops the save.
    pages.assign(2, PageRec{});
    if (FileLoadBin32Bit(pages, zef, kLoadQuiet) == 0) count = pages[1].pageCount;
    else if (FileStampOf(zef) != knownDrawing_) return false;
  }
  auto take = [&](int16_t file, SimItem& now, int16_t into) {
    // The page saved with the item, wherever a save cut short left it (none: no drawing).
    const int16_t page = count > 0 ? FindCheckedPage(pages, file + 1, now.PageCheck) : 0;
    if (page > 0 && page <= count && static_cast<size_t>(page) < pages.size())
      now.Page = pages[static_cast<size_t>(page)];
    else if (!ItemInUse(now) || page == 0)
      PageNew(now.Page);
    Item(into) = now;
    origin_[static_cast<size_t>(into)] = file;
    taken.push_back(into);
  };
  std::vector<std::pair<int16_t, SimItem>> removed;  // saved there, no longer in the editor
  for (int16_t j = 0; j < kGroupItems; ++j) {
    const size_t f = static_cast<size_t>(j);
    SimItem now = knownFile_[f];
    SimItemRestore(now, j, path_, false);
    if (SameSavedValues(now, knownFile_[f])) continue;
    // The editor's items read from item j of the file (several after a clone, none after a
    // delete); the first one left as it was takes the other save. An item is compared in the
    // form the grid gives it back, whether it has been read back yet or not (in a mixed group
    // only the items shown are), so that only what the user changed counts.
    const SimItem nowBack = ItemAsReadBack(now), shownBack = ItemAsReadBack(knownEditor_[f]);
    int16_t left = -1, edited = -1;
    bool same = false;
    for (int16_t i = 0; i < kGroupItems && !same; ++i) {
      if (origin_[static_cast<size_t>(i)] != j) continue;
      const SimItem itemBack = ItemAsReadBack(Item(i));
      same = SameSavedValues(itemBack, nowBack);
      if (SameSavedValues(itemBack, shownBack)) {
        if (left < 0) left = i;
      } else if (edited < 0) {
        edited = i;
      }
    }
    if (same) continue;  // both made the same change
    if (left >= 0) {
      take(j, now, left);
      continue;
    }
    if (edited < 0) {
      removed.emplace_back(j, now);
      continue;
    }
    const auto answer = answers.find(j);
    if (answer == answers.end()) {
      std::string name = Trim(Item(edited).Name);
      if (name.empty()) name = Trim(knownFile_[f].Name);
      clashes.push_back({j, name, false});
    } else if (answer->second == 0) {
      take(j, now, edited);
    }
  }
  // Saves of items the editor deleted (asked about) or dropped as empty ones when cloning go
  // to the first free item of the editor.
  for (auto& [j, now] : removed) {
    const size_t f = static_cast<size_t>(j);
    const OtherSave save{j, Trim(now.Name), true};
    if (ItemInUse(knownEditor_[f])) {
      const auto answer = answers.find(j);
      if (answer == answers.end()) {
        clashes.push_back(save);
        continue;
      }
      if (answer->second != 0) continue;  // the user deletes it all the same
    }
    int16_t free = -1;
    for (int16_t i = 0; i < kGroupItems && free < 0; ++i)
      if (IsItemEmpty(i)) free = i;
    if (free < 0) unkept.push_back(save);
    else take(j, now, free);
  }
  return true;
}

std::string SimEditor::ReplacedHow(const std::vector<SimItem>& inFile) const {
  if (FolderReplaced(knownPlace_, GroupPlaceOf(path_))) return kFolderReplacedText;
  if (GroupHeaderOf(path_) != knownHeader_)
    return "its title or start date is no longer the one this editor loaded";
  // Other programs' item saves change some items; a group in which not one of the items this
  // editor loaded is left as it was is another group, whatever its title, date and size.
  int loaded = 0;
  for (size_t f = 0; f < kGroupItems; ++f) {
    if (!ItemInUse(knownFile_[f])) continue;
    if (SameSavedValues(inFile[f], knownFile_[f])) return "";
    ++loaded;
  }
  return loaded >= 2 ? "not one of the items this editor loaded is in it as it was" : "";
}

int SimEditor::AskAboutReplacedGroup(const std::vector<OtherSave>& gone) {
  std::string items;
  for (const OtherSave& item : gone)
    items += (items.empty() ? "" : ", ") + Trim(Str(static_cast<int16_t>(item.file + 1))) + ". [" +
             item.name + "]";
  const std::string how =
      gone.empty() ? replacedHow_
                   : std::string("it no longer holds ") +
                         (gone.size() == 1 ? "the item " : "the items ") + items + " shown here";
  const int answer = MsgBox(
      "The simulation group [" + path_ +
          "] was saved by another program while this editor "
          "was open, and " +
          how +
          ": it is not the group this editor loaded.\r\n\r\nYes: save this "
          "editor's group over it, as this editor shows it.\r\nNo: keep the group as the other "
          "program saved it (this editor shows it again; the changes made here are dropped)."
          "\r\nCancel: save nothing now.",
      vbYesNoCancel + vbExclamation, "Group saved by another program");
  return Choice(answer);
}

int SimEditor::AskAboutClash(const OtherSave& clash) {
  const std::string item = "Item" + Str(static_cast<int16_t>(clash.file + 1)) + " [" +
                           clash.name + "] of the group [" + path_ +
                           "] was saved by another program while this editor was open, and ";
  const int answer = MsgBox(
      clash.removed
          ? item + "it is deleted here.\r\n\r\nYes: delete it all the same.\r\nNo: keep the "
                   "other program's version of this item (it takes a free item of the group)."
                   "\r\nCancel: save nothing now."
          : item + "it is changed here too.\r\n\r\nYes: save this editor's version over the "
                   "other one.\r\nNo: keep the other program's version of this item (the "
                   "changes made here to it are dropped).\r\nCancel: save nothing now.",
      vbYesNoCancel + vbExclamation, "Item saved by another program");
  return Choice(answer);
}

bool SimEditor::WriteGroup(std::string& error) {
  clsFileINI file;
  file.IniFilename(path_);
  // The file is built whole and replaces the old one in one write.
  bool ok = file.BeginBatch(true);
  if (ok) {
    for (int16_t i = 0; i < kGroupItems; ++i) SimItemWrite(file, Item(i), i, i == 0);
    ok = file.CommitBatch();
  }
  if (!ok) error = file.WriteError();
  return ok;
}

int SimEditor::SimSave() {
  if (!whole_) {
    MsgBox("The simulation group [" + path_ +
               "] was not loaded whole into this editor, so "
               "nothing is saved from it. The group and its drawing are as they were.",
           vbExclamation);
    return 0;
  }
  const CommandScope scope("this save");
  DataGridToSim();
  std::map<int16_t, int> answers;  // the user's choice for items both programs changed
  std::vector<int16_t> taken;      // items taken from the other program's saves
  // The grid and the list show the items taken from the other program's saves, whether the
  // save goes on or not.
  auto showTaken = [&] {
    for (const int16_t i : taken) {
      if (!mixed_) GridFillDataCol(i, i + 1);
      else if (i == current_) DataSimToGrid();
      MakeNameEntry(i);
    }
  };
  for (;;) {
    std::vector<OtherSave> clashes, unkept, gone;
    bool replaced = false;
    std::string error, drawingMessage;
    bool written = false, drawingFailed = false, putBack = false, drawingReadable = true;
    {
      // The group file is read again and written with its drawing under one hold of the
      // group's lock; no message box is shown while it is held. The drawing goes first (a full
      // disk then leaves both files as they were); when the group file cannot be written after
      // it, the drawing is put back as it was. Each item carries the check of its page, so
      // that a save cut short between the two files is found on the next load.
      std::optional<FolderLock> lock;
      if (!LockGroupFolder(lock, path_)) {
        showTaken();
        return 0;
      }
      drawingReadable = TakeOtherSaves(answers, clashes, unkept, taken, replaced, gone);
      if (drawingReadable && clashes.empty() && unkept.empty() && !replaced) {
        const std::string zef = CompanionFile(path_, "zef");
        const bool existed = IsPlainFile(zef);
        // A drawing this editor could not read whole is moved aside, never read (it may be
        // huge), and moved back when the group file cannot be written.
        const bool movesAside = existed && (drawingDamaged_ || drawingPartial_);
        const std::optional<std::string> drawingBefore =
            existed && !movesAside ? ReadFileBytes(zef, kMaxDrawingFileBytes)
                                   : std::optional<std::string>{};
        std::string aside;
        for (int16_t i = 0; i < kGroupItems; ++i)
          Item(i).PageCheck = IsItemEmpty(i) ? "" : PageCheck(Item(i).Page);
        // However the save is cut short (memory running out while a file is built), the
        // drawing is put back as it was.
        bool drawingTouched = false;
        OnUnwind putDrawingBack([&] {
          if (!drawingTouched) return;
          if (!aside.empty() ? PutDrawingBack(aside, zef)
                             : !movesAside && PutFileBack(zef, drawingBefore))
            RemoveDrawingBackup(zef);
        });
        if (existed && !movesAside && !drawingBefore) {
          // The drawing could not be put back after a failed save: nothing is written.
          drawingFailed = true;
          drawingMessage = GroupSaveFailedText(path_, "its drawing file [" + zef +
                                                          "] cannot be read.");
        } else {
          drawingTouched = true;
          if (!SaveDrawing(drawingMessage, aside)) {
            drawingFailed = true;
          } else {
            written = WriteGroup(error);
            putDrawingBack.Dismiss();
            if (!written)
              putBack =
                  aside.empty() ? PutFileBack(zef, drawingBefore) : PutDrawingBack(aside, zef);
            else
              drawingDamaged_ = drawingPartial_ = false;
            // Kept while the drawing is new and the group file old: the next load finds the
            // items' pages there.
            if (written || putBack) RemoveDrawingBackup(zef);
          }
        }
        if (written) {
          try {
            ReadKnownFile();
          } catch (const std::bad_alloc&) {
          }
        }
      }
    }
    if (written) {
      // Both files stand: nothing after this may report the save as failed.
      changed_ = false;
      try {
        if (!drawingMessage.empty()) MsgBox(drawingMessage, vbExclamation);
      } catch (const std::bad_alloc&) {
      }
      break;
    }
    const std::string zef = CompanionFile(path_, "zef");
    if (!drawingReadable) {
      MsgBox("The drawing file [" + zef + "] " + DrawingUnreadableReason(zef) +
                 ", so the simulation group [" + path_ + "] was not saved. The group and its "
                 "drawing are as they were.",
             vbExclamation);
      return 0;
    }
    if (drawingFailed) {
      showTaken();
      MsgBox((drawingMessage.empty()
                  ? "The simulation group [" + path_ + "] was not saved, because its drawing "
                    "could not be written to [" + zef + "]."
                  : drawingMessage) +
                 " The group and its drawing are as they were.",
             vbExclamation);
      return 0;
    }
    if (replaced) {
      const int answer = AskAboutReplacedGroup(gone);
      if (answer < 0) {
        showTaken();
        return 0;
      }
      if (answer == 0) {
        // The group as it is now replaces what the editor shows.
        tag_ = path_;
        if (!LoadGroup()) Hide();
        return 0;
      }
      answers[kWholeGroup] = 1;
      continue;
    }
    if (!clashes.empty()) {
      for (const OtherSave& clash : clashes) {
        const int answer = AskAboutClash(clash);
        if (answer < 0) {
          showTaken();
          return 0;
        }
        answers[clash.file] = answer;
      }
      continue;  // the file may have changed again while the question was open
    }
    if (!unkept.empty()) {
      showTaken();
      const OtherSave& save = unkept.front();
      MsgBox("Item" + Str(static_cast<int16_t>(save.file + 1)) + " [" + save.name +
                 "] of the group [" + path_ +
                 "] was saved by another program while this editor was open, and every item "
                 "of this editor is in use, so it cannot be kept. Nothing was saved: delete an "
                 "item here and save again.",
             vbExclamation, "Item saved by another program");
      return 0;
    }
    showTaken();
    MsgBox(GroupSaveFailedText(path_, error) +
               (putBack ? " The group and its drawing are as they were."
                        : " Its drawing file [" + zef + "] holds the new drawings and could "
                          "not be put back as it was; the items whose drawings it no longer "
                          "holds are named when the group is next loaded."),
           vbExclamation);
    return 0;
  }
  try {
    showTaken();
    ResetOrigins();
    knownEditor_ = EditorView();
    caption_ = EditorCaption(path_);
  } catch (const std::bad_alloc&) {
    // The save stands; what the editor knows of the file may be from before it, so the next
    // save asks about differences it would otherwise have known to be its own.
  }
  return 1;
}

void SimEditor::SimSaveAs() {
  if (!whole_) {
    SimSave();  // says why nothing is saved
    return;
  }
  std::string folder, name;
  if (!path_.empty()) SplitPath(path_, folder, name);
  std::string chosen = FileDialog("", path_, folder, "Simulations (*.sim)|*.sim",
                                  kOfnOverwritePrompt, 0);
  if (chosen.empty()) chosen = path_;  // a cancelled dialog saves under the same name
  const std::string old = path_;
  path_ = chosen;
  if (SimSave() == 0 && ChangedSinceSave()) {
    path_ = old;  // nothing was written under the new name
    return;
  }
  tag_ = path_;
}

void SimEditor::cmdSimExit_Click() {
  // An editor that does not hold its whole group has nothing to offer for saving.
  if (changed_ && whole_) {
    const int answer = MsgBox(
        "Items in the simulation group have been changed since the last save.  Do you wish to "
        "save the currrent sim file?",
        vbYesNoCancel, "Simulation File Editor");
    if (answer == vbCancel) return;
    if (answer == vbYes && SimSave() == 0 && changed_) return;
  }
  Hide();
}

void SimEditor::cmdHelp_Click() { Help().ShowTopic(helpFolder_, HelpContextIds::kSimulationEditor); }
