#pragma once
// The part of a scanned sheet a page of the booklet shows: the disk with its ticks and the
// sheet's own letters, and no mark of the sheet cut in half. Nothing here throws.

#include "drawing/DiskFit.h"

#include <QRectF>

namespace drawing {

// The square of 1.15 radii about the disk, grown to hold whole every mark it would cut (a
// printed letter, a box with the observer's totals, a note) while its longer side stays within
// `growth` times the square's, so that the disk keeps most of its size on the page. A mark that
// would make it larger is left out whole instead, the side it crosses moved in to it, where that
// keeps the disk and its ticks; where it would not, the mark is taken whole all the same. What
// touches the scan's edge (a scanner's black strip) is not a mark of the sheet. Within the scan;
// empty for a scan or disk without pixels.
QRectF SheetPart(const GreyImage &scan, const Circle &disk, double growth = 1.5);

}  // namespace drawing
