#pragma once
// The scales of the charts: a value axis with round ticks, the days of a month, and the
// years of a span of months with their ticks at 1 January.

#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

struct Axis {
  double lo = 0, hi = 1;      // the range drawn
  std::vector<double> ticks;  // inside the range, ascending
  QStringList labels;         // one per tick
  double fraction(double value) const { return hi > lo ? (value - lo) / (hi - lo) : 0; }
};

// A step of 1, 2 or 5 times a power of ten with at most maxTicks steps over span.
double RoundStep(double span, int maxTicks);

// lo..hi widened to whole steps of a round step, ticks at every step, labelled with the
// decimals the step needs and the decimal comma.
Axis ValueAxis(double lo, double hi, int maxTicks = 6);

// The days 1..days of a month: ticks at 1, 5, 10, 15, …
Axis DayAxis(int days);

// Years as numbers (2024.0 is 1 January 2024, 2024.5 is 1 July) from `from` to `to`: ticks
// at 1 January of every year, or every 2, 5, 10… years when there are many, labelled with
// the year; a span of less than three years also gets ticks at the quarters, and one of less
// than a year and a half at every month, labelled with the month in Roman numerals.
Axis YearAxis(double from, double to);

}  // namespace plot
