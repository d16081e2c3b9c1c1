#pragma once
// Which background a grid cell is painted with: the decision of the grid painting,
// kept free of widgets so it can be tested on its own.

namespace sheet {

enum class CellShade {
  Fixed,   // heading cells, "Den", "Suma", "Prům.": silver
  White,   // an ordinary cell
  Marked,  // the focused cell, or a row of a day the month does not have: RGB(220, 200, 200)
  Warned,  // an editable cell that Kontrola warns about: a warm, light colour
};

// focusedCell: (column, row) is the current cell and the grid has the keyboard focus.
// warned: Kontrola has a warning for the cell. The focused cell's colour comes first, then
// the warning's, so a warning shows in a row of a day the month lacks too.
CellShade CellShadeOf(int column, int row, int daysInMonth, bool focusedCell, bool warned = false);

}  // namespace sheet
