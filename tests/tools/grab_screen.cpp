// Saves a PNG of the whole X screen the program runs on: grab_screen <file.png>.
// Exits 2 when the screen could not be grabbed, 3 when the picture is one flat colour.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) return 1;
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) return 2;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return 0;
  return 3;
}
