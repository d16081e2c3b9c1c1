#include "ui/SheetModel.h"

#include <QUndoStack>

#include <algorithm>

namespace {

// One step of the undo history: cells with their texts before and after.
class CellsChange : public QUndoCommand {
 public:
  CellsChange(SheetModel *model, std::vector<sheet::CellText> before, std::vector<sheet::CellText> after,
              const QString &what)
      : QUndoCommand(what), model_(model), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { model_->writeCells(before_); }
  void redo() override { model_->writeCells(after_); }

 private:
  SheetModel *model_;
  std::vector<sheet::CellText> before_, after_;
};

}  // namespace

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
  changeCells({{index.column(), index.row(), value.toString()}}, QStringLiteral("Psaní"));
  return true;
}

void SheetModel::changeCells(const std::vector<sheet::CellText> &cells, const QString &what) {
  std::vector<sheet::CellText> before, after;
  for (const sheet::CellText &cell : cells) {
    if (isFixed(cell.column, cell.row) || sheet_.cell(cell.column, cell.row) == cell.text) continue;
    before.push_back({cell.column, cell.row, sheet_.cell(cell.column, cell.row)});
    after.push_back(cell);
  }
  if (after.empty()) return;
  if (!undo_) {
    writeCells(after);
    return;
  }
  undo_->push(new CellsChange(this, std::move(before), std::move(after), what));  // done as pushed
}

void SheetModel::writeCells(const std::vector<sheet::CellText> &cells) {
  if (cells.empty()) return;
  int left = cells.front().column, right = left, top = cells.front().row, bottom = top;
  for (const sheet::CellText &cell : cells) {
    sheet_.setCell(cell.column, cell.row, cell.text);
    left = std::min(left, cell.column);
    right = std::max(right, cell.column);
    top = std::min(top, cell.row);
    bottom = std::max(bottom, cell.row);
  }
  // Told once for the block: the checks run once, not once a cell.
  emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole, Qt::EditRole});
  emit cellsChanged();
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
