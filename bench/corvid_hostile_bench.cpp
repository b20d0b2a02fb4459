// Each hostile picture of the tests' table (fills, curves, clips, text, with honest pictures
// beside them) converted once: the CPU time beside the units of work the conversion charged,
// so that the budget's scale (about a second for the whole budget) can be seen to hold for
// every kind of work, the allocations it made and the most bytes it held at once. Then long
// labels, as a drawing file may bring them: laid out with line breaking, and drawn whole on
// one line (no glyph widths, as without the program data file) into a metafile and as
// PostScript, with a named font and with the built-in one.
// One row alone (for its CPU seconds and peak memory from outside):
//   bench_corvid_hostile --benchmark_filter='font-thrashing WMF, 30 000'
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "tests/support/image_target.h"
#include "drawlib/device/world_window.h"
#include "drawlib/drawlib_init.h"
#include "drawlib/pardata.h"
#include "drawlib/ps_interface.h"
#include "drawlib/text/glyph_tables.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_draw.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/text_fonts.h"
#include "gifconv/encoder_state.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/recording_device.h"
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

// The label procedures' text kept as the PostScript writer keeps it, in one buffer.
class BufferPostScript : public PostScriptWriter {
 public:
  void PSAppend(const std::string& text) override { buffer += text; }
  void PSXY(int16_t, int32_t, int32_t, int32_t x2, int32_t y2) override {
    buffer += " " + std::to_string(x2) + " " + std::to_string(y2) + " m";
  }
  void PSPolyline(float, float, int16_t) override {}
  void PSColor(uint32_t) override {}
  void PSLineWidth(int16_t) override {}
  void PSDirection(float) override {}
  void PSFont(const std::string&, float, float, int16_t) override {}
  void PSBoldToggle(bool, int16_t) override {}
  void PSItalicToggle(bool, int16_t) override {}
  void PSCharTableInit(float, std::vector<int16_t>&, std::vector<std::string>&) override {}
  std::string buffer;
};

// Into a metafile without a measuring device (every width 0: the label is one line) or with
// one (each character measured, lines broken at 800 mm of letters 0.02 mm high), or as
// PostScript.
enum class LabelRoad { kMetafile, kMeasuredMetafile, kPostScript };

// One LabelDraw of the label (font `font`) into an enhanced metafile or as PostScript.
void Draw(benchmark::State& state, LabelRoad road, int font, const std::string& text) {
  DrawLibReset();
  PardataBuild();
  SetGlyphEntrySource([](int16_t) { return std::string(); });
  StylesInit(-1);
  ImageTarget target(1200, 900);
  OutputTarget = &target;
  SetWorldWindow(&target, 0, -9000, 12000, 0);
  BufferPostScript ps;
  SetPostScriptWriter(&ps);
  OutputFlags = road == LabelRoad::kPostScript ? kOutputPostScript
                                               : uint16_t(kOutputMetafile | kOutputEnhanced | kOutputGdi);
  const std::string style = road == LabelRoad::kMeasuredMetafile ? " H = 0.2 R = 0.1 LL= 800" : "";
  const std::string label = "T O = " + std::to_string(font) + style + " > " + text;
  // A fixed cell for each character; the font set for each measurement is not logged.
  class CellMeasure : public RecordingDevice {
    void SetFont(const GdiFont& f) override { font = f; }
  } measure;
  size_t written = 0;
  AllocationPeakReset();
  const int64_t before = AllocatedBytes();
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) {
    EmfHeaderInfo info;
    EmfWriter emf(road == LabelRoad::kMeasuredMetafile ? &measure : nullptr, info);
    LabelAttrReset(&emf);
    StepBoxRec box;
    LabelDraw(&emf, 1, 0xFFFF, label, box, StepData{}, 100, -100, 3);
    FontSetAPI(&emf, 0);
    written = road == LabelRoad::kPostScript ? ps.buffer.size() : emf.Finish().size();
    ps.buffer.clear();
  }
  state.counters["cpu_s"] = ProcessCpuSeconds() - cpu;
  state.counters["bytes"] = double(text.size());
  state.counters["written"] = double(written);
  state.counters["peak_MB"] = double(AllocationPeak() - before) / (1 << 20);
  SetPostScriptWriter(nullptr);
  DrawLibReset();
}

std::string Repeated(const std::string& piece, size_t bytes) {
  std::string t;
  t.reserve(bytes + piece.size());
  while (t.size() < bytes) t += piece;
  return t;
}

const bool registered = [] {
  const size_t mb = size_t(1) << 20;
  struct Text {
    const char* name;
    std::string text;
  };
  static const Text texts[] = {{"256 KB of {", std::string(mb / 4, '{')},
                               {"1 MB of {x ", Repeated("{x ", mb)},
                               {"4 MB of {", std::string(4 * mb, '{')},
                               {"4 MB of words", LongLabelText(4 * mb)}};
  struct Road {
    const char* name;
    LabelRoad road;
    int font;
  };
  static const Road roads[] = {{"label into a metafile, named font: ", LabelRoad::kMetafile, 3},
                               {"label into a metafile, measured: ", LabelRoad::kMeasuredMetafile, 3},
                               {"label as PostScript, named font: ", LabelRoad::kPostScript, 3},
                               {"label as PostScript, built-in font: ", LabelRoad::kPostScript, 0}};
  for (const Text& t : texts)
    for (const Road& r : roads)
      benchmark::RegisterBenchmark((std::string(r.name) + t.name).c_str(),
                                   [&t, &r](benchmark::State& s) { Draw(s, r.road, r.font, t.text); })
          ->Unit(benchmark::kMillisecond)->Iterations(1);
  return true;
}();

const bool registeredRows = [] {
  for (const HostileRow& row : HostileRows())
    benchmark::RegisterBenchmark(row.name, Convert, &row)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

}  // namespace

BENCHMARK(LongLabel)->Arg(1 << 20)->Arg(4 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UnclosedBraces)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
