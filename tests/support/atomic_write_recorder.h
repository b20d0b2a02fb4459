// Records the system calls this thread's saves make, through the atomic writer's table of
// system calls (platform/atomic_file_seam.h): each call is made for real and recorded as it
// returns, so that a call the writer leaves out is missing here whatever the writer believes it
// did. It also keeps which file and which folder each flush to the disk was made on.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/atomic_file_seam.h"

class AtomicWriteRecorder {
 public:
  using FileId = std::pair<dev_t, ino_t>;

  AtomicWriteRecorder() {
    Current() = this;
    AtomicWriteSystemCallsForTests(&kCalls);
  }
  ~AtomicWriteRecorder() {
    AtomicWriteSystemCallsForTests(nullptr);
    Current() = nullptr;
  }
  AtomicWriteRecorder(const AtomicWriteRecorder&) = delete;
  AtomicWriteRecorder& operator=(const AtomicWriteRecorder&) = delete;

  std::vector<AtomicWriteCall> calls;
  std::vector<FileId> syncedFiles, syncedFolders;

  // The file or folder at `path` now ({0, 0} when there is none).
  static FileId IdOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? FileId{st.st_dev, st.st_ino} : FileId{};
  }

 private:
  using S = AtomicWriteStep;
  static AtomicWriteRecorder*& Current() {
    static thread_local AtomicWriteRecorder* current = nullptr;
    return current;
  }
  static const AtomicWriteSystemCalls& Real() { return RealAtomicWriteSystemCalls(); }
  static bool IsFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  }
  static FileId IdOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? FileId{st.st_dev, st.st_ino} : FileId{};
  }
  // Records a call that returned r (-1 with errno set on failure); errno is kept for the writer.
  static void Record(S step, bool folder, long r) {
    const int err = errno;
    Current()->calls.push_back({step, folder, r < 0 ? err : 0});
    errno = err;
  }
  static int MakeTemp(char* pattern) {
    const int r = Real().makeTemp(pattern);
    Record(S::kOpen, false, r);
    return r;
  }
  static int SetMode(int fd, mode_t mode) {
    const bool folder = IsFolder(fd);
    const int r = Real().setMode(fd, mode);
    Record(S::kChmod, folder, r);
    return r;
  }
  static ssize_t Write(int fd, const void* bytes, size_t count) {
    const bool folder = IsFolder(fd);
    const ssize_t r = Real().write(fd, bytes, count);
    Record(S::kWrite, folder, r);
    return r;
  }
  static int Sync(int fd) {
    const bool folder = IsFolder(fd);
    const FileId id = IdOf(fd);
    const int r = Real().sync(fd);
    Record(folder ? S::kFolderSync : S::kSync, folder, r);
    const int err = errno;
    (folder ? Current()->syncedFolders : Current()->syncedFiles).push_back(id);
    errno = err;
    return r;
  }
  static int Close(int fd) {
    const bool folder = IsFolder(fd);
    const int r = Real().close(fd);
    Record(S::kClose, folder, r);
    return r;
  }
  static int Rename(const char* from, const char* to) {
    const int r = Real().rename(from, to);
    Record(S::kRename, false, r);
    return r;
  }
  static int OpenFolder(const char* path) {
    const int r = Real().openFolder(path);
    Record(S::kFolderOpen, true, r);
    return r;
  }
  static constexpr AtomicWriteSystemCalls kCalls = {&MakeTemp, &SetMode, &Write,     &Sync,
                                                    &Close,    &Rename,  &OpenFolder};
};
