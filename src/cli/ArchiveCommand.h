#pragma once
// protocol --archive: a folder of protocols as one CSV table for a spreadsheet.

#include "cli/Command.h"

#include <QString>
#include <QTextStream>

namespace cli {

// Reads every protocol of `directory` and writes the archive's CSV to `output` (whole or
// not at all). Each skipped file and conflict goes to `err` as "FILE: message". Returns 0
// when every protocol was read, 1 when some were skipped, 2 when the folder cannot be read
// or the output cannot be written.
int RunArchive(const QString &directory, const QString &output, QTextStream &err);

// --archive as the command line's registry lists it.
const Command &ArchiveCommand();

}  // namespace cli
