// Voyage-plan cells edited in the program's main window: which cells are
// editable, the request for a cell, and the navigation that follows from a
// course, distance, speed or arrival time typed into the plan. The plans
// lie on the equator, where a mile east is a(1 - e^2) / a of a minute of
// longitude on the WGS-84 ellipsoid (e^2 = 0.00669438), so positions are
// known without the program.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/formatting.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "app/tables/cell_state.h"
#include "voyage/plan_cell_edit.h"
#include "voyage/plan_texts.h"
#include "platform/number_format.h"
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
  // The menu of row `row`'s number, answered with its item `caption`.
  void Row_Menu(int row, const std::string& caption) {
    const POINTAPI number{10, Main_Headings_Hot_Rect.Bottom + row * 50 + 12};
    Click(number);
    bool chosen = false;
    Set_Popup_Menu_Hook([&](const Menu& m) {
      for (int i = 0; i < m.Count(); ++i)
        if (m.Item(i).Caption == caption && m.Item(i).Enabled && m.Item(i).Visible) {
          chosen = true;
          return i;
        }
      return -1;
    });
    Click(number, MK_RIGHT);
    Set_Popup_Menu_Hook({});
    ASSERT_TRUE(chosen) << caption << " was not offered on row " << row;
  }
  // The positions of the rows that have one, row by row; a row without
  // one has none.
  struct Place {
    bool known;
    double lat, longt;
    bool operator==(const Place&) const = default;
  };
  static std::vector<Place> Places() {
    std::vector<Place> p;
    for (std::size_t i = 0; i < Way_Points.size(); ++i) {
      const bool known = !Way_Point_Texts[i][WPT_TEXT_LAT].empty() || !Way_Point_Texts[i][WPT_TEXT_LONGT].empty();
      p.push_back({known, known ? Way_Points[i].Lat : 0.0, known ? Way_Points[i].Longt : 0.0});
    }
    return p;
  }
  static std::string Told(const std::vector<Place>& places) {
    std::string s;
    for (std::size_t i = 0; i < places.size(); ++i)
      if (places[i].known)
        s += "\n  row " + std::to_string(i) + ": " + Format_Latitude(places[i].lat, 1, false) + " " +
             Format_Longitude(places[i].longt, 1, false);
    return s;
  }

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

// A row inserted above the first waypoint, or one below the last, lies on
// no leg: a course or distance typed there has no leg to be of and
// is refused with the warning, the plan as it was. 100 miles typed on a row
// inserted above a departure from 50° N, 5° W threw that departure to
// 1° 40'.0 N, 0° 00'.0 E; a course typed there gave the row the
// departure's position with a leg of 0'.0, and a distance typed after it
// then moved the departure along that course; below the last waypoint a
// course made two copies of it.
TEST_F(Plan_Cells, ALegsValueOnARowOutsideTheLegsIsRefusedAndNothingMoves) {
  struct Step {
    int pos;
    const char* keys;
  };
  const struct {
    const char* where;
    int insert;  // Insert Row on this row first; -1 none
    int row;
    std::vector<Step> typed;  // each refused
  } cases[] = {
      {"row inserted above the first waypoint: a distance", 0, 0, {{Pos_Dist, "100"}}},
      {"row inserted above the first waypoint: a course, then a distance", 0, 0,
       {{Pos_Course, "900"}, {Pos_Dist, "50"}}},
      {"row below the last waypoint: a distance", -1, 4, {{Pos_Dist, "100"}}},
      {"row below the last waypoint: a course, then a distance", -1, 4, {{Pos_Course, "90"}, {Pos_Dist, "20"}}},
      {"row inserted below the last waypoint: a course, then a distance", 4, 4,
       {{Pos_Course, "180"}, {Pos_Dist, "20"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
    const double marks[4][2] = {{50, -5}, {49, -8}, {47, -10}, {45, -12}};
    for (int i = 0; i < 4; ++i) Position(i, marks[i][0], marks[i][1]);
    Show();
    if (c.insert >= 0) Row_Menu(c.insert, "Insert Row");
    Plan_Changed = VB_FALSE;
    const std::vector<Way_Point> rows = Way_Points;
    const std::vector<Place> before = Places();
    const Undo_Index undo = Undo_Stack[0];
    const int beeps = Beeps();
    for (const Step& s : c.typed) Type_Into(s.pos, c.row, s.keys);
    EXPECT_EQ(Beeps(), beeps + static_cast<int>(c.typed.size())) << "refused without the warning";
    EXPECT_TRUE(Way_Points == rows) << "the plan became" << Told(Places()) << "\nfrom" << Told(before);
    EXPECT_FALSE(Is_True(Plan_Changed));
    EXPECT_EQ(Undo_Stack[0].Kind, undo.Kind);
    EXPECT_EQ(Undo_Stack[0].Posn, undo.Posn);
  }
}

// A distance typed on inserted rows splits the leg between the waypoints
// the navigator placed, however often it is typed and however many rows
// divide the leg: each row's own leg is the distance typed on it, and no
// waypoint he placed moves. On the 913-mile leg from St John's (47 34 N,
// 52 42 W) to 49 N, 30 W: 300 typed on one inserted row placed it, 500
// typed over it then moved 49 N, 30 W to 49 18'.8 N, 24 56'.4 W; on two
// inserted rows, 500 on the first gave the second the far waypoint's own
// position, and 200 on the second then moved the far waypoint north.
TEST_F(Plan_Cells, DistancesRetypedOnInsertedRowsMoveNoWaypointTheNavigatorPlaced) {
  const double st_johns[2] = {47 + 34 / 60.0, -(52 + 42 / 60.0)};
  auto plan = [&] {
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
    Position(0, st_johns[0], st_johns[1]);
    Position(1, 49, -30);
    Position(2, 50, -20);
    Show();
  };
  // The legs and courses the plan shows; the whole leg's course.
  auto leg = [](int row) { return Way_Points[static_cast<std::size_t>(row)].Dist; };
  auto course = [](int row) { return Way_Points[static_cast<std::size_t>(row)].Course; };

  // One row inserted in the leg, its distance typed and retyped.
  plan();
  const float whole = leg(0), bearing = course(0);
  ASSERT_NEAR(whole, 913.0F, 1.0F);
  Row_Menu(1, "Insert Row");
  std::vector<Place> placed = Places();  // rows 0, 2 and 3
  for (const char* keys : {"300", "500", "913", "0", "122.5"}) {
    SCOPED_TRACE(std::string("one row: ") + keys);
    const int beeps = Beeps();
    Type_Into(Pos_Dist, 1, keys);
    EXPECT_EQ(Beeps(), beeps);
    const std::vector<Place> now = Places();
    for (std::size_t i : {0u, 2u, 3u}) EXPECT_TRUE(now[i] == placed[i]) << "row " << i << " moved:" << Told(now);
    EXPECT_NEAR(leg(1), std::stof(keys), 0.11F);
    EXPECT_NEAR(leg(0) + leg(1), whole, 0.11F);
    // Both parts lie on the leg: they keep its course.
    if (leg(0) > 10) {
      EXPECT_NEAR(course(0), bearing, 0.05F);
    }
    if (leg(1) > 10) {
      EXPECT_NEAR(course(1), bearing, 0.05F);
    }
  }
  // Longer than the leg: refused, the row where the last distance put it.
  const std::vector<Place> last = Places();
  const int beeps = Beeps();
  Type_Into(Pos_Dist, 1, "1000");
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_TRUE(Places() == last) << Told(Places());

  // Two rows inserted in the leg: each row's distance is its own leg, to
  // the next row with a position; the other row keeps its place.
  plan();
  Row_Menu(1, "Insert Row");
  Row_Menu(1, "Insert Row");
  placed = Places();  // rows 0, 3 and 4
  const struct {
    int row;
    const char* keys;
    float legs[3];  // rows 0, 1 and 2 after it; -1: refused
  } steps[] = {
      {1, "500", {whole - 500, 500, 0}},  // row 2 has no position: row 1's leg runs to 49 N, 30 W
      {2, "200", {whole - 500, 300, 200}},
      {1, "100", {whole - 300, 100, 200}},
      {2, "250", {whole - 300, 50, 250}},
      {1, "700", {-1, -1, -1}},  // room for 663 only, between St John's and row 2
      {2, "400", {-1, -1, -1}},  // room for 300 only, between row 1 and 49 N, 30 W
      {1, "600", {whole - 850, 600, 250}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string("two rows: ") + s.keys + " on row " + std::to_string(s.row));
    const std::vector<Place> was = Places();
    const int b = Beeps();
    Type_Into(Pos_Dist, s.row, s.keys);
    const std::vector<Place> now = Places();
    if (s.legs[0] < 0) {
      EXPECT_EQ(Beeps(), b + 1) << "refused without the warning";
      EXPECT_TRUE(now == was) << Told(now);
      continue;
    }
    EXPECT_EQ(Beeps(), b);
    for (std::size_t i : {0u, 3u, 4u}) EXPECT_TRUE(now[i] == placed[i]) << "row " << i << " moved:" << Told(now);
    EXPECT_TRUE(now[static_cast<std::size_t>(3 - s.row)] == was[static_cast<std::size_t>(3 - s.row)])
        << "the other inserted row moved:" << Told(now);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(leg(r), s.legs[r], 0.15F) << "leg of row " << r;
    EXPECT_NEAR(leg(0) + leg(1) + leg(2), whole, 0.15F);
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

// A speed on a row with no leg (below the last waypoint) has no leg to
// time: refused with the warning, the row left empty. It took the last
// waypoint's position, a second waypoint on the first.
TEST_F(Plan_Cells, ASpeedOnARowWithNoLegIsRefused) {
  Position(0, 10, 20);
  Show();
  const std::vector<Way_Point> rows = Way_Points;
  // A row without a leg offers no speed cell to type into: the speed is
  // stored as the editor stores it.
  Cell_Row = 1;
  Cell_Data_Colm = 5;
  double v = 7;
  std::string t = "7.0";
  NavPlan_Store_Cell(v, t);
  EXPECT_TRUE(Way_Points == rows) << "row 1 went to " << Way_Points[1].Lat * Deg_Per_Rad << " N, "
                                  << Way_Points[1].Longt * Deg_Per_Rad << " E";
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(Is_True(Plan_Changed));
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

// A waypoint typed at 0° N 0° E is a position like any other: rows
// inserted or deleted elsewhere in the plan, or its description emptied,
// leave it one, its leg sailed. They made it a row without a position,
// its leg gone, as a row cleared is.
TEST_F(Plan_Cells, AWaypointTypedAtZeroDegreesStaysAWaypoint) {
  constexpr int Pos_Lat = 2, Pos_Long = 3;
  Show();
  const char* typed[][2] = {{"0000N", "00000E"}, {"0100N", "00000E"}};
  for (int r = 0; r < 2; ++r) {
    Type_Into(Pos_Lat, r, typed[r][0]);
    Type_Into(Pos_Long, r, typed[r][1]);
  }
  ASSERT_TRUE(Is_True(Way_Points[0].Initialised));
  ASSERT_FALSE(Position_Is_Blank(Way_Points[0]));
  ASSERT_NEAR(Way_Points[0].Dist, 60.0F, 0.5F);
  for (const char* change : {"Insert Row", "Delete Row"}) {
    SCOPED_TRACE(change);
    Row_Menu(4, change);
    EXPECT_TRUE(Is_True(Way_Points[0].Initialised));
    EXPECT_FALSE(Position_Is_Blank(Way_Points[0]));
    EXPECT_EQ(Cell(0, 3), "0° 00'.0 N");
    EXPECT_NEAR(Way_Points[0].Dist, 60.0F, 0.5F);
  }
  // Named, then its name emptied.
  Type_Into(Pos_Desc, 0, "Gulf of Guinea");
  ASSERT_EQ(Way_Points[0].Desc, "Gulf of Guinea");
  Click(Cell_Point(Pos_Desc, 0));
  Win().Simulate_Key(VK_DELETE);
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_EQ(Way_Points[0].Desc, "");
  EXPECT_TRUE(Is_True(Way_Points[0].Initialised));
  EXPECT_NEAR(Way_Points[0].Dist, 60.0F, 0.5F);
}

// The first waypoint arrives nowhere, wherever it stands: it is where the
// ship departs from. With empty rows inserted above it its arrival cells
// read the departure's time, 00:00, at the plan's speeds and at each fixed
// speed; now they stay blank, as without those rows, and take no typing.
// Empty rows inside and below the plan change nothing of it. Three marks
// down 5° W, a degree apart, at 10 knots: six hours a leg.
TEST_F(Plan_Cells, TheFirstWaypointArrivesNowhereWhereverItStands) {
  const struct {
    const char* where;
    std::vector<int> inserted;  // Insert Row on these rows, in turn
  } cases[] = {{"no empty row", {}},          {"one above", {0}},   {"two above", {0, 0}},
               {"one inside", {1}},           {"one below", {3}},   {"above and inside", {0, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Current_Plan.Speed1 = 5.0F;
    Current_Plan.Speed2 = 8.0F;
    Current_Plan.Speed3 = 12.0F;
    Way_Points.assign(3, Way_Point{});
    Way_Point_Texts.assign(3, Way_Point_Text{});
    for (int i = 0; i < 3; ++i) Position(i, 50 - i, -5);
    Show();
    for (int row : c.inserted) Row_Menu(row, "Insert Row");
    const int first = First_Waypoint_Row(Way_Points);
    ASSERT_EQ(Way_Points[static_cast<std::size_t>(first)].Lat, 50 / Deg_Per_Rad);
    constexpr int Arrival = 10;  // the arrival's data column
    EXPECT_EQ(Cell(first, Arrival), "");
    for (int slot = WPT_TEXT_ETA_SPEED1; slot < WPT_TEXT_ETA_SPEED1 + 3; ++slot)
      EXPECT_EQ(Way_Point_Texts[static_cast<std::size_t>(first)][static_cast<std::size_t>(slot)], "") << slot;
    int second = first + 1;
    while (!Is_True(Way_Points[static_cast<std::size_t>(second)].Initialised)) ++second;
    EXPECT_EQ(Cell(second, Arrival), "06:00");
    EXPECT_EQ(Way_Point_Texts[static_cast<std::size_t>(second)][WPT_TEXT_ETA_SPEED1], "12:00");
    Click(Cell_Point(Pos_ETA, first));
    EXPECT_EQ(Cell_Row, first);
    EXPECT_FALSE(Is_True(Cell_Editable)) << "the first waypoint's arrival takes typing";
    Grab(std::string("first_waypoint_arrival_") + c.where);
  }
}

// The departure's row has no arrival of its own (its time is the
// departure field's): a click on row 0's arrival cell shows the focus
// there, read-only, a key typed there is refused with the warning and the
// plan stays as it was, and the arrows go on from it to the cells beside
// and below. The click left no current cell, so the frame never showed and
// typing did nothing, with no warning; the same on a row inserted above
// the first waypoint whose description was just typed.
TEST_F(Plan_Cells, TheDeparturesArrivalCellShowsItTakesNoTyping) {
  const struct {
    const char* what;
    bool inserted;  // a row inserted above the first waypoint, described
  } cases[] = {{"the first waypoint", false}, {"a row inserted above it and described", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Way_Points.assign(11, Way_Point{});
    Way_Point_Texts.assign(11, Way_Point_Text{});
    for (int i = 0; i < 3; ++i) Position(i, 50 - i, -5);
    Show();
    if (c.inserted) {
      Row_Menu(0, "Insert Row");
      Type_Into(Pos_Desc, 0, "Anchorage");
      ASSERT_EQ(Way_Points[0].Desc, "Anchorage");
    }
    Plan_Changed = VB_FALSE;
    const std::vector<Way_Point> rows = Way_Points;
    const int beeps = Beeps();
    Click(Cell_Point(Pos_ETA, 0));
    EXPECT_TRUE(Cell_Focus_Shown) << "no focus on the cell clicked";
    EXPECT_EQ(Cell_Colm, Pos_ETA);
    EXPECT_EQ(Cell_Row, 0);
    EXPECT_FALSE(Is_True(Cell_Editable));
    Type("1");
    EXPECT_FALSE(Is_True(Edit_Active));
    EXPECT_EQ(Beeps(), beeps + 1) << "the key typed was dropped without the warning";
    EXPECT_TRUE(Way_Points == rows);
    EXPECT_FALSE(Is_True(Plan_Changed));
    // The cells beside it and below it, by the arrows from it (on row 0
    // they step over the columns it has no cell in).
    const struct {
      int key, colm, row;
    } moves[] = {{VK_LEFT, Pos_Dist, 0}, {VK_RIGHT, Pos_ETA + 1, 0}, {VK_DOWN, Pos_ETA, 1}};
    for (const auto& m : moves) {
      Click(Cell_Point(Pos_ETA, 0));
      Win().Simulate_Key(m.key);
      EXPECT_EQ(Cell_Colm, m.colm) << "key " << m.key;
      EXPECT_EQ(Cell_Row, m.row) << "key " << m.key;
      EXPECT_TRUE(Cell_Focus_Shown) << "key " << m.key;
    }
  }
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

// Horta (38 32 N, 28 38 W) to Funchal (32 38 N, 16 54 W) at 6.5 knots, on
// to Las Palmas (28 08 N, 15 25 W) at 7.4, the plan's speed 8.5, departing
// 1 June 2010 00:00 UT. An ellipsoidal rhumb line worked out apart from the
// program gives legs of 674.9 and 280.8 miles (minutes of latitude), so
// Funchal is reached at 07:49:51 on 5 June and Las Palmas at 21:46:36 on
// 6 June; the point 100 miles short of Las Palmas on its leg is
// 29 44'.15 N, 15 56'.23 W.
class Plan_Legs : public Plan_Cells {
 protected:
  void Passage() {
    Position(0, 38 + 32 / 60.0, -(28 + 38 / 60.0));
    Way_Points[0].Desc = "Horta";
    Position(1, 32 + 38 / 60.0, -(16 + 54 / 60.0));
    Way_Points[1].Desc = "Funchal";
    Position(2, 28 + 8 / 60.0, -(15 + 25 / 60.0));
    Way_Points[2].Desc = "Las Palmas";
    Way_Points[0].Speed = 6.5F;
    Way_Points[1].Speed = 7.4F;
    Current_Plan.Speed = 8.5F;
    Show();
  }
  void TearDown() override {
    Set_File_Dialog_Hook({});
    Plan_Cells::TearDown();
  }
  const double funchal_eta_ = Date_To_J2000(Date(2010, 6, 5, 7, 49), false) + 50.8 / 86400.0;
  const double las_palmas_eta_ = Date_To_J2000(Date(2010, 6, 6, 21, 46), false) + 36.2 / 86400.0;
  static constexpr double Mark_Lat = 29 + 44.154 / 60.0, Mark_Longt = -(15 + 56.225 / 60.0);
};

// A point marked on a leg (a distance typed on a row inserted in it) is
// sailed past at the leg's own speed, and the arrivals after it stay as
// they were: a row marked 100 miles short of Las Palmas took the plan's
// 8.5 knots and brought Las Palmas forward to 20:02. A course typed first
// on such a row has no position to sail from and is refused: it gave the
// row the next row's position, and the distance then took the plan's
// speed all the same.
TEST_F(Plan_Legs, APointMarkedOnALegKeepsTheLegsSpeedAndTheArrivalsAfterIt) {
  Passage();
  const struct {
    int insert;          // Insert Row on this row, then
    const char* course;  // a course typed on it (refused: it has no position to sail from),
    const char* keys;    // the distance typed on it
    float knots;
  } marks[] = {
      {2, "", "100", 7.4F},     // in the leg from Funchal, 100 miles short of Las Palmas
      {2, "180", "50", 7.4F},   // between Funchal and that mark
      {1, "", "200", 6.5F},     // in the leg from Horta
  };
  int refused = 0;
  int funchal = 1, las_palmas = 2;
  for (const auto& m : marks) {
    SCOPED_TRACE(std::string(m.keys) + " typed on a row inserted at row " + std::to_string(m.insert));
    Row_Menu(m.insert, "Insert Row");
    if (m.insert <= funchal) ++funchal;
    ++las_palmas;
    if (*m.course) {
      const std::vector<Way_Point> rows = Way_Points;
      Type_Into(Pos_Course, m.insert, m.course);
      EXPECT_EQ(Beeps(), ++refused) << "a course on a row without a position was taken";
      EXPECT_TRUE(Way_Points == rows) << "the row went to " << Way_Points[static_cast<size_t>(m.insert)].Lat * Deg_Per_Rad;
    }
    Type_Into(Pos_Dist, m.insert, m.keys);
    EXPECT_EQ(Beeps(), refused);
    EXPECT_EQ(Way_Points[static_cast<size_t>(m.insert)].Speed, m.knots);
    EXPECT_NEAR(Way_Points[static_cast<size_t>(funchal)].ETA, funchal_eta_, 1.0 / 1440.0);
    EXPECT_NEAR(Way_Points[static_cast<size_t>(las_palmas)].ETA, las_palmas_eta_, 1.0 / 1440.0);
  }
  const Way_Point& first_mark = Way_Points[static_cast<size_t>(las_palmas - 1)];
  EXPECT_NEAR(first_mark.Lat * Deg_Per_Rad * 60, Mark_Lat * 60, 0.02);
  EXPECT_NEAR(first_mark.Longt * Deg_Per_Rad * 60, Mark_Longt * 60, 0.02);
}

// The rows marked on a leg are kept with the plan's file, in the byte of
// each row that older writers leave 0 and older readers carry unused, the
// file otherwise as it always was: opened again, a distance typed on such
// a row still moves only that row. Reopened, 120 typed on the row marked
// 100 miles short of Las Palmas moved Las Palmas 20 miles on, no warning.
TEST_F(Plan_Legs, APlanOpenedAgainRemembersTheRowsMarkedOnItsLegs) {
  Passage();
  Row_Menu(2, "Insert Row");
  Type_Into(Pos_Dist, 2, "100");
  const std::string path = (root_ / "marked.Voy").string();
  Set_File_Dialog_Hook([path](const File_Dialog_Request&) { return path; });
  File_Menu("Save &As");
  ASSERT_TRUE(fs::exists(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The file as a plan without the mark is written, but for that one byte:
  // row 2's last (Code2).
  Voyage_File_Plan filed;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(bytes, filed, reason)) << reason;
  EXPECT_TRUE(filed.Rows[2].Placed_On_Leg);
  for (Way_Point& w : filed.Rows) w.Placed_On_Leg = false;
  std::vector<std::uint8_t> unmarked;
  ASSERT_TRUE(Encode_Voyage_File(filed.Header, filed.Rows, filed.Names, unmarked, reason));
  ASSERT_EQ(bytes.size(), unmarked.size());
  std::vector<std::size_t> differ;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] != unmarked[i]) differ.push_back(i);
  ASSERT_EQ(differ.size(), 1U);
  EXPECT_EQ(bytes[differ[0]], 'L');
  EXPECT_EQ(unmarked[differ[0]], 0);

  File_Menu("&New");
  File_Menu("&Open");
  ASSERT_EQ(Current_Plan.File, path);
  const Way_Point las_palmas = Way_Points[3];
  Type_Into(Pos_Dist, 2, "120");
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(Way_Points[3].Lat, las_palmas.Lat) << "Las Palmas moved";
  EXPECT_EQ(Way_Points[3].Longt, las_palmas.Longt) << "Las Palmas moved";
  EXPECT_NEAR(Way_Points[2].Dist, 120.0F, 0.05F);
  EXPECT_EQ(Way_Points[2].Speed, 7.4F);
  EXPECT_NEAR(Way_Points[3].ETA, las_palmas_eta_, 1.0 / 1440.0);
}

// A value typed as its cell shows it changes nothing and is no change: no
// step to undo, the Redo kept, the plan not to be saved. Funchal's course
// retyped as shown sailed the leg anew on the course rounded to its tenth
// and moved Las Palmas; every other cell retyped counted as a change.
TEST_F(Plan_Legs, AValueTypedAsItsCellShowsItChangesNothing) {
  Passage();
  Row_Menu(2, "Insert Row");
  Type_Into(Pos_Dist, 2, "100");  // a row marked on the leg from Funchal
  Way_Points[1].Zone = Way_Points[2].Zone = -60;
  Show_Ship_Time_Column();
  const std::string digits = "0123456789", decimals = digits + Decimal_Mark();
  const struct {
    const char* what;
    int pos, row;
    std::string keep;  // the characters of the shown text typed
  } cells[] = {
      {"waypoint number", 0, 1, digits},
      {"description", Pos_Desc, 1, ""},
      {"latitude", 2, 1, digits + "NS"},
      {"longitude", 3, 1, digits + "EW"},
      {"speed", Pos_Speed, 1, decimals},
      {"course", Pos_Course, 1, digits},
      {"distance", Pos_Dist, 1, decimals},
      {"distance of the row marked on the leg", Pos_Dist, 2, decimals},
      {"arrival", Pos_ETA, 1, digits},
      {"zone", Ship_Time_Shown_At, 1, digits + "-+" + Decimal_Mark()},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.what);
    // A change taken back, for Redo to make again.
    Type_Into(Pos_Desc, 6, "Spare");
    Win().Simulate_Key('Z', CTRL_MASK);
    ASSERT_NE(Redo_Stack[0].Kind, 0);
    Plan_Changed = VB_FALSE;
    const std::vector<Way_Point> rows = Way_Points;
    const std::vector<Way_Point_Text> texts = Way_Point_Texts;
    const Undo_Index undo = Undo_Stack[0];
    Click(Cell_Point(c.pos, c.row));
    ASSERT_TRUE(Is_True(Cell_Editable));
    const std::string shown = plan_->MyDataLabels()[static_cast<size_t>(c.row)][static_cast<size_t>(Cell_Data_Colm)];
    std::string keys;
    for (char k : shown)
      if (c.keep.empty() || c.keep.find(k) != std::string::npos) keys += k;
    // A longitude's degrees are typed in three digits, as its field counts them.
    if (c.pos == 3) keys.insert(0, std::string(3 - shown.find('\xC2'), '0'));
    SCOPED_TRACE("\"" + shown + "\" typed as " + keys);
    Type(keys);
    Enter();
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_EQ(Cell(c.row, Cell_Data_Colm), shown);
    EXPECT_TRUE(Way_Points == rows) << "the plan changed:" << Told(Places());
    EXPECT_TRUE(Way_Point_Texts == texts);
    EXPECT_FALSE(Is_True(Plan_Changed));
    EXPECT_TRUE(Undo_Stack[0].Kind == undo.Kind && Undo_Stack[0].Posn == undo.Posn) << "a change to undo";
    EXPECT_NE(Redo_Stack[0].Kind, 0) << "the Redo was lost";
  }
}

}  // namespace
}  // namespace mv
