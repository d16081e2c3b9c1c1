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

#include <sys/resource.h>
#include <csignal>

// While it lives, no file of this process may grow beyond `bytes`: a full disk as far as the
// process can tell. The signal that would end the process is ignored, as the program does.
class FileSizeLimit {
 public:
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
