// The main window's side of the simulation groups: the open group, the Sim-Group menu (new,
// open, save as, recent groups, the group editor), the SimSave and SimRestore menus with one
// entry per item, the step buttons, saving the current simulation as an item with its drawing
// and restoring an item into the window. It carries out the window's group commands and its
// start-up use of the groups.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "groups/group_place.h"
#include "groups/sim_item.h"
#include "mainwin/group_commands.h"
#include "mainwin/kavo_form.h"
#include "platform/folder_lock.h"

class MainWindowGroups final : public GroupCommands {
 public:
  // Shows the group editor modally with the group path as its tag and returns its tag.
  using EditorLauncher = std::function<std::string(const std::string& groupPath)>;

  explicit MainWindowGroups(KavoForm& form);
  ~MainWindowGroups() override;
  MainWindowGroups(const MainWindowGroups&) = delete;
  MainWindowGroups& operator=(const MainWindowGroups&) = delete;

  // Registers this object as the window's group commands and start-up seam and the engine's
  // temperature source; the destructor takes the registrations back.
  void Register();
  void SetEditorLauncher(EditorLauncher launcher) { launcher_ = std::move(launcher); }

  bool GroupCommand(Ctl id, int16_t index) override;
  std::string GroupState() const override;

  // --- Public members of the window ---
  void GroupSwitch(const std::string& path, int16_t itemIndex, bool& ok);
  void GroupINItoMenu();
  void UpdateSaveRestore(int16_t index, const std::string& name);
  [[nodiscard]] bool GroupCreateNew(const std::string& path);
  // `pageCheck`: the PageCheck of the drawing saved with the item ("" when none was). When the
  // group file cannot be written, the message goes to `failure` when given, else into a box.
  [[nodiscard]] bool IniSaveCalcD(int16_t simType, int16_t typeGroup, const std::string& fileName,
                                  int16_t index, const std::string& name,
                                  const std::string& pageCheck = "",
                                  std::string* failure = nullptr);
  void SaveSimItem(int16_t index, const std::string& name, bool& saved);
  [[nodiscard]] bool SaveZefFile(int16_t index, const std::string& path, bool* unreadable = nullptr,
                                 std::string* check = nullptr, std::string* writeError = nullptr);
  // The message of an item save refused because its drawing could not be written (`reason`:
  // why, in plain words, or empty).
  std::string ItemNotSavedText(int16_t index, const std::string& zef,
                               const std::string& reason = "") const;
  // ... and of one refused because the drawing file there could not be read, saying why.
  std::string DrawingUnreadableText(int16_t index, const std::string& zef) const;

  // --- Handlers ---
  void mnuGroupList_Click(int16_t index);
  void MnuGroupNew_Click();
  void mnuGroupOpen_Click();
  void mnuGroupSaveAs_Click();
  void mnuS_Click(int16_t index);
  // True when an item was restored.
  bool mnuR_Click(int16_t index);
  void mnuSimEdit_Click();
  void cmdNextPrevSim_Click(int16_t index);

  void RebuildGroupListMenu(const std::string& path);

  const std::string& GroupFile() const { return mGroupFile; }
  int16_t CheckedItem() const { return mCheckedItem; }

 private:
  class Startup;
  void SetGroupFile(const std::string& path);
  bool NoGroupOpen();
  void ShowDisableRef();
  // The SimSave and SimRestore captions of item n from its name in gSimItems.
  void ShowItemCaption(int16_t n);
  // Takes the items as the group file holds them now into gSimItems (each keeps its editor tag
  // and drawing) and shows in the menus every one, but `except`, that another program saved,
  // changed or emptied since this window last read or wrote it.
  void TakeItemsFromFile(int16_t except);
  // Locks the group's folder for an item save into `index`. Asks first, with the lock let go,
  // when the group there is no longer the one opened, or when the slot holds an item that
  // another program saved there; false (nothing to be written) on No or when the lock is not
  // had.
  [[nodiscard]] bool LockForItemSave(int16_t index, std::optional<FolderLock>& lock);
  // The slot holds, in the file, an item (`there`) other than the one this window knows in it.
  bool SlotTakenElsewhere(int16_t index, SimItem& there);
  void RestoreSimParams(SimTypeRec& typeRec, const SimItem& item);
  enum class Restored { kDone, kEmpty, kFailed };
  // Restores item `index` into the window whole or not at all (a failure is put back and told
  // in one box naming the item).
  Restored RestoreWhole(int16_t index);
  // The restore itself; false for an empty slot or an item that cannot be restored.
  bool RestoreItem(int16_t index);
  void SelectTypeButtons(int16_t group, int16_t type);

  KavoForm& form_;
  FormControls& ctl_;
  std::unique_ptr<Startup> startup_;
  EditorLauncher launcher_;
  bool registered_ = false;

  std::string mGroupFile;
  // The group as this window opened it (or last saved into it); none before the first open.
  std::optional<GroupPlace> mGroupPlace;
  int16_t mCheckedItem = 0;
  bool mRestoring = false;
  // What the item being restored stored as heights that were held or meant nothing.
  std::string mHeightNotes;
};

// The menu caption text of an item name: "&" doubled, so the name shows as it is.
std::string MenuName(const std::string& name);
// The name in a menu caption (the reverse of MenuName).
std::string NameOfMenuText(const std::string& text);
