// A chemist's journeys through the real simulator window, across restarts: the program runs as
// its own process in a fresh program folder and plays the user's clicks, keys and answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../documents/spectrum_fixtures.h"
#include "documents/clip_block.h"
#include "documents/drawing_file.h"
#include "documents/spec_loaders.h"
#include "documents/spec_packet.h"
#include "drawlib/pardata.h"
#include "plot_readers.h"
#include "program_run.h"
#include "tests/output/footer_ink.h"
#include "tests/support/folder_lock_holder.h"
#include "tests/support/ini_text.h"

namespace {

const std::string kCalculation = "NMR Spectrum Calculation: ";

// The program played its script to the end (the log ends with "end" or the closing).
void ExpectPlayed(const ProgramRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(run.events.empty() || run.events.back() == "end" || run.events.back() == "close")
      << run.log;
}

// The checked one of the listed buttons ("AB*" in "Spectrum, AB*, AB2"), "" when none.
std::string Checked(const std::string& buttons) {
  std::string found;
  std::size_t at = 0;
  while (at <= buttons.size()) {
    std::size_t end = buttons.find(", ", at);
    if (end == std::string::npos) end = buttons.size();
    const std::string b = buttons.substr(at, end - at);
    if (!b.empty() && b.back() == '*') found += (found.empty() ? "" : ",") + b.substr(0, b.size() - 1);
    at = end + 2;
  }
  return found;
}

// The fingerprint part of a trace line ("1a26... min 0 max 2970").
std::string TraceId(const std::string& trace) { return trace.substr(0, trace.find(' ')); }
double TraceMax(const std::string& trace) {
  const std::size_t at = trace.find(" max ");
  return at == std::string::npos ? 0 : std::stod(trace.substr(at + 5));
}

// A proton spectrum of 1024 points over 1000 Hz at 200 MHz with two lines, as a Lybrics file;
// `keep` points of it stored (fewer than the header names make a damaged file), its reference
// at `reference` Hz.
std::string LybricsSpectrum(std::size_t keep, float reference = 0) {
  std::vector<int32_t> values;
  for (int i = 0; i < 1024; ++i) {
    const double a = (i - 300) / 4.0, b = (i - 700) / 6.0;
    values.push_back(static_cast<int32_t>(100000 / (1 + a * a) + 60000 / (1 + b * b)));
  }
  values.resize(keep);
  return LybricsFile(2 * 1024, 1000, 200, reference, values).bytes;
}

// A 1024-point, 1000 Hz Lybrics spectrum at `mhz` MHz with one line of the given height at
// point `at`.
std::string OneLineSpectrum(int at, double height, float mhz = 200) {
  std::vector<int32_t> values;
  for (int i = 0; i < 1024; ++i) {
    const double a = (i - at) / 5.0;
    values.push_back(static_cast<int32_t>(height / (1 + a * a)));
  }
  return LybricsFile(2 * 1024, 1000, mhz, 0, values).bytes;
}

// The settings file the program wrote in `folder`, its folder's path left out.
std::string SettingsWritten(const ProgramFolder& folder) {
  std::string ini = ReadFile(folder.Bin("KAVO71.ini"));
  for (std::size_t at = ini.find(folder.root()); at != std::string::npos;
       at = ini.find(folder.root(), at))
    ini.replace(at, folder.root().size(), "<folder>");
  return ini;
}

}  // namespace

// Start, close, start again: the default group is reopened, and a type chosen in each of the
// four groups re-shapes the window each time.
TEST(Journeys, TypesInEveryGroupAfterARestart) {
  ProgramFolder folder("types-after-restart");
  const ProgramRun first = folder.Run({"dump started", "close"});
  ExpectPlayed(first);
  EXPECT_EQ(Squeezed(first.Get("started", "caption")), kCalculation + "AB");
  EXPECT_EQ(Checked(first.Get("started", "types")), "AB");
  EXPECT_TRUE(FileExists(folder.Bin("default.sim")));
  EXPECT_NE(ReadFile(folder.Bin("KAVO71.ini")).find("default.sim"), std::string::npos)
      << "the settings name the group to reopen:\n" << ReadFile(folder.Bin("KAVO71.ini"));

  struct Step {
    const char* button;   // clicked: a group, then a type of it
    const char* pattern;  // the frame of the type buttons
    const char* checked;  // the type button that is on
    const char* type;     // the type caption in the window's title
  };
  const Step steps[] = {
      {"ABX", "Multiplet", "ABX", "ABX"},
      {"2-7 Spin", "2-7 Spin", "AB", "AB"},
      {"4-Spin", "2-7 Spin", "4-Spin", "Four Spin"},
      {"KAVO", "KAVO", "2-spin", "Kavo 2 Spin"},
      {"AB Coupl", "KAVO", "AB Coupl", "Kavo Coupled AB"},
      {"Custom", "Custom", "1:2:1 tripl", "Kavo 1:2:1 t Random"},
      {"Septet", "Custom", "Septet", "Kavo 1:2:3:4:3:2:1 Random"},
  };
  std::vector<std::string> script = {"dump reopened"};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    script.push_back("click \"" + std::string(steps[i].button) + "\"");
    script.push_back("dump step" + std::to_string(i));
  }
  script.push_back("close");
  const ProgramRun second = folder.Run(script);
  ExpectPlayed(second);
  for (const char* key : {"caption", "types", "rows", "trace"})
    EXPECT_EQ(second.Get("reopened", key), first.Get("started", key)) << key;

  std::string before = "reopened";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(std::string("clicked ") + steps[i].button);
    const std::string now = "step" + std::to_string(i);
    EXPECT_EQ(second.Get(now, "pattern"), steps[i].pattern);
    EXPECT_EQ(Checked(second.Get(now, "types")), steps[i].checked);
    EXPECT_EQ(Squeezed(second.Get(now, "caption")), kCalculation + steps[i].type);
    EXPECT_NE(second.Get(now, "rows"), second.Get(before, "rows"));
    EXPECT_NE(TraceId(second.Get(now, "trace")), TraceId(second.Get(before, "trace")));
    EXPECT_NE(second.Get(now, "picture"), second.Get(before, "picture"));
    before = now;
  }
}

// Memory runs out inside the 8-spin calculation: one box says so, the program goes on with its
// window usable, and the next calculations are drawn; the same again from the menu's ReDraw.
TEST(Journeys, MemoryRunningOutInACalculationIsToldAndTheProgramGoesOn) {
  ProgramFolder folder("out-of-memory");
  const ProgramRun run = folder.Run(
      {"click \"2-7 Spin\"", "click 4-Spin", "dump four", "nomemory", "click 8-Spin", "answer OK",
       "dump failed", "nomemory", "click +", "answer OK", "dump stepped", "nomemory",
       "click Multiplet", "answer OK", "dump regrouped", "nomemory",
       "click \"Expand spectrum/simulation by 100/10/1/0.1%\"", "answer OK", "dump expanded",
       "nomemory", "click Stick/Full", "answer OK", "nomemory", "menu Options \"8% noise\"",
       "answer OK", "click 4-Spin", "dump again", "click 8-Spin", "dump eight", "nomemory", "click 4-Spin",
       "answer OK", "click 8-Spin", "dump last", "close"});
  ExpectPlayed(run);
  const std::vector<std::string> boxes = run.Events("box: ");
  ASSERT_EQ(boxes.size(), 7u) << run.log;
  for (const std::string& box : boxes)
    EXPECT_NE(box.find("There is not enough memory for this calculation."), std::string::npos)
        << box;
  EXPECT_TRUE(run.Get("failed", "open").empty()) << "no box left open";
  // What the window shows belongs to the trace still drawn: the type, the step, the group and
  // the toolbar's new window that failed are put back.
  for (const char* dump : {"failed", "stepped", "regrouped", "expanded"}) {
    for (const char* key : {"caption", "groups", "types", "rows", "span", "trace"})
      EXPECT_EQ(run.Get(dump, key), run.Get("four", key)) << key << " after the failed " << dump;
  }
  // The stick display and the noise asked for by calculations that failed are put back too.
  EXPECT_EQ(TraceId(run.Get("again", "trace")), TraceId(run.Get("four", "trace")))
      << "the next calculation is drawn";
  EXPECT_EQ(run.Get("again", "picture"), run.Get("four", "picture"));
  EXPECT_GT(TraceMax(run.Get("eight", "trace")), 0);
  EXPECT_NE(TraceId(run.Get("eight", "trace")), TraceId(run.Get("four", "trace")));
  EXPECT_EQ(TraceId(run.Get("last", "trace")), TraceId(run.Get("eight", "trace")));
  EXPECT_EQ(Squeezed(run.Get("last", "caption")), Squeezed(run.Get("eight", "caption")));
}

// With Autoredraw off a step waits for ReDraw; a ReDraw that runs out of memory keeps the step
// in its row (it is the user's), and the next ReDraw draws it.
TEST(Journeys, AReDrawThatRanOutOfMemoryKeepsTheValuesLeftForIt) {
  ProgramFolder folder("out-of-memory-redraw");
  const ProgramRun run = folder.Run(
      {"click \"2-7 Spin\"", "click 4-Spin", "dump four", "click \"Toggle auto-redraw\"",
       "click +", "dump stepped", "nomemory", "click ReDraw", "answer OK", "dump failed",
       "click ReDraw", "dump drawn", "close"});
  ExpectPlayed(run);
  ASSERT_EQ(run.Events("box: ").size(), 1u) << run.log;
  EXPECT_NE(run.Get("stepped", "rows"), run.Get("four", "rows"));
  EXPECT_EQ(run.Get("stepped", "trace"), run.Get("four", "trace")) << "the step waits for ReDraw";
  for (const char* key : {"caption", "types", "rows", "span", "trace"})
    EXPECT_EQ(run.Get("failed", key), run.Get("stepped", key)) << key;
  EXPECT_EQ(run.Get("drawn", "rows"), run.Get("stepped", "rows"));
  EXPECT_NE(TraceId(run.Get("drawn", "trace")), TraceId(run.Get("four", "trace")));
}

// After the plain spectrum a type whose calculation ran out of memory stays checked over the
// spectrum still drawn, and calculates when it is clicked again.
TEST(Journeys, ATypeThatRanOutOfMemoryCalculatesWhenClickedAgain) {
  ProgramFolder folder("out-of-memory-after-spectrum");
  const std::string spectrum = folder.Work("ethanol.lyb");
  WriteFile(spectrum, LybricsSpectrum(1024));
  const ProgramRun run = folder.Run({"menu File \"Open New Spectrum ...\"", "file " + spectrum,
                                     "dump spectrum", "nomemory", "click AB", "answer No",
                                     "answer OK", "dump failed", "click AB", "dump again",
                                     "close"});
  ExpectPlayed(run);
  ASSERT_EQ(run.Events("box: ").size(), 2u) << run.log;
  EXPECT_EQ(Checked(run.Get("failed", "types")), "AB");
  EXPECT_EQ(TraceId(run.Get("failed", "trace")), TraceId(run.Get("spectrum", "trace")));
  EXPECT_NE(TraceId(run.Get("again", "trace")), TraceId(run.Get("failed", "trace")))
      << "the second click calculates";
  EXPECT_GT(TraceMax(run.Get("again", "trace")), 0);
}

// A menu command that changes a setting (or a type chosen during line fitting, or a spectrum
// opened) and then runs out of memory in its calculation: the window goes back to the trace
// still drawn (the setting's menu, the number of points and the picture, line fitting with its
// error list), and the same command without the failure takes effect. An opening that fails so
// is not done: the spectrum record, the recent files and the settings written at the close are
// those of the spectrum opened before, and the box names the file. A group's item restored so is
// not restored: the item shown, its menu checks and the drawing page stay, the box names the
// item, and the group and its drawing are not written.
TEST(Journeys, AMenuSettingWhoseCalculationRanOutOfMemoryIsPutBack) {
  struct Road {
    const char* name;
    bool fitting;                      // line fitting of an opened spectrum first
    std::vector<std::string> prepare;  // further steps before the command
    std::vector<std::string> command;  // the command with its answers ("@first", "@second": the
                                       // spectra of the folder)
    const char* key;                   // what the command shows once it succeeds
    const char* shown;                 // ... a part of it
    bool opens = false;                // the command opens the second spectrum
    const char* restores = nullptr;    // the command restores this item of the group of two
    const char* failing = "nomemory";  // where memory runs out (the calculation's line list)
    bool stored = false;               // the fitted item's spectrum file is gone: the spectrum
                                       // stored in the group's drawing is restored
  };
  // A move of the window that ran out of memory leaves its recalculation due: the next
  // difference switch recalculates.
  const std::vector<std::string> failedMove = {
      "nomemory", "click \"Move Simulation to the left by 100/10/1/0.1%\"", "answer OK"};
  const std::string switchReference = "menu Options \"Disable Spectrum Reference\"";
  const std::string openNew = "menu File \"Open New Spectrum ...\"";
  const std::string restoreFirst = "menu SimRestore 1.*", restoreSecond = "menu SimRestore 2.*";
  const Road roads[] = {
      {"narrower", false, {}, {"menu Options \"Display Width*\"", "input 400"}, "points", "400"},
      {"wider", false, {}, {"menu Options \"Display Width*\"", "input 3000"}, "points", "3000"},
      {"fitting", true, {}, {"menu Options \"Display Width*\"", "input 500"}, "points", "500"},
      {"cancel-fit", true, {}, {"menu File \"Cancel Line Fitting\""}, "linefit", "off"},
      {"reset", true, {}, {"menu File \"Reset Simulation\"", "answer OK"}, "linefit", "off"},
      {"reference", true, {}, {switchReference}, "options", "Disable Spectrum Reference*"},
      {"type", true, {}, {"click ABX"}, "types", "ABX*"},
      {"difference", true, failedMove, {"menu Options \"Show difference\""}, "diff", "shown down"},
      {"open-fitting", true, {}, {openNew, "file @second"}, "caption", "acetone.lyb", true},
      {"open-spectrum",
       false,
       {openNew, "file @first"},
       {openNew, "file @second"},
       "caption",
       "acetone.lyb",
       true},
      // The plain spectrum's button opens a file too: over 4-Spin, and over AB shown without
      // line fitting of the spectrum it holds (the put-back asks nothing).
      {"open-type", false, {}, {"click Spectrum", "file @second"}, "caption", "acetone.lyb", true},
      {"open-type-held",
       false,
       {openNew, "file @first", "click AB", "answer No"},
       {"click Spectrum", "file @second"},
       "caption",
       "acetone.lyb",
       true},
      // Restoring an item of a group (1. plain: 4-Spin; 2. fitted: AB fitted to the first
      // spectrum) with the other one shown, by Next, Prev and the SimRestore menu; memory runs
      // out reading the group file or its drawing, unpacking the spectrum stored in the drawing,
      // or in the calculation that follows.
      {"restore-next-group", false, {restoreFirst}, {"click Next"}, "items", "2. fitted", false,
       "[2. fitted]", "nomemory group", true},
      {"restore-next-drawing", false, {restoreFirst}, {"click Next"}, "items", "2. fitted", false,
       "[2. fitted]", "nomemory drawing", true},
      {"restore-next-unpack", false, {restoreFirst}, {"click Next"}, "items", "2. fitted", false,
       "[2. fitted]", "nomemory unpack", true},
      {"restore-next", false, {restoreFirst}, {"click Next"}, "items", "2. fitted", false,
       "[2. fitted]", "nomemory", true},
      {"restore-menu-fitted", false, {restoreFirst}, {"menu SimRestore 2.*"}, "items", "2. fitted",
       false, "[2. fitted]"},
      {"restore-prev", false, {restoreSecond}, {"click Prev"}, "items", "1. plain", false,
       "[1. plain]"},
      {"restore-prev-group", false, {restoreSecond}, {"click Prev"}, "items", "1. plain", false,
       "[1. plain]", "nomemory group"},
      {"restore-menu-plain", false, {restoreSecond}, {"menu SimRestore 1.*"}, "items", "1. plain",
       false, "[1. plain]", "nomemory", true},
      // Over the plain spectrum of the second file.
      {"restore-over-spectrum", false, {restoreFirst, "click Spectrum", "file @second"},
       {"menu SimRestore 1.*"}, "types", "4-Spin*", false, "[1. plain]", "nomemory"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string name = std::string("out-of-memory-menu-") + road.name;
    // The lines before the command and the command, in `folder`: a spectrum whose reference is
    // 100 Hz (opened with the reference switched on when fitting), and a second one at another
    // frequency with one line elsewhere.
    auto lines = [&](ProgramFolder& folder, std::vector<std::string>& command) {
      const std::string first = folder.Work("ethanol.lyb");
      const std::string second = folder.Work("acetone.lyb");
      WriteFile(first, LybricsSpectrum(1024, 100));
      WriteFile(second, OneLineSpectrum(450, 5000, 300));
      auto placed = [&](std::vector<std::string> steps) {
        for (std::string& step : steps) {
          for (const auto& [mark, path] : {std::pair{"@first", first}, {"@second", second}}) {
            const std::size_t at = step.find(mark);
            if (at != std::string::npos) step.replace(at, std::string(mark).size(), path);
          }
        }
        return steps;
      };
      std::vector<std::string> script = {"click \"2-7 Spin\"", "click 4-Spin"};
      if (road.restores) {
        // The group of two items is saved by a run of its own, which the command's run reopens.
        ExpectPlayed(folder.Run(placed(
            {"menu Sim-Group \"New Simulation Group...\"", "file " + folder.Work("ethyl.sim"),
             "input Ethyl", "click \"2-7 Spin\"", "click 4-Spin", "menu SimSave 1.",
             "input plain", openNew, "file @first", "click AB", "answer Yes", "menu SimSave 2.",
             "input fitted", "close"})));
        if (road.stored) std::filesystem::remove(first);
        script.clear();
      }
      if (road.fitting)
        script = {switchReference, openNew, "file " + first, "click AB", "answer Yes",
                  // The Options menu opened once during line fitting takes the noise checks off.
                  "menu Options \"Point density\" \"Calculate Every Point\""};
      const std::vector<std::string> prepare = placed(road.prepare);
      script.insert(script.end(), prepare.begin(), prepare.end());
      command = placed(road.command);
      return script;
    };
    ProgramFolder folder(name);
    std::vector<std::string> command;
    std::vector<std::string> script = lines(folder, command);
    const std::string groupFile = folder.Work("ethyl.sim"), drawingFile = folder.Work("ethyl.zef");
    const std::string group = ReadFile(groupFile), drawing = ReadFile(drawingFile);
    script.push_back("dump before");
    script.push_back(road.failing);
    script.insert(script.end(), command.begin(), command.end());
    script.insert(script.end(), {"answer OK", "dump failed"});
    script.insert(script.end(), command.begin(), command.end());
    script.insert(script.end(), {"dump again", "close"});
    const ProgramRun run = folder.Run(script);
    ExpectPlayed(run);
    const std::string work = road.opens      ? "opening " + folder.Work("acetone.lyb")
                             : road.restores ? std::string("restoring ") + road.restores
                                             : "this calculation";
    const std::string told = "There is not enough memory for " + work + ".";
    // A restore never writes: the group and its drawing are as the first run left them.
    if (road.restores) {
      EXPECT_EQ(ReadFile(groupFile), group);
      EXPECT_EQ(ReadFile(drawingFile), drawing);
    }
    // One box for each failure, the command's last.
    std::vector<std::string> memoryBoxes;
    for (const std::string& box : run.Events("box: "))
      if (box.find("There is not enough memory for ") != std::string::npos)
        memoryBoxes.push_back(box);
    ASSERT_EQ(memoryBoxes.size(),
              1 + std::count(road.prepare.begin(), road.prepare.end(), std::string("nomemory")))
        << run.log;
    EXPECT_NE(memoryBoxes.back().find(told), std::string::npos) << told << "\n" << run.log;
    for (const char* key :
         {"caption",      "types",    "rows",       "linefit",      "files",
          "points",       "span",     "height",     "vertmult",     "errors",
          "diff",         "record",   "trace",      "experimental", "difference",
          "picture",      "window",   "items",      "page",         "groups",
          "pattern",      "spectrum", "parameters", "menu File",    "menu SimRestore",
          "menu SimSave", "group"})
      EXPECT_EQ(run.Get("failed", key), run.Get("before", key)) << key;
    // During line fitting the noise items are taken off whenever the Options menu opens, and a
    // type set up checks "No noise": only the items before them are compared.
    auto settings = [](const std::string& options) {
      return options.substr(0, options.find(", No noise"));
    };
    EXPECT_EQ(settings(run.Get("failed", "options")), settings(run.Get("before", "options")));
    EXPECT_NE(run.Get("again", road.key).find(road.shown), std::string::npos)
        << road.key << ": " << run.Get("again", road.key);
    EXPECT_NE(run.Get("again", road.key), run.Get("before", road.key)) << road.key;
    EXPECT_GT(TraceMax(run.Get("again", "trace")), 0);
    if (!road.opens) continue;
    EXPECT_EQ(run.Get("again", "record").rfind("1000 Hz, 1024 points, 300 MHz", 0), 0u)
        << run.Get("again", "record");
    EXPECT_NE(run.Get("again", "files").find("acetone.lyb"), std::string::npos)
        << run.Get("again", "files");
    // The settings written at a close after the failed opening are those written without it.
    ProgramFolder untouched(name + "-closed"), failed(name + "-failed-closed");
    std::vector<std::string> unused, opening;
    std::vector<std::string> closing = lines(untouched, unused);
    closing.push_back("close");
    ExpectPlayed(untouched.Run(closing));
    closing = lines(failed, opening);
    closing.push_back("nomemory");
    closing.insert(closing.end(), opening.begin(), opening.end());
    closing.insert(closing.end(), {"answer OK", "close"});
    ExpectPlayed(failed.Run(closing));
    EXPECT_EQ(SettingsWritten(failed).find("acetone.lyb"), std::string::npos);
    EXPECT_EQ(SettingsWritten(failed), SettingsWritten(untouched));
  }
}

// A spectrum file opened, the AB simulation fitted to it with the difference shown; a damaged
// file then says so and leaves the fit as it was.
TEST(Journeys, LineFittingSurvivesADamagedFile) {
  ProgramFolder folder("line-fitting");
  const std::string good = folder.Work("ethanol.lyb");
  const std::string damaged = folder.Work("broken.lyb");
  WriteFile(good, LybricsSpectrum(1024));
  WriteFile(damaged, LybricsSpectrum(100));
  const ProgramRun run = folder.Run({
      "menu File \"Open New Spectrum ...\"", "file " + good, "dump spectrum",
      "click AB", "answer Yes", "dump fitting",
      "click Diff", "dump difference",
      "menu File \"Open New Spectrum ...\"", "file " + damaged, "answer OK", "dump damaged",
      "close"});
  ExpectPlayed(run);

  EXPECT_EQ(run.Get("spectrum", "caption"), "NMR Spectrum: " + good);
  EXPECT_EQ(Checked(run.Get("spectrum", "types")), "Spectrum");
  EXPECT_NE(run.Get("spectrum", "rows").find("WdthHz=1000.0"), std::string::npos)
      << run.Get("spectrum", "rows");
  EXPECT_GT(TraceMax(run.Get("spectrum", "trace")), 0);

  const std::vector<std::string> boxes = run.Events("box: ");
  ASSERT_EQ(boxes.size(), 2u) << run.log;
  EXPECT_EQ(boxes[0], "[KAVO] Start Linefitting (simultaneous display of Spectrum and Simulation)?");
  EXPECT_EQ(Squeezed(run.Get("fitting", "caption")), "NMR Line Fitting of AB [" + good + "]");
  EXPECT_EQ(Checked(run.Get("fitting", "types")), "AB");
  EXPECT_EQ(TraceId(run.Get("fitting", "experimental")), TraceId(run.Get("spectrum", "trace")))
      << "the spectrum is shown under the simulation";
  EXPECT_NE(TraceId(run.Get("fitting", "trace")), TraceId(run.Get("spectrum", "trace")));
  EXPECT_EQ(run.Get("fitting", "errors").rfind("shown", 0), 0u) << run.Get("fitting", "errors");
  EXPECT_EQ(run.Get("fitting", "diff"), "shown up");

  EXPECT_EQ(run.Get("difference", "diff"), "shown down");
  EXPECT_NE(run.Get("difference", "picture"), run.Get("fitting", "picture"))
      << "the difference trace is drawn";

  EXPECT_NE(boxes[1].find(damaged), std::string::npos) << boxes[1];
  EXPECT_NE(boxes[1].find("damaged"), std::string::npos) << boxes[1];
  for (const char* key : {"caption", "types", "rows", "trace", "experimental", "errors", "diff"})
    EXPECT_EQ(run.Get("damaged", key), run.Get("difference", key)) << key << " after the damaged file";
}

// A spectrum file without a frequency whose question is given up (an empty answer) loads
// nothing: the record, the raw data, the window, the next EPS and the settings written at the
// close are those of the spectrum loaded before it.
TEST(Journeys, AGivenUpLoadLeavesTheSpectrumBeforeIt) {
  ProgramFolder folder("given-up-load");
  const std::string first = folder.Work("first.tnt");
  const std::string noMHz = folder.Work("nomhz.tnt");
  WriteFile(first, TecmagFile(8, 100, 0, 500, {1, 4, 9, 30, 9, 4, 2, 1}).bytes);
  WriteFile(noMHz, TecmagFile(4, 0, 0, 2, {5, 1, 5, 1}).bytes);
  const std::vector<std::string> exportEps = {
      "menu Export \"Image WMF/EMF/GIF/BMP\"", "click \"Encapsulated PostScript (EPS)\"",
      "click \"Disk File\"", "click OK"};
  std::vector<std::string> script = {"menu File \"Open New Spectrum ...\"", "file " + first,
                                     "dump first"};
  script.insert(script.end(), exportEps.begin(), exportEps.end());
  script.insert(script.end(), {"file " + folder.Work("first.eps"),
                               "menu File \"Open New Spectrum ...\"", "file " + noMHz,
                               "input \"\"", "dump after"});
  script.insert(script.end(), exportEps.begin(), exportEps.end());
  script.insert(script.end(), {"file " + folder.Work("after.eps"), "close"});
  const ProgramRun run = folder.Run(script);
  ExpectPlayed(run);
  ASSERT_EQ(run.Events("input: ").size(), 1u) << run.log;
  EXPECT_EQ(run.Get("first", "record").rfind("1000 Hz, 8 points, 100 MHz", 0), 0u)
      << run.Get("first", "record");
  for (const char* key : {"caption", "types", "rows", "record", "trace", "window"})
    EXPECT_EQ(run.Get("after", key), run.Get("first", key)) << key;
  const std::string eps = ReadFile(folder.Work("after.eps"));
  for (const char* label : {"(first.tnt)", "(SpecWidth = 1000.0 Hz)", "(Freq. = 100.000 MHz)",
                            "(Spectrum Data Points = 8)"})
    EXPECT_NE(eps.find(label), std::string::npos) << label;
  const std::string ini = ReadFile(folder.Bin("KAVO71.ini"));
  const std::size_t at = ini.find("Default MHz=");
  ASSERT_NE(at, std::string::npos) << ini;
  EXPECT_EQ(std::stod(ini.substr(at + 12)), 100) << ini.substr(at, 20);
}

namespace {

// The newest entry of the error list ("shown 42.0 | 56.7 | Error" gives "42.0").
std::string NewestError(const std::string& errors) {
  const std::size_t from = errors.find(' ') + 1;
  return errors.substr(from, errors.find(" |") - from);
}

// The lines that open a spectrum file and start line fitting with AB and its difference.
std::vector<std::string> FitTo(const std::string& file) {
  return {"menu File \"Open New Spectrum ...\"", "file " + file, "click AB", "answer Yes",
          "click Diff"};
}

// A fit started on this file alone, shown as "alone": what a later load of it must show.
ProgramRun FitAlone(ProgramFolder& folder, const std::string& file) {
  std::vector<std::string> script = FitTo(file);
  script.insert(script.end(), {"dump alone", "close"});
  ProgramRun run = folder.Run(script);
  ExpectPlayed(run);
  return run;
}

}  // namespace

// During line fitting a second spectrum, opened from the File menu or from the recent-file list,
// replaces the first under the simulation: drawn at the display's height like the first, with
// its own difference and error, as if it had been the first one loaded.
TEST(Journeys, LineFittingTakesASecondSpectrum) {
  ProgramFolder folder("second-spectrum");
  const std::string first = folder.Work("ethanol.lyb");
  const std::string second = folder.Work("acetone.lyb");
  WriteFile(first, LybricsSpectrum(1024));
  // Another line at another place, with a raw height thirty times smaller.
  WriteFile(second, OneLineSpectrum(450, 5000));
  std::vector<std::string> script = FitTo(first);
  script.insert(script.end(), {"dump first",
                               "menu File \"Open New Spectrum ...\"", "file " + second,
                               "dump second", "menu File " + first, "dump again", "close"});
  const ProgramRun run = folder.Run(script);
  ExpectPlayed(run);
  // The same fit started on the second spectrum alone: what its second load must show.
  const ProgramRun reference = FitAlone(folder, second);

  EXPECT_EQ(Squeezed(run.Get("second", "caption")), "NMR Line Fitting of AB [" + second + "]");
  const double firstMax = TraceMax(run.Get("first", "experimental"));
  EXPECT_GT(firstMax, 100) << run.Get("first", "experimental");
  EXPECT_GT(TraceMax(run.Get("second", "experimental")), 0.5 * firstMax)
      << "the second spectrum is drawn at the display's height, not flat: "
      << run.Get("second", "experimental");
  for (const char* key : {"trace", "experimental", "difference"}) {
    EXPECT_EQ(run.Get("second", key), reference.Get("alone", key)) << key;
    EXPECT_EQ(run.Get("again", key), run.Get("first", key)) << key << " from the recent-file list";
  }
  EXPECT_NE(run.Get("second", "difference"), run.Get("first", "difference"));
  EXPECT_EQ(NewestError(run.Get("second", "errors")), NewestError(reference.Get("alone", "errors")));
  EXPECT_EQ(NewestError(run.Get("again", "errors")), NewestError(run.Get("first", "errors")));
  EXPECT_EQ(Squeezed(run.Get("again", "caption")), "NMR Line Fitting of AB [" + first + "]");
}

// The spectrum of OneLineSpectrum as another program copies it: a ClipBlock of type 64 holding
// a spectrum object, the bytes of the private clipboard format.
std::string OneLineSpectrumObject(int at, double height) {
  PardataBuild();  // the copying program's spectrum layout
  SpecRec rec;
  SpecReset(rec);
  rec.WdthHz = rec.ImpWdthHz = rec.DispWdthHz = 1000;
  rec.NumPts = rec.ImpNumPts = 1024;
  rec.HzPerPt = 1000.0f / 1024;
  rec.MHz = 200;
  rec.Flags |= kSpecFlagCurrentLayout;
  rec.Kind = 0;  // experimental
  rec.Strings[0] = "M > Acetone";
  // The file lists its values from the highest point down; the object holds points 0..1024.
  std::vector<int16_t> points(1025, 0);
  for (int i = 0; i < 1024; ++i) {
    const double a = (i - at) / 5.0;
    points[static_cast<size_t>(1024 - i)] = static_cast<int16_t>(int32_t(height / (1 + a * a)));
  }
  ByteArray data;
  std::string label;
  SpecPack(data, label, "", rec, points);
  std::string block;
  ClipBlockMake(StepData(data), kClipSpectrumBit, block);
  return block;
}

// During line fitting a spectrum that another program put on the clipboard replaces the first
// under the simulation, as the same spectrum opened from a file does.
TEST(Journeys, LineFittingTakesASpectrumFromTheClipboard) {
  ProgramFolder folder("clipboard-spectrum");
  const std::string first = folder.Work("ethanol.lyb");
  const std::string second = folder.Work("acetone.lyb");
  const std::string copied = folder.Work("acetone.clip");
  WriteFile(first, LybricsSpectrum(1024));
  WriteFile(second, OneLineSpectrum(450, 5000));
  WriteFile(copied, OneLineSpectrumObject(450, 5000));
  std::vector<std::string> script = FitTo(first);
  script.insert(script.end(), {"dump first", std::string("clipboard ") + kClipFormatMime + " " + copied,
                               "menu File \"Import ZEF NMR Clipboard\"", "dump imported",
                               "close"});
  const ProgramRun run = folder.Run(script);
  ExpectPlayed(run);
  const ProgramRun reference = FitAlone(folder, second);

  EXPECT_EQ(run.Events("box: ").size(), 1u) << "only the question that starts the fit\n" << run.log;
  EXPECT_EQ(Squeezed(run.Get("imported", "caption")), "NMR Line Fitting of AB [<clipboard>]");
  EXPECT_GT(TraceMax(run.Get("imported", "experimental")),
            0.5 * TraceMax(run.Get("first", "experimental")))
      << "drawn at the display's height: " << run.Get("imported", "experimental");
  for (const char* key : {"trace", "experimental", "difference"})
    EXPECT_EQ(run.Get("imported", key), reference.Get("alone", key)) << key;
  EXPECT_EQ(NewestError(run.Get("imported", "errors")),
            NewestError(reference.Get("alone", "errors")));
}

// A session that never touches the print box (types, line fitting, an export, the preview and
// the layout dialog opened and closed) and a restart that reads the box back from the group
// leave the settings' box width as it was written.
TEST(Journeys, AnUntouchedPrintBoxKeepsItsSetting) {
  ProgramFolder folder("print-box");
  WriteFile(folder.Bin("KAVO71.ini"), "[KavoConfiguration]\r\nPrintBoxWidth= 7874\r\n");
  const std::string spectrum = folder.Work("ethanol.lyb");
  WriteFile(spectrum, LybricsSpectrum(1024));
  auto boxWidth = [&] {
    const std::string ini = ReadFile(folder.Bin("KAVO71.ini"));
    const std::size_t at = ini.find("PrintBoxWidth=");
    return at == std::string::npos ? std::string("none") : ini.substr(at, ini.find('\r', at) - at);
  };
  const ProgramRun first = folder.Run({
      "click ABX", "click \"2-7 Spin\"", "click 4-Spin",
      "menu File \"Open New Spectrum ...\"", "file " + spectrum, "click AB", "answer Yes",
      "menu Export \"Image WMF/EMF/GIF/BMP\"", "click \"Encapsulated PostScript (EPS)\"",
      "click \"Disk File\"", "click OK", "file " + folder.Work("plot.eps"),
      "menu Print \"Print preview/setup ...\"", "click \"Spectrum Layout\"", "click Redraw",
      "click OK", "click Close",
      "close"});
  ExpectPlayed(first);
  EXPECT_TRUE(FileExists(folder.Work("plot.eps"))) << first.log;
  EXPECT_EQ(boxWidth(), "PrintBoxWidth= 7874");
  const ProgramRun second = folder.Run({"dump reopened", "click ABX", "close"});
  ExpectPlayed(second);
  EXPECT_EQ(boxWidth(), "PrintBoxWidth= 7874") << "after reading the box back from the group";
}

// At the 100 % step, 300 presses of "↑ Sim" are undone by 300 of "↓ Sim" and the other way round;
// the factor stays finite on the way, an item saved at the top keeps a finite factor, and after
// a restart it comes back with it.
TEST(Journeys, ThreeHundredHeightPressesAreUndone) {
  ProgramFolder folder("height-presses");
  const std::string up = "click \"Increase height of simulation by 100/10/1/0.1%\"";
  const std::string down = "click \"Decrease height of simulation by 100/10/1/0.1%\"";
  const std::string step = "click \"Select size of increment for spectrum changes\"";
  std::vector<std::string> script = {step, step, step, "dump before"};
  auto press = [&](const std::string& line) { script.insert(script.end(), 300, line); };
  press(up);
  script.insert(script.end(), {"dump up", "menu SimSave 2.", "input high"});
  press(down);
  script.push_back("dump back");
  press(down);
  script.push_back("dump down");
  press(up);
  script.insert(script.end(), {"dump again", "close"});
  const ProgramRun run = folder.Run(script);
  ExpectPlayed(run);
  auto factor = [&](const std::string& dump) { return std::stod(run.Get(dump, "vertmult")); };
  const double before = factor("before");
  ASSERT_GT(before, 0) << run.log;
  EXPECT_GT(factor("up"), 1e4 * before);
  EXPECT_LT(factor("down"), 1e-4 * before);
  for (const char* dump : {"up", "down"}) {
    EXPECT_TRUE(std::isfinite(factor(dump)) && factor(dump) > 0 && factor(dump) <= 1e9) << dump;
    EXPECT_EQ(run.Get(dump, "trace").find("inf"), std::string::npos) << run.Get(dump, "trace");
  }
  for (const char* dump : {"back", "again"}) {
    EXPECT_NEAR(factor(dump) / before, 1, 1e-4) << dump;
    EXPECT_NEAR(TraceMax(run.Get(dump, "trace")) / TraceMax(run.Get("before", "trace")), 1, 1e-3)
        << dump;
  }
  const std::string sim = ReadFile(folder.Bin("default.sim"));
  const std::size_t at = sim.find("\r\nVertMult=", sim.find("[SaveRestore 1]"));
  ASSERT_NE(at, std::string::npos) << sim;
  const double saved = std::stod(sim.substr(at + 11));
  EXPECT_NEAR(saved / factor("up"), 1, 1e-6);

  const ProgramRun restored = folder.Run({"menu SimRestore \"2. high\"", "dump restored", "close"});
  ExpectPlayed(restored);
  EXPECT_NEAR(std::stod(restored.Get("restored", "vertmult")) / saved, 1, 1e-6) << restored.log;
  EXPECT_EQ(restored.Get("restored", "trace").find("inf"), std::string::npos);
}

// An 8-spin item whose shift and coupling carry more digits than the window shows (a six-digit
// shift in Hz, a coupling to the thousandth, as the group editor stores them) is restored and
// saved again: the file keeps both as they were.
TEST(Journeys, AnItemSavedAgainKeepsEveryDigit) {
  ProgramFolder folder("item-digits");
  ExpectPlayed(folder.Run(
      {"click \"2-7 Spin\"", "click 8-Spin", "menu SimSave 1.", "input eight", "close"}));
  const std::string path = folder.Bin("default.sim");
  std::string sim = ReadFile(path);
  const std::string params = IniValue(sim, "SaveRestore 0", "Param");
  const std::string shown = IniValue(sim, "SaveRestore 0", "ScreenParam");
  auto fieldsOf = [](const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
      fields.push_back(text.substr(from, bar - from));
    fields.push_back(text.substr(from));
    return fields;
  };
  std::vector<std::string> fields = fieldsOf(params);
  ASSERT_GE(fields.size(), 36u) << params;
  // A shift (rows 0-7) and a coupling (rows 8-35) that no row shows: a shown row holds the value
  // it shows.
  auto unshown = [&](int first, int last) {
    for (int k = first; k <= last; ++k)
      if (shown.find(static_cast<char>(48 + k)) == std::string::npos) return k;
    return -1;
  };
  const int shift = unshown(0, 7), coupling = unshown(8, 35);
  ASSERT_GE(shift, 0) << shown;
  ASSERT_GE(coupling, 0) << shown;
  fields[static_cast<std::size_t>(shift)] = "123456.7";
  fields[static_cast<std::size_t>(coupling)] = "-12.345";
  std::string edited;
  for (const std::string& f : fields) edited += (edited.empty() ? "" : "|") + f;
  sim.replace(sim.find("Param=" + params), 6 + params.size(), "Param=" + edited);
  WriteFile(path, sim);

  ExpectPlayed(folder.Run(
      {"menu SimRestore \"1. eight\"", "menu SimSave \"1. eight\"", "input eight", "close"}));
  const std::vector<std::string> saved =
      fieldsOf(IniValue(ReadFile(path), "SaveRestore 0", "Param"));
  ASSERT_EQ(saved.size(), fields.size());
  EXPECT_EQ(saved[static_cast<std::size_t>(shift)], "123456.7");
  EXPECT_EQ(saved[static_cast<std::size_t>(coupling)], "-12.345");
}

// A new group with three items of three type groups, saved; after a restart Next and Prev
// step through them, and a type chosen then takes over the window.
TEST(Journeys, GroupItemsAcrossARestart) {
  ProgramFolder folder("group-items");
  const std::string group = folder.Work("ethyl.sim");
  const ProgramRun saving = folder.Run({
      "menu Sim-Group \"New Simulation Group...\"", "file " + group, "input \"Ethyl groups\"",
      "click ABX", "menu SimSave 1.", "input \"ABX one\"",
      "click \"2-7 Spin\"", "click 4-Spin", "menu SimSave 2.", "input four",
      "click KAVO", "click \"AB Coupl\"", "menu SimSave 3.", "input exchange",
      "close"});
  ExpectPlayed(saving);
  std::string sim;
  for (char c : ReadFile(group))
    if (c != '\r') sim += c;
  EXPECT_TRUE(FileExists(folder.Work("ethyl.zef")));
  EXPECT_NE(sim.find("Title=Ethyl groups"), std::string::npos) << sim;
  struct Item {
    const char* section;
    const char* type;
    const char* group;
    const char* name;
  };
  for (const Item& item : {Item{"[SaveRestore 0]", "Type= 9", "Group= 0", "Name=ABX one"},
                           Item{"[SaveRestore 1]", "Type= 4", "Group= 1", "Name=four"},
                           Item{"[SaveRestore 2]", "Type= 16", "Group= 2", "Name=exchange"}}) {
    const std::size_t at = sim.find(item.section);
    ASSERT_NE(at, std::string::npos) << item.section << " in\n" << sim;
    const std::string body = sim.substr(at, sim.find("\n[", at + 1) - at);
    for (const char* line : {item.type, item.group, item.name})
      EXPECT_NE(body.find(std::string("\n") + line + "\n"), std::string::npos) << line << " in\n" << body;
  }

  const ProgramRun stepping = folder.Run({"dump reopened", "click Next", "dump next",
                                          "click Next", "dump last", "click Prev", "dump back",
                                          "click 3-Spin", "dump chosen", "close"});
  ExpectPlayed(stepping);
  struct Shown {
    const char* label;
    const char* pattern;
    const char* checked;
    const char* type;
  };
  const Shown shown[] = {{"reopened", "Multiplet", "ABX", "ABX"},
                         {"next", "2-7 Spin", "4-Spin", "Four Spin"},
                         {"last", "KAVO", "AB Coupl", "Kavo Coupled AB"},
                         {"back", "2-7 Spin", "4-Spin", "Four Spin"},
                         {"chosen", "2-7 Spin", "3-Spin", "ABC"}};
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.label);
    EXPECT_EQ(stepping.Get(s.label, "pattern"), s.pattern);
    EXPECT_EQ(Checked(stepping.Get(s.label, "types")), s.checked);
    EXPECT_EQ(Squeezed(stepping.Get(s.label, "caption")), kCalculation + s.type);
  }
  EXPECT_EQ(stepping.Get("back", "rows"), stepping.Get("next", "rows"));
  EXPECT_EQ(stepping.Get("back", "trace"), stepping.Get("next", "trace"));
  EXPECT_NE(stepping.Get("chosen", "rows"), stepping.Get("back", "rows"));
  EXPECT_NE(TraceId(stepping.Get("chosen", "trace")), TraceId(stepping.Get("back", "trace")));
}

// Another program stuck holding the group's lock: the item save waits a few seconds, says that
// another program is saving the group, and Cancel leaves the group as it was; the window goes
// on and its next calculation is drawn.
TEST(Journeys, AGroupLockHeldByAnotherProgramDoesNotFreezeTheWindow) {
  ProgramFolder folder("lock-held");
  ExpectPlayed(folder.Run({"close"}));  // the default group is made
  const std::string group = folder.Bin("default.sim");
  const std::string before = ReadFile(group);
  FolderLockHolder other(group);
  ASSERT_TRUE(other.Held());
  const ProgramRun run = folder.Run({"menu SimSave 2.*", "input held", "answer Cancel",
                                     "click \"2-7 Spin\"", "click 4-Spin", "dump after", "close"});
  ExpectPlayed(run);
  const std::vector<std::string> boxes = run.Events("box: ");
  ASSERT_EQ(boxes.size(), 1u) << run.log;
  const std::string said =
      "[Group in use by another program] Another program is saving the "
      "simulation group [" +
      group + "]";
  EXPECT_EQ(boxes[0].rfind(said, 0), 0u) << boxes[0];
  EXPECT_GT(TraceMax(run.Get("after", "trace")), 0);
  EXPECT_EQ(ReadFile(group), before);
}

// Two programs on one group: A has the group editor open while B saves item 2 under a new name
// and type; A's save from the editor then keeps B's item in the group and its page in the
// drawing, without a question (A left that item alone).
TEST(Journeys, TwoProgramsSaveIntoOneGroup) {
  ProgramFolder a("two-programs-a"), b("two-programs-b");
  const std::string group = a.Work("shared.sim"), zef = a.Work("shared.zef");
  const std::string editorOpen = a.Work("editor-open"), bSaved = a.Work("b-saved");
  ExpectPlayed(a.Run({"menu Sim-Group \"New Simulation Group...\"", "file " + group,
                      "input Shared", "click ABX", "menu SimSave 1.", "input one",
                      "menu SimSave 2.", "input two", "menu SimSave 3.", "input three",
                      "close"}));
  auto page2 = [&] {
    PageArray pages(2);
    EXPECT_EQ(FileLoadBin32Bit(pages, zef, 0), 0);
    return pages.size() > 2 ? pages[2].objects.bytes : std::vector<uint8_t>{};
  };
  const auto pageBefore = page2();

  // A reopens the group, opens the editor, tells B and waits for B's save before saving.
  ProgramRun editing;
  std::thread programA([&] {
    editing = a.Run({"menu Sim-Group \"Simulation Editor\"", "dump editor", "touch " + editorOpen,
                     "waitfile " + bSaved, "click \"Save Sim File\"", "click Exit", "dump saved",
                     "close"});
  });
  const ProgramRun saving = b.Run({"waitfile " + editorOpen, "menu Sim-Group \"Open Simulation Group...\"",
                                   "file " + group, "answer OK", "click \"2-7 Spin\"", "click 4-Spin",
                                   "menu SimSave \"2. two\"", "input \"four by B\"",
                                   "touch " + bSaved, "close"});
  if (!FileExists(bSaved)) WriteFile(bSaved, "");  // B failed: A need not wait in vain
  const auto pageOfB = page2();
  programA.join();
  ExpectPlayed(saving);
  ExpectPlayed(editing);
  EXPECT_NE(editing.Get("editor", "open").find("Simulation Group Editor"), std::string::npos)
      << editing.log;
  ASSERT_EQ(saving.Events("box: ").size(), 1u) << saving.log;  // the group opened
  EXPECT_NE(saving.Events("box: ")[0].find("] opened."), std::string::npos) << saving.log;
  EXPECT_TRUE(editing.Events("box: ").empty()) << editing.log;

  std::string sim;
  for (char c : ReadFile(group))
    if (c != '\r') sim += c;
  const std::size_t at = sim.find("[SaveRestore 1]");
  ASSERT_NE(at, std::string::npos) << sim;
  const std::string item2 = sim.substr(at, sim.find("\n[", at + 1) - at);
  EXPECT_NE(item2.find("\nName=four by B\n"), std::string::npos) << item2;
  EXPECT_NE(item2.find("\nType=4\n"), std::string::npos) << item2;
  for (const char* other : {"\nName=one\n", "\nName=three\n"})
    EXPECT_NE(sim.find(other), std::string::npos) << other << " in\n" << sim;
  EXPECT_NE(pageOfB, pageBefore) << "B's save drew item 2 anew";
  EXPECT_EQ(page2(), pageOfB) << "item 2's page after A's save is B's";

  // With the group open in both, B saves item 5; A's next save (item 4) brings B's item into
  // A's menus, and A restores it from there.
  const std::string aOpen = a.Work("a-open"), bSavedFive = a.Work("b-saved-5");
  ProgramRun restoring;
  std::thread programA2([&] {
    restoring = a.Run({"touch " + aOpen, "waitfile " + bSavedFive, "menu SimSave 4.*",
                       "input \"four by A\"", "menu SimRestore \"5. five by B\"", "close"});
  });
  const ProgramRun savingFive = b.Run({"waitfile " + aOpen, "menu SimSave 5.*",
                                       "input \"five by B\"", "touch " + bSavedFive, "close"});
  if (!FileExists(bSavedFive)) WriteFile(bSavedFive, "");
  programA2.join();
  ExpectPlayed(savingFive);
  ExpectPlayed(restoring);
  EXPECT_TRUE(restoring.Events("box: ").empty()) << restoring.log;
}

// The AB plot exported to EPS, GIF, WMF and EMF files and printed on the PDF printer; every
// file, read by a program of its own, shows the trace above its baseline and the labels.
TEST(Journeys, ExportsAndPrintReadBack) {
  ProgramFolder folder("exports");
  auto exportTo = [&](std::vector<std::string> choose, const std::string& file, bool saidSaved) {
    std::vector<std::string> lines = {"menu Export \"Image WMF/EMF/GIF/BMP\""};
    for (std::string& c : choose) lines.push_back("click \"" + c + "\"");
    lines.push_back("click \"Disk File\"");
    lines.push_back("click OK");
    lines.push_back("file " + folder.Work(file));
    if (saidSaved) lines.push_back("answer OK");
    return lines;
  };
  std::vector<std::string> script = {"dump before"};
  for (const auto& part : {exportTo({"Encapsulated PostScript (EPS)"}, "plot.eps", false),
                           exportTo({"Graphics Interchange (GIF-S)"}, "plot.gif", true),
                           exportTo({"Windows Metafile (WMF-S) - Format for Screen"}, "plot.wmf", true),
                           exportTo({"Enhanced MF", "Windows Metafile (EMF-S) - Format for Screen"},
                                    "plot.emf", true)})
    script.insert(script.end(), part.begin(), part.end());
  script.insert(script.end(), {"menu Print \"Print spectrum\"", "file " + folder.Work("plot.pdf"),
                               "dump printed", "close"});
  const ProgramRun run = folder.Run(script);
  ExpectPlayed(run);
  const std::vector<std::string> boxes = run.Events("box: ");
  EXPECT_EQ(boxes.size(), 3u) << run.log;
  for (const std::string& box : boxes)
    EXPECT_EQ(box.rfind("[ZEF Export] Saved to Disk: " + folder.Work(""), 0), 0u) << box;
  // While the box is up, the window shows what it showed before: the export drew off screen.
  for (const std::string& behind : run.Events("behind: "))
    EXPECT_EQ(behind, run.Get("before", "window")) << "the window behind a \"Saved to Disk\" box";

  const std::string w = folder.Work("");
  struct Reader {
    const char* file;
    std::string raster;  // a command that writes <file>.ppm, or "" for a metafile
    std::string text;    // a command that prints the texts, or "" (a bitmap has none)
    std::string svg;     // a command that writes <file>.svg
  };
  const Reader readers[] = {
      {"plot.eps",
       "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r96 -sDEVICE=ppmraw -sOutputFile=" + w +
           "plot.eps.ppm " + w + "plot.eps",
       "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + w + "plot.eps", ""},
      {"plot.gif", "giftopnm " + w + "plot.gif | ppmtoppm > " + w + "plot.gif.ppm", "", ""},
      {"plot.wmf", "", "", "wmf2svg -o " + w + "plot.wmf.svg " + w + "plot.wmf"},
      {"plot.emf", "", "", "emf2svg-conv -i " + w + "plot.emf -o " + w + "plot.emf.svg"},
      {"plot.pdf", "pdftoppm -r 200 -aaVector no -singlefile " + w + "plot.pdf " + w + "plot.pdf",
       "pdftotext -layout " + w + "plot.pdf -", ""},
  };
  const std::vector<std::string> labels = {"Simulation of AB", "Jab = 12.00", "Vab = 15.00",
                                           "Wa = 0.50", "ppm", "1.4", "0.0"};
  const std::vector<std::string> parameters = {"Jab =", "Vab =", "Vcentr =", "Va =", "Vb =",
                                               "Wa ="};
  std::vector<std::pair<std::string, std::vector<std::string>>> orders;
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.file);
    ASSERT_TRUE(FileExists(w + r.file)) << run.log;
    int status = 0;
    std::string texts;
    if (!r.raster.empty()) {
      const std::string out = Shell(r.raster, status);
      ASSERT_EQ(status, 0) << out;
      const Raster picture = LoadPpm(w + r.file + ".ppm");
      ASSERT_GT(picture.width, 0) << "no picture read back";
      const RasterTrace trace = FindRasterTrace(picture);
      // The title and the eight parameter lines stand above the trace.
      EXPECT_TRUE(trace.baseline && trace.peakColumns >= 2 && trace.inkBelow >= 6 &&
                  trace.textLines >= 9)
          << trace.Describe() << " in a picture of " << picture.width << " x " << picture.height;
    }
    if (!r.svg.empty()) {
      const std::string out = Shell(r.svg, status);
      ASSERT_EQ(status, 0) << out;
      const SvgPlot plot = ReadSvgPlot(ReadFile(w + r.file + ".svg"));
      EXPECT_TRUE(plot.tracePoints >= 100 && plot.baselineShare >= 0.3 &&
                  plot.highestY <= plot.baselineY - 0.1 * plot.width &&
                  plot.lowestY <= plot.baselineY + 0.01 * plot.width)
          << plot.Describe();
      for (const std::string& t : plot.texts) texts += t + "\n";
    }
    if (!r.text.empty()) {
      texts = Shell(r.text, status);
      ASSERT_EQ(status, 0) << texts;
    }
    if (r.svg.empty() && r.text.empty()) continue;
    std::vector<std::string> order;
    std::vector<std::size_t> at;
    for (const std::string& label : labels)
      EXPECT_NE(texts.find(label), std::string::npos) << "no label \"" << label << "\" in\n" << texts;
    for (const std::string& p : parameters) {
      const std::size_t where = texts.find(p);
      if (where == std::string::npos) continue;
      std::size_t i = 0;
      while (i < at.size() && at[i] < where) ++i;
      at.insert(at.begin() + static_cast<std::ptrdiff_t>(i), where);
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(i), p);
    }
    orders.push_back({r.file, order});
  }
  // One drawing: every output lists the box parameters in the same order.
  for (const auto& [file, order] : orders)
    EXPECT_EQ(order, orders.front().second) << file << " against " << orders.front().first;
}

namespace {

// Print spectrum at print scale 1.5, where the default box (the paper less 20 mm) is far wider
// than the paper: the program says so before printing; No prints nothing, Yes prints the page
// whole at the largest scale that fits, read back by pdftotext and pdftoppm.
TEST(Journeys, APlotTooLargeForThePaperIsAskedAboutAndPrintedWhole) {
  ProgramFolder folder("print-fit");
  WriteFile(folder.Bin("KAVO71.ini"), "[Preferences]\r\n35 Print Scale:=1.5\r\n");
  const std::string pdf = folder.Work("plot.pdf");
  const ProgramRun run = folder.Run({"menu Print \"Print spectrum\"", "answer No",
                                     "menu Print \"Print spectrum\"", "answer Yes", "file " + pdf,
                                     "dump printed", "close"});
  ExpectPlayed(run);
  const std::vector<std::string> boxes = run.Events("box: ");
  ASSERT_GE(boxes.size(), 2u) << run.log;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(boxes[i].rfind("[Print] The plot does not fit on the paper at print scale 1.500.", 0),
              0u)
        << boxes[i];
    EXPECT_NE(boxes[i].find("Largest print scale that fits: 1.0"), std::string::npos) << boxes[i];
  }
  for (const std::string& box : boxes)
    EXPECT_EQ(box.find("Nothing to Print"), std::string::npos) << box;
  ASSERT_TRUE(FileExists(pdf)) << run.log;
  int status = 0;
  const std::string text = Shell("pdftotext -layout " + pdf + " -", status);
  for (const char* label : {"Simulation of AB", "Jab = 12.00", "Wa = 0.50", "Scale: 1.0"})
    EXPECT_NE(text.find(label), std::string::npos) << label << " in\n" << text;
  Shell("pdftoppm -r 48 -singlefile " + pdf + " " + pdf, status);
  if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
    Shell("pdftoppm -r 96 -png -singlefile " + pdf + " " + std::string(keep) + "/journey", status);
  const Raster page = LoadPpm(pdf + ".ppm");
  ASSERT_GT(page.width, 0);
  const RasterTrace trace = FindRasterTrace(page);
  EXPECT_TRUE(trace.baseline && trace.peakColumns >= 2) << trace.Describe();
  for (int y = 0; y < page.height; ++y)
    ASSERT_FALSE(page.Ink(0, y) || page.Ink(page.width - 1, y)) << "the plot is cut at a side";
}

// The footer printed by the program in a label font twice the default: its letters keep their
// own height, 2.5 mm on the paper (their ink, capitals and an "l" down to the baseline, 0.725
// of an em of 1.43 letter heights), while the plot's labels are drawn in that font.
TEST(Journeys, TheFooterKeepsItsOwnHeightInALargeLabelFont) {
  ProgramFolder folder("footer-font");
  WriteFile(folder.Bin("KAVO71.ini"),
            "[Preferences]\r\n35 Print Scale:=1\r\n2 Height (mm):=7.2\r\n");
  const std::string pdf = folder.Work("plot.pdf");
  const ProgramRun run = folder.Run({"menu Print \"Print spectrum\"", "file " + pdf, "close"});
  ExpectPlayed(run);
  ASSERT_TRUE(FileExists(pdf)) << run.log;
  const FooterInk footer = FooterInkOf(pdf, 300);
  ASSERT_GE(footer.topMM, 0) << "no footer printed";
  EXPECT_EQ(footer.text.find("VIREO "), 0u) << footer.text;
  EXPECT_NEAR(footer.topMM - footer.bottomMM, 0.725 * 1.43 * 2.5, 0.25);
  EXPECT_NEAR(footer.bottomMM, 3.5 - 2.5 / 2, 0.25) << "the baseline above the paper's edge";
  // The parameter list's "Va" in the large font: its box more than twice the footer's height.
  double labelPt = 0, footerPt = 0;
  for (const PdfWord& w : PdfWords(pdf)) {
    if (w.text == "Va") labelPt = w.yMax - w.yMin;
    if (w.text == "VIREO") footerPt = w.yMax - w.yMin;
  }
  EXPECT_GT(labelPt, 2 * footerPt) << labelPt << " pt against " << footerPt << " pt";
}

}  // namespace
