#pragma once
// A picture as the bytes of a PNG file.

#include <QByteArray>
#include <QImage>

// The opaque image (QImage::Format_RGB32) as an RGB PNG; empty when it cannot be encoded.
// With libpng, each row is stored as its difference from the row above and compressed at
// zlib's fastest level: a chart's flat areas and lines compress about as well as with every
// filter tried on every row, in less than half the time. Without libpng (the Windows build),
// through Qt's writer at its fastest level.
QByteArray EncodePng(const QImage &image);
