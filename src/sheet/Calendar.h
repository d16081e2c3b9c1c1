#pragma once
// The Gregorian month calendar and the numbering of the day rows.

#include "sheet/ProtocolSheet.h"

#include <QString>
#include <optional>

namespace sheet {

bool IsLeapYear(int year);

// Days of month 1..12 of the year; nothing for a month outside 1..12.
std::optional<int> DaysOfMonth(int month, int year);

// Message for a month text that is a whole number outside 1..12.
QString BadMonthMessage(const QString &monthText);

// The month of a header text: a whole number 1..12. Throws ProtocolError otherwise.
int ReadMonth(const QString &monthText);

// The days of the month given by the header's month and year texts. Both are read as
// whole numbers first (month, then year), then the month's range is checked; throws
// ProtocolError with the first fault found.
int ReadDaysOfMonth(const QString &monthText, const QString &yearText);

// Renumbers column 0 of the day rows for the month (its position 1..12 in the month
// list) of the year given as text, and returns the number of days. The year is read
// first: a year that is not a whole number throws ProtocolError and leaves the sheet
// as it was. A month outside 1..12 (no list entry chosen) changes nothing and returns
// nothing. Other columns are never touched.
std::optional<int> NumberDays(ProtocolSheet &sheet, int month, const QString &yearText);

}  // namespace sheet
