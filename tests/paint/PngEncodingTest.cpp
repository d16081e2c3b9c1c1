#include "paint/PngEncoding.h"

#include <gtest/gtest.h>
#include <QImage>

#include <random>

// Every pixel comes back as it was drawn, whatever the size: rows of one pixel, a last row
// unlike the one above it, and a chart's size with noise that no filter can predict.
TEST(PngEncoding, PixelsComeBackAsDrawn) {
  std::mt19937 random(7);
  for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(1, 40), QSize(800, 500)}) {
    SCOPED_TRACE(size.width() * 10000 + size.height());
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        image.setPixel(x, y,
                       x % 7 == 0 ? qRgb(int(random() % 256), int(random() % 256), int(random() % 256))
                                  : qRgb(x % 256, y % 256, (x + y) % 256));
    const QByteArray png = EncodePng(image);
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage back = QImage::fromData(png, "PNG");
    ASSERT_EQ(back.size(), size);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
  }
}

// What the encoder is not made for is refused, not written wrong.
TEST(PngEncoding, OnlyOpaqueImages) {
  EXPECT_TRUE(EncodePng(QImage()).isEmpty());
  QImage transparent(4, 4, QImage::Format_ARGB32);
  transparent.fill(Qt::transparent);
  EXPECT_TRUE(EncodePng(transparent).isEmpty());
}
