#pragma once
// The protocol every benchmark measures: a station with nine observers and all 31 days of
// January filled in every column.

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
