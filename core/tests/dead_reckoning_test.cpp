// The ship's position at an instant: at the fix, on a track from it, and
// along a voyage plan.
#include <gtest/gtest.h>

#include <cmath>

#include "core/dead_reckoning.h"
#include "core/rhumb.h"

namespace mv {
namespace {

double Rad(double deg) { return deg / Deg_Per_Rad; }
double Deg(double rad) { return rad * Deg_Per_Rad; }
constexpr double Fix_Day = 9647.5;  // 2026-06-01 00:00 UT
constexpr double Minute_Days = 1.0 / 1440.0;
constexpr double Hour_Days = 1.0 / 24.0;

struct Output {
  float lat = 0, lon = 0, course = 0, speed = 0;
  DR_Answer answer = DR_Answer::Known;
};

// Passed-in values that a mode must leave alone are recognisable.
constexpr float Untouched = -77.0F;

Output Dr(const DR_Settings& s, double jd, const Plan_Header& plan = {},
          const std::vector<Way_Point>& rows = {}) {
  Output o{Untouched, 0.0F, Untouched, Untouched};
  o.answer = Calc_DR_Position(s, plan, rows, jd, o.lat, o.lon, o.course, o.speed);
  return o;
}

// The answer's kinds of no position, each on its own.
bool Passes_Pole(const DR_Settings& s, double jd) {
  return DR_Position_Answer(s, Plan_Header{}, {}, jd) == DR_Answer::Past_Pole;
}
bool Plan_Has_No_Position(const DR_Settings& s, const Plan_Header& plan, const std::vector<Way_Point>& rows,
                          double jd) {
  return DR_Position_Answer(s, plan, rows, jd) == DR_Answer::Past_Plan_Gap;
}
bool Plan_Places_Nowhere(const DR_Settings& s, const Plan_Header& plan, const std::vector<Way_Point>& rows,
                         double jd) {
  return DR_Position_Answer(s, plan, rows, jd) == DR_Answer::No_Plan_Position;
}

DR_Settings Track(double lat_deg, double lon_deg, float course, float speed) {
  DR_Settings s;
  s.Lat = static_cast<float>(Rad(lat_deg));
  s.Longt = static_cast<float>(Rad(lon_deg));
  s.Course = course;
  s.Speed = speed;
  s.FixJD = Fix_Day;
  s.DRMode = DR_Mode_Track;
  return s;
}

struct Track_Case {
  const char* what;
  double lat, lon;
  float course, speed;
  double days_from_fix;
  double want_lat, want_lon;  // degrees
  float want_course, want_speed;
  double tol;  // degrees
};

TEST(CalcDRPosition, TrackFromTheFix) {
  const double pole_less_a_second = 89.0 + 59.0 / 60.0 + 59.0 / 3600.0;
  const Track_Case cases[] = {
      // More than a year from the fix: stationary at the fix.
      {"400 days after", 10, 20, 45, 10, 400, 10, 20, 999, 0, 1e-6},
      {"400 days before", 10, 20, 45, 10, -400, 10, 20, 999, 0, 1e-6},
      // 10 days before the fix at 1 knot: 240' back on the reciprocal (180).
      {"10 days before", 10, 20, 0, 1, -10, 6, 20, 0, 1, 1e-5},
      // 240' on 045 from 0, 0: latitude 240 cos 45 / 60 = 2.828427 deg;
      // longitude = meridional parts there, 168.639' (GeographicLib).
      {"a day on 045", 0, 0, 45, 10, 1, 2.8284271, 168.63898 / 60.0, 45, 10, 2e-5},
      // Over the pole: stops a second short of it at longitude 0.
      {"north over the pole", 89, 30, 0, 10, 1, pole_less_a_second, 0, 999, 0, 1e-6},
      {"south over the pole", -89, 30, 180, 10, 1, -pole_less_a_second, 0, 999, 0, 1e-6},
      // Due east (|tan| above 7000): along the parallel, 60' x 1.9966 at 60 N.
      {"due east at 60 N", 60, 0, 90, 10, 0.25, 60, 1.9966, 90, 10, 1e-4},
      {"due west at 60 N", 60, 0, 270, 10, 0.25, 60, -1.9966, 270, 10, 1e-4},
      // 120' east from 179 E on the equator: 119.2' of longitude, past 180
      // and folded back to 179 00.8' W.
      {"east across 180", 0, 179, 90, 10, 0.5, 0, -(179.0 + 0.8 / 60.0), 90, 10, 2e-4},
      {"at the fix", 10, 20, 45, 10, 0, 10, 20, 45, 10, 1e-6},
  };
  for (const auto& c : cases) {
    Output o = Dr(Track(c.lat, c.lon, c.course, c.speed), Fix_Day + c.days_from_fix);
    EXPECT_NEAR(Deg(o.lat), c.want_lat, c.tol) << c.what;
    EXPECT_NEAR(Deg(o.lon), c.want_lon, c.tol) << c.what;
    EXPECT_EQ(o.course, c.want_course) << c.what;
    EXPECT_EQ(o.speed, c.want_speed) << c.what;
  }
}

// Only a track that reaches a pole has no position; a track out of date and
// the other modes stand at a known place.
TEST(CalcDRPosition, PassingAPoleIsTheTrackReachingIt) {
  // 60' of latitude to the pole at 10 knots: six hours.
  const DR_Settings north = Track(89, 30, 0, 10);
  EXPECT_FALSE(Passes_Pole(north, Fix_Day + 5.9 * Hour_Days));
  EXPECT_TRUE(Passes_Pole(north, Fix_Day + 6.1 * Hour_Days));
  EXPECT_FALSE(Passes_Pole(north, Fix_Day - 6.1 * Hour_Days));  // back away from it
  EXPECT_TRUE(Passes_Pole(Track(-89, 30, 0, 10), Fix_Day - 6.1 * Hour_Days));
  // Course 060 at 10 knots: 5 knots of northing, so 5,400' to a pole takes
  // 1,080 hours either way from the equator.
  EXPECT_TRUE(Passes_Pole(Track(0, 0, 60, 10), Fix_Day - 1081 * Hour_Days));
  EXPECT_FALSE(Passes_Pole(Track(0, 0, 60, 10), Fix_Day - 1079 * Hour_Days));
  EXPECT_FALSE(Passes_Pole(north, Fix_Day + 400));  // out of date: at the fix
  DR_Settings fixed = north;
  fixed.DRMode = DR_Mode_Fixed;
  EXPECT_FALSE(Passes_Pole(fixed, Fix_Day + 1));
  fixed.DRMode = DR_Mode_Plan;
  EXPECT_FALSE(Passes_Pole(fixed, Fix_Day + 1));
}

// A track is believed for a year either side of its fix, and only a track:
// the same days in the other modes are no expiry.
TEST(CalcDRPosition, ATrackExpiresAYearFromItsFix) {
  const DR_Settings s = Track(10, 20, 45, 0.5F);
  for (double days : {365.0, -365.0, 364.99}) EXPECT_FALSE(DR_Track_Expired(s, Fix_Day + days)) << days;
  for (double days : {365.01, -365.01, 367.0}) {
    EXPECT_TRUE(DR_Track_Expired(s, Fix_Day + days)) << days;
    // And the ship is then at the fix, stationary.
    const Output o = Dr(s, Fix_Day + days);
    EXPECT_EQ(o.lat, s.Lat);
    EXPECT_EQ(o.lon, s.Longt);
    EXPECT_EQ(o.course, DR_Stationary_Course);
  }
  DR_Settings other = s;
  for (std::int32_t mode : {DR_Mode_Fixed, DR_Mode_Plan}) {
    other.DRMode = mode;
    EXPECT_FALSE(DR_Track_Expired(other, Fix_Day + 400)) << mode;
  }
}

TEST(CalcDRPosition, FixedPositionAndUnknownModes) {
  DR_Settings s = Track(10, 20, 45, 10);
  s.DRMode = DR_Mode_Fixed;
  Output o = Dr(s, Fix_Day + 3);
  EXPECT_FLOAT_EQ(o.lat, s.Lat);
  EXPECT_FLOAT_EQ(o.lon, s.Longt);
  EXPECT_EQ(o.course, Untouched);  // course and speed left as passed
  EXPECT_EQ(o.speed, Untouched);

  s.DRMode = 3;
  o = Dr(s, Fix_Day + 3);
  EXPECT_EQ(o.lat, Untouched);
  EXPECT_EQ(o.course, Untouched);
}

// The inputs come straight out of a settings record with the same fields.
TEST(CalcDRPosition, SettingsTakenFromARecordWithTheSameFields) {
  struct Settings_Record {
    float Lat = 0.5F, Longt = -0.25F, Course = 45.0F, Speed = 8.5F;
    double FixJD = 2010.14953703704;
    float Pressure = 1010.0F;
    std::int32_t DRMode = 1;
  } record;
  DR_Settings s = DR_Settings_Of(record);
  EXPECT_EQ(s.Lat, 0.5F);
  EXPECT_EQ(s.Longt, -0.25F);
  EXPECT_EQ(s.Course, 45.0F);
  EXPECT_EQ(s.Speed, 8.5F);
  EXPECT_EQ(s.FixJD, 2010.14953703704);
  EXPECT_EQ(s.DRMode, DR_Mode_Track);
}

TEST(CalcDRPosition, ResultLongitudeIsFolded) {
  // A fix stored at 190 E (as a file might hold it) comes back as 170 W.
  DR_Settings s = Track(0, 190, 0, 0);
  s.DRMode = DR_Mode_Fixed;
  EXPECT_NEAR(Deg(Dr(s, Fix_Day).lon), -170.0, 1e-4);
}

// The plan of the three-leg hand calculation in navplan_test.cpp:
// 0 N 0 E -(090.0, 60.4', 10 kn)-> 0 N 1 E -(000.0, 60.0', 5 kn)-> [empty
// row] -> 1 N 1 E -(045.2, 85.1', 10 kn)-> 2 N 2 E; arrivals after 6.04,
// 18.04 and 26.55 hours.
class AlongThePlan : public ::testing::Test {
 protected:
  void SetUp() override {
    New_Voyage_Plan(plan, rows, texts, Fix_Day, 0, 10.0F);
    plan.ETD = Fix_Day;
    Put(0, 0, 0);
    Put(1, 0, 1, 5.0F);
    Put(3, 1, 1);
    Put(4, 2, 2);
    Calc_Plan_Legs(plan, rows, texts, nullptr);
    settings.DRMode = DR_Mode_Plan;
  }
  void Put(std::size_t i, double lat, double lon, float speed = 0.0F) {
    rows[i].Lat = Rad(lat);
    rows[i].Longt = Rad(lon);
    rows[i].Speed = speed;
    rows[i].Initialised = VB_TRUE;
  }
  Output At(double hours_after_etd) {
    return Dr(settings, plan.ETD + hours_after_etd * Hour_Days, plan, rows);
  }
  Plan_Header plan;
  std::vector<Way_Point> rows;
  std::vector<Way_Point_Text> texts;
  DR_Settings settings;
};

TEST_F(AlongThePlan, PositionsByHand) {
  struct Case {
    const char* what;
    double hours;
    double want_lat, want_lon;  // degrees
    float want_course, want_speed;
  } cases[] = {
      {"at departure", 0, 0, 0, 90, 10},
      // Half the first leg's time (its 60.4 miles at 10 knots) is half way
      // along it: 0° 30' E.
      {"half way along the first leg", 3.02, 0, 0.5, 90, 10},
      {"six hours north at 5 knots", 12.04, 0.5, 1, 0, 5},
      // Half the last leg's time is half way along its rhumb line from
      // 1 N 1 E to 2 N 2 E, on the leg's own course (shown as 045.2):
      // latitude 1.5; longitude 1 + (M(1.5) - M(1)) / (M(2) - M(1)) =
      // 1.4999421, M the WGS-84 meridional parts.
      {"half way along the last leg", 22.295, 1.5, 1.4999421, 45.2F, 10},
  };
  for (const auto& c : cases) {
    Output o = At(c.hours);
    EXPECT_NEAR(Deg(o.lat), c.want_lat, 2e-5) << c.what;
    EXPECT_NEAR(Deg(o.lon), c.want_lon, 2e-5) << c.what;
    EXPECT_EQ(o.course, c.want_course) << c.what;
    EXPECT_EQ(o.speed, c.want_speed) << c.what;
  }
}

// At exactly a row's arrival the ship is at that row, with the course and
// speed of the leg that starts there.
TEST_F(AlongThePlan, AtARowsArrival) {
  for (std::size_t k : {0U, 1U, 3U, 4U}) {
    Output o = Dr(settings, rows[k].ETA, plan, rows);
    EXPECT_FLOAT_EQ(o.lat, static_cast<float>(rows[k].Lat)) << k;
    EXPECT_FLOAT_EQ(o.lon, static_cast<float>(rows[k].Longt)) << k;
    EXPECT_EQ(o.course, rows[k].Course) << k;
    EXPECT_EQ(o.speed, rows[k].Speed) << k;
  }
}

TEST_F(AlongThePlan, StationaryBeforeDepartureAndAfterArrival) {
  Output before = Dr(settings, plan.ETD - Minute_Days, plan, rows);
  EXPECT_EQ(before.lat, 0.0F);
  EXPECT_EQ(before.lon, 0.0F);
  EXPECT_EQ(before.course, 999.0F);
  EXPECT_EQ(before.speed, 0.0F);

  Output after = Dr(settings, plan.ETA + Minute_Days, plan, rows);
  EXPECT_NEAR(Deg(after.lat), 2.0, 1e-6);  // the last row with a position
  EXPECT_NEAR(Deg(after.lon), 2.0, 1e-6);
  EXPECT_EQ(after.course, 999.0F);
  EXPECT_EQ(after.speed, 0.0F);
}

// A leg that cannot be sailed (the third row's longitude blank, or the
// second leg too slow to move) leaves the ship no position past the second
// row's arrival, 6.04 hours out: it is reported stationary there, the last
// place the plan reckons, and said to have none. Before the gap the plan
// runs as it did.
TEST_F(AlongThePlan, PastALegThatCannotBeSailedThereIsNoPosition) {
  Way_Point& third = rows[3];
  third.Longt = 0.0;
  third.Longt_Blank = true;
  for (int broken = 0; broken < 2; ++broken) {
    if (broken == 1) {
      third.Longt = Rad(1);
      third.Longt_Blank = false;
      rows[1].Speed = 0.004F;
    }
    Calc_Plan_Legs(plan, rows, texts, nullptr);
    ASSERT_FALSE(Plan_Arrival_Known(rows));
    EXPECT_EQ(Plan_Known_Until(plan, rows), rows[1].ETA) << broken;
    // Half way along the first leg, and at its end.
    for (double jd : {plan.ETD + 3.02 * Hour_Days, rows[1].ETA}) {
      Output o = Dr(settings, jd, plan, rows);
      EXPECT_NEAR(Deg(o.lon), (jd - plan.ETD) / Hour_Days / 6.04, 2e-5) << broken << " " << jd;
      EXPECT_NE(o.course, 999.0F) << broken << " " << jd;
      EXPECT_FALSE(Plan_Has_No_Position(settings, plan, rows, jd)) << broken << " " << jd;
    }
    for (double jd : {rows[1].ETA + Minute_Days, plan.ETA + Minute_Days, plan.ETA + 30.0}) {
      Output o = Dr(settings, jd, plan, rows);
      EXPECT_EQ(o.lat, 0.0F) << broken << " " << jd;
      EXPECT_NEAR(Deg(o.lon), 1.0, 1e-6) << broken << " " << jd;
      EXPECT_EQ(o.course, 999.0F) << broken << " " << jd;
      EXPECT_EQ(o.speed, 0.0F) << broken << " " << jd;
      EXPECT_TRUE(Plan_Has_No_Position(settings, plan, rows, jd)) << broken << " " << jd;
    }
  }
  // Rows the table grows below the last waypoint are no waypoints, and
  // know nothing of the legs above them: still no arrival, no position.
  rows.resize(rows.size() + 3);
  ASSERT_FALSE(Plan_Arrival_Known(rows));
  EXPECT_TRUE(Plan_Has_No_Position(settings, plan, rows, plan.ETA + Minute_Days));
  rows.resize(rows.size() - 3);
  // Other modes take no position from the plan.
  DR_Settings fixed = settings;
  fixed.DRMode = DR_Mode_Fixed;
  EXPECT_FALSE(Plan_Has_No_Position(fixed, plan, rows, plan.ETA + 1.0));
  // A blank departure: the ship waits to leave from no position, and
  // sails no leg from there.
  rows[1].Speed = 5.0F;
  rows[0].Longt_Blank = true;
  Calc_Plan_Legs(plan, rows, texts, nullptr);
  EXPECT_TRUE(Plan_Places_Nowhere(settings, plan, rows, plan.ETD - Minute_Days));
  EXPECT_TRUE(Plan_Has_No_Position(settings, plan, rows, plan.ETD + Hour_Days));
}

// A plan that holds no position places the ship nowhere, not at 0° N 0° E:
// every row empty (a new plan, its waypoints cleared), or waypoints with
// descriptions alone. Before the departure the ship waits at the first
// row, and an empty row there (inserted above the first waypoint) places
// her nowhere until she leaves from the waypoint below it. A waypoint the
// navigator put at 0° N 0° E is a position like any other.
TEST_F(AlongThePlan, APlanWithoutAPositionPlacesTheShipNowhere) {
  const std::vector<double> hours = {-1.0, 0.0, 3.02, 30.0 * 24.0};
  std::vector<Way_Point> cleared(rows.size(), Way_Point{});
  std::vector<Way_Point> described = rows;
  for (Way_Point& w : described)
    if (Is_True(w.Initialised)) {
      w = Way_Point{};
      w.Desc = "Somewhere";
      w.Initialised = VB_TRUE;
      w.Lat_Blank = w.Longt_Blank = true;
    }
  for (auto* plan_rows : {&cleared, &described}) {
    rows = *plan_rows;
    Calc_Plan_Legs(plan, rows, texts, nullptr);
    for (double h : hours) {
      SCOPED_TRACE(h);
      const Output o = At(h);
      EXPECT_EQ(o.answer, DR_Answer::No_Plan_Position);
      EXPECT_EQ(o.course, DR_Stationary_Course);
      EXPECT_EQ(o.speed, 0.0F);
    }
  }

  // An empty row above the departure from 0° N 0° E.
  SetUp();
  rows.insert(rows.begin(), Way_Point{});
  Calc_Plan_Legs(plan, rows, texts, nullptr);
  EXPECT_TRUE(Plan_Places_Nowhere(settings, plan, rows, plan.ETD - Minute_Days));
  EXPECT_TRUE(Plan_Places_Nowhere(settings, plan, rows, plan.ETD - 3.0));
  Output o = At(0.0);
  EXPECT_EQ(o.answer, DR_Answer::Known);
  EXPECT_EQ(o.course, 90.0F);
  o = At(3.02);
  EXPECT_EQ(o.answer, DR_Answer::Known);
  EXPECT_NEAR(Deg(o.lon), 0.5, 2e-5);

  // Without it, the waypoint at 0° N 0° E holds the ship before she leaves.
  SetUp();
  o = At(-1.0);
  EXPECT_EQ(o.answer, DR_Answer::Known);
  EXPECT_EQ(o.lat, 0.0F);
  EXPECT_EQ(o.lon, 0.0F);
  EXPECT_EQ(o.course, DR_Stationary_Course);
}

TEST_F(AlongThePlan, GlobalPlanIsTheDefault) {
  Current_Plan = plan;
  Way_Points = rows;
  Output o;
  double jd = plan.ETD + 12.04 * Hour_Days;
  EXPECT_EQ(Calc_DR_Position(settings, jd, o.lat, o.lon, o.course, o.speed), DR_Answer::Known);
  EXPECT_NEAR(Deg(o.lat), 0.5, 2e-5);
}

}  // namespace
}  // namespace mv
