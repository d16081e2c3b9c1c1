#pragma once
// The observed days of a folder of protocols, by observer across stations: what every
// method of the network's series starts from.

#include "stats/Archive.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace stats {

// One observer's day: the date as a Julian day number, the observer as an index into
// Observations::observers, the counts and Q (1 to 5).
struct Observation {
  qint64 date = 0;
  int observer = 0;
  int g = 0, f = 0, q = 5;
};

struct Observations {
  QStringList observers;          // as first written, by index, in Czech alphabetical order
  std::vector<Observation> days;  // by date, then observer; an observer once a day
  QStringList leftOut;            // Czech: the days that could not be used, and why
  QStringList remarks;            // Czech: days whose Q was taken as 5, days met twice
};

// The observed days of the archive's records. An observer is the name Č.Poz. points to,
// trimmed and compared without regard to case across stations; a day without a name, or
// without g or f, is left out; a Q that is empty or outside 1 to 5 is taken as 5.
Observations ObservationsOf(const Archive &archive);

// The days each observer observed, by index into Observations::observers.
std::vector<int> DaysOfObservers(const Observations &observations);
// The observers who observed at all, most days first (of equal days, in their alphabetical
// order): the choices of the first target, whose default is the first of them who takes part.
std::vector<int> ObserversByDays(const Observations &observations);

}  // namespace stats
