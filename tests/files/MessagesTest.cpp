#include "files/Messages.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace files;

TEST(Messages, UsualReasonsInCzech) {
  const struct {
    const char *system, *czech;
  } cases[] = {
      {"Read-only file system", "systém souborů je jen pro čtení"},
      {"No space left on device", "na disku není volné místo"},
      {"Permission denied", "přístup odepřen"},
      {"File too large", "soubor by překročil povolenou velikost"},
      {"File name too long", "název souboru je příliš dlouhý"},
      {"No such file or directory", "složka neexistuje"},
      {"Input/output error", "Input/output error"},  // kept as the system says it
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.system);
    EXPECT_EQ(CzechReason(QString::fromUtf8(c.system)), QString::fromUtf8(c.czech));
  }
}

TEST(Messages, SaveFailureSaysWhatStayed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("201803_042.csv"));
  EXPECT_EQ(
      SaveFailedMessage(path, QStringLiteral("No space left on device"), false),
      QStringLiteral("Soubor „%1“ nelze uložit: na disku není volné místo.\nNic nebylo uloženo.").arg(path));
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
