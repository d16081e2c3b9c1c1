#include "cli/KCommand.h"

#include "cli/CheckCommand.h"
#include "files/Platform.h"
#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"
#include "stats/PersonalK.h"

#include <algorithm>

namespace cli {

int RunK(const QStringList &protocols, const QString &silsoFile, QTextStream &out, QTextStream &err) {
  try {
    const silso::Series daily = silso::ReadSilsoFile(silsoFile);
    if (!silso::IsDaily(daily.kind))
      throw sheet::ProtocolError(QStringLiteral("%1: k potřebuje denní data SILSO, tento soubor je %2.")
                                     .arg(silsoFile, silso::KindName(daily.kind)));
    std::vector<stats::CommonDay> days;
    QStringList read;
    for (const QString &path : protocols) {
      // A file given twice (or through overlapping patterns, or a link) counts once.
      if (std::any_of(read.begin(), read.end(),
                      [&](const QString &seen) { return files::SameFile(seen, path); }))
        continue;
      read << path;
      sheet::ProtocolSheet sheet;
      try {
        files::ReadProtocolForUse(path, sheet);
      } catch (const sheet::ProtocolError &error) {
        throw sheet::ProtocolError(QStringLiteral("%1: %2").arg(path, error.message()));
      }
      for (const stats::CommonDay &day : stats::CommonDays(sheet, daily)) days.push_back(day);
    }
    const stats::PersonalK k = stats::ComputePersonalK(days);
    out << stats::FormatPersonalK(k) << u'\n';
    out.flush();
    return k.k ? kDone : kFindings;
  } catch (const sheet::ProtocolError &error) {
    err << error.message() << Qt::endl;
    return kFailed;
  }
}

}  // namespace cli
