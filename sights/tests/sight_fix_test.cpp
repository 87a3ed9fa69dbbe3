// Position lines, their crossing and the confidence ellipse. Expected
// offsets are worked out by hand or, for the cocked hat, by intersecting
// the lines pairwise in a separate Python computation (foot point plus
// direction, solved parametrically); each case says which.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/conventions.h"
#include "sights/sight_fix.h"

namespace mv {
namespace {

// A sight in use on bearing zn (degrees) with an intercept in minutes of
// arc (positive = away).
Sight_Data Line(float zn, double intercept_arcmin) {
  Sight_Data s;
  s.InUse = VB_TRUE;
  s.Zn = zn;
  s.Intercept = static_cast<float>(intercept_arcmin / ArcMin_Per_Rad);
  return s;
}

struct Fix {
  std::int32_t good = 0;
  double north_arcsec = 0;
  double east_arcsec = 0;
};

Fix Fix_Of(const std::vector<Sight_Data>& sights) {
  Line_Table table;
  Fix f;
  f.good = Build_Position_Line_Table(sights, table);
  float dlat = 0, ddep = 0;
  Intersect_Position_Lines(table, dlat, ddep);
  f.north_arcsec = dlat * ArcSec_Per_Rad;
  f.east_arcsec = ddep * ArcSec_Per_Rad;
  return f;
}

TEST(Sight_Fix, TwoLinesCrossingSquare) {
  // 000 1' away and 090 2' away: 1' south, 2' west (by hand). A second
  // bearing of 090.001 is the same to well within a second of arc.
  for (float second : {90.0F, 90.001F}) {
    const Fix f = Fix_Of({Line(0, 1.0), Line(second, 2.0), Sight_Data{}});
    EXPECT_EQ(f.good, 1);
    EXPECT_NEAR(f.north_arcsec, -60.0, 0.01);
    EXPECT_NEAR(f.east_arcsec, -120.0, 0.15);
  }
}

TEST(Sight_Fix, TwoLinesAtAnAngle) {
  // 030 2' towards and 300 1' away cross at 111.961524" E, 73.923048" N
  // (separate Python intersection).
  const Fix f = Fix_Of({Line(30, -2.0), Line(300, 1.0)});
  EXPECT_NEAR(f.east_arcsec, 111.961524, 0.01);
  EXPECT_NEAR(f.north_arcsec, 73.923048, 0.01);
}

TEST(Sight_Fix, ThreeLinesCockedHat) {
  // 010 1.5' away, 130 2' towards, 250 1' away: the corners
  // (69.66, -103.67), (103.77, -109.69), (91.93, -77.13) seconds E/N, mean
  // 88.452370" E, -96.830668" N (separate Python intersection). Empty and
  // unused columns in between change nothing.
  Sight_Data unused = Line(45, 3.0);
  unused.InUse = VB_FALSE;
  const Fix f = Fix_Of({Line(10, 1.5), unused, Line(130, -2.0), Sight_Data{}, Line(250, 1.0)});
  EXPECT_EQ(f.good, 3);
  EXPECT_NEAR(f.east_arcsec, 88.452370, 0.01);
  EXPECT_NEAR(f.north_arcsec, -96.830668, 0.01);
}

TEST(Sight_Fix, OneLineGivesItsFootPoint) {
  // The foot point of the intercept, -p (sin Zn, cos Zn) with p in seconds
  // of arc (positive away), worked separately in Python to the microsecond
  // of arc: no pixel of any sheet rounds it.
  const struct {
    float zn;
    double intercept_arcmin;
    double east_arcsec, north_arcsec;
  } cases[] = {
      {45, -3.0, 127.279221, 127.279221},  // 180 sin 45 towards the north-east
      {180, 0.37, 0.0, 22.2},              // a noon sight, south of the DR and away
      {179.6F, -2.43, 1.017868, -145.796447},
      {2, 1.0, -2.093970, -59.963450},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zn);
    const Fix f = Fix_Of({Line(c.zn, c.intercept_arcmin)});
    EXPECT_EQ(f.good, 0);
    EXPECT_NEAR(f.east_arcsec, c.east_arcsec, 2e-3);
    EXPECT_NEAR(f.north_arcsec, c.north_arcsec, 2e-3);
  }
  const Fix none = Fix_Of({Sight_Data{}, Sight_Data{}});
  EXPECT_EQ(none.north_arcsec, 0.0);
  EXPECT_EQ(none.east_arcsec, 0.0);
}

TEST(Sight_Fix, ParallelLinesMergeIntoTheirMean) {
  // Same bearing, 2' and 4' towards: one line at 3' towards, its foot
  // 180 sin 45 = 127.279221" north and east (by hand).
  const Fix same = Fix_Of({Line(45, -2.0), Line(45, -4.0)});
  EXPECT_EQ(same.good, 0);
  EXPECT_NEAR(same.north_arcsec, 127.279221, 2e-3);
  EXPECT_NEAR(same.east_arcsec, 127.279221, 2e-3);

  // Bearings 002 and 178, each 1' away: two nearly east-west lines about
  // 1' south and 1' north of the DR. Their mean is the east-west line
  // through the DR (bearing 000 or 180, intercept 0), not a north-south
  // line across both, which a plain mean of 2 and 178 would give.
  Line_Table table;
  Build_Position_Line_Table({Line(2, 1.0), Line(178, 1.0)}, table);
  EXPECT_NEAR(std::fmod(table[0][0] + 360.0, 180.0), 0.0, 1e-4);  // north-south bearing, east-west line
  EXPECT_NEAR(table[0][1], 0.0, 1e-6);
  EXPECT_EQ(table[0], table[1]);
}

TEST(Sight_Fix, HundredAndSeventyDegreesApartCutsWellForTheTable) {
  // 170 apart counts as a good cut for the table (the fix-kind rule says
  // "Mean ITP" for the same pair).
  Line_Table table;
  EXPECT_EQ(Build_Position_Line_Table({Line(10, 1.0), Line(180, 1.0)}, table), 1);
  EXPECT_EQ(Build_Position_Line_Table({Line(10, 1.0), Line(185, 1.0)}, table), 0);
}

// Confidence ellipses on symmetric cases, worked by hand: for lines with
// bearings Z and residuals r (minutes) about the fix, sigma = sqrt(sum r^2 /
// (n - 2)); the axes are k sigma / sqrt(w) with w the eigenvalues of
// [[sum cos^2 Z, sum sin Z cos Z], [sum sin Z cos Z, sum sin^2 Z]].
TEST(Sight_Fix, EllipseOfFourLinesRoundASquareIsACircle) {
  // 000, 090, 180, 270 all 1' away: the fix is the DR, every residual 1',
  // sigma = sqrt(4 / 2) = sqrt 2, both weights 2: a = b = k.
  const std::vector<Sight_Data> s = {Line(0, 1), Line(90, 1), Line(180, 1), Line(270, 1)};
  const Fix f = Fix_Of(s);
  EXPECT_NEAR(f.north_arcsec, 0, 1e-3);
  EXPECT_NEAR(f.east_arcsec, 0, 1e-3);
  for (int size = 0; size < 3; ++size) {
    float a = -1, b = -1, theta = -1;
    ASSERT_TRUE(Calc_Confidence_Ellipse(s, 0, 0, size, a, b, theta));
    EXPECT_NEAR(a, Ellipse_Size_Factor[size], 1e-4);
    EXPECT_NEAR(b, Ellipse_Size_Factor[size], 1e-4);
    EXPECT_EQ(theta, 0.0F);
  }
}

TEST(Sight_Fix, EllipseOfThreeLinesRoundATriangleIsACircle) {
  // 000, 120, 240 all 1' away: sigma = sqrt 3, weights 1.5 each:
  // a = b = k sqrt 2; Medium k = 2.145966 gives 3.034841'.
  const std::vector<Sight_Data> s = {Line(0, 1), Line(120, 1), Line(240, 1)};
  const Fix f = Fix_Of(s);
  EXPECT_NEAR(f.north_arcsec, 0, 0.01);
  EXPECT_NEAR(f.east_arcsec, 0, 0.01);
  float a = 0, b = 0, theta = 0;
  ASSERT_TRUE(Calc_Confidence_Ellipse(s, 0, 0, 1, a, b, theta));
  EXPECT_NEAR(a, 3.034841, 1e-4);
  EXPECT_NEAR(b, 3.034841, 1e-4);
}

TEST(Sight_Fix, EllipseAxesFollowTheBearings) {
  // 000, 180, 060, 240 all 1' away: fix at the DR by symmetry, sigma =
  // sqrt 2; A = 2.5, B = 0.866025, C = 1.5: theta = 30 degrees with weight
  // 3 along it and 1 across. Large: a = 2.797150 sqrt(2/3) = 2.283874',
  // b = 2.797150 sqrt 2 = 3.955741'.
  const std::vector<Sight_Data> s = {Line(0, 1), Line(180, 1), Line(60, 1), Line(240, 1)};
  const Fix f = Fix_Of(s);
  EXPECT_NEAR(f.north_arcsec, 0, 0.01);
  EXPECT_NEAR(f.east_arcsec, 0, 0.01);
  float a = 0, b = 0, theta = 0;
  ASSERT_TRUE(Calc_Confidence_Ellipse(s, 0, 0, 0, a, b, theta));
  EXPECT_NEAR(theta, 30.0 / Deg_Per_Rad, 1e-5);
  EXPECT_NEAR(a, 2.283874, 1e-4);
  EXPECT_NEAR(b, 3.955741, 1e-4);
}

TEST(Sight_Fix, EllipseResidualsAboutAFixAwayFromTheDR) {
  // The four lines round a square moved 10' north and 5' east (intercepts
  // towards = positive p: 000 p = 11 and 180 p = -9, 090 p = 6 and 270
  // p = -4): the ellipse is the same circle as about the DR, a = b = k.
  const std::vector<Sight_Data> s = {Line(0, -11), Line(180, 9), Line(90, -6), Line(270, 4)};
  const Fix f = Fix_Of(s);
  EXPECT_NEAR(f.north_arcsec, 600, 0.01);
  EXPECT_NEAR(f.east_arcsec, 300, 0.01);
  float a = 0, b = 0, theta = 0;
  ASSERT_TRUE(Calc_Confidence_Ellipse(s, static_cast<float>(f.north_arcsec / ArcSec_Per_Rad),
                                      static_cast<float>(f.east_arcsec / ArcSec_Per_Rad), 0, a, b, theta));
  EXPECT_NEAR(a, Ellipse_Size_Factor[0], 1e-3);
  EXPECT_NEAR(b, Ellipse_Size_Factor[0], 1e-3);
}

TEST(Sight_Fix, NoEllipseFromTwoLinesOrParallelLines) {
  float a = 7, b = 8, theta = 9;
  EXPECT_FALSE(Calc_Confidence_Ellipse({Line(0, 1), Line(90, 2)}, 0, 0, 0, a, b, theta));
  EXPECT_FALSE(Calc_Confidence_Ellipse({Line(0, 1), Line(180, 2), Line(0, 3)}, 0, 0, 0, a, b, theta));
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(theta, 9);
}

}  // namespace
}  // namespace mv
