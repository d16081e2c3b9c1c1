#pragma once
// Checks shared by the tests of the core's pictures.

#include "plot/Picture.h"

#include <gtest/gtest.h>

namespace plot {

// Every item of the picture lies inside it, text by its estimated width.
inline void ExpectInside(const Picture &picture) {
  const QRectF page(0, 0, picture.width, picture.height);
  for (const Box &box : picture.boxes)
    EXPECT_TRUE(page.contains(box.rect)) << box.rect.x() << "," << box.rect.y();
  for (const Line &line : picture.lines)
    for (const QPointF &p : line.points) EXPECT_TRUE(page.contains(p)) << p.x() << "," << p.y();
  for (const Marker &marker : picture.markers) EXPECT_TRUE(page.contains(marker.at));
  for (const Text &text : picture.texts) {
    const double width = TextWidth(text.text, text.size);
    const double left = text.h == HAlign::Left     ? text.at.x()
                        : text.h == HAlign::Centre ? text.at.x() - width / 2
                                                   : text.at.x() - width;
    if (text.upright) continue;
    EXPECT_GE(left, 0) << text.text.toStdString();
    EXPECT_LE(left + width, picture.width) << text.text.toStdString();
  }
}

}  // namespace plot
