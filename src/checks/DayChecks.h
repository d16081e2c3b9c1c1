#pragma once
// The checks of a protocol against the rules of sunspot counting: r = 10g + f, the
// central zone within the whole disk, the hemispheres summing to r, times of day, the
// observer's number, and the header's month, year and station number. They only warn:
// nothing here changes the sheet or refuses anything, and nothing throws.
//
// An empty cell is "not counted", never 0; a rule whose values are not all present is
// skipped. One cell carries at most one warning, the first rule it breaks.

#include "sheet/ProtocolSheet.h"

#include <QString>
#include <vector>

namespace checks {

struct Warning {
  int day = 0;          // 1..31; 0 for a header field
  QString column;       // the column's heading ("r", "rS", "Č.Poz."), or the field's caption
  QString message;      // Czech, naming the values and what was expected
  int gridColumn = -1;  // the warned cell, or -1 for a header field
  int gridRow = -1;
  int headerField = -1;  // the warned header field, or -1 for a cell
};

// The warnings of the sheet whose month has daysInMonth days, in day order, then column
// order (header fields first, as day 0, in the order of the header). Rows 2 to
// daysInMonth + 1 are checked as days; a value in a row beyond them is one warning on
// that row's U.
std::vector<Warning> CheckProtocol(const sheet::ProtocolSheet &sheet, int daysInMonth);

// "Kontrola našla 3 nesrovnalosti", with the Czech plural for 1, 2 to 4 and 5 or more.
QString FindingsCount(int count);

// The line put before the save question when the check found something
// ("Kontrola našla 3 nesrovnalosti (viz Kontrola)."); empty for none.
QString FindingsLine(int count);

}  // namespace checks
