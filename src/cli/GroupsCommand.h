#pragma once
// protocol --groups: the day's counts computed from a month's group table, checked against
// the protocol beside the drawings' folder.

#include "cli/Command.h"

#include <QString>
#include <QTextStream>

namespace cli {

// `table` is RRRRMM_ččč_kresby/skupiny.csv. Prints "DEN: g=… f=… r=… gc=… fc=… rc=… rS=… rJ=…"
// for each day with groups; where the protocol RRRRMM_ččč.csv beside the folder has such a
// day with other counts, says so on `err`. Returns 0, 1 when a day differs, 2 when the table
// or the protocol cannot be read.
int RunGroups(const QString &table, QTextStream &out, QTextStream &err);

// --groups as the command line's registry lists it.
const Command &GroupsCommand();

}  // namespace cli
