#include "sheet/ProtocolSheet.h"

#include "sheet/MonthlySummary.h"

#include <gtest/gtest.h>

using namespace sheet;

// What closing compares: the typed header and day cells, not what the program writes itself.
TEST(ProtocolSheet, SameEntriesIgnoreWhatTheProgramWrites) {
  ProtocolSheet typed;
  typed.setCell(1, 2, QStringLiteral("8"));
  typed.setCell(3, 2, QStringLiteral("4"));
  ProtocolSheet summed = typed;
  ASSERT_TRUE(ComputeMonthlySummary(summed));
  summed.setCell(0, 32, QString());  // day 31 unnumbered, as in a shorter month
  EXPECT_TRUE(typed.sameEntries(summed));

  const struct {
    const char *name;
    int column, row, header;
  } changes[] = {
      {"a day's cell", 16, 32, -1}, {"the first day's time", 1, 2, -1}, {"the station", 0, 0, kStationName}};
  for (const auto &c : changes) {
    SCOPED_TRACE(c.name);
    ProtocolSheet changed = typed;
    if (c.header >= 0)
      changed.setHeader(c.header, QStringLiteral("jiná"));
    else
      changed.setCell(c.column, c.row, QStringLiteral("9"));
    EXPECT_FALSE(typed.sameEntries(changed));
  }
}
