// Magnetic variation: epoch selection and field synthesis.
#include "magvar/magvar.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "magvar/mag_blocks.h"
#include "platform/conventions.h"

namespace mv {

namespace magblocks {

const Mag_Block* Find_Mag_Block(std::int32_t id) {
  for (const Mag_Block& b : All_Mag_Blocks()) {
    if (b.Id == id) return &b;
  }
  return nullptr;
}

}  // namespace magblocks

namespace {

constexpr std::int32_t Block_Diag = 101;
constexpr std::int32_t Block_Recur = 102;
constexpr int Max_Degree = 12;  // synthesis degree; degree 13 takes no part

// Id of a main-field block read as a list: 1900..2000 every five years,
// 1890, and 1600..1850 every fifty.
std::int32_t List_Block_Id(std::int32_t year) {
  if (year >= 1900) return year / 5 - 277;
  if (year == 1890) return 132;
  return year / 50 + 94;
}

// The models published with a secular variation of their own, from 2010 on,
// in time order. Each holds, exactly as published, from its epoch to
// Blend_Years before the next model's epoch; over those last years its
// coefficients run in a straight line to the next model's at its epoch. A
// model's forecast and its successor's fit differ by up to a degree and a
// half of variation at 80 degrees of latitude (two thirds of a degree
// within 60), which would otherwise be a jump at the epoch; in the year before it the
// successor, fitted to data reaching about its epoch, is the better of the
// two. The last model holds to Last_Year, its rate carried past its five
// years.
struct Rate_Model {
  std::int32_t Epoch;   // year
  std::int32_t Main_G;  // block of g (nT); the next block holds h
  std::int32_t Rate_G;  // block of the rate of g (nT per year); then that of h
};
constexpr Rate_Model Rate_Models[] = {
    {2010, 136, 138},  // IGRF-11: 2010 and its 2010-15 secular variation
    {2015, 140, 142},  // World Magnetic Model 2015, its 2019 revision
    {2020, 144, 146},  // World Magnetic Model 2020
    {2025, 148, 150},  // World Magnetic Model 2025
};
constexpr std::int32_t Blend_Years = 1;
constexpr std::int32_t Last_Year = 2050;

// The start of a year as the library counts days: (year - 2000) x 365.25
// days from J2000.0, rounded to the nearest day, halves to even.
std::int32_t Epoch_Day(std::int32_t year) { return To_Long((year - 2000) * 365.25); }

}  // namespace

std::unique_ptr<MagVar> Create_MagVar() {
  std::unique_ptr<MagVar> m(new MagVar());
  if (m->Load_Factor_Tables() != Mag_OK) return nullptr;
  return m;
}

// The two recursion-factor tables, taken only when each block has exactly
// the size of its table.
std::int32_t MagVar::Load_Factor_Tables() {
  const magblocks::Mag_Block* d = magblocks::Find_Mag_Block(Block_Diag);
  const magblocks::Mag_Block* k = magblocks::Find_Mag_Block(Block_Recur);
  if (d == nullptr || k == nullptr) return Mag_No_Block;
  if (d->Bytes != sizeof(Schmidt_Diag) || k->Bytes != sizeof(Schmidt_Recur)) return Mag_Bad_Block;
  std::memcpy(Schmidt_Diag.data(), d->Data, d->Bytes);
  std::memcpy(Schmidt_Recur.data(), k->Data, k->Bytes);
  return Mag_OK;
}

std::int32_t MagVar::Load_Res_Files(std::int32_t ResID, std::vector<float>& Values) {
  Values.clear();
  const magblocks::Mag_Block* b = magblocks::Find_Mag_Block(ResID);
  if (b == nullptr) return Mag_No_Block;
  if (b->Bytes % sizeof(float) != 0) return Mag_Bad_Block;
  Values.resize(b->Bytes / sizeof(float));
  if (b->Bytes != 0) std::memcpy(Values.data(), b->Data, b->Bytes);
  return Mag_OK;
}

std::int32_t MagVar::Load_Res_Files_after_2005(std::int32_t ResID, Mag_Coeffs& Values) {
  Values.fill(0.0f);
  const magblocks::Mag_Block* b = magblocks::Find_Mag_Block(ResID);
  if (b == nullptr) return Mag_No_Block;
  if (b->Bytes != sizeof(Mag_Coeffs)) return Mag_Bad_Block;
  std::memcpy(Values.data(), b->Data, b->Bytes);
  return Mag_OK;
}

std::int32_t MagVar::Unpack_Coeffs_IGRF(std::span<const float> List, Mag_Coeffs& G,
                                        Mag_Coeffs& H) {
  int degree;
  if (List.size() == 120) {
    degree = 10;
  } else if (List.size() == 195) {
    degree = 13;
  } else {
    return Mag_Bad_Block;
  }
  std::size_t i = 0;
  for (int n = 1; n <= degree; ++n) {
    G[n] = List[i++];
    for (int m = 1; m <= n; ++m) {
      G[n + 14 * m] = List[i++];
      H[n + 14 * m] = List[i++];
    }
  }
  return Mag_OK;
}

std::int32_t MagVar::Unpack_Coeffs_Deg4(std::span<const float> List, Mag_Coeffs& G,
                                        Mag_Coeffs& H) {
  if (List.size() != 28) return Mag_Bad_Block;
  std::size_t i = 0;
  for (int n = 1; n <= 4; ++n) {
    for (int m = 0; m <= n; ++m) G[n + 14 * m] = List[i++];
  }
  for (int n = 1; n <= 4; ++n) {
    for (int m = 0; m <= n; ++m) {
      float v = List[i++];
      if (m > 0) H[n + 14 * m] = v;  // the h(n,0) places hold 0
    }
  }
  return Mag_OK;
}

// A pair of square blocks: g from the first, h from the next.
std::int32_t MagVar::Load_Square_Pair(std::int32_t First_Block, Mag_Coeffs& G, Mag_Coeffs& H) {
  std::int32_t s = Load_Res_Files_after_2005(First_Block, G);
  if (s != Mag_OK) return s;
  return Load_Res_Files_after_2005(First_Block + 1, H);
}

// One epoch's raw coefficients, 1600 to 2010: the 2005 and 2010 models as
// two square blocks, every other epoch as a list.
std::int32_t MagVar::Load_Epoch(std::int32_t Year, Mag_Coeffs& G, Mag_Coeffs& H) {
  if (Year == 2005) return Load_Square_Pair(134, G, H);
  if (Year == 2010) return Load_Square_Pair(136, G, H);
  G.fill(0.0f);
  H.fill(0.0f);
  std::vector<float> list;
  std::int32_t s = Load_Res_Files(List_Block_Id(Year), list);
  if (s != Mag_OK) return s;
  return Year < 1900 ? Unpack_Coeffs_Deg4(list, G, H) : Unpack_Coeffs_IGRF(list, G, H);
}

std::int32_t MagVar::Select_Model_Epochs(double t_days) {
  const std::int32_t y = static_cast<std::int32_t>(std::floor(t_days / 365.25 + 2000.0));
  if (y >= Rate_Models[0].Epoch) return Select_Rate_Model(y);
  const std::int32_t y5 = 5 * (y / 5);
  std::int32_t lower, upper;
  if (y5 > 1899) {
    lower = y5;
    upper = y5 + 5;
  } else if (y5 >= 1890) {
    lower = 1890;
    upper = 1900;
  } else if (y5 >= 1850) {
    lower = 1850;
    upper = 1890;
  } else {
    lower = 50 * (y5 / 50);
    upper = lower + 50;
  }
  if (lower < 1600) return Mag_Not_Available;
  if (lower == Lower_Year_ && upper == Upper_Year_) return Mag_OK;

  // The upper epoch goes into the rate arrays first: stepping back one
  // interval, it is the lower epoch already held (as loaded: every pair
  // whose lower year can be an upper one here, up to 2010, holds its lower
  // epoch's published coefficients).
  std::int32_t s = Mag_OK;
  if (upper == Lower_Year_) {
    G_Rate = G_Epoch;
    H_Rate = H_Epoch;
  } else {
    s = Load_Epoch(upper, G_Rate, H_Rate);
  }
  if (s == Mag_OK) s = Load_Epoch(lower, G_Epoch, H_Epoch);
  if (s != Mag_OK) {
    // Half-loaded arrays must never pass for a selected pair.
    Lower_Year_ = Upper_Year_ = Lower_Day_ = 0;
    return s;
  }
  Upper_Year_ = upper;
  Lower_Year_ = lower;
  const double years = Upper_Year_ - Lower_Year_;
  for (std::size_t i = 0; i < G_Rate.size(); ++i) {
    G_Rate[i] = static_cast<float>((G_Rate[i] - G_Epoch[i]) / years);
    H_Rate[i] = static_cast<float>((H_Rate[i] - H_Epoch[i]) / years);
  }
  Lower_Day_ = Epoch_Day(Lower_Year_);
  return Mag_OK;
}

// From 2010: the model whose span holds the year, as published with its
// secular variation, or in the year before the next model's epoch the
// straight line between the two.
std::int32_t MagVar::Select_Rate_Model(std::int32_t year) {
  std::size_t k = 0;
  while (k + 1 < std::size(Rate_Models) && Rate_Models[k + 1].Epoch <= year) ++k;
  const Rate_Model& model = Rate_Models[k];
  const Rate_Model* next = k + 1 < std::size(Rate_Models) ? &Rate_Models[k + 1] : nullptr;
  std::int32_t lower = model.Epoch;
  std::int32_t upper = Last_Year;
  if (next != nullptr) {
    upper = next->Epoch - Blend_Years;
    if (year >= upper) {
      lower = upper;
      upper = next->Epoch;
    } else {
      next = nullptr;  // inside the model's own span
    }
  }
  if (lower == Lower_Year_ && upper == Upper_Year_) return Mag_OK;

  // Half-loaded arrays must never pass for a selected pair.
  Lower_Year_ = Upper_Year_ = Lower_Day_ = 0;
  std::int32_t s = Load_Square_Pair(model.Main_G, G_Epoch, H_Epoch);
  if (s == Mag_OK) s = Load_Square_Pair(model.Rate_G, G_Rate, H_Rate);
  if (s == Mag_OK && next != nullptr) {
    // The model carried to where the blend begins, and the rate that takes
    // it to the next model at its epoch, both over the days the synthesis
    // counts, so that each end meets its neighbour.
    Mag_Coeffs g_next{}, h_next{};
    s = Load_Square_Pair(next->Main_G, g_next, h_next);
    const double run = (Epoch_Day(lower) - Epoch_Day(model.Epoch)) / 365.25;
    const double span = (Epoch_Day(upper) - Epoch_Day(lower)) / 365.25;
    for (std::size_t i = 0; s == Mag_OK && i < G_Epoch.size(); ++i) {
      G_Epoch[i] = static_cast<float>(G_Epoch[i] + run * G_Rate[i]);
      H_Epoch[i] = static_cast<float>(H_Epoch[i] + run * H_Rate[i]);
      G_Rate[i] = static_cast<float>((g_next[i] - static_cast<double>(G_Epoch[i])) / span);
      H_Rate[i] = static_cast<float>((h_next[i] - static_cast<double>(H_Epoch[i])) / span);
    }
  }
  if (s != Mag_OK) return s;
  Lower_Year_ = lower;
  Upper_Year_ = upper;
  Lower_Day_ = Epoch_Day(lower);
  return Mag_OK;
}

float MagVar::Angle_From_XY(float y, float x) {
  constexpr double pi = 3.14159265358979;
  if (y == 0.0f) return x >= 0.0f ? 0.0f : 3.1415927f;
  if (x == 0.0f) {
    if (y > 0.0f) return static_cast<float>(pi / 2);
    if (y < 0.0f) return static_cast<float>(pi / 2 + pi);
  }
  const double a = std::atan(static_cast<double>(y) / static_cast<double>(x));
  if (x < 0.0f) return static_cast<float>(a + pi);
  if (y < 0.0f) return static_cast<float>(a + 6.28318530717959);
  return static_cast<float>(a);  // also where x or y is not a number
}

std::int32_t MagVar::MyMagData(const MagPrimer& Primer, MagData& Result) {
  Result = MagData{};
  // Written so that a moment that is not a number falls outside too.
  if (!(Primer.t >= First_Day && Primer.t <= Last_Day)) return Mag_Not_Available;
  std::int32_t s = Select_Model_Epochs(Primer.t);
  if (s != Mag_OK) return s;
  return Calc_MagVar(Primer, Result);
}

// Synthesis to degree and order 12 with Schmidt quasi-normalised functions,
// in geocentric spherical coordinates, then turned to the geodetic vertical.
// Distances in km, field in nT; the place is at sea level on the ellipsoid
// a = 6378.137 km (as a 32-bit float), b = 6356.75231424518 km.
std::int32_t MagVar::Calc_MagVar(const MagPrimer& Primer, MagData& Result) const {
  Result = MagData{};
  if (Lower_Year_ == 0) return Mag_No_Epoch;
  const double phi = Primer.Lat;      // geodetic latitude, radians
  const double lambda = Primer.Longt;  // east longitude, radians
  if (!std::isfinite(Primer.t) || !std::isfinite(phi) || !std::isfinite(lambda)) {
    return Mag_Arith_Fault;
  }

  // Geocentric radius of the sea-level point (km): sqrt of
  // (a^4 - (a^4 - b^4) s) / (a^2 - (a^2 - b^2) s), s = sin^2 phi.
  const double sin_phi = std::sin(phi);
  const double s2 = sin_phi * sin_phi;
  const double r = std::sqrt((1.6549140014947E15 - 22083293844310.0 * s2) /
                             (40680634.2317164 - 272334.247054905 * s2));

  // Geocentric latitude, tan phi' = (b/a)^2 tan phi. Taken as a full-circle
  // angle: a latitude of 90 degrees held as a 32-bit float lies a hair past
  // pi/2, where tan changes sign and a plain arc tangent would put the
  // place at the other pole.
  constexpr double a = 6378.13720703125;
  constexpr double b = 6356.75231424518;
  const double phi_c = std::atan2((b / a) * (b / a) * sin_phi, std::cos(phi));
  const double cos_t = std::sin(phi_c);  // theta = geocentric colatitude
  const double sin_t = std::cos(phi_c);

  // Schmidt quasi-normalised P(n, m) and dP(n, m)/dtheta.
  double P[13][13] = {};
  double dP[13][13] = {};
  P[0][0] = 1.0;
  P[1][0] = cos_t;
  P[1][1] = sin_t;
  dP[1][0] = -sin_t;
  dP[1][1] = cos_t;
  for (int n = 2; n <= Max_Degree; ++n) {
    P[n][n] = sin_t * P[n - 1][n - 1] * Schmidt_Diag[n];
    dP[n][n] = (cos_t * P[n - 1][n - 1] + sin_t * dP[n - 1][n - 1]) * Schmidt_Diag[n];
  }
  for (int m = 0; m <= Max_Degree; ++m) {
    for (int n = (m == 0 ? 2 : m + 1); n <= Max_Degree; ++n) {
      const double k0 = Schmidt_Recur[m + 14 * n];
      const double k1 = Schmidt_Recur[m + 14 * n + 196];
      const double p2 = (n - 2 >= m) ? P[n - 2][m] : 0.0;
      const double dp2 = (n - 2 >= m) ? dP[n - 2][m] : 0.0;
      P[n][m] = ((2 * n - 1) * cos_t * P[n - 1][m] - k0 * p2) * k1;
      dP[n][m] = ((2 * n - 1) * (cos_t * dP[n - 1][m] - sin_t * P[n - 1][m]) - k0 * dp2) * k1;
    }
  }

  // Coefficients at the moment.
  const double dt_years = (Primer.t - Lower_Day_) / 365.25;
  float g[13][13] = {};
  float h[13][13] = {};
  for (int n = 1; n <= Max_Degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      const int i = n + 14 * m;
      g[n][m] = static_cast<float>(G_Epoch[i] + dt_years * G_Rate[i]);
      h[n][m] = static_cast<float>(H_Epoch[i] + dt_years * H_Rate[i]);
    }
  }

  double sin_ml[13], cos_ml[13];
  for (int m = 0; m <= Max_Degree; ++m) {
    sin_ml[m] = std::sin(m * lambda);
    cos_ml[m] = std::cos(m * lambda);
  }

  constexpr double ref_radius = 6371.2001953125;  // 6371.2 km as a 32-bit float
  const double ratio = ref_radius / r;
  double f = ratio * ratio;  // (a_ref / r)^(n + 2), stepped up per degree
  double br = 0.0, btheta = 0.0, y_east = 0.0;
  for (int n = 1; n <= Max_Degree; ++n) {
    f *= ratio;
    double sum_p = 0.0, sum_dp = 0.0, sum_y = 0.0;
    for (int m = 0; m <= n; ++m) {
      const double c = g[n][m] * cos_ml[m] + h[n][m] * sin_ml[m];
      sum_p += c * P[n][m];
      sum_dp += c * dP[n][m];
      sum_y += m * (g[n][m] * sin_ml[m] - h[n][m] * cos_ml[m]) * P[n][m];
    }
    br += (n + 1) * f * sum_p;
    btheta += -f * sum_dp;
    if (sin_t != 0.0) y_east += f * sum_y / sin_t;
  }

  // Geodetic minus geocentric latitude, then north and down on the
  // geodetic vertical.
  const double psi =
      (692.73 * std::sin(2.0 * phi) - 1.16 * std::sin(4.0 * phi)) / 206264.806247096;
  const double x_north = -btheta * std::cos(psi) - br * std::sin(psi);
  const double z_down = btheta * std::sin(psi) - br * std::cos(psi);

  const float horiz = static_cast<float>(std::sqrt(x_north * x_north + y_east * y_east));
  MagData out;
  out.TI = static_cast<float>(std::sqrt(z_down * z_down + static_cast<double>(horiz) * horiz));
  out.Dip = Angle_From_XY(static_cast<float>(z_down), horiz);
  out.Var = Angle_From_XY(static_cast<float>(y_east), static_cast<float>(x_north));
  if (out.Var > 3.1415927f) out.Var = static_cast<float>(out.Var - 6.28318530717959);

  // A result that is not a finite number is a failure, never a value.
  if (!std::isfinite(out.TI) || !std::isfinite(out.Dip) || !std::isfinite(out.Var)) {
    return Mag_Arith_Fault;
  }
  Result = out;
  return Mag_OK;
}

}  // namespace mv
