// The star and body table: growth, staleness of places and altitudes, the
// one-time lookups, and the rows' numbers against published values for
// 2026 January 1, 0h UT: the Sun's GHA about 179° 10' (equation of time
// -3m 10s) and declination about S 23° 00', semi-diameter 16'.3, distance
// 0.9833 AU two days before perihelion (almanac values, tolerance 3'); Polaris
// about 0.65° from the pole; Sirius' proper motion 1.34" a year (Hipparcos).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/altaz_rows.h"
#include "catalogue/designations.h"
#include "catalogue/star_apparent_place.h"
#include "catalogue/star_names.h"
#include "catalogue/tests/catalogue_fixture.h"
#include "catalogue/variable_stars.h"
#include "core/positions.h"
#include "core/split_work.h"
#include "core/tests/failing_theory.h"
#include "core/theories.h"

namespace mv {
namespace {

using namespace stardata;
using testing_support::Clock;
using testing_support::Test_Day;

double Deg(double rad) { return rad * Deg_Per_Rad; }

class Star_Body_Table : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::Fresh_Startup(); }
};

TEST_F(Star_Body_Table, Start_Up_Fills_Bodies_And_Bright_Stars) {
  ASSERT_EQ(Star_Table_Upper_Bound(), Limit_Mag_3_5);
  for (std::int32_t r = 0; r < stardata::First_Star; ++r) EXPECT_EQ(Star_Table[r].Name, Body_Row_Names[r]);
  EXPECT_EQ(Star_Table[0].Name, "Sun's UL");
  EXPECT_EQ(Star_Table[9].Name, "Neptune");
  EXPECT_EQ(Star_Table[10].Name, "Uranus");
  EXPECT_EQ(Star_Table[1].Mag, -10.0F);
  EXPECT_EQ(Star_Table[3].Mag, -9.0F);
  // Sirius: alpha (letter code with its blank superscript) Canis Majoris.
  const Star_Data& sirius = Star_Table[Star_Sirius];
  EXPECT_EQ(sirius.Name, "Sirius");
  EXPECT_EQ(sirius.sDesig, "a ");
  EXPECT_EQ(sirius.IsGreek, 1);
  EXPECT_EQ(Constel_Abbrevs[sirius.Constel], "CMa");
  EXPECT_EQ(sirius.RawDesigPosn, Star_Desig_Lookup(Star_Sirius));
  EXPECT_NEAR(sirius.Mag, -1.09, 0.1);  // V = -1.46; Tycho VT is -1.09
  for (std::int32_t r = stardata::First_Star; r <= Limit_Mag_3_5; ++r) {
    ASSERT_EQ(Star_Table[r].LastPrecess, Test_Day) << r;
    ASSERT_EQ(Star_Table[r].LastAltCalc, Test_Day) << r;
    ASSERT_GE(Star_Table[r].PrecessLimit, 7.0) << r;
  }
}

TEST_F(Star_Body_Table, Positions_Against_The_Almanac) {
  const Star_Data& sun = Star_Table[1];
  EXPECT_NEAR(Deg(sun.GHA), 179.0 + 10.0 / 60, 0.05);
  EXPECT_NEAR(Deg(sun.Dec), -23.0, 0.05);
  EXPECT_NEAR(sun.Radius, 0.9833, 0.0005);  // perihelion is on January 3
  EXPECT_NEAR(Deg(sun.SD) * 60, 16.3, 0.1);
  EXPECT_NEAR(Deg(Star_Table[0].SD) * 60, -16.3, 0.1);  // the upper limb's is negative
  // Polaris stands at the latitude within its polar distance.
  EXPECT_NEAR(Deg(Star_Table[Star_Polaris].TAlt), 50.0, 0.75);
  EXPECT_EQ(Star_Table[Star_Polaris].SD, 0.0F);
  // Every body has a place and a distance.
  for (std::int32_t r = 0; r < stardata::First_Star; ++r) {
    EXPECT_GT(Star_Table[r].Radius, 0.0F) << r;
    EXPECT_GE(Star_Table[r].RA, 0.0);
    EXPECT_LT(Star_Table[r].RA, Two_Pi);
  }
  EXPECT_NEAR(Star_Table[3].Radius, 385000, 30000);  // km
  EXPECT_LT(Star_Table[5].Mag, -3.5F);               // Venus
}

// A planet is seen at its centre: a sextant brings the centre to the
// horizon, and an almanac gives planets no semi-diameter. Jupiter at 0h UT on
// 2026 January 1 from 50° N, 4° W, at sea level: python3-ephem gives its
// topocentric altitude 59° 07'.84 (3547'.839, no refraction); Saemundsson's
// refraction for the standard atmosphere adds 0'.606. Taken at its lower
// limb it read 0'.39 (its semi-diameter) lower.
TEST_F(Star_Body_Table, A_Planet_Is_Seen_At_Its_Centre) {
  const Star_Data& jupiter = Star_Table[7];
  ASSERT_EQ(jupiter.Name, "Jupiter");
  EXPECT_NEAR(Deg(jupiter.ObsAlt) * 60, 3547.839 + 0.606, 0.1);
  EXPECT_GT(jupiter.SD, 0.0F);  // its semi-diameter is still given, for the tables that show it
}

TEST_F(Star_Body_Table, Same_Day_Recomputes_Nothing_New_Day_Only_What_Is_Stale) {
  const std::vector<std::int32_t> rows = {1, 3, 5, Star_Sirius, Star_Sirius, Star_Polaris};
  Stars_Format_Table();  // texts of the navigational list
  const Star_Data sirius_before = Star_Table[Star_Sirius];
  ASSERT_FALSE(sirius_before.sRA.empty());
  Bodies_Calc_Positions(0, static_cast<std::int32_t>(rows.size()) - 1, rows, Test_Day);
  EXPECT_EQ(Star_Table[Star_Sirius].sRA, sirius_before.sRA);
  EXPECT_EQ(Star_Table[Star_Sirius].sAlt, sirius_before.sAlt);
  EXPECT_EQ(Star_Table[Star_Sirius].GHA, sirius_before.GHA);

  // Five days on: the star keeps its place but gets a new hour angle and
  // altitude; the Sun and the Moon are computed again.
  const double sun_ra = Star_Table[1].RA, moon_ra = Star_Table[3].RA;
  Bodies_Calc_Positions(0, static_cast<std::int32_t>(rows.size()) - 1, rows, Test_Day + 5.25);
  const Star_Data& s = Star_Table[Star_Sirius];
  EXPECT_EQ(s.RA, sirius_before.RA);
  EXPECT_EQ(s.Dec, sirius_before.Dec);
  EXPECT_EQ(s.LastPrecess, Test_Day);
  EXPECT_EQ(s.LastAltCalc, Test_Day + 5.25);
  EXPECT_NE(s.GHA, sirius_before.GHA);
  EXPECT_NE(s.TAlt, sirius_before.TAlt);
  EXPECT_TRUE(s.sAlt.empty());
  EXPECT_TRUE(s.sGHA.empty());
  EXPECT_FALSE(s.sRA.empty());
  EXPECT_NE(Star_Table[1].RA, sun_ra);
  EXPECT_NE(Star_Table[3].RA, moon_ra);
  EXPECT_EQ(Star_Table[3].LastPrecess, Test_Day + 5.25);

  // Sirius moves 0.05" in about 13.6 days (1.34" a year): its place is
  // recomputed after that; a stamp of 0 forces it at any time.
  EXPECT_NEAR(Star_Table[Star_Sirius].PrecessLimit, 18.2625 / 1.34, 0.5);
  Bodies_Calc_Positions(3, 3, rows, Test_Day + 13);
  EXPECT_EQ(Star_Table[Star_Sirius].LastPrecess, Test_Day);
  Bodies_Calc_Positions(3, 3, rows, Test_Day + 14);
  EXPECT_EQ(Star_Table[Star_Sirius].LastPrecess, Test_Day + 14);
  Star_Table[Star_Polaris].LastPrecess = 0;
  Bodies_Calc_Positions(5, 5, rows, Test_Day + 14);
  EXPECT_EQ(Star_Table[Star_Polaris].LastPrecess, Test_Day + 14);
}

// At the same time the ship may be placed elsewhere (the plan edited, a
// waypoint cleared, another way of reckoning chosen): the altitudes follow
// her, where they stood as seen from the place she was first reckoned at.
// Polaris stands within 0.75° of the latitude.
TEST_F(Star_Body_Table, The_Same_Time_From_Another_Place_Is_Worked_Again) {
  const std::vector<std::int32_t> rows = {1, Star_Sirius, Star_Polaris};
  const auto last = static_cast<std::int32_t>(rows.size()) - 1;
  ASSERT_NEAR(Deg(Star_Table[Star_Polaris].TAlt), 50.0, 0.75);
  testing_support::Fixed_Catalogue_Context& ship = testing_support::Test_Context();
  ship.Lat = static_cast<float>(20.0 / Deg_Per_Rad);
  Bodies_Calc_Positions(0, last, rows, Test_Day);
  EXPECT_NEAR(Deg(Star_Table[Star_Polaris].TAlt), 20.0, 0.75);
  EXPECT_NE(Star_Table[1].TAlt, 0.0F);
  // Nowhere: no altitude at all.
  ship.Known = false;
  Bodies_Calc_Positions(0, last, rows, Test_Day);
  for (std::int32_t r : rows) EXPECT_EQ(Star_Table[r].Seen_From_Ship, 0) << r;
  // Back where she was.
  ship.Known = true;
  ship.Lat = testing_support::Test_Lat;
  Bodies_Calc_Positions(0, last, rows, Test_Day);
  EXPECT_NEAR(Deg(Star_Table[Star_Polaris].TAlt), 50.0, 0.75);
  EXPECT_EQ(Star_Table[Star_Sirius].Seen_From_Ship, 1);
}

TEST_F(Star_Body_Table, Rows_Outside_The_Table_Or_The_List_Are_Passed_Over) {
  const std::vector<std::int32_t> rows = {-4, Star_Table_Upper_Bound() + 1, Last_Star + 10, Star_Sirius};
  Star_Table[Star_Sirius].LastAltCalc = 0;
  Bodies_Calc_Positions(0, 99, rows, Test_Day);  // Last beyond the list
  EXPECT_EQ(Star_Table[Star_Sirius].LastAltCalc, Test_Day);
  Bodies_Calc_Positions(2, 1, rows, Test_Day);
  Bodies_Calc_Positions(-3, -1, rows, Test_Day);
  // The table grows only to stars the catalogue holds.
  EXPECT_EQ(Stars_Array_Init(Last_Star), Tier1_Last);
  EXPECT_EQ(Star_Table_Upper_Bound(), Tier1_Last);
  EXPECT_EQ(Stars_Array_Init(100), Tier1_Last);  // never shrinks
}

TEST_F(Star_Body_Table, Designations_Of_Flamsteed_Only_And_Variable_Stars) {
  // 27 Sextantis shows its number.
  Stars_Array_Init(Desig_Fix_Star);
  Stars_Calc_Range(Desig_Fix_Star, Desig_Fix_Star);
  EXPECT_EQ(Star_Table[Desig_Fix_Star].sDesig, "27");
  EXPECT_EQ(Constel_Abbrevs[Star_Table[Desig_Fix_Star].Constel], "Sex");
  EXPECT_EQ(Star_Table[Desig_Fix_Star].IsGreek, 0);

  // A variable star without a Bayer or Flamsteed designation shows its own.
  std::int32_t variable = 0;
  for (std::int32_t s = stardata::First_Star; s <= Tier1_Last && variable == 0; ++s) {
    const auto& c = Star_Catalogue[s];
    if (c.NameFlag == 0 && c.VarFlag != Not_Variable && !Variable_Desig_Text(Variable_Stars[Variable_Star_Lookup(s)]).empty()) {
      variable = s;
    }
  }
  ASSERT_GT(variable, 0);
  Stars_Array_Init(variable);
  Stars_Calc_Range(variable, variable);
  const Variable_Star& v = Variable_Stars[Variable_Star_Lookup(variable)];
  EXPECT_EQ(Star_Table[variable].sDesig, Variable_Display_Desig(v));
  EXPECT_EQ(Star_Table[variable].Constel, v.Constel);
  EXPECT_EQ(Star_Table[variable].RawDesigPosn, 0);
}

TEST_F(Star_Body_Table, A_Failing_Theory_Leaves_Its_Row_Stale) {
  const Star_Data mars = Star_Table[Body_Mars];
  Replace_Planet_Theory(Body_Mars, std::make_unique<mv::testing::Failing_Theory>());
  const std::vector<std::int32_t> rows = {Body_Venus, Body_Mars, Body_Jupiter};
  EXPECT_NO_THROW(Bodies_Calc_Positions(0, 2, rows, Test_Day + 1));
  Replace_Planet_Theory(Body_Mars, nullptr);
  EXPECT_EQ(Star_Table[Body_Mars].RA, mars.RA);
  EXPECT_EQ(Star_Table[Body_Mars].LastPrecess, Test_Day);
  EXPECT_EQ(Star_Table[Body_Venus].LastPrecess, Test_Day + 1);
  EXPECT_EQ(Star_Table[Body_Jupiter].LastPrecess, Test_Day + 1);
  // With the theory back, the next computation catches up.
  Bodies_Calc_Positions(0, 2, rows, Test_Day + 1);
  EXPECT_EQ(Star_Table[Body_Mars].LastPrecess, Test_Day + 1);
  EXPECT_NE(Star_Table[Body_Mars].RA, mars.RA);
}

// Every number and text of two rows, the doubles to the bit.
void Expect_Same_Row(const Star_Data& a, const Star_Data& b, std::int32_t r) {
  for (auto number : {&Star_Data::RA, &Star_Data::Dec, &Star_Data::GHA, &Star_Data::LastPrecess,
                      &Star_Data::LastAltCalc, &Star_Data::PrecessLimit}) {
    EXPECT_EQ(a.*number, b.*number) << r;
  }
  for (auto number : {&Star_Data::Mag, &Star_Data::Radius, &Star_Data::TAlt, &Star_Data::ObsAlt, &Star_Data::Az,
                      &Star_Data::SD}) {
    EXPECT_EQ(a.*number, b.*number) << r;
  }
  for (auto text : {&Star_Data::sAlt, &Star_Data::sAz, &Star_Data::sSD, &Star_Data::sTC, &Star_Data::sRA,
                    &Star_Data::sDec, &Star_Data::sSHA, &Star_Data::sGHA, &Star_Data::sMag, &Star_Data::Name,
                    &Star_Data::sDesig}) {
    EXPECT_EQ(a.*text, b.*text) << r;
  }
  EXPECT_EQ(a.RawDesigPosn, b.RawDesigPosn) << r;
  EXPECT_EQ(a.Constel, b.Constel) << r;
  EXPECT_EQ(a.IsGreek, b.IsGreek) << r;
}

// A long list is refreshed by several threads at once; the table must come
// out exactly as one row at a time leaves it: a new minute for every row,
// with some places stale, some lookups not done yet and some texts built,
// for the whole list in order and for a list that names rows twice.
TEST_F(Star_Body_Table, A_Long_List_Refreshes_As_Row_By_Row) {
  ASSERT_EQ(Stars_Array_Init(Last_Star), Tier1_Last);
  Stars_Calc_Range(0, Tier1_Last);
  Stars_Format_Table();
  for (std::int32_t r = stardata::First_Star; r <= Tier1_Last; r += 97) Star_Table[r].LastPrecess = 0;
  for (std::int32_t r = stardata::First_Star + 5; r <= Tier1_Last; r += 89) {
    Star_Table[r].Constel = 0;
    Star_Table[r].sDesig.clear();
  }
  const std::vector<Star_Data> start = Star_Table;
  const double day = Test_Day + 1.0 / 1440;

  std::vector<std::int32_t> in_order(Tier1_Last + 1);
  for (std::int32_t r = 0; r <= Tier1_Last; ++r) in_order[r] = r;
  std::vector<std::int32_t> twice(in_order.rbegin(), in_order.rend());
  twice.insert(twice.begin() + 500, {Star_Sirius, -1, Tier1_Last + 7, 3});
  for (const std::vector<std::int32_t>* rows : {&in_order, &twice}) {
    const std::int32_t last = static_cast<std::int32_t>(rows->size()) - 1;
    Star_Table = start;
    for (std::int32_t k = 0; k <= last; ++k) Bodies_Calc_Positions(k, k, *rows, day);
    const std::vector<Star_Data> row_by_row = Star_Table;
    // As many threads as the processor and the list's length allow, and
    // four whatever they allow.
    for (unsigned threads : {0u, 4u}) {
      Force_Threads_For_Tests(threads);
      Star_Table = start;
      Bodies_Calc_Positions(0, last, *rows, day);
      Force_Threads_For_Tests(0);
      ASSERT_EQ(Star_Table.size(), row_by_row.size());
      for (std::size_t r = 0; r < row_by_row.size(); ++r) {
        Expect_Same_Row(Star_Table[r], row_by_row[r], static_cast<std::int32_t>(r));
        if (HasFailure()) return;
      }
      EXPECT_EQ(Star_Table[Star_Sirius].LastAltCalc, day);
      EXPECT_EQ(Star_Table[stardata::First_Star].LastPrecess, day);  // one of the stale places
    }
  }
}

// The table grown in several steps and at once holds the same rows.
TEST_F(Star_Body_Table, Grown_In_Steps_Or_At_Once_The_Same) {
  for (std::int32_t step : {Limit_Mag_3_5 + 1, 1000, 1001, 1257, Tier1_Last}) Stars_Array_Init(step);
  Stars_Calc_Range(0, Tier1_Last);
  Stars_Format_Table();
  const std::vector<Star_Data> in_steps = Star_Table;
  Initialise_Star_Table();
  ASSERT_EQ(Stars_Array_Init(Last_Star), Tier1_Last);
  Stars_Calc_Range(0, Tier1_Last);
  Stars_Format_Table();
  ASSERT_EQ(Star_Table.size(), in_steps.size());
  for (std::size_t r = 0; r < in_steps.size(); ++r) {
    Expect_Same_Row(Star_Table[r], in_steps[r], static_cast<std::int32_t>(r));
    if (HasFailure()) return;
  }
}

// A small catalogue of three stars with chosen proper motions.
class Synthetic_Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::Fresh_Startup();
    saved_.swap(Star_Catalogue);
    Star_Catalogue.assign(15, Catalogue_Star{});
    const double per_year = 1.0 / ArcSec_Per_Rad;  // 1" a year
    Put(12, 0.0, 0.0);
    Put(13, 0.0, per_year);
    Put(14, 6.0 * per_year, 8.0 * per_year);  // 10" a year in all
    Initialise_Star_Table();
  }
  void TearDown() override { saved_.swap(Star_Catalogue); }
  void Put(std::int32_t s, double pm_ra, double pm_dec) {
    Catalogue_Star& c = Star_Catalogue[s];
    c.RA = 1.0F;
    c.Dec = 0.0F;  // on the equator the rate of RA is the motion itself
    c.PmRA = static_cast<float>(pm_ra);
    c.PmDec = static_cast<float>(pm_dec);
    c.Mag = static_cast<std::int16_t>(1000 * s);
    c.VarFlag = Not_Variable;
  }
  std::vector<Catalogue_Star> saved_;
};

TEST_F(Synthetic_Catalogue, Precess_Limit_From_Proper_Motion) {
  ASSERT_EQ(Stars_Array_Init(14), 14);
  EXPECT_EQ(Star_Table[12].PrecessLimit, 7.0);
  EXPECT_NEAR(Star_Table[13].PrecessLimit, 18.2625, 1e-3);  // 0.05" x 365.25 days
  EXPECT_EQ(Star_Table[14].PrecessLimit, 7.0);              // 1.826 days, raised to a week
  EXPECT_EQ(Star_Table[13].Mag, 13.0F);
  // The body rows are named but have no place yet.
  EXPECT_EQ(Star_Table[4].Name, "Mercury");
  EXPECT_EQ(Star_Table[4].LastPrecess, 0.0);
  EXPECT_EQ(Star_Table[4].RA, 0.0);
  // Stars without a name or designation keep empty texts and constellation 0.
  Stars_Calc_Range(0, 14);
  EXPECT_EQ(Star_Table[12].Name, "");
  EXPECT_EQ(Star_Table[12].sDesig, "");
  EXPECT_EQ(Star_Table[12].Constel, 0);
  EXPECT_GT(Star_Table[4].LastPrecess, 0.0);
}

TEST_F(Synthetic_Catalogue, J2000_Itself_Is_Computed) {
  // Day 0.0 is a real day, not "never computed".
  Clock() = 0.0;
  Stars_Array_Init(14);
  Stars_Calc_Range(0, 14);
  // The Sun at J2000.0 (2000 January 1, 12h UT): Dec S 23° 01'.
  EXPECT_NEAR(Deg(Star_Table[1].Dec), -23.0 - 1.0 / 60, 0.05);
  EXPECT_NE(Star_Table[12].GHA, 0.0);
  EXPECT_NE(Star_Table[12].Az, 0.0F);
}

}  // namespace
}  // namespace mv
