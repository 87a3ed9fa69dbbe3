// Small text and number helpers shared by the steps of an almanac page.
#pragma once

#include <cstdint>
#include <string>

#include "core/earth_figure.h"
#include "platform/conventions.h"

namespace mv::almanac_detail {

// One hour in days (1/24).
inline constexpr double Hour_Days = 0.041666666666666664;
// Half a second in days: the search loops stop below it.
inline constexpr double Half_Second = 1.0 / 172800;
// The Moon's radius (km) and the Sun's semi-diameter at 1 AU (radians).
inline constexpr double Moon_Radius_Km = 1737.92808633851;
inline constexpr double Sun_SD_At_1AU = 0.00465241752803144;
// Refraction at the horizon, 34', in radians.
inline constexpr double Horizon_Refraction = 34 / ArcMin_Per_Rad;
// The Moon's mean GHA rate: 347.2 degrees a day, in turns.
inline constexpr double Moon_Turns_Per_Day = 0.964444444444444;

// "no event" cell of the twilight and rise/set tables.
inline constexpr const char* No_Event = "  -  ";

// A value rounded to one decimal (halves to even) and laid out with at
// least `whole_digits` integer digits, then `mark`, the decimal separator
// and the decimal: (12.34, 2, "'") -> "12'.3", (0.25, 1, "'") -> "0'.2",
// (1.25, 1, "") -> "1.2".
std::string One_Decimal(double value, int whole_digits, const char* mark);

// A whole number with at least two digits ("05", "24", "-01").
std::string Two_Digit(long long n);

// Whole hours and minutes of a positive number of hours, the minutes
// rounded (halves to even) and 60 carried: "HH:MM", hours not wrapped.
std::string Clock_Text(double hours);

// The Moon's horizontal parallax and semi-diameter (radians) at a distance
// in km, and its rising threshold: the geocentric altitude of the centre
// with the upper limb on the horizon under 34' of refraction.
double Moon_HP(double distance_km);
double Moon_SD(double distance_km);
double Moon_Rise_Threshold(double distance_km);

// Altitude (radians) from the hour angle, declination and the latitude's
// sine and cosine.
double Altitude(double sin_lat, double cos_lat, double gha, double dec);

}  // namespace mv::almanac_detail
