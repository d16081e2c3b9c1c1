// Writes a drawing sheet as a station scans it, for the --scan benchmark: A4 at 300 dpi
// (3307 x 2338), grey, JPEG; the printed disk with its ticks, the central zone's circle and the
// E-W line, a scanner's black strip along the left edge, and 40 pencil spots in 8 groups with
// notes beside them. Usage: write_sheet OUTPUT.jpg
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>

int main(int argc, char *argv[]) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int width = 3307, height = 2338;
  const double cx = 1990, cy = 1165, r = 987, pi = 3.14159265358979;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(252, 252, 250));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, 620, height), QColor(2, 2, 2));
  painter.setPen(QPen(QColor(40, 40, 40), 5));
  painter.drawEllipse(QPointF(cx, cy), r, r);
  painter.setPen(QPen(QColor(70, 70, 70), 2.5));
  painter.drawEllipse(QPointF(cx, cy), r / 2, r / 2);
  painter.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree * pi / 180, length = degree % 5 == 0 ? 45 : 25;
    painter.drawLine(QPointF(cx + r * std::cos(a), cy + r * std::sin(a)),
                     QPointF(cx + (r + length) * std::cos(a), cy + (r + length) * std::sin(a)));
  }
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int group = 0; group < 8; ++group) {
    const double a = unit(random) * 2 * pi, d = r * 0.8 * std::sqrt(unit(random));
    const QPointF centre(cx + d * std::cos(a), cy + d * std::sin(a));
    for (int spot = 0; spot < 5; ++spot) {
      const QPointF at = centre + QPointF(60 * (unit(random) - 0.5), 30 * (unit(random) - 0.5));
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(95, 95, 95));
      painter.drawEllipse(at, 3 + 5 * unit(random), 3 + 5 * unit(random));
    }
    painter.setPen(QPen(QColor(150, 150, 150), 2.5));
    QPointF pen = centre + QPointF(60, -60);
    for (int stroke = 0; stroke < 14; ++stroke) {
      const QPointF next = pen + QPointF(8 * unit(random), 30 * (unit(random) - 0.5));
      painter.drawLine(pen, next);
      pen = next;
    }
  }
  painter.end();
  return image.convertToFormat(QImage::Format_Grayscale8).save(QString::fromLocal8Bit(argv[1]), "JPEG", 90)
             ? 0
             : 2;
}
