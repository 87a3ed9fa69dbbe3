// What the magnetic variation tests ask the library and read back: a
// moment and a place in the units people write them, and the dip as a
// signed angle.
#pragma once

#include "magvar/records.h"

namespace mv::magvar_testing {

inline constexpr double Deg = 57.29577951308232;  // degrees per radian

// t in days from J2000.0, latitude and longitude in degrees (north, east).
inline MagPrimer Primer(double t, double lat_deg, double lon_deg) {
  MagPrimer p;
  p.t = t;
  p.Lat = static_cast<float>(lat_deg / Deg);
  p.Longt = static_cast<float>(lon_deg / Deg);
  return p;
}

// Inclination in degrees, signed (the record holds 2 pi - |I| for upward).
inline double Signed_Dip_Deg(const MagData& d) {
  const double dip = d.Dip * Deg;
  return dip > 180.0 ? dip - 360.0 : dip;
}

}  // namespace mv::magvar_testing
