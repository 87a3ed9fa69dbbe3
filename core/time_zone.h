// The zone offset of local time and the two summer-time rules.
//
// Local time is UT plus TZ_Bias minutes. The zone comes from the computer
// as the Windows-style record below (offsets and the transition rules as
// month / week / weekday / hour), through the Computer_Clock bound at
// start-up; tests bind their own. Rules are always worked out in the
// Gregorian calendar, whatever calendar a screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "magvar/records.h"
#include "platform/conventions.h"
#include "platform/records.h"
#include "platform/seam.h"

namespace mv {

// The computer's own clock and time zone, which the zone rules below read.
// The shell binds the system's at start-up (its zone database and clock);
// tests bind a clock and zone of their own.
class Computer_Clock {
 public:
  virtual ~Computer_Clock() = default;
  // Fills `info` for the zone the computer is set to, now. Answers
  // TIME_ZONE_ID_UNKNOWN for a zone without summer time,
  // TIME_ZONE_ID_STANDARD or TIME_ZONE_ID_DAYLIGHT for one with, and
  // TIME_ZONE_ID_INVALID when the zone cannot be read.
  virtual std::uint32_t Time_Zone(TIME_ZONE_INFORMATION& info) = 0;
  // UT now, with wDayOfWeek counted from 0 = Sunday as the system counts
  // it.
  virtual SYSTEMTIME Now_UT() = 0;
  // The same zone as it stands at an instant of any year (`ut_days`: UT,
  // days since J2000.0): that year's offsets and changes in `info`, and
  // the answer for the instant, so that the offset the answer puts in
  // force is the one in force then. A computer that knows only its zone's
  // present rules answers every year by them, which is what this does
  // unless the answerer knows better (the system's zone database does).
  virtual std::uint32_t Time_Zone_At(double ut_days, TIME_ZONE_INFORMATION& info);
  // The first change of the zone's offset after the instant `ut_days` and
  // no later than `until_ut` (UT, days since J2000.0), to the second; false
  // when none comes by then or the zone cannot be read. Unless the
  // answerer knows the changes themselves (the system's zone database
  // does), this finds them in the answers of Time_Zone_At, summer time
  // being what they answer as TIME_ZONE_ID_DAYLIGHT.
  virtual bool Zone_Change_After(double ut_days, double until_ut, ZONE_CLOCK_CHANGE& change);
};
inline Seam<Computer_Clock> The_Computer{"Computer_Clock"};

// UT now as the system clock has it, in Now_UT's form (for the answerer).
SYSTEMTIME System_Clock_UT();
// An instant given as UT days since J2000.0 in milliseconds since
// 1970-01-01 UTC, as the system's zone database counts (for the answerer).
std::int64_t Unix_Msecs_Of_J2000(double ut_days);
// And back: UT days since J2000.0 of milliseconds since 1970-01-01 UTC
// (a file's time, say).
double J2000_Of_Unix_Msecs(std::int64_t unix_msecs);
// The bound clock's UT now.
inline SYSTEMTIME Get_System_Time() { return The_Computer().Now_UT(); }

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

// The zone offsets a navigator can set, minutes (local = UT + offset):
// from 12 hours west of Greenwich to 14 hours east, any minute between.
// No zone of the zone database has lain further from Greenwich since 1900,
// and some keep odd minutes (Chatham +12:45, the Marquesas -9:30).
// Every field that takes a zone, and a zone set by hand read from a file,
// takes these and refuses any other.
inline constexpr std::int32_t Westmost_Zone_Minutes = -12 * 60;
inline constexpr std::int32_t Eastmost_Zone_Minutes = 14 * 60;
constexpr bool Zone_Can_Be_Set(std::int32_t minutes) {
  return minutes >= Westmost_Zone_Minutes && minutes <= Eastmost_Zone_Minutes;
}
// The program's weekday number less the system's for the same day.
inline std::int32_t Weekday_Offset = 1;

// Reads the system zone: sets TZ_Bias (including summer time when it is in
// force), Weekday_Offset and, when the zone has summer time, DST_Start and
// DST_End worked out for the current UT year. A failing reader gives
// TZ_Bias 0 and leaves the rules as they were.
void Get_Windows_Time_Zone();

// The computer's zone offset in force now, summer time included, in
// minutes (local = UT + offset), as the computer's zone answers; 0 when it
// cannot be read. Unlike TZ_Bias, which the user may set to any
// zone, this is always the computer's own; nothing is changed.
std::int32_t Computer_Zone_Offset_Now();

// The zone in force at an instant of any year: the computer's offset,
// summer time included, at `ut_days` (UT, days since J2000.0), in minutes
// (local = UT + offset); 0 when the zone cannot be read. This is the one
// answer every screen, table and plan takes where the zone follows the
// computer.
std::int32_t Computer_Zone_Offset_At(double ut_days);
// The same for a clock reading of the computer's zone (`local_days`: local
// time as days since J2000.0): the offset to take from the reading for the
// instant it stands for. A reading the clocks show twice when they go back
// reads as the first (summer time), as the change rules themselves read
// it. A reading they skip when they go forward is read in the offset
// before the change, so that it stands for the instant as many minutes
// after the change (00:30 where the clocks go from 00:00 to 01:00 is the
// instant the clocks read 01:30): the clocks then show it in the offset
// after the change, on the same date.
std::int32_t Computer_Zone_Offset_At_Local(double local_days);
// The computer's offset in force at `ut_days` into `offset`, as
// Computer_Zone_Offset_At gives it; false, with `offset` untouched, when
// the zone cannot be read.
bool Read_Computer_Zone_At(double ut_days, std::int32_t& offset);

// One change of the computer's clocks.
struct Zone_Change {
  double UT = 0;                // its instant, UT days since J2000.0, to the second
  std::int32_t Before = 0;      // the offset before it, minutes (local = UT + offset)
  std::int32_t After = 0;       // and after it
  bool Summer_Before = false;   // the zone keeps summer time before it
  bool Summer_After = false;    // and after it
  // The clock reading just before the change (local time, days since
  // J2000.0): the time the change is known by.
  double Reading() const { return UT + Before / 1440.0; }
};
enum class Zone_Change_Kind { Summer_Time_Starts, Summer_Time_Ends, Zone_Changes };
// Summer time starts or ends where the change moves the clocks between
// summer time and the zone's other time, whichever offset is the larger;
// any other change (a new standard offset) changes the zone.
Zone_Change_Kind Kind_Of(const Zone_Change& change);
// A change as the zone reader words it.
Zone_Change Zone_Change_Of(const ZONE_CLOCK_CHANGE& change);

// How far ahead the changes of the computer's clocks are looked for.
inline constexpr double Zone_Changes_Looked_Ahead_Days = 731.0;
// The next changes of the computer's clocks after the instant `ut_days`,
// in the order they come, at most `count` of them and none more than
// Zone_Changes_Looked_Ahead_Days ahead, to the second as the computer's
// zone has them. Empty when the zone changes nothing by then or cannot be
// read.
std::vector<Zone_Change> Next_Zone_Changes(double ut_days, int count);
// A change as a rule of the kind the summer-time rules are worded in: the
// month, weekday and week of the date the clocks read just before it, the
// hour of that reading, `Year`, `Day` and `ChangeJD` (the reading), `Bias`
// the offset after it. Summer_Time_Rule_Text words its day ("Last Sunday
// in September").
Summer_Time_Rule Rule_Of_Change(const Zone_Change& change);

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
