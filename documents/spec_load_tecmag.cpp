// TecMag files: a 1352-byte header record ("TNT1.003TMAG", the point counts, frequency,
// reference and half sweep width as Doubles, title texts), data pairs of 8 bytes from byte 1056
// whose first 4 bytes, a Single, are the value, the first pair the highest point.
#include <cmath>
#include <limits>

#include "documents/spec_load_common.h"
#include "documents/spec_loaders.h"
#include "drawlib/util/error_location.h"
#include "engine/mainwin_services.h"
#include "drawlib/util/strings.h"
#include "platform/msgbox.h"

namespace {

constexpr std::size_t kHeaderBytes = 1352;
constexpr std::size_t kDataStart = 1056;
const std::string kMagic = "TNT1.003TMAG";
const std::string kTitle = "Load TecMag NMR File";

// A Double as a Single; one too large for it becomes an infinity of its sign, and a NaN stays
// a NaN, so that the header check refuses it naming what the file holds.
float ToSingle(double v) {
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(v) > std::numeric_limits<float>::max())
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(v));
  return static_cast<float>(v);
}

}  // namespace

int16_t LoadSpectrumTECMAG(const std::string& fileName, SpecRec& rec, std::vector<float>& raw) {
  ErrorLocation = 6109;
  const WaitPointer pointer;
  std::optional<SpecFileBytes> file = SpecLoadRead(fileName, kTitle);
  if (!file) return 0;
  const SpecFileBytes header(file->Text(0, kHeaderBytes));
  if (header.Text(0, kMagic.size()) != kMagic) {
    MsgBox("<" + fileName + "> is not a TecMag NMR file.", vbExclamation, kTitle);
    return 0;
  }
  if (header.Long(24) >= 2) {
    MsgBox("ZEF can only handle 1D spectra. This file contains multi-dimensional data.");
    return 0;
  }

  const int64_t points = header.Long(20);
  const double r = header.Double(200), w = header.Double(260);
  rec.WdthHz = rec.ImpWdthHz = ToSingle(2 * w);
  rec.MHz = ToSingle(header.Double(104));
  rec.StartHz = rec.DispOffHz = 0;
  rec.Ref = ToSingle(-r - w);
  const std::size_t pairs = file->RecordsFrom(kDataStart, 8, 4);
  std::string why;
  if (!SpecHeaderSound(rec, points, pairs, &why)) return SpecLoadRefuse(fileName, kTitle, why);
  rec.NumPts = rec.ImpNumPts = static_cast<int32_t>(points);
  float bad = 0;
  if (!SpecStoreDownwards(
          raw, rec.NumPts, pairs, [&](std::size_t i) { return file->Single(kDataStart + 8 * i); },
          &bad))
    return SpecLoadRefuse(fileName, kTitle, SpecValueRefusal(bad));

  const std::string title =
      SpecTitleJoin({header.CleanText(0, 12), header.CleanText(896, 32),
                     header.CleanText(928, 16), header.CleanText(1308, 16)});
  rec.Strings[0] = "M > TecMag NMR Spectrum{/}" + MarkupEscape(fileName);
  rec.Strings[2] = "F > " + fileName;
  rec.Strings[3] = "L > " + title;
  ErrorLocation = 6110;
  return -1;
}
