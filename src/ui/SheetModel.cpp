#include "ui/SheetModel.h"

SheetModel::SheetModel(sheet::ProtocolSheet &sheet, QObject *parent)
    : QAbstractTableModel(parent), sheet_(sheet) {}

int SheetModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : sheet::kRows;
}

int SheetModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : sheet::kColumns;
}

QVariant SheetModel::data(const QModelIndex &index, int role) const {
  if (index.isValid() && role == Qt::ToolTipRole) {
    const auto found = warnings_.constFind(CellKey(index.column(), index.row()));
    return found == warnings_.constEnd() ? QVariant() : QVariant(*found);
  }
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return sheet_.cell(index.column(), index.row());
}

bool SheetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::EditRole || isFixed(index.column(), index.row())) return false;
  sheet_.setCell(index.column(), index.row(), value.toString());
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  emit cellsChanged();
  return true;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (orientation == Qt::Horizontal)
    return section >= 0 && section < sheet::kColumns ? sheet::ColumnHeading(section) : QVariant();
  if (section >= sheet::kFirstDayRow && section <= sheet::kLastDayRow) return QString::number(section - 1);
  if (section >= 0 && section < sheet::kRows && section > sheet::kSpacerRow) return sheet_.cell(0, section);
  return {};
}

Qt::ItemFlags SheetModel::flags(const QModelIndex &index) const {
  // Heading cells are disabled so that the grid's keyboard moves skip them.
  if (!index.isValid() || isFixed(index.column(), index.row())) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void SheetModel::refresh() {
  emit dataChanged(index(0, 0), index(sheet::kRows - 1, sheet::kColumns - 1),
                   {Qt::DisplayRole, Qt::EditRole});
  emit cellsChanged();
}

void SheetModel::setWarnings(QHash<int, QString> warnings) {
  if (warnings == warnings_) return;
  warnings_ = std::move(warnings);
  emit dataChanged(index(0, 0), index(sheet::kRows - 1, sheet::kColumns - 1), {Qt::ToolTipRole});
}
