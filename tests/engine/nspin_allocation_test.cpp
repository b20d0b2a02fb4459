// The spin analysis runs on every step of a dragged handle: after its first call at a size it
// allocates nothing, on the calling thread or on the workers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/nspin_core.h"
#include "engine/worker_pool.h"
#include "tests/support/allocation_counter.h"

namespace {

TEST(NSpinAnalyse, NoAllocationAfterTheFirstCallAtASize) {
  std::array<float, 9> shift{};
  std::array<float, 81> j{};
  for (int a = 1; a <= 8; ++a) {
    shift[static_cast<size_t>(a)] = 100.0f + 37.0f * static_cast<float>(a % 5) + 3.0f * a;
    for (int b = a + 1; b <= 8; ++b) {
      const float J = static_cast<float>((a * 7 + b * 3) % 13) - 6.0f;
      j[static_cast<size_t>(a + 9 * b)] = J;
      j[static_cast<size_t>(b + 9 * a)] = J * 0.5f;
    }
  }
  std::vector<float> freq(kNSpinMaxLines + 1);
  std::vector<float> intensity(kNSpinMaxLines + 1);
  // Room for 50 lines too, so that the cut at the limit is on the road.
  for (size_t room : {freq.size(), size_t{51}}) {
    for (int n = 2; n <= 8; ++n) {
      const std::span<float> f(freq.data(), room);
      const std::span<float> i(intensity.data(), room);
      NSpinAnalyse(shift, j, n, 0.01f, 0, 1000, f, i);
      const std::int64_t before = AllocationCount();
      for (int again = 0; again < 3; ++again) NSpinAnalyse(shift, j, n, 0.01f, 0, 1000, f, i);
      EXPECT_EQ(AllocationCount() - before, 0)
          << n << " spins, room " << room << ", " << EngineThreads() << " threads";
    }
  }
}

}  // namespace
