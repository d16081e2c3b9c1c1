#pragma once
// The program's sans face: "MS Sans Serif" where it is installed, otherwise the installed
// face closest to it in width, so captions fit their design sizes.

#include <QFont>
#include <QString>

QString SansFamily();

// The sans face at a height in pixels.
QFont SansFont(int pixelHeight);
