#include "core/moon_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/formatting.h"
#include "core/observer_corrections.h"
#include "core/positions.h"
#include "core/tests/day_standins.h"
#include "core/time_zone.h"

namespace mv {
namespace {

constexpr const char* None = "    -";

class MoonDay : public test::Day_Fixture {
 protected:
  // The Moon's day the test works on.
  Moon_Day_Held held;
  // Boston, as the Naval Observatory's table has it: W071°05', N42°19',
  // Eastern Standard Time.
  void At_Boston() {
    ctx.lat = (42 + 19 / 60.0) / Deg_Per_Rad;
    ctx.lon = -(71 + 5 / 60.0) / Deg_Per_Rad;
    TZ_Bias = -300;
  }
  Cell_Sheet Main_Day(double noon_ut) {
    Cell_Sheet sheet(21, std::vector<std::string>(6));
    held = Calc_Moon_MerPass_Entry(noon_ut);
    Calc_Moon_RiseSet_Cells(held, sheet);
    return sheet;
  }
};

// US Naval Observatory, "Rise and Set for the Moon for 1984", Boston,
// Massachusetts, Eastern Standard Time, January, as shipped in
// python3-ephem's tests (ephem/tests/usno/riset_moon.txt). An empty time:
// no such event that day (no moonset on the 11th, no moonrise on the 24th).
struct Usno_Day {
  int day;
  const char* rise;
  const char* set;
};
constexpr Usno_Day Boston_January_1984[] = {
    {1, "0553", "1501"},  {2, "0653", "1549"},  {3, "0747", "1644"},  {4, "0833", "1743"},
    {5, "0910", "1844"},  {6, "0942", "1945"},  {7, "1009", "2046"},  {8, "1033", "2147"},
    {9, "1055", "2247"},  {10, "1116", "2347"}, {11, "1138", ""},     {12, "1201", "0050"},
    {13, "1228", "0155"}, {14, "1300", "0303"}, {15, "1340", "0413"}, {16, "1431", "0524"},
    {17, "1533", "0630"}, {18, "1646", "0729"}, {19, "1804", "0818"}, {20, "1924", "0858"},
    {21, "2042", "0931"}, {22, "2157", "0959"}, {23, "2310", "1026"}, {24, "", "1052"},
    {25, "0021", "1118"}, {26, "0131", "1148"}, {27, "0240", "1221"}, {28, "0346", "1300"},
    {29, "0447", "1345"}, {30, "0542", "1437"}, {31, "0630", "1534"},
};

int Usno_Seconds(const char* hhmm) {
  const std::string s(hhmm);
  return std::atoi(s.substr(0, 2).c_str()) * 3600 + std::atoi(s.substr(2, 2).c_str()) * 60;
}

TEST_F(MoonDay, MoonriseAndMoonsetForAMonthAgreeWithTheNavalObservatoryToTwoMinutes) {
  At_Boston();
  for (const Usno_Day& u : Boston_January_1984) {
    SCOPED_TRACE("January " + std::to_string(u.day));
    const Cell_Sheet sheet = Main_Day(test::Local_Noon(1984, 1, u.day, -300));
    // The events the sheet places in the day itself (no day prefix).
    std::vector<int> rises;
    std::vector<int> sets;
    for (int r = 17; r <= 20; ++r) {
      const std::string& label = sheet[r][1];
      const std::string& time = sheet[r][2];
      if ((label != "Moonrise" && label != "Moonset") || time == None) continue;
      if (time.find('/') != std::string::npos) continue;
      ASSERT_EQ(time.size(), 5U) << time;
      (label == "Moonrise" ? rises : sets).push_back(test::Cell_Seconds(time));
    }
    if (*u.rise) {
      ASSERT_EQ(rises.size(), 1U);
      EXPECT_LE(std::abs(rises[0] - Usno_Seconds(u.rise)), 120) << sheet[18][2];
    } else {
      EXPECT_TRUE(rises.empty());
    }
    if (*u.set) {
      ASSERT_EQ(sets.size(), 1U);
      EXPECT_LE(std::abs(sets[0] - Usno_Seconds(u.set)), 120);
    } else {
      EXPECT_TRUE(sets.empty());
    }
  }
}

TEST_F(MoonDay, TheDayWithoutAMoonriseNamesTheNeighbouringDays) {
  At_Boston();
  const Cell_Sheet sheet = Main_Day(test::Local_Noon(1984, 1, 24, -300));
  // The Moon rose at 23:10 on the 23rd and crosses the meridian early on
  // the 24th; it sets at 10:52.
  EXPECT_EQ(sheet[18][1], "Moonrise");
  EXPECT_EQ(sheet[18][2].substr(0, 4), "23/ ");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[18][2].substr(4)) - Usno_Seconds("2310")), 120);
  EXPECT_EQ(sheet[20][1], "Moonset");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[20][2]) - Usno_Seconds("1052")), 120);
}

TEST_F(MoonDay, ASecondMoonriseLateInTheDayMovesTheRowsUp) {
  At_Boston();
  // 20 January 1984: the Moon rose at 18:04 on the 19th, crosses the
  // meridian after midnight, sets at 08:58 and rises again at 19:24.
  const Cell_Sheet sheet = Main_Day(test::Local_Noon(1984, 1, 20, -300));
  EXPECT_EQ(sheet[17][1], "Moonrise");
  EXPECT_EQ(sheet[17][2].substr(0, 4), "19/ ");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[17][2].substr(4)) - Usno_Seconds("1804")), 120);
  EXPECT_EQ(sheet[18][1], "Mer. Pass. (App. Alt.)");
  EXPECT_EQ(sheet[18][2].size(), 8U);
  EXPECT_EQ(sheet[19][1], "Moonset");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[19][2]) - Usno_Seconds("0858")), 120);
  EXPECT_EQ(sheet[20][1], "Moonrise");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[20][2]) - Usno_Seconds("1924")), 120);
  // The age, phase and illuminated cells stay where they are.
  EXPECT_EQ(sheet[18][4], "Age");
  EXPECT_EQ(sheet[19][4], "Phase");
  EXPECT_EQ(sheet[20][4], "Illuminated");
}

// The record the cells are written from, on the same day: the moonrise of
// the 19th, the moonset and the second moonrise as instants against the
// Naval Observatory's times (local = UT - 5 h), and the passage between.
TEST_F(MoonDay, TheDayRecordHoldsEachEventsInstant) {
  At_Boston();
  const double noon = test::Local_Noon(1984, 1, 20, -300);
  held = Calc_Moon_MerPass_Entry(noon);
  const Moon_Day_Record r = Compute_Moon_Day(held);
  const double midnight = noon - 0.5;  // local midnight starting the 20th, UT
  auto local_seconds = [&](double t) { return (t - midnight) * 86400; };
  ASSERT_TRUE(r.Rise && r.Set && r.Late_Rise && r.Mer_Pass);
  EXPECT_FALSE(r.Early_Set);
  EXPECT_NEAR(local_seconds(*r.Rise), Usno_Seconds("1804") - 86400, 120);
  EXPECT_NEAR(local_seconds(*r.Set), Usno_Seconds("0858"), 120);
  EXPECT_NEAR(local_seconds(*r.Late_Rise), Usno_Seconds("1924"), 120);
  EXPECT_GT(*r.Mer_Pass, *r.Rise);
  EXPECT_LT(*r.Mer_Pass, *r.Set);
  // Two days after the full Moon: well over half lit; the age counts from
  // the new Moon of 1984 January 3 at 05:16 UT (published phase tables).
  EXPECT_GT(r.Illuminated, 0.9F);
  const double new_moon = test::Local_Noon(1984, 1, 3, 0) - 0.5 + (5 * 60 + 16) / 1440.0;
  EXPECT_NEAR(r.Age_Days, *r.Mer_Pass - new_moon, 2.0 / 1440);
}

TEST_F(MoonDay, InterpolatedMoonBeforeAnyTableStaysFinite) {
  for (Moon_Passage& p : held.Moon_Passages) p = Moon_Passage{};
  for (int k = 0; k < 5; ++k) {
    held.Moon_GHA_Corr[k] = 0;
    held.Moon_Dec_Corr[k] = 0;
    held.Moon_Dist_Corr[k] = 0;
  }
  const Body_Position pos = Moon_GHA_Dec_At(held, 100.25);
  EXPECT_TRUE(std::isfinite(pos.GHA) && std::isfinite(pos.Dec) && std::isfinite(pos.Distance));
  EXPECT_GE(pos.GHA, 0);
  EXPECT_LT(pos.GHA, Two_Pi);
}

TEST_F(MoonDay, TransitsAlternateOnTheMeridianAndEveryEventLiesInItsBracket) {
  At_Boston();
  for (int day = 1; day <= 31; day += 3) {
    SCOPED_TRACE(day);
    const double D = test::Local_Noon(1984, 1, day, -300);
    held = Calc_Moon_MerPass_Entry(D);
    EXPECT_LE(std::fabs(held.Moon_Passages[2].PassJD - D), 0.53);
    for (int k = 0; k < 5; ++k) {
      if (k > 0) {
        EXPECT_NEAR(held.Moon_Passages[k].PassJD - held.Moon_Passages[k - 1].PassJD, 0.518, 0.03);
      }
      // The interpolated Moon reproduces the full level at each transit,
      // and the ship's hour angle is 0 (upper) or pi (lower) there.
      const Body_Position at = Moon_GHA_Dec_At(held, held.Moon_Passages[k].PassJD);
      const Body_Position full = held.Moon_Passages[k].Pos;
      // (the position is that of the last evaluation, one sub-arcsecond step
      // of hour angle before the transit time)
      EXPECT_NEAR(std::remainder(at.GHA - full.GHA, Two_Pi) * ArcSec_Per_Rad, 0, 1.5);
      EXPECT_NEAR((at.Dec - full.Dec) * ArcSec_Per_Rad, 0, 0.5);
      const double lha = std::remainder(ctx.lon + at.GHA + (k % 2) * Pi, Two_Pi);
      EXPECT_NEAR(lha * ArcSec_Per_Rad, 0, 5);
    }
    for (int k = 0; k < 4; ++k) {
      const Moon_Passage& a = held.Moon_Passages[k];
      const Moon_Passage& b = held.Moon_Passages[k + 1];
      if ((a.AltAz.SextAlt > 0) == (b.AltAz.SextAlt > 0)) continue;
      const Moon_Passage& up = k % 2 == 0 ? a : b;
      const Moon_Passage& low = k % 2 == 0 ? b : a;
      const double t = Moon_RiseSet_Time(held, up.PassJD, low.PassJD);
      EXPECT_GE(t, std::min(up.PassJD, low.PassJD));
      EXPECT_LE(t, std::max(up.PassJD, low.PassJD));
      const Ship_Place at = *ctx.Ship_At(t).Position;
      const Body_Alt_Az c =
          Moon_Alt_Az_Corrected(at.Lat, at.Lon, Moon_GHA_Dec(0, Calc_Time_Primer(t)));
      EXPECT_LT(std::fabs(c.SextAlt) * ArcSec_Per_Rad, 0.03);
    }
  }
}

TEST_F(MoonDay, CircumpolarAndPolarMoonsShowNoRiseOrSet) {
  // 80° N in January 1984: around the 17th the Moon's declination is
  // about +25° (it stays up), around the 3rd about -25° (it stays down).
  ctx.lat = 80 / Deg_Per_Rad;
  Cell_Sheet sheet = Main_Day(test::Local_Noon(1984, 1, 17, 0));
  EXPECT_EQ(sheet[18][2], None);
  EXPECT_EQ(sheet[20][2], None);
  sheet = Main_Day(test::Local_Noon(1984, 1, 3, 0));
  EXPECT_EQ(sheet[18][2], None);
  EXPECT_EQ(sheet[20][2], None);
  EXPECT_EQ(sheet[19][3], None);
  // At the pole itself there is no hour angle to time anything by.
  for (const double lat : {90.0, -90.0}) {
    ctx.lat = static_cast<float>(lat / Deg_Per_Rad);
    ctx.settings.StdRiseSet = lat > 0 ? 0 : 1;
    for (int day = 1; day <= 29; day += 7) {
      sheet = Main_Day(test::Local_Noon(1984, 1, day, 0));
      EXPECT_EQ(sheet[18][2], None);
      EXPECT_EQ(sheet[20][2], None);
      EXPECT_EQ(sheet[19][2].size(), 8U);
      EXPECT_TRUE(sheet[17][2].empty());
    }
  }
}

TEST_F(MoonDay, ActualValuesShowSecondsAndTheDipBringsTheRiseEarlier) {
  At_Boston();
  const double D = test::Local_Noon(1984, 1, 5, -300);
  ctx.settings.StdRiseSet = 1;
  Cell_Sheet sheet = Main_Day(D);
  ASSERT_EQ(sheet[18][2].size(), 8U);
  const int rise = test::Cell_Seconds(sheet[18][2]);
  const int set = test::Cell_Seconds(sheet[20][2]);
  EXPECT_LE(std::abs(rise - Usno_Seconds("0910")), 150);
  EXPECT_EQ(sheet[19][1], "Mer. Pass. (App. Alt.)");
  ctx.observer.Horizon_Dip = static_cast<float>(1.758 * std::sqrt(10.0) / ArcMin_Per_Rad);
  sheet = Main_Day(D);
  EXPECT_LT(test::Cell_Seconds(sheet[18][2]), rise - 20);
  EXPECT_GT(test::Cell_Seconds(sheet[20][2]), set + 20);
  EXPECT_EQ(sheet[19][1], "Mer. Pass. (Obs. Alt.)");
  // Standard values ignore the dip.
  ctx.settings.StdRiseSet = 0;
  const Body_Alt_Az a = Moon_Alt_Az_Corrected(0.7F, 0.0F, held.Moon_Passages[2].Pos);
  ctx.observer.Horizon_Dip = 0;
  const Body_Alt_Az b = Moon_Alt_Az_Corrected(0.7F, 0.0F, held.Moon_Passages[2].Pos);
  EXPECT_EQ(a.SextAlt, b.SextAlt);
  EXPECT_FLOAT_EQ(a.Refr, static_cast<float>(34 / ArcMin_Per_Rad));
}

TEST_F(MoonDay, SemiDiameterIsNegativeAndGrowsWithAltitude) {
  Body_Position pos;
  pos.Distance = 384400;
  pos.Dec = 0;
  pos.GHA = Pi / 2;  // on the horizon at the equator
  const Body_Alt_Az low = Moon_Alt_Az_Corrected(0.0F, 0.0F, pos);
  EXPECT_NEAR(low.SD * ArcMin_Per_Rad, -15.54, 0.01);
  pos.GHA = 0;  // overhead
  const Body_Alt_Az high = Moon_Alt_Az_Corrected(0.0F, 0.0F, pos);
  EXPECT_LT(high.SD, low.SD);
  // Standard values: the upper limb meets the horizon with the whole
  // horizontal parallax, 34' of refraction and the semi-diameter.
  EXPECT_NEAR(low.TC, 6378.137 / 384400 + low.SD - 34 / ArcMin_Per_Rad, 1e-6);
}

// Past the last instant the dead reckoning knows the ship's position no
// Moon event is known. Boston on 1984 January 20: the moonrise of the 19th
// (18:04), the passage and the moonset (08:58) stand as where the position
// is known throughout; with the position lost at noon the second moonrise
// (19:24) is not known, and the day reads as one without it. Lost at 01:00,
// the passage (01:37) and the moonset are not known either; the age, phase and
// illumination, which need no position, stay.
TEST_F(MoonDay, NoEventIsKnownWhereTheShipHasNoPosition) {
  At_Boston();
  ctx.settings.DRMode = 1;
  const double noon = test::Local_Noon(1984, 1, 20, -300);
  const Cell_Sheet known = Main_Day(noon);
  ASSERT_EQ(known[20][1], "Moonrise");  // the second moonrise, after the three rows moved up

  ctx.known_until = noon;
  Cell_Sheet sheet = Main_Day(noon);
  EXPECT_EQ(sheet[18][1], "Moonrise");
  EXPECT_EQ(sheet[18][2], known[17][2]);
  EXPECT_EQ(sheet[19][2], known[18][2]);  // the passage
  EXPECT_EQ(sheet[19][3], known[18][3]);
  EXPECT_EQ(sheet[20][1], "Moonset");
  EXPECT_EQ(sheet[20][2], known[19][2]);

  ctx.known_until = noon - 11 / 24.0;
  sheet = Main_Day(noon);
  EXPECT_EQ(sheet[18][2], known[17][2]);
  EXPECT_EQ(sheet[19][2], None);
  EXPECT_EQ(sheet[19][3], "");
  EXPECT_EQ(sheet[20][2], None);
  for (int row : {18, 19, 20}) EXPECT_EQ(sheet[row][5], known[row][5]) << row;
}

TEST_F(MoonDay, MeridianPassageOnAnotherDateIsMarkedWithItsDay) {
  At_Boston();
  const double noon = test::Local_Noon(1984, 1, 15, -300);
  held = Calc_Moon_MerPass_Entry(noon);
  const double T2 = held.Moon_Passages[2].PassJD;
  const std::string clock = Format_Clock_Time(T2 - 300 / 1440.0, true);
  std::string time;
  std::string alt;
  // The passage of the 15th, in the evening, on its own day: the clock
  // alone; held as the passage of a day before or after, its day in front,
  // whichever side of the day it falls.
  Format_Moon_MerPass(held, time, alt);
  EXPECT_EQ(time, clock);
  held.Moon_Day_JD = noon - 1;
  Format_Moon_MerPass(held, time, alt);
  EXPECT_EQ(time, "15/ " + clock);
  held.Moon_Day_JD = noon + 1;
  Format_Moon_MerPass(held, time, alt);
  EXPECT_EQ(time, "15/ " + clock);
}

TEST_F(MoonDay, MoonsetAfterTheDayNamesTheNextDayAndMoonriseItsOwnDay) {
  At_Boston();
  // On the 11th the Moon sets at 00:50 on the 12th (no moonset that day).
  Cell_Sheet sheet = Main_Day(test::Local_Noon(1984, 1, 11, -300));
  EXPECT_EQ(sheet[20][1], "Moonset");
  EXPECT_EQ(sheet[20][2].substr(0, 4), "12/ ");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[20][2].substr(4)) - Usno_Seconds("0050")), 120);
  // With the day taken as the 10th the same moonrise (11:38 on the 11th)
  // falls after the day's end: it is marked with the day it falls on.
  held = Calc_Moon_MerPass_Entry(held.Moon_Day_JD);
  held.Moon_Day_JD -= 1;
  sheet.assign(21, std::vector<std::string>(6));
  Calc_Moon_RiseSet_Cells(held, sheet);
  EXPECT_EQ(sheet[18][1], "Moonrise");
  EXPECT_EQ(sheet[18][2].substr(0, 4), "11/ ");
  EXPECT_LE(std::abs(test::Cell_Seconds(sheet[18][2].substr(4)) - Usno_Seconds("1138")), 120);
}

TEST(MoonDayTexts, AgePhaseAndIlluminationRoundHalvesToEvenAndLineUp) {
  EXPECT_EQ(Format_Moon_Age(9.96), "10.0 d");
  EXPECT_EQ(Format_Moon_Age(9.94), "  9.9 d");
  EXPECT_EQ(Format_Moon_Age(23.1), "23.1 d");
  EXPECT_EQ(Format_Moon_Age(0.25), "  0.2 d");
  EXPECT_EQ(Format_Moon_Phase_Angle(static_cast<float>(143 / Deg_Per_Rad)), "143\u00b0");
  EXPECT_EQ(Format_Moon_Phase_Angle(static_cast<float>(87 / Deg_Per_Rad)), "  87\u00b0");
  EXPECT_EQ(Format_Moon_Phase_Angle(static_cast<float>(9.6 / Deg_Per_Rad)), "  10\u00b0");
  EXPECT_EQ(Format_Moon_Phase_Angle(static_cast<float>(6 / Deg_Per_Rad)), "    6\u00b0");
  EXPECT_EQ(Format_Moon_Illuminated(1.0F), "100%");
  EXPECT_EQ(Format_Moon_Illuminated(0.47F), "  47%");
  EXPECT_EQ(Format_Moon_Illuminated(0.03F), "    3%");
  EXPECT_EQ(Format_Moon_Illuminated(0.125F), "  12%");  // 12.5 goes to the even 12
}

TEST_F(MoonDay, AgePhaseAndIlluminationAtTheMeridianPassage) {
  // 50° N on the Greenwich meridian, 25 March 1980. The Naval Observatory's
  // "Phases of the Moon" for 1980 (python3-ephem's tests,
  // ephem/tests/usno/moon_phases.txt) has the new moon on 16 March at
  // 18:56 UT.
  ctx.lat = 50 / Deg_Per_Rad;
  const Cell_Sheet sheet = Main_Day(test::Local_Noon(1980, 3, 25, 0));
  const double T2 = held.Moon_Passages[2].PassJD;
  // PyEphem 4.1.4: the Moon transits there at 20:01:22 UT.
  EXPECT_NEAR((T2 - test::Local_Noon(1980, 3, 25, 0)) * 86400, 8 * 3600 + 82, 2.0);
  const double new_moon = test::Local_Noon(1980, 3, 16, 0) + (6 * 60 + 56) / 1440.0;
  EXPECT_EQ(sheet[18][4], "Age");
  EXPECT_NEAR(std::atof(sheet[18][5].c_str()), T2 - new_moon, 0.051) << sheet[18][5];
  EXPECT_EQ(sheet[18][5].substr(0, 2), "  ");  // nine days: lined up
  // PyEphem 4.1.4 (moon_phase): at that passage, 25 March 1980 20:01:22
  // UT, the Moon is 72.5% illuminated, a phase angle of 63.2° by
  // fraction = (1 + cos i) / 2.
  EXPECT_EQ(sheet[19][4], "Phase");
  EXPECT_NEAR(std::atof(sheet[19][5].c_str()), 63.2, 1.0) << sheet[19][5];
  EXPECT_EQ(sheet[20][4], "Illuminated");
  EXPECT_NEAR(std::atof(sheet[20][5].c_str()), 72.5, 1.0) << sheet[20][5];
}

}  // namespace
}  // namespace mv
