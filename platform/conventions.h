// Conventions every part of Marivane keeps: 16-bit Booleans, ties-to-even
// rounding, and the angle constants. Plain C++, no toolkit: the computation
// libraries include this too.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace mv {

// Booleans kept in globals, records and files are 16 bits wide with
// True = -1 and False = 0; any non-zero value reads as True.
using VBool = std::int16_t;
inline constexpr VBool VB_TRUE = -1;
inline constexpr VBool VB_FALSE = 0;
constexpr VBool To_VB(bool b) { return b ? VB_TRUE : VB_FALSE; }
constexpr bool Is_True(VBool v) { return v != 0; }

// Every conversion of a real to a whole number sends ties to the even
// value (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). Stored plan values and layout sizes
// depend on it, so nothing may use std::round for these.
inline double Round_Even(double x) { return std::nearbyint(x); }

// Rounds to a number of decimals, ties to the even digit.
inline double Round_Even(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  double scale = std::pow(10.0, decimals);
  double y = x * scale;
  if (!std::isfinite(y)) return x;
  return std::nearbyint(y) / scale;
}

// Whole-number conversions with ties to even, saturating instead of
// overflowing (a non-finite value gives 0).
inline std::int32_t To_Long(double x) {
  if (!std::isfinite(x)) return 0;
  double r = std::nearbyint(x);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}
inline std::int16_t To_Int(double x) {
  std::int32_t v = To_Long(x);
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<std::int16_t>(v);
}

// Angles are radians inside every computation.
inline constexpr double Deg_Per_Rad = 57.2957795130823;
inline constexpr double ArcMin_Per_Rad = 3437.74677078494;
inline constexpr double ArcSec_Per_Rad = 206264.806247096;
inline constexpr double Two_Pi = 6.28318530717959;
inline constexpr double Pi = 3.14159265358979;
// A quarter turn as the computations write it. Its last digit lies above
// the true value (1.5707963267948966), so a declination or latitude of
// exactly a quarter turn never falls outside a band that ends here.
inline constexpr double Half_Pi = 1.5707963267949;
// Three quarters of a turn, as the full-circle arctangents write it.
inline constexpr double Three_Half_Pi = 4.71238898038469;
// The nearest double to a quarter turn, for drawn geometry (the star
// atlas's chart scales), where a point on the equator must land on the
// pixel half the radius names and Half_Pi's last digit would move it.
inline constexpr double Half_Pi_Exact = std::numbers::pi / 2;

}  // namespace mv
