#include "sheet/Calendar.h"
#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>
#include <QStringList>

using namespace sheet;

namespace {
// Column 0 of the day rows, "" where a row has no label.
QStringList DayLabels(const ProtocolSheet &sheet) {
  QStringList labels;
  for (int r = kFirstDayRow; r <= kLastDayRow; ++r) labels << sheet.cell(0, r);
  return labels;
}
QStringList Expected(int days) {
  QStringList labels;
  for (int d = 1; d <= 31; ++d) labels << (d <= days ? QString::number(d) : QString());
  return labels;
}
}  // namespace

TEST(Calendar, DaysOfMonth) {
  const struct {
    int month, year, days;
  } cases[] = {{1, 2021, 31}, {2, 2021, 28},  {2, 2020, 29}, {2, 2100, 28}, {2, 2000, 29},
               {4, 2018, 30}, {12, 2018, 31}, {9, 1900, 30}, {2, 1900, 28}, {2, -4, 29}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
    EXPECT_EQ(DaysOfMonth(c.month, c.year), c.days);
  }
  for (int month : {0, 13, -1, INT32_MAX}) EXPECT_FALSE(DaysOfMonth(month, 2020).has_value()) << month;
}

TEST(Calendar, NumberDaysLabelsTheMonthsDaysOnly) {
  const struct {
    int month;
    const char *year;
    int days;
  } cases[] = {{2, "2020", 29}, {2, "2100", 28}, {2, "2000", 29}, {4, "2018", 30}, {1, " 2018", 31}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
    ProtocolSheet sheet;
    sheet.setCell(5, 32, QStringLiteral("7"));  // typed into day 31: stays
    EXPECT_EQ(NumberDays(sheet, c.month, QString::fromUtf8(c.year)), c.days);
    EXPECT_EQ(DayLabels(sheet), Expected(c.days));
    EXPECT_EQ(sheet.cell(5, 32), QStringLiteral("7"));
  }
}

TEST(Calendar, ThirtyAfterThirtyOneEmptiesDay31) {
  ProtocolSheet sheet;
  NumberDays(sheet, 2, QStringLiteral("2021"));
  NumberDays(sheet, 1, QStringLiteral("2021"));
  NumberDays(sheet, 6, QStringLiteral("2021"));
  EXPECT_EQ(DayLabels(sheet), Expected(30));
}

TEST(Calendar, BadYearOrMonthLeavesTheDaysAsTheyWere) {
  ProtocolSheet sheet;
  NumberDays(sheet, 2, QStringLiteral("2021"));
  const ProtocolSheet before = sheet;
  EXPECT_THROW(NumberDays(sheet, 4, QStringLiteral("abc")), ProtocolError);
  EXPECT_EQ(sheet, before);
  for (int month : {0, 13}) {
    EXPECT_FALSE(NumberDays(sheet, month, QStringLiteral("2021")).has_value());
    EXPECT_EQ(sheet, before);
  }
}

TEST(Calendar, ReadingTheHeadersMonthAndYear) {
  const struct {
    const char *month, *year;
    int days;          // 0: refused
    const char *says;  // the message of a refusal
  } cases[] = {
      {"2", "2024", 29, ""},
      {" 4", "2018", 30, ""},
      {"$C", "2018", 31, ""},
      {"13", "2018", 0, "Neplatný měsíc „13“: zadejte číslo měsíce od 1 do 12."},
      {"0", "2018", 0, "Neplatný měsíc „0“"},
      {"", "2018", 0, "'' is not a valid integer value"},
      {"3", "abc", 0, "'abc' is not a valid integer value"},
      {"13", "abc", 0, "'abc' is not a valid integer value"},  // both read before the range
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
    const QString month = QString::fromUtf8(c.month), year = QString::fromUtf8(c.year);
    if (c.days) {
      EXPECT_EQ(ReadDaysOfMonth(month, year), c.days);
      continue;
    }
    try {
      ReadDaysOfMonth(month, year);
      ADD_FAILURE() << "accepted";
    } catch (const ProtocolError &error) {
      EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.says))) << error.message().toStdString();
    }
  }
  EXPECT_EQ(ReadMonth(QStringLiteral("12")), 12);
  EXPECT_THROW(ReadMonth(QStringLiteral("13")), ProtocolError);
  EXPECT_THROW(ReadMonth(QStringLiteral("x")), ProtocolError);
}

// The day's observation time from U and T: an hour outside 0–23 makes it unknown (12:00 UT),
// a minute outside 0–59 counts as 0.
TEST(Calendar, ObservationTimeOfADayRow) {
  const struct {
    const char *hour, *minute;
    int wantHour, wantMinute;
  } cases[] = {
      {"7", "45", 7, 45}, {"0", "", 0, 0},     {"23", "60", 23, 0},
      {"", "30", -1, 0},  {"24", "10", -1, 0}, {"x", "5", -1, 0},
  };
  for (const auto &c : cases) {
    ProtocolSheet sheet;
    sheet.setCell(kHour, kFirstDayRow, QString::fromLatin1(c.hour));
    sheet.setCell(kMinute, kFirstDayRow, QString::fromLatin1(c.minute));
    const ObservationTime time = ObservationTimeOf(sheet, kFirstDayRow);
    EXPECT_EQ(time.hour, c.wantHour) << c.hour;
    EXPECT_EQ(time.minute, c.wantMinute) << c.hour << ":" << c.minute;
    EXPECT_EQ(ObservationMoment(QDate(2024, 3, 1), time).time(),
              time.known() ? QTime(c.wantHour, c.wantMinute) : QTime(12, 0));
  }
}
