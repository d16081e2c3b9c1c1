#include "silso/SilsoStore.h"

#include "files/Messages.h"
#include "files/Platform.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMutex>

namespace silso {

namespace {

QString FileName(Group group) {
  switch (group) {
    case Group::Daily:
      return QStringLiteral("silso-denni.txt");
    case Group::Monthly:
      return QStringLiteral("silso-mesicni.txt");
    case Group::Hemispheric:
      return QStringLiteral("silso-polokoule.txt");
    case Group::MonthlyHemispheric:
      return QStringLiteral("silso-polokoule-mesicni.txt");
  }
  return {};
}

QString GroupName(Group group) {
  switch (group) {
    case Group::Daily:
      return QStringLiteral("denních čísel");
    case Group::Monthly:
      return QStringLiteral("měsíčních průměrů");
    case Group::Hemispheric:
      return QStringLiteral("denních čísel polokoulí");
    case Group::MonthlyHemispheric:
      return QStringLiteral("měsíčních čísel polokoulí");
  }
  return {};
}

}  // namespace

Group GroupOf(Kind kind) {
  if (kind == Kind::MonthlyHemisphericCsv || kind == Kind::MonthlyHemisphericText)
    return Group::MonthlyHemispheric;
  if (IsMonthly(kind)) return Group::Monthly;
  if (IsHemispheric(kind)) return Group::Hemispheric;
  return Group::Daily;
}

Series Import(const QString &path, const QString &storeDirectory) {
  QByteArray bytes;
  const Series series = ReadSilsoFile(path, &bytes);
  if (!QDir().mkpath(storeDirectory))
    throw sheet::ProtocolError(QStringLiteral("Složku „%1“ nelze vytvořit; data nebyla uložena.")
                                   .arg(QDir::toNativeSeparators(storeDirectory)));
  files::SaveFileAtomically(storeDirectory, FileName(GroupOf(series.kind)), bytes);
  return series;
}

std::optional<Series> Load(const QString &storeDirectory, Group group, QString *problem) {
  if (problem) problem->clear();
  const QString path = QDir(storeDirectory).filePath(FileName(group));
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
  // The whole daily series takes about a tenth of a second to read: each Graf window would
  // pay it. A file is read again only when it changed.
  struct Kept {
    QDateTime modified;
    qint64 size = -1;
    std::optional<Series> series;
    QString problem;
  };
  static QMutex mutex;
  static QHash<QString, Kept> kept;
  const QMutexLocker lock(&mutex);
  Kept &entry = kept[path];
  if (entry.modified != info.lastModified() || entry.size != info.size()) {
    entry.modified = info.lastModified();
    entry.size = info.size();
    entry.problem.clear();
    try {
      entry.series = ReadSilsoFile(path);
    } catch (const sheet::ProtocolError &error) {
      // A kept file that no longer reads is as good as none, but the user is told.
      entry.series.reset();
      entry.problem = QStringLiteral(
                          "Uložený soubor %1 SILSO je poškozený a nelze jej použít (%2). "
                          "Načtěte data SILSO znovu.")
                          .arg(GroupName(group), error.message());
    }
  }
  if (problem) *problem = entry.problem;
  return entry.series;
}

QString Status(const Series &series) {
  return QStringLiteral("%1, poslední %2 %3, prozatímních hodnot %4")
      .arg(KindName(series.kind), IsMonthly(series.kind) ? QStringLiteral("měsíc") : QStringLiteral("den"),
           series.lastDate())
      .arg(series.provisionalCount());
}

}  // namespace silso
