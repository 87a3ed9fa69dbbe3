// Positions of Uranus, Neptune and Pluto against published reference values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/conventions.h"
#include "theory/planets/neptune/neptune.h"
#include "theory/planets/neptune/neptune_series.h"
#include "theory/planets/orlin7.h"
#include "theory/planets/pluto/pluto.h"
#include "theory/planets/series/vsop_series.h"
#include "theory/planets/tests/part_sums.h"
#include "theory/planets/uranus/uranus.h"
#include "theory/planets/uranus/uranus_series.h"

namespace mv::planets {
namespace {

using testing::Printed_Tolerance;
using testing::Sum_Parts;

double Millennia(double jd) { return (jd - 2451545.0) / 365250.0; }

struct Check_Value {
  Orlin7_Class body;
  double jd;
  double l, b, r;
};

// The authors' check values, vsop87.chk of VSOP87 (Bretagnon and Francou
// 1988), lines "VSOP87D URANUS/NEPTUNE JD...", printed to 10 decimals.
const Check_Value Chk[] = {
    {Orlin7_Class::Uranus, 2451545.0, 5.5225485803, -0.0119527838, 19.9240482667},
    {Orlin7_Class::Uranus, 2415020.0, 4.3397761173, 0.0011570307, 18.9927163620},
    {Orlin7_Class::Uranus, 2378495.0, 3.0388348558, 0.0132392955, 18.2991154397},
    {Orlin7_Class::Neptune, 2451545.0, 5.3045629252, 0.0042236789, 30.1205328392},
    {Orlin7_Class::Neptune, 2415020.0, 1.4956195225, -0.0219610030, 29.8710345051},
    {Orlin7_Class::Neptune, 2378495.0, 3.9290537977, 0.0310692112, 30.3209192288},
};

TEST(Orlin7, FullMethodsMatchTheAuthorsCheckValues) {
  for (const Check_Value& c : Chk) {
    auto planet = Orlin7_Create(c.body);
    double hel = 0, heb = 0, her = 0;
    ASSERT_EQ(planet->Position(Millennia(c.jd), hel, heb, her), Status_OK);
    SCOPED_TRACE(::testing::Message() << "body " << static_cast<int>(c.body) << " JD " << c.jd);
    EXPECT_NEAR(hel, c.l, 1e-10);
    EXPECT_NEAR(heb, c.b, 1e-10);
    EXPECT_NEAR(her, c.r, 1e-10);
  }
}

struct Theory_Value {
  Orlin7_Class body;
  bool full;
  double t;
  double hel, heb, her;  // NAN: not compared
};

// Worked values of the two methods, to 12 significant digits. Uranus's
// longitude is compared at t = 0 only: away from it the worked values carry
// the wrong sign of L2's constant term; the check values above hold the
// published sign. Latitude and radius do not depend on it.
const Theory_Value Worked[] = {
    {Orlin7_Class::Uranus, true, 0.0, 5.52254858026, -0.0119527838106, 19.9240482667},
    {Orlin7_Class::Uranus, false, 0.0, 5.52254870525, -0.0119527838106, 19.9240483127},
    {Orlin7_Class::Uranus, true, 0.1, NAN, -0.0109041260490, 19.9706738016},
    {Orlin7_Class::Uranus, false, 0.1, NAN, -0.0109041260490, 19.9706753801},
    {Orlin7_Class::Uranus, true, -0.2, NAN, 0.0132392954877, 18.2991154397},
    {Orlin7_Class::Uranus, false, -0.2, NAN, 0.0132392954877, 18.2991156780},
    {Orlin7_Class::Uranus, true, 0.5, NAN, -0.0105474439589, 19.7251137788},
    {Orlin7_Class::Uranus, false, 0.5, NAN, -0.0105474439589, 19.7251129245},
    {Orlin7_Class::Neptune, true, 0.0, 5.30456292523, 0.00422367894990, 30.1205328392},
    {Orlin7_Class::Neptune, true, 0.1, 2.88989456508, 0.0166019264213, 30.2077463143},
    {Orlin7_Class::Neptune, true, -0.2, 3.92905379767, 0.0310692111921, 30.3209192288},
    {Orlin7_Class::Neptune, true, 0.5, 5.63659136970, -0.00295379298569, 30.0627262932},
    {Orlin7_Class::Neptune, false, 0.0, 5.30456292523, 0.00422367894990, 30.1205326791},
    {Orlin7_Class::Neptune, false, 0.1, 2.88989456508, 0.0166019264213, 30.2077464282},
    {Orlin7_Class::Neptune, false, -0.2, 3.92905379766, 0.0310692111918, 30.3209190535},
    // The low-precision radius here includes the extra t^3 term, 1.17e-8 AU.
    {Orlin7_Class::Neptune, false, 0.5, 5.63659136998, -0.00295379299309, 30.0627262457},
};

TEST(Orlin7, BothMethodsGiveTheWorkedValues) {
  for (const Theory_Value& v : Worked) {
    auto planet = Orlin7_Create(v.body);
    double hel = 0, heb = 0, her = 0;
    int status = v.full ? planet->Position(v.t, hel, heb, her)
                        : planet->LP_Position(v.t, hel, heb, her);
    ASSERT_EQ(status, Status_OK);
    SCOPED_TRACE(::testing::Message() << "body " << static_cast<int>(v.body) << " full " << v.full
                                      << " t " << v.t);
    if (!std::isnan(v.hel)) {
      EXPECT_NEAR(hel, v.hel, Printed_Tolerance(v.hel, 12));
    }
    if (!std::isnan(v.heb)) {
      EXPECT_NEAR(heb, v.heb, Printed_Tolerance(v.heb, 12));
    }
    if (!std::isnan(v.her)) {
      EXPECT_NEAR(her, v.her, Printed_Tolerance(v.her, 12));
    }
  }
}

// L2's constant term as published, +0.00053033277 (not the negative value
// the worked figures of Uranus's longitude were made with). Near t = 0 the
// L2 part divided by t^2 is the series' sum: the worked sum at 0,
// -5.52304418886e-4, made with the negative constant, plus twice the constant.
TEST(Orlin7, UranusL2ConstantKeepsItsPublishedSign) {
  const double t = 1e-6;
  double sum = Sum_Parts(Uranus_Series, {"Uranus_L21"}, t) / (t * t);
  EXPECT_NEAR(sum, -5.52304418886e-4 + 2 * 0.00053033277, 1e-8);
}

struct Part_Value {
  const char* part;
  double t;
  double expected;
};

// Single parts, worked to 12 significant digits. Uranus's longitude parts
// are left out for the reason above; Uranus_L41 and L51 hold no L2 term.
TEST(Orlin7, SeriesPartsGiveTheWorkedValues) {
  const Part_Value uranus[] = {
      {"Uranus_L01", 0.1, 5.42229081845},   {"Uranus_L02", 0.0, -1.24987823406e-07},
      {"Uranus_L02", -0.2, 9.81603022410e-08}, {"Uranus_L11", 0.5, 37.5128358075},
      {"Uranus_L31", -0.2, 1.13277878326e-8}, {"Uranus_L41", 0.5, -7.00451034417e-8},
      {"Uranus_L51", 0.1, -8.73e-14},       {"Uranus_B01", 0.5, -9.80519271951e-3},
      {"Uranus_B11", 0.1, 1.08774446061e-4}, {"Uranus_B21", -0.2, -3.45008123246e-6},
      {"Uranus_B31", 0.5, 1.73560395082e-7}, {"Uranus_B41", -0.2, 7.69863529956e-11},
      {"Uranus_R11", 0.1, 2.37948193896e-4}, {"Uranus_R12", -0.2, -7.27480681480e-10},
      {"Uranus_R21", 0.5, 3.67238925156e-5}, {"Uranus_R31", -0.2, 8.15247441701e-8},
      {"Uranus_R41", 0.1, -2.09631102482e-11},
  };
  for (const Part_Value& p : uranus) {
    EXPECT_NEAR(Sum_Parts(Uranus_Series, {p.part}, p.t), p.expected,
                Printed_Tolerance(p.expected, 12))
        << p.part << " t " << p.t;
  }
  // Neptune's parts are public methods of the class.
  cNeptune neptune;
  using Method = int (cNeptune::*)(double, double&) const;
  struct Neptune_Part {
    Method method;
    const char* name;
    double t, expected;
  };
  const Neptune_Part parts[] = {
      {&cNeptune::Neptune_L01, "L01", -0.2, 5.32123769139},
      {&cNeptune::Neptune_L11, "L11", 0.5, 19.1884365235},
      {&cNeptune::Neptune_L21, "L21", 0.1, 5.40427481464e-6},
      {&cNeptune::Neptune_L31, "L31", -0.2, -3.70308797161e-9},
      {&cNeptune::Neptune_L41, "L41", 0.5, -7.15851088720e-8},
      {&cNeptune::Neptune_L51, "L51", -0.2, 2.7968e-12},
      {&cNeptune::Neptune_B01, "B01", 0.0, 0.00422367894990},
      {&cNeptune::Neptune_B11, "B11", 0.1, 4.76904132096e-5},
      {&cNeptune::Neptune_R01, "R01", 0.5, 30.0620483239},
      {&cNeptune::Neptune_R02, "R02", 0.0, 1.60027190557e-07},
      {&cNeptune::Neptune_R11, "R11", -0.2, -3.68682475476e-04},
      {&cNeptune::Neptune_R21, "R21", 0.1, -3.62712016765e-07},
      {&cNeptune::Neptune_R31, "R31", 0.5, 5.14506092829e-08},
      {&cNeptune::Neptune_R41, "R41", -0.2, -5.94446262286e-11},
  };
  for (const Neptune_Part& p : parts) {
    double value = 0.0;
    ASSERT_EQ((neptune.*p.method)(p.t, value), Status_OK) << p.name;
    EXPECT_NEAR(value, p.expected, Printed_Tolerance(p.expected, 12)) << p.name << " t " << p.t;
  }
  // The public parts are the very parts the methods add: all six radius
  // parts make the full radius.
  double r01, r02, r11, r21, r31, r41, hel, heb, her;
  neptune.Neptune_R01(0.3, r01);
  neptune.Neptune_R02(0.3, r02);
  neptune.Neptune_R11(0.3, r11);
  neptune.Neptune_R21(0.3, r21);
  neptune.Neptune_R31(0.3, r31);
  neptune.Neptune_R41(0.3, r41);
  ASSERT_EQ(neptune.Neptune(0.3, hel, heb, her), Status_OK);
  EXPECT_NEAR(r01 + r02 + r11 + r21 + r31 + r41, her, 1e-13);
}

TEST(Orlin7, ArithmeticFaultFailsEveryMethod) {
  for (Orlin7_Class body : {Orlin7_Class::Uranus, Orlin7_Class::Neptune, Orlin7_Class::Pluto}) {
    auto planet = Orlin7_Create(body);
    for (double t : {std::numeric_limits<double>::infinity(), std::nan("")}) {
      for (bool full : {true, false}) {
        double hel = 11, heb = 12, her = 13;
        int status = full ? planet->Position(t, hel, heb, her) : planet->LP_Position(t, hel, heb, her);
        EXPECT_LT(status, 0) << static_cast<int>(body);
        EXPECT_EQ(hel, 11);
        EXPECT_EQ(heb, 12);
        EXPECT_EQ(her, 13);
      }
    }
  }
  cNeptune neptune;
  double value = 5.0;
  EXPECT_LT(neptune.Neptune_L11(std::numeric_limits<double>::infinity(), value), 0);
  EXPECT_EQ(value, 5.0);
}

// Meeus, Astronomical Algorithms (2nd ed.), example 37.a: Pluto on 1992
// October 13.0 TD: l = 232.74071 degrees, b = 14.58782 degrees,
// R = 29.711111 AU; computed in full double precision 232.740711423,
// 14.587817739 and 29.7111126045.
TEST(Orlin7, PlutoMeeusExample37a) {
  cPluto pluto;
  double jdecades = -0.007218343600273785;
  EXPECT_DOUBLE_EQ(jdecades, Millennia(2448908.5));
  double hel, heb, her;
  ASSERT_EQ(pluto.Pluto(jdecades, hel, heb, her), Status_OK);
  EXPECT_NEAR(hel * Deg_Per_Rad, 232.740711423, 1e-9);
  EXPECT_NEAR(heb * Deg_Per_Rad, 14.587817739, 1e-9);
  EXPECT_NEAR(her, 29.7111126045, 1e-10);
  EXPECT_NEAR(hel * Deg_Per_Rad, 232.74071, 0.000005);
  EXPECT_NEAR(heb * Deg_Per_Rad, 14.58782, 0.000005);
  EXPECT_NEAR(her, 29.711111, 0.000005);
}

// The series holds for 1885 to 2099 only. The method makes no range check:
// outside the span it answers with status 0 all the same (an unreduced
// longitude, the same formulas); In_Valid_Span tells a caller who cares.
TEST(Orlin7, PlutoAnswersEveryMomentAndTellsItsSpanApart) {
  cPluto pluto;
  struct Case {
    double jdecades;
    bool in_span;
    double hel, heb, her;
  } cases[] = {
      {0.01, true, 4.76387599128, 0.0917437454483, 31.7629136477},
      {-0.01, true, 3.93817602605, 0.271846771733, 29.6561965044},
      {0.1, false, 6.84377231993, -0.293215491932, 48.9324399968},  // 2100
      {-0.1, true, 1.34652014095, -0.167179283084, 46.9597823294},  // 1900
  };
  for (const Case& c : cases) {
    double hel, heb, her;
    EXPECT_EQ(pluto.Pluto(c.jdecades, hel, heb, her), Status_OK) << c.jdecades;
    EXPECT_EQ(cPluto::In_Valid_Span(c.jdecades), c.in_span) << c.jdecades;
    EXPECT_NEAR(hel, c.hel, Printed_Tolerance(c.hel, 12)) << c.jdecades;
    EXPECT_NEAR(heb, c.heb, Printed_Tolerance(c.heb, 12)) << c.jdecades;
    EXPECT_NEAR(her, c.her, Printed_Tolerance(c.her, 12)) << c.jdecades;
  }
  // The edges: 1885 January 1.0 is inside, a day before it and 2100
  // January 1.0 are not.
  for (double jd : {2409176.5, 2409177.5, 2488068.5, 2488069.5, 1000000.5, 3000000.5}) {
    double hel, heb, her;
    EXPECT_EQ(pluto.Pluto(Millennia(jd), hel, heb, her), Status_OK) << jd;
  }
  EXPECT_FALSE(cPluto::In_Valid_Span(Millennia(2409176.5)));
  EXPECT_TRUE(cPluto::In_Valid_Span(Millennia(2409177.5)));
  EXPECT_TRUE(cPluto::In_Valid_Span(Millennia(2488068.5)));
  EXPECT_FALSE(cPluto::In_Valid_Span(Millennia(2488069.5)));
}

}  // namespace
}  // namespace mv::planets
