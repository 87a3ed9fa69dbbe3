// The date field in a platform window: drawn into its bitmap, copied to the
// window by the window's paint, edited with the shared editor (the caret on
// the window, the minute stepped with "+"), repainted only where it changed,
// and saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/editor/editor_window.h"
#include "app/editor/tests/editor_test_support.h"
#include "platform/window.h"

namespace mv {
namespace {

std::string Artefact(const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path p = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(p);
  return (p / name).string();
}

int Changed(const Bitmap& a, const Bitmap& b, const RECT& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (a.Colour_At(x, y) != b.Colour_At(x, y)) ++n;
  return n;
}

TEST(Date_Window, Field_Edited_And_Repainted_In_A_Window) {
  static Dc mem;
  test::Set_Up_Field_Drawing(mem);
  Field_Drawing_Objects& d = Field_Drawing();
  d.Screen_Width = 1024;

  Window win;
  win.Set_Caption("Date field");
  win.Set_Client_Size(700, 60);
  Window_Edit_Form form(win, "Main");
  cDates field;
  field.Configure_Standard_Dates(&form, true);
  field.My_TZ_Bias(0);
  field.DateBmp = Bitmap::Create_Rgb(700, 60);
  {
    Dc on = Dc::On_Bitmap(field.DateBmp);
    on.Fill_Rect(RECT{0, 0, 700, 60}, Brush::Solid(RGB(212, 208, 200)));
  }
  int paints = 0;
  RECT last_update{};
  win.On_Paint = [&](const RECT& u) {
    ++paints;
    last_update = u;
    Dc src = Dc::On_Bitmap(field.DateBmp);
    win.Get_Dc().Bit_Blt(u.Left, u.Top, u.Right - u.Left, u.Bottom - u.Top, src, u.Left, u.Top,
                         SRCCOPY);
  };
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 13;
  t.wHour = 19;
  t.wMinute = 59;
  t.wSecond = 30;
  field.Set_LMT(&t, false);
  field.Test_Date_for_LMT_Change();
  field.Draw_Date_Outlines();
  field.Paint_Dates(true);
  win.Show();
  win.Invalidate();
  win.Paint_Now();
  const Bitmap before = win.Surface().Clone();
  EXPECT_TRUE(win.Grab_Png(Artefact("date_window_before.png")));

  // A click on the minute starts the editor there; "+" steps it, carrying
  // into the hour; the window repaints the cells that changed.
  const RECT minute = field.MyMinuteLabel(), hour = field.MyHourLabel();
  field.MouseDown(minute.Left + 3, minute.Top + 3);
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Field, "Minute");
  // The part being edited shows white on blue straight on the window.
  const COLORREF mid = win.Surface().Colour_At(minute.Left + 1, minute.Top + 1);
  EXPECT_EQ(mid, RGB(0, 0, 255));
  EXPECT_TRUE(win.Grab_Png(Artefact("date_window_editing.png")));
  test::Play("+");
  EXPECT_EQ(field.MySystemTime().wHour, 20);
  EXPECT_EQ(field.MySystemTime().wMinute, 0);
  Edit_Text.clear();
  Edit_End();  // the editor's highlight is painted over from the bitmap
  win.Paint_Now();
  const Bitmap after = win.Surface();
  EXPECT_GT(Changed(before, after, minute), 0);
  EXPECT_GT(Changed(before, after, hour), 0);
  EXPECT_EQ(Changed(before, after, field.MyYearLabel()), 0);
  EXPECT_EQ(Changed(before, after, field.MySecondLabel()), 0);
  EXPECT_EQ(Changed(before, after, RECT{0, 0, hour.Left - 8, 60}), 0);
  EXPECT_TRUE(win.Grab_Png(Artefact("date_window_after.png")));
  win.Hide();
  d.Mem_DC = nullptr;
}

}  // namespace
}  // namespace mv
