// Growing and cutting back the star catalogue tier by tier: first with a
// small synthetic catalogue whose tables a test serves (so every failure
// can be staged), then with the real tables through the data libraries.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "catalogue/star_catalogue.h"

namespace mv {
namespace {

// A synthetic catalogue of four tiers: 0..9 (tier 1, entries 0..2 empty),
// 10..14, 15..24, 25..31. Star n has RA n/100 and magnitude 1000 n, so
// every record says which entry it is.
Catalogue_Tier Synthetic_Tier(std::int32_t tier) {
  static const std::int32_t first[] = {0, 0, 10, 15, 25};
  static const std::int32_t last[] = {0, 9, 14, 24, 31};
  static const char* library[] = {"", "", "Test1", "Test1", "Test2"};
  return Catalogue_Tier{first[tier], last[tier], Stored_Table{library[tier], 100 + tier}};
}

std::vector<std::uint8_t> Synthetic_Table(std::int32_t tier) {
  Catalogue_Tier t = Synthetic_Tier(tier);
  std::vector<std::uint8_t> bytes;
  for (std::int32_t n = t.First; n <= t.Last; ++n) {
    Catalogue_Star s{};
    if (n >= 3) {
      s.RA = static_cast<float>(n) / 100;
      s.Mag = static_cast<std::int16_t>(1000 * n);
      s.VarFlag = Not_Variable;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(&s);
    bytes.insert(bytes.end(), p, p + sizeof s);
  }
  return bytes;
}

// Serves the synthetic tables, with the failures a test asks for.
struct Synthetic_Source {
  std::map<std::int32_t, std::vector<std::uint8_t>> tables;  // by table id
  Synthetic_Source() {
    for (std::int32_t tier = 1; tier <= 4; ++tier) tables[100 + tier] = Synthetic_Table(tier);
  }
  Table_Fetcher Fetcher() {
    return [this](const Stored_Table& t, std::vector<std::uint8_t>& bytes, std::string& error) {
      auto it = tables.find(t.Id);
      if (it == tables.end()) {
        error = "The library " + t.Library + ".so was not found.";
        bytes.clear();
        return false;
      }
      bytes = it->second;
      return true;
    };
  }
};

bool Load(std::vector<Catalogue_Star>& cat, Synthetic_Source& src, std::int32_t tier, std::string* error = nullptr) {
  return Load_Catalogue_Tier(cat, Synthetic_Tier(tier), src.Fetcher(), error);
}

bool Same(const std::vector<Catalogue_Star>& a, const std::vector<Catalogue_Star>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Catalogue_Star)) == 0;
}

TEST(Catalogue_Tiers, Grow_Cut_Back_And_Regrow) {
  Synthetic_Source src;
  std::vector<Catalogue_Star> cat;
  for (std::int32_t tier = 1; tier <= 4; ++tier) ASSERT_TRUE(Load(cat, src, tier));
  ASSERT_EQ(cat.size(), 32u);
  for (std::int32_t n = 3; n <= 31; ++n) EXPECT_EQ(cat[n].Mag, 1000 * n) << n;
  const std::vector<Catalogue_Star> all = cat;

  // Loading tier 2 with all tiers present cuts the table back to tier 2's end.
  ASSERT_TRUE(Load(cat, src, 2));
  ASSERT_EQ(cat.size(), 15u);
  EXPECT_EQ(cat[14].Mag, 14000);
  // Tiers 3 and 4 again restore the very same table.
  ASSERT_TRUE(Load(cat, src, 3));
  ASSERT_TRUE(Load(cat, src, 4));
  EXPECT_TRUE(Same(cat, all));

  // Tier 1 afterwards leaves tier 1 only.
  ASSERT_TRUE(Load(cat, src, 1));
  ASSERT_EQ(cat.size(), 10u);
  EXPECT_TRUE(std::memcmp(cat.data(), all.data(), 10 * sizeof(Catalogue_Star)) == 0);
}

// A tier whose table cannot be had, or is short or long, leaves the
// catalogue exactly as it was (no zero records are left behind) and says why.
TEST(Catalogue_Tiers, Failed_Or_Wrong_Sized_Table_Leaves_Catalogue_As_It_Was) {
  Synthetic_Source src;
  std::vector<Catalogue_Star> cat;
  ASSERT_TRUE(Load(cat, src, 1));
  ASSERT_TRUE(Load(cat, src, 2));
  const std::vector<Catalogue_Star> before = cat;

  struct Case {
    const char* what;
    std::int32_t tier;
    int size_change;  // bytes added to (or, negative, taken from) the stored table; 0 = table missing
  } cases[] = {{"missing tier 3", 3, 0}, {"tier 3 one byte short", 3, -1}, {"tier 4 a record long", 4, 20},
               {"tier 1 a record short", 1, -20}, {"tier 2 empty", 2, -100}};
  for (const Case& c : cases) {
    Synthetic_Source broken;
    auto& table = broken.tables[100 + c.tier];
    if (c.size_change == 0) broken.tables.erase(100 + c.tier);
    else table.resize(static_cast<std::size_t>(static_cast<int>(table.size()) + c.size_change), 0);
    std::string error;
    EXPECT_FALSE(Load(cat, broken, c.tier, &error)) << c.what;
    EXPECT_TRUE(Same(cat, before)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    if (c.size_change != 0) {
      EXPECT_NE(error.find("bytes where"), std::string::npos) << error;
    }
  }
}

TEST(Catalogue_Tiers, Any_Level_But_One_To_Three_Is_Tier_Four) {
  EXPECT_EQ(Catalogue_Tier_Of_Level(1), 1);
  EXPECT_EQ(Catalogue_Tier_Of_Level(2), 2);
  EXPECT_EQ(Catalogue_Tier_Of_Level(3), 3);
  for (std::int32_t level : {0, 4, 5, -1, 1000}) EXPECT_EQ(Catalogue_Tier_Of_Level(level), 4) << level;
}

// ---- The real tables, through the program's own table and the libraries.

class Real_Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { Set_Data_Library_Folder(MV_LIBRARY_FOLDER); }
  void TearDown() override { Set_Data_Library_Folder(""); }
};

TEST_F(Real_Catalogue, Tiers_Load_To_Their_Ends_And_Cut_Back) {
  using namespace stardata;
  std::string error;
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
  EXPECT_EQ(Star_Catalogue_Upper_Bound(), Tier1_Last);
  for (std::int32_t level : {2, 3, 0}) ASSERT_TRUE(Load_Star_Catalogue(level, &error)) << error;
  ASSERT_EQ(Star_Catalogue_Upper_Bound(), Tier4_Last);
  const std::vector<Catalogue_Star> all = Star_Catalogue;

  // Entries 0..11 are empty; Sirius leads; magnitudes never decrease, and
  // each tier holds one magnitude band.
  for (std::int32_t n = 0; n < First_Star; ++n) {
    EXPECT_EQ(all[n].RA, 0.0f);
    EXPECT_EQ(all[n].Dec, 0.0f);
    EXPECT_EQ(all[n].Mag, 0);
  }
  EXPECT_EQ(all[Star_Sirius].Mag, -1088);
  for (std::int32_t n = First_Star + 1; n <= Tier4_Last; ++n) ASSERT_LE(all[n - 1].Mag, all[n].Mag) << n;
  EXPECT_LT(all[Tier1_Last].Mag, 7000);
  EXPECT_GE(all[Tier1_Last + 1].Mag, 7000);
  EXPECT_LT(all[Tier2_Last].Mag, 8000);
  EXPECT_GE(all[Tier2_Last + 1].Mag, 8000);
  EXPECT_LT(all[Tier3_Last].Mag, 9000);
  EXPECT_GE(all[Tier3_Last + 1].Mag, 9000);
  EXPECT_LT(all[Tier4_Last].Mag, 10000);

  // Tier 2 with all present cuts back to its end; 3 and 4 restore the table.
  ASSERT_TRUE(Load_Star_Catalogue(2, &error)) << error;
  EXPECT_EQ(Star_Catalogue_Upper_Bound(), Tier2_Last);
  ASSERT_TRUE(Load_Star_Catalogue(3, &error)) << error;
  ASSERT_TRUE(Load_Star_Catalogue(4, &error)) << error;
  EXPECT_TRUE(Same(Star_Catalogue, all));

  // Tier 1 afterwards leaves tier 1 only, with the moved designation's flag.
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
  EXPECT_EQ(Star_Catalogue_Upper_Bound(), Tier1_Last);
  EXPECT_NE(Star_Catalogue[Desig_Fix_Star].NameFlag, 0);
}

TEST_F(Real_Catalogue, Missing_Library_File_Fails_With_A_Clear_Message) {
  std::string error;
  ASSERT_TRUE(Load_Star_Catalogue(1, &error)) << error;
  const std::vector<Catalogue_Star> before = Star_Catalogue;

  Set_Data_Library_Folder(::testing::TempDir());  // a folder without the data libraries
  EXPECT_FALSE(Load_Star_Catalogue(2, &error));
  EXPECT_NE(error.find("Orlin1.so"), std::string::npos) << error;
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
  EXPECT_TRUE(Same(Star_Catalogue, before));
  EXPECT_FALSE(Load_Star_Catalogue(4, &error));
  EXPECT_NE(error.find("Orlin2.so"), std::string::npos) << error;
  EXPECT_TRUE(Same(Star_Catalogue, before));
}

TEST_F(Real_Catalogue, Identifier_A_Library_Does_Not_Hold_Gives_No_Bytes) {
  std::vector<std::uint8_t> bytes{1, 2, 3};
  std::string error;
  EXPECT_FALSE(Fetch_Stored_Table({"Orlin2", 101}, bytes, error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(error.find("holds no table 101 of Orlin2"), std::string::npos) << error;
  EXPECT_FALSE(Fetch_Stored_Table({"", 999}, bytes, error));
  EXPECT_EQ(error, "The program holds no stored table 999.");
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace mv
