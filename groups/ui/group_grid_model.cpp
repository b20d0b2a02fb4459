/*
 * A Qt table model serves a GroupGrid's texts from its own copy, shown_, so the view sees the grid
 * as of the last Show. TextsOfGrid builds that copy cell by cell, row by row. Show swaps it in
 * between beginResetModel and endResetModel.
 */
#include "groups/ui/group_grid_model.h"

#include <QApplication>
#include <QPalette>

#include "platform/ui/qt_text.h"

GroupGridModel::GroupGridModel(GroupGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shown_(TextsOfGrid()) {}

int GroupGridModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no rows.
  return parent.isValid() ? 0 : shown_.rows;
}

int GroupGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_.cols;
}

QVariant GroupGridModel::data(const QModelIndex& index, int role) const {
  // Indexes outside shown_ give an empty QVariant for any role.
  if (!index.isValid() || index.row() >= shown_.rows || index.column() >= shown_.cols) return {};
  const bool header = index.row() == 0 || index.column() == 0;
  switch (role) {
    case Qt::DisplayRole:
      // cells is row-major, so row 2, column 3 of a 5-column grid is cell 2 * 5 + 3 = 13.
      return shown_.cells[static_cast<size_t>(index.row() * shown_.cols + index.column())];
    case Qt::ToolTipRole: {
      // A text wider than its column (the item tag string always is) is read whole on hover.
      const QString& text =
          shown_.cells[static_cast<size_t>(index.row() * shown_.cols + index.column())];
      // A blank cell gets no tool tip.
      if (text.trimmed().isEmpty()) return {};
      return text;
    }
    case Qt::BackgroundRole:
      // Row 0 and column 0 take the palette's button colours.
      if (header) return QApplication::palette().button();
      return {};
    case Qt::ForegroundRole:
      if (header) return QApplication::palette().buttonText();
      return {};
    default: return {};
  }
}

Qt::ItemFlags GroupGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Cells can be selected but carry no edit flag.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GroupGridModel::Refresh() { Show(TextsOfGrid()); }

GroupGridModel::Texts GroupGridModel::TextsOfGrid() const {
  Texts texts;
  texts.rows = grid_.Rows();
  texts.cols = grid_.Cols();
  texts.cells.reserve(static_cast<size_t>(texts.rows) * static_cast<size_t>(texts.cols));
  for (int r = 0; r < texts.rows; ++r)
    for (int c = 0; c < texts.cols; ++c) texts.cells.push_back(ToQString(grid_.Cell(r, c)));
  return texts;
}

void GroupGridModel::Show(Texts&& texts) {
  beginResetModel();
  // swap moves the old texts into the argument, which is destroyed after the reset has ended.
  std::swap(shown_, texts);
  endResetModel();
}
