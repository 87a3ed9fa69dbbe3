// The Sights window opened again after a change made while it was closed:
// every sight is worked again with the DR of now, as a change made while it
// is open works it.
//
// The Sun sight: 2024-06-21 15:00 UT from 40 N 70 W, the lower limb read
// 62 37'.9 (no dip, 1010 mb, 10 C), azimuth typed 120. The plan runs up the
// meridian of 70 W from 39 N, leaving 10 h 54 m 33 s before the sight at
// 5.5 knots: the DR at the sight is 40 00'.05 N. Typed 5.0 knots, the DR is
// 39 54'.59 N (the WGS 84 meridian arc), and python3-ephem gives the lower
// limb 2'.70 higher there than at the ship, bearing 119.8: with the reading
// 0'.03 above the altitude at the ship, an intercept of 2'.7 away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "core/navplan.h"
#include "program/tests/sights_driving.h"
#include "program/program_parts.h"
#include "program/tests/started_program.h"
#include "sights/reduce_sights.h"
#include "sights/sight_files.h"
#include "sights/sights_window.h"
#include "voyage/nav_plan_screen.h"

namespace mv {
namespace {

constexpr double Sun_Day = 8938.125;  // 2024-06-21 15:00 UT

class Sights_Reopened : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_sights_reopened");
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Sight_File_Path.clear();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    Unload_Sights_Window();
    User_Settings.DRMode = 0;
    End_The_Program();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Program_Fixture::TearDown();
  }
  cSights& Open_Sights() {
    Screen(Screen_Sights);
    cSights* form = Sights_Form();
    EXPECT_NE(form, nullptr);
    return *form;
  }
  // Keys typed into a cell of the Voyage screen (row, display position)
  // and entered.
  void Type_Into_Plan(std::size_t row, std::size_t position, const std::string& keys) {
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
    Click_Plan_Cell(row, position);
    for (char k : keys) Win().Simulate_Key(0, 0, static_cast<unsigned char>(k));
    Win().Simulate_Key(VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
  }
};

// Two Sun sights reduced with the DR by the plan, the window closed, the
// plan's speed typed anew on the Voyage screen, the window opened again:
// each intercept and bearing is the one from the DR of now, and so is the
// position the window shows. Before, the window showed the
// intercepts of the DR before (Nil) beside the DR of now.
TEST_F(Sights_Reopened, SightsAreWorkedAgainFromTheDrOfNow) {
  Now_JD = Sun_Day;
  Plan_Of_One_Leg(39.0, 41.0, -70.0, 5.5F, Sun_Day - (60.0 / 5.5) / 24);
  // The voyage reckoned by the plan, as a plan taken up is.
  User_Settings.DRMode = DR_Mode_Plan;
  Update_Other_Windows("");
  cSights& form = Open_Sights();
  for (std::size_t k = 0; k < 2; ++k) {
    testing::Click_Sights(form, form.Alt_Rects[k]);
    testing::Type_Into_Sights(form, "62379");
    testing::Click_Sights(form, form.Az_Rects[k]);
    testing::Type_Into_Sights(form, "1200");
  }
  ASSERT_NEAR(Program_Sights.Sights[0].Intercept * ArcMin_Per_Rad, 0.0, 0.1);
  Menu_Item* file = form.window().Menu_Bar().Find("    &File    ");
  ASSERT_TRUE(file && file->Sub && file->Sub->Click(5));  // Exit Sights
  ASSERT_EQ(Sights_Form(), nullptr);

  Type_Into_Plan(0, 4, "5");
  ASSERT_FLOAT_EQ(Way_Points[0].Speed, 5.0F);
  cSights& again = Open_Sights();
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("sight " + std::to_string(k + 1));
    const Sight_Data& s = Program_Sights.Sights[k];
    EXPECT_NEAR(s.Lat * Deg_Per_Rad * 60, 39 * 60 + 54.59, 0.05);
    EXPECT_NEAR(s.Intercept * ArcMin_Per_Rad, 2.67, 0.1);
    EXPECT_NEAR(s.Zn, 119.82, 0.05);
    const Sight_Candidate* c = Chosen_Candidate(Program_Sights, static_cast<std::int32_t>(k));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sIntercept, "2'.7 away");
  }
  // The position shown is the intercept's point from the DR of now: 2'.7
  // along 299.8 from it.
  EXPECT_NEAR(again.Sheet.Fix_Lat * Deg_Per_Rad * 60, 39 * 60 + 54.59 + 2.67 * std::cos(299.82 / Deg_Per_Rad), 0.1);
}

}  // namespace
}  // namespace mv
