#include "cli/SilsoCommand.h"

#include "cli/ExitStatus.h"
#include "sheet/ProtocolError.h"
#include "silso/SilsoReader.h"

namespace cli {

int RunSilso(const QString &file, QTextStream &out, QTextStream &err) {
  return Guarded(err, [&] {
    out << silso::Describe(silso::ReadSilsoFile(file)) << u'\n';
    return kDone;
  });
}

namespace {

int RunSilsoCommand(const Invocation &invocation, QTextStream &out, QTextStream &err) {
  return RunSilso(invocation.value, out, err);
}

}  // namespace

const Command &SilsoCommand() {
  // --silso alone, which describes the file: the option --silso given without a command.
  static const Command command{
      QStringLiteral("silso"), QStringLiteral("SOUBOR"), QString(), {}, false, false, nullptr,
      RunSilsoCommand};
  return command;
}

}  // namespace cli
