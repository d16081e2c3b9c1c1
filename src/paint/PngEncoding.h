#pragma once
// A picture as the bytes of a PNG file.

#include <QByteArray>
#include <QImage>

// The opaque image (QImage::Format_RGB32) as an RGB PNG, through Qt's writer at zlib's fastest
// level; empty when it cannot be encoded.
QByteArray EncodePng(const QImage &image);
