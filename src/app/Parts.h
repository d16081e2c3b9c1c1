#pragma once
// Finding the program's parts on Linux: installed, they lie in the program's library folder;
// in a build, beside the program.
// Why parts: a command then loads Qt Core alone, and --check of one protocol ends in 7.7 ms
// instead of 17.4 ms with the window libraries bound (bench/plain_forms.py).

#include <QLibrary>
#include <QString>

// The function `entry` of the part `module` ("protocol-window.so"), loaded if it is not yet;
// nothing, with the system's reason in `reason`, when the part cannot be found or loaded.
QFunctionPointer ResolvePart(const char *module, const char *entry, QString *reason);

// "… chybí jeho část protocol-window.so (reason). Program je třeba nainstalovat znovu."
QString MissingPartMessage(const char *module, const QString &reason);
