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
