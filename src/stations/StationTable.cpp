#include "stations/StationTable.h"

#include <QStringList>

namespace stations {

extern const char kStationData[];

const std::vector<Station> &StationTable() {
  static const std::vector<Station> table = [] {
    std::vector<Station> entries;
    const QStringList lines = QString::fromUtf8(kStationData).split(u'\n');
    for (const QString &line : lines) {
      if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
      const qsizetype separator = line.indexOf(u';');
      Station station{line.left(separator), separator < 0 ? QString() : line.mid(separator + 1)};
      if (station.number.isEmpty() || static_cast<int>(entries.size()) == kMaxStations) break;
      entries.push_back(station);
    }
    return entries;
  }();
  return table;
}

QString ListItem(const Station &station) {
  return station.number + QStringLiteral("  ") + station.name;
}

}  // namespace stations
