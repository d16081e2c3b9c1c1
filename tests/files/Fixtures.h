#pragma once
// Shared fixtures of the file tests: the hand-written golden protocol and its sheet.

#include "TestFiles.h"
#include "sheet/ProtocolSheet.h"

#include <QByteArray>
#include <QString>

inline QByteArray ReadTestData(const char *name) {
  return FixtureBytes(QLatin1String(name));
}

// The protocol of tests/data/golden_201803_042.csv, before its summary is computed.
inline sheet::ProtocolSheet GoldenSheet() {
  using namespace sheet;
  ProtocolSheet s;
  const QString header[kHeaderFields] = {QStringLiteral("Hvězdárna - Žďár nad Sázavou"),
                                         QStringLiteral("042"),
                                         QStringLiteral("Zámecká 5  Žďár nad Sázavou"),
                                         QStringLiteral("566 123 456   hvezdarna@example.cz"),
                                         QStringLiteral("3"),
                                         QStringLiteral("2018"),
                                         QStringLiteral("Refraktor"),
                                         QStringLiteral("80"),
                                         QStringLiteral("1200"),
                                         QStringLiteral("25"),
                                         QStringLiteral("Projekcí na průměr 150"),
                                         QStringLiteral("pozorovatel A"),
                                         QStringLiteral("pozorovatel B")};
  for (int f = 0; f < kHeaderFields; ++f) s.setHeader(f, header[f]);
  const struct {
    int day;
    QStringList cells;  // columns 1..5, then column 15 and 16
  } days[] = {
      {1, {"8", "30", "2", "5", "25", "1", QStringLiteral("oblačno, část disku")}},
      {2, {"9", "15", "1", "3", "13", "2", "seeing 3"}},
      {5, {"10", "0", "0", "0", "0", "1", "bez skvrn"}},
  };
  for (const auto &d : days) {
    for (int c = 1; c <= 5; ++c) s.setCell(c, d.day + 1, d.cells[c - 1]);
    s.setCell(15, d.day + 1, d.cells[5]);
    s.setCell(16, d.day + 1, d.cells[6]);
  }
  s.setCell(6, 6, QStringLiteral("1"));  // gc on day 5
  return s;
}
