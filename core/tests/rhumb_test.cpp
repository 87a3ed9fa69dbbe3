// Meridional parts, degree lengths and the rhumb-line solver, checked
// against GeographicLib 2.1.2 (Debian geographiclib-tools, RhumbSolve).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/rhumb.h"
#include "platform/conventions.h"
#include "platform/tests/left_out.h"

namespace mv {
namespace {

float Rad(double deg) { return static_cast<float>(deg / Deg_Per_Rad); }
double Deg(double rad) { return rad * Deg_Per_Rad; }

// Meridional parts (minutes of arc) on WGS-84 at each whole degree 0..89,
// to 0.1'. Reference: the isometric latitude from RhumbSolve -i -p 9 on the
// leg (0, 0) -> (lat, 10 E): psi = 10 deg (in radians) / tan(azi12),
// times 10800/pi.
constexpr double Wgs84_MP_Table[90] = {
    0.0,     59.6,    119.2,   178.9,   238.6,   298.4,   358.3,   418.2,   478.4,   538.6,
    599.1,   659.7,   720.5,   781.6,   842.9,   904.5,   966.4,   1028.6,  1091.1,  1154.0,
    1217.3,  1280.9,  1345.1,  1409.6,  1474.7,  1540.3,  1606.4,  1673.1,  1740.4,  1808.3,
    1876.9,  1946.2,  2016.2,  2087.0,  2158.6,  2231.1,  2304.5,  2378.8,  2454.1,  2530.4,
    2607.9,  2686.5,  2766.3,  2847.4,  2929.8,  3013.6,  3099.0,  3185.9,  3274.4,  3364.7,
    3456.8,  3550.9,  3647.0,  3745.4,  3846.0,  3949.1,  4054.8,  4163.3,  4274.7,  4389.4,
    4507.4,  4629.1,  4754.6,  4884.4,  5018.7,  5157.9,  5302.4,  5452.8,  5609.4,  5773.0,
    5944.2,  6123.9,  6312.9,  6512.4,  6723.6,  6948.1,  7187.7,  7444.7,  7722.0,  8023.1,
    8352.5,  8716.3,  9122.6,  9582.9,  10113.9, 10741.6, 11509.5, 12499.1, 13893.4, 16276.5};

TEST(MeridionalParts, AgreeWithGeographicLibAtEveryDegreeToATenthOfAMinute) {
  for (int d = 0; d < 90; ++d) {
    float north = Rad(d);
    float south = Rad(-d);
    EXPECT_NEAR(Meridional_Parts(north), Wgs84_MP_Table[d], 0.051) << d << " N";
    EXPECT_NEAR(Meridional_Parts(south), -Wgs84_MP_Table[d], 0.051) << d << " S";
  }
}

TEST(MeridionalParts, KeyValuesOfBothFigures) {
  // WGS-84 and Clarke 1880 (RhumbSolve -e 6378249.145 1/293.465 gives
  // 1876.674 and 4507.078 for the second function's eccentricity).
  struct Case { double lat_deg, wgs84, alt; } cases[] = {
      {60.0, 4507.40, 4507.08}, {30.0, 1876.86, 1876.67}, {-60.0, -4507.40, -4507.08}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Meridional_Parts(Rad(c.lat_deg)), c.wgs84, 0.006) << c.lat_deg;
    EXPECT_NEAR(Meridional_Parts_Alt(Rad(c.lat_deg)), c.alt, 0.006) << c.lat_deg;
  }
  EXPECT_LT(std::fabs(Meridional_Parts(0.0F)), 1e-12);
  EXPECT_LT(std::fabs(Meridional_Parts_Alt(0.0F)), 1e-12);
}

TEST(MeridionalParts, PolesAndBeyondGiveTheCappedValue) {
  const float pole = static_cast<float>(Pi / 2.0);
  const float beyond = 1.6F;
  EXPECT_FLOAT_EQ(Meridional_Parts(pole), 46183.3F);
  EXPECT_FLOAT_EQ(Meridional_Parts(-pole), -46183.3F);
  EXPECT_FLOAT_EQ(Meridional_Parts(beyond), 46183.3F);
  EXPECT_FLOAT_EQ(Meridional_Parts_Alt(pole), 91885.59F);
  EXPECT_FLOAT_EQ(Meridional_Parts_Alt(-pole), -91885.59F);
}

// The table a navigator would look up, written for inspection when the test
// run names an artefacts folder: meridional parts in minutes of arc, 0.1'.
TEST(MeridionalParts, PrintedTable) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  MV_NEEDS(dir != nullptr && *dir != '\0', "a folder for what the tests leave to be looked at, MARIVANE_ARTEFACTS (ctest names one)");
  std::filesystem::create_directories(dir);
  std::ofstream out(std::filesystem::path(dir) / "meridional_parts_wgs84.txt");
  out << "Meridional parts, WGS-84, minutes of arc\n\n";
  char line[160];
  int h = std::snprintf(line, sizeof line, "Lat ");
  for (int m = 0; m < 60; m += 10) h += std::snprintf(line + h, sizeof line - h, "%9d'", m);
  out << line << '\n';
  for (int d = 0; d < 90; ++d) {
    int n = std::snprintf(line, sizeof line, "%3d ", d);
    for (int m = 0; m < 60; m += 10) {
      float lat = static_cast<float>(d / Deg_Per_Rad + m / ArcMin_Per_Rad);
      double mp = Meridional_Parts(lat) + 0.0;  // no "-0.0" at the equator
      if (std::fabs(mp) < 0.05) mp = 0.0;
      n += std::snprintf(line + n, sizeof line - n, "%10.1f", mp);
    }
    out << line << '\n';
  }
  EXPECT_TRUE(out.good());
}

TEST(MinuteOfLatitudeLength, RatioOfMeridianToParallelRadius) {
  EXPECT_NEAR(Minute_Of_Latitude_Length(Rad(60.0)), 1.9966, 0.00005);
  EXPECT_NEAR(Minute_Of_Latitude_Length(0.0F), 0.993305615, 1e-7);  // 1 - e^2
}

TEST(DegreeLengths, SeriesGiveTheKnownLengths) {
  // Lengths of a degree on WGS-84 (NGA/Bowditch): latitude 110574 m at the
  // equator and 111694 m at 90; longitude 111320 m at the equator.
  EXPECT_NEAR(Degree_Length_Lat(0.0), 110574.3, 0.5);
  EXPECT_NEAR(Degree_Length_Lat(Pi / 2.0), 111693.9, 0.5);
  EXPECT_NEAR(Degree_Length_Lon(0.0), 111319.5, 0.5);
  EXPECT_NEAR(Degree_Length_Lon(Pi / 3.0), 55800.0, 5.0);
}

// One leg: start, end (degrees), and GeographicLib's answer
// (RhumbSolve -i -p 6: azi12 in degrees, s12 in metres).
struct Leg_Reference {
  const char* what;
  double lat1, lon1, lat2, lon2;
  double azi12_deg, s12_m;
};

constexpr Leg_Reference Leg_References[] = {
    {"Channel to New York", 50, -1, 40, -70, -101.58826877830, 5532321.135185},
    {"east across 180", -10, 170, -20, -170, 117.25574446647, 2416158.752771},
    {"west across 180", 20, -170, 30, 170, -61.20400638272, 2299698.208624},
    {"equator due west", 0, 10, 0, -10, -90.0, 2226389.815865},
    {"parallel due west", 45, -10, 45, -20, -90.0, 788468.350940},
    {"parallel due east, south", -60, 30, -60, 50, 90.0, 1116000.031449},
    {"near the north pole", 80, 0, 85, 60, 56.42953542637, 1009780.337209},
    {"close to the pole, west", 88, -10, 89.5, -170, -63.59731081539, 376767.820588},
    {"near the south pole, across 180", -85, 100, -80, -120, 74.12298435050, 2041025.500991},
    {"Cape to Sydney", -33.9, 18.4, -34.4, 151.2, 90.25947119572, 12247143.331220},
    {"due north", 10, -20, 40, -20, 0.0, 3323674.197116},
    {"almost due east", 30, 0, 30.000166666666667, 20, 89.99945144338, 1929723.992820},
    {"London to New York", 51.5, 0, 40.7, -74, -101.90327557061, 5820098.567655},
    {"south to north across the equator", -40, -60, 10, -30, 29.30461696566, 6347700.094964},
};

Rhumb_Leg Leg_Of(const Leg_Reference& r) {
  double lat1 = r.lat1 / Deg_Per_Rad;
  double lat2 = r.lat2 / Deg_Per_Rad;
  return Rhumb_Leg_Between(lat1, Meridional_Parts(static_cast<float>(lat1)), r.lon1 / Deg_Per_Rad,
                           lat2, Meridional_Parts(static_cast<float>(lat2)), r.lon2 / Deg_Per_Rad);
}

TEST(RhumbLeg, CoursesAgreeWithGeographicLib) {
  for (const auto& r : Leg_References) {
    Rhumb_Leg leg = Leg_Of(r);
    double want = r.azi12_deg < 0 ? r.azi12_deg + 360.0 : r.azi12_deg;
    EXPECT_NEAR(Deg(leg.Course_rad), want, 0.01) << r.what;
  }
}

// The leg's mile is a minute of latitude at the latitude sailed; GeographicLib
// measures metres, here turned into international nautical miles (1852 m).
// The two miles differ by under 0.6 %.
TEST(RhumbLeg, DistancesAgreeWithGeographicLibWithinTheDifferenceOfTheMiles) {
  for (const auto& r : Leg_References) {
    Rhumb_Leg leg = Leg_Of(r);
    double international_nm = r.s12_m / 1852.0;
    EXPECT_NEAR(leg.Dist_nm / international_nm, 1.0, 0.006) << r.what << ": " << leg.Dist_nm
                                                             << " vs " << international_nm;
  }
}

TEST(RhumbLeg, SamePositionAndEastWestLegs) {
  float mp = Meridional_Parts(Rad(45.0));
  Rhumb_Leg none = Rhumb_Leg_Between(Rad(45.0), mp, Rad(-10.0), Rad(45.0), mp, Rad(-10.0));
  EXPECT_EQ(none.Dist_nm, 0.0F);
  // Along the equator from 10 E to 10 W: 1200' west, parallel sailing.
  Rhumb_Leg west = Rhumb_Leg_Between(0.0, 0.0F, Rad(10.0), 0.0, 0.0F, Rad(-10.0));
  EXPECT_NEAR(Deg(west.Course_rad), 270.0, 1e-5);
  EXPECT_NEAR(west.Dist_nm, 1200.0 * Degree_Length_Lon(0.0) / Degree_Length_Lat(0.0), 0.01);
  // From 170 E to 170 W the leg goes east, the short way.
  Rhumb_Leg east = Rhumb_Leg_Between(0.0, 0.0F, Rad(170.0), 0.0, 0.0F, Rad(-170.0));
  EXPECT_NEAR(Deg(east.Course_rad), 90.0, 1e-5);
  EXPECT_NEAR(east.Dist_nm, west.Dist_nm, 0.01);
}

// Just off east or west the latitude change is a hair and the course all
// but 90 degrees: the distance must still match sailing the parallel
// (1200' x Lon1/Lat1 at 30 N = 1044.48 miles), not swing with rounding.
TEST(RhumbLeg, NearlyEastWestLegsKeepTheirDistance) {
  const double lat = 30.0 / Deg_Per_Rad;
  const double parallel = 1200.0 * Degree_Length_Lon(lat) / Degree_Length_Lat(lat);
  for (double d_lat_min : {0.01, 0.001, -0.001, 0.0002}) {
    double lat2 = lat + d_lat_min / ArcMin_Per_Rad;
    float mp1 = Meridional_Parts(static_cast<float>(lat));
    float mp2 = Meridional_Parts(static_cast<float>(lat2));
    Rhumb_Leg leg = Rhumb_Leg_Between(lat, mp1, 0.0, lat2, mp2, 20.0 / Deg_Per_Rad);
    EXPECT_NEAR(leg.Dist_nm, parallel, 0.05) << d_lat_min;
    EXPECT_NEAR(Deg(leg.Course_rad), 90.0, 0.001) << d_lat_min;
  }
}

// At a pole every meridian meets, and every way from the north pole is
// south: a leg from or to a pole runs along the meridian of its other end,
// its length its difference of latitude in minutes. From 90 N 150 E to
// 80 N 30 W the leg read 195.9 degrees and 624 miles, the pole's capped
// meridional parts taken for its own. The pole as the plan holds it, in
// single precision (a hair past pi/2), and as typed, in double.
TEST(RhumbLeg, LegsFromAndToAPoleRunAlongAMeridian) {
  const double typed_pole = 90.0 / Deg_Per_Rad, held_pole = Rad(90.0);
  const struct {
    double lat1, lon1, lat2, lon2;  // degrees; 90 the pole
    double course, dist;
  } legs[] = {
      {90, 150, 80, -30, 180.0, 600.0},   {80, -30, 90, 150, 0.0, 600.0},
      {-90, 10, -80, 45, 0.0, 600.0},     {-80, 45, -90, 10, 180.0, 600.0},
      {90, 0, -90, 0, 180.0, 10800.0},    {90, 20, 90, -100, 0.0, 0.0},
      {90, 150, 89.5, 150, 180.0, 30.0},
  };
  for (const double pole : {typed_pole, held_pole}) {
    for (const auto& l : legs) {
      auto lat = [pole](double deg) { return std::fabs(deg) == 90.0 ? std::copysign(pole, deg) : deg / Deg_Per_Rad; };
      const double lat1 = lat(l.lat1), lat2 = lat(l.lat2);
      const Rhumb_Leg leg =
          Rhumb_Leg_Between(lat1, Meridional_Parts(static_cast<float>(lat1)), l.lon1 / Deg_Per_Rad, lat2,
                            Meridional_Parts(static_cast<float>(lat2)), l.lon2 / Deg_Per_Rad);
      EXPECT_NEAR(Deg(leg.Course_rad), l.course, 1e-5) << l.lat1 << " " << l.lon1 << " to " << l.lat2 << " " << l.lon2;
      EXPECT_NEAR(leg.Dist_nm, l.dist, 0.01) << l.lat1 << " " << l.lon1 << " to " << l.lat2 << " " << l.lon2;
    }
  }
  // Off the pole a leg leaves along the meridian it is bound for.
  EXPECT_EQ(Leg_Leaving_Longitude(held_pole, 2.0, -0.5), -0.5);
  EXPECT_EQ(Leg_Leaving_Longitude(-typed_pole, 2.0, -0.5), -0.5);
  EXPECT_EQ(Leg_Leaving_Longitude(Rad(89.0), 2.0, -0.5), 2.0);
}

struct Solve_Case {
  const char* what;
  double lat_deg, lon_deg, course_deg, dist_nm;
  double want_lat_deg, want_lon_deg, tol_deg;
};

TEST(RhumbLineSolve, EdgeCases) {
  const double cap = 89.0 + 59.9 / 60.0;
  const Solve_Case cases[] = {
      // 60 x 0.993306' of longitude at the equator (parallel sailing).
      {"due east on the equator", 0, 0, 90, 60, 0, 60 * 0.993306 / 60.0, 2e-5},
      {"due north from 10 N", 10, 0, 0, 60, 11, 0, 1e-5},
      {"over the north pole", 89.5, 0, 0, 60, cap, 0, 1e-5},
      {"over the south pole", -89.5, 20, 180, 60, -cap, 20, 1e-4},
      {"east across 180 on the equator", 0, 179.5, 90, 60, 0, -179.5 - (1 - 0.993306) , 1e-4},
      {"due west across 180", 0, -179.5, 270, 60, 0, 179.5 + (1 - 0.993306), 1e-4},
  };
  for (const auto& c : cases) {
    float lat = Rad(c.lat_deg);
    float lon = Rad(c.lon_deg);
    Rhumb_Line_Solve(lat, lon, static_cast<float>(c.course_deg), static_cast<float>(c.dist_nm));
    EXPECT_NEAR(Deg(lat), c.want_lat_deg, c.tol_deg) << c.what;
    EXPECT_NEAR(Deg(lon), c.want_lon_deg, c.tol_deg) << c.what;
    EXPECT_LE(std::fabs(lon), Pi_Sng) << c.what;
  }
}

// Sailing a leg's course and distance from its start lands on its end.
TEST(RhumbLineSolve, SailingALegsCourseAndDistanceReachesItsEnd) {
  for (const auto& r : Leg_References) {
    if (std::fabs(r.lat2) > 89.0) continue;  // the solver stops short of the pole cap only
    Rhumb_Leg leg = Leg_Of(r);
    float lat = Rad(r.lat1);
    float lon = Rad(r.lon1);
    Rhumb_Line_Solve(lat, lon, static_cast<float>(Deg(leg.Course_rad)), leg.Dist_nm);
    double dlon = Deg(lon) - r.lon2;
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    // Miss in miles: a near-east leg is sailed along the parallel, so it
    // may miss by its small change of latitude.
    double miss_nm = std::hypot((Deg(lat) - r.lat2) * 60.0,
                                dlon * 60.0 * std::cos(r.lat2 / Deg_Per_Rad));
    EXPECT_LT(miss_nm, 0.02 + 2e-5 * leg.Dist_nm) << r.what;
  }
}

TEST(FoldLongitude, BringsAnyLongitudeIntoTheHalfTurns) {
  EXPECT_NEAR(Deg(Fold_Longitude(190.0 / Deg_Per_Rad)), -170.0, 1e-4);
  EXPECT_NEAR(Deg(Fold_Longitude(-190.0 / Deg_Per_Rad)), 170.0, 1e-4);
  EXPECT_NEAR(Deg(Fold_Longitude(3 * 360.0 / Deg_Per_Rad + 0.1)), Deg(0.1), 1e-4);
  EXPECT_FLOAT_EQ(Fold_Longitude(1.0), 1.0F);
}

}  // namespace
}  // namespace mv
