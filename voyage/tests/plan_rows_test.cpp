// The plan's rows as the navigator clicks and types them: every column,
// the optional ones too, takes a click on the row it is drawn on; Delete or
// Backspace in a cell that shows nothing, and the title typed as it
// stands, change nothing; Return at the question about a blank position
// saves nothing; the arrival field plans from the first waypoint past
// empty rows above it; a leg from or to a pole runs along a meridian.
// Every step goes through the main window's clicks, keys and menus. The
// plans lie on meridians, so that courses and distances are known without
// the program: a minute of latitude is a mile.
#include <algorithm>

#include "core/dead_reckoning.h"
#include "voyage/tests/voyage_program_fixture.h"

namespace mv {
namespace {

// Display positions of a new screen: WPt, Description, Latitude,
// Longitude, Speed, Course, Distance, ETA, Time to go.
constexpr int Pos_Lat = 2, Pos_Long = 3, Pos_Course = 5, Pos_Distance = 6;

class Plan_Rows : public Voyage_Program {
 protected:
  void TearDown() override {
    Set_File_Dialog_Hook({});
    Voyage_Program::TearDown();
  }
  // Four waypoints a degree apart up 5° W, at 10 knots.
  void Four() { Make_Plan({{50, -5}, {51, -5}, {52, -5}, {53, -5}}, 10.0F); }
  // The new screen's nine columns with data column d shown after them
  // where it is none of them; d's display position.
  int Show_Column(int d) {
    std::vector<std::int32_t> ptr = {1, 2, 3, 4, 5, 6, 7, 10, 11};
    if (std::find(ptr.begin(), ptr.end(), d) == ptr.end()) ptr.push_back(d);
    std::vector<bool> visible(21, false);
    for (std::int32_t k : ptr) visible[static_cast<std::size_t>(k)] = true;
    for (std::int32_t k = 0; k <= 20; ++k)
      if (!visible[static_cast<std::size_t>(k)]) ptr.push_back(k);
    const auto min = plan_->MyMinWidth();
    std::vector<std::int32_t> widths(21);
    for (std::size_t p = 0; p < 21; ++p) {
      const auto k = static_cast<std::size_t>(ptr[p]);
      widths[p] = std::max(min[0][k], min[1][k]) + 20;
    }
    widths[1] = 200;
    plan_->Take_Layout(widths, visible, ptr);
    plan_->Engine().Draw_Headings();
    plan_->CalcDates();
    plan_->Engine().Set_HotSpots();
    return static_cast<int>(std::find(ptr.begin(), ptr.end(), d) - ptr.begin());
  }
  // A point in the middle of display column p, a share `down` of the way
  // down the height of row r.
  POINTAPI Row_Point(int p, int r, double down) {
    const RECT c = plan_->MyLabelsRect()[0][static_cast<std::size_t>(p)];
    return POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm,
                    Main_Data_Hot_Rect.Top + static_cast<int>((r - Main_Top_Row + down) * Main_Layout_Value)};
  }
  void Done() {
    if (Is_True(Edit_Active)) Edit_End();
  }
  void Insert_Row(int r) {
    plan_->Engine().StartRow = plan_->Engine().EndRow = r;
    w_->Form().mnuPopUp_Click("Insert Row");
  }
  // The arrival's hour field clicked and `hour` typed.
  void Type_Arrival_Hour(const char* hour) {
    const RECT h = Main_HotSpot_Rects[11];
    Click(POINTAPI{(h.Left + h.Right) / 2, (h.Top + h.Bottom) / 2});
    ASSERT_TRUE(Is_True(Edit_Active));
    ASSERT_EQ(Edit_Field, "Hour");
    Type(hour);
    Enter();
    Done();
  }
};

// The Mag Co cell of row 1 clicked in its upper half, above the leg's
// course, put the focus on row 0's leg: 300 typed there made row 0's
// course 299°.8 T and moved waypoint 1 with every arrival after it. Each
// column is clicked a fifth and four fifths of the way down each row.
TEST_F(Plan_Rows, EveryColumnTakesAClickOnTheRowItIsDrawnOn) {
  Four();
  for (int d = 0; d <= 20; ++d) {
    const int p = Show_Column(d);
    for (int r = 0; r <= 3; ++r) {
      for (const double down : {0.2, 0.8}) {
        Click(Row_Point(p, r, down));
        Done();
        EXPECT_EQ(Cell_Row, r) << "data column " << d << ", " << down << " down row " << r;
        EXPECT_EQ(Cell_Data_Colm, d) << "data column " << d << ", " << down << " down row " << r;
      }
    }
  }
  // Typed into, the magnetic course is row 1's.
  const int p = Show_Column(19);
  const std::vector<Way_Point> rows = Way_Points;
  Click(Row_Point(p, 1, 0.2));
  Type("300");
  Enter();
  Done();
  EXPECT_EQ(Way_Points[0].Course, rows[0].Course);
  EXPECT_EQ(Way_Points[1].Lat, rows[1].Lat);
  EXPECT_EQ(Way_Points[1].Longt, rows[1].Longt);
  EXPECT_EQ(Cell(1, 19), "300°.0 M");
  EXPECT_NE(Way_Points[2].Longt, rows[2].Longt);
}

// Delete in the empty latitude below the last of four waypoints made a
// fifth with a blank latitude: the arrival read "- - -", every time to go
// "-". A cell that shows nothing, emptied with Delete or Backspace, above
// the first waypoint, inside the plan or below its end, is no change: the
// first key on the cell marked, the second on it opened by a second click.
TEST_F(Plan_Rows, EmptyingACellThatShowsNothingChangesNothing) {
  Four();
  Insert_Row(2);
  Insert_Row(0);
  // Row 0 empty, waypoints on rows 1 and 2, row 3 empty, waypoints on
  // rows 4 and 5.
  ASSERT_FALSE(Is_True(Way_Points[0].Initialised));
  ASSERT_FALSE(Is_True(Way_Points[3].Initialised));
  Plan_Changed = VB_FALSE;
  Undo_Init();
  const std::vector<Way_Point> rows = Way_Points;
  const auto shown = plan_->MyDataLabels();
  const double eta = Current_Plan.ETA;
  // The columns an empty row takes a value in.
  for (int d : {0, 1, 2, 3, 4, 6, 7, 19}) {
    const int p = Show_Column(d);
    for (int r : {0, 3, 6, 8}) {
      for (int key : {VK_DELETE, VK_BACK}) {
        SCOPED_TRACE("data column " + std::to_string(d) + ", row " + std::to_string(r) +
                     (key == VK_DELETE ? ", Delete" : ", Backspace"));
        Click(Row_Point(p, r, 0.5));
        ASSERT_EQ(Cell_Row, r);
        Win().Simulate_Key(key);
        Done();
        EXPECT_FALSE(Is_True(Plan_Changed));
        EXPECT_EQ(Undo_Stack[0].Kind, 0);
        EXPECT_EQ(Current_Plan.ETA, eta);
        ASSERT_GE(Way_Points.size(), rows.size());
        for (std::size_t k = 0; k < Way_Points.size(); ++k) {
          if (k < rows.size()) {
            EXPECT_TRUE(Way_Points[k] == rows[k]) << "row " << k;
            EXPECT_EQ(plan_->MyDataLabels()[k], shown[k]) << "row " << k;
          } else {
            EXPECT_FALSE(Is_True(Way_Points[k].Initialised)) << "row " << k;
          }
        }
      }
    }
  }
}

// The question a save asks of a blank coordinate had OK, which writes it
// as 0°, as its default: Return wrote a waypoint at 0°00'.0 N 0°00'.0 E.
TEST_F(Plan_Rows, ReturnAtTheBlankPositionQuestionSavesNothing) {
  Four();
  Click(Cell_Point(Pos_Lat, 2));
  Win().Simulate_Key(VK_DELETE);
  Done();
  ASSERT_TRUE(Position_Is_Blank(Way_Points[2]));
  unsigned style = 0;
  Set_Message_Box_Hook([&style](const Message_Box_Request& r) {
    messages.push_back(r.Text);
    if (r.Title == Blank_Position_Title) style = r.Style;
    return Message_Box_Default(r.Style);  // Return
  });
  const std::string path = (root_ / "blank.Voy").string();
  Set_File_Dialog_Hook([path](const File_Dialog_Request&) { return path; });
  File_Menu("Save &As");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Message_Box_Default(style), IDCANCEL);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_TRUE(Position_Is_Blank(Way_Points[2]));
}

// With an empty row inserted above the first waypoint, an arrival typed
// into the arrival field went back to the arrival before, without a word
// and with nothing to undo. It is planned from the first waypoint, empty
// rows below the end of the plan too: 120 miles from 08:00 UT, arriving
// at 20:00, is 10 knots.
TEST_F(Plan_Rows, AnArrivalIsPlannedPastEmptyRowsAboveAndBelowThePlan) {
  Make_Plan({{50, -5}, {52, -5}}, 8.0F);
  Insert_Row(0);
  // Empty rows below: a click three rows below the end grows the plan.
  Click(Row_Point(Pos_Lat, 5, 0.5));
  Done();
  ASSERT_GE(Way_Points.size(), 6u);
  ASSERT_FALSE(plan_->EtaDates.MyDateIsDisabled());
  Plan_Changed = VB_FALSE;
  Type_Arrival_Hour("20");
  EXPECT_TRUE(messages.empty());
  EXPECT_FLOAT_EQ(Way_Points[1].Speed, 10.0F);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 20.0 / 24.0, 1e-6);
  EXPECT_EQ(plan_->EtaDates.MySystemTime().wHour, 20);
  EXPECT_TRUE(Is_True(Plan_Changed));
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_FLOAT_EQ(Way_Points[1].Speed, 8.0F);
  EXPECT_NEAR(Current_Plan.ETA, Dec14_0h + 23.0 / 24.0, 1e-6);
}

// The title typed again as it stands was a change: one Undo state, the
// plan marked changed, "Abandon changes?" at Exit.
TEST_F(Plan_Rows, TheTitleTypedAsItStandsIsNoChange) {
  Four();
  const RECT t = plan_->Engine().Title_Frame();
  const POINTAPI title{(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2};
  Click(title);
  Type(Current_Plan.Name);
  Enter();
  Done();
  EXPECT_EQ(Current_Plan.Name, "Meridian trial");
  EXPECT_FALSE(Is_True(Plan_Changed));
  EXPECT_EQ(Undo_Stack[0].Kind, 0);
  Click(title);
  Type("Biscay");
  Enter();
  Done();
  EXPECT_EQ(Current_Plan.Name, "Biscay");
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_NE(Undo_Stack[0].Kind, 0);
}

// From 65° N 150° E, course 000 and 1,500 miles reach the pole. From there
// every way is south: to 80° N 30° W the leg runs down 30° W, 10° of
// latitude, 600 miles (it read 195°.9 T and 624'.0, the pole's capped
// meridional parts taken for its own), and the ship reckoned along the
// plan half way down it is at 85° N 30° W. Legs to a pole, and at the
// south pole, run the same way.
TEST_F(Plan_Rows, ALegFromOrToAPoleRunsAlongTheMeridianOfItsOtherEnd) {
  Make_Plan({{65, 150}}, 10.0F);
  Click(Cell_Point(Pos_Course, 0));
  Type("0");
  Enter();
  Done();
  Click(Cell_Point(Pos_Distance, 0));
  Type("1500");
  Enter();
  Done();
  ASSERT_EQ(Cell(1, 3), "90° 00'.0 N");
  Click(Cell_Point(Pos_Lat, 2));
  Type("8000N");
  Click(Cell_Point(Pos_Long, 2));
  Type("03000W");
  Done();
  ASSERT_EQ(Cell(2, 3), "80° 00'.0 N");
  ASSERT_EQ(Cell(2, 4), "30° 00'.0 W");
  EXPECT_EQ(Cell(0, 6), "000°.0 T");
  EXPECT_EQ(Cell(0, 7), "1,500'.0");
  EXPECT_EQ(Cell(1, 6), "180°.0 T");
  EXPECT_EQ(Cell(1, 7), "600'.0");
  DR_Settings plan_mode;
  plan_mode.DRMode = DR_Mode_Plan;
  const double half_way = (Way_Points[1].ETA + Way_Points[2].ETA) / 2.0;
  float lat = 0, longt = 0, course = 0, speed = 0;
  ASSERT_EQ(Calc_DR_Position(plan_mode, Current_Plan, Way_Points, half_way, lat, longt, course, speed),
            DR_Answer::Known);
  EXPECT_NEAR(lat / Rad, 85.0, 0.01 / 60.0);
  EXPECT_NEAR(longt / Rad, -30.0, 0.01 / 60.0);

  const struct {
    std::pair<double, double> from, to;
    const char* course;
  } legs[] = {
      {{80, -30}, {90, 150}, "000°.0 T"},
      {{-90, 10}, {-80, 45}, "000°.0 T"},
      {{-80, 45}, {-90, 10}, "180°.0 T"},
  };
  for (const auto& leg : legs) {
    Make_Plan({leg.from, leg.to}, 10.0F);
    EXPECT_EQ(Cell(0, 6), leg.course) << leg.from.first << " to " << leg.to.first;
    EXPECT_EQ(Cell(0, 7), "600'.0") << leg.from.first << " to " << leg.to.first;
  }
}

}  // namespace
}  // namespace mv
