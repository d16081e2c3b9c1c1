#pragma once
// protocol --silso FILE alone: one line describing a SILSO file, for a user checking a download.

#include "cli/Command.h"

#include <QString>
#include <QTextStream>

namespace cli {

// Prints the file's kind, first and last date, number of values and provisional count;
// returns 0, or 2 with the Czech reason on `err`.
int RunSilso(const QString &file, QTextStream &out, QTextStream &err);

// --silso alone, which the parser chooses when --silso is given without a command.
const Command &SilsoCommand();

}  // namespace cli
