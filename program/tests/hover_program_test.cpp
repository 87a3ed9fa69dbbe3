// The hover help and the tool tips inside the program as main() puts it
// together: the pointer resting on the Main screen's "DR Error" and on the
// Sights window's warning mark, and a change of help level made in Options
// while the star atlas's chart options are open.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/hover/hover_help.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/main_window.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "catalogue/data_tables.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "program/program_parts.h"
#include "screens/general_form.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

class Hover_Program : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_hover_program");
    env_.Now = SYSTEMTIME{2026, 12, 0, 13, 12, 0, 0, 0};
    Use_Environment();
    Write_Earlier_Settings();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Timers::Use_Manual(true);
    Install_Program_Parts();
    Connect_Main_Window(w);
    w.Start();
    User_Settings.HelpLevel = 0;
  }
  void TearDown() override {
    Timers::Use_Manual(false);
    w.End_Without_Asking();
    Program_Fixture::TearDown();
  }
  // Dead reckoning by course and speed from a fix more than a year before
  // the time in use: there is no position to reckon.
  static void Track_From_An_Old_Fix() {
    User_Settings.DRMode = 1;
    User_Settings.Course = 90;
    User_Settings.Speed = 10;
    User_Settings.FixJD = static_cast<float>(Now_JD - 400);
  }

  Main_Window w;
};

// With the Main screen's position in error, the pointer on the "DR Error"
// cell explains it: a track is kept for a year only.
TEST_F(Hover_Program, TheMainScreensDrErrorExplainsItself) {
  ASSERT_EQ(Current_Kind, "Splash");
  Track_From_An_Old_Fix();
  Current_Window->CalcDates();
  const auto* main = dynamic_cast<cGeneralForm*>(Splash_Window.get());
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(Is_True(main->MyDRwarning()));
  ASSERT_EQ(main->MyDataLabels()[2][2], "DR Error");

  // Cell (2, 2) of the table, in window pixels.
  ASSERT_GT(Cell_Data.size(), 2U);
  ASSERT_GT(Cell_Data[2].size(), 2U);
  const RECT cell = Cell_Data[2][2];
  const int x = (cell.Left + cell.Right) / 2 + Main_HScroll.Value;
  const int y = (cell.Top + cell.Bottom) / 2 + Main_Layout.Dates.Area.Bottom - Main_Layout_Value * Main_VScroll.Value;
  w.Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  EXPECT_EQ(Help_Main.Text, "DR Error");
  EXPECT_EQ(Main_Help_Text(Help_Main.Text, Current_Help_Context()).L1, Track_Expired_Text);
}

// The Sights window's warning mark, when the sights' dead-reckoning start
// lies more than a year from the fix, says why in a second line, in a
// pop-up beside the pointer.
TEST_F(Hover_Program, TheSightsWarningSaysTheTrackIsTooOld) {
  Track_From_An_Old_Fix();
  Program_Windows().Open_Window(Screen_Sights);
  cSights* sights = Sights_Form();
  ASSERT_NE(sights, nullptr);
  sights->mnuFile_Click(0);  // a new set, at the time in use
  ASSERT_TRUE(sights->DR_Time_Warning);
  sights->window().Paint_Now();
  const RECT mark = sights->DR_Time_Warning_Rect;
  ASSERT_FALSE(Is_Rect_Empty(mark));

  const int x = (mark.Left + mark.Right) / 2, y = (mark.Top + mark.Bottom) / 2;
  sights->window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  ASSERT_EQ(Help_Sights.Text, "DRwarning");
  Timers::Advance(Help_Tick_Ms);  // the pop-up is built
  // It stands 25 pixels below the pointer, its left edge at it.
  EXPECT_EQ(Help_Sights.Area.Top, y + 25);
  EXPECT_EQ(Help_Sights.Area.Left, x);
  const Help_Lines lines = Sights_Help_Text(Help_Sights.Text, Current_Help_Context());
  EXPECT_EQ(lines.L1, No_Position_Text);
  EXPECT_EQ(lines.L2, Track_Expired_Text);
  // Two lines high.
  EXPECT_EQ(Help_Sights.Area.Bottom - Help_Sights.Area.Top, Help_Height(true, Digit_Width));
  Unload_Sights_Window();
}

// Help level 3 chosen in Options clears the tool tips of the chart options
// beside the open star atlas; level 1 brings them back.
TEST_F(Hover_Program, AHelpLevelChosenInOptionsReachesTheChartOptionsTips) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  Menu& bar = w.Platform_Window().Menu_Bar();
  ASSERT_TRUE(bar.Find("    &Screen    ")->Sub->Click(Screen_Star_Atlas));
  cPlotOptions& chart = PlotOptions();
  ASSERT_TRUE(chart.Is_Open());
  ASSERT_EQ(chart.Tool_Tip("MinorPlanets", -1), "Uranus, Neptune and Pluto");

  int level = 3;
  testing::Options_Replaced options(Program_Windows());
  Seam_Binding<Other_Windows> options_bound(Program_Windows, options);
  options.Options = [&level] {
    Pending_Kind = "Misc";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    auto click = [&](int x, int y) {
      dlg.window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
      dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
      dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    };
    const RECT r = dlg.Misc_Help_Rect(level);
    click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
    click(300, 346);  // OK
  };
  bar.Find("    &Options    ")->On_Click();
  ASSERT_EQ(User_Settings.HelpLevel, 3);
  const std::pair<const char*, std::int32_t> tips[] = {{"MainStarCombo", -1}, {"Label2", 0}, {"BkGndStarsCombo", -1},
                                                       {"Label2", 13},        {"MinorPlanets", -1}, {"ShowCyrillic", -1}};
  for (const auto& [control, index] : tips) EXPECT_EQ(chart.Tool_Tip(control, index), "") << control << index;

  level = 1;
  bar.Find("    &Options    ")->On_Click();
  ASSERT_EQ(User_Settings.HelpLevel, 1);
  EXPECT_EQ(chart.Tool_Tip("MinorPlanets", -1), "Uranus, Neptune and Pluto");
  EXPECT_EQ(chart.Tool_Tip("ShowCyrillic", -1), "Use Cyrillic characters and Glyphs for planets");
  PlotStars().Close();
}

}  // namespace
}  // namespace mv
