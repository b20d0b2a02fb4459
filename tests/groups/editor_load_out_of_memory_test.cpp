// The group editor's loading cut short by memory running out (reading the group, reading its
// drawing, or any allocation of the load): the editor closes as for a group it cannot read, the
// items are as they were, and neither Save nor Exit writes anything from the half-loaded editor.
#include <gmock/gmock.h>

#include <functional>

#include "platform/memory_seam.h"
#include "platform/user_command.h"
#include "tests/groups/editor_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using ::testing::HasSubstr;

class EditorLoadOutOfMemoryTest : public EditorTest {
 protected:
  // Loads the group in a fresh editor with `failure` armed, as the window runs the load; then
  // the user's action. True when the load stood whole (and nothing is checked).
  bool LoadFailingThen(const std::function<void()>& failure, bool save) {
    gSimItems.assign(kGroupItems, SimItem{});
    gSimItems[0].Name = "kept";
    boxes.Clear();
    SimEditor fresh;
    fresh.SetTag(Path());
    failure();
    const bool ran = RunUserCommand([&] { fresh.Form_Activate(); });
    AllocationFailAtForTests(0);
    if (ran && fresh.Visible()) return true;
    EXPECT_FALSE(fresh.Visible()) << "an editor not wholly loaded closes";
    EXPECT_FALSE(ran);
    EXPECT_THAT(boxes.last().text, HasSubstr("not enough memory for opening this group"));
    EXPECT_EQ(gSimItems[0].Name, "kept") << "the items are as they were";
    boxes.Clear();
    if (save) {
      EXPECT_EQ(fresh.SimSave(), 0);
      EXPECT_THAT(boxes.last().text, HasSubstr("nothing is saved"));
    } else {
      fresh.cmdSimExit_Click();
      EXPECT_TRUE(boxes.empty()) << "no question about saving a half-loaded group";
      EXPECT_FALSE(fresh.Visible());
    }
    EXPECT_TRUE(ReadAll(Path()) == sim_) << "the group file is as it was";
    EXPECT_TRUE(ReadAll(Zef()) == zef_) << "the drawing file is as it was";
    return false;
  }

  void SetUp() override {
    EditorTest::SetUp();
    WriteGroup({{0, 2}, {1, 2}, {2, 2}});
    WriteDrawing(3);
    sim_ = ReadAll(Path());
    zef_ = ReadAll(Zef());
  }

  std::string sim_, zef_;
};

TEST_F(EditorLoadOutOfMemoryTest, TheSeamsCloseTheEditorAndNothingIsSaved) {
  const struct {
    const char* name;
    MemorySeam place;
  } places[] = {{"group", MemorySeam::kGroupRead}, {"drawing", MemorySeam::kDrawingRead}};
  for (const auto& p : places)
    for (const bool save : {true, false}) {
      SCOPED_TRACE(std::string(p.name) + (save ? " Save" : " Exit"));
      EXPECT_FALSE(LoadFailingThen([&] { FailNextAllocationForTests(p.place); }, save));
    }
}

TEST_F(EditorLoadOutOfMemoryTest, AFailedAllocationAnywhereInTheLoadClosesTheEditor) {
  SimEditor counted;
  counted.SetTag(Path());
  AllocationFailAtForTests(INT64_MAX);
  counted.Form_Activate();
  const int64_t count = AllocationsCountedForTests();
  AllocationFailAtForTests(0);
  ASSERT_TRUE(counted.Visible());
  ASSERT_GT(count, 100);
  // Every allocation in the first ones (the group's reading) and then a spread over the rest.
  for (int64_t k = 1; k <= count; k += k < 200 ? 1 : 37)
    for (const bool save : {true, false}) {
      SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count) +
                   (save ? " Save" : " Exit"));
      LoadFailingThen([k] { AllocationFailAtForTests(k); }, save);
      if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
