// Test helper: another program that holds the folder lock of a file (a forked child that takes
// it and keeps it, as a program stopped in a debugger would) until Release() or the end of the
// helper. Boxes asked while it holds the lock can let it go first (ReleasingBoxes).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/folder_lock.h"
#include "tests/support/msgbox_recorder.h"

class FolderLockHolder {
 public:
  // Returns once the child holds the lock of the folder of `file`.
  explicit FolderLockHolder(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);  // the parent's end: its close is the signal to let go
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      if (::write(ready[1], &ok, 1) != 1) _exit(2);
      char go = 0;
      if (::read(release[0], &go, 1) < 0) _exit(3);
      _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = 0;
    held_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
  }
  ~FolderLockHolder() { Release(); }
  FolderLockHolder(const FolderLockHolder&) = delete;
  FolderLockHolder& operator=(const FolderLockHolder&) = delete;

  bool Held() const { return held_; }
  // The child lets go of the lock and ends.
  void Release() {
    if (release_ >= 0) {
      ::close(release_);
      release_ = -1;
    }
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    held_ = false;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// Records boxes as MsgBoxRecorder does; the first box lets the holder go before it is answered.
class ReleasingBoxes : public MsgBoxRecorder {
 public:
  explicit ReleasingBoxes(FolderLockHolder& holder) : holder_(holder) {}
  int Message(const std::string& text, int style, const std::string& title) override {
    holder_.Release();
    return MsgBoxRecorder::Message(text, style, title);
  }

 private:
  FolderLockHolder& holder_;
};

// A short wait for another program's lock while it lives, the program's own wait after, however
// the test ends.
class ShortFolderLockWait {
 public:
  ShortFolderLockWait() { FolderLockWaitForTests(std::chrono::milliseconds(200)); }
  ~ShortFolderLockWait() { FolderLockWaitForTests(std::chrono::milliseconds(-1)); }
  ShortFolderLockWait(const ShortFolderLockWait&) = delete;
  ShortFolderLockWait& operator=(const ShortFolderLockWait&) = delete;
};
