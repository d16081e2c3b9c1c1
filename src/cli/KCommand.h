#pragma once
// protocol --k: the observer's personal k of protocols against a daily SILSO file.

#include "cli/Command.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// The days of all protocols pooled; prints "k=… n=… sigma=… kLS=…" and returns 0, or
// "málo společných dnů (n=…)" and returns 1; 2 with a Czech message on `err` when a
// protocol or the SILSO file cannot be read or the file is not a daily one.
int RunK(const QStringList &protocols, const QString &silsoFile, QTextStream &out, QTextStream &err);

// --k as the command line's registry lists it.
const Command &KCommand();

}  // namespace cli
