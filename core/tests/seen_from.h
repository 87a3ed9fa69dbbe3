// What an observer at sea level sees of a body, by plain geometry: the
// observer's place on the WGS-84 ellipsoid taken from the body's geocentric
// position vector, and the difference measured against the geodetic
// vertical. Tests hold the altitude routines to it.
#pragma once

#include <cmath>

namespace mv::testing {

struct Seen {
  double alt = 0;   // altitude of the centre, radians
  double az = 0;    // azimuth from true north through east, radians 0..2 pi
  double dist = 0;  // distance from the observer, in the unit of km given
};

// A body at geocentric declination dec, Greenwich hour angle gha (radians)
// and distance km (kilometres), seen from geodetic latitude lat and
// longitude lon (radians, north and east positive).
inline Seen Seen_From(double lat, double lon, double dec, double gha, double km) {
  const double a = 6378.137, f = 1 / 298.257223563, e2 = f * (2 - f);
  const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
  // Earth-fixed axes: x to the Greenwich meridian, z to the north pole; a
  // body stands over longitude -GHA.
  const double obs[3] = {n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon),
                         n * (1 - e2) * std::sin(lat)};
  const double body[3] = {km * std::cos(dec) * std::cos(-gha), km * std::cos(dec) * std::sin(-gha),
                          km * std::sin(dec)};
  const double d[3] = {body[0] - obs[0], body[1] - obs[1], body[2] - obs[2]};
  const double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const double east[3] = {-std::sin(lon), std::cos(lon), 0};
  auto dot = [&](const double* u) { return d[0] * u[0] + d[1] * u[1] + d[2] * u[2]; };
  const double u = dot(up), nn = dot(north), e = dot(east);
  Seen s;
  s.alt = std::atan2(u, std::hypot(nn, e));
  s.az = std::atan2(e, nn);
  if (s.az < 0) s.az += 2 * 3.14159265358979323846;
  s.dist = std::sqrt(u * u + nn * nn + e * e);
  return s;
}

}  // namespace mv::testing
