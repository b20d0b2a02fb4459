// The program killed (SIGKILL) at random moments while it saves a group again and again, from
// the group editor and as single items: after every kill each item of the group file finds the
// drawing page saved with it (in the drawing, or in the backup a kill between the two files
// leaves), and the editor opened next says nothing.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "documents/drawing_file.h"
#include "documents/page_check.h"
#include "groups/group_file.h"
#include "groups/item_drawing.h"
#include "program_run.h"

namespace {

TEST(Journeys, GroupSavesKilledAtRandomKeepEveryItemWithItsPage) {
  ProgramFolder folder("killed-saves");
  const std::string group = folder.Work("killed.sim"), zef = folder.Work("killed.zef");
  const std::string saving = folder.Work("saving");
  const ProgramRun made = folder.Run(
      {"menu Sim-Group \"New Simulation Group...\"", "file " + group, "input Killed",
       "click AB", "menu SimSave 1.", "input one", "click ABX", "menu SimSave 2.", "input two",
       "click \"2-7 Spin\"", "click 4-Spin", "menu SimSave 3.", "input three", "close"});
  ASSERT_EQ(made.exitCode, 0) << made.log;
  // The editor moves the first item down and up and saves, over and over, until it is killed.
  std::vector<std::string> script = {"menu Sim-Group \"Simulation Editor\"", "touch " + saving};
  for (int i = 0; i < 40; ++i) {
    script.push_back(i % 4 < 2 ? "click \u25BC" : "click \u25B2");
    script.push_back("click \"Save Sim File\"");
  }
  script.push_back("waitfile " + folder.Work("never"));

  std::mt19937 random(45);
  // Runs the script and kills the program at a random moment after it touched `saving`.
  auto runKilled = [&](const std::vector<std::string>& lines) {
    std::filesystem::remove(saving);
    std::atomic<int> pid{0};
    std::thread program([&] { folder.Run(lines, {}, [&](int p) { pid = p; }); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(saving) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    if (pid > 0) ::kill(pid, SIGKILL);
    program.join();
  };
  // The items whose pages are nowhere in the drawing; `between` counts the kills that left the
  // two files of different saves.
  int between = 0;
  auto outOfDate = [&] {
    const std::vector<SimItem> items = ReadGroupItems(group);
    PageArray pages(2);
    EXPECT_EQ(FileLoadBin32Bit(pages, zef, 0), 0);
    for (int16_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(ItemInUse(items[size_t(i)])) << "item " << i;
      EXPECT_FALSE(items[size_t(i)].PageCheck.empty()) << "item " << i;
      if (FindCheckedPage(pages, int16_t(i + 1), items[size_t(i)].PageCheck) != i + 1) {
        ++between;
        break;
      }
    }
    return PairItemPages(items, pages, zef);
  };
  for (int kill = 0; kill < 8; ++kill) {
    SCOPED_TRACE("editor save, kill " + std::to_string(kill));
    runKilled(script);
    EXPECT_TRUE(outOfDate().empty()) << "the editor's pages only move: every one is found";
  }
  std::cout << "editor saves killed between the drawing and the group file: " << between
            << " of 8\n";

  // The editor opened after them finds every page and says nothing.
  const ProgramRun opened = folder.Run({"menu Sim-Group \"Simulation Editor\"", "dump editor",
                                        "click Exit", "close"});
  EXPECT_EQ(opened.exitCode, 0) << opened.log;
  EXPECT_TRUE(opened.Events("box: ").empty()) << opened.log;

  // Item 2 saved from the main window as AB and ABX in turn: a kill between its new page and
  // the item leaves the item's page in the drawing's backup, where the next open of the editor
  // finds it and says nothing.
  std::vector<std::string> itemSaves = {"touch " + saving};
  for (int i = 0; i < 40; ++i) {
    itemSaves.push_back(i % 2 ? "click AB" : "click ABX");
    itemSaves.push_back("menu SimSave 2.*");
    itemSaves.push_back("input two");
  }
  itemSaves.push_back("waitfile " + folder.Work("never"));
  between = 0;
  for (int kill = 0; kill < 8; ++kill) {
    SCOPED_TRACE("item save, kill " + std::to_string(kill));
    runKilled(itemSaves);
    EXPECT_TRUE(outOfDate().empty()) << "a cut save is recovered from the backup";
    const ProgramRun next =
        folder.Run({"menu Sim-Group \"Simulation Editor\"", "click Exit", "close"});
    EXPECT_EQ(next.exitCode, 0) << next.log;
    EXPECT_TRUE(next.Events("box: ").empty()) << next.log;
  }
  std::cout << "item saves killed between the drawing and the item: " << between << " of 8\n";
}

}  // namespace
