// NUTS data files (CDFF): 32-bit words; word 0 the byte-order mark 01 02 03 04, word 1 the
// data start, word 2 the dimensions, word 4 the layout variant, the header values at words
// 96..119, texts at words 205.. (or 268.. for variant 2), and complex pairs of Singles whose
// real parts are the points, the first pair the highest point.
#include "documents/spec_load_common.h"
#include "documents/spec_loaders.h"
#include "drawlib/util/error_location.h"
#include "engine/mainwin_services.h"
#include "drawlib/util/strings.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"

namespace {

// Compared with word 0 read as a Long; a file whose first word reads as any other value is refused
// before anything else is read.
constexpr int32_t kByteOrderMark = 67305985;
const std::string kTitle = "Load NUTS NMR File";

// Turns a 32-bit word index into a byte offset, e.g. word 96 gives byte 384. A negative word has
// no usable offset, so the data start is tested for that before its pairs are counted.
std::size_t WordAt(int64_t word) { return static_cast<std::size_t>(word) * 4; }

}  // namespace

int16_t LoadSpectrumNuts(const std::string& fileName, SpecRec& rec, std::vector<float>& raw) {
  ErrorLocation = 6107;
  const WaitPointer pointer;
  std::optional<SpecFileBytes> file = SpecLoadRead(fileName, kTitle);
  if (!file) return 0;
  if (file->Long(0) != kByteOrderMark) {
    MsgBox("<" + fileName + "> is not a NUTS CDFF NMR file.", vbExclamation, kTitle);
    return 0;
  }
  const int32_t dimensions = file->Long(WordAt(2));
  // Only counts above 1 are refused; 0 or a negative count passes as 1D.
  if (dimensions > 1) {
    MsgBox("ZEF can only handle 1D spectra. This file contains" + Str(dimensions) +
           "-dimensional data.");
    return 0;
  }

  // Variant 2 moves the texts to words 268 to 300 and starts the data at word 1 itself instead of
  // one word later.
  const bool variant2 = file->Long(WordAt(4)) == 2;
  std::string title, caption;
  if (!variant2) {
    title = SpecTitleJoin({file->CleanText(WordAt(205), 40), file->CleanText(WordAt(218), 40),
                           file->CleanText(WordAt(228), 32)});
    caption = file->CleanText(WordAt(236), 84);
  } else {
    title = SpecTitleJoin({file->CleanText(WordAt(284), 32), file->CleanText(WordAt(292), 32),
                           file->CleanText(WordAt(268), 32), file->CleanText(WordAt(276), 32)});
    caption = file->CleanText(WordAt(300), 128);
  }

  // Kept 64-bit so SpecHeaderSound judges the raw count before it is narrowed to int32.
  const int64_t points = file->Long(WordAt(96));
  rec.WdthHz = rec.ImpWdthHz = file->Single(WordAt(112));
  rec.MHz = file->Single(WordAt(113));
  rec.Ref = file->Single(WordAt(115));
  rec.LineBroadHz = file->Single(WordAt(119));
  // Word 99 equal to 3 turns on ppm display; any other value leaves the flags as they were.
  if (file->Long(WordAt(99)) == 3) rec.Flags |= kSpecFlagPpm;

  // Word 1 gives the data start in words. For example, a value of 128 gives byte 512 for variant 2
  // and byte 516 otherwise. Widening first keeps the added 1 from overflowing.
  const int64_t firstWord = int64_t(file->Long(WordAt(1))) + (variant2 ? 0 : 1);
  const std::size_t pairs =
      firstWord < 0 ? 0 : file->RecordsFrom(WordAt(firstWord), 8, 4);
  std::string why;
  if (!SpecHeaderSound(rec, points, pairs, &why)) return SpecLoadRefuse(fileName, kTitle, why);
  rec.NumPts = rec.ImpNumPts = static_cast<int32_t>(points);
  const std::size_t first = WordAt(firstWord);
  float bad = 0;
  // Pair i's real part lies at first + 8 * i. On a refused value, `bad` receives it so the message
  // can name it.
  if (!SpecStoreDownwards(
          raw, rec.NumPts, pairs, [&](std::size_t i) { return file->Single(first + 8 * i); }, &bad))
    return SpecLoadRefuse(fileName, kTitle, SpecValueRefusal(bad));

  // Without a caption, the generic name with the escaped file name is shown.
  rec.Strings[0] = caption.empty() ? "M > Nuts Type 1/2 NMR Spectrum{/}" + MarkupEscape(fileName)
                                   : "M > " + MarkupEscape(caption);
  rec.Strings[2] = "F > " + fileName;
  // An empty title leaves Strings[3] as it was before this loader ran.
  if (!title.empty()) rec.Strings[3] = "L > " + title;
  ErrorLocation = 6108;
  // -1 reports success; the caller treats any non-zero result as loaded.
  return -1;
}
