#include "files/Messages.h"

#include "TestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace files;

TEST(Messages, UsualReasonsInCzech) {
  const struct {
    const char *system, *reading, *writing;
  } cases[] = {
      {"Read-only file system", "systém souborů je jen pro čtení", "systém souborů je jen pro čtení"},
      {"No space left on device", "na disku není volné místo", "na disku není volné místo"},
      {"Permission denied", "nemáte oprávnění soubor číst", "přístup odepřen"},
      {"File too large", "soubor je příliš velký", "soubor by překročil povolenou velikost"},
      {"File name too long", "název souboru je příliš dlouhý", "název souboru je příliš dlouhý"},
      {"No such file or directory", "soubor neexistuje", "složka neexistuje"},
      {"Too many levels of symbolic links", "odkaz vede v kruhu sám na sebe",
       "odkaz vede v kruhu sám na sebe"},
      {"Input/output error", "chyba čtení z disku", "chyba zápisu na disk"},
      {"Cannot open /x: Permission denied", "nemáte oprávnění soubor číst", "přístup odepřen"},  // Qt's form
      {"Exec format error", "Exec format error", "Exec format error"},  // kept as the system says it
      // Windows' own texts, as Qt shows them there.
      {"Access is denied.", "nemáte oprávnění soubor číst", "přístup odepřen"},
      {"The process cannot access the file because it is being used by another process.",
       "soubor používá jiný program", "soubor používá jiný program"},
      {"There is not enough space on the disk.", "na disku není volné místo", "na disku není volné místo"},
      {"The system cannot find the path specified.", "složka neexistuje", "složka neexistuje"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.system);
    EXPECT_EQ(CzechReason(QString::fromUtf8(c.system), Access::Read), QString::fromUtf8(c.reading));
    EXPECT_EQ(CzechReason(QString::fromUtf8(c.system), Access::Write), QString::fromUtf8(c.writing));
  }
}

// Reading a file fails in Czech whatever the file is instead of a protocol.
TEST(Messages, ReadFailuresInCzech) {
  QTemporaryDir dir;
  const QString loop = dir.filePath(QStringLiteral("smycka.csv"));
  const QString fifo = dir.filePath(QStringLiteral("roura.csv"));
  if (!MakeFifo(fifo)) GTEST_SKIP() << "no named pipes or symbolic links here";
  ASSERT_TRUE(QFile::link(loop, loop));
  const struct {
    QString path;
    const char *reason;
  } cases[] = {
      {dir.filePath(QStringLiteral("nic.csv")), "soubor neexistuje"},
      {dir.path(), "je to složka"},
      {fifo, "není to obyčejný soubor"},
      {loop, "odkaz vede v kruhu sám na sebe"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(ReadFailure(ReadRegularFile(c.path, 100)), QString::fromUtf8(c.reason));
  }
}

TEST(Messages, SaveFailureSaysWhatStayed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("201803_042.csv"));
  EXPECT_EQ(SaveFailedMessage(path, QStringLiteral("No space left on device"), false),
            QStringLiteral("Soubor „%1“ nelze uložit: na disku není volné místo.\nNic nebylo uloženo.")
                .arg(QDir::toNativeSeparators(path)));
  EXPECT_TRUE(SaveFailedMessage(path, QStringLiteral("File too large"), true)
                  .endsWith(QStringLiteral(
                      "soubor by překročil povolenou velikost.\nPůvodní soubor zůstal beze změny.")));
  // A folder that does not exist is named as such.
  EXPECT_TRUE(SaveFailedMessage(dir.filePath(QStringLiteral("x/y.csv")),
                                QStringLiteral("No such file or directory"), false)
                  .contains(QStringLiteral("složka neexistuje")));
}

TEST(Messages, LongNamesGetPlacesToBreak) {
  const QChar zwsp(0x200B);
  const QString shortText = QStringLiteral("Soubor „201803_042.csv“ nelze uložit.");
  EXPECT_EQ(WithBreaks(shortText), shortText);
  const QString longPath = QStringLiteral("/home/pozorovatel/") + QString(100, u'x') + QStringLiteral(".csv");
  const QString broken = WithBreaks(longPath);
  EXPECT_TRUE(broken.startsWith(QStringLiteral("/") + zwsp + QStringLiteral("home/") + zwsp));
  for (const QString &part : broken.split(zwsp)) EXPECT_LE(part.size(), 30);
  EXPECT_EQ(QString(broken).remove(zwsp), longPath);
}
