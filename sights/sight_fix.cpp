#include "sights/sight_fix.h"

#include <cmath>

#include "platform/conventions.h"

namespace mv {

namespace {

// Lines whose bearings and intercepts agree to this (degrees) are one line.
// Nearly parallel lines are made one in single precision, whose steps
// between 128 and 360 degrees are 1.5e-5 and 3e-5 degrees: three or four
// lines made one can come out a step apart, and two lines counted for one
// meet at no point, their "crossing" being a foot point, which pulled the
// fix of fifteen stars a quarter of a mile towards the DR.
constexpr double Same_Line = 1e-4;
// A bearing this close (degrees) to a cardinal direction counts as exactly it.
constexpr double Cardinal_Snap = 8.72664626e-5;
constexpr int Max_Passes = 50;

// Whether two directions (degrees) cut well enough to fix: at least 10
// degrees apart and at least 10 degrees from opposite.
bool Cuts_Well(double d) { return d >= 10 && d <= 350 && (d <= 170 || d >= 190); }

double Snap_Cardinal(double z) {
  for (double c : {0.0, 90.0, 180.0, 270.0, 360.0})
    if (std::fabs(z - c) <= Cardinal_Snap) return c;
  return z;
}

// Direction below 180 degrees for a line: a bearing of 180 or more turns
// round and its intercept changes sign (the same line).
void Below_180(float& z, float& p) {
  if (z >= 180) {
    z -= 180;
    p = -p;
  }
}

}  // namespace

std::int32_t Build_Position_Line_Table(const std::vector<Sight_Data>& sights, Line_Table& table) {
  table.assign(sights.size(), {0.0, 0.0, 0.0});
  for (std::size_t i = 0; i < sights.size(); ++i) {
    if (!Is_True(sights[i].InUse)) continue;
    table[i] = {static_cast<double>(sights[i].Zn), sights[i].Intercept * Deg_Per_Rad, 1.0};
  }

  std::int32_t good = 0;
  for (int pass = 0; pass < Max_Passes; ++pass) {
    good = 0;
    std::int32_t merged = 0;
    for (std::size_t j = 0; j < table.size(); ++j) {
      if (table[j][2] != 1.0) continue;
      for (std::size_t k = j + 1; k < table.size(); ++k) {
        if (table[k][2] != 1.0) continue;
        float z1 = static_cast<float>(table[j][0]), p1 = static_cast<float>(table[j][1]);
        float z2 = static_cast<float>(table[k][0]), p2 = static_cast<float>(table[k][1]);
        if (std::fabs(z1 - z2) <= Same_Line && std::fabs(p1 - p2) <= Same_Line) continue;
        const float d = std::fabs(z1 - z2);
        if (Cuts_Well(d)) {
          ++good;
          continue;
        }
        // Nearly parallel: both become their mean line. The second line is
        // first brought within 90 degrees of the first, so that lines on
        // either side of north-south (2 and 178 degrees) average to a line
        // parallel to both rather than to one across them.
        Below_180(z1, p1);
        Below_180(z2, p2);
        if (z2 - z1 > 90) {
          z2 -= 180;
          p2 = -p2;
        } else if (z1 - z2 > 90) {
          z2 += 180;
          p2 = -p2;
        }
        float z = (z1 + z2) / 2;
        const float p = (p1 + p2) / 2;
        if (z < 0) z += 360;
        table[j][0] = table[k][0] = z;
        table[j][1] = table[k][1] = p;
        ++merged;
      }
    }
    if (merged == 0) break;
  }
  return good;
}

void Intersect_Position_Lines(const Line_Table& table, float& dlat, float& ddep) {
  dlat = 0;
  ddep = 0;
  // Everything in seconds of arc, x east and y north: the sheet's pixels
  // only draw the result, so zooming the sheet never moves the position.
  double sum_x = 0, sum_y = 0;
  std::int32_t crossings = 0;
  bool any_line = false;
  double last_fx = 0, last_fy = 0;

  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i][2] != 1.0) continue;
    const double zi = Snap_Cardinal(table[i][0]);
    const double pi_s = static_cast<float>(table[i][1] * 3600.0);  // seconds of arc
    const double ri = zi / Deg_Per_Rad;
    // The foot point: the intercept along the bearing (towards for p < 0).
    const double fxi = -pi_s * std::sin(ri);
    const double fyi = -pi_s * std::cos(ri);
    any_line = true;
    last_fx = fxi;
    last_fy = fyi;

    for (std::size_t k = i + 1; k < table.size(); ++k) {
      if (table[k][2] != 1.0) continue;
      if (std::fabs(table[k][0] - table[i][0]) <= Same_Line && std::fabs(table[k][1] - table[i][1]) <= Same_Line)
        continue;
      const double zk = Snap_Cardinal(table[k][0]);
      const double pk_s = static_cast<float>(table[k][1] * 3600.0);
      const double rk = zk / Deg_Per_Rad;

      // Directions of the foot points from the origin.
      double di = pi_s > 0 ? zi + 180 : zi;
      double dk = pk_s > 0 ? zk + 180 : zk;
      di = std::fmod(di, 360.0);
      dk = std::fmod(dk, 360.0);
      const double e = std::fabs(di - dk);

      double x, y;
      if (Cuts_Well(e)) {
        // Q . (sin z, cos z) = -p for both lines.
        const double si = std::sin(ri), ci = std::cos(ri);
        const double sk = std::sin(rk), ck = std::cos(rk);
        const double ci_rhs = -pi_s, ck_rhs = -pk_s;
        const double det = si * ck - ci * sk;  // sin(zi - zk): at least sin 10 degrees here
        x = (ci_rhs * ck - ck_rhs * ci) / det;
        y = (si * ck_rhs - sk * ci_rhs) / det;
      } else {
        // Nearly parallel: half-way between the two foot points.
        x = (fxi - pk_s * std::sin(rk)) / 2;
        y = (fyi - pk_s * std::cos(rk)) / 2;
      }
      sum_x += x;
      sum_y += y;
      ++crossings;
    }
  }

  if (crossings > 0) {
    dlat = static_cast<float>(sum_y / crossings / ArcSec_Per_Rad);
    ddep = static_cast<float>(sum_x / crossings / ArcSec_Per_Rad);
  } else if (any_line) {
    dlat = static_cast<float>(last_fy / ArcSec_Per_Rad);
    ddep = static_cast<float>(last_fx / ArcSec_Per_Rad);
  }
}

bool Calc_Confidence_Ellipse(const std::vector<Sight_Data>& sights, float dlat, float ddep, std::int32_t size,
                             float& a, float& b, float& theta) {
  const float k = Ellipse_Size_Factor[(size >= 0 && size <= 2) ? size : 0];
  double n = 0, A = 0, B = 0, C = 0;
  for (const Sight_Data& s : sights) {
    if (!Is_True(s.InUse)) continue;
    const double z = s.Zn / Deg_Per_Rad;
    n += 1;
    A += std::cos(z) * std::cos(z);
    B += std::sin(z) * std::cos(z);
    C += std::sin(z) * std::sin(z);
  }
  if (C * A - B * B == 0) return false;
  if (n <= 2) return false;

  // Residuals of the lines about the fix, all in degrees: a line of
  // bearing Z at p towards the body holds the points with
  // north cos Z + east sin Z = p.
  const double x = dlat * Deg_Per_Rad;
  const double y = ddep * Deg_Per_Rad;
  double R = 0;
  for (const Sight_Data& s : sights) {
    if (!Is_True(s.InUse)) continue;
    const double z = s.Zn / Deg_Per_Rad;
    const double p = -s.Intercept * Deg_Per_Rad;
    const double r = p - x * std::cos(z) - y * std::sin(z);
    R += r * r;
  }
  const float sigma = static_cast<float>(std::sqrt(R / (n - 2)) * 60.0);

  // Principal axes of [[A, B], [B, C]]: theta along the first; the
  // weights along each axis are the eigenvalues, which for B = 0 are A
  // (north-south) and C (east-west).
  float th;
  const double round_off = 1e-12 * n;
  if (std::fabs(A - C) <= round_off && std::fabs(B) <= round_off)
    th = 0;  // a circle: any direction serves
  else if (A - C == 0)
    th = static_cast<float>(B > 0 ? Pi / 4 : (B < 0 ? -Pi / 4 : 0.0));
  else
    th = static_cast<float>(0.5 * std::atan(2 * B / (A - C)));
  const double ct = std::cos(th), st = std::sin(th);
  const double w_a = std::fabs(A * ct * ct + 2 * B * st * ct + C * st * st);
  const double w_b = std::fabs(A * st * st - 2 * B * st * ct + C * ct * ct);
  if (!(w_a > 1e-12) || !(w_b > 1e-12)) return false;
  theta = th;
  a = static_cast<float>(k * sigma / std::sqrt(w_a));
  b = static_cast<float>(k * sigma / std::sqrt(w_b));
  return true;
}

}  // namespace mv
