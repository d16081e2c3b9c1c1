#include "drawing/Butterfly.h"

#include "drawing/DrawingFolder.h"
#include "drawing/GroupTable.h"
#include "files/Messages.h"
#include "files/Platform.h"
#include "sheet/ProtocolError.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace drawing {

Butterfly ButterflyOf(const QString &folder) {
  const std::optional<std::vector<files::DirEntry>> entries = files::DirectoryEntries(folder);
  if (!entries)
    throw sheet::ProtocolError(
        QStringLiteral("Složku „%1“ nelze přečíst.").arg(QDir::toNativeSeparators(folder)));
  static const QRegularExpression shape(QStringLiteral("^(\\d{4})(\\d{2})_\\d{3}_kresby$"));
  Butterfly butterfly;
  for (const files::DirEntry &entry : *entries) {
    const QRegularExpressionMatch name = shape.match(entry.name);
    if (!name.hasMatch() || entry.kind != files::EntryKind::Directory) continue;
    const int year = name.captured(1).toInt(), month = name.captured(2).toInt();
    const QString table = QDir(folder).filePath(entry.name + u'/' + kGroupTableName);
    const QString shown = entry.name + u'/' + kGroupTableName;
    if (month < 1 || month > 12) {
      butterfly.skipped.push_back({shown, QStringLiteral("Měsíc %1 neexistuje.").arg(name.captured(2))});
      continue;
    }
    if (files::KindOf(table) == files::EntryKind::Missing) continue;  // drawings without groups yet
    try {
      const GroupTable groups = ReadGroupTable(ReadTableFile(table), year, month);
      // The groups of a day share its time: the Sun's orientation is worked out once for it.
      std::map<int, Ephemeris> byMinute;
      for (const Group &g : groups.groups) {
        const int minute = (g.day * 24 + g.hour) * 60 + g.minute;
        auto found = byMinute.find(minute);
        if (found == byMinute.end())
          found = byMinute
                      .emplace(minute, EphemerisAt(QDateTime(QDate(year, month, g.day),
                                                             QTime(g.hour, g.minute), Qt::UTC)))
                      .first;
        const std::optional<Heliographic> at = GroupOnDisk(found->second, g);
        if (!at) continue;
        const QDate date(year, month, g.day);
        butterfly.points.push_back(
            {year + (date.dayOfYear() - 1 + (g.hour * 60 + g.minute) / 1440.0) / date.daysInYear(), at->b});
      }
    } catch (const sheet::ProtocolError &error) {
      butterfly.skipped.push_back({shown, error.message()});
    }
  }
  std::sort(butterfly.skipped.begin(), butterfly.skipped.end());
  std::stable_sort(butterfly.points.begin(), butterfly.points.end(),
                   [](const ButterflyPoint &a, const ButterflyPoint &b) { return a.year < b.year; });
  return butterfly;
}

}  // namespace drawing
