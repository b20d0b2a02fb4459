// Text measured once per font and size within a conversion (what keeps a picture of many
// texts cheap): what is kept places and advances text as gd's fresh measurements do.
#include <gtest/gtest.h>

#include <string>

#include "gifconv/corvid32.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kAlignCenterBaseline = 6 | 24;

}  // namespace

// A text's measurements come from what the conversion kept of an earlier text in the same font
// and size, or from gd afresh: the text lands in the same place either way (a centred text is
// placed by its measured width).
TEST(KeptTextMeasurements, PlaceTextAsFreshOnesDo) {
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
TEST(KeptTextMeasurements, OneLetterAdvancesTheCurrentPositionByItsWidth) {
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
