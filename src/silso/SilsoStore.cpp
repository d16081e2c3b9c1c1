#include "silso/SilsoStore.h"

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
  }
  return {};
}

QByteArray Bytes(const QString &path) {
  files::FileRead read = files::ReadRegularFile(path, kMaxSilsoBytes + 1);
  if (read.outcome != files::ReadOutcome::Read)
    throw sheet::ProtocolError(
        QStringLiteral("Soubor „%1“ nelze přečíst%2.")
            .arg(QDir::toNativeSeparators(path),
                 read.systemText.isEmpty() ? QString() : QStringLiteral(": ") + read.systemText));
  return read.bytes;
}

}  // namespace

Group GroupOf(Kind kind) {
  if (IsMonthly(kind)) return Group::Monthly;
  if (kind == Kind::HemisphericCsv || kind == Kind::HemisphericText) return Group::Hemispheric;
  return Group::Daily;
}

Series Import(const QString &path, const QString &storeDirectory) {
  const QByteArray bytes = Bytes(path);
  Series series;
  try {
    series = ReadSilso(bytes);
  } catch (const sheet::ProtocolError &error) {
    throw sheet::ProtocolError(
        QStringLiteral("Soubor „%1“: %2").arg(QDir::toNativeSeparators(path), error.message()));
  }
  if (!QDir().mkpath(storeDirectory))
    throw sheet::ProtocolError(QStringLiteral("Složku „%1“ nelze vytvořit; data nebyla uložena.")
                                   .arg(QDir::toNativeSeparators(storeDirectory)));
  files::SaveProtocolFile(storeDirectory, FileName(GroupOf(series.kind)), bytes);
  return series;
}

std::optional<Series> Load(const QString &storeDirectory, Group group) {
  const QString path = QDir(storeDirectory).filePath(FileName(group));
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
  // The whole daily series takes about a tenth of a second to read: each Graf window would
  // pay it. A file is read again only when it changed.
  struct Kept {
    QDateTime modified;
    qint64 size = -1;
    std::optional<Series> series;
  };
  static QMutex mutex;
  static QHash<QString, Kept> kept;
  const QMutexLocker lock(&mutex);
  Kept &entry = kept[path];
  if (entry.modified != info.lastModified() || entry.size != info.size()) {
    entry.modified = info.lastModified();
    entry.size = info.size();
    try {
      entry.series = ReadSilso(Bytes(path));
    } catch (const sheet::ProtocolError &) {
      entry.series.reset();  // a kept file that no longer reads is as good as none
    }
  }
  return entry.series;
}

QString Status(const Series &series) {
  return QStringLiteral("%1, poslední %2 %3, prozatímních hodnot %4")
      .arg(KindName(series.kind), IsMonthly(series.kind) ? QStringLiteral("měsíc") : QStringLiteral("den"),
           series.lastDate())
      .arg(series.provisionalCount());
}

}  // namespace silso
