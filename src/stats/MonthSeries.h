#pragma once
// The month of one protocol as figures for its picture: the daily series of r, rS, rJ and
// rc, the mean of r, the calendar of observed and spotless days, and the hemispheres.
// Computed from the sheet as it stands; cells that are empty or not whole numbers give no
// point. Nothing here throws.

#include "checks/DayChecks.h"
#include "sheet/ProtocolSheet.h"
#include "silso/SilsoReader.h"

#include <QString>
#include <optional>
#include <vector>

namespace stats {

struct Point {
  int day = 0;
  int value = 0;
  bool warned = false;  // Kontrola warns about this cell: drawn hollow
};

// The points of one column on the observed days (U filled) where the cell holds a whole
// number, split into runs of consecutive days: a day without a point leaves a gap.
struct Series {
  int column = 0;
  QString name;                              // the column's heading: "r", "rS", ...
  std::vector<std::vector<Point>> segments;  // each run of consecutive days
  int pointCount() const;
};

enum class DayStatus { NotObserved, Observed, Spotless };

struct Hemispheres {
  int days = 0;  // days with both rS and rJ
  double meanNorth = 0, meanSouth = 0;
  double difference = 0;            // rS - rJ of the means
  std::optional<double> ratio;      // rS / rJ; none when the mean of rJ is 0
  std::optional<double> asymmetry;  // (rS - rJ) / (rS + rJ); none when the sum is 0
};

struct MonthFigures {
  int days = 0;             // of the month: the x axis runs 1..days
  int year = 0, month = 0;  // as the header gives them; 0 when they do not read
  Series r, rS, rJ, rc;
  std::optional<double> meanR;  // over the observed days with r
  QString meanRText;            // "41,7", as the "Prům." row writes it
  // The calendar: known only when the month and year are valid.
  int firstWeekday = 0;           // 1 Monday .. 7 Sunday; 0 when unknown
  std::vector<DayStatus> status;  // status[day - 1]
  int observedDays = 0, spotlessDays = 0, longestSpotlessRun = 0;
  std::optional<Hemispheres> hemispheres;
};

// The figures of the sheet's first `days` days. month and year place the calendar (a
// month outside 1..12 leaves it unknown); warnings mark the points Kontrola doubts.
MonthFigures ComputeMonthFigures(const sheet::ProtocolSheet &sheet, int days, int month, int year,
                                 const std::vector<checks::Warning> &warnings = {});

// The same for a sheet on its own: days, month and year from its header (31 days when they
// do not read), warnings from Kontrola.
MonthFigures ComputeMonthFigures(const sheet::ProtocolSheet &sheet);

// Which number of a SILSO file to draw beside the month.
enum class SilsoField { Total, North, South };

// The international numbers of the month's days as a series of runs beside the station's:
// a day the file lacks or marks missing (-1) leaves a gap; provisional values are marked
// (drawn hollow). Empty for a file of monthly means, and for the total of a hemispheric file
// (its totals are drawn from the daily total file).
Series InternationalDays(const silso::Series &data, const MonthFigures &f, SilsoField field);

// A number with the given decimals and the decimal comma, "−" for the minus sign
// ("−0,33"); "—" for none.
QString FormatDecimal(std::optional<double> value, int decimals);

}  // namespace stats
