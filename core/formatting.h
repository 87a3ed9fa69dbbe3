// Text formats of angles, times and dates: the texts every table, field,
// plotting sheet and printed page shows.
//
// Angles come in radians, times as day numbers (days since J2000.0, whole
// days begin at noon), durations in days, zone offsets in minutes. Texts
// are UTF-8: the degree sign is always followed by one blank ("° "), the
// minute mark is "'" and the second mark '"'; hemisphere suffixes are " N",
// " S", " W" and "  E". Padding ("  " per missing digit, chosen from the
// whole degrees or hours after every carry) lines numbers up in a
// proportional font. Minutes and seconds are rounded half to even to the
// decimals asked (0..3) before they are laid out; the decimal separator and
// month names come from the locale facts (core/locale_facts.h).
//
// A value that is not finite, or whose whole degrees, hours or minutes do
// not fit a 32-bit integer, gives Format_Placeholder instead of a number.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

inline constexpr const char* Format_Placeholder = "-";

// "GMT" for 0, else "Z+" or "Z-" and the hours in shortest form, two
// decimals at most: 330 -> "Z+5.5", -600 -> "Z-10", 20 -> "Z+0.33".
std::string Format_Zone_Name(std::int32_t offset_minutes);

// A duration in days as hours and minutes "HH:MM"; the sign is dropped and
// the hours are not reduced (1.5 days -> "36:00").
std::string Format_Hours_HHMM(double duration_days);

// Time of day of a day number, "HH:mm:ss" or "HH:mm" (nearest second or
// minute; rounding up to midnight shows 00:00).
std::string Format_Clock_Time(double day_number, bool with_seconds);

// A time of day from its hours, minutes and seconds as they stand (a
// record's, a clock's): "09:05:07".
std::string Format_Clock_Parts(int hour, int minute, int second);

// Day and abbreviated month of a day number ("5 Jan"), in the calendar
// given (true = Julian; always Julian before AD 1).
std::string Format_Date_From_J2000(double day_number, bool julian);

// Minutes laid out with at least two whole digits, the minute mark and then
// 0..3 decimals: "05'", "05'.3", "05'.30", "05'.300"; any other decimals
// count gives the empty text.
std::string Format_Minutes_Part(float minutes, std::int32_t decimals);

// Degrees 0..360 and minutes: "123° 45'.6".
std::string Format_Angle_DM(double angle_rad, std::int32_t decimals, bool pad);
// Degrees, minutes and seconds: "123° 45' 06\".7". Negative angles are
// brought up by 360° once; larger angles are not reduced.
std::string Format_Angle_DMS(double angle_rad, std::int32_t decimals, bool pad);
// Hours, minutes and seconds: "12h 05m 07.5s" (decimals 0..3, else four).
std::string Format_Hours_HMS(double angle_rad, std::int32_t decimals, bool pad);
// Hours and minutes: "12h 05m " (the text ends with a blank).
std::string Format_Hours_HM(double angle_rad, bool pad);
// Latitude (or declination) in degrees and minutes with " N" or " S";
// angles beyond the poles are folded back (100° shows as 80° N).
std::string Format_Latitude(double angle_rad, std::int32_t decimals, bool pad);
// The minutes part alone of |angle| (no carry into degrees).
std::string Format_Arc_Minutes(double angle_rad, std::int32_t decimals);
// Declination in degrees, minutes and seconds with " N" or " S" (zero is S).
std::string Format_Declination_DMS(double angle_rad, std::int32_t decimals, bool pad);
// Longitude in degrees and minutes with " W" (negative) or "  E"; no
// reduction into ±180°.
std::string Format_Longitude(double angle_rad, std::int32_t decimals, bool pad);

}  // namespace mv
