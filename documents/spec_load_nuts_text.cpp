// NUTS text files, type 3: a text header of "##key = value" parts, the data marker Ctrl-Z, then
// pairs of 8 bytes whose first 4 bytes, a Single, are the value, the first pair the highest
// point.
#include <algorithm>

#include "documents/spec_load_common.h"
#include "documents/spec_loaders.h"
#include "drawlib/util/error_location.h"
#include "engine/mainwin_services.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/strings.h"
#include "platform/msgbox.h"
#include "platform/runtime_text.h"

namespace {

// The Ctrl-Z must fall within this many leading bytes; a longer header is refused.
constexpr std::size_t kMarkerSearch = 10000;
constexpr char kDataMarker = 26;
const std::string kTitle = "Load NUTS NMR File";
const std::string kMultiDimensional =
    "ZEF can only handle 1D spectra. This file contains multi-dimensional data.";

std::string Trimmed(std::string text) { return TrimNul(text, 0); }

// Removes only CR. HeaderText has already turned every LF into CR, so this takes every line break
// out of a value.
std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// The header text: its first 2 characters dropped, LF made CR, CR CR made CR, upper case.
std::string HeaderText(const std::string& bytes, std::size_t marker) {
  // A marker at offset 2 or less leaves the header empty, so no key is read. For example, a marker
  // at 100 keeps characters 2 to 99.
  std::string text = marker > 2 ? bytes.substr(2, marker - 2) : std::string();
  std::replace(text.begin(), text.end(), '\n', '\r');
  // CRLF endings, made CR CR by the line before, become a single CR.
  text = ReplaceAll(text, "\r\r", "\r");
  // Upper case lets the keys below match whatever case the file uses; titles and dates are
  // therefore shown in upper case too.
  return UCase(text);
}

}  // namespace

int16_t LoadSpectrumNUTST3(const std::string& fileName, SpecRec& rec, std::vector<float>& raw) {
  ErrorLocation = 6111;
  const WaitPointer pointer;
  std::optional<SpecFileBytes> file = SpecLoadRead(fileName, kTitle);
  if (!file) return 0;
  const std::string& bytes = file->bytes();
  // The marker is the offset of the first Ctrl-Z within the searched bytes; the data pairs begin
  // right after it.
  const std::size_t marker =
      bytes.substr(0, std::min(kMarkerSearch, bytes.size())).find(kDataMarker);
  if (marker == std::string::npos) {
    MsgBox("LoadSpectrumNUTST3 Error. No Data marker (c-Z) found in first 10,000 bytes.");
    return 0;
  }

  std::string header = HeaderText(bytes, marker);
  std::string title, date;
  double points = 0;
  // The loop runs until GetToken has consumed the header, one "##" part per pass.
  while (!header.empty()) {
    std::string part = GetToken(header, "##");
    if (Trimmed(part).empty()) continue;
    std::string value = part;
    // The key is the text before the first "=", and the value is the rest; both are trimmed.
    const std::string key = Trimmed(GetToken(value, "="));
    value = Trimmed(value);
    // Either key sets the frequency; if both occur, the later one in the file wins.
    if (key == ".OBSERVE FREQUENCY" || key == "$FREQUENCY") {
      rec.MHz = ValPoint(value);
    } else if (key == "TITLE") {
      title = WithoutLineBreaks(value);
    } else if (key == "$DATE") {
      date = WithoutLineBreaks(value);
    } else if (key == "$POINTS") {
      // The value may hold two counts, such as "8192, 1": the first is the point count. A second
      // count above 1.1, such as "512, 256", marks 2D data and is refused.
      std::string second = value;
      points = ValPoint(GetToken(second, ","));
      if (ValPoint(second) > 1.1f) {
        MsgBox(kMultiDimensional);
        return 0;
      }
    } else if (key == "$SWEEP_WIDTH") {
      rec.WdthHz = rec.ImpWdthHz = ValPoint(value);
      // A sweep width also puts the start and the display offset at 0 Hz.
      rec.StartHz = rec.DispOffHz = 0;
    } else if (key == "$FREQ_OFFSET") {
      rec.Ref = ValPoint(value);
    } else if (key == "$TOTAL_LB") {
      rec.LineBroadHz = ValPoint(value);
    }
  }

  const std::size_t pairs = file->RecordsFrom(marker + 1, 8, 4);
  // The count was parsed as a double, so it must be finite, whole and below 2e9 before it is cast.
  // If not, the load is refused with `why` still empty.
  const bool whole = std::isfinite(points) && points == std::floor(points) && points < 2e9;
  std::string why;
  if (!whole || !SpecHeaderSound(rec, static_cast<int64_t>(whole ? points : 0), pairs, &why))
    return SpecLoadRefuse(fileName, kTitle, why);
  rec.NumPts = rec.ImpNumPts = static_cast<int32_t>(points);
  // For example, an offset of 5000 Hz with a 4000 Hz width gives Ref 3000.
  rec.Ref -= rec.WdthHz / 2;
  // For example, 4000 Hz over 8192 points gives about 0.488 Hz per point.
  rec.HzPerPt = rec.WdthHz / static_cast<float>(rec.NumPts);
  // `points` values, from the top index down to 1.
  float bad = 0;
  // At most NumPts pairs are read, even when the file holds more.
  if (!SpecStoreDownwards(
          raw, rec.NumPts, std::min<std::size_t>(pairs, rec.NumPts),
          [&](std::size_t i) { return file->Single(marker + 1 + 8 * i); }, &bad))
    return SpecLoadRefuse(fileName, kTitle, SpecValueRefusal(bad));

  // A title shorter than 3 characters falls back to the generic name.
  rec.Strings[0] = title.size() >= 3 ? "M > " + MarkupEscape(title)
                                     : "M > Nuts Type 3 NMR Spectrum{/}" + MarkupEscape(fileName);
  rec.Strings[2] = "F > " + fileName;
  // Set even when no date was found, giving just "L > ".
  rec.Strings[3] = "L > " + MarkupEscape(date);
  ErrorLocation = 6112;
  return -1;
}
