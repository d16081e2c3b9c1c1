// The network's series on any days of any observers, with small windows: it never crashes,
// never loops for long, and what it gives is sound (each day once and in order, counts not
// negative, σ and coefficients finite and not negative).
#include "sheet/ProtocolError.h"
#include "stats/NetworkSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  stats::SeriesParameters p;
  p.window = 1 + data[0] % 200;
  p.step = 5 + data[1] % 50;
  p.minObservations = 1 + data[2] % 20;
  p.passes = 1 + data[3] % 3;
  p.minSpots = data[3] / 64;
  p.minGroups = data[3] / 128;
  stats::Observations observations;
  observations.observers = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                            QStringLiteral("D")};
  // Six bytes a day: the date (twelve bits), the observer, g, f and Q.
  for (size_t at = 4; at + 6 <= size; at += 6) {
    stats::Observation day;
    day.date = 2451545 + ((data[at] << 8 | data[at + 1]) & 0xfff);
    day.observer = data[at + 2] % 4;
    day.g = data[at + 3] % 40;
    day.f = data[at + 4];
    day.q = 1 + data[at + 5] % 5;
    observations.days.push_back(day);
  }
  std::sort(observations.days.begin(), observations.days.end(), [](const auto &a, const auto &b) {
    return a.date != b.date ? a.date < b.date : a.observer < b.observer;
  });
  observations.days.erase(
      std::unique(observations.days.begin(), observations.days.end(),
                  [](const auto &a, const auto &b) { return a.date == b.date && a.observer == b.observer; }),
      observations.days.end());
  stats::NetworkSeries series;
  try {
    series = stats::ComputeNetworkSeries(observations, p);
  } catch (const sheet::ProtocolError &) {
    return 0;  // nobody with enough days
  }
  const auto sound = [](const std::optional<double> &v) { return !v || (std::isfinite(*v) && *v >= 0); };
  for (size_t i = 0; i < series.days.size(); ++i) {
    const stats::SeriesDay &day = series.days[i];
    if ((i > 0 && day.date <= series.days[i - 1].date) || day.g < 0 || day.f < 0) std::abort();
    if (!sound(day.sigmaG) || !sound(day.sigmaF) || !sound(day.sigmaR)) std::abort();
  }
  for (const stats::Coefficient &c : series.coefficients)
    if (!sound(c.kf) || !sound(c.kg) || (!c.kf && !c.kg)) std::abort();
  (void)stats::SeriesCsv(series.days);
  (void)stats::CoefficientsCsv(series);
  (void)stats::MonthlyMeansOf(series.days);
  return 0;
}
