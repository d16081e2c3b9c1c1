#include "drawing/Ephemeris.h"
#include "drawing/Angles.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

double Sin(double degrees) {
  return std::sin(degrees * kDegree);
}
double Cos(double degrees) {
  return std::cos(degrees * kDegree);
}
double Tan(double degrees) {
  return std::tan(degrees * kDegree);
}
double Degrees(double radians) {
  return radians / kDegree;
}
double Turn(double degrees) {
  const double turned = std::fmod(degrees, 360.0);
  return turned < 0 ? turned + 360 : turned;
}

// The Carrington longitude of the disk's centre as the Astronomical Almanac gives it: the
// Sun turned by the IAU's rotation elements (pole at α 286.13°, δ 63.87°, the prime meridian
// W = 84.176° + 14.1844° a day from J2000) at the moment the light left it, looked at from the
// Earth's direction with aberration. `longitude2000` is the Sun's geocentric longitude on the
// ecliptic of J2000 with aberration, `distance` in AU. Meeus's θ, a rotation of 360°/25.38 a
// day, drifts from these elements by 0.001° a year: 0.04° above the Almanac by 2013.
double CentralLongitude(double jde, double longitude2000, double distance) {
  const double eps = 23.4392911;  // the obliquity of J2000
  const double towardsEarth = longitude2000 + 180;
  const double x = Cos(towardsEarth), y = Sin(towardsEarth) * Cos(eps), z = Sin(towardsEarth) * Sin(eps);
  const double alpha = 286.13, delta = 63.87;
  // The Sun's axes: towards the node of its equator on the Earth's, 90° further, the pole.
  const double q[3] = {-Sin(alpha), Cos(alpha), 0};
  const double pole[3] = {Cos(delta) * Cos(alpha), Cos(delta) * Sin(alpha), Sin(delta)};
  const double across[3] = {pole[1] * q[2] - pole[2] * q[1], pole[2] * q[0] - pole[0] * q[2],
                            pole[0] * q[1] - pole[1] * q[0]};
  const double fromNode =
      Degrees(std::atan2(x * across[0] + y * across[1] + z * across[2], x * q[0] + y * q[1] + z * q[2]));
  const double lightTime = 499.004784 * distance / 86400;  // days
  const double w = 84.176 + 14.1844 * (jde - lightTime - 2451545.0);
  return Turn(fromNode - w);
}

}  // namespace

double DeltaT(double y) {
  if (y >= 2050 && y < 2150) return -20 + 32 * std::pow((y - 1820) / 100, 2) - 0.5628 * (2150 - y);
  if (y >= 2005 && y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  if (y >= 1986 && y < 2005) {
    const double t = y - 2000;
    return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y >= 1961 && y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y >= 1941 && y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y >= 1920 && y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y >= 1900 && y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y >= 1860 && y < 1900) {
    const double t = y - 1860;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

double JdeOf(const QDateTime &utc) {
  const QDateTime moment = utc.toUTC();
  const QDate date = moment.date();
  const double jd = double(date.toJulianDay()) - 0.5 + moment.time().msecsSinceStartOfDay() / 86400000.0;
  const double year = date.year() + (date.dayOfYear() - 0.5) / date.daysInYear();
  return jd + DeltaT(year) / 86400;
}

Ephemeris EphemerisAt(double jde) {
  const double t = (jde - 2451545.0) / 36525;
  // The Sun's true longitude (chapter 25).
  const double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
  const double m = 357.52911 + t * (35999.05029 - t * 0.0001537);
  const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
  const double c = (1.914602 - t * (0.004817 + t * 0.000014)) * Sin(m) +
                   (0.019993 - t * 0.000101) * Sin(2 * m) + 0.000289 * Sin(3 * m);
  const double trueLongitude = l0 + c;
  const double distance = 1.000001018 * (1 - e * e) / (1 + e * Cos(m + c));
  // Nutation and the obliquity (chapter 22, to 0.5").
  const double omega = 125.04452 - 1934.136261 * t;
  const double meanSun = 280.4665 + 36000.7698 * t, meanMoon = 218.3165 + 481267.8813 * t;
  const double dPsi =
      (-17.20 * Sin(omega) - 1.32 * Sin(2 * meanSun) - 0.23 * Sin(2 * meanMoon) + 0.21 * Sin(2 * omega)) /
      3600;
  const double dEps =
      (9.20 * Cos(omega) + 0.57 * Cos(2 * meanSun) + 0.10 * Cos(2 * meanMoon) - 0.09 * Cos(2 * omega)) / 3600;
  const double eps0 = 23 + 26.0 / 60 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 3600;
  const double eps = eps0 + dEps;
  // The physical ephemeris (chapter 29): λ with aberration, λ' with nutation too.
  const double inclination = 7.25;
  const double k = 73.6667 + 1.3958333 * (jde - 2396758) / 36525;
  const double lambda = trueLongitude - 20.4898 / 3600 / distance;
  const double lambdaNutated = lambda + dPsi;
  const double x = Degrees(std::atan(-Cos(lambdaNutated) * Tan(eps)));
  const double y = Degrees(std::atan(-Cos(lambda - k) * Tan(inclination)));
  Ephemeris ephemeris;
  ephemeris.p = x + y;
  ephemeris.b0 = Degrees(std::asin(Sin(lambda - k) * Sin(inclination)));
  ephemeris.l0 = CentralLongitude(jde, trueLongitude - 1.397 * t - 20.4898 / 3600 / distance, distance);
  ephemeris.radius = 959.63 / 3600 / distance;
  // The rotation whose start is the last before this moment.
  int rotation = int(std::floor((jde - 2398140.2270) / 27.2752316));
  while (CarringtonStart(rotation) > jde) --rotation;
  while (CarringtonStart(rotation + 1) <= jde) ++rotation;
  ephemeris.rotation = rotation;
  return ephemeris;
}

double CarringtonStart(int rotation) {
  const double m = 281.96 + 26.882476 * rotation;
  return 2398140.2270 + 27.2752316 * rotation + 0.1454 * Sin(m) - 0.0085 * Sin(2 * m) - 0.0141 * Cos(2 * m);
}

std::optional<Heliographic> PointOnDisk(const Ephemeris &at, double x, double y) {
  Heliographic point;
  point.r = std::hypot(x, y);
  if (!(point.r <= 1)) return std::nullopt;
  // Position angle from north through east; east is to the left (−X).
  const double theta = point.r > 0 ? Degrees(std::atan2(-x, y)) : 0;
  // The angle seen from the Earth, then from the Sun's centre.
  const double seen = point.r * at.radius;
  point.rho = Degrees(std::asin(std::min(1.0, Sin(seen) / Sin(at.radius)))) - seen;
  const double sinB = Sin(at.b0) * Cos(point.rho) + Cos(at.b0) * Sin(point.rho) * Cos(at.p - theta);
  point.b = Degrees(std::asin(std::clamp(sinB, -1.0, 1.0)));
  const double cosB = Cos(point.b);
  point.cmd =
      cosB > 0 ? Degrees(std::asin(std::clamp(Sin(point.rho) * Sin(at.p - theta) / cosB, -1.0, 1.0))) : 0;
  point.l = Turn(at.l0 + point.cmd);
  return point;
}

std::optional<QPointF> DiskPoint(const Ephemeris &at, double b, double cmd) {
  // On the Sun's own axes (west, north, towards the Earth), then turned by P on the sky.
  const double x = Cos(b) * Sin(cmd);
  const double y = Sin(b) * Cos(at.b0) - Cos(b) * Cos(cmd) * Sin(at.b0);
  const double z = Sin(b) * Sin(at.b0) + Cos(b) * Cos(cmd) * Cos(at.b0);
  if (z < 0) return std::nullopt;
  return QPointF(x * Cos(at.p) - y * Sin(at.p), x * Sin(at.p) + y * Cos(at.p));
}

}  // namespace drawing
