#include "documents/spec_load_common.h"

#include "documents/spec_loaders.h"
#include "drawlib/util/strings.h"
#include "platform/atomic_file.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {
int32_t gLowestLoaded = 0;
}  // namespace

void SpecNoteLowestLoaded(int32_t index) { gLowestLoaded = index; }

int32_t SpecLowestLoaded() { return gLowestLoaded; }

std::optional<SpecFileBytes> SpecLoadRead(const std::string& fileName, const std::string& title) {
  bool tooLarge = false;
  std::optional<std::string> bytes = ReadFileBytes(fileName, kMaxSpectrumFileBytes, &tooLarge);
  if (!bytes) {
    MsgBox("<" + fileName + (tooLarge ? "> is larger than 32 MB, more than any NMR spectrum "
                                        "file holds; it is not loaded."
                                      : "> could not be read."),
           vbExclamation, title);
    return std::nullopt;
  }
  return SpecFileBytes(std::move(*bytes));
}

int16_t SpecLoadRefuse(const std::string& fileName, const std::string& title,
                       const std::string& why) {
  MsgBox(
      "<" + fileName + "> is damaged and cannot be loaded" + (why.empty() ? "" : ": " + why) + ".",
      vbExclamation, title);
  return 0;
}

namespace {

// A refused value in words: "3E+38" + unit, "infinity" + unit, or "that is not a number".
std::string ValueWords(float value, const char* unit) {
  if (std::isnan(value)) return "that is not a number";
  if (std::isinf(value)) return std::string("of ") + (value < 0 ? "-infinity" : "infinity") + unit;
  return "of " + Trim(Str(value)) + unit;
}

// The words naming a header value that is refused: "it gives a sweep width of 3E+38 Hz".
std::string Gives(const char* what, float value, const char* unit) {
  return std::string("it gives ") + what + " " + ValueWords(value, unit);
}

// The bounds are compared as the 32-bit values the file holds: a value written as the bound
// itself (0.01 Hz, 1E+30) lies on it, not just beside it.
bool Within(float value, double limit) {
  return std::isfinite(value) && std::fabs(value) <= static_cast<float>(limit);
}

}  // namespace

bool SpecHeaderSound(const SpecRec& rec, int64_t points, std::size_t valuesPresent,
                     std::string* why) {
  std::string reason;
  if (points < 1 || static_cast<uint64_t>(points) > valuesPresent) {
    // The file's own fault without one value to name: fewer values than it announces.
  } else if (!std::isfinite(rec.WdthHz) || rec.WdthHz < static_cast<float>(kMinSweepHz) ||
             rec.WdthHz > static_cast<float>(kMaxSweepHz)) {
    reason = Gives("a sweep width", rec.WdthHz, " Hz");
  } else if (!Within(rec.MHz, kMaxSpectrometerMHz)) {
    reason = Gives("a spectrometer frequency", rec.MHz, " MHz");
  } else if (!Within(rec.Ref, kMaxHeaderHz)) {
    reason = Gives("a reference", rec.Ref, " Hz");
  } else if (!Within(rec.LineBroadHz, kMaxHeaderHz)) {
    reason = Gives("a line broadening", rec.LineBroadHz, " Hz");
  } else {
    return true;
  }
  if (why) *why = reason;
  return false;
}

std::string SpecValueRefusal(float value) { return "it holds a value " + ValueWords(value, ""); }

std::string SpecTitleJoin(const std::vector<std::string>& parts) {
  std::string title;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!title.empty()) title += "{/}";
    title += MarkupEscape(part);
  }
  return title;
}

