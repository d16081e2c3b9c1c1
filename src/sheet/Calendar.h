#pragma once
// The Gregorian month calendar and the numbering of the day rows.

#include "sheet/ProtocolSheet.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace sheet {

bool IsLeapYear(int year);

// The time a day's row says it was observed: the hour 0–23 from U and the minute 0–59 from T
// (0 when T is empty or out of range). Without an hour in range the time is not known, and
// the drawing's grid is that of 12:00 UT.
struct ObservationTime {
  int hour = -1;  // -1: not known
  int minute = 0;
  bool known() const { return hour >= 0; }
};
ObservationTime ObservationTimeOf(const ProtocolSheet &sheet, int row);
// The moment in UT on `date`: the time, or 12:00 when it is not known.
QDateTime ObservationMoment(QDate date, ObservationTime time);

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
