// Draws the program's SVG icon as the PNG files of the hicolor theme's sizes, so that the window
// and the desktop show it where no SVG reader is installed: icon_sizes ICON.svg FOLDER writes
// FOLDER/NxN/apps/protocol.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_sizes ICON.svg FOLDER\n");
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "icon_sizes: %s is no SVG picture\n", argv[1]);
    return 1;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    svg.render(&painter);
    painter.end();
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/protocol.png"))) {
      std::fprintf(stderr, "icon_sizes: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
