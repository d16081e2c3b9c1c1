#pragma once
// Czech texts for what goes wrong with files: one table of the system's usual reasons in
// Czech for reading and for writing, the messages of a failed read and of a failed save,
// and long names made breakable for a message box.

#include "files/Platform.h"

#include <QFileDevice>
#include <QString>

namespace files {

enum class Access { Read, Write };

// The reason the system gives (Qt's or the C library's text) in Czech, worded for reading or
// for writing: read-only file system, no space left, quota, permission denied, file too
// large, name too long, no such file or folder, a folder, a loop of links, an input/output
// error and the like. Any other text is kept as the system gives it.
QString CzechReason(const QString &systemText, Access access = Access::Write);

// The system's text for a failed operation on the file: the file's own error text, or,
// where Qt has none ("Unknown error" after a failed flush), the C library's text for
// errorNumber (errno right after the failure).
QString SystemReason(const QFileDevice &file, int errorNumber);

// Why a file could not be read, in Czech ("soubor neexistuje", "je to složka", "není to
// obyčejný soubor", "nemáte oprávnění soubor číst"); empty when it was read.
QString ReadFailure(const FileRead &read);

// The message of a save of `path` that failed with the system's text: the folder named
// when it cannot be written to; the old file said to be unchanged only when there was one.
QString SaveFailedMessage(const QString &path, const QString &systemText, bool fileExisted);

// The text with a zero-width space after each "/" and "\" and within any run of more than
// 30 characters without a space, so that a message box can wrap a long path or name.
// Removing the zero-width spaces gives the text back.
QString WithBreaks(const QString &text);

}  // namespace files
