#include "core/sun_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/calendar.h"
#include "core/observer_corrections.h"
#include "core/positions.h"
#include "core/tests/day_standins.h"
#include "core/time_zone.h"

namespace mv {
namespace {

constexpr const char* None = "    -";

class SunDay : public test::Day_Fixture {
 protected:
  // The Sun's day the test works on.
  Sun_Day_Held held;
  Cell_Sheet Main_Day(double noon_ut) {
    Cell_Sheet sheet(21, std::vector<std::string>(6));
    held = Calc_Sun_MerPass_Alt(noon_ut);
    Calc_Sun_RiseSet_Twilights(held, sheet);
    return sheet;
  }
};

// Morning nautical and civil twilight, sunrise, sunset, evening civil and
// nautical twilight at longitude 0, in UT (seconds of the day; -1: does
// not happen that day). Reference: PyEphem 4.1.4 (Debian python3-ephem,
// whose own tests check it against the US Naval Observatory's tables),
// observer at sea level with pressure 0, the Sun's centre at -12°, -6° and
// -50' (the USNO definition of sunrise), searching from 00:00 UT.
struct Twilight_Case {
  double noon;  // day number of 12:00 UT
  int lat_deg;
  int seconds[6];
};
constexpr Twilight_Case Twilight_Cases[] = {
    {8845, 0, {19164, 20603, 21843, 65433, 66673, 68112}},     // 2024-03-20
    {8845, 30, {18705, 20374, 21805, 65498, 66932, 68603}},
    {8845, 50, {17506, 19786, 21718, 65615, 67553, 69842}},
    {8845, 60, {16137, 19132, 21624, 65736, 68239, 71254}},
    {8845, 70, {13054, 17753, 21428, 65982, 69688, 74457}},
    {8938, 0, {18568, 20142, 21494, 65135, 66488, 68061}},     // 2024-06-21
    {8938, 30, {14321, 16324, 17972, 68657, 70305, 72308}},
    {8938, 50, {7224, 11166, 13846, 72782, 75462, 79403}},
    {8938, 60, {-1, 2955, 9352, 77275, 83665, -1}},
    {8938, 70, {-1, -1, -1, -1, -1, -1}},
    {9031, 0, {18278, 19717, 20957, 64545, 65785, 67225}},     // 2024-09-22
    {9031, 50, {16589, 18877, 20814, 64632, 66564, 68842}},
    {9031, 70, {12049, 16798, 20498, 64872, 68543, 73225}},
    {9121, 0, {18346, 19920, 21272, 64922, 66274, 67848}},     // 2024-12-21
    {9121, 30, {21334, 23128, 24711, 61483, 63066, 64860}},
    {9121, 50, {23758, 26254, 28566, 57628, 59940, 62436}},
    {9121, 60, {25649, 29062, 32532, 53662, 57132, 60545}},
    {9121, 70, {29152, 35681, -1, -1, 50513, 57042}},
    {8806, 60, {22704, 25666, 28369, 59789, 62496, 65463}},    // 2024-02-10
    {8806, 70, {23587, 28019, 32451, 55731, 60172, 64616}},
    {8983, 30, {15915, 17759, 19301, 67790, 69329, 71167}},    // 2024-08-05
    {8983, 60, {4266, 10439, 13873, 73140, 76530, 82440}},
    {8983, 70, {-1, -1, 7242, 79535, -1, -1}},
};

TEST_F(SunDay, TwilightsSunriseAndSunsetAgreeWithPublishedTimesToAMinute) {
  constexpr int rows[6] = {5, 6, 8, 10, 13, 14};
  for (const Twilight_Case& c : Twilight_Cases) {
    ctx.lat = c.lat_deg / Deg_Per_Rad;
    const Cell_Sheet sheet = Main_Day(c.noon);
    for (int k = 0; k < 6; ++k) {
      const std::string& cell = sheet[rows[k]][2];
      SCOPED_TRACE("day " + std::to_string(c.noon) + " lat " + std::to_string(c.lat_deg) +
                   " row " + std::to_string(rows[k]) + " [" + cell + "]");
      if (c.seconds[k] < 0) {
        EXPECT_EQ(cell, None);
      } else {
        ASSERT_NE(cell, None);
        EXPECT_LE(std::abs(test::Cell_Seconds(cell) - c.seconds[k]), 60);
      }
    }
  }
}

// The record the cells are written from holds the same events as
// instants, against the same published times, with no event where the
// table has none; no screen or cell is involved.
TEST_F(SunDay, TheDayRecordHoldsEachEventsInstant) {
  for (const Twilight_Case& c : Twilight_Cases) {
    ctx.lat = c.lat_deg / Deg_Per_Rad;
    held = Calc_Sun_MerPass_Alt(c.noon);
    const Sun_Day_Record r = Compute_Sun_Day(held);
    const std::optional<double> events[6] = {r.Morning_Twilight[1], r.Morning_Twilight[2], r.Sunrise,
                                             r.Sunset,              r.Evening_Twilight[0], r.Evening_Twilight[1]};
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("day " + std::to_string(c.noon) + " lat " + std::to_string(c.lat_deg) + " event " +
                   std::to_string(k));
      if (c.seconds[k] < 0) {
        EXPECT_FALSE(events[k].has_value());
      } else {
        ASSERT_TRUE(events[k].has_value());
        EXPECT_NEAR((*events[k] - (c.noon - 0.5)) * 86400, c.seconds[k], 60);
      }
    }
    ASSERT_TRUE(r.Mer_Pass.has_value());
    EXPECT_NEAR(*r.Mer_Pass, c.noon, 20.0 / 1440);  // noon within the equation of time
    EXPECT_FALSE(r.At_Pole_At_Noon);
  }
}

// US Naval Observatory, "Rise and Set for the Sun for 2007", Atlanta,
// Georgia (W084°25', N33°46'), Eastern Standard Time, as shipped in
// python3-ephem's tests (ephem/tests/usno/riset_sun.txt).
TEST_F(SunDay, SunriseAndSunsetAgreeWithTheNavalObservatoryAtAtlanta) {
  struct Row {
    int month, day;
    const char* rise;
    const char* set;
  };
  constexpr Row rows[] = {{1, 1, "07:43", "17:40"},  {1, 21, "07:41", "17:58"},
                          {3, 21, "06:40", "18:50"}, {6, 21, "05:27", "19:51"},
                          {9, 21, "06:25", "18:36"}, {12, 21, "07:38", "17:33"}};
  ctx.lat = (33 + 46 / 60.0) / Deg_Per_Rad;
  ctx.lon = -(84 + 25 / 60.0) / Deg_Per_Rad;
  TZ_Bias = -300;
  for (const Row& r : rows) {
    const Cell_Sheet sheet = Main_Day(test::Local_Noon(2007, r.month, r.day, -300));
    SCOPED_TRACE(std::to_string(r.month) + "/" + std::to_string(r.day));
    EXPECT_LE(std::abs(test::Cell_Seconds(sheet[8][2]) - test::Cell_Seconds(r.rise)), 60) << sheet[8][2];
    EXPECT_LE(std::abs(test::Cell_Seconds(sheet[10][2]) - test::Cell_Seconds(r.set)), 60) << sheet[10][2];
  }
}

TEST_F(SunDay, EquinoxPassagesAtFiftyNorthAreHalfADayApartAndOnTheMeridian) {
  ctx.lat = 50 / Deg_Per_Rad;
  held = Calc_Sun_MerPass_Alt(8845);  // 2024-03-20
  const double T0 = held.Sun_Passages[0].PassJD;
  EXPECT_NEAR(T0 - held.Sun_Passages[1].PassJD, 0.5, 1.0 / 1440);
  EXPECT_NEAR(held.Sun_Passages[2].PassJD - T0, 0.5, 1.0 / 1440);
  // PyEphem 4.1.4: transit at longitude 0 on 2024-03-20 at 12:07:18.5 UT.
  EXPECT_NEAR((T0 - 8845) * 86400, 7 * 60 + 18.5, 1.0);
  const Body_Position full = Sun_GHA_Dec(0, Calc_Time_Primer(T0));
  EXPECT_NEAR(std::remainder(full.GHA, Two_Pi) * ArcSec_Per_Rad, 0, 1.0);
  // The corrected low-precision Sun gives back the complete theory there.
  double gha = 0;
  double dec = 0;
  float dist = 0;
  Sun_GHA_Dec_At(held, T0, gha, dec, dist);
  EXPECT_NEAR(std::remainder(gha - full.GHA, Two_Pi) * ArcSec_Per_Rad, 0, 0.1);
  EXPECT_NEAR((dec - full.Dec) * ArcSec_Per_Rad, 0, 0.1);
  // Civil twilight begins after nautical twilight and before sunrise.
  const double civil = Sun_Time_At_Alt(held, -0.10471976F, true);
  EXPECT_GT(civil, Sun_Time_At_Alt(held, -0.20943952F, true));
  EXPECT_LT(civil, Sun_Time_At_Alt(held, static_cast<float>(-50 / ArcMin_Per_Rad), true));
}

TEST_F(SunDay, AnAltitudeOutOfReachEndsAtNoonOrAtTheLowerPassage) {
  // 50° N at the equinox: the centre swings between about -40° and +40°.
  ctx.lat = 50 / Deg_Per_Rad;
  held = Calc_Sun_MerPass_Alt(8845);
  const auto sixty = static_cast<float>(60 / Deg_Per_Rad);
  EXPECT_DOUBLE_EQ(Sun_Time_At_Alt(held, sixty, true), held.Sun_Passages[0].PassJD);
  EXPECT_DOUBLE_EQ(Sun_Time_At_Alt(held, sixty, false), held.Sun_Passages[0].PassJD);
  EXPECT_DOUBLE_EQ(Sun_Time_At_Alt(held, -sixty, true), held.Sun_Passages[1].PassJD);
  EXPECT_DOUBLE_EQ(Sun_Time_At_Alt(held, -sixty, false), held.Sun_Passages[2].PassJD);
  // The stepping search alone finds a reachable altitude where the
  // hour-angle iteration does.
  const auto ten = static_cast<float>(10 / Deg_Per_Rad);
  EXPECT_NEAR(Refine_Sun_Time_At_Alt(held, held.Sun_Passages[0].PassJD, ten, true),
              Sun_Time_At_Alt(held, ten, true), 1.0 / 86400);
}

TEST_F(SunDay, ShipSteamingEastHasAShorterAfternoon) {
  // 20 knots along the equator is 1/3 degree of longitude an hour.
  ctx.lon_rate = 8 / Deg_Per_Rad;
  ctx.start = 8845;
  ctx.settings.DRMode = 1;
  held = Calc_Sun_MerPass_Alt(8845);
  const double morning = held.Sun_Passages[0].PassJD - held.Sun_Passages[1].PassJD;
  const double afternoon = held.Sun_Passages[2].PassJD - held.Sun_Passages[0].PassJD;
  // Each half day the ship gains about 4° / 360° of a day on the Sun.
  EXPECT_NEAR(morning, 0.5 - 4.0 / 360, 2.0 / 1440);
  EXPECT_NEAR(afternoon, 0.5 - 4.0 / 360, 2.0 / 1440);
}

TEST_F(SunDay, MeridianPassageAltitudeIsTheLowerLimbOrTheUpperLimbMarkedUL) {
  ctx.lat = 50 / Deg_Per_Rad;
  Cell_Sheet sheet = Main_Day(8845);
  EXPECT_EQ(sheet[9][2].size(), 8U);  // always with seconds
  EXPECT_EQ(sheet[9][3].find("UL"), std::string::npos);
  // 67.2° N at the winter solstice: the centre is about 0.6° below the
  // horizon at noon, refraction lifts the upper limb above it but not the
  // lower limb.
  ctx.lat = 67.2 / Deg_Per_Rad;
  sheet = Main_Day(9121);
  EXPECT_EQ(sheet[9][3].substr(sheet[9][3].size() - 5), "   UL") << sheet[9][3];
  // 70° N: nothing of the Sun shows; the time is still given.
  ctx.lat = 70 / Deg_Per_Rad;
  sheet = Main_Day(9121);
  EXPECT_EQ(sheet[9][3], None);
  EXPECT_EQ(sheet[9][2].size(), 8U);
}

TEST_F(SunDay, AtAPoleEveryEventShowsNoTime) {
  for (const std::uint8_t actual : {0, 1}) {
    ctx.settings.StdRiseSet = actual;
    for (const double noon : {8845.0, 8938.0, 9121.0}) {
      for (const double lat : {90.0, -90.0}) {
        ctx.lat = static_cast<float>(lat / Deg_Per_Rad);
        const Cell_Sheet sheet = Main_Day(noon);
        for (const int row : {4, 5, 6, 8, 10, 13, 14, 15}) EXPECT_EQ(sheet[row][2], None) << row;
        EXPECT_EQ(sheet[9][2].size(), 8U);
        // At the June solstice the Sun stands 23.4° above the north pole.
        if (noon == 8938.0 && lat > 0) {
          EXPECT_EQ(sheet[9][3].substr(0, 5), "23\u00b0 ") << sheet[9][3];
        }
      }
    }
  }
}

TEST_F(SunDay, EventAfterTheZoneDayCarriesItsDay) {
  // 50° N on 2024-06-21 in zone +3 h: nautical twilight ends at 22:03 UT,
  // 01:03 on the 22nd by the zone's clock. The Main screen and the Clocks
  // table's row of the 21st alike say so.
  ctx.lat = 50 / Deg_Per_Rad;
  TZ_Bias = 180;
  const double noon = 8938 - 180 / 1440.0;
  Cell_Sheet sheet = Main_Day(noon);
  EXPECT_EQ(sheet[14][2], "22/ 01:03");
  EXPECT_EQ(sheet[13][2].find('/'), std::string::npos);

  ctx.table = Day_Table::Run_Of_Days;
  Cell_Sheet cells;
  Clox_Sun_Day_Events({noon}, cells, {180});
  EXPECT_EQ(cells[0][9], "22/ 01:03");
  EXPECT_EQ(cells[0][8].find('/'), std::string::npos);
}

TEST_F(SunDay, StandardTimesShowMinutesActualTimesSecondsAndTheDipWidensTheDay) {
  ctx.lat = 50 / Deg_Per_Rad;
  Cell_Sheet sheet = Main_Day(8845);
  EXPECT_EQ(sheet[8][2].size(), 5U);
  const int standard_rise = test::Cell_Seconds(sheet[8][2]);
  ctx.settings.StdRiseSet = 1;
  sheet = Main_Day(8845);
  ASSERT_EQ(sheet[8][2].size(), 8U);
  ASSERT_EQ(sheet[10][2].size(), 8U);
  const int rise = test::Cell_Seconds(sheet[8][2]);
  const int set = test::Cell_Seconds(sheet[10][2]);
  // Bennett's 34'.5 at the horizon against the standard 34', the true
  // semi-diameter and parallax: within half a minute of the standard.
  EXPECT_LE(std::abs(rise - standard_rise), 60);
  // 10 m of eye: dip 5'.6 and refraction at the dipped horizon; at 50° on
  // the equinox the Sun climbs about 0.16' a second.
  ctx.observer.Horizon_Dip = static_cast<float>(1.758 * std::sqrt(10.0) / ArcMin_Per_Rad);
  sheet = Main_Day(8845);
  EXPECT_LT(test::Cell_Seconds(sheet[8][2]), rise - 30);
  EXPECT_GT(test::Cell_Seconds(sheet[10][2]), set + 30);
}

TEST_F(SunDay, ClocksRunUsesEachDaysZoneAndSecondsOnlyAboveMinusThreeDegrees) {
  ctx.lat = 50 / Deg_Per_Rad;
  ctx.table = Day_Table::Run_Of_Days;
  ctx.use_seconds = true;
  // Three days from 2024-03-20, clocks put forward an hour on the third.
  const std::vector<std::int32_t> zones{0, 0, 60};
  std::vector<double> days{8845};
  for (std::size_t k = 1; k < zones.size(); ++k) {
    const double z = zones[k] / 1440.0;
    days.push_back(Round_Even(days[k - 1] + 1 + z) - z);
  }
  Cell_Sheet cells;
  Clox_Sun_Day_Events(days, cells, zones);
  ASSERT_EQ(cells.size(), 3U);
  ASSERT_EQ(cells[0].size(), 12U);
  for (const auto& row : cells) {
    EXPECT_TRUE(row[0].empty() && row[1].empty() && row[11].empty());
    for (int c : {2, 3, 4, 8, 9, 10}) EXPECT_EQ(row[c].size(), 5U) << c;  // twilights: minutes
    for (int c : {5, 6, 7}) EXPECT_EQ(row[c].size(), 8U) << c;
  }
  // The third day's clock reads an hour later than the second day's, less
  // the day's change (about two minutes earlier sunrise, a minute and a
  // half later sunset at 50° N in March).
  EXPECT_NEAR(test::Cell_Seconds(cells[2][5]) - test::Cell_Seconds(cells[1][5]), 3600 - 110, 30);
  EXPECT_NEAR(test::Cell_Seconds(cells[2][7]) - test::Cell_Seconds(cells[1][7]), 3600 + 95, 30);
  EXPECT_NEAR(test::Cell_Seconds(cells[2][6]) - test::Cell_Seconds(cells[1][6]), 3600 - 18, 3);
  // The first row agrees with the Main screen's sunrise of the same day
  // (PyEphem: 06:01:58 UT).
  EXPECT_NEAR(test::Cell_Seconds(cells[0][5]), 21718, 30);
  // Each row is the day the Main screen would hold for its date: the third
  // day's sunrise, held on its own, reads the same clock.
  held = Calc_Sun_MerPass_Alt(days[2]);
  const Sun_Day_Record third = Compute_Sun_Day(held);
  ASSERT_TRUE(third.Sunrise.has_value());
  const double clock = *third.Sunrise + zones[2] / 1440.0 + 0.5;
  EXPECT_NEAR(test::Cell_Seconds(cells[2][5]), (clock - std::floor(clock)) * 86400, 1);
}

// Past the last instant the dead reckoning knows the ship's position (a
// gap in the plan, a track run past a pole) no event is known, and the
// Main screen and the Clocks show it as one that does not happen; an event
// before it reads as where the position is known throughout. At 50° N on
// 2024-03-20, the ship making 10° of longitude west a day from 0° at
// midnight UT, the position lost at 12:00 UT: after sunrise (06:02 UT),
// before local noon (12:28 UT).
TEST_F(SunDay, NoEventIsKnownWhereTheShipHasNoPosition) {
  ctx.lat = 50 / Deg_Per_Rad;
  ctx.start = 8844.5;
  ctx.lon_rate = -10 / Deg_Per_Rad;
  ctx.settings.DRMode = 1;
  const Cell_Sheet known = Main_Day(8845);
  ctx.table = Day_Table::Run_Of_Days;
  const std::vector<double> days{8844, 8845, 8846};
  const std::vector<std::int32_t> zones(days.size(), 0);
  Cell_Sheet known_days;
  Clox_Sun_Day_Events(days, known_days, zones);

  ctx.known_until = 8845;
  ctx.table = Day_Table::Single_Day;
  const Cell_Sheet sheet = Main_Day(8845);
  for (int row : {4, 5, 6, 8}) {  // the morning's twilights and sunrise
    EXPECT_NE(sheet[row][2], None) << row;
    EXPECT_EQ(sheet[row][2], known[row][2]) << row;
  }
  for (int row : {9, 10, 13, 14, 15}) EXPECT_EQ(sheet[row][2], None) << row;
  EXPECT_EQ(sheet[9][3], "") << "the altitude at a passage not known";

  ctx.table = Day_Table::Run_Of_Days;
  Cell_Sheet cells;
  Clox_Sun_Day_Events(days, cells, zones);
  ASSERT_EQ(cells.size(), 3U);
  EXPECT_EQ(cells[0], known_days[0]);
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(cells[1][c], known_days[1][c]) << c;
  for (int c = 6; c <= 10; ++c) EXPECT_EQ(cells[1][c], None) << c;
  for (int c = 2; c <= 10; ++c) EXPECT_EQ(cells[2][c], None) << c;
}

TEST_F(SunDay, StandardCorrectionIsFiftyMinutesWhateverThePlace) {
  Body_Position pos;
  pos.Dec = 0.3;
  pos.GHA = 1.0;
  pos.Distance = 0.99;
  const Body_Alt_Az a = Sun_Alt_Az_Corrected(0.7F, -0.2F, pos);
  EXPECT_NEAR(a.TC, -50 / ArcMin_Per_Rad, 1e-6);
  EXPECT_NEAR(a.SD, -16 / ArcMin_Per_Rad, 1e-7);
  // Actual values at 1 AU, no dip: semi-diameter 959.63", and with the
  // horizon refraction of the standard air close to the standard 50'.
  ctx.settings.StdRiseSet = 1;
  pos.Distance = 1;
  const Body_Alt_Az b = Sun_Alt_Az_Corrected(0.7F, -0.2F, pos);
  EXPECT_NEAR(b.SD * ArcSec_Per_Rad, -959.63, 0.01);
  EXPECT_NEAR(b.TC * ArcMin_Per_Rad, -50, 0.5);
}

}  // namespace
}  // namespace mv
