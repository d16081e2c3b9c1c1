#include "sheet/Calendar.h"
#include "sheet/MonthlySummary.h"
#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sheet;

namespace {

// A sheet of the month with column 1 filled in the given day rows and column `column`
// holding values[i] in the i-th of them ("" leaves the cell empty).
ProtocolSheet Month(int month, int year, const std::vector<const char *> &values, int column = 3) {
  ProtocolSheet sheet;
  sheet.setHeader(kMonth, QString::number(month));
  sheet.setHeader(kYear, QString::number(year));
  for (size_t i = 0; i < values.size(); ++i) {
    const int row = kFirstDayRow + static_cast<int>(i);
    sheet.setCell(kHour, row, QStringLiteral("8"));
    sheet.setCell(column, row, QString::fromUtf8(values[i]));
  }
  return sheet;
}

std::vector<const char *> Repeat(std::initializer_list<std::pair<const char *, int>> runs) {
  std::vector<const char *> values;
  for (const auto &[value, times] : runs) values.insert(values.end(), times, value);
  return values;
}

}  // namespace

TEST(MonthlySummary, Figures) {
  const struct {
    const char *name;
    ProtocolSheet sheet;
    const char *sum, *average, *observed, *percent;
  } cases[] = {
      {"3 and 4", Month(1, 2018, {"3", "4"}), "7", "3,5", "N=2", "6,5%"},
      {"5 3 3 2", Month(1, 2018, {"5", "3", "3", "2"}), "13", "3,3", "N=4", "12,9%"},
      {"nine 1s of 20", Month(1, 2018, Repeat({{"1", 9}, {"0", 11}})), "9", "0,4", "N=20", "64,5%"},
      {"three 1s of 20", Month(1, 2018, Repeat({{"1", 3}, {"0", 17}})), "3", "0,2", "N=20", "64,5%"},
      {"10 of 31 days", Month(1, 2018, Repeat({{"", 10}})), "0", "0", "N=10", "32,3%"},
      {"15 of 30 days", Month(4, 2018, Repeat({{"1", 15}})), "15", "1,0", "N=15", "50,0%"},
      {"sum of zero", Month(1, 2018, {"2", "-2"}), "0", "0", "N=2", "6,5%"},
      {"negative sum", Month(1, 2018, {"-5"}), "0", "0", "N=1", "3,2%"},
      {"empty cells not counted", Month(1, 2018, {"4", "", "2"}), "6", "3,0", "N=3", "9,7%"},
      {"hexadecimal", Month(1, 2018, {"$10", "0x10"}), "32", "16,0", "N=2", "6,5%"},
      {"past 32 bits", Month(1, 2018, Repeat({{"2147483647", 3}})), "6442450941", "2147483648,0", "N=3",
       "9,7%"},
      {"all of February 2021 and 3 more", Month(2, 2021, Repeat({{"1", 31}})), "31", "1,0", "N=31", "110,7%"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolSheet sheet = c.sheet;
    EXPECT_TRUE(ComputeMonthlySummary(sheet));
    EXPECT_EQ(sheet.cell(3, kSumRow), QString::fromUtf8(c.sum));
    EXPECT_EQ(sheet.cell(3, kAverageRow), QString::fromUtf8(c.average));
    EXPECT_EQ(sheet.cell(16, kSumRow), QString::fromUtf8(c.observed));
    EXPECT_EQ(sheet.cell(16, kAverageRow), QString::fromUtf8(c.percent));
    // The other summed columns are all empty: "0" in both rows.
    for (int column : {4, 9, 14}) {
      EXPECT_EQ(sheet.cell(column, kSumRow), QStringLiteral("0"));
      EXPECT_EQ(sheet.cell(column, kAverageRow), QStringLiteral("0"));
    }
    // Columns outside 3..14 are never summed.
    EXPECT_EQ(sheet.cell(2, kSumRow), QString());
    EXPECT_EQ(sheet.cell(15, kAverageRow), QString());
  }
}

TEST(MonthlySummary, ValuesOfUnobservedRowsAreIgnored) {
  ProtocolSheet sheet = Month(1, 2018, {"3"});
  sheet.setCell(3, 10, QStringLiteral("100"));  // column 1 of row 10 is empty
  sheet.setCell(3, 11, QStringLiteral("x"));    // would not read as a number
  ASSERT_TRUE(ComputeMonthlySummary(sheet));
  EXPECT_EQ(sheet.cell(3, kSumRow), QStringLiteral("3"));
  EXPECT_EQ(sheet.cell(3, kAverageRow), QStringLiteral("3,0"));
}

TEST(MonthlySummary, ShadedDayStillCounts) {
  ProtocolSheet sheet = Month(4, 2018, {"1"});
  sheet.setCell(kHour, 32, QStringLiteral("9"));  // day 31 of a 30-day month
  ASSERT_TRUE(ComputeMonthlySummary(sheet));
  EXPECT_EQ(sheet.cell(16, kSumRow), QStringLiteral("N=2"));
  EXPECT_EQ(sheet.cell(16, kAverageRow), QStringLiteral("6,7%"));
}

TEST(MonthlySummary, NoObservedDayChangesNothing) {
  ProtocolSheet sheet = Month(13, 2018, {});  // a bad month is not even read
  sheet.setCell(3, kSumRow, QStringLiteral("old"));
  const ProtocolSheet before = sheet;
  EXPECT_FALSE(ComputeMonthlySummary(sheet));
  EXPECT_EQ(sheet, before);
}

TEST(MonthlySummary, FailsWithoutChangingAnyCell) {
  const struct {
    const char *name;
    const char *cell, *month, *year;
    QString message;
  } cases[] = {
      {"decimal cell", "1.5", "1", "2018", QStringLiteral("'1.5' is not a valid integer value")},
      {"month text", "1", "led", "2018", QStringLiteral("'led' is not a valid integer value")},
      {"empty month", "1", "", "2018", QStringLiteral("'' is not a valid integer value")},
      {"year text", "1", "1", "abc", QStringLiteral("'abc' is not a valid integer value")},
      {"month 13", "1", "13", "2018", BadMonthMessage(QStringLiteral("13"))},
      {"month 0", "1", "0", "2018", BadMonthMessage(QStringLiteral("0"))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The bad cell sits in column 9, after the good columns 3 to 8 that a summary writing
    // as it goes would already have changed.
    ProtocolSheet sheet = Month(1, 2018, {"1", "2"});
    sheet.setCell(9, 3, QString::fromUtf8(c.cell));
    sheet.setHeader(kMonth, QString::fromUtf8(c.month));
    sheet.setHeader(kYear, QString::fromUtf8(c.year));
    sheet.setCell(3, kSumRow, QStringLiteral("stale"));
    sheet.setCell(16, kAverageRow, QStringLiteral("9,9%"));
    const ProtocolSheet before = sheet;
    try {
      ComputeMonthlySummary(sheet);
      ADD_FAILURE() << "no error";
    } catch (const ProtocolError &error) {
      EXPECT_EQ(error.message(), c.message);
    }
    EXPECT_EQ(sheet, before);
  }
}
