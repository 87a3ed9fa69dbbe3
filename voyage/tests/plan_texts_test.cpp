// The plan's leg and time texts, character for character. Expected texts
// are worked out by hand from the rows below.
#include "voyage/plan_texts.h"

#include <gtest/gtest.h>

#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/tests/fixed_computer_clock.h"

namespace mv {
namespace {

Way_Point Row(float course, float variation, float dist, float speed, float total, double eta) {
  Way_Point r;
  r.Initialised = VB_TRUE;
  r.Course = course;
  r.Variation = variation;
  r.Dist = dist;
  r.Speed = speed;
  r.TotalDist = total;
  r.ETA = eta;
  r.LegTime = speed > 0 ? dist / speed : 0.0F;
  return r;
}

TEST(PlanTexts, CoursesDistancesAndPlaceholders) {
  std::vector<Way_Point> rows = {
      Row(359.96F, 0.0F, 1234.56F, 10.0F, 0.0F, 0.0),
      Row(45.25F, -3.0F, 0.0F, 10.0F, 1234.6F, 0.0),
      Row(90.0F, 5.0F, 30.0F, 0.0F, 1234.6F, 0.0),  // a leg without speed
      Row(0.0F, 0.0F, 0.0F, 0.0F, 1264.6F, 0.0),    // the last waypoint
      Way_Point{},
  };
  std::vector<Way_Point_Text> texts(rows.size());
  texts[0][WPT_TEXT_VARIATION] = "0\u00B0.0 E ";
  texts[1][WPT_TEXT_VARIATION] = "3\u00B0.0 W";
  // Row 2's variation is not known: its text is empty.
  texts[4][WPT_TEXT_TRUE_COURSE] = "kept";  // rows after the last waypoint are left alone
  Format_Plan_Courses(rows, texts);

  EXPECT_EQ(texts[0][WPT_TEXT_TRUE_COURSE], "000\u00B0.0 T");  // never 360°.0
  EXPECT_EQ(texts[0][WPT_TEXT_MAG_COURSE], "000\u00B0.0 M");
  EXPECT_EQ(texts[0][WPT_TEXT_LEG_DIST], "1,234'.6");
  EXPECT_EQ(texts[0][WPT_TEXT_TOTAL_DIST], "");  // nothing run yet
  EXPECT_EQ(texts[0][WPT_TEXT_DIST_TO_GO], "1,264'.6");
  // 45.25 + 3.0 = 48.25 rounds to the even 48.2.
  EXPECT_EQ(texts[1][WPT_TEXT_TRUE_COURSE], "045\u00B0.2 T");
  EXPECT_EQ(texts[1][WPT_TEXT_MAG_COURSE], "048\u00B0.2 M");
  EXPECT_EQ(texts[1][WPT_TEXT_LEG_DIST], "0'.0");
  EXPECT_EQ(texts[1][WPT_TEXT_TOTAL_DIST], "1,234'.6");
  EXPECT_EQ(texts[2][WPT_TEXT_TRUE_COURSE], "090\u00B0.0 T");
  EXPECT_EQ(texts[2][WPT_TEXT_MAG_COURSE], "");  // variation unknown
  EXPECT_EQ(texts[3][WPT_TEXT_TRUE_COURSE], "");
  EXPECT_EQ(texts[3][WPT_TEXT_LEG_DIST], "");
  EXPECT_EQ(texts[3][WPT_TEXT_TOTAL_DIST], "1,264'.6");
  EXPECT_EQ(texts[3][WPT_TEXT_DIST_TO_GO], "");
  EXPECT_FLOAT_EQ(rows[1].DistToGo, 30.0F);
  EXPECT_EQ(texts[4][WPT_TEXT_TRUE_COURSE], "kept");

  // Speeds: a leg of 0 miles shows none, a leg without speed "-".
  EXPECT_EQ(texts[0][WPT_TEXT_SPEED], "10.0 Kts");
  EXPECT_EQ(texts[1][WPT_TEXT_SPEED], "");
  EXPECT_EQ(texts[2][WPT_TEXT_SPEED], "-");
}

TEST(PlanTexts, SpeedPrecisionIsChosenForThePlan) {
  std::vector<Way_Point> rows = {Row(0, 0, 10, 12.5F, 0, 0), Row(0, 0, 10, 7.25F, 10, 0),
                                 Row(0, 0, 10, 9.0F, 20, 0), Way_Point{}};
  rows[1].Hidden = VB_TRUE;  // a hidden row does not decide
  std::vector<Way_Point_Text> texts(rows.size());
  Format_Plan_Speeds(rows, texts);
  EXPECT_EQ(texts[0][WPT_TEXT_SPEED], "12.5 Kts");
  EXPECT_EQ(texts[1][WPT_TEXT_SPEED], "7.2 Kts");  // 7.25 rounds half to even
  rows[2].Speed = 12.25F;
  Format_Plan_Speeds(rows, texts);
  EXPECT_EQ(texts[0][WPT_TEXT_SPEED], "12.5   Kts");
  EXPECT_EQ(texts[1][WPT_TEXT_SPEED], "7.25 Kts");
  EXPECT_EQ(texts[2][WPT_TEXT_SPEED], "12.25 Kts");
  EXPECT_EQ(texts[3][WPT_TEXT_SPEED], "");
}

TEST(PlanTexts, Spans) {
  EXPECT_EQ(Format_Plan_Span(1.0 + 5.0 / 24 + 7.0 / 1440), "1d   5h   7m");
  EXPECT_EQ(Format_Plan_Span(12.5 / 24), "12h 30m");
  EXPECT_EQ(Format_Plan_Span(45.0 / 1440), "45m");
  EXPECT_EQ(Format_Plan_Span(5.0 / 1440), "  5m");
  EXPECT_EQ(Format_Plan_Span(2.0 / 24), "  2h   0m");
  EXPECT_EQ(Format_Plan_Span(59.6 / 1440), "  1h   0m");  // 60 minutes carry into the hour
  EXPECT_EQ(Format_Plan_Span(0.0), "");
  EXPECT_EQ(Format_Plan_Span(-1.0), "");
}

// Departure 2000 January 1, 12:00 UT (day 0).
struct Timed_Plan {
  Plan_Header plan;
  std::vector<Way_Point> rows;
  Timed_Plan() {
    plan.ETD = 0.0;
    plan.Speed1 = 5.0F;
    plan.Speed2 = 10.0F;
    plan.Speed3 = 0.0F;  // no comparison speed: falls back to the plan's times
    rows = {Row(0, 0, 60, 10, 0, 0.0),     Row(0, 0, 90, 10, 60, 0.25),
            Row(0, 0, 0, 10, 150, 0.625),  Row(0, 0, 30, 10, 150, 0.625),
            Row(0, 0, 0, 0, 180, 0.75)};
    const int zones[] = {0, 0, 60, 60, -330};
    for (int i = 0; i < 5; ++i) rows[i].Zone = static_cast<std::int16_t>(zones[i]);
    rows[0].Longt = -4.55 / Deg_Per_Rad;
    rows[4].Longt = 82.5 / Deg_Per_Rad;
  }
};

TEST(PlanTexts, ArrivalTimesShowTheDayOnANewDay) {
  Timed_Plan p;
  std::vector<Way_Point_Text> texts(p.rows.size());
  Format_Plan_Times(p.plan, p.rows, texts, false);
  // Plan's speeds (GMT): 18:00 on the 1st, 03:00 on the 2nd twice, 06:00.
  EXPECT_EQ(texts[0][WPT_TEXT_ETA], "");
  EXPECT_EQ(texts[1][WPT_TEXT_ETA], "18:00");
  EXPECT_EQ(texts[2][WPT_TEXT_ETA], "02/ 03:00");
  EXPECT_EQ(texts[3][WPT_TEXT_ETA], "02/ 03:00");
  EXPECT_EQ(texts[4][WPT_TEXT_ETA], "06:00");
  // At 5 knots: 60 miles in 12 h (midnight), then 90 in 18 h, 0, and 30 in 6 h.
  EXPECT_EQ(texts[1][WPT_TEXT_ETA_SPEED1], "02/ 00:00");
  EXPECT_EQ(texts[2][WPT_TEXT_ETA_SPEED1], "18:00");
  EXPECT_EQ(texts[3][WPT_TEXT_ETA_SPEED1], "18:00");
  EXPECT_EQ(texts[4][WPT_TEXT_ETA_SPEED1], "03/ 00:00");
  EXPECT_EQ(texts[4][WPT_TEXT_ETA_SPEED1 + 1], "06:00");  // 10 knots: the plan's own times
  EXPECT_EQ(texts[4][WPT_TEXT_ETA_SPEED1 + 2], "06:00");  // speed 0: the plan's times

  EXPECT_EQ(texts[0][WPT_TEXT_TIME_TO_GO], "18h   0m");
  EXPECT_EQ(texts[1][WPT_TEXT_TIME_TO_GO], "12h   0m");
  EXPECT_EQ(texts[0][WPT_TEXT_TTG_SPEED1], "1d 12h   0m");
  EXPECT_EQ(texts[0][WPT_TEXT_DURATION], "  6h   0m");
  EXPECT_EQ(texts[2][WPT_TEXT_DURATION], "");
  EXPECT_EQ(texts[4][WPT_TEXT_DURATION], "");
  EXPECT_EQ(texts[4][WPT_TEXT_TIME_TO_GO], "");

  EXPECT_EQ(texts[0][WPT_TEXT_ZONE], "GMT");
  EXPECT_EQ(texts[1][WPT_TEXT_ZONE], "GMT");
  EXPECT_EQ(texts[2][WPT_TEXT_ZONE], "Z+1");
  EXPECT_EQ(texts[4][WPT_TEXT_ZONE], "Z-5.5");
  EXPECT_EQ(texts[0][WPT_TEXT_LONGT_HOURS], "-0.3");
  EXPECT_EQ(texts[4][WPT_TEXT_LONGT_HOURS], "5.5");
}

TEST(PlanTexts, ShipsTimeShowsEachRowInItsOwnZone) {
  Timed_Plan p;
  p.plan.TimeBasis = 1;
  std::vector<Way_Point_Text> texts(p.rows.size());
  Format_Plan_Times(p.plan, p.rows, texts, false);
  EXPECT_EQ(texts[1][WPT_TEXT_ETA], "18:00");
  EXPECT_EQ(texts[2][WPT_TEXT_ETA], "02/ 04:00");
  EXPECT_EQ(texts[4][WPT_TEXT_ETA], "00:30");  // 06:00 UT at zone -5.5
  // The comparison times carry the same zone.
  EXPECT_EQ(texts[2][WPT_TEXT_ETA_SPEED1], "19:00");
  EXPECT_EQ(texts[4][WPT_TEXT_ETA_SPEED1], "18:30");
}

// New Zealand's rules (summer time, 13 hours east, to 03:00 on the first
// Sunday of April; 12 hours east after): in 2026 the clocks went back at
// 14:00 UT on 4 April. A plan leaving at 12:00 UT that day, arriving at
// 13:45 UT, 02:07 UT on the 5th and 17:44 UT on the 5th. The departure's and
// the arrival's zones, where the plan took them from the computer and the
// program's zone follows it, are shown as their fields show them, each
// time in the zone in force at it, named where that is not the column's
// (the zone its field shows); a zone the navigator set stays as set,
// whatever its offset, as do a specified offset and the ship's zones.
TEST(PlanTexts, ArrivalsInTheZoneTheirColumnFollows) {
  testing_support::Pinned_Computer_Clock computer;
  computer->Set_Zone(TIME_ZONE_ID_DAYLIGHT, testing_support::Summer_Time_Zone(720, {9, 5, 2}, {4, 1, 3}));
  const VBool auto_tz = User_Settings.AutoTZ;
  auto at = [](int day, int hour, int minute) {
    SYSTEMTIME t{2026, 4, 0, static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                 static_cast<std::int16_t>(minute), 0, 0};
    return Date_To_J2000(t, false);
  };
  std::vector<Way_Point> rows = {Row(180, 0, 15, 8.5F, 0, at(4, 12, 0)), Row(180, 0, 105, 8.5F, 15, at(4, 13, 45)),
                                 Row(180, 0, 132, 8.5F, 120, at(5, 2, 7)), Row(0, 0, 0, 0, 252, at(5, 17, 44))};
  for (Way_Point& r : rows) r.Zone = 13 * 60;
  struct Case {
    bool follows;  // the program's zone follows the computer
    bool taken;    // the plan's zones were taken from the computer
    std::int32_t basis, plan_zone;
    std::vector<std::string> eta;
  };
  const Case cases[] = {
      {true, true, 2, 780, {"", "02:45", "14:07 Z+12", "06/ 05:44 Z+12"}},
      // The arrival's field shows the arrival in Z+12, as its column does.
      {true, true, 3, 780, {"", "02:45 Z+13", "14:07", "06/ 05:44"}},
      // Taken from the computer, the zone is the one in force, whatever
      // offset it was last shown in.
      {true, true, 2, 720, {"", "02:45", "14:07 Z+12", "06/ 05:44 Z+12"}},
      // Set by hand: the summer offset, the winter one, another.
      {true, false, 2, 780, {"", "02:45", "15:07", "06/ 06:44"}},
      {true, false, 3, 720, {"", "01:45", "14:07", "06/ 05:44"}},
      {true, false, 2, 600, {"", "23:45", "05/ 12:07", "06/ 03:44"}},
      {true, true, 4, 780, {"", "02:45", "15:07", "06/ 06:44"}},
      {true, true, 1, 780, {"", "02:45", "15:07", "06/ 06:44"}},
      {false, true, 2, 780, {"", "02:45", "15:07", "06/ 06:44"}},
  };
  for (const Case& c : cases) {
    User_Settings.AutoTZ = To_VB(c.follows);
    Plan_Header plan;
    plan.ETD = rows[0].ETA;
    plan.ETA = rows[3].ETA;
    plan.TimeBasis = c.basis;
    plan.ETDZone = plan.ETAZone = static_cast<std::int16_t>(c.plan_zone);
    Set_Plan_Zone_Follows_Computer(plan, Plan_Departure_Zone_Taken, c.taken);
    Set_Plan_Zone_Follows_Computer(plan, Plan_Arrival_Zone_Taken, c.taken);
    plan.TimeOffset = c.plan_zone;
    std::vector<Way_Point_Text> texts(rows.size());
    Format_Plan_Times(plan, rows, texts, false);
    std::vector<std::string> eta;
    for (const Way_Point_Text& t : texts) eta.push_back(t[WPT_TEXT_ETA]);
    EXPECT_EQ(eta, c.eta) << "basis " << c.basis << ", zone " << c.plan_zone << (c.taken ? ", taken" : ", set")
                          << (c.follows ? ", following" : "");
    // Times to go are elapsed time, whatever the zones.
    EXPECT_EQ(texts[0][WPT_TEXT_TIME_TO_GO], "1d   5h 44m");
  }
  User_Settings.AutoTZ = auto_tz;
}

TEST(PlanTexts, ZoneTexts) {
  EXPECT_EQ(Format_Zone_Name(330), "Z+5.5");
  EXPECT_EQ(Format_Zone_Name(-300), "Z-5");
  EXPECT_EQ(Format_Zone_Name(0), "GMT");
  EXPECT_EQ(Format_Zone_Name(20), "Z+0.33");
}

}  // namespace
}  // namespace mv
