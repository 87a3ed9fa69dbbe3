#include "eclipses/shadow_outline.h"

#include <cmath>

#include "app/drawing/drawing_objects.h"
#include "core/earth_figure.h"
#include "core/inverse_trig.h"
#include "eclipses/eclipse_map.h"
#include "eclipses/eclipse_view.h"
#include "platform/conventions.h"

namespace mv {

namespace {

constexpr double One_Minus_E2 = 0.993306459361713;
constexpr double Deg = Deg_Per_Rad;
// Zenith distance of the Sun's centre on the apparent horizon, less the
// Sun's semidiameter which depends on its distance.
constexpr double Sun_SD_1AU = 0.00465241752803144;
constexpr double Horizon_Fixed = 34.5 / ArcMin_Per_Rad + 25.952 / ArcSec_Per_Rad;

double Local_Radius(double phi_g) {
  return Earth_Radius_Km * (0.9983271 + 0.0016764 * std::cos(2 * phi_g) - 0.0000035 * std::cos(4 * phi_g));
}

// Arc sine that answers 0 beyond 1: a shadow point farther than two Earth
// radii from the centre stays on the horizon circle (90 degrees from the
// sub-solar point) rather than running on to the antisolar point.
double Beyond_Disc_ArcSin(double x) {
  if (std::fabs(x) > 1) return 0;
  return ArcSin_Var(x);
}

double Zenith_From_Rho(double ratio) {
  return ratio < 1 ? std::asin(ratio) : Pi / 2 + Beyond_Disc_ArcSin(ratio - 1);
}

}  // namespace

namespace {

void Limb_Angles(const Shadow_Elements& shadow, float r, float& angle_at_centre, float& angle_at_shadow) {
  const float d = static_cast<float>(shadow.Axis_Distance);
  const double R = Shadow_Limb_Radius;
  if (d - r > R) return;
  if (d + r <= R) {
    angle_at_centre = 6.2831855f;
    angle_at_shadow = 6.2831855f;
    return;
  }
  const double dd = d, rr = r;
  angle_at_centre = static_cast<float>(ArcCos_Var((dd * dd + R * R - rr * rr) / (2 * R * dd)));
  angle_at_shadow = static_cast<float>(ArcCos_Var((rr * rr + dd * dd - R * R) / (2 * dd * rr)));
}

}  // namespace

void Shadow_Limb_Angles(const float& r, float& angle_at_centre, float& angle_at_shadow) {
  Limb_Angles(Map_Shadow, r, angle_at_centre, angle_at_shadow);
}

namespace {

// The sub-solar point of one outline: what every point of it shares.
struct Sun_Frame {
  double dec, gha;
  double sd, cd;  // sin and cos of dec
  Sun_Frame(double dec_rad, double gha_rad)
      : dec(dec_rad), gha(gha_rad), sd(std::sin(dec_rad)), cd(std::cos(dec_rad)) {}
};

// From an azimuth and a zenith distance given by their sines and cosines.
POINTAPI Azimuth_To_Map(double A, double cos_z, double sin_z, const Sun_Frame& f) {
  const double sd = f.sd, cd = f.cd;
  const float phi = static_cast<float>(ArcSin_Var(cos_z * sd + cd * sin_z * std::cos(A)));
  const double q = (cos_z - sd * std::sin(phi)) / (cd * std::cos(phi));
  double H = ArcCos_Dbl(q);
  if (H == 0) H = q >= 0 ? ArcCos_Var(2 - q) : ArcCos_Var(-2 - q);
  if (A < Pi) H = -H;
  const float phi_g = static_cast<float>(std::atan(std::tan(phi) / One_Minus_E2));
  float lambda = static_cast<float>((Two_Pi - H) - f.gha);
  if (lambda <= -Pi) lambda = static_cast<float>(lambda + Two_Pi);
  POINTAPI p;
  p.X = Eclipse_Map_X(static_cast<float>(lambda * Deg));
  p.Y = Eclipse_Map_Y(static_cast<float>(phi_g * Deg));
  return p;
}

POINTAPI Plane_To_Map(double X, double Y, bool ellipsoid, const Sun_Frame& f) {
  const double rho = std::sqrt(X * X + Y * Y);
  const double A = ATan2_Dbl(X, Y);
  double z = Zenith_From_Rho(rho / Earth_Radius_Km);
  if (ellipsoid) {
    const double phi_c = ArcSin_Var(std::cos(z) * f.sd + f.cd * std::sin(z) * std::cos(A));
    const float phi_g = static_cast<float>(std::atan(std::tan(phi_c) / One_Minus_E2));
    const double rho_l = Local_Radius(phi_g);
    z = rho < rho_l ? std::asin(rho / rho_l) : Pi / 2 + Beyond_Disc_ArcSin(rho / rho_l - 1);
  }
  return Azimuth_To_Map(A, std::cos(z), std::sin(z), f);
}

}  // namespace

POINTAPI Shadow_Azimuth_To_Map(double A, double z, double dec, double gha) {
  return Azimuth_To_Map(A, std::cos(z), std::sin(z), Sun_Frame(dec, gha));
}

POINTAPI Shadow_Plane_To_Map(double X, double Y, bool ellipsoid, double dec, double gha) {
  return Plane_To_Map(X, Y, ellipsoid, Sun_Frame(dec, gha));
}

bool Shadow_Ring(const Shadow_Elements& s, std::int32_t kind, std::vector<POINTAPI>& ring) {
  const double d = s.Axis_Distance, P = s.Axis_Angle;
  const double r = kind == 0 ? s.Penumbra_Radius : s.Umbra_Radius;
  if (d - r >= Shadow_Limb_Radius) return false;
  const Sun_Frame frame(s.Sun.Dec, s.Sun.GHA);
  const double zh = Pi / 2 + Sun_SD_1AU / s.Sun.Distance + Horizon_Fixed;
  const double cos_zh = std::cos(zh), sin_zh = std::sin(zh);
  const double sin_p = std::sin(P), cos_p = std::cos(P);
  ring.resize(361);
  float cE = 0, cS = 0;
  float cSdeg = 0;
  if (d + r > Shadow_Limb_Radius && Eclipse_Panel_Mode == Panel_Path) {
    Limb_Angles(s, static_cast<float>(r), cE, cS);
    cSdeg = static_cast<float>(180 - cS * Deg);
  } else {
    cE = 0;
  }
  for (int i = 0; i <= 360; ++i) {
    const double L = i / Deg + P;
    if (cSdeg <= i && i <= 360 - cSdeg) {
      const double X = d * sin_p + r * std::sin(L);
      const double Y = d * cos_p + r * std::cos(L);
      ring[i] = Plane_To_Map(X, Y, true, frame);
    } else {
      double A = L;
      if (P + cE <= L && L <= P + Two_Pi - cE) A = i < cSdeg ? P + cE : P - cE;
      if (A >= Two_Pi) A -= Two_Pi;
      if (A < 0) A += Two_Pi;
      ring[i] = Azimuth_To_Map(A, cos_zh, sin_zh, frame);
    }
  }
  return true;
}

void Shadow_Outline_On_Map(const std::int32_t& from, const std::int32_t& to) {
  std::vector<POINTAPI> ring;
  for (std::int32_t k = from; k <= to; ++k) {
    if (Shadow_Ring(Map_Shadow, k, ring)) Fill_Map_Polygon(Eclipse_Map_Mem_DC(), ring, 360, k == 1);
  }
}

std::vector<std::vector<POINTAPI>> Map_Polygon_Pieces(std::vector<POINTAPI>& ring, std::int32_t n) {
  std::vector<std::vector<POINTAPI>> pieces;
  const std::int32_t W = To_Long(Eclipse_Map_Scale_X * 1418.0f);
  const std::int32_t H = To_Long(Eclipse_Map_Scale_Y * 970.0f);
  const std::int32_t q1 = W / 4, q3 = (3 * W) / 4, half = W / 2;
  std::vector<std::int32_t> cross;
  cross.reserve(7);
  bool top = false, bottom = false;
  for (std::int32_t i = 0; i < n; ++i) {
    const auto& a = ring[i];
    const auto& b = ring[i + 1];
    if ((a.X < q1 && b.X > q3) || (a.X > q3 && b.X < q1)) cross.push_back(i);
    if (a.Y <= 0) top = true;
    if (a.Y >= H) bottom = true;
  }
  const std::size_t c = cross.size();
  if (c == 1) {
    const std::int32_t b0 = cross[0];
    std::int32_t s = ring[b0 + 1].X < ring[b0].X ? b0 + 1 : b0;
    if (s < 360 && s < n && ring[s + 1].X > ring[s].X + half) ++s;
    if (!top && !bottom) {
      if (ring[s].Y < H / 2)
        top = true;
      else
        bottom = true;
    }
    std::vector<POINTAPI> Q(static_cast<std::size_t>(n) + 3);
    std::int32_t j = 1;
    for (std::int32_t i = s; i <= n; ++i) Q[j++] = ring[i];
    for (std::int32_t i = 0; i < s; ++i) Q[j++] = ring[i];
    if (Q[1].X < half) {
      Q[0].X = 1;
      Q[n + 2].X = W;
    } else {
      Q[0].X = W;
      Q[n + 2].X = 1;
    }
    Q[1].X = Q[0].X;
    Q[n + 1].X = Q[n + 2].X;
    Q[0].Y = top ? 0 : H;
    Q[n + 2].Y = Q[0].Y;
    pieces.push_back(std::move(Q));
  } else if (c == 2) {
    const std::int32_t b0 = cross[0], b1 = cross[1];
    std::vector<POINTAPI> Q(ring.begin(), ring.begin() + n + 1);
    if (ring[b0].X < half) {
      for (std::int32_t i = b0 + 1; i <= b1; ++i) {
        ring[i].X -= W;
        if (ring[i].X < 0) ring[i].X = 0;
      }
      for (std::int32_t i = 0; i <= n; ++i) {
        if (i > b0 && i <= b1) continue;
        Q[i].X += W;
        if (Q[i].X > W) Q[i].X = W;
      }
    } else {
      for (std::int32_t i = b0 + 1; i <= b1; ++i) {
        ring[i].X += W;
        if (ring[i].X > W) ring[i].X = W;
      }
      for (std::int32_t i = 0; i <= n; ++i) {
        if (i > b0 && i <= b1) continue;
        Q[i].X -= W;
        if (Q[i].X < 0) Q[i].X = 0;
      }
    }
    pieces.emplace_back(ring.begin(), ring.begin() + n + 1);
    pieces.push_back(std::move(Q));
  } else if (c == 4) {
    std::vector<POINTAPI> Q(ring.begin(), ring.begin() + n + 1);
    for (auto& p : Q)
      if (p.X > half) p.X = 0;
    pieces.push_back(Q);
    Q.assign(ring.begin(), ring.begin() + n + 1);
    for (auto& p : Q)
      if (p.X < half) p.X = W;
    pieces.push_back(std::move(Q));
  } else {
    pieces.emplace_back(ring.begin(), ring.begin() + n + 1);
  }
  return pieces;
}

void Fill_Map_Polygon(Dc& dc, std::vector<POINTAPI>& ring, const std::int32_t& n, const bool& is_umbra) {
  if (is_umbra) {
    dc.Select(Pen_Black);
    dc.Select(Brush_Black);
  } else {
    dc.Select(Brush_GreyCC);
    dc.Select(Eclipse_Panel_Mode == Panel_Path ? Pen_Null : Pen_GreyCC);
  }
  for (const std::vector<POINTAPI>& piece : Map_Polygon_Pieces(ring, n)) dc.Polygon(piece);
  dc.Select(Pen_Black);
  dc.Select(Brush_Null);
}

}  // namespace mv
