// The main window's table input: wheel, page and home/end moves, the keys
// with modifiers, and clicks on headings and cells.
#include <gtest/gtest.h>

#include "app/tables/tests/fakes.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/shell/tests/table_fake.h"

namespace mv::testing {
namespace {

class Main_Input : public ::testing::Test {
 protected:
  // 300 pixels of client: the table shows PerPage full rows.
  Main_Input() : env(1920, 1000, 300) {}
  void Focus(Fake_Table& t, int row_on_screen, int colm) {
    env.input->Form_MouseDown(1, 0, 25 + 80 * colm + 5,
                              Main_Data_Hot_Rect.Top + 25 * row_on_screen + 5);
    ASSERT_TRUE(Cell_Focus_Shown);
    (void)t;
  }
  void Key(int code, int shift = 0) { env.input->Form_KeyDown(code, shift); }
  Table_Env env;
  No_Voyage_Plan plan_;
  Seam_Binding<Voyage_Commands> plan_binding_{Plan_Commands, plan_};
};

// One row per wheel notch (120); a part of a notch moves nothing.
TEST_F(Main_Input, Wheel_Moves_One_Row_Per_Notch) {
  Fake_Table t("AltAz", 60, 6);
  env.Show(t);
  struct Step {
    long delta;
    int top;
  } steps[] = {{-120, 1}, {-60, 1}, {-119, 1}, {-360, 4}, {120, 3}, {1200, 0}, {-100000, 0}};
  for (Step& s : steps) {
    if (s.delta == -100000) {
      s.top = Main_VScroll.Total - Main_VScroll.PerPage;
      s.delta = -120 * 100;
    }
    env.input->SysMsg_MouseScroll(0, 0, 100, 100, s.delta);
    EXPECT_EQ(Main_Top_Row, s.top) << s.delta;
    EXPECT_EQ(t.engine.MyVScroll, s.top);
  }
  // At the lowest position the last row is on the page.
  EXPECT_GE(Main_Top_Row + Main_VScroll.PerPage - 1, 59);
}

TEST_F(Main_Input, Page_Down_And_Up_Move_Table_And_Cell_By_A_Page) {
  Fake_Table t("AltAz", 30, 6);
  env.Show(t);
  const int page = Main_VScroll.PerPage;
  ASSERT_GT(page, 2);
  Focus(t, 1, 2);
  Key(34);
  EXPECT_EQ(Main_Top_Row, page);
  EXPECT_EQ(Cell_Row, 1 + page);
  EXPECT_EQ(Cell_Screen_Row, 1);
  for (int i = 0; i < 10; ++i) Key(34);
  EXPECT_LE(Cell_Row, 29);
  EXPECT_GE(Main_Top_Row + page - 1, 29);  // the last row in view
  for (int i = 0; i < 20; ++i) Key(33);
  EXPECT_EQ(Main_Top_Row, 0);
  EXPECT_GE(Cell_Row, 0);
  EXPECT_EQ(Cell_Colm, 2);
}

// Home and End move across only; with Ctrl also to the top or the last page.
TEST_F(Main_Input, Home_End_Across_And_Ctrl_Also_Down) {
  Fake_Table t("AltAz", 40, 30);
  env.Show(t);
  Focus(t, 2, 1);
  Key(35);
  EXPECT_EQ(Main_HScroll.Colm, Main_HScroll.LastScrollColm);
  EXPECT_GT(Main_First_Colm, 0);
  EXPECT_EQ(Main_Top_Row, 0);
  EXPECT_EQ(Cell_Colm, 29);
  Key(36);
  EXPECT_EQ(Main_First_Colm, 0);
  EXPECT_EQ(Cell_Colm, 0);
  Key(35, 2);
  EXPECT_EQ(Main_Top_Row, Main_VScroll.Total - Main_VScroll.PerPage);
  EXPECT_EQ(Cell_Row, 39);
  EXPECT_EQ(Cell_Screen_Row, 39 - Main_Top_Row);
  Key(36, 2);
  EXPECT_EQ(Main_Top_Row, 0);
  EXPECT_EQ(Cell_Row, 0);
}

TEST_F(Main_Input, Tab_Moves_Right_Shift_Tab_Left_Only_With_The_Focus) {
  Fake_Table t("AltAz", 10, 6);
  env.Show(t);
  Focus(t, 1, 2);
  Key(9);
  EXPECT_EQ(Cell_Colm, 3);
  Key(9, 1);
  EXPECT_EQ(Cell_Colm, 2);
  // Ctrl+Tab, Ctrl+Shift+Down, Alt+Down: no plain move.
  Key(9, 2);
  Key(40, 3);
  Key(40, 4);
  EXPECT_EQ(Cell_Colm, 2);
  EXPECT_EQ(Cell_Row, 1);
  Key(40);
  EXPECT_EQ(Cell_Row, 2);
}

// Ctrl+Shift+Delete is not Delete: it leaves the plan cell alone.
TEST_F(Main_Input, Delete_Clears_A_Plan_Cell_Only_Without_Modifiers) {
  Fake_Table plan("NavPlan", 0, 21, 60);
  plan.plan_upper = 3;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  env.input->Form_MouseDown(1, 0, 25 + 60 * 2 + 5, Main_Data_Hot_Rect.Top + 55);
  ASSERT_TRUE(Cell_Focus_Shown);
  Key(46, 3);
  Key(46, 2);
  Key(46, 4);
  EXPECT_EQ(plan.cleared, 0);
  Key(46);
  EXPECT_EQ(plan.cleared, 1);
}

TEST_F(Main_Input, Main_Screen_Takes_No_Keys_And_No_Cells) {
  Fake_Table splash("Splash", 10, 4);
  env.Show(splash);
  Main_Top_Row = 0;
  env.input->Form_MouseDown(1, 0, 40, Main_Data_Hot_Rect.Top + 30);
  EXPECT_FALSE(Cell_Focus_Shown);
  Key(34);
  EXPECT_EQ(Main_Top_Row, 0);
}

// A click on a heading starts a column band; Shift+click extends it; a
// click in the corner highlights everything; a right click on a heading
// builds the column menu.
TEST_F(Main_Input, Heading_Clicks_Highlight_And_Menu) {
  Fake_Table t("AltAz", 10, 6);
  env.Show(t);
  long menus = 0;
  env.input->Show_PopUp = [&](long, long) { ++menus; };
  const int y = Main_Headings_Hot_Rect.Top + 4;
  env.input->Form_MouseDown(1, 0, 25 + 80 + 10, y);
  EXPECT_TRUE(t.engine.HighlightingColumns());
  EXPECT_EQ(t.engine.LeftColm, 1);
  env.input->Form_MouseDown(1, 1, 25 + 3 * 80 + 10, y);
  EXPECT_EQ(t.engine.LeftColm, 1);
  EXPECT_EQ(t.engine.RightColm, 3);
  env.input->Form_MouseDown(2, 0, 25 + 2 * 80 + 10, y);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(Main_Menu.Item("mnuPopUp", 0)->Caption, "Hide");
  env.input->Form_MouseDown(1, 0, 5, y);
  EXPECT_TRUE(t.engine.HighlightingAll());
  EXPECT_FALSE(t.engine.HighlightingColumns());
  env.input->Form_MouseDown(1, 0, 300, Main_Data_Hot_Rect.Top + 30);
  EXPECT_FALSE(t.engine.HighlightingAll());
  EXPECT_TRUE(Cell_Focus_Shown);
}

// A click on the focused cell of an editable column starts its edit.
TEST_F(Main_Input, Second_Click_On_An_Editable_Cell_Edits_It) {
  Fake_Table plan("NavPlan", 0, 21, 60);
  plan.plan_upper = 3;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  const int x = 25 + 60 * 2 + 5, y = Main_Data_Hot_Rect.Top + 55;
  env.input->Form_MouseDown(1, 0, x, y);
  EXPECT_TRUE(plan_.cell_edits.empty());
  env.input->Form_MouseDown(1, 0, x, y);
  EXPECT_EQ(plan_.cell_edits, std::vector<std::string>{"replace 0"});
}

// An empty table and a one-row table take every input without harm.
TEST_F(Main_Input, Empty_And_Tiny_Tables_Take_Any_Input) {
  for (int rows : {0, 1}) {
    Fake_Table t("AltAz", rows, 1);
    env.Show(t);
    for (int y : {5, Main_Headings_Hot_Rect.Top + 3, Main_Data_Hot_Rect.Top + 3, 290})
      for (int x : {3, 30, 200, 990})
        for (int b : {1, 2}) {
          env.input->Form_MouseDown(b, 0, x, y);
          env.input->Form_MouseMove(b, 0, x + 40, y + 40);
          env.input->Form_MouseUp(b, 0, x + 40, y + 40);
        }
    for (int key : {33, 34, 35, 36, 37, 38, 39, 40, 9, 13, 8, 46, 113, 27})
      for (int shift : {0, 1, 2, 3}) Key(key, shift);
    env.input->SysMsg_MouseScroll(0, 0, 10, 10, -1200);
    env.input->SysMsg_MouseScroll(0, 0, 10, 10, 1200);
    long d = 3;
    env.input->SysMsg_hScrollColmShift(d);
    env.input->SysMsg_Resize(300, 200);
    env.input->SysMsg_Resize(0, 0);
    env.window->Invalidate_All();
    env.window->Update_Now();
    EXPECT_EQ(Main_Top_Row, 0) << rows;
    Current_Window = nullptr;
  }
}

// Through the window's subclass object: the bar follows the layout, the
// wheel message scrolls, and the bar's bottom still shows the last row.
TEST_F(Main_Input, Scroll_Messages_Through_The_Subclass) {
  Fake_Table t("AltAz", 50, 6);
  Fake_Window fw;
  cSubClass sys(env.input.get());
  sys.SubClass(&fw);
  sys.MyOwner("AltAz");
  env.input->SysMsg = &sys;
  env.Show(t);
  env.input->ReSet_VScroll();
  EXPECT_EQ(fw.VBar.Max, Main_VScroll.Total);
  EXPECT_EQ(fw.VBar.Page, Main_VScroll.PerPage);
  sys.ScrollProc(wm::MOUSEWHEEL, wm::Make_Long(0, -240), wm::Make_Long(200, 200));
  EXPECT_EQ(Main_Top_Row, 2);
  EXPECT_EQ(fw.VBar.Pos, 2);
  sys.ScrollProc(wm::VSCROLL, wm::SB_BOTTOM, 0);
  EXPECT_GT(Main_Top_Row, 2);
  EXPECT_LE(Main_Top_Row, 49);
  EXPECT_GE(Main_Top_Row + Main_VScroll.PerPage - 1, 49);
  env.input->SysMsg = nullptr;
}

}  // namespace
}  // namespace mv::testing
