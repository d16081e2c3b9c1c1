#pragma once
// The two number formats of the summary rows: "0.0" (one decimal, "," as separator)
// and "0.0%". The value is rounded from its exact binary value, a tie going away from
// zero, so 0.45f (stored just below 0.45) gives "0,4" and 3.25 gives "3,3".

#include <QString>

namespace sheet {

// How a value exactly halfway between two results rounds: to the even one, as printf does
// (the tables other programs read), or away from zero, as the figures on screen and paper
// always have.
enum class Tie { Even, AwayFromZero };
// The sign of a negative value: '-' in files, the minus sign U+2212 on screen and paper.
enum class Minus { Hyphen, Sign };

// `value` with `decimals` decimals and the decimal comma ("12,35"). A value that rounds to
// zero has no sign: never "-0,0".
QString DecimalComma(double value, int decimals, Tie tie = Tie::Even, Minus minus = Minus::Hyphen);

// Average of a summed column: the quotient rounded to single precision, then "0.0".
QString FormatAverage(float value);

// Observed share of the month: "0.0%".
QString FormatPercent(double value);

// The single-precision quotient sum / count that the "Prům." row shows.
float AverageOf(long long sum, int count);

}  // namespace sheet
