#include "cli/KCommand.h"

#include "cli/CheckCommand.h"
#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"
#include "stats/PersonalK.h"

#include <QFile>

namespace cli {

int RunK(const QStringList &protocols, const QString &silsoFile, QTextStream &out, QTextStream &err) {
  try {
    QFile file(silsoFile);
    if (!file.open(QIODevice::ReadOnly))
      throw sheet::ProtocolError(
          QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(silsoFile, file.errorString()));
    silso::Series daily;
    try {
      daily = silso::ReadSilso(file.read(silso::kMaxSilsoBytes + 1));
    } catch (const sheet::ProtocolError &error) {
      throw sheet::ProtocolError(QStringLiteral("%1: %2").arg(silsoFile, error.message()));
    }
    if (!silso::IsDaily(daily.kind))
      throw sheet::ProtocolError(QStringLiteral("%1: k potřebuje denní data SILSO, tento soubor je %2.")
                                     .arg(silsoFile, silso::KindName(daily.kind)));
    std::vector<stats::CommonDay> days;
    for (const QString &path : protocols) {
      sheet::ProtocolSheet sheet;
      try {
        files::ApplyReopened(files::FieldTable(files::ReadProtocolFile(path)), sheet);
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
