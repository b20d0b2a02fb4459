// An item save that runs out of memory while it reads the group or its drawing: one box says
// so, the group and its drawing stay byte for byte as they were with nothing left beside them,
// the menus go on marking the item shown, and the next save, after a restart, works.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Journeys, AnItemSaveThatRanOutOfMemoryKeepsBothFilesAndTheMenus) {
  for (const char* place : {"group", "drawing"}) {
    SCOPED_TRACE(place);
    ProgramFolder folder(std::string("failed-save-") + place);
    const std::string group = folder.Work("kept.sim"), zef = folder.Work("kept.zef");
    const ProgramRun made =
        folder.Run({"menu Sim-Group \"New Simulation Group...\"", "file " + group, "input Kept",
                    "click ABX", "menu SimSave 1.", "input one", "click \"2-7 Spin\"",
                    "click 4-Spin", "menu SimSave 2.", "input two", "close"});
    ASSERT_EQ(made.exitCode, 0) << made.log;
    const std::string simBefore = ReadFile(group), zefBefore = ReadFile(zef);
    const std::vector<std::string> entries = FolderEntries(folder.Work(""));

    const ProgramRun failed =
        folder.Run({"menu SimRestore 1.*", "dump before", "nomemory " + std::string(place),
                    "menu SimSave 2.*", "input changed", "answer OK", "dump failed", "close"});
    EXPECT_EQ(failed.exitCode, 0) << failed.log;
    const std::vector<std::string> boxes = failed.Events("box: ");
    ASSERT_EQ(boxes.size(), 1u) << failed.log;
    EXPECT_NE(boxes[0].find("not enough memory for this save"), std::string::npos) << boxes[0];
    EXPECT_EQ(ReadFile(group), simBefore);
    EXPECT_EQ(ReadFile(zef), zefBefore);
    EXPECT_EQ(FolderEntries(folder.Work("")), entries) << "no temporary or backup file is left";
    for (const char* key : {"items", "picture", "rows"})
      EXPECT_EQ(failed.Get("failed", key), failed.Get("before", key)) << key;

    const ProgramRun saved = folder.Run({"menu SimSave 2.*", "input again", "dump saved", "close"});
    EXPECT_EQ(saved.exitCode, 0) << saved.log;
    EXPECT_TRUE(saved.Events("box: ").empty()) << saved.log;
    EXPECT_NE(ReadFile(group).find("Name=again"), std::string::npos) << ReadFile(group);
    EXPECT_NE(ReadFile(zef), zefBefore);
    EXPECT_EQ(FolderEntries(folder.Work("")), entries);
  }
}

}  // namespace
