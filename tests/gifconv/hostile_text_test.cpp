// Pictures that are all text: eight fonts selected in turn, one letter each, as a placeable WMF
// and as an EMF, would keep a conversion busy for a minute if text were charged below what gd's
// FreeType calls cost. Each is answered within the work budget and bounded memory, checked by
// the conversion's own counters and the allocation counter (not the clock), while honest text
// stays well within the budget and draws as it did.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "platform/gdi/record_decoding.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/hostile_text_files.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kAlignCenterBaseline = 6 | 24;

struct TextCase {
  const char* name;
  std::function<std::string()> file;
  int32_t result;
  uint64_t workAtLeast, workAtMost;
};

}  // namespace

TEST(HostileText, FontThrashingIsRefusedWithinTheBudgetAndHonestTextIsNot) {
  const std::vector<TextCase> cases = {
      {"font-thrashing WMF, 30 000 texts", [] { return FontThrashingWmf(30000); },
       CORVID_BAD_METAFILE, kConversionWorkLimit / 2, kConversionWorkLimit},
      {"font-thrashing WMF, 120 000 texts", [] { return FontThrashingWmf(120000); },
       CORVID_BAD_METAFILE, kConversionWorkLimit / 2, kConversionWorkLimit},
      {"font-thrashing EMF, 30 000 texts", [] { return FontThrashingEmf(30000); },
       CORVID_BAD_METAFILE, kConversionWorkLimit / 2, kConversionWorkLimit},
      // The fonts measured once: what is left is drawing, well within the budget.
      {"font-thrashing WMF, 200 texts", [] { return FontThrashingWmf(200); }, CORVID_OK, 0,
       kConversionWorkLimit / 8},
      {"two fonts, 1 000 labels", [] { return LabelledWmf(1000); }, CORVID_OK, 0,
       kConversionWorkLimit / 4},
  };
  ScratchFolder dir;
  const std::string gif = dir.File("out.gif"), path = dir.File("in");
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = c.file();
    WriteAll(path, picture);
    AllocationPeakReset();
    const int64_t before = AllocatedBytes();
    EXPECT_EQ(Corvid(path.c_str(), gif.c_str(), 100, 100), c.result);
    const ConversionCost cost = LastConversionCost();
    EXPECT_GE(cost.work, c.workAtLeast);
    EXPECT_LE(cost.work, c.workAtMost);
    // The decoded picture (half as much again while its command list grows), the file's bytes
    // once more, and a few megabytes of raster and text.
    EXPECT_LE(AllocationPeak() - before, int64_t(cost.decodedBytes) * 3 / 2 +
                                             int64_t(picture.size()) + (int64_t(16) << 20));
  }
}

// A text's measurements come from what the conversion kept of an earlier text in the same font
// and size, or from gd afresh: the text lands in the same place either way (a centred text is
// placed by its measured width).
TEST(HostileText, KeptMeasurementsPlaceTextAsFreshOnesDo) {
  auto picture = [](bool earlier) {
    WmfBuilder w;
    w.SetWindowExt(120, 60).CreateFont(-18, 0, 400, false, false, "Arial");
    w.CreateFont(-11, 0, 700, true, false, "Times New Roman").SetTextAlign(kAlignCenterBaseline);
    if (earlier) {
      // Measured outside the raster, in both fonts and sizes, before the one that shows.
      w.Select(0).TextOut(-400, -400, "Wave").Select(1).TextOut(-400, -400, "Wave");
      w.TextOut(-400, -400, "W");
    }
    w.Select(0).TextOut(60, 35, "Wave").Select(1).TextOut(60, 52, "W");
    return w.Placeable(0, 0, 120, 60, 96);
  };
  ScratchFolder dir;
  const std::string fresh = dir.File("fresh.wmf"), kept = dir.File("kept.wmf");
  WriteAll(fresh, picture(false));
  WriteAll(kept, picture(true));
  const std::string freshGif = dir.File("fresh.gif"), keptGif = dir.File("kept.gif");
  ASSERT_EQ(Corvid(fresh.c_str(), freshGif.c_str(), 100, 100), CORVID_OK);
  ASSERT_EQ(Corvid(kept.c_str(), keptGif.c_str(), 100, 100), CORVID_OK);
  const std::string expected = ReadAll(freshGif);
  EXPECT_GT(expected.size(), 100u);  // not blank: the texts drew
  EXPECT_EQ(ReadAll(keptGif), expected);
}

// A text of one letter has its width too: two letters drawn one after the other from the
// current position land where the two drawn at once do (in a fixed-pitch face whose advance
// at this size is a whole 24 pixels, so that gd draws both letters on the same pixels).
TEST(HostileText, OneLetterAdvancesTheCurrentPositionByItsWidth) {
  constexpr int kAlignUpdateCp = 1 | 24;
  auto picture = [](bool oneByOne) {
    WmfBuilder w;
    w.SetWindowExt(120, 60).CreateFont(-40, 0, 400, false, false, "Courier New");
    w.Select(0).SetTextAlign(kAlignUpdateCp).MoveTo(10, 45);
    if (oneByOne) w.TextOut(0, 0, "W").TextOut(0, 0, "W");
    else w.TextOut(0, 0, "WW");
    return w.Placeable(0, 0, 120, 60, 96);
  };
  ScratchFolder dir;
  std::string gifs[2];
  for (int oneByOne = 0; oneByOne < 2; ++oneByOne) {
    const std::string path = dir.File("in.wmf");
    WriteAll(path, picture(oneByOne != 0));
    gifs[oneByOne] = dir.File(std::to_string(oneByOne) + ".gif");
    ASSERT_EQ(Corvid(path.c_str(), gifs[oneByOne].c_str(), 100, 100), CORVID_OK);
  }
  EXPECT_EQ(ReadAll(gifs[1]), ReadAll(gifs[0]));
}
