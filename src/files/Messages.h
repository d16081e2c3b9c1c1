#pragma once
// Czech texts for what goes wrong with files: the usual reasons of the system in Czech, the
// message of a failed save, and long names made breakable for a message box.

#include <QFileDevice>
#include <QString>

namespace files {

// The reason the system gives (Qt's or the C library's text) in Czech for the usual ones:
// read-only file system, no space left, permission denied, file too large, name too long,
// no such folder. Any other text is kept as the system gives it.
QString CzechReason(const QString &systemText);

// The system's text for a failed operation on the file: the file's own error text, or,
// where Qt has none ("Unknown error" after a failed flush), the C library's text for
// errorNumber (errno right after the failure).
QString SystemReason(const QFileDevice &file, int errorNumber);

// The message of a save of `path` that failed with the system's text: the folder named
// when it cannot be written to; the old file said to be unchanged only when there was one.
QString SaveFailedMessage(const QString &path, const QString &systemText, bool fileExisted);

// The text with a zero-width space after each "/" and "\" and within any run of more than
// 30 characters without a space, so that a message box can wrap a long path or name.
// Removing the zero-width spaces gives the text back.
QString WithBreaks(const QString &text);

}  // namespace files
