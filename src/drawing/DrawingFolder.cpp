#include "drawing/DrawingFolder.h"

#include "files/Cp1250.h"
#include "files/Messages.h"
#include "files/Platform.h"
#include "sheet/ProtocolError.h"
#include "sheet/WholeNumber.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace drawing {

namespace {

constexpr double kPi = 3.14159265358979323846;  // M_PI is no standard C++

constexpr double kDegree = kPi / 180;
const QString kHeader = QStringLiteral("den;sken;x;y;r;sever;jemně;zrcadlo");

QByteArray Decimal(double value, int decimals) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return QByteArray(text, length).replace('.', ',');
}

}  // namespace

QPointF ScanToDisk(const DayDrawing &d, QPointF pixel) {
  const double u = (pixel.x() - d.disk.x) / d.disk.r, v = -(pixel.y() - d.disk.y) / d.disk.r;
  const double a = d.northAngle() * kDegree;
  const double x = u * std::cos(a) - v * std::sin(a), y = u * std::sin(a) + v * std::cos(a);
  return {d.mirrored ? -x : x, y};
}

QPointF DiskToScan(const DayDrawing &d, QPointF xy) {
  const double x = d.mirrored ? -xy.x() : xy.x(), y = xy.y();
  const double a = d.northAngle() * kDegree;
  const double u = x * std::cos(a) + y * std::sin(a), v = -x * std::sin(a) + y * std::cos(a);
  return {d.disk.x + u * d.disk.r, d.disk.y - v * d.disk.r};
}

QString DrawingsFolderName(int year, int month, const QString &station) {
  return QStringLiteral("%1%2_%3_kresby")
      .arg(year, 4, 10, QChar(u'0'))
      .arg(month, 2, 10, QChar(u'0'))
      .arg(station);
}

QByteArray DrawingsCsv(const std::vector<DayDrawing> &drawings) {
  QByteArray bytes = *files::EncodeCp1250(kHeader) + "\r\n";
  for (const DayDrawing &d : drawings) {
    bytes += QByteArray::number(d.day) + ';';
    files::AppendCsvField(bytes, d.scan);
    bytes += ';' + Decimal(d.disk.x, 2) + ';' + Decimal(d.disk.y, 2) + ';' + Decimal(d.disk.r, 2) + ';' +
             QByteArray::number(d.quarterTurns * 90) + ';' + Decimal(d.fineAngle, 2) + ';' +
             (d.mirrored ? "ano" : "ne") + "\r\n";
  }
  return bytes;
}

std::vector<DayDrawing> ReadDrawings(const QByteArray &bytes) {
  QStringList lines = files::DecodeCp1250(bytes).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  const auto refuse = [](qsizetype line, const QString &why) {
    throw sheet::ProtocolError(QStringLiteral("Řádek %1: %2").arg(line).arg(why));
  };
  if (lines.isEmpty() || lines[0].trimmed() != kHeader)
    refuse(1, QStringLiteral("chybí hlavička „%1“.").arg(kHeader));
  std::vector<DayDrawing> drawings;
  for (qsizetype n = 1; n < lines.size(); ++n) {
    const QStringList f = lines[n].trimmed().split(u';');
    if (f.size() == 1 && f[0].isEmpty()) continue;
    if (f.size() != 8) refuse(n + 1, QStringLiteral("má %1 polí místo 8.").arg(f.size()));
    DayDrawing d;
    const std::optional<int> day = sheet::TryParseWholeNumber(f[0]), north = sheet::TryParseWholeNumber(f[5]);
    bool okX = false, okY = false, okR = false, okFine = false;
    d.disk.x = QString(f[2]).replace(u',', u'.').toDouble(&okX);
    d.disk.y = QString(f[3]).replace(u',', u'.').toDouble(&okY);
    d.disk.r = QString(f[4]).replace(u',', u'.').toDouble(&okR);
    d.fineAngle = QString(f[6]).replace(u',', u'.').toDouble(&okFine);
    if (!day || *day < 1 || *day > 31 || !north || *north % 90 != 0 || !okX || !okY || !okR || !okFine ||
        !(d.disk.r > 0) || f[1].isEmpty() || f[1].contains(u'/') || f[1].contains(u'\\') ||
        (f[7] != QLatin1String("ano") && f[7] != QLatin1String("ne")))
      refuse(n + 1, QStringLiteral("„%1“ není záznam kresby.").arg(lines[n].trimmed()));
    d.day = *day;
    d.scan = f[1];
    d.quarterTurns = ((*north / 90) % 4 + 4) % 4;
    d.mirrored = f[7] == QLatin1String("ano");
    drawings.push_back(d);
  }
  return drawings;
}

MonthDrawings ReadMonthDrawings(const QDir &dir, int year, int month) {
  MonthDrawings result;
  result.table.year = year;
  result.table.month = month;
  const auto bytesOf = [&](const QString &name) -> std::optional<QByteArray> {
    if (!dir.exists(name)) return std::nullopt;
    const files::FileRead read = files::ReadRegularFile(dir.filePath(name), 64 << 20);
    if (read.outcome != files::ReadOutcome::Read)
      throw sheet::ProtocolError(
          QStringLiteral("Soubor „%1“ nelze přečíst: %2.")
              .arg(QDir::toNativeSeparators(dir.filePath(name)), files::ReadFailure(read)));
    return read.bytes;
  };
  const auto named = [&](const QString &name, const sheet::ProtocolError &error) {
    return sheet::ProtocolError(
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(dir.filePath(name)), error.message()));
  };
  if (const std::optional<QByteArray> bytes = bytesOf(kGroupTableName)) {
    try {
      result.table = ReadGroupTable(*bytes, year, month);
    } catch (const sheet::ProtocolError &error) {
      throw named(kGroupTableName, error);
    }
  }
  if (const std::optional<QByteArray> bytes = bytesOf(kDrawingsName)) {
    try {
      result.drawings = ReadDrawings(*bytes);
    } catch (const sheet::ProtocolError &error) {
      throw named(kDrawingsName, error);
    }
  }
  return result;
}

}  // namespace drawing
