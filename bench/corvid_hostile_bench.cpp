// Each hostile picture of the tests' table converted once per iteration: the CPU time beside the
// units of work the conversion charged, so that the budget's scale (about a second for the whole
// budget) can be seen to hold for every kind of work, the allocations it made and the most
// bytes it held at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "tests/gifconv/gif_helpers.h"
#include "tests/gifconv/hostile_pictures.h"
#include "tests/support/allocation_counter.h"

namespace {

std::string TempPath(const std::string& name) {
  return "/tmp/kavo_bench_corvid_hostile_" + std::to_string(::getpid()) + "_" + name;
}

// The process's CPU time: the conversion may run on a thread of its own.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Convert(benchmark::State& state, const HostileRow* row) {
  const std::string path = TempPath("in"), gif = TempPath("out.gif");
  WriteAll(path, row->file());
  HostileAnswer answer;
  AllocationPeakReset();
  const int64_t before = AllocatedBytes();
  const int64_t allocations = AllocationCount();
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) answer = ConvertHostile(*row, path, gif);
  state.counters["cpu_s"] = ProcessCpuSeconds() - cpu;
  state.counters["allocations"] = double(AllocationCount() - allocations);
  state.counters["result"] = answer.result;
  state.counters["units"] = double(answer.work);
  state.counters["peak_MB"] = double(AllocationPeak() - before) / (1 << 20);
  std::remove(path.c_str());
  std::remove(gif.c_str());
}

const bool registered = [] {
  for (const HostileRow& row : HostileRows())
    benchmark::RegisterBenchmark(row.name, Convert, &row)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

}  // namespace
