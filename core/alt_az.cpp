#include "core/alt_az.h"

#include <cmath>

#include "core/earth_figure.h"
#include "core/fast_trig.h"
#include "core/inverse_trig.h"
#include "core/observer_corrections.h"
#include "core/refraction.h"
#include "platform/conventions.h"

namespace mv {

namespace {

constexpr double Solar_Parallax_ArcSec = 8.794;  // at 1 AU

// Semi-diameter at unit distance of bodies 0..11: radians at 1 AU, except
// the Moon's, which is its radius in km. The upper limbs carry a minus sign.
float Semi_Diameter_Constant(std::int32_t body) {
  auto arcsec = [](double s) { return static_cast<float>(s / ArcSec_Per_Rad); };
  switch (body) {
    case 0: return arcsec(-959.63);
    case 1: return arcsec(959.63);
    case 2: return -1737.92808633851f;
    case 3: return 1737.92808633851f;
    case 4: return arcsec(3.34);
    case 5: return arcsec(8.41);
    case 6: return arcsec(4.68);
    case 7: return arcsec(93.0);
    case 8: return arcsec(73.85);
    case 9: return arcsec(35.02);  // Neptune
    case 10: return arcsec(33.50);  // Uranus
    case 11: return arcsec(2.07);
    default: return 0;
  }
}

// The last steps of every altitude: refraction (above -1 degree), dip and
// index error added to h2 (= h0 - SD - parallax), the results as floats.
Body_Alt_Az With_Refraction(double h0, double h2, double z, float sd, const Observer_Corrections& observer) {
  float refr = 0;
  if (-1 / Deg_Per_Rad < h2) refr = Refraction_From_True_Alt(h2, observer);
  const double hs = refr + h2 + observer.Horizon_Dip + observer.Index_Error;
  Body_Alt_Az r;
  r.TrueAlt = static_cast<float>(h0);
  r.SextAlt = static_cast<float>(hs);
  r.Az = static_cast<float>(z);
  r.SD = sd;
  r.TC = static_cast<float>(h0 - hs);
  r.Refr = refr;
  return r;
}

// Below this size a horizontal distance from the zenith is treated as none
// (about 0.02" of arc).
constexpr double Tiny = 1e-7;

}  // namespace

Body_Alt_Az Calc_Body_Alt_Az(std::int32_t body, float lat, float lon, const Body_Position& position,
                             const Observer_Corrections& observer) {
  Alt_Az_Steps steps;
  return Calc_Body_Alt_Az(body, lat, lon, position, observer, steps);
}

Body_Alt_Az Calc_Body_Alt_Az(std::int32_t body, float lat_f, float lon, const Body_Position& position,
                             const Observer_Corrections& observer, Alt_Az_Steps& steps) {
  steps = Alt_Az_Steps{};
  const double lat = lat_f;  // the trigonometry runs in double
  const double dec = position.Dec;
  const double dist = position.Distance;
  double lha = static_cast<double>(lon) + position.GHA;
  if (lha < 0) lha += Two_Pi;

  const double h0 = ArcSin_Var(std::cos(dec) * std::cos(lat) * std::cos(lha) + std::sin(dec) * std::sin(lat));
  const double t = Two_Pi - lha;
  const float z0 = ATan2_Sng(static_cast<float>(std::sin(t)),
                             static_cast<float>(std::tan(dec) * std::cos(lat) - std::cos(t) * std::sin(lat)));

  const double z0d = z0;
  steps.H0 = h0;
  steps.Z0 = z0;
  float sd = 0;
  double limb_sd = 0;  // what the altitude loses to the semi-diameter
  double parallax = 0;
  double z = z0;
  const bool has_distance = std::isfinite(dist) && dist > 0;
  if (body < First_Star && has_distance) {
    sd = body < 0 ? 0.0f : static_cast<float>(Semi_Diameter_Constant(body) / dist);
    const float rho = static_cast<float>(1 - std::sin(lat) * std::sin(lat) / Earth_Inverse_Flattening);
    const bool moon = body == Body_Moon_Upper || body == Body_Moon_Lower;
    double hp;
    if (moon) {
      hp = rho * Earth_Radius_Km / dist;
      sd = static_cast<float>(sd * (1 + std::sin(h0) * hp));  // augmentation
    } else {
      hp = rho * Solar_Parallax_ArcSec / dist / ArcSec_Per_Rad;
    }
    steps.HP = hp;
    // The point whose parallax is taken. For the Moon it is her centre: the
    // augmentation already put into her semi-diameter is the part of the
    // parallax by which the limb differs from the centre, and the limb's own
    // parallax would count it a second time. For the Sun the semi-diameter
    // stays plain and the limb's parallax carries its (minute) augmentation.
    // A planet is seen as a point: the sextant brings its centre to the
    // horizon, so its altitude is the centre's and its semi-diameter is
    // only reported.
    if (body <= Body_Moon_Lower) limb_sd = sd;
    const double h1 = moon ? h0 : h0 - limb_sd;
    constexpr double axis_ratio_sq = (Earth_Polar_Radius_Km / Earth_Radius_Km) * (Earth_Polar_Radius_Km / Earth_Radius_Km);
    // lat - atan(tan lat / (b/a)^2), written with the full-circle arctangent
    // so that it stays near 0 at the poles: a latitude of 90 degrees held as
    // a float lies a hair beyond pi/2, where tan changes sign and the plain
    // arctangent would give v = pi.
    const float v = static_cast<float>(lat - std::atan2(std::sin(lat), std::cos(lat) * axis_ratio_sq));
    steps.v = v;
    const double vd = v;

    // The point seen from the observer: its direction from the Earth's
    // centre, less the observer's place in units of its distance (hp along
    // the observer's geocentric radius, which leans v from the vertical
    // towards the equator), in the observer's north, east and up. Taken as
    // a vector, the parallax in altitude and in azimuth hold exactly at
    // every altitude, up to the zenith.
    const double north = std::cos(h1) * std::cos(z0d) - hp * std::sin(vd);
    const double east = std::cos(h1) * std::sin(z0d);
    const double up = std::sin(h1) - hp * std::cos(vd);
    // A limb point carried past the zenith or the nadir (a limb within its
    // semi-diameter of either) is measured on along the same vertical.
    const double side = std::fabs(h1) > Half_Pi ? -1.0 : 1.0;
    const double horizontal = std::hypot(north, east);
    parallax = h1 - std::atan2(up, side * horizontal);
    // At the zenith seen from the observer the azimuth has no meaning to move.
    if (horizontal > Tiny) {
      const auto dz = static_cast<float>(std::remainder(std::atan2(side * east, side * north) - z0d, Two_Pi));
      z = z0 + dz;
      steps.dZ = dz;
    }
  }

  const double h2 = h0 - limb_sd - parallax;
  steps.P = parallax;
  steps.H2 = h2;
  return With_Refraction(h0, h2, z, sd, observer);
}

namespace {

#define MV_LANES_FILE "core/star_alt_az_lanes.h"
#include "theory/each_lane.h"

// The rest of Calc_Body_Alt_Az for a star: no semi-diameter or parallax,
// so h2 is h0.
Body_Alt_Az Star_Result(double h0, double z0, const Observer_Corrections& observer) {
  return With_Refraction(h0, h0, z0, 0.0F, observer);
}

#ifdef MV_FAST_TRIG_AVX2
[[gnu::target("avx2")]] std::size_t Star_Alt_Az_Four_At_A_Time(double sin_lat, double cos_lat, double lon,
                                                              std::size_t count, const double* dec, const double* gha,
                                                              const Observer_Corrections& observer, Body_Alt_Az* out) {
  using fast_trig::V4d;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const V4d d{dec[i], dec[i + 1], dec[i + 2], dec[i + 3]};
    const V4d g{gha[i], gha[i + 1], gha[i + 2], gha[i + 3]};
    V4d h0, z0;
    avx2::Star_H0_Z0(sin_lat, cos_lat, lon, d, g, h0, z0);
    for (int k = 0; k < 4; ++k) out[i + static_cast<std::size_t>(k)] = Star_Result(h0[k], z0[k], observer);
  }
  return i;
}
#endif

}  // namespace

void Calc_Star_Alt_Az(float lat_f, float lon, std::size_t count, const double* dec, const double* gha,
                      const Observer_Corrections& observer, Body_Alt_Az* out) {
  const double lat = lat_f;
  const double sin_lat = std::sin(lat), cos_lat = std::cos(lat);
  std::size_t i = 0;
#ifdef MV_FAST_TRIG_AVX2
  if (fast_trig::Use_Avx2()) i = Star_Alt_Az_Four_At_A_Time(sin_lat, cos_lat, lon, count, dec, gha, observer, out);
#endif
  for (; i < count; ++i) {
    double h0 = 0, z0 = 0;
    plain::Star_H0_Z0(sin_lat, cos_lat, lon, dec[i], gha[i], h0, z0);
    out[i] = Star_Result(h0, z0, observer);
  }
}

}  // namespace mv
