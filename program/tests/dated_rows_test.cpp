// Tables whose rows run over many dates (the Moon Phases year and its
// eclipses, the Solar Bodies steps) in the program as main() puts it
// together, with the computer on New Zealand time and the zone following
// it: each row takes the zone in force at it, and one in a zone other than
// the screen's own says which.
//
// New Zealand keeps summer time, 13 hours east, from 02:00 on the last
// Sunday of September to 03:00 on the first Sunday of April, and 12 hours
// east otherwise (New Zealand Daylight Time Order 2007). In 2027 the clocks
// go back at 03:00 on Sunday 4 April (14:00 UT on the 3rd) and forward at
// 02:00 on Sunday 26 September (14:00 UT on the 25th).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "core/calendar.h"
#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/eclipse_print.h"
#include "eclipses/eclipse_records.h"
#include "platform/application.h"
#include "platform/text_fit.h"
#include "program/tests/started_program.h"
#include "screens/control_date_field.h"
#include "screens/general_form.h"
#include "screens/screen_state.h"

namespace mv {
namespace {

class Dated_Rows : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_dated_rows");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
    // The computer on New Zealand time by its recurring rules, its clock
    // at 13 December 2026, 12:00 UT: summer time. The program's time is
    // put in that summer on the Main screen, as the navigator types it.
    new_zealand_.Set_Zone(TIME_ZONE_ID_DAYLIGHT, testing_support::Summer_Time_Zone(720, {9, 5, 2}, {4, 1, 3}));
    new_zealand_.Now = SYSTEMTIME{2026, 12, 0, 13, 12, 0, 0, 0};
    computer_.emplace(The_Computer, new_zealand_);
    User_Settings.AutoTZ = VB_TRUE;
    Get_Windows_Time_Zone();
    ASSERT_EQ(Current_Kind, "Splash");
    Type_Date(13, 12, 2026);
    ASSERT_EQ(TZ_Bias, 13 * 60);
  }
  void TearDown() override {
    End_The_Program();
    computer_.reset();
    Program_Fixture::TearDown();
  }

  cGeneralForm& Shown() { return *dynamic_cast<cGeneralForm*>(Current_Window); }
  // The Solar Bodies screen by `step` from a date and a whole hour typed
  // into its date field, which shows summer time there.
  void Solar_Bodies_From(const std::string& step, int day, int month, int year, int hour) {
    Screen(Screen_Solar_Bodies);
    ASSERT_EQ(Current_Kind, "Planets");
    Body_Step_Unit = step;
    Type_Date(day, month, year);
    Type_Date_Part(4, hour);
    Type_Date_Part(5, 0);
    ASSERT_EQ(Shown().MyDates().MyLMT_Text(), "Z+13");
  }
  // The cell of a row whose text begins with `start` (a phase's day), or
  // nothing.
  std::optional<std::string> Cell_Starting(std::size_t row, const std::string& start) {
    const Cell_Sheet cells = Shown().MyDataLabels();
    for (const std::string& c : cells.at(row))
      if (c.rfind(start, 0) == 0) return c;
    return std::nullopt;
  }

  testing_support::Fixed_Computer_Clock new_zealand_;
  std::optional<Seam_Binding<Computer_Clock>> computer_;
};

// The Moon Phases for 2027 seen in the New Zealand summer of 2026, headed
// Z+13. Phases (UT, python3-ephem 4.1.4, next_full_moon and its kin): full
// moons 22 January 12:17:18 and 19 June 00:44:15, first quarter 7
// September 18:31:13, new moons 6 April 23:51:05 and 30 September 02:36:00.
// In the zone in force at each: 23 January 01:17 (summer time, as the
// heading), 19 June 12:44, 8 September 06:31 and 7 April 11:51 (winter
// time, Z+12), 30 September 15:36 (summer time again).
TEST_F(Dated_Rows, MoonPhasesShowEachPhaseInTheZoneInForceAtIt) {
  Screen(Screen_Moon_Phases);
  ASSERT_EQ(Current_Kind, "Lunations");
  Start_Recording_Cut_Drawn_Texts();
  Type_Date_Part(2, 2027);
  ASSERT_EQ(Shown().MyDates().DateGet("Year"), 2027);
  auto phase = [&](std::size_t month, const std::string& text) {
    const std::optional<std::string> cell = Cell_Starting(month - 1, text.substr(0, text.find(' ') + 1));
    EXPECT_EQ(cell.value_or("none"), text + "    ") << "month " << month;
  };
  phase(1, "23/ 01:17");
  phase(6, "19/ 12:44 Z+12");
  phase(4, "7/ 11:51 Z+12");
  phase(9, "8/ 06:31 Z+12");
  phase(9, "30/ 15:36");
  Grab("moon_phases_new_zealand_2027");
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cut);

  // The total eclipse of the Sun of 2 August 2027: greatest eclipse at
  // 10:07:50 TD, 10:06:41 UT (NASA's five-millennium canon), 22:06:41 in New
  // Zealand's winter time. Its contacts and the printed title are in that
  // zone, and say so.
  const Eclipse_Data* total = nullptr;
  for (const Eclipse_Data& e : Eclipse_Records)
    if (Is_True(e.Is_Solar) && e.Date_Text == " of 2nd Aug '27") total = &e;
  ASSERT_NE(total, nullptr) << "no solar eclipse on 2nd August";
  EXPECT_EQ(total->Events[Event_Greatest].Text.substr(0, 4), "22:0") << total->Events[Event_Greatest].Text;
  Eclipse_Index = static_cast<std::int32_t>(total - Eclipse_Records.data());
  Draw_Eclipse_Panel();
  const std::string title = cPrint_Eclipses::Eclipse_Title();
  EXPECT_NE(title.find(" of 2nd Aug '27 @ 22:0"), std::string::npos) << title;
  EXPECT_EQ(title.substr(title.size() - 6), "  Z+12") << title;
}

// The Moon Phases year is taken as its fourth digit is typed, as every
// year is: the table went on showing 2026 until Return. January 2030's
// full moon falls at 15:54:15 UT on the 19th (python3-ephem 4.1.4,
// next_full_moon), 04:54 on the 20th in New Zealand's summer time.
TEST_F(Dated_Rows, MoonPhasesTakeTheYearAtItsFourthDigit) {
  Screen(Screen_Moon_Phases);
  ASSERT_EQ(Current_Kind, "Lunations");
  const RECT r = Main_HotSpot_Rects.at(2);  // the year
  const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  for (char c : std::string("2030")) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
  EXPECT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Cell_Starting(0, "20/ ").value_or("none"), "20/ 04:54    ");
  Win().Simulate_Key(VK_RETURN);
  EXPECT_EQ(Shown().MyDates().DateGet("Year"), 2030);
  EXPECT_EQ(Cell_Starting(0, "20/ ").value_or("none"), "20/ 04:54    ");
}

// The Sun on the Solar Bodies screen by month from 15 March 2027, 12:00
// in summer time (the heading's Z+13): the April to September rows are at
// 12:00 in winter time and say so. 15 April 2027, 12:00 NZST is 00:00 UT,
// when the apparent sidereal time at Greenwich is 202° 55'.9 (python3-
// ephem 4.1.4, Observer at 0° 0', date 2027/4/15 00:00, sidereal_time()).
TEST_F(Dated_Rows, SolarBodiesByMonthTakeTheZoneInForceOnEachDate) {
  constexpr std::size_t Date = 0, Time = 1, Aries = 14;
  Start_Recording_Cut_Drawn_Texts();
  Solar_Bodies_From("Month", 15, 3, 2027, 12);
  const Cell_Sheet cells = Shown().MyDataLabels();
  ASSERT_GE(cells.size(), 8u);
  EXPECT_EQ(cells[0][Time], "12:00");
  EXPECT_EQ(cells[1][Date], "15 Apr");
  EXPECT_EQ(cells[1][Time], "12:00 Z+12");
  EXPECT_EQ(cells[5][Time], "12:00 Z+12");
  EXPECT_EQ(cells[6][Time], "12:00 Z+12");  // 15 September, before the clocks go forward
  EXPECT_EQ(cells[7][Time], "");            // 15 October, summer time as the heading
  EXPECT_EQ(cells[1][Aries], "202° 55'.9") << "the row of 15 April is not 00:00 UT";
  Grab("solar_bodies_new_zealand_by_month");
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cut);
  // Printed, the title names the heading's zone, in which row 0's time
  // prints unnamed, and the rows in another name theirs.
  const std::vector<Drawn_Text> printed = Printed_Screen("solar_bodies_new_zealand_by_month");
  std::string all;
  bool titled = false, named = false;
  for (const Drawn_Text& d : printed) {
    all += "[" + d.Text + "] ";
    titled = titled || d.Text == "Sun's Lower Limb  Z+13";
    named = named || (d.Text == "12:00 Z+12" && !d.Cut);
  }
  EXPECT_TRUE(titled) << all;
  EXPECT_TRUE(named) << all;
}

// By the hour through the end of summer time on 4 April 2027, from 01:00
// (Z+13): the clocks read 02:00 and, an hour later, 02:00 again in winter
// time, then 03:00.
TEST_F(Dated_Rows, SolarBodiesByTheHourThroughTheEndOfSummerTime) {
  constexpr std::size_t Time = 1;
  Solar_Bodies_From("Hour", 4, 4, 2027, 1);
  const Cell_Sheet cells = Shown().MyDataLabels();
  ASSERT_GE(cells.size(), 4u);
  EXPECT_EQ(cells[0][Time], "01:00");
  EXPECT_EQ(cells[1][Time], "02:00");
  EXPECT_EQ(cells[2][Time], "02:00 Z+12");
  EXPECT_EQ(cells[3][Time], "03:00 Z+12");
  Grab("solar_bodies_new_zealand_end_of_summer_time");
}

// By the day from 26 September 2026, 02:30 in winter time (Z+12): the
// clocks go forward from 02:00 to 03:00 on the 27th, so 02:30 never comes
// that day; its row stands for the same minutes after the change, 03:30
// summer time (14:30 UT on the 26th), and reads so, naming its zone, as
// the 28th's row, 02:30 summer time, does. The 27th's row read "02:30"
// for the instant 03:30. Aries (the apparent sidereal time at Greenwich,
// IAU 1982 with the nutation's main terms, python3): 221° 55'.6 at 14:30
// UT on the 25th, 222° 54'.7 on the 26th, 208° 51'.4 at 13:30 UT on the
// 27th.
TEST_F(Dated_Rows, SolarBodiesByTheDayThroughTheHourTheClocksSkip) {
  constexpr std::size_t Date = 0, Time = 1, Aries = 14;
  Screen(Screen_Solar_Bodies);
  ASSERT_EQ(Current_Kind, "Planets");
  Body_Step_Unit = "Day";
  Start_Recording_Cut_Drawn_Texts();
  Type_Date(26, 9, 2026);
  Type_Date_Part(4, 2);
  Type_Date_Part(5, 30);
  ASSERT_EQ(Shown().MyDates().MyLMT_Text(), "Z+12");
  const Cell_Sheet cells = Shown().MyDataLabels();
  ASSERT_GE(cells.size(), 4u);
  EXPECT_EQ(cells[0][Time], "02:30");
  EXPECT_EQ(cells[1][Date], "27");
  EXPECT_EQ(cells[1][Time], "03:30 Z+13");
  EXPECT_EQ(cells[2][Time], "02:30 Z+13");
  EXPECT_EQ(cells[0][Aries], "221° 55'.6");
  EXPECT_EQ(cells[1][Aries], "222° 54'.7") << "the row of the 27th is not 14:30 UT on the 26th";
  EXPECT_EQ(cells[2][Aries], "208° 51'.4");
  Grab("solar_bodies_new_zealand_skipped_hour");
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cut);
}

}  // namespace
}  // namespace mv
