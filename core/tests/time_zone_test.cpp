// Time zones and summer-time rules. The change days are those of the
// published civil calendars: EU summer time 2009 ran from Sunday 29 March to
// Sunday 25 October, in 2010 from 28 March; US summer time began on the
// second Sunday of March, 8 March 2009 and 14 March 2010, and ended on the
// first Sunday of November (1 November 2009).
#include "core/time_zone.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/tests/fixed_computer_clock.h"

namespace {

mv::SYSTEMTIME Make(int y, int m, int d, int hh = 0, int dow = 0) {
  mv::SYSTEMTIME t;
  t.wYear = static_cast<std::int16_t>(y);
  t.wMonth = static_cast<std::int16_t>(m);
  t.wDay = static_cast<std::int16_t>(d);
  t.wHour = static_cast<std::int16_t>(hh);
  t.wDayOfWeek = static_cast<std::int16_t>(dow);
  return t;
}

mv::Summer_Time_Rule Rule(int month, int weekday, int week, int hour) {
  mv::Summer_Time_Rule r;
  r.Month = month;
  r.Weekday = weekday;
  r.Week = week;
  r.Hour = hour;
  return r;
}

class TimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    // UT now: Monday 15 June 2009, 10:00 (the system counts Sunday as 0).
    computer->Now = Make(2009, 6, 15, 10, 1);
    mv::DST_Start = mv::Summer_Time_Rule{};
    mv::DST_End = mv::Summer_Time_Rule{};
    mv::TZ_Bias = 999;
  }
  void TearDown() override {
    mv::Julian_Calendar = mv::VB_FALSE;
    mv::Weekday_Offset = 1;
  }
  // The computer's zone from now on: the answer `id` with the record
  // `fill` makes of an empty one.
  template <class Fill>
  void Zone(std::uint32_t id, Fill fill) {
    mv::TIME_ZONE_INFORMATION z;
    fill(z);
    computer->Set_Zone(id, z);
  }
  mv::testing_support::Pinned_Computer_Clock computer;
};

TEST_F(TimeZone, ChangeDaysOfTheRules) {
  struct Case { mv::Summer_Time_Rule rule; int year; int day; mv::SYSTEMTIME moment; };
  const Case cases[] = {
      {Rule(3, 1, 5, 1), 2009, 29, Make(2009, 3, 29, 1)},
      {Rule(3, 1, 5, 1), 2010, 28, Make(2010, 3, 28, 1)},
      {Rule(10, 1, 5, 3), 2009, 25, Make(2009, 10, 25, 3)},
      {Rule(3, 1, 2, 2), 2009, 8, Make(2009, 3, 8, 2)},
      {Rule(3, 1, 2, 2), 2010, 14, Make(2010, 3, 14, 2)},
      {Rule(11, 1, 1, 2), 2009, 1, Make(2009, 11, 1, 2)},
      {Rule(4, 1, 1, 2), 2006, 2, Make(2006, 4, 2, 2)},  // US rule before 2007
      // Outside 1916..2099 the change falls back to 1 January, 00:00.
      {Rule(3, 1, 5, 1), 1915, 28, Make(1915, 1, 1)},
      {Rule(3, 1, 5, 1), 2100, 28, Make(2100, 1, 1)},
  };
  for (const auto& c : cases) {
    mv::Summer_Time_Rule r = c.rule;
    mv::Summer_Time_Rule_Date(c.year, r);
    EXPECT_EQ(r.Day, c.day) << c.year << "/" << c.rule.Month;
    EXPECT_EQ(r.Year, c.year);
    EXPECT_TRUE(mv::Is_True(r.Valid));
    EXPECT_DOUBLE_EQ(r.ChangeJD, mv::Date_To_J2000(c.moment, false)) << c.year << "/" << c.rule.Month;
  }
  // 29 March 2009, 01:00 is JD 2454919.5416667.
  mv::Summer_Time_Rule r = Rule(3, 1, 5, 1);
  mv::Summer_Time_Rule_Date(2009, r);
  EXPECT_NEAR(r.ChangeJD, 2454919.5 + 1.0 / 24 - 2451545.0, 1e-9);
}

TEST_F(TimeZone, ChangeDaysAreGregorianWhateverTheCalendarInForce) {
  mv::Julian_Calendar = mv::VB_TRUE;
  mv::Summer_Time_Rule r = Rule(3, 1, 5, 1);
  mv::Summer_Time_Rule_Date(2009, r);
  EXPECT_EQ(r.Day, 29);
  mv::Summer_Time_Rule feb = Rule(2, 1, 5, 1);  // February 2100 has 28 days, not 29
  mv::Summer_Time_Rule_Date(2100, feb);
  EXPECT_EQ(feb.Day, 28);
}

TEST_F(TimeZone, ReadsASummerTimeZone) {
  // One hour east of Greenwich, in summer time now.
  Zone(mv::TIME_ZONE_ID_DAYLIGHT, [](mv::TIME_ZONE_INFORMATION& z) {
    z.Bias = -60;
    z.StandardBias = 0;
    z.DaylightBias = -60;
    z.DaylightDate = Make(0, 3, 5, 2, 0);
    z.StandardDate = Make(0, 10, 5, 3, 0);
  });
  mv::Get_Windows_Time_Zone();
  EXPECT_EQ(mv::TZ_Bias, 120);
  EXPECT_EQ(mv::Weekday_Offset, 1);
  EXPECT_EQ(mv::DST_Start.Month, 3);
  EXPECT_EQ(mv::DST_Start.Weekday, 1);
  EXPECT_EQ(mv::DST_Start.Week, 5);
  EXPECT_EQ(mv::DST_Start.Hour, 2);
  EXPECT_EQ(mv::DST_Start.Bias, 120);
  EXPECT_EQ(mv::DST_Start.Day, 29);
  EXPECT_EQ(mv::DST_Start.Year, 2009);
  EXPECT_EQ(mv::DST_End.Bias, 60);
  EXPECT_EQ(mv::DST_End.Day, 25);
  EXPECT_EQ(mv::Summer_Time_Rule_Text(mv::DST_Start), "Last Sunday in March");
  EXPECT_EQ(mv::Summer_Time_Rule_Text(mv::DST_End), "Last Sunday in October");
}

// The offset in force now is what start-up takes, without touching the
// program's zone: New Zealand in summer time is 13 hours east.
TEST_F(TimeZone, ComputerOffsetNowIncludesSummerTimeAndChangesNothing) {
  Zone(mv::TIME_ZONE_ID_DAYLIGHT, [](mv::TIME_ZONE_INFORMATION& z) {
    z.Bias = -720;
    z.DaylightBias = -60;
    z.DaylightDate = Make(0, 9, 5, 2, 0);
    z.StandardDate = Make(0, 4, 1, 3, 0);
  });
  mv::TZ_Bias = 720;
  EXPECT_EQ(mv::Computer_Zone_Offset_Now(), 780);
  EXPECT_EQ(mv::TZ_Bias, 720);
  mv::Get_Windows_Time_Zone();
  EXPECT_EQ(mv::TZ_Bias, 780);
  Zone(mv::TIME_ZONE_ID_STANDARD, [](mv::TIME_ZONE_INFORMATION& z) {
    z.Bias = -720;
    z.DaylightBias = -60;
  });
  EXPECT_EQ(mv::Computer_Zone_Offset_Now(), 720);
  Zone(mv::TIME_ZONE_ID_INVALID, [](mv::TIME_ZONE_INFORMATION&) {});
  EXPECT_EQ(mv::Computer_Zone_Offset_Now(), 0);
}

TEST_F(TimeZone, ZoneWithoutSummerTimeAndFailingReader) {
  mv::DST_Start.Month = 4;  // sentinel: must stay
  Zone(mv::TIME_ZONE_ID_UNKNOWN, [](mv::TIME_ZONE_INFORMATION& z) {
    z.Bias = -330;
  });
  mv::Get_Windows_Time_Zone();
  EXPECT_EQ(mv::TZ_Bias, 330);
  EXPECT_EQ(mv::DST_Start.Month, 4);
  EXPECT_FALSE(mv::Is_True(mv::DST_End.Valid));

  Zone(mv::TIME_ZONE_ID_INVALID, [](mv::TIME_ZONE_INFORMATION& z) {
    z.Bias = -60;
    z.DaylightDate = Make(0, 3, 5, 2, 0);
  });
  mv::Get_Windows_Time_Zone();
  EXPECT_EQ(mv::TZ_Bias, 0);
  EXPECT_EQ(mv::DST_Start.Month, 4);
  // No clock bound at all: the call names what is missing.
  mv::The_Computer.Bind(nullptr);
  mv::TZ_Bias = 5;
  EXPECT_THROW(mv::Get_Windows_Time_Zone(), mv::Seam_Unbound);
  EXPECT_EQ(mv::TZ_Bias, 5);
  mv::The_Computer.Bind(&*computer);
}

TEST_F(TimeZone, RulesFromSystemTransitionDates) {
  mv::Weekday_Offset = 1;
  mv::Summer_Time_Rule r;
  r.Valid = mv::VB_TRUE;
  r.Bias = 60;
  mv::Summer_Time_Rule_From_SystemTime(r, Make(2030, 10, 5, 3, 6));  // Saturday
  EXPECT_EQ(r.Month, 10);
  EXPECT_EQ(r.Weekday, 7);
  EXPECT_EQ(r.Week, 5);
  EXPECT_EQ(r.Hour, 3);
  EXPECT_EQ(r.Bias, 0);
  EXPECT_FALSE(mv::Is_True(r.Valid));
  EXPECT_EQ(mv::Summer_Time_Rule_Text(r), "Manual Entry");
  mv::Summer_Time_Rule_Date(2009, r);
  EXPECT_EQ(r.Day, 31);  // last Saturday of October 2009
}

TEST_F(TimeZone, RuleTexts) {
  struct Case { mv::Summer_Time_Rule rule; const char* want; };
  const Case cases[] = {
      {Rule(3, 1, 2, 2), "2nd Sunday in March"},
      {Rule(11, 1, 1, 2), "1st Sunday in November"},
      {Rule(9, 7, 3, 2), "3rd Saturday in September"},
      {Rule(4, 6, 4, 2), "4th Friday in April"},
      {Rule(3, 1, 5, 1), "Last Sunday in March"},
      {Rule(3, 1, 0, 1), "Sunday in March"},
  };
  for (const auto& c : cases) {
    mv::Summer_Time_Rule r = c.rule;
    mv::Summer_Time_Rule_Date(2009, r);
    EXPECT_EQ(mv::Summer_Time_Rule_Text(r), c.want);
  }
}

TEST_F(TimeZone, HandMadeRulesNeverOverflow) {
  mv::Summer_Time_Rule r = Rule(3, 1, 2000000000, 1);
  mv::Summer_Time_Rule_Date(2009, r);
  EXPECT_TRUE(mv::Is_True(r.Valid));
  EXPECT_DOUBLE_EQ(r.ChangeJD, mv::Date_To_J2000(Make(2009, 1, 1), false));
  mv::Summer_Time_Rule none = Rule(0, 1, 5, 1);
  mv::Summer_Time_Rule_Date(2009, none);
  EXPECT_DOUBLE_EQ(none.ChangeJD, mv::Date_To_J2000(Make(2009, 1, 1), false));
}

TEST(SystemClock, GivesAConsistentWeekday) {
  mv::SYSTEMTIME now = mv::System_Clock_UT();
  EXPECT_GE(now.wYear, 2024);
  EXPECT_EQ(mv::Weekday_Of_SystemTime(now, false) - now.wDayOfWeek, 1);
}

}  // namespace

namespace {

// The zone in force at an instant and at a clock reading, by New Zealand's
// present rules (summer time, 13 hours east, from 02:00 on the last Sunday
// of September to 03:00 on the first Sunday of April): in 2026 the clocks
// went back at 03:00 on 5 April (14:00 UT on the 4th), so 02:30 came twice,
// and forward at 02:00 on 27 September (14:00 UT on the 26th), so 02:30
// never came.
class ZoneInForce : public ::testing::Test {
 protected:
  void SetUp() override {
    computer->Set_Zone(mv::TIME_ZONE_ID_DAYLIGHT, mv::testing_support::Summer_Time_Zone(720, {9, 5, 2}, {4, 1, 3}));
  }
  static double At(int y, int m, int d, int h, int min) {
    mv::SYSTEMTIME t = Make(y, m, d, h);
    t.wMinute = static_cast<std::int16_t>(min);
    return mv::Date_To_J2000(t, false);
  }
  mv::testing_support::Pinned_Computer_Clock computer;
};

TEST_F(ZoneInForce, AtAnInstantAndAtAReading) {
  EXPECT_EQ(mv::Computer_Zone_Offset_At(At(2026, 4, 4, 13, 59)), 780);
  EXPECT_EQ(mv::Computer_Zone_Offset_At(At(2026, 4, 4, 14, 1)), 720);
  EXPECT_EQ(mv::Computer_Zone_Offset_At(At(2026, 9, 26, 13, 59)), 720);
  EXPECT_EQ(mv::Computer_Zone_Offset_At(At(2026, 9, 26, 14, 1)), 780);
  EXPECT_EQ(mv::Computer_Zone_Offset_At(At(2027, 6, 10, 0, 0)), 720);  // any year by the rules
  struct Case { double reading; std::int32_t zone; const char* what; } cases[] = {
      {At(2026, 4, 5, 1, 30), 780, "before the hour repeated"},
      {At(2026, 4, 5, 2, 30), 780, "the repeated hour, read the first time"},
      {At(2026, 4, 5, 3, 30), 720, "after it"},
      {At(2026, 9, 27, 1, 30), 720, "before the hour skipped"},
      {At(2026, 9, 27, 2, 30), 720, "the skipped hour, read before the change: 14:30 UT, after it"},
      {At(2026, 9, 27, 3, 30), 780, "after it"},
      {At(2026, 12, 25, 12, 0), 780, "southern summer across the new year"},
  };
  for (const Case& c : cases) EXPECT_EQ(mv::Computer_Zone_Offset_At_Local(c.reading), c.zone) << c.what;
}

TEST_F(ZoneInForce, AComputerThatCannotBeReadHasNoZoneToFollow) {
  std::int32_t offset = 99;
  ASSERT_TRUE(mv::Read_Computer_Zone_At(At(2027, 6, 10, 0, 0), offset));
  EXPECT_EQ(offset, 720);
  computer->Set_Zone(mv::TIME_ZONE_ID_INVALID, mv::TIME_ZONE_INFORMATION{});
  offset = 99;
  EXPECT_FALSE(mv::Read_Computer_Zone_At(At(2027, 6, 10, 0, 0), offset));
  EXPECT_EQ(offset, 99);
}

// A computer that knows only its zone's rules: the changes are found in
// its answers, to the second. From 13 December 2026: summer time ends at
// 03:00 on Sunday 4 April 2027 (14:00 UT on the 3rd) and starts at 02:00 on
// Sunday 26 September 2027 (14:00 UT on the 25th), by the calendar.
TEST_F(ZoneInForce, NextChangesFromAnInstant) {
  const std::vector<mv::Zone_Change> changes = mv::Next_Zone_Changes(At(2026, 12, 13, 12, 0), 2);
  ASSERT_EQ(changes.size(), 2U);
  struct Want {
    double ut;
    std::int32_t before, after;
    mv::Zone_Change_Kind kind;
    const char* day;
  } want[] = {
      {At(2027, 4, 3, 14, 0), 780, 720, mv::Zone_Change_Kind::Summer_Time_Ends, "1st Sunday in April"},
      {At(2027, 9, 25, 14, 0), 720, 780, mv::Zone_Change_Kind::Summer_Time_Starts, "Last Sunday in September"},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    const mv::Zone_Change& c = changes[i];
    EXPECT_NEAR(c.UT, want[i].ut, 0.5 / 86400) << i;
    EXPECT_EQ(c.Before, want[i].before) << i;
    EXPECT_EQ(c.After, want[i].after) << i;
    EXPECT_EQ(mv::Kind_Of(c), want[i].kind) << i;
    EXPECT_EQ(mv::Summer_Time_Rule_Text(mv::Rule_Of_Change(c)), want[i].day) << i;
  }
  // The clocks read 03:00 summer time as they go back.
  EXPECT_NEAR(changes[0].Reading(), At(2027, 4, 4, 3, 0), 0.5 / 86400);
  // A zone without summer time, or one that cannot be read, changes nothing.
  computer->Set_Zone(mv::TIME_ZONE_ID_UNKNOWN, mv::TIME_ZONE_INFORMATION{});
  EXPECT_TRUE(mv::Next_Zone_Changes(At(2026, 6, 1, 0, 0), 2).empty());
  computer->Set_Zone(mv::TIME_ZONE_ID_INVALID, mv::TIME_ZONE_INFORMATION{});
  EXPECT_TRUE(mv::Next_Zone_Changes(At(2026, 6, 1, 0, 0), 2).empty());
}

}  // namespace
