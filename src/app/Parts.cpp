#include "app/Parts.h"

#include "files/Platform.h"

#include <QStringList>

QFunctionPointer ResolvePart(const char *module, const char *entry, QString *reason) {
  const QString folder = files::ExecutableFolder();
  const QString name = QString::fromLatin1(module);
  QStringList reasons;
  for (const QString &path :
       {folder + QStringLiteral("/" PROTOCOL_PARTS_FOLDER "/") + name, folder + u'/' + name}) {
    QLibrary library(path);  // never unloaded: what it gives stays valid
    if (const QFunctionPointer function = library.resolve(entry)) return function;
    reasons << library.errorString();
  }
  if (reason) *reason = reasons.first();
  return nullptr;
}

QString MissingPartMessage(const char *module, const QString &reason) {
  return QStringLiteral("chybí jeho část %1 (%2). Program je třeba nainstalovat znovu.")
      .arg(QString::fromLatin1(module), reason);
}
