// Magnetic variation from 2014 on against the World Magnetic Models as an
// independent program sums them: the npm package geomagnetism 0.2.0 on a
// grid of 306 places at sea level, and NOAA's own test values
// (magvar/tests/wmm_reference.js wrote wmm_reference.h). Both sum the same
// coefficients to the same degree on the same ellipsoid; what they may
// differ by is rounding (the library keeps coefficients in 32-bit floats)
// and the models' decimal year (the library counts t / 365.25 + 2000, the
// package 365-day years from January 1), under 0.005 degree together. The
// tolerances are those a navigator can read off a compass rose and much
// less than the models' own error (about 0.3 to 0.5 degree of variation,
// RMS): 0.05 degree of variation and of dip, 20 nT of total intensity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <sstream>
#include <string>

#include "magvar/magvar.h"
#include "magvar/tests/primer.h"
#include "magvar/tests/wmm_reference.h"

namespace {

using mv::magvar_testing::Deg;
using mv::magvar_testing::Primer;
using mv::magvar_testing::Signed_Dip_Deg;

constexpr double Var_Tolerance = 0.05;     // degrees
constexpr double Dip_Tolerance = 0.05;     // degrees
constexpr double TI_Tolerance = 20.0;      // nT

// The field in the reference's terms: variation east positive in
// (-180, 180], dip down positive, degrees.
struct Field {
  double Var = 0.0, Dip = 0.0, TI = 0.0;
};

Field Field_At(mv::MagVar& m, double t, double lat, double lon) {
  mv::MagData d;
  EXPECT_EQ(m.MyMagData(Primer(t, lat, lon), d), mv::Mag_OK) << t << " " << lat << " " << lon;
  Field f;
  f.Var = d.Var * Deg;
  f.Dip = Signed_Dip_Deg(d);
  f.TI = d.TI;
  return f;
}

// Difference of two directions in degrees, the short way round.
double Angle_Diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// The largest difference of one element over many places, and where.
struct Worst {
  double Size = 0.0;
  std::string Where;
  void Take(double diff, const std::string& where) {
    if (std::fabs(diff) > Size) {
      Size = std::fabs(diff);
      Where = where;
    }
  }
};

std::string Place(double lat, double lon, double ours, double theirs) {
  std::ostringstream s;
  s << std::fabs(lat) << (lat < 0 ? " S " : " N ") << std::fabs(lon) << (lon < 0 ? " W" : " E")
    << ": " << ours << " against " << theirs;
  return s.str();
}

// Every moment of the reference on the whole grid, one object asked in
// turn, as the program asks its one object for dates far apart.
TEST(MagVarWorldModel, AgreesWithTheModelsOnAGrid) {
  auto m = mv::Create_MagVar();
  ASSERT_NE(m, nullptr);
  namespace ref = mv::wmm_reference;
  for (std::size_t k = 0; k < std::size(ref::Moments); ++k) {
    Worst var, dip, ti;
    int count = 0;
    for (const ref::Point& p : ref::Points) {
      if (p.Moment != static_cast<int>(k)) continue;
      ++count;
      const Field f = Field_At(*m, ref::Moments[k].t, p.Lat, p.Lon);
      var.Take(Angle_Diff(f.Var, p.Var), Place(p.Lat, p.Lon, f.Var, p.Var));
      dip.Take(f.Dip - p.Dip, Place(p.Lat, p.Lon, f.Dip, p.Dip));
      ti.Take(f.TI - p.TI, Place(p.Lat, p.Lon, f.TI, p.TI));
    }
    EXPECT_EQ(count, 306) << ref::Moments[k].What;
    EXPECT_LE(var.Size, Var_Tolerance)
        << ref::Moments[k].What << ": variation off by " << var.Size << " degrees at " << var.Where;
    EXPECT_LE(dip.Size, Dip_Tolerance)
        << ref::Moments[k].What << ": dip off by " << dip.Size << " degrees at " << dip.Where;
    EXPECT_LE(ti.Size, TI_Tolerance)
        << ref::Moments[k].What << ": total intensity off by " << ti.Size << " nT at " << ti.Where;
  }
}

// NOAA's test values at sea level (given to 0.01 degree and 0.1 nT or
// finer), at the decimal year as the models count it.
TEST(MagVarWorldModel, AgreesWithNoaaTestValues) {
  auto m = mv::Create_MagVar();
  ASSERT_NE(m, nullptr);
  for (const auto& v : mv::wmm_reference::Noaa_Values) {
    const Field f = Field_At(*m, (v.Year - 2000.0) * 365.25, v.Lat, v.Lon);
    EXPECT_NEAR(Angle_Diff(f.Var, v.Var), 0.0, Var_Tolerance) << v.Year;
    EXPECT_NEAR(f.Dip, v.Dip, Dip_Tolerance) << v.Year;
    EXPECT_NEAR(f.TI, v.TI, TI_Tolerance) << v.Year;
  }
}

// Where one model or blend gives way to the next, the field a minute and a
// half before is the field at the start of the year: no date jumps. The
// real field changes by far less than these limits in that time.
TEST(MagVarWorldModel, NoJumpWhereOneModelGivesWayToTheNext) {
  const int joins[] = {2010, 2014, 2015, 2019, 2020, 2024, 2025};
  auto before = mv::Create_MagVar();
  auto after = mv::Create_MagVar();
  ASSERT_TRUE(before && after);
  for (int year : joins) {
    const double t = (year - 2000) * 365.25;
    Worst var, dip, ti;
    for (int lat = -80; lat <= 80; lat += 10) {
      for (int lon = -180; lon < 180; lon += 20) {
        const Field a = Field_At(*before, t - 0.001, lat, lon);
        const Field b = Field_At(*after, t, lat, lon);
        var.Take(Angle_Diff(b.Var, a.Var), Place(lat, lon, b.Var, a.Var));
        dip.Take(b.Dip - a.Dip, Place(lat, lon, b.Dip, a.Dip));
        ti.Take(b.TI - a.TI, Place(lat, lon, b.TI, a.TI));
      }
    }
    EXPECT_NE(before->Lower_Year(), after->Lower_Year()) << year << ": not a join";
    EXPECT_LE(var.Size, 0.005) << year << ": variation jumps " << var.Size << " at " << var.Where;
    EXPECT_LE(dip.Size, 0.005) << year << ": dip jumps " << dip.Size << " at " << dip.Where;
    EXPECT_LE(ti.Size, 2.0) << year << ": total intensity jumps " << ti.Size << " at " << ti.Where;
  }
}

}  // namespace
