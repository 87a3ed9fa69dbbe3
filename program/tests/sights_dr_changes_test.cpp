// The Sights window open while the main window changes what the ship's
// position is reckoned from: each change works the window's sights from
// the DR of now at once, as opening the window again would.
//
// Two Sun sights off Namibia on 14 December 2026, by the lower limb, read
// at 09:00 and 12:30 UT from the plan's position then (python3-ephem,
// sights/tests/sight_rounds.py's sextant: 61 32'.5 on 098, 69 41'.5 on
// 264). The plan runs down the meridian of 13 E from 22 S at 10 knots,
// leaving at 08:00 UT: at 09:00 the ship is 10 miles down it, at 12:30 45
// miles. Without the plan the program reckons from its fixed position,
// 51 19'.3 N 0 00'.0 E as a new navigator's settings give it, 2,000 miles
// and more from the Sun's geographical position: no Sun fits the sights
// from there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "app/tables/current_screen.h"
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

constexpr double Dec14_0h = 9843.5;  // 14 December 2026, 0h UT
constexpr double Departure = Dec14_0h + 8.0 / 24;
constexpr double Minutes_Of_Arc = 3437.74677078494;

class Sights_DR_Changes : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_sights_dr_changes");
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Sight_File_Path.clear();
    // No plan or sights to save: every question is answered No.
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDNO; });
    Start_The_Program();
    plan_file_ = (root_ / "Namibia.Voy").string();
    Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return plan_file_; });
  }
  void TearDown() override {
    Set_File_Dialog_Hook({});
    Unload_Sights_Window();
    User_Settings.DRMode = 0;
    End_The_Program();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Program_Fixture::TearDown();
  }
  // Two digits typed into a part of column k's time.
  static void Type_Time_Part(cSights& form, const std::vector<RECT>& cells, std::size_t k, int value) {
    testing::Click_Sights(form, cells[k]);
    testing::Type_Into_Sights(form, (value < 10 ? "0" : "") + std::to_string(value));
    if (Is_True(Edit_Active)) form.window().Simulate_Key(VK_RETURN);
  }
  static void Type_Sight(cSights& form, std::size_t k, int hour, int minute, const std::string& alt,
                         const std::string& az) {
    Type_Time_Part(form, form.Hour_Rects, k, hour);
    Type_Time_Part(form, form.Minute_Rects, k, minute);
    testing::Click_Sights(form, form.Alt_Rects[k]);
    testing::Type_Into_Sights(form, alt);
    testing::Click_Sights(form, form.Az_Rects[k]);
    testing::Type_Into_Sights(form, az);
  }
  std::string plan_file_;
};

// Where the ship is reckoned at `ut`: along the plan (10 knots down the
// meridian of 13 E from 22 S, a mile a minute of latitude to within 0'.1
// here), or at the fixed position.
struct Reckoned {
  double lat, longt;  // degrees
};
Reckoned Along_Plan(double ut) { return {-22.0 - 10.0 * (ut - Departure) * 24 / 60, 13.0}; }
Reckoned At_Fixed_Position(double) { return {51 + 19.3 / 60, 0.0}; }

// Each sight and the DR record are worked from where the ship is reckoned
// now, with no DR warning; the position the window shows lies within the
// altitude filter of the DR (its intercepts are no longer), or is the DR.
void Expect_Worked_From(Reckoned (*reckoned)(double), const std::string& after) {
  SCOPED_TRACE(after);
  cSights* form = Sights_Form();
  ASSERT_NE(form, nullptr);
  const Sight_Set& set = Program_Sights;
  auto expect_at = [&](const Sight_Data& s, const std::string& what, bool warning) {
    const Reckoned r = reckoned(s.UTJD);
    EXPECT_NEAR(s.Lat * Minutes_Of_Arc, r.lat * 60, 0.1) << what;
    EXPECT_NEAR(s.Longt * Minutes_Of_Arc, r.longt * 60, 0.1) << what;
    EXPECT_FALSE(warning) << what << " has a DR warning";
  };
  expect_at(set.DR, "the DR", form->DR_Time_Warning);
  for (std::size_t k = 0; k < 2; ++k)
    expect_at(set.Sights[k], "sight " + std::to_string(k + 1), Is_True(set.DR_Warnings[k]));
  const Reckoned dr = reckoned(set.DR.UTJD);
  const double dlat = form->Sheet.Fix_Lat * Minutes_Of_Arc - dr.lat * 60;
  const double ddep = (form->Sheet.Fix_Longt * Minutes_Of_Arc - dr.longt * 60) * std::cos(dr.lat / 57.2957795130823);
  EXPECT_LT(std::hypot(dlat, ddep), Sight_Alt_Limit * Minutes_Of_Arc)
      << Type_Of_Fix << " shown at " << form->Sheet.Fix_Lat * 57.2957795130823 << ", "
      << form->Sheet.Fix_Longt * 57.2957795130823;
}

// File > New, Open and Remove as Default each give up the plan for the
// fixed position, and the open Sights window works its sights from it at
// once; Restore Default Plan leaves the fixed position in force; D.R. by
// Plan and Set as Default take up the plan again. Before, after New (and
// Restore Default Plan after it) the window kept the sights worked while
// the cleared plan was still reckoned by: from 0 00'.0 N 0 00'.0 E, with
// warning signs, a star offered for each Sun sight and a "Fix" at
// 1 00'.9 N 1 01'.9 W; after Open and Remove as Default it kept them worked
// off Namibia along the plan no longer reckoned by, its "Fix" at
// 22 33'.2 S 12 59'.4 E, 3,000 miles from the fixed position in force.
TEST_F(Sights_DR_Changes, EveryChangeOfWhatTheShipIsReckonedFromWorksTheSightsAtOnce) {
  Now_JD = Dec14_0h + 9.0 / 24;
  Plan_Of_One_Leg(-22.0, -24.0, 13.0, 10.0F, Departure);
  Click_File_Menu(Win(), "Save &As");
  Click_File_Menu(Win(), "Set as &Default Plan");
  Click_File_Menu(Win(), "D.R. by Plan");
  ASSERT_EQ(User_Settings.DRMode, DR_Mode_Plan);
  Screen(Screen_Sights);
  cSights* form = Sights_Form();
  ASSERT_NE(form, nullptr);
  Type_Sight(*form, 0, 9, 0, "61325", "0980");
  Type_Sight(*form, 1, 12, 30, "69415", "2640");
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(Program_Sights.Sights[k].BodyID, Body_Sun_Lower);
  EXPECT_EQ(Type_Of_Fix, "Fix");
  Expect_Worked_From(Along_Plan, "the sights typed");

  // On the main window, which shows the plan still.
  ASSERT_EQ(Current_Kind, "NavPlan");
  Click_File_Menu(Win(), "&New");
  ASSERT_EQ(User_Settings.DRMode, DR_Mode_Fixed);
  Expect_Worked_From(At_Fixed_Position, "File > New");
  Click_File_Menu(Win(), "Restore Default Plan");
  Expect_Worked_From(At_Fixed_Position, "File > Restore Default Plan");
  Click_File_Menu(Win(), "D.R. by Plan");
  Expect_Worked_From(Along_Plan, "File > D.R. by Plan");
  Click_File_Menu(Win(), "&Open");
  ASSERT_EQ(User_Settings.DRMode, DR_Mode_Fixed);
  Expect_Worked_From(At_Fixed_Position, "File > Open");
  Click_File_Menu(Win(), "D.R. by Plan");
  Expect_Worked_From(Along_Plan, "File > D.R. by Plan again");
  Click_File_Menu(Win(), "&Remove as Default");
  ASSERT_EQ(User_Settings.DRMode, DR_Mode_Fixed);
  Expect_Worked_From(At_Fixed_Position, "File > Remove as Default");
  Click_File_Menu(Win(), "Set as &Default Plan");
  Click_File_Menu(Win(), "D.R. by Plan");
  Expect_Worked_From(Along_Plan, "File > Set as Default Plan and D.R. by Plan");
  EXPECT_EQ(Type_Of_Fix, "Fix");
}

}  // namespace
}  // namespace mv
