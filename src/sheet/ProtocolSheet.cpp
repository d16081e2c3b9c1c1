#include "sheet/ProtocolSheet.h"

namespace sheet {

const std::array<ColumnInfo, kColumns> ColumnTable = {{
    {u"Den", u"", false, false, 50},
    {u"U", u"h", false, true, 50},
    {u"T", u"m", false, true, 50},
    {u"g", u"", true, true, 50},
    {u"f", u"", true, true, 50},
    {u"r", u"", true, true, 50},
    {u"gc", u"", true, true, 50},
    {u"fc", u"", true, true, 50},
    {u"rc", u"", true, true, 50},
    {u"F", u"", true, true, 50},
    {u"", u"rS", true, true, 50},
    {u"", u"rJ", true, true, 50},
    {u"Oc", u"", true, true, 50},
    {u"Obr.", u"", true, true, 50},
    {u"Q", u"", true, true, 50},
    {u"Č.Poz.", u"", false, true, 50},
    {u"Poznámka", u"", false, false, 200},
}};

const std::array<HeaderField, kHeaderFields> HeaderFieldTable = {{
    {u"Hvězdárna (stanice)  ", "Edit1", u""},
    {u"číslo (stanice)", "Edit2", u"000"},
    {u"Adresa    (stanice)", "Edit3", u""},
    {u"tel..   email", "Edit4", u""},
    {u"Za měsíc:", "ComboBox1", u"1"},
    {u"Rok:", "Edit5", u"2018"},
    {u"Přístroj:", "ComboBox2", u"Refraktor"},
    {u"Průměr mm:", "Edit9", u""},
    {u"Ohnisko v mm:", "Edit7", u""},
    {u"Okulár v mm:", "Edit8", u""},
    {u"Metoda:", "Edit10", u"Projekcí na"},
    {u"", "Edit18", u""},
    {u"", "Edit19", u""},
    {u"", "Edit20", u""},
    {u"", "Edit21", u""},
    {u"", "Edit22", u""},
    {u"", "Edit23", u""},
    {u"", "Edit24", u""},
    {u"", "Edit25", u""},
    {u"", "Edit26", u""},
}};

ProtocolSheet::ProtocolSheet() {
  for (int c = 0; c < kColumns; ++c) {
    cells_[c][0] = QString::fromUtf16(ColumnTable[c].row0);
    cells_[c][1] = QString::fromUtf16(ColumnTable[c].row1);
  }
  for (int r = kFirstDayRow; r <= kLastDayRow; ++r)
    cells_[0][r] = QString::number(r - 1);
  cells_[0][kSumRow] = kSumLabel;
  cells_[0][kAverageRow] = kAverageLabel;
  for (int f = 0; f < kHeaderFields; ++f)
    header_[f] = QString::fromUtf16(HeaderFieldTable[f].initial);
}

const QString &ProtocolSheet::cell(int column, int row) const { return cells_.at(column).at(row); }

void ProtocolSheet::setCell(int column, int row, const QString &text) {
  cells_.at(column).at(row) = text;
}

void ProtocolSheet::clear(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  for (int c = firstColumn; c <= lastColumn; ++c)
    for (int r = firstRow; r <= lastRow; ++r)
      cells_.at(c).at(r).clear();
}

}  // namespace sheet
