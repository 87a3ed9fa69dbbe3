// cEarth: the Earth by VSOP87 version D, and the Sun from it.

#include <cmath>

#include "platform/conventions.h"
#include "theory/cosine_sum.h"
#include "theory/earth_moon/earth_moon.h"
#include "theory/earth_moon/series.h"

namespace mv {
namespace orlin5 {

double Vsop_Sum(const Vsop_Term* terms, int n, double tau) { return theory_detail::Cosine_Sum(terms, n, tau); }

namespace {

// A − ⌊A / 2π⌋ · 2π, in [0, 2π) also for negative A. The program's 2π
// (6.28318530717959) is used throughout, as everywhere else.
double Reduce_Angle(double a) { return a - std::floor(a / Two_Pi) * Two_Pi; }

// Terms first .. last − 1 (published order, from 0) of one series, times
// τ^power.
double Vsop_Part(int coordinate, int power, int first, int last, double tau) {
  double factor = 1.0;
  for (int p = 0; p < power; ++p) factor *= tau;
  return factor * Vsop_Sum(Earth_Series[coordinate][power].terms + first, last - first, tau);
}

// A whole series at one level's count of terms, times τ^power.
double Vsop_Level(int coordinate, int power, int level, double tau) {
  return Vsop_Part(coordinate, power, 0, Earth_Series[coordinate][power].count[level], tau);
}

constexpr int L = 0, B = 1, R = 2;

}  // namespace

double Earth_L01(double tau) { return Vsop_Level(L, 0, 1, tau); }
double Earth_L02(double tau) {
  return Earth_L01(tau) + Vsop_Part(L, 0, Earth_Series[L][0].count[1], Vsop_Part_Terms, tau);
}
double Earth_L03(double tau) {
  return Vsop_Part(L, 0, Vsop_Part_Terms, Earth_Series[L][0].count[0], tau);
}
double Earth_L11(double tau) { return Vsop_Level(L, 1, 0, tau); }
double Earth_L21(double tau) { return Vsop_Level(L, 2, 0, tau); }
double Earth_L31(double tau) { return Vsop_Level(L, 3, 0, tau); }
double Earth_L41(double tau) { return Vsop_Level(L, 4, 0, tau); }
double Earth_L51(double tau) { return Vsop_Level(L, 5, 0, tau); }
double Earth_B01(double tau) { return Vsop_Level(B, 0, 0, tau); }
double Earth_B11(double tau) { return Vsop_Level(B, 1, 0, tau); }
double Earth_B21(double tau) { return Vsop_Level(B, 2, 0, tau); }
double Earth_B31(double tau) { return Vsop_Level(B, 3, 0, tau); }
double Earth_B41(double tau) { return Vsop_Level(B, 4, 0, tau); }
double Earth_R01(double tau) { return Vsop_Part(R, 0, 0, Vsop_Part_Terms, tau); }
double Earth_R02(double tau) {
  return Vsop_Part(R, 0, Vsop_Part_Terms, Earth_Series[R][0].count[0], tau);
}
double Earth_R11(double tau) { return Vsop_Level(R, 1, 0, tau); }
double Earth_R21(double tau) { return Vsop_Level(R, 2, 0, tau); }
double Earth_R31(double tau) { return Vsop_Level(R, 3, 0, tau); }
double Earth_R41(double tau) { return Vsop_Level(R, 4, 0, tau); }
double Earth_R51(double tau) { return Vsop_Level(R, 5, 0, tau); }

double Earth_L1_Short(double tau) { return Vsop_Level(L, 1, 1, tau); }
double Earth_L2_Short(double tau) { return Vsop_Level(L, 2, 1, tau); }
double Earth_L3_Short(double tau) { return Vsop_Level(L, 3, 1, tau); }
double Earth_L4_Short(double tau) { return Vsop_Level(L, 4, 1, tau); }
double Earth_L5_Short(double tau) { return Vsop_Level(L, 5, 1, tau); }
double Earth_B0_Short(double tau) { return Vsop_Level(B, 0, 1, tau); }
double Earth_B1_Short(double tau) { return Vsop_Level(B, 1, 1, tau); }
double Earth_R0_Short(double tau) { return Vsop_Level(R, 0, 1, tau); }
double Earth_R1_Short(double tau) { return Vsop_Level(R, 1, 1, tau); }
double Earth_R2_Short(double tau) { return Vsop_Level(R, 2, 1, tau); }
double Earth_R3_Short(double tau) { return Vsop_Level(R, 3, 1, tau); }
double Earth_R4_Short(double tau) { return Vsop_Level(R, 4, 1, tau); }

void Earth_LBR_Level0(double tau, double& l_rad, double& b_rad, double& r_au) {
  l_rad = Earth_L03(tau) + Earth_L02(tau) + Earth_L11(tau) + Earth_L21(tau) + Earth_L31(tau) +
          Earth_L41(tau) + Earth_L51(tau);
  b_rad = Earth_B11(tau) + Earth_B01(tau) + Earth_B21(tau) + Earth_B31(tau) + Earth_B41(tau);
  r_au = Earth_R02(tau) + Earth_R01(tau) + Earth_R11(tau) + Earth_R21(tau) + Earth_R31(tau) +
         Earth_R41(tau) + Earth_R51(tau);
}

void Earth_LBR_Level1(double tau, double& l_rad, double& b_rad, double& r_au) {
  l_rad = Earth_L1_Short(tau) + Earth_L01(tau) + Earth_L2_Short(tau) + Earth_L3_Short(tau) +
          Earth_L4_Short(tau) + Earth_L5_Short(tau);
  b_rad = Earth_B1_Short(tau) + Earth_B0_Short(tau);
  r_au = Earth_R1_Short(tau) + Earth_R0_Short(tau) + Earth_R2_Short(tau) + Earth_R3_Short(tau) +
         Earth_R4_Short(tau);
}

void Earth_LBR_Level2(double tau, double& l_rad, double& /*b_rad*/, double& r_au) {
  // The short form's own term counts (the table's third column): the first
  // two terms of L0 and L1, three of R0 and one of R1; no latitude.
  l_rad = Reduce_Angle(Vsop_Level(L, 0, 2, tau) + Vsop_Level(L, 1, 2, tau));
  r_au = Vsop_Level(R, 0, 2, tau) + Vsop_Level(R, 1, 2, tau);
}

namespace {

// The Sun and every planet of one instant ask for the Earth at that same
// instant and level (a table row, an hour of an almanac page, a sight), and
// the complete series is thousands of terms: the last few answers are kept,
// per thread, and given again for exactly the same level and time.
struct Earth_Answer {
  int level = -1;
  double tau = 0.0;
  double l = 0.0, b = 0.0, r = 0.0;
};
constexpr int Earth_Answers_Kept = 4;
thread_local Earth_Answer Earth_Answers[Earth_Answers_Kept];
thread_local int Earth_Next_Answer = 0;

}  // namespace

void Earth_LBR(int level, double tau, double& l_rad, double& b_rad, double& r_au) {
  for (const Earth_Answer& a : Earth_Answers) {
    if (a.level == level && a.tau == tau) {
      l_rad = a.l;
      b_rad = a.b;
      r_au = a.r;
      return;
    }
  }
  l_rad = b_rad = r_au = 0.0;
  switch (level) {
    case 0: Earth_LBR_Level0(tau, l_rad, b_rad, r_au); break;
    case 1: Earth_LBR_Level1(tau, l_rad, b_rad, r_au); break;
    case 2: Earth_LBR_Level2(tau, l_rad, b_rad, r_au); break;
    default: return;
  }
  Earth_Answer& kept = Earth_Answers[Earth_Next_Answer];
  Earth_Next_Answer = (Earth_Next_Answer + 1) % Earth_Answers_Kept;
  kept = Earth_Answer{level, tau, l_rad, b_rad, r_au};
}

namespace {

// The Sun's J2000 position uses its own short series for the higher powers
// of τ: truncated Earth series referred to the ecliptic and equinox of
// J2000.
// A and B in radians, C in radians per Julian millennium. Phases of 3.1416
// and 3.14 on constant terms are kept as published: A·cos(3.1416), not −A.
const Vsop_Term J2000_L2[] = {
    {0.00008722, 1.0725, 6283.0758}, {0.00000991, 3.1416, 0},
    {0.00000295, 0.437, 12566.152},  {0.00000027, 0.05, 3.52},
    {0.00000016, 5.19, 26.3},        {0.00000016, 3.69, 155.42},
    {0.00000009, 0.3, 18849.23},     {0.00000009, 2.06, 77713.77},
    {0.00000007, 0.83, 775.52},      {0.00000005, 4.66, 1577.34},
    {0.00000004, 1.03, 7.11},        {0.00000004, 3.44, 5573.14},
    {0.00000003, 5.14, 796.3},       {0.00000003, 6.05, 5507.55},
    {0.00000003, 1.19, 242.73},      {0.00000003, 6.12, 529.69},
    {0.00000003, 0.3, 398.15},       {0.00000003, 2.28, 553.57},
    {0.00000002, 4.38, 5223.69},     {0.00000002, 3.75, 0.98},
};
const Vsop_Term J2000_L3[] = {
    {0.00000289, 5.842, 6283.0758}, {0.00000021, 6.05, 12566.152}, {0.00000003, 5.2, 155.42},
    {0.00000003, 3.14, 0},          {0.00000001, 4.72, 3.52},      {0.00000001, 5.97, 242.73},
    {0.00000001, 5.54, 18849.23},
};
const Vsop_Term J2000_L4[] = {
    {0.00000008, 4.14, 6283.08},
    {0.00000001, 3.28, 12566.15},
};
const Vsop_Term J2000_B1[] = {
    {0.00227778, 3.413766, 6283.07585}, {0.00003806, 3.3706, 12566.1517},
    {0.0000362, 0, 0},                  {0.00000072, 3.33, 18849.23},
    {0.00000008, 3.89, 5507.55},        {0.00000008, 1.79, 5223.69},
    {0.00000006, 5.2, 2352.87},
};
const Vsop_Term J2000_B2[] = {
    {0.00009721, 5.1519, 6283.07585},
    {0.00000233, 3.1416, 0},
    {0.00000134, 0.644, 12566.1517},
    {0.00000007, 1.07, 18849.23},
};
const Vsop_Term J2000_B3[] = {
    {0.00000276, 0.595, 6283.0758},
    {0.00000017, 3.14, 0},
    {0.00000004, 0.12, 12566.152},
};
const Vsop_Term J2000_B4[] = {
    {0.00000006, 2.27, 6283.0758},
    {0.00000001, 0, 0},
};

template <int N>
double Sum(const Vsop_Term (&terms)[N], double tau) {
  return Vsop_Sum(terms, N, tau);
}

}  // namespace
}  // namespace orlin5

using namespace orlin5;

std::int32_t cEarth::HelioRect(std::int32_t level, double t_centuries_tt, double& x_au,
                               double& y_au, double& z_au) const {
  if (!Level_Valid(level)) return Theory_Bad_Level;
  if (!std::isfinite(t_centuries_tt)) return Theory_Overflow;
  double l = 0.0, b = 0.0, r = 0.0;
  Earth_LBR(level, t_centuries_tt / 10.0, l, b, r);
  l = Reduce_Angle(l);
  x_au = r * std::cos(b) * std::cos(l);
  y_au = r * std::cos(b) * std::sin(l);
  z_au = r * std::sin(b);
  return Theory_OK;
}

std::int32_t cEarth::Sun(double& P, double& Q, double& R) const {
  double t = 0.0;  // Julian centuries, dynamical time
  int level = 0;
  if (const std::int32_t status = Take_Time_And_Level(P, Q, t, level); status != Theory_OK)
    return status;

  double l = 0.0, b = 0.0, r = 0.0;
  Earth_LBR(level, t / 10.0, l, b, r);

  // Geometric longitude of the Sun, then the FK5 correction: λ′ (1.397°·T
  // + 0.00031°·T²) serves only the latitude's correction; the longitude
  // takes the constant −0.09033″.
  const double theta = Reduce_Angle(l + Pi);
  const double lambda_p = theta - (0.0243822496503608 * t + 0.00000541052068118242 * t * t);
  const double theta_fk5 = theta - 0.000000437932198146245;
  const double beta = -b;

  P = theta_fk5 - 0.0000993373536319819 / r;  // annual aberration, 20.4898″ / R
  Q = beta + 0.000000189853037522495 * (std::cos(lambda_p) - std::sin(lambda_p));  // 0.03916″
  R = r;
  return Theory_OK;
}

std::int32_t cEarth::EarthStdEquinox(double& x0, double& y0, double& z0) const {
  const double tau = x0;  // Julian millennia, dynamical time
  if (!std::isfinite(tau)) return Theory_Overflow;
  const double tau2 = tau * tau, tau3 = tau2 * tau, tau4 = tau3 * tau;

  // Longitude and latitude referred to the ecliptic and equinox of J2000:
  // the complete L0, L1 and B0 of date, less the precession in longitude
  // (0.24381748491 τ), and the J2000 series for the higher powers.
  const double lambda =
      (Earth_L03(tau) + Earth_L02(tau) + Earth_L11(tau)) - 0.24381748491 * tau;
  const double theta = Reduce_Angle(lambda + tau2 * Sum(J2000_L2, tau) +
                                    tau3 * Sum(J2000_L3, tau) + tau4 * Sum(J2000_L4, tau) + Pi);
  const double beta = -(Earth_B01(tau) + tau * Sum(J2000_B1, tau) +
                        tau2 * Sum(J2000_B2, tau) + tau3 * Sum(J2000_B3, tau) +
                        tau4 * Sum(J2000_B4, tau));
  const double r = Earth_R02(tau) + Earth_R01(tau) + Earth_R11(tau) + Earth_R21(tau) +
                   Earth_R31(tau) + Earth_R41(tau) + Earth_R51(tau);

  const double x = r * std::cos(beta) * std::cos(theta);
  const double y = r * std::cos(beta) * std::sin(theta);
  const double z = r * std::sin(beta);

  // From the VSOP87 J2000 ecliptic to the FK5 J2000 equator.
  x0 = x + 0.000000440360 * y - 0.000000190919 * z;
  y0 = -0.000000479966 * x + 0.917482137087 * y - 0.397776982902 * z;
  z0 = 0.397776982902 * y + 0.917482137087 * z;
  return Theory_OK;
}

}  // namespace mv
