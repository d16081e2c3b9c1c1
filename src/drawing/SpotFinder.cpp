#include "drawing/SpotFinder.h"

#include "drawing/Angles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace drawing {

namespace {

// A connected mark of dark pixels.
struct Mark {
  int pixels = 0, darkest = 255;
  double sumX = 0, sumY = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

}  // namespace

std::vector<DrawnSpot> FindDrawnSpots(const GreyImage &scan, const DayDrawing &drawing) {
  std::vector<DrawnSpot> spots;
  const Circle &disk = drawing.disk;
  if (!scan.pixels || !(disk.r > 3)) return spots;
  const int x0 = std::max(0, int(std::floor(disk.x - disk.r))),
            y0 = std::max(0, int(std::floor(disk.y - disk.r)));
  const int x1 = std::min(scan.width - 1, int(std::ceil(disk.x + disk.r)));
  const int y1 = std::min(scan.height - 1, int(std::ceil(disk.y + disk.r)));
  if (x1 <= x0 || y1 <= y0) return spots;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  // The paper's grey inside the disk: nine tenths of it are no lighter.
  std::vector<int> histogram(256, 0);
  for (int y = y0; y <= y1; y += 2)
    for (int x = x0; x <= x1; x += 2) ++histogram[scan.at(x, y)];
  const int sampled = std::accumulate(histogram.begin(), histogram.end(), 0);
  int paper = 255;
  for (int seen = 0; paper > 0; --paper)
    if ((seen += histogram[size_t(paper)]) >= sampled / 10) break;
  // A mark is what is darker than 60 % of the paper; a spot's umbra reaches below half of it, which
  // handwriting (lighter, written with less pressure) and faculae (pale) do not.
  const int markGrey = int(0.6 * paper), umbraGrey = int(0.5 * paper);
  // The printed lines, left out: the rim (and the ticks outside it), the central zone's circle
  // and the E–W line, perpendicular to north through the centre.
  const double line = std::max(2.5, disk.r * 0.008);
  const double north = drawing.northAngle() * kDegree, sn = std::sin(north), cs = std::cos(north);
  const auto printed = [&](int x, int y) {
    const double dx = x - disk.x, dy = y - disk.y, d = std::hypot(dx, dy);
    return d > disk.r - 2 * line || std::abs(d - disk.r / 2) < line || std::abs(dx * sn - dy * cs) < line;
  };
  std::vector<std::uint8_t> seen(size_t(w) * h, 0);
  std::vector<QPoint> stack;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (seen[size_t(y - y0) * w + (x - x0)] || scan.at(x, y) >= markGrey || printed(x, y)) continue;
      // The mark through (x, y), eight neighbours each.
      Mark mark;
      mark.left = mark.right = x;
      mark.top = mark.bottom = y;
      stack.assign(1, QPoint(x, y));
      seen[size_t(y - y0) * w + (x - x0)] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int grey = scan.at(p.x(), p.y());
        ++mark.pixels;
        mark.darkest = std::min(mark.darkest, grey);
        mark.sumX += p.x();
        mark.sumY += p.y();
        mark.left = std::min(mark.left, p.x());
        mark.right = std::max(mark.right, p.x());
        mark.top = std::min(mark.top, p.y());
        mark.bottom = std::max(mark.bottom, p.y());
        for (int ny = std::max(y0, p.y() - 1); ny <= std::min(y1, p.y() + 1); ++ny)
          for (int nx = std::max(x0, p.x() - 1); nx <= std::min(x1, p.x() + 1); ++nx) {
            std::uint8_t &visited = seen[size_t(ny - y0) * w + (nx - x0)];
            if (visited || scan.at(nx, ny) >= markGrey || printed(nx, ny)) continue;
            visited = 1;
            stack.emplace_back(nx, ny);
          }
      }
      // A spot: dark enough, a few pixels at least, compact (a stroke of handwriting is long
      // and thin, its box mostly paper), and no larger than the largest spot a sheet shows.
      const int longer = std::max(mark.width(), mark.height()),
                shorter = std::min(mark.width(), mark.height());
      const double fill = double(mark.pixels) / (double(mark.width()) * mark.height());
      if (mark.darkest > umbraGrey || mark.pixels < 3) continue;
      if (longer > std::max(12.0, disk.r * 0.05) || longer > 2.5 * shorter + 2) continue;
      if (longer >= 6 && fill < 0.4) continue;
      DrawnSpot spot;
      spot.pixel = QPointF(mark.sumX / mark.pixels, mark.sumY / mark.pixels);
      spot.xy = ScanToDisk(drawing, spot.pixel);
      spot.area = mark.pixels;
      if (std::hypot(spot.xy.x(), spot.xy.y()) < 1) spots.push_back(spot);
    }
  return spots;
}

std::vector<ProposedGroup> GroupSpots(const std::vector<DrawnSpot> &spots, const Ephemeris &at,
                                      double diskRadius, double degrees) {
  // Where each spot lies on the Sun, as a unit vector of the Sun's own axes.
  struct OnSun {
    double x, y, z, cosRho;
    bool known;
  };
  std::vector<OnSun> onSun;
  for (const DrawnSpot &spot : spots) {
    const std::optional<Heliographic> h = PointOnDisk(at, spot.xy.x(), spot.xy.y());
    if (!h) {
      onSun.push_back({0, 0, 0, 1, false});
      continue;
    }
    const double b = h->b * kDegree, l = h->l * kDegree;
    onSun.push_back({std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b),
                     std::cos(h->rho * kDegree), true});
  }
  // Spots chained by neighbours closer than `degrees`: the groups are the chains.
  const double closest = std::cos(degrees * kDegree);
  std::vector<int> groupOf(spots.size(), -1);
  std::vector<ProposedGroup> groups;
  for (size_t first = 0; first < spots.size(); ++first) {
    if (groupOf[first] >= 0 || !onSun[first].known) continue;
    const int group = int(groups.size());
    groups.emplace_back();
    std::vector<size_t> chain{first};
    groupOf[first] = group;
    while (!chain.empty()) {
      const size_t i = chain.back();
      chain.pop_back();
      groups.back().spots.push_back(int(i));
      for (size_t j = 0; j < spots.size(); ++j) {
        if (groupOf[j] >= 0 || !onSun[j].known) continue;
        const double dot = onSun[i].x * onSun[j].x + onSun[i].y * onSun[j].y + onSun[i].z * onSun[j].z;
        if (dot > closest) {
          groupOf[j] = group;
          chain.push_back(j);
        }
      }
    }
  }
  for (ProposedGroup &group : groups) {
    std::sort(group.spots.begin(), group.spots.end());
    QPointF sum;
    double hemisphere = 0;
    for (const int i : group.spots) {
      sum += spots[size_t(i)].xy;
      hemisphere += spots[size_t(i)].area /
                    (2 * kPi * diskRadius * diskRadius * std::max(0.05, onSun[size_t(i)].cosRho));
    }
    group.xy = sum / double(group.spots.size());
    group.areaMsh = hemisphere * 1e6;
  }
  return groups;
}

std::vector<ProposedGroup> ProposalsBeside(const std::vector<ProposedGroup> &proposals,
                                           const std::vector<DrawnSpot> &spots,
                                           const std::vector<Group> &groups) {
  std::vector<ProposedGroup> left;
  for (const ProposedGroup &proposal : proposals) {
    bool made = false;
    for (const int spot : proposal.spots)
      for (const Group &group : groups)
        made |= std::hypot(spots[size_t(spot)].xy.x() - group.x, spots[size_t(spot)].xy.y() - group.y) <
                3 * kHitRadius;
    if (!made) left.push_back(proposal);
  }
  return left;
}

}  // namespace drawing
