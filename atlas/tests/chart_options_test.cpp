// The "Plotting Options" window: the two star lists keep the background at
// or above the stars with details, and the check boxes reach the chart.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/shell/editor_install.h"
#include "app/settings/user_data.h"
#include "app/shell/shell.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "atlas/tests/atlas_fixture.h"
#include "atlas/tests/atlas_window_fixture.h"
#include "catalogue/catalogue_constants.h"
#include "core/time_zone.h"
#include "platform/text_fit.h"

namespace mv {
namespace {

TEST(ChartOptionsLists, ItemsAndLimits) {
  EXPECT_EQ(Main_Item_Limit(0), stardata::Last_Nav_Star);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Main_Item_Limit(i), Background_Item_Limit(i - 1));
  EXPECT_EQ(Background_Item_Limit(7), stardata::Limit_Mag_10);
  EXPECT_EQ(Background_Item_Of_Limit(stardata::Limit_Mag_6), 3);
  EXPECT_EQ(Main_Item_Of_Limit(stardata::Last_Nav_Star), 0);
}

class ChartOptions : public atlas_test::Atlas_Window_Test {
 protected:
  void SetUp() override {
    Atlas_Window_Test::SetUp();
    Open();
  }
};

// A change of help level reaches the open window: from level 2 its six
// tool tips are cleared, below it they are set again from the help texts;
// a closed window keeps what it had.
TEST_F(ChartOptions, ToolTipsFollowTheHelpLevelWhileOpen) {
  cPlotOptions& o = PlotOptions();
  const std::int32_t level = User_Settings.HelpLevel;
  const std::pair<const char*, std::int32_t> tips[] = {{"MainStarCombo", -1}, {"Label2", 0}, {"BkGndStarsCombo", -1},
                                                       {"Label2", 13},        {"MinorPlanets", -1}, {"ShowCyrillic", -1}};
  EXPECT_EQ(o.Tool_Tip("MinorPlanets", -1), "Uranus, Neptune and Pluto");
  User_Settings.HelpLevel = 2;
  o.Refresh_Tool_Tips();
  for (const auto& [control, index] : tips) EXPECT_EQ(o.Tool_Tip(control, index), "") << control << index;
  User_Settings.HelpLevel = 0;
  o.Refresh_Tool_Tips();
  EXPECT_EQ(o.Tool_Tip("Label2", 13), "Plotted without information");
  EXPECT_EQ(o.Tool_Tip("ShowCyrillic", -1), "Use Cyrillic characters and Glyphs for planets");
  o.Close();
  User_Settings.HelpLevel = 3;
  o.Refresh_Tool_Tips();
  EXPECT_EQ(o.Tool_Tip("MainStarCombo", -1), "Limit for descriptions and targeting");
  User_Settings.HelpLevel = level;
}

TEST_F(ChartOptions, BackgroundFollowsTheStarsWithDetail) {
  cPlotOptions& o = PlotOptions();
  EXPECT_EQ(o.Main_Item(), 0);
  EXPECT_EQ(o.Background_Item(), 3);
  // 7th magnitude with details: the background moves up to its twin.
  o.Choose_Main_Item(5);
  EXPECT_EQ(o.Background_Item(), 4);
  EXPECT_EQ(Atlas_Main_Limit, stardata::Limit_Mag_7);
  EXPECT_EQ(Atlas_Background_Limit, stardata::Limit_Mag_7);
  EXPECT_EQ(static_cast<std::int32_t>(Plot_Points.size()) - 1, stardata::Limit_Mag_7);
  // Background down to 3.5: the details come down with it.
  o.Choose_Background_Item(0);
  EXPECT_EQ(o.Main_Item(), 1);
  EXPECT_EQ(Atlas_Background_Limit, stardata::Limit_Mag_3_5);
  EXPECT_EQ(Atlas_Main_Limit, stardata::Limit_Mag_3_5);
  // The navigational stars go with any background.
  o.Choose_Main_Item(0);
  EXPECT_EQ(o.Background_Item(), 0);
  EXPECT_EQ(Atlas_Main_Limit, stardata::Last_Nav_Star);
}

TEST_F(ChartOptions, ChecksReachTheChart) {
  cPlotOptions& o = PlotOptions();
  o.Check("ShowNames", false);
  EXPECT_FALSE(Is_True(Atlas_Show_Names));
  o.Check("ShowConstellations", true);
  EXPECT_TRUE(Is_True(Atlas_Show_Constellations));
  o.Check("MinorPlanets", true);
  EXPECT_GT(Plot_Points[10].X, 0);  // Uranus plotted
  o.Choose_Projection("NorthStars");
  EXPECT_TRUE(Is_True(Atlas_North));
  EXPECT_EQ(Atlas_Zoom, 1);
  o.Check("MinorPlanets", false);
  o.Check("ShowNames", true);
  o.Check("ShowConstellations", false);
}

// A choice another window changes while the window is open (R.A. instead
// of S.H.A., which a sight file's settings bring) shows in it once the
// atlas is brought up to date, as every other window's change brings it,
// and a click of another box keeps it: the box showed S.H.A. still, and
// the click wrote it back.
TEST_F(ChartOptions, AChoiceChangedElsewhereShowsAndIsKept) {
  cPlotOptions& o = PlotOptions();
  o.Check("ShowRA", false);
  ASSERT_FALSE(Is_True(Atlas_Show_RA));
  Atlas_Show_RA = VB_TRUE;
  PlotStars().Force_Update();
  o.Check("ShowNames", false);
  EXPECT_TRUE(Is_True(Atlas_Show_RA));
  o.Check("ShowNames", true);
  o.Check("ShowRA", false);
}

// Every caption, list item and button of the Star Atlas and its Plotting
// Options shows whole in the sizes the windows were laid out in
// ("Northern Sta", "Backgrour" before), its pop-up details opened too
// ("Flamsteec" before); the windows are kept as pictures.
TEST_F(ChartOptions, EveryCaptionShowsWhole) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  for (const bool details : {false, true}) {
    SCOPED_TRACE(details ? "the pop-up details opened" : "the options alone");
    if (details) PlotOptions().Press("PopUp Detail");
    Start_Recording_Cut_Drawn_Texts();
    PlotStars().Win().Invalidate();
    PlotStars().Win().Paint_Now();
    const std::string prefix = details ? "/plotting_options_details_" : "/plotting_options_";
    auto cut = Cut_Texts_Of_Shown_Windows(dir ? std::string(dir) + prefix : std::string());
    auto drawn = Stop_Recording_Cut_Drawn_Texts();
    cut.insert(cut.end(), drawn.begin(), drawn.end());
    EXPECT_TRUE(cut.empty()) << Describe(cut);
  }
}

}  // namespace
}  // namespace mv
