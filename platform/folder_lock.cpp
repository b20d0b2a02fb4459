#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/link_target.h"
#include "platform/msgbox.h"
#include "platform/paths.h"  // NativePath

namespace {

struct HeldFolder {
  int fd = -1;
  int depth = 0;
};

// The folders this thread holds, by device and inode: the same folder reached by another
// name (renamed meanwhile, or a name that could not be made canonical) nests instead of waiting
// for this thread's own lock. Another thread opens its own descriptor, so its lock waits for
// this one as another process's would. Kept through a plain pointer: a thread_local with a
// destructor has the C library register that destructor when a thread first touches it, and
// where memory runs out there the library ends the process. The map is made when the thread
// takes its first folder and goes when it lets go of its last one.
using HeldFolders = std::map<std::pair<uint64_t, uint64_t>, HeldFolder>;
thread_local HeldFolders* tHeld = nullptr;

// Lets go of the map once it holds no folder.
void DropEmptyHeld() noexcept {
  if (tHeld && tHeld->empty()) {
    delete tHeld;
    tHeld = nullptr;
  }
}

std::atomic<std::chrono::milliseconds> gWait{kFolderLockWait};
std::atomic<int> gLockError{0};

// One try for the lock without blocking; a test may have every try fail with its error.
int TryLock(int fd) {
  if (const int err = gLockError.load()) {
    errno = err;
    return -1;
  }
  return ::flock(fd, LOCK_EX | LOCK_NB);
}

// The folder where a save of the file renames its new version into place: for a symbolic
// link, the folder of the file it leads to, so that a program saving through the link and one
// saving through the file's own path take the same lock.
std::string FolderOf(std::string_view path) {
  const std::string given = NativePath(path);
  int err = 0;
  bool exists = false;
  struct stat st;
  const std::string target = FollowLinks(given, &err, &exists, &st);
  const std::filesystem::path native(target.empty() ? given : target);
  std::filesystem::path folder = native.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
  return (ec ? folder : real).string();
}

}  // namespace

FolderLock::FolderLock(std::string_view path) : folder_(FolderOf(path)) {
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  id_ = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  HeldFolder* found = nullptr;
  try {
    if (!tHeld) tHeld = new HeldFolders;
    found = &(*tHeld)[id_];
  } catch (...) {
    ::close(fd);
    DropEmptyHeld();
    throw;
  }
  HeldFolder& held = *found;
  if (held.depth > 0) {
    ::close(fd);
    ++held.depth;
    held_ = true;
    return;
  }
  // Tried without blocking until the wait runs out, so that a holder that never lets go
  // cannot freeze this program.
  const auto until = std::chrono::steady_clock::now() + gWait.load();
  int r;
  for (;;) {
    r = TryLock(fd);
    if (r == 0 || (errno != EWOULDBLOCK && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= until) {
      busy_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (r != 0) {
    ::close(fd);
    tHeld->erase(id_);
    DropEmptyHeld();
    return;
  }
  held.fd = fd;
  held.depth = 1;
  held_ = true;
}

FolderLock::~FolderLock() {
  if (!held_ || !tHeld) return;
  auto it = tHeld->find(id_);
  if (it == tHeld->end()) return;
  if (--it->second.depth > 0) return;
  ::flock(it->second.fd, LOCK_UN);
  ::close(it->second.fd);
  tHeld->erase(it);
  if (!tHeld->empty()) return;
  DropEmptyHeld();
  // The messages that came up while the lock was held; none is lost when one cannot be shown.
  MsgBoxShowHeldBack();
}

bool FolderLockHeldByThisThread() { return tHeld && !tHeld->empty(); }

std::string GroupFolderBusyText(const std::string& path) {
  return "Another program is saving into the folder of [" + path +
         "] and has not finished "
         "within " +
         std::to_string(kFolderLockWait.count() / 1000) + " seconds.";
}

bool LockGroupFolder(std::optional<FolderLock>& lock, const std::string& path) {
  for (;;) {
    lock.emplace(path);
    if (!lock->Busy()) return true;
    lock.reset();
    // Asked with no lock held: the other program may finish meanwhile.
    if (MsgBox("Another program is saving the simulation group [" + path +
                   "] and has not "
                   "finished within " +
                   std::to_string(kFolderLockWait.count() / 1000) +
                   " seconds (it may be stopped or waiting for a network drive).\r\n\r\nRetry: "
                   "wait for it again.\r\nCancel: save nothing now; the group and its drawing stay "
                   "as they are.",
               vbRetryCancel + vbExclamation, "Group in use by another program") != vbRetry)
      return false;
  }
}

void FolderLockErrorForTests(int err) { gLockError = err; }

void FolderLockWaitForTests(std::chrono::milliseconds wait) {
  gWait = wait.count() < 0 ? kFolderLockWait : wait;
}
