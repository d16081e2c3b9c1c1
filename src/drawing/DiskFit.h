#pragma once
// Finding the drawn disk on a scan or a photo of the sheet: the pencil circle's centre and
// radius, in the scan's pixels. The scan comes as 8-bit grey levels (0 black); a least-squares
// circle through points is here too, for the points a user clicks on the rim. Nothing here
// throws.

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace drawing {

struct Circle {
  double x = 0, y = 0, r = 0;
};

// The circle nearest to the points in the least-squares sense of Kåsa (the algebraic
// distance), computed about their mean; nothing for fewer than three points or points on a
// line.
std::optional<Circle> FitCircle(const std::vector<QPointF> &points);

// A grey image: `stride` bytes from one row to the next.
struct GreyImage {
  const std::uint8_t *pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;
  std::uint8_t at(int x, int y) const { return pixels[qsizetype(y) * stride + x]; }
};

// The disk found on a scan, and whether it may be the wrong circle.
struct FoundDisk {
  Circle circle;
  double support = 0;  // the share of its rim drawn as a thin dark line on paper
  QString doubt;       // Czech, why the circle may be wrong ("jen 41 % okraje je nakresleno"); empty: sure
};

// The largest pencil circle of the scan whose centre lies on it and whose radius is between a
// sixth and three fifths of its shorter side, drawn as a thin dark line with paper inside it:
// a dark area (a scanner's black strip, a shadow) is no pencil, and a circle whose inside is
// not mostly paper is never taken. Nothing when no circle has such a line along most of its
// rim. The result is refined on the full scan to the middle of the line; it is doubtful when
// little of its rim could be followed, or when another circle elsewhere is nearly as good.
std::optional<FoundDisk> FindDisk(const GreyImage &scan);

}  // namespace drawing
