// The Main screen and the Clocks table on the days the clocks change, in
// the program as main() puts it together, with the computer on Chilean or
// New Zealand time as the system's zone database has it in every year and
// the zone following it. Each event is shown in the zone in force at it,
// its zone named after it where that is not the zone the sheet (or the
// Clocks row) is headed in, and its day in front where it falls on another
// date than the sheet's.
//
// The zone database (python3 zoneinfo, tzdata 2024): Chile keeps summer
// time, 3 hours west, until 24:00 on Saturday 5 April 2031 (03:00 UT on
// the 6th) and from 24:00 on Saturday 6 September 2031 (04:00 UT on the
// 7th; the clocks read 6 September 23:59 Z-4, then 7 September 01:00
// Z-3), 4 hours west between. New Zealand went back from 13 to 12 hours
// east at 03:00 on Sunday 5 April 2026 (14:00 UT on the 4th).
//
// Event times: PyEphem 4.1.4 (Debian python3-ephem), the ship at 51°19'.3 N
// 0° at sea level, no refraction, the Sun's centre at -18°, -12°, -6° and
// -50' (the standard sunrise), the Moon's upper limb at -34'; each reading
// checked to a minute, as the program's own theories promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tables/cell_state.h"
#include "app/tables/column_helpers.h"
#include "app/tables/subclass.h"
#include "app/tables/table_layout.h"
#include "app/tables/current_screen.h"
#include "core/calendar.h"
#include "app/shell/tests/zone_database_clock.h"
#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "platform/application.h"
#include "platform/text_fit.h"
#include "platform/timezone.h"
#include "program/tests/started_program.h"
#include "screens/control_date_field.h"
#include "screens/general_form.h"
#include "screens/screen_state.h"
#include "voyage/clocks.h"

namespace mv {
namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

// A cell as "d/ HH:MM[:SS] Z±h": the day in front (0: none), the seconds
// of the day, the zone's name after (empty: none).
struct Reading {
  int day = 0;
  int seconds = -1;
  std::string zone;
};
Reading Read_Cell(const std::string& cell) {
  Reading r;
  std::string t = cell;
  const auto slash = t.find("/ ");
  if (slash != std::string::npos) {
    r.day = std::atoi(t.substr(0, slash).c_str());
    t = t.substr(slash + 2);
  }
  const auto blank = t.find(' ');
  if (blank != std::string::npos) {
    r.zone = t.substr(blank + 1);
    t = t.substr(0, blank);
  }
  if (t.size() < 5 || t[2] != ':') return r;
  r.seconds = std::atoi(t.substr(0, 2).c_str()) * 3600 + std::atoi(t.substr(3, 2).c_str()) * 60;
  if (t.size() >= 8) r.seconds += std::atoi(t.substr(6, 2).c_str());
  return r;
}

// What a cell must read: its day in front (0: none), the clock time, the
// zone named after it ("": none).
struct Event {
  const char* what;
  std::size_t row, column;
  int day;
  int hour, minute, second;
  const char* zone;
};

class Change_Days : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_change_days");
    if (screen_.cx > 0) {
      env_.Screen_CX = env_.Full_CX = screen_.cx;
      env_.Screen_CY = screen_.cy;
      env_.Full_CY = screen_.cy - env_.Caption_CY - env_.Menu_CY;
    }
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
    // The ship stays at the settings' own place, 51°19'.3 N 0°.
    User_Settings.DRMode = 0;
    User_Settings.StdRiseSet = 0;
    User_Settings.Lat = static_cast<float>(51.3216666666667 * Rad);
    User_Settings.Longt = 0.0F;
  }
  void TearDown() override {
    End_The_Program();
    computer_.reset();
    Program_Fixture::TearDown();
  }

  // The computer on a zone of the database (its clock at `now_utc`, ms
  // since 1970), read as start-up reads it with the zone followed.
  void Computer_On(const char* zone, std::int64_t now_utc) {
    const double now = J2000_Of_Unix_Msecs(now_utc);
    J2000_To_Date(now, clock_.Now, false);
    testing_support::Follow_Zone_Database(clock_, zone, now_utc);
    computer_.emplace(The_Computer, clock_);
    User_Settings.AutoTZ = VB_TRUE;
    Get_Windows_Time_Zone();
    Update_Other_Windows("");
  }
  cGeneralForm& Shown() { return *dynamic_cast<cGeneralForm*>(Current_Window); }
  cDates& Shown_Dates() { return dynamic_cast<Control_Date_Field&>(Shown().MyDates()).Control(); }
  Cell_Sheet Cells() { return Shown().MyDataLabels(); }

  void Expect_Events(const Cell_Sheet& cells, const std::vector<Event>& events) {
    for (const Event& e : events) {
      const std::string cell = cells.at(e.row).at(e.column);
      const Reading r = Read_Cell(cell);
      const int want = e.hour * 3600 + e.minute * 60 + e.second;
      EXPECT_EQ(r.day, e.day) << e.what << ": \"" << cell << "\"";
      EXPECT_EQ(r.zone, e.zone) << e.what << ": \"" << cell << "\"";
      EXPECT_LE(std::abs(r.seconds - want), 60) << e.what << ": \"" << cell << "\"";
    }
    if (HasFailure()) ADD_FAILURE() << Describe(cells);
  }
  static std::string Describe(const Cell_Sheet& cells) {
    std::ostringstream s;
    for (std::size_t r = 0; r < cells.size(); ++r) {
      s << r << ":";
      for (const std::string& c : cells[r]) s << " | " << c;
      s << "\n";
    }
    return s.str();
  }

  SIZE screen_{};  // the screen's size; the environment's own when 0
  testing_support::Fixed_Computer_Clock clock_;
  std::optional<Seam_Binding<Computer_Clock>> computer_;
};

constexpr std::int64_t Chile_Sep1_2031_Noon = 1946030400000;  // 2031-09-01 12:00 UTC, ms since 1970
constexpr std::int64_t NZ_Apr1_2026_Noon = 1775044800000;     // 2026-04-01 12:00 UTC
constexpr std::int64_t Hobart_Oct5_2030_0730 = 1917379800000; // 2030-10-04 21:30 UTC
constexpr std::int64_t Chatham_Sep20_2026_Noon = 1789905600000;  // 2026-09-20 12:00 UTC

// Sunday 7 September 2031 in Chile, the day summer time starts: the sheet
// is headed Z-3, the zone of its noon. The morning astronomical twilight,
// at 03:21 UT, is 23:21 on the 6th by the clocks then (Z-4), not 00:21 on
// the 7th, an hour the clocks never showed; so is the moonrise before the
// Moon's passage, 16:44 on the 6th. The rest of the day is Z-3.
TEST_F(Change_Days, MainScreenOnTheDayChileanSummerTimeStarts) {
  Computer_On("America/Santiago", Chile_Sep1_2031_Noon);
  ASSERT_EQ(Current_Kind, "Splash");
  Start_Recording_Cut_Drawn_Texts();
  Type_Date(7, 9, 2031);
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z-3");
  const Cell_Sheet cells = Cells();
  Expect_Events(cells, {
                           {"astronomical twilight", 4, 2, 6, 23, 21, 20, "Z-4"},
                           {"nautical twilight", 5, 2, 0, 1, 6, 15, ""},
                           {"civil twilight", 6, 2, 0, 1, 47, 43, ""},
                           {"sunrise", 8, 2, 0, 2, 21, 54, ""},
                           {"meridian passage", 9, 2, 0, 8, 58, 4, ""},
                           {"sunset", 10, 2, 0, 15, 33, 11, ""},
                           {"evening astronomical twilight", 15, 2, 0, 17, 32, 59, ""},
                           {"moonrise before the passage", 17, 2, 6, 16, 44, 10, "Z-4"},
                           {"Moon's meridian passage", 18, 2, 0, 1, 37, 59, ""},
                           {"moonset", 19, 2, 0, 9, 39, 6, ""},
                           {"moonrise after it", 20, 2, 0, 18, 23, 50, ""},
                           {"Aries' meridian passage", 9, 5, 0, 21, 52, 23, ""},
                       });
  Grab("main_chile_summer_time_starts");
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cells);
}

// Thursday 10 July 2031 in Chile (Z-4, the winter) at 51° N on the prime
// meridian: the night is short and the zone far from the meridian's, so
// the morning twilights and sunrise fall on the evening of the 9th by the
// sheet's clocks, and say so, as the moonrise before the Moon's passage
// does; Aries crosses the meridian after midnight, on the 11th.
TEST_F(Change_Days, EventsOnTheDayBeforeCarryTheirDay) {
  Computer_On("America/Santiago", Chile_Sep1_2031_Noon);
  Type_Date(10, 7, 2031);
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z-4");
  Start_Recording_Cut_Drawn_Texts();
  const Cell_Sheet cells = Cells();
  EXPECT_EQ(cells.at(4).at(2), "    -") << "the Sun stays above -18° all night";
  Expect_Events(cells, {
                           {"nautical twilight", 5, 2, 9, 22, 3, 4, ""},
                           {"civil twilight", 6, 2, 9, 23, 10, 11, ""},
                           {"sunrise", 8, 2, 9, 23, 55, 36, ""},
                           {"sunset", 10, 2, 0, 16, 14, 34, ""},
                           {"evening nautical twilight", 14, 2, 0, 18, 6, 19, ""},
                           {"moonrise before the passage", 17, 2, 9, 18, 20, 7, ""},
                           {"Moon's meridian passage", 18, 2, 0, 0, 48, 31, ""},
                           {"moonset", 19, 2, 0, 7, 30, 29, ""},
                           {"moonrise after it", 20, 2, 0, 18, 43, 29, ""},
                           {"Aries' meridian passage", 9, 5, 11, 0, 44, 22, ""},
                       });
  Shown().CalcDates();
  Grab("main_chile_july");
  EXPECT_TRUE(Stop_Recording_Cut_Drawn_Texts().empty()) << Describe(cells);
}

// Sunday 5 April 2026 in New Zealand, the day summer time ends, the
// program's time 01:30 by the clocks then (Z+13, 12:30 UT on the 4th). The
// sheet is headed in that zone; from 03:00 the clocks read Z+12, which
// every later event names. On the prime meridian the Sun's day is the one
// of its passage at 12:03 UT on the 4th, 01:03 on the 5th by the summer
// clocks: its morning is the afternoon of the 4th, its evening the
// morning of the 5th, after the change.
TEST_F(Change_Days, MainScreenOnTheDayNewZealandSummerTimeEnds) {
  Computer_On("Pacific/Auckland", NZ_Apr1_2026_Noon);
  Type_Date(5, 4, 2026);
  Type_Date_Part(4, 1);
  Type_Date_Part(5, 30);
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z+13");
  SYSTEMTIME ut{2026, 4, 0, 4, 12, 30, 0, 0};
  ASSERT_NEAR(Now_JD, Date_To_J2000(ut, false), 1.0 / 86400);
  Start_Recording_Cut_Drawn_Texts();
  const Cell_Sheet cells = Cells();
  Expect_Events(cells, {
                           {"astronomical twilight", 4, 2, 4, 16, 29, 33, ""},
                           {"civil twilight", 6, 2, 4, 17, 55, 0, ""},
                           {"sunrise", 8, 2, 4, 18, 28, 59, ""},
                           {"meridian passage", 9, 2, 0, 1, 2, 57, ""},
                           {"sunset", 10, 2, 0, 6, 37, 58, "Z+12"},
                           {"evening nautical twilight", 14, 2, 0, 7, 53, 28, "Z+12"},
                           {"evening astronomical twilight", 15, 2, 0, 8, 38, 10, "Z+12"},
                           {"moonrise", 18, 2, 0, 9, 59, 22, "Z+12"},
                           {"Moon's meridian passage", 19, 2, 0, 14, 8, 0, "Z+12"},
                           {"moonset", 20, 2, 0, 18, 7, 51, "Z+12"},
                           {"Aries' meridian passage", 9, 5, 0, 23, 4, 56, "Z+12"},
                       });
  Shown().CalcDates();
  Grab("main_new_zealand_summer_time_ends");
  EXPECT_TRUE(Stop_Recording_Cut_Drawn_Texts().empty()) << Describe(cells);
}

// The Clocks table from 1 September 2031 in Chile, its date field headed
// Z-4: the row of the 7th is that day in its noon's zone, Z-3; its
// morning astronomical twilight is the 6th's 23:21 by the clocks then,
// Z-4 as the heading, and the rest of its day Z-3, which each time names,
// the Ship Time column that names a row's zone being hidden. The row of
// the 6th is all Z-4.
TEST_F(Change_Days, ClocksOnTheDayChileanSummerTimeStarts) {
  Computer_On("America/Santiago", Chile_Sep1_2031_Noon);
  Screen(Screen_Clocks);
  ASSERT_EQ(Current_Kind, "Clox");
  Start_Recording_Cut_Drawn_Texts();
  Type_Date(1, 9, 2031);
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z-4");
  const Cell_Sheet cells = Cells();
  ASSERT_GE(cells.size(), 8U);
  EXPECT_EQ(cells[5][Clox_Colm_Zone], "Z-4");
  EXPECT_EQ(cells[6][Clox_Colm_Zone], "Z-3");
  Expect_Events(cells, {
                           {"the 7th's astronomical twilight", 6, 2, 6, 23, 21, 20, ""},
                           {"the 7th's nautical twilight", 6, 3, 0, 1, 6, 15, "Z-3"},
                           {"the 7th's sunrise", 6, 5, 0, 2, 21, 54, "Z-3"},
                           {"the 7th's noon", 6, 6, 0, 8, 58, 4, "Z-3"},
                           {"the 7th's sunset", 6, 7, 0, 15, 33, 11, "Z-3"},
                       });
  for (std::size_t c = 2; c <= 10; ++c)
    EXPECT_EQ(Read_Cell(cells[5][c]).zone, "") << "the 6th: \"" << cells[5][c] << "\"";
  Grab("clocks_chile_september");
  EXPECT_TRUE(Stop_Recording_Cut_Drawn_Texts().empty()) << Describe(cells);
}

// Hobart, the computer at 07:30 on Saturday 5 October 2030 (Z+10): the
// clocks go forward to Z+11 at 02:00 the next morning (python3 zoneinfo).
// The Clocks table is headed Z+10, the zone of its date field; from the
// row of the 6th every time is in Z+11 and names it, on the screen and on
// the printed page, whose title names the heading's zone. With the Ship
// Time column inserted each row names its zone there, and its times stand
// under it unnamed; hidden again, the times name it once more.
// Sun (python3-ephem 4.1.4, as above): 5 October noon 11:48:23 UT, sunset
// 17:28:51 UT (04:29 on the 6th, Z+11); 7 October morning astronomical
// twilight 04:19:28 UT, noon 11:47:48 UT, sunset 17:24:24 UT (04:24 on the
// 8th).
TEST_F(Change_Days, ClocksRowsInAnotherZoneThanTheHeadingNameIt) {
  Computer_On("Australia/Hobart", Hobart_Oct5_2030_0730);
  Type_Date(5, 10, 2030);
  Type_Date_Part(4, 7);
  Type_Date_Part(5, 30);
  Screen(Screen_Clocks);
  ASSERT_EQ(Current_Kind, "Clox");
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z+10");
  Start_Recording_Cut_Drawn_Texts();
  Shown().CalcDates();
  Cell_Sheet cells = Cells();
  ASSERT_GE(cells.size(), 30U);
  const std::vector<Event> events = {
      {"the 5th's noon", 0, 6, 0, 21, 48, 23, ""},
      {"the 5th's sunset", 0, 7, 6, 4, 28, 51, "Z+11"},
      {"the 7th's astronomical twilight", 2, 2, 0, 15, 19, 28, "Z+11"},
      {"the 7th's noon", 2, 6, 0, 22, 47, 48, "Z+11"},
      {"the 7th's sunset", 2, 7, 8, 4, 24, 24, "Z+11"},
  };
  Expect_Events(cells, events);
  for (std::size_t r = 1; r < cells.size(); ++r)
    for (std::size_t c = 2; c <= 10; ++c)
      if (cells[r][c] != "    -") {
        EXPECT_EQ(Read_Cell(cells[r][c]).zone, "Z+11") << r << ": \"" << cells[r][c] << "\"";
      }
  Grab("clocks_hobart_october");
  EXPECT_TRUE(Stop_Recording_Cut_Drawn_Texts().empty()) << Describe(cells);

  const std::vector<Drawn_Text> printed = Printed_Screen("clocks_hobart_october");
  auto printed_text = [&](const std::string& t) {
    return std::any_of(printed.begin(), printed.end(), [&](const Drawn_Text& d) { return d.Text == t && !d.Cut; });
  };
  EXPECT_TRUE(printed_text("Twilight times for 51° 19'.3 N   0° 00'.0  E  Z+10")) << "the title names no zone";
  EXPECT_TRUE(printed_text(cells[2][6])) << "\"" << cells[2][6] << "\" is not printed whole";
  EXPECT_TRUE(printed_text("21:48")) << "the 5th's noon, in the title's zone, prints as it is shown";

  // The Ship Time column inserted from the headings' pop-up menu, and
  // hidden again.
  auto pop_up = [&](std::size_t heading, const std::string& item, const std::string& sub_item) {
    bool chosen = false;
    Set_Popup_Menu_Hook([&](const Menu& m) {
      for (int i = 0; i < m.Count(); ++i) {
        const Menu_Item& it = m.Item(i);
        if (it.Caption != item) continue;
        if (sub_item.empty()) {
          chosen = true;
          return i;
        }
        for (int k = 0; it.Sub && k < it.Sub->Count(); ++k)
          if (it.Sub->Item(k).Caption == sub_item) chosen = it.Sub->Click(k);
      }
      return -1;
    });
    const RECT h = Main_Heading_Hot_Rects.at(heading);
    const int x = (h.Left + h.Right) / 2, y = Main_Headings_Hot_Rect.Top + 3;
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_RIGHT);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_RIGHT);
    Set_Popup_Menu_Hook({});
    EXPECT_TRUE(chosen) << item << " " << sub_item;
  };
  pop_up(1, "Insert Column", "Ship Time");
  cells = Cells();
  const std::vector<std::int32_t> ptr = Shown().MyColmPtr();
  const auto ship_time = std::find(ptr.begin(), ptr.begin() + Shown().ColmsInUse() + 1, Clox_Colm_Zone);
  ASSERT_NE(ship_time, ptr.begin() + Shown().ColmsInUse() + 1) << "no Ship Time column";
  EXPECT_EQ(cells[2][Clox_Colm_Zone], "Z+11");
  EXPECT_EQ(Read_Cell(cells[2][6]).zone, "") << "\"" << cells[2][6] << "\"";
  EXPECT_EQ(Read_Cell(cells[0][7]).zone, "Z+11") << "\"" << cells[0][7] << "\"";
  pop_up(static_cast<std::size_t>(ship_time - ptr.begin()), "Hide", "");
  cells = Cells();
  EXPECT_EQ(Read_Cell(cells[2][6]).zone, "Z+11") << "\"" << cells[2][6] << "\"";
}

// Where the clocks cross the date line every Clocks row is labelled with
// the date its times are on, each date the clocks show once a row, in the
// zone in force at its noon (the zone database, python3 zoneinfo): Samoa
// went from Thursday 29 December 2011 23:59:59 Z-10 to Saturday 31
// December 00:00 Z+14 (10:00 UT on the 30th), so the table of December
// from the 29th has no 30th and ends on 28 January, 30 rows; Kwajalein
// went from 30 September 1969 23:59:59 Z+11 to 30 September 01:00 Z-12
// (13:00 UT), living the 30th twice, so September's table from the 29th
// has two rows of the 30th and ends on 28 October, 31 rows. The ship lies
// off Apia, 13°50' S 171°45' W, and off Kwajalein, 8°43' N 167°44' E; the
// Sun (python3-ephem 4.1.4, as above): Apia 31 December sunrise 07:01:31,
// noon 13:29:35, sunset 19:57:35 Z+14, 1 January noon 13:30:03 Z+14;
// Kwajalein 30 September sunrise 05:37:31 and noon 11:39:14 Z+11, the
// 30th again sunrise 06:37:25, noon 12:38:54, sunset 18:40:16 Z-12, 1
// October noon 12:38:35 Z-12. The row after Samoa's 29th read "30" with
// the 31st's times in it.
TEST_F(Change_Days, ClocksRowsAcrossTheDateLineAreTheDatesTheClocksShow) {
  struct Case {
    const char* zone;
    std::int64_t now;  // the computer's clock, ms since 1970
    double lat, lon;   // degrees
    int day, month, year;
    std::vector<std::string> dates, zones;  // the first rows'
    std::size_t rows;
    std::string last_date;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"Pacific/Apia", 1325116800000, -(13 + 50 / 60.0), -(171 + 45 / 60.0), 29, 12, 2011,
       {"29 Dec '11", "31", "  1 Jan '12 *", "  2"},
       {"Z-10", "Z+14", "Z+14", "Z+14"},
       30,
       "28",
       {{"the 29th's noon", 0, 6, 0, 13, 29, 6, ""},
        {"the 31st's sunrise", 1, 5, 0, 7, 1, 31, "Z+14"},
        {"the 31st's noon", 1, 6, 0, 13, 29, 35, "Z+14"},
        {"the 31st's sunset", 1, 7, 0, 19, 57, 35, "Z+14"},
        {"1 January's noon", 2, 6, 0, 13, 30, 3, "Z+14"}}},
      {"Pacific/Kwajalein", -8121600000, 8 + 43 / 60.0, 167 + 44 / 60.0, 29, 9, 1969,
       {"29 Sep '69", "30", "30", "  1 Oct"},
       {"Z+11", "Z+11", "Z-12", "Z-12"},
       31,
       "28 Oct",
       {{"the 30th's sunrise", 1, 5, 0, 5, 37, 31, ""},
        {"the 30th's noon", 1, 6, 0, 11, 39, 14, ""},
        {"the second 30th's sunrise", 2, 5, 0, 6, 37, 25, "Z-12"},
        {"the second 30th's noon", 2, 6, 0, 12, 38, 54, "Z-12"},
        {"the second 30th's sunset", 2, 7, 0, 18, 40, 16, "Z-12"},
        {"1 October's noon", 3, 6, 0, 12, 38, 35, "Z-12"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    User_Settings.Lat = static_cast<float>(c.lat * Rad);
    User_Settings.Longt = static_cast<float>(c.lon * Rad);
    Computer_On(c.zone, c.now);
    if (Current_Kind != "Clox") Screen(Screen_Clocks);
    ASSERT_EQ(Current_Kind, "Clox");
    Type_Date(c.day, c.month, c.year);
    const Cell_Sheet cells = Cells();
    ASSERT_GE(cells.size(), c.dates.size());
    std::vector<std::string> dates, zones;
    for (std::size_t r = 0; r < c.dates.size(); ++r) {
      dates.push_back(cells[r][Clox_Colm_Date]);
      zones.push_back(cells[r][Clox_Colm_Zone]);
    }
    EXPECT_EQ(dates, c.dates) << Describe(cells);
    EXPECT_EQ(zones, c.zones);
    EXPECT_EQ(cells.size(), c.rows);
    EXPECT_EQ(cells.back()[Clox_Colm_Date], c.last_date);
    Expect_Events(cells, c.events);
    Grab(std::string("clocks_date_line_") + (c.year == 2011 ? "apia" : "kwajalein"));
  }
}

// The Chatham Islands, Sunday 27 September 2026 at 01:30 (Z+12.75): the
// clocks go forward from 02:45 to 03:45 (Z+13.75; python3 zoneinfo), and
// noon that day is 22:15 UT on the 26th, when the apparent sidereal time
// at Greenwich is 339° 28'.8 (python3-ephem 4.1.4, sidereal_time()): the
// sheet's "Aries @ 12:00" is 12:00 of the zone after the change, and says
// so. The Moon crosses the meridian at 23:59:56 UT, 13:44:56 Z+13.75, a
// time whose zone's name ran past its column ("Z+13.:"); it shows whole,
// and prints whole, as every other text of the sheet does.
TEST_F(Change_Days, MainScreenOnTheDayChathamSummerTimeStarts) {
  Computer_On("Pacific/Chatham", Chatham_Sep20_2026_Noon);
  ASSERT_EQ(Current_Kind, "Splash");
  Start_Recording_Cut_Drawn_Texts();
  Type_Date(27, 9, 2026);
  Type_Date_Part(4, 1);
  Type_Date_Part(5, 30);
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z+12.75");
  Shown().CalcDates();
  const Cell_Sheet cells = Cells();
  EXPECT_EQ(cells.at(8).at(4), "Aries @ 12:00 Z+13.75");
  EXPECT_EQ(cells.at(8).at(5), "339° 29'");
  Expect_Events(cells, {{"Moon's meridian passage", 19, 2, 0, 13, 44, 56, "Z+13.75"}});
  Grab("main_chatham_summer_time_starts");
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << mv::Describe(cut) << Describe(cells);
  for (const Drawn_Text& d : Printed_Screen("main_chatham_summer_time_starts"))
    EXPECT_FALSE(d.Cut) << "printed cut: \"" << d.Text << "\"";
}

// The Main screen's times stand in one column, the day of an event on
// another date standing out to the left of it, the Sun's as the Moon's:
// on 10 July 2031 in Chile the nautical and civil twilights and sunrise
// are on the 9th ("9/ 22:03"), sunset is not ("16:14"), and the four
// times end at one edge, as the Moon's rising on the 9th and its setting
// do. The Sun's day was drawn inside the cell, pushing its time right.
TEST_F(Change_Days, TheDayOfAnEventStandsOutLeftOfItsTimeInEveryRow) {
  Computer_On("America/Santiago", Chile_Sep1_2031_Noon);
  Type_Date(10, 7, 2031);
  const Cell_Sheet cells = Cells();
  ASSERT_EQ(Read_Cell(cells.at(5).at(2)).day, 9);
  ASSERT_EQ(Read_Cell(cells.at(10).at(2)).day, 0);
  ASSERT_EQ(Read_Cell(cells.at(17).at(2)).day, 9);
  ASSERT_EQ(Read_Cell(cells.at(19).at(2)).day, 0);
  Win().Invalidate();
  Win().Paint_Now();
  const Bitmap shown = Win().Surface();
  // The rightmost ink of a row's time, in window pixels.
  auto right_edge = [&](std::size_t row) {
    const RECT c = Cell_Data.at(row).at(2);
    int edge = -1;
    for (int y = c.Top; y < c.Bottom; ++y)
      for (int x = c.Left; x < c.Right; ++x)
        if (shown.Colour_At(25 + x - Main_First_Colm, Main_Data_Hot_Rect.Top + y) != RGB(255, 255, 255))
          edge = std::max(edge, x);
    return edge;
  };
  const int sunset = right_edge(10);
  ASSERT_GT(sunset, 0);
  for (std::size_t row : {5u, 6u, 8u, 17u, 19u})
    EXPECT_NEAR(right_edge(row), sunset, 1) << "row " << row << ": \"" << cells.at(row).at(2) << "\"";
}

// On the small screens a navigator may have, 1024 x 768 and 800 x 600,
// every cell of the Clocks, Main and Solar Bodies screens shows whole on
// the days the clocks change, where an event carries its day and zone
// ("6/ 23:21:20 Z-4", "13:44:56 Z+13.75"); the columns had no room for
// them.
class Change_Days_Small_Screen : public Change_Days, public ::testing::WithParamInterface<SIZE> {
 protected:
  void SetUp() override {
    screen_ = GetParam();
    Change_Days::SetUp();
  }
};

TEST_P(Change_Days_Small_Screen, EveryTimeOfAChangeDayShowsWhole) {
  ASSERT_EQ(Screen_Width, GetParam().cx);
  struct Day {
    const char* zone;
    std::int64_t now;
    int day, month, year;
  };
  for (const Day& d : {Day{"America/Santiago", Chile_Sep1_2031_Noon, 7, 9, 2031},
                       Day{"Pacific/Auckland", NZ_Apr1_2026_Noon, 5, 4, 2026},
                       Day{"Pacific/Chatham", Chatham_Sep20_2026_Noon, 27, 9, 2026}}) {
    SCOPED_TRACE(d.zone);
    Computer_On(d.zone, d.now);
    if (Current_Kind != "Splash") Screen(Screen_Main);
    Start_Recording_Cut_Drawn_Texts();
    Type_Date(d.day, d.month, d.year);
    Type_Date_Part(4, 1);
    Shown().CalcDates();
    const std::string place = std::string(d.zone).substr(std::string(d.zone).find('/') + 1);
    Grab("main_" + place + "_" + std::to_string(GetParam().cx));
    std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
    EXPECT_TRUE(cut.empty()) << mv::Describe(cut) << Describe(Cells());
    Screen(Screen_Clocks);
    Start_Recording_Cut_Drawn_Texts();
    Type_Date(d.day - 4, d.month, d.year);
    Shown().CalcDates();
    Grab("clocks_" + place + "_" + std::to_string(GetParam().cx));
    cut = Stop_Recording_Cut_Drawn_Texts();
    EXPECT_TRUE(cut.empty()) << mv::Describe(cut) << Describe(Cells());
    // The Sun by the hour through the change, from 01:00 on the day.
    Screen(Screen_Solar_Bodies);
    Body_Step_Unit = "Hour";
    Start_Recording_Cut_Drawn_Texts();
    Type_Date(d.day, d.month, d.year);
    Type_Date_Part(4, 1);
    Shown().CalcDates();
    Grab("solar_bodies_" + place + "_" + std::to_string(GetParam().cx));
    cut = Stop_Recording_Cut_Drawn_Texts();
    EXPECT_TRUE(cut.empty()) << mv::Describe(cut) << Describe(Cells());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Change_Days_Small_Screen, ::testing::Values(SIZE{1024, 768}, SIZE{800, 600}),
                         [](const ::testing::TestParamInfo<SIZE>& p) {
                           return std::to_string(p.param.cx) + "x" + std::to_string(p.param.cy);
                         });

}  // namespace
}  // namespace mv
