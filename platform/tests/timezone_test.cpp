// The system zone read as Windows-style rules. Expected rules are the civil
// ones of the zone database: EU summer time from the last Sunday of March
// 01:00 UT to the last Sunday of October; the US from the second Sunday of
// March 02:00 to the first Sunday of November 02:00 (since 2007); New South
// Wales from the first Sunday of October to the first Sunday of April
// (since 2008); India without summer time at UT+5:30.
#include "platform/timezone.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

std::int64_t Utc_Ms(int y, int m, int d, int h) {
  using namespace std::chrono;
  auto day = sys_days{year{y} / m / d};
  return duration_cast<milliseconds>((day + hours{h}).time_since_epoch()).count();
}

struct Rule { int month, weekday, week, hour; };

void Expect_Rule(const mv::SYSTEMTIME& s, Rule r, const char* what) {
  EXPECT_EQ(s.wMonth, r.month) << what;
  EXPECT_EQ(s.wDayOfWeek, r.weekday) << what;
  EXPECT_EQ(s.wDay, r.week) << what;
  EXPECT_EQ(s.wHour, r.hour) << what;
}

TEST(SystemTimeZone, ZonesWithSummerTime) {
  struct Case {
    const char* zone; std::int64_t now; std::uint32_t result; int bias, daylight_bias;
    Rule daylight, standard;
  };
  const Case cases[] = {
      {"Europe/Berlin", Utc_Ms(2009, 6, 15, 10), mv::TIME_ZONE_ID_DAYLIGHT, -60, -60, {3, 0, 5, 2}, {10, 0, 5, 3}},
      {"Europe/London", Utc_Ms(2010, 1, 15, 10), mv::TIME_ZONE_ID_STANDARD, 0, -60, {3, 0, 5, 1}, {10, 0, 5, 2}},
      {"America/New_York", Utc_Ms(2010, 1, 15, 10), mv::TIME_ZONE_ID_STANDARD, 300, -60, {3, 0, 2, 2}, {11, 0, 1, 2}},
      {"Australia/Sydney", Utc_Ms(2009, 6, 15, 10), mv::TIME_ZONE_ID_STANDARD, -600, -60, {10, 0, 1, 2}, {4, 0, 1, 3}},
      {"Europe/Dublin", Utc_Ms(2009, 6, 15, 10), mv::TIME_ZONE_ID_DAYLIGHT, 0, -60, {3, 0, 5, 1}, {10, 0, 5, 2}},
  };
  for (const auto& c : cases) {
    mv::TIME_ZONE_INFORMATION z;
    EXPECT_EQ(mv::Read_Time_Zone(c.zone, c.now, z), c.result) << c.zone;
    EXPECT_EQ(z.Bias, c.bias) << c.zone;
    EXPECT_EQ(z.StandardBias, 0) << c.zone;
    EXPECT_EQ(z.DaylightBias, c.daylight_bias) << c.zone;
    Expect_Rule(z.DaylightDate, c.daylight, c.zone);
    Expect_Rule(z.StandardDate, c.standard, c.zone);
  }
}

TEST(SystemTimeZone, ZoneWithoutSummerTimeAndUnknownZone) {
  mv::TIME_ZONE_INFORMATION z;
  EXPECT_EQ(mv::Read_Time_Zone("Asia/Kolkata", Utc_Ms(2009, 6, 15, 10), z), mv::TIME_ZONE_ID_UNKNOWN);
  EXPECT_EQ(z.Bias, -330);
  EXPECT_EQ(z.DaylightDate.wMonth, 0);
  EXPECT_EQ(mv::Read_Time_Zone("Nowhere/Nothing", Utc_Ms(2009, 6, 15, 10), z), mv::TIME_ZONE_ID_INVALID);
  // The system zone of the test run (TZ=UTC) has no summer time.
  EXPECT_NE(mv::Read_System_Time_Zone(z), mv::TIME_ZONE_ID_DAYLIGHT);
}

}  // namespace

namespace {

// Any year as the database has it. New Zealand kept summer time from the
// first Sunday of October to the third Sunday of March from 1990 to 2006
// (New Zealand Daylight Time Order 1990); its standard time was 11 h 30 min
// east until 1946 (Standard Time Act 1945) and, before 1868, local mean
// time, which is read as the first standard time. The answer gives the
// offset in force at the instant.
TEST(SystemTimeZone, AnyYearAsTheDatabaseHasIt) {
  struct Case {
    std::int64_t at;
    std::uint32_t result;
    int offset;  // minutes east in force
    int summer_starts, summer_ends;  // months of the year's changes; 0 none
  };
  const Case cases[] = {
      {Utc_Ms(2005, 3, 15, 12), mv::TIME_ZONE_ID_DAYLIGHT, 780, 10, 3},
      {Utc_Ms(2005, 3, 25, 12), mv::TIME_ZONE_ID_STANDARD, 720, 10, 3},
      {Utc_Ms(2027, 6, 10, 12), mv::TIME_ZONE_ID_STANDARD, 720, 9, 4},
      {Utc_Ms(1930, 6, 15, 12), mv::TIME_ZONE_ID_STANDARD, 690, 10, 3},
      {Utc_Ms(1500, 6, 15, 12), mv::TIME_ZONE_ID_UNKNOWN, 690, 0, 0},
  };
  for (const Case& c : cases) {
    mv::TIME_ZONE_INFORMATION z;
    const std::uint32_t result = mv::Read_Time_Zone("Pacific/Auckland", c.at, z);
    EXPECT_EQ(result, c.result) << c.at;
    const int offset = result == mv::TIME_ZONE_ID_DAYLIGHT ? -(z.Bias + z.DaylightBias) : -(z.Bias + z.StandardBias);
    EXPECT_EQ(offset, c.offset) << c.at;
    EXPECT_EQ(z.DaylightDate.wMonth, c.summer_starts) << c.at;
    EXPECT_EQ(z.StandardDate.wMonth, c.summer_ends) << c.at;
  }
}

}  // namespace
