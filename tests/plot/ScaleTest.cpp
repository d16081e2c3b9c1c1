#include "plot/Scale.h"

#include <gtest/gtest.h>

using namespace plot;

namespace {

std::vector<double> Ticks(const Axis &axis) {
  return axis.ticks;
}

}  // namespace

TEST(Scale, RoundTicksCoverTheValues) {
  const struct {
    double lo, hi;
    int maxTicks;
    double axisLo, axisHi;
    QStringList labels;
  } cases[] = {
      {0, 79.8, 5, 0, 80, {"0", "20", "40", "60", "80"}},  // the k scatter's 79 no longer a tick
      {0, 10, 6, 0, 10, {"0", "2", "4", "6", "8", "10"}},
      {0, 100, 6, 0, 100, {"0", "20", "40", "60", "80", "100"}},  // a bound on a step stays
      {0, 163.4, 6, 0, 200, {"0", "50", "100", "150", "200"}},
      {0.12, 0.61, 5, 0.1, 0.7, {"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"}},
      {-0.3, 0.3, 6, -0.3, 0.3, {"−0,3", "−0,2", "−0,1", "0,0", "0,1", "0,2", "0,3"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.hi);
    const Axis axis = ValueAxis(c.lo, c.hi, c.maxTicks);
    EXPECT_DOUBLE_EQ(axis.lo, c.axisLo);
    EXPECT_NEAR(axis.hi, c.axisHi, 1e-9);
    EXPECT_EQ(axis.labels, c.labels);
    EXPECT_LE(int(axis.ticks.size()), c.maxTicks + 2);
  }
}

TEST(Scale, DaysOfTheMonth) {
  EXPECT_EQ(Ticks(DayAxis(31)), (std::vector<double>{1, 5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(DayAxis(28).hi, 28);
  EXPECT_EQ(DayAxis(28).labels, (QStringList{"1", "5", "10", "15", "20", "25"}));
}

TEST(Scale, YearTicksAtTheFirstOfJanuary) {
  // Months of 2020 to 2024: a tick at each 1 January inside, labelled with its year.
  const Axis years = YearAxis(2020.0, 2025.0);
  EXPECT_EQ(Ticks(years), (std::vector<double>{2020, 2021, 2022, 2023, 2024, 2025}));
  EXPECT_EQ(years.labels, (QStringList{"2020", "2021", "2022", "2023", "2024", "2025"}));
  // A span starting in July: the first tick is the next January, never "2020" at mid-year.
  const Axis fromJuly = YearAxis(2020.5, 2024.5);
  EXPECT_EQ(fromJuly.labels, (QStringList{"2021", "2022", "2023", "2024"}));
  // A short span adds the months in Roman numerals, a longer one the quarters.
  const Axis short_ = YearAxis(2023 + 10 / 12.0, 2024 + 5 / 12.0);
  EXPECT_EQ(short_.labels, (QStringList{"XI", "XII", "2024", "II", "III", "IV", "V", "VI"}));
  EXPECT_EQ(YearAxis(2023.5, 2025.5).labels,
            (QStringList{"VII", "X", "2024", "IV", "VII", "X", "2025", "IV", "VII"}));
  // Decades: every tenth year.
  EXPECT_EQ(YearAxis(1945.0, 2025.0).labels,
            (QStringList{"1950", "1960", "1970", "1980", "1990", "2000", "2010", "2020"}));
}
