// The series' own cosine against the library cosine: each cosine, and every
// part of every planet series summed both ways over the range of dates the
// program serves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "theory/cosine_sum.h"
#include "theory/planets/jupiter/jupiter_series.h"
#include "theory/planets/mars/mars_series.h"
#include "theory/planets/mercury/mercury_series.h"
#include "theory/planets/saturn/saturn_series.h"
#include "theory/planets/venus/venus_series.h"

namespace mv::planets {
namespace {

using theory_detail::Cosine_Sum;
using theory_detail::Cosine_Sum_Scalar;
using theory_detail::Fast_Cosine;

TEST(Fast_Cosine, AgreesWithTheLibrarySineAndCosineEverywhere) {
  // Within 2.3e-16 absolute (about one unit in the last place of 1): what
  // the series' sums can feel. Quadrant edges, zero, huge and odd values.
  const double edges[] = {0.0,   -0.0,       0.78539816339744828, 1.5707963267948966, -1.5707963267948966,
                          3.141592653589793, 4.71238898038469, 6.283185307179586, 1e5, 1.6e6, -1.6e6,
                          1.6e6 + 1, 3e7, 1e300};
  for (double x : edges) {
    EXPECT_NEAR(Fast_Cosine(x), std::cos(x), 2.3e-16) << x;
    EXPECT_NEAR(theory_detail::Fast_Sine(x), std::sin(x), 2.3e-16) << x;
  }
  EXPECT_EQ(Fast_Cosine(0.0), 1.0);  // a constant term keeps its amplitude exactly
  EXPECT_TRUE(std::isnan(Fast_Cosine(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(Fast_Cosine(std::numeric_limits<double>::infinity())));

  std::mt19937_64 random(25);
  for (double range : {1.0, 10.0, 1e3, 1e5, 1.6e6}) {
    std::uniform_real_distribution<double> pick(-range, range);
    double worst = 0;
    for (int i = 0; i < 200000; ++i) {
      const double x = pick(random);
      worst = std::max(worst, std::fabs(Fast_Cosine(x) - std::cos(x)));
      worst = std::max(worst, std::fabs(theory_detail::Fast_Sine(x) - std::sin(x)));
    }
    EXPECT_LE(worst, 2.3e-16) << "arguments within " << range;
  }
}

// Every part of every planet theory, summed with the library cosine in the
// published order, against the series' own sum: equal to 1e-15 of the
// part's total amplitude (and of the sum it starts from), from 7,000 years
// before J2000.0 to 7,000 after (beyond that the fastest terms go to the
// library cosine anyway).
// On the processor's own path (four at a time where it has AVX2) and on
// the plain path every processor takes.
class Cosine_Sum_On_Path : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { theory_detail::Force_Plain_Path(GetParam()); }
  void TearDown() override { theory_detail::Force_Plain_Path(false); }
};
INSTANTIATE_TEST_SUITE_P(Paths, Cosine_Sum_On_Path, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Plain" : "Processors_Own");
                         });

TEST_P(Cosine_Sum_On_Path, EveryPlanetPartAsTheLibraryCosineGivesIt) {
  const Vsop_Theory* theories[] = {&Mercury_Series, &Venus_Series, &Mars_Series, &Jupiter_Series, &Saturn_Series};
  const double times[] = {-7.0, -2.5, -0.3, -0.0123, 0.0, 0.02467, 0.1, 0.75, 3.0, 7.0};
  for (const Vsop_Theory* theory : theories) {
    for (std::size_t p = 0; p < theory->part_count; ++p) {
      const Vsop_Part& part = theory->parts[p];
      double amplitude = 0;
      for (int i = 0; i < part.count; ++i) amplitude += std::fabs(part.terms[i].A);
      for (double t : times) {
        double plain = 0.25;
        for (int i = 0; i < part.count; ++i) plain += part.terms[i].A * std::cos(part.terms[i].B + part.terms[i].C * t);
        const double fast = Cosine_Sum(part.terms, part.count, t, 0.25);
        EXPECT_NEAR(fast, plain, 1e-15 * (amplitude + 0.25)) << part.name << " at t = " << t;
        // The four-at-a-time loop gives the very bits of the one-at-a-time loop.
        EXPECT_EQ(fast, Cosine_Sum_Scalar(part.terms, part.count, t, 0.25)) << part.name << " at t = " << t;
      }
    }
  }
}

}  // namespace
}  // namespace mv::planets
