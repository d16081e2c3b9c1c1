#pragma once
// The monthly summary: per-column sums and averages of columns 3 to 14 over the
// observed days (rows whose hour cell is filled), the count N of observed days and the
// observed share of the month, written into the "Suma" and "Prům." rows.

#include "sheet/ProtocolSheet.h"

#include <QString>

namespace sheet {

// Computes the summary from the day rows and the month and year header values.
// All or nothing: every value is read and checked before any cell is written, so on a
// ProtocolError (a cell, month or year that is not a whole number, a month outside
// 1..12) the sheet is unchanged. With no observed day nothing is written and false is
// returned.
bool ComputeMonthlySummary(ProtocolSheet &sheet);

}  // namespace sheet
