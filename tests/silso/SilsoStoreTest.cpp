#include "silso/SilsoStore.h"

#include "QtPrinters.h"
#include "TestFiles.h"
#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace silso;

namespace {

const QByteArray kDaily = "2024;05;30;2024.410; 123;  9.1;  35;1\n2024;06;01;2024.415; 140; 10.0;  30;0\n";
const QByteArray kMonthly = "2024;04;2024.290;  136.5; 20.1; 1010;1\n";

void Write(const QString &path, const QByteArray &bytes) {
  ASSERT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
}

QString ImportMessage(const QString &path, const QString &store) {
  try {
    Import(path, store);
  } catch (const sheet::ProtocolError &error) {
    return error.message();
  }
  return QStringLiteral("(imported)");
}

}  // namespace

// An import is kept in its group's file, in a store folder made on first use, and a later
// import of the same group replaces it; other groups stay.
TEST(SilsoStore, ImportKeepsEachGroupAndLoadReadsIt) {
  QTemporaryDir dir;
  const QString store = dir.filePath(QStringLiteral("store/silso"));
  Write(dir.filePath(QStringLiteral("daily.csv")), kDaily);
  Write(dir.filePath(QStringLiteral("monthly.csv")), kMonthly);
  EXPECT_FALSE(Load(store, Group::Daily).has_value());

  const Series daily = Import(dir.filePath(QStringLiteral("daily.csv")), store);
  EXPECT_EQ(Status(daily),
            QStringLiteral("denní celkové číslo (CSV), poslední den 2024-06-01, prozatímních hodnot 1"));
  Import(dir.filePath(QStringLiteral("monthly.csv")), store);
  QString problem = QStringLiteral("stale");
  const std::optional<Series> kept = Load(store, Group::Daily, &problem);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->values.size(), 2u);
  EXPECT_EQ(problem, QString());
  EXPECT_EQ(Load(store, Group::Monthly)->values.size(), 1u);
  EXPECT_FALSE(Load(store, Group::Hemispheric).has_value());

  Write(dir.filePath(QStringLiteral("daily2.csv")), "2024;07;01;2024.497;  50;  9.1;  35;1\n");
  Import(dir.filePath(QStringLiteral("daily2.csv")), store);
  EXPECT_EQ(Load(store, Group::Daily)->lastDate(), QStringLiteral("2024-07-01"));
}

// A refused import keeps nothing; a kept file damaged on disk says so and asks for a new import.
TEST(SilsoStore, RefusedImportsAndADamagedKeptFile) {
  QTemporaryDir dir;
  const QString store = dir.filePath(QStringLiteral("store"));
  Write(dir.filePath(QStringLiteral("bad.csv")), "stanice;rok\n");
  const bool pipe = MakeFifo(dir.filePath(QStringLiteral("pipe.csv")));
  EXPECT_TRUE(ImportMessage(dir.filePath(QStringLiteral("bad.csv")), store)
                  .contains(QStringLiteral("Řádek 1: neodpovídá")));
  if (pipe) {
    EXPECT_TRUE(ImportMessage(dir.filePath(QStringLiteral("pipe.csv")), store)
                    .endsWith(QStringLiteral("není to obyčejný soubor.")));
  }
  EXPECT_TRUE(ImportMessage(dir.filePath(QStringLiteral("none.csv")), store)
                  .endsWith(QStringLiteral("soubor neexistuje.")));
  EXPECT_FALSE(QDir(store).exists());

  Write(dir.filePath(QStringLiteral("daily.csv")), kDaily);
  Import(dir.filePath(QStringLiteral("daily.csv")), store);
  Write(QDir(store).filePath(QStringLiteral("silso-denni.txt")), kDaily + "garbage\n");
  QString problem;
  EXPECT_FALSE(Load(store, Group::Daily, &problem).has_value());
  EXPECT_TRUE(problem.startsWith(QStringLiteral("Uložený soubor denních čísel SILSO je poškozený")))
      << problem.toStdString();
  EXPECT_TRUE(problem.endsWith(QStringLiteral("Načtěte data SILSO znovu.")));
}
