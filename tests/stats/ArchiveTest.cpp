#include "stats/Archive.h"

#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

using namespace stats;

namespace {

// The fixture folder copied where the test may set the files' times: the upper-case
// "ABC" file is the older of the two names that differ only in case.
QString FixtureCopy(QTemporaryDir &dir) {
  const QDir source(QStringLiteral(TEST_DATA_DIR "/archive"));
  for (const QString &name : source.entryList(QDir::Files)) {
    QFile::copy(source.filePath(name), dir.filePath(name));
    const timespec times[2] = {{1700000000, 0},
                               {name.contains(QLatin1String("ABC")) ? 1700000000 : 1700000100, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(name)).constData(), times, 0);
  }
  return dir.path();
}

const QByteArray kExpectedCsv =
    "stanice;rok;m\xec"
    "s\xed"
    "c;dny;procento;r;g;f;rc;rS;rJ;bez skvrn;soubor\r\n"
    "001;2024;1;5;16,1;15,0;1,2;3,0;11,0;11,0;14,0;2;202401_001.csv\r\n"
    "042;2024;1;2;6,5;0,0;0,0;0,0;;;;2;202401_042.csv\r\n"
    "042;2024;2;2;6,9;16,5;1,5;1,5;;;;0;202402_042.csv\r\n"
    "abc;2024;1;1;3,2;11,0;1,0;1,0;;;;0;202401_abc.csv\r\n";

}  // namespace

TEST(Archive, ProtocolNames) {
  const struct {
    const char *name;
    bool protocol;
    int year, month;
    const char *station;
  } cases[] = {
      {"202401_001.csv", true, 2024, 1, "001"}, {"201812_stanice X.CSV", true, 2018, 12, "stanice X"},
      {"202413_001.csv", false, 0, 0, ""},      {"202400_001.csv", false, 0, 0, ""},
      {"2024_01_001.csv", false, 0, 0, ""},     {"202401_.csv", false, 0, 0, ""},
      {"202401_001.csv.bak", false, 0, 0, ""},  {"poznamky.txt", false, 0, 0, ""},
      {"24011_001.csv", false, 0, 0, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParseProtocolName(QString::fromUtf8(c.name));
    ASSERT_EQ(parsed.has_value(), c.protocol);
    if (!parsed) continue;
    EXPECT_EQ(parsed->year, c.year);
    EXPECT_EQ(parsed->month, c.month);
    EXPECT_EQ(parsed->station, QString::fromUtf8(c.station));
  }
}

TEST(Archive, TheFixtureFolderAsATable) {
  QTemporaryDir dir;
  for (int threads : {1, 2, 4}) {
    SCOPED_TRACE(threads);
    const Archive archive = ReadArchive(FixtureCopy(dir), nullptr, threads);
    EXPECT_EQ(ArchiveCsv(archive), kExpectedCsv);
    ASSERT_EQ(archive.skipped.size(), 2u);
    EXPECT_EQ(archive.skipped[0].fileName, QStringLiteral("202401_ABC.csv"));
    EXPECT_TRUE(archive.skipped[0].message.contains(QStringLiteral("„202401_abc.csv“, který je novější")));
    EXPECT_EQ(archive.skipped[1].fileName, QStringLiteral("202402_001.csv"));
    EXPECT_EQ(archive.skipped[1].message, QStringLiteral("'1.5' is not a valid integer value"));
  }
  const Archive archive = ReadArchive(dir.path());
  EXPECT_EQ(archive.records[2].days, 29);  // February 2024
  EXPECT_EQ(archive.records[2].stationName, QStringLiteral("Pozorovací stanice - Břeclav"));

  const YearTable year = YearTableOf(archive, 2024);
  ASSERT_EQ(year.stations.size(), 3u);
  EXPECT_EQ(year.stations[1].station, QStringLiteral("042"));
  EXPECT_EQ(year.stations[1].observed, 4);
  EXPECT_NEAR(*year.stations[1].meanR, 8.25, 1e-6);  // (0 + 16.5) / 2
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

TEST(Archive, FolderThatCannotBeRead) {
  EXPECT_THROW(ReadArchive(QStringLiteral("/nonexistent/folder")), sheet::ProtocolError);
}

TEST(Archive, CancelledReadingStopsEarly) {
  QTemporaryDir dir;
  ArchiveProgress progress;
  progress.cancel = true;
  const Archive archive = ReadArchive(FixtureCopy(dir), &progress, 2);
  EXPECT_EQ(progress.total, 6);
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
