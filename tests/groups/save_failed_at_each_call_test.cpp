// The two saves that write a group file and its drawing, failed at each system call of the
// atomic writer in turn (the way a full disk or a lost folder can stop them anywhere): the item
// save of the main window and the group editor's save. After every failure the two files are
// byte for byte as they were, or both new; the message says they were kept, and none is shown
// for a save that stands.
#include <gmock/gmock.h>

#include <cerrno>
#include <climits>
#include <functional>

#include "platform/atomic_file_seam.h"
#include "tests/groups/editor_fixture.h"
#include "tests/groups/window_groups_fixture.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kKept = "The group and its drawing are as they were.";

// Counts the calls of one save from the files as they were, then fails the save at call k for
// every k: at that call alone, then at it and every call after (so that putting the drawing
// back fails too). `ready` puts both files back as they were and readies the save; `save` saves
// and tells whether it was saved.
void FailAtEachCall(const std::string& sim, const std::string& zef, MsgBoxRecorder& boxes,
                    const std::function<void()>& ready, const std::function<bool()>& save) {
  ready();
  const std::string simBefore = ReadAll(sim), zefBefore = ReadAll(zef);
  AtomicWriteFailAtCallForTests(LONG_MAX, 0);
  ASSERT_TRUE(save());
  const long calls = AtomicWriteCallsForTests();
  AtomicWriteFailAtCallForTests(0, 0);
  const std::string simAfter = ReadAll(sim), zefAfter = ReadAll(zef);
  ASSERT_NE(simAfter, simBefore);
  ASSERT_NE(zefAfter, zefBefore);
  ASSERT_GE(calls, 12) << "two files of six calls or more";
  for (bool andAfter : {false, true})
    for (long k = 1; k <= calls; ++k) {
      SCOPED_TRACE("call " + std::to_string(k) + " of " + std::to_string(calls) +
                   (andAfter ? " and every later one" : " alone"));
      ready();
      ASSERT_EQ(ReadAll(sim), simBefore);
      boxes.Clear();
      AtomicWriteFailAtCallForTests(k, ENOSPC, andAfter);
      const bool saved = save();
      AtomicWriteFailAtCallForTests(0, 0);
      const std::string simNow = ReadAll(sim), zefNow = ReadAll(zef);
      if (saved) {
        EXPECT_TRUE(simNow == simAfter && zefNow == zefAfter) << "a save that stands is whole";
        EXPECT_TRUE(boxes.empty()) << boxes.texts()[0];
      } else if (simNow == simBefore && zefNow == zefBefore) {
        ASSERT_FALSE(boxes.empty());
        EXPECT_THAT(boxes.last().text, HasSubstr(kKept));
      } else {
        // Only when the drawing cannot be put back either: the group as it was, the drawing
        // new, and the message says so.
        EXPECT_TRUE(andAfter) << "a single failed call leaves the files apart";
        EXPECT_EQ(simNow, simBefore);
        EXPECT_EQ(zefNow, zefAfter);
        ASSERT_FALSE(boxes.empty());
        EXPECT_THAT(boxes.last().text, HasSubstr("could not be put back as it was"));
      }
    }
}

// The system calls of a save as the atomic writer made them, with syncing on: each file it
// wrote was created, written and flushed before its rename, and its folder flushed after it.
// Returns the number of files written.
int CheckSyncedWrites(const std::vector<AtomicWriteCall>& trace) {
  using S = AtomicWriteStep;
  int files = 0;
  std::vector<S> one;
  auto check = [&] {
    if (one.empty()) return;
    ++files;
    const std::vector<S> expected{S::kOpen,   S::kChmod,      S::kWrite,     S::kSync,
                                  S::kClose,  S::kRename,     S::kFolderOpen, S::kFolderSync};
    EXPECT_EQ(one, expected) << "file " << files;
    one.clear();
  };
  for (const AtomicWriteCall& call : trace) {
    if (call.step == S::kOpen) check();
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(call.folder, call.step == S::kFolderOpen || call.step == S::kFolderSync);
    if (one.empty() || one.back() != call.step) one.push_back(call.step);  // writes: one step
  }
  check();
  return files;
}

class ItemSaveFailedTest : public WindowGroupsTest {};

TEST_F(ItemSaveFailedTest, BothFilesAreSyncedBeforeAndAfterTheirRename) {
  Load();
  AtomicWriteSkipSyncForTests(false);
  std::vector<AtomicWriteCall> trace;
  AtomicWriteTraceForTests(&trace);
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  AtomicWriteTraceForTests(nullptr);
  ASSERT_TRUE(saved);
  EXPECT_EQ(CheckSyncedWrites(trace), 2) << "the drawing and the group file";
}

TEST_F(ItemSaveFailedTest, BothFilesAreAsTheyWereOrBothNew) {
  Load();
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  ASSERT_TRUE(saved);
  const std::string sim = DefaultGroup(), zef = folder.File("default.zef");
  const std::string simFirst = ReadAll(sim), zefFirst = ReadAll(zef);
  FailAtEachCall(sim, zef, boxes,
                 [&] {
                   WriteAll(sim, simFirst);
                   WriteAll(zef, zefFirst);
                 },
                 [&] {
                   groups.SaveSimItem(1, "second", saved);
                   return saved;
                 });
}

class GroupSaveFailedTest : public EditorTest {};

TEST_F(GroupSaveFailedTest, BothFilesAreSyncedBeforeAndAfterTheirRename) {
  WriteGroup({{0, 2}, {3, 2}});
  WriteDrawing(4);
  Open();
  Select(2, 1);
  editor.txtGridEdit_Change("Renamed");
  AtomicWriteSkipSyncForTests(false);
  std::vector<AtomicWriteCall> trace;
  AtomicWriteTraceForTests(&trace);
  const int saved = editor.SimSave();
  AtomicWriteTraceForTests(nullptr);
  ASSERT_EQ(saved, 1);
  // The drawing's backup, the drawing and the group file.
  EXPECT_EQ(CheckSyncedWrites(trace), 3);
}

TEST_F(GroupSaveFailedTest, BothFilesAreAsTheyWereOrBothNew) {
  WriteGroup({{0, 2}, {3, 2}});
  WriteDrawing(4);
  const std::string simFirst = ReadAll(Path()), zefFirst = ReadAll(Zef());
  FailAtEachCall(Path(), Zef(), boxes,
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
