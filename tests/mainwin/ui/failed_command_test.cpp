// A command that runs out of memory half-way is not done: the whole window (every line the
// script player's dump logs, the menus with their separators and checks among them) is after it
// as it was before it, and one box says what failed.
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_globals.h"
#include "mainwin/ui/window_state.h"
#include "platform/memory_seam.h"
#include "tests/mainwin/ui/kavo_window_fixture.h"

namespace {

// One line over a 300 Hz sweep at 200 MHz, its reference at `refHz`.
std::string OneLineFile(const std::string& path, double lineHz, float refHz) {
  const int points = 1024;
  std::vector<float> values(points);
  for (int i = 0; i < points; ++i) {
    const double f = 300.0 * (points - 1 - i) / points;
    values[static_cast<size_t>(i)] = static_cast<float>(4000 / (1 + std::pow((f - lineHz) / 2, 2)));
  }
  std::ofstream(path, std::ios::binary) << NutsFile(1, points, 300, 200, refHz, values).bytes;
  return path;
}

class FailedCommandTest : public KavoWindowTest {
 protected:
  void Open(const std::string& path) {
    ChosenFile chosen(path);
    window->MenuAction(Ctl::mnuFileLoad, 0)->trigger();
    QApplication::processEvents();
  }
  // Line fitting of a spectrum whose reference is 25 Hz, the reference switched on.
  void Fitting() {
    window->MenuAction(Ctl::mnuPref, 5)->trigger();
    Open(OneLineFile(folder.File("first.nut"), 150, 25));
    boxes.Answer(vbYes);  // "Start Linefitting ...?"
    Widget<QRadioButton>(Ctl::optType, 2)->click();
    QApplication::processEvents();
    ASSERT_NE(gLineFit, 0);
  }
};

// The lines of `after` that differ from `before`, for the failure's message.
std::string Changed(const QStringList& before, const QStringList& after) {
  std::string changed;
  for (const QString& line : after)
    if (!before.contains(line)) changed += "\n  now " + line.toStdString();
  for (const QString& line : before)
    if (!after.contains(line)) changed += "\n  was " + line.toStdString();
  return changed;
}

TEST_F(FailedCommandTest, LeavesTheWholeWindowAsItWas) {
  struct Road {
    const char* what;
    std::function<void()> prepare, command;
    const char* told;  // the work the box names
  };
  const Road roads[] = {
      // The first file opened shows the recent files and their separator in the File menu.
      {"the first spectrum opened", [] {},
       [this] { Open(OneLineFile(folder.File("second.nut"), 100, 0)); }, "opening "},
      // A second spectrum replaces the experimental trace and its record.
      {"a second spectrum opened during line fitting", [this] { Fitting(); },
       [this] { Open(OneLineFile(folder.File("second.nut"), 100, -40)); }, "opening "},
      // The recent-file list opens the file it names.
      {"a recent file opened during line fitting",
       [this] {
         Fitting();
         std::string listed = OneLineFile(folder.File("listed.nut"), 120, 10);
         window->form().RebuildFileListMenu(listed);
       },
       [this] { window->MenuAction(Ctl::mnufList, 0)->trigger(); }, "opening "},
      // The plain spectrum's button asks for a file over a calculated type.
      {"the plain spectrum's button", [] {},
       [this] {
         ChosenFile chosen(OneLineFile(folder.File("plain.nut"), 100, 0));
         Widget<QRadioButton>(Ctl::optType, 0)->click();
       },
       "opening "},
      // The reference switched off moves the window and the spectrum's reference.
      {"the spectrum reference switched off", [this] { Fitting(); },
       [this] { window->MenuAction(Ctl::mnuPref, 5)->trigger(); }, "this calculation"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    Start();
    road.prepare();
    QApplication::processEvents();
    const QStringList before = WindowState(*window);
    boxes.Clear();
    FailNextAllocationForTests(MemorySeam::kLineList);
    road.command();
    QApplication::processEvents();
    const QStringList after = WindowState(*window);
    EXPECT_EQ(Changed(before, after), "");
    ASSERT_EQ(boxes.count(), 1u) << boxes.last().text;
    EXPECT_NE(boxes.last().text.find(std::string("There is not enough memory for ") + road.told),
              std::string::npos)
        << boxes.last().text;
  }
}

}  // namespace
