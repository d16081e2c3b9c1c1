#include "stations/StationTable.h"

#include <gtest/gtest.h>
#include <QSet>
#include "files/Cp1250.h"

using namespace stations;

TEST(StationTable, NumberedEntriesInOrder) {
  const auto &table = StationTable();
  ASSERT_EQ(table.size(), 151u);
  QSet<QString> names;
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].number, QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0')));
    // An observatory, club or observing place, " - ", a town; storable in the protocol file.
    EXPECT_TRUE(table[i].name.contains(QStringLiteral(" - "))) << table[i].name.toStdString();
    EXPECT_FALSE(table[i].name.contains(u';'));
    EXPECT_TRUE(files::EncodeCp1250(table[i].name).has_value());
    names.insert(table[i].name);
  }
  EXPECT_EQ(names.size(), 151);
  EXPECT_EQ(ListItem(table[0]), QStringLiteral("001  ") + table[0].name);
  EXPECT_TRUE(table[0].name.startsWith(QStringLiteral("Hvězdárna - ")));
}
