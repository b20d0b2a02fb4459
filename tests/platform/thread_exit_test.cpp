// A thread's first folder lock and the boxes held back while it holds one register nothing to
// run at the thread's exit: the C library's registration of a thread_local's destructor
// allocates at the first touch, during a save, and ends the process when memory runs out there.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/folder_lock.h"
#include "platform/msgbox.h"
#include "tests/support/msgbox_recorder.h"
#include "tests/support/scratch_folder.h"

namespace {
std::atomic<int> gThreadExitRegistrations{0};
}  // namespace

// Counts the registrations of thread_local destructors and hands them on to the C++ runtime.
extern "C" int __cxa_thread_atexit(void (*dtor)(void*), void* object, void* dso) noexcept {
  ++gThreadExitRegistrations;
  using Register = int (*)(void (*)(void*), void*, void*);
  static const auto next = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "__cxa_thread_atexit"));
  return next ? next(dtor, object, dso) : 0;
}

namespace {

TEST(ThreadExitTest, AThreadsFirstFolderLockAndItsHeldBackBoxesRegisterNothing) {
  ScratchFolder folder;
  MsgBoxRecorder boxes;
  int registered = -1;
  bool held = false;
  std::thread([&] {
    const int before = gThreadExitRegistrations;
    {
      const FolderLock lock(folder.File("group.sim"));
      held = lock.Held() && FolderLockHeldByThisThread();
      MsgBox("Shown once the lock is let go.");
      { const FolderLock nested(folder.File("group.zef")); }
    }
    registered = gThreadExitRegistrations - before;
  }).join();
  EXPECT_TRUE(held);
  EXPECT_EQ(registered, 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Shown once the lock is let go.");
  EXPECT_FALSE(FolderLockHeldByThisThread());
}

}  // namespace
