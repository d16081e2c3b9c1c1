#include "app/Parts.h"

#include "app/Process.h"

#include <QFileInfo>
#include <QStringList>

QFunctionPointer ResolvePart(const char *module, const char *entry, QString *reason) {
  const QString folder = app::ExecutableFolder();
  const QString name = QString::fromLatin1(module);
  // The installed part, or in a build the one beside the program. A file that is not there
  // is never handed to the loader, which would look for it under four names; when neither
  // is there, the message names the installed place.
  const QString installed = folder + QStringLiteral("/" PROTOCOL_PARTS_FOLDER "/") + name;
  const QString beside = folder + u'/' + name;
  QLibrary library(QFileInfo::exists(installed) || !QFileInfo::exists(beside) ? installed : beside);
  // Never unloaded: what it gives stays valid.
  if (const QFunctionPointer function = library.resolve(entry)) return function;
  if (reason) *reason = library.errorString();
  return nullptr;
}

QString MissingPartMessage(const char *module, const QString &reason) {
  return QStringLiteral("chybí jeho část %1 (%2). Program je třeba nainstalovat znovu.")
      .arg(QString::fromLatin1(module), reason);
}
