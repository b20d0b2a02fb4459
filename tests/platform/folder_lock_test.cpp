// The folder lock gives up on another program's lock within its wait, and a failure to lock
// that is not another program's lock (ENOLCK: a file system without locks) is not taken for one.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "tests/support/folder_lock_holder.h"
#include "tests/support/msgbox_recorder.h"
#include "tests/support/scratch_folder.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The seams set for one test and put back after it, however it ends.
class FolderLockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FolderLockErrorForTests(0);
    FolderLockWaitForTests(milliseconds(-1));
  }
  ScratchFolder folder;
};

// The lock tries every 20 ms: it gives up at the end of its wait, a try later at most (the
// slack is for a loaded machine; twice the wait is well beyond it).
TEST_F(FolderLockTest, AnotherProgramsLockIsGivenUpWhenTheWaitRunsOut) {
  const std::string file = folder.File("g.sim");
  FolderLockHolder holder(file);
  ASSERT_TRUE(holder.Held());
  for (const milliseconds wait : {milliseconds(0), milliseconds(500)}) {
    SCOPED_TRACE(wait.count());
    FolderLockWaitForTests(wait);
    const Clock::time_point start = Clock::now();
    const FolderLock lock(file);
    const auto took = Clock::now() - start;
    EXPECT_TRUE(lock.Busy());
    EXPECT_FALSE(lock.Held());
    EXPECT_GE(took, wait);  // it waited for the other program to finish
    EXPECT_LT(took, wait + milliseconds(250));
  }
  holder.Release();
  const FolderLock lock(file);
  EXPECT_TRUE(lock.Held());
  EXPECT_FALSE(lock.Busy());
}

TEST_F(FolderLockTest, AFailureToLockIsNotBusyAndGoesOnUnlockedAtOnce) {
  FolderLockWaitForTests(milliseconds(2000));
  for (const int err : {ENOLCK, EIO, EBADF}) {
    SCOPED_TRACE(err);
    FolderLockErrorForTests(err);
    const Clock::time_point start = Clock::now();
    const FolderLock lock(folder.File("g.sim"));
    const auto took = Clock::now() - start;
    EXPECT_FALSE(lock.Busy());
    EXPECT_FALSE(lock.Held());
    EXPECT_LT(took, milliseconds(1000));  // no waiting for a lock that cannot come
  }
  // A group save on such a file system goes on without asking the user about another program.
  FolderLockErrorForTests(ENOLCK);
  MsgBoxRecorder boxes;
  boxes.Answer(vbCancel);  // were it taken for another program's lock
  std::optional<FolderLock> lock;
  EXPECT_TRUE(LockGroupFolder(lock, folder.File("g.sim")));
  EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
