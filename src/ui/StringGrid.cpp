#include "ui/StringGrid.h"

#include "sheet/CellShade.h"
#include "sheet/ProtocolSheet.h"
#include "ui/SheetModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kMarked(220, 200, 200);
const QColor kWarned(255, 226, 170);  // warm and light, apart from both shades above
const QColor kSilver(192, 192, 192);
const QColor kGridLine(128, 128, 128);

// Paints a cell: its background by the shade rule, then its text centred at the top,
// 2 pixels in. Selection and focus frames of the style are not drawn.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(StringGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const QRect cell = option.rect.adjusted(0, 0, -StringGrid::kLineWidth, -StringGrid::kLineWidth);
    const bool focused = grid_->hasFocus() && index == grid_->currentIndex();
    const bool warned = static_cast<const SheetModel *>(index.model())->isWarned(index.column(), index.row());
    const sheet::CellShade shade =
        sheet::CellShadeOf(index.column(), index.row(), grid_->daysInMonth(), focused, warned);
    painter->fillRect(cell, shade == sheet::CellShade::Fixed    ? kSilver
                            : shade == sheet::CellShade::White  ? kWhite
                            : shade == sheet::CellShade::Warned ? kWarned
                                                                : kMarked);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(cell.adjusted(2, 2, -2, -2), Qt::AlignHCenter | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
  }

  // The cell editor is a white edit box that filters what is typed or pasted into it by
  // the rule of its column.
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                        const QModelIndex &index) const override {
    auto *editor = new FilteredEdit(
        sheet::InputKindOfColumn(index.column()),
        [grid = grid_](const QString &message) { grid->reportRefusal(message); }, parent);
    editor->setObjectName(QStringLiteral("CellEditor"));
    editor->setFrame(false);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, kWhite);
    palette.setColor(QPalette::Text, Qt::black);
    editor->setPalette(palette);
    editor->setAutoFillBackground(true);
    return editor;
  }

  bool eventFilter(QObject *object, QEvent *event) override {
    grid_->editorKeyEvent(event);
    // Refused keys stop here, before the delegate acts on them (Escape would end editing).
    auto *editor = qobject_cast<FilteredEdit *>(object);
    if (editor && event->type() == QEvent::KeyPress &&
        RefusedKey(static_cast<QKeyEvent *>(event), editor->kind(),
                   [grid = grid_](const QString &message) { grid->reportRefusal(message); }))
      return true;
    // The refusal's message box takes the focus: the cell stays open under it.
    if (editor && event->type() == QEvent::FocusOut && grid_->reportingRefusal()) return true;
    return QStyledItemDelegate::eventFilter(object, event);
  }

  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                            const QModelIndex &) const override {
    editor->setGeometry(option.rect.adjusted(0, 0, -StringGrid::kLineWidth, -StringGrid::kLineWidth));
  }

 private:
  StringGrid *grid_;
};

}  // namespace

StringGrid::StringGrid(SheetModel *model, QWidget *parent) : QTableView(parent) {
  // The headers are hidden before the model comes: a shown header measures the text of
  // every section as the model is set, for a size nobody sees.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth + kLineWidth);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight + kLineWidth);
  setModel(model);
  setItemDelegate(new CellDelegate(this));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);  // the 2-pixel lines are the background showing between cells
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setTabKeyNavigation(true);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setAutoScroll(false);
  setWordWrap(false);

  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, kGridLine);
  viewport()->setPalette(palette);

  setCurrentCell(1, sheet::kFirstDayRow);
}

int StringGrid::col() const {
  return currentIndex().column();
}
int StringGrid::row() const {
  return currentIndex().row();
}

void StringGrid::setCurrentCell(int column, int row) {
  setCurrentIndex(model()->index(row, column));
}

void StringGrid::setColumnWidth(int column, int width) {
  QTableView::setColumnWidth(column, width + kLineWidth);
}

void StringGrid::setRowHeight(int row, int height) {
  QTableView::setRowHeight(row, height + kLineWidth);
}

void StringGrid::setDaysInMonth(int days) {
  daysInMonth_ = days;
  viewport()->update();
}

void StringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTableView::currentChanged(current, previous);
  viewport()->update();  // the focused cell's colour moves with it
  if (current.isValid()) emit currentCellMoved();
}

void StringGrid::focusInEvent(QFocusEvent *event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent *event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void StringGrid::mousePressEvent(QMouseEvent *event) {
  const QModelIndex before = currentIndex();
  QTableView::mousePressEvent(event);
  if (currentIndex() == before) emit clickedInPlace();
}

void StringGrid::keyPressEvent(QKeyEvent *event) {
  emit keyDown(event->key());
  // A block of cells to and from a spreadsheet, and cleared.
  if (!isEditing() && currentIndex().isValid()) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
      const QRect block = selectedBlock();
      QGuiApplication::clipboard()->setText(sheet::CopiedCells(static_cast<SheetModel *>(model())->sheet(),
                                                               block.left(), block.top(), block.right(),
                                                               block.bottom()));
      if (event->matches(QKeySequence::Cut)) clearBlock(block, QStringLiteral("Vyjmutí"));
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      pasteBlock(QGuiApplication::clipboard()->text());
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
      clearBlock(selectedBlock(), QStringLiteral("Vymazání"));
      event->accept();
      return;
    }
  }
  // A refused character neither opens the cell editor nor reaches it.
  if (!isEditing() && currentIndex().isValid() &&
      RefusedKey(event, sheet::InputKindOfColumn(col()),
                 [this](const QString &message) { reportRefusal(message); })) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

QRect StringGrid::selectedBlock() const {
  QRect block(col(), row(), 1, 1);
  for (const QModelIndex &index : selectionModel()->selectedIndexes())
    block = block.united(QRect(index.column(), index.row(), 1, 1));
  return block;
}

void StringGrid::clearBlock(const QRect &block, const QString &what) {
  std::vector<sheet::CellText> cells;
  for (int r = block.top(); r <= block.bottom(); ++r)
    for (int c = block.left(); c <= block.right(); ++c)
      if (!SheetModel::isFixed(c, r)) cells.push_back({c, r, QString()});
  static_cast<SheetModel *>(model())->changeCells(cells, what);
}

void StringGrid::pasteBlock(const QString &text) {
  if (!currentIndex().isValid() || text.isEmpty()) return;
  const sheet::PastedBlock block = sheet::PlanPaste(text, col(), row());
  static_cast<SheetModel *>(model())->changeCells(block.cells, QStringLiteral("Vložení"));
  if (block.refused.isEmpty()) return;
  // The first ones named, the rest counted: the message stays on the screen.
  constexpr int kNamed = 12;
  QString message =
      QStringLiteral("Tyto hodnoty se nevložily, ostatní ano:\n") + block.refused.mid(0, kNamed).join(u'\n');
  if (block.refused.size() > kNamed)
    message += QStringLiteral("\n… a dalších %1 hodnot").arg(block.refused.size() - kNamed);
  reportRefusal(message);
}

void StringGrid::reportRefusal(const QString &message) {
  if (!refusalReport_ || reporting_) return;
  reporting_ = true;
  refusalReport_(message);
  reporting_ = false;
}

void StringGrid::keyReleaseEvent(QKeyEvent *event) {
  QTableView::keyReleaseEvent(event);
  emit keyUp(event->key());
}

void StringGrid::editorKeyEvent(QEvent *event) {
  if (event->type() == QEvent::KeyPress) emit keyDown(static_cast<QKeyEvent *>(event)->key());
  if (event->type() == QEvent::KeyRelease) emit keyUp(static_cast<QKeyEvent *>(event)->key());
}
