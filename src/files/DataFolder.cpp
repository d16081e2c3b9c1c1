#include "files/DataFolder.h"

#include <QDir>

namespace files {

QString ChooseDataDirectory(const DataFolderChoice &choice) {
  const bool ownFolder = QDir(choice.current) != QDir(choice.home) && choice.currentWritable;
  if (ownFolder) return choice.current;
  if (!choice.remembered.isEmpty()) return choice.remembered;
  return QDir(choice.documents).filePath(QStringLiteral("Protokoly"));
}

}  // namespace files
