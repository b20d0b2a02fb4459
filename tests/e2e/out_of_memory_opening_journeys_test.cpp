// Memory running out while a group is opened: in the group editor (reading the group or its
// drawing) the editor closes after one box and the group keeps every drawing whether the user
// then saves from a new editor or leaves it; at the start (reading the last group) the program
// starts without the group after one box, and the next start opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/drawing_file.h"
#include "program_run.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The drawing pages that hold a plot (an empty page packs two empty steps in a few bytes).
int Plots(const std::string& zef) {
  PageArray pages(2);
  if (FileLoadBin32Bit(pages, zef, 0) != 0) return -1;
  int plots = 0;
  for (int16_t p = 1; p <= pages[1].pageCount && static_cast<size_t>(p) < pages.size(); ++p)
    if (pages[static_cast<size_t>(p)].objects.size() > 200) ++plots;
  return plots;
}

// A group of two items, each saved with its plot.
ProgramRun MakeGroup(ProgramFolder& folder, const std::string& group) {
  return folder.Run({"menu Sim-Group \"New Simulation Group...\"", "file " + group, "input Kept",
                     "click ABX", "menu SimSave 1.", "input one", "click \"2-7 Spin\"",
                     "click 4-Spin", "menu SimSave 2.", "input two", "close"});
}

TEST(Journeys, AnEditorThatRanOutOfMemoryLoadingClosesAndTheGroupKeepsItsDrawings) {
  const std::string openEditor = "menu Sim-Group \"Simulation Editor\"";
  const struct {
    const char* place;
    const char* then;
    std::vector<std::string> lines;
  } cases[] = {
      {"group", "Save", {openEditor, "click \"Save Sim File\"", "click Exit"}},
      {"group", "Exit", {openEditor, "click Exit"}},
      {"drawing", "Save", {openEditor, "click \"Save Sim File\"", "click Exit"}},
      {"drawing", "Exit", {openEditor, "click Exit"}},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("editor-nomemory-") + c.place + "-" + c.then;
    SCOPED_TRACE(name);
    ProgramFolder folder(name);
    const std::string group = folder.Work("kept.sim"), zef = folder.Work("kept.zef");
    const ProgramRun made = MakeGroup(folder, group);
    ASSERT_EQ(made.exitCode, 0) << made.log;
    ASSERT_EQ(Plots(zef), 2);
    const std::string simBefore = ReadFile(group), zefBefore = ReadFile(zef);

    // After the start (nomemory lines at the script's head reach the start).
    std::vector<std::string> script = {"dump before", "nomemory " + std::string(c.place),
                                       openEditor, "answer OK", "dump failed"};
    script.insert(script.end(), c.lines.begin(), c.lines.end());
    script.push_back("close");
    const ProgramRun run = folder.Run(script);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> boxes = run.Events("box: ");
    ASSERT_EQ(boxes.size(), 1u) << run.log;
    EXPECT_TRUE(Has(boxes[0], "There is not enough memory for opening this group in the editor."))
        << boxes[0];
    EXPECT_EQ(run.Get("failed", "open"), "") << "the editor closed";
    EXPECT_EQ(Plots(zef), 2) << "every item keeps its drawing";
    if (std::string(c.then) == "Exit") {
      EXPECT_TRUE(ReadFile(group) == simBefore);
      EXPECT_TRUE(ReadFile(zef) == zefBefore);
    } else {
      EXPECT_TRUE(Has(ReadFile(group), "Name=two")) << ReadFile(group);
    }
  }
}

TEST(Journeys, AStartThatRanOutOfMemoryOpeningTheLastGroupStartsWithoutIt) {
  ProgramFolder folder("start-nomemory-group");
  const std::string group = folder.Work("kept.sim"), zef = folder.Work("kept.zef");
  const ProgramRun made = MakeGroup(folder, group);
  ASSERT_EQ(made.exitCode, 0) << made.log;
  const std::string simBefore = ReadFile(group), zefBefore = ReadFile(zef);

  const ProgramRun failed = folder.Run({"nomemory group", "answer OK", "dump started", "close"});
  EXPECT_EQ(failed.exitCode, 0) << failed.log;
  const std::vector<std::string> boxes = failed.Events("box: ");
  ASSERT_EQ(boxes.size(), 1u) << failed.log;
  EXPECT_TRUE(Has(boxes[0], "There is not enough memory to open the simulation group [" + group +
                                "], so the program starts without it."))
      << boxes[0];
  EXPECT_EQ(failed.Get("started", "items"), "") << "no group is open";
  EXPECT_TRUE(Has(failed.Get("started", "types"), "AB*")) << failed.log;
  EXPECT_TRUE(ReadFile(group) == simBefore);
  EXPECT_TRUE(ReadFile(zef) == zefBefore);

  const ProgramRun again = folder.Run({"dump started", "close"});
  EXPECT_EQ(again.exitCode, 0) << again.log;
  EXPECT_TRUE(again.Events("box: ").empty()) << again.log;
  EXPECT_TRUE(Has(again.Get("started", "items"), "1. one")) << again.log;
}

}  // namespace
