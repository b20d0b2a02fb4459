// Loading a spectrum file of any known format: type detection, the loader of the format, the
// spectrometer frequency asked for when the file has none, and the previous spectrum restored
// when the load fails.
#include <cmath>

#include "documents/file_type.h"
#include "documents/spec_loaders.h"
#include "documents/spec_packet.h"
#include "documents/spec_scale.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/numbers.h"
#include "platform/msgbox.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"

void SpecReset(SpecRec& rec) {
  rec.IntegCount = 0;
  rec.InsetCount = 0;
  rec.AnnotCount = 0;
  rec.VertMult = 1.0f;
  rec.ResetMark = 18000;
  rec.yMult = 12000.0f;
  const int16_t flags = static_cast<int16_t>(SpecDefaultFlags() & ~kSpecFlagCurrentLayout);
  rec.Flags = flags != 0 ? flags : 127;
  rec.Strings = {"", "M > ppm", "", ""};
}

namespace {

int16_t RunLoader(int16_t type, const std::string& fileName, SpecRec& rec,
                  std::vector<float>& raw) {
  switch (type) {
    case kFileLybrics: return LoadSpectrumLybrics(fileName, rec, raw);
    case kFileNuts: return LoadSpectrumNuts(fileName, rec, raw);
    case kFileJcamp: return LoadSpectrumNUTST3(fileName, rec, raw);
    case kFileTecmag: return LoadSpectrumTECMAG(fileName, rec, raw);
    default: return 0;
  }
}

// The frequencies a typed answer may give, in MHz (the layout dialog's range).
constexpr double kLowestMHz = 1;
constexpr double kHighestMHz = 1000;

// Asks for the spectrometer frequency until the answer lies from 1 to 1000 MHz; an empty answer
// gives up. True when the record then holds the answer; a refused answer never reaches it.
bool AskForMHz(SpecRec& rec) {
  std::string prompt =
      "There has been an error in the NMR spectrum file being loaded: Spectrum MHz is zero. "
      "Type the correct value for MHz.";
  for (;;) {
    const std::string answer = InputBox(prompt, "Error in ZEF1NMRFile.LoadSpectrumFile", "");
    if (answer.empty()) return false;
    const double mhz = Val(CommaToPoint(answer));
    if (mhz >= kLowestMHz && mhz <= kHighestMHz) {
      rec.MHz = static_cast<float>(mhz);
      return true;
    }
    prompt = "The frequency must be from 1 to 1000 MHz. Type the correct value for MHz.";
  }
}

}  // namespace

int16_t LoadSpectrumFile(const std::string& fileName, SpecRec& rec, std::vector<float>& raw) {
  ErrorLocation = 6103;
  std::string message;
  const int16_t type = FileTypeDetect(fileName, message);
  const bool loadable = type == kFileLybrics || type == kFileNuts || type == kFileJcamp ||
                        type == kFileTecmag;
  if (!loadable) {
    // A metafile without a drawing, and every other kind, loads nothing.
    MsgBox(message.empty() ? "<" + fileName + "> is not an NMR spectrum file." : message);
    ErrorLocation = 6104;
    return 0;
  }

  // A load that fails, is given up or throws (out of memory) leaves the record and the raw
  // data exactly as they were.
  StateSnapshot before;
  before.Keep("the spectrum record", rec).Keep("its raw data", raw);
  int16_t result = 0;
  try {
    SpecReset(rec);
    result = RunLoader(type, fileName, rec, raw);
    if (result != 0 && !(std::isfinite(rec.MHz) && rec.MHz >= 1) && !AskForMHz(rec)) result = 0;
  } catch (...) {
    before.PutBack();
    throw;
  }
  if (result != 0) {
    if (rec.DispWdthHz < 1) rec.DispWdthHz = rec.WdthHz;
    SpecHzPerTenth(rec);
    SpecAxisUnit(rec, 0);
  } else {
    before.PutBack();
  }
  ErrorLocation = 6104;
  return result;
}
