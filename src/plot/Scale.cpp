#include "plot/Scale.h"
#include "sheet/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace plot {

double RoundStep(double span, int maxTicks) {
  if (!(span > 0) || maxTicks < 1) return 1;
  const double rough = span / maxTicks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= rough * (1 - 1e-9)) return m * power;
  return 10 * power;
}

namespace {

QString Label(double value, int decimals) {
  return sheet::DecimalComma(value, decimals, sheet::Tie::AwayFromZero, sheet::Minus::Sign);
}

}  // namespace

Axis ValueAxis(double lo, double hi, int maxTicks) {
  if (!(hi > lo)) hi = lo + 1;
  const double step = RoundStep(hi - lo, maxTicks);
  Axis axis;
  // A small tolerance keeps a bound that is already a whole step from growing by one.
  axis.lo = std::floor(lo / step + 1e-9) * step;
  axis.hi = std::ceil(hi / step - 1e-9) * step;
  const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
  const int count = int(std::lround((axis.hi - axis.lo) / step));
  for (int i = 0; i <= count; ++i) {
    const double value = axis.lo + i * step;
    axis.ticks.push_back(value);
    axis.labels << Label(value, decimals);
  }
  return axis;
}

Axis DayAxis(int days) {
  Axis axis;
  axis.lo = 1;
  axis.hi = std::max(days, 2);
  axis.ticks.push_back(1);
  axis.labels << QStringLiteral("1");
  for (int day = 5; day <= axis.hi; day += 5) {
    axis.ticks.push_back(day);
    axis.labels << QString::number(day);
  }
  return axis;
}

Axis YearAxis(double from, double to) {
  Axis axis;
  axis.lo = from;
  axis.hi = to > from ? to : from + 1.0 / 12;
  const int first = int(std::ceil(axis.lo - 1e-9)), last = int(std::floor(axis.hi + 1e-9));
  const int years = last - first + 1;
  const int every = years <= 12 ? 1 : int(RoundStep(years, 10));
  // Within a year and a half every month gets its tick, within three years every quarter.
  const double span = axis.hi - axis.lo;
  const int monthStep = span < 1.5 ? 1 : span < 3 ? 3 : 12;
  static const char *const kRoman[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                       "VII", "VIII", "IX",  "X",  "XI", "XII"};
  const int start = int(std::floor(axis.lo));
  for (int year = start; year <= last; ++year) {
    for (int month = 0; month < 12; month += monthStep) {
      const double at = year + month / 12.0;
      if (at < axis.lo - 1e-9 || at > axis.hi + 1e-9) continue;
      if (month == 0) {
        if (year % every != 0 && every > 1) continue;
        axis.labels << QString::number(year);
      } else {
        axis.labels << QLatin1String(kRoman[month]);
      }
      axis.ticks.push_back(at);
    }
  }
  return axis;
}

}  // namespace plot
