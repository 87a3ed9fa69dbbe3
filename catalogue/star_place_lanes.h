// The apparent place of star_apparent_place.cpp, written once for V a
// double or a vector of four, and read once for each kind of lane by that
// file (see theory/each_lane.h).

namespace MV_LANES {

using fast_trig::MV_LANES::Angle_Sng;
using fast_trig::MV_LANES::Arc_Sine;
using fast_trig::MV_LANES::Turn_By_Small;

// The sine and cosine of the arc sine of x: x itself and sqrt(1 - x^2),
// the root Arc_Sine takes; at a pole (|x| >= 1, where Arc_Sine gives the
// program's pi/2) or for a NaN, the full sine and cosine of Arc_Sine(x).
// Each value is decided on its own, as when it comes alone.
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline void Sin_Cos_Of_Arc_Sine(V x, V& s, V& c) {
  s = x;
  c = fast_trig::Sqrt(1.0 - x * x);
  const auto at_pole = !(fast_trig::Abs(x) < 1.0);
  if (fast_trig::Any(at_pole)) {
    V s_full, c_full;
    Sin_Cos(Arc_Sine(x), s_full, c_full);
    s = Select(at_pole, s_full, s);
    c = Select(at_pole, c_full, c);
  }
}

// sin and cos of a + d from those of a; a large turn (near an ecliptic
// pole) takes the full sine and cosine of the sum, sum() = a + d.
template <typename V, typename Sum>
[[gnu::always_inline]] MV_LANES_TARGET inline void Sin_Cos_Turned(V sin_a, V cos_a, V d, Sum sum, V& s, V& c) {
  Turn_By_Small(sin_a, cos_a, d, s, c);
  const auto large = !(fast_trig::Abs(d) <= fast_trig::Small_Turn_Limit);
  if (fast_trig::Any(large)) {
    V s_full, c_full;
    Sin_Cos(sum(), s_full, c_full);
    s = Select(large, s_full, s);
    c = Select(large, c_full, c);
  }
}

// The J2000 place of date (radians; V a double or four of them) to the
// apparent place, with the date quantities q. The steps and their float
// roundings are those of the plain formulas; the sines, cosines and arc
// tangents come from core/fast_trig.h, and where a sine or cosine follows
// from one already known (an arc sine's argument, a difference with the
// Sun's longitude, a turn by the aberration's fraction of an arc-minute)
// it is taken from there, to within a few units of 1e-16.
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline void Place_Of_Date(V alpha, V delta, const Date_Quantities& q, V& ra,
                                                                  V& dec) {
  // J2000 ecliptic coordinates.
  V sin_a, cos_a, sin_d, cos_d;
  Sin_Cos(alpha, sin_a, cos_a);
  Sin_Cos(delta, sin_d, cos_d);
  const V lambda0 =
      Angle_Sng(Round_To_Float(sin_a * Cos_Eps_J2000 + (sin_d / cos_d) * Sin_Eps_J2000), Round_To_Float(cos_a));
  // The ecliptic latitude beta0 is the arc sine of u; only its sine and
  // cosine are wanted.
  const V u = sin_d * Cos_Eps_J2000 - cos_d * Sin_Eps_J2000 * sin_a;

  // Precession to the ecliptic and equinox of date.
  V sin_b0, cos_b0, sin_pl, cos_pl;
  Sin_Cos_Of_Arc_Sine(u, sin_b0, cos_b0);
  Sin_Cos(q.pi_axis - lambda0, sin_pl, cos_pl);
  const V a = q.cos_eta * cos_b0 * sin_pl - q.sin_eta * sin_b0;
  const V b = cos_b0 * cos_pl;
  const V c = q.cos_eta * sin_b0 + q.sin_eta * cos_b0 * sin_pl;
  V lambda = q.p_precession + q.pi_axis - Angle_Sng(Round_To_Float(a), Round_To_Float(b));
  // The latitude of date is the arc sine of c, wanted again only through
  // its sine and cosine.

  // Nutation in longitude (the nutation in obliquity is in the true obliquity).
  lambda += q.nutation_longitude;

  // Annual aberration, arcseconds. At an ecliptic pole the longitude has no
  // meaning and takes no correction.
  const double k = Aberration_Constant_ArcSec, e = q.eccentricity;
  V sin_beta, cos_beta, sin_l, cos_l;
  Sin_Cos_Of_Arc_Sine(c, sin_beta, cos_beta);
  Sin_Cos(lambda, sin_l, cos_l);
  const V cos_sl = q.cos_sun * cos_l + q.sin_sun * sin_l;  // cos(sun - lambda)
  const V sin_sl = q.sin_sun * cos_l - q.cos_sun * sin_l;
  const V cos_pe = q.cos_perihelion * cos_l + q.sin_perihelion * sin_l;
  const V sin_pe = q.sin_perihelion * cos_l - q.cos_perihelion * sin_l;
  const auto off_pole = cos_beta != 0.0;
  const V d_lambda = Select(off_pole, ((-k * cos_sl + e * k * cos_pe) / cos_beta) / ArcSec_Per_Rad, V{});
  const V d_beta = Select(off_pole, (-k * sin_beta * (sin_sl - e * sin_pe)) / ArcSec_Per_Rad, V{});

  // Back to the true equator of date. The sums are inlined like every
  // other helper here: a call that returns four doubles from a function
  // without AVX2 into one with it (as when nothing is inlined) would pass
  // them differently on the two sides.
  V sin_b, cos_b;
  Sin_Cos_Turned(
      sin_l, cos_l, d_lambda, [&]() __attribute__((always_inline)) MV_LANES_TARGET { return lambda + d_lambda; }, sin_l,
      cos_l);
  Sin_Cos_Turned(
      sin_beta, cos_beta, d_beta, [&]() __attribute__((always_inline)) MV_LANES_TARGET { return Arc_Sine(c) + d_beta; },
      sin_b, cos_b);
  ra = Angle_Sng(Round_To_Float(sin_l * q.cos_eps - (sin_b / cos_b) * q.sin_eps), Round_To_Float(cos_l));
  dec = Arc_Sine(sin_b * q.cos_eps + cos_b * q.sin_eps * sin_l);
}

}  // namespace MV_LANES
