#pragma once
// The program's "O programu" text: name, version, licence and the credit of the data it
// shows. The window's box shows it (WindowMain gives it to the main window).

#include <QString>

// "Protokol o zakreslování slunečních skvrn, verze 1.0" with the licence (GPL-3.0-or-later,
// without warranty) and the WDC-SILSO credit.
QString AboutText(const QString &version);
