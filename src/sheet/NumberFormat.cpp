#include "sheet/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sheet {

namespace {

// value x 10 is exact in long double for any float or double (at most 57 significant
// bits), so the tie test below sees the exact decimal expansion.
QString FormatOneDecimal(double value) {
  const long double tenths = std::fabs(static_cast<long double>(value)) * 10.0L;
  // Far beyond any sum the sheet can hold; no tie can arise there either.
  if (!(tenths < 1e18L)) return DecimalComma(value, 1, Tie::AwayFromZero);
  long double whole = std::floor(tenths);
  if (tenths - whole >= 0.5L) whole += 1.0L;
  const auto rounded = static_cast<long long>(whole);
  QString text = QString::number(rounded / 10) + u',' + QString::number(rounded % 10);
  if (value < 0 && rounded != 0) text.prepend(u'-');
  return text;
}

}  // namespace

QString DecimalComma(double value, int decimals, Tie tie, Minus minus) {
  QString text;
  if (tie == Tie::Even) {
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (length <= 0) return QString();
    QByteArray bytes(length, '\0');
    std::snprintf(bytes.data(), size_t(length) + 1, "%.*f", decimals, value);
    text = QString::fromLatin1(bytes);
  } else {
    text = QString::number(value, 'f', decimals);
  }
  if (text.startsWith(u'-')) {
    // printf writes the decimal point of the C locale, which in a Czech one is a comma.
    if (std::all_of(text.begin() + 1, text.end(),
                    [](QChar c) { return c == u'0' || c == u'.' || c == u','; }))
      text.remove(0, 1);
    else if (minus == Minus::Sign)
      text.replace(0, 1, QChar(0x2212));
  }
  return text.replace(u'.', u',');
}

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
