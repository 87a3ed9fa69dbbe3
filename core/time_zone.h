// The zone offset of local time and the two summer-time rules.
//
// Local time is UT plus TZ_Bias minutes. The zone comes from the system as
// the Windows-style record below (offsets and the transition rules as
// month / week / weekday / hour), through a reader the platform layer
// installs at start-up; tests install their own. Rules are always worked
// out in the Gregorian calendar, whatever calendar a screen shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "magvar/records.h"
#include "platform/conventions.h"

namespace mv {

// The system's zone, laid out as the Windows time-zone record: biases in
// minutes with UT = local + bias; a transition date gives its month, the
// weekday in wDayOfWeek (0 = Sunday), the week in wDay (1..4, 5 = last)
// and the local clock time of the change; wMonth 0 means no summer time.
struct TIME_ZONE_INFORMATION {
  std::int32_t Bias = 0;
  std::string StandardName;
  SYSTEMTIME StandardDate;
  std::int32_t StandardBias = 0;
  std::string DaylightName;
  SYSTEMTIME DaylightDate;
  std::int32_t DaylightBias = 0;
};

// Answers of a zone reader, as the system gives them.
inline constexpr std::uint32_t TIME_ZONE_ID_UNKNOWN = 0;   // no summer time
inline constexpr std::uint32_t TIME_ZONE_ID_STANDARD = 1;  // standard time now
inline constexpr std::uint32_t TIME_ZONE_ID_DAYLIGHT = 2;  // summer time now
inline constexpr std::uint32_t TIME_ZONE_ID_INVALID = 0xFFFFFFFFu;

// Fills the record for the zone of the system; with none installed the
// answer is TIME_ZONE_ID_INVALID.
using Time_Zone_Reader = std::function<std::uint32_t(TIME_ZONE_INFORMATION&)>;
void Set_Time_Zone_Reader(Time_Zone_Reader reader);

// UT now, with wDayOfWeek counted from 0 = Sunday as the system counts it.
// The default reads the system clock.
using System_Time_Reader = std::function<SYSTEMTIME()>;
void Set_System_Time_Reader(System_Time_Reader reader);
SYSTEMTIME Get_System_Time();

// One change of the clocks.
struct Summer_Time_Rule {
  std::int32_t Month = 0;    // 1..12; 0 = no rule
  std::int32_t Weekday = 0;  // 1 = Sunday .. 7 = Saturday
  std::int32_t Week = 0;     // 1..4, or 5 = the last such weekday of the month
  std::int32_t Hour = 0;     // local hour of the change
  std::int32_t Year = 0;     // year Day and ChangeJD were worked out for
  std::int32_t Day = 0;      // day of the month of the change in that year
  std::int32_t Bias = 0;     // offset in minutes after the change (local = UT + Bias)
  double ChangeJD = 0;       // the change as a day number of local clock time
  VBool Valid = VB_FALSE;    // worked out; a rule that is not reads "Manual Entry"
};

inline Summer_Time_Rule DST_Start;
inline Summer_Time_Rule DST_End;
inline std::int32_t TZ_Bias = 0;  // minutes, local = UT + TZ_Bias
// The program's weekday number less the system's for the same day.
inline std::int32_t Weekday_Offset = 1;

// Reads the system zone: sets TZ_Bias (including summer time when it is in
// force), Weekday_Offset and, when the zone has summer time, DST_Start and
// DST_End worked out for the current UT year. A failing reader gives
// TZ_Bias 0 and leaves the rules as they were.
void Get_Windows_Time_Zone();

// The computer's zone offset in force now, summer time included, in
// minutes (local = UT + offset), as the zone reader answers; 0 when there
// is no reader or it fails. Unlike TZ_Bias, which the user may set to any
// zone, this is always the computer's own; nothing is changed.
std::int32_t Computer_Zone_Offset_Now();

// Month, Weekday, Week and Hour from a system transition date; the rest
// cleared.
void Summer_Time_Rule_From_SystemTime(Summer_Time_Rule& rule, const SYSTEMTIME& transition);

// Works the rule out for a year: Day, Year, ChangeJD and Valid. Outside
// 1916..2099, or without a month, the change moment is 1 January 00:00.
void Summer_Time_Rule_Date(std::int32_t year, Summer_Time_Rule& rule);

// "Last Sunday in March", "2nd Sunday in March" ...; "Manual Entry" for a
// rule not worked out. Month names are the locale's.
std::string Summer_Time_Rule_Text(const Summer_Time_Rule& rule);

}  // namespace mv
