// The two saves that write a group file and its drawing, failed at each system call of the
// atomic writer in turn (the way a full disk or a lost folder can stop them anywhere): the item
// save of the main window and the group editor's save. After every failure the two files are
// byte for byte as they were, or both new; the message says they were kept, and none is shown
// for a save that stands.
#include <gmock/gmock.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/atomic_file_seam.h"
#include "tests/groups/two_file_save_fixture.h"
#include "tests/support/atomic_write_recorder.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kKept = "The group and its drawing are as they were.";

// Counts the calls of one save from the files as they were, then fails the save at call k for
// every k: at that call alone, then at it and every call after (so that putting the drawing
// back fails too).
void FailAtEachCall(const TwoFileSave& s, MsgBoxRecorder& boxes) {
  s.ready();
  const TwoFiles before = s.Read();
  AtomicWriteFailAtCallForTests(LONG_MAX, 0);
  ASSERT_TRUE(s.save());
  const long calls = AtomicWriteCallsForTests();
  AtomicWriteFailAtCallForTests(0, 0);
  const TwoFiles after = s.Read();
  ASSERT_NE(after.sim, before.sim);
  ASSERT_NE(after.zef, before.zef);
  ASSERT_GE(calls, 12) << "two files of six calls or more";
  for (bool andAfter : {false, true})
    for (long k = 1; k <= calls; ++k) {
      SCOPED_TRACE("call " + std::to_string(k) + " of " + std::to_string(calls) +
                   (andAfter ? " and every later one" : " alone"));
      s.ready();
      ASSERT_EQ(ReadAll(s.sim), before.sim);
      boxes.Clear();
      AtomicWriteFailAtCallForTests(k, ENOSPC, andAfter);
      const bool saved = s.save();
      AtomicWriteFailAtCallForTests(0, 0);
      const TwoFiles now = s.Read();
      if (saved) {
        EXPECT_TRUE(now == after) << "a save that stands is whole";
        EXPECT_TRUE(boxes.empty()) << boxes.texts()[0];
      } else if (now == before) {
        ASSERT_FALSE(boxes.empty());
        EXPECT_THAT(boxes.last().text, HasSubstr(kKept));
      } else {
        // Only when the drawing cannot be put back either: the group as it was, the drawing
        // new, and the message says so.
        EXPECT_TRUE(andAfter) << "a single failed call leaves the files apart";
        EXPECT_EQ(now.sim, before.sim);
        EXPECT_EQ(now.zef, after.zef);
        ASSERT_FALSE(boxes.empty());
        EXPECT_THAT(boxes.last().text, HasSubstr("could not be put back as it was"));
      }
    }
}

// The system calls of a save as the atomic writer made them through the recorder's table, with
// syncing on: each file it wrote was created, written and flushed before its rename, and its
// folder flushed after it. Returns the number of files written.
int CheckSyncedWrites(const std::vector<AtomicWriteCall>& trace) {
  using S = AtomicWriteStep;
  int files = 0;
  std::vector<std::pair<S, bool>> one;  // step, on the folder
  auto check = [&] {
    if (one.empty()) return;
    ++files;
    const std::vector<std::pair<S, bool>> expected{
        {S::kOpen, false},      {S::kChmod, false},     {S::kWrite, false},
        {S::kSync, false},      {S::kClose, false},     {S::kRename, false},
        {S::kFolderOpen, true}, {S::kFolderSync, true}, {S::kClose, true}};
    EXPECT_EQ(one, expected) << "file " << files;
    one.clear();
  };
  for (const AtomicWriteCall& call : trace) {
    if (call.step == S::kOpen) check();
    EXPECT_EQ(call.result, 0);
    const std::pair<S, bool> step{call.step, call.folder};
    if (one.empty() || one.back() != step) one.push_back(step);  // writes: one step
  }
  check();
  return files;
}

class ItemSaveFailedTest : public ItemSaveTest {};

TEST_F(ItemSaveFailedTest, BothFilesAreSyncedBeforeAndAfterTheirRename) {
  Load();
  AtomicWriteSkipSyncForTests(false);
  AtomicWriteRecorder recorder;
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  ASSERT_TRUE(saved);
  EXPECT_EQ(CheckSyncedWrites(recorder.calls), 2) << "the drawing and the group file";
}

TEST_F(ItemSaveFailedTest, BothFilesAreAsTheyWereOrBothNew) {
  ASSERT_NO_FATAL_FAILURE(ArrangeItemSave());
  FailAtEachCall(twoFiles, boxes);
}

// A write error of either file is named in the message by the system's own words, the drawing's
// as the group file's; the save is not made and both files are as they were.
TEST_F(ItemSaveFailedTest, TheReasonOfAFailedWriteIsNamedForBothFiles) {
  ASSERT_NO_FATAL_FAILURE(ArrangeItemSave());
  twoFiles.ready();
  AtomicWriteFailAtCallForTests(LONG_MAX, 0);
  ASSERT_TRUE(twoFiles.save());
  const long calls = AtomicWriteCallsForTests();  // the group file's rename is the third last
  AtomicWriteFailAtCallForTests(0, 0);
  const struct {
    int err;
    const char* words;
  } errors[] = {{EIO, "Input/output error"},
                {EXDEV, "Invalid cross-device link"},
                {EMFILE, "Too many open files"}};
  for (const auto& e : errors)
    for (const bool drawing : {true, false}) {
      SCOPED_TRACE(std::string(e.words) + (drawing ? " on the drawing" : " on the group file"));
      twoFiles.ready();
      const TwoFiles before = twoFiles.Read();
      boxes.Clear();
      AtomicWriteFailAtCallForTests(drawing ? 1 : calls - 2, e.err);
      EXPECT_FALSE(twoFiles.save());
      AtomicWriteFailAtCallForTests(0, 0);
      EXPECT_TRUE(twoFiles.Read() == before);
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_THAT(boxes.last().text, HasSubstr(e.words));
      EXPECT_THAT(boxes.last().text,
                  HasSubstr(drawing ? "drawing could not be written" : "could not be saved"));
    }
}

class GroupSaveFailedTest : public GroupSaveTest {};

TEST_F(GroupSaveFailedTest, BothFilesAreSyncedBeforeAndAfterTheirRename) {
  ASSERT_NO_FATAL_FAILURE(ArrangeGroupSave());
  twoFiles.ready();
  AtomicWriteSkipSyncForTests(false);
  AtomicWriteRecorder recorder;
  const bool saved = twoFiles.save();
  ASSERT_TRUE(saved);
  // The drawing's backup, the drawing and the group file.
  EXPECT_EQ(CheckSyncedWrites(recorder.calls), 3);
}

TEST_F(GroupSaveFailedTest, BothFilesAreAsTheyWereOrBothNew) {
  ASSERT_NO_FATAL_FAILURE(ArrangeGroupSave());
  FailAtEachCall(twoFiles, boxes);
}

}  // namespace
