#include "cli/CheckCommand.h"

#include "checks/DayChecks.h"
#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"

namespace cli {

int RunCheck(const QStringList &files, QTextStream &out, QTextStream &err) {
  bool unreadable = false, findings = false;
  // One sheet for every file: each reading writes all of its header and day rows.
  sheet::ProtocolSheet sheet;
  for (const QString &file : files) {
    int days = 0;
    try {
      const QByteArray bytes = files::ReadProtocolFile(file);
      // A month or year that cannot be read is a finding of the header, and the days are
      // checked as 31.
      days = files::ReadSheetForChecks(bytes, files::FieldTable(bytes), sheet);
    } catch (const sheet::ProtocolError &error) {
      err << QStringLiteral("%1: %2").arg(file, error.message()) << Qt::endl;
      unreadable = true;
      continue;
    }
    for (const checks::Warning &warning : checks::CheckProtocol(sheet, days)) {
      out << file << u':' << warning.day << u':' << warning.column << QStringLiteral(": ") << warning.message
          << u'\n';
      findings = true;
    }
  }
  out.flush();
  return unreadable ? kFailed : findings ? kFindings : kDone;
}

}  // namespace cli
