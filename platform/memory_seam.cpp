/*
 * One atomic flag per seam, indexed by the enum's value; exchange clears it as it is read, so each
 * arming fails one pass only.
 */
#include "platform/memory_seam.h"

#include <array>
#include <atomic>
#include <new>

namespace {
std::array<std::atomic<bool>, 4> gFailNext{};
}  // namespace

void FailNextAllocationForTests(MemorySeam place) { gFailNext[static_cast<size_t>(place)] = true; }

void MemorySeamPass(MemorySeam place) {
  if (gFailNext[static_cast<size_t>(place)].exchange(false)) throw std::bad_alloc();
}
