// The voyage-plan screen inside the program's main window, driven as a user
// drives it: the Screen menu, clicks on cells and the band above the table,
// typed keys, Ctrl+Z. The plans are laid along meridians so that courses
// and distances are known without the program: a minute of latitude is a
// nautical mile, so 50° N to 52° N on one meridian is 000°.0 T and 120
// miles, and at 10 knots takes 12 hours.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/hover/main_hover.h"
#include "app/tables/column_helpers.h"
#include "core/calendar.h"
#include "app/shell/tests/zone_database_clock.h"
#include "core/tests/fixed_computer_clock.h"
#include "platform/file_replace.h"
#include "platform/seam.h"
#include "platform/text_fit.h"
#include "platform/tests/write_limit.h"
#include "platform/timezone.h"
#include "screens/tests/test_printer.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/tests/voyage_program_fixture.h"

namespace mv {
namespace {

std::vector<char> Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(Voyage_Program, VoyageFromTheScreenMenuShowsThePlanRowsAndLegs) {
  EXPECT_EQ(Current_Kind, "NavPlan");
  EXPECT_EQ(Current_Window, plan_);
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  // Row 0: 50° N to 52° N due north, 120 miles; row 1: back south 60 miles.
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(Cell(0, 2), "Mark 1");
  EXPECT_EQ(Cell(0, 3), "50° 00'.0 N");
  EXPECT_EQ(Cell(0, 4), "5° 00'.0 W");
  EXPECT_EQ(Cell(0, 6), "000°.0 T");
  EXPECT_EQ(Cell(0, 7), "120'.0");
  EXPECT_EQ(Cell(1, 6), "180°.0 T");
  EXPECT_EQ(Cell(1, 7), "60'.0");
  EXPECT_EQ(Cell(2, 7), "");
  // 12 h and then 6 h at 10 knots from 08:00 UT.
  EXPECT_NEAR(Way_Points[1].ETA, Dec14_0h + 20.0 / 24.0, 1e-6);
  EXPECT_NEAR(Way_Points[2].ETA, Dec14_0h + 26.0 / 24.0, 1e-6);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 26.0 / 24.0, 1e-6);
  // Both ends shown in UT; the arrival field is open since miles are left.
  EXPECT_EQ(plan_->EtdDates.MySystemTime().wHour, 8);
  EXPECT_EQ(plan_->EtaDates.MySystemTime().wHour, 2);
  EXPECT_EQ(plan_->EtaDates.MySystemTime().wDay, 15);
  EXPECT_FALSE(plan_->EtaDates.MyDateIsDisabled());
  EXPECT_EQ(Current_Plan.Name, "Meridian trial");
  Grab("voyage_plan_screen");
}

TEST_F(Voyage_Program, DistanceAndCourseTypedIntoCellsMoveTheNextWaypointAndUndoBringsItBack) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  // Display positions: WPt, Description, Latitude, Longitude, Speed,
  // Course, Distance, ETA, Time to go.
  Click(Cell_Point(6, 1));
  EXPECT_EQ(Cell_Row, 1);
  EXPECT_EQ(Cell_Data_Colm, 7);
  EXPECT_TRUE(Cell_Editable);
  Type("30");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  // 30 miles south of 52° N: 51° 30' N, and the plan runs 150 miles.
  EXPECT_EQ(Cell(2, 3), "51° 30'.0 N");
  EXPECT_EQ(Cell(1, 7), "30'.0");
  EXPECT_NEAR(Way_Points[2].TotalDist, 150.0F, 0.05F);
  EXPECT_TRUE(Is_True(Plan_Changed));

  // A course of 090 from 52° N: the next waypoint lies east on the same
  // parallel, 30 miles of departure = 30 / cos 52° minutes of longitude
  // (Mercator sailing on the sphere gives 48'.7; the ellipsoid's parallel
  // is a little longer, so a little less longitude).
  Click(Cell_Point(5, 1));
  EXPECT_EQ(Cell_Data_Colm, 6);
  Type("90");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_NEAR(Way_Points[2].Lat / Rad, 52.0, 1e-4);
  EXPECT_NEAR((Way_Points[2].Longt / Rad + 5.0) * 60.0, 48.7, 0.3);
  EXPECT_EQ(Cell(1, 6), "090°.0 T");

  // Ctrl+Z twice: back to the plan as made.
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_NEAR(Way_Points[2].Lat / Rad, 51.5, 1e-4);
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_NEAR(Way_Points[2].Lat / Rad, 51.0, 1e-4);
  EXPECT_EQ(Cell(1, 7), "60'.0");
  EXPECT_EQ(Cell(2, 3), "51° 00'.0 N");
  // And Ctrl+Y forward again.
  Win().Simulate_Key('Y', CTRL_MASK);
  EXPECT_EQ(Cell(2, 3), "51° 30'.0 N");
}

TEST_F(Voyage_Program, APlanChangeUndoneOnTheClocksScreenBringsThePlanBackAsItWas) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  Click(Cell_Point(6, 1));
  Type("30");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_EQ(Cell(2, 3), "51° 30'.0 N");
  w_->Form().mnuWindow_Click(Screen_Clocks);
  ASSERT_EQ(Current_Kind, "Clox");
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Current_Kind, "NavPlan");
  EXPECT_EQ(Current_Window, plan_);
  EXPECT_EQ(Cell(2, 3), "51° 00'.0 N");
  EXPECT_EQ(Cell(1, 7), "60'.0");
}

TEST_F(Voyage_Program, ArrivalTypedIntoTheArrivalFieldSetsOneSpeedForEveryLeg) {
  // 120 miles from 08:00 UT at 8 knots: arrival 23:00.
  Make_Plan({{50, -5}, {52, -5}}, 8.0F);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 23.0 / 24.0, 1e-6);
  ASSERT_FALSE(plan_->EtaDates.MyDateIsDisabled());
  // The arrival's hour, typed: 20:00 UT gives 120 miles in 12 hours.
  ASSERT_GE(Main_HotSpot_Rects.size(), 16u);
  const RECT hour = Main_HotSpot_Rects[11];
  Click(POINTAPI{(hour.Left + hour.Right) / 2, (hour.Top + hour.Bottom) / 2});
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Field, "Hour");
  Type("20");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, 10.0F);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 20.0 / 24.0, 1e-6);
  EXPECT_EQ(plan_->EtaDates.MySystemTime().wHour, 20);
  // Leaving the field hands its time over again: the arrival planned, no
  // message.
  EXPECT_TRUE(messages.empty());
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, 8.0F);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 23.0 / 24.0, 1e-6);
}

TEST_F(Voyage_Program, ArrivalRules) {
  Make_Plan({{50, -5}, {52, -5}}, 8.0F);
  // In the departure zone's time (+60), 20:00 means 19:00 UT: 120 miles in
  // 11 hours, 10.909... knots as a Single.
  Current_Plan.TimeBasis = 2;
  Current_Plan.ETDZone = Current_Plan.ETAZone = 60;
  plan_->Reset_LMT();  // the fields show the plan's zones, as after Options
  plan_->EtaDates_DateChange(Dec14_0h + 20.0 / 24.0);
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, static_cast<float>(120.0 / 11.0));
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 19.0 / 24.0, 1e-5);
  // The same arrival again (as the field hands it over when an edit ends):
  // nothing changes, no message, no undo state.
  const auto top = Undo_Stack[0];
  plan_->EtaDates_DateChange(Dec14_0h + 20.0 / 24.0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Undo_Stack[0].Posn, top.Posn);
  // Before the departure: a negative speed, refused.
  plan_->EtaDates_DateChange(Dec14_0h + 7.0 / 24.0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], Speed_Too_Low_Text);
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, static_cast<float>(120.0 / 11.0));
}

TEST_F(Voyage_Program, ArrivalFromALockedWaypointLeavesTheLegsBeforeIt) {
  // Four rows: 50, 51, 52, 52° 50' N on one meridian at 20 knots from
  // 08:00: waypoint 2 reached at 14:00 with 50 miles still to run.
  Make_Plan({{50, -5}, {51, -5}, {52, -5}, {52 + 50.0 / 60.0, -5}}, 20.0F);
  plan_->Lock_Row(2);
  EXPECT_TRUE(plan_->EtdDates.MyDateIsDisabled());
  EXPECT_NEAR(Way_Points[2].DistToGo, 50.0F, 0.05F);
  // Arrival 00:00 on the 15th: 50 miles in 10 hours from 14:00, 5 knots.
  plan_->EtaDates_DateChange(Dec14_0h + 1.0);
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, 20.0F);
  EXPECT_FLOAT_EQ(Way_Points[1].Speed, 20.0F);
  EXPECT_FLOAT_EQ(Way_Points[2].Speed, 5.0F);
  EXPECT_FLOAT_EQ(Way_Points[3].Speed, 5.0F);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 1.0, 1e-5);
  // Locking the last waypoint leaves no distance after it.
  plan_->Lock_Row(3);
  EXPECT_TRUE(plan_->EtaDates.MyDateIsDisabled());
}

TEST_F(Voyage_Program, DepartureTypedMovesEveryTime) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  const RECT hour = Main_HotSpot_Rects[4];
  Click(POINTAPI{(hour.Left + hour.Right) / 2, (hour.Top + hour.Bottom) / 2});
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Field, "Hour");
  Type("06");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_NEAR(Current_Plan.ETD, Dec14_0h + 6.0 / 24.0, 1e-6);
  EXPECT_NEAR(Way_Points[1].ETA, Dec14_0h + 18.0 / 24.0, 1e-6);
  EXPECT_TRUE(Is_True(Plan_Changed));
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_NEAR(Current_Plan.ETD, Dec14_0h + 8.0 / 24.0, 1e-6);
}

// A departure that carries seconds (taken from the computer's clock, or
// from a file), 08:00:40 UT, shows 08:01, to its nearest minute. Typed
// again part by part as it shows, in GMT or in a zone set by hand (Z-5,
// 03:01), it is the departure already planned: nothing moves, nothing is
// recorded to undo or to save. A minute more is a new departure.
TEST_F(Voyage_Program, ADepartureTypedAsItIsShownChangesNothing) {
  const double etd = Dec14_0h + (8 * 3600 + 40) / 86400.0;
  const struct {
    const char* what;
    int basis, zone, hour, minute;
    bool change;
  } cases[] = {
      {"GMT, as shown", 0, 0, 8, 1, false},
      {"GMT, a minute on", 0, 0, 8, 2, true},
      {"Z-5 as set, as shown", 2, -300, 3, 1, false},
      {"Z-5 as set, a minute back", 2, -300, 3, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make_Plan({{50, -5}, {52, -5}}, 10.0F);
    Current_Plan.TimeBasis = c.basis;
    Current_Plan.ETDZone = Current_Plan.ETAZone = static_cast<std::int16_t>(c.zone);
    Current_Plan.ETD = etd;
    Refresh_Plan_Display();
    Plan_Changed = VB_FALSE;
    Undo_Init();
    const double eta = Way_Points[1].ETA;
    const SYSTEMTIME shown = plan_->EtdDates.MySystemTime();
    ASSERT_EQ(std::vector<int>({shown.wDay, shown.wMonth, shown.wYear, shown.wHour, shown.wMinute}),
              std::vector<int>({14, 12, 2026, c.hour, 1}));
    ASSERT_NO_FATAL_FAILURE(Type_Departure(14, 12, 2026, c.hour, c.minute));
    const double typed = Dec14_0h + (8 * 60 + c.minute) / 1440.0;
    EXPECT_NEAR(Current_Plan.ETD, c.change ? typed : etd, 1e-9);
    EXPECT_NEAR(Way_Points[1].ETA - eta, c.change ? typed - etd : 0.0, 1e-9);
    EXPECT_EQ(Is_True(Plan_Changed), c.change);
    EXPECT_EQ(Undo_Stack[0].Kind != 0, c.change);
  }
}

// The computer on New Zealand time, in its summer (13 hours east) on the
// program's date, and the plan's times shown in its departure zone, taken
// from the computer: a departure typed into June (New Zealand winter, 12
// hours east) is shown and kept in winter time; the reading 21:00 on 14
// June is 09:00 UT. The arrival, six hours on, shows its own date's zone
// too.
TEST_F(Voyage_Program, ADepartureTypedIntoAnotherSeasonTakesTheZoneInForceThen) {
  testing_support::Fixed_Computer_Clock new_zealand;
  const std::int64_t dec13_noon_utc = 1797163200000;  // 2026-12-13 12:00 UTC, ms since 1970
  new_zealand.Zone_Answer = Read_Time_Zone("Pacific/Auckland", dec13_noon_utc, new_zealand.Zone);
  Seam_Binding<Computer_Clock> computer(The_Computer, new_zealand);
  User_Settings.AutoTZ = VB_TRUE;
  Make_Plan({{50, -5}, {51, -5}}, 10.0F);
  Current_Plan.TimeBasis = 2;
  Current_Plan.ETDZone = Current_Plan.ETAZone = 13 * 60;
  Set_Plan_Zone_Follows_Computer(Current_Plan, Plan_Departure_Zone_Taken, true);
  Set_Plan_Zone_Follows_Computer(Current_Plan, Plan_Arrival_Zone_Taken, true);
  Refresh_Plan_Display();
  ASSERT_EQ(plan_->EtdDates.MyLMT_Text(), "Z+13");
  ASSERT_EQ(plan_->EtdDates.MySystemTime().wHour, 21);
  const RECT month = Main_HotSpot_Rects[1];
  Click(POINTAPI{(month.Left + month.Right) / 2, (month.Top + month.Bottom) / 2});
  ASSERT_TRUE(Is_True(Edit_Active));
  Type("6");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  SYSTEMTIME june14{2026, 6, 0, 14, 9, 0, 0, 0};
  EXPECT_NEAR(Current_Plan.ETD, Date_To_J2000(june14, false), 1e-6);
  EXPECT_EQ(Current_Plan.ETDZone, 12 * 60);
  EXPECT_EQ(plan_->EtdDates.MyLMT_Text(), "Z+12");
  EXPECT_EQ(plan_->EtdDates.MySystemTime().wHour, 21);
  EXPECT_EQ(plan_->EtaDates.MyLMT_Text(), "Z+12");
  EXPECT_EQ(plan_->EtaDates.MySystemTime().wHour, 3);
  User_Settings.AutoTZ = VB_FALSE;
}

// File > New on the day New Zealand's summer time ends (03:00 on Sunday 5
// April 2026, 14:00 UT on the 4th), at 01:30 NZDT: the plan departs at
// noon that day, which the clocks read in NZST, Z+12 (00:00 UT on the 5th),
// not at noon in the zone of the moment New was chosen.
TEST_F(Voyage_Program, ANewPlanOnTheDayTheClocksChangeDepartsAtThatDaysNoon) {
  testing_support::Fixed_Computer_Clock new_zealand;
  const std::int64_t now_utc = 1775305800000;  // 2026-04-04 12:30 UTC, ms since 1970
  testing_support::Follow_Zone_Database(new_zealand, "Pacific/Auckland", now_utc);
  Seam_Binding<Computer_Clock> computer(The_Computer, new_zealand);
  env_.Now = SYSTEMTIME{2026, 4, 7, 4, 12, 30, 0, 0};
  User_Settings.AutoTZ = VB_TRUE;
  Current_Plan.TimeBasis = 2;  // times in the departure's zone
  File_Menu("&New");
  const SYSTEMTIME noon{2026, 4, 0, 5, 0, 0, 0, 0};
  EXPECT_NEAR((Current_Plan.ETD - Date_To_J2000(noon, false)) * 1440, 0, 1e-3);
  EXPECT_EQ(Current_Plan.ETDZone, 12 * 60);
  EXPECT_EQ(plan_->EtdDates.MyLMT_Text(), "Z+12");
  const SYSTEMTIME shown = plan_->EtdDates.MySystemTime();
  EXPECT_EQ(std::vector<int>({shown.wDay, shown.wHour, shown.wMinute}), std::vector<int>({5, 12, 0}));
  User_Settings.AutoTZ = VB_FALSE;
}

// New Zealand went back from summer time (13 hours east) to 12 hours east
// at 03:00 on Sunday 5 April 2026, 14:00 UT on the 4th (the zone
// database). A plan timed in its departure zone, taken from the computer
// (as a plan made afresh in the summer takes it), Z+13 as the departure
// field shows it, leaving at 01:00 on the 5th: each row's arrival is in
// the zone in force at it, as the arrival field's is, and one after the
// change names its zone under the heading "E.T.A. (Z+13)", on screen and
// in print. The arrivals are the plan's own (UT, 8.5 knots along the
// meridian of 175° E), read by python3 zoneinfo.
TEST_F(Voyage_Program, RowsOverTheEndOfSummerTimeShowTheZoneInForceAsTheArrivalFieldDoes) {
  testing_support::Fixed_Computer_Clock new_zealand;
  const std::int64_t apr1_noon_utc = 1775044800000;  // 2026-04-01 12:00 UTC, ms since 1970
  testing_support::Follow_Zone_Database(new_zealand, "Pacific/Auckland", apr1_noon_utc);
  Seam_Binding<Computer_Clock> computer(The_Computer, new_zealand);
  User_Settings.AutoTZ = VB_TRUE;
  Make_Plan({{-36, 175}, {-36.25, 175}, {-38, 175}, {-40.212, 175}}, 8.5F);
  // The computer's zones, "Departure Time Offset".
  Current_Plan.TimeBasis = 2;
  Current_Plan.ETDZone = Current_Plan.ETAZone = 13 * 60;
  Set_Plan_Zone_Follows_Computer(Current_Plan, Plan_Departure_Zone_Taken, true);
  Set_Plan_Zone_Follows_Computer(Current_Plan, Plan_Arrival_Zone_Taken, true);
  Refresh_Plan_Display();
  // The departure typed: 5 April 2026, 01:00.
  ASSERT_NO_FATAL_FAILURE(Type_Departure(5, 4, 2026, 1, 0));
  SYSTEMTIME etd{2026, 4, 0, 4, 12, 0, 0, 0};
  ASSERT_NEAR(Current_Plan.ETD, Date_To_J2000(etd, false), 1e-6);
  ASSERT_EQ(plan_->EtdDates.MyLMT_Text(), "Z+13");
  ASSERT_EQ(plan_->MyColmTitles()[0][10], "E.T.A. (Z+13)");
  // Arrivals 13:45:53 UT on the 4th, 02:07:04 and 17:43:46 UT on the 5th:
  // 02:46 on the 5th before the change, 14:07 and 06:44 on the 6th after.
  // The arrival field: Monday 6 April 2026 05:44 Z+12.
  const SYSTEMTIME eta = plan_->EtaDates.MySystemTime();
  EXPECT_EQ(plan_->EtaDates.MyLMT_Text(), "Z+12");
  EXPECT_EQ(std::vector<int>({eta.wDay, eta.wMonth, eta.wHour, eta.wMinute}), std::vector<int>({6, 4, 5, 44}));
  const std::vector<std::string> rows{"", "02:46", "14:07 Z+12", "06/ 05:44 Z+12"};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Cell(static_cast<int>(i), 10), rows[i]) << "row " << i;
  Start_Recording_Cut_Drawn_Texts();
  plan_->CalcDates();
  Grab("voyage_plan_new_zealand_end_of_summer_time");
  EXPECT_TRUE(Stop_Recording_Cut_Drawn_Texts().empty());

  // Printed as shown.
  std::vector<std::string> printed;
  for (const auto& page : Printed_Pages_To_Pdf("voyage_plan_new_zealand_end_of_summer_time"))
    for (const Drawn_Text& t : page) {
      if (t.Text == "E.T.A. (Z+13)" || t.Text == "02:46" || t.Text.find(" Z+12") != std::string::npos)
        printed.push_back(t.Text);
      EXPECT_FALSE(t.Cut) << t.Text;
    }
  EXPECT_EQ(printed, std::vector<std::string>({"E.T.A. (Z+13)", "02:46", "14:07 Z+12", "06/ 05:44 Z+12"}));

  // The last arrival typed as the row shows it (its day, hour and
  // minute), an hour later: 06:44 on the 6th, Z+12, is 18:44 UT on the 5th.
  Click(Cell_Point(7, 3));
  ASSERT_EQ(Cell_Data_Colm, 10);
  Type("060644");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  SYSTEMTIME typed{2026, 4, 0, 5, 18, 44, 0, 0};
  EXPECT_NEAR(Way_Points[3].ETA, Date_To_J2000(typed, false), 1.0 / 86400);
  EXPECT_EQ(Cell(3, 10), "06/ 06:44 Z+12");
  User_Settings.AutoTZ = VB_FALSE;
}

TEST_F(Voyage_Program, SpeedBoxSetsThePlanSpeedFromTheLockedRowOn) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}}, 10.0F);
  plan_->Lock_Row(1);
  const RECT s = plan_->MySpeedZone();
  EXPECT_EQ(s.Left, Main_HotSpot_Rects[14].Left);
  Click(POINTAPI{(s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2});
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Kind, "Speed");
  Type("12");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_FLOAT_EQ(Current_Plan.Speed, 12.0F);
  // The hover help knows the box.
  Seam_Binding<Plan_Hover_Source> hover(Plan_Hover, Plan_Screen_Hover_Source());
  EXPECT_EQ(Gather_Main_Hover_View().Speed_Zone.Left, s.Left);
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, 10.0F);
  EXPECT_FLOAT_EQ(Way_Points[1].Speed, 12.0F);
  EXPECT_FLOAT_EQ(Way_Points[2].Speed, 12.0F);
  // 60 miles at 10 knots, then 60 at 12: 11 hours.
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 19.0 / 24.0, 1e-6);
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_FLOAT_EQ(Current_Plan.Speed, 10.0F);
  EXPECT_FLOAT_EQ(Way_Points[2].Speed, 10.0F);
}

// Space moves on as Tab does: from the speed box to the arrival's day, and
// from the departure's day to its month.
TEST_F(Voyage_Program, SpaceInTheSpeedBoxAndTheDatesMovesToTheNextField) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}}, 10.0F);
  const RECT s = plan_->MySpeedZone();
  Click(POINTAPI{(s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2});
  ASSERT_EQ(Edit_Kind, "Speed");
  Type(" ");
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Kind, "Dates");
  EXPECT_EQ(Edit_Field, "Day");
  EXPECT_GE(Edit_Rect.Left, s.Left);  // the arrival's, right of the speed box
  Edit_End();
  const RECT day = Main_HotSpot_Rects[0];
  Click(POINTAPI{(day.Left + day.Right) / 2, (day.Top + day.Bottom) / 2});
  ASSERT_EQ(Edit_Field, "Day");
  Type(" ");
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Field, "Month");
  EXPECT_LT(Edit_Rect.Left, s.Left);
  EXPECT_FLOAT_EQ(Current_Plan.Speed, 10.0F);
}

// ---------------------------------------------------------------- columns

TEST_F(Voyage_Program, ANewScreenShowsNineColumnsAndLegCellsSitInTheLowerHalf) {
  const std::vector<std::int32_t> ptr = plan_->MyColmPtr();
  const std::vector<std::int32_t> shown(ptr.begin(), ptr.begin() + 9);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 10, 11}));
  EXPECT_EQ(plan_->ColmsInUse(), 8);
  const auto widths = plan_->MyColmWidths();
  const auto mins = plan_->MyMinWidth();
  EXPECT_EQ(widths[1], 300);
  for (int p : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(widths[p], mins[0][ptr[p]]) << p;
  const auto titles = plan_->MyColmTitles();
  EXPECT_EQ(titles[0][10], "E.T.A. (GMT)");
  EXPECT_EQ(titles[1][10], "ETA(GMT)");
  // Rows are 50 px: waypoint 3's Speed cell from 175 to 200, its Latitude
  // cell from 150 to 175.
  const auto cells = plan_->MyLabelsRect();
  EXPECT_EQ(cells[3][4].Top, 175);
  EXPECT_EQ(cells[3][4].Bottom, 200);
  EXPECT_EQ(cells[3][2].Top, 150);
  EXPECT_EQ(cells[3][2].Bottom, 175);
  // Side by side from the headings.
  EXPECT_EQ(cells[3][2].Left, plan_->MyHeadingRect()[2].Left);
  EXPECT_EQ(plan_->MyHeadingRect()[2].Left, plan_->MyHeadingRect()[1].Right);
}

TEST_F(Voyage_Program, TheArrivalTitleNamesTheTimeBasis) {
  struct Case {
    std::int32_t basis, etd, eta, custom;
    const char* long_title;
    const char* short_title;
  };
  const Case cases[] = {
      {0, 60, 120, 180, "E.T.A. (GMT)", "ETA(GMT)"},
      {1, 60, 120, 180, "E.T.A.  (ST)", "ETA (ST)"},
      {2, 60, 120, 180, "E.T.A. (Z+1)", "ETA(Z+1)"},
      {3, 60, -330, 180, "E.T.A. (Z-5.5)", "ETA(Z-5.5)"},
      {4, 60, 120, 180, "E.T.A. (Z+3)", "ETA(Z+3)"},
      {7, 60, 120, 180, "E.T.A. (GMT)", "ETA(GMT)"},
  };
  for (const Case& c : cases) {
    Current_Plan.TimeBasis = c.basis;
    Current_Plan.ETDZone = static_cast<std::int16_t>(c.etd);
    Current_Plan.ETAZone = static_cast<std::int16_t>(c.eta);
    Current_Plan.TimeOffset = c.custom;
    std::vector<std::vector<std::string>> t;
    Title_ETA(t);
    EXPECT_EQ(t[0][10], c.long_title) << c.basis;
    EXPECT_EQ(t[1][10], c.short_title) << c.basis;
  }
}

TEST_F(Voyage_Program, AFixedSpeedChangeRetitlesItsColumnsAndWidensThem) {
  Current_Plan.Speed1 = 11.0F;
  Current_Plan.Speed2 = 12.0F;
  Current_Plan.Speed3 = 13.0F;
  plan_->Columns_Set_FixedSpeed_Widths();
  // Column 14 (ETA at the second speed) shown at its narrow width.
  std::vector<bool> vis = plan_->MyColmVisible();
  vis[14] = true;
  std::vector<std::int32_t> ptr = {1, 2, 3, 4, 5, 6, 7, 10, 11, 14, 0, 8, 9, 12, 13, 15, 16, 17, 18, 19, 20};
  std::vector<std::int32_t> widths = plan_->MyColmWidths();
  const std::int32_t narrow = plan_->MyMinWidth()[1][14];
  widths[9] = narrow;
  plan_->Take_Layout(widths, vis, ptr);
  Current_Plan.Speed2 = 12.25F;
  plan_->Columns_Set_FixedSpeed_Widths();
  const auto t = plan_->MyColmTitles();
  EXPECT_EQ(t[0][14], "ETA 12.25 Kts");
  EXPECT_EQ(t[0][17], "TTG 12.25 Kts");
  EXPECT_EQ(t[1][14], "@12.25 Kts");
  EXPECT_EQ(t[1][17], "@12.25 Kts");
  EXPECT_EQ(t[0][13], "ETA 11.0 Kts");
  const std::int32_t wider = plan_->MyMinWidth()[1][14];
  EXPECT_GT(wider, narrow);
  EXPECT_EQ(plan_->MyColmWidths()[9], wider);
}

TEST(Voyage_Columns, SpareWidthGoesToTheDescriptionOrIsSharedFromTheLeft) {
  std::vector<std::int32_t> w = {50, 60, 70};
  Share_Spare_Width(w, 2, 7, -1);
  EXPECT_EQ(w, (std::vector<std::int32_t>{53, 62, 72}));
  w = {50, 300, 70};
  Share_Spare_Width(w, 2, 7, 1);
  EXPECT_EQ(w, (std::vector<std::int32_t>{50, 307, 70}));
}

TEST_F(Voyage_Program, ResetAllWidthsFitsTheWindowAndIsUndone) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  const auto before = plan_->MyColmWidths();
  w_->Form().mnuPopUp_Click("Reset All Widths");
  const auto after = plan_->MyColmWidths();
  const auto mins = plan_->MyMinWidth();
  const auto ptr = plan_->MyColmPtr();
  std::int32_t total = 0;
  for (int p = 0; p <= 8; ++p) {
    EXPECT_GE(after[p], mins[1][ptr[p]]) << p;
    total += after[p];
  }
  // Latitude and Longitude paired; the Description takes what is left.
  EXPECT_EQ(after[2], after[3]);
  EXPECT_GE(after[1], 3 * mins[0][2]);
  EXPECT_LE(total, Screen_Work_Width - 30);
  EXPECT_FALSE(Is_True(Plan_Changed));
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(plan_->MyColmWidths(), before);
  // Ctrl+Y fits them again; a layout is no change of the plan.
  Win().Simulate_Key('Y', CTRL_MASK);
  EXPECT_EQ(plan_->MyColmWidths(), after);
  EXPECT_FALSE(Is_True(Plan_Changed));
}

// ---------------------------------------------------------------- rows

TEST_F(Voyage_Program, RowMenuFollowsTheLock) {
  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}, {51.5, -5}, {52, -5}, {52.5, -5}}, 10.0F);
  plan_->Lock_Row(4);
  // The row's number clicked, then the pop-up asked for on it.
  auto right_click_row = [&](int row) {
    const POINTAPI p{10, Main_Headings_Hot_Rect.Bottom + row * 50 + 25};
    Click(p);
    Click(p, MK_RIGHT);
  };
  auto item = [](int i) { return *Main_Menu.Item("mnuPopUp", i); };
  right_click_row(2);
  EXPECT_EQ(item(0).Caption, "Insert Row");
  EXPECT_FALSE(item(0).Enabled);
  EXPECT_FALSE(item(1).Enabled);
  EXPECT_FALSE(item(2).Enabled);
  EXPECT_EQ(item(4).Caption, "Lock");
  EXPECT_TRUE(item(4).Enabled);
  right_click_row(5);
  EXPECT_TRUE(item(0).Enabled && item(1).Enabled && item(2).Enabled);
  right_click_row(4);
  EXPECT_EQ(item(4).Caption, "UnLock");
  // Below the plan: no waypoint to lock.
  right_click_row(9);
  EXPECT_FALSE(item(4).Enabled);

  // Locking row 5 unlocks row 4; UnLock clears every lock.
  right_click_row(5);
  w_->Form().mnuPopUp_Click("Lock");
  EXPECT_FALSE(Is_True(Way_Points[4].Locked));
  EXPECT_TRUE(Is_True(Way_Points[5].Locked));
  right_click_row(5);
  w_->Form().mnuPopUp_Click("UnLock");
  for (const Way_Point& w : Way_Points) EXPECT_FALSE(Is_True(w.Locked));
  EXPECT_FALSE(plan_->EtdDates.MyDateIsDisabled());
}

TEST_F(Voyage_Program, RowsInsertedDeletedAndCleared) {
  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}, {51.5, -5}, {52, -5}, {52.5, -5}}, 10.0F);
  cMainForm& e = plan_->Engine();
  e.StartRow = 3;
  e.EndRow = 4;
  w_->Form().mnuPopUp_Click("Insert Row");
  ASSERT_EQ(Way_Points.size(), 8u);
  EXPECT_EQ(Way_Points[5].Desc, "Mark 4");
  EXPECT_FALSE(Is_True(Way_Points[3].Initialised));
  EXPECT_FALSE(Is_True(Way_Points[4].Initialised));
  EXPECT_EQ(Cell(5, 2), "Mark 4");
  // Inserted rows take no distance: the plan still runs 150 miles.
  EXPECT_NEAR(Way_Points.back().TotalDist, 150.0F, 0.05F);

  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}, {51.5, -5}, {52, -5}, {52.5, -5}}, 10.0F);
  e.StartRow = 2;
  e.EndRow = 9;
  w_->Form().mnuPopUp_Click("Delete Row");
  ASSERT_EQ(Way_Points.size(), 2u);
  EXPECT_EQ(Way_Points[1].Desc, "Mark 2");
  // Deleting every row keeps the departure row, empty.
  e.StartRow = 0;
  e.EndRow = 3;
  w_->Form().mnuPopUp_Click("Delete Row");
  ASSERT_EQ(Way_Points.size(), 1u);
  EXPECT_TRUE(Way_Points[0].Desc.empty());
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Way_Points.size(), 2u);

  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}}, 10.0F);
  e.StartRow = 1;
  e.EndRow = 5;
  w_->Form().mnuPopUp_Click("Clear Way Point");
  EXPECT_EQ(Way_Points.size(), 3u);
  EXPECT_TRUE(Way_Points[1].Desc.empty());
  EXPECT_TRUE(Cell(1, 3).empty());
  EXPECT_TRUE(Is_True(Plan_Changed));
}

TEST_F(Voyage_Program, RemarksAndHiddenColumnsAreLayoutOnly) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  Way_Points[0].Remarks = "Pilot boards";
  w_->Form().mnuPopUp_Click("Display Remarks");
  EXPECT_TRUE(plan_->UseRemarks());
  w_->Form().mnuPopUp_Click("Hide Remarks");
  EXPECT_FALSE(plan_->UseRemarks());
  EXPECT_FALSE(Is_True(Plan_Changed));
  // Hiding the Course column (display position 5).
  plan_->Engine().LeftColm = plan_->Engine().RightColm = 5;
  w_->Form().mnuPopUp_Click("Hide");
  EXPECT_FALSE(plan_->MyColmVisible()[6]);
  EXPECT_EQ(plan_->ColmsInUse(), 7);
  EXPECT_FALSE(Is_True(Plan_Changed));
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_TRUE(plan_->MyColmVisible()[6]);
  EXPECT_EQ(plan_->ColmsInUse(), 8);
}

TEST_F(Voyage_Program, NewPlanAnsweredNoReplacesThePlanAndTheColumns) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  plan_->Engine().LeftColm = plan_->Engine().RightColm = 5;
  w_->Form().mnuPopUp_Click("Hide");
  Plan_Changed = VB_TRUE;
  const std::string asked = Changed_Plan_Text();
  ASSERT_TRUE(plan_->mnuNewPlan());  // the hook answers No
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], asked);
  EXPECT_FALSE(Is_True(Plan_Changed));
  EXPECT_EQ(Way_Points.size(), 11u);
  EXPECT_EQ(Current_Plan.File, "Untitled");
  const auto ptr = plan_->MyColmPtr();
  EXPECT_EQ(std::vector<std::int32_t>(ptr.begin(), ptr.begin() + 9),
            (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 10, 11}));
  // Cancel keeps everything.
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  Plan_Changed = VB_TRUE;
  Set_Message_Box_Hook([](const Message_Box_Request&) { return IDCANCEL; });
  EXPECT_FALSE(plan_->mnuNewPlan());
  EXPECT_EQ(Way_Points.size(), 2u);
  EXPECT_TRUE(Is_True(Plan_Changed));
}

// File > New answered Cancel leaves everything as it was, the dead
// reckoning along the plan included ("In Use" stays); a new plan that goes
// ahead stops it.
TEST_F(Voyage_Program, NewPlanCancelledKeepsTheDeadReckoningByThePlan) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  User_Settings.DRMode = 2;
  Click(Cell_Point(1, 1));
  Type("Ushant");
  Enter();
  ASSERT_TRUE(Is_True(Plan_Changed));
  Set_Message_Box_Hook([](const Message_Box_Request& r) {
    messages.push_back(r.Text);
    return IDCANCEL;
  });
  File_Menu("&New");
  ASSERT_EQ(messages, std::vector<std::string>{Changed_Plan_Text()});
  EXPECT_EQ(Way_Points[1].Desc, "Ushant");
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(User_Settings.DRMode, 2) << "Cancel at File > New turned the dead reckoning by the plan off";

  Set_Message_Box_Hook([](const Message_Box_Request&) { return IDNO; });
  File_Menu("&New");
  EXPECT_EQ(Way_Points[1].Desc, "");
  EXPECT_EQ(User_Settings.DRMode, 0);
}

// Every save from the plan's File menu that fails says why, in the system's
// words, and leaves the file of that name as it was: File > Save and a PDF
// file from File > Print, on a full disk (writes past a few bytes refused)
// and into a folder that has gone.
TEST_F(Voyage_Program, AFailedSaveOrPrintToAFileNamesItsReason) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  const std::string plan_path = (root_ / "Passage.Voy").string();
  const std::string pdf_path = (root_ / "Passage.pdf").string();
  Current_Plan.File = plan_path;
  File_Menu("&Save");
  ASSERT_TRUE(messages.empty()) << messages[0];
  std::ofstream(pdf_path) << "the plan printed last week";
  const std::vector<char> old_plan = Read_All(plan_path), old_pdf = Read_All(pdf_path);
  Click(Cell_Point(1, 1));
  Type("Ushant");
  Enter();
  test::Test_Printer printer;  // the platform's, writing the PDF file the dialog names

  const std::string gone = (root_ / "Gone").string();
  const struct {
    bool print;
    std::string path;
    bool full_disk;
    int error;
  } saves[] = {{false, plan_path, true, EFBIG},
               {false, gone + "/Passage.Voy", false, ENOENT},
               {true, pdf_path, true, EFBIG},
               {true, gone + "/Passage.pdf", false, ENOENT}};
  for (const auto& s : saves) {
    SCOPED_TRACE((s.print ? "printed to " : "saved to ") + s.path);
    messages.clear();
    Current_Plan.File = s.path;
    {
      std::optional<mv::testing::Write_Limit> full;
      if (s.full_disk) full.emplace(8);
      if (s.print) Print_Pdf_File(s.path);
      else File_Menu("&Save");
    }
    ASSERT_EQ(messages.size(), 1u) << "the failure was not reported";
    EXPECT_NE(messages[0].find(s.path), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(std::strerror(s.error)), std::string::npos)
        << "no reason given: " << messages[0];
  }
  EXPECT_EQ(Read_All(plan_path), old_plan);
  EXPECT_EQ(Read_All(pdf_path), old_pdf);
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_FALSE(fs::exists(gone));
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
}

// A value committed with Return is shown highlighted, ready to be typed
// over: no caret stays on it (an inverted block over one of its digits,
// blinking on while the File menu is open), in any kind of cell.
TEST_F(Voyage_Program, NoCaretStaysOnAValueCommittedWithReturn) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  const struct {
    const char* cell;
    int column, row;
    const char* keys;
  } cells[] = {{"latitude", 2, 0, "5030"},   {"longitude", 3, 0, "00430"}, {"waypoint number", 0, 1, "12"},
               {"description", 1, 1, "Ushant"}, {"course", 5, 1, "90"},      {"distance", 6, 1, "30"},
               {"arrival", 7, 1, "1800"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.cell);
    Click(Cell_Point(c.column, c.row));
    Type(c.keys);
    ASSERT_TRUE(Win().Caret_Visible()) << "typing shows the caret";
    Enter();
    Win().Paint_Now();
    EXPECT_TRUE(Is_True(Edit_Active));
    EXPECT_FALSE(Win().Caret_Visible()) << "a caret stays on the committed value";
    // The whole window painted again, as when the File menu opens over it
    // and closes: the caret does not come back.
    Win().Invalidate();
    Win().Paint_Now();
    EXPECT_FALSE(Win().Caret_Visible());
    Edit_End();
  }
}

TEST_F(Voyage_Program, ArrivalTypedAtAWaypointSetsTheSpeedOfTheLegsBeforeIt) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  // Waypoint 1 reached at 20:00; typed 18:00: 120 miles in 10 hours.
  Click(Cell_Point(7, 1));
  ASSERT_EQ(Cell_Data_Colm, 10);
  ASSERT_TRUE(Cell_Editable);
  Type("1800");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, 12.0F);
  EXPECT_FLOAT_EQ(Way_Points[1].Speed, 10.0F);
  EXPECT_NEAR(Way_Points[1].ETA, Dec14_0h + 18.0 / 24.0, 1e-6);
  EXPECT_EQ(Cell(1, 10), "18:00");
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_FLOAT_EQ(Way_Points[0].Speed, 10.0F);
  EXPECT_EQ(Cell(1, 10), "20:00");
}

// An arrival typed at the very time of departure leaves the leg before it
// no time to sail: the plan refuses it with the warning sound, and stays
// exactly as it was, its Redo too. Typed on waypoint 1, it gave the first
// leg's 6.5 knots up for the plan's 10, moving every arrival, and the Redo
// was lost.
TEST_F(Voyage_Program, AnArrivalAtTheDepartureTimeIsRefusedAndChangesNothing) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  Way_Points[0].Speed = 6.5F;
  plan_->CalcDates();
  // A change taken back, for Redo to make again.
  Click(Cell_Point(1, 2));
  Type("Lizard");
  Enter();
  Win().Simulate_Key('Z', CTRL_MASK);
  ASSERT_NE(Redo_Stack[0].Kind, 0);
  Plan_Changed = VB_FALSE;
  const std::vector<Way_Point> rows = Way_Points;
  Click(Cell_Point(7, 1));
  ASSERT_EQ(Cell_Data_Colm, 10);
  ASSERT_EQ(Cell(1, 10), "15/ 02:28");
  const int before = App::Beeps_Sounded();
  Type("140800");  // 14/ 08:00, the departure
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_EQ(App::Beeps_Sounded(), before + 1);
  EXPECT_TRUE(Way_Points == rows) << "the first leg's speed became " << Way_Points[0].Speed;
  EXPECT_FALSE(Is_True(Plan_Changed));
  EXPECT_NE(Redo_Stack[0].Kind, 0) << "the Redo was lost";
}

// A leg's course or distance typed that the rhumb line cannot run as
// typed is refused with the warning, the plan as it was: a run that would
// pass a pole, or go more than half way round the globe (a leg between
// two positions is the short way round, so the plan would work it out
// again as another leg). Half way round along 50° 30' N is 10,800' of
// longitude, 6,888.4 miles of one minute of latitude there on the WGS-84
// ellipsoid (10,800 N cos 50.5° / M); the pole lies 2,370 miles north. A
// course typed before the leg has a distance is kept as typed.
TEST_F(Voyage_Program, ALegTheRhumbLineCannotRunAsTypedIsRefused) {
  constexpr int Course = 5, Distance = 6;  // display positions
  const std::vector<std::pair<double, double>> east = {{50.5, -5}, {50.5, -4}, {50.5, -3}};
  const std::vector<std::pair<double, double>> north = {{50.5, -5}, {51.5, -5}, {52.5, -5}};
  const std::vector<std::pair<double, double>> one = {{50.5, 5}};
  // 117° of latitude due south: 7,020 miles.
  const std::vector<std::pair<double, double>> south = {{50.5, -5}, {-66.5, -5}, {-67, -5}};
  const struct {
    const char* what;
    const std::vector<std::pair<double, double>>& plan;
    int column;
    const char* keys;
    const char* course;  // the leg as it then reads; nullptr: refused
    const char* distance;
  } cases[] = {
      {"12,345.6 miles east", east, Distance, "12345.6", nullptr, nullptr},
      {"6,900 miles east", east, Distance, "6900", nullptr, nullptr},
      {"6,880 miles east", east, Distance, "6880", "090°.0 T", "6,880'.0"},
      {"2,400 miles north", north, Distance, "2400", nullptr, nullptr},
      {"2,360 miles north", north, Distance, "2360", "000°.0 T", "2,360'.0"},
      {"a long leg turned east", south, Course, "90", nullptr, nullptr},
      {"a long leg turned west", south, Course, "270", nullptr, nullptr},
      {"a long leg turned north", south, Course, "0", nullptr, nullptr},
      {"a long leg turned a little", south, Course, "185", "185°.0 T", "7,020'.0"},
      // No leg yet: it ends where it starts, on the course typed (it was
      // reckoned a hair off and read 270°.0 T, which the distance typed
      // next then sailed).
      {"a course typed before the distance", one, Course, "90", "090°.0 T", "0'.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make_Plan(c.plan, 10.0F);
    const std::vector<Way_Point> rows = Way_Points;
    const std::string course = Cell(0, 6), distance = Cell(0, 7);
    Click(Cell_Point(c.column, 0));
    const int beeps = App::Beeps_Sounded();
    Type(c.keys);
    Enter();
    Win().Simulate_Key(VK_ESCAPE);
    if (Is_True(Edit_Active)) Edit_End();
    if (!c.course) {
      EXPECT_EQ(App::Beeps_Sounded(), beeps + 1) << "refused without the warning";
      EXPECT_TRUE(Way_Points == rows) << "the plan changed to " << Cell(0, 6) << " " << Cell(0, 7);
      EXPECT_EQ(Cell(0, 6), course);
      EXPECT_EQ(Cell(0, 7), distance);
      EXPECT_FALSE(Is_True(Plan_Changed));
    } else {
      EXPECT_EQ(App::Beeps_Sounded(), beeps);
      EXPECT_EQ(Cell(0, 6), c.course);
      EXPECT_EQ(Cell(0, 7), c.distance);
    }
  }
}

TEST_F(Voyage_Program, DeleteClearsTheCurrentCellButNotTheFixedPart) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  Click(Cell_Point(1, 2));
  ASSERT_EQ(Cell_Data_Colm, 2);
  Win().Simulate_Key(VK_DELETE);
  EXPECT_TRUE(Way_Points[2].Desc.empty());
  EXPECT_TRUE(Cell(2, 2).empty());
  plan_->Lock_Row(1);
  Click(Cell_Point(1, 0));
  Win().Simulate_Key(VK_DELETE);
  EXPECT_EQ(Way_Points[0].Desc, "Mark 1");
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Way_Points[2].Desc, "Mark 3");
}

// In a waypoint number, a Right that finds the end of the text moves
// nothing and commits nothing; F2 brings back the number the edit began
// with. Neither empties the number.
TEST_F(Voyage_Program, WaypointNumberEdgeKeysAndF2KeepTheNumber) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  Click(Cell_Point(0, 1));
  ASSERT_EQ(Cell_Data_Colm, 1);
  Type("4");
  ASSERT_TRUE(Is_True(Edit_Active));
  Win().Simulate_Key(VK_RIGHT);
  EXPECT_EQ(Way_Points[1].WptNo, 2);
  Type("6");
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Text, "46");
  Win().Simulate_Key(VK_F2_KEY);
  EXPECT_EQ(Edit_Text, "2");
  EXPECT_EQ(Way_Points[1].WptNo, 2);
  Type("5");
  Enter();
  EXPECT_EQ(Way_Points[1].WptNo, 25);
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_EQ(Way_Points[1].WptNo, 25);
}

TEST_F(Voyage_Program, AZoneTypedForARowCarriesOnWhileTheFollowingRowsHadTheSameZone) {
  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}, {51.5, -5}}, 10.0F);
  Way_Points[3].Zone = 30;
  plan_->Apply_Zone_From(1, 60);
  EXPECT_EQ(Way_Points[0].Zone, 0);
  EXPECT_EQ(Way_Points[1].Zone, 60);
  EXPECT_EQ(Way_Points[2].Zone, 60);
  EXPECT_EQ(Way_Points[3].Zone, 30);
  EXPECT_FALSE(Day_Zones_Built());
  EXPECT_TRUE(Is_True(Plan_Changed));
  Win().Simulate_Key('Z', CTRL_MASK);
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Way_Points[1].Zone, 0);
}

TEST_F(Voyage_Program, APlanChangedWhileAnotherScreenIsShownLeavesThatScreensLayout) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  w_->Form().mnuWindow_Click(Screen_Clocks);
  ASSERT_EQ(Current_Kind, "Clox");
  const Vertical_Scroll_Info scroll = Main_VScroll;
  const std::size_t cell_rows = Cell_Data.size();
  // Ship's time and undo recompute the plan from the Clocks screen.
  Way_Points.resize(40);
  Way_Point_Texts.resize(40);
  Plan_Columns_Set_Working_Arrays();
  Plan_CalcDates();
  EXPECT_EQ(Main_VScroll.Total, scroll.Total);
  EXPECT_EQ(Cell_Data.size(), cell_rows);
  // Back on the plan, it is drawn with its forty rows.
  w_->Form().mnuWindow_Click(Screen_Voyage);
  EXPECT_EQ(Main_VScroll.Total, 40);
  EXPECT_EQ(plan_->MyDataLabels().size(), 40u);
}

// ---------------------------------------------------------------- texts

TEST_F(Voyage_Program, WaypointNumbersAndPositionTextsAsShown) {
  Make_Plan({{50, -5}, {52, -5}, {51, -5}, {51.5, -5}}, 10.0F);
  struct Case {
    std::int16_t no;
    const char* text;
  };
  const Case cases[] = {{7, "7"}, {-5, ""}, {-4, "Fix"}, {-3, "Vis"}, {-2, "GPS"}, {-1, "Ra"}, {0, ""}};
  for (const Case& c : cases) {
    Way_Points[1].WptNo = c.no;
    plan_->Populate_MainData();
    EXPECT_EQ(Cell(1, 1), c.text) << c.no;
  }
  // A plan of one row at 0° 0' has nothing to number yet; the same row
  // elsewhere shows its mark.
  Way_Points.resize(1);
  Way_Point_Texts.resize(1);
  Way_Points[0] = Way_Point{};
  Way_Points[0].WptNo = -2;
  plan_->Populate_MainData();
  EXPECT_EQ(Cell(0, 1), "");
  Way_Points[0].Lat = 1.0 * Rad;
  plan_->Populate_MainData();
  EXPECT_EQ(Cell(0, 1), "GPS");

  // 51° 19'.32 N needs hundredths: 50° 10'.5 N is padded to line up.
  Make_Plan({{51 + 19.32 / 60.0, -5}, {50 + 10.5 / 60.0, -5}}, 10.0F);
  EXPECT_EQ(Cell(0, 3), "51° 19'.32 N");
  EXPECT_EQ(Cell(1, 3), "50° 10'.5   N");
  EXPECT_EQ(Cell(1, 4), "5° 00'.0 W");
}

// A voyage file may hold a longitude a whole turn past 180°: 332° 34'.2 W
// is the meridian of 27° 25'.8 E, and File > Open shows it so. A longitude
// more than two turns out is no longitude: the file is refused as damaged
// and the plan on screen stays.
TEST_F(Voyage_Program, LongitudesPastTheDateLineOpenAsTheirMeridian) {
  Make_Plan({{50, -5}, {51, -5}}, 10.0F);
  const std::string path = (root_ / "turned.Voy").string();
  auto write_plan = [&](double longitude_deg) {
    std::vector<Way_Point> rows = Way_Points;
    rows[1].Longt = longitude_deg * Rad;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    ASSERT_TRUE(Encode_Voyage_File(Current_Plan, rows, {}, bytes, reason)) << reason;
    ASSERT_TRUE(Write_File_Replacing(path, bytes).empty());
  };
  Set_File_Dialog_Hook([&](const File_Dialog_Request&) { return path; });
  write_plan(-(332 + 34.2 / 60));
  File_Menu("&Open");
  ASSERT_EQ(Current_Plan.File, path);
  EXPECT_EQ(Cell(1, 4), "27° 25'.8  E");  // E padded to the width of W
  EXPECT_NEAR(Way_Points[1].Longt / Rad, 27 + 25.8 / 60, 1e-4);

  Make_Plan({{50, -5}, {51, -5}}, 10.0F);
  write_plan(2 * 360 + 1);
  messages.clear();
  File_Menu("&Open");
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("could not be loaded"), std::string::npos) << messages[0];
  EXPECT_EQ(Current_Plan.Name, "Meridian trial");
  EXPECT_EQ(Cell(1, 4), "5° 00'.0 W");
  Set_File_Dialog_Hook({});
}

TEST_F(Voyage_Program, LockedRowColoursTheFixedPartOfThePlan) {
  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}, {51.5, -5}, {52, -5}, {52.5, -5}}, 10.0F);
  plan_->Lock_Row(3);
  const Bitmap& bmp = plan_->Engine().Data_Bitmap();
  const auto cells = plan_->MyLabelsRect();
  // Which colours the text of a cell (row, display position) is drawn in.
  auto has = [&](int r, int p, COLORREF colour) {
    const RECT c = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)];
    for (int y = c.Top + 1; y < c.Bottom - 1; ++y)
      for (int x = c.Left + 1; x < c.Right - 1; ++x)
        if (bmp.Colour_At(x, y) == colour) return true;
    return false;
  };
  const COLORREF blue = RGB(0, 0, 255), magenta = RGB(255, 0, 255), black = RGB(0, 0, 0);
  for (int r = 0; r <= 2; ++r) EXPECT_TRUE(has(r, 2, blue)) << r;  // latitude
  EXPECT_TRUE(has(3, 2, magenta));
  EXPECT_FALSE(has(3, 2, blue));
  EXPECT_TRUE(has(3, 5, black));  // the locked row's course: a leg, black
  EXPECT_FALSE(has(3, 5, magenta));
  EXPECT_TRUE(has(4, 2, black));
  EXPECT_FALSE(has(4, 2, blue) || has(4, 2, magenta));
  // Remarks run under the description and the position columns.
  Way_Points[2].Remarks = "Pilot boards off the breakwater; call on channel 12 an hour before";
  w_->Form().mnuPopUp_Click("Display Remarks");
  const RECT lat_lower = Moved_Rect(cells[2][2], 0, 25);
  bool ink = false;
  for (int y = lat_lower.Top + 1; y < lat_lower.Bottom - 1; ++y)
    for (int x = lat_lower.Left + 1; x < lat_lower.Right - 1; ++x)
      if (bmp.Colour_At(x, y) == black) ink = true;
  EXPECT_TRUE(ink);
  Grab("voyage_plan_locked_with_remarks");
}

TEST_F(Voyage_Program, NoticesFromOtherWindowsChangeNothingAndThePlanNotifiesInDrMode2) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  const auto cells = plan_->MyDataLabels();
  // The Sights window, open, hears of every change the plan makes for all.
  struct Counting_Window : Window_Update {
    int updates = 0;
    void Force_Update() override { ++updates; }
  } sights;
  Seam_Binding<Window_Update> sights_binding(Sights_Update, sights);
  const VBool sights_open = Sights_Open;
  Sights_Open = VB_TRUE;
  const int& notices = sights.updates;
  plan_->Force_Update();
  EXPECT_EQ(plan_->MyDataLabels(), cells);
  plan_->CalcDates();
  EXPECT_EQ(notices, 0);
  User_Settings.DRMode = 2;
  plan_->CalcDates();
  EXPECT_EQ(notices, 1);
  User_Settings.DRMode = 0;
  Sights_Open = sights_open;
}

TEST_F(Voyage_Program, AFreshPlanLeavesNowInTheComputersZone) {
  TZ_Bias = 60;
  Current_Plan.ETD = Current_Plan.ETA = 0.0;
  plan_->Set_Dates();
  EXPECT_EQ(Current_Plan.ETD, Now_JD);
  EXPECT_EQ(Current_Plan.ETA, Now_JD);
  EXPECT_EQ(Current_Plan.ETDZone, 60);
  EXPECT_EQ(Current_Plan.ETAZone, 60);
  // The environment's clock: 13 December 2026, 12:00 UT; shown 13:00.
  EXPECT_EQ(plan_->EtdDates.MySystemTime().wHour, 13);
  EXPECT_TRUE(plan_->EtaDates.MyDateIsDisabled());
  TZ_Bias = 0;
}

TEST_F(Voyage_Program, ADepartureBeforeOurEraTurnsBothFieldsJulian) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  // 44 BC (year -43), 15 March: about 2043 years before J2000.
  plan_->EtdDates_DateChange(-2043.0 * 365.25);
  EXPECT_TRUE(plan_->JulDates());
  EXPECT_TRUE(plan_->EtdDates.JulDates);
  EXPECT_TRUE(plan_->EtaDates.JulDates);
  plan_->EtdDates_DateChange(0.0);
  EXPECT_TRUE(plan_->JulDates());
}

class Voyage_Program_800 : public Voyage_Program {
 protected:
  int Full_Screen_Width() const override { return 800; }
};

TEST_F(Voyage_Program_800, OnAn800PixelScreenTheFieldsUseShortDaysAndTheSpeedBoxHasNoAt) {
  EXPECT_TRUE(plan_->EtdDates.UseShortDay);
  EXPECT_TRUE(plan_->EtaDates.UseShortDay);
  EXPECT_EQ(plan_->Speed_Zone_Rect().Left, 365);
  EXPECT_EQ(plan_->Speed_At_Rect().Left, 365);
  // The arrival at 480, or as far left of it as keeps its widest zone on
  // the screen beside the table's scroll bar.
  EXPECT_LE(plan_->EtaDates.MyDTGzone().Left, 480);
  EXPECT_GT(plan_->EtaDates.MyDTGzone().Left, plan_->Speed_Zone_Rect().Right);
  EXPECT_LE(Plan_Band_Layout(800).Right, 800 - Get_System_Metrics(SM_CXVSCROLL));
  // No "@" drawn: the label's pixels stay as the band's white.
  const Bitmap& band = plan_->Engine().DateBmp;
  const RECT at = plan_->Speed_At_Rect();
  bool ink = false;
  for (int y = at.Top; y < at.Bottom; ++y)
    for (int x = at.Left; x < at.Right - 1; ++x)
      if (band.Colour_At(x, y) != RGB(255, 255, 255)) ink = true;
  EXPECT_FALSE(ink);
  Grab("voyage_plan_800");
}

}  // namespace
}  // namespace mv
