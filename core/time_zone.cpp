#include "core/time_zone.h"

#include <chrono>
#include <algorithm>
#include <cmath>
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

// J2000.0 is 2000-01-01 12:00 UT, 10957.5 days after 1970-01-01 0h.
constexpr double Unix_Epoch_Before_J2000 = 10957.5;

std::int64_t Unix_Msecs_Of_J2000(double ut_days) {
  return std::llround((ut_days + Unix_Epoch_Before_J2000) * 86400000.0);
}

double J2000_Of_Unix_Msecs(std::int64_t unix_msecs) {
  return static_cast<double>(unix_msecs) / 86400000.0 - Unix_Epoch_Before_J2000;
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

std::int32_t Standard_Offset(const TIME_ZONE_INFORMATION& info) { return -(info.Bias + info.StandardBias); }
std::int32_t Summer_Offset(const TIME_ZONE_INFORMATION& info) { return -(info.Bias + info.DaylightBias); }
bool Has_Summer_Time(std::uint32_t result, const TIME_ZONE_INFORMATION& info) {
  return (result == TIME_ZONE_ID_STANDARD || result == TIME_ZONE_ID_DAYLIGHT) && info.DaylightDate.wMonth != 0;
}

// The Gregorian year of an instant (the clocks change by the civil
// calendar, whatever a screen shows).
std::int32_t Civil_Year(double ut_days) {
  SYSTEMTIME d{};
  J2000_To_Date(ut_days, d, false);
  return d.wYear;
}

// A change of `info` resolved for `year`: its day and its instant, UT.
struct Resolved_Change {
  Summer_Time_Rule rule;
  double ut = 0;
};
Resolved_Change Resolve(const SYSTEMTIME& transition, std::int32_t offset_before, std::int32_t offset_after,
                        std::int32_t year) {
  Resolved_Change c;
  Summer_Time_Rule_From_SystemTime(c.rule, transition);
  c.rule.Bias = offset_after;
  Summer_Time_Rule_Date(year, c.rule);
  // The rule's clock time is the one before the change.
  c.ut = c.rule.ChangeJD - offset_before / 1440.0;
  return c;
}
Resolved_Change Summer_Starts(const TIME_ZONE_INFORMATION& info, std::int32_t year) {
  return Resolve(info.DaylightDate, Standard_Offset(info), Summer_Offset(info), year);
}
Resolved_Change Summer_Ends(const TIME_ZONE_INFORMATION& info, std::int32_t year) {
  return Resolve(info.StandardDate, Summer_Offset(info), Standard_Offset(info), year);
}

std::int32_t Offset_At(double ut_days) {
  TIME_ZONE_INFORMATION info;
  return Offset_In_Force(The_Computer().Time_Zone_At(ut_days, info), info);
}

}  // namespace

std::uint32_t Computer_Clock::Time_Zone_At(double ut_days, TIME_ZONE_INFORMATION& info) {
  const std::uint32_t result = Time_Zone(info);
  if (!Has_Summer_Time(result, info)) return result;
  // The present rules, resolved for the instant's year. A year without a
  // change (outside the years summer time has been kept) keeps standard
  // time.
  const std::int32_t year = Civil_Year(ut_days);
  const Resolved_Change starts = Summer_Starts(info, year), ends = Summer_Ends(info, year);
  if (starts.rule.ChangeJD == ends.rule.ChangeJD) return TIME_ZONE_ID_STANDARD;
  const bool summer = starts.ut < ends.ut ? (starts.ut <= ut_days && ut_days < ends.ut)
                                          : (ut_days < ends.ut || ut_days >= starts.ut);
  return summer ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

std::int32_t Computer_Zone_Offset_Now() {
  TIME_ZONE_INFORMATION info;
  return Offset_In_Force(The_Computer().Time_Zone(info), info);
}

std::int32_t Computer_Zone_Offset_At(double ut_days) { return Offset_At(ut_days); }

std::int32_t Computer_Zone_Offset_At_Local(double local_days) {
  // The instant of a reading lies between 14 hours before it (a zone 14
  // hours east) and 12 hours after it (12 hours west): the offsets in
  // force a little beyond either end are the two it can be read in.
  const std::int32_t earlier = Offset_At(local_days - 15.0 / 24), later = Offset_At(local_days + 13.0 / 24);
  if (earlier == later) return earlier;
  if (Offset_At(local_days - earlier / 1440.0) == earlier) return earlier;
  if (Offset_At(local_days - later / 1440.0) == later) return later;
  // Read in neither offset: a reading the clocks skip. Read in the offset
  // before the change it stands for an instant after it.
  return earlier;
}

bool Read_Computer_Zone_At(double ut_days, std::int32_t& offset) {
  TIME_ZONE_INFORMATION info;
  const std::uint32_t result = The_Computer().Time_Zone_At(ut_days, info);
  if (result == TIME_ZONE_ID_INVALID) return false;
  offset = Offset_In_Force(result, info);
  return true;
}

bool Computer_Clock::Zone_Change_After(double ut_days, double until_ut, ZONE_CLOCK_CHANGE& change) {
  struct State {
    bool known = false;
    std::int32_t offset = 0;
    bool summer = false;
  };
  auto state_at = [this](double t) {
    TIME_ZONE_INFORMATION info;
    const std::uint32_t result = Time_Zone_At(t, info);
    State s;
    s.known = result != TIME_ZONE_ID_INVALID;
    s.offset = Offset_In_Force(result, info);
    s.summer = result == TIME_ZONE_ID_DAYLIGHT;
    return s;
  };
  change = ZONE_CLOCK_CHANGE{};
  State before = state_at(ut_days);
  if (!before.known) return false;
  // The zone's answers a quarter of a day apart: no zone changes its
  // clocks twice within that. A change found is narrowed to the second.
  constexpr double Step = 0.25, Second = 1.0 / 86400;
  for (double lo = ut_days; lo < until_ut;) {
    const double hi = std::min(lo + Step, until_ut);
    const State after = state_at(hi);
    if (!after.known) return false;
    if (after.offset == before.offset) {
      before.summer = after.summer;
      lo = hi;
      continue;
    }
    double a = lo, b = hi;
    while (b - a > 0.1 * Second) {
      const double mid = (a + b) / 2;
      (state_at(mid).offset == before.offset ? a : b) = mid;
    }
    change.UtcMsecs = Unix_Msecs_Of_J2000(std::round(b / Second) * Second);
    change.OffsetBefore = before.offset;
    change.OffsetAfter = after.offset;
    change.DaylightBefore = state_at(a).summer;
    change.DaylightAfter = state_at(b).summer;
    return true;
  }
  return false;
}

Zone_Change Zone_Change_Of(const ZONE_CLOCK_CHANGE& change) {
  Zone_Change c;
  c.UT = J2000_Of_Unix_Msecs(change.UtcMsecs);
  c.Before = change.OffsetBefore;
  c.After = change.OffsetAfter;
  c.Summer_Before = change.DaylightBefore;
  c.Summer_After = change.DaylightAfter;
  return c;
}

Zone_Change_Kind Kind_Of(const Zone_Change& change) {
  if (change.Summer_Before == change.Summer_After) return Zone_Change_Kind::Zone_Changes;
  return change.After > change.Before ? Zone_Change_Kind::Summer_Time_Starts : Zone_Change_Kind::Summer_Time_Ends;
}

std::vector<Zone_Change> Next_Zone_Changes(double ut_days, int count) {
  std::vector<Zone_Change> changes;
  const double until = ut_days + Zone_Changes_Looked_Ahead_Days;
  double from = ut_days;
  while (static_cast<int>(changes.size()) < count) {
    ZONE_CLOCK_CHANGE c;
    if (!The_Computer().Zone_Change_After(from, until, c)) break;
    changes.push_back(Zone_Change_Of(c));
    // On from a second past it, whatever the rounding of the instant.
    from = changes.back().UT + 1.0 / 86400;
  }
  return changes;
}

Summer_Time_Rule Rule_Of_Change(const Zone_Change& change) {
  SYSTEMTIME d{};
  J2000_To_Minute_Date(change.Reading(), d, false);
  Summer_Time_Rule r;
  r.Month = d.wMonth;
  r.Weekday = Weekday_Of_SystemTime(d, false);
  r.Week = d.wDay + 7 > Days_In_Month(d.wMonth, d.wYear, false) ? 5 : (d.wDay - 1) / 7 + 1;
  r.Hour = d.wHour;
  r.Year = d.wYear;
  r.Day = d.wDay;
  r.Bias = change.After;
  r.ChangeJD = change.Reading();
  r.Valid = VB_TRUE;
  return r;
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
  // The month named by itself, as it stands alone ("in март", not the
  // "марта" of a date).
  return text + Day_Name(rule.Weekday, false) + " in " + Standalone_Month_Name(rule.Month, false);
}

}  // namespace mv
