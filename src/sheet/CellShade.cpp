#include "sheet/CellShade.h"

#include "sheet/ProtocolSheet.h"

namespace sheet {

CellShade CellShadeOf(int column, int row, int daysInMonth, bool focusedCell) {
  // A day the month lacks is marked across the whole row, the day column included.
  if (daysInMonth + 1 < row && row <= kLastDayRow) return CellShade::Marked;
  if (column > 0 && row > 1) return focusedCell ? CellShade::Marked : CellShade::White;
  return CellShade::Fixed;
}

}  // namespace sheet
