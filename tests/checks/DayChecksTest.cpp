#include "checks/DayChecks.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <map>

using namespace checks;
using namespace sheet;

namespace {

// Columns by their headings, so the table reads as the protocol does.
int ColumnOf(const QString &heading) {
  for (int c = 0; c < kColumns; ++c)
    if (QString::fromUtf16(ColumnTable[c].row0) == heading ||
        QString::fromUtf16(ColumnTable[c].row1) == heading)
      return c;
  ADD_FAILURE() << "no column " << heading.toStdString();
  return 1;
}

// "day:column" of each warning, in the order given.
QStringList Warned(const std::vector<Warning> &warnings) {
  QStringList out;
  for (const Warning &w : warnings) out << QStringLiteral("%1:%2").arg(w.day).arg(w.column);
  return out;
}

// A day with counts has Q 5 and observer 1 unless the values say otherwise ("" leaves the cell empty).
ProtocolSheet WithDay(int day, std::map<QString, QString> values) {
  ProtocolSheet sheet;
  sheet.setHeader(kMonth, QStringLiteral("3"));
  sheet.setHeader(kFirstObserver, QStringLiteral("Novák Jan"));
  if (values.count(QStringLiteral("g")) || values.count(QStringLiteral("f"))) {
    values.emplace(QStringLiteral("Q"), QStringLiteral("5"));
    values.emplace(QStringLiteral("Č.Poz."), QStringLiteral("1"));
  }
  for (const auto &[heading, text] : values) sheet.setCell(ColumnOf(heading), day + 1, text);
  return sheet;
}

}  // namespace

TEST(DayChecks, OneDayAgainstTheRules) {
  const struct {
    const char *name;
    std::map<QString, QString> day;  // day 3 of a 31-day month, observer 1 filled
    QStringList warned;
  } cases[] = {
      {"AAVSO's example line",
       {{"U", "8"}, {"g", "5"}, {"f", "23"}, {"r", "73"}, {"rS", "28"}, {"rJ", "45"}},
       {}},
      {"r typed one too high", {{"U", "8"}, {"g", "5"}, {"f", "23"}, {"r", "74"}}, {"3:r"}},
      {"an empty f is not 0", {{"U", "8"}, {"g", "5"}, {"r", "73"}}, {}},
      {"a spotless day", {{"U", "8"}, {"T", "0"}, {"g", "0"}, {"f", "0"}, {"r", "0"}, {"Č.Poz.", "1"}}, {}},
      {"1.5 is no count, and r = 10g + f is then skipped",
       {{"U", "8"}, {"g", "1.5"}, {"f", "3"}, {"r", "1"}},
       {"3:g", "3:r"}},
      {"hexadecimal reads as the summary reads it", {{"U", "8"}, {"g", "$1"}, {"f", "1"}, {"r", "11"}}, {}},
      {"$x and . are no numbers", {{"U", "8"}, {"F", "$x"}, {"Q", "."}}, {"3:F", "3:Q"}},
      {"a negative count", {{"U", "8"}, {"Oc", "-2"}}, {"3:Oc"}},
      {"values without U", {{"g", "1"}, {"f", "1"}, {"r", "11"}}, {"3:U"}},
      {"a note alone without U", {{"Poznámka", "zataženo"}}, {}},
      {"hour 24 and minute 60", {{"U", "24"}, {"T", "60"}}, {"3:U", "3:T"}},
      {"groups without spots", {{"U", "8"}, {"g", "2"}, {"f", "0"}, {"r", "20"}}, {"3:f"}},
      {"spots without a group", {{"U", "8"}, {"g", "0"}, {"f", "3"}, {"r", "3"}}, {"3:f", "3:r"}},
      {"fewer spots than groups", {{"U", "8"}, {"g", "3"}, {"f", "2"}, {"r", "32"}}, {"3:f"}},
      {"r between 1 and 10", {{"U", "8"}, {"r", "7"}}, {"3:r"}},
      {"central zone",
       {{"U", "8"}, {"g", "2"}, {"f", "4"}, {"r", "24"}, {"gc", "1"}, {"fc", "2"}, {"rc", "12"}},
       {}},
      {"rc not 10gc + fc", {{"U", "8"}, {"gc", "1"}, {"fc", "2"}, {"rc", "13"}}, {"3:rc"}},
      {"more central groups than groups",
       {{"U", "8"}, {"g", "1"}, {"f", "2"}, {"gc", "2"}, {"fc", "2"}},
       {"3:gc"}},
      {"more central spots than spots",
       {{"U", "8"}, {"g", "1"}, {"f", "2"}, {"gc", "1"}, {"fc", "3"}},
       {"3:fc"}},
      {"central groups without spots", {{"U", "8"}, {"gc", "1"}, {"fc", "0"}}, {"3:fc"}},
      {"central spots fewer than groups", {{"U", "8"}, {"gc", "2"}, {"fc", "1"}}, {"3:fc"}},
      {"hemispheres not summing to r", {{"U", "8"}, {"r", "73"}, {"rS", "28"}, {"rJ", "44"}}, {"3:rS"}},
      {"one hemisphere blank is not counted", {{"U", "8"}, {"r", "73"}, {"rS", "28"}}, {}},
      {"a hemisphere between 1 and 10", {{"U", "8"}, {"rS", "0"}, {"rJ", "5"}}, {"3:rJ"}},
      {"observer 2 is not in the header", {{"U", "8"}, {"Č.Poz.", "2"}}, {"3:Č.Poz."}},
      {"observer 10 does not exist", {{"U", "8"}, {"Č.Poz.", "10"}}, {"3:Č.Poz."}},
      {"counts without an observer", {{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Č.Poz.", ""}}, {"3:Č.Poz."}},
      {"counts without Q", {{"U", "8"}, {"f", "3"}, {"Q", ""}}, {"3:Q"}},
      {"Q 0 and Q 6 are no quality", {{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Q", "0"}}, {"3:Q"}},
      {"Q 1 is the lowest quality", {{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Q", "1"}}, {}},
      {"no counts, no Q needed", {{"U", "8"}, {"Poznámka", "zataženo"}}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Warned(CheckProtocol(WithDay(3, c.day), 31)), c.warned);
  }
}

TEST(DayChecks, WhatTheNetworkSeriesWouldAdjustIsSaid) {
  const struct {
    std::map<QString, QString> day;
    std::string message;
  } cases[] = {
      {{{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Q", "6"}},
       "Q 6: kvalita je 1 až 5; řada sítě ji počítá jako 5"},
      {{{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Q", ""}}, "Q chybí: řada sítě den počítá s kvalitou 5."},
      {{{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Č.Poz.", ""}},
       "Č.Poz. chybí: den se nepřiřadí žádnému pozorovateli."},
      {{{"U", "8"}, {"g", "1"}, {"f", "1"}, {"Č.Poz.", "2"}},
       "Č.Poz. = 2: pozorovatel č.2 není v hlavičce vyplněn; den se nepřiřadí žádnému pozorovateli."},
  };
  for (const auto &c : cases) {
    const auto warnings = CheckProtocol(WithDay(3, c.day), 31);
    ASSERT_EQ(warnings.size(), 1u) << c.message;
    EXPECT_EQ(warnings[0].message.toStdString(), c.message);
  }
}

TEST(DayChecks, TheFirstRuleBrokenIsTheOneShown) {
  // r = 5 breaks both r = 10g + f and "0 or at least 11": the cell carries the first.
  const auto warnings = CheckProtocol(WithDay(1, {{"U", "8"}, {"g", "1"}, {"f", "1"}, {"r", "5"}}), 31);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message, QStringLiteral("r = 5, ale 10·g + f = 10·1 + 1 = 11."));
  EXPECT_EQ(warnings[0].gridColumn, 5);
  EXPECT_EQ(warnings[0].gridRow, 2);
}

TEST(DayChecks, RowsOfDaysTheMonthLacksAndTheHeader) {
  ProtocolSheet sheet = WithDay(30, {{"Poznámka", "jasno"}});  // February: no day 30
  sheet.setCell(5, 29, QStringLiteral("7"));                   // day 28, no U
  sheet.setHeader(kMonth, QStringLiteral("2"));
  sheet.setHeader(kYear, QStringLiteral("1500"));
  sheet.setHeader(kStationNumber, QStringLiteral("42"));
  const auto warnings = CheckProtocol(sheet, 28);
  EXPECT_EQ(Warned(warnings), (QStringList{"0:číslo (stanice)", "0:Rok", "28:U", "28:r", "30:U"}));
  EXPECT_EQ(
      warnings.back().message,
      QStringLiteral("Den 30 měsíc nemá (má 28 dní): hodnoty v tomto řádku se při opravě protokolu ztratí."));
  EXPECT_EQ(warnings[0].headerField, kStationNumber);

  sheet.setHeader(kMonth, QStringLiteral("13"));
  EXPECT_EQ(Warned(CheckProtocol(sheet, 28)).mid(1, 2), (QStringList{"0:Za měsíc", "0:Rok"}));
  EXPECT_TRUE(CheckProtocol(ProtocolSheet(), 31).empty());  // a new protocol: "000", "1", "2018"
}

TEST(DayChecks, FindingsLineInCzechPlural) {
  EXPECT_EQ(FindingsLine(0), QString());
  EXPECT_EQ(FindingsLine(1), QStringLiteral("Kontrola našla 1 nesrovnalost (viz Kontrola)."));
  EXPECT_EQ(FindingsLine(2), QStringLiteral("Kontrola našla 2 nesrovnalosti (viz Kontrola)."));
  EXPECT_EQ(FindingsLine(4), QStringLiteral("Kontrola našla 4 nesrovnalosti (viz Kontrola)."));
  EXPECT_EQ(FindingsLine(5), QStringLiteral("Kontrola našla 5 nesrovnalostí (viz Kontrola)."));
  EXPECT_EQ(FindingsLine(22), QStringLiteral("Kontrola našla 22 nesrovnalostí (viz Kontrola)."));
}
