#pragma once
// The network's own sunspot series from the days of a folder of protocols: the series of a
// hypothetical stable observer, built by sweeping a window over the years in which every
// observer is scaled to the series so far (Švanda, Pavelková, Dvořák, Solarová 2022,
// "Iterative construction of the optimal sunspot number series", arXiv:2211.03332), with
// each observer's coefficients over time, the series' monthly means, the network's N/S
// asymmetry by month and the comparison with the international daily number.
// ComputeNetworkSeries throws sheet::ProtocolError when there is nothing to compute;
// nothing else here throws.

#include "silso/SilsoReader.h"
#include "stats/Archive.h"
#include "stats/Drift.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <vector>

namespace stats {

struct SeriesParameters {
  int window = 5000;          // W: the days over which the observers are scaled to the series
  int step = 100;             // dW: the days predicted after (or before) each window
  int minSpots = 5;           // a pair counts for k_f only where both raw f are above this
  int minGroups = 1;          // and for k_g where both raw g are above this
  int passes = 2;             // forward and backward sweeps
  int minObservations = 100;  // fewer days and an observer takes no part
  // A count x at quality Q is reduced to Q = 5 as x·(1 − slope·(5 − Q)).
  double slopeF = -0.07796618, slopeG = -0.03477956;
  QString reference;  // the observer of the first target; empty: the one with most days
};

// What each whole-number parameter may be: the window's boxes offer these ranges, and the
// series refuses anything outside them.
struct ParameterRange {
  int lo, hi;
};
inline constexpr ParameterRange kWindowDays{10, 100000}, kStepDays{1, 10000}, kMinSpots{0, 1000},
    kMinGroups{0, 100}, kPasses{1, 20}, kMinObservationDays{1, 100000};
// A slope of the Q correction lies strictly between −kSlopeLimit and kSlopeLimit: at Q = 1 a
// count is multiplied by 1 − 4·slope, which must stay positive.
inline constexpr double kSlopeLimit = 0.25;

// One observer's day: the date as a Julian day number, the observer as an index into
// Observations::observers, the counts and Q (1 to 5).
struct Observation {
  qint64 date = 0;
  int observer = 0;
  int g = 0, f = 0, q = 5;
};

struct Observations {
  QStringList observers;          // as first written, by index, in Czech alphabetical order
  std::vector<Observation> days;  // by date, then observer; an observer once a day
  QStringList leftOut;            // Czech: the days that could not be used, and why
  QStringList remarks;            // Czech: days whose Q was taken as 5, days met twice
};

// The observed days of the archive's records. An observer is the name Č.Poz. points to,
// trimmed and compared without regard to case across stations; a day without a name, or
// without g or f, is left out; a Q that is empty or outside 1 to 5 is taken as 5.
Observations ObservationsOf(const Archive &archive);

// The days each observer observed, by index into Observations::observers.
std::vector<int> DaysOfObservers(const Observations &observations);
// The observers who observed at all, most days first (of equal days, in their alphabetical
// order): the choices of the first target, whose default is the first of them who takes part.
std::vector<int> ObserversByDays(const Observations &observations);

struct SeriesDay {
  qint64 date = 0;
  int g = 0, f = 0;
  std::optional<double> sigmaG, sigmaF, sigmaR;  // none for the first target's own days
  int r() const { return 10 * g + f; }
};

// An observer's coefficients in one window, at the window's centre.
struct Coefficient {
  qint64 date = 0;
  int observer = 0;
  std::optional<double> kf, kg;
  int pass = 1;
  bool forward = true;                   // in the forward sweep of the pass, else in the backward one
  int nf = 0, ng = 0;                    // the pairs each is the mean of
  std::optional<double> errorF, errorG;  // their standard errors; none from fewer than two pairs
};

// An observed date of the observers taking part that the sweeps never gave a value.
struct UnreachedDay {
  // Before the reach of the last backward sweep, after the last forward window, the one day
  // between the forward target's last window and the backward sweep's first prediction, no
  // observer of the day with a coefficient, or in a first target that no sweep left.
  enum Why { BeforeBackward, AfterForward, Seam, NoCoefficient, FirstTarget };
  qint64 date = 0;
  std::vector<int> observers;  // who observed it
  Why why = BeforeBackward;
};

struct NetworkSeries {
  QStringList observers;                  // every observer met, as in Observations
  std::vector<int> taking;                // those with enough days, by index
  int reference = -1;                     // the first target's observer
  std::vector<SeriesDay> days;            // ascending, each day's latest value
  std::vector<Coefficient> coefficients;  // in the order of the sweeps
  std::vector<UnreachedDay> unreached;    // ascending
  std::vector<DriftAlarm> drifts;         // observers whose counts change against the network
  QStringList remarks;                    // Czech: observers left out for too few days
};

// Czech, a line for each day the series left out: "1984-02-15: žádné okno ho nepokrylo (…);
// pozorovatelé: IVAN".
QStringList UnreachedLines(const NetworkSeries &series);

// Progress (windows done of about total) and cancelling, shared with a thread that shows it.
struct SeriesProgress {
  std::atomic<int> total{0}, done{0};
  std::atomic<bool> cancel{false};
};

// The series by the sweeps. Throws ProtocolError when no observer has enough days, when the
// reference is unknown or has too few days, when a parameter is out of its range, or when
// the series runs away (a day's count above a million). A cancelled computation returns
// what it has.
NetworkSeries ComputeNetworkSeries(const Observations &observations, const SeriesParameters &parameters,
                                   SeriesProgress *progress = nullptr);

// "datum;g;f;R;sigma_g;sigma_f;sigma_R", a line per day: Windows-1250, CRLF, decimal comma.
QByteArray SeriesCsv(const NetworkSeries &series);
// "datum;pozorovatel;k_f;k_g;průchod;směr;chyba_k_f;n_f;chyba_k_g;n_g", a line per observer
// and window: the sweep as its pass and "dopředu" or "zpět", each coefficient's standard error
// and its number of pairs.
QByteArray CoefficientsCsv(const NetworkSeries &series);

// The mean of R (and of g and f) over the series' days of each month, from its first month
// to its last; months without a day are empty.
struct SeriesMonths {
  int firstYear = 0, firstMonth = 0;
  std::vector<std::optional<double>> r;
};
SeriesMonths MonthlyMeansOf(const NetworkSeries &series);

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
SilsoComparison CompareWithInternational(const NetworkSeries &series, const silso::Series &daily);

}  // namespace stats
