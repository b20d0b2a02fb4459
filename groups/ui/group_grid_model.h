// The group editor's grid on Qt: a table model over GroupGrid. Row 0 and column 0 look like
// headers; no cell is edited in place (the editor's edit box does that). A cell's tool tip holds
// its text whole, for texts wider than the column.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

#include "groups/group_grid.h"

class GroupGridModel : public QAbstractTableModel {
 public:
  // The grid's texts as the view shows them, row by row.
  struct Texts {
    int rows = 0, cols = 0;
    std::vector<QString> cells;
  };

  explicit GroupGridModel(GroupGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The grid changed: the view shows it again.
  void Refresh();
  // The same in two steps. TextsOfGrid takes the grid's texts (when memory runs out there,
  // nothing has changed); Show puts them in the view without allocating, so that the view never
  // meets a failure between the two halves of its reset nor while it paints.
  Texts TextsOfGrid() const;
  void Show(Texts&& texts);

 private:
  GroupGrid& grid_;
  Texts shown_;
};
