// An advisory lock that instances of the programs (and threads with state of their own) take
// around a read-modify-write of files that several of them may save into, such as a simulation
// group and its drawing. It locks the folder of the file, not the file itself: the saves
// replace their files by a rename, which a lock on the old file would not survive. The lock is
// held until the object goes; taken again in the same thread (for the same folder) it nests.
// Where the folder cannot be locked (no such folder, a file system without locks) the work
// goes on unlocked: the save itself then reports its own failure, if any.
// The lock is waited for a bounded time only (kFolderLockWait), trying again and again without
// blocking: a program stopped while it holds the lock (a debugger, a hung network share) must
// not freeze this one. When the wait runs out the object holds nothing and Busy() says so; the
// caller then leaves its files alone and tells the user (LockGroupFolder does both).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

class FolderLock {
 public:
  // `path` names a file (Windows-1252); its folder is locked (for a symbolic link, the folder
  // of the file it leads to, where the saves through the link replace it).
  explicit FolderLock(std::string_view path);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return held_; }
  // Another program held the lock for the whole wait: nothing is held.
  bool Busy() const { return busy_; }

 private:
  std::string folder_;
  std::pair<uint64_t, uint64_t> id_{};  // the folder's device and inode
  bool held_ = false;
  bool busy_ = false;
};

// This thread holds at least one folder lock.
bool FolderLockHeldByThisThread();

// Takes the lock of the folder of the simulation group `path` into `lock`. While another
// program holds it past the wait, the user is told that another program is saving this group
// and chooses to try again or to cancel; false when cancelled (nothing is held, nothing may be
// written).
[[nodiscard]] bool LockGroupFolder(std::optional<FolderLock>& lock, const std::string& path);
// The reason given when a save finds the group's folder lock held past the wait.
std::string GroupFolderBusyText(const std::string& path);

// Test seam: the wait for a lock another program holds ("0" tries once); a negative value
// restores kFolderLockWait.
void FolderLockWaitForTests(std::chrono::milliseconds wait);
// Test seam: every try for a lock fails with this error (ENOLCK: a file system without locks);
// 0 tries for real again.
void FolderLockErrorForTests(int err);
