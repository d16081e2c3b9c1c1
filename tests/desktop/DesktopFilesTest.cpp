// What the package gives the desktop: the protocols' own file type (found by its glob, a kind of
// CSV, named by the desktop entry instead of every CSV) and the icon in the theme's sizes.
// XDG_DATA_HOME points to a folder holding the type's file as the package installs it.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QSettings>

TEST(DesktopFiles, ProtocolsHaveTheirOwnTypeOfCsv) {
  const QMimeDatabase types;
  const QMimeType protocol = types.mimeTypeForName(QStringLiteral("text/x-sunspot-drawing-report"));
  ASSERT_TRUE(protocol.isValid());
  EXPECT_TRUE(protocol.inherits(QStringLiteral("text/csv")));
  for (const char *name : {"202403_042.csv", "199001_151.CSV"})
    EXPECT_EQ(types.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name(),
              protocol.name())
        << name;
  // Every other CSV stays the spreadsheets': a copy, a series, an archive's table.
  for (const char *name : {"202403_042 - kopie.csv", "rada.csv", "2024_042.csv", "202403_42.csv"})
    EXPECT_EQ(types.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name(),
              QStringLiteral("text/csv"))
        << name;
}

TEST(DesktopFiles, TheDesktopEntryOpensProtocolsOnly) {
  QFile entry(QStringLiteral(DATA_DIR "/cz.protokol.Protokol.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = entry.readAll().split('\n');
  EXPECT_TRUE(lines.contains("MimeType=text/x-sunspot-drawing-report;"));
  for (const QByteArray &line : lines)
    EXPECT_FALSE(line.startsWith("MimeType=") && line.contains("text/csv;"));
}

TEST(DesktopFiles, TheIconInEveryThemeSize) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage icon(QStringLiteral(ICONS_DIR "/%1x%1/apps/protocol.png").arg(size));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_GT(qAlpha(icon.pixel(size / 2, size / 2)), 200) << size;  // drawn, not an empty square
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;                  // its rounded corner clear
  }
}
