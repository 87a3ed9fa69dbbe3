// HD, Hipparcos and Tycho-2 numbers of catalogue stars against the
// published identifications (SIMBAD / the catalogues themselves): Sirius
// HD 48915, HIP 32349, TYC 5949-2777-1; Vega HD 172167, HIP 91262,
// TYC 3105-2070-1; Polaris HD 8890, HIP 11767, TYC 4628-237-1; Arcturus
// HIP 69673; Barnard's Star HIP 87937.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "catalogue/catalogue_numbers.h"
#include "catalogue/tests/catalogue_fixture.h"

namespace mv {
namespace {

using namespace stardata;

class Catalogue_Numbers : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::Fresh_Startup(); }
};

TEST_F(Catalogue_Numbers, Each_Kind_Loads_On_Its_Own) {
  std::string error;
  ASSERT_TRUE(Load_HD_Numbers(&error)) << error;
  EXPECT_FALSE(HIP_Numbers_Loaded());
  EXPECT_FALSE(Tycho_Numbers_Loaded());
  ASSERT_TRUE(Load_HIP_Numbers(&error)) << error;
  EXPECT_FALSE(Tycho_Numbers_Loaded());
  ASSERT_TRUE(Load_Tycho_Numbers(&error)) << error;

  struct Known { std::int32_t star, hd, hip, tyc1, tyc2, tyc3; };
  for (const Known& k : {Known{Star_Sirius, 48915, 32349, 5949, 2777, 1}, Known{14, 172167, 91262, 3105, 2070, 1},
                         Known{Star_Polaris, 8890, 11767, 4628, 237, 1}}) {
    EXPECT_EQ(HD_Numbers[k.star], k.hd);
    EXPECT_EQ(HIP_Numbers[k.star], k.hip);
    EXPECT_EQ(HD_Star(k.hd), k.star);
    EXPECT_EQ(HIP_Star(k.hip), k.star);
    EXPECT_EQ(Tycho_Numbers[k.star].TYC1, k.tyc1);
    EXPECT_EQ(Tycho_Numbers[k.star].TYC2, k.tyc2);
    EXPECT_EQ(Tycho_Numbers[k.star].TYC3, k.tyc3);
    EXPECT_EQ(Tycho_Star(k.tyc1, k.tyc2, k.tyc3), k.star);
  }
  // Number 0 is never indexed; numbers beyond the indexes find nothing.
  EXPECT_EQ(HD_Index[0], 0);
  EXPECT_EQ(HD_Star(0), 0);
  EXPECT_EQ(HIP_Star(HIP_Index_Last + 1), 0);
  EXPECT_EQ(HD_Star(-7), 0);
  EXPECT_EQ(Tycho_Star(5949, 2777, 2), 0);
  EXPECT_EQ(Tycho_Star(0, 0, 0), 0);
  // The Tycho order: nothing in places 0..11, then the smallest identifier first.
  for (std::int32_t p = 0; p < First_Star; ++p) EXPECT_EQ(Tycho_Order[p], 0);
  for (std::int32_t p = First_Star + 1; p <= Last_Star; p += 997) {
    const auto& a = Tycho_Numbers[Tycho_Order[p - 1]];
    const auto& b = Tycho_Numbers[Tycho_Order[p]];
    ASSERT_LT(std::make_tuple(a.TYC1, a.TYC2, a.TYC3), std::make_tuple(b.TYC1, b.TYC2, b.TYC3)) << p;
  }
}

TEST_F(Catalogue_Numbers, Indexes_Follow_The_Loaded_Tiers) {
  std::string error;
  ASSERT_TRUE(Load_HIP_Numbers(&error)) << error;
  // Only tier 1: no star beyond it is found. Barnard's Star (V 9.5) is in the faintest tier.
  for (std::int32_t h = 1; h < static_cast<std::int32_t>(HIP_Index.size()); ++h) {
    ASSERT_LE(HIP_Index[h], Tier1_Last);
  }
  EXPECT_EQ(HIP_Star(87937), 0);
  ASSERT_TRUE(Load_Catalogue_Through(Last_Star, &error)) << error;
  EXPECT_EQ(HIP_Star(87937), Star_Barnards);
  // Loading the HD numbers afterwards covers every tier at once.
  ASSERT_TRUE(Load_HD_Numbers(&error)) << error;
  EXPECT_EQ(HD_Star(HD_Numbers[Tier4_Last - 5]) != 0, HD_Numbers[Tier4_Last - 5] != 0);
  // Cutting the catalogue back to tier 1 takes the faint stars out again.
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
  EXPECT_EQ(HIP_Star(87937), 0);
}

TEST_F(Catalogue_Numbers, A_Shared_Number_Belongs_To_The_Brightest) {
  std::string error;
  ASSERT_TRUE(Load_Catalogue_Through(Last_Star, &error)) << error;
  ASSERT_TRUE(Load_HIP_Numbers(&error)) << error;
  ASSERT_TRUE(Load_HD_Numbers(&error)) << error;
  // Mizar A (HD 116656) and Mizar B, 14" apart, share HIP 65378.
  int mizar_entries = 0;
  for (std::int32_t s = First_Star; s <= Last_Star; ++s) mizar_entries += HIP_Numbers[s] == 65378;
  EXPECT_EQ(mizar_entries, 2);
  EXPECT_EQ(HIP_Star(65378), HD_Star(116656));
  for (std::int32_t s = First_Star; s <= Last_Star; ++s) {
    for (auto [numbers, find] : {std::pair{&HIP_Numbers, &HIP_Star}, std::pair{&HD_Numbers, &HD_Star}}) {
      const std::int32_t n = (*numbers)[s];
      if (n == 0) continue;
      const std::int32_t c = find(n);
      ASSERT_NE(c, 0) << s;
      ASSERT_TRUE(Star_Catalogue[c].Mag < Star_Catalogue[s].Mag ||
                  (Star_Catalogue[c].Mag == Star_Catalogue[s].Mag && c <= s))
          << "number " << n << " star " << s << " index " << c;
    }
  }
}

TEST(Catalogue_Numbers_Failure, A_Missing_Library_Leaves_The_Tables_Alone) {
  Initialise_Catalogue_Numbers();
  Set_Data_Library_Folder("/nonexistent-folder");
  std::string error;
  EXPECT_FALSE(Load_HD_Numbers(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(HD_Numbers_Loaded());
  EXPECT_FALSE(Load_Tycho_Numbers(&error));
  EXPECT_FALSE(Tycho_Numbers_Loaded());
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
}

}  // namespace
}  // namespace mv
