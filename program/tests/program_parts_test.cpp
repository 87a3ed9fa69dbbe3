// The program as main() puts it together: every service slot the parts
// call each other through is filled once the parts are installed and the
// main window has started, so none is left doing nothing in the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/program_parts.h"
#include "app/shell/main_window.h"
#include "app/tables/services.h"
#include "app/shell/tests/program_fixture.h"
#include "catalogue/catalogue_context.h"
#include "atlas/atlas_geometry.h"
#include "atlas/atlas_window.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/find_star/find_star.h"
#include "core/calendar.h"
#include "app/tables/column_helpers.h"
#include "options/options_dialog.h"
#include "platform/application.h"

namespace mv {
namespace {

class Program_Parts : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_program_parts");
    Use_Environment();
    Write_Earlier_Settings();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  }
};

TEST_F(Program_Parts, EveryServiceSlotIsFilledAtStartUp) {
  Reset_Services();
  Reset_Options_Hooks();
  // Before the parts are installed the shell's slots are all unfilled,
  // and the check sees them.
  EXPECT_GT(Unfilled_Services().size(), 30U);
  EXPECT_EQ(Unfilled_Options_Hooks(), std::vector<std::string>{"Invalidate_Misc_Rect"});

  Install_Program_Parts();
  Main_Window w;
  Connect_Main_Window(w);
  w.Start();
  App::Do_Events();
  EXPECT_EQ(Unfilled_Services(), std::vector<std::string>{});
  EXPECT_EQ(Unfilled_Options_Hooks(), std::vector<std::string>{});
  w.End_Without_Asking();
}

// The interfaces the lower rooms call are answered once the program has
// started.
TEST_F(Program_Parts, EverySeamIsBoundAtStartUp) {
  Catalogue_Services.Bind(nullptr);
  Find_Star_Atlas.Bind(nullptr);
  Screen_Calendar.Bind(nullptr);
  Install_Program_Parts();
  Main_Window w;
  Connect_Main_Window(w);
  w.Start();
  App::Do_Events();
  EXPECT_TRUE(Catalogue_Services.Bound());
  EXPECT_TRUE(Find_Star_Atlas.Bound());
  EXPECT_TRUE(Screen_Calendar.Bound());
  w.End_Without_Asking();
}

// Find Star opened from the atlas (Ctrl+F) on a chart zoomed in: its Locate
// button brings the star it shows into the atlas's view.
TEST_F(Program_Parts, FindStarFromTheAtlasMovesTheChartToItsStar) {
  Install_Program_Parts();
  Main_Window w;
  Connect_Main_Window(w);
  w.Start();
  App::Do_Events();
  Services().Open_Window(Screen_Star_Atlas);
  cPlotStars& atlas = PlotStars();
  ASSERT_TRUE(atlas.Is_Open());
  Window& chart = atlas.Win();
  const int top = atlas.Date_Rect().Bottom;
  // Four zoom clicks near the chart's top left corner.
  std::int32_t zoom_mode = 2;
  atlas.Set_Picture_Function(zoom_mode);
  for (int k = 0; k < 3; ++k) {
    chart.Simulate_Mouse(Window::Mouse_Kind::Down, 40, top + 40, MK_LEFT);
    chart.Simulate_Mouse(Window::Mouse_Kind::Up, 40, top + 40, MK_LEFT);
  }
  ASSERT_GT(Atlas_Zoom, 1);
  const std::int32_t star = stardata::Star_Sirius;
  auto in_view = [&] {
    const Plot_Point& p = Plot_Points[static_cast<std::size_t>(star)];
    const std::int32_t x = p.X - Atlas_View_X, y = p.Y - Atlas_View_Y;
    return x >= 0 && x < chart.Client_Width() && y >= top && y < chart.Client_Height();
  };
  ASSERT_FALSE(in_view());
  bool locate_enabled = false, shown_after = false;
  Find_Star::Modal_Hook = [&](Find_Star& d) {
    d.SelectStar(star);
    locate_enabled = d.Form()->btnLocateStar.Enabled();
    d.Form()->btnLocateStar.Click();
    shown_after = in_view();
  };
  chart.Simulate_Key('F', CTRL_MASK);
  Find_Star::Modal_Hook = nullptr;
  EXPECT_TRUE(locate_enabled);
  EXPECT_TRUE(shown_after);
  EXPECT_TRUE(in_view());
  atlas.Close();
  w.End_Without_Asking();
}

}  // namespace
}  // namespace mv
