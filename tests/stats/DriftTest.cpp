#include "stats/Drift.h"

#include "stats/NetworkSeries.h"

#include <gtest/gtest.h>
#include <QDate>

#include <cmath>
#include <random>

using namespace stats;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Seven observers over twenty years from 2000, on about half of the days each, their counts
// the activity of the day times their own scale with Poisson and day-to-day scatter; from
// `dropFrom` on, observer 3 ("DELTA") counts 15 % fewer spots.
Observations Network(unsigned seed, std::optional<QDate> dropFrom) {
  Observations network;
  network.observers = {QStringLiteral("ALFA"),  QStringLiteral("BETA"), QStringLiteral("CHARLIE"),
                       QStringLiteral("DELTA"), QStringLiteral("ECHO"), QStringLiteral("FOXTROT"),
                       QStringLiteral("GOLF")};
  const double scales[] = {1.0, 0.8, 1.2, 0.9, 1.1, 0.7, 1.0};
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> share(0, 1);
  std::normal_distribution<double> scatter(0, 0.15);
  const qint64 start = QDate(2000, 1, 1).toJulianDay(), end = QDate(2020, 1, 1).toJulianDay();
  for (qint64 date = start; date < end; ++date) {
    const double phase = std::sin(kPi * double(date - start) / (11 * 365.25) + 0.3);
    const double activity = 15 + 140 * phase * phase;
    for (int j = 0; j < 7; ++j) {
      if (share(random) >= 0.5) continue;
      double mean = activity * scales[j] * std::exp(scatter(random));
      if (j == 3 && dropFrom && date >= dropFrom->toJulianDay()) mean *= 0.85;
      std::poisson_distribution<int> count(mean);
      Observation o;
      o.date = date;
      o.observer = j;
      o.f = count(random);
      o.g = std::max(o.f > 0 ? 1 : 0, int(std::lround(o.f / 8.0)));
      o.q = 5;
      network.days.push_back(o);
    }
  }
  return network;
}

}  // namespace

TEST(Drift, AnObserverWhoseCountsDropIsFoundWithinAYear) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    const NetworkSeries series = ComputeNetworkSeries(Network(seed, QDate(2012, 1, 1)), SeriesParameters());
    ASSERT_EQ(series.drifts.size(), 1u) << DriftLines(series).join(u'\n').toStdString();
    const DriftAlarm &alarm = series.drifts[0];
    EXPECT_EQ(alarm.observer, 3);
    const int change = 2012 * 12, from = alarm.year * 12 + alarm.month - 1,
              found = alarm.alarmYear * 12 + alarm.alarmMonth - 1;
    EXPECT_GE(found, change);
    EXPECT_LT(found, change + 12) << "found within a year of the change";
    EXPECT_LE(std::abs(from - change), 6) << "dated to the half-year";
    EXPECT_NEAR(alarm.change, -0.15, 0.05);
    EXPECT_TRUE(DriftLines(series)[0].startsWith(QStringLiteral("DELTA: počty se od 20")));
  }
}

TEST(Drift, StableObserversRaiseNoAlarm) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    const NetworkSeries series = ComputeNetworkSeries(Network(seed, std::nullopt), SeriesParameters());
    EXPECT_TRUE(series.drifts.empty()) << DriftLines(series).join(u'\n').toStdString();
  }
}

TEST(Drift, TheLineNamesTheObserverTheMonthAndTheChange) {
  NetworkSeries series;
  series.observers = {QStringLiteral("Novák Jan")};
  DriftAlarm alarm;
  alarm.year = 2012;
  alarm.month = 1;
  alarm.alarmYear = 2012;
  alarm.alarmMonth = 7;
  alarm.change = -0.149;
  series.drifts = {alarm};
  EXPECT_EQ(DriftLines(series),
            QStringList{
                QStringLiteral("Novák Jan: počty se od 2012-01 soustavně mění, o −15 % (zjištěno 2012-07)")});
}
