#pragma once
// The Sun's orientation as drawn at a moment: the position angle P of its axis, the
// heliographic latitude B0 and Carrington longitude L0 of the disk's centre, the
// Carrington rotation in progress and the apparent radius (Meeus, Astronomical Algorithms,
// chapters 22, 25 and 29: the Sun's apparent longitude with nutation, TT = UT + ΔT; L0 from
// the IAU's rotation elements with the light's time, as the Astronomical Almanac gives it);
// and a point of a drawing as heliographic coordinates. Nothing here throws.

#include <QDateTime>
#include <QPointF>

#include <optional>

namespace drawing {

struct Ephemeris {
  double p = 0, b0 = 0, l0 = 0;  // degrees; L0 in [0, 360)
  int rotation = 0;              // the Carrington rotation in progress
  double radius = 0;             // the apparent semi-diameter, degrees
};

// ΔT = TT − UT in seconds for a year with its fraction (the polynomials of Espenak and
// Meeus for 1860 to 2150, a parabola outside).
double DeltaT(double year);

// The Julian ephemeris day (TT) of a moment in UT.
double JdeOf(const QDateTime &utc);

Ephemeris EphemerisAt(double jde);
inline Ephemeris EphemerisAt(const QDateTime &utc) {
  return EphemerisAt(JdeOf(utc));
}

// The JDE at which Carrington rotation `rotation` begins.
double CarringtonStart(int rotation);

// A point of the drawing: X towards celestial west, Y towards celestial north, in units of
// the disk's radius, the centre at (0, 0).
struct Heliographic {
  double b = 0, l = 0, cmd = 0;  // latitude, Carrington longitude [0, 360), distance from
                                 // the central meridian (west positive), degrees
  double rho = 0;                // the heliocentric angle from the disk's centre, degrees
  double r = 0;                  // the distance from the centre in disk radii
  bool north() const { return b >= 0; }
  // Within half the disk's radius of its centre.
  bool central() const { return r <= 0.5; }
};

// Nothing for a point off the disk (r > 1).
std::optional<Heliographic> PointOnDisk(const Ephemeris &at, double x, double y);

// Where the heliographic latitude `b` and distance from the central meridian `cmd` (degrees)
// appear on the drawing, as X and Y in disk radii (the Sun seen from afar); nothing on the far
// side. For the grid drawn over a scan.
std::optional<QPointF> DiskPoint(const Ephemeris &at, double b, double cmd);

}  // namespace drawing
