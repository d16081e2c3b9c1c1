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

// The one decimal-comma formatter: both ways of rounding an exact half, both minus signs, and
// never a signed zero.
TEST(NumberFormat, DecimalComma) {
  const struct {
    double value;
    int decimals;
    Tie tie;
    Minus minus;
    const char *text;
  } cases[] = {
      {12.345678, 2, Tie::Even, Minus::Hyphen, "12,35"},
      {0.125, 2, Tie::Even, Minus::Hyphen, "0,12"},  // exactly half: to even, as printf
      {0.125, 2, Tie::AwayFromZero, Minus::Hyphen, "0,13"},
      {-0.125, 2, Tie::AwayFromZero, Minus::Sign, "\u22120,13"},
      {-2.5, 0, Tie::Even, Minus::Hyphen, "-2"},
      {-0.004, 2, Tie::Even, Minus::Hyphen, "0,00"},  // no "-0,00"
      {-0.04, 1, Tie::AwayFromZero, Minus::Sign, "0,0"},
      {-0.0, 0, Tie::Even, Minus::Hyphen, "0"},
      {1e20, 1, Tie::Even, Minus::Hyphen, "100000000000000000000,0"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DecimalComma(c.value, c.decimals, c.tie, c.minus), QString::fromUtf8(c.text)) << c.value;
}
