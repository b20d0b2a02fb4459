// Opening, creating and copying a group, the group editor command, and the window's start-up
// use of the groups.
#include <optional>

#include "documents/file_dialog.h"
#include "drawlib/util/paths.h"
#include "engine/group_services.h"
#include "groups/group_clock.h"
#include "groups/group_file.h"
#include "groups/group_services_impl.h"
#include "groups/main_window_groups.h"
#include "mainwin/group_startup.h"
#include "platform/atomic_file.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

// A file-dialog filter that offers *.sim files only.
constexpr const char* kGroupFilter = "Simulations (*.sim)|*.sim";

// Copies a file in one atomic write; false with the reason when it cannot be read or written.
bool CopyFileAtomic(const std::string& from, const std::string& to, std::string& error) {
  // The whole source is read before anything is written, so an unreadable source leaves the
  // destination untouched.
  std::optional<std::string> bytes = ReadFileBytes(from);
  if (!bytes) {
    error = "The file [" + from + "] cannot be read.";
    return false;
  }
  return WriteFileAtomic(to, *bytes, &error);
}

}  // namespace

// The start-up seam of the window: the default group's title and date, the first usable item
// of a candidate group, and opening it.
class MainWindowGroups::Startup final : public GroupStartup {
 public:
  // Holds a reference to the owning MainWindowGroups, which must outlive it.
  explicit Startup(MainWindowGroups& groups) : groups_(groups) {}
  void GroupINItoMenu() override { groups_.GroupINItoMenu(); }
  void SimItemRestore(const std::string& path, int16_t n, std::string& typeText) override {
    typeText.clear();
    // Item 0 starts a new candidate group: the header is snapshotted for GroupForget, the items
    // are cleared, and readability is checked once and remembered for the later items.
    if (n == 0) {
      headerBefore_.reset();
      // Reading item 0 reads the header into the window's values.
      KeepGroupHeader(headerBefore_.emplace());
      ClearSimItems();
      if (!IsReadableGroupFile(path)) {
        MsgBox(UnreadableGroupText(path));
        unreadable_ = true;
      } else {
        unreadable_ = false;
      }
    }
    // Once the candidate is found unreadable, the later item numbers are skipped without another
    // message.
    if (unreadable_ || n < 0 || n > kLastGroupItem) return;
    SimItem& item = gSimItems[static_cast<size_t>(n)];
    ::SimItemRestore(item, n, path, n == 0);
    // Only a type with a button opens the group (type 0 and peak lists do not count).
    int16_t type = -1;
    if (ItemTypeOf(item.Type, type) && HasTypeButton(type) && !ShowsSpectrumType(type))
      typeText = item.Type;
  }
  void GroupSwitch(const std::string& path, int16_t n, bool& ok) override {
    groups_.GroupSwitch(path, n, ok);
  }
  void RebuildGroupListMenu(const std::string& path) override {
    groups_.RebuildGroupListMenu(path);
  }
  bool GroupCreateNew(const std::string& path) override {
    // The default group gets this title and the current date before its file is created.
    gGroupTitle = "Default Simulation Group";
    gGroupDateStarted = GroupDateText();
    return groups_.GroupCreateNew(path);
  }
  void IniSaveCalcD(int16_t n, const std::string& name) override {
    // A failed save has been told by the groups' own message; the start goes on without it.
    static_cast<void>(groups_.IniSaveCalcD(gSimType, groups_.form_.CurrentGroup(), gFinm, n, name));
  }
  void GroupForget() noexcept override {
    // Restores the header that was snapshotted when item 0 was read, then resets the menus to
    // numbered empty slots. It is noexcept, so any failure inside is swallowed below.
    if (headerBefore_) headerBefore_->PutBack();
    try {
      groups_.UpdateSaveRestore(-1, "");
      groups_.SetGroupFile("");
      ClearSimItems();
      for (int16_t n = 0; n < kGroupItems; ++n) {
        const std::string caption = Right(Str(static_cast<int16_t>(n + 1)), 2) + ". ";
        groups_.ctl_.SetCaption(Ctl::mnuR, n, caption);
        groups_.ctl_.SetCaption(Ctl::mnuS, n, caption);
      }
      groups_.ShowDisableRef();
    } catch (...) {
      // Memory is still short: what is left of the group's menus stays, but no group is open.
      groups_.mGroupFile.clear();
    }
  }

 private:
  MainWindowGroups& groups_;
  bool unreadable_ = false;
  std::optional<StateSnapshot> headerBefore_;
};

MainWindowGroups::MainWindowGroups(KavoForm& form)
    : form_(form), ctl_(form.Controls()), startup_(std::make_unique<Startup>(*this)) {}

MainWindowGroups::~MainWindowGroups() {
  // Unregisters only what Register set, so no registry keeps a pointer to a destroyed window.
  if (!registered_) return;
  RegisterGroupCommands(nullptr);
  RegisterGroupStartup(nullptr);
  RegisterGroupServices(nullptr);
}

void MainWindowGroups::Register() {
  RegisterGroupCommands(this);
  RegisterGroupStartup(startup_.get());
  RegisterItemTemperatures();
  registered_ = true;
}

void MainWindowGroups::SetGroupFile(const std::string& path) {
  mGroupFile = path;
  mGroupPlace = GroupPlaceOf(path);
  // The place is recorded at the moment a path is set, so that a later item save can compare it
  // with what is there then.
  form_.SetGroupFile(path);
}

bool MainWindowGroups::NoGroupOpen() {
  if (!mGroupFile.empty()) return false;
  MsgBox("No simulation group is open.");
  return true;
}

void MainWindowGroups::GroupSwitch(const std::string& path, int16_t itemIndex, bool& ok) {
  // An empty path fails silently; a non-empty path that is not a plain file gets a "not found"
  // message.
  ok = false;
  if (IsPlainFile(path)) {
    if (!IsReadableGroupFile(path)) {
      MsgBox(UnreadableGroupText(path));
      return;
    }
    const bool hadGroup = !mGroupFile.empty();
    // SetGroupFile must come before GroupINItoMenu, which reads mGroupFile. The old check mark is
    // removed before mnuR_Click selects the item.
    SetGroupFile(path);
    GroupINItoMenu();
    UpdateSaveRestore(-1, "");
    mnuR_Click(itemIndex);
    // The message appears only when switching from an open group, not on the first open.
    if (hadGroup)
      MsgBox("Simulation group file: [" + path + "] opened.\r\n\r\n"
             "Use the SimRestore and SimSave menus to access individual simulations in the "
             "group.");
    ok = true;
  } else if (!path.empty()) {
    MsgBox("Simulation group file: [" + path + "] not found.");
  }
}

bool MainWindowGroups::GroupCreateNew(const std::string& path) {
  std::string error;
  if (!WriteNewGroupFile(path, &error)) {
    MsgBox(GroupSaveFailedText(path, error), vbExclamation);
    return false;
  }
  // Menus are reset only after the file was written, so a failed write leaves the open group as it
  // was.
  for (int16_t n = 0; n < kGroupItems; ++n) {
    const std::string caption = Right(Str(static_cast<int16_t>(n + 1)), 2) + ". ";
    ctl_.SetCaption(Ctl::mnuR, n, caption);
    ctl_.SetCaption(Ctl::mnuS, n, caption);
  }
  SetGroupFile(path);
  RebuildGroupListMenu(path);
  return true;
}

void MainWindowGroups::MnuGroupNew_Click() {
  const std::string chosen =
      FileDialog("", mGroupFile, "", kGroupFilter, kOfnOverwritePrompt, 0);
  if (chosen.empty()) return;
  // Any extension the user typed is replaced with .sim.
  const std::string path = ChangeExtension(chosen, "sim");
  bool cancelled = false;
  const std::string title =
      InputBox("Type title of Simulation Group:", "Sim Group", "", cancelled);
  if (cancelled) return;
  const std::string oldTitle = gGroupTitle, oldDate = gGroupDateStarted;
  gGroupTitle = title;
  gGroupDateStarted = GroupDateText();
  // On failure the previous title and date are put back, so the open group's header is unchanged.
  if (!GroupCreateNew(path)) {
    gGroupTitle = oldTitle;
    gGroupDateStarted = oldDate;
    return;
  }
  ClearSimItems();
  gCurrentSimItem = 0;
  UpdateSaveRestore(-1, "");
}

void MainWindowGroups::mnuGroupOpen_Click() {
  std::string chosen = FileDialog("", mGroupFile, "", kGroupFilter, 0, 1);
  if (chosen.empty()) chosen = mGroupFile;  // a cancelled dialog opens the group again
  bool ok = false;
  GroupSwitch(chosen, 0, ok);
  // This runs whether or not the switch worked. After a failure mGroupFile is still the old group,
  // which moves to the top; an empty path is ignored because it is under 3 characters.
  RebuildGroupListMenu(mGroupFile);
}

void MainWindowGroups::mnuGroupSaveAs_Click() {
  if (NoGroupOpen()) return;
  const std::string chosen = FileDialog("", mGroupFile, "", kGroupFilter, 0, 0);
  if (chosen.empty()) return;
  const std::string newPath = ChangeExtension(chosen, "sim");
  if (newPath == mGroupFile) {
    MsgBox("The sim file [" + mGroupFile + "] already exists and is up to date.", vbInformation,
           "Sim File Save As");
    return;
  }
  std::string error;
  // Each group may have a companion .zef file. It is copied along with the group, and one already
  // sitting at the new name is removed so that it does not pair with the copy.
  const std::string oldZef = CompanionFile(mGroupFile, "zef");
  const std::string newZef = CompanionFile(newPath, "zef");
  bool ok = CopyFileAtomic(mGroupFile, newPath, error);
  if (ok && IsPlainFile(oldZef)) {
    ok = CopyFileAtomic(oldZef, newZef, error);
  } else if (ok && PathExists(newZef)) {
    // A drawing file left beside the new name belongs to another group.
    std::remove(NativePath(newZef).c_str());
  }
  if (!ok) {
    MsgBox(GroupSaveFailedText(newPath, error), vbExclamation);
    return;
  }
  // The window switches to the new path only after every copy succeeded.
  SetGroupFile(newPath);
  RebuildGroupListMenu(newPath);
}

void MainWindowGroups::mnuSimEdit_Click() {
  if (NoGroupOpen()) return;
  if (!launcher_) return;
  const std::string tag = launcher_(mGroupFile);
  // The launcher may return another group's path; in that case the window switches to it. The
  // items are reread either way.
  if (!tag.empty() && tag != mGroupFile) {
    SetGroupFile(tag);
    RebuildGroupListMenu(tag);
  }
  GroupINItoMenu();
}
