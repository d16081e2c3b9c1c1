#include "stats/Archive.h"

#include "QtPrinters.h"
#include "TestFiles.h"
#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"
#include "stats/FolderAnalyses.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace stats;

namespace {

void SetTime(const QString &path, qint64 seconds) {
  ASSERT_TRUE(SetFileTime(path, seconds));
}

// The fixture folder copied where the test may set the files' times, with an older copy
// "202401_003.CSV" of station 003's January: two names that differ only in case, where the
// file system tells them apart (not on Windows); *twin says whether it does.
QString FixtureCopy(QTemporaryDir &dir, bool *twin = nullptr) {
  const QDir source(QStringLiteral(TEST_DATA_DIR "/archive"));
  for (const QString &name : source.entryList(QDir::Files)) {
    QFile::copy(source.filePath(name), dir.filePath(name));
    SetTime(dir.filePath(name), 1700000100);
  }
  WriteBytes(dir.filePath(QStringLiteral("velikost.txt")), "?");
  const bool caseSensitive = !QFileInfo::exists(dir.filePath(QStringLiteral("VELIKOST.TXT")));
  QFile::remove(dir.filePath(QStringLiteral("velikost.txt")));
  if (twin) *twin = caseSensitive;
  if (!caseSensitive) return dir.path();
  QFile::copy(source.filePath(QStringLiteral("202401_003.csv")),
              dir.filePath(QStringLiteral("202401_003.CSV")));
  SetTime(dir.filePath(QStringLiteral("202401_003.CSV")), 1700000000);
  return dir.path();
}

void Write(const QString &path, const QByteArray &bytes) {
  ASSERT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
}

const QByteArray kExpectedCsv =
    "stanice;rok;m\xec"
    "s\xed"
    "c;dny;procento;r;g;f;rc;rS;rJ;bez skvrn;soubor\r\n"
    "001;2024;1;5;16,1;15,0;1,2;3,0;11,0;11,0;14,0;2;202401_001.csv\r\n"
    "003;2024;1;1;3,2;11,0;1,0;1,0;;;;0;202401_003.csv\r\n"
    "042;2024;1;2;6,5;0,0;0,0;0,0;;;;2;202401_042.csv\r\n"
    "042;2024;2;2;6,9;16,5;1,5;1,5;;;;0;202402_042.csv\r\n";

}  // namespace

TEST(Archive, ProtocolNames) {
  const struct {
    const char *name;
    bool protocol;
    int year, month;
    const char *station, *near;
  } cases[] = {
      {"202401_001.csv", true, 2024, 1, "001", ""},
      {"201812_042.CSV", true, 2018, 12, "042", ""},
      {"202101_001 - kopie.csv", false, 0, 0, "", ""},
      {"201812_stanice X.CSV", false, 0, 0, "", ""},
      {"202401_ABC.csv", false, 0, 0, "", ""},
      {"202413_001.csv", false, 0, 0, "", "měsíc 13 neexistuje"},
      {"202400_001.csv", false, 0, 0, "", "měsíc 00 neexistuje"},
      {"202401_01.csv", false, 0, 0, "", "číslo stanice má 2 číslice místo 3"},
      {"202401_1.csv", false, 0, 0, "", "číslo stanice má 1 číslici místo 3"},
      {"202413_0001.csv", false, 0, 0, "", "měsíc 13 neexistuje, číslo stanice má 4 číslice místo 3"},
      {"202401_00001.csv", false, 0, 0, "", ""},
      {"2024_01_001.csv", false, 0, 0, "", ""},
      {"202401_.csv", false, 0, 0, "", ""},
      {"202401_001.csv.bak", false, 0, 0, "", ""},
      {"poznamky.txt", false, 0, 0, "", ""},
      {"24011_001.csv", false, 0, 0, "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(NearNameReason(name), QString::fromUtf8(c.near));
    const auto parsed = ParseProtocolName(name);
    ASSERT_EQ(parsed.has_value(), c.protocol);
    if (!parsed) continue;
    EXPECT_EQ(parsed->year, c.year);
    EXPECT_EQ(parsed->month, c.month);
    EXPECT_EQ(parsed->station, QString::fromUtf8(c.station));
  }
}

// Everything named like a protocol that is not used is listed with a Czech reason; a copy
// or a file whose header names another month never counts twice.
TEST(Archive, FilesNotUsedAreListedWithTheirReasons) {
  QTemporaryDir dir;
  const QByteArray january = FixtureBytes(QStringLiteral("archive/202401_001.csv"));
  const auto at = [&](const char *name) { return dir.filePath(QString::fromUtf8(name)); };
  Write(at("202401_001.csv"), january);
  Write(at("202401_001 - kopie.csv"), january);  // a Windows copy
  Write(at("202407_001.csv"), january);          // the header says 01/2024
  Write(at("202413_001.csv"), january);
  Write(at("202401_01.csv"), january);
  Write(at("202402_001.csv"), QByteArray());
  Write(at("202403_001.csv"), "stanice;rok\r\n001;2024\r\n");
  const QByteArray leden = WithHeaderMonth(january, "1", "leden");
  Write(at("202404_001.csv"), leden);
  Write(at("archiv.csv"),
        "stanice;rok;m\xec"
        "s\xed"
        "c\r\n");  // a table of another kind: not listed
  Write(at("poznamky.txt"), "nic");
  if (!MakeFifo(at("202405_001.csv"))) GTEST_SKIP() << "no named pipes or symbolic links here";
  ASSERT_TRUE(QFile::link(at("202406_001.csv"), at("202406_001.csv")));  // a link to itself
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("202408_001.csv")));
  ASSERT_TRUE(QFile::link(at("zmizel.csv"), at("202409_001.csv")));

  const Archive archive = ReadArchive(dir.path());
  ASSERT_EQ(archive.records.size(), 1u);
  EXPECT_EQ(archive.records[0].fileName, QStringLiteral("202401_001.csv"));
  const std::vector<std::pair<const char *, const char *>> expected = {
      {"202401_001 - kopie.csv",
       "Název souboru neodpovídá tvaru RRRRMM_ččč.csv (rok, měsíc, číslo stanice); soubor nebyl započten."},
      {"202401_01.csv",
       "Název souboru neodpovídá tvaru RRRRMM_ččč.csv (číslo stanice má 2 číslice místo 3); soubor nebyl "
       "započten."},
      {"202402_001.csv", "Soubor je prázdný."},
      {"202403_001.csv", "Soubor není protokol (chybí hlavička)."},
      {"202404_001.csv", "Měsíc „leden“ není číslo 1 až 12."},
      {"202405_001.csv", "Není to obyčejný soubor (roura nebo zařízení)."},
      {"202406_001.csv", "Odkaz nikam nevede nebo vede v kruhu."},
      {"202407_001.csv", "Hlavička říká 01/2024, stanice 001; název souboru 07/2024, 001."},
      {"202408_001.csv", "Je to složka, ne soubor protokolu."},
      {"202409_001.csv", "Odkaz nikam nevede nebo vede v kruhu."},
      {"202413_001.csv",
       "Název souboru neodpovídá tvaru RRRRMM_ččč.csv (měsíc 13 neexistuje); soubor nebyl započten."},
  };
  ASSERT_EQ(archive.skipped.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(archive.skipped[i].fileName, QString::fromUtf8(expected[i].first));
    EXPECT_EQ(archive.skipped[i].message, QString::fromUtf8(expected[i].second));
  }
}

// A protocol another program saved in UTF-8 reads as the same protocol.
TEST(Archive, ProtocolSavedInUtf8) {
  QTemporaryDir dir;
  const QByteArray january = FixtureBytes(QStringLiteral("archive/202401_001.csv"));
  const QByteArray utf8 = files::DecodeProtocolText(january).toUtf8();
  for (const QByteArray &bytes : {utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
    Write(dir.filePath(QStringLiteral("202401_001.csv")), bytes);
    const Archive archive = ReadArchive(dir.path());
    ASSERT_EQ(archive.records.size(), 1u);
    EXPECT_EQ(archive.records[0].stationName, QStringLiteral("Hvězdárna - Praha"));
    EXPECT_EQ(archive.records[0].means,
              ReadArchive(QStringLiteral(TEST_DATA_DIR "/archive")).records[0].means);
  }
}

TEST(Archive, TheFixtureFolderAsATable) {
  QTemporaryDir dir;
  for (int threads : {1, 2, 4}) {
    SCOPED_TRACE(threads);
    bool twin = false;
    const Archive archive = ReadArchive(FixtureCopy(dir, &twin), nullptr, threads);
    EXPECT_EQ(ArchiveCsv(archive), kExpectedCsv);
    ASSERT_EQ(archive.skipped.size(), twin ? 3u : 2u);
    const size_t i = twin ? 1 : 0;
    if (twin) {
      EXPECT_EQ(archive.skipped[0].fileName, QStringLiteral("202401_003.CSV"));
      EXPECT_TRUE(archive.skipped[0].message.contains(QStringLiteral("„202401_003.csv“, který je novější")));
    }
    EXPECT_EQ(archive.skipped[i].fileName, QStringLiteral("202401_ABC.csv"));
    EXPECT_TRUE(archive.skipped[i].message.startsWith(QStringLiteral("Název souboru neodpovídá")));
    EXPECT_EQ(archive.skipped[i + 1].fileName, QStringLiteral("202402_001.csv"));
    EXPECT_EQ(archive.skipped[i + 1].message, QStringLiteral("Den 3, sloupec g: „1.5“ není celé číslo."));
  }
  const Archive archive = ReadArchive(dir.path());
  EXPECT_EQ(archive.records[3].days, 29);  // February 2024
  EXPECT_EQ(archive.records[3].stationName, QStringLiteral("Pozorovací stanice - Břeclav"));

  const YearTable year = YearTableOf(archive, 2024);
  ASSERT_EQ(year.stations.size(), 3u);
  EXPECT_EQ(year.stations[2].station, QStringLiteral("042"));
  EXPECT_EQ(year.stations[2].observed, 4);
  EXPECT_NEAR(*year.stations[2].meanR, 8.25, 1e-6);  // (0 + 16.5) / 2
  EXPECT_NEAR(*year.networkMeanR[0], (15.0 + 0.0 + 11.0) / 3, 1e-6);
  EXPECT_FALSE(year.networkMeanR[2].has_value());
  EXPECT_TRUE(YearTableOf(archive, 2023).stations.empty());

  const std::vector<ObserverRow> observers = ObserversOf(archive);
  ASSERT_EQ(observers.size(), 2u);
  EXPECT_EQ(observers[0].name, QStringLiteral("Malá Eva"));
  EXPECT_EQ(observers[0].daysByYear.at(2024), 3);
  EXPECT_EQ(observers[1].name, QStringLiteral("Novák Jan"));
  EXPECT_EQ(observers[1].daysByYear.at(2024), 6);
  EXPECT_EQ(observers[1].stations, (std::set<QString>{QStringLiteral("001"), QStringLiteral("042")}));

  const Curve curve = CurveOf(archive, QStringLiteral("042"));
  EXPECT_EQ(curve.firstMonth, 1);
  ASSERT_EQ(curve.monthly.size(), 2u);
  EXPECT_TRUE(curve.fewDays[0]);  // 2 observed days
}

// Case twins of one month, in whatever order the folder lists them: the newest is used and
// every other names it; of equally old files the first by name ("C" before "c").
TEST(Archive, CaseTwinsKeepTheNewestThenTheFirstByName) {
  QTemporaryDir dir;
  bool twin = false;
  FixtureCopy(dir, &twin);
  if (!twin) GTEST_SKIP() << "the file system does not tell names apart by case";
  const QString january = dir.filePath(QStringLiteral("202401_003.csv"));
  QFile::copy(january, dir.filePath(QStringLiteral("202401_003.Csv")));
  const struct {
    qint64 upper, mixed, lower;  // the times of .CSV, .Csv and .csv
    const char *chosen;
  } cases[] = {
      {1700000000, 1700000300, 1700000100, "202401_003.Csv"},
      {1700000200, 1700000200, 1700000200, "202401_003.CSV"},
      {1700000000, 1700000200, 1700000200, "202401_003.Csv"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.chosen);
    SetTime(dir.filePath(QStringLiteral("202401_003.CSV")), c.upper);
    SetTime(dir.filePath(QStringLiteral("202401_003.Csv")), c.mixed);
    SetTime(january, c.lower);
    const Archive archive = ReadArchive(dir.path(), nullptr, 2);
    const auto record = std::find_if(archive.records.begin(), archive.records.end(),
                                     [](const MonthRecord &r) { return r.station == QLatin1String("003"); });
    ASSERT_NE(record, archive.records.end());
    EXPECT_EQ(record->fileName, QLatin1String(c.chosen));
    int twins = 0;
    for (const Skipped &skipped : archive.skipped) {
      if (!skipped.fileName.startsWith(QLatin1String("202401_003."))) continue;
      ++twins;
      EXPECT_NE(skipped.fileName, QLatin1String(c.chosen));
      EXPECT_TRUE(
          skipped.message.contains(QStringLiteral("„%1“, který je novější").arg(QLatin1String(c.chosen))))
          << skipped.message.toStdString();
    }
    EXPECT_EQ(twins, 2);
  }
}

// A record's texts are written as Windows-1250 whatever they hold: plain ones straight,
// any other through the encoder, with the line the same around them.
TEST(Archive, CsvLinesOfPlainAndOtherTexts) {
  Archive archive;
  MonthRecord plain;
  plain.station = QStringLiteral("042");
  plain.fileName = QStringLiteral("202401_042.csv");
  plain.year = 2024;
  plain.month = -1;  // numbers as they are, sign included
  plain.observed = 2147483647;
  plain.spotless = -2147483647 - 1;
  plain.percent = QStringLiteral("6,5");
  plain.means[0] = QStringLiteral("16,5");
  MonthRecord other = plain;
  other.station = QStringLiteral("č42");
  other.means[5] = QStringLiteral("ž");
  archive.records = {plain, other};
  const QByteArray lines = ArchiveCsv(archive).mid(kExpectedCsv.indexOf("\r\n") + 2);
  EXPECT_EQ(lines,
            "042;2024;-1;2147483647;6,5;16,5;;;;;;-2147483648;202401_042.csv\r\n"
            "\xe8"
            "42;2024;-1;2147483647;6,5;16,5;;;;;\x9e;-2147483648;202401_042.csv\r\n");
}

TEST(Archive, FolderThatCannotBeRead) {
  EXPECT_THROW(ReadArchive(QStringLiteral("/nonexistent/folder")), sheet::ProtocolError);
}

TEST(Archive, CancelledReadingStopsEarly) {
  QTemporaryDir dir;
  ArchiveProgress progress;
  progress.cancel = true;
  bool twin = false;
  const Archive archive = ReadArchive(FixtureCopy(dir, &twin), &progress, 2);
  EXPECT_EQ(progress.total, twin ? 7 : 6);  // the ".csv" files
  EXPECT_EQ(progress.done, 0);
  EXPECT_TRUE(archive.records.empty());
}

TEST(Archive, ThirteenMonthSmoothing) {
  std::vector<std::optional<double>> constant(30, 42.0);
  const auto smooth = Smooth13(constant);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(smooth[i].has_value(), i >= 6 && i < 24) << i;
  EXPECT_DOUBLE_EQ(*smooth[10], 42.0);

  std::vector<std::optional<double>> spike(30, 0.0);
  spike[16] = 120;  // month 10 + 6: weight 1/2
  const auto spiked = Smooth13(spike);
  EXPECT_DOUBLE_EQ(*spiked[10], 5.0);
  EXPECT_DOUBLE_EQ(*spiked[15], 10.0);  // weight 1

  std::vector<std::optional<double>> hole = constant;
  hole[12].reset();
  const auto holed = Smooth13(hole);
  for (int i = 6; i <= 18; ++i) EXPECT_FALSE(holed[i].has_value()) << i;
  EXPECT_TRUE(holed[19].has_value());
}

// The international monthly means are placed by their dates: a curve that starts later takes
// the file's months from there, and a month the file skips is a gap the smoothing respects.
TEST(Archive, InternationalMonthlyMeansAlignedByDate) {
  silso::Series monthly;
  monthly.kind = silso::Kind::MonthlyCsv;
  for (int i = 0; i < 36; ++i)
    if (i != 20) monthly.values.push_back({2020 + i / 12, i % 12 + 1, 0, 100.0 + i, -1, -1, false});
  const InternationalCurve curve = InternationalOver(monthly, 2021, 1, 12);  // months 12 to 23 of the file
  ASSERT_EQ(curve.monthly.size(), 12u);
  EXPECT_DOUBLE_EQ(*curve.monthly[0], 112);
  EXPECT_FALSE(curve.monthly[8].has_value());  // September 2021 is missing
  EXPECT_DOUBLE_EQ(*curve.monthly[9], 121);
  EXPECT_DOUBLE_EQ(*curve.smoothed[0], 112);    // a straight line smooths to itself
  EXPECT_FALSE(curve.smoothed[2].has_value());  // its 13 months reach the missing one
  const InternationalCurve before = InternationalOver(monthly, 2019, 1, 6);
  for (const auto &value : before.monthly) EXPECT_FALSE(value.has_value());
}

// Everything Archiv shows, read at once: a drawing table that does not read joins the files
// that could not be used, after them; a folder that is not there is one entry with its reason.
TEST(FolderAnalyses, TheFixtureFolderWithAnUnreadableGroupTable) {
  QTemporaryDir dir;
  FixtureCopy(dir);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("202401_042_kresby")));
  Write(dir.filePath(QStringLiteral("202401_042_kresby/skupiny.csv")), "den;U\r\n");
  const FolderAnalyses analyses = AnalyseFolder(dir.path(), nullptr, 2);
  EXPECT_EQ(ArchiveCsv(analyses.archive), kExpectedCsv);
  ASSERT_FALSE(analyses.archive.skipped.empty());
  EXPECT_TRUE(analyses.archive.skipped.back().fileName.contains(QStringLiteral("202401_042_kresby")));
  EXPECT_EQ(analyses.archive.skipped.size(), ReadArchive(dir.path()).skipped.size() + 1);
  EXPECT_EQ(analyses.observers.size(), ObserversOf(analyses.archive).size());
  ASSERT_TRUE(analyses.observations);
  EXPECT_FALSE(analyses.observations->days.empty());
  EXPECT_FALSE(analyses.asymmetry.empty());

  const FolderAnalyses nowhere = AnalyseFolder(dir.filePath(QStringLiteral("nic")), nullptr, 1);
  ASSERT_EQ(nowhere.archive.skipped.size(), 1u);
  EXPECT_TRUE(nowhere.archive.records.empty());
  ASSERT_TRUE(nowhere.observations);
  EXPECT_TRUE(nowhere.observations->days.empty());
}
