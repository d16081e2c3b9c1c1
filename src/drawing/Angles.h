#pragma once
// π and the degree, for the drawing's geometry (M_PI is no standard C++).

namespace drawing {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegree = kPi / 180;

}  // namespace drawing
