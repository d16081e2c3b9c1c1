#pragma once
// The program's sans face: "MS Sans Serif" where it is installed as a scalable face, otherwise
// the installed face closest to it in width, so captions fit their design sizes. A face drawn
// from bitmaps is never used.

#include <QFont>
#include <QStringList>

// The faces in order of preference; the first one installed is used.
QStringList SansFamilies();

// The installed faces of `preferred` that scale to any size, in its order.
QStringList ScalableFamilies(const QStringList &preferred);

// `face` where it is installed and scales, then the sans faces: what a text asked for in a
// named face is drawn in.
QStringList FamiliesFor(const QString &face);

// The sans face at a height in pixels.
QFont SansFont(int pixelHeight);

// The face of the charts' texts, scalable to any size on screen, in a PNG and in a PDF:
// Liberation Sans, or Arial on Windows.
QFont ChartFont(int pixelHeight);

// Makes the sans face the application's font, for message boxes, dialogs and charts too: on
// a system with only Liberation fonts the default "sans-serif" resolves to a monospaced face.
void UseSansApplicationFont();
