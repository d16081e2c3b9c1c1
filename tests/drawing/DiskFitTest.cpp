// The disk found on synthetic scans drawn with QPainter: a pencil circle of known centre and
// radius with spots, pencil noise, a grid, a slight turn of the sheet and uneven light.
#include "drawing/DiskFit.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>

using namespace drawing;

namespace {

constexpr double kPi = 3.14159265358979323846;  // M_PI is no standard C++

struct Sheet {
  QImage grey;
  Circle drawn;
};

// A sheet `size` pixels square with the disk at (cx, cy) of radius r.
Sheet DrawSheet(int size, double cx, double cy, double r, bool photo, unsigned seed) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  // The printed grid of the form, turned slightly with the sheet, in light grey.
  painter.save();
  painter.translate(size / 2.0, size / 2.0);
  painter.rotate(2.5);
  painter.translate(-size / 2.0, -size / 2.0);
  painter.setPen(QPen(QColor(170, 170, 170), size / 1500.0));
  for (int i = -size / 2; i < size * 3 / 2; i += size / 12) {
    painter.drawLine(QPointF(i, -size), QPointF(i, 2 * size));
    painter.drawLine(QPointF(-size, i), QPointF(2 * size, i));
  }
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), size / 60));
  painter.setPen(Qt::black);
  painter.drawText(QPointF(size * 0.05, size * 0.04), QStringLiteral("Hvězdárna 042, 31. 5. 2024, 8:30 UT"));
  painter.restore();
  // The pencil circle: a line of about 0.3 mm, a little uneven in pressure.
  const double pencil = size / 900.0;
  for (int i = 0; i < 720; ++i) {
    const double from = i * 0.5, grey = 40 + 50 * unit(random);
    painter.setPen(QPen(QColor(int(grey), int(grey), int(grey)), pencil * (0.8 + 0.4 * unit(random)),
                        Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), int(from * 16), 8 + 16 / 2);
  }
  // Spots and groups inside, a cross at the centre, a north arrow outside.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(30, 30, 30));
  for (int i = 0; i < 40; ++i) {
    const double a = unit(random) * 2 * kPi, d = r * 0.9 * std::sqrt(unit(random)),
                 s = size / 400.0 * (0.5 + 2 * unit(random));
    painter.drawEllipse(QPointF(cx + d * std::cos(a), cy + d * std::sin(a)), s, s);
  }
  painter.setPen(QPen(Qt::black, pencil));
  painter.drawLine(QPointF(cx - r * 0.05, cy), QPointF(cx + r * 0.05, cy));
  painter.drawLine(QPointF(cx, cy - r * 0.05), QPointF(cx, cy + r * 0.05));
  painter.drawLine(QPointF(cx, cy - r * 1.05), QPointF(cx, cy - r * 1.2));
  painter.end();
  QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // Pencil dust and paper grain; a photo also has light falling off to one corner.
  std::normal_distribution<double> grain(0, 6);
  for (int y = 0; y < size; ++y) {
    uchar *row = grey.scanLine(y);
    for (int x = 0; x < size; ++x) {
      double value = row[x] + grain(random);
      if (photo) value *= 1.0 - 0.45 * (double(x) + y) / (2.0 * size);
      if (unit(random) < 0.0005) value = 90;
      row[x] = uchar(std::clamp(value, 0.0, 255.0));
    }
  }
  return {grey, {cx, cy, r}};
}

std::optional<Circle> Find(const QImage &grey) {
  return FindDisk({grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine())});
}

}  // namespace

TEST(DiskFit, FitsPointsOfACircle) {
  std::vector<QPointF> points;
  for (int i = 0; i < 12; ++i)
    points.emplace_back(100.5 + 40 * std::cos(i * 0.3), -7.25 + 40 * std::sin(i * 0.3));  // an arc
  const std::optional<Circle> circle = FitCircle(points);
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle->x, 100.5, 1e-6);
  EXPECT_NEAR(circle->y, -7.25, 1e-6);
  EXPECT_NEAR(circle->r, 40, 1e-6);
  EXPECT_FALSE(FitCircle({QPointF(0, 0), QPointF(1, 1)}));
  EXPECT_FALSE(FitCircle({QPointF(0, 0), QPointF(1, 1), QPointF(2, 2)}));  // on a line
}

TEST(DiskFit, FindsTheDrawnDisk) {
  const struct {
    const char *name;
    int size;
    double cx, cy, r;
    bool photo;
  } sheets[] = {
      {"scan 3000 px", 3000, 1512.3, 1478.6, 1180.4, false},
      {"scan off centre", 2400, 1100.7, 1290.2, 905.5, false},
      {"phone photo, uneven light", 2000, 980.0, 1030.5, 760.2, true},
  };
  for (const auto &s : sheets) {
    SCOPED_TRACE(s.name);
    const Sheet sheet = DrawSheet(s.size, s.cx, s.cy, s.r, s.photo, 7);
    QElapsedTimer timer;
    timer.start();
    const std::optional<Circle> found = Find(sheet.grey);
    const qint64 ms = timer.elapsed();
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->x, s.cx, 1.0);
    EXPECT_NEAR(found->y, s.cy, 1.0);
    EXPECT_NEAR(found->r, s.r, 1.0);
    RecordProperty(std::string("ms ") + s.name, int(ms));
  }
}

TEST(DiskFit, NothingWhereNoCircleIsDrawn) {
  QImage blank(1200, 900, QImage::Format_Grayscale8);
  blank.fill(235);
  EXPECT_FALSE(Find(blank));
  // Only straight lines and text.
  QImage lines(1200, 900, QImage::Format_RGB32);
  lines.fill(Qt::white);
  QPainter painter(&lines);
  painter.setPen(QPen(Qt::black, 2));
  for (int i = 0; i < 1200; i += 50) painter.drawLine(i, 0, i + 300, 900);
  painter.drawText(100, 100, QStringLiteral("Protokol"));
  painter.end();
  EXPECT_FALSE(Find(lines.convertToFormat(QImage::Format_Grayscale8)));
  EXPECT_FALSE(FindDisk({nullptr, 0, 0, 0}));
}

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");  // no screen needed
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
