#include "sights/computed_altitude.h"

#include <cmath>

#include "core/earth_figure.h"
#include "core/inverse_trig.h"
#include "platform/conventions.h"

namespace mv {

namespace {
constexpr double Solar_Parallax_Arcsec = 8.794;  // horizontal parallax at 1 AU
}  // namespace

Computed_Altitude Calc_Parallax_And_SD(std::int32_t body, const Body_Position& position,
                                       const Reduction_State& st) {
  Computed_Altitude r;
  const double dec = position.Dec;

  // Local hour angle; only a negative value is brought up.
  double lha = st.DRLong + position.GHA;
  if (lha < 0) lha += Two_Pi;
  r.LHA = lha;

  // Computed zenith distance of the centre.
  const double s = st.CosLat * std::cos(dec) * std::cos(lha) + st.SinLat * std::sin(dec);
  r.ZDc = static_cast<float>(ArcCos_Dbl(s));

  // Bearing from the meridian angle east of the meridian.
  const double t = Two_Pi - lha;
  const float num = static_cast<float>(std::sin(t));
  const float den = static_cast<float>(st.CosLat * std::tan(dec) - st.SinLat * std::cos(t));
  const float z = ATan2_Sng(num, den);
  r.Zn = static_cast<float>(Round_Even(z * Deg_Per_Rad, 5));

  double sd = 0;
  double pa = 0;
  const bool has_parallax = body >= 0 && body <= 8 && position.Distance > 0 && std::isfinite(position.Distance);
  if (has_parallax) {
    if (body <= 3) sd = static_cast<float>(Sight_Semi_Diameter[body] / position.Distance);
    const float rho = static_cast<float>(1.0 - static_cast<double>(st.SinLat) * st.SinLat / Earth_Inverse_Flattening);
    double h;
    if (body == 2 || body == 3) {
      h = Earth_Radius_Km / position.Distance;
      sd = sd * (1.0 + std::sin(static_cast<double>(st.ObsAlt)) * h * rho);
    } else {
      h = (Solar_Parallax_Arcsec / ArcSec_Per_Rad) / position.Distance;
    }
    const double p = rho * h;
    const double ratio = Earth_Polar_Radius_Km / Earth_Radius_Km;
    const float v = static_cast<float>(st.DRLat - std::atan(std::tan(static_cast<double>(st.DRLat)) / (ratio * ratio)));
    const float dv = static_cast<float>(v * std::cos(static_cast<double>(z)));
    pa = ArcSin_Var(std::cos(static_cast<double>(v)) * p * std::sin(st.ObsZD - sd - dv) / std::cos(static_cast<double>(dv)));
  }
  r.SD = static_cast<float>(sd);
  r.PA = pa;

  r.HcC = static_cast<float>((Half_Pi - r.ZDc) - sd - pa);

  float daz = std::fabs(r.Zn - st.ObsAz);
  if (daz > 180) daz = 360 - daz;
  r.dAz = daz;
  r.Intercept = r.HcC - st.ObsAlt;
  return r;
}

}  // namespace mv
