// The year's lunations table and eclipse list.
//
// Sources: the US Naval Observatory's "1980 Phases of the Moon" (UT, to the
// minute), as shipped with PyEphem's tests (Debian python3-ephem,
// ephem/tests/usno/moon_phases.txt); PyEphem's own phase search for 2005
// and 2018 (ephem.next_new_moon and friends, python3-ephem 4.1); and the
// lists of eclipses by year of NASA's eclipse web site (Espenak), which
// name every solar and lunar eclipse with its date and kind.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/time_zone.h"
#include "eclipses/tests/eclipse_support.h"

namespace {

using eclipse_test::Minute;
using eclipse_test::Source_Stand_In;
using eclipse_test::UT;

struct Year_List {
  mv::Cell_Sheet table;
  std::vector<mv::Eclipse_Data> records;
};

// The list of a year in UT (TZ_Bias 0), computed once per test run.
const Year_List& List_Of(int year) {
  static std::map<int, Year_List> cache;
  auto it = cache.find(year);
  if (it != cache.end()) return it->second;
  mv::TZ_Bias = 0;
  Year_List y;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(year), y.table);
  y.records = mv::Eclipse_Records;
  return cache.emplace(year, std::move(y)).first->second;
}

// A phase cell "[* ]d/ hh:mm    " as day, hour, minute; false for an empty one.
bool Parse_Cell(const std::string& cell, int& day, int& hour, int& minute, bool& starred) {
  starred = cell.rfind("* ", 0) == 0;
  const std::string s = starred ? cell.substr(2) : cell;
  return std::sscanf(s.c_str(), "%d/ %d:%d", &day, &hour, &minute) == 3;
}

TEST(Lunations, YearOf1980AgreesWithTheNavalObservatory) {
  // Every phase of the USNO table, month by month (day, hour, minute), in the
  // column it must take: 1 new moon, 2 first quarter, 3 full moon, 4 last
  // quarter, +4 after the month's last quarter or for a second occurrence.
  struct Expected {
    int month, column, day, hour, minute;
  };
  const Expected phases[] = {
      {1, 3, 2, 9, 2},    {1, 4, 10, 11, 50}, {1, 5, 17, 21, 19}, {1, 6, 24, 13, 58},
      {2, 3, 1, 2, 21},   {2, 4, 9, 7, 35},   {2, 5, 16, 8, 51},  {2, 6, 23, 0, 14},
      {3, 3, 1, 21, 0},   {3, 4, 9, 23, 49},  {3, 5, 16, 18, 56}, {3, 6, 23, 12, 31},
      {3, 7, 31, 15, 14},  // the month's second full moon
      {4, 4, 8, 12, 6},   {4, 5, 15, 3, 46},  {4, 6, 22, 2, 59},  {4, 7, 30, 7, 35},
      {5, 4, 7, 20, 51},  {5, 5, 14, 12, 0},  {5, 6, 21, 19, 16}, {5, 7, 29, 21, 28},
      {6, 4, 6, 2, 53},   {6, 5, 12, 20, 38}, {6, 6, 20, 12, 32}, {6, 7, 28, 9, 2},
      {7, 4, 5, 7, 27},   {7, 5, 12, 6, 46},  {7, 6, 20, 5, 51},  {7, 7, 27, 18, 54},
      {8, 4, 3, 12, 0},   {8, 5, 10, 19, 9},  {8, 6, 18, 22, 28}, {8, 7, 26, 3, 42},
      {9, 4, 1, 18, 8},   {9, 5, 9, 10, 0},   {9, 6, 17, 13, 54}, {9, 7, 24, 12, 8},
      {10, 4, 1, 3, 18},  {10, 5, 9, 2, 50},  {10, 6, 17, 3, 47}, {10, 7, 23, 20, 52},
      {10, 8, 30, 16, 33},  // the month's second last quarter
      {11, 1, 7, 20, 43}, {11, 2, 15, 15, 47}, {11, 3, 22, 6, 39}, {11, 4, 29, 9, 59},
      {12, 1, 7, 14, 35}, {12, 2, 15, 1, 47}, {12, 3, 21, 18, 8},  {12, 4, 29, 6, 32},
  };
  const Year_List& y = List_Of(1980);
  ASSERT_EQ(y.table.size(), 12u);
  std::map<std::pair<int, int>, bool> filled;
  for (const auto& p : phases) {
    SCOPED_TRACE(std::to_string(p.month) + "/" + std::to_string(p.column));
    const std::string& cell = y.table[static_cast<std::size_t>(p.month - 1)][static_cast<std::size_t>(p.column)];
    int day = 0, hour = 0, minute = 0;
    bool starred = false;
    ASSERT_TRUE(Parse_Cell(cell, day, hour, minute, starred)) << "'" << cell << "'";
    EXPECT_EQ(cell.substr(cell.size() - 4), "    ");
    const double ours = UT(1980, p.month, day, hour, minute);
    EXPECT_NEAR(ours, UT(1980, p.month, p.day, p.hour, p.minute), Minute + 1e-9);
    filled[{p.month, p.column}] = true;
  }
  // Every other phase cell is four spaces.
  for (int m = 1; m <= 12; ++m) {
    for (int c = 1; c <= 8; ++c) {
      if (!filled.count({m, c})) {
        EXPECT_EQ(y.table[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c)], "    ") << m << "/" << c;
      }
    }
  }
  EXPECT_EQ(y.table[0][0], "January");
  EXPECT_EQ(y.table[11][0], "December");
}

TEST(Lunations, EclipsesOf1980AreMarkedInTheTable) {
  // NASA: 1980 Feb 16 total solar, Mar 1 penumbral lunar, Jul 27 penumbral
  // lunar, Aug 10 annular solar, Aug 26 penumbral lunar.
  const Year_List& y = List_Of(1980);
  EXPECT_EQ(y.table[1][5].substr(0, 5), "* 16/");
  EXPECT_EQ(y.table[1][9], "Total Solar Eclipse");
  EXPECT_EQ(y.table[2][3].substr(0, 4), "* 1/");
  EXPECT_EQ(y.table[2][7].substr(0, 3), "31/");  // the second full moon brings none
  EXPECT_EQ(y.table[2][9], "Penumbral Lunar Eclipse");
  EXPECT_EQ(y.table[6][9], "Penumbral Lunar Eclipse");
  EXPECT_EQ(y.table[7][9], "Annular Solar/ Penumbral Lunar Eclipse");
  EXPECT_EQ(y.table[7][5].substr(0, 5), "* 10/");
  EXPECT_EQ(y.table[7][7].substr(0, 5), "* 26/");
  EXPECT_EQ(y.table[0][9], "");
  ASSERT_EQ(y.records.size(), 5u);
  for (std::size_t i = 1; i < y.records.size(); ++i)
    EXPECT_LT(y.records[i - 1].Events[3].JD, y.records[i].Events[3].JD);
}

struct Listed {
  int month, day;
  bool solar;
  const char* kind;  // as the month's cell names it
};

// NASA's eclipses of each year (UT dates of greatest eclipse).
const std::map<int, std::vector<Listed>> Nasa_Lists = {
    {2017, {{2, 11, false, "Penumbral Lunar Eclipse"}, {2, 26, true, "Annular Solar Eclipse"},
            {8, 7, false, "Lunar Eclipse"}, {8, 21, true, "Total Solar Eclipse"}}},
    {2018, {{1, 31, false, "Lunar Eclipse"}, {2, 15, true, "Partial Solar Eclipse"},
            {7, 13, true, "Partial Solar Eclipse"}, {7, 27, false, "Lunar Eclipse"},
            {8, 11, true, "Partial Solar Eclipse"}}},
    {2019, {{1, 6, true, "Partial Solar Eclipse"}, {1, 21, false, "Lunar Eclipse"},
            {7, 2, true, "Total Solar Eclipse"}, {7, 16, false, "Lunar Eclipse"},
            {12, 26, true, "Annular Solar Eclipse"}}},
    {2020, {{1, 10, false, "Penumbral Lunar Eclipse"}, {6, 5, false, "Penumbral Lunar Eclipse"},
            {6, 21, true, "Annular Solar Eclipse"}, {7, 5, false, "Penumbral Lunar Eclipse"},
            {11, 30, false, "Penumbral Lunar Eclipse"}, {12, 14, true, "Total Solar Eclipse"}}},
    {2021, {{5, 26, false, "Lunar Eclipse"}, {6, 10, true, "Annular Solar Eclipse"},
            {11, 19, false, "Lunar Eclipse"}, {12, 4, true, "Total Solar Eclipse"}}},
    {2022, {{4, 30, true, "Partial Solar Eclipse"}, {5, 16, false, "Lunar Eclipse"},
            {10, 25, true, "Partial Solar Eclipse"}, {11, 8, false, "Lunar Eclipse"}}},
    {2023, {{4, 20, true, "Hybrid Solar Eclipse"}, {5, 5, false, "Penumbral Lunar Eclipse"},
            {10, 14, true, "Annular Solar Eclipse"}, {10, 28, false, "Lunar Eclipse"}}},
    {2024, {{3, 25, false, "Penumbral Lunar Eclipse"}, {4, 8, true, "Total Solar Eclipse"},
            {9, 18, false, "Lunar Eclipse"}, {10, 2, true, "Annular Solar Eclipse"}}},
    {2025, {{3, 14, false, "Lunar Eclipse"}, {3, 29, true, "Partial Solar Eclipse"},
            {9, 7, false, "Lunar Eclipse"}, {9, 21, true, "Partial Solar Eclipse"}}},
};

TEST(Lunations, EveryEclipseOfSeveralYearsAndNoOther) {
  for (const auto& [year, list] : Nasa_Lists) {
    SCOPED_TRACE(year);
    const Year_List& y = List_Of(year);
    ASSERT_EQ(y.records.size(), list.size());
    std::map<int, std::string> cells;  // expected eclipse cell per month
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Listed& l = list[i];
      const mv::Eclipse_Data& e = y.records[i];
      EXPECT_EQ(mv::Is_True(e.Is_Solar), l.solar) << i;
      mv::SYSTEMTIME date{};
      mv::J2000_To_Date(e.Events[mv::Event_Greatest].JD, date, false);
      EXPECT_EQ(date.wMonth, l.month) << i;
      EXPECT_EQ(date.wDay, l.day) << i;
      std::string& cell = cells[l.month];
      if (cell.empty()) {
        cell = l.kind;
      } else {
        const std::size_t at = cell.find(" Eclipse");
        cell = cell.substr(0, at) + "/ " + l.kind;
      }
      EXPECT_FALSE(e.Events[mv::Event_Greatest].Text.empty());
    }
    for (int m = 1; m <= 12; ++m) {
      const std::string expected = cells.count(m) ? cells[m] : "";
      EXPECT_EQ(y.table[static_cast<std::size_t>(m - 1)][9], expected) << m;
    }
  }
}

TEST(Lunations, LastNewMoonOfTheYearIsListed) {
  // 2005: last quarter Dec 23 19:36 UT, new moon Dec 31 03:12 UT
  // (PyEphem: 2005/12/31 03:11:45). The last quarter lies past the point
  // where a year's stepping by its length alone would have stopped.
  const Year_List& y = List_Of(2005);
  int day = 0, hour = 0, minute = 0;
  bool starred = false;
  ASSERT_TRUE(Parse_Cell(y.table[11][5], day, hour, minute, starred)) << y.table[11][5];
  EXPECT_EQ(day, 31);
  EXPECT_NEAR(UT(2005, 12, day, hour, minute), UT(2005, 12, 31, 3, 11, 45), Minute);
}

TEST(Lunations, MonthWithoutAFullMoonAndMonthWithTwo) {
  // 2018 (PyEphem): full moons Jan 2 02:24, Jan 31 13:27 (a total lunar
  // eclipse), Mar 2 00:51 and Mar 31 12:37; none in February.
  const Year_List& y = List_Of(2018);
  EXPECT_EQ(y.table[1][3], "    ");
  EXPECT_EQ(y.table[1][7], "    ");
  EXPECT_EQ(y.table[0][3].substr(0, 3), "2/ ");
  EXPECT_EQ(y.table[0][7].substr(0, 6), "* 31/ ");
  EXPECT_EQ(y.table[2][3].substr(0, 3), "2/ ");
  EXPECT_EQ(y.table[2][7].substr(0, 4), "31/ ");
}

TEST(Lunations, TimeZoneMovesAPhaseIntoTheNextYear) {
  // The full moon of 2009 Dec 31 19:12:46 UT (PyEphem) brings a partial
  // lunar eclipse (NASA). Five hours east it falls on 1 January 2010 at
  // 00:13: it leaves the 2009 table, eclipse and all, and opens 2010's,
  // whose January then holds two eclipses (NASA: annular, 2010 Jan 15).
  const Year_List& utc = List_Of(2009);
  EXPECT_EQ(utc.table[11][7].substr(0, 10), "* 31/ 19:1");  // the month's second full moon
  EXPECT_EQ(utc.table[11][9], "Lunar Eclipse");

  mv::TZ_Bias = 300;
  mv::Cell_Sheet t2009, t2010;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(2009), t2009);
  const std::size_t eclipses_2009 = mv::Eclipse_Records.size();
  mv::Calc_Lunations_Eclipses(Source_Stand_In(2010), t2010);
  mv::TZ_Bias = 0;
  EXPECT_EQ(eclipses_2009, utc.records.size() - 1);
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(t2009[11][static_cast<std::size_t>(c)].find("31/ 2"), std::string::npos) << c;
  EXPECT_EQ(t2009[11][9], "");
  EXPECT_EQ(t2010[0][3].substr(0, 10), "* 1/ 00:13");
  EXPECT_EQ(t2010[0][9], "Lunar/ Annular Solar Eclipse");
}

TEST(Lunations, PhaseRoundedAcrossMidnightTakesTheNewDate) {
  // New moon 2021 May 11 18:59:46 UT, last quarter May 3 19:50 UT
  // (PyEphem): five hours east the new moon is
  // 23:59:46 local, shown as 00:00 on the 12th.
  mv::TZ_Bias = 300;
  mv::Cell_Sheet table;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(2021), table);
  mv::TZ_Bias = 0;
  // After the month's last quarter (May 3): the second group of columns.
  EXPECT_EQ(table[4][5].substr(0, 9), "12/ 00:00");
}

TEST(Lunations, ClockTextsAreLocal) {
  // 2024 Apr 8 total solar eclipse, greatest at about 18:17 UT: in a zone
  // five hours west the texts read about 13:17 and the date stays the 8th.
  mv::TZ_Bias = -300;
  mv::Cell_Sheet table;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(2024), table);
  mv::TZ_Bias = 0;
  ASSERT_EQ(mv::Eclipse_Records.size(), 4u);
  const mv::Eclipse_Data& e = mv::Eclipse_Records[1];
  EXPECT_EQ(e.Events[mv::Event_Greatest].Text.substr(0, 4), "13:1");
  EXPECT_EQ(e.Date_Text, " of 8th Apr '24");
  EXPECT_EQ(mv::Eclipse_Index, 0);
}

TEST(Lunations, JulianCalendarYear) {
  // In the Julian calendar 1980 runs 13 days behind: the USNO's new moon of
  // Gregorian 17 January 21:19 UT is Julian 4 January, and the Julian year
  // 1980 begins 13 days later, so its first new moon in the table is that one.
  mv::TZ_Bias = 0;
  mv::Julian_Calendar = mv::VB_TRUE;
  mv::Cell_Sheet table;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(1980), table);
  mv::Julian_Calendar = mv::VB_FALSE;
  int day = 0, hour = 0, minute = 0;
  bool starred = false;
  ASSERT_TRUE(Parse_Cell(table[0][1], day, hour, minute, starred)) << table[0][1];
  EXPECT_EQ(day, 4);
  EXPECT_NEAR(hour * 60 + minute, 21 * 60 + 19, 1);
}

TEST(Lunations, YearBeforeChrist) {
  // 1 BC is followed by AD 1 (there is no year 0): its table is as full as
  // any other, with 49 to 51 phases in its twelve rows.
  mv::TZ_Bias = 0;
  mv::Cell_Sheet table;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(-1), table);
  int phases = 0;
  for (const auto& row : table)
    for (int c = 1; c <= 8; ++c) phases += row[static_cast<std::size_t>(c)] != "    ";
  EXPECT_GE(phases, 49);
  EXPECT_LE(phases, 51);
  EXPECT_EQ(table[11][0], "December");
}

TEST(Lunations, NarrowTableKeepsItsOwnColumns) {
  // A screen with fewer columns gets a table of its own width; the eclipse
  // search still runs.
  mv::TZ_Bias = 0;
  mv::Cell_Sheet table;
  mv::Calc_Lunations_Eclipses(Source_Stand_In(2022, 4), table);
  ASSERT_EQ(table.size(), 12u);
  for (const auto& row : table) EXPECT_EQ(row.size(), 5u);
  EXPECT_EQ(mv::Eclipse_Records.size(), 4u);
}

TEST(Lunations, DateTextSuffixes) {
  // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 22nd, 23rd, 31st.
  mv::TZ_Bias = 0;
  mv::Eclipse_Records.assign(1, mv::Eclipse_Data{});
  const std::pair<int, const char*> cases[] = {{1, " of 1st Jan '01"},  {2, " of 2nd Jan '01"},
                                               {3, " of 3rd Jan '01"},  {4, " of 4th Jan '01"},
                                               {11, " of 11th Jan '01"}, {12, " of 12th Jan '01"},
                                               {13, " of 13th Jan '01"}, {21, " of 21st Jan '01"},
                                               {22, " of 22nd Jan '01"}, {23, " of 23rd Jan '01"},
                                               {31, " of 31st Jan '01"}};
  for (const auto& [day, text] : cases) {
    mv::Eclipse_Records[0].Events[mv::Event_Greatest].JD = UT(2001, 1, day, 12);
    EXPECT_EQ(mv::Eclipse_Date_Text(0), text);
  }
  EXPECT_EQ(mv::Eclipse_Date_Text(1), "");
  EXPECT_EQ(mv::Eclipse_Date_Text(-1), "");
}

TEST(Lunations, RefinedPhaseMeetsItsElongation) {
  // From a guess a day off, the refined full moon of 2022 Nov 8 lands within
  // seconds of the one refined from the series' own instant.
  const double dt = eclipse_test::Delta_T_Centuries(2022);
  double a = mv::Moon_Full_JDE(UT(2022, 11, 9), dt);
  double b = a + 1;
  mv::Refine_Phase_Time(a, 2, dt);
  mv::Refine_Phase_Time(b, 2, dt);
  EXPECT_NEAR(a, b, 2.0 / 86400);
  // PyEphem: full moon 2022/11/8 11:02:19 UT.
  EXPECT_NEAR(a, UT(2022, 11, 8, 11, 2, 19), Minute);
}

}  // namespace
