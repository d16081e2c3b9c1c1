#pragma once
// The two number formats of the summary rows: "0.0" (one decimal, "," as separator)
// and "0.0%". The value is rounded from its exact binary value, a tie going away from
// zero, so 0.45f (stored just below 0.45) gives "0,4" and 3.25 gives "3,3".

#include <QString>

namespace sheet {

// Average of a summed column: the quotient rounded to single precision, then "0.0".
QString FormatAverage(float value);

// Observed share of the month: "0.0%".
QString FormatPercent(double value);

// The single-precision quotient sum / count that the "Prům." row shows.
float AverageOf(long long sum, int count);

}  // namespace sheet
