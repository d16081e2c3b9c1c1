#include "plot/DrawingPicture.h"

#include "plot/PictureChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plot;

namespace {

QStringList Texts(const Picture &picture) {
  QStringList texts;
  for (const Text &t : picture.texts) texts << t.text;
  return texts;
}

// The published worked example: 1999-01-01 11:10 UT, X = +0.360, Y = −0.2933 lies at
// B −20.6°, L 161.3°, CMD +21.8°, in the south and within the central zone (r = 0.464).
DrawingPageInput WorkedExample() {
  DrawingPageInput in;
  in.year = 1999;
  in.month = 1;
  in.day = 1;
  in.hour = 11;
  in.minute = 10;
  in.station = QStringLiteral("042 Ondřejov");
  drawing::Group group;
  group.day = 1;
  group.hour = 11;
  group.minute = 10;
  group.number = 4;
  group.x = 0.360;
  group.y = -0.2933;
  group.spots = 3;
  group.mcIntosh = QStringLiteral("Cso");
  in.groups.push_back(group);
  return in;
}

}  // namespace

// On a scan (turned and mirrored) and without one, the page holds the title, the ephemeris,
// the disk centred in its square, the group where the drawing puts it, its row and the counts.
TEST(DrawingPicture, PageOfADayHoldsItsDrawingTableAndCounts) {
  struct Case {
    const char *name;
    bool scan;
    int hour;
  };
  for (const Case c : {Case{"scan", true, 11}, Case{"no scan", false, 11}, Case{"time unknown", true, -1}}) {
    SCOPED_TRACE(c.name);
    DrawingPageInput in = WorkedExample();
    in.hour = c.hour;
    if (c.scan) {
      in.scan = QSizeF(3000, 3400);
      in.drawing.disk = {1500, 1700, 1200};
      in.drawing.quarterTurns = 1;
      in.drawing.fineAngle = 3;
      in.drawing.mirrored = true;
    } else {
      in.note = QStringLiteral("Sken „01.png“ nelze přečíst: soubor neexistuje.");
    }
    const DrawingPage page = DrawingPageOf(in, QSizeF(190, 277));
    ExpectInside(page.picture);
    const QStringList texts = Texts(page.picture);
    EXPECT_TRUE(texts.contains(c.hour >= 0
                                   ? QStringLiteral("Kresba 1. 1. 1999, 11:10 UT – stanice 042 Ondřejov")
                                   : QStringLiteral("Kresba 1. 1. 1999, čas neznámý – stanice 042 Ondřejov")))
        << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.filter(QStringLiteral("mřížka pro 12:00 UT")).size(), c.hour < 0 ? 1 : 0);
    if (c.hour >= 0) {
      EXPECT_TRUE(texts.contains(
          QStringLiteral("P = +2,03°   B0 = -3,04°   L0 = 139,46°   Carringtonova otočka 1944")));
      for (const char *cell : {"-20,6", "161,3", "21,8", "J", "ano", "3", "Cso", "0,360", "-0,293"})
        EXPECT_TRUE(texts.contains(QLatin1String(cell))) << cell;
    }
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Ze skupin: g = 1, f = 3, r = 13, gc = 1, fc = 3, rc = 13, rS = 0, rJ = 13")));

    // The drawing fills a square under the title; the disk is centred in it at 1/1.15 of its half.
    EXPECT_NEAR(page.area.width(), page.area.height(), 1e-9);
    EXPECT_GE(page.area.width(), 150);
    const double radius = page.area.width() / 2 / 1.15;
    const Line *rim = nullptr;
    for (const Line &line : page.picture.lines)
      if (line.colour == 0xd21e1e) rim = &line;
    ASSERT_TRUE(rim);
    for (const QPointF &p : rim->points) {
      const QPointF d = p - page.area.center();
      EXPECT_NEAR(std::hypot(d.x(), d.y()), radius, 1e-6);
    }
    // The group's number stands beside its cross, r = 0.464 radii from the centre.
    const auto number = std::find_if(page.picture.texts.begin(), page.picture.texts.end(),
                                     [](const Text &t) { return t.text == QLatin1String("4") && t.bold; });
    ASSERT_NE(number, page.picture.texts.end());
    const QPointF offCentre = number->at - page.area.center();
    EXPECT_NEAR(std::hypot(offCentre.x(), offCentre.y()), 0.464 * radius, 0.04 * radius);

    if (c.scan) {
      // The scan's part around the disk, 1.15 radii each way, mapped onto the square.
      EXPECT_EQ(page.scanSource, QRectF(120, 320, 2760, 2760));
      EXPECT_EQ(page.scanTarget, page.area);
      EXPECT_TRUE(page.picture.boxes.empty());
    } else {
      EXPECT_TRUE(page.scanSource.isEmpty());
      ASSERT_EQ(page.picture.boxes.size(), size_t(1));
      EXPECT_EQ(page.picture.boxes[0].rect, page.area);
      EXPECT_TRUE(texts.contains(in.note));
    }
  }
}

// A disk near the scan's edge: only the scan's own pixels are taken, placed where they belong.
TEST(DrawingPicture, ScanCroppedAtItsEdge) {
  DrawingPageInput in = WorkedExample();
  in.scan = QSizeF(1000, 1000);
  in.drawing.disk = {400, 500, 400};
  const DrawingPage page = DrawingPageOf(in, QSizeF(190, 277));
  EXPECT_EQ(page.scanSource, QRectF(0, 40, 860, 920));
  const double scale = page.area.width() / 920;
  EXPECT_NEAR(page.scanTarget.left(), page.area.left() + 60 * scale, 1e-9);
  EXPECT_NEAR(page.scanTarget.width(), 860 * scale, 1e-9);
  EXPECT_NEAR(page.scanTarget.top(), page.area.top(), 1e-9);
}

// A part of the scan wider than the disk's square (the sheet's boxes beside it): the page shows
// all of it at one scale, as wide as the page, the disk smaller in proportion.
TEST(DrawingPicture, AWidePartOfTheSheetFitsThePage) {
  DrawingPageInput in = WorkedExample();
  in.scan = QSizeF(3000, 2000);
  in.drawing.disk = {1500, 1000, 800};
  in.part = QRectF(100, 80, 2800, 1840);
  const DrawingPage page = DrawingPageOf(in, QSizeF(190, 277));
  EXPECT_EQ(page.scanSource, in.part);
  EXPECT_NEAR(page.area.width(), 190, 1e-9);
  EXPECT_NEAR(page.area.height(), 1840 * 190 / 2800.0, 1e-9);
  EXPECT_EQ(page.scanTarget, page.area);
  ExpectInside(page.picture);
}

// A day of very many groups: every row still on the page, under a drawing of 100 units or more.
TEST(DrawingPicture, ManyGroupsStayOnThePage) {
  DrawingPageInput in = WorkedExample();
  for (int n = 2; n <= 80; ++n) {
    drawing::Group g = in.groups.front();
    g.number = n;
    g.x = -0.9 + n * 0.02;
    in.groups.push_back(g);
  }
  const DrawingPage page = DrawingPageOf(in, QSizeF(190, 277));
  ExpectInside(page.picture);
  EXPECT_GE(page.area.width(), 100);
  double lowest = 0;
  for (const Text &t : page.picture.texts) lowest = std::max(lowest, t.at.y() + t.size);
  EXPECT_LE(lowest, 277);
  EXPECT_TRUE(Texts(page.picture).contains(QStringLiteral("80")));
}
