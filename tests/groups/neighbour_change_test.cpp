// An item save into a group that another program changed while this window had it open: a
// changed header (title, box) is kept, items it saved show in the menus, an item it saved
// into the slot being saved is written over only with the user's word, and a group that is no longer the one opened (its
// folder replaced by another folder or a link to one, the file deleted, another group saved
// in its place) gets nothing without the user's word.
#include <gmock/gmock.h>

#include <filesystem>

#include "drawlib/ini/cls_file_ini.h"
#include "groups/group_file.h"
#include "platform/runtime_numbers.h"
#include "tests/groups/window_groups_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string HeaderValue(const std::string& path, const char* key) {
  clsFileINI file;
  file.IniFilename(path);
  return file.INIString(kGroupHeaderSection, key, "(none)");
}

void SetHeaderValue(const std::string& path, const char* key, const std::string& value) {
  clsFileINI file;
  file.IniFilename(path);
  ASSERT_TRUE(file.INIString(kGroupHeaderSection, key, "", value));
}

class NeighbourChangeTest : public WindowGroupsTest {
 protected:
  std::string Sub() const { return folder.File("work"); }
  std::string Group() const { return Sub() + "/default.sim"; }
  // The default group with item 0 saved, copied into the folder "work" and opened there; the
  // same group (another title) in the folder "other".
  void OpenGroupInWork() {
    Load();
    bool saved = false;
    groups.SaveSimItem(0, "first", saved);
    ASSERT_TRUE(saved);
    for (const std::string& where : {Sub(), folder.File("other")}) {
      fs::create_directory(where);
      fs::copy_file(DefaultGroup(), where + "/default.sim");
      fs::copy_file(folder.File("default.zef"), where + "/default.zef");
    }
    SetHeaderValue(folder.File("other/default.sim"), "Title", "The other group");
    bool ok = false;
    groups.GroupSwitch(Group(), 0, ok);
    ASSERT_TRUE(ok);
    boxes.Clear();
  }
};

// Another program changes the title and the box width; this window changes the reference
// switch and saves an item: the file has the other program's title and box and this window's
// switch, without a question.
TEST_F(NeighbourChangeTest, AnItemSaveKeepsTheHeaderAnotherProgramChanged) {
  Load();
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  ASSERT_TRUE(saved);
  const std::string sim = DefaultGroup();
  SetHeaderValue(sim, "Title", "Renamed elsewhere");
  SetHeaderValue(sim, "Box Width", " 150");
  const std::string ours = gDisableRef ? "0" : "-1";
  gDisableRef = gDisableRef ? 0 : -1;
  boxes.Clear();
  groups.SaveSimItem(1, "second", saved);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
  EXPECT_EQ(HeaderValue(sim, "Title"), "Renamed elsewhere");
  EXPECT_EQ(HeaderValue(sim, "Box Width"), "150");
  EXPECT_EQ(HeaderValue(sim, "DisableRef"), ours);
  SimItem item;
  ASSERT_TRUE(SimItemRestore(item, 1, sim, false));
  EXPECT_EQ(item.Name, "second");
}

// The group is replaced while the window has it open (as it may be while a save waits for the
// lock): the save asks; No writes nothing anywhere, Yes saves into the group there now, and the
// next save asks nothing.
TEST_F(NeighbourChangeTest, AReplacedGroupGetsNothingWithoutTheUsersWord) {
  struct Case {
    const char* what;
    std::function<void(const std::string& work, const std::string& root)> replace;
    const char* said;
  };
  const Case cases[] = {
      {"the folder replaced by a link to another group's folder",
       [](const std::string& work, const std::string& root) {
         fs::rename(work, root + "/work.old");
         fs::create_directory_symlink(root + "/other", work);
       },
       "its folder was replaced by another folder (or by a link to one)"},
      {"the folder replaced by an empty one",
       [](const std::string& work, const std::string& root) {
         fs::rename(work, root + "/work.old");
         fs::create_directory(work);
       },
       "its folder was replaced by another folder"},
      {"the group file deleted",
       [](const std::string& work, const std::string&) {
         fs::remove(work + "/default.sim");
         fs::remove(work + "/default.zef");
       },
       "the group file was deleted"},
      {"another group saved in its place",
       [](const std::string& work, const std::string&) {
         SetHeaderValue(work + "/default.sim", "Date Started", "1999-12-31");
       },
       "another group (started 1999-12-31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Sub());
    fs::remove_all(folder.File("work.old"));
    fs::remove_all(folder.File("other"));
    fs::remove(DefaultGroup());
    fs::remove(folder.File("default.zef"));
    OpenGroupInWork();
    c.replace(Sub(), folder.path());
    auto listing = [&] {
      std::vector<std::pair<std::string, std::string>> files;
      for (const auto& e : fs::recursive_directory_iterator(folder.path()))
        if (e.is_regular_file()) files.emplace_back(e.path().string(), ReadAll(e.path().string()));
      return files;
    };
    const auto before = listing();
    bool saved = true;
    boxes.Answer(vbNo);
    groups.SaveSimItem(1, "mine", saved);
    EXPECT_FALSE(saved);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last().text, HasSubstr("is no longer the group this window opened: " +
                                             std::string(c.said)));
    EXPECT_EQ(boxes.last().style & 7, vbYesNo);
    EXPECT_EQ(listing(), before) << "nothing written";

    boxes.Clear();
    boxes.Answer(vbYes);
    groups.SaveSimItem(1, "mine", saved);
    EXPECT_TRUE(saved);
    EXPECT_EQ(boxes.count(), 1u);
    SimItem item;
    ASSERT_TRUE(SimItemRestore(item, 1, Group(), false));
    EXPECT_EQ(item.Name, "mine");
    boxes.Clear();
    groups.SaveSimItem(2, "again", saved);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(boxes.empty()) << boxes.last().text;
  }
}

// Another program saves into the group this window has open, as a second instance of the
// program does: item `from` of the file renamed to `name` and saved as item `to`.
void SaveElsewhere(const std::string& sim, int16_t from, int16_t to, const std::string& name) {
  SimItem item;
  ASSERT_TRUE(SimItemRestore(item, from, sim, false));
  item.Name = name;
  ASSERT_TRUE(SimItemSave(item, to, sim, false));
}

// Another program fills an empty slot and renames a known item; this window's next item save
// (into a third slot, asked nothing) shows both in its SimSave and SimRestore menus and keeps
// the other captions.
TEST_F(NeighbourChangeTest, AnItemSaveShowsTheItemsAnotherProgramSaved) {
  Load();
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  groups.SaveSimItem(1, "second", saved);
  ASSERT_TRUE(saved);
  const std::string sim = DefaultGroup();
  SaveElsewhere(sim, 0, 2, "from B");
  SaveElsewhere(sim, 1, 1, "second renamed by B");
  boxes.Clear();
  groups.SaveSimItem(3, "fourth", saved);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
  const std::pair<int16_t, const char*> shown[] = {
      {0, " 1. first"}, {1, " 2. second renamed by B"}, {2, " 3. from B"}, {3, " 4. fourth"},
      {4, " 5. "}};
  for (const auto& [n, caption] : shown) {
    EXPECT_EQ(Ctrl(Ctl::mnuS, n).Caption, caption);
    EXPECT_EQ(Ctrl(Ctl::mnuR, n).Caption, caption);
  }
  EXPECT_EQ(gSimItems[2].Name, "from B");
  EXPECT_EQ(gSimItems[1].Name, "second renamed by B");
  EXPECT_TRUE(Ctrl(Ctl::mnuS, 3).Value) << "the saved item keeps the check mark";

  // Items the window now knows are written over as its own are, without a question.
  groups.SaveSimItem(2, "mine now", saved);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
}

// This window saves into a slot that another program filled (or changed) since the window read
// the group: the save names the item there and asks. No writes nothing and shows the other
// program's item in the menus; Yes saves over it.
TEST_F(NeighbourChangeTest, AnItemAnotherProgramSavedIsWrittenOverOnlyWithTheUsersWord) {
  struct Case {
    const char* what;
    int16_t slot;
  };
  for (const Case& c : {Case{"an empty slot filled", 2}, Case{"a known item renamed", 1}}) {
    SCOPED_TRACE(c.what);
    for (const int answer : {vbNo, vbYes}) {
      SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
      fs::remove(DefaultGroup());
      fs::remove(folder.File("default.zef"));
      Load();
      bool saved = false;
      groups.SaveSimItem(0, "first", saved);
      groups.SaveSimItem(1, "second", saved);
      ASSERT_TRUE(saved);
      const std::string sim = DefaultGroup(), zef = folder.File("default.zef");
      SaveElsewhere(sim, 0, c.slot, "saved by B");
      const std::string simBefore = ReadAll(sim), zefBefore = ReadAll(zef);
      boxes.Clear();
      boxes.Answer(answer);
      groups.SaveSimItem(c.slot, "A's", saved);
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_THAT(boxes.last().text, HasSubstr("item" + Str(static_cast<int16_t>(c.slot + 1)) +
                                               " now holds [saved by B]"));
      EXPECT_EQ(boxes.last().style & 7, vbYesNo);
      EXPECT_EQ(boxes.last().style & 0x300, vbDefaultButton2);
      SimItem item;
      ASSERT_TRUE(SimItemRestore(item, c.slot, sim, false));
      if (answer == vbNo) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadAll(sim), simBefore);
        EXPECT_EQ(ReadAll(zef), zefBefore);
        EXPECT_EQ(Ctrl(Ctl::mnuS, c.slot).Caption, Str(static_cast<int16_t>(c.slot + 1)) +
                                                       ". saved by B");
      } else {
        EXPECT_TRUE(saved);
        EXPECT_EQ(item.Name, "A's");
        EXPECT_NE(ReadAll(zef), zefBefore) << "the item's drawing saved with it";
      }
    }
  }
}

}  // namespace
