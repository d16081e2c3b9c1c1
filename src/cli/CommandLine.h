#pragma once
// The command line: one table of commands (the flag, the options each takes, whether it
// takes files, whether it draws), parsed once. Two commands at once, an option a command
// does not take or files where none are taken are usage errors, answered with one line and
// "Nápověda: protocol --help". Commands never ask and never open a window.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

class QCommandLineParser;

namespace cli {

enum class Command {
  None,
  Help,
  Version,
  Check,
  Chart,
  Archive,
  K,
  Silso,
  Series,
  Ephemeris,
  Groups,
  Butterfly,
  Booklet
};

struct Invocation {
  Command command = Command::None;
  QString value;  // the command's own value: the protocol of --chart, the folder of --archive
                  // and --series, the file of --silso alone
  QString output, size, silso, reference, coefficients, point;
  QStringList files;
  QString usageError;  // set when the arguments cannot run; then command is None
  // The arguments the parser itself refused; Run asks it again for its message, in the
  // language of the translations installed by then.
  QStringList refused;
};

// Whether the arguments (the program's name first) ask for a command of the command line:
// any argument of the form "--…" or "-h", "-v", "-k". Anything else opens the window: Qt's
// own options ("-platform", "-style") and at most one protocol file to open.
bool AsksForCommand(const QStringList &arguments);

// Whether the command draws a picture, so needs a GUI application on the offscreen platform.
bool Draws(Command command);

// Parses the arguments (the program's name first, as in argv).
Invocation Parse(const QStringList &arguments);

// The help text, in the language of the translations installed when it is asked for.
QString HelpText();

// Runs a command that draws (--chart, --butterfly, --booklet): the drawing part of the program.
using DrawingRunner =
    std::function<int(const QString &protocol, const QString &output, const QString &size, QTextStream &err)>;

// Runs what was parsed: the results on `out`, Czech messages on `err`; returns the exit
// status (0 done, 1 findings or skipped inputs, 2 could not do it). A usage error prints its
// line and "Nápověda: protocol --help".
int Run(const Invocation &invocation, QTextStream &out, QTextStream &err, const DrawingRunner &draw = {});

}  // namespace cli
