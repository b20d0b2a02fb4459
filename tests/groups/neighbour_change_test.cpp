// An item save into a group that another program changed while this window had it open: a
// changed header (title, box) is kept, and a group that is no longer the one opened (its
// folder replaced by another folder or a link to one, the file deleted, another group saved
// in its place) gets nothing without the user's word.
#include <gmock/gmock.h>

#include <filesystem>

#include "drawlib/ini/cls_file_ini.h"
#include "groups/group_file.h"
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

}  // namespace
