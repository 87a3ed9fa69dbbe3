// Voyage-plan cells edited in the program's main window: which cells are
// editable, the request for a cell, and the navigation that follows from a
// course, distance, speed or arrival time typed into the plan. The plans
// lie on the equator, where a mile east is a(1 - e^2) / a of a minute of
// longitude on the WGS-84 ellipsoid (e^2 = 0.00669438), so positions are
// known without the program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/formatting.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "app/tables/cell_state.h"
#include "voyage/plan_cell_edit.h"
#include "voyage/tests/voyage_program_fixture.h"

namespace mv {
namespace {

constexpr double E2 = 0.00669438;

SYSTEMTIME Date(int y, int mo, int d, int h = 0, int mi = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<std::int16_t>(y);
  t.wMonth = static_cast<std::int16_t>(mo);
  t.wDay = static_cast<std::int16_t>(d);
  t.wHour = static_cast<std::int16_t>(h);
  t.wMinute = static_cast<std::int16_t>(mi);
  return t;
}

// Display positions of the plan's default columns.
enum Pos { Pos_Desc = 1, Pos_Speed = 4, Pos_Course = 5, Pos_Dist = 6, Pos_ETA = 7 };

// An eleven-row plan departing 1 June 2010, 00:00 UT, at 10 knots: rows get
// a position from Position(), then Show() puts the plan on the screen.
class Plan_Cells : public Voyage_Program {
 protected:
  void SetUp() override {
    Voyage_Program::SetUp();
    beeps_before_ = App::Beeps_Sounded();
    Current_Plan = Plan_Header{};
    Current_Plan.Name = "Equator trial";
    Current_Plan.ETD = Date_To_J2000(Date(2010, 6, 1), false);
    Current_Plan.Speed = 10.0F;
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
  }
  void TearDown() override {
    if (Is_True(Edit_Active)) {
      Edit_Text.clear();
      Edit_End();
    }
    Voyage_Program::TearDown();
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
  // Degrees of longitude east of 0° that are `miles` along the equator.
  static double East(double miles) { return miles * (1 - E2) / 60.0; }
  void Show() {
    Refresh_Plan_Display();
    Plan_Changed = VB_FALSE;
    Undo_Init();
  }
  // A click on a cell, keys typed, Enter.
  void Type_Into(int pos, int row, const std::string& keys) {
    Click(Cell_Point(pos, row));
    Type(keys);
    Enter();
    if (Is_True(Edit_Active)) Edit_End();
  }
  int Beeps() const { return App::Beeps_Sounded() - beeps_before_; }

  int beeps_before_ = 0;
};

TEST_F(Plan_Cells, CourseThenDistancePlacesTheNextWaypoint) {
  Position(0, 0, 0);
  Way_Points[0].Zone = -60;
  Show();
  Type_Into(Pos_Course, 0, "90");
  EXPECT_NEAR(Way_Points[0].Course, 90.0F, 1e-6);
  Type_Into(Pos_Dist, 0, "60");
  // 60 miles east span 60 x (1 - e^2) = 59.60 minutes of longitude.
  const Way_Point& next = Way_Points[1];
  EXPECT_NEAR(next.Lat, 0.0, 1e-9);
  EXPECT_NEAR(next.Longt * ArcMin_Per_Rad, 59.598, 0.01);
  EXPECT_EQ(Way_Point_Texts[1][WPT_TEXT_LONGT], Format_Longitude(next.Longt, 1, false));
  EXPECT_NE(Cell(1, 4).find("59'.6"), std::string::npos);
  // The new waypoint sails on in the zone and at the speed of the row before.
  EXPECT_TRUE(Is_True(next.Initialised));
  EXPECT_EQ(next.Zone, -60);
  EXPECT_EQ(next.Speed, 10.0F);
  EXPECT_NEAR(Way_Points[0].Dist, 60.0F, 0.05F);
  EXPECT_EQ(Cell(0, 7), "60'.0");
}

// A distance typed on a row with no position divides the leg it lies on:
// the row goes that far short of the leg's end. One longer than the leg
// would put the row behind the leg's start, on its far side: refused with
// the warning, the plan as it was.
TEST_F(Plan_Cells, DistanceOnAnInsertedRowSplitsTheLeg) {
  const struct {
    const char* keys;
    double first_leg;  // miles; < 0: refused
  } cases[] = {
      {"150", -1},
      {"20", 80},
      {"100", 0},  // the whole leg: the row stands on the leg's start
      {"1500", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
    Position(0, 0, 0);
    Position(2, 0, East(100));
    Show();
    ASSERT_NEAR(Way_Points[0].Dist, 100.0F, 0.1F);
    const std::vector<Way_Point> rows = Way_Points;
    const int beeps = Beeps();
    // Row 1 lies between them with no position.
    Type_Into(Pos_Dist, 1, c.keys);
    if (c.first_leg < 0) {
      EXPECT_EQ(Beeps(), beeps + 1) << "refused without the warning";
      EXPECT_TRUE(Way_Points == rows) << "the row went to " << Way_Points[1].Longt * Deg_Per_Rad
                                      << " E, the leg before it " << Way_Points[0].Dist << " miles";
      EXPECT_FALSE(Is_True(Plan_Changed));
      continue;
    }
    EXPECT_EQ(Beeps(), beeps);
    EXPECT_NEAR(Way_Points[0].Dist, c.first_leg, 0.1F);
    EXPECT_NEAR(Way_Points[1].Longt * Deg_Per_Rad, East(c.first_leg), 1e-3);
    EXPECT_NEAR(Way_Points[1].Dist, 100.0 - c.first_leg, 0.1F);
  }
}

// A distance typed on an inserted row puts the row on the leg it divides,
// and the waypoint at the leg's end stays where the navigator put it, on
// legs in every direction: 500 miles typed on a row inserted in the
// 913-mile leg from St John's (47 34 N, 52 42 W) to 49 N, 30 W moved the
// far waypoint to 48 59'.92 N, 30 00'.04 W, and 2,000 miles on the leg
// from Cape Town to Perth moved Perth 2'.4 north: both rows were placed
// along the course shown, rounded to a tenth of a degree.
TEST_F(Plan_Cells, ADistanceOnAnInsertedRowLeavesTheLegsEndWhereItWas) {
  const struct {
    double from_lat, from_long, to_lat, to_long;
    const char* keys;
  } legs[] = {
      {47 + 34 / 60.0, -(52 + 42 / 60.0), 49, -30, "500"},
      {49, -30, 47 + 34 / 60.0, -(52 + 42 / 60.0), "500"},
      {-33.9, 18.4, -34.5, 115.0, "2000"},
      {50, -5, 43, -9.5, "123.4"},
  };
  for (const auto& l : legs) {
    SCOPED_TRACE(std::to_string(l.from_lat) + ", " + std::to_string(l.from_long) + " to " +
                 std::to_string(l.to_lat) + ", " + std::to_string(l.to_long) + ": " + l.keys);
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
    Position(0, l.from_lat, l.from_long);
    Position(2, l.to_lat, l.to_long);
    Show();
    const Way_Point end = Way_Points[2];
    const Way_Point_Text end_texts = Way_Point_Texts[2];
    const float leg = Way_Points[0].Dist, course = Way_Points[0].Course;
    Type_Into(Pos_Dist, 1, l.keys);
    // The row lies on the leg: both its parts keep its course.
    EXPECT_EQ(Way_Points[0].Course, course);
    EXPECT_EQ(Way_Points[1].Course, course);
    EXPECT_EQ(Way_Points[2].Lat, end.Lat);
    EXPECT_EQ(Way_Points[2].Longt, end.Longt);
    EXPECT_EQ(Way_Point_Texts[2][WPT_TEXT_LAT], end_texts[WPT_TEXT_LAT]);
    EXPECT_EQ(Way_Point_Texts[2][WPT_TEXT_LONGT], end_texts[WPT_TEXT_LONGT]);
    EXPECT_NEAR(Way_Points[1].Dist, std::stod(l.keys), 0.1);
    EXPECT_NEAR(Way_Points[0].Dist + Way_Points[1].Dist, leg, 0.1);
  }
}

// What the pointer's help says of a plan cell is what the plan does with
// it: a column said to be editable can be edited on a row of a plan with no
// lock, and not once a later row is locked where the help says so; one
// said not to be, or to be set by other cells, takes no typing.
TEST_F(Plan_Cells, EachColumnsHelpSaysWhetherItsCellsCanBeEdited) {
  for (int i = 0; i <= 3; ++i) Position(i, 0, East(60.0 * i));
  Show();
  Help_Context c;
  c.Kind = "NavPlan";
  c.HelpLevel = 0;
  auto editable = [](int row, int d) {
    Cell_Row = row;
    Cell_Data_Colm = d;
    Cell_Test_Editable();
    return Is_True(Cell_Editable);
  };
  int claims = 0;
  for (int d = 0; d < 22; ++d) {
    const std::string key = NavPlan_Column_Key(d);
    const Help_Lines h = Main_Help_Text(key, c);
    const std::string said = h.L1 + " / " + h.L2;
    SCOPED_TRACE(key + ": " + said);
    const bool can = said.find("Can be edited") != std::string::npos || said.find("Edit even") != std::string::npos;
    const bool cannot = said.find("Cannot be") != std::string::npos || said.find("Set by") != std::string::npos;
    if (!can && !cannot) continue;
    ++claims;
    for (auto& w : Way_Points) w.Locked = VB_FALSE;
    EXPECT_EQ(editable(1, d), can) << "on a plan with no lock";
    if (said.find("unless a later row is locked") != std::string::npos) {
      Way_Points[2].Locked = VB_TRUE;
      EXPECT_FALSE(editable(1, d)) << "with the row after it locked";
      EXPECT_TRUE(editable(2, d)) << "on the locked row itself, none after it";
    }
    if (said.find("even if row is locked") != std::string::npos) {
      Way_Points[1].Locked = VB_TRUE;
      Way_Points[2].Locked = VB_TRUE;
      EXPECT_TRUE(editable(1, d)) << "on a locked row";
    }
  }
  for (auto& w : Way_Points) w.Locked = VB_FALSE;
  EXPECT_GE(claims, 7) << "the help of the plan's columns was not found";
}

TEST_F(Plan_Cells, ArrivalTimeSetsTheSpeedsFromTheLockedRow) {
  for (int i = 0; i <= 6; ++i) Position(i, 0, East(60.0 * i));
  Way_Points[2].Locked = VB_TRUE;
  Show();
  // Rows 0..2 span 120 miles at 10 knots: row 2 is reached at 12:00, and
  // row 5, 180 miles on, at 06:00 on 2 June.
  ASSERT_NEAR(Way_Points[2].ETA, Current_Plan.ETD + 0.5, 1e-4);
  ASSERT_NEAR(Way_Points[5].ETA, Current_Plan.ETD + 1.25, 1e-4);
  // Typed on row 5: 08:00 that day, 20 hours for the 180 miles from row 2.
  Type_Into(Pos_ETA, 5, "0800");
  const double typed = Date_To_J2000(Date(2010, 6, 2, 8, 0), false);
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(Way_Points[static_cast<size_t>(i)].Speed, 9.0F, 0.01F) << i;
  EXPECT_EQ(Way_Points[0].Speed, 10.0F);
  EXPECT_EQ(Way_Points[1].Speed, 10.0F);
  EXPECT_NEAR(Way_Points[5].ETA, typed, 1.0 / 1440.0);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(Plan_Cells, ArrivalBeforeTheAnchorIsTakenInTheNextMonth) {
  for (int i = 0; i <= 3; ++i) Position(i, 0, East(60.0 * i));
  Way_Points[2].Locked = VB_TRUE;
  Show();
  // Row 2 is reached on 1 June at 12:00; 06:00 typed on row 3 (1 June) is
  // before it, so it means 1 July 06:00.
  Type_Into(Pos_ETA, 3, "0600");
  const double july = Date_To_J2000(Date(2010, 7, 1, 6, 0), false);
  EXPECT_NEAR(Way_Points[3].ETA, july, 1.0 / 1440.0);
}

TEST_F(Plan_Cells, SpeedOnAnEmptyRowChangesSpeedAtThePreviousPosition) {
  Position(0, 10, 20);
  Show();
  // A row without a leg offers no speed cell to type into: the speed is
  // stored as the editor stores it.
  Cell_Row = 1;
  Cell_Data_Colm = 5;
  double v = 7;
  std::string t = "7.0";
  NavPlan_Store_Cell(v, t);
  EXPECT_EQ(Way_Points[1].Lat, Way_Points[0].Lat);
  EXPECT_EQ(Way_Points[1].Longt, Way_Points[0].Longt);
  EXPECT_EQ(Way_Points[1].Speed, 7.0F);
  EXPECT_TRUE(Is_True(Way_Points[1].Initialised));
}

TEST_F(Plan_Cells, EditableCellsAroundALockedRow) {
  for (int i = 0; i <= 5; ++i) Position(i, 0, i);
  Show();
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

TEST_F(Plan_Cells, ZoneCellStartsWithItsHours) {
  Position(2, 0, 0);
  Way_Points[2].Zone = -330;
  Show();
  // The zone column is not among the columns shown at first.
  Cell_Row = 2;
  Cell_Data_Colm = 20;
  NavPlan_Cell_Edit_Setup();
  EXPECT_EQ(Edit_Req.Field, "Clox");
  EXPECT_EQ(Edit_Req.Initial, "Z-5.50");
  EXPECT_EQ(Edit_Req.Value2, -1);
  EXPECT_FLOAT_EQ(Edit_Req.Index, 5.5F);
}

TEST(Plan_Zone_Entry, ZoneEntriesInThirdsOfAnHour) {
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

TEST_F(Plan_Cells, TextCellsStoreIdentifierAndDescription) {
  Position(1, 0, 0);
  Show();
  Type_Into(Pos_Desc, 1, "Cape Wrath");
  EXPECT_EQ(Way_Points[1].Desc, "Cape Wrath");
  EXPECT_EQ(Cell(1, 2), "Cape Wrath");
  // The identifier column is not among the columns shown at first.
  Cell_Row = 1;
  Cell_Data_Colm = 0;
  std::int16_t key = 0;
  Cell_Edit_Start_Replace(key);
  Type("WPT001");
  Edit_End();
  EXPECT_EQ(Way_Points[1].ID, "WPT001");
}

}  // namespace
}  // namespace mv
