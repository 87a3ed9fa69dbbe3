// The ship's-time commands: zones from the noon longitude and the meridian
// passage, and clock-change notes written into the plan.
#include "voyage/ship_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/settings/user_data.h"
#include "app/tables/current_screen.h"
#include "core/dead_reckoning.h"
#include "core/formatting.h"
#include "core/navplan.h"
#include "core/time_zone.h"
#include "screens/tests/screens_on_surface.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/undo.h"

namespace mv {
namespace {

constexpr double Jan1 = 9497.0;  // 2026 January 1, 12h UT (see clocks_test.cpp)
constexpr double Rad = 57.29577951308232;

std::string Noon_Position(double lat_deg, double lon_deg) {
  return Format_Latitude(lat_deg / Rad, 0, true) + " " + Format_Longitude(lon_deg / Rad, 0, true);
}

TEST(ShipTime, ZoneFromTheNoonLongitude) {
  std::int32_t z = 999;
  ASSERT_TRUE(Zone_From_Position_Text(Noon_Position(45.5, 7.5), z));
  EXPECT_EQ(z, 0);  // half an hour rounds to the even 0
  ASSERT_TRUE(Zone_From_Position_Text(Noon_Position(-33.0, 22.5), z));
  EXPECT_EQ(z, 120);  // 1.5 hours rounds to 2
  ASSERT_TRUE(Zone_From_Position_Text(Noon_Position(10.0, -22.5), z));
  EXPECT_EQ(z, -120);
  ASSERT_TRUE(Zone_From_Position_Text(Noon_Position(0.0, 171.0), z));
  EXPECT_EQ(z, 660);
  z = 42;
  EXPECT_FALSE(Zone_From_Position_Text("", z));
  EXPECT_EQ(z, 42);
}

TEST(ShipTime, ZoneNudgedByTheMeridianPassage) {
  struct Case {
    const char* text;
    bool read;
    std::int32_t zone;
  } cases[] = {{"12:31", true, 60},       {"12:30", true, 120},    {"11:30", true, 120},
               {"11:29", true, 180},       {"12:00:59", true, 120}, {"    -", false, 120},
               {"12:40 Z+3", true, 60},    // in another zone than its row's
               {"13/ 00:02", true, 60},    // after midnight, on the next date
               {"11/ 23:58", true, 180}};  // on the date before
  for (const Case& c : cases) {
    std::int32_t z = 120;
    EXPECT_EQ(Zone_For_Meridian_Passage(c.text, z), c.read) << c.text;
    EXPECT_EQ(z, c.zone) << c.text;
  }
}

TEST(ShipTime, NotesReplaceEarlierNotes) {
  EXPECT_EQ(Description_With_Note("Horta", Note_Retarded), "Horta: Clocks Retarded");
  EXPECT_EQ(Description_With_Note("Horta: Clocks Retarded", Note_Retarded), "Horta: Clocks Retarded");
  EXPECT_EQ(Description_With_Note("Horta: Date Change and Clocks", Note_Advanced), "Horta: Clocks Advanced");
  EXPECT_EQ(Description_With_Note("Clocks Advanced", "Date Change"), "Date Change");
  EXPECT_EQ(Description_With_Note("", Note_Advanced), "Clocks Advanced");
}

// A ship that stays at one place, for the Sun's meridian passage.
class Resting_Ship : public Day_Context {
 public:
  float Lat = 0, Lon = 0;
  Ship_Fix Ship_At(double) override { return Ship_Fix::Known(Ship_Place{Lat, Lon}); }
  Day_Settings Settings() override { return Day_Settings{2, 1}; }
  Day_Table Table_Filled() override { return Day_Table::Run_Of_Days; }
  bool Clox_Use_Seconds() override { return false; }
  std::int32_t Clox_All_Columns() override { return 11; }
  Observer_Corrections Observer() override { return Program_Observer; }
};

class ShipTimePlan : public ::testing::Test, protected test::Screens_On_Surface {
 protected:
  void SetUp() override {
    saved_settings_ = User_Settings;
    saved_kind_ = Current_Kind;
    Current_Kind = "Clox";
    Undo_Init();
    User_Settings.DRMode = 2;
    TZ_Bias = 0;
    Day_Sources.Bind(&ship_);
  }
  void TearDown() override {
    if (Clox_Window) {
      Clox_Window.reset();
      Clox_Table_Filler.Bind(nullptr);
      Close_Screens();
    }
    Current_Kind = saved_kind_;
    User_Settings = saved_settings_;
    ship_.Lon = 0;
    Day_Sources.Bind(nullptr);
  }
  // The Clocks screen shown, with the table of the plan's days, as the
  // ship's-time commands find it.
  void Show_Clocks() {
    Open_Screens(Jan1);
    User_Settings.DRMode = 2;
    Day_Sources.Bind(&ship_);
    Clox_Table_Filler.Bind(&Ship_Clocks());
    Clox_Window = std::make_unique<cGeneralForm>("Clox");
    Current_Window = Clox_Window.get();
    Clox_Window->Load();
  }
  // Departure at noon of January 3 ship's time in zone +60, from 0° 0' to
  // 0° N 12° E at 6 knots (about five days).
  void Voyage(double from_lon_deg = 0.0, double to_lon_deg = 12.0) {
    New_Voyage_Plan(Jan1, 60, 6.0F);
    Current_Plan.ETD = Jan1 + 2 - 1.0 / 24;
    Current_Plan.ETDZone = 60;
    Current_Plan.Speed = 6.0F;
    Way_Points[0].Desc = "Start";
    Way_Points[0].Longt = from_lon_deg / Rad;
    Way_Points[1].Desc = "End";
    Way_Points[1].Longt = to_lon_deg / Rad;
    Refresh_Plan_Rows(Way_Points, Way_Point_Texts);
    for (Way_Point& w : Way_Points) w.Zone = 60;
    Calc_Plan_Legs();
  }
  // Bound for the rest of the run, so it outlives every fixture.
  static inline Resting_Ship ship_;
  User_Data saved_settings_;
  std::string saved_kind_;
};

TEST_F(ShipTimePlan, CalculateShipTimeFollowsTheSunAtNoon) {
  // A ship resting at 22.5° E: the longitude gives zone +2. Early in
  // January the Sun crosses the meridian about 4.6 minutes after mean noon
  // (equation of time -4m 37s on January 3, Astronomical Almanac 2026), so
  // at 12:34 in zone +2: one hour less. Early in November it crosses about
  // 16 minutes before (equation of time +16m 25s): 12:14, zone +2 stays.
  ship_.Lon = static_cast<float>(22.5 / Rad);
  // 1.5 degrees at 6 knots, about 15 hours from noon of the 3rd: two days.
  Voyage(22.5, 24.0);
  Reset_Day_Zones();
  Show_Clocks();
  Clox_Calculate_Ship_Time();
  EXPECT_EQ(Clocks_Ship_Time.Day_Zones, (std::vector<std::int32_t>{60, 60}));
  EXPECT_EQ(Day_Zone_List, Clocks_Ship_Time.Day_Zones);
  EXPECT_EQ(Undo_Stack[0].Kind, 2);

  Voyage(22.5, 24.0);
  Current_Plan.ETD = Jan1 + 306 - 1.0 / 24;  // 2026 November 3
  Calc_Plan_Legs();
  Reset_Day_Zones();
  Clox_CalcDates();
  ASSERT_EQ(Clox_Cells().at(0).at(Clox_Colm_Zone), "Z+1");  // the plan's zone
  Clox_Calculate_Ship_Time();
  EXPECT_EQ(Clocks_Ship_Time.Day_Zones, (std::vector<std::int32_t>{120, 120}));
  EXPECT_EQ(Clox_Cells().at(0).at(Clox_Colm_Zone), "Z+2");  // the screen shows it
}

TEST_F(ShipTimePlan, SameZoneEveryDayGivesNoNotes) {
  Voyage();
  const std::size_t rows = Way_Points.size();
  Clocks_Ship_Time.Day_Zones.assign(6, 60);  // the ship's time set in the Clocks
  Clox_Apply_To_Voyage_Plan();
  EXPECT_EQ(Way_Points.size(), rows);
  EXPECT_EQ(Way_Points[0].Desc, "Start");
  EXPECT_EQ(Way_Points[1].Desc, "End");
  for (const Way_Point& w : Way_Points) EXPECT_EQ(w.Zone, 60);
  EXPECT_EQ(Plan_Changed, VB_TRUE);
  EXPECT_EQ(Undo_Stack[0].Kind, 1);
}

TEST_F(ShipTimePlan, ClocksRetardedOnANewRowAtTwoInTheMorning) {
  Voyage();
  const double eta = Way_Points[1].ETA;
  // Zone +60 on days 0 to 2 (January 3 to 5), 0 from day 3 (January 6).
  Clocks_Ship_Time.Day_Zones = {60, 60, 60, 0, 0, 0};
  Clox_Apply_To_Voyage_Plan();
  // 02:00 of January 6 at +60 is 01:00 UT: day 9501 + 13 hours.
  const double change = Jan1 + 4 + 13.0 / 24;
  ASSERT_EQ(Way_Points[1].Desc, "Clocks Retarded");
  EXPECT_EQ(Way_Points[1].Zone, 0);
  EXPECT_NEAR(Way_Points[1].ETA, change, 2.0 / 1440);
  // Dead-reckoned along the equator: 2.5833 of 5.0 days at 6 knots of
  // a 12° run, so about 6.2° E.
  EXPECT_NEAR(Way_Points[1].Lat, 0.0, 1e-6);
  EXPECT_NEAR(Way_Points[1].Longt * Rad, 12.0 * (change - Current_Plan.ETD) / (eta - Current_Plan.ETD), 0.02);
  EXPECT_FALSE(Way_Point_Texts[1][WPT_TEXT_LONGT].empty());
  EXPECT_EQ(Way_Points[2].Desc, "End");
  EXPECT_EQ(Way_Points[2].Zone, 0);
  EXPECT_EQ(Way_Points[0].Zone, 60);
}

TEST_F(ShipTimePlan, ANoteOnTheDeparturePointIsNotRepeated) {
  Voyage();
  Clocks_Ship_Time.Day_Zones = {0, 0, 0, 0, 0, 0};  // the clocks go back before departure
  Clox_Apply_To_Voyage_Plan();
  EXPECT_EQ(Way_Points[0].Desc, "Start: Clocks Retarded");
  EXPECT_EQ(Way_Points[0].Zone, 0);
  const std::size_t rows = Way_Points.size();
  Clox_Apply_To_Voyage_Plan();
  EXPECT_EQ(Way_Points[0].Desc, "Start: Clocks Retarded");
  EXPECT_EQ(Way_Points.size(), rows);
}

TEST_F(ShipTimePlan, DateLineNotes) {
  Voyage();
  Current_Plan.ETDZone = 720;
  Current_Plan.ETD = Jan1 + 1.5;
  Calc_Plan_Legs();
  Clocks_Ship_Time.Day_Zones = {720, 720, -720, -720, -720, -720};
  Clox_Apply_To_Voyage_Plan();
  EXPECT_EQ(Way_Points[1].Desc, "Date Change");

  Voyage();
  Current_Plan.ETDZone = 720;
  Current_Plan.ETD = Jan1 + 1.5;
  Calc_Plan_Legs();
  Clocks_Ship_Time.Day_Zones = {720, 720, -660, -660, -660, -660};
  Clox_Apply_To_Voyage_Plan();
  EXPECT_EQ(Way_Points[1].Desc, "Date Change and Clocks");
}

// The ship's-time commands act on a voyage's days alone: in any other
// position mode the Clocks show a calendar month, and a command reached
// there (a menu built before the mode changed) changes nothing.
TEST_F(ShipTimePlan, TheCommandsActInVoyageModeAlone) {
  Voyage();
  Plan_Changed = VB_FALSE;
  Clocks_Ship_Time.Day_Zones = {0, 0, 0, 0, 0, 0};
  auto rows_as_read = [] {
    std::vector<std::string> rows;
    for (const Way_Point& w : Way_Points) rows.push_back(w.Desc + " " + std::to_string(w.Zone));
    return rows;
  };
  const std::vector<std::string> rows = rows_as_read();
  for (const std::int32_t mode : {DR_Mode_Fixed, DR_Mode_Track}) {
    User_Settings.DRMode = mode;
    Clox_Apply_To_Voyage_Plan();
    Clox_Calculate_Ship_Time();
    Clox_Take_Ship_Time_From_Plan();
    EXPECT_EQ(rows_as_read(), rows) << mode;
    EXPECT_EQ(Clocks_Ship_Time.Day_Zones, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0})) << mode;
    EXPECT_FALSE(Is_True(Plan_Changed)) << mode;
    EXPECT_EQ(Undo_Stack[0].Kind, 0) << mode;
  }
}

// Ship's time applied and then taken from the plan is what was applied,
// however often the clocks cross the date line: a passage along the
// equator from 175 E to 170 W at 6 knots, leaving at 23:00 on 3 January
// in Z+12 and arriving on the 10th, the zones of its days set in the
// Clocks, applied, and the table built again from the plan's rows. Across
// and back again, the table lost a day or kept one the clocks never show:
// east, then west into Z+13.75, the 6th read as the 5th in Z-12.
TEST_F(ShipTimePlan, ShipTimeTakenFromThePlanIsWhatWasApplied) {
  const std::vector<std::int32_t> cases[] = {
      {720, 720, -720, 825, 825, 825, 825, 825},      // east over the line, then west into Z+13.75
      {720, -720, 720, 720, 720, 720, 720, 720},      // east over the line and back
      {-720, 720, -720, -720, -720, -720, -720, -720},  // west over the line and back
      {720, 720, 720, -720, -720, 720, -720, -720},   // back and forth
      {720, -720, 825, -720, 825, -720, 825, -720},   // every day
      {720, 720, 660, 660, 600, 600, 600, 600}};      // no date line: clocks retarded
  // The days the Clocks show, each "date(zone)".
  auto days_shown = [] {
    std::string days;
    const std::vector<double> A = Clox_Noons(Clox_First_Noon(Day_Zone_List.front()));
    for (std::size_t d = 0; d < A.size(); ++d)
      days += Format_Date_From_J2000(A[d] + Day_Zone_List[d] / 1440.0, false) + "(" + std::to_string(Day_Zone_List[d]) + ") ";
    return days;
  };
  for (const std::vector<std::int32_t>& zones : cases) {
    Voyage(175.0, 190.0);
    Current_Plan.ETDZone = 720;
    for (Way_Point& w : Way_Points) w.Zone = 720;
    Calc_Plan_Legs();
    Reset_Day_Zones();
    ASSERT_EQ(Clox_Voyage_Zones().size(), zones.size());
    Clocks_Ship_Time.Day_Zones = zones;
    Day_Zone_List = Clox_Voyage_Zones();
    const std::string applied = days_shown();
    Clox_Apply_To_Voyage_Plan();
    Clox_Take_Ship_Time_From_Plan();
    Day_Zone_List = Clox_Voyage_Zones();
    std::string plan;
    for (const Way_Point& w : Way_Points)
      if (Is_True(w.Initialised)) plan += w.Desc + " " + std::to_string(w.Zone) + "; ";
    EXPECT_EQ(days_shown(), applied) << plan;
  }
}

TEST(ShipTimeRows, InsertRowMovesTheRest) {
  Way_Points.assign(3, Way_Point{});
  Way_Point_Texts.assign(3, Way_Point_Text{});
  Way_Points[1].Desc = "b";
  Way_Point_Texts[1][0] = "tb";
  NavPlan_Insert_Row(1);
  ASSERT_EQ(Way_Points.size(), 4u);
  EXPECT_EQ(Way_Points[1].Desc, "");
  EXPECT_EQ(Way_Point_Texts[1][0], "");
  EXPECT_EQ(Way_Points[2].Desc, "b");
  EXPECT_EQ(Way_Point_Texts[2][0], "tb");
  NavPlan_Insert_Row(9);  // beyond the plan: nothing
  EXPECT_EQ(Way_Points.size(), 4u);
}

}  // namespace
}  // namespace mv
