#include "sheet/CellShade.h"

#include "sheet/ProtocolSheet.h"

namespace sheet {

CellShade CellShadeOf(int column, int row, int daysInMonth, bool focusedCell, bool warned) {
  const bool editable = column > 0 && row > 1;
  if (editable && focusedCell) return CellShade::Marked;
  if (editable && warned) return CellShade::Warned;
  // A day the month lacks is marked across the whole row, the day column included.
  if (daysInMonth + 1 < row && row <= kLastDayRow) return CellShade::Marked;
  if (editable) return CellShade::White;
  return CellShade::Fixed;
}

}  // namespace sheet
