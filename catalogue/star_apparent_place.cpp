// The ecliptic method (Meeus, Astronomical Algorithms, chapters 21 and 23):
// J2000 equatorial -> J2000 ecliptic, rigorous precession of the ecliptic
// coordinates, nutation in longitude, annual aberration in longitude and
// latitude, and back to the equator with the true obliquity. There is no
// light time, parallax, light deflection or FK5 correction: for the stars a
// navigator uses their sum stays well under the sextant's arc-second.

#include "catalogue/star_apparent_place.h"

#include <algorithm>
#include <cmath>

#include "catalogue/star_catalogue.h"
#include "core/fast_trig.h"
#include "core/positions.h"
#include "core/split_work.h"
#include "core/time_primer.h"
#include "platform/conventions.h"

namespace mv {

namespace {

constexpr double Cos_Eps_J2000 = 0.917482062146321;  // obliquity of J2000, 23.4392911 deg
constexpr double Sin_Eps_J2000 = 0.397777155753991;
constexpr double Aberration_Constant_ArcSec = 20.49552;
constexpr double Days_Per_Julian_Year = 365.25;
constexpr double Days_Per_Julian_Century = 36525.0;

// What depends only on the date, kept for the last day number seen.
struct Date_Quantities {
  bool valid = false;
  double day = 0;
  double nutation_longitude = 0;  // radians
  double eccentricity = 0;        // of the Earth's orbit
  double perihelion = 0;          // longitude of the Earth's perihelion, radians
  double sun_longitude = 0;       // the Sun's true geometric longitude, radians
  double pi_axis = 0;             // longitude of the axis of the ecliptic rotation, radians
  double p_precession = 0;        // general precession in longitude, radians
  double cos_eta = 1, sin_eta = 0;
  double cos_eps = 1, sin_eps = 0;  // true obliquity of date
  double sin_sun = 0, cos_sun = 1;  // of sun_longitude
  double sin_perihelion = 0, cos_perihelion = 1;
};

Date_Quantities g_date;
std::uint64_t g_date_computations = 0;

void Compute_Date_Quantities(double day_number) {
  const double t = day_number / Days_Per_Julian_Century;  // Julian centuries from J2000.0
  double eps = 0, dpsi = 0, deps = 0;
  Calc_Nutation(t, eps, dpsi, deps);

  // The Sun (Meeus chapter 25, low precision), degrees.
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) / Deg_Per_Rad;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);

  // Precession angles of the ecliptic from J2000.0 (Meeus 21.5), arcseconds.
  const double eta = 47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t;
  const double pi_axis = 629554.9824 - 869.8089 * t + 0.03536 * t * t;
  const double p = 5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t;

  g_date.nutation_longitude = dpsi;
  g_date.eccentricity = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
  g_date.perihelion = (102.93735 + 1.71946 * t + 0.00046 * t * t) / Deg_Per_Rad;
  g_date.sun_longitude = (l0 + c) / Deg_Per_Rad;
  g_date.pi_axis = pi_axis / ArcSec_Per_Rad;
  g_date.p_precession = p / ArcSec_Per_Rad;
  g_date.cos_eta = std::cos(eta / ArcSec_Per_Rad);
  g_date.sin_eta = std::sin(eta / ArcSec_Per_Rad);
  g_date.cos_eps = std::cos(eps);
  g_date.sin_sun = std::sin(g_date.sun_longitude);
  g_date.cos_sun = std::cos(g_date.sun_longitude);
  g_date.sin_perihelion = std::sin(g_date.perihelion);
  g_date.cos_perihelion = std::cos(g_date.perihelion);
  g_date.sin_eps = std::sin(eps);
  g_date.day = day_number;
  g_date.valid = true;
  ++g_date_computations;
}

}  // namespace

std::uint64_t Star_Apparent_Place_Date_Computations() { return g_date_computations; }

void Star_Apparent_Place_Service(std::int32_t star, double& ra, double& dec, double day_number) {
  Star_Apparent_Place(star, ra, dec, day_number);
}

void Install_Star_Apparent_Place() { Set_Apparent_Place_Service(&Star_Apparent_Place_Service); }

namespace {

using fast_trig::Round_To_Float;
using fast_trig::Select;
using fast_trig::Sin_Cos;

// Place_Of_Date(alpha, delta, q, ra, dec): the J2000 place of date to the
// apparent place, in plain:: for a double, in avx2:: for four.
#define MV_LANES_FILE "catalogue/star_place_lanes.h"
#include "theory/each_lane.h"

const Date_Quantities& Quantities_For(double day_number) {
  // Exactly the same 64-bit day number reuses the date quantities.
  if (!g_date.valid || g_date.day != day_number) Compute_Date_Quantities(day_number);
  return g_date;
}

// The J2000 place of a catalogue star at the epoch of date.
void Place_At_Epoch(const Catalogue_Star& s, double years, double& alpha, double& delta) {
  alpha = static_cast<double>(s.RA) + static_cast<double>(s.PmRA) * years;
  delta = static_cast<double>(s.Dec) + static_cast<double>(s.PmDec) * years;
}

#ifdef MV_FAST_TRIG_AVX2
[[gnu::target("avx2")]] std::int32_t Places_Four_At_A_Time(std::int32_t first, std::int32_t last, double years,
                                                          const Date_Quantities& q, double* ra, double* dec) {
  using fast_trig::V4d;
  std::int32_t star = first;
  for (; star + 3 <= last; star += 4) {
    V4d alpha, delta;
    for (int k = 0; k < 4; ++k) {
      double a = 0, d = 0;
      Place_At_Epoch(Star_Catalogue[static_cast<std::size_t>(star + k)], years, a, d);
      alpha[k] = a;
      delta[k] = d;
    }
    V4d r, d;
    avx2::Place_Of_Date(alpha, delta, q, r, d);
    for (int k = 0; k < 4; ++k) {
      ra[star - first + k] = r[k];
      dec[star - first + k] = d[k];
    }
  }
  return star;
}

#endif


}  // namespace

bool Star_Apparent_Place(std::int32_t star, double& ra, double& dec, double day_number) {
  double alpha = ra, delta = dec;  // J2000 place at the epoch of date, radians
  if (star > 0) {
    if (star > Star_Catalogue_Upper_Bound()) return false;
    Place_At_Epoch(Star_Catalogue[static_cast<std::size_t>(star)], day_number / Days_Per_Julian_Year, alpha, delta);
  }
  plain::Place_Of_Date(alpha, delta, Quantities_For(day_number), ra, dec);
  return true;
}

namespace {

// Stars first..last of the catalogue into ra[0..], dec[0..].
void Places_Of_Range(std::int32_t first, std::int32_t last, double years, const Date_Quantities& q, double* ra,
                     double* dec) {
  std::int32_t star = first;
#ifdef MV_FAST_TRIG_AVX2
  if (fast_trig::Use_Avx2()) star = Places_Four_At_A_Time(first, last, years, q, ra, dec);
#endif
  for (; star <= last; ++star) {
    double alpha = 0, delta = 0;
    Place_At_Epoch(Star_Catalogue[static_cast<std::size_t>(star)], years, alpha, delta);
    plain::Place_Of_Date(alpha, delta, q, ra[star - first], dec[star - first]);
  }
}

// Below this many stars one thread does the work; above it the range is
// shared among up to Max_Place_Threads threads (each star's place is the
// same whichever thread computes it).
constexpr std::size_t Stars_Per_Thread = 20000;
constexpr unsigned Max_Place_Threads = 4;

}  // namespace

std::int32_t Star_Apparent_Places(std::int32_t first, std::int32_t last, double day_number, double* ra, double* dec) {
  first = std::max(first, 1);
  last = std::min(last, Star_Catalogue_Upper_Bound());
  if (last < first) return 0;
  const Date_Quantities& q = Quantities_For(day_number);
  const double years = day_number / Days_Per_Julian_Year;
  const std::int32_t count = last - first + 1;

  // Slices of whole groups of four, the last one taking the remainder.
  const std::size_t stars = static_cast<std::size_t>(count);
  Split_Range(stars, Threads_For(stars, Stars_Per_Thread, Max_Place_Threads), 4,
              [&](unsigned, std::size_t from, std::size_t to) {
                if (to > from)
                  Places_Of_Range(first + static_cast<std::int32_t>(from), first + static_cast<std::int32_t>(to) - 1,
                                  years, q, ra + from, dec + from);
              });
  return count;
}

}  // namespace mv
