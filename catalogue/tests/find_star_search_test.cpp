// The Find Star dialog's search rules against published identifications
// (SIMBAD, the Hipparcos, HD and Tycho-2 catalogues, the GCVS): Sirius is
// alpha = 9 Canis Majoris, HD 48915, HIP 32349, TYC 5949-2777-1; Vega HD
// 172167, HIP 91262; Polaris HIP 11767, TYC 4628-237-1; R Leonis is the GCVS
// variable HIP 48036 = HD 84748. Positions for 2026 January 1, 0h UT, from
// the Nautical Almanac 2026: Sirius S.H.A. 258° 25', Dec. S 16° 45'.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "catalogue/catalogue_numbers.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/designations.h"
#include "catalogue/find_star_search.h"
#include "catalogue/star_names.h"
#include "catalogue/tests/catalogue_fixture.h"
#include "catalogue/variable_stars.h"
#include "core/time_primer.h"

namespace mv {
namespace {

using namespace stardata;

constexpr std::int32_t Vega = 14;
constexpr std::int32_t Mag4 = Limit_Mag_4;

class Find_Star_Search : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::Fresh_Startup(); }
};

std::int32_t Constellation_Abbreviated(const std::string& abbrev) {
  for (std::int32_t c = 1; c <= Constellation_Count; ++c) {
    if (Constel_Abbrevs[c].find(abbrev) != std::string::npos) return c;
  }
  return 0;
}

TEST_F(Find_Star_Search, Limit_Entries_Admit_The_Star_To_Be_Shown) {
  // A navigational star keeps "Main Stars"; others widen the limit to the
  // first entry whose magnitude holds them.
  EXPECT_EQ(Mag_Limit_Entry_To_Show(Star_Polaris, 0, 0), 0);
  EXPECT_EQ(Mag_Limit_Entry_To_Show(Limit_Mag_3_5 + 19, 0, 0), 2);
  EXPECT_EQ(Mag_Limit_Entry_To_Show(200000, 0, 0), 8);
  EXPECT_EQ(Mag_Limit_Entry_To_Show(Limit_Mag_4, 0, 0), 2);
  EXPECT_EQ(Mag_Limit_Entry_To_Show(Limit_Mag_4 + 1, 0, 0), 3);
  // Within the limit, the entry stays.
  EXPECT_EQ(Mag_Limit_Entry_To_Show(300, 4, Limit_Mag_6), 4);
  EXPECT_EQ(Mag_Limit_Index_Of_Entry(0), 0);
  EXPECT_EQ(Mag_Limit_Index_Of_Entry(8), Last_Star);

  EXPECT_EQ(Mag_Limit_Names_Tip(4), "Limited to Magnitude 6");
  EXPECT_EQ(Mag_Limit_Constellation_Tip(4), "Limited to Constellations containing Magnitude 6");
  EXPECT_EQ(Mag_Limit_Constellation_Tip(0), "Limited to Constellations containing Main Stars");
  EXPECT_EQ(Mag_Limit_Constellation_Tip(8), "Showing All");

  EXPECT_TRUE(Is_Searchable(Star_Sirius, 0));
  EXPECT_TRUE(Is_Searchable(Star_Acamar, 0));
  EXPECT_FALSE(Is_Searchable(Star_Acamar + 1, 0));
  EXPECT_FALSE(Is_Searchable(0, Last_Star));
  EXPECT_TRUE(Is_Searchable(Mag4, Mag4));
  EXPECT_FALSE(Is_Searchable(Mag4 + 1, Mag4));
}

TEST_F(Find_Star_Search, Number_Text_Reads_Like_A_Typed_Number) {
  struct Case { const char* text; std::int32_t value; };
  for (const Case& c : {Case{"48915", 48915}, Case{" 12 3", 123}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"abc", 0},
                        Case{"", 0}, Case{"-7", -7}, Case{"17x", 17}, Case{"99999999999", INT_MAX}}) {
    EXPECT_EQ(Number_Text_Value(c.text), c.value) << c.text;
  }
}

TEST_F(Find_Star_Search, Own_Number_Box_Steps_Through_The_Navigational_Stars) {
  // Sirius (12) is the first navigational star and Acamar the last; between
  // 140 and Acamar there is none.
  const std::int32_t below_140 = testing_support::Last_Nav_Star_Below(140);
  ASSERT_EQ(testing_support::Last_Nav_Star_Below(Star_Acamar), below_140);
  struct Case { int key; std::int32_t n, previous, limit, star; bool beep; };
  const Case cases[] = {
      {Key_Plus, Star_Acamar, 12, 0, Star_Acamar, true},   // at the last one
      {Key_Plus, 150, 12, 0, Star_Acamar, false},          // on to the next one
      {Key_Minus, 5000, 12, 0, Star_Acamar, false},        // down to the last one
      {Key_Minus, 12, 12, 0, 12, true},                     // nothing below the first
      {Key_Enter, 300, 12, 0, Star_Acamar, true},          // beyond: the last one
      {Key_Enter, 5, 12, 0, 12, true},                      // below: the first one
      {Key_Enter, 140, 12, 0, below_140, false},            // towards the star shown before
      {Key_Enter, 140, Star_Acamar, 0, Star_Acamar, false},
      {Key_Plus, Mag4, 12, Mag4, Mag4, true},               // limit mode: at the limit
      {Key_Enter, 600, 12, Mag4, Mag4, false},              // cut to the limit
      {Key_Plus, 600, 12, Mag4, 600, true},                 // kept as typed, beyond the limit
      {Key_Minus, 600, 12, Mag4, 599, false},
  };
  for (const Case& c : cases) {
    const Number_Step r = Own_Number_Key(c.key, c.n, c.previous, c.limit);
    EXPECT_EQ(r.Star, c.star) << c.key << " " << c.n;
    EXPECT_EQ(r.Beep, c.beep) << c.key << " " << c.n;
  }
}

TEST_F(Find_Star_Search, HD_And_Hipparcos_Numbers_Find_Their_Stars) {
  ASSERT_TRUE(Load_HD_Numbers());
  ASSERT_TRUE(Load_HIP_Numbers());
  EXPECT_EQ(Catalogue_Number_Search(Key_Enter, 48915, HD_Index, 0, Star_Polaris, 0).Star, Star_Sirius);
  EXPECT_EQ(Catalogue_Number_Search(Key_Enter, 172167, HD_Index, 0, 12, 0).Star, Vega);
  EXPECT_EQ(Catalogue_Number_Search(Key_Enter, 32349, HIP_Index, 0, Star_Polaris, 0).Star, Star_Sirius);
  EXPECT_EQ(Catalogue_Number_Search(Key_Enter, 11767, HIP_Index, 0, 12, Mag4).Star, Star_Polaris);

  // A number whose star is not a navigational star: a beep, then the
  // nearest greater number that leads to one (Enter searches upward first).
  const std::int32_t faint_hd = HD_Numbers[Star_Acamar + 1];
  ASSERT_GT(faint_hd, 0);
  const Number_Step r = Catalogue_Number_Search(Key_Enter, faint_hd, HD_Index, HD_Numbers[12], 12, 0);
  EXPECT_TRUE(r.Beep);
  EXPECT_TRUE(Is_Searchable(r.Star, 0));
  EXPECT_GT(HD_Numbers[r.Star], faint_hd);
  for (std::int32_t n = faint_hd + 1; n < HD_Numbers[r.Star]; ++n) EXPECT_FALSE(Is_Searchable(HD_Index[n], 0)) << n;

  // "+" and "-" skip numbers no star bears and never beep.
  std::int32_t gap = 1;
  while (HD_Index[gap] != 0 || HD_Index[gap + 1] == 0) ++gap;  // a number without a star, then one with
  const Number_Step plus = Catalogue_Number_Search(Key_Plus, gap, HD_Index, 0, 12, Last_Star);
  EXPECT_EQ(plus.Star, HD_Index[gap + 1]);
  EXPECT_FALSE(plus.Beep);

  // Out of range numbers are held in range.
  EXPECT_TRUE(Is_Searchable(Catalogue_Number_Search(Key_Enter, 999999999, HD_Index, 0, 12, 0).Star, 0));
  EXPECT_TRUE(Is_Searchable(Catalogue_Number_Search(Key_Enter, -5, HIP_Index, 0, 12, 0).Star, 0));
}

TEST_F(Find_Star_Search, Tycho_Identifiers_Are_Read_And_Found) {
  struct Parse { const char* text; std::int32_t t1, t2, t3; };
  for (const Parse& p : {Parse{"5949-2777-1", 5949, 2777, 1}, Parse{"5949 2777 1", 5949, 2777, 1},
                         Parse{"1234 0 1", 1234, 1, 1}, Parse{"1234", 1234, 0, 0}, Parse{" 1234--5", 1234, 5, 0},
                         Parse{"99999-1-1", 32767, 1, 1}}) {
    const Tycho_Parts t = Parse_Tycho_Text(p.text);
    EXPECT_EQ(t.T1, p.t1) << p.text;
    EXPECT_EQ(t.T2, p.t2) << p.text;
    EXPECT_EQ(t.T3, p.t3) << p.text;
  }
  ASSERT_TRUE(Load_Tycho_Numbers());
  EXPECT_EQ(Tycho_Order[Find_Tycho_SortOrder_Position(Parse_Tycho_Text("5949-2777-1"))], Star_Sirius);
  EXPECT_EQ(Tycho_Order[Find_Tycho_SortOrder_Position(Parse_Tycho_Text("4628 237 1"))], Star_Polaris);

  // An identifier no star bears: the place of its neighbour in Tycho order.
  const std::int32_t p = Find_Tycho_SortOrder_Position({5949, 2777, 2});
  const Tycho_Number& n = Tycho_Numbers[Tycho_Order[p]];
  EXPECT_EQ(n.TYC1, 5949);
  EXPECT_EQ(n.TYC2, 2777);

  // Through the number search: "+" from Sirius' place lands on the next
  // place in Tycho order whose star the limit admits.
  const std::int32_t q = Find_Tycho_SortOrder_Position({5949, 2777, 1});
  const Number_Step step = Catalogue_Number_Search(Key_Plus, q + 1, Tycho_Order, q, 12, Last_Star);
  EXPECT_EQ(step.Star, Tycho_Order[q + 1]);
  const Number_Step back = Catalogue_Number_Search(Key_Minus, q - 1, Tycho_Order, q, 12, Last_Star);
  EXPECT_EQ(back.Star, Tycho_Order[q - 1]);
}

TEST_F(Find_Star_Search, Name_And_Constellation_Lists_Hold_Only_Searchable_Stars) {
  const Search_List main = Names_List(false, 0);
  ASSERT_EQ(main.Texts.size(), static_cast<std::size_t>(Nav_Star_Count));
  EXPECT_EQ(main.Texts.front(), "Acamar");
  EXPECT_EQ(main.Map[main.Position_Of(Star_Sirius) + 1], Star_Sirius);
  EXPECT_EQ(main.Texts[main.Position_Of(Star_Sirius)], "Sirius");
  EXPECT_EQ(main.Map.size(), main.Texts.size() + 1);
  EXPECT_EQ(main.Map[0], 0);

  // Every name of a searchable star, in the names' order; a star may
  // stand more than once.
  const Search_List all = Names_List(true, Last_Star);
  EXPECT_GT(all.Texts.size(), Names_List(false, Last_Star).Texts.size());
  for (std::size_t i = 0; i < all.Texts.size(); ++i) {
    EXPECT_EQ(Find_in_AllNames(all.Texts[i], all.Map[i + 1]) > 0, true) << all.Texts[i];
  }
  EXPECT_EQ(Find_in_AllNames("Sirius", Vega), 0);
  EXPECT_EQ(Find_in_AllNames("", Star_Sirius), 0);

  // Main Stars: constellations of navigational stars only, never "Var
  // Desig Only".
  const std::int32_t cma = Star_Designations[Star_Desig_Lookup(Star_Sirius)].Constel;
  const Search_List nav_constellations = Constellation_List(0, true);
  EXPECT_GE(nav_constellations.Position_Of(cma), 0);
  EXPECT_LT(nav_constellations.Texts.size(), 88u);
  EXPECT_EQ(nav_constellations.Position_Of(Var_Desig_Only), -1);
  EXPECT_EQ(Constellation_List(Last_Star, false).Texts.size(), 88u);
  // Alphabetical by Latin name, as the constellations are numbered.
  const Search_List all_constellations = Constellation_List(Last_Star, false);
  for (std::size_t i = 1; i < all_constellations.Map.size(); ++i) EXPECT_EQ(all_constellations.Map[i], (int)i);
}

TEST_F(Find_Star_Search, Designation_Lists_Of_A_Constellation) {
  const std::int32_t cma = Star_Designations[Star_Desig_Lookup(Star_Sirius)].Constel;
  // Main Stars: Sirius is the only navigational star of Canis Major with a
  // Bayer letter, besides Adhara (epsilon).
  const Search_List bayer_nav = Bayer_List(cma, 0);
  ASSERT_GE(bayer_nav.Texts.size(), 1u);
  EXPECT_EQ(bayer_nav.Texts[0], "Alpha");
  EXPECT_EQ(bayer_nav.Map[1], Star_Sirius);
  for (std::size_t i = 1; i < bayer_nav.Map.size(); ++i) EXPECT_TRUE(Is_Searchable(bayer_nav.Map[i], 0));

  const Search_List bayer = Bayer_List(cma, Last_Star);
  EXPECT_GT(bayer.Texts.size(), bayer_nav.Texts.size());
  // A Greek letter with a superscript is spelt out with a blank: nu-1, nu-2 ...
  EXPECT_NE(std::find(bayer.Texts.begin(), bayer.Texts.end(), "Nu 2"), bayer.Texts.end());
  const Search_List flamsteed = Flamsteed_List(cma, Last_Star);
  const int nine = flamsteed.Position_Of(Star_Sirius);
  ASSERT_GE(nine, 0);
  EXPECT_EQ(flamsteed.Texts[nine], "9");  // 9 Canis Majoris

  // Variables: R Leonis in Leo's list as stored ("R" and four blanks),
  // only once the table is loaded.
  const std::int32_t leo = Constellation_Abbreviated("Leo");
  ASSERT_GT(leo, 0);
  EXPECT_TRUE(Variables_List(leo, Last_Star).Texts.empty());
  ASSERT_TRUE(Load_Variable_Stars());
  ASSERT_TRUE(Load_Catalogue_Through(Last_Star));
  ASSERT_TRUE(Load_HIP_Numbers());
  const std::int32_t r_leo = HIP_Star(48036);
  ASSERT_GT(r_leo, 0);
  const Search_List vars = Variables_List(leo, Last_Star);
  const int at = vars.Position_Of(r_leo);
  ASSERT_GE(at, 0);
  EXPECT_EQ(vars.Texts[at], "R    ");
  // Under a limit that excludes it, R Leonis (about magnitude 9 in this
  // catalogue) is left out.
  EXPECT_EQ(Variables_List(leo, Limit_Mag_6).Position_Of(r_leo), -1);
  // A constellation with only variables to offer counts when variables are shown.
  EXPECT_TRUE(Test_for_Stars_in_Constellation(leo, Last_Star, true));
}

TEST_F(Find_Star_Search, Suspected_Variables_Are_Listed_Under_Var_Desig_Only) {
  // This edition of the catalogue identifies no suspected variables (NSV),
  // so two records stand in for them: one listed, one kept out.
  const std::vector<Variable_Star> saved = Variable_Stars;
  auto record = [](std::int32_t star, const char16_t (&desig)[6], std::uint8_t constel, std::uint8_t flag) {
    Variable_Star v{};
    v.StarIdx = star;
    for (int i = 0; i < 5; ++i) v.Desig[i] = desig[i];
    v.Constel = constel;
    v.Flag = flag;
    return v;
  };
  Variable_Stars = {Variable_Star{}, record(Limit_Mag_6 - 5, u"RT   ", 46, 0),
                    record(Limit_Mag_6 - 3, u"01234", Var_Desig_Only, Variable_Flag_NSV),
                    record(Limit_Mag_6 - 2, u"05678", Var_Desig_Only, Variable_Flag_Unlisted)};
  const Search_List with = Constellation_List(Limit_Mag_6, true);
  EXPECT_EQ(with.Texts.back(), "Var Desig Only");
  EXPECT_EQ(with.Map.back(), Var_Desig_Only);
  EXPECT_EQ(Constellation_List(Limit_Mag_6, false).Position_Of(Var_Desig_Only), -1);
  EXPECT_EQ(Constellation_List(Limit_Mag_5, true).Position_Of(Var_Desig_Only), -1);  // beyond the limit
  const Search_List nsv = Variables_List(Var_Desig_Only, Limit_Mag_6);
  ASSERT_EQ(nsv.Texts.size(), 1u);
  EXPECT_EQ(nsv.Texts[0], "NSV 01234");
  EXPECT_EQ(nsv.Map[1], Limit_Mag_6 - 3);
  EXPECT_EQ(Variables_List(46, Limit_Mag_6).Texts, std::vector<std::string>{"RT   "});
  // Var Desig Only has no Bayer or Flamsteed list.
  EXPECT_TRUE(Bayer_List(Var_Desig_Only, Last_Star).Texts.empty());
  EXPECT_TRUE(Flamsteed_List(Var_Desig_Only, Last_Star).Texts.empty());
  Variable_Stars = saved;
}

TEST_F(Find_Star_Search, Detail_Texts_Of_Sirius_And_Stars_Below_The_Horizon) {
  const double day = testing_support::Test_Day;
  Star_Detail_Place place{day, Calc_Time_Primer(day).GAST, testing_support::Test_Lat, testing_support::Test_Longt,
                          0};
  Star_Detail_Options o;
  o.Hour_Angle = Hour_Angle_Choice::SHA;
  const Star_Detail_Texts t = Star_Details(Star_Sirius, place, o);
  // Almanac: S.H.A. 258° 25', Dec. S 16° 45'.1 (to a few tenths).
  EXPECT_EQ(t.Hour_Angle.substr(0, 10), "258\xC2\xB0 25'.");
  EXPECT_EQ(t.Declination, "16\xC2\xB0 45'.1 S");
  // Near its meridian passage at 4° W: altitude 90° - 50° - 16°.75.
  EXPECT_FALSE(t.Below_Horizon);
  EXPECT_EQ(t.Altitude.substr(0, 7), "  23\xC2\xB0 ");
  EXPECT_EQ(t.Azimuth.substr(0, 2), "17");
  // Proper motions (Hipparcos): -0".546 a year in R.A. times cos Dec, so
  // the R.A. itself -0".570 (-0s.038) and S.H.A. +0".570; Dec. -1".223.
  EXPECT_EQ(t.PM_RA, "0\".570");
  EXPECT_EQ(t.PM_Dec, "-1\".223");
  o.Hour_Angle = Hour_Angle_Choice::RA;
  const Star_Detail_Texts r = Star_Details(Star_Sirius, place, o);
  EXPECT_EQ(r.Hour_Angle.substr(0, 9), "  6h 46m ");
  EXPECT_NE(r.Declination.find("\""), std::string::npos);  // seconds of arc beside R.A.
  EXPECT_EQ(r.PM_RA, "-0s.038");

  // Canopus (Dec. S 52° 42') never rises at 50° N: its true altitude,
  // -12° 4x', is shown without sign and marked below the horizon, whatever
  // the altitude choice.
  for (Altitude_Choice a : {Altitude_Choice::True, Altitude_Choice::Apparent, Altitude_Choice::Observed}) {
    o.Altitude = a;
    const Star_Detail_Texts c = Star_Details(Star_Canopus, place, o);
    EXPECT_TRUE(c.Below_Horizon);
    EXPECT_EQ(c.Altitude.substr(0, 7), "  12\xC2\xB0 ");
  }
}

TEST_F(Find_Star_Search, Small_Texts) {
  EXPECT_EQ(Magnitude_Text(-1460, ' '), "-1.46  ");
  EXPECT_EQ(Magnitude_Text(2125, 'v'), "2.12 v");  // ties to even
  EXPECT_EQ(Magnitude_Text(-40, ' '), "-0.04  ");
  EXPECT_EQ(Azimuth_Text(Two_Pi - 1e-7, false), "000\xC2\xB0.0 T");
  EXPECT_EQ(Azimuth_Text(45.25 / Deg_Per_Rad, true), "045\xC2\xB0.2 M");
  EXPECT_EQ(Proper_Motion_Text(0.1234), "0\".123");
  EXPECT_EQ(Proper_Motion_Text(-10.2773), "-10\".277");
  EXPECT_EQ(Proper_Motion_Text(0.00004), "0\".000");
}

TEST_F(Find_Star_Search, Other_Names_Split_Once_When_Too_Wide) {
  const std::vector<Star_Name> saved = All_Names;
  All_Names = {Star_Name{},
               {500, "Alpha Name"},
               {500, "Bravo Name"},
               {500, "Charlie Name That Is Long"},
               {501, "Someone Else"},
               {500, "Delta Name Also Long Enough"},
               {500, "Echo"}};
  auto fits = [](const std::string& s) { return s.size() <= 60; };
  std::string line1 = "Bravo Name", line2;
  Build_Other_Names(500, "Alpha Name", line1, line2, fits);
  EXPECT_EQ(line1, "(ALPHA NAME; Charlie Name That Is Long; Delta Name Also Long Enough;");
  EXPECT_EQ(line2, "Echo)");

  line1 = "Echo";
  Build_Other_Names(500, "Echo", line1, line2, [](const std::string&) { return true; });
  EXPECT_EQ(line1, "(Alpha Name; Bravo Name; Charlie Name That Is Long; Delta Name Also Long Enough)");
  EXPECT_EQ(line2, "");
  line1 = "Someone Else";
  Build_Other_Names(501, "Someone Else", line1, line2, fits);
  EXPECT_EQ(line1, "");
  All_Names = saved;
}

}  // namespace
}  // namespace mv
