// Internal to the Sun's and the Moon's day (sun_day.cpp, moon_day.cpp):
// the bound sources and the small helpers both sides share.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "core/alt_az.h"
#include "core/day_sources.h"
#include "core/earth_figure.h"
#include "core/formatting.h"
#include "core/inverse_trig.h"
#include "core/observer_corrections.h"
#include "core/positions.h"
#include "platform/conventions.h"

namespace mv::day_detail {

Day_Context& Context();

// The place a search for an event steers by at t: the ship's position, or
// where the dead reckoning holds the ship when it has none. Only an
// instant is found from it; whether the event is known, Known_Event says.
inline void Steer_By(double t, float& lat, float& lon) {
  const Ship_Place p = Context().Ship_At(t).Steer_By;
  lat = p.Lat;
  lon = p.Lon;
}

// An instant a search found, as an event: none where the ship has no
// position at it.
inline std::optional<double> Known_Event(double t) {
  if (!Context().Ship_At(t).Position) return std::nullopt;
  return t;
}

// The cosine of the hour angle at which a body of declination dec stands at
// true altitude h0 for latitude lat. At a pole (cos lat = 0) there is no
// hour angle: the value 2 sends the arc cosine out of its domain (result 0,
// "not reached") instead of dividing by zero.
inline double Hour_Angle_Cosine(double h0, double dec, double lat) {
  const double d = std::cos(lat) * std::cos(dec);
  if (d == 0 || !std::isfinite(d)) return 2;
  const double x = (std::sin(h0) - std::sin(dec) * std::sin(lat)) / d;
  return std::isfinite(x) ? x : 2;
}

// A ship at a pole has no rising, setting or twilight to time: the latitude
// as the settings hold it (a single-precision pi/2) leaves a cosine of a few
// 1e-8, far below that of any latitude a position field can show.
inline bool At_Pole(float lat) { return std::cos(static_cast<double>(lat)) < 1e-6; }

// The angle of the vertical: geocentric minus geodetic latitude (about
// -11.5' at 45° N), on the Earth's figure, the square of the axis ratio
// taken in single precision (0.9933064579963684). Taken as atan2 so that a
// latitude held as a single just beyond pi/2 (the pole) gives 0, not pi.
inline constexpr float Axis_Ratio_Single = static_cast<float>(Earth_Polar_Radius_Km / Earth_Radius_Km);
inline constexpr double Axis_Ratio_Sq_Single = static_cast<float>(Axis_Ratio_Single * Axis_Ratio_Single);
static_assert(Axis_Ratio_Sq_Single == 0.9933064579963684);
inline float Vertical_Angle(float lat) {
  return static_cast<float>(lat - std::atan2(std::sin(lat), Axis_Ratio_Sq_Single * std::cos(lat)));
}

// Geocentric altitude of a body's centre.
inline float Centre_Altitude(double dec, double gha, float lat, float lon) {
  return static_cast<float>(ArcSin_Dbl(std::sin(dec) * std::sin(lat) +
                                    std::cos(lat) * std::cos(dec) * std::cos(lon + gha)));
}

// Grows the sheet to at least rows x cols (every row), so that references
// to its cells taken one after the other stay valid.
inline void Ensure_Sheet_Size(Cell_Sheet& sheet, std::size_t rows, std::size_t cols) {
  if (sheet.size() < rows) sheet.resize(rows);
  for (auto& row : sheet) {
    if (row.size() < cols) row.resize(cols);
  }
}

// The observer's distance from the Earth's centre in equatorial radii, to
// first order in the flattening.
inline float Earth_Figure_Factor(float lat) {
  return static_cast<float>(1 - std::sin(lat) * std::sin(lat) / Earth_Inverse_Flattening);
}

// Geocentric altitude of the centre and azimuth of a body at a position.
inline void Geocentric_Alt_Az(float lat, float lon, const Body_Position& pos, float& alt, float& az) {
  double lha = lon + pos.GHA;
  if (lha < 0) lha += Two_Pi;
  alt = static_cast<float>(ArcSin_Dbl(std::sin(lat) * std::sin(pos.Dec) +
                                      std::cos(pos.Dec) * std::cos(lat) * std::cos(lha)));
  az = ATan2_Sng(static_cast<float>(std::sin(Two_Pi - lha)),
                 static_cast<float>(std::cos(lat) * std::tan(pos.Dec) -
                                    std::cos(Two_Pi - lha) * std::sin(lat)));
}

// The parallax in altitude of a body on the visible sea horizon (apparent
// altitude -dip, refraction R there), for a horizontal parallax already
// scaled by the Earth's figure.
inline double Visible_Horizon_Parallax(float lat, float az, double hp, float R) {
  const float v = Vertical_Angle(lat);
  const auto q = static_cast<float>(v * std::cos(az));
  const double h = -static_cast<double>(Context().Observer().Horizon_Dip) - R;
  return ArcSin_Dbl(std::cos(v) * hp * std::cos(q + h) / std::cos(q));
}

// The rising-and-setting record: SextAlt the upper limb above the horizon
// (the visible one, dip added, with the actual values), TC the true
// altitude of the centre at which it is 0.
inline Body_Alt_Az Rise_Set_Record(float true_alt, float az, float SD, double P, float R, bool actual) {
  double H = true_alt - SD - P + R;
  if (actual) H += Context().Observer().Horizon_Dip;
  Body_Alt_Az out;
  out.TrueAlt = true_alt;
  out.SextAlt = static_cast<float>(H);
  out.Az = az;
  out.SD = SD;
  out.TC = static_cast<float>(true_alt - H);
  out.Refr = R;
  return out;
}

inline std::string& Cell(Cell_Sheet& sheet, std::size_t row, std::size_t col) {
  if (sheet.size() <= row) sheet.resize(row + 1);
  if (sheet[row].size() <= col) sheet[row].resize(col + 1);
  return sheet[row][col];
}

inline constexpr double One_Second = 1.1574074074074073e-05;  // day
inline constexpr double One_Minute = 0.0006944444444444445;   // day
inline constexpr float One_ArcSec_Sng = 4.848137e-06F;

// An hour angle held as a single, brought into -pi..pi.
inline float Wrap_Hour_Angle(float a) {
  if (a >= static_cast<float>(Two_Pi)) a = static_cast<float>(a - Two_Pi);
  if (a > static_cast<float>(Pi)) a = static_cast<float>(a - Two_Pi);
  if (a < -static_cast<float>(Pi)) a = static_cast<float>(a + Two_Pi);
  return a;
}

// A difference of two GHAs brought into -pi..pi.
inline double Wrap_Difference(double d) {
  if (d > Pi) return d - Two_Pi;
  if (d < -Pi) return d + Two_Pi;
  return d;
}

// The altitude at a meridian passage: the lower limb's sextant altitude,
// else the upper limb's marked "UL", else "    -" (below the horizon).
inline std::string Mer_Pass_Alt_Text(float lower_limb_alt, float upper_limb_alt) {
  if (lower_limb_alt >= 0) return Format_Angle_DM(lower_limb_alt, 1, false);
  if (upper_limb_alt >= 0) return Format_Angle_DM(upper_limb_alt, 1, false) + "   UL";
  return No_Event_Text;
}

}  // namespace mv::day_detail
