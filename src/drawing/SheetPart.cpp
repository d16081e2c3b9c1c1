#include "drawing/SheetPart.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace drawing {

namespace {

// A connected dark mark of the reduced scan, in the scan's pixels.
struct Mark {
  QRectF box;
  bool atEdge = false;  // it touches the scan's edge
};

}  // namespace

QRectF SheetPart(const GreyImage &scan, const Circle &disk, double growth) {
  if (!scan.pixels || scan.width < 1 || scan.height < 1 || !(disk.r > 1)) return {};
  const QRectF whole(0, 0, scan.width, scan.height);
  const double half = 1.15 * disk.r;
  QRectF part = QRectF(disk.x - half, disk.y - half, 2 * half, 2 * half).intersected(whole);
  if (part.isEmpty()) return {};
  // The scan reduced to blocks of about a quarter of a percent of the radius, each as dark as its
  // darkest pixel, so that a printed line of one pixel stays connected.
  const int block = std::max(1, int(disk.r / 250));
  const int w = (scan.width + block - 1) / block, h = (scan.height + block - 1) / block;
  std::vector<std::uint8_t> reduced(size_t(w) * h, 255);
  for (int y = 0; y < scan.height; ++y)
    for (int x = 0; x < scan.width; ++x) {
      std::uint8_t &b = reduced[size_t(y / block) * w + size_t(x / block)];
      b = std::min(b, scan.at(x, y));
    }
  // The paper's grey: nine tenths of the blocks are no lighter; a mark is darker than 60 % of it.
  std::vector<int> histogram(256, 0);
  for (const std::uint8_t v : reduced) ++histogram[v];
  int paper = 255;
  for (int lighter = 0; paper > 0; --paper)
    if ((lighter += histogram[size_t(paper)]) >= int(reduced.size() / 10)) break;
  const int dark = int(0.6 * paper);
  std::vector<Mark> marks;
  std::vector<std::uint8_t> seen(reduced.size(), 0);
  std::vector<int> stack;
  for (int start = 0; start < int(reduced.size()); ++start) {
    if (seen[size_t(start)] || reduced[size_t(start)] >= dark) continue;
    int left = w, top = h, right = -1, bottom = -1;
    bool atEdge = false;
    seen[size_t(start)] = 1;
    stack.assign(1, start);
    while (!stack.empty()) {
      const int i = stack.back(), x = i % w, y = i / w;
      stack.pop_back();
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      atEdge |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const int j = ny * w + nx;
          if (seen[size_t(j)] || reduced[size_t(j)] >= dark) continue;
          seen[size_t(j)] = 1;
          stack.push_back(j);
        }
    }
    marks.push_back({QRectF(left * block, top * block, (right - left + 1) * block, (bottom - top + 1) * block)
                         .intersected(whole),
                     atEdge});
  }
  // Marks the part cuts: taken in whole while it stays small enough, else left out whole.
  const double longest = growth * 2 * half, ticks = 1.06 * disk.r;
  bool changed = true;
  for (int round = 0; changed && round < 50; ++round) {  // a mark let in may cross one left out
    changed = false;
    for (const Mark &mark : marks) {
      if (mark.atEdge || !part.intersects(mark.box) || part.contains(mark.box)) continue;
      const QRectF grown = part.united(mark.box);
      // Left out: the side it crosses moved in to it, if that keeps the disk and its ticks.
      QRectF in = part;
      if (mark.box.left() < part.left() && mark.box.right() < disk.x - ticks)
        in.setLeft(std::max(part.left(), mark.box.right()));
      else if (mark.box.right() > part.right() && mark.box.left() > disk.x + ticks)
        in.setRight(std::min(part.right(), mark.box.left()));
      else if (mark.box.top() < part.top() && mark.box.bottom() < disk.y - ticks)
        in.setTop(std::max(part.top(), mark.box.bottom()));
      else if (mark.box.bottom() > part.bottom() && mark.box.top() > disk.y + ticks)
        in.setBottom(std::min(part.bottom(), mark.box.top()));
      if (in == part || std::max(grown.width(), grown.height()) <= longest) in = grown;
      if (in != part) {
        part = in;
        changed = true;
      }
    }
  }
  return part;
}

}  // namespace drawing
