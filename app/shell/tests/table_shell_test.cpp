// A table screen inside the program's main window: chosen from the Screen
// menu, painted by the table input, driven by the platform's mouse, keys
// and wheel through the shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/first_use.h"
#include "app/shell/main_window.h"
#include "app/shell/tests/program_fixture.h"
#include "app/shell/tests/table_fake.h"
#include "app/tables/tests/empty_screens.h"
#include "app/settings/user_data.h"
#include "platform/application.h"

namespace fs = std::filesystem;

namespace mv::testing {
namespace {

// Runs the fake table inside a whole Main_Window, so menu choice, painting and simulated input
// pass through the shell on their way to the engine. The screen maker is replaced as the fixture
// is constructed, and SetUp then prepares folder, environment and settings before a test starts
// its window. Results are read from shared globals such as Cell_Row and Main_Top_Row, and from the
// window's pixels.
class Table_In_Main_Window : public Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_table_shell");
    Use_Environment();
    First_Use_Active = false;
    Write_Earlier_Settings();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  }
  Test_Screen_Maker screens_{General_Form_Maker, [] {
    if (New_Window_Kind == "AltAz") return std::unique_ptr<Screen_Content>(new Fake_Table("AltAz", 60, 12, 110));
    return std::unique_ptr<Screen_Content>(new Empty_Screen(New_Window_Kind));
  }};
};

TEST_F(Table_In_Main_Window, Screen_Painted_And_Driven_Through_The_Shell) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  ASSERT_TRUE(screen->Sub->Click(0));
  auto* table = dynamic_cast<Fake_Table*>(Current_Window);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Current_Kind, "AltAz");
  win.Invalidate();
  win.Paint_Now();
  const int head_y = Main_Headings_Hot_Rect.Top + 3;
  EXPECT_EQ(win.Surface().Colour_At(60, head_y), Get_Sys_Colour(COLOR_BTNFACE));
  EXPECT_TRUE(win.Scroll_Bar_Visible(SB_VERT));

  // A click on a cell, then Down: the current cell follows.
  win.Simulate_Mouse(Window::Mouse_Kind::Down, 25 + 110 + 10, Main_Data_Hot_Rect.Top + 30);
  win.Simulate_Mouse(Window::Mouse_Kind::Up, 25 + 110 + 10, Main_Data_Hot_Rect.Top + 30);
  // Columns begin at x 25, so column 0 spans 25 to 135 and the click at 145 is 10 pixels into
  // column 1; 30 pixels down, with rows of 25, is row 1.
  EXPECT_EQ(Cell_Row, 1);
  EXPECT_EQ(Cell_Colm, 1);
  EXPECT_TRUE(Cell_Focus_Shown);
  win.Simulate_Key(VK_DOWN);
  EXPECT_EQ(Cell_Row, 2);
  // Ctrl+Shift+Down is no Down.
  win.Simulate_Key(VK_DOWN, SHIFT_MASK | CTRL_MASK);
  EXPECT_EQ(Cell_Row, 2);

  // Two wheel notches toward the user: two rows; the bar follows.
  win.Simulate_Wheel(300, 300, -240);
  EXPECT_EQ(Main_Top_Row, 2);
  EXPECT_EQ(win.Get_Scroll_Pos(SB_VERT), 2);
  EXPECT_EQ(Cell_Row, 2);
  // The wheel moves the page and not the current cell: row 2 under a top row of 2 lies on screen
  // row 0.
  EXPECT_EQ(Cell_Screen_Row, 0);
  win.Simulate_Scroll(SB_VERT, SB_PAGEDOWN);
  EXPECT_EQ(Main_Top_Row, 2 + Main_VScroll.PerPage);

  win.Paint_Now();
  // The picture is written only when the variable names a folder; the checks above do not depend
  // on it.
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
    fs::create_directories(dir);
    EXPECT_TRUE(win.Grab_Png(std::string(dir) + "/main_window_table.png"));
  }
  ASSERT_TRUE(win.Close());
}

TEST_F(Table_In_Main_Window, Right_Click_On_A_Heading_Shows_The_Column_Menu) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  ASSERT_TRUE(win.Menu_Bar().Find("    &Screen    ")->Sub->Click(0));
  win.Paint_Now();
  std::vector<std::string> shown;
  Set_Popup_Menu_Hook([&](const Menu& m) {
    for (int i = 0; i < m.Count(); ++i) shown.push_back(m.Item(i).Caption);
    return -1;  // dismissed
  });
  const RECT h = Main_Heading_Hot_Rects.at(1);
  // The middle of the heading, some 55 pixels from either edge, keeps the click out of the
  // six-pixel resize zones.
  win.Simulate_Mouse(Window::Mouse_Kind::Down, (h.Left + h.Right) / 2, Main_Headings_Hot_Rect.Top + 3, MK_RIGHT);
  win.Simulate_Mouse(Window::Mouse_Kind::Up, (h.Left + h.Right) / 2, Main_Headings_Hot_Rect.Top + 3, MK_RIGHT);
  // The hook holds a reference to the local list, so it is removed before the test can return.
  Set_Popup_Menu_Hook({});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Hide");
  ASSERT_TRUE(win.Close());
}

}  // namespace
}  // namespace mv::testing
