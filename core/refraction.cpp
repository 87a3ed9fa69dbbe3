#include "core/refraction.h"

#include <array>
#include <cmath>

#include "core/observer_corrections.h"
#include "platform/conventions.h"

namespace mv {

namespace {

// Cotangent of an angle in degrees, single precision.
float Cot_Deg(float deg) {
  return static_cast<float>(1.0 / std::tan(static_cast<double>(deg) / Deg_Per_Rad));
}
float Tan_Deg(float deg) {
  return static_cast<float>(std::tan(static_cast<double>(deg) / Deg_Per_Rad));
}

// Where the low-altitude formulas reach their greatest value: the argument
// of the cotangent, x + k / (x + a), is least at x = sqrt(k) - a. Below
// these altitudes (degrees) the formulas would fall again and meet a pole.
constexpr double Apparent_Floor_Deg = -1.6963;  // sqrt(7.31) - 4.4
constexpr double True_Floor_Deg = -1.9006;      // sqrt(10.3) - 5.11

}  // namespace

float Refraction_From_Apparent_Alt(float h, const Observer_Corrections& observer) {
  if (!std::isfinite(h)) return 0;
  const float floor_rad = static_cast<float>(Apparent_Floor_Deg / Deg_Per_Rad);
  if (h < floor_rad) h = floor_rad;
  const float hd = static_cast<float>(h * Deg_Per_Rad);
  float r;  // minutes of arc
  if (hd < 5) {
    r = Cot_Deg(hd + 7.31f / (hd + 4.4f));
    if (h < static_cast<float>(2.5 / Deg_Per_Rad)) {
      const float hm = static_cast<float>(h * ArcMin_Per_Rad);
      r = r - 0.000035f * hm * hm + 0.0098f * hm - 0.681f;
    }
  } else {
    const float a = static_cast<float>(std::atan(12.0 * hd + 36.0) * Deg_Per_Rad);
    r = -0.0162f * 60.0f * Tan_Deg(hd - a);
  }
  return static_cast<float>(observer.Refraction_Factor * r / ArcMin_Per_Rad);
}

float Refraction_From_True_Alt(double h, const Observer_Corrections& observer) {
  if (!std::isfinite(h)) return 0;
  if (h < True_Floor_Deg / Deg_Per_Rad) h = True_Floor_Deg / Deg_Per_Rad;
  const float hm = static_cast<float>(h * ArcMin_Per_Rad);
  float r0;
  float c;
  if (h < 9.2 / Deg_Per_Rad) {
    const float hd = static_cast<float>(h * Deg_Per_Rad);
    r0 = 1.02f * Cot_Deg(hd + 10.3f / (hd + 5.11f));
    if (hm > 112) {
      c = 0.026f + 0.00038f * (130 - hm);
    } else if (hm > -38) {
      c = 0.0049f * (hm - 35) - 0.22f;
    } else {
      c = 0.1f - 0.02f * (hm + 71);
    }
  } else {
    const double t = std::tan(h);
    r0 = static_cast<float>((58.276 / t - 0.0824 / (t * t * t)) / 60.0);
    if (hm > 1218) {
      c = 0;
    } else if (hm > 752) {
      c = -0.005f;
    } else if (hm > 711) {
      c = -0.002f;
    } else if (hm > 670) {
      c = 0;
    } else if (hm > 651) {
      c = 0.002f;
    } else {
      c = 0.022f - 0.0002f * (hm - 552);
    }
  }
  const float r = static_cast<float>(observer.Refraction_Factor * (r0 + c) / ArcMin_Per_Rad);
  if (hm > 555) return r;

  // Refine against the apparent-altitude formula: interpolate at h between
  // the true altitudes of two apparent altitudes.
  const float a1 = static_cast<float>(h + r);
  const float r1 = Refraction_From_Apparent_Alt(a1, observer);
  if (r1 - r <= static_cast<float>(0.0001 / ArcMin_Per_Rad)) return r1;
  const float a2 = static_cast<float>(h + r1);
  const float r2 = Refraction_From_Apparent_Alt(a2, observer);
  const float t1 = a1 - r1;
  const float t2 = a2 - r2;
  if (t1 == t2) return r1;  // flat: nothing to interpolate on
  return static_cast<float>(r1 + (r1 - r2) * (h - t1) / (t1 - t2));
}

namespace {

struct Std_Row {
  float T;  // tabulated apparent altitude, minutes of arc
  float S;  // spacing to the next tabulated altitude
  float V;  // refraction at T, minutes of arc
  float D;  // decrease of the refraction from T to T + S
};

constexpr int Std_Rows = 161;

// The printed standard table: refraction at fixed steps of altitude up to
// 590', then the altitudes at which the refraction takes the values
// 5.35', 5.25' ... 0.15'.
std::array<Std_Row, Std_Rows> Build_Std_Table() {
  static const float run1[30] = {33.8f, 33.2f, 32.6f, 32.0f, 31.5f, 30.9f, 30.4f, 29.8f, 29.3f, 28.8f,
                                 28.3f, 27.9f, 27.4f, 26.9f, 26.5f, 26.1f, 25.7f, 25.3f, 24.9f, 24.5f,
                                 24.1f, 23.7f, 23.4f, 23.0f, 22.7f, 22.3f, 22.0f, 21.7f, 21.4f, 21.1f};
  static const float run2[54] = {20.8f, 20.3f, 19.9f, 19.4f, 19.0f, 18.6f, 18.2f, 17.8f, 17.4f, 17.1f, 16.7f,
                                 16.4f, 16.1f, 15.8f, 15.4f, 15.2f, 14.9f, 14.6f, 14.3f, 14.1f, 13.8f, 13.6f,
                                 13.4f, 13.1f, 12.9f, 12.7f, 12.5f, 12.3f, 12.1f, 11.9f, 11.7f, 11.5f, 11.4f,
                                 11.2f, 11.0f, 10.9f, 10.7f, 10.6f, 10.4f, 10.3f, 10.1f, 10.0f, 9.9f,  9.7f,
                                 9.6f,  9.5f,  9.3f,  9.2f,  9.1f,  9.0f,  8.9f,  8.8f,  8.7f,  8.6f};
  static const float run3[24] = {8.5f, 8.3f, 8.1f, 7.9f, 7.7f, 7.6f, 7.4f, 7.2f, 7.1f, 6.9f, 6.8f, 6.7f,
                                 6.6f, 6.4f, 6.3f, 6.2f, 6.1f, 6.0f, 5.9f, 5.8f, 5.7f, 5.6f, 5.5f, 5.4f};
  static const float run4[53] = {595,  607,  620,  632,  646,  659,  674,  689,  704,  720,  737,
                                 755,  773,  792,  812,  833,  856,  879,  903,  929,  956,  985,
                                 1015, 1047, 1081, 1117, 1156, 1196, 1240, 1287, 1337, 1391, 1449,
                                 1512, 1580, 1654, 1734, 1822, 1918, 2023, 2138, 2265, 2406, 2562,
                                 2734, 2934, 3136, 3369, 3626, 3906, 4209, 4532, 4872};
  std::array<Std_Row, Std_Rows> t{};
  int n = 0;
  for (int i = 0; i < 30; ++i) t[n++] = {static_cast<float>(3 * i), 0, run1[i], 0};
  for (int i = 0; i < 54; ++i) t[n++] = {static_cast<float>(90 + 5 * i), 0, run2[i], 0};
  for (int i = 0; i < 24; ++i) t[n++] = {static_cast<float>(360 + 10 * i), 0, run3[i], 0};
  for (int i = 0; i < 53; ++i) {
    t[n++] = {run4[i], 0, static_cast<float>(5.35 - 0.1 * i), 0};
  }
  for (int i = 0; i + 1 < Std_Rows; ++i) {
    t[i].S = t[i + 1].T - t[i].T;
    t[i].D = t[i].V - t[i + 1].V;
  }
  // Two rows keep the step of their own run rather than their neighbour's:
  // 590' continues the 10' run (as if 600' held 5.3'), and the last row
  // runs on at 0.1' per 351'.
  for (auto& row : t) {
    if (row.T == 590) {
      row.S = 10;
      row.D = 0.1f;
    }
  }
  t[Std_Rows - 1].S = 351;
  t[Std_Rows - 1].D = 0.1f;
  return t;
}

const std::array<Std_Row, Std_Rows>& Std_Table() {
  static const std::array<Std_Row, Std_Rows> table = Build_Std_Table();
  return table;
}

}  // namespace

float Std_Altitude_Correction(float h, const Observer_Corrections& observer) {
  if (!std::isfinite(h)) return 0;
  if (h < 0) return Refraction_From_Apparent_Alt(0.0f, observer);
  const double hm = h * ArcMin_Per_Rad;
  const float a = static_cast<float>(Round_Even(hm, 1));
  double r;
  if (a <= 5047.5f) {
    const auto& table = Std_Table();
    const Std_Row* row = &table[Std_Rows - 1];
    for (const auto& candidate : table) {
      if (a <= candidate.T + candidate.S / 2) {
        row = &candidate;
        break;
      }
    }
    r = row->V - row->D * (hm - row->T) / row->S;
  } else {
    const double t = std::tan(static_cast<double>(h));
    r = (58.294 / t - 0.0668 / (t * t * t)) / 60.0;
  }
  return static_cast<float>(r / ArcMin_Per_Rad);
}

}  // namespace mv
