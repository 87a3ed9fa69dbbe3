// Calendar and day numbers. Day numbers are Julian Days less 2451545; the
// Julian Days of the cases come from Meeus, Astronomical Algorithms, ch. 7
// (JD 2451544.5 = 2000 Jan 1.0; the calendar reform: 1582 Oct 4 Julian is
// followed by Oct 15 Gregorian; JD 0 = 4713 BC Jan 1.5 Julian, a Monday).
#include "core/calendar.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using mv::SYSTEMTIME;

SYSTEMTIME Make(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<std::int16_t>(y);
  t.wMonth = static_cast<std::int16_t>(m);
  t.wDay = static_cast<std::int16_t>(d);
  t.wHour = static_cast<std::int16_t>(hh);
  t.wMinute = static_cast<std::int16_t>(mm);
  t.wSecond = static_cast<std::int16_t>(ss);
  return t;
}

TEST(Calendar, DatesToDayNumbers) {
  struct Case { SYSTEMTIME date; bool julian; double want; };
  const Case cases[] = {
      {Make(2000, 1, 1), false, -0.5},
      {Make(2000, 1, 1, 12), false, 0.0},
      {Make(1582, 10, 4), true, -152385.5},
      {Make(1582, 10, 15), false, -152384.5},
      {Make(1957, 10, 4, 19, 26, 24), false, 2436116.31 - 2451545.0},  // Meeus 7.a
      {Make(333, 1, 27, 12), true, 1842713.0 - 2451545.0},             // Meeus 7.b
      {Make(1987, 4, 10), false, 2446895.5 - 2451545.0},
      {Make(-4713, 1, 1, 12), true, -2451545.0},  // JD 0
      {Make(-585, 5, 28, 15, 7, 12), true, 1507900.13 - 2451545.0},  // Meeus 7: -584 May 28.63 (585 BC)
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(mv::Date_To_J2000(c.date, c.julian), c.want, 1e-6)
        << c.date.wYear << "-" << c.date.wMonth << "-" << c.date.wDay;
  }
  // 1 March 1 BC follows 29 February 1 BC (1 BC is a Julian leap year).
  EXPECT_DOUBLE_EQ(mv::Date_To_J2000(Make(-1, 3, 1), true) - mv::Date_To_J2000(Make(-1, 2, 29), true), 1.0);
}

TEST(Calendar, DayNumbersToDates) {
  struct Case { double d; bool julian; SYSTEMTIME want; };
  const Case cases[] = {
      {0.0, false, Make(2000, 1, 1, 12)},
      {-0.5, false, Make(2000, 1, 1)},
      {-152384.5, false, Make(1582, 10, 15)},
      {-152385.5, false, Make(1582, 10, 14)},
      {-152385.5, true, Make(1582, 10, 4)},
      {2436116.31 - 2451545.0, false, Make(1957, 10, 4, 19, 26, 24)},
      // Before noon of 1 January AD 1 the Julian calendar holds whatever the calendar named.
      // From that noon on the calendar named holds: the proleptic Gregorian date.
      {-730121.0, false, Make(-1, 12, 30, 12)},
      {-730121.5, false, Make(1, 1, 1)},
      {-730122.0, false, Make(-1, 12, 31, 12)},          // astronomical year 0 is 1 BC
      {-730122.0 - 366.0, false, Make(-2, 12, 31, 12)},  // and year -1 is 2 BC
      {-2451545.0, false, Make(-4713, 1, 1, 12)},
  };
  for (const auto& c : cases) {
    SYSTEMTIME t;
    t.wDayOfWeek = 9;
    t.wMilliseconds = 77;
    mv::J2000_To_Date(c.d, t, c.julian);
    EXPECT_EQ(t.wYear, c.want.wYear) << c.d;
    EXPECT_EQ(t.wMonth, c.want.wMonth) << c.d;
    EXPECT_EQ(t.wDay, c.want.wDay) << c.d;
    EXPECT_EQ(t.wHour, c.want.wHour) << c.d;
    EXPECT_EQ(t.wMinute, c.want.wMinute) << c.d;
    EXPECT_EQ(t.wSecond, c.want.wSecond) << c.d;
    EXPECT_EQ(t.wDayOfWeek, 9);  // neither read nor written
    EXPECT_EQ(t.wMilliseconds, 77);
  }
}

TEST(Calendar, TimeJustBeforeMidnightCarriesIntoTheNextDay) {
  // 31 December 2009, 23:59:59.7 UT shows as 1 January 2010 00:00:00,
  // never as 00:00:00 of 31 December.
  double d = mv::Date_To_J2000(Make(2010, 1, 1), false) - 0.3 / 86400.0;
  SYSTEMTIME t;
  mv::J2000_To_Date(d, t, false);
  EXPECT_EQ(t.wYear, 2010);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(t.wHour, 0);
  EXPECT_EQ(t.wSecond, 0);
  // 0.7 s before midnight still rounds to 23:59:59 of the old day.
  mv::J2000_To_Date(d - 0.4 / 86400.0, t, false);
  EXPECT_EQ(t.wDay, 31);
  EXPECT_EQ(t.wHour, 23);
  EXPECT_EQ(t.wMinute, 59);
  EXPECT_EQ(t.wSecond, 59);
}

TEST(Calendar, NonFiniteDayNumbersLeaveTheDateAlone) {
  SYSTEMTIME t = Make(2009, 6, 15, 10, 20, 30);
  mv::J2000_To_Date(std::nan(""), t, false);
  mv::J2000_To_Date(INFINITY, t, true);
  EXPECT_EQ(t.wYear, 2009);
  EXPECT_EQ(t.wDay, 15);
  EXPECT_EQ(t.wSecond, 30);
}

TEST(Calendar, RoundTripsOverManyYears) {
  for (double d = -1000000.25; d < 1000000.0; d += 9876.125) {
    SYSTEMTIME t;
    mv::J2000_To_Date(d, t, false);
    bool julian = d + 2451545.0 < 1721424.0;
    EXPECT_NEAR(mv::Date_To_J2000(t, julian), d, 1e-6) << d;
  }
}

TEST(Calendar, WeekdaysOfDayNumbers) {
  // 1 January 2000 was a Saturday; JD 0 (Monday noon) counts back without a break.
  struct Case { double d; int want; };
  const Case cases[] = {
      {-0.5, 7}, {0.49, 7}, {0.5, 1}, {-1.5, 6},
      {-2451546.25, 1}, {-2451545.75, 1}, {-2451553.25, 1}, {-2451545.0, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(mv::Weekday_Of_J2000(c.d), c.want) << c.d;
}

TEST(Calendar, WeekdaysOfCalendarDates) {
  // Meeus 7.e: 1954 June 30 was a Wednesday.
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(1954, 6, 30), false), 4);
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(2000, 1, 1, 23, 59), false), 7);
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(1582, 10, 15), false), 6);  // Friday
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(1582, 10, 4), true), 5);  // Thursday
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(-4714, 12, 31), true), 1);
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(-4714, 12, 30), true), 7);
  EXPECT_EQ(mv::Weekday_Of_SystemTime(Make(-4713, 1, 1), true), 2);
}

TEST(Calendar, DayNames) {
  EXPECT_EQ(mv::Day_Name(5, true), "Thur");
  EXPECT_EQ(mv::Day_Name(5, false), "Thursday");
  EXPECT_EQ(mv::Day_Name(1, true), "Sun");
  EXPECT_EQ(mv::Day_Name(7, false), "Saturday");
  EXPECT_EQ(mv::Day_Name(0, false), "");
  EXPECT_EQ(mv::Day_Name(8, true), "");
  EXPECT_EQ(mv::Day_Name(2.5, true), "");
}

TEST(Calendar, MonthLengthsAndLeapYears) {
  struct Case { int month; int year; bool julian; int want; };
  const Case cases[] = {
      {2, 1900, false, 28}, {2, 1900, true, 29}, {2, 2000, false, 29}, {2, 2000, true, 29},
      {2, -1, true, 29},    {2, -4, true, 28},   {2, -5, true, 29},    {2, 2009, false, 28},
      {4, 2009, false, 30}, {11, 2009, false, 30}, {12, 2009, false, 31},
      {0, 2009, false, 31}, {13, 2009, false, 31},
  };
  for (const auto& c : cases) {
    mv::Julian_Calendar = mv::To_VB(c.julian);
    EXPECT_EQ(mv::Days_In_Month(static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.year)), c.want)
        << c.month << "/" << c.year << (c.julian ? " Julian" : "");
  }
  mv::Julian_Calendar = mv::VB_FALSE;
  EXPECT_TRUE(mv::Is_Leap_Year(2000, false));
  EXPECT_FALSE(mv::Is_Leap_Year(1900, false));
  EXPECT_TRUE(mv::Is_Leap_Year(1900, true));
  EXPECT_FALSE(mv::Is_Leap_Year(2009, true));
  EXPECT_TRUE(mv::Is_Leap_Year(-4, true));  // taken as given
}

}  // namespace
