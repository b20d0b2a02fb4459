// A group and its drawing after a save that stopped between its steps (the process killed, the
// disk full): every item is shown with the page saved with it, found wherever the pages were
// left, or the next load names the items whose drawings are out of date; never another item's
// page without a word.
#include <gmock/gmock.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "documents/file_startup.h"
#include "documents/page_check.h"
#include "documents/spec_packet.h"
#include "documents/spec_record.h"
#include "drawlib/document_services.h"
#include "drawlib/steps/step_list.h"
#include "groups/group_tables.h"
#include "groups/item_drawing.h"
#include "mainwin/spectrum_sources.h"
#include "platform/atomic_file.h"
#include "platform/runtime_text.h"
#include "tests/groups/editor_fixture.h"

namespace {

using ::testing::HasSubstr;

// Runs `save` in a child process that ends inside the drawing writer, after `write` ran (if
// given), as a killed program ends: without unwinding, so nothing is put back. The files stay
// as the kill left them.
void KilledInDrawingWrite(const std::function<void()>& save, const DrawingFileWriter& write) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetDrawingFileWriter([write](const std::string& path, std::string_view bytes) -> int16_t {
      if (write) (void)write(path, bytes);
      ::_exit(0);
    });
    save();
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed in the drawing's write";
}

// The drawing written whole, then the kill.
const DrawingFileWriter kWritten = [](const std::string& path, std::string_view bytes) {
  EXPECT_TRUE(WriteFileAtomic(path, bytes));
  return int16_t{0};
};

class GroupPairTest : public EditorTest {
 protected:
  void TearDown() override {
    SetDrawingFileWriter({});
    SetDocumentServices(nullptr);
    EditorTest::TearDown();
  }
  // A page with one spectrum object named `name`.
  static void Draw(PageRec& page, const std::string& name) {
    SpecRec rec;
    rec.WdthHz = rec.DispWdthHz = 100;
    rec.HzPerPt = 10;
    rec.NumPts = 10;
    rec.Strings[0] = name;
    ByteArray data;
    std::string label;
    SpecPack(data, label, "", rec, std::vector<int16_t>(11, 0));
    StepCount = 1;
    StepList.X[1] = 0;
    StepList.Y[1] = 0;
    StepList.StepType[1] = kStepSpectrum;
    StepList.Text[1] = label;
    StepList.Data[1] = data;
    PageCapture(page);
  }
  // Which of the names a label holds ("" none).
  static std::string NameIn(const std::string& label) {
    for (const char* name : {"AB_", "ABX", "AB2"})
      if (label.find(name) != std::string::npos) return name;
    return "";
  }
  // The name drawn on a page ("" for a page without a spectrum).
  static std::string Drawn(PageRec page) {
    PageRestore(page);
    return StepList.StepType[1] == kStepSpectrum ? NameIn(StepList.Text[1]) : "";
  }
  // Item 0 an AB item, item 1 an ABX item, each with its own page, saved once by the editor so
  // that both files carry the items' page checks.
  void WritePair() {
    SimItem ab = AbItem("AB_");
    SimItem abx = AbItem("ABX");
    abx.Type = "9";
    ASSERT_TRUE(SimItemSave(ab, 0, Path(), true));
    ASSERT_TRUE(SimItemSave(abx, 1, Path(), false));
    for (const auto& [index, name] : {std::pair<int16_t, const char*>{0, "AB_"}, {1, "ABX"}})
      ASSERT_TRUE(SaveItemDrawing(index, Path(), [&](PageRec& p) { Draw(p, name); }));
    Open();
    ASSERT_EQ(editor.SimSave(), 1);
  }
  // Loads the group in the editor afresh: the name of each of the first items and the name on
  // the page the editor gives it.
  std::vector<std::pair<std::string, std::string>> Loaded(int16_t items = 2) {
    Open();
    std::vector<std::pair<std::string, std::string>> shown;
    for (int16_t i = 0; i < items; ++i)
      shown.emplace_back(Trim(gSimItems[size_t(i)].Name), Drawn(gSimItems[size_t(i)].Page));
    return shown;
  }
  // The editor moves item 1 down and saves; the drawing writer runs `write` in place of the
  // safe one, and with `killed` the program is killed there.
  void MoveDownAndSave(DrawingFileWriter write, bool killed = false) {
    Open();
    editor.lstIniItems_Click(0);
    editor.cmdMoveupdn_Click(0);
    if (killed) {
      KilledInDrawingWrite([&] { editor.SimSave(); }, write);
      return;
    }
    SetDrawingFileWriter(std::move(write));
    editor.SimSave();
    SetDrawingFileWriter({});
  }
  std::string Backup() const { return DrawingBackupName(Zef()); }

  using Shown = std::vector<std::pair<std::string, std::string>>;
};

// The editor's save stopped at each of its steps: the next load finds every item's own page,
// and the next save puts the pages back in order and leaves no backup.
TEST_F(GroupPairTest, AnEditorSaveStoppedAtAnyStepKeepsEveryItemWithItsPage) {
  struct Case {
    const char* what;
    DrawingFileWriter write;
    bool killed;
    Shown after;
  };
  const Shown before{{"AB_", "AB_"}, {"ABX", "ABX"}}, moved{{"ABX", "ABX"}, {"AB_", "AB_"}};
  const Case cases[] = {
      {"killed before the drawing is in place", {}, true, before},
      {"killed between the drawing and the group file", kWritten, true, before},
      {"the disk full for the drawing",
       [](const std::string&, std::string_view) { return int16_t{61}; }, false, before},
      {"saved", {}, false, moved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path());
    std::filesystem::remove(Zef());
    WritePair();
    MoveDownAndSave(c.write, c.killed);
    boxes.Clear();
    EXPECT_EQ(Loaded(), c.after);
    EXPECT_TRUE(boxes.empty()) << boxes.last().text;
    // The next save writes the pages in the items' order and tidies the backup away.
    ASSERT_EQ(editor.SimSave(), 1);
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    PageArray pages(2);
    ASSERT_EQ(FileLoadBin32Bit(pages, Zef(), 0), 0);
    EXPECT_EQ(Drawn(pages[1]), c.after[0].second);
    EXPECT_EQ(Drawn(pages[2]), c.after[1].second);
  }
}

// The item save wrote the new page and was killed before the item: the item's page is in the
// drawing's backup, where every reader finds it (the editor, the stacked plot, the restore of
// the item's stored spectrum). With the backup lost the item's page is nowhere, and every reader
// says so instead of showing the unfinished save's page.
TEST_F(GroupPairTest, AnItemSaveKilledBeforeTheItemIsNamedByEveryReader) {
  WritePair();
  ASSERT_TRUE(SaveItemDrawing(1, Path(), [](PageRec& p) { Draw(p, "AB2"); }));
  ASSERT_TRUE(std::filesystem::exists(Backup())) << "kept until the group file is written";
  const std::string kept = Backup() + ".kept";
  std::filesystem::rename(Backup(), kept);
  const std::string message = "The drawing file [" + Zef() + "] does not hold the drawing of "
                              "item 2 of the group [" + Path() + "]: a save was cut short.";
  boxes.Clear();
  EXPECT_EQ(Loaded(), (Shown{{"AB_", "AB_"}, {"ABX", ""}}));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_THAT(boxes.last().text, HasSubstr(message));

  boxes.Clear();
  editor.cmdZefStacked_Click();
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_THAT(boxes.last().text, HasSubstr(message));
  EXPECT_EQ(NameIn(StepListAux.Text[1]), "AB_");
  for (int s = 2; s <= 3; ++s)
    EXPECT_EQ(NameIn(StepListAux.Text[size_t(s)]), "") << "the unfinished save's page is left out";

  SimItem item;
  ASSERT_TRUE(SimItemRestore(item, 1, Path(), false));
  boxes.Clear();
  EXPECT_EQ(RestoreGroupDrawingPage(Path(), 1, item.PageCheck), GroupPage::kOutOfDate);
  EXPECT_THAT(boxes.last().text, HasSubstr("does not hold the drawing saved with item 2"));
  ASSERT_TRUE(SimItemRestore(item, 0, Path(), false));
  EXPECT_EQ(RestoreGroupDrawingPage(Path(), 0, item.PageCheck), GroupPage::kRestored);
  EXPECT_EQ(NameIn(StepList.Text[1]), "AB_");

  // With the backup there, every reader finds the item's page in it.
  std::filesystem::rename(kept, Backup());
  boxes.Clear();
  EXPECT_EQ(Loaded(), (Shown{{"AB_", "AB_"}, {"ABX", "ABX"}}));
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
  editor.cmdZefStacked_Click();
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
  EXPECT_EQ(NameIn(StepListAux.Text[1]), "AB_");
  EXPECT_EQ(NameIn(StepListAux.Text[2]), "ABX");
  ASSERT_TRUE(SimItemRestore(item, 1, Path(), false));
  EXPECT_EQ(RestoreGroupDrawingPage(Path(), 1, item.PageCheck), GroupPage::kRestored);
  EXPECT_EQ(NameIn(StepList.Text[1]), "ABX");
}

// Pages left in the order of a save killed between the two files are found by every reader, and
// an item save puts them back in order before it writes its own.
TEST_F(GroupPairTest, PagesLeftInAnotherOrderAreFoundAndPutBack) {
  WritePair();
  MoveDownAndSave(kWritten, true);
  SimItem item;
  ASSERT_TRUE(SimItemRestore(item, 1, Path(), false));
  boxes.Clear();
  EXPECT_EQ(RestoreGroupDrawingPage(Path(), 1, item.PageCheck), GroupPage::kRestored);
  EXPECT_EQ(NameIn(StepList.Text[1]), "ABX");
  Open();
  editor.cmdZefStacked_Click();
  EXPECT_EQ(NameIn(StepListAux.Text[1]), "AB_");
  EXPECT_EQ(NameIn(StepListAux.Text[2]), "ABX");
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;

  ASSERT_TRUE(SaveItemDrawing(2, Path(), [](PageRec& p) { Draw(p, "AB2"); }));
  PageArray pages(2);
  ASSERT_EQ(FileLoadBin32Bit(pages, Zef(), 0), 0);
  EXPECT_EQ(Drawn(pages[1]), "AB_");
  EXPECT_EQ(Drawn(pages[2]), "ABX");
  EXPECT_EQ(Drawn(pages[3]), "AB2");
}

// Set Box rescales every page: the items' checks follow their pages, so nothing is taken for
// out of date afterwards.
TEST_F(GroupPairTest, SetBoxKeepsEveryItemWithItsRescaledPage) {
  DocumentServicesRegister();  // the rescaling of spectrum objects
  WritePair();
  Open();
  const std::string zef = ReadAll(Zef());
  editor.txtBoxWidth = "120";
  editor.txtBoxHeight = "80";
  boxes.Clear();
  editor.cmdMakeBoxSame_Click();
  ASSERT_NE(ReadAll(Zef()), zef) << "the pages were rescaled";
  EXPECT_EQ(Loaded(), (Shown{{"AB_", "AB_"}, {"ABX", "ABX"}}));
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
}

// A group file that cannot be written after its drawing (here write-protected): the drawing is
// put back, so both files stay byte for byte as they were, and no backup is left.
TEST_F(GroupPairTest, AGroupFileThatCannotBeWrittenAfterItsDrawingLeavesBothAsTheyWere) {
  WritePair();
  Open();
  editor.lstIniItems_Click(0);
  editor.cmdMoveupdn_Click(0);
  const std::string sim = ReadAll(Path()), zef = ReadAll(Zef());
  ASSERT_EQ(::chmod(Path().c_str(), 0444), 0);
  boxes.Clear();
  EXPECT_EQ(editor.SimSave(), 0);
  ::chmod(Path().c_str(), 0644);
  EXPECT_THAT(boxes.last().text, HasSubstr("is write-protected. The group and its drawing are as "
                                           "they were."));
  EXPECT_EQ(ReadAll(Path()), sim);
  EXPECT_EQ(ReadAll(Zef()), zef);
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  EXPECT_TRUE(editor.ChangedSinceSave());
}

// Files written without page checks (older groups) and checks that another program's save of the
// item made stale open as before, without a word.
TEST_F(GroupPairTest, GroupsWithoutValidChecksOpenAsBefore) {
  WritePair();
  std::string text = ReadAll(Path());
  ASSERT_THAT(text, HasSubstr("PageCheck="));
  // Another program saved item 2 again (new date), keeping the key it does not know.
  const size_t at = text.find("DateLastChange=", text.find("[SaveRestore 1]"));
  text.replace(at, 36, "DateLastChange=2024-03-06 [09:00:00]");
  WriteAll(Path(), text);
  ASSERT_TRUE(SaveItemDrawing(1, Path(), [](PageRec& p) { Draw(p, "AB2"); }));
  boxes.Clear();
  EXPECT_EQ(Loaded(), (Shown{{"AB_", "AB_"}, {"ABX", "AB2"}}));
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
}

}  // namespace

#include "tests/groups/window_groups_fixture.h"

namespace {

// The main window's item save killed between the item's new drawing and the item: the editor
// opened next shows the item with the page saved with it, found in the drawing's backup; with
// that backup lost too, it names the item, and the new page is not shown with the old item.
TEST_F(WindowGroupsTest, AnItemSaveKilledBeforeTheItemIsNamedOnTheNextLoad) {
  Load();
  bool saved = false;
  groups.SaveSimItem(0, "first", saved);
  ASSERT_TRUE(saved);
  gSimPar[0].Value += 5;
  groups.SaveSimItem(1, "second", saved);
  ASSERT_TRUE(saved);
  gSimPar[0].Value += 5;
  KilledInDrawingWrite([&] { groups.SaveSimItem(1, "second, changed", saved); }, kWritten);
  boxes.Clear();
  SimEditor editor;
  editor.SetTag(DefaultGroup());
  editor.Form_Activate();
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
  EXPECT_EQ(Trim(gSimItems[1].Name), "second");
  EXPECT_EQ(PageCheck(gSimItems[1].Page), ReadGroupItems(DefaultGroup())[1].PageCheck);

  std::filesystem::remove(DrawingBackupName(folder.File("default.zef")));
  editor.SetTag(DefaultGroup());
  editor.Form_Activate();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_THAT(boxes.last().text, HasSubstr("does not hold the drawing of item 2 of the group"));
  EXPECT_EQ(Trim(gSimItems[1].Name), "second");
  EXPECT_NE(PageCheck(gSimItems[1].Page), PageCheck(gSimItems[0].Page));
  PageRec empty;
  PageNew(empty);
  EXPECT_EQ(PageCheck(gSimItems[1].Page), PageCheck(empty)) << "shown without a drawing";
  // Saved again, the item and its drawing agree.
  groups.SaveSimItem(1, "second", saved);
  ASSERT_TRUE(saved);
  boxes.Clear();
  editor.SetTag(DefaultGroup());
  editor.Form_Activate();
  EXPECT_TRUE(boxes.empty()) << boxes.last().text;
}

}  // namespace
