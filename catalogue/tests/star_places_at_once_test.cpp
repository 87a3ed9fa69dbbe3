// The quick apparent place against the plain one: the same ecliptic method
// written with the library's sine, cosine, tangent and arc tangent, for
// every star of the first tier and for points all over the sky, at dates
// around J2000 and far from it; and the whole-table call, on several
// threads, against the one-star call. Each on the processor's own path
// (four at a time where it has AVX2) and on the plain path every processor
// takes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/star_apparent_place.h"
#include "catalogue/star_catalogue.h"
#include "core/split_work.h"
#include "core/inverse_trig.h"
#include "core/time_primer.h"
#include "platform/conventions.h"
#include "theory/cosine_sum.h"

namespace mv {
namespace {

// The formulas as they read with the library functions (Meeus chapters 21,
// 23 and 25).
void Plain_Place(double alpha, double delta, double day_number, double& ra, double& dec) {
  constexpr double Cos_Eps_J2000 = 0.917482062146321, Sin_Eps_J2000 = 0.397777155753991;
  const double t = day_number / 36525.0;
  double eps = 0, dpsi = 0, deps = 0;
  Calc_Nutation(t, eps, dpsi, deps);
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) / Deg_Per_Rad;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) / ArcSec_Per_Rad;
  const double pi_axis = (629554.9824 - 869.8089 * t + 0.03536 * t * t) / ArcSec_Per_Rad;
  const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) / ArcSec_Per_Rad;
  const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
  const double perihelion = (102.93735 + 1.71946 * t + 0.00046 * t * t) / Deg_Per_Rad;
  const double sun = (l0 + c) / Deg_Per_Rad;

  const double lambda0 = ATan2_Sng(static_cast<float>(std::sin(alpha) * Cos_Eps_J2000 + std::tan(delta) * Sin_Eps_J2000),
                                   static_cast<float>(std::cos(alpha)));
  const double beta0 = ArcSin_Dbl(std::sin(delta) * Cos_Eps_J2000 - std::cos(delta) * Sin_Eps_J2000 * std::sin(alpha));
  const double a = std::cos(eta) * std::cos(beta0) * std::sin(pi_axis - lambda0) - std::sin(eta) * std::sin(beta0);
  const double b = std::cos(beta0) * std::cos(pi_axis - lambda0);
  const double cc = std::cos(eta) * std::sin(beta0) + std::sin(eta) * std::cos(beta0) * std::sin(pi_axis - lambda0);
  double lambda = p + pi_axis - ATan2_Sng(static_cast<float>(a), static_cast<float>(b)) + dpsi;
  double beta = ArcSin_Dbl(cc);
  const double k = 20.49552;
  if (std::cos(beta) != 0) {
    const double dl = (-k * std::cos(sun - lambda) + e * k * std::cos(perihelion - lambda)) / std::cos(beta);
    const double db = -k * std::sin(beta) * (std::sin(sun - lambda) - e * std::sin(perihelion - lambda));
    lambda += dl / ArcSec_Per_Rad;
    beta += db / ArcSec_Per_Rad;
  }
  ra = ATan2_Sng(static_cast<float>(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps)),
                 static_cast<float>(std::cos(lambda)));
  dec = ArcSin_Dbl(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda));
}

// How two sets of places compare. Three single-precision roundings stand in
// the method (two ecliptic longitudes and the right ascension, kept as
// floats); where a value a hair from a rounding boundary falls the other
// way, the place moves by that float's step, 4.8e-7 rad at most (0.1"),
// well inside the tenth of a minute the tables print. Everywhere else the
// two agree to 1e-9 rad.
struct Tally {
  long compared = 0, beyond_1e9 = 0;
  double worst = 0;
  void Add(double ra1, double dec1, double ra2, double dec2) {
    const double d = std::max(std::fabs(std::remainder(ra1 - ra2, Two_Pi)), std::fabs(dec1 - dec2));
    ++compared;
    if (d > 1e-9) ++beyond_1e9;
    worst = std::max(worst, d);
  }
  void Check(const std::string& what) const {
    EXPECT_LE(worst, 1.0e-6) << what;
    EXPECT_LE(static_cast<double>(beyond_1e9), 1e-4 * static_cast<double>(compared) + 2) << what << ": " << beyond_1e9
                                                                                          << " of " << compared;
  }
};

const double Days[] = {-36525.0 * 3, -3652.5, 0.0, 9800.5, 9800.5 + 1.0 / 1440, 36525.0 * 0.8};

// The parameter: whether the plain path is forced.
class Quick_Apparent_Place : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { theory_detail::Force_Plain_Path(GetParam()); }
  void TearDown() override {
    theory_detail::Force_Plain_Path(false);
    Force_Threads_For_Tests(0);
  }
};
INSTANTIATE_TEST_SUITE_P(Paths, Quick_Apparent_Place, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Plain" : "Processors_Own");
                         });

TEST_P(Quick_Apparent_Place, Every_First_Tier_Star_As_The_Plain_Formulas_Give_It) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  std::string error;
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
  const std::int32_t last = Star_Catalogue_Upper_Bound();
  Tally tally;
  for (double day : Days) {
    const double years = day / 365.25;
    for (std::int32_t star = stardata::First_Star; star <= last; ++star) {
      const Catalogue_Star& s = Star_Catalogue[static_cast<std::size_t>(star)];
      double ra = 0, dec = 0, ra0 = 0, dec0 = 0;
      ASSERT_TRUE(Star_Apparent_Place(star, ra, dec, day));
      Plain_Place(static_cast<double>(s.RA) + static_cast<double>(s.PmRA) * years,
                  static_cast<double>(s.Dec) + static_cast<double>(s.PmDec) * years, day, ra0, dec0);
      tally.Add(ra, dec, ra0, dec0);
    }
  }
  tally.Check("first tier");
}

TEST_P(Quick_Apparent_Place, Points_All_Over_The_Sky_And_At_The_Poles) {
  Tally tally;
  for (double day : Days) {
    for (double ra0 = 0.0; ra0 < Two_Pi; ra0 += 0.0137) {
      for (double dec0 = -Pi / 2; dec0 <= Pi / 2; dec0 += 0.0213) {
        double ra = ra0, dec = dec0, ra1 = 0, dec1 = 0;
        Star_Apparent_Place(0, ra, dec, day);
        Plain_Place(ra0, dec0, day, ra1, dec1);
        tally.Add(ra, dec, ra1, dec1);
      }
    }
    for (double dec0 : {Pi / 2, -Pi / 2, 1.5707963267949, 0.0}) {
      double ra = 1.0, dec = dec0, ra1 = 0, dec1 = 0;
      Star_Apparent_Place(0, ra, dec, day);
      Plain_Place(1.0, dec0, day, ra1, dec1);
      tally.Add(ra, dec, ra1, dec1);
    }
  }
  tally.Check("sky");
}

// The whole-table call gives each star's place to the bit, whatever its
// position in a group of four, and counts what it wrote.
TEST_P(Quick_Apparent_Place, The_Whole_Table_At_Once_Equals_Star_By_Star) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  std::string error;
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
  const std::int32_t last = Star_Catalogue_Upper_Bound();
  for (std::int32_t first : {stardata::First_Star, stardata::First_Star + 1, stardata::First_Star + 3}) {
    std::vector<double> ra(static_cast<std::size_t>(last) + 1, -1), dec(ra.size(), -1);
    const double day = 9800.5;
    ASSERT_EQ(Star_Apparent_Places(first, last, day, ra.data(), dec.data()), last - first + 1);
    for (std::int32_t star = first; star <= last; ++star) {
      double r = 0, d = 0;
      Star_Apparent_Place(star, r, d, day);
      ASSERT_EQ(ra[static_cast<std::size_t>(star - first)], r) << star;
      ASSERT_EQ(dec[static_cast<std::size_t>(star - first)], d) << star;
    }
  }
  double ra = 5, dec = 6;
  EXPECT_EQ(Star_Apparent_Places(last + 1, last + 10, 0.0, &ra, &dec), 0);
  EXPECT_EQ(ra, 5);
}

// The whole catalogue in one call, shared among threads as the processor
// allows and among four whatever it allows, against the one-star call.
TEST_P(Quick_Apparent_Place, The_Whole_Catalogue_On_Threads_Equals_Star_By_Star) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  std::string error;
  for (std::int32_t level = 1; level <= 4; ++level) ASSERT_TRUE(Load_Star_Catalogue(level, &error)) << error;
  const std::int32_t last = Star_Catalogue_Upper_Bound();
  ASSERT_EQ(last, stardata::Last_Star);
  const double day = 9800.5 + 3.0 / 1440;
  std::vector<double> one_ra(static_cast<std::size_t>(last) + 1), one_dec(one_ra.size());
  for (std::int32_t star = stardata::First_Star; star <= last; ++star)
    Star_Apparent_Place(star, one_ra[static_cast<std::size_t>(star)], one_dec[static_cast<std::size_t>(star)], day);
  for (unsigned threads : {0u, 4u}) {
    Force_Threads_For_Tests(threads);
    for (std::int32_t first : {stardata::First_Star, stardata::First_Star + 2}) {
      std::vector<double> ra(static_cast<std::size_t>(last) + 1, -1), dec(ra.size(), -1);
      ASSERT_EQ(Star_Apparent_Places(first, last, day, ra.data(), dec.data()), last - first + 1);
      for (std::int32_t star = first; star <= last; ++star) {
        const std::size_t k = static_cast<std::size_t>(star - first);
        ASSERT_EQ(ra[k], one_ra[static_cast<std::size_t>(star)]) << star << " on " << threads << " threads";
        ASSERT_EQ(dec[k], one_dec[static_cast<std::size_t>(star)]) << star << " on " << threads << " threads";
      }
    }
  }
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
}

}  // namespace
}  // namespace mv
