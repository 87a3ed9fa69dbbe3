// The screens inside the program's main window, started as a new user
// starts it (default settings, the Main screen first), then the Solar
// Bodies and AltAz screens chosen from the Screen menu. Each screen's
// window is saved among the test artefacts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/tables/column_helpers.h"
#include "app/editor/editor.h"
#include "app/shell/first_use.h"
#include "app/shell/main_window.h"
#include "app/shell/shell.h"
#include "app/tables/subclass.h"
#include "app/tables/table_layout.h"
#include "app/shell/tests/program_fixture.h"
#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "core/positions.h"
#include "core/text_trim.h"
#include "core/tests/failing_theory.h"
#include "core/theories.h"
#include "core/time_zone.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "screens/control_date_field.h"
#include "screens/general_form.h"
#include "screens/print_job.h"
#include "screens/screen_state.h"
#include "screens/star_sheet.h"
#include "screens/tests/no_eclipses.h"
#include "screens/tests/test_printer.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

class Program : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_screens_program");
    Use_Environment();
    First_Use_Active = false;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Install_General_Screens();
    Alt_Above_10_Only = VB_FALSE;
  }
  void TearDown() override {
    Alt_Above_10_Only = VB_TRUE;
    Program_Fixture::TearDown();
  }
  void Grab(Window& win, const std::string& name) {
    win.Invalidate();
    win.Paint_Now();
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
      fs::create_directories(dir);
      EXPECT_TRUE(win.Grab_Png(std::string(dir) + "/" + name + ".png"));
    }
  }
  // The main window started with its screens' date fields edited in place,
  // as in the program.
  static void Start_Program(Main_Window& w) {
    w.Start();
  }
  static void Click(Window& win, const RECT& r, int button = MK_LEFT) {
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    win.Simulate_Mouse(Window::Mouse_Kind::Down, x, y, button);
    win.Simulate_Mouse(Window::Mouse_Kind::Up, x, y, button);
  }
  static void Type(Window& win, const std::string& keys) {
    for (char c : keys) win.Simulate_Key(0, 0, static_cast<unsigned char>(c));
  }
  General_Screen_Maker general_screens_;
  Seam_Binding<Screen_Maker> general_binding_{General_Form_Maker, general_screens_};
  test::No_Eclipses no_eclipses_;
  Seam_Binding<Lunations_Page> eclipse_page_{Eclipse_Page, no_eclipses_};
};

TEST_F(Program, MainThenSolarBodiesAndAltAzShowTheirTables) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Current_Kind, "Splash");
  auto d = main->MyDataLabels();
  ASSERT_EQ(d.size(), 21u);
  EXPECT_EQ(d[1][1], "Position");
  EXPECT_EQ(d[8][1], "Sunrise");
  EXPECT_FALSE(d[8][5].empty());  // GHA of Aries
  Grab(win, "program_main");

  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  auto* bodies = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(bodies, nullptr);
  EXPECT_EQ(Current_Kind, "Planets");
  EXPECT_EQ(bodies->MyDataLabels().size(), 25u);
  Grab(win, "program_solar_bodies");

  ASSERT_TRUE(screen->Sub->Click(Screen_AltAz));
  auto* altaz = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(altaz, nullptr);
  EXPECT_EQ(Current_Kind, "AltAz");
  EXPECT_EQ(altaz->MyDataLabels().size(), 7u);
  Grab(win, "program_altaz");

  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  EXPECT_EQ(Current_Window, main);
  ASSERT_TRUE(win.Close());
}

// The Main screen's Moon picture as the sky shows it. The program starts at
// 13 December 2026 12h UT (the pinned clock), 4.5 days after the new Moon of
// 9 December 2026 (00:52 UT, published lunar phase tables): a waxing
// crescent, lit on the right (west) and dark on the left.
TEST_F(Program, MainMoonPictureIsLitOnTheRightWhileWaxing) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(main, nullptr);
  const auto d = main->MyDataLabels();
  const double age = std::atof(d[18][5].c_str()), percent = std::atof(d[20][5].c_str());
  EXPECT_NEAR(age, 4.5, 1.0) << d[18][5];
  EXPECT_GT(percent, 12.5) << d[20][5];
  EXPECT_LT(percent, 37.5) << d[20][5];
  Grab(win, "program_main_waxing_moon");
  // The picture: 50 pixels square, 50 to the right of the left edge of the
  // cell in row 15, column 4, on the window as the table is shown.
  const RECT cell = main->MyLabelsRect()[15][4];
  const int left = cell.Left + 50 + 25 - Main_First_Colm;
  const int top = cell.Top + Main_Data_Hot_Rect.Top - Main_Top_Row * main->Row_Height();
  const Bitmap shot = win.Surface();
  const COLORREF background = shot.Colour_At(left + 1, top + 1);  // outside the disc
  auto lit_in = [&](int x0, int x1) {
    int n = 0;
    for (int y = top + 17; y < top + 33; ++y)
      for (int x = x0; x < x1; ++x) n += shot.Colour_At(x, y) == background;
    return n;
  };
  const int lit_left = lit_in(left + 3, left + 12), lit_right = lit_in(left + 38, left + 47);
  EXPECT_EQ(lit_left, 0);
  EXPECT_GT(lit_right, 16 * 9 / 2);
  ASSERT_TRUE(win.Close());
}

// The colons of the Main screen's time are part of every repaint. Reset
// Time redraws the field on the shared canvas after a table left its text
// colour white; the colons were drawn white on white ("22 45 11").
TEST_F(Program, MainTimeKeepsItsColonsAfterResetTime) {
  Main_Window w;
  Start_Program(w);
  Window& win = w.Platform_Window();
  Menu& bar = win.Menu_Bar();
  int reset = -1;
  for (int i = 0; i < bar.Count(); ++i)
    if (bar.Item(i).Caption == "    Reset &Time    ") reset = i;
  ASSERT_GE(reset, 0);
  auto dark_between = [&](const RECT& a, const RECT& b) {
    win.Invalidate();
    win.Paint_Now();
    const Bitmap shot = win.Surface();
    int n = 0;
    for (int y = a.Top; y < a.Bottom; ++y)
      for (int x = a.Right - 1; x <= b.Left; ++x) {
        const COLORREF c = shot.Colour_At(x, y);
        n += Get_R(c) + Get_G(c) + Get_B(c) < 300;
      }
    return n;
  };
  ASSERT_GT(Main_HotSpot_Rects.size(), 6u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_GT(dark_between(Main_HotSpot_Rects[4], Main_HotSpot_Rects[5]), 2);
    EXPECT_GT(dark_between(Main_HotSpot_Rects[5], Main_HotSpot_Rects[6]), 2);
    EXPECT_TRUE(bar.Click(reset));
  }
  Grab(win, "program_main_after_reset_time");
  ASSERT_TRUE(win.Close());
}

// The Main screen's date typed as a user types it: a day, Tab to the month,
// the month. A day the month typed lacks is refused with the warning, the
// date as it was: 31 with February typed after it is never "31 February"
// computed as 3 March, nor a 28th nobody typed. Stepping the year of 29
// February 2028 with "+" gives 28 February 2029.
TEST_F(Program, MainDateNeverShowsADayItsMonthLacks) {
  Main_Window w;
  Start_Program(w);
  Window& win = w.Platform_Window();
  auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(main, nullptr);
  ASSERT_GT(Main_HotSpot_Rects.size(), 2u);
  auto click = [&](int spot) { Click(win, Main_HotSpot_Rects[static_cast<std::size_t>(spot)]); };
  auto type = [&](const std::string& keys) { Type(win, keys); };
  const Date_Field& date = main->MyDates();
  const std::int32_t day = date.DateGet("Day"), month = date.DateGet("Month"), year = date.DateGet("Year");
  const double now = Now_JD;
  const int beeps = App::Beeps_Sounded();
  click(0);  // the day
  type("31");
  win.Simulate_Key(VK_TAB);
  type("2");
  win.Simulate_Key(VK_RETURN);
  EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
  EXPECT_EQ(date.DateGet("Day"), day);
  EXPECT_EQ(date.DateGet("Month"), month);
  EXPECT_EQ(date.DateGet("Year"), year);
  EXPECT_EQ(Now_JD, now);
  click(0);
  type("28");
  win.Simulate_Key(VK_TAB);
  type("2");
  win.Simulate_Key(VK_RETURN);
  EXPECT_EQ(date.DateGet("Month"), 2);
  EXPECT_EQ(date.DateGet("Day"), 28);
  EXPECT_EQ(date.DateGet("Year"), 2026);
  // The day the screen computes for is the one shown.
  SYSTEMTIME shown{};
  J2000_To_Date(Now_JD + TZ_Bias / 1440.0, shown, false);
  EXPECT_EQ(shown.wMonth, 2);
  EXPECT_EQ(shown.wDay, 28);
  Grab(win, "program_main_28_february");

  click(2);  // the year
  type("2028");
  click(0);
  type("29");
  EXPECT_EQ(date.DateGet("Day"), 29);
  click(2);
  type("+");
  EXPECT_EQ(date.DateGet("Year"), 2029);
  EXPECT_EQ(date.DateGet("Month"), 2);
  EXPECT_EQ(date.DateGet("Day"), 28);
  ASSERT_TRUE(win.Close());
}

// Each screen keeps what the user chose on it. The AltAz order chosen from
// the pop-up menu survives leaving the screen and a new time (the table is
// recomputed); "Restore Order" gives the list's own order back. A year
// chosen on the Moon Phases screen is that screen's: the other screens keep
// the program's date, and the Moon Phases keep the year until the program's
// time is changed elsewhere.
TEST_F(Program, ScreensKeepTheUsersChoices) {
  Main_Window w;
  Start_Program(w);
  Window& win = w.Platform_Window();
  auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(main, nullptr);
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  auto click = [&](const RECT& r, int button = MK_LEFT) { Click(win, r, button); };
  auto type = [&](const std::string& keys) { Type(win, keys); };
  auto choose = [](const std::string& caption) {
    Set_Popup_Menu_Hook([caption](const Menu& m) {
      for (int i = 0; i < m.Count(); ++i)
        if (m.Item(i).Caption == caption) return i;
      return -1;
    });
  };

  // AltAz: names sorted descending from the Name heading's pop-up menu.
  ASSERT_TRUE(screen->Sub->Click(Screen_AltAz));
  auto* altaz = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(altaz, nullptr);
  auto names = [&] {
    std::vector<std::string> v;
    for (const auto& row : altaz->MyDataLabels()) v.push_back(row[2]);
    return v;
  };
  const std::vector<std::string> own_order = names();
  ASSERT_GT(own_order.size(), 5u);
  int name_position = -1;
  for (std::size_t k = 0; k < altaz->MyColmPtr().size(); ++k)
    if (altaz->MyColmPtr()[k] == 2) name_position = static_cast<int>(k);
  ASSERT_GE(name_position, 0);
  ASSERT_GT(Main_Heading_Hot_Rects.size(), static_cast<std::size_t>(name_position));
  choose("Sort Descending");
  click(Main_Heading_Hot_Rects[static_cast<std::size_t>(name_position)], MK_RIGHT);
  std::vector<std::string> sorted = own_order;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  ASSERT_EQ(names(), sorted);

  // To the Main screen, an hour later there, and back.
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  click(Main_HotSpot_Rects[4]);  // the hour
  type("+");
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_TRUE(screen->Sub->Click(Screen_AltAz));
  EXPECT_EQ(names(), sorted);
  choose("Restore Order");
  click(Main_Heading_Hot_Rects[static_cast<std::size_t>(name_position)], MK_RIGHT);
  EXPECT_NE(names(), sorted);
  Set_Popup_Menu_Hook({});

  // Moon Phases: the year typed there is the screen's own.
  const double now = Now_JD;
  ASSERT_TRUE(screen->Sub->Click(Screen_Moon_Phases));
  auto* moons = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(moons, nullptr);
  EXPECT_EQ(moons->MyDates().DateGet("Year"), 2026);
  click(Main_HotSpot_Rects[2]);  // the year
  type("2030");
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_EQ(moons->MyDates().DateGet("Year"), 2030);
  EXPECT_EQ(Now_JD, now);
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  EXPECT_EQ(main->MyDates().DateGet("Year"), 2026);
  ASSERT_TRUE(screen->Sub->Click(Screen_AltAz));
  EXPECT_EQ(altaz->MyDates().DateGet("Year"), 2026);
  ASSERT_TRUE(screen->Sub->Click(Screen_Moon_Phases));
  EXPECT_EQ(moons->MyDates().DateGet("Year"), 2030);
  Grab(win, "program_moon_phases_2030");

  // A new time on the Main screen: the Moon Phases follow it.
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  click(Main_HotSpot_Rects[2]);
  type("2027");
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_TRUE(screen->Sub->Click(Screen_Moon_Phases));
  EXPECT_EQ(moons->MyDates().DateGet("Year"), 2027);
  ASSERT_TRUE(win.Close());
}

// File > Print on the Solar Bodies and AltAz screens writes PDF files, kept
// as artefacts to look at: the widest left-aligned texts print whole (the
// width rule itself is pinned in the table printer's tests), and a page in
// black and white is a small one-bit picture.
TEST_F(Program, PrintedTablesKeepTheirWidestTextsWhole) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  const std::string out = dir && *dir ? dir : (root_ / "out").string();
  fs::create_directories(out);
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  std::string pdf;
  Set_Print_Dialog_Hook([&pdf](Print_Dialog_Request& r) {
    r.Printer.Device_Name = Pdf_Printer_Name;
    r.Printer.Output_File = pdf;
    return true;
  });
  std::vector<Message_Box_Request> boxes;
  Set_Message_Box_Hook([&boxes](const Message_Box_Request& r) {
    boxes.push_back(r);
    return IDOK;
  });
  Table_Print_Command command;
  Seam_Binding<Table_Printing> printing(Table_Printer, command);
  test::Test_Printer printer;
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  Menu_Item* file = win.Menu_Bar().Find("    &File    ");
  ASSERT_TRUE(screen && screen->Sub && file && file->Sub);
  for (auto [item, name] : {std::pair{Screen_Solar_Bodies, "printed_solar_bodies"},
                            std::pair{Screen_AltAz, "printed_altaz"}}) {
    ASSERT_TRUE(screen->Sub->Click(item));
    pdf = out + "/" + name + ".pdf";
    fs::remove(pdf);
    ASSERT_TRUE(file->Sub->Click(9)) << name;
    EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
    ASSERT_TRUE(fs::exists(pdf)) << name;
    // A printed page stays small: one bit a dot for a table in black.
    EXPECT_LE(fs::file_size(pdf), 1000000u) << name;
  }
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
  ASSERT_TRUE(win.Close());
}

// A theory failing inside a menu command stops that command only: the
// failure is reported in a message box and the program goes on, with its
// settings as they were, and shows the screen once the theory works again.
TEST_F(Program, ATheoryFailingInACommandIsReportedAndTheProgramGoesOn) {
  std::vector<Message_Box_Request> shown;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) {
    shown.push_back(r);
    return IDOK;
  });
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  // Solar Bodies once, then back to Main; the table is to show Mars (as the
  // Options dialog's Body tab sets it) when the screen is chosen again.
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  const auto settings = Encode_User_Dat(User_Settings, TZ_Bias);
  const std::int32_t saved_body = Body_Table_Body;
  Body_Table_Body = Body_Mars;
  Update_Other_Windows("Options");
  Replace_Planet_Theory(Body_Mars, std::make_unique<testing::Failing_Theory>(-3));
  shown.clear();
  EXPECT_NO_THROW(screen->Sub->Click(Screen_Solar_Bodies));
  App::Do_Events();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].Text.find("failed with status -3"), std::string::npos) << shown[0].Text;
  EXPECT_EQ(Encode_User_Dat(User_Settings, TZ_Bias), settings);

  // The user tries again once the theory works.
  Replace_Planet_Theory(Body_Mars, nullptr);
  shown.clear();
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  App::Do_Events();
  EXPECT_TRUE(shown.empty());
  auto* bodies = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(bodies, nullptr);
  EXPECT_EQ(Current_Kind, "Planets");
  EXPECT_FALSE(bodies->MyDataLabels().empty());
  Grab(win, "program_after_failed_command");
  Body_Table_Body = saved_body;
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  ASSERT_TRUE(win.Close());
}

// The calendar shows the years 9999 BC to AD 9999, and no table or field
// shows a date beyond them. Solar Bodies stepped by years from 31 December
// 9990 shows the years to 9999 and "-" after them (not 10000 labelled
// '00). 31 December 9999 in the Julian calendar is 13 March 10000 in the
// Gregorian: from there the date menu does not offer the Gregorian
// calendar, and choosing it changes nothing.
TEST_F(Program, NoDateShownPastTheYear9999) {
  Main_Window w;
  Start_Program(w);
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  const std::string saved_step = Body_Step_Unit;
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  auto* bodies = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(bodies, nullptr);
  Body_Step_Unit = "Year";  // as the Options dialog's Solar Bodies page sets it
  auto click = [&](int spot) { Click(win, Main_HotSpot_Rects[static_cast<std::size_t>(spot)]); };
  click(2);  // the year
  Type(win, "9990");
  click(0);  // the day
  Type(win, "31");
  win.Simulate_Key(VK_TAB);
  Type(win, "12");
  win.Simulate_Key(VK_RETURN);
  Edit_End();
  ASSERT_EQ(bodies->MyDates().DateGet("Year"), 9990);
  auto rows = bodies->MyDataLabels();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[5][0].find("'95"), std::string::npos) << rows[5][0];
  EXPECT_EQ(Trim(rows[9][0]), "9999");
  EXPECT_FALSE(rows[9][4].empty());
  for (std::size_t r = 10; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r][0], "-") << r;
    EXPECT_TRUE(rows[r][4].empty()) << r;
  }
  Grab(win, "program_solar_bodies_to_9999");

  // The Julian calendar, then 31 December 9999 in it.
  std::vector<std::string> captions;
  std::vector<bool> enabled;
  int choose = 0;
  Set_Popup_Menu_Hook([&](const Menu& m) {
    captions.clear();
    enabled.clear();
    for (int i = 0; i < m.Count(); ++i) {
      captions.push_back(m.Item(i).Caption);
      enabled.push_back(m.Item(i).Enabled);
    }
    return choose;
  });
  click(7);  // the zone label: the date menu
  ASSERT_FALSE(captions.empty());
  ASSERT_EQ(captions[0], "Use Julian Calendar");
  ASSERT_TRUE(bodies->JulDates());
  click(2);
  Type(win, "9999");
  win.Simulate_Key(VK_RETURN);
  Edit_End();
  click(0);
  Type(win, "31");
  win.Simulate_Key(VK_TAB);
  Type(win, "12");
  win.Simulate_Key(VK_RETURN);
  Edit_End();
  ASSERT_EQ(bodies->MyDates().DateGet("Year"), 9999);
  ASSERT_EQ(bodies->MyDates().DateGet("Month"), 12);
  ASSERT_EQ(bodies->MyDates().DateGet("Day"), 31);
  rows = bodies->MyDataLabels();
  EXPECT_NE(rows[0][0].find("'99"), std::string::npos) << rows[0][0];
  EXPECT_EQ(rows[1][0], "-");

  // The Gregorian calendar is not offered, and taken all the same it
  // changes nothing.
  click(7);
  ASSERT_EQ(captions[0], "Use Gregorian Calendar");
  EXPECT_FALSE(enabled[0]);
  EXPECT_TRUE(bodies->JulDates());
  EXPECT_EQ(bodies->MyDates().DateGet("Year"), 9999);
  EXPECT_EQ(bodies->MyDates().DateGet("Day"), 31);
  Set_Popup_Menu_Hook({});
  Grab(win, "program_solar_bodies_julian_9999");

  Body_Step_Unit = saved_step;
  Julian_Calendar = VB_FALSE;
  ASSERT_TRUE(win.Close());
}

}  // namespace
}  // namespace mv
