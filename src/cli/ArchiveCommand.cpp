#include "cli/ArchiveCommand.h"

#include "cli/CheckCommand.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"
#include "stats/Archive.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

bool OutputIsInput(const QString &output, const QString &directory, const stats::Archive &archive) {
  const QFileInfo out(output);
  const QDir dir(directory);
  if (files::SameFile(out.absolutePath(), directory) &&
      (stats::ParseProtocolName(out.fileName()) || !stats::NearNameReason(out.fileName()).isEmpty()))
    return true;
  // Any other path (a link, another spelling of the folder, a hard link elsewhere) names a
  // file read only if that file had the output's size: only those few, and the files that
  // could not be read, are compared by identity.
  if (!out.exists()) return false;
  const qint64 size = out.size();
  for (const stats::ReadFile &file : archive.read)
    if ((file.size < 0 || file.size == size) && files::SameFile(output, dir.filePath(file.fileName)))
      return true;
  return false;
}

int RunArchive(const QString &directory, const QString &output, QTextStream &err) {
  try {
    const stats::Archive archive = stats::ReadArchive(directory);
    if (OutputIsInput(output, directory, archive)) throw sheet::ProtocolError(files::OutputIsInputMessage());
    const QFileInfo out(output);
    files::SaveProtocolFile(out.absolutePath(), out.fileName(), stats::ArchiveCsv(archive));
    for (const stats::Skipped &skipped : archive.skipped)
      err << skipped.fileName << ": " << skipped.message << '\n';
    err.flush();
    return archive.skipped.empty() ? kDone : kFindings;
  } catch (const sheet::ProtocolError &error) {
    err << error.message() << Qt::endl;
    return kFailed;
  }
}

}  // namespace cli
