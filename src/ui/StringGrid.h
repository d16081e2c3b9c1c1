#pragma once
// The day table on screen: 36 rows x 17 columns with two fixed heading rows and the
// fixed day column, 2-pixel grid lines, in-place editing, Tab moving between cells and
// no scroll bars (the whole grid is always shown). Cells are painted by the shade rule
// of CellShadeOf; the grid only adds what needs a screen.

#include <QTableView>

class SheetModel;

class StringGrid : public QTableView {
  Q_OBJECT
public:
  static constexpr int kLineWidth = 2;
  static constexpr int kDefaultColumnWidth = 50;
  static constexpr int kDefaultRowHeight = 20;

  explicit StringGrid(SheetModel *model, QWidget *parent = nullptr);

  int col() const;
  int row() const;
  // Makes (column, row) the current cell; the cell is selected, not opened for editing.
  void setCurrentCell(int column, int row);

  void setColumnWidth(int column, int width);  // widths and heights without the grid line
  void setRowHeight(int row, int height);

  int daysInMonth() const { return daysInMonth_; }
  void setDaysInMonth(int days);

  bool isEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
  // The current cell moved, by mouse, key or program.
  void currentCellMoved();
  // A mouse press in the grid that left the current cell where it was.
  void clickedInPlace();

protected:
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void mousePressEvent(QMouseEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  int daysInMonth_ = 0;
};
