// The Earth's figure as every reduction takes it: the equatorial radius
// (WGS-84), the polar radius and the flattening to the figures the parallax,
// the observer's distance from the centre and the angle of the vertical are
// worked with.
#pragma once

namespace mv {

// Equatorial radius, km: the Moon's horizontal parallax is asin of this over
// her distance.
inline constexpr double Earth_Radius_Km = 6378.137;
// Polar radius, km.
inline constexpr double Earth_Polar_Radius_Km = 6356.755;
// 1 / flattening: the observer stands 1 - sin^2(lat) / this equatorial
// radii from the centre, to first order.
inline constexpr double Earth_Inverse_Flattening = 298.25722;

}  // namespace mv
