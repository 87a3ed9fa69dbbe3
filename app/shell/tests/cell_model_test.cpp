// The current-cell model: hit test, arrow moves, the hand-over to the date
// field and back, the focus frame, zone snapping and position texts.
#include <gtest/gtest.h>

#include "app/editor/editor.h"
#include "app/shell/tests/table_fake.h"

namespace mv::testing {
namespace {

class Cell_Model : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_HotSpot_Rects.assign(16, RECT{});
    // Date parts: day, month, year, era, hour, minute, second.
    const std::int32_t rights[] = {40, 140, 200, 230, 260, 290, 320};
    std::int32_t left = 0;
    for (int i = 0; i < 7; ++i) {
      Main_HotSpot_Rects[i] = RECT{left, 5, rights[i], 30};
      left = rights[i];
    }
  }
  int Key(int code) {
    Cell_KeyDown(code);
    return code;
  }
  Table_Env env;
};

TEST_F(Cell_Model, Hit_Test_Table) {
  Fake_Table t("AltAz", 60, 12);
  env.Show(t);
  const int top = Main_Data_Hot_Rect.Top;
  struct Case {
    int top_row, x, y, row, colm;
  } cases[] = {
      {0, 30, 5, 0, 0},                // first cell
      {0, 25 + 3 * 80 + 10, 103, 4, 3},  // inside row 4, column 3
      {0, 25 + 2 * 80, 100, 3, 1},     // on the edges: the earlier row and column
      {10, 30, 5, 10, 0},              // scrolled by ten rows
      {0, 25 + 12 * 80 + 5, 5, -1, -1},  // right of the last column
      {50, 30, 11 * 25 + 5, -1, -1},   // below the last row
  };
  for (const Case& c : cases) {
    Main_Top_Row = c.top_row;
    Cell_Hit_Test(c.x, top + c.y);
    EXPECT_EQ(Cell_Row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(Cell_Colm, c.colm) << c.x << "," << c.y;
    if (c.colm >= 0) {
      EXPECT_EQ(Cell_Screen_Row, c.row - c.top_row);
      EXPECT_EQ(Cell_Data_Colm, c.colm);
      EXPECT_EQ(Cell_Rect.Left, 25 + 80 * c.colm);
      EXPECT_EQ(Cell_Rect.Top, top + 25 * (c.row - c.top_row));
    } else {
      EXPECT_TRUE(Is_Rect_Empty(Cell_Rect));
    }
  }
}

TEST_F(Cell_Model, Arrow_Moves_Stay_In_The_Table) {
  Fake_Table t("AltAz", 6, 4);
  env.Show(t);
  Cell_Hit_Test(30, Main_Data_Hot_Rect.Top + 2);
  struct Step {
    int key, row, colm;
  } steps[] = {{40, 1, 0}, {39, 1, 1}, {39, 1, 2}, {39, 1, 3}, {39, 1, 3},
               {37, 1, 2}, {40, 2, 2}, {40, 3, 2}, {40, 4, 2}, {40, 5, 2},
               {40, 5, 2}, {38, 4, 2}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Cell_Row, s.row) << s.key;
    EXPECT_EQ(Cell_Colm, s.colm) << s.key;
    EXPECT_EQ(Cell_Data_Colm, s.colm);
    EXPECT_TRUE(Cell_Focus_Shown);
  }
}

// Up from row 0 hands over to the date part whose zone holds the middle of
// the column's heading; Down from the date field comes back to the top row
// shown, in the column under the edited part.
TEST_F(Cell_Model, Up_From_Row_Zero_Goes_To_The_Date_Field_And_Back) {
  Fake_Table t("AltAz", 6, 4);
  env.Show(t);
  Cell_Hit_Test(25 + 2 * 80 + 5, Main_Data_Hot_Rect.Top + 2);  // column 2, middle x 225
  Key(38);
  ASSERT_EQ(t.date_edits.size(), 1u);
  EXPECT_EQ(t.date_edits[0], "0Year");  // year zone: 170 .. 230
  EXPECT_EQ(Cell_Colm, -1);
  Cell_Hit_Test(30, Main_Data_Hot_Rect.Top + 2);  // column 0, middle x 65
  Key(38);
  EXPECT_EQ(t.date_edits.back(), "0Day");

  const RECT saved_edit_rect = Edit_Rect;
  Edit_Rect = RECT{200, 10, 240, 30};
  Main_Top_Row = 2;
  Cell_From_Caret();
  EXPECT_EQ(Cell_Colm, 2);  // lefts 25, 105, 185, 265: x 220 lies in column 2
  EXPECT_EQ(Cell_Row, 2);
  EXPECT_EQ(Cell_Screen_Row, 0);
  // Right of the last column's left edge: the last column.
  Edit_Rect = RECT{300, 10, 340, 30};
  Cell_From_Caret();
  EXPECT_EQ(Cell_Colm, 3);
  Edit_Rect = saved_edit_rect;
}

TEST_F(Cell_Model, Moving_Right_And_Left_Scrolls_The_Column_Into_View) {
  Fake_Table t("AltAz", 6, 12, 150);
  env.Show(t);
  Cell_Hit_Test(30, Main_Data_Hot_Rect.Top + 2);
  for (int i = 0; i < 8; ++i) Key(39);
  EXPECT_EQ(Cell_Colm, 8);
  // 9 x 150 = 1350 does not fit the 1250 pixels of table: one column out.
  EXPECT_EQ(Main_HScroll.Colm, 1);
  EXPECT_EQ(Main_First_Colm, 150);
  EXPECT_EQ(Cell_Rect.Right, 25 + 1350 - 150);
  for (int i = 0; i < 8; ++i) Key(37);
  EXPECT_EQ(Cell_Colm, 0);
  EXPECT_EQ(Main_First_Colm, 0);
  EXPECT_EQ(Cell_Rect.Left, 25);
}

TEST_F(Cell_Model, Down_At_The_Bottom_Of_The_Window_Scrolls) {
  Table_Env small(1920, 800, 300);
  Fake_Table t("AltAz", 40, 4);
  small.Show(t);
  Cell_Hit_Test(30, Main_Data_Hot_Rect.Top + 2);
  const std::int32_t bottom = t.Bottomlabels();
  for (int i = 0; i < bottom + 3; ++i) Key(40);
  EXPECT_EQ(Cell_Row, bottom + 3);
  EXPECT_EQ(Main_Top_Row, Cell_Row - Cell_Screen_Row);
  EXPECT_EQ(Cell_Screen_Row, bottom - 2);
  EXPECT_GT(Main_Top_Row, 0);
}

// In plan order, Right on row 0 steps over the columns row 0 has no cell
// in: from distance (7) over total distance (8) to duration (9), and from
// duration over ETA (10) to time to go (11).
TEST_F(Cell_Model, Plan_Row_Zero_Skips_Columns_Without_A_Cell) {
  Table_Env wide(1920, 1900, 800);
  Fake_Table plan("NavPlan", 0, 21, 60);
  plan.plan_upper = 4;
  plan.Columns_Set_Working_Arrays();
  wide.Show(plan);
  Cell_Hit_Test(25 + 7 * 60 + 5, Main_Data_Hot_Rect.Top + 5);
  ASSERT_EQ(Cell_Row, 0);
  ASSERT_EQ(Cell_Data_Colm, 7);
  Key(39);
  EXPECT_EQ(Cell_Data_Colm, 9);
  Key(39);
  EXPECT_EQ(Cell_Data_Colm, 11);
  Key(37);
  EXPECT_EQ(Cell_Data_Colm, 9);
}

// With remarks shown, Down from a description goes to the remarks line of
// the same row (the description and the position columns beside it, half
// a row lower); Down again to the next row's description.
TEST_F(Cell_Model, Plan_Remarks_Line) {
  Fake_Table plan("NavPlan", 0, 21, 60);
  plan.plan_upper = 4;
  plan.remarks = true;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  Cell_Hit_Test(25 + 2 * 60 + 5, Main_Data_Hot_Rect.Top + 50 + 5);
  ASSERT_EQ(Cell_Row, 1);
  ASSERT_EQ(Cell_Data_Colm, 2);
  Key(40);
  EXPECT_TRUE(Cell_Sub_Row);
  EXPECT_EQ(Cell_Row, 1);
  EXPECT_EQ(Cell_Rect.Left, 25 + 2 * 60);
  EXPECT_EQ(Cell_Rect.Right, 25 + 5 * 60);  // across latitude and longitude
  EXPECT_EQ(Cell_Rect.Top, Main_Data_Hot_Rect.Top + 50 + 25);
  Key(40);
  EXPECT_FALSE(Cell_Sub_Row);
  EXPECT_EQ(Cell_Row, 2);
  EXPECT_EQ(Cell_Data_Colm, 2);
  // Up onto a description lands on the remarks line of the row above.
  Key(38);
  EXPECT_TRUE(Cell_Sub_Row);
  EXPECT_EQ(Cell_Row, 1);
}

// A click three rows below the plan's last row extends it by three rows.
TEST_F(Cell_Model, Click_Below_The_Plan_Grows_It) {
  Fake_Table plan("NavPlan", 0, 21, 60);
  plan.plan_upper = 4;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  const int bottom = 5 * 50;
  Cell_Hit_Test(25 + 65, Main_Data_Hot_Rect.Top + bottom + 2 * 50 + 10);
  EXPECT_EQ(plan.grown_to, 7);
  EXPECT_EQ(Cell_Row, 7);
  EXPECT_EQ(Cell_Colm, 1);
}

// The focus frame comes off without a trace, read-only (drawn twice by
// XOR) and editable (its pixels put back).
TEST_F(Cell_Model, Focus_Erase_Leaves_The_Table_As_It_Was) {
  Fake_Table t("AltAz", 10, 4);
  env.Show(t);
  const Bitmap before = t.engine.Data_Bitmap().Clone();
  auto same = [&] {
    const Bitmap& now = t.engine.Data_Bitmap();
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 330; ++x)
        if (now.Index_At(x, y) != before.Index_At(x, y)) return false;
    return true;
  };
  for (bool editable : {false, true}) {
    Cell_Hit_Test(25 + 85, Main_Data_Hot_Rect.Top + 30);
    Cell_Editable = editable;
    Cell_Draw_Focus(true, false);
    EXPECT_TRUE(Cell_Focus_Shown);
    EXPECT_FALSE(same()) << editable;
    Cell_Draw_Focus(false, false);
    EXPECT_FALSE(Cell_Focus_Shown);
    EXPECT_TRUE(same()) << editable;
  }
}

// 5.33 and 5.67 are 5 h 20 min and 5 h 40 min; 5.3 is 5 h 18 min.
TEST(Cell_Zone, Snapping_And_Minutes) {
  Table_Env env;
  Fake_Table t("Clox", 10, 13);
  env.Show(t);
  Cell_Row = 3;
  struct Case {
    float zone;
    std::int32_t minutes;
  } cases[] = {{5.33f, 320}, {5.3f, 318}, {-5.67f, -340}, {5.66f, 340}, {-3.5f, -210}};
  for (const Case& c : cases) {
    float z = c.zone;
    Cell_Set_TimeZone(z);
    EXPECT_EQ(t.zone_minutes, c.minutes) << c.zone;
    EXPECT_EQ(t.zone_row, 3);
  }
}

// 51 deg 19.50 min shows one decimal of minutes, 19.25 two.
TEST(Cell_Texts, Position_Decimals) {
  const double to_rad = 1.0 / 3437.74677078494;
  std::string lat, lon;
  Format_Posn_Text(static_cast<float>((51 * 60 + 19.50) * to_rad),
                   static_cast<float>(-(4 * 60 + 19.25) * to_rad), lat, lon);
  EXPECT_NE(lat.find("19'.5 N"), std::string::npos) << lat;
  EXPECT_NE(lon.find("19'.25 W"), std::string::npos) << lon;
}

}  // namespace
}  // namespace mv::testing
