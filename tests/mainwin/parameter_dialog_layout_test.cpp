// The parameter dialog's geometry: the coupling matrix of the spin types, the grid columns of
// the multiplet types, the buttons under the last row, and order texts that name no parameter.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_globals.h"
#include "engine/sim_catalogue.h"
#include "engine/sim_type_traits.h"
#include "mainwin/parameter_dialog_layout.h"
#include "platform/beep.h"
#include "tests/mainwin/current_type_fixture.h"

namespace {

// Counts calls to the beep handler that the fixture installs; SetUp zeroes it, so each test sees
// only its own beeps.
int gBeeps = 0;

// Adds a beep counter to CurrentTypeTest so that layout and coupling-count calls can be checked
// for beeping.
class ParameterDialogLayoutTest : public CurrentTypeTest {
 protected:
  void SetUp() override {
    CurrentTypeTest::SetUp();
    gBeeps = 0;
    SetBeepHandler([] { ++gBeeps; });
  }
  void TearDown() override {
    // Removing the handler stops later fixtures' beeps from reaching this file's counter.
    SetBeepHandler(nullptr);
    CurrentTypeTest::TearDown();
  }
  // The input of a type at its defaults.
  static ParameterDialogInput InputFor(int16_t type) {
    SimTypeRec rec;
    // SimTypeSetup fills rec with the type's defaults; the order text, last parameter index, spin
    // count, spins and parameter table are then copied into the layout input.
    SimTypeSetup(rec, type);
    ParameterDialogInput in;
    in.simType = type;
    in.order = rec.Order;
    in.lastPar = rec.LastPar;
    in.numSpins = rec.SpinCount;
    in.spins = rec.Spins;
    in.pars = rec.Par;
    return in;
  }
  static bool HasText(const ParameterDialogLayout& l, int32_t left, int32_t top,
                      const std::string& text) {
    // True only when one text matches all three: left, top and the exact string.
    return std::any_of(l.texts.begin(), l.texts.end(), [&](const DialogText& t) {
      return t.left == left && t.top == top && t.text == text;
    });
  }
};

TEST_F(ParameterDialogLayoutTest, AbxHasAThreeSpinMatrixAboveTheGrid) {
  ParameterDialogInput in = InputFor(9);
  // A negative coupling shows the sign and the three-decimal format in valueText ("-12.500").
  in.pars[3].Value = -12.5f;
  const ParameterDialogLayout l = LayoutParameterDialog(in);
  ASSERT_TRUE(l.matrix);
  // The body starts 50 twips below the header's bottom: 690 + 400 = 1090, then 1140.
  EXPECT_EQ(l.matrixHeader, (TwipsRect{170, 690, 3960, 400}));
  EXPECT_EQ(l.matrixBody, (TwipsRect{170, 1140, 3960, 700}));
  // Column headings from the markers' letters, the row titles.
  EXPECT_TRUE(HasText(l, 226, 450, "y = "));
  // The three column headings sit 1064 to 1066 twips apart: 226, 1292, 2356, 3422.
  EXPECT_TRUE(HasText(l, 1292, 450, "1 (A)"));
  EXPECT_TRUE(HasText(l, 2356, 450, "2 (B)"));
  EXPECT_TRUE(HasText(l, 3422, 450, "3 (X)"));
  EXPECT_TRUE(HasText(l, 226, 770, "Shift(y):"));
  EXPECT_TRUE(HasText(l, 226, 1200, "Coupling:"));
  EXPECT_TRUE(HasText(l, 1185, 1200, "J(1, y)"));
  EXPECT_TRUE(HasText(l, 1185, 1500, "J(2, y)"));
  // Exactly eight texts are made: four headings, two row titles and two J labels, and no name text
  // for any matrix cell.
  EXPECT_EQ(l.texts.size(), 8u);
  // The shifts in row 0, J(1,2) and J(1,3) in row 1, J(2,3) in row 2; couplings red.
  struct Cell { int p, left, top, checkLeft, checkTop; bool red; };
  // Value columns step by 1065 twips (1185, 2250, 3315), and each checkbox sits 245 twips left of
  // its value and 24 twips lower. Coupling rows start one column right of the diagonal, so J(1,2)
  // shares the column of spin 2.
  for (const Cell& c : {Cell{0, 1185, 750, 940, 774, false}, Cell{1, 2250, 750, 2005, 774, false},
                        Cell{2, 3315, 750, 3070, 774, false}, Cell{3, 2250, 1200, 2005, 1224, true},
                        Cell{4, 3315, 1200, 3070, 1224, true}, Cell{5, 3315, 1500, 3070, 1524, true}}) {
    // Cells are indexed by parameter number, not by order position.
    const ParCellLayout& cell = l.cells[static_cast<size_t>(c.p)];
    SCOPED_TRACE(c.p);
    EXPECT_TRUE(cell.inMatrix);
    EXPECT_EQ(cell.value.left, c.left);
    EXPECT_EQ(cell.value.top, c.top);
    EXPECT_EQ(cell.check.left, c.checkLeft);
    EXPECT_EQ(cell.check.top, c.checkTop);
    EXPECT_EQ(cell.red, c.red);
  }
  EXPECT_EQ(l.cells[3].valueText, "-12.500");
  // The grid starts with order position 7 at 3 x 300 + 1100 twips, three to a row.
  EXPECT_EQ(l.firstGridPosition, 6);
  EXPECT_EQ(l.gridTop, 2000);
  // Order texts hold one digit per position, so subtracting '0' turns position 6 into the
  // parameter number placed there.
  const int16_t first = static_cast<int16_t>(in.order[6] - '0');
  const ParCellLayout& cell = l.cells[static_cast<size_t>(first)];
  EXPECT_FALSE(cell.inMatrix);
  // Inside a grid frame the check is at +105/+120, the value at +360/+90 and the name at
  // +1140/+135 from the frame's left/top.
  EXPECT_EQ(cell.frame, (TwipsRect{150, 2000, 1815, 435}));
  EXPECT_EQ(cell.check.left, 255);
  EXPECT_EQ(cell.check.top, 2120);
  EXPECT_EQ(cell.value.left, 510);
  EXPECT_EQ(cell.value.top, 2090);
  EXPECT_EQ(cell.name.left, 1290);
  EXPECT_EQ(cell.name.top, 2135);
  // Position 9 is three places after position 6. With three to a row it opens the second row, one
  // row pitch lower: 2000 + 480 = 2480.
  const int16_t fourth = static_cast<int16_t>(in.order[9] - '0');
  EXPECT_EQ(l.cells[static_cast<size_t>(fourth)].frame.top, 2480);
  EXPECT_EQ(l.width, 8580);
  // Every parameter up to lastPar is placed, whether it sits in the matrix or in the grid.
  for (int p = 0; p <= in.lastPar; ++p) EXPECT_TRUE(l.cells[static_cast<size_t>(p)].placed) << p;
  EXPECT_EQ(gBeeps, 0);
}

TEST_F(ParameterDialogLayoutTest, ColumnsAndWidthByType) {
  struct Case { int16_t type; int16_t columns; int32_t width; };
  // Six columns are one column pitch wider than five (9600 + 1860 = 11460). Types 2 and 13 get
  // three columns and 8580, the same as ABX.
  for (const Case& c : {Case{14, 5, 9600}, Case{39, 6, 11460}, Case{2, 3, 8580}, Case{13, 3, 8580}}) {
    SCOPED_TRACE(c.type);
    const ParameterDialogInput in = InputFor(c.type);
    const ParameterDialogLayout l = LayoutParameterDialog(in);
    EXPECT_FALSE(l.matrix);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_EQ(l.width, c.width);
    // Without a matrix the grid starts at 300 twips, not at the 2000 of ABX.
    EXPECT_EQ(l.gridTop, 300);
    // Position k of the order text sits in column k mod c of row k div c.
    int32_t lowest = 0;
    for (int k = 0; k <= in.lastPar; ++k) {
      const ParCellLayout& cell = l.cells[static_cast<size_t>(in.order[static_cast<size_t>(k)] - '0')];
      ASSERT_TRUE(cell.placed) << k;
      // For example, with five columns position 7 falls in column 2 of row 1: left 2 × 1860 + 150
      // = 3870, top 480 + 300 = 780.
      EXPECT_EQ(cell.frame.left, (k % c.columns) * 1860 + 150) << k;
      EXPECT_EQ(cell.frame.top, (k / c.columns) * 480 + 300) << k;
      EXPECT_LE(cell.frame.left + cell.frame.width, l.width - kDialogFrameWidth) << k;
      lowest = std::max(lowest, cell.frame.top);
    }
    // Buttons one row pitch under the lowest row; the window 500 twips below them.
    for (const TwipsRect& b : l.buttons) EXPECT_EQ(b.top, lowest + 480);
    // The height is the larger of two bottoms. With one row (lowest 300) it is max(1400, 780 +
    // kDialogButtonHeight + 500).
    EXPECT_EQ(l.height, std::max(lowest + 1100, lowest + 480 + kDialogButtonHeight + 500));
    // Checks that buttons 0 and 1 do not overlap and that button 3 stays inside the right frame.
    EXPECT_LT(l.buttons[0].left + l.buttons[0].width, l.buttons[1].left);
    EXPECT_LE(l.buttons[3].left + l.buttons[3].width, l.width - kDialogFrameWidth);
  }
}

// Over the whole catalogue: a spin-matrix type's dialog holds its shifts and couplings in the
// matrix, and only those; a type of singlets or multiplets shows one component per grid row.
TEST_F(ParameterDialogLayoutTest, EachTypeGetsTheMatrixOrRowsItsParametersNeed) {
  // Walks every catalogue type, from 0 to kSimTypeCount - 1.
  for (int16_t t = 0; t < kSimTypeCount; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    const ParameterDialogInput in = InputFor(t);
    const ParameterDialogLayout l = LayoutParameterDialog(in);
    EXPECT_EQ(l.matrix, IsSpinMatrixType(t));
    for (int p = 0; p <= in.lastPar; ++p) {
      const int32_t flags = in.pars[static_cast<size_t>(p)].Flags;
      // A parameter counts as a spin parameter when any shift-mask bit or the coupling flag is
      // set.
      const bool spinPar = (flags & kParShiftMask) != 0 || (flags & kParCoupling) != 0;
      if (l.matrix) EXPECT_EQ(l.cells[static_cast<size_t>(p)].inMatrix, spinPar) << p;
      else EXPECT_FALSE(l.cells[static_cast<size_t>(p)].inMatrix) << p;
    }
    // n is the number of parameters in each component. Zero means the type is not grouped that
    // way, so its row checks are skipped.
    const int16_t n = ParametersPerComponent(t);
    if (n == 0) continue;
    for (int m = 0; m < in.numSpins; ++m) {
      // Component m holds parameters m·n to (m+1)·n − 1; with n = 3, component 2 holds 3, 4 and 5.
      // The first starts a row at the left frame edge and the rest share its top.
      const ParCellLayout& first = l.cells[static_cast<size_t>(m * n)];
      EXPECT_EQ(first.frame.left, 150) << "component " << m + 1;
      for (int p = m * n; p < (m + 1) * n; ++p)
        EXPECT_EQ(l.cells[static_cast<size_t>(p)].frame.top, first.frame.top) << p;
    }
  }
}

TEST_F(ParameterDialogLayoutTest, MultiplicitiesGetAListAndTheNameMovesRight) {
  ParameterDialogInput in = InputFor(14);
  // Finds the first parameter flagged as a multiplet within 0..lastPar.
  const auto mult = std::find_if(in.pars.begin(), in.pars.begin() + in.lastPar + 1,
                                 [](const SimParRec& p) { return p.Flags & kParMultiplet; });
  ASSERT_NE(mult, in.pars.begin() + in.lastPar + 1);
  const size_t p = static_cast<size_t>(mult - in.pars.begin());
  // These pairs pin the list index: 3 gives 3, 2.5 gives 2, 12 stops at 10 and -1 stops at 0.
  for (auto [value, index] : {std::pair{3.0f, 3}, {2.5f, 2}, {12.0f, 10}, {-1.0f, 0}}) {
    in.pars[p].Value = value;
    const ParCellLayout cell = LayoutParameterDialog(in).cells[p];
    EXPECT_TRUE(cell.multiplicity);
    EXPECT_EQ(cell.listIndex, index) << value;
    // With a list the value is at +360/+60, not +360/+90, and the name moves from +1140 to +1305.
    EXPECT_EQ(cell.value.left - cell.frame.left, 360);
    EXPECT_EQ(cell.value.top - cell.frame.top, 60);
    EXPECT_EQ(cell.name.left - cell.frame.left, 1305);
  }
}

TEST_F(ParameterDialogLayoutTest, OrderPositionsThatNameNoParameterAreSkipped) {
  ParameterDialogInput in = InputFor(2);
  // lastPar 3 asks for four positions, but the order text is shorter.
  in.lastPar = 3;
  in.order = "1\x7f" "1";  // 1, beyond the table, 1 again; position 4 missing
  const ParameterDialogLayout l = LayoutParameterDialog(in);
  EXPECT_TRUE(l.cells[1].placed);
  // Left 150 shows the repeated '1' at the third position did not move the cell. That position's
  // column would start at 2 × 1860 + 150.
  EXPECT_EQ(l.cells[1].frame.left, 150);
  EXPECT_EQ(std::count_if(l.cells.begin(), l.cells.end(), [](const ParCellLayout& c) { return c.placed; }), 1);
}

TEST_F(ParameterDialogLayoutTest, CouplingCountsAndTheBeep) {
  const int16_t expected[] = {1, 3, 6, 10, 15, 21, 28};
  // The count follows k(k+1)/2; for example k = 4 gives 10.
  for (int16_t k = 1; k <= 7; ++k) EXPECT_EQ(CouplingCount(k), expected[k - 1]);
  EXPECT_EQ(gBeeps, 0);
  // Each of 0, 8 and -1 gives 0 and one beep, so three beeps in all.
  for (int16_t k : {0, 8, -1}) EXPECT_EQ(CouplingCount(k), 0);
  EXPECT_EQ(gBeeps, 3);
}

}  // namespace
