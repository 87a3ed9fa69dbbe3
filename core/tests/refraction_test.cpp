// Refraction from apparent and true altitudes and the standard refraction
// table. The expected values are those of Bennett's and Saemundsson's
// formulas (Meeus, Astronomical Algorithms, 2nd ed., ch. 16, with the
// small corrections the program applies) and of the printed standard
// refraction table, all with the factor 1 (1010 mb, 10 C), minutes of arc.
#include "core/refraction.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/observer_corrections.h"

namespace {

constexpr double ArcMin_Per_Rad = 3437.74677078494;
constexpr double Deg_Per_Rad = 57.2957795130823;
float Deg(double d) { return static_cast<float>(d / Deg_Per_Rad); }
float Min(double m) { return static_cast<float>(m / ArcMin_Per_Rad); }

// Every test names its observer: the standard atmosphere unless it says
// otherwise, whatever the program's own observer holds.
const mv::Observer_Corrections Standard{};

using Refraction = ::testing::Test;

TEST_F(Refraction, FromApparentAltitude) {
  struct Case {
    double deg, minutes;
  } cases[] = {{0, 33.80},  {0.5, 28.34}, {1, 24.11}, {2, 18.21},  {3, 14.34},  {4.99, 9.90}, {5, 9.92},
               {10, 5.31},  {20, 2.64},   {45, 0.97}, {60, 0.56},  {89.9, 0.001}, {90, -0.001}, {-1, 48.42}};
  for (const auto& c : cases) {
    EXPECT_NEAR(mv::Refraction_From_Apparent_Alt(Deg(c.deg), Standard) * ArcMin_Per_Rad, c.minutes, 0.006) << c.deg;
  }
}

TEST_F(Refraction, FromTrueAltitude) {
  struct Case {
    double deg, minutes;
  } cases[] = {{0, 28.56}, {0.5, 24.77}, {1, 21.66}, {2, 16.95},  {5, 9.66},
               {9.19, 5.70}, {9.2, 5.70}, {10, 5.27}, {30, 1.68}, {45, 0.97}};
  for (const auto& c : cases) {
    EXPECT_NEAR(mv::Refraction_From_True_Alt(c.deg / Deg_Per_Rad, Standard) * ArcMin_Per_Rad, c.minutes, 0.006) << c.deg;
  }
}

TEST_F(Refraction, BothRoutinesAgreeNearTheHorizon) {
  for (double deg : {0.0, 0.5, 2.0, 5.0, 9.0}) {
    const double h = deg / Deg_Per_Rad;
    const float r = mv::Refraction_From_True_Alt(h, Standard);
    const float back = mv::Refraction_From_Apparent_Alt(static_cast<float>(h + r), Standard);
    EXPECT_NEAR((back - r) * ArcMin_Per_Rad, 0, 0.01) << deg;
  }
}

TEST_F(Refraction, FactorScalesTheResult) {
  const float one = mv::Refraction_From_Apparent_Alt(Deg(10), Standard);
  const mv::Observer_Corrections dense{0, 0, 2};
  EXPECT_FLOAT_EQ(mv::Refraction_From_Apparent_Alt(Deg(10), dense), 2 * one);
  EXPECT_FLOAT_EQ(mv::Refraction_From_True_Alt(Deg(10), dense), 2 * mv::Refraction_From_True_Alt(Deg(10), Standard));
}

TEST_F(Refraction, FarBelowTheHorizonStaysFiniteAndPositive) {
  // The formulas have poles at -4.4 (apparent) and -5.11 degrees (true)
  // and turn meaningless well before; the value at their turning point is
  // held instead.
  for (double deg : {-1.7, -3.0, -4.4, -5.11, -10.0, -90.0}) {
    const float a = mv::Refraction_From_Apparent_Alt(Deg(deg), Standard);
    const float t = mv::Refraction_From_True_Alt(deg / Deg_Per_Rad, Standard);
    EXPECT_TRUE(std::isfinite(a)) << deg;
    EXPECT_TRUE(std::isfinite(t)) << deg;
    EXPECT_GT(a * ArcMin_Per_Rad, 50) << deg;
    EXPECT_GT(t * ArcMin_Per_Rad, 40) << deg;
  }
  EXPECT_EQ(mv::Refraction_From_Apparent_Alt(std::numeric_limits<float>::quiet_NaN(), Standard), 0);
  EXPECT_EQ(mv::Refraction_From_True_Alt(std::numeric_limits<double>::infinity(), Standard), 0);
}

// The settings' values become the observer's corrections: 1010 mb at 10 C
// is the standard atmosphere, an eye at sea level (or a height below it)
// sees no dip, and 9 m of height give 1.758' x 3.
TEST(Observer_Corrections, DerivedFromTheSettingsValues) {
  const auto standard = mv::Derive_Observer_Corrections(0, 0, 1010, 10);
  EXPECT_FLOAT_EQ(standard.Refraction_Factor, 1);
  EXPECT_EQ(standard.Horizon_Dip, 0);
  EXPECT_EQ(standard.Index_Error, 0);
  EXPECT_EQ(mv::Derive_Observer_Corrections(0, -2, 1010, 10).Horizon_Dip, 0);
  const auto o = mv::Derive_Observer_Corrections(-1.5F, 9, 980, 30);
  EXPECT_NEAR(o.Horizon_Dip * ArcMin_Per_Rad, 5.274, 1e-4);
  EXPECT_NEAR(o.Index_Error * ArcMin_Per_Rad, -1.5, 1e-5);
  EXPECT_NEAR(o.Refraction_Factor, 980.0 / 1010.0 * 283.0 / 303.0, 1e-6);
  // Two observers side by side: each computation uses its own.
  EXPECT_FLOAT_EQ(mv::Refraction_From_Apparent_Alt(Deg(5), o),
                  mv::Refraction_From_Apparent_Alt(Deg(5), standard) * o.Refraction_Factor);
}

TEST_F(Refraction, StandardTable) {
  struct Case {
    double minutes_alt, minutes;
  } cases[] = {
      {0, 33.8},       {1.5, 33.5},  {1.55, 33.49}, {660, 4.843},  {592, 5.38},       {595, 5.35},
      {595.1, 5.349},  {5046, 0.100}, {84.2 * 60, 0.099}, {90 * 60, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(mv::Std_Altitude_Correction(Min(c.minutes_alt), Standard) * ArcMin_Per_Rad, c.minutes, 0.0015)
        << c.minutes_alt;
  }
}

TEST_F(Refraction, StandardTableIgnoresTheFactorAboveTheHorizonOnly) {
  const mv::Observer_Corrections dense{0, 0, 1.1f};
  EXPECT_NEAR(mv::Std_Altitude_Correction(Min(660), dense) * ArcMin_Per_Rad, 4.843, 0.0015);
  EXPECT_NEAR(mv::Std_Altitude_Correction(Min(-5), dense) * ArcMin_Per_Rad, 33.80 * 1.1, 0.01);
}

TEST_F(Refraction, StandardTableStaysWithinATenthOfTheFormula) {
  for (double m = 0; m <= 5400; m += 7) {
    const float h = Min(m);
    EXPECT_NEAR(mv::Std_Altitude_Correction(h, Standard) * ArcMin_Per_Rad,
                mv::Refraction_From_Apparent_Alt(h, Standard) * ArcMin_Per_Rad, 0.11)
        << m;
  }
}

}  // namespace
