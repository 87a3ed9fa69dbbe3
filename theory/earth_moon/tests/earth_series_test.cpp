// The Earth's VSOP87D series against the authors' own check values and the
// reference values of the two truncated levels.

#include <cmath>

#include <gtest/gtest.h>

#include "theory/cosine_sum.h"
#include "theory/earth_moon/series.h"

namespace mv::orlin5 {
namespace {

double Reduced(double l) {
  const double two_pi = 2.0 * 3.14159265358979323846;
  return l - std::floor(l / two_pi) * two_pi;
}

// vsop87.chk (Bretagnon & Francou), "VSOP87D EARTH": the ten Earth dates
// from 2000 back to 1100, each with l, b, r (rad, rad, AU) and their rates
// l', b', r' (per day), printed to ten decimals.
struct Check_Line {
  double jd, l, b, r, dl, db, dr;
};
const Check_Line Vsop87_Chk_Earth[] = {
    {2451545.0, 1.7519238681, -.0000039656, .9833276819, .0177924465, .0000001146, -.0000073533},
    {2415020.0, 1.7391225563, -.0000005679, .9832689778, .0177986246, -.0000007021, -.0000063767},
    {2378495.0, 1.7262638916, .0000002083, .9832274321, .0177977841, -.0000002336, -.0000080498},
    {2341970.0, 1.7134419105, .0000025051, .9831498441, .0177946240, .0000005708, -.0000047389},
    {2305445.0, 1.7006065938, -.0000016359, .9831254376, .0177887700, .0000004115, .0000033440},
    {2268920.0, 1.6877624960, -.0000020340, .9830816756, .0177901891, -.0000004781, .0000136071},
    {2232395.0, 1.6750110961, .0000037879, .9830754409, .0177958136, -.0000005221, .0000242192},
    {2195870.0, 1.6622048657, .0000015133, .9830942385, .0178015076, .0000002953, .0000271498},
    {2159345.0, 1.6495143197, -.0000013003, .9830440397, .0178071396, .0000006915, .0000275960},
    {2122820.0, 1.6367193623, -.0000031292, .9830331815, .0178036194, -.0000001563, .0000273747},
};

// The time derivative of one complete coordinate, per day:
// Σ_p (p·τ^(p−1)·S_p + τ^p·S_p′) with S_p′ = Σ −A·C·sin(B + C·τ).
double Rate_Per_Day(int coordinate, double tau) {
  double rate = 0.0;
  for (int p = 0; p < Vsop_Powers; ++p) {
    const Vsop_Series& s = Earth_Series[coordinate][p];
    double sum = 0.0, sum_rate = 0.0;
    for (int i = 0; i < s.count[0]; ++i) {
      const Vsop_Term& t = s.terms[i];
      sum += t.A * std::cos(t.B + t.C * tau);
      sum_rate -= t.A * t.C * std::sin(t.B + t.C * tau);
    }
    rate += (p > 0 ? p * std::pow(tau, p - 1) * sum : 0.0) + std::pow(tau, p) * sum_rate;
  }
  return rate / 365250.0;
}

// On the processor's own path (four cosines at a time where it has AVX2)
// and on the plain path every processor takes, which give the very same
// bits.
TEST(EarthSeries, CompleteSeriesMatchesTheAuthorsCheckValues) {
  for (const Check_Line& c : Vsop87_Chk_Earth) {
    SCOPED_TRACE(c.jd);
    const double tau = (c.jd - 2451545.0) / 365250.0;
    double own[3] = {}, plain[3] = {};
    Earth_LBR(0, tau, own[0], own[1], own[2]);
    theory_detail::Force_Plain_Path(true);
    Earth_LBR(0, tau, plain[0], plain[1], plain[2]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(plain[k], own[k]) << "coordinate " << k;
    theory_detail::Force_Plain_Path(false);

    EXPECT_NEAR(Reduced(own[0]), c.l, 1e-10);
    EXPECT_NEAR(own[1], c.b, 1e-10);
    EXPECT_NEAR(own[2], c.r, 1e-10);

    // The rates test every frequency as well: d/dt of the complete series,
    // per day.
    EXPECT_NEAR(Rate_Per_Day(0, tau), c.dl, 1e-10);
    EXPECT_NEAR(Rate_Per_Day(1, tau), c.db, 1e-10);
    EXPECT_NEAR(Rate_Per_Day(2, tau), c.dr, 1e-10);
  }
}

// Reference values of the three levels at J2000.0 and at 1992 October 13.0
// TD (τ = −0.0072183436, the date of Meeus' example 25.b). Level 0 at that
// date agrees with Meeus' complete-series L, B, R.
TEST(EarthSeries, LevelsAtReferenceDates) {
  struct Case {
    int level;
    double tau, l, b, r;
  } const cases[] = {
      {0, 0.0, 1.7519238681, -0.000003965572, 0.9833276819},
      {1, 0.0, 1.7519229290, -0.000003303023, 0.9833276640},
      {2, 0.0, 1.7520295744, 0.0, 0.9833093876},
      {0, -0.0072183436, -43.6348492665, -0.000003606652, 0.9976085202},
      {1, -0.0072183436, -43.6348480010, -0.000003122280, 0.9976075100},
      {2, -0.0072183436, 0.3475955639, 0.0, 0.9976604458},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " tau " << c.tau);
    double l = 0, b = 0, r = 0;
    Earth_LBR(c.level, c.tau, l, b, r);
    EXPECT_NEAR(l, c.l, 1e-10);  // levels 0 and 1 unreduced, level 2 reduced
    EXPECT_NEAR(b, c.b, 1e-12);
    EXPECT_NEAR(r, c.r, 1e-10);
  }
}

TEST(EarthSeries, ShortFormReducesLongitudeAndHasNoLatitude) {
  // Far before J2000, where L carries hundreds of revolutions.
  for (double tau : {-3.0, -0.5, 0.25, 2.0}) {
    double l = 0, b = 1, r = 0;
    Earth_LBR(2, tau, l, b, r);
    EXPECT_GE(l, 0.0);
    EXPECT_LT(l, 6.28318530717959);
    EXPECT_EQ(b, 0.0);
  }
}

// The answers kept for the last instants: whatever order the levels and
// instants come in (more of them than are kept, repeats after others
// pushed them out, -0 beside +0), each answer is the level's own sum.
TEST(EarthSeries, KeptAnswersAreTheLevelsOwnSums) {
  const struct {
    int level;
    double tau;
  } calls[] = {{0, 0.0245}, {2, 0.0245}, {0, 0.0245}, {1, 0.0245}, {0, -0.3},   {0, 0.0},   {0, -0.0},
               {2, 0.5},    {0, 0.0245}, {1, -0.3},   {2, 0.0245}, {0, 0.0246}, {0, 0.0245}, {1, 0.0245}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : calls) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << " tau " << c.tau);
      double l = 0, b = 0, r = 0, l0 = 0, b0 = 0, r0 = 0;
      Earth_LBR(c.level, c.tau, l, b, r);
      if (c.level == 0) Earth_LBR_Level0(c.tau, l0, b0, r0);
      if (c.level == 1) Earth_LBR_Level1(c.tau, l0, b0, r0);
      if (c.level == 2) Earth_LBR_Level2(c.tau, l0, b0, r0);
      EXPECT_EQ(l, l0);
      EXPECT_EQ(b, b0);
      EXPECT_EQ(r, r0);
    }
  }
}

TEST(EarthSeries, LevelOneKeepsTheLeadingTermsOnly) {
  // L5 at level 1 is its first term alone, the constant −0.00000000878
  // (A = 0.00000000878, phase π).
  const Vsop_Series& l5 = Earth_Series[0][5];
  EXPECT_EQ(l5.count[1], 1);
  EXPECT_NEAR(Vsop_Sum(l5.terms, l5.count[1], 0.7), -0.00000000878, 1e-20);
  // B2..B4 and R5 have no terms at level 1.
  EXPECT_EQ(Earth_Series[1][2].count[1] + Earth_Series[1][3].count[1] +
                Earth_Series[1][4].count[1] + Earth_Series[2][5].count[1],
            0);
}

}  // namespace
}  // namespace mv::orlin5

namespace mv::orlin5 {
namespace {

// The level procedures and their parts, called directly. Expected L, B, R
// are the complete-series values of Meeus' example 25.b (1992 October 13.0
// TD) and the J2000.0 values of the same series, as in the test above.
TEST(EarthSeries, NamedLevelsAndParts) {
  constexpr double tau = -0.0072183436;
  double l = 0, b = 0, r = 0;
  Earth_LBR_Level0(tau, l, b, r);
  EXPECT_NEAR(l, -43.6348492665, 1e-10);
  EXPECT_NEAR(b, -0.000003606652, 1e-12);
  EXPECT_NEAR(r, 0.9976085202, 1e-10);
  Earth_LBR_Level1(tau, l, b, r);
  EXPECT_NEAR(l, -43.6348480010, 1e-10);
  EXPECT_NEAR(r, 0.9976075100, 1e-10);
  b = 0.125;  // the short form leaves the latitude as the caller set it
  Earth_LBR_Level2(tau, l, b, r);
  EXPECT_NEAR(l, 0.3475955639, 1e-10);
  EXPECT_NEAR(r, 0.9976604458, 1e-10);
  EXPECT_EQ(b, 0.125);

  // At τ = 0 every part carrying a power of τ is 0, and L0's parts together
  // are the level-0 longitude 1.7519238681, R0's the distance 0.9833276819.
  for (double (*part)(double) : {Earth_L11, Earth_L21, Earth_L31, Earth_L41, Earth_L51,
                                 Earth_B11, Earth_B21, Earth_B31, Earth_B41, Earth_R11,
                                 Earth_R21, Earth_R31, Earth_R41, Earth_R51, Earth_L1_Short,
                                 Earth_L5_Short, Earth_B1_Short, Earth_R4_Short})
    EXPECT_EQ(part(0.0), 0.0);
  EXPECT_NEAR(Earth_L02(0.0) + Earth_L03(0.0), 1.7519238681, 1e-10);
  EXPECT_NEAR(Earth_R01(0.0) + Earth_R02(0.0), 0.9833276819, 1e-10);
  // Earth_L02 carries Earth_L01 (L0's leading terms) within it.
  EXPECT_NEAR(Earth_L02(tau) - Earth_L01(tau),
              Vsop_Sum(Earth_Series[0][0].terms + 68, Vsop_Part_Terms - 68, tau), 1e-15);
  // Level 1's L5 is the constant −0.00000000878 · τ⁵ alone.
  EXPECT_NEAR(Earth_L5_Short(0.5), -0.00000000878 * 0.03125, 1e-22);
}

}  // namespace
}  // namespace mv::orlin5
