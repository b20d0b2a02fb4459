// The two saves that write a group file and its drawing, with memory running out at each of
// their allocations in turn: the item save of the main window and the group editor's save.
// However the failure leaves the save (it is told by the command's one box), the two files are
// byte for byte as they were and the folder holds no file the save made, or the save stands
// whole and is not reported as failed. With memory gone for good the program still does not
// end. It goes on: the next save works.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/user_command.h"
#include "tests/groups/editor_fixture.h"
#include "tests/groups/window_groups_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using ::testing::HasSubstr;

std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Shows the boxes to the recorder without counting or failing its own allocations: the boxes
// stand for the user's screen, not for the work under test.
class UncountedBoxes : public MsgBoxHandler {
 public:
  explicit UncountedBoxes(MsgBoxRecorder& to) : to_(to), before_(GetMsgBoxHandler()) {
    SetMsgBoxHandler(this);
  }
  ~UncountedBoxes() override { SetMsgBoxHandler(before_); }
  int Message(const std::string& text, int style, const std::string& title) override {
    const AllocationFailurePause pause;
    return to_.Message(text, style, title);
  }
  std::string Input(const std::string& prompt, const std::string& title,
                    const std::string& defaultText, bool& cancelled) override {
    const AllocationFailurePause pause;
    return to_.Input(prompt, title, defaultText, cancelled);
  }

 private:
  MsgBoxRecorder& to_;
  MsgBoxHandler* before_;
};

// Counts the allocations of one save from the files as they were, then fails each one alone, as a command of the user runs it. `ready` puts both files back as they were and
// readies the save; `save` saves and tells whether it was saved.
void FailAtEachAllocation(const std::string& sim, const std::string& zef, MsgBoxRecorder& boxes,
                          const std::function<void()>& ready,
                          const std::function<bool()>& save) {
  const std::string folder = std::filesystem::path(sim).parent_path().string();
  UncountedBoxes shown(boxes);
  ready();
  const std::string simBefore = ReadAll(sim), zefBefore = ReadAll(zef);
  const std::set<std::string> namesBefore = FolderNames(folder);
  AllocationFailAtForTests(INT64_MAX);
  ASSERT_TRUE(save());
  const int64_t count = AllocationsCountedForTests();
  AllocationFailAtForTests(0);
  const std::string simAfter = ReadAll(sim), zefAfter = ReadAll(zef);
  ASSERT_NE(simAfter, simBefore);
  ASSERT_NE(zefAfter, zefBefore);
  ASSERT_GT(count, 100);
  for (int64_t k = 1; k <= count; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
    ready();
    ASSERT_EQ(ReadAll(sim), simBefore);
    boxes.Clear();
    bool saved = false;
    AllocationFailAtForTests(k);
    const bool ran = RunUserCommand([&] { saved = save(); });
    AllocationFailAtForTests(0);
    const std::string simNow = ReadAll(sim), zefNow = ReadAll(zef);
    if (saved) {
      EXPECT_TRUE(ran) << "a save that stands is not reported as failed";
      EXPECT_TRUE(simNow == simAfter && zefNow == zefAfter) << "a save that stands is whole";
    } else {
      EXPECT_EQ(simNow, simBefore);
      EXPECT_EQ(zefNow, zefBefore);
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
    ready();
    AllocationFailAtForTests(k, true);
    RunUserCommand([&] { save(); });
    AllocationFailAtForTests(0);
    const std::string simNow = ReadAll(sim), zefNow = ReadAll(zef);
    EXPECT_TRUE(simNow == simBefore || simNow == simAfter);
    EXPECT_TRUE(zefNow == zefBefore || zefNow == zefAfter);
    if (::testing::Test::HasFailure()) break;
  }
  ::testing::internal::GetCapturedStderr();
  if (::testing::Test::HasFailure()) return;
  // Memory back: the save works.
  ready();
  boxes.Clear();
  EXPECT_TRUE(save());
  EXPECT_EQ(ReadAll(sim), simAfter);
  EXPECT_EQ(ReadAll(zef), zefAfter);
}

class ItemSaveOutOfMemoryTest : public WindowGroupsTest {};

TEST_F(ItemSaveOutOfMemoryTest, BothFilesAreAsTheyWereOrBothNew) {
  Load();
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  ASSERT_TRUE(saved);
  const std::string sim = DefaultGroup(), zef = folder.File("default.zef");
  const std::string simFirst = ReadAll(sim), zefFirst = ReadAll(zef);
  FailAtEachAllocation(sim, zef, boxes,
                       [&] {
                         WriteAll(sim, simFirst);
                         WriteAll(zef, zefFirst);
                         groups.GroupINItoMenu();
                       },
                       [&] {
                         groups.SaveSimItem(1, "second", saved);
                         return saved;
                       });
}

class GroupSaveOutOfMemoryTest : public EditorTest {};

TEST_F(GroupSaveOutOfMemoryTest, BothFilesAreAsTheyWereOrBothNew) {
  WriteGroup({{0, 2}, {3, 2}});
  WriteDrawing(4);
  const std::string simFirst = ReadAll(Path()), zefFirst = ReadAll(Zef());
  FailAtEachAllocation(Path(), Zef(), boxes,
                       [&] {
                         WriteAll(Path(), simFirst);
                         WriteAll(Zef(), zefFirst);
                         Open();
                         Select(2, 1);
                         editor.txtGridEdit_Change("Renamed");
                       },
                       [&] { return editor.SimSave() == 1; });
}

}  // namespace
