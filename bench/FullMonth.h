#pragma once
// The protocol every benchmark measures: a station with nine observers and all 31 days of
// January filled in every column.

#include "files/ProtocolFile.h"
#include "sheet/ProtocolSheet.h"

inline sheet::ProtocolSheet FullMonth() {
  using namespace sheet;
  ProtocolSheet s;
  s.setHeader(kStationName, QStringLiteral("Hvězdárna - Žďár nad Sázavou"));
  s.setHeader(kMonth, QStringLiteral("1"));
  for (int n = 0; n < 9; ++n) s.setHeader(kFirstObserver + n, QStringLiteral("pozorovatel %1").arg(n + 1));
  for (int day = 1; day <= 31; ++day) {
    for (int c = 1; c <= 15; ++c) s.setCell(c, day + 1, QString::number((day * c) % 60));
    s.setCell(16, day + 1, QStringLiteral("poznámka ke dni %1").arg(day));
  }
  return s;
}

// A month as a careful station reports it: every day observed, the counts consistent
// (r = 10g + f, the central zone within the disk, the hemispheres summing to r), and one
// slip on day 15 (r one too high), so a check finds what a real protocol might hold.
inline sheet::ProtocolSheet CarefulMonth() {
  using namespace sheet;
  ProtocolSheet s = FullMonth();
  for (int day = 1; day <= 31; ++day) {
    const int g = day % 7, f = g == 0 ? 0 : g + (day * 3) % 11, r = 10 * g + f;
    const int gc = g / 2, fc = gc, rc = 11 * gc;
    const int gS = g / 2, rS = 11 * gS, rJ = r - rS;
    const int values[] = {6 + day % 10, (day * 7) % 60, g,  f,  r + (day == 15), gc,      fc,
                          rc,           day % 5,        rS, rJ, day % 4,         day % 3, 1 + day % 4,
                          1 + day % 9};
    for (int c = 1; c <= 15; ++c) s.setCell(c, day + 1, QString::number(values[c - 1]));
  }
  return s;
}

// A network's months: `stations` stations × 10 years × 12 months (2011 to 2020) of careful
// months, each station with its own name and observers, each given to `use`.
template <class Use>
void ForEachNetworkMonth(int stations, Use &&use) {
  sheet::ProtocolSheet month = CarefulMonth();
  for (int station = 1; station <= stations; ++station)
    for (int year = 2011; year <= 2020; ++year)
      for (int m = 1; m <= 12; ++m) {
        month.setHeader(sheet::kStationNumber, QStringLiteral("%1").arg(station, 3, 10, QChar(u'0')));
        month.setHeader(sheet::kYear, QString::number(year));
        month.setHeader(sheet::kMonth, QString::number(m));
        month.setHeader(sheet::kStationName, QStringLiteral("Hvězdárna č. %1").arg(station));
        for (int n = 0; n < 9; ++n)
          month.setHeader(sheet::kFirstObserver + n,
                          QStringLiteral("pozorovatel %1/%2").arg(station).arg(n + 1));
        use(month);
      }
}

// A network's archive: 151 stations (18,120 protocols) written into `folder` through the
// program's own saving. Throws ProtocolError when a file cannot be written.
inline void WriteNetworkArchive(const QString &folder) {
  ForEachNetworkMonth(151, [&](const sheet::ProtocolSheet &month) {
    files::SaveFileAtomically(folder, files::ProtocolFileName(month), files::WriteProtocol(month));
  });
}
