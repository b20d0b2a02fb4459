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

// The words naming a header value that is refused: "it gives a sweep width of 3E+38 Hz" (none
// for a value that is no number at all).
std::string Gives(const char* what, float value, const char* unit) {
  if (!std::isfinite(value)) return {};
  return std::string("it gives ") + what + " of " + Trim(Str(value)) + unit;
}

bool Within(float value, double limit) {
  return std::isfinite(value) && std::fabs(double(value)) <= limit;
}

}  // namespace

bool SpecHeaderSound(const SpecRec& rec, int64_t points, std::size_t valuesPresent,
                     std::string* why) {
  std::string reason;
  if (points < 1 || static_cast<uint64_t>(points) > valuesPresent) {
    // The file's own fault without one value to name: fewer values than it announces.
  } else if (!std::isfinite(rec.WdthHz) || rec.WdthHz < kMinSweepHz || rec.WdthHz > kMaxSweepHz) {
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

std::string SpecValueRefusal(float value) {
  if (!std::isfinite(value)) return {};
  return "it holds a value of " + Trim(Str(value));
}

std::string SpecTitleJoin(const std::vector<std::string>& parts) {
  std::string title;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!title.empty()) title += "{/}";
    title += MarkupEscape(part);
  }
  return title;
}

