// Journeys through the settings and the picture's geometry: the start-up spectrum across screen
// scales, and a print box that nonsense in the settings or a narrow display cannot push off the
// page, across a restart.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

// The program played its script to the end.
void ExpectPlayed(const ProgramRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(run.events.empty() || run.events.back() == "end" || run.events.back() == "close")
      << run.log;
}

// The number after "<word> " in text (0 when missing).
double NumberAfter(const std::string& text, const std::string& word) {
  const std::size_t at = text.find(word + " ");
  return at == std::string::npos ? 0 : std::stod(text.substr(at + word.size() + 1));
}

// The value of key in the section of an INI text ("" when missing).
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
  const std::size_t at = text.find("[" + section + "]\r\n");
  if (at == std::string::npos) return "";
  const std::size_t end = text.find("\r\n[", at + 1);
  const std::size_t k = text.find("\r\n" + key + "=", at);
  if (k == std::string::npos || k > end) return "";
  const std::size_t from = k + 2 + key.size() + 1;
  return text.substr(from, text.find("\r\n", from) - from);
}
double IniNumber(const std::string& text, const std::string& section, const std::string& key) {
  const std::string v = IniValue(text, section, key);
  return v.empty() ? -1 : std::stod(v);
}

// The height of an EPS file's bounding box in points (-1 without one).
double EpsHeight(const std::string& path) {
  std::istringstream in(ReadFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("%%BoundingBox:", 0) != 0) continue;
    std::istringstream box(line.substr(14));
    double llx = 0, lly = 0, urx = 0, ury = 0;
    box >> llx >> lly >> urx >> ury;
    return ury - lly;
  }
  return -1;
}

const std::vector<std::string> kExportEps = {
    "menu Export \"Image WMF/EMF/GIF/BMP\"", "click \"Encapsulated PostScript (EPS)\"",
    "click \"Disk File\"", "click OK"};

}  // namespace

// One settings folder started on a 1920 x 1080 screen at 100 %, 150 %, 200 % and 100 % again: each
// start restores the default group's item saved at the first, and its spectrum stands inside
// the picture at the same share of the picture's height.
TEST(Journeys, TheStartUpSpectrumFitsAtEveryScreenScale) {
  ProgramFolder folder("screen-scales");
  double firstShare = 0;
  for (const char* scale : {"1", "1.5", "2", "1"}) {
    SCOPED_TRACE(scale);
    const ProgramRun run = folder.Run(
        {"dump start", "close"},
        {std::string("QT_QPA_PLATFORM=offscreen:configfile=") + KAVO_HD_SCREEN,
         std::string("QT_SCALE_FACTOR=") + scale});
    ExpectPlayed(run);
    const std::string height = run.Get("start", "height");
    const double picture = NumberAfter("height " + height, "height");
    const double baseline = NumberAfter(height, "baseline");
    const double tallest = NumberAfter(run.Get("start", "trace"), "max");
    ASSERT_GT(picture, 0) << run.log;
    EXPECT_LT(tallest, baseline - 0.05 * picture) << height;
    EXPECT_GT(tallest, 0.3 * baseline) << height;
    if (firstShare == 0) firstShare = tallest / picture;
    EXPECT_NEAR(tallest / picture, firstShare, 0.02);
  }
}

// Settings with a box width of 0 and a frequency of NaN, then "Display Width" of 200 points and
// an item saved: the EPS export works and fits the page, the close says once which settings
// were replaced, and neither the settings nor the group keep a box taller than the paper or the
// nonsense; after a restart the restored item exports onto the page and nothing is said.
TEST(Journeys, NonsenseSettingsAndANarrowDisplayKeepThePrintBoxOnThePage) {
  ProgramFolder folder("print-box-page");
  WriteFile(folder.Bin("KAVO71.ini"), "[KavoConfiguration]\r\nPrintBoxWidth=0\r\nDefault MHz=NaN\r\n");
  std::vector<std::string> script = {"menu Options \"Display Width*\"", "input 200",
                                     "menu SimSave 2.", "input narrow"};
  script.insert(script.end(), kExportEps.begin(), kExportEps.end());
  script.insert(script.end(), {"file " + folder.Work("narrow.eps"), "close", "answer OK"});
  const ProgramRun first = folder.Run(script);
  ExpectPlayed(first);
  const std::vector<std::string> boxes = first.Events("box: ");
  ASSERT_EQ(boxes.size(), 1u) << first.log;
  EXPECT_NE(boxes[0].find("PrintBoxWidth=0 is not a number from"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Default MHz=NaN is not a number from"), std::string::npos) << boxes[0];
  const double letterHeightPt = 11 * 72, letterHeightMM = 11 * 25.4;
  EXPECT_GT(EpsHeight(folder.Work("narrow.eps")), 0) << first.log;
  EXPECT_LE(EpsHeight(folder.Work("narrow.eps")), letterHeightPt);

  auto expectOnThePage = [&] {
    const std::string ini = ReadFile(folder.Bin("KAVO71.ini"));
    EXPECT_GE(IniNumber(ini, "KavoConfiguration", "PrintBoxWidth"), 20 * 40.2) << ini;
    EXPECT_LE(IniNumber(ini, "KavoConfiguration", "PrintBoxHeight"), letterHeightMM * 40.2) << ini;
    EXPECT_EQ(IniValue(ini, "KavoConfiguration", "Default MHz"), " 200") << ini;
    const std::string sim = ReadFile(folder.Bin("default.sim"));
    EXPECT_GE(IniNumber(sim, "Simulation Group", "Box Width"), 20) << sim;
    EXPECT_LE(IniNumber(sim, "Simulation Group", "Box Height"), letterHeightMM) << sim;
    EXPECT_EQ(IniValue(sim, "SaveRestore 1", "SpecMHz"), " 200") << sim;
  };
  expectOnThePage();

  script = {"menu SimRestore \"2. narrow\""};
  script.insert(script.end(), kExportEps.begin(), kExportEps.end());
  script.insert(script.end(), {"file " + folder.Work("restored.eps"), "close"});
  const ProgramRun second = folder.Run(script);
  ExpectPlayed(second);
  EXPECT_TRUE(second.Events("box: ").empty()) << second.log;
  EXPECT_GT(EpsHeight(folder.Work("restored.eps")), 0) << second.log;
  EXPECT_LE(EpsHeight(folder.Work("restored.eps")), letterHeightPt);
  expectOnThePage();
}
