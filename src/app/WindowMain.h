#pragma once
// The part of the program that shows windows or draws: the main window, and the commands
// that draw a picture. On Linux it is a module of its own that the program loads only when
// it is needed, so a command that draws nothing loads Qt Core alone; on Windows it is built
// into the program.

#include <QtGlobal>

// Runs the program with these arguments: the main window until it is closed, or a command
// (one that draws gets a GUI application without widgets). Returns the exit code.
extern "C" Q_DECL_EXPORT int ProtocolWindowMain(int argc, char *argv[]);
