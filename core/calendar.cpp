#include "core/calendar.h"

#include <cmath>
#include <cstdlib>

namespace mv {

namespace {

// Julian Day of 12:00 on 1 January AD 1 (Julian calendar): instants before
// it are always shown in the Julian calendar.
constexpr double JD_AD1 = 1721424.0;
constexpr double J2000_JD = 2451545.0;

// Whole number to a 16-bit field, saturating (the date control keeps years
// within -9999..9999, so this only guards absurd day numbers).
std::int16_t To_Field(double x) {
  if (!(x > -32768.0)) return -32768;
  if (x > 32767.0) return 32767;
  return static_cast<std::int16_t>(x);
}

// Meeus 7: Julian Day Z (whole, the day's noon) to year/month/day.
// F is the fraction of the day from midnight, added before the day is cut.
void Julian_Day_To_Calendar(double z, double f, bool julian, double& year,
                            double& month, double& day) {
  double a = z;
  if (!julian) {
    double alpha = std::floor((z - 1867216.25) / 36524.25);
    a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  }
  double b = a + 1524.0;
  double c = std::floor((b - 122.1) / 365.25);
  double d = std::floor(365.25 * c);
  double e = std::floor((b - d) / 30.6001);
  day = std::floor(b - d - std::floor(30.6001 * e) + f);
  month = e < 14.0 ? e - 1.0 : e - 13.0;
  year = c - 4715.0;
  if (month > 2.0) year -= 1.0;
  if (year < 1.0) year -= 1.0;  // astronomical year 0 is 1 BC
}

// The whole-day part of Meeus 7.1 for an astronomical year, with the
// calendar term B already chosen.
double Julian_Day_At_Midnight(double y, double m, double d, double b) {
  return std::floor(365.25 * (y + 4716.0)) + std::floor(30.6001 * (m + 1.0)) + d + b - 1524.5;
}

// Remainder 0..6 in the continuous seven-day cycle, also for negative x.
int Mod7(double x) {
  double r = std::fmod(x, 7.0);
  if (r < 0) r += 7.0;
  return static_cast<int>(r);
}

}  // namespace

double Date_To_J2000(const SYSTEMTIME& date, bool julian) {
  double f = ((date.wSecond / 60.0 + date.wMinute) / 60.0 + date.wHour) / 24.0;
  int y = date.wYear < 0 ? date.wYear + 1 : date.wYear;
  int m = date.wMonth;
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  int b = 0;
  if (!julian) {
    int ay = std::abs(y);
    b = 2 - ay / 100 + ay / 400;
  }
  return Julian_Day_At_Midnight(y, m, date.wDay, b) - J2000_JD + f;
}

bool Calendar_Day_Of_J2000(double day_number, bool julian, int& year, int& month, int& day) {
  if (!std::isfinite(day_number)) return false;
  double j = day_number + J2000_JD + 0.5;
  double z = std::floor(j);
  bool jul = julian || day_number + J2000_JD < JD_AD1;
  double y, m, d;
  Julian_Day_To_Calendar(z, j - z, jul, y, m, d);
  year = To_Field(y);
  month = static_cast<int>(m);
  day = static_cast<int>(d);
  return true;
}

double First_Shown_Day() {
  SYSTEMTIME d{};
  d.wYear = First_Shown_Year;
  d.wMonth = 1;
  d.wDay = 1;
  return Date_To_J2000(d, true);
}

double End_Of_Shown_Days(bool julian) {
  SYSTEMTIME d{};
  d.wYear = Last_Shown_Year;
  d.wMonth = 12;
  d.wDay = 31;
  return Date_To_J2000(d, julian) + 1.0;
}

bool Has_Shown_Date(double day_number, bool julian) {
  // A time within half a second of the end reads as the next midnight.
  return std::isfinite(day_number) && day_number >= First_Shown_Day() &&
         day_number < End_Of_Shown_Days(julian) - 0.5 / 86400.0;
}

std::string Calendar_Name(bool julian, bool short_form) {
  if (short_form) return julian ? "Jul." : "Greg.";
  return julian ? "Julian" : "Gregorian";
}

std::string Calendar_Apart(bool julian) {
  if (julian == Is_True(Julian_Calendar)) return "";
  return " (" + Calendar_Name(julian) + ")";
}

void J2000_To_Date(double day_number, SYSTEMTIME& date, bool julian) {
  if (!std::isfinite(day_number)) return;  // nothing sensible to show
  double j = day_number + J2000_JD + 0.5;
  double z = std::floor(j);
  double seconds = Round_Even((j - z) * 86400.0);
  // A time within half a second of the next midnight is that midnight: it
  // belongs to the next day, not to 00:00:00 of the day that is ending.
  if (seconds >= 86400.0) {
    z += 1.0;
    seconds -= 86400.0;
  }
  bool jul = julian || day_number + J2000_JD < JD_AD1;
  double y, m, d;
  Julian_Day_To_Calendar(z, 0.0, jul, y, m, d);
  date.wYear = To_Field(y);
  date.wMonth = static_cast<std::int16_t>(m);
  date.wDay = static_cast<std::int16_t>(d);
  int s = static_cast<int>(seconds);
  date.wHour = static_cast<std::int16_t>(s / 3600);
  date.wMinute = static_cast<std::int16_t>(s / 60 % 60);
  date.wSecond = static_cast<std::int16_t>(s % 60);
}

double Nearest_Minute(double day_number) { return Round_Even(day_number * 1440.0) / 1440.0; }

void J2000_To_Minute_Date(double day_number, SYSTEMTIME& date, bool julian) {
  // The whole minute comes back from the conversion to the nearest second
  // with no seconds left over.
  J2000_To_Date(Nearest_Minute(day_number), date, julian);
}

int Weekday_Of_SystemTime(const SYSTEMTIME& date, bool julian) {
  int y = date.wYear < 0 ? date.wYear + 1 : date.wYear;
  int m = date.wMonth;
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  // Division truncating toward zero on the signed year; for years from
  // AD 1 on this is the Gregorian term of Date_To_J2000.
  int b = julian ? 0 : 2 - y / 100 + y / 400;
  double x = Julian_Day_At_Midnight(y, m, date.wDay, b) + 0.25 + 1.5;
  return Mod7(Round_Even(x)) + 1;
}

int Weekday_Of_J2000(double day_number) {
  double d = day_number;
  if (!std::isfinite(d)) return 1;
  if (std::fabs(d - Round_Even(d)) == 0.5) d += 0.001;  // midnight starts its day
  return Mod7(Round_Even(d + 2451546.0)) + 1;
}

std::string Day_Name(double weekday, bool short_form) {
  static const char* const full[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
  static const char* const brief[] = {"Sun", "Mon", "Tue", "Wed", "Thur", "Fri", "Sat"};
  for (int i = 1; i <= 7; ++i) {
    if (weekday == i) return short_form ? brief[i - 1] : full[i - 1];
  }
  return {};
}

std::int16_t Days_In_Month(std::int16_t month, std::int16_t year) {
  return Days_In_Month(month, year, Is_True(Julian_Calendar));
}

std::int16_t Days_In_Month(std::int16_t month, std::int16_t year, bool julian) {
  switch (month) {
    case 4: case 6: case 9: case 11:
      return 30;
    case 2: {
      int y = year < 0 ? year + 1 : year;  // 1 BC, 5 BC ... are leap years
      if (y % 4 != 0) return 28;
      if (julian) return 29;
      return (y % 400 == 0 || y % 100 != 0) ? 29 : 28;
    }
    default:
      return 31;
  }
}

bool Is_Leap_Year(std::int32_t year, bool julian) {
  if (year % 4 != 0) return false;
  if (julian) return true;
  return year % 400 == 0 || year % 100 != 0;
}

}  // namespace mv
