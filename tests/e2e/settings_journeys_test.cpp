// Journeys through the settings and the picture's geometry: the start-up spectrum across screen
// scales, and a print box that nonsense in the settings or a narrow display cannot push off the
// page, across a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "plot_readers.h"
#include "program_run.h"
#include "tests/support/ini_text.h"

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

double IniNumber(const std::string& text, const std::string& section, const std::string& key) {
  const std::string v = IniValue(text, section, key);
  return v.empty() ? -1 : std::stod(v);
}

// The width and height of an EPS file's bounding box in points (-1 without one).
std::pair<double, double> EpsSize(const std::string& path) {
  std::istringstream in(ReadFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("%%BoundingBox:", 0) != 0) continue;
    std::istringstream box(line.substr(14));
    double llx = 0, lly = 0, urx = 0, ury = 0;
    box >> llx >> lly >> urx >> ury;
    return {urx - llx, ury - lly};
  }
  return {-1, -1};
}
double EpsHeight(const std::string& path) { return EpsSize(path).second; }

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

// "Display Width" of 3000 points on a 1920 x 1080 screen, at 100 % and 200 %: the picture is
// wider than the window, its scroll bar stands whole in the window, and scrolled to the end it
// shows the picture's right end with the corner grip.
TEST(Journeys, AWideDisplayScrollsToItsEnd) {
  for (const char* scale : {"1", "2"}) {
    SCOPED_TRACE(scale);
    ProgramFolder folder(std::string("wide-display-") + scale);
    const ProgramRun run = folder.Run(
        {"menu Options \"Display Width*\"", "input 3000", "dump wide", "scroll end", "dump end",
         "scroll start", "dump start", "close"},
        {std::string("QT_QPA_PLATFORM=offscreen:configfile=") + KAVO_HD_SCREEN,
         std::string("QT_SCALE_FACTOR=") + scale});
    ExpectPlayed(run);
    EXPECT_EQ(run.Get("wide", "points"), "3000");
    EXPECT_EQ(run.Get("wide", "reach"), "bar inside, grip cut") << run.log;
    EXPECT_EQ(run.Get("end", "reach"), "bar inside, grip inside") << run.log;
    EXPECT_EQ(run.Get("start", "reach"), run.Get("wide", "reach"));
    EXPECT_NE(run.Get("end", "window"), run.Get("wide", "window"));
    EXPECT_EQ(run.Get("end", "trace"), run.Get("wide", "trace")) << "scrolling calculates nothing";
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

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

// The spectrum box's frame on the printed PDF page, in mm of paper, and whether the page lies
// in landscape.
struct PrintedBox {
  double widthMM = -1, heightMM = -1;
  bool landscape = false;
};
PrintedBox ReadPrintedBox(const std::string& pdf) {
  int status = 0;
  const std::string out =
      Shell("pdftoppm -r 200 -aaVector no -singlefile " + pdf + " " + pdf + " 2>&1", status);
  PrintedBox box;
  if (status != 0) {
    ADD_FAILURE() << out;
    return box;
  }
  const Raster page = LoadPpm(pdf + ".ppm");
  const RasterFrame frame = FindRasterFrame(page);
  if (frame.top < 0) return box;
  box.widthMM = (frame.right - frame.left) * 25.4 / 200;
  box.heightMM = (frame.bottom - frame.top) * 25.4 / 200;
  box.landscape = page.width > page.height;
  return box;
}

}  // namespace

// Settings with a print box of 7874 x H world units (as the layout dialog leaves it) at print
// scale 0.7, portrait and landscape: a start that touches nothing prints the box at that size,
// exports an EPS of it, writes the settings back as they were and starts the default group with
// the same box; a restart brings the same box back.
TEST(Journeys, AStoredPrintBoxComesBackAsStored) {
  const double scale = 0.7, width = 7874;
  double epsMargin = -1;  // the EPS's height beyond the box's, the same for every box
  for (const char* direction : {"0", "1"}) {
    for (const char* height : {"3000", "4000", "5000", "8000", "6176.5"}) {
      const bool landscape = std::string(direction) == "1";
      SCOPED_TRACE(std::string(landscape ? "landscape " : "portrait ") + height);
      const double h = std::stod(height);
      ProgramFolder folder(std::string("stored-box-") + direction + "-" + height);
      const std::string settings = std::string("[KavoConfiguration]\r\nPrintBoxWidth= 7874\r\n") +
                                   "PrintBoxHeight= " + height + "\r\n[Preferences]\r\n" +
                                   "20 Print Direction:=" + direction +
                                   "\r\n35 Print Scale:=0.7\r\n";
      WriteFile(folder.Bin("KAVO71.ini"), settings);
      auto expectStored = [&](const std::string& when) {
        const std::string ini = ReadFile(folder.Bin("KAVO71.ini"));
        EXPECT_EQ(IniValue(ini, "KavoConfiguration", "PrintBoxWidth"), " 7874") << when << ini;
        EXPECT_EQ(IniValue(ini, "KavoConfiguration", "PrintBoxHeight"), std::string(" ") + height)
            << when << ini;
        const std::string sim = ReadFile(folder.Bin("default.sim"));
        EXPECT_NEAR(IniNumber(sim, "Simulation Group", "Box Width") * 40.2, width, 0.01) << sim;
        EXPECT_NEAR(IniNumber(sim, "Simulation Group", "Box Height") * 40.2, h, 0.01) << sim;
      };
      std::vector<std::string> script = kExportEps;
      script.insert(script.end(), {"file " + folder.Work("first.eps"), "menu Print \"Print spectrum\"",
                                   "file " + folder.Work("first.pdf"), "close"});
      const ProgramRun first = folder.Run(script);
      ExpectPlayed(first);
      EXPECT_TRUE(first.Events("box: ").empty()) << first.log;
      expectStored("after the first start");

      const PrintedBox printed = ReadPrintedBox(folder.Work("first.pdf"));
      EXPECT_EQ(printed.landscape, landscape);
      EXPECT_NEAR(printed.widthMM, scale * width / 40.2, 0.5);
      EXPECT_NEAR(printed.heightMM, scale * h / 40.2, 0.5);
      const auto [epsWidth, epsHeight] = EpsSize(folder.Work("first.eps"));
      const double boxPoints = scale * h / 40.2 * kPointsPerMM;
      EXPECT_GT(epsWidth, scale * width / 40.2 * kPointsPerMM);
      if (epsMargin < 0) epsMargin = epsHeight - boxPoints;
      EXPECT_NEAR(epsHeight - boxPoints, epsMargin, 1.5) << "EPS height " << epsHeight;

      script = {"dump again"};
      script.insert(script.end(), kExportEps.begin(), kExportEps.end());
      script.insert(script.end(), {"file " + folder.Work("again.eps"), "close"});
      const ProgramRun again = folder.Run(script);
      ExpectPlayed(again);
      expectStored("after the restart");
      EXPECT_EQ(EpsSize(folder.Work("again.eps")), EpsSize(folder.Work("first.eps")));
    }
  }
}

// The group opened at the start holds another print box than the settings: the group's box
// wins, and the close writes it into the settings without the noise of its millimetres
// ("189.8507" mm is 7631.998 units, written as 7632).
TEST(Journeys, TheStartGroupsPrintBoxIsWrittenBackWithoutNoise) {
  ProgramFolder folder("group-box");
  WriteFile(folder.Bin("KAVO71.ini"), "[KavoConfiguration]\r\nPrintBoxWidth= 7632\r\n");
  ExpectPlayed(folder.Run({"close"}));
  const std::string sim = ReadFile(folder.Bin("default.sim"));
  ASSERT_EQ(IniValue(sim, "Simulation Group", "Box Width"), " 189.8507") << sim;
  WriteFile(folder.Bin("KAVO71.ini"), "[KavoConfiguration]\r\nPrintBoxWidth= 7874\r\n");
  ExpectPlayed(folder.Run({"close"}));
  const std::string ini = ReadFile(folder.Bin("KAVO71.ini"));
  EXPECT_EQ(IniValue(ini, "KavoConfiguration", "PrintBoxWidth"), " 7632") << ini;
}
