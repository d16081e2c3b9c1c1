#pragma once
// The built-in directory of observing stations: numbers "001" to "151" with their names,
// read from the data file compiled into the program (src/stations/stations.txt).

#include <QString>
#include <vector>

namespace stations {

struct Station {
  QString number;
  QString name;
};

constexpr int kMaxStations = 200;

// The table in order. Reading stops at the first entry with an empty number and after
// kMaxStations entries.
const std::vector<Station> &StationTable();

// A list item as the picker shows it: number, two spaces, name.
QString ListItem(const Station &station);

}  // namespace stations
