#pragma once
// The program speaks Czech whatever the system's locale says.

#include "cli/CommandLine.h"

#include <QTranslator>

// Makes Czech the default locale and installs Qt's own Czech texts (standard buttons read
// "Ano" and "Ne"), from the system's Qt or from the program itself where Qt is built in.
void UseCzech(QTranslator &translator);

// Runs a command of the command line in Czech, on the application object the caller made
// (a core one, or a GUI one for a command that draws), answering on the standard streams.
int RunCommandInCzech(const cli::Invocation &invocation, const cli::DrawingRunner &chart = {});
