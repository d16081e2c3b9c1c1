// The program: a command that draws nothing (--check, --archive, --k, --silso, --help)
// runs here with Qt Core alone; the main window and the commands that draw run in the
// window part (WindowMain), which on Linux is loaded only then.

#include "app/Czech.h"
#include "app/WindowMain.h"
#include "cli/CheckCommand.h"
#include "cli/CommandLine.h"
#include "files/Platform.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

namespace {

int RunCommand(const cli::Invocation &invocation, int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("protocol"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROTOCOL_VERSION));
  QTranslator translator;
  UseCzech(translator);
  QTextStream out(stdout), err(stderr);
  return cli::Run(invocation, out, err);  // no command here draws
}

int RunWindowPart(int argc, char *argv[]) {
#ifdef PROTOCOL_WINDOW_BUILT_IN
  return ProtocolWindowMain(argc, argv);
#else
  // Installed, the part lies in the program's library folder; in a build, beside the program.
  const QString folder = files::ExecutableFolder();
  QStringList reasons;
  for (const QString &path : {folder + QStringLiteral("/" PROTOCOL_WINDOW_MODULE),
                              folder + QStringLiteral("/protocol-window.so")}) {
    QLibrary library(path);
    if (const auto entry = reinterpret_cast<int (*)(int, char **)>(library.resolve("ProtocolWindowMain")))
      return entry(argc, argv);
    reasons << library.errorString();
  }
  QTextStream(stderr) << QStringLiteral(
                             "Okno programu nelze otevřít: chybí jeho část protocol-window.so (%1). "
                             "Program je třeba nainstalovat znovu.\n")
                             .arg(reasons.first());
  return cli::kFailed;
#endif
}

}  // namespace

int main(int argc, char *argv[]) {
  files::IgnoreFileSizeLimitSignal();  // a full disk fails a save, never ends the program
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (cli::AsksForCommand(arguments)) {
    files::AttachToParentConsole();  // the Windows program answers in the console it was started from
    // The arguments are parsed once here, before any application object.
    const cli::Invocation invocation = cli::Parse(arguments);
    if (!cli::Draws(invocation.command)) return files::EndProcess(RunCommand(invocation, argc, argv));
  }
  return files::EndProcess(RunWindowPart(argc, argv));
}
