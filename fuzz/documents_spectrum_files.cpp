// Arbitrary bytes as each of the four experimental spectrum formats: a load either fails or
// gives 1 <= points <= the values the bytes hold, a sweep width and values within the bounds
// of a usable spectrum, and a finite mapping onto the display grid.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/spec_import.h"
#include "documents/spec_load_common.h"
#include "documents/spec_loaders.h"
#include "documents/spectrum_loader.h"
#include "engine/engine_globals.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input_file.h"
#include "fuzz/run_folder.h"
#include "fuzz/silent_boxes.h"

namespace {

using Loader = int16_t (*)(const std::string&, SpecRec&, std::vector<float>&);

// In a folder of the run's own, removed when the run ends.
const std::string& ScratchPath() {
  static const RunFolder folder;
  static const std::string path = folder.File("spectrum");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentBoxes boxes;
  SetMsgBoxHandler(&boxes);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!WriteFuzzInput(ScratchPath(), bytes)) return 0;
  const Loader loaders[] = {LoadSpectrumLybrics, LoadSpectrumNuts, LoadSpectrumNUTST3,
                            LoadSpectrumTECMAG};
  for (Loader load : loaders) {
    SpecRec rec;
    std::vector<float> raw;
    const int16_t result = load(ScratchPath(), rec, raw);
    FuzzCheck(result == -1 || result == 0, "loader result");
    if (result != -1) continue;
    FuzzCheck(rec.NumPts >= 1 && std::size_t(rec.NumPts) <= size / 4, "points within the bytes");
    FuzzCheck(raw.size() == std::size_t(rec.NumPts) + 1, "raw array 0..points");
    for (float v : raw)
      FuzzCheck(std::isfinite(v) && std::fabs(v) <= static_cast<float>(kMaxSpectrumValue), "value in bounds");
    FuzzCheck(rec.WdthHz >= static_cast<float>(kMinSweepHz) && rec.WdthHz <= static_cast<float>(kMaxSweepHz), "sweep width in bounds");
    const double perHz = double(rec.NumPts) / double(rec.WdthHz);
    std::vector<float> target;
    SpecResample(raw, target, 512, perHz, rec.DispOffHz, rec.Ref, rec.WdthHz);
    for (float v : target) FuzzCheck(std::isfinite(v), "finite resampled value");
  }
  return 0;
}
