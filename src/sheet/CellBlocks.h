#pragma once
// Blocks of the day table as spreadsheets exchange them through the clipboard: a tab between
// cells, a line a row. Nothing here throws.

#include "sheet/ProtocolSheet.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace sheet {

// The cells from (left, top) to (right, bottom) as a spreadsheet pastes them, each line ended.
QString CopiedCells(const ProtocolSheet &sheet, int left, int top, int right, int bottom);

struct CellText {
  int column = 0, row = 0;
  QString text;
};

struct PastedBlock {
  std::vector<CellText> cells;  // the values that go in, each through its column's key filter
  QStringList refused;          // each value left out: its cell, the value and why
};

// A block from a spreadsheet pasted with its first cell at (column, row): every value a day
// row's cell may hold goes into it; a value its column refuses is named and its cell stays as
// it is, and so is a value that falls off the day rows (the headings, the summary, the edge).
// A spreadsheet's quoted cell ("a ""b""") is read as its text.
PastedBlock PlanPaste(const QString &text, int column, int row);

// "3. den, f" or "Suma, f": a cell as a message names it.
QString CellName(int column, int row);

}  // namespace sheet
