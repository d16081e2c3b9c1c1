#pragma once
// The protocol sheet as the grid's table model. The sheet stays the one place the cells
// live; heading cells (rows 0 and 1, column 0) are neither editable nor selectable.

#include "sheet/ProtocolSheet.h"

#include <QAbstractTableModel>

class SheetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  SheetModel(sheet::ProtocolSheet &sheet, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  static bool isFixed(int column, int row) { return row < 2 || column == 0; }
  // Tells the views that the sheet was changed behind the model's back.
  void refresh();

 private:
  sheet::ProtocolSheet &sheet_;
};
