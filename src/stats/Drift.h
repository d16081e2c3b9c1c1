#pragma once
// Observers whose counts change against the rest of the network: each observer's spots against
// the median of the other observers' counts of the same day (each brought to the series' scale
// by its median k_f), month by month as the logarithm of the ratio of their sums over the
// month's days, watched by a two-sided CUSUM
// (Mathieu et al. 2021, "Nonparametric monitoring of sunspot number observations"). The median
// keeps one drifting observer from moving the others; a day with fewer than two others does not
// count. Each month is standardised by the mean and scatter of the observer's months before it
// (a self-starting chart), so a change is judged against the observer's own past whenever it
// comes. Nothing here throws.

#include <QString>
#include <QStringList>

#include <vector>

namespace stats {

struct Observation;
struct NetworkSeries;
struct SeriesParameters;

struct DriftAlarm {
  int observer = 0;
  int year = 0, month = 0;            // the first month of the change
  int alarmYear = 0, alarmMonth = 0;  // the month the chart crossed its limit
  double change = 0;                  // the ratio after the change against before, less 1
};

struct DriftRule {
  double allowance = 0.5;  // k, in standard deviations: shifts below it are not accumulated
  double smallest = 0.10;  // the smallest change worth an alarm: k is at least half of it
  double limit = 8;        // h: the CUSUM's alarm limit, in standard deviations
  int warmUp = 24;         // months that set the observer's level before the chart starts
  int minDays = 3;         // a month counts with at least this many days
  double minMedian = 20;   // a month counts where the others' median is this many spots on average
};

// The alarms, at most one per observer, by observer. `days` are the observations of the
// observers taking part; the scales come from the last sweep's coefficients of `series`.
std::vector<DriftAlarm> DetectDrifts(const std::vector<Observation> &days, const NetworkSeries &series,
                                     const SeriesParameters &parameters, const DriftRule &rule = {});

// Czech, a line per alarm: "DELTA: počty se od 2012-01 soustavně mění, o −15 %".
QStringList DriftLines(const NetworkSeries &series);

}  // namespace stats
