#include "sheet/NumberFormat.h"

#include <gtest/gtest.h>

using namespace sheet;

TEST(NumberFormat, AverageRoundsTheSinglePrecisionQuotient) {
  const struct {
    long long sum;
    int count;
    const char *text;
  } cases[] = {
      {9, 20, "0,4"},  // 0.45f lies just below 0.45
      {3, 20, "0,2"},  // 0.15f lies just below 0.15
      {1, 4, "0,3"},   // 0.25 is exact: a tie goes away from zero
      {7, 2, "3,5"},   {13, 4, "3,3"},
      {10, 1, "10,0"}, {1, 3, "0,3"},
      {2, 3, "0,7"},   {-1, 4, "-0,3"},
      {-1, 40, "0,0"}, {66571993057LL, 31, "2147483648,0"},  // single precision cannot hold 2147483646.35,
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatAverage(AverageOf(c.sum, c.count)), QString::fromUtf8(c.text));
  }
}

TEST(NumberFormat, PercentOfTheMonth) {
  const struct {
    int observed;
    int days;
    const char *text;
  } cases[] = {
      {10, 31, "32,3%"},  {15, 30, "50,0%"}, {31, 31, "100,0%"},
      {1, 28, "3,6%"},    {1, 31, "3,2%"},   {1, 16, "6,3%"},  // 6.25 exactly: away from zero
      {31, 28, "110,7%"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatPercent(c.observed * 100 / static_cast<double>(c.days)), QString::fromUtf8(c.text));
  }
}
