// A table of 60 rows and 12 columns in a platform window: scrolled down by
// the wheel and across by columns, one column widened by dragging its
// heading's edge, a cell focused; the window is saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/table_window.h"
#include "app/shell/tests/table_fake.h"
#include "platform/application.h"

namespace mv::testing {
namespace {

std::string Artefact(const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path p = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(p);
  return (p / name).string();
}

TEST(Table_Window, Scrolled_Resized_Table_In_A_Window) {
  Table_Env env(1920, 1000, 600);
  env.input.reset();
  Window win;
  win.Set_Caption("Marivane");
  win.Set_Client_Size(1000, 600);
  Platform_Table_Window tw(win);
  cMainTable input(&tw);
  Connect_Table_Input(win, input);
  Screen_Work_Width = 1000;
  Screen_Work_Height = 600;

  Fake_Table t("AltAz", 60, 12, 110);
  t.engine.Canvas = &tw;
  Current_Window = &t;
  t.engine.Restore_Layout();
  t.Load();
  win.Show();
  win.Paint_Now();
  const int data_top = Main_Data_Hot_Rect.Top;
  const int head_y = Main_Headings_Hot_Rect.Top + 3;

  // Twenty rows down by the wheel (toward the user), two columns across.
  win.Simulate_Wheel(400, 300, -20 * 120);
  EXPECT_EQ(Main_Top_Row, 20);
  input.HScroll_Auto(2);
  EXPECT_EQ(Main_First_Colm, 220);
  EXPECT_EQ(Main_HScroll.Colm, 2);

  // Widen the first column shown by 60 pixels from its heading's edge (the
  // line and the new separator follow the pointer, one pixel right of the
  // edge).
  const int edge = Main_Heading_Hot_Rects[2].Right;
  win.Simulate_Mouse(Window::Mouse_Kind::Move, edge + 2, head_y, 0);
  EXPECT_EQ(win.Current_Cursor(), Cursor::Size_WE);
  win.Simulate_Mouse(Window::Mouse_Kind::Down, edge + 2, head_y, MK_LEFT);
  EXPECT_TRUE(t.engine.Resizing());
  win.Simulate_Mouse(Window::Mouse_Kind::Move, edge + 32, head_y, MK_LEFT);
  win.Simulate_Mouse(Window::Mouse_Kind::Move, edge + 61, head_y, MK_LEFT);
  win.Simulate_Mouse(Window::Mouse_Kind::Up, edge + 61, head_y, MK_LEFT);
  EXPECT_FALSE(t.engine.Resizing());
  EXPECT_EQ(t.MyColmWidths()[2], 110 + 60);

  // Focus the cell of row 23, data column 4.
  const RECT c4 = Main_Heading_Hot_Rects[4];
  win.Simulate_Mouse(Window::Mouse_Kind::Down, c4.Left + 10, data_top + 3 * 25 + 5, MK_LEFT);
  win.Simulate_Mouse(Window::Mouse_Kind::Up, c4.Left + 10, data_top + 3 * 25 + 5, MK_LEFT);
  EXPECT_EQ(Cell_Row, 23);
  EXPECT_EQ(Cell_Data_Colm, 4);
  EXPECT_TRUE(Cell_Focus_Shown);
  win.Invalidate();
  win.Paint_Now();

  // Headings: button face, the widened heading now 170 wide.
  const Bitmap s = win.Surface();
  EXPECT_EQ(s.Colour_At(Main_Heading_Hot_Rects[3].Left + 5, head_y), Get_Sys_Colour(COLOR_BTNFACE));
  EXPECT_EQ(Main_Heading_Hot_Rects[2].Right - Main_Heading_Hot_Rects[2].Left, 170);
  // The cells on screen are the data bitmap's rows 20 on, shifted by the
  // 220 pixels scrolled across: the window shows each cell where it lies.
  const Bitmap& data = t.engine.Data_Bitmap();
  int dark = 0, compared = 0;
  for (int y = data_top; y < data_top + 5 * 25; y += 3)
    for (int x = 30; x < 700; x += 7) {
      const int tx = x - 25 + Main_First_Colm, ty = y - data_top + 20 * 25;
      if (x >= Cell_Rect.Left - 3 && x <= Cell_Rect.Right + 3) continue;  // the focus frame
      ++compared;
      ASSERT_EQ(s.Colour_At(x, y), data.Colour_At(tx, ty)) << x << "," << y;
      if (s.Colour_At(x, y) == RGB(0, 0, 0)) ++dark;
    }
  EXPECT_GT(compared, 100);
  EXPECT_GT(dark, 0);
  // Nothing but white right of the last column.
  const int right = Main_Heading_Hot_Rects[11].Right;
  if (right + 5 < 1000) {
    EXPECT_EQ(s.Colour_At(right + 5, data_top + 40), RGB(255, 255, 255));
  }

  EXPECT_TRUE(win.Grab_Png(Artefact("table_window.png")));
  EXPECT_TRUE(s.Save_Png(Artefact("table_window_surface.png")));
  Current_Window = nullptr;
}

}  // namespace
}  // namespace mv::testing

namespace mv::testing {
namespace {

// The voyage plan's regions: title frame, row numbers beside 50-pixel rows,
// a row band highlighted from the row numbers.
TEST(Table_Window, Voyage_Plan_Regions) {
  Table_Env env(1920, 1000, 500);
  Fake_Table plan("NavPlan", 0, 21, 70);
  plan.plan_upper = 6;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  plan.engine.Draw_RowIndex();
  plan.engine.Draw_Title();
  const int y = Main_Data_Hot_Rect.Top + 2 * 50 + 10;
  env.input->Form_MouseDown(1, 0, 10, y);
  EXPECT_TRUE(plan.engine.HighlightingRows());
  EXPECT_EQ(plan.engine.StartRow, 2);
  env.window->Invalidate_All();
  env.window->Update_Now();
  const Bitmap& s = env.window->Surface();
  // The band is tinted across the data, the row numbers of the band shown
  // inverted, and the title frame sits in the title strip.
  EXPECT_EQ(s.Colour_At(25 + 70 * 5 + 30, y + 20), RGB(183, 203, 225));
  EXPECT_EQ(s.Colour_At(25 + 70 * 5 + 30, y + 60), RGB(255, 255, 255));
  EXPECT_NE(s.Colour_At(3, y), Get_Sys_Colour(COLOR_BTNFACE));
  EXPECT_NE(s.Colour_At(3, y + 60), RGB(255, 255, 255));
  EXPECT_LT(plan.engine.Title_Frame().Bottom, Main_Headings_Hot_Rect.Top);
  EXPECT_TRUE(s.Save_Png(Artefact("voyage_plan_regions.png")));
  Current_Window = nullptr;
}

}  // namespace
}  // namespace mv::testing
