#include "files/DataFolder.h"

#include <QDir>

#include <algorithm>

namespace files {

namespace {

// Whether `folder` is `parent` or lies inside it (letter case counts only where the system's
// names do).
bool Within(const QString &folder, const QString &parent) {
  if (parent.isEmpty()) return false;
  const QString a = QDir::cleanPath(QDir(folder).absolutePath()),
                b = QDir::cleanPath(QDir(parent).absolutePath());
#ifdef Q_OS_WIN
  const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
  return a.compare(b, cs) == 0 || a.startsWith(b.endsWith(u'/') ? b : b + u'/', cs);
}

}  // namespace

QString ChooseDataDirectory(const DataFolderChoice &choice) {
  const bool installation =
      std::any_of(choice.programFolders.begin(), choice.programFolders.end(),
                  [&](const QString &folder) { return Within(choice.current, folder); });
  const bool ownFolder = QDir(choice.current) != QDir(choice.home) && choice.currentWritable && !installation;
  if (ownFolder) return choice.current;
  if (!choice.remembered.isEmpty()) return choice.remembered;
  return QDir(choice.documents).filePath(QStringLiteral("Protokoly"));
}

}  // namespace files
