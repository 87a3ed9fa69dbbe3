// The Almanac window run headless: opening on 0h of the day, scroll bars at
// the first size, paging, the wheel, Ctrl+End, centring in a wide window,
// the calendar pop-up, the date field's edit, the print range and closing
// and reopening.
#include <gtest/gtest.h>

#include <cstdlib>

#include "almanac/almanac_layout.h"
#include "almanac/almanac_window.h"
#include "almanac/tests/almanac_fixture.h"
#include "app/editor/editor.h"
#include "app/shell/shell.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/text_fit.h"
#include "screens/print_job.h"

namespace mv {
namespace {

using test::Ink;

class Almanac_Window_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Ensure_Drawing_Objects();
    Julian_Calendar = VB_FALSE;
    Almanac_HScroll = {};
    Almanac_VScroll = {};
    // 13 December 2026, 14:30 UT.
    Now_JD = test::Day_Of(2026, 12, 13) + 14.5 / 24;
    Open_Almanac_Window();
    w = Almanac_Window();
    ASSERT_NE(w, nullptr);
    w->Platform_Window().Paint_Now();
  }
  void TearDown() override {
    Set_Popup_Menu_Hook({});
    Edit_Text.clear();
    Edit_End();
    Release_Almanac_Window();
  }
  Bitmap Screen() { return w->Platform_Window().Surface(); }
  void Click(int x, int y) {
    w->Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y);
    w->Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y);
  }
  fAlmanac* w = nullptr;
};

TEST_F(Almanac_Window_Test, Opens_At_0h_With_Both_Scroll_Bars) {
  EXPECT_DOUBLE_EQ(w->MyJD(), test::Day_Of(2026, 12, 13));
  EXPECT_EQ(w->Platform_Window().Caption(), "Almanac");
  // 792 x 569 less the two scroll bars.
  EXPECT_LE(w->Platform_Window().Client_Width(), 792);
  EXPECT_EQ(Almanac_HScroll.PerPage, w->Platform_Window().Client_Width());
  EXPECT_TRUE(Is_True(Almanac_HScroll.Visible));
  EXPECT_TRUE(Is_True(Almanac_VScroll.Visible));
  EXPECT_EQ(Almanac_VScroll.Total, 1413);
  EXPECT_EQ(Almanac_HScroll.Total, 1575);
  ASSERT_NE(w->Page(), nullptr);
  EXPECT_EQ(w->Page()->MyAriesCol().size(), 73u);
  // The page stands right of the strip, below the band: "ARIES" in its
  // heading cell, the hours in the strip, the buttons in the corner.
  const Bitmap s = Screen();
  EXPECT_GT(Ink(s, RECT{55, 46, 105, 59}), 20);
  EXPECT_GT(Ink(s, RECT{24, 94, 40, 107}), 5);
  EXPECT_EQ(s.Colour_At(5, 5), Get_Sys_Colour(COLOR_BTNFACE));
  EXPECT_GT(Ink(w->Band_Bitmap(), w->Date_Zone()), 20);  // the date field
  s.Save_Png(test::Almanac_Artefacts() + "/almanac_window_2026-12-13.png");

  // The pointer on a button lights it; leaving it puts it back.
  Window& win = w->Platform_Window();
  App::Do_Events();
  ASSERT_TRUE(win.Is_Active());
  {
    win.Simulate_Mouse(Window::Mouse_Kind::Move, 20, 5, 0);
    EXPECT_EQ(Screen().Colour_At(3, 3), Get_Sys_Colour(COLOR_HIGHLIGHT));
    win.Simulate_Mouse(Window::Mouse_Kind::Move, 300, 300, 0);
    win.Paint_Now();
    EXPECT_EQ(Screen().Colour_At(3, 3), Get_Sys_Colour(COLOR_BTNFACE));
  }
}

// The almanac page and its window: no caption or value is cut at its box
// (the star list's names among them); the window is kept as a picture.
TEST_F(Almanac_Window_Test, Every_Caption_Shows_Whole) {
  Start_Recording_Cut_Drawn_Texts();
  w->Platform_Window().Invalidate();
  w->Platform_Window().Paint_Now();
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  auto cut = Cut_Texts_Of_Shown_Windows(dir && *dir ? std::string(dir) + "/almanac_window_" : std::string());
  auto drawn = Stop_Recording_Cut_Drawn_Texts();
  cut.insert(cut.end(), drawn.begin(), drawn.end());
  EXPECT_TRUE(cut.empty()) << Describe(cut);
}

TEST_F(Almanac_Window_Test, Keys_And_Wheel_Scroll_Within_The_Page) {
  Window& win = w->Platform_Window();
  const int page = Almanac_VScroll.PerPage, width = Almanac_HScroll.PerPage;
  EXPECT_EQ(page, win.Client_Height());
  win.Simulate_Key(VK_PRIOR);
  EXPECT_EQ(Almanac_VScroll.Value, 0);
  win.Simulate_Key(VK_NEXT);
  EXPECT_EQ(Almanac_VScroll.Value, page);
  win.Simulate_Key(VK_NEXT);
  EXPECT_EQ(Almanac_VScroll.Value, 1413 - page + 1);  // the bar's highest position
  win.Simulate_Key(VK_HOME, CTRL_MASK);
  EXPECT_EQ(Almanac_VScroll.Value, 0);
  win.Simulate_Wheel(300, 300, -120);
  EXPECT_EQ(Almanac_VScroll.Value, 45);
  win.Simulate_Key(VK_DOWN);
  EXPECT_EQ(Almanac_VScroll.Value, 53);
  win.Simulate_Key(VK_RIGHT);
  EXPECT_EQ(Almanac_HScroll.Value, 8);

  // Ctrl+End shows the bottom-right corner: "Age/ Vis" of the daily block.
  win.Simulate_Key(VK_END, CTRL_MASK);
  EXPECT_EQ(Almanac_VScroll.Value, 1413 - page);
  EXPECT_EQ(Almanac_HScroll.Value, 1575 - width);
  win.Paint_Now();
  const Bitmap s = Screen();
  const int H = Almanac_HScroll.Value, V = Almanac_VScroll.Value;
  EXPECT_GT(Ink(s, RECT{1475 - H, 1272 + 30 - V, 1525 - H, 1285 + 30 - V}), 10);
  EXPECT_GT(Ink(s, RECT{1524 - H, 300, 1527 - H, 400}), 90);  // the right border
  // The buttons stay in the corner and still answer.
  EXPECT_EQ(s.Colour_At(5, 5), Get_Sys_Colour(COLOR_BTNFACE));
  EXPECT_EQ(s.Colour_At(50, 5), Get_Sys_Colour(COLOR_BTNFACE));
  s.Save_Png(test::Almanac_Artefacts() + "/almanac_window_corner.png");
  Click(50, 5);  // Exit
  EXPECT_FALSE(w->Loaded());
}

TEST_F(Almanac_Window_Test, A_Wide_Window_Centres_The_Page) {
  Window& win = w->Platform_Window();
  win.Set_Client_Size(1700, 1450);
  win.Paint_Now();
  ASSERT_GT(win.Client_Width(), 1542);  // the frame gives the scroll bars' room back
  EXPECT_FALSE(Is_True(Almanac_HScroll.Visible));
  EXPECT_FALSE(Is_True(Almanac_VScroll.Visible));
  const int d = (win.Client_Width() - 1525) / 2;
  const Bitmap s = Screen();
  EXPECT_EQ(Ink(s, RECT{0, 40, d - 1, 1300}), 0);      // white margin
  EXPECT_GT(Ink(s, RECT{d, 100, d + 1, 1300}), 1000);  // the line at the strip's edge
  EXPECT_GT(Ink(s, RECT{d + 24, 94, d + 40, 107}), 5);  // hours moved with the strip
  EXPECT_GT(Ink(s, RECT{d + 55, 46, d + 105, 59}), 20);  // ARIES moved with the page
}

TEST_F(Almanac_Window_Test, Calendar_Menu_Switches_Calendars_On_The_Same_Days) {
  const double jd = w->MyJD();
  const RECT z = w->Calendar_Zone();
  ASSERT_FALSE(Is_Rect_Empty(z));
  std::vector<std::string> captions;
  bool enabled = false;
  Set_Popup_Menu_Hook([&](const Menu& m) {
    captions.clear();
    for (int i = 0; i < m.Count(); ++i) captions.push_back(m.Item(i).Caption);
    enabled = m.Item(0).Enabled;
    return 0;
  });
  Click((z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2);
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_EQ(captions[0], "Use Julian Calendar");
  EXPECT_EQ(captions[2], "BC");
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(w->Julian_Dates());
  EXPECT_DOUBLE_EQ(w->MyJD(), jd);
  EXPECT_TRUE(w->Dates()->JulDates);
  EXPECT_EQ(w->Dates()->DateGet("Day"), 30);  // 13 December 2026 is 30 November (Julian)

  // Before the reform the calendar item is greyed; before the year 1 the
  // era item reads "AD".
  double early = test::Day_Of(1500, 3, 1);
  w->Dates()->MyTime(early);
  w->Dates()->DateChange(early);
  Set_Popup_Menu_Hook([&](const Menu& m) {
    captions.clear();
    for (int i = 0; i < m.Count(); ++i) captions.push_back(m.Item(i).Caption);
    enabled = m.Item(0).Enabled;
    return -1;
  });
  Click((z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(captions[2], "BC");
  double bc = -730200.5;
  w->Dates()->DateChange(bc);
  Click((z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2);
  EXPECT_EQ(captions[2], "AD");
}

// With the program's Julian flag set, the window loads in the Julian
// calendar on the same day: the page still starts at 0h UT of "now".
TEST_F(Almanac_Window_Test, Loads_In_The_Julian_Calendar_On_The_Same_Day) {
  w->Unload();
  Julian_Calendar = VB_TRUE;
  Open_Almanac_Window();
  Julian_Calendar = VB_FALSE;
  EXPECT_TRUE(w->Julian_Dates());
  EXPECT_DOUBLE_EQ(w->MyJD(), test::Day_Of(2026, 12, 13));
  EXPECT_EQ(w->Dates()->DateGet("Day"), 30);  // 30 November, Julian
  EXPECT_EQ(w->Page()->MyAriesCol(), test::Page_Of(test::Day_Of(2026, 12, 13)).MyAriesCol());
}

TEST_F(Almanac_Window_Test, Date_Edit_Tab_And_Esc) {
  const double jd = w->MyJD();
  const RECT day = w->Dates()->MyDayLabel();
  Click((day.Left + day.Right) / 2, (day.Top + day.Bottom) / 2);
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Req.Field, "Day");
  Window& win = w->Platform_Window();
  win.Simulate_Key(VK_TAB);
  EXPECT_EQ(Edit_Req.Field, "Month");
  win.Simulate_Key(VK_TAB);
  EXPECT_EQ(Edit_Req.Field, "Year");
  win.Simulate_Key(VK_TAB);  // no part after the year: the edit stays
  EXPECT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Req.Field, "Year");
  win.Simulate_Key('1', 0, '1');
  win.Simulate_Key(VK_ESCAPE);
  EXPECT_FALSE(Is_True(Edit_Active));
  EXPECT_DOUBLE_EQ(w->MyJD(), jd);

  // A day typed and committed moves the page to 0h of that day.
  Click((day.Left + day.Right) / 2, (day.Top + day.Bottom) / 2);
  ASSERT_TRUE(Is_True(Edit_Active));
  win.Simulate_Key('2', 0, '2');
  win.Simulate_Key('0', 0, '0');
  win.Simulate_Key(VK_RETURN, 0, 13);
  Edit_End();
  EXPECT_DOUBLE_EQ(w->MyJD(), test::Day_Of(2026, 12, 20));
}

TEST_F(Almanac_Window_Test, Print_Range_And_Reopening) {
  Print_From_Page = 2;
  Print_To_Page = 3;
  EXPECT_DOUBLE_EQ(w->StartJD(), w->MyJD() + 3);
  EXPECT_EQ(w->Pages_To_Print(), 2);
  Print_From_Page = Print_To_Page = 1;
  EXPECT_DOUBLE_EQ(w->StartJD(), w->MyJD());
  EXPECT_EQ(w->Pages_To_Print(), 1);

  // Closing with an edit open drops it; reopening shows the same day.
  double later = test::Day_Of(2027, 1, 5) + 0.3;
  w->Dates()->MyTime(later);
  later = w->Dates()->My_JD();
  w->Dates()->DateChange(later);
  const RECT day = w->Dates()->MyDayLabel();
  Click((day.Left + day.Right) / 2, (day.Top + day.Bottom) / 2);
  w->Platform_Window().Simulate_Key('1', 0, '1');  // incomplete: a second digit may follow
  w->Unload();
  EXPECT_FALSE(Is_True(Edit_Active));
  Now_JD = 0;
  Open_Almanac_Window();
  EXPECT_EQ(Almanac_Window(), w);
  EXPECT_DOUBLE_EQ(w->MyJD(), test::Day_Of(2027, 1, 5));
}

TEST_F(Almanac_Window_Test, Opening_From_The_Main_Window_Loads_It_And_Exit_Unloads_It) {
  Release_Almanac_Window();
  Open_Almanac_Over(nullptr);
  ASSERT_NE(Almanac_Window(), nullptr);
  EXPECT_TRUE(Almanac_Window()->Loaded());
  Unload_Almanac_Window();
  EXPECT_FALSE(Almanac_Window()->Loaded());
  w = Almanac_Window();
}

// The calendar shows no year after 9999: its last page is 29 to 31
// December 9999. A later day typed starts that page, printing stops there,
// and 29 December 9999 of the Julian calendar (11 March 10000 of the
// Gregorian) does not offer the Gregorian calendar.
TEST_F(Almanac_Window_Test, The_Last_Page_Ends_On_31_December_9999) {
  Window& win = w->Platform_Window();
  auto type_date = [&](const char* day, const char* month, const char* year) {
    const RECT d = w->Dates()->MyDayLabel();
    Click((d.Left + d.Right) / 2, (d.Top + d.Bottom) / 2);
    ASSERT_TRUE(Is_True(Edit_Active));
    for (const char* part : {day, month, year}) {
      for (const char* c = part; *c; ++c) win.Simulate_Key(0, 0, static_cast<unsigned char>(*c));
      if (part != year) win.Simulate_Key(VK_TAB);
    }
    win.Simulate_Key(VK_RETURN, 0, 13);
    Edit_End();
  };
  type_date("31", "12", "9999");
  EXPECT_DOUBLE_EQ(w->MyJD(), test::Day_Of(9999, 12, 29));
  EXPECT_EQ(w->Dates()->DateGet("Day"), 29);
  EXPECT_EQ(w->Dates()->DateGet("Year"), 9999);
  Print_From_Page = 1;
  Print_To_Page = 3;
  EXPECT_EQ(w->Pages_To_Print(), 1);
  Print_From_Page = Print_To_Page = 1;

  // The Julian calendar, and the same day typed in it.
  const RECT z = w->Calendar_Zone();
  bool enabled = false;
  Set_Popup_Menu_Hook([&](const Menu& m) {
    enabled = m.Item(0).Enabled;
    return 0;
  });
  Click((z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2);
  ASSERT_TRUE(w->Julian_Dates());
  type_date("31", "12", "9999");
  SYSTEMTIME last_page{};
  last_page.wYear = 9999;
  last_page.wMonth = 12;
  last_page.wDay = 29;
  EXPECT_DOUBLE_EQ(w->MyJD(), Date_To_J2000(last_page, true));
  Click((z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(w->Julian_Dates());
  EXPECT_EQ(w->Dates()->DateGet("Year"), 9999);
  EXPECT_EQ(w->Dates()->DateGet("Day"), 29);
}

}  // namespace
}  // namespace mv
