#include "eclipses/night_region.h"

#include <algorithm>
#include <cmath>

#include "app/drawing/drawing_objects.h"
#include "core/earth_figure.h"
#include "core/inverse_trig.h"
#include "eclipses/eclipse_map.h"
#include "eclipses/eclipse_view.h"
#include "platform/conventions.h"

namespace mv {

namespace {

constexpr double Deg = Deg_Per_Rad;
constexpr float Map_Top_Lat = 78.17581f;
constexpr float Map_Bottom_Lat = -75.2691f;

bool Selected_Is_Solar() {
  return Eclipse_Index >= 0 && Eclipse_Index < static_cast<std::int32_t>(Eclipse_Records.size()) &&
         Is_True(Eclipse_Records[Eclipse_Index].Is_Solar);
}

const Brush& Night_Brush() { return Selected_Is_Solar() ? Brush_Grey66 : Brush_GreyCC; }

// Rounds a 32-bit float to one decimal, halves to even.
float Round_Tenth(float v) { return static_cast<float>(Round_Even(static_cast<double>(v) * 10) / 10.0); }

}  // namespace

void Sun_Horizon_Altitude(double& GHA, double& Dec, double& H0) {
  GHA = Map_Shadow.Sun.GHA;
  Dec = Map_Shadow.Sun.Dec;
  const double R = Map_Shadow.Sun.Distance;
  H0 = -(0.00465241752803144 / R) - 34.5 / ArcMin_Per_Rad - 25.952 / ArcSec_Per_Rad;
}

bool Moon_Horizon_Altitude(double& GHA, double& Dec, double& H0) {
  if (Eclipse_Index < 0 || Eclipse_Index >= static_cast<std::int32_t>(Eclipse_Records.size())) return false;
  Eclipse_Event ev;
  if (Eclipse_Panel_Mode >= 1 && Eclipse_Panel_Mode <= 7) ev = Eclipse_Records[Eclipse_Index].Events[Eclipse_Panel_Mode - 1];
  if (ev.JD == 0) return false;
  GHA = ev.Shadow_GHA;
  Dec = ev.Shadow_Dec;
  const double SD = ev.Body_Radius;
  const double HP = ArcSin_Var((Earth_Radius_Km / Moon_Radius_Km) * SD);
  H0 = HP - SD - 34 / ArcMin_Per_Rad;
  return true;
}

float Horizon_Latitude_Limit(double A, double B, bool Upper) {
  const float bracket = Upper ? static_cast<float>(Pi / 2 - std::fabs(A - B))
                              : static_cast<float>(std::fabs(A + B) - Pi / 2);
  return static_cast<float>(bracket * Deg);
}

std::int32_t Build_Map_Latitude_Table(double H0, double Dec) {
  float top = Horizon_Latitude_Limit(H0, Dec, true);
  float bottom = Horizon_Latitude_Limit(H0, Dec, false);
  if (top > Map_Top_Lat) top = Map_Top_Lat;
  if (bottom < Map_Bottom_Lat) bottom = Map_Bottom_Lat;
  const float T = static_cast<float>(std::floor(top * 10.0f) / 10.0f);
  const float B = static_cast<float>(-std::floor(-bottom * 10.0f) / 10.0f);
  std::vector<float> lats;
  lats.push_back(top);
  const float fT = std::floor(T);
  if (T != fT) {
    for (float v = Round_Tenth(T - 0.1f); v > fT; v = Round_Tenth(v - 0.1f)) lats.push_back(v);
  }
  const float cB = std::ceil(B);
  for (float v = fT; v >= cB + 1; v -= 1) {
    if (v == top) continue;
    lats.push_back(v);
  }
  if (lats.back() != cB) lats.push_back(cB);
  for (float v = Round_Tenth(cB - 0.1f); v > B; v = Round_Tenth(v - 0.1f)) lats.push_back(v);
  if (lats.back() != bottom) lats.push_back(bottom);
  Horizon_Rows.assign(lats.size(), Horizon_Row{});
  for (std::size_t i = 0; i < lats.size(); ++i) Horizon_Rows[i].Lat = lats[i];
  return static_cast<std::int32_t>(lats.size()) - 1;
}

float Longitude_To_Map(double& Angle) {
  if (Angle > 6.28318530717959) Angle -= 6.28318530717959;
  if (Angle < 0) Angle += 6.28318530717959;
  if (Angle > 3.14159265358979) Angle -= 6.28318530717959;
  return static_cast<float>(-Angle * Deg);
}

void Fill_Map_Band(bool Top) {
  if (Horizon_Rows.empty()) return;
  RECT r = Top ? RECT{0, 0, Eclipse_Map_Width, Horizon_Rows.front().Y}
               : RECT{0, Horizon_Rows.back().Y, Eclipse_Map_Width, Eclipse_Map_Height};
  Eclipse_Map_Mem_DC().Fill_Rect(r, Night_Brush());
}

void Draw_Horizon_Polygon(double& GHA) {
  const std::int32_t n = static_cast<std::int32_t>(Horizon_Rows.size()) - 1;
  if (n < 0) return;
  Dc& dc = Eclipse_Map_Mem_DC();
  std::vector<POINTAPI> pts(static_cast<std::size_t>(n) + 5);
  dc.Select(Night_Brush());
  dc.Select(Pen_Null);
  const std::int32_t xs = Eclipse_Map_X(Longitude_To_Map(GHA));
  double anti = GHA + Pi;
  const std::int32_t xa = Eclipse_Map_X(Longitude_To_Map(anti));
  const std::int32_t xL = std::min(xs, xa), xR = std::max(xs, xa);
  const bool flipped = xs > xa;
  const std::int32_t right = To_Long(Eclipse_Map_Scale_X * 1418.0f);
  auto draw = [&](std::int32_t corner, auto row_x) {
    pts[0] = POINTAPI{corner, Horizon_Rows[0].Y};
    pts[1] = pts[0];
    for (std::int32_t i = 0; i <= n; ++i) pts[i + 2] = POINTAPI{row_x(Horizon_Rows[i]), Horizon_Rows[i].Y};
    pts[n + 3] = POINTAPI{corner, Horizon_Rows[n].Y};
    dc.Polygon(pts.data(), n + 4);
  };
  draw(flipped ? xL : 0, [&](const Horizon_Row& r) {
    const std::int32_t m = std::min(r.X_Set, r.X_Rise);
    return m <= xL ? m : 0;
  });
  draw(flipped ? xL : xR, [&](const Horizon_Row& r) {
    if (xL <= r.X_Set && r.X_Set <= xR) return r.X_Set;
    if (xL <= r.X_Rise && r.X_Rise <= xR) return r.X_Rise;
    return xL;
  });
  draw(flipped ? right : xR, [&](const Horizon_Row& r) {
    if (r.X_Set >= xR) return r.X_Set;
    if (r.X_Rise >= xR) return r.X_Rise;
    return right;
  });
  dc.Select(Pen_Black);
  dc.Select(Brush_Null);
}

void Draw_Night_Region() {
  double GHA = 0, Dec = 0, H0 = 0;
  if (Selected_Is_Solar())
    Sun_Horizon_Altitude(GHA, Dec, H0);
  else
    Moon_Horizon_Altitude(GHA, Dec, H0);
  const std::int32_t n = Build_Map_Latitude_Table(H0, Dec);
  for (std::int32_t i = 0; i <= n; ++i) {
    Horizon_Row& row = Horizon_Rows[i];
    float phi = static_cast<float>(row.Lat / Deg);
    double x = (std::sin(H0) - std::sin(phi) * std::sin(Dec)) / (std::cos(phi) * std::cos(Dec));
    double H = ArcCos_Var(x);
    if (H == 0) {
      const float sign = row.Lat > 0 ? 1.0f : (row.Lat < 0 ? -1.0f : 0.0f);
      phi = static_cast<float>(phi - sign / ArcMin_Per_Rad);
      x = (std::sin(H0) - std::sin(phi) * std::sin(Dec)) / (std::cos(phi) * std::cos(Dec));
      H = ArcCos_Var(x);
    }
    double set = GHA - H, rise = GHA + H;
    row.Lon_Set = Longitude_To_Map(set);
    row.Lon_Rise = Longitude_To_Map(rise);
    row.Y = Eclipse_Map_Y(row.Lat);
    row.X_Set = Eclipse_Map_X(row.Lon_Set);
    row.X_Rise = Eclipse_Map_X(row.Lon_Rise);
  }
  const double L0 = GHA - 168.8292999267578 / Deg;
  for (int k = 0; k < 2; ++k) {
    const double phi_e = k == 0 ? 78.17581176757812 / Deg : -75.26909637451172 / Deg;
    const double s = std::sin(phi_e) * std::sin(Dec) + std::cos(phi_e) * std::cos(Dec) * std::cos(L0);
    if (s < std::sin(H0)) Fill_Map_Band(k == 0);
  }
  double g = GHA;
  Draw_Horizon_Polygon(g);
}

}  // namespace mv
