/*
 * Keeps a grid of texts as rows of cells, with one width per column, a current cell, and a
 * four-number selection that is stored as given. Cell reads and writes outside the grid do
 * nothing, and reads then give a shared empty string. The free functions below rearrange whole
 * columns through Cell, SetCell and SetCols only. Resizing keeps the texts that still fit.
 */
#include "groups/group_grid.h"

#include <algorithm>

#include "platform/msgbox.h"

namespace {
// A static string, so that Cell can return a reference that stays valid when asked for a cell
// outside the grid.
const std::string kNoText;
}  // namespace

void GroupGrid::SetRows(int rows) {
  // Negative counts become 0. The current row is then clamped into the new range, so SetRows(0)
  // leaves row_ at 0.
  rows_ = std::max(rows, 0);
  cells_.resize(static_cast<size_t>(rows_));
  for (auto& r : cells_) r.resize(static_cast<size_t>(cols_));
  row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
}

void GroupGrid::SetCols(int cols) {
  cols_ = std::max(cols, 0);
  for (auto& r : cells_) r.resize(static_cast<size_t>(cols_));
  // Widths that already exist are kept, and only added columns get kDefaultColWidth.
  widths_.resize(static_cast<size_t>(cols_), kDefaultColWidth);
  col_ = std::clamp(col_, 0, std::max(cols_ - 1, 0));
}

void GroupGrid::SetRow(int row) {
  // An index outside the grid is ignored, and the current row stays as it was.
  if (row < 0 || row >= rows_ || row == row_) return;
  row_ = row;
}

void GroupGrid::SetCol(int col) {
  if (col < 0 || col >= cols_ || col == col_) return;
  col_ = col;
}

const std::string& GroupGrid::Text() const { return Cell(row_, col_); }

void GroupGrid::SetText(const std::string& text) { SetCell(row_, col_, text); }

const std::string& GroupGrid::Cell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return kNoText;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void GroupGrid::SetCell(int row, int col, const std::string& text) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
  cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

float GroupGrid::ColWidth(int col) const {
  return col >= 0 && col < cols_ ? widths_[static_cast<size_t>(col)] : 0;
}

void GroupGrid::SetColWidth(int col, float twips) {
  if (col < 0 || col >= cols_) return;
  widths_[static_cast<size_t>(col)] = twips;
}

void GroupGrid::SetSelection(int row1, int col1, int row2, int col2) {
  sel_[0] = row1;
  sel_[1] = col1;
  sel_[2] = row2;
  sel_[3] = col2;
}

// Swaps texts row by row through a copy, because SetCell(r, a, ...) would otherwise overwrite
// column a before it is written into b.
void GridSwapCols(GroupGrid& grid, int a, int b) {
  if (a < 0 || b < 0 || a >= grid.Cols() || b >= grid.Cols()) return;
  for (int r = 0; r < grid.Rows(); ++r) {
    const std::string t = grid.Cell(r, a);
    grid.SetCell(r, a, grid.Cell(r, b));
    grid.SetCell(r, b, t);
  }
}

void GridMoveCol(GroupGrid& grid, int source, int destination) {
  if (source < 0 || destination < 0 || source >= grid.Cols() || destination >= grid.Cols()) {
    MsgBox("GridMoveCol Source or destination outside of Grid");
    return;
  }
  // Copies the column rather than moving it: the source keeps its texts until a caller overwrites
  // or drops it.
  for (int r = 0; r < grid.Rows(); ++r) grid.SetCell(r, destination, grid.Cell(r, source));
}

void GridDeleteCol(GroupGrid& grid, int col) {
  if (col < 0 || col >= grid.Cols()) {
    MsgBox("GridDelCol Delete col is outside of Grid");
    return;
  }
  // Shifts every column to the right of `col` one place left, and then drops the last column,
  // which is now a duplicate.
  for (int c = col + 1; c < grid.Cols(); ++c) GridMoveCol(grid, c, c - 1);
  grid.SetCols(grid.Cols() - 1);
}

void GridCloneCol(GroupGrid& grid, int col) {
  if (col < 0 || col >= grid.Cols()) {
    MsgBox("GridCloneCol Clonete col is outside of Grid");
    return;
  }
  grid.SetCols(grid.Cols() + 1);
  // Works from the right so that nothing is overwritten before it is copied. For example, with 3
  // columns and col 1, the grid grows to 4, then column 2 is copied to 3 and column 1 to 2, which
  // leaves 0, 1, 1, 2.
  for (int c = grid.Cols() - 2; c >= col; --c) GridMoveCol(grid, c, c + 1);
}
