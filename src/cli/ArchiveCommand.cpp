#include "cli/ArchiveCommand.h"

#include "cli/CheckCommand.h"
#include "exports/Exports.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"
#include "stats/Archive.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

int RunArchive(const QString &directory, const QString &output, QTextStream &err) {
  return Guarded(err, [&] {
    const stats::Archive archive = stats::ReadArchive(directory);
    if (stats::OutputIsInput(output, directory, archive) || stats::OutputIsProgramsFile(output))
      throw sheet::ProtocolError(files::OutputIsInputMessage());
    const QFileInfo out(output);
    exports::Sources sources;
    sources.archive = &archive;
    files::SaveFileAtomically(out.absolutePath(), out.fileName(),
                              exports::FormatNamed("archiv").write(sources));
    for (const stats::Skipped &skipped : archive.skipped)
      err << skipped.fileName << ": " << skipped.message << '\n';
    err.flush();
    return archive.skipped.empty() ? kDone : kFindings;
  });
}

}  // namespace cli
