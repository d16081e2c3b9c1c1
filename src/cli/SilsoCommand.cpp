#include "cli/SilsoCommand.h"

#include "cli/CheckCommand.h"
#include "sheet/ProtocolError.h"
#include "silso/SilsoReader.h"

namespace cli {

int RunSilso(const QString &file, QTextStream &out, QTextStream &err) {
  return Guarded(err, [&] {
    out << silso::Describe(silso::ReadSilsoFile(file)) << u'\n';
    return kDone;
  });
}

}  // namespace cli
