// Blocks of the day table through the clipboard, as LibreOffice and Excel exchange them.
#include "sheet/CellBlocks.h"

#include <gtest/gtest.h>

using namespace sheet;

namespace {
int Day(int day) {
  return kFirstDayRow + day - 1;
}
}  // namespace

TEST(CellBlocks, ABlockCopiesAsTabsAndLines) {
  ProtocolSheet sheet;
  sheet.setCell(kG, Day(1), QStringLiteral("2"));
  sheet.setCell(kF, Day(1), QStringLiteral("5"));
  sheet.setCell(kF, Day(2), QStringLiteral("11"));
  EXPECT_EQ(CopiedCells(sheet, kG, Day(1), kF, Day(2)), QStringLiteral("2\t5\n\t11\n"));
  EXPECT_EQ(CopiedCells(sheet, kF, Day(2), kF, Day(2)), QStringLiteral("11\n"));
}

// Pasted from the current cell on: what a day row holds goes in, each refused value is named
// with its cell and why and leaves its cell alone, the rest of the block is not lost; what falls
// off the day rows is named too. Line ends of Windows, Unix and old Macs, a quoted note.
TEST(CellBlocks, APastedBlockFillsFromTheCurrentCell) {
  const PastedBlock block = PlanPaste(QStringLiteral("2\tx4\r\n1\t3\r\n\"a \"\"b\"\"\"\n"), kF, Day(30));
  ASSERT_EQ(block.cells.size(), 3u);
  EXPECT_EQ(block.cells[0].column, kF);
  EXPECT_EQ(block.cells[0].row, Day(30));
  EXPECT_EQ(block.cells[0].text, QStringLiteral("2"));
  EXPECT_EQ(block.cells[1].column, kF);
  EXPECT_EQ(block.cells[1].row, Day(31));
  EXPECT_EQ(block.cells[2].column, kF + 1);
  EXPECT_EQ(block.cells[2].row, Day(31));
  ASSERT_EQ(block.refused.size(), 2);
  EXPECT_EQ(block.refused[0], QStringLiteral("30. den, r: „x4“ – Nepovolený znak !!!!! Jen čísla."));
  EXPECT_EQ(block.refused[1], QStringLiteral("„a \"b\"“: mimo dny tabulky, nevloženo"));

  // A note takes any text but a semicolon; a single value with its line's end is one cell.
  const PastedBlock note = PlanPaste(QStringLiteral("oblačno, seeing 3\r\n"), kNote, Day(1));
  ASSERT_EQ(note.cells.size(), 1u);
  EXPECT_EQ(note.cells[0].text, QStringLiteral("oblačno, seeing 3"));
  EXPECT_TRUE(note.refused.isEmpty());
  const PastedBlock semicolon = PlanPaste(QStringLiteral("a;b"), kNote, Day(1));
  EXPECT_TRUE(semicolon.cells.empty());
  EXPECT_EQ(semicolon.refused.size(), 1);
  // Past the last column, and on the day numbers: left out, empty values without a word.
  const PastedBlock edge = PlanPaste(QStringLiteral("\t7"), kNote, Day(1));
  EXPECT_EQ(edge.cells.size(), 1u);
  EXPECT_EQ(edge.refused, QStringList{QStringLiteral("„7“: mimo dny tabulky, nevloženo")});
}
