// The AltAz star list: the rows each list choice gives, the circle search
// checked against an independent great-circle distance, and the display
// texts of the rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/designations.h"
#include "catalogue/star_names.h"
#include "catalogue/tests/catalogue_fixture.h"
#include "core/positions.h"

namespace mv {
namespace {

using namespace stardata;
using testing_support::Test_Day;

class AltAz_Rows : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::Fresh_Startup(); }
  void TearDown() override {
    Star_List_Option = Star_List_Main_Stars;
    Bodies_Options = Bodies_Options_Flags{};
  }
};

std::vector<std::int32_t> Prefix(std::size_t n) {
  return std::vector<std::int32_t>(Star_Sort_Order.begin(), Star_Sort_Order.begin() + static_cast<std::ptrdiff_t>(n));
}

// Great-circle distance in minutes of arc, in double precision (haversine).
double Distance_Minutes(double ra1, double dec1, double ra2, double dec2) {
  const double s = std::sin((dec2 - dec1) / 2), t = std::sin((ra2 - ra1) / 2);
  return 2 * std::asin(std::sqrt(s * s + std::cos(dec1) * std::cos(dec2) * t * t)) * ArcMin_Per_Rad;
}

TEST_F(AltAz_Rows, Navigational_List_With_And_Without_The_Body_Options) {
  ASSERT_TRUE(Stars_Calc_Table());
  ASSERT_EQ(static_cast<std::int32_t>(Star_Sort_Order.size()), 7 + Nav_Star_Count);
  EXPECT_EQ(Prefix(7), (std::vector<std::int32_t>{1, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Star_Sort_Order[7], Star_Sirius);
  EXPECT_EQ(Star_Sort_Order.back(), Last_Nav_Star);

  Bodies_Options = {VB_TRUE, VB_TRUE, VB_TRUE};
  ASSERT_TRUE(Stars_Calc_Table());
  ASSERT_EQ(static_cast<std::int32_t>(Star_Sort_Order.size()), 10 + Nav_Star_Count);
  EXPECT_EQ(Prefix(10), (std::vector<std::int32_t>{0, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Body_Block_Size(), 10);
  // The minor planets were brought up to date on the way.
  EXPECT_EQ(Star_Table[Body_Pluto].LastPrecess, Test_Day);
}

TEST_F(AltAz_Rows, Bright_Star_List) {
  Star_List_Option = Star_List_To_Mag_3_5;
  ASSERT_TRUE(Stars_Calc_Table());
  ASSERT_EQ(static_cast<std::int32_t>(Star_Sort_Order.size()), 7 + Limit_Mag_3_5 - 11);
  EXPECT_EQ(Prefix(8), (std::vector<std::int32_t>{1, 3, 4, 5, 6, 7, 8, stardata::First_Star}));
  EXPECT_EQ(Star_Sort_Order.back(), Limit_Mag_3_5);
  Bodies_Options.Minor_Planets = VB_TRUE;
  ASSERT_TRUE(Stars_Calc_Table());
  EXPECT_EQ(static_cast<std::int32_t>(Star_Sort_Order.size()), 10 + Limit_Mag_3_5 - 11);
  EXPECT_EQ(Star_Sort_Order[10], stardata::First_Star);
}

TEST_F(AltAz_Rows, Constellation_Lists_Grow_The_Catalogue_As_Far_As_Needed) {
  Star_List_Option = Star_List_Constellation;
  Constel_Filter = static_cast<std::int32_t>(std::find(Constel_Abbrevs.begin(), Constel_Abbrevs.end(), "Ori") -
                                             Constel_Abbrevs.begin());
  ASSERT_TRUE(Stars_Calc_Table());
  for (std::int32_t s : {Star_Betelgeuse, 18 /* Rigel, beta Orionis */}) {
    EXPECT_NE(std::find(Star_Sort_Order.begin(), Star_Sort_Order.end(), s), Star_Sort_Order.end()) << s;
  }
  for (std::int32_t s : Star_Sort_Order) EXPECT_EQ(Star_Designations[Star_Desig_Lookup(s)].Constel, Constel_Filter);

  // The constellation holding the faintest designated star: every tier
  // needed is loaded, and the table grows to it.
  const Star_Designation& faintest = Star_Designations.back();
  Constel_Filter = faintest.Constel;
  ASSERT_TRUE(Stars_Calc_Table());
  EXPECT_GE(Star_Catalogue_Upper_Bound(), faintest.StarIdx);
  EXPECT_GE(Star_Table_Upper_Bound(), faintest.StarIdx);
  EXPECT_EQ(Star_Sort_Order.back(), faintest.StarIdx);
  Stars_Format_Table();
  EXPECT_FALSE(Star_Table[faintest.StarIdx].sRA.empty());

  // No constellation: the empty list.
  Constel_Filter = 0;
  ASSERT_TRUE(Stars_Calc_Table());
  EXPECT_TRUE(Star_Sort_Order_Empty());
  Stars_Format_Table();  // computes row 0 and does no harm
}

TEST_F(AltAz_Rows, A_Tier_That_Cannot_Load_Leaves_Only_Rows_The_Catalogue_Holds) {
  Star_List_Option = Star_List_Constellation;
  Constel_Filter = Star_Designations.back().Constel;
  Set_Data_Library_Folder("/nonexistent-folder");
  std::string error;
  EXPECT_FALSE(Stars_Calc_Table(&error));
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Star_Catalogue_Upper_Bound(), Tier1_Last);
  ASSERT_FALSE(Star_Sort_Order_Empty());
  for (std::int32_t r : Star_Sort_Order) EXPECT_LE(r, Tier1_Last);
  Stars_Format_Table();
  for (std::int32_t r : Star_Sort_Order) EXPECT_FALSE(Star_Table[r].sRA.empty()) << r;
}

TEST_F(AltAz_Rows, Circle_Across_Zero_Hours) {
  Star_List_Option = Star_List_By_SHA_Dec;
  Star_Filter_Value_1 = static_cast<float>(29.0 / Deg_Per_Rad);
  Star_Filter_Value_2 = 0.0F;  // SHA 360°: right ascension 0h
  Radius_Filter = 600;
  Mag_Filter = Limit_Mag_6;
  ASSERT_TRUE(Stars_Calc_Table());
  ASSERT_GE(Star_Table_Upper_Bound(), Limit_Mag_6);
  bool east = false, west = false;
  for (std::int32_t r : Star_Sort_Order) {
    const Star_Data& d = Star_Table[r];
    EXPECT_LT(Distance_Minutes(d.RA, d.Dec, 0.0, Star_Filter_Value_1), 600.01) << r;
    east |= d.RA < 1.0;
    west |= d.RA > Two_Pi - 1.0;
  }
  EXPECT_TRUE(east && west);
  const std::int32_t alpheratz = testing_support::Nav_Star_Number("Alpheratz");
  ASSERT_NE(alpheratz, 0);
  EXPECT_NE(std::find(Star_Sort_Order.begin(), Star_Sort_Order.end(), alpheratz), Star_Sort_Order.end());
  // Nothing within the circle is left out.
  for (std::int32_t r = stardata::First_Star; r <= Limit_Mag_6; ++r) {
    const Star_Data& d = Star_Table[r];
    if (Distance_Minutes(d.RA, d.Dec, 0.0, Star_Filter_Value_1) < 599.99) {
      ASSERT_NE(std::find(Star_Sort_Order.begin(), Star_Sort_Order.end(), r), Star_Sort_Order.end()) << r;
    }
  }
}

TEST_F(AltAz_Rows, Circle_At_The_Pole_At_A_Star_And_Around_Nothing) {
  Star_List_Option = Star_List_By_Alt_Az;
  Star_Filter_Value_1 = static_cast<float>(90.0 / Deg_Per_Rad);
  Star_Filter_Value_2 = 1.0F;
  Radius_Filter = 120;
  Mag_Filter = Limit_Mag_5;
  ASSERT_TRUE(Stars_Calc_Table());
  EXPECT_NE(std::find(Star_Sort_Order.begin(), Star_Sort_Order.end(), Star_Polaris), Star_Sort_Order.end());
  for (std::int32_t r : Star_Sort_Order) EXPECT_GT(Star_Table[r].Dec, (88.0 - 0.01) / Deg_Per_Rad);

  // Centred exactly on Vega: Vega is at distance 0 and listed.
  const Star_Data& vega = Star_Table[14];
  Star_Filter_Value_1 = static_cast<float>(vega.Dec);
  Star_Filter_Value_2 = static_cast<float>(Two_Pi - vega.RA);
  Radius_Filter = 10;
  ASSERT_TRUE(Stars_Calc_Table());
  EXPECT_NE(std::find(Star_Sort_Order.begin(), Star_Sort_Order.end(), 14), Star_Sort_Order.end());

  // A small circle in an empty part of the sky among the brightest stars.
  Star_Filter_Value_1 = static_cast<float>(-5.0 / Deg_Per_Rad);
  Star_Filter_Value_2 = static_cast<float>(200.0 / Deg_Per_Rad);
  Mag_Filter = Limit_Mag_3_5;
  ASSERT_TRUE(Stars_Calc_Table());
  EXPECT_TRUE(Star_Sort_Order_Empty());
}

TEST(AltAz_Texts, Formats) {
  EXPECT_EQ(Format_Percent(0.874F), "87%");
  EXPECT_EQ(Format_Percent(1.0F), "100%");
  EXPECT_EQ(Format_Magnitude(0.03F), "0.0");
  EXPECT_EQ(Format_Magnitude(-0.04F), "0.0");
  EXPECT_EQ(Format_Magnitude(-2.46F), "-2.5");
  EXPECT_EQ(Format_Magnitude(11.25F), "11.2");  // ties to even
  EXPECT_EQ(Format_Arc_Minutes_Text(-0.6), "-0'.6");
  EXPECT_EQ(Format_Arc_Minutes_Text(16.3), "16'.3");
  EXPECT_EQ(Format_Azimuth_True(7.0 / Deg_Per_Rad), "007\u00b0.0 T");
  EXPECT_EQ(Format_Azimuth_True(359.96 / Deg_Per_Rad), "360\u00b0.0 T");
  EXPECT_EQ(Format_Azimuth_True(180.04 / Deg_Per_Rad), "180\u00b0.0 T");
}

TEST_F(AltAz_Rows, Row_Texts) {
  ASSERT_TRUE(Stars_Calc_Table());
  Stars_Format_Table();
  // The Sun's row shows a blank for its magnitude, the Moon's the lit fraction.
  EXPECT_EQ(Star_Table[1].sMag, " ");
  const std::string& moon = Star_Table[3].sMag;
  EXPECT_EQ(moon.substr(moon.size() - 2), "% ");
  // At 0h UT at 50° N 4° W the Sun is below the horizon: no altitude,
  // azimuth or correction, but its hour angle and declination.
  EXPECT_EQ(Star_Table[1].sAlt, "-");
  EXPECT_EQ(Star_Table[1].sAz, "-");
  EXPECT_EQ(Star_Table[1].sTC, "-");
  EXPECT_EQ(Star_Table[1].sDec.substr(Star_Table[1].sDec.size() - 2), " S");
  EXPECT_FALSE(Star_Table[1].sGHA.empty());
  // A star: magnitude, a blank and its variable flag; no semi-diameter.
  const Star_Data& sirius = Star_Table[Star_Sirius];
  EXPECT_EQ(sirius.sMag, "-1.1   ");  // blank, the flag (a blank), a blank for the minus
  EXPECT_EQ(sirius.sSD, "");
  EXPECT_EQ(Star_Table[Star_Betelgeuse].sMag, Format_Magnitude(Star_Table[Star_Betelgeuse].Mag) + " v");
  // Polaris is up: its azimuth is near north and its correction is the refraction.
  EXPECT_EQ(Star_Table[Star_Polaris].sTC, "-0'.8");
  const std::string& az = Star_Table[Star_Polaris].sAz;
  EXPECT_TRUE(az.rfind("00", 0) == 0 || az.rfind("35", 0) == 0) << az;

  // A planet row with chosen numbers (fresh, so nothing is recomputed).
  Star_Data& jupiter = Star_Table[Body_Jupiter];
  jupiter.Mag = -2.46F;
  jupiter.SD = static_cast<float>(8.4 / ArcSec_Per_Rad);
  jupiter.ObsAlt = static_cast<float>(10.0 / Deg_Per_Rad);
  jupiter.TAlt = static_cast<float>(jupiter.ObsAlt - 12.0 / ArcMin_Per_Rad);
  jupiter.sMag.clear();
  jupiter.sAlt.clear();
  Star_Data& pluto = Star_Table[Body_Pluto];
  pluto.Mag = 14.4F;
  pluto.sMag.clear();
  Star_Sort_Order = {Body_Jupiter, Body_Pluto};
  pluto.LastPrecess = pluto.LastAltCalc = Test_Day;
  Stars_Format_Table();
  EXPECT_EQ(jupiter.sMag, "-2.5   ");
  EXPECT_EQ(jupiter.sSD, "8\".4  ");
  EXPECT_EQ(jupiter.sTC, "-12'.0  ");
  EXPECT_EQ(pluto.sMag, "14.4    ");
  jupiter.TAlt = static_cast<float>(jupiter.ObsAlt + 0.5 / ArcMin_Per_Rad);
  jupiter.SD = static_cast<float>(20.0 / ArcSec_Per_Rad);
  jupiter.sAlt.clear();
  Stars_Format_Table();
  EXPECT_EQ(jupiter.sTC, " 0'.5");
  EXPECT_EQ(jupiter.sSD, "20\".0");
}

}  // namespace
}  // namespace mv
