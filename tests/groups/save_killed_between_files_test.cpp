// An item save killed at each system call of its writes (a child process ends at that call, as
// a kill there ends the program): whatever the kill left, every item of the group file finds
// the drawing page saved with it, the editor opened next names no item as out of date, and the
// next save puts each page back at its place and leaves no backup behind.
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "documents/drawing_file.h"
#include "documents/page_check.h"
#include "groups/group_file.h"
#include "groups/item_drawing.h"
#include "groups/sim_editor.h"
#include "platform/atomic_file_seam.h"
#include "tests/groups/two_file_save_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The item's page as the drawing (and its backup) give it to the group's items.
std::string PageCheckOfItem(const std::string& sim, const std::string& zef, int16_t item) {
  PageArray pages(2);
  if (FileLoadBin32Bit(pages, zef, kLoadQuiet) != 0) return "unreadable";
  const std::vector<int16_t> outOfDate = PairItemPages(ReadGroupItems(sim), pages, zef);
  if (!outOfDate.empty()) return "out of date";
  return PageCheck(pages[static_cast<size_t>(item + 1)]);
}

TEST_F(ItemSaveTest, ASaveKilledBetweenTheDrawingAndTheGroupFileKeepsEveryPage) {
  Load();
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  ASSERT_TRUE(saved);
  form.SetParValue(120, 0, 1);  // each item has a drawing of its own
  groups.SaveSimItem(1, "second", saved);
  ASSERT_TRUE(saved);
  const std::string sim = DefaultGroup(), zef = folder.File("default.zef");
  const std::string backup = DrawingBackupName(zef);
  const TwoFiles before{ReadAll(sim), ReadAll(zef)};
  // Item 2 is saved again with another drawing.
  form.SetParValue(150, 0, 1);
  auto saveAgain = [&] {
    bool again = false;
    groups.SaveSimItem(1, "second", again);
    return again;
  };
  AtomicWriteFailAtCallForTests(LONG_MAX, 0);
  ASSERT_TRUE(saveAgain());
  const long calls = AtomicWriteCallsForTests();
  AtomicWriteFailAtCallForTests(0, 0);
  ASSERT_GE(calls, 16) << "the drawing and the group file";
  int between = 0;  // kills that left the new drawing with the old group file
  for (long k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed at call " + std::to_string(k) + " of " + std::to_string(calls));
    WriteAll(sim, before.sim);
    WriteAll(zef, before.zef);
    std::filesystem::remove(backup);
    groups.GroupINItoMenu();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AtomicWriteFailAtCallForTests(k, kAtomicWriteKilled);
      saveAgain();
      std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (ReadAll(sim) == before.sim && ReadAll(zef) != before.zef) ++between;
    const std::vector<SimItem> items = ReadGroupItems(sim);
    for (int16_t i = 0; i < 2; ++i)
      EXPECT_EQ(PageCheckOfItem(sim, zef, i), items[static_cast<size_t>(i)].PageCheck)
          << "item " << i;
    boxes.Clear();
    SimEditor editor;
    editor.SetTag(sim);
    editor.Form_Activate();
    EXPECT_TRUE(editor.Visible());
    for (const std::string& text : boxes.texts())
      EXPECT_THAT(text, Not(HasSubstr("does not hold")));
    // The next save of another item keeps this one's page at its place, and the backup goes.
    groups.GroupINItoMenu();
    groups.SaveSimItem(0, "first", saved);
    ASSERT_TRUE(saved);
    PageArray pages(2);
    ASSERT_EQ(FileLoadBin32Bit(pages, zef, kLoadQuiet), 0);
    EXPECT_EQ(PageCheck(pages[2]), ReadGroupItems(sim)[1].PageCheck);
    EXPECT_FALSE(std::filesystem::exists(backup));
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(between, 0) << "some kill fell between the two files";
}

}  // namespace
