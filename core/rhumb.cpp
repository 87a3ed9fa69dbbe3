#include "core/rhumb.h"

#include <cmath>
#include <numbers>

#include "core/earth_figure.h"
#include "platform/conventions.h"

namespace mv {

namespace {

// The WGS-84 ellipsoid: semi-major axis and first eccentricity (from the
// flattening 1/298.257223563).
constexpr double WGS84_A_km = Earth_Radius_Km;
constexpr double WGS84_E = 0.08181919084262149;
constexpr double WGS84_E2 = WGS84_E * WGS84_E;

// Multipliers (minutes of arc per radian) and eccentricities of the two
// meridional-parts functions. The first holds the single-precision values of
// 3437.7468 and of the WGS-84 eccentricity, as the stored tables were made;
// the second is the Clarke 1880 figure's.
constexpr double MP_Minutes_Per_Rad = 3437.746826171875;
constexpr double MP_Eccentricity = static_cast<float>(WGS84_E);
static_assert(MP_Eccentricity == 0.08181919157505035);
constexpr double MP_Polar_Value = 46183.3;
constexpr double MP_Alt_Minutes_Per_Rad = 3437.746771;
constexpr double MP_Alt_Eccentricity = 0.08248339904;
constexpr double MP_Alt_Polar_Value = 91885.59;

// The meridian radius of curvature's numerator, a(1 - e^2).
constexpr double WGS84_A_One_Minus_E2_km = WGS84_A_km * (1.0 - WGS84_E2);

// Legs whose meridional parts differ by no more than this (minutes of arc)
// are sailed along the parallel.
constexpr float Parallel_Sailing_dMP = 0.00001F;

// Isometric latitude times the multiplier: K ln( tan(pi/4 + p/2) /
// ((1 + e sin p) / (1 - e sin p))^(e/2) ), capped at and beyond the poles.
double Meridional_Parts_Of(double p, double e, double k, double polar) {
  if (std::fabs(p) >= Half_Pi_Sng) return p > 0 ? polar : -polar;
  double s = std::sin(p);
  double t = std::tan(p / 2.0 + std::numbers::pi / 4.0);
  double es = e * s;
  return k * std::log(t / std::pow((1.0 + es) / (1.0 - es), e / 2.0));
}

// The full-circle arctangent of (x, y) in single precision, 0 to under
// 2 pi, with the axis cases exact.
float ATan2_Single(float y, float x) {
  if (y == 0.0F) return x >= 0.0F ? 0.0F : static_cast<float>(Pi);
  if (x == 0.0F) return static_cast<float>(y > 0.0F ? Pi / 2.0 : 3.0 * Pi / 2.0);
  float q = y / x;
  double a = std::atan(static_cast<double>(q));
  if (x < 0.0F) {
    a += Pi;
  } else if (y < 0.0F) {
    a += Two_Pi;
  }
  return static_cast<float>(a);
}

}  // namespace

float Meridional_Parts(const float& Lat_rad) {
  return static_cast<float>(
      Meridional_Parts_Of(Lat_rad, MP_Eccentricity, MP_Minutes_Per_Rad, MP_Polar_Value));
}

float Meridional_Parts_Alt(const float& Lat_rad) {
  return static_cast<float>(Meridional_Parts_Of(Lat_rad, MP_Alt_Eccentricity,
                                                MP_Alt_Minutes_Per_Rad, MP_Alt_Polar_Value));
}

float Minute_Of_Latitude_Length(const float& Lat_rad) {
  double p = Lat_rad;
  double s = std::sin(p);
  double n_cos_p = WGS84_A_km * std::cos(p) / std::sqrt(1.0 - (WGS84_E * s) * (WGS84_E * s));
  double m = WGS84_A_One_Minus_E2_km / std::pow(1.0 - WGS84_E2 * s * s, 1.5);
  return static_cast<float>((m / Deg_Per_Rad) / (n_cos_p / Deg_Per_Rad));
}

double Degree_Length_Lat(double p) {
  return 111132.92 - 559.82 * std::cos(2.0 * p) + 1.175 * std::cos(4.0 * p) -
         0.0023 * std::cos(6.0 * p);
}

double Degree_Length_Lon(double p) {
  return 111412.84 * std::cos(p) - 93.5 * std::cos(3.0 * p) + 0.118 * std::cos(5.0 * p);
}

float Fold_Longitude(double lon) {
  if (!std::isfinite(lon)) return static_cast<float>(lon);
  if (std::fabs(lon) > Pi_Sng) {
    if (lon > Pi_Sng) {
      // Whole turns first, so that a wild value does not loop for long.
      lon -= Two_Pi * std::floor((lon - Pi_Sng) / Two_Pi);
      while (lon > Pi_Sng) lon -= Two_Pi;
    } else {
      lon += Two_Pi * std::floor((-Pi_Sng - lon) / Two_Pi);
      while (lon < -Pi_Sng) lon += Two_Pi;
    }
  }
  return static_cast<float>(lon);
}

bool Longitude_From_File(double stored, float& Longt_rad) {
  // Further out than two turns the number is damage, not a longitude
  // counted on past 180 degrees.
  if (!std::isfinite(stored) || std::fabs(stored) > 2.0 * Two_Pi) return false;
  Longt_rad = Fold_Longitude(stored);
  return true;
}

bool Rhumb_Line_Solve(float& Lat_rad, float& Longt_rad, float Course_deg, float Dist_nm) {
  bool kept = true;
  float c = static_cast<float>(Course_deg / Deg_Per_Rad);
  double tan_c = std::tan(static_cast<double>(c));
  double d_lon;  // minutes of arc, east positive
  if (std::fabs(tan_c) < East_West_Tan_Limit) {
    // Mercator sailing.
    float m1 = Meridional_Parts(Lat_rad);
    double d_lat_rad = Dist_nm * std::cos(static_cast<double>(c)) / ArcMin_Per_Rad;
    Lat_rad = static_cast<float>(Lat_rad + d_lat_rad);
    if (std::fabs(Lat_rad) > Half_Pi_Sng) {
      kept = false;
      Lat_rad = static_cast<float>(Lat_rad > 0.0F ? Rhumb_Lat_Cap_Rad : -Rhumb_Lat_Cap_Rad);
    }
    float m2 = Meridional_Parts(Lat_rad);
    d_lon = tan_c * (static_cast<double>(m2) - m1);
  } else {
    // Parallel sailing: the latitude stays.
    double p = Lat_rad;
    d_lon = Dist_nm / Degree_Length_Lon(p) * Degree_Length_Lat(p);
    if (c > Pi_Sng) d_lon = -d_lon;
  }
  // Half way round exactly is either way round.
  kept = kept && std::fabs(d_lon) < 10800.0;
  Longt_rad = Fold_Longitude(Longt_rad + d_lon / ArcMin_Per_Rad);
  return kept;
}

bool At_A_Pole(double Lat_rad) { return std::fabs(static_cast<float>(Lat_rad)) >= Half_Pi_Sng; }

double Leg_Leaving_Longitude(double Lat1_rad, double Longt1_rad, double Longt2_rad) {
  return At_A_Pole(Lat1_rad) ? Longt2_rad : Longt1_rad;
}

Rhumb_Leg Rhumb_Leg_Between(double Lat1_rad, float MerParts1, double Longt1_rad,
                            double Lat2_rad, float MerParts2, double Longt2_rad) {
  if (At_A_Pole(Lat1_rad) || At_A_Pole(Lat2_rad)) {
    // Every meridian meets at a pole: a leg from or to one runs along the
    // meridian of its other end, due south from the north pole and due
    // north from the south one, its length its difference of latitude.
    // The capped meridional parts of the pole would make it a spiral.
    auto on_meridian = [](double lat) { return At_A_Pole(lat) ? std::copysign(Half_Pi, lat) : lat; };
    const double d_lat = (on_meridian(Lat2_rad) - on_meridian(Lat1_rad)) * ArcMin_Per_Rad;
    Rhumb_Leg leg;
    leg.Course_rad = d_lat < 0.0 ? static_cast<float>(Pi) : 0.0F;
    leg.Dist_nm = static_cast<float>(std::fabs(d_lat));
    return leg;
  }
  float d_lon = static_cast<float>((Longt2_rad - Longt1_rad) * ArcMin_Per_Rad);
  if (d_lon > 10800.0F) {
    d_lon -= 21600.0F;
  } else if (d_lon < -10800.0F) {
    d_lon += 21600.0F;
  }
  float d_mp = MerParts2 - MerParts1;
  Rhumb_Leg leg;
  leg.Course_rad = ATan2_Single(d_lon, d_mp);
  double dist;
  double d_mp_exact =
      Meridional_Parts_Of(Lat2_rad, MP_Eccentricity, MP_Minutes_Per_Rad, MP_Polar_Value) -
      Meridional_Parts_Of(Lat1_rad, MP_Eccentricity, MP_Minutes_Per_Rad, MP_Polar_Value);
  if (std::fabs(d_mp) > Parallel_Sailing_dMP && d_mp_exact != 0.0) {
    // dLat / cos(course), with cos(course) = dMP / hypot(dLon, dMP). The
    // meridional parts are taken afresh in double precision: near east or
    // west the stored single-precision parts (a few ten-thousandths of a
    // minute apart) and the single-precision course angle would each throw
    // the distance off by a large fraction.
    double d_lat = (Lat2_rad - Lat1_rad) * ArcMin_Per_Rad;
    dist = d_lat * std::hypot(static_cast<double>(d_lon), d_mp_exact) / d_mp_exact;
  } else {
    dist = std::fabs(d_lon) * Degree_Length_Lon(Lat1_rad) / Degree_Length_Lat(Lat1_rad);
  }
  leg.Dist_nm = static_cast<float>(std::fabs(dist));
  return leg;
}

}  // namespace mv
