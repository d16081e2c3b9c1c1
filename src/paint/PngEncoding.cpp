#include "paint/PngEncoding.h"

#ifdef PROTOCOL_HAVE_LIBPNG
#include <png.h>

#include <QSysInfo>
#include <csetjmp>
#else
#include <QBuffer>
#endif

#ifdef PROTOCOL_HAVE_LIBPNG

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void Flush(png_structp) {}

// Encodes into `bytes`; false when libpng gave up (it returns here through its jump).
bool Encode(const QImage &image, QByteArray &bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, Append, Flush);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  // A pixel of Format_RGB32 is the word 0xffRRGGBB: in memory B, G, R, 0xff on a
  // little-endian processor, 0xff, R, G, B on a big-endian one.
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

#else

namespace {

bool Encode(const QImage &image, QByteArray &bytes) {
  QBuffer buffer(&bytes);
  constexpr int kFastest = 80;  // Qt maps quality 80 to zlib level 1
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG", kFastest);
}

}  // namespace

#endif

QByteArray EncodePng(const QImage &image) {
  if (image.isNull() || image.format() != QImage::Format_RGB32) return {};
  QByteArray bytes;
  bytes.reserve(qsizetype(image.width()) * image.height() / 8);
  if (!Encode(image, bytes)) return {};
  return bytes;
}
