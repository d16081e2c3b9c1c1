// The part of a sheet a booklet page shows, on a synthetic sheet laid out as a station's form:
// the disk with ticks, the sheet's letter W just outside them, a box of totals half inside the
// disk's square, a box far in a corner, a noisy scanner's strip along the left edge.
#include "drawing/SheetPart.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <random>

using namespace drawing;

namespace {

struct Sheet {
  QImage image;
  Circle disk{1100, 700, 500};
  QRectF letterW{490, 680, 40, 40};     // crosses the square's left side at 525
  QRectF totals{1500, 1000, 430, 340};  // crosses its right side at 1675
  QRectF corner{1800, 20, 180, 80};     // wholly outside it
};

Sheet DrawSheet() {
  Sheet sheet;
  sheet.image = QImage(2000, 1400, QImage::Format_Grayscale8);
  sheet.image.fill(250);
  QPainter painter(&sheet.image);
  painter.setPen(QPen(QColor(40, 40, 40), 2));
  const Circle &d = sheet.disk;
  painter.drawEllipse(QPointF(d.x, d.y), d.r, d.r);
  for (int degree = 0; degree < 360; degree += 3) {
    const double a = degree * 3.14159265358979 / 180;
    painter.drawLine(QPointF(d.x + d.r * std::cos(a), d.y + d.r * std::sin(a)),
                     QPointF(d.x + 1.04 * d.r * std::cos(a), d.y + 1.04 * d.r * std::sin(a)));
  }
  painter.drawLine(sheet.letterW.topLeft(), sheet.letterW.bottomRight());  // a stroke of the letter
  painter.drawLine(sheet.letterW.bottomLeft(), sheet.letterW.topRight());
  painter.drawRect(sheet.totals);
  painter.drawLine(sheet.totals.center() - QPointF(200, 0), sheet.totals.center() + QPointF(200, 0));
  painter.drawRect(sheet.corner);
  painter.end();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(0, 12);
  for (int y = 0; y < sheet.image.height(); ++y)
    for (int x = 0; x < 260; ++x) sheet.image.scanLine(y)[x] = uchar(noise(random));
  return sheet;
}

GreyImage Grey(const QImage &image) {
  return {image.constBits(), image.width(), image.height(), int(image.bytesPerLine())};
}

}  // namespace

TEST(SheetPart, MarksTheDisksSquareCutAreTakenWholeOrLeftOutWhole) {
  const Sheet sheet = DrawSheet();
  const QRectF part = SheetPart(Grey(sheet.image), sheet.disk);
  const QRectF square(1100 - 575, 700 - 575, 1150, 1150);
  EXPECT_TRUE(part.contains(square.intersected(QRectF(0, 0, 2000, 1400))));
  EXPECT_TRUE(part.contains(sheet.letterW));
  EXPECT_TRUE(part.contains(sheet.totals));
  EXPECT_FALSE(part.intersects(sheet.corner));
  EXPECT_GT(part.left(), 260);  // the strip is no mark of the sheet
  EXPECT_LT(part.left(), 492);
  // Not allowed to grow, the square leaves the letter out whole, its ticks kept; the box beside the
  // disk's corner cannot be left out without cutting the disk, and is taken whole all the same.
  const QRectF tight = SheetPart(Grey(sheet.image), sheet.disk, 1.0);
  EXPECT_FALSE(tight.intersects(sheet.letterW.adjusted(2, 2, -2, -2)));
  EXPECT_LE(tight.left(), 1100 - 1.04 * 500);
  EXPECT_TRUE(tight.contains(sheet.totals));
  // No pixels, no disk: nothing to show.
  EXPECT_TRUE(SheetPart({}, sheet.disk).isEmpty());
  EXPECT_TRUE(SheetPart(Grey(sheet.image), {100, 100, 0}).isEmpty());
}

// The real sheet of a station, where the data folder beside the project has it: its letters W
// and E and all four boxes whole, the scanner's strip left out.
TEST(SheetPart, TheRealSheet) {
  const QImage scan(QStringLiteral(REAL_SHEET));
  if (scan.isNull()) GTEST_SKIP() << "no real sheet at " << REAL_SHEET;
  const QImage grey = scan.convertToFormat(QImage::Format_Grayscale8);
  const std::optional<FoundDisk> disk = FindDisk(Grey(grey));
  ASSERT_TRUE(disk);
  const QRectF part = SheetPart(Grey(grey), disk->circle);
  std::printf("disk %.0f %.0f %.0f, part %.0f %.0f – %.0f %.0f\n", disk->circle.x, disk->circle.y,
              disk->circle.r, part.left(), part.top(), part.right(), part.bottom());
  // Measured on the scan: W from x = 840, the boxes from 670 to 3260, the strip up to 625.
  EXPECT_LT(part.left(), 680);
  EXPECT_GT(part.left(), 625);
  EXPECT_GT(part.right(), 3250);
  EXPECT_GT(part.bottom(), 2280);
}
