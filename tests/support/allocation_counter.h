// Test helper: a test program that links the library test_allocation_counter has its global
// operator new and delete replaced by counting ones (they go on to malloc and free as usual).
// They count the allocations and keep the bytes in use and the most in use at once, so that a
// test can bound what an operation holds without timing it.
#pragma once

#include <cstddef>
#include <cstdint>

// Allocations through operator new since the program started, on every thread.
std::int64_t AllocationCount();
// Bytes allocated through operator new and not yet freed (as malloc counts them).
std::int64_t AllocatedBytes();
// The most bytes in use at once since the last call of AllocationPeakReset.
std::int64_t AllocationPeak();
// Starts a new peak at the bytes in use now.
void AllocationPeakReset();
// Bytes allocated through operator new since the program started, freed or not: what a piece
// of work moved through the heap, which grows with the square of the input where it rebuilds.
std::int64_t AllocatedTotal();
// The largest single allocation since the last call of AllocationLargestReset.
std::int64_t AllocationLargest();
void AllocationLargestReset();

// Failing the k-th allocation, as memory running out at any point of a piece of work: from now
// on allocations through operator new on this thread are counted, and the k-th (k >= 1) throws
// std::bad_alloc; with `andAfter` every later one as well. k = 0 ends it.
// AllocationsCountedForTests() tells how many were counted since, so that a test first counts
// the allocations of a run, then fails each in turn.
void AllocationFailAtForTests(std::int64_t k, bool andAfter = false);
std::int64_t AllocationsCountedForTests();
// Allocations made by the code of a shared library whose file name holds `library` ("libQt6")
// are neither counted nor failed: memory running out wholly inside that library is not the
// program's to handle. nullptr ends it. The text must outlive its use.
void AllocationFailSkipLibraryForTests(const char* library);
// While one lives, allocations are neither counted nor failed (a test's own bookkeeping inside
// the work, such as recording a message box).
class AllocationFailurePause {
 public:
  AllocationFailurePause();
  ~AllocationFailurePause();
  AllocationFailurePause(const AllocationFailurePause&) = delete;
  AllocationFailurePause& operator=(const AllocationFailurePause&) = delete;
};
