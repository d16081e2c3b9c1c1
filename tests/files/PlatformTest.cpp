#include "files/Platform.h"

#include "TestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace files;

namespace {

void Write(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace

// A batch reads what it can read whole, exactly as a file read alone, and leaves the rest
// (empty, too large, a folder, a pipe, a loop, nothing there) to be read alone; a second batch
// in the same reader reads the same again (every file opened in the first was closed).
TEST(Platform, FolderReaderReadsSmallRegularFilesAndLeavesTheRest) {
  QTemporaryDir dir;
  Write(dir.filePath(QStringLiteral("a.csv")), QByteArray("stanice;042\r\n"));
  Write(dir.filePath(QStringLiteral("prazdny.csv")), QByteArray());
  Write(dir.filePath(QStringLiteral("velky.csv")), QByteArray(int(FolderReader::kSmall) + 10, 'x'));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("slozka.csv")));
  const bool links =
      QFile::link(dir.filePath(QStringLiteral("a.csv")), dir.filePath(QStringLiteral("odkaz.csv"))) &&
      QFile::link(dir.filePath(QStringLiteral("smycka.csv")), dir.filePath(QStringLiteral("smycka.csv")));
  MakeFifo(dir.filePath(QStringLiteral("roura.csv")));  // where there are none, a name of nothing
  const std::vector<QString> names = {
      QStringLiteral("a.csv"),      QStringLiteral("prazdny.csv"), QStringLiteral("velky.csv"),
      QStringLiteral("slozka.csv"), QStringLiteral("odkaz.csv"),   QStringLiteral("smycka.csv"),
      QStringLiteral("roura.csv"),  QStringLiteral("nic.csv"),     QStringLiteral("a.csv")};
  const std::vector<bool> whole = {true, false, false, false, links, false, false, false, true};
  FolderReader reader(dir.path());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<FileRead> read;
    reader.read(names, read);
    ASSERT_EQ(read.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i].toStdString());
      if (!reader.batches() || !whole[i]) {
        EXPECT_EQ(read[i].outcome, ReadOutcome::Failed);
        EXPECT_TRUE(read[i].systemText.isEmpty());
        continue;
      }
      const FileRead alone = ReadRegularFile(dir.filePath(names[i]), 1 << 20);
      ASSERT_EQ(read[i].outcome, ReadOutcome::Read);
      EXPECT_EQ(read[i].bytes, alone.bytes);
    }
  }
  // A folder that is not there reads nothing, and says nothing.
  FolderReader nowhere(dir.filePath(QStringLiteral("nic")));
  EXPECT_FALSE(nowhere.batches());
  std::vector<FileRead> read;
  nowhere.read(names, read);
  EXPECT_EQ(read.size(), names.size());
  EXPECT_EQ(read[0].outcome, ReadOutcome::Failed);
}
