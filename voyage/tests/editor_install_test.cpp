// The editor as the main window and the shell reach it once installed.
#include <gtest/gtest.h>

#include <string>

#include "app/tables/cell_state.h"
#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/shell/editor_install.h"
#include "voyage/voyage_services.h"
#include "app/shell/shell.h"
#include "app/tables/table_layout.h"
#include "app/editor/tests/editor_test_support.h"
#include "core/navplan.h"

namespace mv {
namespace {

TEST(Editor_Install, ShellAndMainWindowStartAndEndCellEdits) {
  const Field_Drawing_Objects saved_drawing = Field_Drawing();
  const std::string saved_kind = Current_Kind;
  test::Fake_Form form;
  Install_Editor(&form);
  Voyage_Commands& plan = Voyage_Plan_Commands();

  Current_Kind = "NavPlan";
  Way_Points.assign(3, Way_Point{});
  Way_Point_Texts.assign(3, Way_Point_Text{});
  // Row 1 is a waypoint at 0° 0': a distance typed there places row 2.
  Way_Points[1].Initialised = VB_TRUE;
  Format_Posn_Text(0.0, 0.0, Way_Point_Texts[1][WPT_TEXT_LAT], Way_Point_Texts[1][WPT_TEXT_LONGT]);
  Cell_Row = 1;
  Cell_Data_Colm = 7;
  Cell_Rect = RECT{100, 50, 180, 75};
  plan.Cell_Edit_Start_Replace('4');
  EXPECT_TRUE(Is_True(Edit_Active));
  ASSERT_TRUE(Table_Editor.Bound());
  EXPECT_TRUE(Table_Editor().Edit_Active());
  EXPECT_EQ(Table_Editor().Edit_Field(), "Dist");
  EXPECT_FALSE(Edit_Text.empty());
  int key = '.';
  Edit_KeyPress(key);
  key = '5';
  Edit_KeyPress(key);  // 4.5 miles commit
  EXPECT_NEAR(Way_Points[1].Dist, 4.5F, 0.05F);
  EXPECT_TRUE(Is_True(Way_Points[2].Initialised));
  // Esc from the main window drops the edit.
  plan.Cell_Edit_Start_Append();
  Cancel_Main_Edit();
  EXPECT_FALSE(Is_True(Edit_Active));
  // The plan's title starts with the key typed on it.
  Table_Editor().Title_Edit(RECT{10, 5, 300, 30}, "Passage", 'N');
  EXPECT_EQ(Edit_Kind, "Title");
  EXPECT_EQ(Edit_Text, "N");
  Cancel_Main_Edit();

  Install_Editor(nullptr);
  EXPECT_FALSE(Table_Editor.Bound());
  Field_Drawing() = saved_drawing;
  Current_Kind = saved_kind;
}

}  // namespace
}  // namespace mv
