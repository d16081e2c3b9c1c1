#pragma once
// The command line: one registry of commands (Command: the flag, its help, the options it
// takes, files or not, whether it draws, its check and its run), parsed once. Two commands at
// once, an option a command does not take or files where none are taken are usage errors,
// answered with one line and "Nápověda: protocol --help". Commands never ask and never open a
// window.

#include "cli/Command.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

class QCommandLineParser;

namespace cli {

// Every command, in the order the help lists them (--silso alone is chosen by the parser).
const std::vector<const Command *> &Commands();

// Whether the arguments (the program's name first) ask for a command of the command line:
// any argument of the form "--…" or "-h", "-v", "-k". Anything else opens the window: Qt's
// own options ("-platform", "-style") and at most one protocol file to open.
bool AsksForCommand(const QStringList &arguments);

// Whether the command draws a picture, so needs a GUI application on the offscreen platform.
bool Draws(const Invocation &invocation);

// Parses the arguments (the program's name first, as in argv).
Invocation Parse(const QStringList &arguments);

// The help text, in the language of the translations installed when it is asked for.
QString HelpText();

// Runs a command that draws (--chart, --butterfly, --booklet): the drawing part of the program.
using DrawingRunner = std::function<int(const Invocation &invocation, QTextStream &out, QTextStream &err)>;

// Runs what was parsed: the results on `out`, Czech messages on `err`; returns the exit
// status (0 done, 1 findings or skipped inputs, 2 could not do it). A usage error prints its
// line and "Nápověda: protocol --help".
int Run(const Invocation &invocation, QTextStream &out, QTextStream &err, const DrawingRunner &draw = {});

}  // namespace cli
