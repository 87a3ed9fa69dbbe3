// The layout engine: regions and bitmap sizes, data bitmap height, column
// helpers, the resize hot zone, column changes, bands and menus.
#include <gtest/gtest.h>

#include "app/shell/tests/table_fake.h"

namespace mv::testing {
namespace {

// Title frame margins and bitmap widths by screen width (the figures the
// layout rules give: below 1023 the frame keeps 52 pixels each side, up to
// 1280 100, wider screens 100 and 200; bitmaps 1920 wide up to a 1280
// screen, 1.5 times the screen above, rounded half to even). Left of the
// frame "Not In Use" shows whole, in its spot from 2 pixels in to 2 short
// of the frame: below 1023 the frame leaves it that room (left 0 here).
TEST(Set_Regions, Title_Margins_And_Bitmap_Widths) {
  struct Case {
    int width, left, right, bitmap;
  } cases[] = {{800, 0, 52, 1920}, {1022, 0, 52, 1920}, {1023, 100, 100, 1920}, {1280, 100, 200, 1920},
               {1281, 100, 200, 1922}};
  for (const Case& c : cases) {
    Table_Env env(c.width);
    Fake_Table plan("NavPlan", 3, 21);
    const RECT f = plan.engine.Title_Frame();
    Dc dc = Dc::Create_Memory();
    dc.Select(Font_Standard);
    const int status = dc.Get_Text_Extent("Not In Use").cx;
    if (c.left > 0) EXPECT_EQ(f.Left, c.left) << c.width;
    else EXPECT_TRUE(f.Left - 4 >= status && f.Left < 100) << c.width << ": " << f.Left << " for " << status;
    EXPECT_EQ(c.width - f.Right, c.right) << c.width;
    EXPECT_EQ(plan.engine.DateBmp.Width(), c.bitmap) << c.width;
    EXPECT_EQ(plan.engine.Data_Bitmap().Width(), c.bitmap) << c.width;
    EXPECT_EQ(plan.engine.MyRowHeight, 50);
  }
}

TEST(Set_Regions, Splash_Has_No_Heading_Row_And_Planets_A_Label_Above_It) {
  Table_Env env;
  const std::int32_t hh = Heading_Height;
  Fake_Table splash("Splash", 5, 3), planets("Planets", 5, 3), altaz("AltAz", 5, 3);
  EXPECT_EQ(splash.engine.Headings_Rect().Top, splash.engine.Headings_Rect().Bottom);
  EXPECT_EQ(planets.engine.Headings_Rect().Top, altaz.engine.Headings_Rect().Top + hh);
  EXPECT_EQ(Body_Label_Rect.Top, altaz.engine.Headings_Rect().Top);
  EXPECT_EQ(altaz.engine.Data_Rect().Top, altaz.engine.Headings_Rect().Bottom);
  EXPECT_EQ(altaz.engine.Dates_Rect().Bottom - altaz.engine.Dates_Rect().Top,
            Date_Strip_Height + 15);
}

// 1.1 row heights per row: 10 rows of 25 pixels ask for 275.
TEST(Draw_Text_in_Black, Data_Bitmap_Height_From_Row_Count) {
  Table_Env env;
  Fake_Table t("AltAz", 10, 4);
  env.Show(t);
  EXPECT_EQ(t.engine.Data_Request_Height(), 275);
  EXPECT_GE(t.engine.Data_Bitmap().Width(), Screen_Width);
}

// Three waypoints on a 768-pixel screen: (3 + 5) x 50 = 400 < 768, so the
// bitmap is 5 x 50 + 768 high.
TEST(Draw_Text_in_Black, Voyage_Plan_Height) {
  Table_Env env;
  env.env.Full_CY = 768 + 20;  // full-screen client less the menu bar: 768
  env.Make_Drawing_Objects();
  Fake_Table plan("NavPlan", 0, 21);
  plan.plan_upper = 3;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  EXPECT_EQ(plan.engine.Data_Request_Height(), 5 * 50 + 768);
}

// Excess 25 over eligible widths 40, 40, 60: the two narrow ones go to
// 25 / 2 + 40 = 52.5, rounded half to even 52; 1 pixel is left.
TEST(Column_Helpers, Fit_Width_Spreads_Over_The_Narrowest) {
  Table_Env env;
  std::vector<std::int32_t> widths{40, 40, 60};
  std::int32_t excess = 25;
  Columns_Fit_Width(widths, 2, excess, {3, 4, 5});
  EXPECT_EQ(widths, (std::vector<std::int32_t>{52, 52, 60}));
  EXPECT_EQ(excess, 1);
  // Data columns 0..2 never take part: the one eligible column takes it all.
  widths = {40, 40, 60};
  excess = 25;
  Columns_Fit_Width(widths, 2, excess, {0, 1, 5});
  EXPECT_EQ(widths, (std::vector<std::int32_t>{40, 40, 85}));
  EXPECT_EQ(excess, 0);
}

TEST(Column_Helpers, Heading_Rects_Count_And_Inversion) {
  Table_Env env;
  const std::vector<RECT> r = Build_Heading_Rects(1, {50, 60});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Left, 0);
  EXPECT_EQ(r[0].Right, 50);
  EXPECT_EQ(r[1].Left, 50);
  EXPECT_EQ(r[1].Right, 110);
  EXPECT_EQ(r[1].Bottom, Heading_Height);
  EXPECT_EQ(Count_Visible_Columns({}), -1);
  EXPECT_EQ(Count_Visible_Columns({true, false, true}), 1);
  EXPECT_EQ(Invert_ColmPtr({2, 0, 1}), (std::vector<std::int32_t>{1, 2, 0}));
}

// Texts all shorter than the column's smallest width less 10 give exactly
// that smallest width.
TEST(Column_Helpers, AutoWidth_Never_Below_Minimum) {
  Table_Env env;
  std::vector<std::int32_t> widths(2, 0);
  const std::vector<std::vector<std::int32_t>> mins{{0, 0}, {90, 20}};
  const std::int32_t left =
      Columns_AutoWidth(0, 1, {{"a", "a much longer text"}}, widths, mins, {0, 1});
  EXPECT_EQ(widths[0], 90);
  Mem_DC.Select(Font_Current);
  EXPECT_EQ(widths[1], Mem_DC.Get_Text_Extent("a much longer text").cx + 10);
  EXPECT_EQ(left, Screen_Work_Width - 30 - Get_System_Metrics(SM_CXVSCROLL) - widths[0] - widths[1]);
}

TEST(Column_Helpers, Update_Other_Windows_Skips_The_Window_That_Changed) {
  Table_Env env;
  Fake_Table t("AltAz", 3, 3);
  Current_Window = &t;
  struct Counted : Window_Update {
    int updates = 0;
    void Force_Update() override { ++updates; }
  } atlas_window, sights_window;
  Seam_Binding<Window_Update> atlas_binding(Atlas_Update, atlas_window), sights_binding(Sights_Update, sights_window);
  const int& atlas = atlas_window.updates;
  const int& sights = sights_window.updates;
  Atlas_Open = Sights_Open = VB_TRUE;
  Update_Other_Windows("All");
  EXPECT_EQ(t.force_updates, 1);
  EXPECT_EQ(atlas, 1);
  EXPECT_EQ(sights, 1);
  Update_Other_Windows("PlotStars");
  EXPECT_EQ(t.force_updates, 2);
  EXPECT_EQ(atlas, 1);
  Update_Other_Windows("AltAz");
  EXPECT_EQ(t.force_updates, 2);
  Hold_Updates = VB_TRUE;
  Update_Other_Windows("All");
  EXPECT_EQ(t.force_updates, 2);
  Hold_Updates = Atlas_Open = Sights_Open = VB_FALSE;
}

// The edge of column c lies at window x HeadingRect(c).Right + 25: a drag
// starts within 6 pixels of it on either side, not at 7.
TEST(Column_Resize, Hot_Zone_Is_Six_Pixels_Either_Side) {
  Table_Env env;
  Fake_Table t("AltAz", 20, 6);
  env.Show(t);
  const std::int32_t edge = t.engine.MyHeadingRect()[1].Right + 25;
  const int y = t.engine.Headings_Rect().Top + 3;
  for (int off : {-7, -6, 6, 7}) {
    double x = edge + off;
    t.engine.Resize_Start(x);
    EXPECT_EQ(t.engine.Resizing(), off == -6 || off == 6) << off;
    if (t.engine.Resizing()) {
      EXPECT_EQ(t.engine.Resize_Column(), 1);
      t.engine.Resize_End();
    }
    env.input->Form_MouseMove(0, 0, edge + off, y);
    EXPECT_EQ(env.window->Current_Cursor() == Table_Cursor::Size_WE, off == -6 || off == 6) << off;
  }
}

// The resize line is drawn by NOTXOR: drawing it again leaves the window
// as it was; the column takes the new width at the release.
TEST(Column_Resize, Line_Drawn_Twice_Leaves_No_Trace_And_Width_Applies) {
  Table_Env env;
  Fake_Table t("AltAz", 20, 6);
  env.Show(t);
  const std::int32_t edge = t.engine.MyHeadingRect()[2].Right + 25;
  const int y_probe = t.engine.Data_Rect().Top + 7;
  const Bitmap before = env.window->Surface().Clone();
  double x = edge + 1;
  t.engine.Resize_Start(x);
  ASSERT_TRUE(t.engine.Resizing());
  const int line_x = t.engine.Resize_Line_X();
  EXPECT_NE(env.window->Surface().Colour_At(line_x, y_probe), before.Colour_At(line_x, y_probe));
  // Narrower than the smallest width (30): the line stays.
  t.engine.Resize_MoveLine(t.engine.MyHeadingRect()[2].Left + 25 + 10);
  EXPECT_EQ(t.engine.Resize_Line_X(), line_x);
  t.engine.Resize_MoveLine(edge + 40);
  EXPECT_EQ(env.window->Surface().Colour_At(line_x, y_probe), before.Colour_At(line_x, y_probe));
  t.engine.Resize_End();
  EXPECT_FALSE(t.engine.Resizing());
  EXPECT_EQ(t.engine.MyColmWidths()[2], 80 + 39);
  EXPECT_EQ(t.MyHeadingRect()[3].Left, t.engine.MyHeadingRect()[2].Right);
  EXPECT_EQ(t.MyLabelsRect()[5][3].Left, t.MyHeadingRect()[3].Left);
  EXPECT_EQ(Colm_Changed, VB_FALSE);
}

TEST(Column_Model, Hide_Repacks_And_Widths_Follow_Their_Columns) {
  Table_Env env;
  Fake_Table t("AltAz", 10, 6);
  env.Show(t);
  t.engine.MyColmWidths({50, 51, 52, 53, 54, 55});
  Cell_Colm = 2;
  Cell_Data_Colm = 2;
  t.engine.LeftColm = 1;
  t.engine.RightColm = 2;
  t.engine.mnuHide();
  EXPECT_EQ(t.engine.ColmsInUse(), 3);
  EXPECT_EQ(t.MyColmPtr(), (std::vector<std::int32_t>{0, 3, 4, 5, 1, 2}));
  EXPECT_EQ(t.engine.MyColmWidths(), (std::vector<std::int32_t>{50, 53, 54, 55, 51, 52}));
  // The current cell's column went: it moves to the last shown one.
  EXPECT_EQ(Cell_Colm, 3);
  EXPECT_EQ(Cell_Data_Colm, 5);
  // Hiding everything keeps the first listed column.
  t.engine.LeftColm = 0;
  t.engine.RightColm = 3;
  t.engine.mnuHide();
  EXPECT_EQ(t.engine.ColmsInUse(), 0);
  EXPECT_EQ(t.MyColmPtr()[0], 0);
  // Inserting a hidden column at the highlighted position.
  t.engine.LeftColm = 0;
  t.engine.mnuInsert("Column 4");
  EXPECT_EQ(t.MyColmPtr(), (std::vector<std::int32_t>{4, 0, 1, 2, 3, 5}));
}

// Automatic widths in force: every column change runs them again; a
// manual resize turns them off and the widths stay.
TEST(Column_Model, Automatic_Widths_Until_A_Manual_Resize) {
  Table_Env env;
  Fake_Table t("AltAz", 10, 6);
  env.Show(t);
  Colm_Changed = VB_TRUE;
  t.engine.LeftColm = t.engine.RightColm = 4;
  t.engine.mnuHide();
  EXPECT_EQ(t.auto_widths, 1);
  double x = t.engine.MyHeadingRect()[0].Right + 25;
  t.engine.Resize_Start(x);
  t.engine.Resize_End();
  EXPECT_EQ(Colm_Changed, VB_FALSE);
  t.engine.LeftColm = 0;
  t.engine.mnuInsert("Column 4");
  EXPECT_EQ(t.auto_widths, 1);
  // A column shown on AltAz gets its texts prepared first.
  EXPECT_EQ(t.prepared, (std::vector<std::int32_t>{4}));
}

TEST(Column_Model, Clocks_Keep_Partner_Columns_Together) {
  Table_Env env;
  Fake_Table t("Clox", 5, 13);
  env.Show(t);
  t.engine.LeftColm = t.engine.RightColm = 3;
  t.engine.mnuHide();
  std::vector<bool> vis = t.MyColmVisible();
  EXPECT_FALSE(vis[3]);
  EXPECT_FALSE(vis[9]);
  t.engine.LeftColm = t.engine.RightColm = 0;
  t.engine.mnuHide();
  EXPECT_TRUE(t.MyColmVisible()[0]);
  t.engine.LeftColm = t.engine.RightColm = 4;
  t.engine.mnuHide();
  // The column inserted saves the Clocks' layout for Undo first, once.
  struct Layout_Saves final : Table_Undo {
    int layouts = 0, data = 0;
    void Undo_Save_State(bool data_change) override { ++(data_change ? data : layouts); }
    void Undo_Save_State_Changed(bool data_change) override { Undo_Save_State(data_change); }
  } undo;
  Seam_Binding<Table_Undo> undo_binding(Plan_Undo, undo);
  t.engine.LeftColm = 2;
  t.engine.mnuInsert("Column 4");
  EXPECT_EQ(undo.layouts, 1);
  EXPECT_EQ(undo.data, 0);
  vis = t.MyColmVisible();
  EXPECT_TRUE(vis[4]);
  EXPECT_TRUE(vis[8]);
  // The Clocks screen keeps its columns in data order.
  const std::vector<std::int32_t> ptr = t.MyColmPtr();
  EXPECT_TRUE(std::is_sorted(ptr.begin(), ptr.begin() + t.engine.ColmsInUse() + 1));
}

TEST(Column_Model, Hiding_Plan_Remarks_Turns_Them_Off) {
  Table_Env env;
  Fake_Table plan("NavPlan", 0, 21);
  plan.plan_upper = 4;
  plan.remarks = true;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  plan.engine.LeftColm = plan.engine.RightColm = 2;
  plan.engine.mnuHide();
  EXPECT_FALSE(plan.remarks);
}

// The band tint is the window's pixels ANDed with RGB(183, 203, 225):
// white becomes the tint, black text stays black.
TEST(Highlight, Column_Band_Tints_By_And_And_Clears) {
  Table_Env env;
  Fake_Table t("AltAz", 20, 6);
  env.Show(t);
  const int x = t.engine.MyHeadingRect()[2].Left + 25 + 3;
  const int y = t.engine.Data_Rect().Top + 2;
  ASSERT_EQ(env.window->Surface().Colour_At(x, y), RGB(255, 255, 255));
  t.engine.Highlight_Column_Start(2);
  EXPECT_TRUE(t.engine.HighlightingColumns());
  EXPECT_EQ(env.window->Surface().Colour_At(x, y), RGB(183, 203, 225));
  EXPECT_EQ(Highlight_Band_Rect.Left, t.engine.MyHeadingRect()[2].Left + 25);
  // A repaint keeps the band.
  env.window->Invalidate_All();
  env.window->Update_Now();
  EXPECT_EQ(env.window->Surface().Colour_At(x, y), RGB(183, 203, 225));
  t.engine.Highlight_Column_Engine(false, false, true);
  EXPECT_TRUE(Is_Rect_Empty(Highlight_Band_Rect));
  env.window->Update_Now();
  EXPECT_EQ(env.window->Surface().Colour_At(x, y), RGB(255, 255, 255));
}

TEST(Highlight, One_Row_Start_Highlights_Exactly_That_Row) {
  Table_Env env;
  Fake_Table t("AltAz", 20, 6);
  env.Show(t);
  t.engine.Highlight_Row_Start(3);
  EXPECT_EQ(t.engine.StartRow, 3);
  EXPECT_EQ(t.engine.EndRow, 3);
  EXPECT_EQ(Highlight_Band_Rect.Bottom - Highlight_Band_Rect.Top, 25);
  EXPECT_EQ(Highlight_Band_Rect.Top, t.engine.Headings_Rect().Bottom + 3 * 25);
  // Starting a column band clears the row band.
  t.engine.Highlight_Column_Start(1);
  EXPECT_FALSE(t.engine.HighlightingRows());
}

TEST(Table_Menus, Date_And_Column_Menus) {
  Table_Env env;
  Fake_Table t("AltAz", 5, 4);
  env.Show(t);
  Now_JD = 0;
  t.engine.Menus_Create_Dates(0, 0);
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 0)->Caption, "Use Julian Calendar");
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 1)->Caption, "BC");
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 2)->Caption, "Time Zone");
  Now_JD = -730119.0;
  t.engine.Menus_Create_Dates(0, 0);
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 1)->Caption, "AD");
  Now_JD = 0;

  t.engine.LeftColm = t.engine.RightColm = 1;
  t.engine.LeftColm = 1;
  t.engine.Menus_Create_Columns();
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 0)->Caption, "Hide");
  EXPECT_TRUE(Main_Menu.Item("mnuPopUp", 0)->Enabled);
  EXPECT_EQ(Main_Menu.Item("mnuPopUp1", 1)->Caption, "Sort Ascending");
  // No hidden column: the Insert list holds one disabled item.
  EXPECT_FALSE(Main_Menu.Item("mnuInsert", 0) == nullptr);
  t.engine.mnuHide();
  t.engine.LeftColm = t.engine.RightColm = 0;
  t.engine.Menus_Create_Columns();
  EXPECT_EQ(Main_Menu.Item("mnuInsert", 0)->Caption, "Column 1");

  t.engine.Highlight_All(true, false, true);
  t.engine.Menus_Create_Columns();
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 0)->Caption, "Reset All Widths");
  EXPECT_FALSE(Main_Menu.Item("mnuPopUp", 1)->Visible);
}

// Every row can be brought into view: the lowest first row leaves the
// last row on the page (the total is the row count).
TEST(Scrolling, Last_Row_Reachable_For_Every_Row_Count) {
  for (int rows : {9, 10, 11, 40, 41, 45, 60}) {
    Table_Env env(1920, 1280, 400);
    Fake_Table t("AltAz", rows, 4);
    env.Show(t);
    const Vertical_Scroll_Info& v = Main_VScroll;
    const int lowest_top = std::max(0, v.Total - v.PerPage);
    EXPECT_GE(lowest_top + v.PerPage - 1, rows - 1) << rows;
    EXPECT_EQ(v.DataSize, rows - 1);
  }
}

// Everything fits: no horizontal range. The plan's title frame wider than
// the window still gives one.
TEST(Scrolling, Horizontal_Range_When_Columns_Or_Title_Do_Not_Fit) {
  Table_Env env(1920, 1000, 600);
  Fake_Table t("AltAz", 10, 6);
  env.Show(t);
  EXPECT_EQ(Main_HScroll.Total, 0);
  EXPECT_EQ(Main_HScroll.LastScrollColm, 0);
  Fake_Table plan("NavPlan", 0, 5, 60);
  plan.plan_upper = 3;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  EXPECT_GT(plan.engine.Title_Frame().Right, 1000 - 30);
  EXPECT_GT(Main_HScroll.Total, 0);
}

TEST(Scrolling, Resize_Window_Twice_Repaints_Once) {
  Table_Env env;
  Fake_Table t("AltAz", 50, 20);
  env.Show(t);
  env.input->SysMsg_Resize(900, 600);
  env.window->Update_Now();
  const int paints = env.window->paints;
  t.engine.Resize_Window();
  t.engine.Resize_Window();
  env.window->Update_Now();
  EXPECT_EQ(env.window->paints, paints);
  // Columns wider than the window: a horizontal range with its last lead.
  EXPECT_GT(Main_HScroll.Total, 0);
  EXPECT_EQ(Main_HScroll.PerPage, 900 - 30);
}

}  // namespace
}  // namespace mv::testing
