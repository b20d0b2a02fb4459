// The two saves that write a group file and its drawing, with memory running out at each of
// their allocations in turn: the item save of the main window and the group editor's save.
// However the failure leaves the save (it is told by the command's one box), the two files are
// byte for byte as they were and the folder holds no file the save made, or the save stands
// whole and is not reported as failed. With memory gone for good the program still does not
// end. It goes on: the next save works.
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "platform/user_command.h"
#include "tests/groups/two_file_save_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/uncounted_boxes.h"

namespace {

using ::testing::HasSubstr;

std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Counts the allocations of one save from the files as they were, then fails each one alone, as
// a command of the user runs it.
void FailAtEachAllocation(const TwoFileSave& s, MsgBoxRecorder& boxes) {
  const std::string folder = std::filesystem::path(s.sim).parent_path().string();
  UncountedBoxes shown(boxes);
  s.ready();
  const TwoFiles before = s.Read();
  const std::set<std::string> namesBefore = FolderNames(folder);
  AllocationFailAtForTests(INT64_MAX);
  ASSERT_TRUE(s.save());
  const int64_t count = AllocationsCountedForTests();
  AllocationFailAtForTests(0);
  const TwoFiles after = s.Read();
  ASSERT_NE(after.sim, before.sim);
  ASSERT_NE(after.zef, before.zef);
  ASSERT_GT(count, 100);
  for (int64_t k = 1; k <= count; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
    s.ready();
    ASSERT_EQ(ReadAll(s.sim), before.sim);
    boxes.Clear();
    bool saved = false;
    AllocationFailAtForTests(k);
    const bool ran = RunUserCommand([&] { saved = s.save(); });
    AllocationFailAtForTests(0);
    const TwoFiles now = s.Read();
    if (saved) {
      EXPECT_TRUE(ran) << "a save that stands is not reported as failed";
      EXPECT_TRUE(now == after) << "a save that stands is whole";
    } else {
      EXPECT_EQ(now.sim, before.sim);
      EXPECT_EQ(now.zef, before.zef);
      EXPECT_EQ(FolderNames(folder), namesBefore) << "no temporary file or backup is left";
      ASSERT_FALSE(boxes.empty()) << "a failed save is told";
      if (!ran) {
        EXPECT_THAT(boxes.last().text, HasSubstr("not enough memory"));
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
  // Memory gone for good from allocation k on (every 20th k): nothing can be put back or told
  // any more, but the program does not end, and each file is whole, old or new.
  ::testing::internal::CaptureStderr();  // the boxes that cannot be shown go there
  for (int64_t k = 1; k <= count; k += 20) {
    SCOPED_TRACE("allocations from " + std::to_string(k) + " of " + std::to_string(count));
    s.ready();
    AllocationFailAtForTests(k, true);
    RunUserCommand([&] { s.save(); });
    AllocationFailAtForTests(0);
    const TwoFiles now = s.Read();
    EXPECT_TRUE(now.sim == before.sim || now.sim == after.sim);
    EXPECT_TRUE(now.zef == before.zef || now.zef == after.zef);
    if (::testing::Test::HasFailure()) break;
  }
  ::testing::internal::GetCapturedStderr();
  if (::testing::Test::HasFailure()) return;
  // Memory back: the save works.
  s.ready();
  boxes.Clear();
  EXPECT_TRUE(s.save());
  EXPECT_EQ(ReadAll(s.sim), after.sim);
  EXPECT_EQ(ReadAll(s.zef), after.zef);
}

class ItemSaveOutOfMemoryTest : public ItemSaveTest {};

TEST_F(ItemSaveOutOfMemoryTest, BothFilesAreAsTheyWereOrBothNew) {
  ASSERT_NO_FATAL_FAILURE(ArrangeItemSave());
  // A save cut short may leave the groups' menu half built: it is built again from the file.
  TwoFileSave withMenu = twoFiles;
  withMenu.ready = [&] {
    twoFiles.ready();
    groups.GroupINItoMenu();
  };
  FailAtEachAllocation(withMenu, boxes);
}

class GroupSaveOutOfMemoryTest : public GroupSaveTest {};

TEST_F(GroupSaveOutOfMemoryTest, BothFilesAreAsTheyWereOrBothNew) {
  ASSERT_NO_FATAL_FAILURE(ArrangeGroupSave());
  FailAtEachAllocation(twoFiles, boxes);
}

}  // namespace
