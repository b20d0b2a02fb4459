// The start's opening of the last group with memory running out at one allocation of it: the
// program starts whatever the allocation, says so in one box, and starts without the group
// unless the failure came in the item's restore (which keeps the group open without the item).
// The group file is left as it was and stays first in the recent list.
#include <gmock/gmock.h>

#include "groups/group_file.h"
#include "platform/memory_seam.h"
#include "tests/groups/window_groups_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using ::testing::HasSubstr;

// The groups' start-up with the k-th allocation from the reading of the group's first item on
// failing (k = INT64_MAX: counted only), until the group is opened.
class FailingStartup : public GroupStartup {
 public:
  explicit FailingStartup(GroupStartup& real, int64_t k) : real_(real), k_(k) {}
  int64_t counted = -1;  // the allocations from the first read to the opened group

  void GroupINItoMenu() override { real_.GroupINItoMenu(); }
  void SimItemRestore(const std::string& path, int16_t n, std::string& typeText) override {
    if (n == 0) AllocationFailAtForTests(k_);
    real_.SimItemRestore(path, n, typeText);
  }
  void GroupSwitch(const std::string& path, int16_t n, bool& ok) override {
    real_.GroupSwitch(path, n, ok);
  }
  void RebuildGroupListMenu(const std::string& path) override {
    real_.RebuildGroupListMenu(path);
    counted = AllocationsCountedForTests();
    AllocationFailAtForTests(0);
  }
  bool GroupCreateNew(const std::string& path) override { return real_.GroupCreateNew(path); }
  void IniSaveCalcD(int16_t n, const std::string& name) override { real_.IniSaveCalcD(n, name); }
  void GroupForget() noexcept override {
    AllocationFailAtForTests(0);
    real_.GroupForget();
  }

 private:
  GroupStartup& real_;
  int64_t k_;
};

class StartupOutOfMemoryTest : public WindowGroupsTest {
 protected:
  void SetUp() override {
    WindowGroupsTest::SetUp();
    WriteAll(Group(),
             "[Simulation Group]\r\nTitle=Kept\r\nBox Width= 100\r\n[SaveRestore 0]\r\n"
             "Type=-1\r\n[SaveRestore 1]\r\nType=5\r\nName=Five\r\n[SaveRestore 2]\r\nType=2\r\n"
             "Name=Two\r\n");
    WriteSettings("[Kavo LastGroups]\r\n1=" + Group() + "\r\n");
  }
  std::string Group() const { return folder.File("kept.sim"); }

  // A start with the k-th allocation of the group's opening failing; what it counted.
  int64_t StartFailingAt(int64_t k) {
    KavoForm& window = Restart();
    MainWindowGroups startGroups(window);
    startGroups.Register();
    FailingStartup failing(GroupsAtStartup(), k);
    RegisterGroupStartup(&failing);
    boxes.Clear();
    bool loaded = false;
    EXPECT_NO_THROW(loaded = window.Form_Load({}));
    AllocationFailAtForTests(0);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(window.Controls().Get(Ctl::mnuGroupList, 1).Caption, Group());
    if (startGroups.GroupFile().empty()) {
      EXPECT_TRUE(window.GroupFile().empty());
      EXPECT_EQ(boxes.count(), 1u);
      EXPECT_THAT(boxes.last().text,
                  HasSubstr("There is not enough memory to open the simulation group [" + Group() +
                            "], so the program starts without it."));
      EXPECT_EQ(gGroupTitle, "") << "the group's header is not kept";
      EXPECT_EQ(window.Controls().Get(Ctl::mnuR, 1).Caption, " 2. ");
    } else {
      EXPECT_EQ(window.GroupFile(), Group());
      EXPECT_LE(boxes.count(), 1u);
      if (!boxes.empty()) {
        EXPECT_THAT(boxes.last().text, HasSubstr("not enough memory"));
      }
    }
    EXPECT_TRUE(ReadAll(Group()) == before_) << "the group file is left as it was";
    RegisterGroupStartup(nullptr);
    return failing.counted;
  }
  std::string before_;
};

TEST_F(StartupOutOfMemoryTest, TheProgramStartsWhereverTheGroupsOpeningRunsOutOfMemory) {
  before_ = ReadAll(Group());
  const int64_t count = StartFailingAt(INT64_MAX);
  ASSERT_GT(count, 100);
  EXPECT_TRUE(boxes.empty());
  for (int64_t k = 1; k <= count; k += k < 400 ? 1 : 17) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
    StartFailingAt(k);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_F(StartupOutOfMemoryTest, TheGroupSeamAtTheStartIsToldOnce) {
  before_ = ReadAll(Group());
  FailNextAllocationForTests(MemorySeam::kGroupRead);
  StartFailingAt(0);
  EXPECT_EQ(boxes.count(), 1u);
  // The next start opens the group.
  StartFailingAt(0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(gCurrentSimItem, 1);
}

}  // namespace
