#include "sheet/ProtocolSheet.h"

#include <algorithm>

namespace sheet {

const std::array<ColumnInfo, kColumns> ColumnTable = {{
    {u"Den", u"", false, 50},
    {u"U", u"h", true, 50},
    {u"T", u"m", true, 50},
    {u"g", u"", true, 50},
    {u"f", u"", true, 50},
    {u"r", u"", true, 50},
    {u"gc", u"", true, 50},
    {u"fc", u"", true, 50},
    {u"rc", u"", true, 50},
    {u"F", u"", true, 50},
    {u"", u"rS", true, 50},
    {u"", u"rJ", true, 50},
    {u"Oc", u"", true, 50},
    {u"Obr.", u"", true, 50},
    {u"Q", u"", true, 50},
    {u"Č.Poz.", u"", true, 50},
    {u"Poznámka", u"", false, 200},
}};

const std::array<HeaderField, kHeaderFields> HeaderFieldTable = {{
    {u"Hvězdárna (stanice)  ", u""},
    {u"číslo (stanice)", u"000"},
    {u"Adresa    (stanice)", u""},
    {u"tel..   email", u""},
    {u"Za měsíc:", u"1"},
    {u"Rok:", u"2018"},
    {u"Přístroj:", u"Refraktor"},
    {u"Průměr mm:", u""},
    {u"Ohnisko v mm:", u""},
    {u"Okulár v mm:", u""},
    {u"Metoda:", u"Projekcí na"},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
}};

ProtocolSheet::ProtocolSheet() {
  for (int c = 0; c < kColumns; ++c) {
    cells_[c][0] = QString::fromUtf16(ColumnTable[c].row0);
    cells_[c][1] = QString::fromUtf16(ColumnTable[c].row1);
  }
  for (int r = kFirstDayRow; r <= kLastDayRow; ++r) cells_[0][r] = QString::number(r - 1);
  cells_[0][kSumRow] = kSumLabel;
  cells_[0][kAverageRow] = kAverageLabel;
  for (int f = 0; f < kHeaderFields; ++f) header_[f] = QString::fromUtf16(HeaderFieldTable[f].initial);
}

const QString &ProtocolSheet::cell(int column, int row) const {
  return cells_.at(column).at(row);
}

void ProtocolSheet::setCell(int column, int row, const QString &text) {
  cells_.at(column).at(row) = text;
}

namespace {

// Copies `text` into `target`; a string that is not shared and has the room keeps its buffer.
void AssignKeepingStorage(QString &target, QStringView text) {
  if (QStringView(target) == text) return;
  target.resize(text.size());
  std::copy(text.begin(), text.end(), target.begin());
}

}  // namespace

void ProtocolSheet::assignCell(int column, int row, QStringView text) {
  AssignKeepingStorage(cells_.at(column).at(row), text);
}

void ProtocolSheet::assignHeader(int field, QStringView value) {
  AssignKeepingStorage(header_.at(field), value);
}

void ProtocolSheet::clear(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  for (int c = firstColumn; c <= lastColumn; ++c)
    for (int r = firstRow; r <= lastRow; ++r) cells_.at(c).at(r).clear();
}

bool ProtocolSheet::sameEntries(const ProtocolSheet &other) const {
  if (header_ != other.header_) return false;
  for (int column = 1; column < kColumns; ++column)
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row)
      if (cells_[column][row] != other.cells_[column][row]) return false;
  return true;
}

QString ColumnHeading(int column) {
  const QString row0 = QString::fromUtf16(ColumnTable[column].row0);
  return row0.isEmpty() ? QString::fromUtf16(ColumnTable[column].row1) : row0;
}

}  // namespace sheet
