// The main window's hover help over a real table: an AltAz-like screen of
// 19 columns in a platform window, the pointer resting on a column heading,
// the main window's hover tests, ticks by hand and the table painter
// copying the pop-up. The window is saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/hover/hover_help.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "app/shell/table_window.h"
#include "app/shell/tests/table_fake.h"
#include "app/settings/user_data.h"
#include "platform/application.h"

namespace mv::testing {
namespace {

std::string Artefact(const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path p = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(p);
  return (p / name).string();
}

// The window as the hover help sees it, with the pointer where the test put
// it: on a real display the system's pointer stays wherever it is.
class Test_Pointer_Window : public Platform_Help_Window {
 public:
  using Platform_Help_Window::Platform_Help_Window;
  POINTAPI Pointer() const override { return at; }
  POINTAPI at{};
};

std::size_t Count_Colour(const Bitmap& b, const RECT& r, COLORREF c) {
  std::size_t n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += b.Colour_At(x, y) == c;
  return n;
}

// Part of the table suite, so that it runs on the X display too.
TEST(Table_Window, Hover_PopUp_Over_A_Table) {
  Table_Env env(1920, 1000, 600);
  env.input.reset();
  const User_Data saved = User_Settings;
  Window win;
  win.Set_Caption("Marivane");
  win.Set_Client_Size(1000, 600);
  Platform_Table_Window tw(win);
  cMainTable input(&tw);
  Connect_Table_Input(win, input);
  Screen_Work_Width = 1000;
  Screen_Work_Height = 600;

  Fake_Table t("AltAz", 30, 19, 50);
  t.engine.Canvas = &tw;
  Current_Window = &t;
  t.engine.Restore_Layout();
  t.Load();
  win.Show();
  win.Paint_Now();

  Timers::Use_Manual(true);
  Test_Pointer_Window host(win);
  Install_Main_Hover_Host(&host);
  User_Settings.HelpLevel = 0;

  // The pointer comes to rest on the heading of data column 17 (the
  // distance column); the table's raw move handler runs the tests.
  const RECT head = Main_Heading_Hot_Rects[17];
  const int x = (head.Left + head.Right) / 2, y = Main_Headings_Hot_Rect.Top + 5;
  auto rest_at = [&](int px, int py) {
    host.at = POINTAPI{px, py};
    win.Simulate_Mouse(Window::Mouse_Kind::Move, px, py, 0);
  };
  rest_at(x, y);
  EXPECT_EQ(Help_Main.Text, "RadCol");
  EXPECT_EQ(Help_Main.Tick, 1);
  Timers::Advance(250);
  EXPECT_EQ(Help_Main.Tick, 2);
  Timers::Advance(250);
  EXPECT_EQ(Help_Main.Tick, 0);
  win.Paint_Now();

  // One line: Digit_Width x 1.25 high, 25 pixels below the pointer, pulled
  // left to end at the window's right edge.
  const RECT a = Help_Main.Area;
  EXPECT_EQ(a.Bottom - a.Top, To_Long(Digit_Width * 1.25));
  EXPECT_EQ(a.Top, y + 25);
  EXPECT_LE(a.Right, 1000);
  const Bitmap s = win.Surface();
  const std::size_t area = static_cast<std::size_t>((a.Right - a.Left) * (a.Bottom - a.Top));
  EXPECT_GT(Count_Colour(s, a, RGB(255, 255, 200)), area / 2);
  EXPECT_GT(Count_Colour(s, a, RGB(0, 0, 0)), 20u);
  EXPECT_TRUE(win.Grab_Png(Artefact("hover_popup_over_table.png")));

  // Moving the pointer removes it and the table shows again where it
  // stood; the same heading under the new point starts a new half second.
  rest_at(x + 3, y);
  EXPECT_EQ(Help_Main.Tick, 1);
  EXPECT_TRUE(Is_Rect_Empty(Help_Main.Area));
  win.Paint_Now();
  EXPECT_EQ(Count_Colour(win.Surface(), a, RGB(255, 255, 200)), 0u);

  // At level 1 the altitude heading carries no help: nothing is pending.
  Timers::Advance(500);
  User_Settings.HelpLevel = 1;
  const RECT alt = Main_Heading_Hot_Rects[3];
  rest_at((alt.Left + alt.Right) / 2, y);
  EXPECT_EQ(Help_Main.Text, "");
  EXPECT_FALSE(Main_Help_PopUp_Active());

  Install_Main_Hover_Host(nullptr);
  Timers::Use_Manual(false);
  User_Settings = saved;
  Current_Window = nullptr;
}

}  // namespace
}  // namespace mv::testing
