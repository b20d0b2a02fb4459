// The group's menus: the SimSave and SimRestore entries and their check mark, the recent-group
// list, and passing the window's group commands to their handlers.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drawlib/ini/cls_file_ini.h"
#include "drawlib/util/paths.h"
#include "engine/group_services.h"
#include "groups/group_file.h"
#include "groups/group_services_impl.h"
#include "groups/main_window_groups.h"
#include "mainwin/group_startup.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

// Doubles each '&' so that a name shows it literally instead of marking a menu accelerator. For
// example, "A&B" becomes "A&&B".
std::string MenuName(const std::string& name) {
  std::string out;
  for (char c : name) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

// Undoes MenuName: each "&&" pair collapses to one '&', while a lone '&' is kept. For example,
// "A&&B" gives "A&B".
std::string NameOfMenuText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
  }
  return out;
}

// Returns false for any control it does not handle, so the caller can route that control
// elsewhere.
bool MainWindowGroups::GroupCommand(Ctl id, int16_t index) {
  switch (id) {
    case Ctl::mnuSimEdit: mnuSimEdit_Click(); return true;
    case Ctl::MnuGroupNew: MnuGroupNew_Click(); return true;
    case Ctl::mnuGroupOpen: mnuGroupOpen_Click(); return true;
    case Ctl::mnuGroupSaveAs: mnuGroupSaveAs_Click(); return true;
    case Ctl::mnuGroupList: mnuGroupList_Click(index); return true;
    case Ctl::mnuS: mnuS_Click(index); return true;
    case Ctl::mnuR: mnuR_Click(index); return true;
    case Ctl::cmdNextPrevSim: cmdNextPrevSim_Click(index); return true;
    default: return false;
  }
}

// Builds a text summary of the group state, in which the items are reduced to a hash. Unit (0x1f)
// and record (0x1e) separators keep field boundaries part of the hash, so "ab"+"c" and "a"+"bc"
// differ.
std::string MainWindowGroups::GroupState() const {
  std::string items;
  for (const SimItem& item : gSimItems) {
    items += item.Name + '\x1f' + item.Type + '\x1f' + item.FileName + '\x1f' + item.Group +
             '\x1f' + item.VertMult + '\x1f' + item.PageCheck + '\x1e';
    for (const std::string& p : item.Param) items += p + '\x1f';
  }
  return "[" + mGroupFile + "] item " + std::to_string(gCurrentSimItem) + ", checked " +
         std::to_string(mCheckedItem) + ", items " +
         std::to_string(std::hash<std::string>{}(items)) + ", box " +
         std::to_string(gPrintBoxWidth) + " x " + std::to_string(gPrintBoxHeight) + " " +
         std::to_string(gPrintBoxToggles) + ", reference switch " + std::to_string(gDisableRef) +
         ", title [" + gGroupTitle + "] started [" + gGroupDateStarted + "]";
}

void MainWindowGroups::ShowDisableRef() { ctl_.SetValue(Ctl::mnuPref, 5, gDisableRef != 0); }

// Items are cleared and the place is recorded first, so a missing or non-plain group file leaves
// an empty item list and no stale captions.
void MainWindowGroups::GroupINItoMenu() {
  ClearSimItems();
  mGroupPlace = GroupPlaceOf(mGroupFile);
  if (!IsPlainFile(mGroupFile)) return;
  for (int16_t n = 0; n < kGroupItems; ++n) {
    SimItemRestore(gSimItems[static_cast<size_t>(n)], n, mGroupFile, true);
    ShowItemCaption(n);
  }
  ShowDisableRef();
}

void MainWindowGroups::ShowItemCaption(int16_t n) {
  // The caption is the one-based number followed by the escaped name. For example, slot 2 with
  // name "X" gives "3. X".
  const std::string caption = Str(static_cast<int16_t>(n + 1)) + ". " +
                              MenuName(gSimItems[static_cast<size_t>(n)].Name);
  ctl_.SetCaption(Ctl::mnuR, n, caption);
  ctl_.SetCaption(Ctl::mnuS, n, caption);
}

void MainWindowGroups::TakeItemsFromFile(int16_t except) {
  bool readable = false;
  std::vector<SimItem> inFile = ReadGroupItems(mGroupFile, &readable);
  // A file that cannot be read leaves the window's items untouched.
  if (!readable) return;
  GrowSimItems(kLastGroupItem);
  for (int16_t n = 0; n < kGroupItems; ++n) {
    SimItem& known = gSimItems[static_cast<size_t>(n)];
    SimItem& now = inFile[static_cast<size_t>(n)];
    // An empty slot stays as it shows, however it was last read or cleared.
    const bool changed =
        (ItemInUse(known) || ItemInUse(now)) && !SameSavedValues(known, now);
    // PrivateTag and Page are carried over from the window's own item; every other field comes
    // from the file.
    now.PrivateTag = std::move(known.PrivateTag);
    now.Page = std::move(known.Page);
    known = std::move(now);
    // Only slots whose saved values differ get a new caption. The slot given as `except` is
    // skipped.
    if (changed && n != except) ShowItemCaption(n);
  }
}

void MainWindowGroups::UpdateSaveRestore(int16_t index, const std::string& name) {
  // mCheckedItem holds the checked slot plus 100, so any value above 99 means a check mark is
  // shown. A negative index only removes that mark.
  if (mCheckedItem > 99) {
    ctl_.SetValue(Ctl::mnuR, mCheckedItem - 100, false);
    ctl_.SetValue(Ctl::mnuS, mCheckedItem - 100, false);
    if (index < 0) return;
    mCheckedItem = 0;
  }
  if (index < 0 || index > kLastGroupItem) return;
  ctl_.SetValue(Ctl::mnuR, index, true);
  ctl_.SetValue(Ctl::mnuS, index, true);
  if (!name.empty()) {
    const std::string caption =
        Right(Str(static_cast<int16_t>(index + 1)), 2) + ". " + MenuName(Trim(name));
    ctl_.SetCaption(Ctl::mnuR, index, caption);
    ctl_.SetCaption(Ctl::mnuS, index, caption);
  }
  // For example, index 2 is stored as 102.
  mCheckedItem = static_cast<int16_t>(index + 100);
}

void MainWindowGroups::RebuildGroupListMenu(const std::string& path) {
  // Paths keep their case and are compared exactly.
  if (path.size() < 3) return;
  // The new path goes first. The existing entries follow in their order with any copy of the path
  // dropped, so opening B from A, B, C gives B, A, C.
  std::vector<std::string> list{path};
  for (int i = 1; i < kRecentGroups; ++i) {
    const std::string& caption = ctl_.Get(Ctl::mnuGroupList, i).Caption;
    if (!caption.empty() && caption != path) list.push_back(caption);
  }
  for (int i = 1; i < kRecentGroups; ++i) {
    // Only slots 1 to kRecentGroups-1 are shown, so the oldest entry falls off when the list is
    // full.
    const std::string caption = static_cast<size_t>(i) <= list.size() ? list[i - 1] : "";
    ctl_.SetCaption(Ctl::mnuGroupList, i, caption);
    ctl_.SetVisible(Ctl::mnuGroupList, i, !caption.empty());
  }
}

void MainWindowGroups::mnuGroupList_Click(int16_t index) {
  if (index < 1 || index >= kRecentGroups) return;
  const std::string path = ctl_.Get(Ctl::mnuGroupList, index).Caption;
  bool ok = false;
  GroupSwitch(path, 0, ok);
  // A group that fails to open keeps its place in the list.
  if (ok) RebuildGroupListMenu(path);
}
