#include "sheet/MonthlySummary.h"

#include "sheet/Calendar.h"
#include "sheet/NumberFormat.h"
#include "sheet/WholeNumber.h"

#include <array>

namespace sheet {

bool ComputeMonthlySummary(ProtocolSheet &sheet) {
  constexpr int kSummed = kLastSummedColumn - kFirstSummedColumn + 1;
  std::array<long long, kSummed> sum{};  // 31 values of 32 bits can pass 32 bits
  std::array<int, kSummed> count{};

  // Column by column, as the protocol has always been summed, so the first bad cell
  // reported is the topmost of the leftmost column. Every day row counts, also those
  // beyond the month's last day.
  int observed = 0;
  for (int r = kFirstDayRow; r <= kLastDayRow; ++r)
    if (!sheet.cell(kHour, r).isEmpty()) ++observed;
  for (int c = kFirstSummedColumn; c <= kLastSummedColumn; ++c) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      const QString &text = sheet.cell(c, r);
      if (sheet.cell(kHour, r).isEmpty() || text.isEmpty()) continue;
      sum[c - kFirstSummedColumn] += ParseWholeNumber(text);
      ++count[c - kFirstSummedColumn];
    }
  }
  if (observed == 0) return false;

  const int days = ReadDaysOfMonth(sheet.header(kMonth), sheet.header(kYear));

  for (int c = kFirstSummedColumn; c <= kLastSummedColumn; ++c) {
    const long long s = sum[c - kFirstSummedColumn];
    if (s <= 0) {
      sheet.setCell(c, kSumRow, QStringLiteral("0"));
      sheet.setCell(c, kAverageRow, QStringLiteral("0"));
    } else {
      sheet.setCell(c, kSumRow, QString::number(s));
      sheet.setCell(c, kAverageRow, FormatAverage(AverageOf(s, count[c - kFirstSummedColumn])));
    }
  }
  sheet.setCell(kNote, kSumRow, QStringLiteral("N=") + QString::number(observed));
  sheet.setCell(kNote, kAverageRow, FormatPercent(observed * 100 / static_cast<double>(days)));
  return true;
}

}  // namespace sheet
