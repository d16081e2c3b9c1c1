#pragma once
// Which background a grid cell is painted with: the decision of the grid painting,
// kept free of widgets so it can be tested on its own.

namespace sheet {

enum class CellShade {
  Fixed,   // heading cells, "Den", "Suma", "Prům.": silver
  White,   // an ordinary cell
  Marked,  // the focused cell, or a row of a day the month does not have: RGB(220, 200, 200)
};

// focusedCell: (column, row) is the current cell and the grid has the keyboard focus.
CellShade CellShadeOf(int column, int row, int daysInMonth, bool focusedCell);

}  // namespace sheet
