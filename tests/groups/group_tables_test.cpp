// The group tables and the stacked plot: cells, free energies, the text and the drawing, and
// what a copy puts on the clipboard.
#include <gmock/gmock.h>

#include "documents/clip_block.h"
#include "drawlib/device/obj_header.h"
#include "drawlib/steps/step_list.h"
#include "engine/sim_catalogue.h"
#include "groups/group_tables.h"
#include "tests/groups/editor_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class GroupTablesTest : public EditorTest {
 protected:
  // Builds a 25-slot group where only the slots listed in used hold an item: a copy of AbItem
  // named "N" plus its index, with the type written as text and 300 K. Every index in used must
  // lie in 0..24. The other slots stay default-constructed, and the tables give them no column, so
  // Items(2, {0, 2}) yields the columns N0 and N2 with SimNum 1 and 3 (index plus one).
  std::vector<SimItem> Items(int16_t type, std::vector<int16_t> used) {
    std::vector<SimItem> items(25);
    for (int16_t i : used) {
      items[static_cast<size_t>(i)] = AbItem("N" + std::to_string(i));
      items[static_cast<size_t>(i)].Type = std::to_string(type);
      items[static_cast<size_t>(i)].TempK = "300";
    }
    return items;
  }
  // The copy's private-format block: its type word.
  uint16_t ClipType() {
    std::optional<std::string> block = ClipboardData(kClipFormatMime);
    if (!block) return 0;
    uint16_t type = 0;
    StepData data;
    EXPECT_EQ(ClipBlockParse(*block, type, data), ClipBlockRead::kOk);
    return type;
  }
  // The first parameter's name as the editor labels its row.
  static std::string Cell0Label(int16_t type) {
    SimTypeRec rec;
    SimTypeSetup(rec, type);
    std::string name = rec.Par[0].Name;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name + " ";
  }
  // The row of a label in a table.
  static const std::vector<std::string>& RowOf(const GroupTable& t, const std::string& label) {
    for (const auto& row : t)
      if (row[0] == label) return row;
    static const std::vector<std::string> none;
    ADD_FAILURE() << "no row " << label;
    return none;
  }
};

TEST_F(GroupTablesTest, DataTableHasOneColumnPerUsedItem) {
  std::vector<SimItem> items = Items(2, {0, 2});
  // A negative temperature is taken as Celsius. "-20" shows as 253.16 K with the 273.16 offset
  // that also turns 300 K into 26.84 C.
  items[2].TempK = "-20";
  items[2].FileName = "f.nmr";
  const GroupTable t = BuildGroupTable(items, false);
  EXPECT_THAT(t[0], ElementsAre("Title:", "N0", "N2"));
  EXPECT_THAT(t[1], ElementsAre("SimNum:", "1", "3"));
  EXPECT_THAT(t[2], ElementsAre("Filename:", "", "f.nmr"));
  EXPECT_THAT(t[3], ElementsAre("Temp K:", "300.00", "253.16"));  // kelvin, as labelled
  EXPECT_THAT(t[4], ElementsAre("Temp C:", "26.84", "-20.00"));
  // Five header rows (title, number, file, two temperatures) followed by one row per parameter of
  // type 2.
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(t[5][0] + " ", Cell0Label(2));
  // The cell reads "1" because AbItem gives parameter k the value k + 1.
  EXPECT_EQ(t[5][2], "1");
  // The text starts at SimNum, so the title row is left out. Each cell is followed by a tab, and
  // each row ends in CRLF.
  EXPECT_THAT(GroupTableText(t), StartsWith("SimNum:\t1\t3\t\r\nFilename:\t\tf.nmr\t\r\n"));
}

TEST_F(GroupTablesTest, RateRowsSplitTheSumAndGiveFreeEnergies) {
  struct Case {
    const char* percent;
    const char* kab;
    const char* kba;
    bool energies;
  };
  // Param[1] holds the sum kab+kba and Param[4] the percent. Sum 100 at 25 splits into kab 75.000
  // and kba 25.000. At 0 or 100 percent the split rates and both free energies stay empty.
  const Case cases[] = {{"25", "75.000", "25.000", true}, {"0", "", "", false},
                        {"100", "", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    std::vector<SimItem> items = Items(15, {0});
    items[0].Param[1] = "100";
    items[0].Param[4] = c.percent;
    const GroupTable t = BuildGroupTable(items, true);
    EXPECT_EQ(RowOf(t, "kab+kba")[1], "100");
    EXPECT_EQ(RowOf(t, "kab")[1], c.kab);
    EXPECT_EQ(RowOf(t, "kba")[1], c.kba);
    EXPECT_EQ(RowOf(t, "^DG~^#(ab)")[1].empty(), !c.energies);
  }
}

// Rates as small as the window saves them ("2.50E-04"): the split rates and a rate from its
// ratio to k keep their digits instead of showing 0.000 beside their free energies.
TEST_F(GroupTablesTest, SmallRatesKeepTheirDigits) {
  // A sum of 2.00E-04 at 25 percent splits into 1.50E-04 and 5.00E-05. The results keep the
  // exponent form of the input instead of rounding to three decimals.
  std::vector<SimItem> split = Items(15, {0});
  split[0].Param[1] = "2.00E-04";
  split[0].Param[4] = "25";
  const GroupTable t = BuildGroupTable(split, true);
  EXPECT_EQ(RowOf(t, "kab")[1], "1.50E-04");
  EXPECT_EQ(RowOf(t, "kba")[1], "5.00E-05");
  EXPECT_FALSE(RowOf(t, "^DG~^#(ab)")[1].empty());
  // For type 18, Param[3] is k and Param[4] is kab/k. The derived kab appears in row 8 as 4.00E-04
  // × 0.5 = 2.00E-04.
  std::vector<SimItem> ratio = Items(18, {0});
  ratio[0].Param[3] = "4.00E-04";
  ratio[0].Param[4] = "0.5";
  const GroupTable r = BuildGroupTable(ratio, true);
  EXPECT_EQ(r[8][0], "kab");
  EXPECT_EQ(r[8][1], "2.00E-04");
}

// Type 18 places a free-energy row after k and after each derived rate. With k = 1000 and kab/k =
// 0.5 the result is kab = 500.000. Item 1 at 5 K gets an empty free-energy cell but keeps its rate
// row.
TEST_F(GroupTablesTest, RatesOfAnExchangeWithRatiosToK) {
  std::vector<SimItem> items = Items(18, {0, 1});
  items[0].Param[3] = "1000";
  items[0].Param[4] = "0.5";
  items[1].TempK = "5";
  const GroupTable t = BuildGroupTable(items, true);
  EXPECT_EQ(t[5][0], "k");
  EXPECT_EQ(t[6][0], "^DG~^#");
  EXPECT_EQ(t[6][1], "13.45");  // 300 K, 1000 s-1
  EXPECT_EQ(t[6][2], "");       // no temperature
  EXPECT_EQ(t[7][0], "kab/k");
  EXPECT_EQ(t[8][0], "kab");
  EXPECT_EQ(t[8][1], "500.000");
}

// The drawing holds one step per cell, taken row by row: 13 rows of 3 cells (the label plus two
// items), which gives 39 steps. Step 4 therefore opens the second row, 241.2 below the first row
// at 4000. Only the title row's text carries "D = 45".
TEST_F(GroupTablesTest, ACopyPutsTextAndDrawingTogether) {
  CopyGroupTable(BuildGroupTable(Items(2, {0, 2}), false));
  EXPECT_THAT(*ClipboardText(), StartsWith("SimNum:"));
  EXPECT_EQ(ClipType(), 34);
  ASSERT_EQ(StepCount, 13 * 3);
  EXPECT_EQ(StepList.Text[1], "F  H = 2 D = 45 > Title:");
  EXPECT_FLOAT_EQ(StepList.X[2], -4000 + 804 * 2);
  EXPECT_FLOAT_EQ(StepList.Y[4], 4000 - 241.2f);
  EXPECT_EQ(StepList.Text[4], "F  H = 2 > SimNum:");
}

// Twenty-five items of type 39 make the table too large. The copy shows one box, puts the text on
// the clipboard and writes no private block.
TEST_F(GroupTablesTest, ATableTooLargeForADrawingCopiesItsText) {
  std::vector<int16_t> all;
  for (int16_t i = 0; i < 25; ++i) all.push_back(i);
  CopyGroupTable(BuildGroupTable(Items(39, all), false));
  EXPECT_EQ(boxes.last().text, "The table is too large for a drawing: only its text was copied.");
  EXPECT_THAT(*ClipboardText(), StartsWith("SimNum:"));
  EXPECT_EQ(ClipType(), 0);
}

// Both table buttons of the editor, over a group of one type and a group of three: each item's
// cells stand only in its own type's rows (a block per type, headed by the type's name when the
// group holds several), and only exchange types give rates and free energies. The one-type
// tables are those the editor has always copied.
TEST_F(GroupTablesTest, TheTableButtonsFillEachItemOnlyInItsOwnTypesRows) {
  struct Case {
    const char* name;
    std::vector<std::pair<int16_t, int16_t>> items;  // (index, type)
    std::string data, rates;
  };
  // In the first case (a single type) no block heading appears. In the mixed group each type's
  // rows are headed by its name, and the other items' cells in those rows stay empty. The derived
  // rates follow from the cells: 0.3 × 0.4 = 0.120 for type 18. For type 15, 2.1 × (100 − 2.4) /
  // 100 = 2.0496 gives kab 2.050, and 2.1 × 2.4 / 100 gives kba 0.050. The rates table shows %a
  // with two decimals.
  const Case cases[] = {
      {"one type",
       {{0, 18}, {2, 18}},
       "SimNum:\t1\t3\t\r\n"
       "Filename:\t\t\t\r\n"
       "Temp K:\t300.00\t300.00\t\r\n"
       "Temp C:\t26.84\t26.84\t\r\n"
       "Va\t0.0\t2.0\t\r\n"
       "Vb\t0.1\t2.1\t\r\n"
       "Vc\t0.2\t2.2\t\r\n"
       "k\t0.3\t2.3\t\r\n"
       "kab/k\t0.4\t2.4\t\r\n"
       "kac/k\t0.5\t2.5\t\r\n"
       "kbc/k\t0.6\t2.6\t\r\n"
       "% a\t0.7\t2.7\t\r\n"
       "% b\t0.8\t2.8\t\r\n"
       "% c\t0.9\t2.9\t\r\n"
       "Wa\t0.10\t2.10\t\r\n"
       "Wb\t0.11\t2.11\t\r\n"
       "Wc\t0.12\t2.12\t\r\n"
       "Right-Hz\t0.13\t2.13\t\r\n"
       "WdthHz\t0.14\t2.14\t\r\n",
       "SimNum:\t1\t3\t\r\n"
       "Filename:\t\t\t\r\n"
       "Temp K:\t300.00\t300.00\t\r\n"
       "Temp C:\t26.84\t26.84\t\r\n"
       "k\t0.3\t2.3\t\r\n"
       "^DG~^#\t18.28\t17.07\t\r\n"
       "kab/k\t0.4\t2.4\t\r\n"
       "kab\t0.120\t5.520\t\r\n"
       "^DG~^#\t18.83\t16.54\t\r\n"
       "kac/k\t0.5\t2.5\t\r\n"
       "kac\t0.150\t5.750\t\r\n"
       "^DG~^#\t18.69\t16.52\t\r\n"
       "kbc/k\t0.6\t2.6\t\r\n"
       "kbc\t0.180\t5.980\t\r\n"
       "^DG~^#\t18.59\t16.50\t\r\n"},
      {"3-site exchange, ABX, 2-site exchange",
       {{0, 18}, {1, 9}, {2, 15}},
       "SimNum:\t1\t2\t3\t\r\n"
       "Filename:\t\t\t\t\r\n"
       "Temp K:\t300.00\t300.00\t300.00\t\r\n"
       "Temp C:\t26.84\t26.84\t26.84\t\r\n"
       "Kavo 3 Spin\t\t\t\t\r\n"
       "Va\t0.0\t\t\t\r\n"
       "Vb\t0.1\t\t\t\r\n"
       "Vc\t0.2\t\t\t\r\n"
       "k\t0.3\t\t\t\r\n"
       "kab/k\t0.4\t\t\t\r\n"
       "kac/k\t0.5\t\t\t\r\n"
       "kbc/k\t0.6\t\t\t\r\n"
       "% a\t0.7\t\t\t\r\n"
       "% b\t0.8\t\t\t\r\n"
       "% c\t0.9\t\t\t\r\n"
       "Wa\t0.10\t\t\t\r\n"
       "Wb\t0.11\t\t\t\r\n"
       "Wc\t0.12\t\t\t\r\n"
       "Right-Hz\t0.13\t\t\t\r\n"
       "WdthHz\t0.14\t\t\t\r\n"
       "ABX\t\t\t\t\r\n"
       "Va\t\t1.0\t\t\r\n"
       "Vb\t\t1.1\t\t\r\n"
       "Vx\t\t1.2\t\t\r\n"
       "Jab\t\t1.3\t\t\r\n"
       "Jax\t\t1.4\t\t\r\n"
       "Jbx\t\t1.5\t\t\r\n"
       "Vab\t\t1.6\t\t\r\n"
       "Right-Hz\t\t1.7\t\t\r\n"
       "WdthHz\t\t1.8\t\t\r\n"
       "Vcentr\t\t1.9\t\t\r\n"
       "Wa\t\t1.10\t\t\r\n"
       "Kavo 2 Spin\t\t\t\t\r\n"
       "Va\t\t\t2.0\t\r\n"
       "kab+kba\t\t\t2.1\t\r\n"
       "Wa\t\t\t2.2\t\r\n"
       "Wb\t\t\t2.3\t\r\n"
       "%a\t\t\t2.4\t\r\n"
       "Vb\t\t\t2.5\t\r\n"
       "Right-Hz\t\t\t2.6\t\r\n"
       "WdthHz\t\t\t2.7\t\r\n",
       "SimNum:\t1\t2\t3\t\r\n"
       "Filename:\t\t\t\t\r\n"
       "Temp K:\t300.00\t300.00\t300.00\t\r\n"
       "Temp C:\t26.84\t26.84\t26.84\t\r\n"
       "Kavo 3 Spin\t\t\t\t\r\n"
       "k\t0.3\t\t\t\r\n"
       "^DG~^#\t18.28\t\t\t\r\n"
       "kab/k\t0.4\t\t\t\r\n"
       "kab\t0.120\t\t\t\r\n"
       "^DG~^#\t18.83\t\t\t\r\n"
       "kac/k\t0.5\t\t\t\r\n"
       "kac\t0.150\t\t\t\r\n"
       "^DG~^#\t18.69\t\t\t\r\n"
       "kbc/k\t0.6\t\t\t\r\n"
       "kbc\t0.180\t\t\t\r\n"
       "^DG~^#\t18.59\t\t\t\r\n"
       "Kavo 2 Spin\t\t\t\t\r\n"
       "kab+kba\t\t\t2.1\t\r\n"
       "%a\t\t\t2.40\t\r\n"
       "kab\t\t\t2.050\t\r\n"
       "^DG~^#(ab)\t\t\t17.14\t\r\n"
       "kba\t\t\t0.050\t\r\n"
       "^DG~^#(ba)\t\t\t19.34\t\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case removes the group file first, so that the case's items are written into a new
    // file.
    std::filesystem::remove(Path());
    WriteGroup(c.items);
    Open();
    // Button 0 copies the data table and button 1 the rates table. Each copy replaces the
    // clipboard text.
    editor.cmdClipboard_Click(0);
    EXPECT_EQ(ClipboardText().value_or("<none>"), c.data);
    editor.cmdClipboard_Click(1);
    EXPECT_EQ(ClipboardText().value_or("<none>"), c.rates);
    // The drawing holds the same rows of cells, the titles row above them.
    const auto rows = static_cast<size_t>(std::count(c.rates.begin(), c.rates.end(), '\n')) + 1;
    EXPECT_EQ(static_cast<size_t>(StepCount), rows * (c.items.size() + 1));
  }
}

class StackedPlotTest : public GroupTablesTest {
 protected:
  // One page per entry: the spectrum objects at (x, y), 40 mm high.
  void WritePages(const std::vector<std::vector<std::pair<float, float>>>& pageObjects) {
    const auto n = static_cast<int16_t>(pageObjects.size());
    PageArray pages(pageObjects.size() + 1);
    for (int16_t p = 1; p <= n; ++p) {
      StepCount = 0;
      for (auto [x, y] : pageObjects[static_cast<size_t>(p - 1)]) {
        const auto s = static_cast<size_t>(++StepCount);
        StepList.X[s] = x;
        StepList.Y[s] = y;
        StepList.StepType[s] = kStepSpectrum;
        StepList.Text[s] = ObjHeaderMake("spec", 1, 100, 40);
        // An object's bytes start with its label, ended by byte 17.
        const std::string bytes = StepList.Text[s] + "\x11\x01\x02";
        ByteArray data;
        data.bytes.assign(bytes.begin(), bytes.end());
        StepList.Data[s] = data;
      }
      PageCapture(pages[static_cast<size_t>(p)]);
    }
    pages[1].pageCount = n;
    ASSERT_EQ(FileSaveBin(pages, 1, n, Zef()), 0);
  }
};

// Objects are 40 mm high, which is 1608 units, and pages are set 201 apart, so each page rises by
// 1809. The first object of page 2 sits at 500 + 1809. The second object of page 2 keeps its 100
// offset (1000 − 900) above it. Page 3 adds another 1809.
TEST_F(StackedPlotTest, PagesStackUpwardsFiveMillimetresApart) {
  WritePages({{{100, 500}}, {{300, 900}, {350, 1000}}, {{0, 0}}});
  CopyStackedPlot(Zef());
  EXPECT_EQ(ClipType(), 34);
  EXPECT_FLOAT_EQ(StepListAux.Y[1], 500);
  EXPECT_FLOAT_EQ(StepListAux.Y[2], 500 + 1809);
  EXPECT_FLOAT_EQ(StepListAux.X[2], 100);
  EXPECT_FLOAT_EQ(StepListAux.X[3], 100);  // every object at the first object's x
  EXPECT_FLOAT_EQ(StepListAux.Y[3], 500 + 1809 + 100);
  EXPECT_FLOAT_EQ(StepListAux.Y[4], 500 + 1809 + 100 + 1809);
  EXPECT_EQ(StepListAux.StepType[4], kStepSpectrum);
}

TEST_F(StackedPlotTest, ObjectsKeepTheirHeightAboveTheirPagesFirstObject) {
  // 40 mm objects (1608 high): the next page's first object 201 above the top of this page's
  // highest.
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<float, float>>> pages;
    std::vector<float> y;
  };
  // Take "two pages of three" as an example. The highest object of page 1 is at 200, so page 2
  // starts at 200 + 1608 + 201 = 2009. Its other objects keep their offsets of +250 and −300,
  // which gives 2259 and 1709. When pages are moved sideways, the x positions are dropped and page
  // 2 lands at 10 + 1809 = 1819.
  const Case cases[] = {
      {"one page, the third below the first", {{{0, 0}, {0, 200}, {0, -300}}}, {0, 200, -300}},
      {"two pages of three",
       {{{0, 0}, {0, 200}, {0, -300}}, {{0, 1000}, {0, 1250}, {0, 700}}},
       {0, 200, -300, 2009, 2259, 1709}},
      {"pages moved sideways", {{{40, 10}, {90, -20}}, {{-500, 7}}}, {10, -20, 1819}},
  };
  for (const Case& c : cases) {
    WritePages(c.pages);
    CopyStackedPlot(Zef());
    EXPECT_EQ(ClipType(), 34) << c.name;
    for (size_t a = 0; a < c.y.size(); ++a) {
      EXPECT_FLOAT_EQ(StepListAux.Y[a + 1], c.y[a]) << c.name << ", object " << a + 1;
      EXPECT_FLOAT_EQ(StepListAux.X[a + 1], c.pages[0][0].first) << c.name << ", object " << a + 1;
    }
  }
}

TEST_F(StackedPlotTest, TheClipboardsTextStaysBesideTheDrawing) {
  WritePages({{{100, 500}}});
  struct Case {
    const char* name;
    bool otherProgram;  // the text comes from another program, else from this one
  };
  // The same text is tried once as the clipboard of another program and once as a copy made by
  // this program. In both cases the drawing's copy must leave the text in place.
  for (const Case c : {Case{"another program's text", true}, Case{"our own copy", false}}) {
    ClipboardReset();
    const std::string text = "k\tT\r\n1500\t300";
    if (c.otherProgram) {
      ClipboardFormats other;
      other.text = text;
      // Takes over the clipboard with a set of formats of its own, as another program would. That
      // set holds text only.
      static_cast<MemoryClipboard&>(Clipboard()).TakeOver(other);
    } else {
      ClipboardAddText(text);
    }
    CopyStackedPlot(Zef());
    EXPECT_EQ(ClipType(), 34) << c.name;
    EXPECT_EQ(ClipboardText().value_or("<none>"), text) << c.name;
  }
}

// The stacked drawing has room for 1500 spectra: the rest are left out, and the box says how
// many.
TEST_F(StackedPlotTest, SpectraPastTheDrawingsRoomAreCounted) {
  // Four pages of 400 objects make 1600 spectra. The drawing holds 1500, so a single box reports
  // the other 100.
  std::vector<std::pair<float, float>> page;
  for (int i = 0; i < 400; ++i) page.push_back({0, static_cast<float>(i)});
  WritePages({page, page, page, page});
  boxes.Clear();
  CopyStackedPlot(Zef());
  EXPECT_EQ(ClipType(), 34);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "The stacked plot holds the first 1500 spectra; 100 more are left out.");
}

// No pages were written to Zef(), so the copy only reports the missing file. It leaves no text and
// no private block on the clipboard.
TEST_F(StackedPlotTest, AMissingDrawingFileIsReported) {
  CopyStackedPlot(Zef());
  EXPECT_EQ(boxes.last().text, "File [" + Zef() + "] Not Found");
  EXPECT_FALSE(ClipboardText().has_value());
  EXPECT_EQ(ClipType(), 0);
}

}  // namespace
