#pragma once
// Finding the drawn disk on a scan or a photo of the sheet: the pencil circle's centre and
// radius, in the scan's pixels. The scan comes as 8-bit grey levels (0 black); a least-squares
// circle through points is here too, for the points a user clicks on the rim. Nothing here
// throws.

#include <QPointF>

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

// The largest pencil circle of the scan whose centre lies on it and whose radius is between a
// sixth and three fifths of its shorter side; nothing when no circle has dark pencil along most
// of its rim. The result is refined on the full scan to the middle of the line.
std::optional<Circle> FindDisk(const GreyImage &scan);

}  // namespace drawing
