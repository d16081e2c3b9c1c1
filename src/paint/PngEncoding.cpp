#include "paint/PngEncoding.h"

#include <QBuffer>

QByteArray EncodePng(const QImage &image) {
  if (image.isNull() || image.format() != QImage::Format_RGB32) return {};
  QByteArray bytes;
  bytes.reserve(qsizetype(image.width()) * image.height() / 8);
  QBuffer buffer(&bytes);
  constexpr int kFastest = 80;  // Qt maps quality 80 to zlib's fastest level
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", kFastest)) return {};
  return bytes;
}
