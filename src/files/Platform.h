#pragma once
// The few calls that differ between systems, in one place.

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace files {

// What went wrong in a system call, by kind, decided from the system's error number alone
// (errno on Unix, the system's last-error code on Windows), never from its text: a Czech
// system words its texts in Czech.
enum class SystemFault {
  Other,
  ReadOnlyFileSystem,
  NoSpace,
  Quota,
  Denied,
  TooLarge,
  NameTooLong,
  Missing,
  PathMissing,
  IsFolder,
  NotFolder,
  LinkLoop,
  InputOutput,
  NoDevice,
  Busy,
  HeldOpen,  // another program holds the file open (as a spreadsheet holds it on Windows)
  Stale,
  WriteProtected,
  BadName,
};
SystemFault FaultOf(int errorNumber);

// The error number of the system call that has just failed: errno on Unix, the system's
// last error on Windows.
int LastSystemError();
// Clears it before an operation whose failure may leave no number of its own.
void ClearSystemError();

// The system's own text for an error number.
QString SystemErrorText(int errorNumber);

// What reading a file came to.
enum class ReadOutcome { Read, Missing, Directory, NotRegular, Failed };

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Failed;
  int errorNumber = 0;  // the system's error number when it failed
  QByteArray bytes;     // at most `limit` bytes of it when read
  QString systemText;   // the system's reason when it failed
};

// Reads up to `limit` bytes of a regular file; a pipe, device or folder is never opened
// for reading, so nothing can block. On Unix it costs one open, one status, one read and
// one close, which matters when thousands of protocols are read at once.
FileRead ReadRegularFile(const QString &path, qint64 limit);

// Reads many small files of one folder together where the system takes a batch of opens,
// reads and closes in one call (Linux io_uring): a folder of thousands of protocols then costs
// a few calls per batch instead of four per file. It is meant for names the folder listed
// as regular files, and asks no status: a file it did not read whole (missing, empty, not a
// regular file, larger than kSmall, any error) is left to ReadRegularFile, which says why;
// where the system has no such batches it reads nothing. One reader per thread.
class FolderReader {
 public:
  static constexpr int kBatch = 32;
  static constexpr qint64 kSmall = 32 * 1024;  // a protocol is a few kilobytes
  explicit FolderReader(const QString &directory);
  ~FolderReader();
  FolderReader(const FolderReader &) = delete;
  FolderReader &operator=(const FolderReader &) = delete;
  // Reads up to kBatch names of the folder: read[i] is Read with the bytes of each file read
  // whole, and Failed, with nothing said, for each left to ReadRegularFile.
  void read(const std::vector<QString> &names, std::vector<FileRead> &read);
  // Whether this reader reads at all (the system lets it, and the folder opened).
  bool batches() const { return state_ != nullptr; }

 private:
  struct State;
  State *state_ = nullptr;
};

// The names of the regular files of a folder (a link counts as what it leads to), in no
// particular order; nothing when the folder cannot be read.
std::optional<QStringList> RegularFileNames(const QString &directory);

// The regular files of a folder (a link counts as what it leads to) whose name ends in
// `suffix` in any letter case, with their last-write times in nanoseconds.
struct TimedName {
  QByteArray name;  // as the system gives it
  qint64 modifiedNs = 0;
};
std::vector<TimedName> RegularFilesEndingWith(const QString &directory, const QByteArray &suffix);

// What a name in a folder is. A link counts as what it leads to; a link that leads nowhere
// or in a loop is Broken.
enum class EntryKind { Missing, Regular, Directory, Other, Broken };

struct DirEntry {
  QString name;
  EntryKind kind = EntryKind::Regular;
  // The file's number in its file system where the listing gives it, else 0: files read in
  // this order lie on the disk in nearly that order.
  quint64 inode = 0;
};

// Every name of a folder but "." and "..", with its kind, in no particular order; nothing
// when the folder cannot be read.
std::optional<std::vector<DirEntry>> DirectoryEntries(const QString &directory);

// The kind of what a path names (Missing when nothing is there).
EntryKind KindOf(const QString &path);

// Whether two paths name the same file (through links and other spellings of the path).
bool SameFile(const QString &a, const QString &b);

// Size and modification time of a file, to tell later whether someone changed it.
struct FileStamp {
  bool exists = false;
  qint64 size = 0;
  qint64 modifiedNs = 0;
  bool operator==(const FileStamp &o) const {
    return exists == o.exists && size == o.size && modifiedNs == o.modifiedNs;
  }
  bool operator!=(const FileStamp &o) const { return !(*this == o); }
};
FileStamp StampOf(const QString &path);

// Makes what was written to an open file safe on the disk (fsync, or FlushFileBuffers on
// Windows). False when the system says it could not.
bool SyncToDisk(QFileDevice &file);

// Puts the file `from` in the place of `to` in one step, replacing what was there: a reader
// sees the old file or the new, never a part. Both in one folder. False when it failed, with
// the system's error number left for LastSystemError.
bool ReplaceWith(const QString &from, const QString &to);

// A write beyond the process's file-size limit fails with an error instead of ending
// the program: on Unix the SIGXFSZ signal that would kill it is ignored, so a save fails
// with its message and the form stays as it was. Nothing to do elsewhere.
void IgnoreFileSizeLimitSignal();

// Asks the system to back the whole 2 MiB pages inside [data, data + bytes) with large
// pages as they are first written: a large array filled at once then costs a few page
// faults instead of one per 4 KiB, which on a virtual machine is much of the time of
// filling it. Only where Linux offers large pages on request; nothing elsewhere, and
// nothing is said when the system declines.
void PreferLargePages(void *data, size_t bytes);

// Gives the memory the process has freed back to the system, where the C library keeps it
// for later use otherwise (glibc): after a window that read a large folder has closed, the
// process is then near its size before. Nothing happens elsewhere.
void ReturnFreedMemory();

// Bounds the C library's separate memory pools (glibc's arenas, one per thread that
// allocates at once, up to eight per core) to `pools`, and keeps its limits for giving memory
// back fixed: by default they grow with each large block freed, up to 32 MB a pool left
// unreturned. Memory a reading freed is then used again by the next one, or given back, so
// opening Archiv again and again does not grow the process (bench/archive_memory). Nothing
// happens elsewhere.
void BoundMemoryPools(int pools);

// On Windows the program is a window program, which has no console of its own: a command
// writes to the console it was started from, unless its output is already redirected to a
// file or a pipe. Nothing to do elsewhere.
void AttachToParentConsole();

// The standard output or error as a device for a QTextStream. What is written to a file or
// a pipe goes there as it is written (UTF-8); on Windows, text for a console is given to the
// console as letters, so it shows in whatever code page the console has (852 on a Czech PC).
class StandardStream : public QIODevice {
 public:
  explicit StandardStream(FILE *stream);
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 size) override;

 private:
  FILE *stream_;
  [[maybe_unused]] void *console_ = nullptr;  // the console's handle when the stream is one (Windows)
  QStringDecoder decoder_{QStringDecoder::Utf8};
};

// Ends the process with `code` once main's work is done and its objects are gone. On
// Windows it flushes the standard streams and ends there, without the C++ run time's static
// destructors: a worker thread that threw and caught an exception (a protocol that cannot be
// read, in Archiv) leaves the MinGW thread library's lock taken, and the exception key's
// destructor would wait for it forever. Elsewhere it returns `code` for main to return.
int EndProcess(int code);

// Reads the system's font configuration on a second thread while the program loads the part
// that draws: on Linux the font library parses its configuration files (some 9 ms) the first
// time text is laid out, nearly as long as loading the part takes, which leaves a core idle.
// Qt then finds the configuration read. The object waits for the reading as it goes, so
// nothing of the part runs beside it. Nothing happens where there is no fontconfig.
class EarlyFontConfiguration {
 public:
  EarlyFontConfiguration();
  ~EarlyFontConfiguration();
  EarlyFontConfiguration(const EarlyFontConfiguration &) = delete;
  EarlyFontConfiguration &operator=(const EarlyFontConfiguration &) = delete;

 private:
  std::thread reader_;
};

// The folder the running program's executable lies in (symbolic links resolved), or empty
// when the system cannot tell. Needs no application object.
QString ExecutableFolder();

// The Qt platform a command that draws a picture runs on: "offscreen" on Unix, where a
// display may be missing; on Windows the program's own platform, which draws without
// showing a window and, unlike "offscreen" there, has the system's fonts.
extern const QByteArray kDrawingPlatform;

}  // namespace files
