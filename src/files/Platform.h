#pragma once
// The few calls that differ between systems, in one place.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace files {

// What reading a file came to.
enum class ReadOutcome { Read, Missing, Directory, NotRegular, Failed };

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Failed;
  QByteArray bytes;    // at most `limit` bytes of it when read
  QString systemText;  // the system's reason when it failed
};

// Reads up to `limit` bytes of a regular file; a pipe, device or folder is never opened
// for reading, so nothing can block. On Unix it costs one open, one status, one read and
// one close, which matters when thousands of protocols are read at once.
FileRead ReadRegularFile(const QString &path, qint64 limit);

// The names of the regular files of a folder (a link counts as what it leads to), in no
// particular order; nothing when the folder cannot be read.
std::optional<QStringList> RegularFileNames(const QString &directory);

// A write beyond the process's file-size limit fails with an error instead of ending
// the program: on Unix the SIGXFSZ signal that would kill it is ignored, so a save fails
// with its message and the form stays as it was. Nothing to do elsewhere.
void IgnoreFileSizeLimitSignal();

}  // namespace files
