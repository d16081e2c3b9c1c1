// Fuzzes the archive's reading of one protocol: any bytes as a file named 202402_042.csv.
// Its quick reading must agree with reading the file as "Oprava" does and summing it as
// the summary does: what that refuses the archive refuses too, with a reason; what the
// archive takes has the same figures. The archive refuses more (an empty file, a file
// without the header, a header naming another month or station), always with a reason.

#include "files/ProtocolReader.h"
#include "sheet/MonthlySummary.h"
#include "sheet/NumberFormat.h"
#include "sheet/ProtocolError.h"
#include "sheet/WholeNumber.h"
#include "stats/Archive.h"

#include <cstdlib>
#include <map>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QString why;
  const std::optional<stats::MonthRecord> record =
      stats::RecordOf(bytes, {2024, 2, QStringLiteral("042")}, &why, nullptr, true);

  sheet::ProtocolSheet sheet;
  int days = 0;
  try {
    days = files::ApplyReopened(files::FieldTable(bytes), sheet);
    sheet::ComputeMonthlySummary(sheet);
  } catch (const sheet::ProtocolError &) {
    if (record || why.isEmpty()) std::abort();
    return 0;
  }
  if (!record) {
    if (why.isEmpty()) std::abort();
    return 0;
  }
  if (record->days != days || sheet::TryParseWholeNumber(sheet.header(sheet::kMonth)) != 2 ||
      sheet::TryParseWholeNumber(sheet.header(sheet::kYear)) != 2024)
    std::abort();
  int observed = 0, spotless = 0;
  for (int day = 1; day <= days; ++day) {
    if (sheet.cell(sheet::kHour, day + 1).isEmpty()) continue;
    ++observed;
    if (sheet::TryParseWholeNumber(sheet.cell(5, day + 1)) == 0) ++spotless;
  }
  if (record->observed != observed || record->spotless != spotless) std::abort();
  // The names shown, decoded from the bytes alone, are the names the sheet holds.
  if (record->stationName != sheet.header(sheet::kStationName)) std::abort();
  std::map<QString, int> observers;
  for (int day = 1; day <= days; ++day) {
    if (sheet.cell(sheet::kHour, day + 1).isEmpty()) continue;
    const std::optional<int> n = sheet::TryParseWholeNumber(sheet.cell(15, day + 1));
    if (!n || *n < 1 || *n > 9) continue;
    const QString person = sheet.header(sheet::kFirstObserver + *n - 1).trimmed();
    if (!person.isEmpty()) ++observers[person];
  }
  if (record->observerDays != std::vector<std::pair<QString, int>>(observers.begin(), observers.end()))
    std::abort();
  // Each observed day's observer is the name its Č.Poz. points to in the sheet.
  if (int(record->dayCounts.size()) != observed) std::abort();
  for (const stats::DayCounts &d : record->dayCounts) {
    if (d.day < 1 || d.day > days || sheet.cell(sheet::kHour, d.day + 1).isEmpty()) std::abort();
    const std::optional<int> n = sheet::TryParseWholeNumber(sheet.cell(15, d.day + 1));
    const QString person =
        n && *n >= 1 && *n <= 9 ? sheet.header(sheet::kFirstObserver + *n - 1).trimmed() : QString();
    if (person.isEmpty() ? d.observer != -1
                         : d.observer < 0 || record->observerDays[size_t(d.observer)].first != person)
      std::abort();
    if (sheet.cell(4, d.day + 1).isEmpty() != (d.f == stats::kEmptyCell)) std::abort();
  }
  for (int m = 0; m < stats::kMeans; ++m) {
    long long sum = 0;
    int count = 0;
    for (int day = 1; day <= days; ++day) {
      const QString &text = sheet.cell(stats::kMeanColumns[m], day + 1);
      if (sheet.cell(sheet::kHour, day + 1).isEmpty() || text.isEmpty()) continue;
      sum += sheet::ParseWholeNumber(text);
      ++count;
    }
    const QString expected = count ? sheet::FormatAverage(sheet::AverageOf(sum, count)) : QString();
    if (record->means[m] != expected) std::abort();
  }
  return 0;
}
