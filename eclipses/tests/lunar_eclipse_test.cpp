// Lunar eclipse circumstances against NASA's published predictions (Five
// Millennium Canon of Lunar Eclipses, Espenak and Meeus, as given on NASA's
// eclipse web site), universal time.
//
// What the method can promise: greatest eclipse within a minute; umbral
// contacts within about a minute. The shadow's angular radii are taken as
// seen from the Earth's surface (the cone's radius over the Moon's distance
// less one Earth radius), which widens them by some 1.7%, close to the
// enlargement for the atmosphere that the published predictions add: the
// umbral magnitude comes out within 0.01 of the published one, and the
// penumbral contacts fall up to two minutes outside the published ones.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/positions.h"
#include "core/time_primer.h"
#include "core/time_zone.h"
#include "eclipses/tests/eclipse_support.h"

namespace {

using eclipse_test::Minute;
using eclipse_test::Run_Candidate;
using eclipse_test::UT;

// Umbral magnitude at greatest eclipse from the event's own geometry.
double Umbral_Magnitude(const mv::Eclipse_Event& g) {
  return (g.Inner_Radius + g.Body_Radius - g.Separation) / (2 * g.Body_Radius);
}

TEST(LunarEclipse, TotalOf2022November8) {
  // NASA: P1 08:02:17, U1 09:09:12, U2 10:16:39, greatest 10:59:11,
  // U3 11:41:37, U4 12:49:03, P4 13:56:08 UT; umbral magnitude 1.3589.
  mv::TZ_Bias = 0;
  ASSERT_EQ(Run_Candidate(false, UT(2022, 11, 8), 2022), "Lunar Eclipse");
  const mv::Eclipse_Data& e = mv::Eclipse_Records[0];
  const double published[7] = {UT(2022, 11, 8, 8, 2, 17),  UT(2022, 11, 8, 9, 9, 12),
                               UT(2022, 11, 8, 10, 16, 39), UT(2022, 11, 8, 10, 59, 11),
                               UT(2022, 11, 8, 11, 41, 37), UT(2022, 11, 8, 12, 49, 3),
                               UT(2022, 11, 8, 13, 56, 8)};
  EXPECT_NEAR(e.Events[mv::Event_Greatest].JD, published[3], Minute);
  for (int k : {1, 2, 4, 5}) EXPECT_NEAR(e.Events[k].JD, published[k], Minute) << k;
  for (int k : {0, 6}) EXPECT_NEAR(e.Events[k].JD, published[k], 2 * Minute) << k;
  // The wider penumbra: first contact earlier, last contact later.
  EXPECT_LT(e.Events[mv::Event_Pen_In].JD, published[0]);
  EXPECT_GT(e.Events[mv::Event_Pen_Out].JD, published[6]);
  EXPECT_NEAR(Umbral_Magnitude(e.Events[mv::Event_Greatest]), 1.3589, 0.01);
  EXPECT_EQ(e.Date_Text, " of 8th Nov '22");
}

TEST(LunarEclipse, PartialOf2023October28) {
  // NASA: P1 18:01:47, U1 19:35:18, greatest 20:14:03, U4 20:52:39,
  // P4 22:26:20 UT; umbral magnitude 0.1222.
  mv::TZ_Bias = 0;
  ASSERT_EQ(Run_Candidate(false, UT(2023, 10, 28), 2023), "Lunar Eclipse");
  const mv::Eclipse_Data& e = mv::Eclipse_Records[0];
  EXPECT_NEAR(e.Events[mv::Event_Greatest].JD, UT(2023, 10, 28, 20, 14, 3), Minute);
  EXPECT_NEAR(e.Events[mv::Event_Pen_In].JD, UT(2023, 10, 28, 18, 1, 47), 2 * Minute);
  EXPECT_NEAR(e.Events[mv::Event_Pen_Out].JD, UT(2023, 10, 28, 22, 26, 20), 2 * Minute);
  // A shallow partial eclipse: the Moon meets the umbra's edge at a glancing
  // angle, so a small difference of radius moves the contacts most.
  EXPECT_NEAR(e.Events[mv::Event_Umb_In].JD, UT(2023, 10, 28, 19, 35, 18), 1.5 * Minute);
  EXPECT_NEAR(e.Events[mv::Event_Umb_Out].JD, UT(2023, 10, 28, 20, 52, 39), 1.5 * Minute);
  EXPECT_EQ(e.Events[mv::Event_Total_In].JD, 0);
  EXPECT_NEAR(Umbral_Magnitude(e.Events[mv::Event_Greatest]), 0.1222, 0.01);
}

TEST(LunarEclipse, PenumbralOf2023May5) {
  // NASA: P1 15:14:10, greatest 17:22:51, P4 19:31:41 UT; no umbral phase.
  mv::TZ_Bias = 0;
  ASSERT_EQ(Run_Candidate(false, UT(2023, 5, 5), 2023), "Penumbral Lunar Eclipse");
  const mv::Eclipse_Data& e = mv::Eclipse_Records[0];
  EXPECT_NEAR(e.Events[mv::Event_Greatest].JD, UT(2023, 5, 5, 17, 22, 51), Minute);
  EXPECT_NEAR(e.Events[mv::Event_Pen_In].JD, UT(2023, 5, 5, 15, 14, 10), 2 * Minute);
  EXPECT_NEAR(e.Events[mv::Event_Pen_Out].JD, UT(2023, 5, 5, 19, 31, 41), 2 * Minute);
  EXPECT_EQ(e.Events[mv::Event_Umb_In].JD, 0);
}

TEST(LunarEclipse, FullMoonFarFromANodeIsNoEclipse) {
  // 2024 Jan 25: no eclipse in NASA's list for that month.
  mv::TZ_Bias = 0;
  EXPECT_EQ(Run_Candidate(false, UT(2024, 1, 25), 2024), "");
  EXPECT_EQ(mv::Eclipse_Records[0].Events[mv::Event_Greatest].JD, 0);
}

TEST(LunarEclipse, NearMissAndGrazingPenumbra) {
  // 2024 Oct 17: NASA lists no eclipse, yet the Moon passes within a
  // minute of arc of the penumbra, close enough for the quick first estimate
  // to keep it as a candidate; the full computation rejects it.
  // 2016 Aug 18: NASA's penumbral eclipse of penumbral magnitude 0.017.
  mv::TZ_Bias = 0;
  const double dt = eclipse_test::Delta_T_Centuries(2024);
  double full = mv::Moon_Full_JDE(UT(2024, 10, 18), dt);
  mv::Refine_Phase_Time(full, 2, dt);
  mv::Eclipse_Event g;
  g.Is_Maximum = mv::VB_TRUE;
  g.JD = full;
  mv::Lunar_Shadow_Geometry(g, 2);
  double least = 0;
  mv::Seek_Lunar_Contact(g, least, true);
  EXPECT_LT(g.Separation - 0.001454440993256867, g.Outer_Radius + g.Body_Radius);  // a candidate
  EXPECT_EQ(Run_Candidate(false, UT(2024, 10, 17), 2024), "");
  EXPECT_EQ(mv::Eclipse_Records[0].Events[mv::Event_Greatest].JD, 0);

  EXPECT_EQ(Run_Candidate(false, UT(2016, 8, 18), 2016), "Penumbral Lunar Eclipse");
}

TEST(LunarEclipse, HourAnglePassingThroughZeroKeepsItsRate) {
  // The Moon's hour angle passes 0 (upper transit at Greenwich) around
  // 2022 Nov 8 at about 23:50 UT; across it the rate of the GHA offset must
  // stay near the relative motion, not jump by a turn a minute.
  // First make sure the window holds a passage through 0 of the Moon's or
  // the shadow's hour angle.
  const auto gha_at = [](double jd, bool moon) {
    const mv::Time_Primer p = mv::Calc_Time_Primer(jd);
    if (moon) return mv::Moon_GHA_Dec(2, p).GHA;
    return std::fmod(mv::Sun_GHA_Dec(2, p).GHA + 3.14159265358979, 6.28318530717959);
  };
  const double from = UT(2022, 11, 8, 23, 10), to = UT(2022, 11, 9, 0, 30);
  ASSERT_TRUE(gha_at(to, true) < gha_at(from, true) || gha_at(to, false) < gha_at(from, false));

  mv::Eclipse_Event ev;
  double previous = 0;
  for (int m = -40; m <= 40; m += 1) {
    ev.JD = UT(2022, 11, 8, 23, 50) + m * Minute;
    mv::Lunar_Shadow_Geometry(ev, 2);
    EXPECT_LT(std::fabs(ev.GHA_Rate), 1.0) << m;  // radians a day; about 0.2 in fact
    if (m > -40) {
      EXPECT_NEAR(ev.GHA_Rate, previous, 0.01) << m;
    }
    previous = ev.GHA_Rate;
  }
}

}  // namespace

TEST(LunarEclipse, GrazingPenumbralOf2016August18) {
  // NASA: greatest 09:42 UT, penumbral magnitude 0.017: the Moon's track
  // passes 0.4' inside the penumbra's edge. Each contact must lie on its own
  // side of greatest eclipse, on the penumbra's edge, and the two must be
  // nearly symmetric about greatest eclipse.
  mv::TZ_Bias = 0;
  ASSERT_EQ(Run_Candidate(false, UT(2016, 8, 18), 2016), "Penumbral Lunar Eclipse");
  const mv::Eclipse_Data& e = mv::Eclipse_Records[0];
  const double greatest = e.Events[mv::Event_Greatest].JD;
  EXPECT_NEAR(greatest, UT(2016, 8, 18, 9, 42), Minute);
  const double p1 = e.Events[mv::Event_Pen_In].JD;
  const double p4 = e.Events[mv::Event_Pen_Out].JD;
  EXPECT_LT(p1, greatest - 5 * Minute);
  EXPECT_GT(p4, greatest + 5 * Minute);
  EXPECT_NEAR(greatest - p1, p4 - greatest, Minute);
  for (double jd : {p1, p4}) {
    mv::Eclipse_Event at{};
    at.JD = jd;
    at.Is_Maximum = mv::VB_TRUE;
    mv::Lunar_Shadow_Geometry(at, 0);
    EXPECT_NEAR(at.Separation, at.Outer_Radius + at.Body_Radius, 1e-5);
  }
}
