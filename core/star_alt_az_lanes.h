// Star_H0_Z0 of alt_az.cpp, written once for V a double or a vector of
// four, and read once for each kind of lane by that file (see
// theory/each_lane.h).

namespace MV_LANES {

// A star's geocentric altitude and azimuth (h0 and z0 of Calc_Body_Alt_Az)
// with the quick functions; V a double or four.
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline void Star_H0_Z0(double sin_lat, double cos_lat, double lon, V dec, V gha,
                                                               V& h0, V& z0) {
  using namespace fast_trig;
  using namespace fast_trig::MV_LANES;
  V lha = lon + gha;
  lha = Select(lha < 0.0, lha + Two_Pi, lha);
  V sin_dec, cos_dec, sin_lha, cos_lha, sin_t, cos_t;
  Sin_Cos(dec, sin_dec, cos_dec);
  Sin_Cos(lha, sin_lha, cos_lha);
  Sin_Cos(Two_Pi - lha, sin_t, cos_t);
  h0 = Arc_Sine(cos_dec * cos_lat * cos_lha + sin_dec * sin_lat);
  z0 = Angle_Sng(Round_To_Float(sin_t), Round_To_Float((sin_dec / cos_dec) * cos_lat - cos_t * sin_lat));
}

}  // namespace MV_LANES
