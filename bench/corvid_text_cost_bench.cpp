// What text costs: CORVID32 converting pictures that are nothing but text (eight fonts selected
// in turn, one letter each, as a placeable WMF and as an EMF), each benchmark one conversion,
// with the work units the conversion charged beside its CPU time, so that the budget's scale
// can be seen to hold for text as for fills, with honest labels beside them; and long labels
// laid out with line breaking.
// One row alone (for its CPU seconds and peak memory from outside):
//   bench_corvid_text_cost --benchmark_filter=WmfFonts/30000
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "drawlib/drawlib_init.h"
#include "drawlib/pardata.h"
#include "drawlib/text/glyph_tables.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/text_fonts.h"
#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "tests/support/hostile_text_files.h"

namespace {

std::string Scratch(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("corvid-text-bench-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

void Convert(benchmark::State& state, const std::string& picture) {
  const std::string in = Scratch("in"), gif = Scratch("out.gif");
  std::ofstream(in, std::ios::binary) << picture;
  int32_t result = 0;
  for (auto _ : state) result = Corvid(in.c_str(), gif.c_str(), 100, 100);
  const ConversionCost cost = LastConversionCost();
  state.counters["result"] = result;
  state.counters["units"] = double(cost.work);
  state.counters["budget%"] = 100.0 * double(cost.work) / double(kConversionWorkLimit);
  state.counters["bytes"] = double(picture.size());
  std::filesystem::remove(in);
  std::filesystem::remove(gif);
}

void BM_WmfFonts(benchmark::State& state) {
  Convert(state, FontThrashingWmf(size_t(state.range(0))));
}

void BM_EmfFonts(benchmark::State& state) {
  Convert(state, FontThrashingEmf(size_t(state.range(0))));
}

// Honest text beside them: two fonts, short labels.
void BM_Labels(benchmark::State& state) { Convert(state, LabelledWmf(int(state.range(0)))); }

// A label in the built-in font, laid out with line breaking at 40 mm.
void LayOut(benchmark::State& state, const std::string& text) {
  DrawLibReset();
  PardataBuild();
  // Every glyph 100 units wide: no program data file needed.
  SetGlyphEntrySource([](int16_t) { return std::string("\x64\x00UC", 4); });
  StylesInit(-1);
  size_t laidOut = 0;
  for (auto _ : state) {
    std::string work = text;
    StepBoxRec box;
    int16_t changed = 0;
    LabelAttrStack(nullptr, "O = 0 LL= 40 ", 2);
    LabelLayout(nullptr, 'T', work, changed, box, kLayoutBreakLines);
    LabelAttrStack(nullptr, "", 4);
    laidOut = work.size();
  }
  state.counters["bytes"] = double(text.size());
  state.counters["laid out"] = double(laidOut);
  DrawLibReset();
}

void BM_LongLabel(benchmark::State& state) { LayOut(state, LongLabelText(size_t(state.range(0)))); }

// Braces that never close, each measured as a character.
void BM_UnclosedBraces(benchmark::State& state) {
  LayOut(state, std::string(size_t(state.range(0)), '{'));
}

}  // namespace

BENCHMARK(BM_WmfFonts)->Arg(30000)->Arg(120000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmfFonts)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLabel)->Arg(1 << 20)->Arg(4 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnclosedBraces)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
