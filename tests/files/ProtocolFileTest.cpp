#include "Fixtures.h"
#include "SyntheticProtocol.h"
#include "TestFiles.h"
#include "files/ProtocolFile.h"
#include "files/ProtocolReader.h"
#include "sheet/Calendar.h"
#include "sheet/MonthlySummary.h"
#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

using namespace sheet;
using namespace files;

namespace {

QString MessageOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const ProtocolError &error) {
    return error.message();
  }
  return QStringLiteral("(no error)");
}

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

TEST(ProtocolFile, WritesTheGoldenFileByteForByte) {
  ProtocolSheet sheet = GoldenSheet();
  ASSERT_TRUE(ComputeMonthlySummary(sheet));
  const QByteArray golden = ReadTestData("golden_201803_042.csv");
  ASSERT_FALSE(golden.isEmpty());
  const QByteArray written = WriteProtocol(sheet);
  EXPECT_EQ(written, golden);

  const QList<QByteArray> lines = written.split('\n');
  ASSERT_EQ(lines.size(), 38);  // 37 lines, each ended by CR LF
  EXPECT_TRUE(lines[20].endsWith(";;;\r"));
  EXPECT_EQ(lines[36], QByteArray(17, ';') + '\r');
  EXPECT_EQ(ProtocolFileName(sheet), QStringLiteral("201803_042.csv"));
}

TEST(ProtocolFile, ReopeningAndWritingAgainGivesTheSameBytes) {
  const QByteArray golden = ReadTestData("golden_201803_042.csv");
  ProtocolSheet sheet;
  EXPECT_EQ(ApplyReopened(FieldTable(golden), sheet), 31);
  ASSERT_TRUE(ComputeMonthlySummary(sheet));
  EXPECT_EQ(WriteProtocol(sheet), golden);
}

TEST(ProtocolFile, ReopeningReplacesTheWholeMonthOrNothing) {
  // A sheet typed over every row, with a summary and a label in the spacer row.
  ProtocolSheet typed;
  for (int r = kFirstDayRow; r <= kAverageRow; ++r)
    for (int c = 1; c < kColumns; ++c) typed.setCell(c, r, QStringLiteral("7"));
  typed.setHeader(kStationName, QStringLiteral("moje stanice"));

  ProtocolSheet sheet = typed;
  EXPECT_THROW(ApplyReopened(FieldTable(SyntheticProtocol("13", "2021")), sheet), ProtocolError);
  EXPECT_EQ(sheet, typed);

  ProtocolSheet golden = GoldenSheet();
  golden.setHeader(kMonth, QStringLiteral("2"));  // February 2018: 28 days
  EXPECT_EQ(ApplyReopened(FieldTable(WriteProtocol(golden)), sheet), 28);
  NumberDays(golden, 2, QStringLiteral("2018"));
  EXPECT_EQ(sheet, golden);  // rows 30 to 35 emptied, the labels of days 29 to 31 gone
}

TEST(ProtocolFile, FileNames) {
  const struct {
    const char *year, *month, *station, *name;
  } cases[] = {
      {"2018", "3", "000", "201803_000.csv"},    {"2018", "12", "000", "201812_000.csv"},
      {"2018", "7", "151", "201807_151.csv"},    {"", "3", "", "03_.csv"},
      {" 2018", " 7", "0 1", " 201807_0 1.csv"}, {"..", "1", "..", "..01_...csv"},
      {"2018", "$A", "x\\y", "201810_x\\y.csv"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolSheet sheet;
    sheet.setHeader(kYear, QString::fromUtf8(c.year));
    sheet.setHeader(kMonth, QString::fromUtf8(c.month));
    sheet.setHeader(kStationNumber, QString::fromUtf8(c.station));
    EXPECT_EQ(ProtocolFileName(sheet), QString::fromUtf8(c.name));
    EXPECT_EQ(ProtocolPdfName(sheet), QString::fromUtf8(c.name).chopped(4) + QStringLiteral(".pdf"));
    EXPECT_EQ(ProtocolPictureName(sheet), QString::fromUtf8(c.name).chopped(4) + QStringLiteral(".png"));
  }
  ProtocolSheet noMonth;
  noMonth.setHeader(kMonth, QStringLiteral("13"));
  EXPECT_EQ(ProtocolPictureName(noMonth), QStringLiteral("graf.png"));
}

TEST(ProtocolFile, RefusedNames) {
  const struct {
    QString year, month, station;
    QString says;
  } cases[] = {
      {"2018", "3", "../../etc/x", QStringLiteral("číslo (stanice) „../../etc/x“ nesmí obsahovat znak „/“")},
      {"/tmp/2018", "3", "000", QStringLiteral("Rok: „/tmp/2018“ nesmí")},
      {QStringLiteral("20") + QChar(0) + "18", "3", "000", QStringLiteral("znak NUL")},
      {"2018", "13", "000", BadMonthMessage(QStringLiteral("13"))},
      {"2018", "0", "000", BadMonthMessage(QStringLiteral("0"))},
      {"2018", "", "000", QStringLiteral("'' is not a valid integer value")},
      {"2018", "březen", "000", QStringLiteral("'březen' is not a valid integer value")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.says.toStdString());
    ProtocolSheet sheet;
    sheet.setHeader(kYear, c.year);
    sheet.setHeader(kMonth, c.month);
    sheet.setHeader(kStationNumber, c.station);
    EXPECT_TRUE(MessageOf([&] { ProtocolFileName(sheet); }).contains(c.says));
    EXPECT_TRUE(MessageOf([&] { ProtocolPdfName(sheet); }).contains(c.says));
  }
}

TEST(ProtocolFile, RefusesWhatTheFileCannotHoldNamingTheField) {
  const struct {
    int field, column, row;  // a header field, or a cell when field < 0
    QString value, says;
  } cases[] = {
      {kStationName, 0, 0, QStringLiteral("Hvězdárna 中"),
       QStringLiteral("Hvězdárna (stanice): znak „中“ (U+4E2D)")},
      {kFirstObserver + 2, 0, 0, QStringLiteral("Novák; Jan"),
       QStringLiteral("Pozorovatel č.3: hodnota „Novák; Jan“ obsahuje středník")},
      {-1, 16, 4, QStringLiteral("slunce ☀️ jasno"),
       QStringLiteral("Tabulka, den 3, sloupec Poznámka: znak „☀")},
      {-1, 11, 2, QStringLiteral("1;2"),
       QStringLiteral("Tabulka, den 1, sloupec rJ: hodnota „1;2“ obsahuje středník")},
      {kAddress, 0, 0, QStringLiteral("Ulice 5\r\nPraha"),
       QStringLiteral("Adresa    (stanice): hodnota „Ulice 5\r\nPraha“ obsahuje konec řádku")},
      {-1, 16, 3, QStringLiteral("jasno\nmlha"),
       QStringLiteral("Tabulka, den 2, sloupec Poznámka: hodnota „jasno\nmlha“ obsahuje konec řádku")},
      {-1, 5, 33, QStringLiteral("😀"), QStringLiteral("Tabulka, řádek 33, sloupec r: znak „😀“ (U+1F600)")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.says.toStdString());
    ProtocolSheet sheet;
    if (c.field >= 0)
      sheet.setHeader(c.field, c.value);
    else
      sheet.setCell(c.column, c.row, c.value);
    EXPECT_TRUE(MessageOf([&] { WriteProtocol(sheet); }).contains(c.says));
  }
  // Every character of the code page passes, Czech and Slovak letters included.
  ProtocolSheet sheet;
  sheet.setHeader(kAddress, QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž ĹĽŔÄÔ ĺľŕäô „“ §°"));
  EXPECT_NO_THROW(WriteProtocol(sheet));
}

TEST(ProtocolFile, SaveReplacesTheFileWhole) {
  QTemporaryDir dir;
  SaveFileAtomically(dir.path(), QStringLiteral("201803_000.csv"), "old");
  SaveFileAtomically(dir.path(), QStringLiteral("201803_000.csv"), "new");
  EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("201803_000.csv"))), QByteArray("new"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("201803_000.csv")});
}

TEST(ProtocolFile, FailedSaveLeavesTheOldFileAndNoPartialOne) {
  QTemporaryDir dir;
  const QString name = QStringLiteral("201803_000.csv");
  SaveFileAtomically(dir.path(), name, "old protocol");

  // A full disk, as far as this process can tell: no file may grow beyond 100 bytes.
  QString message;
  {
    if (!FileSizeLimit::kAvailable) GTEST_SKIP() << "no file size limit here";
    const FileSizeLimit fullDisk(100);
    message = MessageOf([&] { SaveFileAtomically(dir.path(), name, QByteArray(4096, 'x')); });
  }

  EXPECT_TRUE(message.startsWith(QStringLiteral("Soubor „%1“ nelze uložit").arg(dir.filePath(name))))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("soubor by překročil povolenou velikost")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Původní soubor zůstal beze změny.")));
  EXPECT_EQ(FileBytes(dir.filePath(name)), QByteArray("old protocol"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// Files that belong together: one that cannot be written, or one another program changed
// meanwhile, leaves every old file as it was.
TEST(ProtocolFile, FilesSavedTogetherAllOrNone) {
  QTemporaryDir dir;
  const QString a = QStringLiteral("kresby.csv"), b = QStringLiteral("skupiny.csv");
  SaveFileAtomically(dir.path(), a, "old a");
  SaveFileAtomically(dir.path(), b, "old b");
  const FileStamp stampA = StampOf(dir.filePath(a)), stampB = StampOf(dir.filePath(b));
  const struct {
    const char *name;
    std::vector<FileToSave> files;
    const char *says;
  } cases[] = {
      {"the second's folder is missing",
       {{dir.path(), a, "new a", {}}, {dir.filePath(QStringLiteral("chybi")), b, "new b", {}}},
       "složka neexistuje"},
      {"the second is a folder",
       {{dir.path(), a, "new a", {}}, {dir.path(), QStringLiteral("slozka"), "new b", {}}},
       "je to složka"},
      {"the second appeared since the tables were read",
       {{dir.path(), a, "new a", stampA}, {dir.path(), b, "new b", FileStamp()}},
       "mezitím vytvořil jiný program"},
  };
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("slozka")));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString message = MessageOf([&] { SaveFilesTogether(c.files); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
    EXPECT_EQ(FileBytes(dir.filePath(a)), QByteArray("old a"));
    EXPECT_EQ(FileBytes(dir.filePath(b)), QByteArray("old b"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{a, b}));
  }
  SaveFilesTogether({{dir.path(), a, "new a", stampA}, {dir.path(), b, "new b", stampB}});
  EXPECT_EQ(FileBytes(dir.filePath(a)), QByteArray("new a"));
  EXPECT_EQ(FileBytes(dir.filePath(b)), QByteArray("new b"));
}

// What a save killed at its last step leaves under the temporary name goes at the next save
// into the folder; nothing else does, nor one just written (another window's save under way).
TEST(ProtocolFile, TheNextSaveRemovesLeftoversOfKilledSaves) {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
  const auto leave = [&](const QString &name, bool old) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();  // so that closing writes nothing after the time is set
    if (old) {
      ASSERT_TRUE(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
  };
  const QStringList removed = {QStringLiteral("201803_000.csv.aB3xY9"),
                               QStringLiteral("202001_042.csv.QwErTy"), QStringLiteral("skupiny.csv.000000"),
                               QStringLiteral("rada.csv.Zz1234")};
  const QStringList kept = {QStringLiteral("201803_000.csv.aB3xY"),    // five characters
                            QStringLiteral("201803_000.csv.kopie1x"),  // seven
                            QStringLiteral("seznam.csv.aB3xY9"),       // no file of the program's
                            QStringLiteral("201803_000.csv.ab-dé1"), QStringLiteral("poznámky.txt")};
  for (const QString &name : removed) leave(name, true);
  for (const QString &name : kept) leave(name, true);
  leave(QStringLiteral("201803_000.csv.nOwNoW"), false);  // being written right now
  SaveFilesTogether({{dir.path(), QStringLiteral("201803_000.csv"), "protocol", {}},
                     {dir.path(), QStringLiteral("rada.csv"), "series", {}}});
  for (const QString &name : removed) EXPECT_FALSE(folder.exists(name)) << name.toStdString();
  for (const QString &name : kept) EXPECT_TRUE(folder.exists(name)) << name.toStdString();
  EXPECT_TRUE(folder.exists(QStringLiteral("201803_000.csv.nOwNoW")));
  EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("201803_000.csv"))), QByteArray("protocol"));
}

TEST(ProtocolFile, ReadOnlyDirectoryKeepsTheOldFile) {
  if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only directories";
  if (!kReadOnlyFolders) GTEST_SKIP() << "no read-only folders here";
  QTemporaryDir dir;
  const QString name = QStringLiteral("201803_000.csv");
  SaveFileAtomically(dir.path(), name, "old protocol");
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const QString message = MessageOf([&] { SaveFileAtomically(dir.path(), name, "new"); });
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(message.contains(QStringLiteral("do složky „%1“ nelze zapisovat").arg(dir.path())));
  EXPECT_EQ(FileBytes(dir.filePath(name)), QByteArray("old protocol"));
}
