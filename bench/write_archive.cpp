// Writes a network's archive for the benchmarks: 151 stations × 10 years × 12 months
// (18,120 protocols, 2011 to 2020) of careful months into an empty folder, through the
// program's own saving, so the files are what stations send.
// Usage: write_archive FOLDER

#include "FullMonth.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_archive FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) return 2;
  sheet::ProtocolSheet month = CarefulMonth();
  try {
    for (int station = 1; station <= 151; ++station)
      for (int year = 2011; year <= 2020; ++year)
        for (int m = 1; m <= 12; ++m) {
          month.setHeader(sheet::kStationNumber, QStringLiteral("%1").arg(station, 3, 10, QChar(u'0')));
          month.setHeader(sheet::kYear, QString::number(year));
          month.setHeader(sheet::kMonth, QString::number(m));
          // Each station has its own name and observers, as a real network has.
          month.setHeader(sheet::kStationName, QStringLiteral("Hvězdárna č. %1").arg(station));
          for (int n = 0; n < 9; ++n)
            month.setHeader(sheet::kFirstObserver + n,
                            QStringLiteral("pozorovatel %1/%2").arg(station).arg(n + 1));
          files::SaveProtocolFile(folder, files::ProtocolFileName(month), files::WriteProtocol(month));
        }
  } catch (const sheet::ProtocolError &error) {
    std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    return 1;
  }
  return 0;
}
