#pragma once
// Paints the core's pictures (plot::Picture) with QPainter, and saves one as a PNG or a
// one-page PDF. Needs a QGuiApplication for its fonts, never a window: the command line
// uses it too.

#include "plot/Picture.h"

#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

// Paints the picture in its own units at the painter's current transform.
void PaintPicture(QPainter &painter, const plot::Picture &picture);

// Lays a picture out for the size it is given.
using PictureLayout = std::function<plot::Picture(QSizeF)>;

// Saves the picture laid out at `size` as a PNG of size × pngScale pixels (pngScale 2 keeps
// it sharp on a fine screen) or as a one-page A4 PDF that holds it whole, chosen by the
// extension (.png, .pdf in any case). Written through a temporary file: never half. Throws
// ProtocolError with a Czech message for another extension or a file that cannot be written.
void SavePictureFile(const PictureLayout &layout, QSizeF size, double pngScale, const QString &path,
                     const QString &documentTitle);

// Whether the path's extension is one SavePictureFile writes.
bool IsPictureExtension(const QString &path);
