// What the plan cannot work out it does not show as a number: a passage
// broken by a blank coordinate or a leg without speed shows "-" for every
// time, time to go and total that the gap leaves unknown, and for its
// arrival; a description typed alone is a waypoint without a position; a
// new plan departs, at row 0 too, in the zone in force; the arrival
// column's title names the time its values are in, on the screen and on
// the printed page; and no field shows a date past the years the calendar
// shows. Every step is driven through the main window's keys, clicks and
// menus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/calendar.h"
#include "platform/printer.h"
#include "screens/print_generic.h"
#include "screens/general_form.h"
#include "screens/print_job.h"
#include "screens/tests/test_printer.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/plan_texts.h"
#include "voyage/tests/voyage_program_fixture.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

// Display positions of a new screen: WPt, Description, Latitude,
// Longitude, Speed, Course, Distance, ETA, Time to go.
constexpr int Pos_Desc = 1, Pos_Lat = 2, Pos_Long = 3, Pos_ETA = 7;
// Data columns of the cell texts.
constexpr int Col_Course = 6, Col_Dist = 7, Col_Total = 8, Col_Duration = 9, Col_ETA = 10, Col_TTG = 11,
              Col_DTG = 12, Col_Zone = 20;

class Plan_Gaps : public Voyage_Program {
 protected:
  test::Test_Printer printer_;  // the platform's printers, writing the PDF the dialog names
  void SetUp() override {
    Voyage_Program::SetUp();
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      messages.push_back(r.Text);
      return answer_;
    });
  }
  void TearDown() override {
    Set_Popup_Menu_Hook({});
    Set_File_Dialog_Hook({});
    Set_Print_Dialog_Hook({});
    Printers::Set_Discovery_Hook({});
    Voyage_Program::TearDown();
  }
  // Honolulu, Apia, Suva, Noumea, Auckland: four legs from 08:00 UT on
  // 14 December.
  void Passage(float knots) {
    Make_Plan({{21.3069, -157.8583},
               {-13.8333, -171.7667},
               {-18.1416, 178.4419},
               {-22.2758, 166.4580},
               {-36.8485, 174.7633}},
              knots);
    const char* names[] = {"Honolulu", "Apia", "Suva", "Noumea", "Auckland"};
    for (std::size_t i = 0; i < 5; ++i) Way_Points[i].Desc = names[i];
    plan_->CalcDates();
  }
  void Choose_File(const std::string& path) {
    Set_File_Dialog_Hook([path](const File_Dialog_Request&) { return path; });
  }
  void Edit_Done() {
    if (Is_True(Edit_Active)) Edit_End();
  }
  bool Is_Time(const std::string& s) { return s.size() >= 5 && s[s.size() - 3] == ':'; }
  // The page of the last print job as the printer laid it out.
  cPrint_Generic* Printed_Page() {
    job_ = std::make_unique<cPrint_Gateway>();
    job_->WhoAreYou = [](std::string& w) { w = "NavPlan"; };
    if (!job_->Start_Printing()) return nullptr;
    return dynamic_cast<cPrint_Generic*>(job_->PagePrinter());
  }
  std::unique_ptr<cPrint_Gateway> job_;
  int answer_ = IDOK;
};

// ---------------------------------------------------------------- gaps

TEST_F(Plan_Gaps, ABlankLongitudeStopsEveryTimeAndTotalThatDependsOnIt) {
  Passage(6.5F);
  const std::string apia_eta = Cell(1, Col_ETA), arrival = Cell(4, Col_ETA);
  const std::string last_ttg = Cell(3, Col_TTG), last_dtg = Cell(3, Col_DTG);
  ASSERT_TRUE(Is_Time(arrival));
  ASSERT_FALSE(plan_->EtaDates.MyNoDate());

  // Suva's longitude deleted.
  Click(Cell_Point(Pos_Long, 2));
  Win().Simulate_Key(VK_DELETE);
  Edit_Done();
  ASSERT_TRUE(Position_Is_Blank(Way_Points[2]));
  // The legs to and from Suva cannot be sailed.
  for (int r : {1, 2}) {
    EXPECT_EQ(Cell(r, Col_Course), "-") << r;
    EXPECT_EQ(Cell(r, Col_Dist), "-") << r;
    EXPECT_EQ(Cell(r, Col_Duration), "-") << r;
  }
  // Apia is still reached as planned; Suva and everything after it has
  // no time and no total, and nothing before Suva a time or distance to go.
  EXPECT_EQ(Cell(1, Col_ETA), apia_eta);
  EXPECT_FALSE(Cell(1, Col_Total).empty());
  EXPECT_NE(Cell(1, Col_Total), "-");
  for (int r : {2, 3, 4}) {
    EXPECT_EQ(Cell(r, Col_ETA), "-") << r;
    EXPECT_EQ(Cell(r, Col_Total), "-") << r;
  }
  for (int r : {0, 1, 2}) {
    EXPECT_EQ(Cell(r, Col_TTG), "-") << r;
    EXPECT_EQ(Cell(r, Col_DTG), "-") << r;
  }
  // The last leg, Noumea to Auckland, is whole: its distance and time to go
  // stand (the time to the minute its two rounded ends give).
  EXPECT_EQ(Cell(3, Col_DTG), last_dtg);
  EXPECT_EQ(Cell(3, Col_TTG).substr(0, 7), last_ttg.substr(0, 7));
  // The arrival cannot be known: the field shows no date and cannot be set.
  EXPECT_TRUE(plan_->EtaDates.MyNoDate());
  EXPECT_TRUE(plan_->EtaDates.MyDateIsDisabled());
  // Nor is a "-" arrival offered for typing a time into, as Apia's is.
  Click(Cell_Point(Pos_ETA, 1));
  Click(Cell_Point(Pos_ETA, 1));
  EXPECT_TRUE(Is_True(Edit_Active));
  Win().Simulate_Key(VK_ESCAPE);
  Click(Cell_Point(Pos_ETA, 3));
  Click(Cell_Point(Pos_ETA, 3));
  EXPECT_FALSE(Is_True(Edit_Active));
  Grab("voyage_plan_blank_longitude");

  // The longitude back (undone): every time comes back.
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Cell(4, Col_ETA), arrival);
  EXPECT_FALSE(plan_->EtaDates.MyNoDate());
  EXPECT_FALSE(plan_->EtaDates.MyDateIsDisabled());
}

TEST_F(Plan_Gaps, ALegTooSlowToSailStopsTheTimesAfterIt) {
  // Apia to Suva at 0.001 knots, as a file may hold it.
  Passage(6.5F);
  Way_Points[1].Speed = 0.001F;
  std::vector<std::uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, bytes, reason));
  const fs::path path = root_ / "slow.Voy";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  File_Menu("&New");
  Choose_File(path.string());
  File_Menu("&Open");
  ASSERT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(Cell(1, 5), "-");  // no speed
  EXPECT_EQ(Cell(1, Col_Duration), "-");
  EXPECT_TRUE(Is_Time(Cell(1, Col_ETA)));
  // The distances are known, the times after the slow leg are not.
  EXPECT_NE(Cell(4, Col_Total), "-");
  for (int r : {2, 3, 4}) EXPECT_EQ(Cell(r, Col_ETA), "-") << r;
  for (int r : {0, 1}) EXPECT_EQ(Cell(r, Col_TTG), "-") << r;
  // From Suva on, every leg can be sailed: its time to go stands.
  EXPECT_FALSE(Cell(2, Col_TTG).empty());
  EXPECT_NE(Cell(2, Col_TTG), "-");
  EXPECT_TRUE(plan_->EtaDates.MyNoDate());
}

TEST_F(Plan_Gaps, ADescriptionTypedAloneIsAWaypointWithoutAPosition) {
  Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}, {-36.8485, 174.7633}}, 6.5F);
  const char* names[] = {"Honolulu", "Apia", "Suva", "Auckland"};
  for (std::size_t i = 0; i < 4; ++i) Way_Points[i].Desc = names[i];
  plan_->CalcDates();
  const double arrival = Current_Plan.ETA;
  const std::string auckland_eta = Cell(3, Col_ETA);

  // "Russell" typed on the row after Auckland, and nothing else.
  Click(Cell_Point(Pos_Desc, 4));
  Type("Russell");
  Enter();
  Edit_Done();
  ASSERT_GE(Way_Points.size(), 5u);
  EXPECT_TRUE(Is_True(Way_Points[4].Initialised));
  EXPECT_TRUE(Position_Is_Blank(Way_Points[4]));
  // No leg to 0° 0': the leg from Auckland cannot be sailed, and the plan
  // says so at once.
  EXPECT_EQ(Cell(3, Col_Dist), "-");
  EXPECT_EQ(Cell(3, Col_ETA), auckland_eta);
  EXPECT_EQ(Cell(4, Col_ETA), "-");
  EXPECT_TRUE(plan_->EtaDates.MyNoDate());
  EXPECT_EQ(Current_Plan.ETA, arrival);

  // An Insert Row elsewhere changes nothing of that.
  const POINTAPI row1{10, Main_Headings_Hot_Rect.Bottom + 1 * 50 + 25};
  Click(row1);
  Click(row1, MK_RIGHT);
  w_->Form().mnuPopUp_Click("Insert Row");
  ASSERT_EQ(Way_Points[5].Desc, "Russell");
  EXPECT_TRUE(Position_Is_Blank(Way_Points[5]));
  EXPECT_EQ(Way_Points[4].Dist, 0.0F);
  EXPECT_EQ(Cell(4, Col_Dist), "-");
  EXPECT_EQ(Cell(5, Col_ETA), "-");
  EXPECT_EQ(Current_Plan.ETA, arrival);
  EXPECT_TRUE(plan_->EtaDates.MyNoDate());

  // Saving asks, naming the row like any blank; Cancel writes nothing.
  const std::string path = (root_ / "russell.Voy").string();
  Choose_File(path);
  answer_ = IDCANCEL;
  messages.clear();
  File_Menu("Save &As");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\"Russell\" (row 5): no position"), std::string::npos) << messages[0];
  EXPECT_FALSE(fs::exists(path));
}

// A row without a position (inserted, or a waypoint cleared) is no place
// on the passage: it has no time, no time to go and no zone of its own,
// and shows no figure in any column, as it shows no arrival; once given a
// position it takes the zone of the row before it. The waypoints around
// it show what they showed before.
TEST_F(Plan_Gaps, ARowWithoutAPositionShowsNoFigure) {
  struct Case {
    const char* what;
    std::vector<int> menu_rows;        // rows whose number's menu is used, in turn
    const char* item;                  // the item chosen
    std::vector<std::size_t> empty;    // rows left without a position
    std::vector<int> waypoint_before;  // each row after: the row whose cells it shows as they were, or -1
  };
  const Case cases[] = {
      {"Insert Row on row 1", {1}, "Insert Row", {1}, {0, -1, 1, 2}},
      {"Insert Row on row 1, twice", {1, 1}, "Insert Row", {1, 2}, {0, -1, -1, 1, 2}},
      {"Insert Row on row 2", {2}, "Insert Row", {2}, {0, 1, -1, 2}},
      {"Insert Row on row 0", {0}, "Insert Row", {0}, {-1, -1, -1, -1}},
      {"Clear Way Point on row 1", {1}, "Clear Way Point", {1}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three marks sailed at 10 knots, the ship's clocks on Z-4 from the
    // departure and on Z-3 from the second mark, times in ship's time;
    // the plan compared at 6, 8 and 12 knots.
    Current_Plan.Speed1 = 6.0F;
    Current_Plan.Speed2 = 8.0F;
    Current_Plan.Speed3 = 12.0F;
    Make_Plan({{50.0, -5.0}, {52.0, -5.0}, {51.0, -5.0}}, 10.0F);
    const std::int32_t zones[] = {-240, -180, -180};
    for (std::size_t i = 0; i < 3; ++i) Way_Points[i].Zone = static_cast<std::int16_t>(zones[i]);
    Current_Plan.ETDZone = Current_Plan.ETAZone = -240;
    Current_Plan.TimeBasis = 1;
    plan_->CalcDates();
    const std::vector<std::vector<std::string>> before = plan_->MyDataLabels();
    ASSERT_EQ(before[1][Col_Zone], "Z-3");
    ASSERT_FALSE(before[1][Col_TTG].empty());

    for (int r : c.menu_rows) {
      const POINTAPI number{10, Main_Headings_Hot_Rect.Bottom + r * 50 + 12};
      Click(number);
      Click(number, MK_RIGHT);
      w_->Form().mnuPopUp_Click(c.item);
    }
    const std::vector<std::vector<std::string>> after = plan_->MyDataLabels();
    ASSERT_GE(after.size(), c.waypoint_before.size());
    for (std::size_t r : c.empty) {
      ASSERT_FALSE(Is_True(Way_Points[r].Initialised)) << r;
      for (std::size_t d = 0; d < after[r].size(); ++d)
        EXPECT_EQ(after[r][d], "") << "row " << r << " column " << d << ", "
                                   << plan_->MyColmTitles()[0][d];
    }
    for (std::size_t r = 0; r < c.waypoint_before.size(); ++r) {
      const int was = c.waypoint_before[r];
      if (was < 0) continue;
      EXPECT_EQ(after[r], before[static_cast<std::size_t>(was)]) << "row " << r << " was row " << was;
    }
    // Every waypoint names its zone, the one after an empty row too.
    for (std::size_t r = 0; r < c.waypoint_before.size(); ++r) {
      if (Is_True(Way_Points[r].Initialised)) {
        EXPECT_EQ(after[r][Col_Zone], Way_Points[r].Zone == -240 ? "Z-4" : "Z-3") << "row " << r;
      }
    }

    // A position typed into the first empty row: it is reached on the
    // clocks of the row before it (the departure's, on row 0).
    const std::size_t e = c.empty.front();
    Click(Cell_Point(Pos_Lat, static_cast<int>(e)));
    Type("5100N");
    Click(Cell_Point(Pos_Long, static_cast<int>(e)));
    Type("00500W");
    Enter();
    Edit_Done();
    ASSERT_TRUE(Is_True(Way_Points[e].Initialised));
    EXPECT_EQ(Cell(static_cast<int>(e), Col_Zone), e == 0 || Way_Points[e - 1].Zone == -240 ? "Z-4" : "Z-3");
    if (e > 0) {
      EXPECT_TRUE(Is_Time(Cell(static_cast<int>(e), Col_ETA))) << Cell(static_cast<int>(e), Col_ETA);
    }
  }
}

// A speed typed on a row gives it the previous row's position only where
// it has none: a waypoint typed on the equator or on the prime meridian
// keeps its 0°.
TEST_F(Plan_Gaps, ASpeedTypedAtZeroDegreesKeepsThePosition) {
  constexpr int Pos_Speed = 4;
  File_Menu("&New");
  const char* typed[][2] = {{"1000N", "03000W"}, {"0000N", "02500W"}, {"0500N", "00000E"}, {"0500S", "01000E"}};
  for (int r = 0; r < 4; ++r) {
    Click(Cell_Point(Pos_Lat, r));
    Type(typed[r][0]);
    Click(Cell_Point(Pos_Long, r));
    Type(typed[r][1]);
  }
  Edit_Done();
  for (int r : {1, 2}) {
    const std::string lat = Cell(r, 3), lon = Cell(r, 4);
    Click(Cell_Point(Pos_Speed, r));
    Type("12");
    Enter();
    Edit_Done();
    const Way_Point& w = Way_Points[static_cast<std::size_t>(r)];
    EXPECT_FLOAT_EQ(w.Speed, 12.0F) << r;
    EXPECT_FALSE(Position_Is_Blank(w)) << r;
    EXPECT_EQ(Cell(r, 3), lat) << r;
    EXPECT_EQ(Cell(r, 4), lon) << r;
  }
  EXPECT_EQ(Way_Points[1].Lat, 0.0);
  EXPECT_NEAR(Way_Points[1].Longt / Rad, -25.0, 1e-9);
  EXPECT_NEAR(Way_Points[2].Lat / Rad, 5.0, 1e-9);
  EXPECT_EQ(Way_Points[2].Longt, 0.0);
  // The rhumb lines from 10° N 30° W to the equator at 25° W and on to
  // 5° N on the prime meridian, on the WGS 84 spheroid: course from the
  // difference of longitude over that of the isometric latitude.
  const double e = std::sqrt(0.00669437999014);
  auto psi = [e](double lat_deg) {
    const double s = std::sin(lat_deg * Rad);
    return std::atanh(s) - e * std::atanh(e * s);
  };
  auto course = [&](double lat1, double lon1, double lat2, double lon2) {
    return std::fmod(std::atan2((lon2 - lon1) * Rad, psi(lat2) - psi(lat1)) / Rad + 360.0, 360.0);
  };
  auto shown = [](const std::string& t) {  // "153°.2 T"
    return std::stod(t.substr(0, t.find("\xC2\xB0"))) + std::stod("0" + t.substr(t.find('.'), 2));
  };
  EXPECT_NEAR(shown(Cell(0, Col_Course)), course(10, -30, 0, -25), 0.05) << Cell(0, Col_Course);
  EXPECT_NEAR(shown(Cell(1, Col_Course)), course(0, -25, 5, 0), 0.05) << Cell(1, Col_Course);
}

// ---------------------------------------------------------------- zones

TEST_F(Plan_Gaps, ANewPlanDepartsInTheZoneInForceAtRowZeroToo) {
  // The program's zone set by hand to Z+2.
  TZ_Bias = 120;
  File_Menu("&New");
  EXPECT_EQ(Current_Plan.ETDZone, 120);
  EXPECT_EQ(Way_Points[0].Zone, 120);
  // Row 1 typed before row 0: it takes the departure's zone.
  Click(Cell_Point(Pos_Lat, 1));
  Type("5000N");
  Click(Cell_Point(Pos_Long, 1));
  Type("00500W");
  Click(Cell_Point(Pos_Lat, 0));
  Type("4900N");
  Click(Cell_Point(Pos_Long, 0));
  Type("00500W");
  Edit_Done();
  EXPECT_EQ(Way_Points[0].Zone, 120);
  EXPECT_EQ(Way_Points[1].Zone, 120);
  EXPECT_EQ(Cell(0, Col_Zone), "Z+2");
  EXPECT_EQ(Cell(1, Col_Zone), "Z+2");
  // In ship's time the arrival cell and the arrival field read one clock.
  Current_Plan.TimeBasis = 1;
  plan_->CalcDates();
  const SYSTEMTIME a = plan_->EtaDates.MySystemTime();
  char hhmm[16];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", a.wHour, a.wMinute);
  const std::string eta = Cell(1, Col_ETA);
  ASSERT_GE(eta.size(), 5u);
  EXPECT_EQ(eta.substr(eta.size() - 5), hhmm);
  EXPECT_EQ(plan_->EtaDates.MyZoneBias(), 120);
}

// ---------------------------------------------------------------- titles

TEST_F(Plan_Gaps, TheArrivalTitleNamesTheTimeOfThePlanOpenedOnScreenAndInPrint) {
  // A plan kept in ship's time (Z-4 at both ends), saved.
  Make_Plan({{10, -60}, {12, -60}}, 10.0F);
  for (Way_Point& w : Way_Points) w.Zone = -240;
  Current_Plan.ETDZone = Current_Plan.ETAZone = -240;
  Current_Plan.TimeBasis = 1;
  const std::string ship = (root_ / "ship.Voy").string();
  Choose_File(ship);
  File_Menu("Save &As");
  ASSERT_TRUE(fs::exists(ship));
  // The same kept in GMT.
  Current_Plan.TimeBasis = 0;
  const std::string gmt = (root_ / "gmt.Voy").string();
  Choose_File(gmt);
  File_Menu("Save &As");
  ASSERT_TRUE(fs::exists(gmt));
  plan_->CalcDates();
  ASSERT_EQ(plan_->MyColmTitles()[0][Col_ETA], "E.T.A. (GMT)");

  // With "E.T.A. (GMT)" showing, the ship's-time plan opened.
  Choose_File(ship);
  File_Menu("&Open");
  ASSERT_EQ(Current_Plan.TimeBasis, 1);
  EXPECT_EQ(plan_->MyColmTitles()[0][Col_ETA], "E.T.A.  (ST)");
  EXPECT_EQ(plan_->MyColmTitles()[1][Col_ETA], "ETA (ST)");
  EXPECT_EQ(plan_->Engine().MyColmTitles()[0][Col_ETA], "E.T.A.  (ST)");
  Grab("voyage_plan_ship_time_title");

  // Printed: the heading names ship's time beside the arrival in its zone.
  ASSERT_TRUE(fs::exists(Print_To_Pdf("voyage_plan_ship_time_title")));
  {
    cPrint_Generic* g = Printed_Page();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ColmTitles()[0][Col_ETA], "E.T.A.  (ST)");
    EXPECT_NE(g->PlanTitles()[2].find("(Z-4)"), std::string::npos) << g->PlanTitles()[2];
  }

  // And back: the GMT plan opened over it.
  Choose_File(gmt);
  File_Menu("&Open");
  EXPECT_EQ(plan_->MyColmTitles()[0][Col_ETA], "E.T.A. (GMT)");
  EXPECT_EQ(plan_->Engine().MyColmTitles()[1][Col_ETA], "ETA(GMT)");
}

// ---------------------------------------------------------------- calendar

TEST_F(Plan_Gaps, AnArrivalPastTheCalendarShowsNoDate) {
  // 80° of the equator (4,830 miles) at 10 knots: 20 days and more.
  Make_Plan({{0, 0}, {0, 80}}, 10.0F);
  // The departure's year typed as 9999: 14 December 9999.
  const RECT year = Main_HotSpot_Rects[2];
  Click(POINTAPI{(year.Left + year.Right) / 2, (year.Top + year.Bottom) / 2});
  ASSERT_TRUE(Is_True(Edit_Active));
  Type("9999");
  Enter();
  Edit_Done();
  ASSERT_EQ(plan_->EtdDates.MySystemTime().wYear, 9999);
  ASSERT_FALSE(Has_Shown_Date(Current_Plan.ETA, false));
  EXPECT_EQ(Cell(1, Col_ETA), "-");
  EXPECT_TRUE(plan_->EtaDates.MyNoDate());
  EXPECT_TRUE(plan_->EtaDates.MyDateIsDisabled());
  EXPECT_FALSE(plan_->EtdDates.MyNoDate());
  Grab("voyage_plan_past_the_calendar");
  // Printed as "-", not as a year the calendar does not have.
  ASSERT_TRUE(fs::exists(Print_To_Pdf("voyage_plan_past_the_calendar")));
  cPrint_Generic* g = Printed_Page();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->PlanTitles()[2].substr(0, 6), "ETA - ") << g->PlanTitles()[2];
  EXPECT_NE(g->PlanTitles()[0].find("'99"), std::string::npos) << g->PlanTitles()[0];

  // The ship's clocks along the plan: the days of 9999 dated, the days
  // after it "-" (not 1 January '00).
  User_Settings.DRMode = 2;
  Reset_Day_Zones();
  Show_Clocks();
  const auto days = Current_Window->MyDataLabels();
  User_Settings.DRMode = 0;
  ASSERT_GE(days.size(), 21u);
  EXPECT_NE(days[0][Clox_Colm_Date].find("'99"), std::string::npos) << days[0][Clox_Colm_Date];
  EXPECT_EQ(days[17][Clox_Colm_Date].substr(0, 2), "31") << days[17][Clox_Colm_Date];
  for (std::size_t d = 18; d < days.size(); ++d) EXPECT_EQ(days[d][Clox_Colm_Date], "-") << d;
}

TEST_F(Plan_Gaps, ADepartureOnTheJulian31December9999KeepsItsCalendar) {
  Make_Plan({{0, 0}, {0, 1}}, 10.0F);
  auto click = [&](int spot) {
    const RECT r = Main_HotSpot_Rects[static_cast<std::size_t>(spot)];
    Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  std::vector<std::string> captions;
  std::vector<bool> enabled;
  Set_Popup_Menu_Hook([&](const Menu& m) {
    captions.clear();
    enabled.clear();
    for (int i = 0; i < m.Count(); ++i) {
      captions.push_back(m.Item(i).Caption);
      enabled.push_back(m.Item(i).Enabled);
    }
    return 0;
  });
  click(7);  // the departure's zone label: the date menu, Julian chosen
  ASSERT_FALSE(captions.empty());
  ASSERT_EQ(captions[0], "Use Julian Calendar");
  ASSERT_TRUE(plan_->JulDates());
  // 31 December 9999 (Julian), 13 March 10000 in the Gregorian calendar.
  click(0);
  Type("31");
  Win().Simulate_Key(VK_TAB);
  Type("12");
  Win().Simulate_Key(VK_TAB);
  Type("9999");
  Enter();
  Edit_Done();
  ASSERT_EQ(plan_->EtdDates.MySystemTime().wYear, 9999);
  ASSERT_EQ(plan_->EtdDates.MySystemTime().wDay, 31);
  click(7);
  ASSERT_EQ(captions[0], "Use Gregorian Calendar");
  EXPECT_FALSE(enabled[0]);
  EXPECT_TRUE(plan_->JulDates());
  EXPECT_FALSE(plan_->EtdDates.MyNoDate());
  EXPECT_EQ(plan_->EtdDates.MySystemTime().wYear, 9999);
  Set_Popup_Menu_Hook({});
}

}  // namespace
}  // namespace mv
