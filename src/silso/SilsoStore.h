#pragma once
// The imported SILSO files, kept in the program's data folder so they are there at the next
// start: one file for each of the daily total, the monthly mean and the hemispheric
// numbers, an import replacing the older file of its kind. Files are checked before they
// are kept and written whole or not at all.

#include "silso/SilsoReader.h"

#include <QString>
#include <optional>

namespace silso {

enum class Group { Daily, Monthly, Hemispheric, MonthlyHemispheric };
Group GroupOf(Kind kind);

// Reads and checks the file, then copies it into `storeDirectory` (made when missing) as its
// group's file. Throws ProtocolError with a Czech message; nothing is kept then.
Series Import(const QString &path, const QString &storeDirectory);

// The kept file of a group; nothing when none was imported or it no longer reads. A kept
// file that no longer reads (damaged on disk) leaves `problem` saying so and asking for a
// new import; otherwise `problem` is emptied.
std::optional<Series> Load(const QString &storeDirectory, Group group, QString *problem = nullptr);

// "denní celkové číslo (CSV), poslední den 2024-06-01, prozatímních hodnot 30".
QString Status(const Series &series);

}  // namespace silso
