#include "cli/ArchiveCommand.h"

#include "cli/CheckCommand.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"
#include "stats/Archive.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace cli {

bool OutputIsInput(const QString &output, const QString &directory, const stats::Archive &archive) {
  const QFileInfo out(output);
  const QDir dir(directory);
  if (files::SameFile(out.absolutePath(), directory) &&
      (stats::ParseProtocolName(out.fileName()) || !stats::NearNameReason(out.fileName()).isEmpty()))
    return true;
  // Where the system told each file's identity, one comparison per file read; elsewhere by
  // their paths.
  if (!archive.read.empty()) {
    const files::FileId id = files::FileIdOf(output);
    return id.known && std::find(archive.read.begin(), archive.read.end(), id) != archive.read.end();
  }
  for (const stats::MonthRecord &record : archive.records)
    if (files::SameFile(output, dir.filePath(record.fileName))) return true;
  for (const stats::Skipped &skipped : archive.skipped)
    if (files::SameFile(output, dir.filePath(skipped.fileName))) return true;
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
