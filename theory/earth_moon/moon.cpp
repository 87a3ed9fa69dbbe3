// cMoon: the Moon by ELP 2000-85 in its published truncated form.

#include <cmath>

#include "theory/earth_moon/earth_moon.h"
#include "theory/cosine_sum.h"
#include "theory/earth_moon/series.h"

namespace mv {
namespace orlin5 {
namespace {

constexpr double Deg = 3.14159265358979323846 / 180.0;

// A polynomial in T, degrees, coefficients of T⁰..T⁴.
double Poly4(const double (&c)[5], double t) {
  return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
}

// The fundamental arguments, degrees and degrees per century.
constexpr double Arg_D[5] = {297.8502042, 445267.1115168, -0.00163003, 0.0000018319,
                             -0.0000000088444};
constexpr double Arg_Lp[5] = {357.5291092, 35999.0502909, -0.00015358, 0.000000040833, 0.0};
constexpr double Arg_L[5] = {134.9634114, 477198.8676313, 0.0089970, 0.000014348,
                             -0.000000067972};
constexpr double Arg_F[5] = {93.2720993, 483202.0175273, -0.0034029, -0.00000028361,
                             0.0000000011583};
// The Moon's mean longitude, mean equinox of date.
constexpr double Arg_W1[5] = {218.31665, 481267.88134, -0.0013268, 0.000001856, -0.00000001534};

// An angle in degrees taken to radians after removing whole turns, so that
// a main term's integer combination keeps its precision far from J2000.
double Turns_Removed_Rad(double deg) { return std::fmod(deg, 360.0) * Deg; }

struct Fundamentals {
  double d, lp, l, f;  // radians
};

Fundamentals Fundamentals_At(double t) {
  return {Turns_Removed_Rad(Poly4(Arg_D, t)), Turns_Removed_Rad(Poly4(Arg_Lp, t)),
          Turns_Removed_Rad(Poly4(Arg_L, t)), Turns_Removed_Rad(Poly4(Arg_F, t))};
}

// The sine or cosine of a term's argument (theory/cosine_sum.h: within
// 2.3e-16 of the library's, without its cost per call).
double Trig(bool cosine, double x) {
  return cosine ? theory_detail::Fast_Cosine(x) : theory_detail::Fast_Sine(x);
}

constexpr int Longitude = 0, Latitude = 1, Distance = 2;
constexpr bool Sine = false, Cosine = true;

// The first n main terms of one coordinate. Longitude and latitude terms
// are sines, distance terms cosines.
double Main_Terms(int coordinate, int n, bool cosine, double t) {
  const Fundamentals a = Fundamentals_At(t);
  const Elp_Main_Term* m = Moon_Series[coordinate].main;
  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    sum += m[i].A * Trig(cosine, m[i].D * a.d + m[i].Lp * a.lp + m[i].L * a.l + m[i].F * a.f);
  return sum;
}

// The main terms kept at one level.
double Main_Terms_Of_Level(int coordinate, int level, bool cosine, double t) {
  return Main_Terms(coordinate, Moon_Series[coordinate].count[level][0], cosine, t);
}

// main + the additive, T- and T²-terms of one coordinate at one level.
double With_Periodic_Terms(double main, int coordinate, int level, bool cosine, double t) {
  const Elp_Coordinate& c = Moon_Series[coordinate];
  const int* n = c.count[level];
  const auto periodic = [&](const Elp_Periodic_Term* terms, int count) {
    double s = 0.0;
    for (int i = 0; i < count; ++i) s += terms[i].A * Trig(cosine, terms[i].Phi_Rad + terms[i].Nu_Rad * t);
    return s;
  };
  const double additive = periodic(c.additive, n[1]);
  const double t1 = periodic(c.t1, n[2]);
  const double t2 = periodic(c.t2, n[3]);
  return main + additive + t * t1 + t * t * t2;
}

bool Longitude_Of_Level(double main, int level, double t, double& longitude_deg) {
  return Moon_Reduce_Longitude(
      Poly4(Arg_W1, t) + With_Periodic_Terms(main, Longitude, level, Sine, t), longitude_deg);
}

double Distance_Of_Level(int level, double t) {
  return 385000.57 +
         With_Periodic_Terms(Main_Terms_Of_Level(Distance, level, Cosine, t), Distance, level,
                             Cosine, t);
}

}  // namespace

double Moon_Longitude_Terms1(double t) { return Main_Terms_Of_Level(Longitude, 2, Sine, t); }
double Moon_Longitude_Terms2(double t) { return Main_Terms_Of_Level(Longitude, 1, Sine, t); }
double Moon_Longitude_Terms3(double t) { return Main_Terms_Of_Level(Longitude, 0, Sine, t); }
double Moon_Latitude_Terms1(double t) { return Main_Terms_Of_Level(Latitude, 2, Sine, t); }
double Moon_Latitude_Terms2(double t) { return Main_Terms_Of_Level(Latitude, 1, Sine, t); }
double Moon_Latitude_Terms3(double t) { return Main_Terms_Of_Level(Latitude, 0, Sine, t); }

bool Moon_Longitude_Level0(double t, double& v) {
  return Longitude_Of_Level(Moon_Longitude_Terms3(t), 0, t, v);
}
bool Moon_Longitude_Level1(double t, double& v) {
  return Longitude_Of_Level(Moon_Longitude_Terms2(t), 1, t, v);
}
bool Moon_Longitude_Level2(double t, double& v) {
  return Longitude_Of_Level(Moon_Longitude_Terms1(t), 2, t, v);
}

double Moon_Latitude_Level0(double t) {
  return With_Periodic_Terms(Moon_Latitude_Terms3(t), Latitude, 0, Sine, t);
}
double Moon_Latitude_Level1(double t) {
  return With_Periodic_Terms(Moon_Latitude_Terms2(t), Latitude, 1, Sine, t);
}

double Moon_Distance_Level0(double t) { return Distance_Of_Level(0, t); }
double Moon_Distance_Level1(double t) { return Distance_Of_Level(1, t); }
double Moon_Distance_Level2(double t) { return Distance_Of_Level(2, t); }

bool Moon_Reduce_Longitude(double v, double& reduced_deg) {
  const double n = Round_Even(v);
  if (!(n >= -2147483648.0 && n <= 2147483647.0)) return false;
  const std::int32_t q = static_cast<std::int32_t>(n) / 360;  // truncates toward zero
  reduced_deg = v - 360.0 * q;
  return true;
}

}  // namespace orlin5

std::int32_t cMoon::Moon(double& P, double& Q, double& R) const {
  using namespace orlin5;
  double t = 0.0;  // Julian centuries, dynamical time
  int level = 0;
  if (const std::int32_t status = Take_Time_And_Level(P, Q, t, level); status != Theory_OK)
    return status;

  double v = 0.0, u = 0.0, delta = 0.0;
  bool reduced = false;
  switch (level) {
    case 0:
      reduced = Moon_Longitude_Level0(t, v);
      u = Moon_Latitude_Level0(t);
      delta = Moon_Distance_Level0(t);
      break;
    case 1:
      reduced = Moon_Longitude_Level1(t, v);
      u = Moon_Latitude_Level1(t);
      delta = Moon_Distance_Level1(t);
      break;
    default:  // 2; Take_Time_And_Level admits no other
      reduced = Moon_Longitude_Level2(t, v);
      u = Moon_Latitude_Terms1(t);
      delta = Moon_Distance_Level2(t);
      break;
  }
  if (!reduced) return Theory_Overflow;

  // Final corrections of the truncated solution (to the mean longitude,
  // and two small periodic terms in longitude, latitude and distance).
  const double x = (225.0 + 477198.9 * t) * Deg;
  const double y = (183.3 + 483202.0 * t) * Deg;
  P = (v - 0.00019524 - 0.00001059 * std::sin(x)) / 57.2957795130823;
  Q = (u - 0.00001754 * std::sin(y)) / 57.2957795130823;
  R = delta + 0.0708 * std::cos(x);
  return Theory_OK;
}

}  // namespace mv
