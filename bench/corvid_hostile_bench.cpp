// Each hostile picture of the tests' table (fills, curves, clips, text, with honest pictures
// beside them) converted once: the CPU time beside the units of work the conversion charged,
// so that the budget's scale (about a second for the whole budget) can be seen to hold for
// every kind of work, the allocations it made and the most bytes it held at once. Then long
// labels laid out with line breaking, as a drawing file may bring them.
// One row alone (for its CPU seconds and peak memory from outside):
//   bench_corvid_hostile --benchmark_filter='font-thrashing WMF, 30 000'
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "drawlib/drawlib_init.h"
#include "drawlib/pardata.h"
#include "drawlib/text/glyph_tables.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/text_fonts.h"
#include "gifconv/encoder_state.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/gifconv/hostile_pictures.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/hostile_text_files.h"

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
  const std::string picture = row->file();
  WriteAll(path, picture);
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
  state.counters["budget%"] = 100.0 * double(answer.work) / double(kConversionWorkLimit);
  state.counters["bytes"] = double(picture.size());
  state.counters["peak_MB"] = double(AllocationPeak() - before) / (1 << 20);
  std::remove(path.c_str());
  std::remove(gif.c_str());
}

// A label in the built-in font, laid out with line breaking at 40 mm.
void LayOut(benchmark::State& state, const std::string& text) {
  DrawLibReset();
  PardataBuild();
  // Every glyph 100 units wide: no program data file needed.
  SetGlyphEntrySource([](int16_t) { return std::string("\x64\x00UC", 4); });
  StylesInit(-1);
  size_t laidOut = 0;
  AllocationPeakReset();
  const int64_t before = AllocatedBytes();
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) {
    std::string work = text;
    StepBoxRec box;
    int16_t changed = 0;
    LabelAttrStack(nullptr, "O = 0 LL= 40 ", 2);
    LabelLayout(nullptr, 'T', work, changed, box, kLayoutBreakLines);
    LabelAttrStack(nullptr, "", 4);
    laidOut = work.size();
  }
  state.counters["cpu_s"] = ProcessCpuSeconds() - cpu;
  state.counters["bytes"] = double(text.size());
  state.counters["laid out"] = double(laidOut);
  state.counters["peak_MB"] = double(AllocationPeak() - before) / (1 << 20);
  DrawLibReset();
}

void LongLabel(benchmark::State& state) { LayOut(state, LongLabelText(size_t(state.range(0)))); }

// Braces that never close, each measured as a character.
void UnclosedBraces(benchmark::State& state) {
  LayOut(state, std::string(size_t(state.range(0)), '{'));
}

const bool registered = [] {
  for (const HostileRow& row : HostileRows())
    benchmark::RegisterBenchmark(row.name, Convert, &row)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

}  // namespace

BENCHMARK(LongLabel)->Arg(1 << 20)->Arg(4 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UnclosedBraces)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
