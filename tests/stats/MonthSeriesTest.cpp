#include "stats/MonthSeries.h"

#include <gtest/gtest.h>

using namespace sheet;
using namespace stats;

namespace {

// Day rows as (day, U, r, rS, rJ); an empty text leaves the cell empty.
struct Day {
  int day;
  const char *u, *r, *rS, *rJ;
};

ProtocolSheet SheetOf(std::initializer_list<Day> days, const char *month = "3", const char *year = "2021") {
  ProtocolSheet s;
  s.setHeader(kMonth, QString::fromLatin1(month));
  s.setHeader(kYear, QString::fromLatin1(year));
  for (const Day &d : days) {
    s.setCell(1, d.day + 1, QString::fromLatin1(d.u));
    s.setCell(5, d.day + 1, QString::fromLatin1(d.r));
    s.setCell(10, d.day + 1, QString::fromLatin1(d.rS));
    s.setCell(11, d.day + 1, QString::fromLatin1(d.rJ));
  }
  return s;
}

std::vector<std::vector<std::pair<int, int>>> Segments(const Series &series) {
  std::vector<std::vector<std::pair<int, int>>> out;
  for (const auto &segment : series.segments) {
    out.emplace_back();
    for (const Point &p : segment) out.back().emplace_back(p.day, p.value);
  }
  return out;
}

}  // namespace

TEST(MonthSeries, PointsGapsAndMean) {
  const MonthFigures f = ComputeMonthFigures(SheetOf({{1, "8", "0", "", ""},
                                                      {2, "9", "11", "", ""},
                                                      {3, "", "40", "", ""},
                                                      {5, "10", "73", "", ""},
                                                      {6, "10", "1.5", "", ""}}));
  using Segs = std::vector<std::vector<std::pair<int, int>>>;
  // Day 3 has no U, day 4 nothing, day 6 no whole number: no points there.
  EXPECT_EQ(Segments(f.r), (Segs{{{1, 0}, {2, 11}}, {{5, 73}}}));
  ASSERT_TRUE(f.meanR.has_value());
  EXPECT_DOUBLE_EQ(*f.meanR, 28.0);
  EXPECT_EQ(f.meanRText, QStringLiteral("28,0"));
  EXPECT_TRUE(f.rS.segments.empty());
  EXPECT_FALSE(f.hemispheres.has_value());
  EXPECT_EQ(f.days, 31);
  // r = 1.5 on day 6 is warned by Kontrola, r = 11 on day 2 is not.
  EXPECT_FALSE(f.r.segments[0][1].warned);
}

TEST(MonthSeries, WarnedCellsAreMarked) {
  const MonthFigures f = ComputeMonthFigures(SheetOf({{1, "8", "5", "", ""}, {2, "8", "11", "", ""}}));
  EXPECT_TRUE(f.r.segments[0][0].warned);  // r = 5: between 1 and 10
  EXPECT_FALSE(f.r.segments[0][1].warned);
}

TEST(MonthSeries, CalendarOfObservedAndSpotlessDays) {
  const MonthFigures f = ComputeMonthFigures(SheetOf({{1, "8", "22", "", ""},
                                                      {2, "8", "0", "", ""},
                                                      {3, "8", "0", "", ""},
                                                      {4, "8", "0", "", ""},
                                                      {10, "8", "0", "", ""}}));
  EXPECT_EQ(f.observedDays, 5);
  EXPECT_EQ(f.spotlessDays, 4);
  EXPECT_EQ(f.longestSpotlessRun, 3);
  EXPECT_EQ(f.status[0], DayStatus::Observed);
  EXPECT_EQ(f.status[1], DayStatus::Spotless);
  EXPECT_EQ(f.status[4], DayStatus::NotObserved);
  // A day without observation ends a run even between two spotless days.
  EXPECT_EQ(ComputeMonthFigures(SheetOf({{1, "8", "0", "", ""}, {3, "8", "0", "", ""}})).longestSpotlessRun,
            1);
}

TEST(MonthSeries, CalendarPlacesTheMonth) {
  const MonthFigures feb2023 = ComputeMonthFigures(SheetOf({}, "2", "2023"));
  EXPECT_EQ(feb2023.firstWeekday, 3);  // Wednesday
  EXPECT_EQ(feb2023.days, 28);
  EXPECT_EQ(ComputeMonthFigures(SheetOf({}, "2", "2024")).days, 29);
  EXPECT_EQ(ComputeMonthFigures(SheetOf({}, "13", "2024")).firstWeekday, 0);  // unknown
}

TEST(MonthSeries, Hemispheres) {
  const MonthFigures f = ComputeMonthFigures(SheetOf(
      {{1, "8", "33", "22", "11"}, {2, "8", "33", "0", "33"}, {3, "8", "40", "40", ""}}));  // day 3: rJ blank
  ASSERT_TRUE(f.hemispheres.has_value());
  const Hemispheres &h = *f.hemispheres;
  EXPECT_EQ(h.days, 2);
  EXPECT_DOUBLE_EQ(h.meanNorth, 11);
  EXPECT_DOUBLE_EQ(h.meanSouth, 22);
  EXPECT_DOUBLE_EQ(h.difference, -11);
  EXPECT_EQ(FormatDecimal(h.ratio, 2), QStringLiteral("0,50"));
  EXPECT_EQ(FormatDecimal(h.asymmetry, 2), QStringLiteral("−0,33"));

  const MonthFigures zero = ComputeMonthFigures(SheetOf({{1, "8", "22", "22", "0"}}));
  EXPECT_EQ(FormatDecimal(zero.hemispheres->ratio, 2), QStringLiteral("—"));
  EXPECT_EQ(FormatDecimal(zero.hemispheres->asymmetry, 2), QStringLiteral("1,00"));
  const MonthFigures none = ComputeMonthFigures(SheetOf({{1, "8", "0", "0", "0"}}));
  EXPECT_EQ(FormatDecimal(none.hemispheres->asymmetry, 2), QStringLiteral("—"));
}

// The international numbers beside the month: gaps where the file has none or -1, provisional
// values marked; the hemispheres only from a hemispheric file, the total only from another.
TEST(MonthSeries, InternationalDaysBesideTheMonth) {
  MonthFigures f;
  f.days = 5;
  f.year = 2024;
  f.month = 5;
  silso::Series daily;
  daily.kind = silso::Kind::DailyCsv;
  daily.values = {{2024, 4, 30, 50, -1, -1, false},
                  {2024, 5, 1, 10, -1, -1, false},
                  {2024, 5, 2, 20.4, -1, -1, false},
                  {2024, 5, 3, -1, -1, -1, false},
                  {2024, 5, 5, 40.6, -1, -1, true}};
  const Series total = InternationalDays(daily, f, SilsoField::Total);
  EXPECT_EQ(total.name, QStringLiteral("SN (mezinárodní)"));
  ASSERT_EQ(total.segments.size(), 2u);
  ASSERT_EQ(total.segments[0].size(), 2u);
  EXPECT_EQ(total.segments[0][1].value, 20);
  EXPECT_EQ(total.segments[1][0].day, 5);
  EXPECT_EQ(total.segments[1][0].value, 41);
  EXPECT_TRUE(total.segments[1][0].warned);  // provisional: hollow
  EXPECT_EQ(InternationalDays(daily, f, SilsoField::North).pointCount(), 0);

  silso::Series hem = daily;
  hem.kind = silso::Kind::HemisphericCsv;
  hem.values = {{2024, 5, 1, 30, 10, 20, false}, {2024, 5, 2, 30, -1, 30, false}};
  EXPECT_EQ(InternationalDays(hem, f, SilsoField::North).pointCount(), 1);
  EXPECT_EQ(InternationalDays(hem, f, SilsoField::South).pointCount(), 2);
  EXPECT_EQ(InternationalDays(hem, f, SilsoField::Total).pointCount(), 0);
}
