// Test fixtures of the two saves that write a group file and its drawing: the item save of the
// main window and the group editor's save. Each is readied again and again from the same two
// files, so that a test can fail it at each step in turn and compare the files with those
// before and after a save that stood.
#pragma once

#include <functional>
#include <string>

#include "tests/groups/editor_fixture.h"
#include "tests/groups/window_groups_fixture.h"

// The bytes of the group file and its drawing.
struct TwoFiles {
  std::string sim, zef;
  bool operator==(const TwoFiles&) const = default;
};

// One save of a group file and its drawing.
struct TwoFileSave {
  std::string sim, zef;
  std::function<void()> ready;  // puts both files back as they were and readies the save
  std::function<bool()> save;   // saves; tells whether it was saved
  TwoFiles Read() const { return {ReadAll(sim), ReadAll(zef)}; }
};

// The main window saves item 1 as "second" into the default group, which holds item 0 "first".
class ItemSaveTest : public WindowGroupsTest {
 protected:
  void ArrangeItemSave() {
    Load();
    groups.SaveSimItem(0, "first", saved_);
    ASSERT_TRUE(saved_);
    twoFiles.sim = DefaultGroup();
    twoFiles.zef = folder.File("default.zef");
    first_ = twoFiles.Read();
    twoFiles.ready = [this] {
      WriteAll(twoFiles.sim, first_.sim);
      WriteAll(twoFiles.zef, first_.zef);
    };
    twoFiles.save = [this] {
      groups.SaveSimItem(1, "second", saved_);
      return saved_;
    };
  }

  TwoFileSave twoFiles;

 private:
  TwoFiles first_;
  bool saved_ = false;
};

// The group editor renames the second item of a group of two and saves.
class GroupSaveTest : public EditorTest {
 protected:
  void ArrangeGroupSave() {
    WriteGroup({{0, 2}, {3, 2}});
    WriteDrawing(4);
    twoFiles.sim = Path();
    twoFiles.zef = Zef();
    first_ = twoFiles.Read();
    twoFiles.ready = [this] {
      WriteAll(twoFiles.sim, first_.sim);
      WriteAll(twoFiles.zef, first_.zef);
      Open();
      Select(2, 1);
      editor.txtGridEdit_Change("Renamed");
    };
    twoFiles.save = [this] { return editor.SimSave() == 1; };
  }

  TwoFileSave twoFiles;

 private:
  TwoFiles first_;
};
