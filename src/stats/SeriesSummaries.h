#pragma once
// What every method of the network's series gives (a value for each day it reached) and what
// is made of it whatever the method: the series as a file, its monthly means, the comparison
// with the international number; and the network's N/S asymmetry from the archive itself.

#include "silso/SilsoReader.h"
#include "stats/Archive.h"

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

namespace stats {

// The series on one day: the counts and, where they were predicted, their σ.
struct SeriesDay {
  qint64 date = 0;
  int g = 0, f = 0;
  std::optional<double> sigmaG, sigmaF, sigmaR;  // none for the first target's own days
  int r() const { return 10 * g + f; }
};

// "datum;g;f;R;sigma_g;sigma_f;sigma_R", a line per day: Windows-1250, CRLF, decimal comma.
QByteArray SeriesCsv(const std::vector<SeriesDay> &days);

// The mean of R (and of g and f) over the series' days of each month, from its first month
// to its last; months without a day are empty.
struct SeriesMonths {
  int firstYear = 0, firstMonth = 0;
  std::vector<std::optional<double>> r;
};
SeriesMonths MonthlyMeansOf(const std::vector<SeriesDay> &days);

// The network's hemispheres by month, over the observed days where both rS and rJ are
// filled, whoever observed them.
struct Asymmetry {
  int year = 0, month = 0, days = 0;
  double north = 0, south = 0;  // means of rS and rJ
  double difference() const { return north - south; }
  std::optional<double> ratio() const;       // rS / rJ, none when rJ is 0
  std::optional<double> normalised() const;  // (rS − rJ) / (rS + rJ), none when both are 0
};
std::vector<Asymmetry> AsymmetryOf(const Archive &archive);

// The series' R beside the international daily number, both as means over ±13 days of the
// days each has; the ratio SN / R of their sums and the correlation coefficient over the
// days both smoothed values exist.
struct SilsoComparison {
  std::vector<std::pair<qint64, double>> series, international;  // (date, smoothed)
  int commonDays = 0;
  std::optional<double> ratio, correlation;
};
SilsoComparison CompareWithInternational(const std::vector<SeriesDay> &days, const silso::Series &daily);

}  // namespace stats
