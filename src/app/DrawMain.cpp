// The commands that draw (--chart, --butterfly, --booklet): Qt Gui without widgets, on a platform that
// needs no display.

#include "app/Czech.h"
#include "app/Process.h"
#include "app/WindowMain.h"
#include "cli/BookletCommand.h"
#include "cli/ButterflyCommand.h"
#include "cli/ChartCommand.h"
#include "cli/CommandLine.h"

#include <QGuiApplication>

int ProtocolDrawMain(int argc, char *argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const cli::Invocation invocation = cli::Parse(arguments);
  if (!app::kDrawingPlatform.isEmpty()) qputenv("QT_QPA_PLATFORM", app::kDrawingPlatform);
  QGuiApplication app(argc, argv);
  switch (invocation.command) {
    case cli::Command::Butterfly:
      return RunCommandInCzech(invocation, cli::RunButterfly);
    case cli::Command::Booklet:
      return RunCommandInCzech(
          invocation, [](const QString &protocol, const QString &output, const QString &, QTextStream &err) {
            return cli::RunBooklet(protocol, output, err);
          });
    default:
      return RunCommandInCzech(invocation, cli::RunChart);
  }
}
