#include "sheet/CellBlocks.h"

#include "sheet/EntryRules.h"

#include <QRegularExpression>

namespace sheet {

QString CopiedCells(const ProtocolSheet &sheet, int left, int top, int right, int bottom) {
  QString text;
  for (int row = std::max(0, top); row <= std::min(bottom, kRows - 1); ++row) {
    for (int column = std::max(0, left); column <= std::min(right, kColumns - 1); ++column) {
      if (column > left) text += u'\t';
      text += sheet.cell(column, row);
    }
    text += u'\n';
  }
  return text;
}

QString CellName(int column, int row) {
  const QString heading = column >= 0 && column < kColumns ? ColumnHeading(column).trimmed() : QString();
  if (row >= kFirstDayRow && row <= kLastDayRow)
    return QStringLiteral("%1. den, %2").arg(row - kFirstDayRow + 1).arg(heading);
  if (row == kSumRow) return QStringLiteral("Suma, %1").arg(heading);
  if (row == kAverageRow) return QStringLiteral("Prům., %1").arg(heading);
  return heading;
}

PastedBlock PlanPaste(const QString &text, int column, int row) {
  PastedBlock block;
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList values = lines[r].split(u'\t');
    for (int c = 0; c < values.size(); ++c) {
      QString value = values[c];
      if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
      const int x = column + c, y = row + r;
      if (x < 1 || x >= kColumns || y < kFirstDayRow || y > kLastDayRow) {
        if (!value.isEmpty()) block.refused << QStringLiteral("„%1“: mimo dny tabulky, nevloženo").arg(value);
        continue;
      }
      if (const std::optional<QString> refusal = RefusalFor(value, InputKindOfColumn(x))) {
        block.refused << QStringLiteral("%1: „%2“ – %3").arg(CellName(x, y), value, refusal->simplified());
        continue;
      }
      block.cells.push_back({x, y, value});
    }
  }
  return block;
}

}  // namespace sheet
