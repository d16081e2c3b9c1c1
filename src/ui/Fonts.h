#pragma once
// The program's sans face: "MS Sans Serif" where it is installed, otherwise the installed
// face closest to it in width, so captions fit their design sizes.

#include <QFont>
#include <QStringList>

// The faces in order of preference; the first one installed is used.
QStringList SansFamilies();

// The sans face at a height in pixels.
QFont SansFont(int pixelHeight);

// The face of the charts' texts, scalable to any size on screen, in a PNG and in a PDF:
// Liberation Sans, or Arial on Windows.
QFont ChartFont(int pixelHeight);

// Makes the sans face the application's font, for message boxes, dialogs and charts too: on
// a system with only Liberation fonts the default "sans-serif" resolves to a monospaced face.
void UseSansApplicationFont();
