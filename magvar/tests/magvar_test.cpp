// Magnetic variation library: epoch selection, coefficient blocks and the
// field against independent values.
#include "magvar/magvar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "magvar/tests/primer.h"

namespace {

using mv::magvar_testing::Deg;
using mv::magvar_testing::Primer;
using mv::magvar_testing::Signed_Dip_Deg;

// Days from J2000.0 of a decimal year, as the library counts it.
double Day_Of(double year) { return (year - 2000.0) * 365.25; }

std::unique_ptr<mv::MagVar> New_MagVar() {
  auto m = mv::Create_MagVar();
  EXPECT_NE(m, nullptr);
  return m;
}

// ---- Epoch selection -----------------------------------------------------

struct Epoch_Case {
  double t;           // days from J2000.0
  int lower, upper;   // expected epoch pair
  int lower_day;      // (lower - 2000) x 365.25, halves to even, by hand
};

TEST(MagVarEpochs, PairAndLowerDayForEachInterval) {
  const Epoch_Case cases[] = {
      {0.0, 2000, 2005, 0},                       // 2000.0
      {-1.0, 1995, 2000, -1826},                  // Y = 1999; -1826.25
      {Day_Of(1990.5), 1990, 1995, -3652},        // -3652.5 goes to even
      {Day_Of(1899.5), 1890, 1900, -40178},       // -40177.5 goes to even
      {Day_Of(1889.5), 1850, 1890, -54788},       // -54787.5 goes to even
      {Day_Of(1849.5), 1800, 1850, -73050},
      {Day_Of(1900.5), 1900, 1905, -36525},
      {Day_Of(1907.5), 1905, 1910, -34699},       // -34698.75
      {Day_Of(1890.0) + 1.0, 1890, 1900, -40178},
      {Day_Of(1850.0) + 1.0, 1850, 1890, -54788},
      {Day_Of(1700.5), 1700, 1750, -109575},
      {Day_Of(2009.5), 2005, 2010, 1826},         // 1826.25
      {3652.5, 2010, 2014, 3652},                 // 2010.0; 3652.5 to even
      {Day_Of(2013.9), 2010, 2014, 3652},         // IGRF-11 and its rate
      {Day_Of(2014.0), 2014, 2015, 5114},         // passing to WMM2015; 5113.5
      {Day_Of(2015.0), 2015, 2019, 5479},         // WMM2015; 5478.75
      {Day_Of(2018.99), 2015, 2019, 5479},
      {Day_Of(2019.5), 2019, 2020, 6940},         // passing to WMM2020; 6939.75
      {Day_Of(2020.0), 2020, 2024, 7305},         // WMM2020
      {Day_Of(2024.5), 2024, 2025, 8766},         // passing to WMM2025
      {Day_Of(2025.0), 2025, 2050, 9131},         // WMM2025; 9131.25
      {Day_Of(2030.0), 2025, 2050, 9131},         // its rate carried on
      {-146097.0, 1600, 1650, -146100},           // 1600 January 1, 12h
      {18263.0, 2025, 2050, 9131},                // 2050 January 1, 12h
  };
  for (const Epoch_Case& c : cases) {
    auto m = New_MagVar();
    mv::MagData d;
    ASSERT_EQ(m->MyMagData(Primer(c.t, 50.0, 0.0), d), mv::Mag_OK) << "t = " << c.t;
    EXPECT_EQ(m->Lower_Year(), c.lower) << "t = " << c.t;
    EXPECT_EQ(m->Upper_Year(), c.upper) << "t = " << c.t;
    EXPECT_EQ(m->Lower_Day(), c.lower_day) << "t = " << c.t;
    EXPECT_GT(d.TI, 20000.0f) << "t = " << c.t;
  }
}

// Outside 1600.0..2050.0 there is no variation: a status that says so and
// an empty record, never a success that reads as 0 degrees.
TEST(MagVarEpochs, OutsideTheSpanIsNotAvailable) {
  auto m = New_MagVar();
  mv::MagData d;
  ASSERT_EQ(m->MyMagData(Primer(0.0, 50.0, 0.0), d), mv::Mag_OK);
  const double outside[] = {18263.0001, -146097.0001, 1e12, -1e12,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
  for (double t : outside) {
    d.Var = 1.0f;
    EXPECT_EQ(m->MyMagData(Primer(t, 50.0, 0.0), d), mv::Mag_Not_Available) << t;
    EXPECT_EQ(d.Var, 0.0f);
    EXPECT_EQ(d.Dip, 0.0f);
    EXPECT_EQ(d.TI, 0.0f);
    // The pair in use is left as it was.
    EXPECT_EQ(m->Lower_Year(), 2000);
    EXPECT_EQ(m->Upper_Year(), 2005);
  }
}

// Stepping back one interval reuses the held lower epoch as the new upper
// one; the field must be the same as from a new object that loads both.
TEST(MagVarEpochs, SteppingBackGivesTheSameFieldAsAFreshLoad) {
  const double from_to[][2] = {
      {Day_Of(1907.5), Day_Of(1902.5)},   // (1905, 1910) -> (1900, 1905)
      {Day_Of(2012.0), Day_Of(2007.5)},   // (2010, 2014) -> (2005, 2010)
      {Day_Of(2014.5), Day_Of(2012.0)},   // (2014, 2015) -> (2010, 2014)
      {Day_Of(2026.5), Day_Of(2024.5)},   // (2025, 2050) -> (2024, 2025)
      {Day_Of(2019.5), Day_Of(2016.0)},   // (2019, 2020) -> (2015, 2019)
      {Day_Of(1860.0), Day_Of(1820.0)},   // (1850, 1890) -> (1800, 1850)
      {Day_Of(1895.0), Day_Of(1870.0)},   // (1890, 1900) -> (1850, 1890)
      {Day_Of(1902.5), Day_Of(1895.0)},   // (1900, 1905) -> (1890, 1900)
  };
  for (const auto& ft : from_to) {
    auto stepped = New_MagVar();
    auto fresh = New_MagVar();
    mv::MagData a, b;
    ASSERT_EQ(stepped->MyMagData(Primer(ft[0], -20.0, 60.0), a), mv::Mag_OK);
    ASSERT_EQ(stepped->MyMagData(Primer(ft[1], -20.0, 60.0), a), mv::Mag_OK);
    ASSERT_EQ(fresh->MyMagData(Primer(ft[1], -20.0, 60.0), b), mv::Mag_OK);
    EXPECT_EQ(stepped->Lower_Year(), fresh->Lower_Year());
    EXPECT_EQ(a.Var, b.Var) << ft[1];
    EXPECT_EQ(a.Dip, b.Dip) << ft[1];
    EXPECT_EQ(a.TI, b.TI) << ft[1];
  }
}

// ---- Coefficient blocks --------------------------------------------------

// Unpacked coefficients against the published tables: IGRF-11
// (igrf11coeffs.txt), the historical degree-4 models and the World Magnetic
// Models (NOAA's coefficient files WMM2015v2.COF, WMM.COF of 2020 and 2025).
TEST(MagVarBlocks, UnpackedCoefficientsMatchThePublishedTables) {
  struct Coef { int id; bool list; char gh; int n, m; float value; };
  const Coef cases[] = {
      {103, true, 'g', 1, 0, -31543.0f},   // 1900
      {103, true, 'h', 10, 10, -6.0f},     // 1900, last of degree 10
      {122, true, 'g', 4, 3, -418.0f},     // 1995
      {123, true, 'g', 1, 0, -29619.4f},   // 2000
      {123, true, 'h', 13, 13, -0.9f},     // 2000, last of degree 13
      {126, true, 'g', 1, 0, -35965.0f},   // 1600
      {126, true, 'h', 4, 4, -125.0f},
      {128, true, 'h', 3, 3, 524.0f},      // 1700
      {131, true, 'g', 4, 1, 784.0f},      // 1850
      {132, true, 'g', 3, 0, 700.0f},      // 1890
      {132, true, 'h', 2, 1, -834.0f},
      {134, false, 'g', 1, 0, -29554.63f}, // 2005
      {135, false, 'h', 13, 13, -0.82f},
      {136, false, 'g', 1, 0, -29496.5f},  // 2010
      {137, false, 'h', 1, 1, 4945.1f},
      {138, false, 'g', 1, 0, 11.4f},      // secular variation 2010-15
      {139, false, 'h', 1, 1, -28.8f},
      {139, false, 'h', 9, 9, 0.0f},       // no rate above degree 8
      {140, false, 'g', 1, 0, -29438.2f},  // WMM2015 (2019 revision)
      {141, false, 'h', 1, 1, 4796.3f},
      {142, false, 'g', 1, 0, 7.0f},       // its secular variation
      {143, false, 'h', 1, 1, -30.2f},
      {144, false, 'g', 1, 0, -29404.5f},  // WMM2020
      {145, false, 'h', 1, 1, 4652.9f},
      {146, false, 'g', 1, 0, 6.7f},
      {147, false, 'h', 1, 1, -25.1f},
      {148, false, 'g', 1, 0, -29351.8f},  // WMM2025
      {148, false, 'g', 12, 12, -0.7f},    // its last of degree 12
      {149, false, 'h', 1, 1, 4545.4f},
      {149, false, 'h', 12, 12, 0.2f},
      {149, false, 'h', 13, 13, 0.0f},     // no degree 13
      {150, false, 'g', 1, 0, 12.0f},
      {151, false, 'h', 1, 1, -21.5f},
      {151, false, 'h', 12, 12, -0.1f},
  };
  for (const Coef& c : cases) {
    mv::Mag_Coeffs g{}, h{};
    if (c.list) {
      std::vector<float> list;
      ASSERT_EQ(mv::MagVar::Load_Res_Files(c.id, list), mv::Mag_OK) << c.id;
      const std::int32_t s = c.id < 126 ? mv::MagVar::Unpack_Coeffs_IGRF(list, g, h)
                                        : mv::MagVar::Unpack_Coeffs_Deg4(list, g, h);
      ASSERT_EQ(s, mv::Mag_OK) << c.id;
    } else {
      ASSERT_EQ(mv::MagVar::Load_Res_Files_after_2005(c.id, c.gh == 'g' ? g : h), mv::Mag_OK);
    }
    const mv::Mag_Coeffs& arr = c.gh == 'g' ? g : h;
    EXPECT_EQ(arr[c.n + 14 * c.m], c.value) << c.id << " " << c.gh << c.n << c.m;
    if (c.list) {
      for (int n = 0; n < 14; ++n) EXPECT_EQ(h[n], 0.0f) << "h(n,0) must be empty";
    }
  }
}

// A block is only ever taken whole and in the size its use needs: nothing
// reads past a block's end, and a missing or ill-sized block is an error.
TEST(MagVarBlocks, MissingOrIllSizedBlocksAreRefused) {
  std::vector<float> list;
  EXPECT_EQ(mv::MagVar::Load_Res_Files(124, list), mv::Mag_No_Block);
  EXPECT_TRUE(list.empty());

  mv::Mag_Coeffs a{};
  a.fill(7.0f);
  EXPECT_EQ(mv::MagVar::Load_Res_Files_after_2005(123, a), mv::Mag_Bad_Block);  // 195 values
  EXPECT_EQ(a[0], 0.0f);
  EXPECT_EQ(mv::MagVar::Load_Res_Files_after_2005(152, a), mv::Mag_No_Block);

  mv::Mag_Coeffs g{}, h{};
  std::vector<float> short_list(28, 1.0f);
  EXPECT_EQ(mv::MagVar::Unpack_Coeffs_IGRF(short_list, g, h), mv::Mag_Bad_Block);
  std::vector<float> odd_list(121, 1.0f);
  EXPECT_EQ(mv::MagVar::Unpack_Coeffs_IGRF(odd_list, g, h), mv::Mag_Bad_Block);
  EXPECT_EQ(mv::MagVar::Unpack_Coeffs_Deg4(odd_list, g, h), mv::Mag_Bad_Block);
  for (float v : g) EXPECT_EQ(v, 0.0f);
}

// ---- Angles --------------------------------------------------------------

TEST(MagVarAngles, FullCircleAngleOfEachQuadrantAndAxis) {
  const double pi = 3.14159265358979;
  struct Case { float y, x; double expected; };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0},       {0.0f, 0.0f, 0.0},      {0.0f, -1.0f, pi},
      {1.0f, 0.0f, pi / 2},    {-1.0f, 0.0f, 1.5 * pi},
      {1.0f, 1.0f, pi / 4},    {1.0f, -1.0f, 0.75 * pi},
      {-1.0f, -1.0f, 1.25 * pi}, {-1.0f, 1.0f, 1.75 * pi},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(mv::MagVar::Angle_From_XY(c.y, c.x), static_cast<float>(c.expected))
        << c.y << ", " << c.x;
  }
}

// ---- The field against independent values --------------------------------

// Rows of sample_out_IGRF11.txt (output of the official IGRF-11 synthesis
// program) at sea level ("F0", geodetic) in the years IGRF-11 holds, 2010.0
// to 2014.0. (Its row of 2015 January 1 is IGRF-11's forecast for a date
// from which the library gives WMM2015, which world_model_test.cpp checks
// there, 0 N 0 E among its places.) The program
// turns a calendar date into year + day-of-year / days-in-year; the same
// decimal year is given here. D and I are printed to whole minutes (up to
// 0.5' of rounding). The library sums to degree 12; IGRF-11 from 2000 has a
// degree 13 whose terms, left out, move D by about 1' and I by up to 0.8'
// at these places (found by summing the model with and without them), so D
// and I are held to 1.5'. F is printed to 0.1 nT.
TEST(MagVarField, AgreesWithTheOfficialIgrf11SampleOutput) {
  struct Row { double year, lat, lon, d_deg, d_min, i_deg, i_min, f_nt; };
  const Row rows[] = {
      // 2013,4,7 D F0 43,22,1 -54,36,9   -17d 54m  64d 15m  F 49673.3
      {2013.0 + 97.0 / 365.0, 43.0 + 22.0 / 60 + 1.0 / 3600, -(54.0 + 36.0 / 60 + 9.0 / 3600),
       -17, -54, 64, 15, 49673.3},
      // 2010,1,1 D F0 0.0 0.0   -6d 6m  -29d 10m  F 31715.1
      {2010.0 + 1.0 / 365.0, 0.0, 0.0, -6, -6, -29, -10, 31715.1},
  };
  auto m = New_MagVar();
  for (const Row& r : rows) {
    mv::MagData d;
    ASSERT_EQ(m->MyMagData(Primer(Day_Of(r.year), r.lat, r.lon), d), mv::Mag_OK);
    const double d_ref = r.d_deg + r.d_min / 60.0;
    const double i_ref = r.i_deg + r.i_min / 60.0;
    EXPECT_NEAR(d.Var * Deg * 60.0, d_ref * 60.0, 1.5) << r.year;
    EXPECT_NEAR(Signed_Dip_Deg(d) * 60.0, i_ref * 60.0, 1.5) << r.year;
    EXPECT_NEAR(d.TI, r.f_nt, 5.0) << r.year;
  }
}

// London and Cape Town at 2010.0: IGRF-11 values (variation 1.7 W and
// 24.4 W, dip 66.5 and -66.1 degrees, about 48 600 and 25 850 nT), given to
// 0.1 degree and 50 nT. South of the magnetic equator the dip comes back as
// 2 pi minus its size, about 293.9 degrees.
TEST(MagVarField, LondonAndCapeTownIn2010) {
  auto m = New_MagVar();
  mv::MagData london, cape;
  ASSERT_EQ(m->MyMagData(Primer(3652.5, 51.5, -0.1), london), mv::Mag_OK);
  ASSERT_EQ(m->MyMagData(Primer(3652.5, -33.9, 18.4), cape), mv::Mag_OK);
  EXPECT_NEAR(london.Var * Deg, -1.7, 0.05);
  EXPECT_NEAR(london.Dip * Deg, 66.5, 0.05);
  EXPECT_NEAR(london.TI, 48600.0, 50.0);
  EXPECT_NEAR(cape.Var * Deg, -24.4, 0.05);
  EXPECT_NEAR(cape.Dip * Deg, 293.9, 0.05);
  EXPECT_NEAR(Signed_Dip_Deg(cape), -66.1, 0.05);
  EXPECT_NEAR(cape.TI, 25850.0, 50.0);
}

// The historical models against the London declination record (Malin and
// Bullard, Phil. Trans. R. Soc. A 299, 1981): 4 deg 06' E by Gellibrand in
// 1634, no variation about 1659, the westerly greatest, about 24.5 W, near
// 1818, 16.5 W in 1900. A degree-4 model smooths the local field: held to
// 3.5 degrees, enough to catch a wrong epoch or a mixed-up coefficient.
TEST(MagVarField, HistoricalModelsFollowTheLondonRecord) {
  const double record[][2] = {{1634.0, 4.1}, {1659.0, 0.0}, {1818.0, -24.5}, {1900.0, -16.5}};
  auto m = New_MagVar();
  for (const auto& r : record) {
    mv::MagData d;
    ASSERT_EQ(m->MyMagData(Primer(Day_Of(r[0]), 51.5, -0.1), d), mv::Mag_OK);
    EXPECT_NEAR(d.Var * Deg, r[1], 3.5) << r[0];
    EXPECT_GT(d.Dip * Deg, 60.0);
    EXPECT_LT(d.Dip * Deg, 80.0);
  }
}

// A latitude of 90 degrees held as a 32-bit float lies a hair past pi/2.
// The field there points down (dip near 88 degrees in 2010), at the South
// Pole up (near -72): the two must not trade places.
TEST(MagVarField, GeographicPolesKeepTheirOwnField) {
  auto m = New_MagVar();
  mv::MagData north, south;
  ASSERT_EQ(m->MyMagData(Primer(3652.5, 90.0, 0.0), north), mv::Mag_OK);
  ASSERT_EQ(m->MyMagData(Primer(3652.5, -90.0, 0.0), south), mv::Mag_OK);
  EXPECT_NEAR(Signed_Dip_Deg(north), 88.0, 1.0);
  EXPECT_NEAR(Signed_Dip_Deg(south), -72.5, 1.0);
}

// No value is ever a success with zeros: a place that is not a number, or a
// synthesis before any epoch was chosen, reports failure.
TEST(MagVarField, FailuresAreReportedNotZero) {
  auto m = New_MagVar();
  mv::MagData d;
  EXPECT_EQ(m->Calc_MagVar(Primer(0.0, 50.0, 0.0), d), mv::Mag_No_Epoch);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  mv::MagPrimer p = Primer(0.0, 50.0, 0.0);
  p.Lat = nan;
  EXPECT_EQ(m->MyMagData(p, d), mv::Mag_Arith_Fault);
  EXPECT_EQ(d.Var, 0.0f);
  EXPECT_EQ(d.TI, 0.0f);
  p = Primer(0.0, 50.0, 0.0);
  p.Longt = std::numeric_limits<float>::infinity();
  EXPECT_EQ(m->MyMagData(p, d), mv::Mag_Arith_Fault);
  // The object is still good for the next place.
  EXPECT_EQ(m->MyMagData(Primer(0.0, 50.0, 0.0), d), mv::Mag_OK);
  EXPECT_GT(d.TI, 40000.0f);
}

}  // namespace
