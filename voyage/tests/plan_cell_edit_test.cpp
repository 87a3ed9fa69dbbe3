// Voyage-plan cells edited through the shared editor: which cells are
// editable, the request for a cell, and the navigation that follows from a
// stored course, distance, speed or arrival time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/tables/cell_state.h"
#include "app/editor/editor.h"
#include "voyage/plan_cell_edit.h"
#include "app/editor/tests/editor_test_support.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/number_format.h"

namespace mv {
namespace {

using test::Fake_Form;
using test::Play;

SYSTEMTIME Date(int y, int mo, int d, int h = 0, int mi = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<std::int16_t>(y);
  t.wMonth = static_cast<std::int16_t>(mo);
  t.wDay = static_cast<std::int16_t>(d);
  t.wHour = static_cast<std::int16_t>(h);
  t.wMinute = static_cast<std::int16_t>(mi);
  return t;
}

std::string Two(int v) { return Format_Number(v, "00", ".", ","); }

// The arrival text of a row as the plan window shows it: "dd/ HH:mm" (UT).
std::string Arrival_Text(double eta) {
  SYSTEMTIME t{};
  J2000_To_Date(eta, t);
  return Two(t.wDay) + "/ " + Two(t.wHour) + ":" + Two(t.wMinute);
}

class PlanCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Plan_Services();
    Plan_Services().Main_Window = [this]() -> Editor_Owner_Form* { return &form; };
    Plan_Services().MyDataLabels = [](int r, int d) -> std::string {
      const Way_Point& w = Way_Points[static_cast<size_t>(r)];
      const Way_Point_Text& t = Way_Point_Texts[static_cast<size_t>(r)];
      switch (d) {
        case 3: return t[WPT_TEXT_LAT];
        case 4: return t[WPT_TEXT_LONGT];
        case 5: return t[WPT_TEXT_SPEED];
        case 6: return Format_Number(w.Course, "000\xC2\xB0.0", ".", ",") + " T";
        case 7: return Format_Number(w.Dist, "##,##0'.0", ".", ",");
        case 10: return Arrival_Text(w.ETA);
        default: return std::string();
      }
    };
    beeps_before = App::Beeps_Sounded();
    Current_Plan = Plan_Header{};
    Current_Plan.ETD = Date_To_J2000(Date(2010, 6, 1), false);
    Current_Plan.Speed = 10.0F;
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
    Cell_Rect = RECT{100, 50, 180, 75};
  }
  void TearDown() override {
    Edit_Text.clear();
    Edit_End();
    Reset_Plan_Services();
  }
  void Position(int row, double lat_deg, double longt_deg) {
    Way_Point& w = Way_Points[static_cast<size_t>(row)];
    w.Lat = lat_deg / Deg_Per_Rad;
    w.Longt = longt_deg / Deg_Per_Rad;
    w.Initialised = VB_TRUE;
    w.Speed = 10.0F;
    Format_Posn_Text(w.Lat, w.Longt, Way_Point_Texts[static_cast<size_t>(row)][WPT_TEXT_LAT],
                     Way_Point_Texts[static_cast<size_t>(row)][WPT_TEXT_LONGT]);
  }
  void Edit_Cell(int row, int data_colm, const std::string& keys) {
    Cell_Row = row;
    Cell_Data_Colm = data_colm;
    std::int16_t key = 0;
    Cell_Edit_Start_Replace(key);
    Play(keys);
  }

  Fake_Form form;
  int beeps_before = 0;
  int Beeps() const { return App::Beeps_Sounded() - beeps_before; }
};

TEST_F(PlanCellTest, CourseThenDistancePlacesTheNextWaypoint) {
  Position(0, 0, 0);
  Way_Points[0].Zone = -60;
  Edit_Cell(0, 6, "0900");
  EXPECT_NEAR(Way_Points[0].Course, 90.0F, 1e-6);
  Edit_Cell(0, 7, "60.0");
  // The plan's mile is a minute of latitude where it is sailed: at the
  // equator a(1 - e^2) per minute against a per minute of longitude, so
  // 60 miles east span 60 x (1 - 0.00669438) = 59.60 minutes of longitude
  // (WGS-84 e^2 = 0.00669438).
  const Way_Point& next = Way_Points[1];
  EXPECT_NEAR(next.Lat, 0.0, 1e-9);
  EXPECT_NEAR(next.Longt * ArcMin_Per_Rad, 59.598, 0.01);
  EXPECT_EQ(Way_Point_Texts[1][WPT_TEXT_LONGT], Format_Longitude(next.Longt, 1, false));
  EXPECT_NE(Way_Point_Texts[1][WPT_TEXT_LONGT].find("59'.6"), std::string::npos);
  EXPECT_TRUE(Is_True(next.Initialised));
  EXPECT_EQ(next.Zone, -60);
  EXPECT_EQ(next.Speed, 10.0F);
  // The editor shows the stored distance as the plan formats it.
  EXPECT_NEAR(Way_Points[0].Dist, 60.0F, 0.05F);
}

TEST_F(PlanCellTest, DistanceOnAnInsertedRowSplitsTheLeg) {
  Position(0, 0, 0);
  Position(2, 0, 100.0 * (1 - 0.00669438) / 60.0);  // 100 miles east
  Calc_Plan_Legs();
  ASSERT_NEAR(Way_Points[0].Dist, 100.0F, 0.1F);
  // Row 1 lies between them with no position: a distance of 20 there.
  Edit_Cell(1, 7, "20.0");
  EXPECT_NEAR(Way_Points[0].Dist, 80.0F, 0.1F);
  EXPECT_NEAR(Way_Points[1].Longt * ArcMin_Per_Rad, 80.0 * (1 - 0.00669438), 0.05);
  EXPECT_NEAR(Way_Points[1].Dist, 20.0F, 0.1F);
}

TEST_F(PlanCellTest, ArrivalTimeSetsTheSpeedsFromTheLockedRow) {
  for (int i = 0; i <= 6; ++i) Position(i, 0, i * 60.0 * (1 - 0.00669438) / 60.0);
  Way_Points[2].Locked = VB_TRUE;
  Calc_Plan_Legs();
  // Rows 0..2 span 120 miles at 10 knots: row 2 is reached at 12:00.
  ASSERT_NEAR(Way_Points[2].ETA, Current_Plan.ETD + 0.5, 1e-4);
  // Typed on row 5: 2 June 08:00, 20 hours for the 180 miles from row 2.
  const double typed = Date_To_J2000(Date(2010, 6, 2, 8, 0), false);
  Plan_Services().MyDataLabels = [&](int r, int d) {
    return d == 10 && r == 5 ? Arrival_Text(typed) : Arrival_Text(Way_Points[static_cast<size_t>(r)].ETA);
  };
  Cell_Row = 5;
  Cell_Data_Colm = 10;
  Cell_Test_Editable();
  EXPECT_TRUE(Cell_Editable);
  Cell_Edit_Start_Append();
  Play("{Enter}");
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(Way_Points[static_cast<size_t>(i)].Speed, 9.0F, 0.01F) << i;
  EXPECT_EQ(Way_Points[0].Speed, 10.0F);
  EXPECT_EQ(Way_Points[1].Speed, 10.0F);
  EXPECT_NEAR(Way_Points[5].ETA, typed, 1.0 / 1440.0);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(PlanCellTest, ArrivalBeforeTheAnchorIsTakenInTheNextMonth) {
  for (int i = 0; i <= 3; ++i) Position(i, 0, i * 60.0 * (1 - 0.00669438) / 60.0);
  Way_Points[2].Locked = VB_TRUE;
  Calc_Plan_Legs();
  // Row 2 is reached on 1 June at 12:00; 1 June 06:00 on row 3 is before
  // it, so it means 1 July 06:00.
  Cell_Row = 3;
  Cell_Data_Colm = 10;
  double value = 1 * 24 + 6;
  std::string text = "01/ 06:00";
  NavPlan_Store_Cell(value, text);
  const double july = Date_To_J2000(Date(2010, 7, 1, 6, 0), false);
  EXPECT_NEAR(Way_Points[3].ETA, july, 1.0 / 1440.0);
}

TEST_F(PlanCellTest, SpeedOnAnEmptyRowChangesSpeedAtThePreviousPosition) {
  Position(0, 10, 20);
  Cell_Row = 1;
  Cell_Data_Colm = 5;
  double v = 10;
  std::string t = "10.0";
  NavPlan_Store_Cell(v, t);
  EXPECT_EQ(Way_Points[1].Lat, Way_Points[0].Lat);
  EXPECT_EQ(Way_Points[1].Longt, Way_Points[0].Longt);
  EXPECT_EQ(Way_Point_Texts[1][WPT_TEXT_SPEED], "10.0 Kts");
  EXPECT_TRUE(Is_True(Way_Points[1].Initialised));
}

TEST_F(PlanCellTest, EditableCellsAroundALockedRow) {
  for (int i = 0; i <= 5; ++i) Position(i, 0, i);
  Calc_Plan_Legs();
  Way_Points[4].Locked = VB_TRUE;
  struct Case {
    int row, colm;
    bool editable;
  };
  const Case cases[] = {{3, 0, false}, {3, 3, false}, {3, 6, false}, {3, 20, true},
                        {4, 3, false}, {4, 5, true},  {4, 6, true},  {4, 7, true},
                        {4, 19, true}, {4, 10, false}, {4, 20, true}, {5, 10, true},
                        {5, 8, false}, {7, 20, false}};
  for (const Case& c : cases) {
    Cell_Row = c.row;
    Cell_Data_Colm = c.colm;
    Cell_Test_Editable();
    EXPECT_EQ(Cell_Editable, c.editable) << c.row << "/" << c.colm;
  }
  EXPECT_GE(Way_Points.size(), 11U);
}

TEST_F(PlanCellTest, ZoneCellStartsWithItsHours) {
  Position(2, 0, 0);
  Way_Points[2].Zone = -330;
  Cell_Row = 2;
  Cell_Data_Colm = 20;
  NavPlan_Cell_Edit_Setup();
  EXPECT_EQ(Edit_Req.Field, "Clox");
  EXPECT_EQ(Edit_Req.Initial, "Z-5.50");
  EXPECT_EQ(Edit_Req.Value2, -1);
  EXPECT_FLOAT_EQ(Edit_Req.Index, 5.5F);
}

TEST_F(PlanCellTest, ZoneEntriesInThirdsOfAnHour) {
  struct Case {
    float hours;
    std::int32_t minutes;
  };
  for (const Case& c : {Case{5.33F, 320}, Case{-5.67F, -340}, Case{5.66F, 340}, Case{5.5F, 330},
                        Case{12.3F, 738}, Case{-0.33F, -20}}) {
    float h = c.hours;
    EXPECT_EQ(Zone_Entry_Minutes(h), c.minutes) << c.hours;
  }
}

TEST_F(PlanCellTest, TextCellsStoreIdentifierAndDescription) {
  Position(1, 0, 0);
  Edit_Cell(1, 2, "Cape Wrath{Enter}");
  EXPECT_EQ(Way_Points[1].Desc, "Cape Wrath");
  Edit_Cell(1, 0, "WPT001");
  EXPECT_EQ(Way_Points[1].ID, "WPT001");
}

}  // namespace
}  // namespace mv
