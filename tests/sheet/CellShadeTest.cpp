#include "sheet/CellShade.h"

#include <gtest/gtest.h>

using namespace sheet;

TEST(CellShade, MissingDaysAreMarkedAcrossTheRow) {
  for (int column = 0; column < 17; ++column)
    for (int row = 0; row < 36; ++row) {
      SCOPED_TRACE(testing::Message() << "(" << column << ", " << row << ")");
      const CellShade shade = CellShadeOf(column, row, 28, false);
      if (row >= 30 && row <= 32)
        EXPECT_EQ(shade, CellShade::Marked);
      else if (row < 2 || column == 0)
        EXPECT_EQ(shade, CellShade::Fixed);
      else
        EXPECT_EQ(shade, CellShade::White);
    }
}

TEST(CellShade, FocusMarksOnlyAnEditableCell) {
  EXPECT_EQ(CellShadeOf(3, 5, 31, true), CellShade::Marked);
  EXPECT_EQ(CellShadeOf(3, 34, 31, true), CellShade::Marked);
  EXPECT_EQ(CellShadeOf(0, 5, 31, true), CellShade::Fixed);
  EXPECT_EQ(CellShadeOf(3, 1, 31, true), CellShade::Fixed);
  // Before the month is known every day row is marked.
  EXPECT_EQ(CellShadeOf(0, 2, 0, false), CellShade::Marked);
  EXPECT_EQ(CellShadeOf(16, 33, 0, false), CellShade::White);
}

TEST(CellShade, AWarningShowsUnlessTheCellIsFocused) {
  EXPECT_EQ(CellShadeOf(5, 4, 31, false, true), CellShade::Warned);
  EXPECT_EQ(CellShadeOf(5, 4, 31, true, true), CellShade::Marked);
  EXPECT_EQ(CellShadeOf(1, 31, 28, false, true), CellShade::Warned);  // U of a day February lacks
  EXPECT_EQ(CellShadeOf(2, 31, 28, false, false), CellShade::Marked);
  EXPECT_EQ(CellShadeOf(0, 5, 31, false, true), CellShade::Fixed);
}
