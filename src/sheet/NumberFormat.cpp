#include "sheet/NumberFormat.h"

#include <cmath>

namespace sheet {

namespace {

// value x 10 is exact in long double for any float or double (at most 57 significant
// bits), so the tie test below sees the exact decimal expansion.
QString FormatOneDecimal(double value) {
  const long double tenths = std::fabs(static_cast<long double>(value)) * 10.0L;
  // Far beyond any sum the sheet can hold; no tie can arise there either.
  if (!(tenths < 1e18L)) return QString::number(value, 'f', 1).replace(u'.', u',');
  long double whole = std::floor(tenths);
  if (tenths - whole >= 0.5L) whole += 1.0L;
  const auto rounded = static_cast<long long>(whole);
  QString text = QString::number(rounded / 10) + u',' + QString::number(rounded % 10);
  if (value < 0 && rounded != 0) text.prepend(u'-');
  return text;
}

}  // namespace

QString FormatAverage(float value) {
  return FormatOneDecimal(value);
}

QString FormatPercent(double value) {
  return FormatOneDecimal(value) + u'%';
}

float AverageOf(long long sum, int count) {
  return static_cast<float>(static_cast<double>(sum) / count);
}

}  // namespace sheet
