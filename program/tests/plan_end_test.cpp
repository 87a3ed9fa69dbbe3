// Where the voyage plan ends, as the screens that follow the plan show it:
// the program put together as main() does, a plan of three marks in a
// table with rows below its last one (a new plan's empty rows, or rows the
// table grows as the navigator moves below it), and the Clocks screen and
// the worked sight calculation driven as the navigator drives them. The
// rows below the last waypoint are no waypoints: the plan ends at the
// last mark, and nothing is taken from the empty rows after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "core/calendar.h"
#include "core/navplan.h"
#include "core/time_zone.h"
#include "platform/application.h"
#include "program/program_parts.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "screens/general_form.h"
#include "sights/reduce_sights.h"
#include "sights/sight_calc.h"
#include "sights/sights_window.h"
#include "voyage/clocks.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;
constexpr std::size_t Noon = 6;  // the Clocks table's data column "Noon"

class Plan_End_Program : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_plan_end");
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    User_Settings.DRMode = 0;
    End_The_Program();
    Program_Fixture::TearDown();
  }

  // Three marks east along the equator, 150° E, 152° 30' E and 155° E, at
  // 10 knots (two legs of 150.5 miles, 15 h 03 m each on the WGS 84
  // spheroid), the ship's clocks 10 hours east (the zone of 150° E)
  // throughout; `rows` rows in the table, the
  // ones below the third mark empty, as a new plan leaves them.
  void Plan_Of_Three_Marks(std::size_t rows, double etd) {
    const double east[3] = {150.0, 152.5, 155.0};
    Way_Points.assign(rows, Way_Point{});
    Way_Point_Texts.assign(rows, Way_Point_Text{});
    for (std::size_t i = 0; i < rows; ++i) Way_Points[i].Zone = Zone;
    for (std::size_t i = 0; i < 3; ++i) {
      Way_Point& w = Way_Points[i];
      w.Longt = east[i] * Rad;
      w.Speed = 10.0F;
      w.WptNo = static_cast<std::int16_t>(i + 1);
      w.Desc = "Mark " + std::to_string(i + 1);
      w.Initialised = VB_TRUE;
    }
    Current_Plan.Name = "Three marks";
    Current_Plan.Speed = 10.0F;
    Current_Plan.ETD = etd;
    Current_Plan.ETDZone = Current_Plan.ETAZone = Zone;
    Refresh_Plan_Display();
    Reset_Day_Zones();
    User_Settings.DRMode = 2;
  }

  // The clock reading (ship's time) of a day number.
  static SYSTEMTIME Ship_Clock(double ut) {
    SYSTEMTIME t{};
    J2000_To_Date(ut + Zone / 1440.0, t);
    return t;
  }

  // The Sights window as Screen > Sights opens it.
  cSights& Open_Sights() {
    Screen(Screen_Sights);
    cSights* form = Sights_Form();
    EXPECT_NE(form, nullptr);
    return *form;
  }

  static constexpr std::int16_t Zone = 600;  // Z+10
};

// The ship sails at midnight ship's time, Z+10, and arrives at the third
// mark, where the clocks keep Z+11, at 07:06 the next morning. The Clocks
// screen puts the arrival day in the third mark's zone and times its Sun
// in it, whatever rows the table has below the plan:
// - none, the third mark on its last row (the day was put in the second
//   mark's zone, Z+10);
// - two grown as the navigator moves down past the last row on the Voyage
//   screen (they knew no zone, and the day was put in GMT, its noon
//   reading 01:34 the next day).
TEST_F(Plan_End_Program, TheClocksKeepTheZoneWhereThePlanEnds) {
  SYSTEMTIME midnight{};
  J2000_To_Date(Now_JD, midnight);
  midnight.wHour = midnight.wMinute = midnight.wSecond = 0;
  for (const int grown : {0, 2}) {
    SCOPED_TRACE(std::to_string(grown) + " rows grown below the plan");
    if (Current_Kind != "Splash") Screen(Screen_Main);
    Plan_Of_Three_Marks(3, Date_To_J2000(midnight, false) - Zone / 1440.0);
    Way_Points[2].Zone = Zone + 60;
    Current_Plan.ETAZone = Zone + 60;
    Refresh_Plan_Display();
    const SYSTEMTIME arrival = Ship_Clock(Current_Plan.ETA + 60 / 1440.0);
    ASSERT_EQ(arrival.wDay, Ship_Clock(Current_Plan.ETD + 1).wDay);
    ASSERT_EQ(arrival.wHour, 7);

    if (grown > 0) {
      // Down from the last row's ID, and on below it.
      Screen(Screen_Voyage);
      cNavPlan* plan = NavPlan_Screen();
      ASSERT_NE(plan, nullptr);
      const RECT c = plan->MyLabelsRect().at(2).at(1);
      const int x = 25 + (c.Left + c.Right) / 2 - Main_First_Colm;
      const int y = Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2;
      Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
      Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
      ASSERT_EQ(Cell_Row, 2);
      for (int k = 0; k < grown; ++k) Win().Simulate_Key(VK_DOWN);
      if (Is_True(Edit_Active)) Edit_End();
    }
    ASSERT_EQ(Way_Points.size(), 3u + static_cast<std::size_t>(grown));

    Screen(Screen_Clocks);
    const Cell_Sheet c = Clox_Window->MyDataLabels();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0][Clox_Colm_Zone], "Z+10");
    EXPECT_EQ(c[1][Clox_Colm_Zone], "Z+11");
    // Noon at 155° E, 20 minutes of time east of Z+10's meridian, in
    // mid-December (the Sun some 5 minutes fast): near 12:35 in Z+11.
    EXPECT_EQ(c[1][Noon].substr(0, 3), "12:") << c[1][Noon];
  }
}

// The plan arrived two days before the sight, and the table has empty rows
// below its last mark (as a new plan's eleven have). The worked
// calculation runs the DR on along the plan's last leg, from the second
// mark (152° 30' E) on 090° at 10 knots; it worked from an empty row
// below the plan, 0° 00' N 0° 00' E on 000°.
TEST_F(Plan_End_Program, ASightAfterTheArrivalIsWorkedAlongTheLastLeg) {
  Plan_Of_Three_Marks(6, Now_JD - 3);
  ASSERT_LT(Current_Plan.ETA, Now_JD - 1);
  cSights& form = Open_Sights();
  testing::Click_Sights(form, form.Alt_Rects[0]);
  testing::Type_Into_Sights(form, "30000");
  testing::Click_Sights(form, form.Az_Rects[0]);
  testing::Type_Into_Sights(form, "1200");
  testing::Sights_Menu_Item(form, "    &Calculations    ");
  cSightCalc* calc = Sight_Calc_Form();
  ASSERT_NE(calc, nullptr);
  const auto& page = calc->Page.sDat;
  EXPECT_EQ(page[3], "0° 00'.0 N");      // Original Latitude
  EXPECT_EQ(page[9], "152° 30'.0  E");   // Original Long
  EXPECT_EQ(page[65], "Course 090.0°T");
  EXPECT_EQ(page[66], "@ 10.0 Kts ");
  // From the second mark's time, 15 h 03 m after the departure.
  const double hours = (Program_Sights.Sights[0].UTJD - Way_Points[1].ETA) * 24;
  EXPECT_NEAR(std::stod(page[1]), hours, 0.051) << page[1];
  Unload_Sight_Calc();
}

}  // namespace
}  // namespace mv
