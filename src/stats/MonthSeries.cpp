#include "stats/MonthSeries.h"

#include <cmath>

#include "sheet/Calendar.h"
#include "sheet/NumberFormat.h"
#include "sheet/WholeNumber.h"

#include <QDate>
#include <QSet>

#include <algorithm>

using namespace sheet;

namespace stats {

namespace {

std::optional<int> ValueOf(const ProtocolSheet &sheet, int column, int day) {
  const QString &text = sheet.cell(column, day + 1);
  return text.isEmpty() ? std::nullopt : TryParseWholeNumber(text);
}

bool Observed(const ProtocolSheet &sheet, int day) {
  return !sheet.cell(kHour, day + 1).isEmpty();
}

Series SeriesOf(const ProtocolSheet &sheet, int column, int days, const QSet<int> &warned) {
  Series series;
  series.column = column;
  series.name = QString::fromUtf16(ColumnTable[column].row0);
  if (series.name.isEmpty()) series.name = QString::fromUtf16(ColumnTable[column].row1);
  int previous = -1;
  for (int day = 1; day <= days; ++day) {
    const std::optional<int> v = Observed(sheet, day) ? ValueOf(sheet, column, day) : std::nullopt;
    if (!v) continue;
    if (previous != day - 1 || series.segments.empty()) series.segments.emplace_back();
    series.segments.back().push_back({day, *v, warned.contains(column * 100 + day + 1)});
    previous = day;
  }
  return series;
}

}  // namespace

int Series::pointCount() const {
  int n = 0;
  for (const auto &segment : segments) n += int(segment.size());
  return n;
}

MonthFigures ComputeMonthFigures(const ProtocolSheet &sheet, int days, int month, int year,
                                 const std::vector<checks::Warning> &warnings) {
  MonthFigures f;
  f.days = std::clamp(days, 0, 31);
  f.year = year;
  f.month = month;
  QSet<int> warned;
  for (const checks::Warning &w : warnings)
    if (w.gridColumn >= 0) warned.insert(w.gridColumn * 100 + w.gridRow);
  f.r = SeriesOf(sheet, kR, f.days, warned);
  f.rS = SeriesOf(sheet, kRS, f.days, warned);
  f.rJ = SeriesOf(sheet, kRJ, f.days, warned);
  f.rc = SeriesOf(sheet, kRc, f.days, warned);

  long long sum = 0;
  int count = 0;
  for (const auto &segment : f.r.segments)
    for (const Point &p : segment) {
      sum += p.value;
      ++count;
    }
  if (count > 0) {
    f.meanR = double(sum) / count;
    f.meanRText = sum <= 0 ? QStringLiteral("0,0") : FormatAverage(AverageOf(sum, count));
  }

  if (month >= 1 && month <= 12 && QDate(year, month, 1).isValid())
    f.firstWeekday = QDate(year, month, 1).dayOfWeek();
  f.status.assign(f.days, DayStatus::NotObserved);
  int run = 0;
  for (int day = 1; day <= f.days; ++day) {
    if (!Observed(sheet, day)) {
      run = 0;
      continue;
    }
    ++f.observedDays;
    const std::optional<int> r = ValueOf(sheet, kR, day);
    if (r && *r == 0) {
      f.status[day - 1] = DayStatus::Spotless;
      ++f.spotlessDays;
      f.longestSpotlessRun = std::max(f.longestSpotlessRun, ++run);
    } else {
      f.status[day - 1] = DayStatus::Observed;
      run = 0;
    }
  }

  Hemispheres h;
  long long north = 0, south = 0;
  for (int day = 1; day <= f.days; ++day) {
    if (!Observed(sheet, day)) continue;
    const auto s = ValueOf(sheet, kRS, day), j = ValueOf(sheet, kRJ, day);
    if (!s || !j) continue;
    north += *s;
    south += *j;
    ++h.days;
  }
  if (h.days > 0) {
    h.meanNorth = double(north) / h.days;
    h.meanSouth = double(south) / h.days;
    h.difference = h.meanNorth - h.meanSouth;
    if (h.meanSouth != 0) h.ratio = h.meanNorth / h.meanSouth;
    if (h.meanNorth + h.meanSouth != 0) h.asymmetry = h.difference / (h.meanNorth + h.meanSouth);
    f.hemispheres = h;
  }
  return f;
}

MonthFigures ComputeMonthFigures(const ProtocolSheet &sheet) {
  const std::optional<int> month = TryParseWholeNumber(sheet.header(kMonth));
  const std::optional<int> year = TryParseWholeNumber(sheet.header(kYear));
  const std::optional<int> days = month && year ? DaysOfMonth(*month, *year) : std::nullopt;
  const int d = days.value_or(31);
  return ComputeMonthFigures(sheet, d, month.value_or(0), year.value_or(0), checks::CheckProtocol(sheet, d));
}

QString FormatDecimal(std::optional<double> value, int decimals) {
  if (!value) return QStringLiteral("—");
  return sheet::DecimalComma(*value, decimals, sheet::Tie::AwayFromZero, sheet::Minus::Sign);
}

Series InternationalDays(const silso::Series &data, const MonthFigures &f, SilsoField field) {
  Series series;
  const bool hemispheric = silso::IsHemispheric(data.kind);
  series.name = field == SilsoField::North   ? QStringLiteral("SN sever")
                : field == SilsoField::South ? QStringLiteral("SN jih")
                                             : QStringLiteral("SN (mezinárodní)");
  if (!silso::IsDaily(data.kind) || hemispheric != (field != SilsoField::Total)) return series;
  int previous = -1;
  for (int day = 1; day <= f.days; ++day) {
    const silso::Value *v = data.find(f.year, f.month, day);
    if (!v) continue;
    const double value = field == SilsoField::North   ? v->north
                         : field == SilsoField::South ? v->south
                                                      : v->total;
    if (value < 0) continue;
    if (previous != day - 1 || series.segments.empty()) series.segments.emplace_back();
    series.segments.back().push_back({day, int(std::lround(value)), v->provisional});
    previous = day;
  }
  return series;
}

}  // namespace stats
