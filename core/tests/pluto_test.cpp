// Pluto and the built-in apparent-place service. References: Meeus,
// Astronomical Algorithms (2nd ed.): example 37.a (Pluto on 1992 October
// 13.0 TD: astrometric J2000.0 place 15h31m43.8s, -4 27' 29", distance
// 30.528 AU) and examples 21.b and 23.a (theta Persei brought to its
// apparent place of 2028 November 13.19 TD).
#include <cmath>

#include <gtest/gtest.h>

#include "core/positions.h"

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double ArcSec_Per_Rad = 206264.806247096;
double Deg(double d) { return d / 180 * Pi; }

void Keep_Mean_Place(std::int32_t, double&, double&, double) {}

TEST(Pluto, AstrometricPlaceOfMeeusExample37a) {
  // With an apparent-place service that changes nothing, the routine's
  // result is the astrometric place of J2000.0 (light time applied).
  mv::Set_Apparent_Place_Service(&Keep_Mean_Place);
  const double d_ut = 2448908.5 - 2451545.0 - 59.0 / 86400;  // Delta T 1992 about 59 s
  const mv::Time_Primer p = mv::Calc_Time_Primer(d_ut);
  const mv::Body_Position pos = mv::Pluto_GHA_Dec(p);
  mv::Set_Apparent_Place_Service(nullptr);
  const double ra = (15 + 31.0 / 60 + 43.8 / 3600) * 15;  // 232.93250 deg
  const double dec = -(4 + 27.0 / 60 + 29.0 / 3600);
  EXPECT_NEAR(std::remainder(pos.RA - Deg(ra), 2 * Pi) * std::cos(pos.Dec) * ArcSec_Per_Rad, 0, 1.5);
  EXPECT_NEAR((pos.Dec - Deg(dec)) * ArcSec_Per_Rad, 0, 1.5);
  EXPECT_NEAR(pos.Distance, 30.528, 0.002);  // Meeus: Delta = 30.528 AU
}

TEST(ApparentPlace, ThetaPerseiOfMeeusExample23a) {
  // Mean place of J2000.0 carried by its proper motion over 28.867 years
  // (example 21.b): 2h44m12.975s, +49 13' 39.90".
  double ra = Deg((2 + 44.0 / 60 + 12.975 / 3600) * 15);
  double dec = Deg(49 + 13.0 / 60 + 39.90 / 3600);
  mv::Builtin_Apparent_Place(0, ra, dec, 2462088.69 - 2451545.0);
  // Apparent place: 41.5599646 deg, +49.3520685 deg.
  EXPECT_NEAR((ra - Deg(41.5599646)) * std::cos(dec) * ArcSec_Per_Rad, 0, 0.3);
  EXPECT_NEAR((dec - Deg(49.3520685)) * ArcSec_Per_Rad, 0, 0.3);
}

}  // namespace

TEST(Pluto, ApparentPlaceAgainstANumericalEphemeris) {
  // Geocentric apparent places of date (light time, aberration, precession
  // and nutation) from Astronomy Engine 2.1.19, whose Pluto is integrated
  // numerically: GeoVector(Pluto, t, true) rotated by Rotation_EQJ_EQD, at
  // 0h UT on 1 March of each year. The theory here is a fit of periodic
  // terms valid 1885-2099; its difference from the integration grows to
  // about 3" in right ascension by 2030 and stays under 0.3" in declination.
  struct Place {
    double days_ut, ra, dec, tolerance_ra;  // days since J2000.0 (UT); radians; arcseconds
  };
  const Place places[] = {
      {59.5, 4.4126166291, -0.1982055623, 0.5},   {3711.5, 4.8050143496, -0.3185884979, 1.0},
      {7364.5, 5.1714081516, -0.3839292946, 2.0}, {11016.5, 5.4993357131, -0.4012249023, 3.5},
  };
  mv::Set_Apparent_Place_Service(nullptr);
  for (const Place& p : places) {
    const mv::Body_Position pos = mv::Pluto_GHA_Dec(mv::Calc_Time_Primer(p.days_ut));
    EXPECT_NEAR(std::remainder(pos.RA - p.ra, 2 * Pi) * std::cos(p.dec) * ArcSec_Per_Rad, 0, p.tolerance_ra)
        << p.days_ut;
    EXPECT_NEAR((pos.Dec - p.dec) * ArcSec_Per_Rad, 0, 0.5) << p.days_ut;
  }
}
