// Calendar dates and day numbers.
//
// The program's one time scale is the day number: days since J2000.0
// (the Julian Day less 2451545) as a double in Universal Time, so 0.0 is
// 1 January 2000 at 12:00 UT and -0.5 the midnight that begins that day.
// Dates convert both ways in the Gregorian or the Julian calendar by the
// method of Meeus, Astronomical Algorithms, chapter 7. Years before Christ
// are negative with no year 0 (-1 is 1 BC); inside the formulas the
// astronomical year (wYear + 1 for negative years) is used. Weekdays are
// numbered 1 (Sunday) to 7 (Saturday).
#pragma once

#include <cstdint>
#include <string>

#include "magvar/records.h"
#include "platform/conventions.h"

namespace mv {

// The program-wide calendar flag (True = Julian). Date controls copy their
// calendar changes into it; the sight file stores it. Month lengths read it.
inline VBool Julian_Calendar = VB_FALSE;

// Calendar date and time (year, month, day, hour, minute, second; the
// weekday and milliseconds are ignored) to a day number in UT.
double Date_To_J2000(const SYSTEMTIME& date, bool julian);

// Day number to calendar date and time of day, to the nearest second, in
// the calendar given (true = Julian): each caller names the calendar of
// the field, table, window or page that shows the date. Instants before
// 12:00 on 1 January AD 1 always come out in the Julian calendar. Only
// year, month, day, hour, minute and second are written.
void J2000_To_Date(double day_number, SYSTEMTIME& date, bool julian);

// The minute an instant is shown as wherever a time is shown without
// seconds (the date fields, the plan's arrival times, the Options
// dialog's departure and arrival, clock times): the nearest whole minute,
// an exact half minute going to the even one. One instant so reads the
// same minute everywhere. Day number in, the day number of that minute
// out.
double Nearest_Minute(double day_number);

// The calendar date and time of that minute (seconds 0), in the calendar
// given (true = Julian): a time that rounds up to midnight takes the next
// day's date with it.
void J2000_To_Minute_Date(double day_number, SYSTEMTIME& date, bool julian);

// The calendar day (program numbering: negative years are
// BC) that holds an instant, without rounding the time of day; the calendar
// rule is that of J2000_To_Date. False for a non-finite day number.
bool Calendar_Day_Of_J2000(double day_number, bool julian, int& year, int& month, int& day);

// 0h on 15 October 1582, the first day of the Gregorian calendar, as a day
// number: no date before it is shown in that calendar.
inline constexpr double First_Gregorian_Day = -152384.5;

// The years the program shows: 9999 BC to AD 9999. The date fields keep
// their years within them, and no table or field shows a date outside.
inline constexpr int First_Shown_Year = -9999;
inline constexpr int Last_Shown_Year = 9999;

// The first instant the program shows (0h, 1 January 9999 BC, Julian) and
// the instant after the last one in the calendar given (0h, 1 January
// 10000 of that calendar), as day numbers.
double First_Shown_Day();
double End_Of_Shown_Days(bool julian);

// The date of a day number (read as J2000_To_Date reads it in the calendar
// given) lies within the years shown. False for a non-finite day number.
bool Has_Shown_Date(double day_number, bool julian);

// The calendar's name as a date shown names it: "Julian" or "Gregorian",
// shortly "Jul." or "Greg.".
std::string Calendar_Name(bool julian, bool short_form = false);

// Said after a date in the calendar given where that is not the one in
// force, in a text that shows no field naming it (a message):
// " (Julian)" or " (Gregorian)"; "" where it is the calendar in force.
std::string Calendar_Apart(bool julian);

// Weekday (1..7) of a calendar date in the calendar given (true = Julian).
int Weekday_Of_SystemTime(const SYSTEMTIME& date, bool julian);

// Weekday (1..7) of the UT date whose 00:00..24:00 span holds the instant;
// midnight belongs to the day it begins.
int Weekday_Of_J2000(double day_number);

// "Sunday".."Saturday", or "Sun", "Mon", "Tue", "Wed", "Thur", "Fri", "Sat";
// the empty text for anything but a whole number 1..7.
std::string Day_Name(double weekday, bool short_form);

// Days in a month of a year in the program's numbering (negative = BC),
// in the calendar of Julian_Calendar. Months outside 1..12 give 31.
std::int16_t Days_In_Month(std::int16_t month, std::int16_t year);
// The same in the calendar given (true = Julian).
std::int16_t Days_In_Month(std::int16_t month, std::int16_t year, bool julian);

// Leap year test of a year taken as given (no BC shift).
bool Is_Leap_Year(std::int32_t year, bool julian);

}  // namespace mv
