#pragma once
// Small file helpers of the tests: a fixture's bytes, a file written whole, and a protocol's
// bytes with another header month.

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a file under tests/data ("archive/202401_001.csv"); empty when it is missing.
inline QByteArray FixtureBytes(const QString &name) {
  QFile file(QStringLiteral(TEST_DATA_DIR "/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as the whole file; false when it cannot.
inline bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A protocol's bytes (Windows-1250) with its header month `from` written as `to`.
inline QByteArray WithHeaderMonth(QByteArray bytes, const QByteArray &from, const QByteArray &to) {
  const QByteArray caption = QByteArray(";Za m\xec") + "s\xed" + "c:;";
  return bytes.replace(caption + from + ';', caption + to + ';');
}

// What the tests need of the system, on Unix and on Windows (where pipes, links and file
// size limits are not files or limits a test can make: those tests skip there).
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

// Sets a file's last-write time to the second and nanosecond.
inline bool SetFileTime(const QString &path, time_t seconds, long nanoseconds = 0) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Makes a named pipe; false where there are none.
inline bool MakeFifo(const QString &path) {
  return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Gives a file a second name; false where the system cannot.
inline bool MakeHardLink(const QString &file, const QString &secondName) {
  return link(QFile::encodeName(file).constData(), QFile::encodeName(secondName).constData()) == 0;
}

inline bool RunningAsRoot() {
  return geteuid() == 0;
}

constexpr bool kReadOnlyFolders = true;

// While it lives, no file of this process may grow beyond `bytes`: a full disk as far as the
// process can tell. The signal that would end the process is ignored, as the program does.
class FileSizeLimit {
 public:
  static constexpr bool kAvailable = true;
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

 private:
  rlimit saved_{};
};
#else
#include <QDateTime>

inline bool SetFileTime(const QString &path, qint64 seconds, long nanoseconds = 0) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) &&
         file.setFileTime(QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000),
                          QFileDevice::FileModificationTime);
}
inline bool MakeFifo(const QString &) {
  return false;
}
inline bool MakeHardLink(const QString &, const QString &) {
  return false;
}
inline bool RunningAsRoot() {
  return false;
}

// A folder's read-only mark keeps no one from writing into it.
constexpr bool kReadOnlyFolders = false;
class FileSizeLimit {
 public:
  static constexpr bool kAvailable = false;
  explicit FileSizeLimit(qint64) {}
};
#endif
