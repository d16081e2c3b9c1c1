"""The steps of protocol --scan after the disk is known, written with scikit-image, the peer
of the --scan benchmark: the scan read as grey, thresholded at half the paper's grey inside the
disk, its connected components labelled and measured, the compact ones kept as spots, and the
spots chained into groups by distance. Prints the number of spots and groups.
Usage: scan_reference.py SCAN.jpg X Y R"""
import sys

import numpy
from skimage import io, measure

scan, cx, cy, r = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
grey = io.imread(scan, as_gray=True)
if grey.dtype != numpy.uint8:
    grey = (grey * 255).astype(numpy.uint8)
y0, y1 = int(max(0, cy - r)), int(min(grey.shape[0], cy + r + 1))
x0, x1 = int(max(0, cx - r)), int(min(grey.shape[1], cx + r + 1))
disk = grey[y0:y1, x0:x1]
yy, xx = numpy.mgrid[y0:y1, x0:x1]
inside = (xx - cx) ** 2 + (yy - cy) ** 2 < (0.97 * r) ** 2
paper = numpy.percentile(disk[inside], 90)
labels = measure.label((disk < 0.6 * paper) & inside, connectivity=2)
spots = []
for region in measure.regionprops(labels, intensity_image=disk):
    height, width = region.bbox[2] - region.bbox[0], region.bbox[3] - region.bbox[1]
    if region.intensity_min > 0.5 * paper or region.area < 3 or max(height, width) > 2.5 * min(height, width) + 2:
        continue
    spots.append(region.centroid)
# Spots chained by neighbours closer than a tenth of the radius (about 10 degrees at the centre).
group = list(range(len(spots)))
def root(i):
    while group[i] != i:
        group[i] = group[group[i]]
        i = group[i]
    return i
points = numpy.array(spots).reshape(-1, 2)
for i in range(len(points)):
    near = numpy.nonzero(numpy.hypot(*(points - points[i]).T) < 0.1 * r)[0]
    for j in near:
        group[root(j)] = root(i)
print(len(spots), len({root(i) for i in range(len(spots))}))
