#include "core/time_zone.h"

#include <chrono>
#include <cstdint>

#include "core/calendar.h"
#include "core/locale_facts.h"

namespace mv {

SYSTEMTIME System_Clock_UT() {
  using namespace std::chrono;
  auto now = floor<milliseconds>(system_clock::now());
  auto days = floor<std::chrono::days>(now);
  year_month_day ymd{days};
  hh_mm_ss<milliseconds> tod{now - days};
  SYSTEMTIME t;
  t.wYear = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
  t.wMonth = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month()));
  t.wDay = static_cast<std::int16_t>(static_cast<unsigned>(ymd.day()));
  t.wDayOfWeek = static_cast<std::int16_t>(weekday{days}.c_encoding());
  t.wHour = static_cast<std::int16_t>(tod.hours().count());
  t.wMinute = static_cast<std::int16_t>(tod.minutes().count());
  t.wSecond = static_cast<std::int16_t>(tod.seconds().count());
  t.wMilliseconds = static_cast<std::int16_t>(tod.subseconds().count());
  return t;
}

namespace {

std::int16_t Year_Field(std::int32_t y) {
  if (y > 32767) return 32767;
  if (y < -32768) return -32768;
  return static_cast<std::int16_t>(y);
}

SYSTEMTIME Date_Of(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t h) {
  SYSTEMTIME t;
  t.wYear = Year_Field(y);
  t.wMonth = static_cast<std::int16_t>(m);
  t.wDay = static_cast<std::int16_t>(d);
  t.wHour = static_cast<std::int16_t>(h);
  return t;
}

// The offset a zone's answer puts in force: local = UT + offset.
std::int32_t Offset_In_Force(std::uint32_t result, const TIME_ZONE_INFORMATION& info) {
  if (result == TIME_ZONE_ID_UNKNOWN || result == TIME_ZONE_ID_STANDARD)
    return -(info.Bias + info.StandardBias);
  if (result == TIME_ZONE_ID_DAYLIGHT) return -(info.Bias + info.DaylightBias);
  return 0;
}

}  // namespace

std::int32_t Computer_Zone_Offset_Now() {
  TIME_ZONE_INFORMATION info;
  return Offset_In_Force(The_Computer().Time_Zone(info), info);
}

void Get_Windows_Time_Zone() {
  TIME_ZONE_INFORMATION info;
  const std::uint32_t result = The_Computer().Time_Zone(info);
  TZ_Bias = Offset_In_Force(result, info);

  // The system clock's date is Gregorian whatever a screen shows.
  SYSTEMTIME now = Get_System_Time();
  Weekday_Offset = Weekday_Of_SystemTime(now, false) - now.wDayOfWeek;

  if (result == TIME_ZONE_ID_INVALID || info.DaylightDate.wMonth == 0) return;
  Summer_Time_Rule_From_SystemTime(DST_Start, info.DaylightDate);
  DST_Start.Bias = -(info.Bias + info.DaylightBias);
  Summer_Time_Rule_From_SystemTime(DST_End, info.StandardDate);
  DST_End.Bias = -(info.Bias + info.StandardBias);
  Summer_Time_Rule_Date(now.wYear, DST_Start);
  Summer_Time_Rule_Date(now.wYear, DST_End);
}

void Summer_Time_Rule_From_SystemTime(Summer_Time_Rule& rule, const SYSTEMTIME& transition) {
  rule = Summer_Time_Rule{};
  rule.Month = transition.wMonth;
  int weekday = transition.wDayOfWeek + Weekday_Offset;
  if (weekday > 7) weekday -= 7;
  if (weekday < 1) weekday += 7;
  rule.Weekday = weekday;
  rule.Week = transition.wDay;
  rule.Hour = transition.wHour;
}

void Summer_Time_Rule_Date(std::int32_t year, Summer_Time_Rule& rule) {
  // Always Gregorian: the clocks change by the civil calendar.
  const bool has_month = rule.Month >= 1 && rule.Month <= 12;
  const auto month = static_cast<std::int16_t>(rule.Month < -32768 ? -32768 : rule.Month > 32767 ? 32767 : rule.Month);
  long long day;  // wide: a hand-made rule may hold any week or weekday
  if (rule.Week == 5) {
    long long last = Days_In_Month(month, Year_Field(year), false);
    int w = Weekday_Of_SystemTime(Date_Of(year, month, last, 0), false);
    day = last + static_cast<long long>(rule.Weekday) - w;
    if (day > last) day -= 7;
  } else {
    int w = Weekday_Of_SystemTime(Date_Of(year, month, 1, 0), false);
    long long first = static_cast<long long>(rule.Weekday) - w + 1;
    if (first < 1) first += 7;
    day = first + (static_cast<long long>(rule.Week) - 1) * 7;
  }
  // A month outside 1..12 is no rule: like Month 0 it falls back.
  const bool sane = has_month && day >= -32768 && day <= 32767 && rule.Hour >= -32768 && rule.Hour <= 32767;
  SYSTEMTIME moment = (year >= 1916 && year <= 2099 && sane)
                          ? Date_Of(year, month, static_cast<std::int32_t>(day), rule.Hour)
                          : Date_Of(year, 1, 1, 0);
  rule.ChangeJD = Date_To_J2000(moment, false);
  rule.Day = static_cast<std::int32_t>(day < INT32_MIN ? INT32_MIN : day > INT32_MAX ? INT32_MAX : day);
  rule.Year = year;
  rule.Valid = VB_TRUE;
}

std::string Summer_Time_Rule_Text(const Summer_Time_Rule& rule) {
  if (!Is_True(rule.Valid)) return "Manual Entry";
  static const char* const ordinals[] = {"1st ", "2nd ", "3rd ", "4th ", "Last "};
  std::string text = (rule.Week >= 1 && rule.Week <= 5) ? ordinals[rule.Week - 1] : "";
  return text + Day_Name(rule.Weekday, false) + " in " + Month_Name(rule.Month, false);
}

}  // namespace mv
