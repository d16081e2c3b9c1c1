#pragma once
// The protocol sheet as the grid's table model. The sheet stays the one place the cells
// live; heading cells (rows 0 and 1, column 0) are neither editable nor selectable.

#include "sheet/CellBlocks.h"
#include "sheet/ProtocolSheet.h"

#include <QAbstractTableModel>
#include <QHash>

class QUndoStack;

// Every change of a cell by the user (typed, pasted, cleared, carried from a drawing) is a
// step of the undo history when one is given; the program's own summary rows are not.
class SheetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  SheetModel(sheet::ProtocolSheet &sheet, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // The titles a screen reader reads with a cell (the grid shows none of its own): the
  // column's heading ("Den", "U", "g", "rS", …) and the row's day ("1" … "31", "Suma", "Prům.").
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  static bool isFixed(int column, int row) { return row < 2 || column == 0; }
  const sheet::ProtocolSheet &sheet() const { return sheet_; }

  void setUndoStack(QUndoStack *stack) { undo_ = stack; }
  // The cells changed as one step of the undo history, named `what` ("Vložení"); cells whose
  // text stays the same are left out, and no step is made when none is left.
  void changeCells(const std::vector<sheet::CellText> &cells, const QString &what);
  // Cells set as the undo history replays them, without a step of their own.
  void writeCells(const std::vector<sheet::CellText> &cells);
  // Tells the views that the sheet was changed behind the model's back.
  void refresh();

  // The warnings of Kontrola by cell (CellKey): shown as the cell's tool tip.
  static int CellKey(int column, int row) { return column * sheet::kRows + row; }
  void setWarnings(QHash<int, QString> warnings);
  bool isWarned(int column, int row) const { return warnings_.contains(CellKey(column, row)); }

 signals:
  // A cell's text changed, by the user or by refresh(); warnings do not count.
  void cellsChanged();

 private:
  sheet::ProtocolSheet &sheet_;
  QHash<int, QString> warnings_;
  QUndoStack *undo_ = nullptr;
};
