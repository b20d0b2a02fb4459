// Test seam of the atomic writer, for tests and fuzz targets only; the programs never use it.
// With syncing skipped, saves are still written through a temporary file and a rename (so they
// stay atomic for every reader), but nothing waits for the disk: a power cut could lose them.
#pragma once

#include <sys/types.h>

#include <string>

void AtomicWriteSkipSyncForTests(bool skip);
// While `reason` is not empty every save fails with that reason before anything is written
// (a full disk or a lost folder, for tests of the callers' failure roads); "" ends it.
void AtomicWriteFailForTests(const std::string& reason);

// The system calls of a save, in their order.
enum class AtomicWriteStep {
  kOpen,        // creating the temporary file
  kChmod,       // giving it the saved file's permissions
  kWrite,       // writing the bytes (one call or more)
  kSync,        // flushing the temporary file to the disk
  kClose,       // closing it
  kRename,      // renaming it over the target
  kFolderOpen,  // opening the folder, to flush it
  kFolderSync,  // flushing the folder, so that the rename lasts
};
// While `err` is not 0, that step's system call fails with that error number (the call itself
// still runs where leaving it out would leak a descriptor); 0 ends it. A permission change
// refused with EPERM or ENOTSUP does not fail the save (file systems without Unix modes).
void AtomicWriteStepErrorForTests(AtomicWriteStep step, int err);

// Failing the k-th call: from now on every step's call is counted (each write call once, a
// sync skipped for speed too), across saves, and the k-th (k >= 1) fails with `err`; with
// `andAfter` every later one as well. k = 0 ends it. AtomicWriteCallsForTests() tells how many
// calls were counted since, so that a test first counts the calls of a run, then fails each.
void AtomicWriteFailAtCallForTests(long k, int err, bool andAfter = false);
// As `err` above: the k-th call ends the process before it runs, as a kill there ends it
// (std::_Exit with status 137), for a test's child process.
inline constexpr int kAtomicWriteKilled = -1;
long AtomicWriteCallsForTests();
// While on, each write call writes at most half of what is left (at least one byte), as a
// write that the system cuts short.
void AtomicWriteShortWritesForTests(bool on);

// The system calls a save makes go through this table; the programs use the real calls. A
// test puts in its own table, whose calls record or count what they are asked and make the real
// call (as SQLite's test file systems do): a call the writer leaves out is then missing from
// what the test saw, whatever the writer's own code says it did. The table is this thread's.
struct AtomicWriteSystemCalls {
  int (*makeTemp)(char* pattern);                             // mkostemp, close-on-exec
  int (*setMode)(int fd, mode_t mode);                        // fchmod
  ssize_t (*write)(int fd, const void* bytes, size_t count);  // write
  int (*sync)(int fd);                                        // fsync, of a file or a folder
  int (*close)(int fd);                                       // close, of a file or a folder
  int (*rename)(const char* from, const char* to);            // rename
  int (*openFolder)(const char* path);                        // open, read-only, a directory
};
const AtomicWriteSystemCalls& RealAtomicWriteSystemCalls();
// This thread's saves call `calls` until called with nullptr (the real calls again).
void AtomicWriteSystemCallsForTests(const AtomicWriteSystemCalls* calls);

// One system call of a save, as a test's table saw it made: the step, whether it was made on
// the folder (else on the temporary file) and its result (0, or the error number).
struct AtomicWriteCall {
  AtomicWriteStep step;
  bool folder;
  int result;
  bool operator==(const AtomicWriteCall&) const = default;
};
