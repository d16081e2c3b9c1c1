#pragma once
// The parts of the program beyond Qt Core: the main window, and the commands that draw. On
// Linux each is a module of its own that the program loads only when it is asked for, so a
// command that draws nothing loads Qt Core alone and one that draws no widgets; on Windows
// they are built into the program.

#include <QtGlobal>

// The main window, until it is closed (a file argument is opened for correction). Returns
// the exit code.
extern "C" Q_DECL_EXPORT int ProtocolWindowMain(int argc, char *argv[]);

// A command that draws a picture, on a GUI application without widgets that never shows
// anything. Returns the exit code.
extern "C" Q_DECL_EXPORT int ProtocolDrawMain(int argc, char *argv[]);
