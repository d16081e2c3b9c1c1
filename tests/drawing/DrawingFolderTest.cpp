#include "drawing/DrawingFolder.h"

#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>

using namespace drawing;

TEST(DrawingFolder, ScanPixelsAndTheDrawingsAxes) {
  DayDrawing d;
  d.disk = {1000, 800, 500};
  // North up: right is west, up is north.
  EXPECT_NEAR(ScanToDisk(d, {1500, 800}).x(), 1, 1e-12);
  EXPECT_NEAR(ScanToDisk(d, {1000, 300}).y(), 1, 1e-12);
  // North to the right: a point right of the centre is north, one below is west.
  d.quarterTurns = 1;
  EXPECT_NEAR(ScanToDisk(d, {1500, 800}).y(), 1, 1e-12);
  EXPECT_NEAR(ScanToDisk(d, {1000, 1300}).x(), 1, 1e-12);
  // Mirrored, east and west change places.
  d.mirrored = true;
  EXPECT_NEAR(ScanToDisk(d, {1000, 1300}).x(), -1, 1e-12);
  // Any turn and mirror: there and back.
  d.fineAngle = 7.5;
  for (const QPointF xy : {QPointF(0.3, -0.2), QPointF(-0.9, 0.1), QPointF(0, 0)}) {
    const QPointF back = ScanToDisk(d, DiskToScan(d, xy));
    EXPECT_NEAR(back.x(), xy.x(), 1e-12);
    EXPECT_NEAR(back.y(), xy.y(), 1e-12);
  }
}

TEST(DrawingFolder, TheDaysDrawingsRoundTrip) {
  EXPECT_EQ(DrawingsFolderName(2024, 5, QStringLiteral("042")), QStringLiteral("202405_042_kresby"));
  DayDrawing a, b;
  a.day = 3;
  a.scan = QStringLiteral("03.jpg");
  a.disk = {1512.25, 1478.5, 1180.75};
  b.day = 17;
  b.scan = QStringLiteral("17 sken.png");
  b.disk = {900, 1000, 750};
  b.quarterTurns = 3;
  b.fineAngle = -2.5;
  b.mirrored = true;
  const QByteArray bytes = DrawingsCsv({a, b});
  EXPECT_EQ(bytes.toStdString(),
            "den;sken;x;y;r;sever;jemn\xec;zrcadlo\r\n3;03.jpg;1512,25;1478,50;1180,75;0;0,00;ne\r\n"
            "17;17 sken.png;900,00;1000,00;750,00;270;-2,50;ano\r\n");
  const std::vector<DayDrawing> read = ReadDrawings(bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(DrawingsCsv(read), bytes);
  // A scan named outside the folder is no drawing of it.
  EXPECT_THROW(
      ReadDrawings(QByteArray("den;sken;x;y;r;sever;jemn\xec;zrcadlo\r\n3;../x.png;1;1;1;0;0;ne\r\n")),
      sheet::ProtocolError);
}
