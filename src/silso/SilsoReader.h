#pragma once
// Readers of the international sunspot number files of WDC-SILSO (version 2.0 layouts):
// the daily total, the monthly mean, and the daily and monthly hemispheric numbers, each as
// ";"-separated CSV or as fixed-width text. Months may be written without their leading
// zero; dates must ascend. The kind is told from the shape of the lines; anything else is
// refused with a Czech message naming the line. Bounded like the protocol reader. The data
// is CC BY-NC 4.0: wherever it is shown or exported, kCredit goes with it.

#include <QByteArray>
#include <QString>

#include <vector>

namespace silso {

inline const QString kCredit = QStringLiteral("Zdroj: WDC-SILSO, Royal Observatory of Belgium, Brussels");

enum class Kind {
  DailyCsv,
  DailyText,
  MonthlyCsv,
  MonthlyText,
  HemisphericCsv,
  HemisphericText,
  MonthlyHemisphericCsv,
  MonthlyHemisphericText
};

// "denní celkové číslo (CSV)" and the like.
QString KindName(Kind kind);
bool IsDaily(Kind kind);
bool IsMonthly(Kind kind);
bool IsHemispheric(Kind kind);

struct Value {
  int year = 0, month = 0, day = 0;  // day 0 for a monthly mean
  double total = -1;                 // -1: missing
  double north = -1, south = -1;     // hemispheric files only; -1 until determined
  bool provisional = false;
};

struct Series {
  Kind kind = Kind::DailyCsv;
  std::vector<Value> values;  // in the file's order
  int provisionalCount() const;
  // The first and last value's date as "2024-05-31" (or "2024-05" for monthly means).
  QString firstDate() const;
  QString lastDate() const;
  // The value of a day (or of a month, day 0); nullptr when the file has none.
  const Value *find(int year, int month, int day) const;
};

constexpr qint64 kMaxSilsoBytes = 32 << 20;  // the whole daily series since 1818 is about 3 MiB
constexpr int kMaxSilsoLines = 400000;

// Throws sheet::ProtocolError naming the line for anything that is not one of the eight.
Series ReadSilso(const QByteArray &bytes);

// Reads a SILSO file the one way every outside file is read (regular files only, never
// blocking, bounded). Throws ProtocolError with a Czech message naming the file.
// With `bytes`, the file's bytes are handed back too (an import keeps them as they are).
Series ReadSilsoFile(const QString &path, QByteArray *bytes = nullptr);

// One line about a file, for a user checking a download: "denní celkové číslo (CSV):
// 1818-01-01 až 2024-05-31, 75000 hodnot, z toho prozatímních 30".
QString Describe(const Series &series);

}  // namespace silso
