#include "silso/SilsoStore.h"

#include "files/Platform.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"

#include <QDir>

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
  if (!QFileInfo::exists(path)) return std::nullopt;
  try {
    return ReadSilso(Bytes(path));
  } catch (const sheet::ProtocolError &) {
    return std::nullopt;  // a kept file that no longer reads is as good as none
  }
}

QString Status(const Series &series) {
  return QStringLiteral("%1, poslední %2 %3, prozatímních hodnot %4")
      .arg(KindName(series.kind), IsMonthly(series.kind) ? QStringLiteral("měsíc") : QStringLiteral("den"),
           series.lastDate())
      .arg(series.provisionalCount());
}

}  // namespace silso
