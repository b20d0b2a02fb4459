// The group editor's commands: clone, delete, move, renumber, same row and panels, Set Box,
// Copy and Paste, and the k versus T list.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "drawlib/device/obj_header.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/strings.h"
#include "platform/atomic_file.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "tests/groups/editor_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Returns the names of the first eight items only, so each ElementsAre below lists eight entries;
// resize pads with empty strings if fewer items exist.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const SimItem& item : gSimItems) names.push_back(item.Name);
  names.resize(8);
  return names;
}

// Six items with the list on index 3: the clone goes in at 4 and items 4 and 5 each move down one.
// The grid gains one column. The second clone is refused because the last of the 25 items is
// marked in use.
TEST_F(EditorTest, CloneDuplicatesTheSelectedItemAndRefusesAFullGroup) {
  WriteGroup({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
  Open();
  editor.lstIniItems_Click(3);
  editor.cmdClone_Click();
  EXPECT_THAT(Names(), ElementsAre("Item0", "Item1", "Item2", "Item3", "Item3", "Item4",
                                   "Item5", "(Empty)"));
  // The clone's list entry copies its source's number and name until Renumber rewrites the numbers
  // by position, so index 4 then reads "5.".
  EXPECT_EQ(editor.lstIniItems()[3], editor.lstIniItems()[4]);
  EXPECT_EQ(editor.Grid1().Cols(), 27);
  EXPECT_EQ(Cell(2, 5), "Item3");
  editor.cmdRenumber_Click();
  EXPECT_EQ(editor.lstIniItems()[4], "5. Item3");
  EXPECT_EQ(editor.lstIniItems()[0], "1. Item0");

  // A Type other than the empty marker on item 24 is enough to make the group count as full.
  gSimItems[24].Type = "2";
  editor.cmdClone_Click();
  EXPECT_EQ(boxes.last().text,
            "The Sim Editor is full (25 items - last item is in use) - can't clone current one");
}

// In a mixed group the grid holds only the current item, in column 1. The title (row 2) and
// parameter 0 (row 5) typed there must reach both the item and its clone before the later items
// shift down.
TEST_F(EditorTest, AMixedGroupCloneCarriesTheShownEditsIntoBothCopiesAndTheFile) {
  WriteGroup({{0, 2}, {1, 15}, {2, 2}});
  Open();
  editor.lstIniItems_Click(0);
  Select(2, 1);
  editor.txtGridEdit_Change("Edited");
  Select(5, 1);
  editor.txtGridEdit_Change("9");
  editor.cmdClone_Click();
  EXPECT_EQ(editor.lstIniItems()[0], editor.lstIniItems()[1]);
  ASSERT_EQ(editor.SimSave(), 1);
  // What the list shows is what the file holds, for the item, its clone and the moved item.
  struct Case {
    int16_t index;
    std::string name, type, param0;
  };
  // The moved items keep their own values from WriteGroup's "<index>.<k>": the old item 1, now at
  // 2, keeps "1.0" and type 15.
  const Case cases[] = {{0, "Edited", "2", "9"}, {1, "Edited", "2", "9"}, {2, "Item1", "15", "1.0"},
                        {3, "Item2", "2", "2.0"}};
  for (const Case& c : cases) {
    SimItem saved;
    ASSERT_TRUE(SimItemRestore(saved, c.index, Path(), c.index == 0)) << c.index;
    EXPECT_EQ(saved.Name, c.name) << c.index;
    EXPECT_EQ(Trim(saved.Type), c.type) << c.index;
    EXPECT_EQ(saved.Param[0], c.param0) << c.index;
    // List numbers travel with their items. The clone at 1 repeats its source's "1.", and the
    // items at 2 and 3 keep their old numbers 2 and 3.
    EXPECT_EQ(editor.lstIniItems()[static_cast<size_t>(c.index)],
              Str(static_cast<int16_t>(c.index == 0 ? 1 : c.index)) + ". " + c.name)
        << c.index;
  }
}

// Deleting index 1 pulls Item2 down to 1 and stays on that index. The freed last item gets Type
// "-1" and the entry "[Empty]". The save still writes a drawing of 25 pages.
TEST_F(EditorTest, DeleteMovesLaterItemsDownAndTheLastDeleteClosesTheEditor) {
  WriteGroup({{0, 2}, {1, 2}, {2, 2}});
  Open();
  editor.lstIniItems_Click(1);
  editor.cmdDelete_Click();
  EXPECT_THAT(Names(), ElementsAre("Item0", "Item2", "(Empty)", "(Empty)", "(Empty)",
                                   "(Empty)", "(Empty)", "(Empty)"));
  EXPECT_EQ(gSimItems[24].Type, "-1");
  EXPECT_EQ(editor.lstIniItems()[24], "[Empty]");
  EXPECT_EQ(editor.Grid1().Cols(), 26);
  EXPECT_EQ(Cell(2, 2), "Item2");
  EXPECT_EQ(editor.ListIndex(), 1);
  ASSERT_EQ(editor.SimSave(), 1);
  PageArray pages(2);
  ASSERT_EQ(FileLoadBin32Bit(pages, Zef(), 0), 0);
  EXPECT_EQ(pages[1].pageCount, 25);
}

// The byte comparison proves that closing after the last delete writes nothing back.
TEST_F(EditorTest, DeletingTheOnlyItemClosesWithoutTouchingTheFile) {
  WriteGroup({{3, 2}});
  const std::string before = ReadAll(Path());
  Open();
  editor.cmdDelete_Click();
  EXPECT_EQ(boxes.last().text,
            "There are no active simulations left. Click Ok to exit the sime editor");
  EXPECT_EQ(boxes.last().title, "Sim Delete");
  EXPECT_FALSE(editor.Visible());
  EXPECT_EQ(ReadAll(Path()), before);
}

// The grid's edited title belongs to the deleted item. Item 1 must get Item2's stored type and
// parameter ("2", "2.0"), not the shown column.
TEST_F(EditorTest, AMixedGroupDeleteNeverWritesTheShownColumnIntoTheNextItem) {
  WriteGroup({{0, 2}, {1, 15}, {2, 2}});
  Open();
  editor.lstIniItems_Click(1);
  Select(2, 1);
  editor.txtGridEdit_Change("edited but deleted");
  editor.cmdDelete_Click();
  EXPECT_THAT(Names(), ElementsAre("Item0", "Item2", "(Empty)", "(Empty)", "(Empty)",
                                   "(Empty)", "(Empty)", "(Empty)"));
  EXPECT_EQ(gSimItems[1].Type, "2");
  EXPECT_EQ(gSimItems[1].Param[0], "2.0");
  EXPECT_EQ(Cell(2, 1), "Item2");
}

// Argument 1 at index 0 changes nothing because there is no item above. Argument 0 swaps the item
// with the one below, and the selection follows it to index 1. Moving the last item, 24, down
// leaves it as it was.
TEST_F(EditorTest, MovingSwapsNeighboursAndStopsAtTheEnds) {
  WriteGroup({{0, 2}, {1, 2}});
  Open();
  editor.lstIniItems_Click(0);
  editor.cmdMoveupdn_Click(1);
  EXPECT_EQ(gSimItems[0].Name, "Item0");
  editor.cmdMoveupdn_Click(0);
  EXPECT_THAT(Names(), ElementsAre("Item1", "Item0", "(Empty)", "(Empty)", "(Empty)",
                                   "(Empty)", "(Empty)", "(Empty)"));
  EXPECT_EQ(Cell(2, 1), "Item1");
  EXPECT_EQ(Cell(0, 1), " 2");  // numbers move with their items until Renumber
  EXPECT_EQ(editor.ListIndex(), 1);
  editor.lstIniItems_Click(24);
  editor.cmdMoveupdn_Click(0);
  EXPECT_EQ(gSimItems[24].Name, "(Empty)");
}

// Row 6, column 2 is parameter 1 of item 1, "1.1". Once confirmed, it is copied to every item
// column up to 25. The second command copies item 1's ScreenParam, and DataGridToSim is what moves
// the grid back into gSimItems.
TEST_F(EditorTest, MakeRowAndPanelsTheSame) {
  WriteGroup({{0, 2}, {1, 2}});
  Open();
  Select(6, 2);
  boxes.Answer(vbOK);
  editor.cmdMakeParSame_Click();
  EXPECT_EQ(boxes.last().text,
            "Make all values in row 6 [" + Cell(6, 0) + "] the same as the current value [1.1]");
  EXPECT_EQ(Cell(6, 1), "1.1");
  EXPECT_EQ(Cell(6, 25), "1.1");
  gSimItems[1].ScreenParam = "012";
  Select(2, 2);
  boxes.Answer(vbOK);
  editor.cmdMakeViewParSame_Click();
  EXPECT_EQ(boxes.last().title, "Make Screen Pars Same");
  editor.DataGridToSim();
  EXPECT_EQ(gSimItems[0].ScreenParam, "012");
  EXPECT_EQ(gSimItems[0].Param[1], "1.1");
}

// Each refusal leaves a message and nothing written. With a drawing present, the typed height of 5
// is written as 20, and gPrintBoxWidth holds the width times 40.2.
TEST_F(EditorTest, SetBoxNeedsNumbersAndADrawingAndWritesPlainMillimetres) {
  WriteGroup({{0, 2}});
  Open();
  editor.txtBoxWidth = "wide";
  editor.cmdMakeBoxSame_Click();
  EXPECT_EQ(boxes.last().text, "The box width and height must be numbers (millimetres).");
  editor.txtBoxWidth = "120";
  editor.txtBoxHeight = "5";
  editor.cmdMakeBoxSame_Click();
  EXPECT_EQ(boxes.last().text, "File [" + Zef() + "] Not Found");
  WriteDrawing(1);
  editor.cmdMakeBoxSame_Click();
  const std::string text = ReadAll(Path());
  EXPECT_THAT(text, HasSubstr("Box Width=120\r\n"));
  EXPECT_THAT(text, HasSubstr("Box Height=20\r\n"));
  EXPECT_FLOAT_EQ(gPrintBoxWidth, 120 * 40.2f);
  EXPECT_TRUE(editor.ChangedSinceSave());
}

// Set Box writes the drawing and then the group file: when either cannot be written, neither
// changes, the size stays as it was and the message says so.
TEST_F(EditorTest, SetBoxChangesBothFilesOrNeither) {
  // The group file is parked here while a folder takes its path, so its write fails after the
  // drawing's.
  const std::string away = folder.File("away.sim");
  struct Case {
    const char* what;
    DrawingFileWriter writer;
    std::string message;
    std::function<void()> damage{};  // done to the drawing after the editor read it
  };
  // The first case damages the drawing after Open read it. The second fails the drawing's write
  // with code 61. The third writes the drawing and then makes the group file unwritable.
  const Case cases[] = {
      // Read under the group's lock, a damaged drawing asks nothing: one message says it.
      {"the drawing is damaged",
       {},
       "The box size was not set: the drawing file [" + Zef() + "] could not be read",
       [&] { WriteAll(Zef(), "ZEF1621DRW\r\n" + std::string(600, '\0')); }},
      {"the drawing cannot be written",
       [](const std::string&, std::string_view) { return int16_t{61}; },
       "The box size was not set: the drawing file [" + Zef() +
           "] could not be written: the "
           "disk is full."},
      {"the group file cannot be written",
       [&](const std::string& path, std::string_view bytes) {
         // The move and the folder happen inside the drawing writer, so the drawing reaches disk
         // first and only the group file's write fails.
         std::filesystem::rename(Path(), away);
         std::filesystem::create_directory(Path());
         return static_cast<int16_t>(WriteFileAtomic(path, bytes) ? 0 : 75);
       },
       "The box size was not set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteGroup({{0, 2}});
    WriteDrawing(1);
    Open();
    if (c.damage) c.damage();
    const std::string sim = ReadAll(Path()), zef = ReadAll(Zef());
    const float width = gPrintBoxWidth;
    editor.txtBoxWidth = "120";
    editor.txtBoxHeight = "80";
    // The writer is installed only for this command and reset right after, so the next case's
    // WriteDrawing and Open use the default writer.
    SetDrawingFileWriter(c.writer);
    boxes.Clear();
    editor.cmdMakeBoxSame_Click();
    SetDrawingFileWriter({});
    // The group file is put back before the byte comparisons below.
    if (std::filesystem::is_directory(Path())) {
      std::filesystem::remove(Path());
      std::filesystem::rename(away, Path());
    }
    EXPECT_THAT(boxes.last().text, HasSubstr(c.message));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(ReadAll(Path()), sim);
    EXPECT_EQ(ReadAll(Zef()), zef);
    EXPECT_EQ(gPrintBoxWidth, width);
    EXPECT_FALSE(editor.ChangedSinceSave());
  }
}

// Copy, then an edited title and a cleared private tag: Paste must restore both, and a second Copy
// must give the same text.
TEST_F(EditorTest, CopyThenPasteGivesBackTheGridAndTags) {
  WriteGroup({{0, 2}, {2, 2}});
  Open();
  editor.cmdCopy_Click();
  const std::string copied = *ClipboardText();
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 12);  // every grid row
  EXPECT_THAT(copied, HasSubstr(gSimItems[2].PrivateTag));
  Select(2, 1);
  editor.txtGridEdit_Change("changed");
  gSimItems[0].PrivateTag = "";
  editor.cmdPaste_Click();
  EXPECT_EQ(Cell(2, 1), "Item0");
  EXPECT_EQ(editor.lstIniItems()[0], " 1. Item0");
  editor.cmdCopy_Click();
  EXPECT_EQ(*ClipboardText(), copied);
}

// The clipboard rows map to grid rows 0 to 4, each behind a tab for the label column. The title
// "t" still reaches row 2, while the tag cell with type 99 is refused and the tag is kept.
TEST_F(EditorTest, PasteSkipsAPrivateCellWithAnInvalidType) {
  WriteGroup({{0, 2}});
  Open();
  const std::string tag = gSimItems[0].PrivateTag;
  ClipboardAddText("\t 1\r\n\tf\r\n\tt\r\n\t\r\n\t<Type>99</Type>");
  editor.cmdPaste_Click();
  EXPECT_EQ(boxes.last().text, "Paste: column 1 holds no valid type.");
  EXPECT_EQ(gSimItems[0].PrivateTag, tag);
  EXPECT_EQ(Cell(2, 1), "t");
}

// Row 8 is parameter 3 and row 9 parameter 4. Item 0 gives 1500 x 0.5 = 750.00, and item 2 gives
// 2.3 x 2.4 = 5.52, both at the fixture's TempK of 300. On row 5 the command is disabled.
TEST_F(EditorTest, KversusTListsRatesAndTemperatures) {
  WriteGroup({{0, 18}, {2, 18}});
  Open();
  Select(8, 1);  // k
  EXPECT_TRUE(editor.Buttons().Make_k_vs_T);
  Select(8 + 1, 1);  // kab/k
  EXPECT_TRUE(editor.Buttons().Make_k_vs_T);
  editor.Grid1().SetCell(8, 1, "1500");
  editor.Grid1().SetCell(9, 1, "0.5");
  editor.cmdMake_k_vs_T_Click();
  EXPECT_EQ(*ClipboardText(), "750.00,300\r\n5.52,300");
  Select(5, 1);
  EXPECT_FALSE(editor.Buttons().Make_k_vs_T);
}

// DataSimToGrid shows the new temperatures. -20 is read as Celsius, giving 253.16 K with k 0.3.
// Item 3 gives 3.3 at 310.5. The empty value, 5 (below 10 K) and 0 are left out, which makes 3
// items.
TEST_F(EditorTest, KversusTListsKelvinAndLeavesOutItemsWithoutATemperature) {
  WriteGroup({{0, 18}, {1, 18}, {2, 18}, {3, 18}, {4, 18}});
  const char* temps[] = {"-20", "", "5", "310.5", "0"};
  Open();
  for (int16_t i = 0; i < 5; ++i) gSimItems[static_cast<size_t>(i)].TempK = temps[i];
  editor.DataSimToGrid();
  Select(8, 1);  // k
  editor.cmdMake_k_vs_T_Click();
  EXPECT_EQ(*ClipboardText(), "0.3,253.16\r\n3.3,310.5");
  for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(gSimItems[static_cast<size_t>(i)].TempK, temps[i]);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "The k vs T(K) list leaves out 3 items without a temperature.");
}

// Rates of 0, empty or text would break an Eyring fit as a temperature of 0 does: they are
// left out and counted; a small rate keeps its digits.
TEST_F(EditorTest, KversusTLeavesOutItemsWithoutAUsableRate) {
  WriteGroup({{0, 18}, {1, 18}, {2, 18}, {3, 18}, {4, 18}});
  const char* rates[] = {"0.00", "", "abc", "2.5E-04", "12"};
  Open();
  for (int16_t i = 0; i < 5; ++i) editor.Grid1().SetCell(8, i + 1, rates[i]);
  gSimItems[4].TempK = "";
  editor.DataSimToGrid();
  // Set again because DataSimToGrid rebuilds the grid from the items.
  for (int16_t i = 0; i < 5; ++i) editor.Grid1().SetCell(8, i + 1, rates[i]);
  Select(8, 1);  // k
  // Item 4 has no temperature, and 0.00, "" and "abc" are not rates above 0, so only item 3 is
  // listed.
  editor.cmdMake_k_vs_T_Click();
  EXPECT_EQ(*ClipboardText(), "2.5E-04,300");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "The k vs T(K) list leaves out 1 item without a temperature and 3 items without a "
            "rate above 0.");
  boxes.Clear();
  // 2.5E-04 x 0.0001 = 2.5E-08, written with two decimals.
  Select(8 + 1, 1);  // kab/k: 2.5E-04 x 0.0001 keeps its digits
  editor.Grid1().SetCell(9, 4, "0.0001");
  editor.cmdMake_k_vs_T_Click();
  EXPECT_EQ(*ClipboardText(), "2.50E-08,300");
}

// Type 15's rows have no "k" (row 6 is "kab+kba"), so the command only reports.
TEST_F(EditorTest, KversusTWithoutAParameterNamedK) {
  WriteGroup({{0, 15}});
  Open();
  editor.cmdMake_k_vs_T_Click();
  EXPECT_EQ(boxes.last().text, "No parameter named k in this simulation type.");
}

}  // namespace
