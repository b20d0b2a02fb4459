#include "tests/support/allocation_counter.h"

#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::int64_t> gCount{0};
std::atomic<std::int64_t> gBytes{0};
std::atomic<std::int64_t> gPeak{0};
std::atomic<std::int64_t> gTotal{0};
std::atomic<std::int64_t> gLargest{0};
std::atomic<std::int64_t> gFailAt{0}, gCounted{0};
std::atomic<bool> gFailAfter{false};
thread_local int tPaused = 0;
thread_local bool tCounting = false;  // only the thread that set the failure counts
std::atomic<const char*> gSkippedLibrary{nullptr};

// The allocation was made by the code of the library a test leaves out.
bool MadeBySkippedLibrary(void* caller) {
  const char* library = gSkippedLibrary.load(std::memory_order_relaxed);
  if (!library) return false;
  Dl_info info;
  return dladdr(caller, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, library);
}

// True when this allocation is the one a test fails.
bool FailThisOne(void* caller) {
  const std::int64_t k = gFailAt.load(std::memory_order_relaxed);
  if (k <= 0 || !tCounting || tPaused > 0) return false;
  if (MadeBySkippedLibrary(caller)) return false;
  const std::int64_t n = gCounted.fetch_add(1, std::memory_order_relaxed) + 1;
  return n == k || (n > k && gFailAfter.load(std::memory_order_relaxed));
}

void Allocated(void* p, std::size_t size) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  gTotal.fetch_add(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
  std::int64_t largest = gLargest.load(std::memory_order_relaxed);
  while (std::int64_t(size) > largest &&
         !gLargest.compare_exchange_weak(largest, std::int64_t(size), std::memory_order_relaxed)) {
  }
  const std::int64_t now =
      gBytes.fetch_add(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed) +
      std::int64_t(malloc_usable_size(p));
  std::int64_t peak = gPeak.load(std::memory_order_relaxed);
  while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void Freed(void* p) {
  if (p) gBytes.fetch_sub(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

std::int64_t AllocationCount() { return gCount.load(); }
std::int64_t AllocatedBytes() { return gBytes.load(); }
std::int64_t AllocationPeak() { return gPeak.load(); }
void AllocationPeakReset() { gPeak.store(gBytes.load()); }
std::int64_t AllocatedTotal() { return gTotal.load(); }
std::int64_t AllocationLargest() { return gLargest.load(); }
void AllocationLargestReset() { gLargest.store(0); }

void AllocationFailAtForTests(std::int64_t k, bool andAfter) {
  gFailAfter.store(andAfter);
  gCounted.store(0);
  gFailAt.store(k);
  tCounting = k > 0;
}
std::int64_t AllocationsCountedForTests() { return gCounted.load(); }
void AllocationFailSkipLibraryForTests(const char* library) { gSkippedLibrary.store(library); }
AllocationFailurePause::AllocationFailurePause() { ++tPaused; }
AllocationFailurePause::~AllocationFailurePause() { --tPaused; }

// GCC takes the free() of the replacing deletes for a mismatch with the standard operator new
// once they are inlined; these are the matching pairs.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// One counted allocation, charged to the code that asked for it.
void* CountedNew(std::size_t size, void* caller) {
  if (FailThisOne(caller)) throw std::bad_alloc();
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  Allocated(p, size);
  return p;
}
void* CountedNewOrNull(std::size_t size, void* caller) noexcept {
  try {
    return CountedNew(size, caller);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
}  // namespace

// Every form is replaced here, not only the plain one: under AddressSanitizer a form left to the
// runtime allocates as "operator new" while the replaced deletes free, which it reports.
void* operator new(std::size_t size) { return CountedNew(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return CountedNew(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedNewOrNull(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedNewOrNull(size, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { Freed(p); }
void operator delete(void* p, std::size_t) noexcept { Freed(p); }
void operator delete[](void* p) noexcept { Freed(p); }
void operator delete[](void* p, std::size_t) noexcept { Freed(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Freed(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Freed(p); }
