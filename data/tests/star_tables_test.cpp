// Validates the committed star tables in data/tables/ against the invariants
// the loaders rely on, and spot-checks them against published facts.
//
// Reference values (positions, motions, catalogue numbers) are those of the
// Hipparcos catalogue (ESA SP-1200, 1997), the Henry Draper catalogue and
// Tycho-2 as SIMBAD lists them; world-map coast points are from ordinary
// atlases. None of them comes from the generator.

#include "catalogue/catalogue_constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace sd = mv::stardata;

// The stored record layouts, as the loaders copy them.
struct Star_Record {
    float RA, Dec, PmRA, PmDec;
    std::int16_t Mag;
    std::uint8_t VarFlag, NameFlag;
};
struct Desig_Record {
    std::int32_t StarIdx;
    std::uint8_t Constel, BayerSlot, FlamSlot;
    char Letter, Superscript, Spare;
    std::uint8_t Flamsteed, IsGreek;
};
struct Variable_Record {
    std::int32_t StarIdx;
    std::int16_t Num;
    char16_t Desig[5];
    std::uint8_t Constel, Flag;
    std::uint8_t Pad[2];
};
static_assert(sizeof(Star_Record) == 20);
static_assert(sizeof(Desig_Record) == 12);
static_assert(sizeof(Variable_Record) == 20);

constexpr double Rad_Per_Deg = 3.14159265358979323846 / 180.0;
constexpr double Mas_Per_Rad = 206264.806247096 * 1000.0;

std::vector<std::uint8_t> Read_File(const std::string& name) {
    std::ifstream in(std::string(MARIVANE_TABLES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
std::vector<T> Read_Records(const std::string& name) {
    const auto bytes = Read_File(name);
    EXPECT_EQ(bytes.size() % sizeof(T), 0u) << name;
    std::vector<T> out(bytes.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

// Splits a ";"-separated text as the loaders do (a leading ";" gives an empty field 0).
std::vector<std::string> Split_Names(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> fields(1);
    for (std::uint8_t c : text) {
        if (c == ';') fields.emplace_back();
        else fields.back().push_back(static_cast<char>(c));
    }
    return fields;
}

std::string Lower(std::string s) {
    for (auto& c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u < 128) c = static_cast<char>(std::tolower(u));
    }
    return s;
}

struct Tables {
    std::vector<Star_Record> stars;
    std::vector<std::int16_t> tycho;  // three per entry
    std::vector<std::int32_t> tycho_order, hd, hip;
    std::vector<Desig_Record> desig;
    std::vector<Variable_Record> vars;
    std::vector<std::string> main_names, all_names;
    std::vector<std::int32_t> main_stars, all_stars;
    std::vector<std::int32_t> guides, nav_list;
    std::vector<std::uint8_t> counts;

    Tables() {
        for (int t = 1; t <= 4; ++t) {
            auto tier = Read_Records<Star_Record>("tier" + std::to_string(t) + "_stars.bin");
            stars.insert(stars.end(), tier.begin(), tier.end());
        }
        tycho = Read_Records<std::int16_t>("tycho_numbers.bin");
        tycho_order = Read_Records<std::int32_t>("tycho_order.bin");
        hd = Read_Records<std::int32_t>("hd_numbers.bin");
        hip = Read_Records<std::int32_t>("hip_numbers.bin");
        desig = Read_Records<Desig_Record>("designations.bin");
        vars = Read_Records<Variable_Record>("variable_stars.bin");
        main_names = Split_Names(Read_File("main_names.txt"));
        all_names = Split_Names(Read_File("all_names.txt"));
        main_stars = Read_Records<std::int32_t>("main_names_stars.bin");
        all_stars = Read_Records<std::int32_t>("all_names_stars.bin");
        guides = Read_Records<std::int32_t>("constel_guides.bin");
        nav_list = Read_Records<std::int32_t>("nav_star_list.bin");
        counts = Read_File("constel_counts.bin");
    }

    std::tuple<int, int, int> Tyc(int s) const { return {tycho[3 * s], tycho[3 * s + 1], tycho[3 * s + 2]}; }

    int Star_Of_Hip(std::int32_t n) const {
        for (std::size_t s = 0; s < hip.size(); ++s)
            if (hip[s] == n) return static_cast<int>(s);
        return 0;
    }
    const Desig_Record* Desig_Of(int s) const {
        for (const auto& r : desig)
            if (r.StarIdx == s) return &r;
        return nullptr;
    }
    std::string Main_Name(int s) const {
        for (std::size_t k = 0; k < main_stars.size(); ++k)
            if (main_stars[k] == s) return main_names[k + 1];
        return {};
    }
    std::vector<std::string> All_Names_Of(int s) const {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < all_stars.size(); ++k)
            if (all_stars[k] == s) out.push_back(all_names[k + 1]);
        return out;
    }
};

const Tables& T() {
    static const Tables t;
    return t;
}

TEST(StarTables, TierSizesMatchTheConstants) {
    const auto& t = T();
    for (int tier = 1; tier <= 4; ++tier) {
        EXPECT_EQ(Read_File("tier" + std::to_string(tier) + "_stars.bin").size(), std::size_t(sd::Tier_Bytes[tier]));
        EXPECT_EQ(sd::Tier_Bytes[tier], (sd::Tier_Last[tier] - sd::Tier_First[tier] + 1) * 20);
    }
    EXPECT_EQ(Read_File("tycho_numbers.bin").size(), std::size_t(sd::Tycho_Numbers_Bytes));
    for (const char* name : {"tycho_order.bin", "hd_numbers.bin", "hip_numbers.bin"})
        EXPECT_EQ(Read_File(name).size(), std::size_t(sd::Number_Table_Bytes)) << name;
    EXPECT_EQ(Read_File("designations.bin").size(), std::size_t(sd::Designation_Bytes));
    EXPECT_EQ(Read_File("variable_stars.bin").size(), std::size_t(sd::Variable_Bytes));
    EXPECT_EQ(Read_File("constel_guides.bin").size(), std::size_t(sd::Guide_Bytes));
    EXPECT_EQ(Read_File("constel_abbrevs.txt").size(), std::size_t(sd::Constel_Abbrevs_Bytes));
    EXPECT_EQ(Read_File("constel_names.txt").size(), std::size_t(sd::Constel_Names_Bytes));
    EXPECT_EQ(Read_File("constel_name_widths.bin").size(), 89u * 4u);
    EXPECT_EQ(Read_File("nav_star_list.bin").size(), std::size_t(sd::Nav_Star_List_Count) * 4);
    ASSERT_EQ(t.stars.size(), std::size_t(sd::Catalogue_Entries));
    EXPECT_EQ(sd::Tier4_Last, sd::Last_Star);
    EXPECT_EQ(t.tycho.size(), 3 * t.stars.size());
    EXPECT_EQ(t.tycho_order.size(), t.stars.size());
    EXPECT_EQ(t.hd.size(), t.stars.size());
    EXPECT_EQ(t.hip.size(), t.stars.size());
}

TEST(StarTables, BodyEntriesAreEmpty) {
    const auto& t = T();
    for (int s = 0; s < sd::First_Star; ++s) {
        const auto& r = t.stars[s];
        EXPECT_EQ(r.RA, 0.0f);
        EXPECT_EQ(r.Dec, 0.0f);
        EXPECT_EQ(r.PmRA, 0.0f);
        EXPECT_EQ(r.PmDec, 0.0f);
        EXPECT_EQ(r.Mag, 0);
        EXPECT_EQ(r.VarFlag, 0);
        EXPECT_EQ(r.NameFlag, 0);
        EXPECT_EQ(t.Tyc(s), std::make_tuple(0, 0, 0));
        EXPECT_EQ(t.tycho_order[s], 0);
        EXPECT_EQ(t.hd[s], 0);
        EXPECT_EQ(t.hip[s], 0);
    }
}

TEST(StarTables, MagnitudesAscendAndTiersAreContiguous) {
    const auto& t = T();
    for (int s = sd::First_Star + 1; s <= sd::Last_Star; ++s)
        ASSERT_LE(t.stars[s - 1].Mag, t.stars[s].Mag) << "star " << s;
    // Each tier holds exactly the stars of its magnitude band.
    const int band_end[5] = {0, 6999, 7999, 8999, 9999};
    for (int tier = 1; tier <= 4; ++tier) {
        EXPECT_LE(t.stars[sd::Tier_Last[tier]].Mag, band_end[tier]);
        if (tier < 4) {
            EXPECT_GT(t.stars[sd::Tier_Last[tier] + 1].Mag, band_end[tier]);
        }
        if (tier > 1) {
            EXPECT_GT(t.stars[sd::Tier_First[tier]].Mag, band_end[tier - 1]);
        }
    }
    // Each limit is the last star brighter than its magnitude.
    const int limit_mag[8] = {3500, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    for (int k = 0; k < 8; ++k) {
        const int last = sd::Magnitude_Limits[k];
        EXPECT_LT(t.stars[last].Mag, limit_mag[k]) << k;
        if (last < sd::Last_Star) {
            EXPECT_GE(t.stars[last + 1].Mag, limit_mag[k]) << k;
        }
    }
    EXPECT_EQ(sd::Magnitude_Limits[4], sd::Tier1_Last);
    EXPECT_EQ(sd::Magnitude_Limits[7], sd::Tier4_Last);
    for (int s = sd::First_Star; s <= sd::Last_Star; ++s) {
        const auto& r = t.stars[s];
        ASSERT_TRUE(r.RA >= 0.0f && r.RA < 6.2832f && std::fabs(r.Dec) <= 1.5708f) << s;
        ASSERT_TRUE(std::isfinite(r.PmRA) && std::isfinite(r.PmDec)) << s;
    }
}

TEST(StarTables, TychoNumbersAreUniqueAndTheOrderIsConsistent) {
    const auto& t = T();
    std::vector<bool> seen(t.stars.size(), false);
    for (int p = sd::First_Star; p <= sd::Last_Star; ++p) {
        const int s = t.tycho_order[p];
        ASSERT_TRUE(s >= sd::First_Star && s <= sd::Last_Star && !seen[s]) << "place " << p;
        seen[s] = true;
        if (p > sd::First_Star) {
            ASSERT_LT(t.Tyc(t.tycho_order[p - 1]), t.Tyc(s)) << "place " << p;
        }
        const auto [a, b, c] = t.Tyc(s);
        ASSERT_TRUE(a >= 1 && a <= 9537 && b >= 1 && b <= 12121 && c >= 1 && c <= 4) << s;
    }
}

TEST(StarTables, CatalogueNumbersStayInRange) {
    const auto& t = T();
    std::set<std::int32_t> hd_seen;
    int hd_count = 0, hip_count = 0;
    for (int s = sd::First_Star; s <= sd::Last_Star; ++s) {
        ASSERT_TRUE(t.hd[s] >= 0 && t.hd[s] <= sd::HD_Index_Last) << s;
        ASSERT_TRUE(t.hip[s] >= 0 && t.hip[s] <= sd::HIP_Index_Last) << s;
        if (t.hd[s]) {
            ++hd_count;
            ASSERT_TRUE(hd_seen.insert(t.hd[s]).second) << "HD " << t.hd[s] << " repeated";
        }
        if (t.hip[s]) ++hip_count;
    }
    EXPECT_EQ(hd_count, sd::HD_Star_Count);
    EXPECT_EQ(hip_count, sd::HIP_Star_Count);
}

TEST(StarTables, NamesAreSortedEncodableAndMatchTheFlags) {
    const auto& t = T();
    ASSERT_EQ(t.main_names.size(), std::size_t(sd::Main_Name_Count + 1));
    ASSERT_EQ(t.main_stars.size(), std::size_t(sd::Main_Name_Count));
    ASSERT_EQ(t.all_names.size(), std::size_t(sd::All_Name_Count + 1));
    ASSERT_EQ(t.all_stars.size(), std::size_t(sd::All_Name_Count));
    EXPECT_EQ(Read_File("main_names.txt").size(), std::size_t(sd::Main_Names_Text_Bytes));
    EXPECT_EQ(Read_File("all_names.txt").size(), std::size_t(sd::All_Names_Text_Bytes));
    for (const auto* list : {&t.main_names, &t.all_names}) {
        for (std::size_t k = 1; k < list->size(); ++k) {
            const auto& n = (*list)[k];
            ASSERT_FALSE(n.empty()) << k;
            for (char ch : n) {
                const auto c = static_cast<unsigned char>(ch);
                // Windows-1252 leaves these five bytes undefined; controls never belong in a name.
                ASSERT_TRUE(c >= 0x20 && c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 &&
                            c != 0x9D)
                    << n;
            }
            if (k > 1) {
                ASSERT_LE(Lower((*list)[k - 1]), Lower(n)) << n;
            }
        }
    }
    std::set<int> named;
    int overflow = 0;
    for (int s : t.main_stars) {
        ASSERT_TRUE(s >= sd::First_Star && s <= sd::Last_Star) << s;
        ASSERT_TRUE(named.insert(s).second) << "star " << s << " has two main names";
        if (s > sd::Name_Index_Last) ++overflow;
    }
    EXPECT_EQ(overflow, sd::Name_Overflow_Count);
    for (int s : sd::Unlabelled_Stars) EXPECT_EQ(named.count(s), 1u) << s;
    for (int s : t.all_stars) ASSERT_TRUE(s >= sd::First_Star && s <= sd::Last_Star) << s;
    // Every main name is among all names of its star.
    for (std::size_t k = 0; k < t.main_stars.size(); ++k) {
        bool found = false;
        for (std::size_t j = 0; j < t.all_stars.size() && !found; ++j)
            found = t.all_stars[j] == t.main_stars[k] && t.all_names[j + 1] == t.main_names[k + 1];
        ASSERT_TRUE(found) << t.main_names[k + 1];
    }
    std::map<int, const Desig_Record*> by_star;
    for (const auto& r : t.desig) by_star[r.StarIdx] = &r;
    for (int s = sd::First_Star; s <= sd::Last_Star; ++s) {
        const auto flag = t.stars[s].NameFlag;
        const auto it = by_star.find(s);
        const bool designated =
            it != by_star.end() && (it->second->Letter != ' ' || it->second->Flamsteed != 0);
        const int expected = named.count(s) ? 'N' : designated ? 'D' : 0;
        ASSERT_EQ(flag, expected) << s;
    }
}

TEST(StarTables, DesignationsAreSortedAndConsistentWithTheCounts) {
    const auto& t = T();
    ASSERT_EQ(t.desig.size(), std::size_t(sd::Designation_Count));
    ASSERT_EQ(t.counts.size(), 89u * 3u);
    const std::string greek = "abgdezhqiklmnxoprstufcyw";
    std::map<int, std::set<int>> bayer_slots, flam_slots;
    int overflow = 0;
    for (std::size_t k = 0; k < t.desig.size(); ++k) {
        const auto& r = t.desig[k];
        if (k > 0) {
            ASSERT_LT(t.desig[k - 1].StarIdx, r.StarIdx);
        }
        ASSERT_TRUE(r.StarIdx >= sd::First_Star && r.StarIdx <= sd::Last_Star);
        ASSERT_TRUE(r.Constel >= 1 && r.Constel <= 88);
        ASSERT_TRUE(r.Superscript == ' ' || (r.Superscript >= '1' && r.Superscript <= '9'));
        ASSERT_EQ(r.Spare, ' ');
        ASSERT_LE(r.Flamsteed, 140);
        if (r.IsGreek) {
            ASSERT_NE(greek.find(r.Letter), std::string::npos) << r.Letter;
        } else {
            ASSERT_TRUE(r.Letter == ' ' || std::isalpha(static_cast<unsigned char>(r.Letter)));
        }
        ASSERT_EQ(r.BayerSlot != 0, r.Letter != ' ');
        ASSERT_EQ(r.FlamSlot != 0, r.Flamsteed != 0);
        if (r.BayerSlot) {
            ASSERT_TRUE(bayer_slots[r.Constel].insert(r.BayerSlot).second);
        }
        if (r.FlamSlot) {
            ASSERT_TRUE(flam_slots[r.Constel].insert(r.FlamSlot).second);
        }
        if (r.StarIdx >= sd::Desig_Index_Last) ++overflow;
    }
    EXPECT_EQ(overflow, sd::Desig_Overflow_Count);
    for (int c = 1; c <= 88; ++c) {
        const int s = t.counts[3 * c], b = t.counts[3 * c + 1], f = t.counts[3 * c + 2];
        EXPECT_EQ(s, b + f) << c;
        EXPECT_EQ(std::size_t(b), bayer_slots[c].size()) << c;
        EXPECT_EQ(std::size_t(f), flam_slots[c].size()) << c;
        if (b) {
            EXPECT_EQ(*bayer_slots[c].rbegin(), b) << c;  // slots 1..b, no gaps
        }
        if (f) {
            EXPECT_EQ(*flam_slots[c].rbegin(), f) << c;
        }
    }
}

TEST(StarTables, ConstellationNamesInIauOrder) {
    const auto abbrevs = Split_Names(Read_File("constel_abbrevs.txt"));
    const auto names = Split_Names(Read_File("constel_names.txt"));
    ASSERT_EQ(abbrevs.size(), 89u);
    ASSERT_EQ(names.size(), 89u);
    EXPECT_EQ(abbrevs[0], " ");
    EXPECT_EQ(names[0], " ");
    // The IAU list numbered alphabetically by Latin name.
    EXPECT_EQ(abbrevs[1], "And");
    EXPECT_EQ(abbrevs[8], "Aur");
    EXPECT_EQ(abbrevs[26], "CrA");
    EXPECT_EQ(abbrevs[77], "Sex");
    EXPECT_EQ(abbrevs[88], "Vul");
    EXPECT_EQ(names[9], "Bo\xF6tes");  // Windows-1252
    EXPECT_EQ(names[26], "Corona Australis");
    EXPECT_EQ(names[60], "Orion");
    const auto widths = Read_Records<std::int32_t>("constel_name_widths.bin");
    ASSERT_EQ(widths.size(), 89u);
    EXPECT_EQ(widths[0], 0);
    for (int c = 1; c <= 88; ++c) EXPECT_GT(widths[c], 0) << c;
    EXPECT_GT(widths[81], widths[6]);  // "Triangulum Australe" is wider than "Ara"
}

TEST(StarTables, VariableFlagsMatchTheVariableRecords) {
    const auto& t = T();
    ASSERT_EQ(t.vars.size(), std::size_t(sd::Variable_Record_Count));
    std::set<int> variable;
    for (std::size_t k = 0; k < t.vars.size(); ++k) {
        const auto& r = t.vars[k];
        if (k > 0) {
            ASSERT_LE(t.vars[k - 1].Constel, r.Constel);
        }
        ASSERT_TRUE(r.StarIdx >= sd::First_Star && r.StarIdx <= sd::Last_Star);
        ASSERT_TRUE(r.Constel >= 1 && r.Constel <= 89);
        ASSERT_TRUE(r.Flag == 0 || r.Flag == 2 || r.Flag == 3 || r.Flag == 'N');
        variable.insert(r.StarIdx);
    }
    EXPECT_EQ(variable.size(), std::size_t(sd::Variable_Star_Count));
    for (int s = sd::First_Star; s <= sd::Last_Star; ++s)
        ASSERT_EQ(t.stars[s].VarFlag != ' ', variable.count(s) == 1) << s;
}

TEST(StarTables, GuideStarsAreInTierOne) {
    const auto& t = T();
    ASSERT_EQ(t.guides.size(), std::size_t(2 * sd::Guide_Segment_Count));
    for (int s : t.guides) ASSERT_TRUE(s >= sd::First_Star && s <= sd::Tier1_Last) << s;
    for (const auto& seg : sd::Guide_Extra_Segments)
        for (int s : seg) EXPECT_TRUE(s >= sd::First_Star && s <= sd::Tier1_Last) << s;
    // The segments the atlas rewrites join alpha and upsilon-1, upsilon-1 and lambda Hydrae.
    auto seg = [&](int k) { return std::minmax(t.guides[2 * k], t.guides[2 * k + 1]); };
    EXPECT_EQ(seg(sd::Guide_Patch_Segment_1), std::minmax(sd::Star_Alpha_Hya, sd::Star_Upsilon1_Hya));
    EXPECT_EQ(seg(sd::Guide_Patch_Segment_2), std::minmax(sd::Star_Upsilon1_Hya, sd::Star_Lambda_Hya));
}

TEST(StarTables, NavigationalStars) {
    const auto& t = T();
    ASSERT_EQ(t.nav_list.size(), std::size_t(sd::Nav_Star_List_Count));
    const std::int32_t bodies[7] = {0, 2, 4, 5, 6, 7, 8};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(t.nav_list[k], bodies[k]);
    std::vector<int> from_names;
    int short_forms = 0;
    for (const auto& n : sd::Nav_Star_Names) {
        from_names.push_back(n.Star);
        EXPECT_LE(n.Star, sd::Last_Nav_Star);
        EXPECT_EQ(t.stars[n.Star].NameFlag, 'N') << n.Name;
        if (t.Main_Name(n.Star) != n.Name) ++short_forms;
    }
    EXPECT_EQ(short_forms, 2);  // "Kaus Aust." and "Zuben'ubi"
    std::sort(from_names.begin(), from_names.end());
    EXPECT_EQ(std::vector<int>(t.nav_list.begin() + 7, t.nav_list.end()), from_names);
    EXPECT_EQ(from_names.back(), sd::Last_Nav_Star);
    EXPECT_EQ(t.nav_list[sd::Nav_List_Entry_Polaris], sd::Star_Polaris);
    EXPECT_EQ(t.Main_Name(sd::Star_Acamar), "Acamar");
    EXPECT_EQ(sd::Last_Nav_Star, sd::Star_Acamar);
}

TEST(StarTables, SiriusAsPublished) {
    const auto& t = T();
    const int s = sd::Star_Sirius;
    EXPECT_EQ(s, 12);
    const auto& r = t.stars[s];
    EXPECT_EQ(r.Mag, -1088);                    // Tycho-2 VT
    EXPECT_EQ(t.hip[s], 32349);
    EXPECT_EQ(t.hd[s], 48915);
    EXPECT_EQ(t.Tyc(s), std::make_tuple(5949, 2777, 1));
    EXPECT_EQ(t.Main_Name(s), "Sirius");
    // Hipparcos: RA 101.28715533 deg, Dec -16.71611586 deg (ICRS, J2000),
    // mu_alpha* -546.01 mas/yr, mu_delta -1223.08 mas/yr.
    EXPECT_NEAR(r.RA / Rad_Per_Deg, 101.28715533, 1.0 / 3600.0);
    EXPECT_NEAR(r.Dec / Rad_Per_Deg, -16.71611586, 1.0 / 3600.0);
    EXPECT_NEAR(r.PmRA * Mas_Per_Rad * std::cos(r.Dec), -546.01, 5.0);
    EXPECT_NEAR(r.PmDec * Mas_Per_Rad, -1223.08, 5.0);
    const auto* d = t.Desig_Of(s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Constel, 14);                  // Canis Major
    EXPECT_EQ(d->Letter, 'a');                  // alpha
    EXPECT_EQ(d->IsGreek, 1);
    EXPECT_EQ(d->Flamsteed, 9);                 // 9 CMa
}

TEST(StarTables, NamedStarsCarryTheirNumbers) {
    const auto& t = T();
    struct Case {
        int star;
        const char* name;
        std::int32_t hip, hd;
    };
    // Hipparcos and Henry Draper numbers as SIMBAD lists them.
    const Case cases[] = {
        {sd::Star_Polaris, "Polaris", 11767, 8890},
        {sd::Star_Canopus, "Canopus", 30438, 45348},
        {sd::Star_Acamar, "Acamar", 13847, 18622},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.Main_Name(c.star), c.name);
        EXPECT_EQ(t.hip[c.star], c.hip) << c.name;
        EXPECT_EQ(t.hd[c.star], c.hd) << c.name;
        EXPECT_EQ(t.Star_Of_Hip(c.hip), c.star) << c.name;
    }
    const auto polaris = t.All_Names_Of(sd::Star_Polaris);
    EXPECT_GT(polaris.size(), 1u);
    EXPECT_NE(std::find(polaris.begin(), polaris.end(), "Cynosura"), polaris.end());
}

TEST(StarTables, BrightStarsWithoutTychoMotionTakeTheHipparcosOne) {
    // Tycho-2 gives no motion for a few hundred of the brightest stars; the
    // Hipparcos motion must be there or their places drift by arc seconds a
    // decade. Hipparcos (ESA 1997): Polaris mu_alpha* +44.22, mu_delta -11.74
    // mas/yr; Vega +201.02, +287.46 mas/yr.
    const auto& t = T();
    struct Case { std::int32_t hip; double pma, pmd; };
    for (const Case c : {Case{11767, 44.22, -11.74}, Case{91262, 201.02, 287.46}}) {
        const int s = t.Star_Of_Hip(c.hip);
        ASSERT_GT(s, 0) << c.hip;
        const auto& r = t.stars[s];
        EXPECT_NEAR(r.PmRA * Mas_Per_Rad * std::cos(r.Dec), c.pma, 3.0) << c.hip;
        EXPECT_NEAR(r.PmDec * Mas_Per_Rad, c.pmd, 3.0) << c.hip;
    }
}

TEST(StarTables, BarnardsStarIsFaintAndFast) {
    const auto& t = T();
    const int s = sd::Star_Barnards;
    EXPECT_GT(s, sd::Tier3_Last);               // tier 4: V = 9.5
    EXPECT_LE(s, sd::Tier4_Last);
    EXPECT_EQ(t.hip[s], 87937);
    EXPECT_EQ(t.Main_Name(s), "Barnard's Star");
    // Hipparcos: mu_alpha* -797.84 mas/yr, mu_delta +10326.93 mas/yr. Tycho-2's
    // motion is a mean over a century of plates, and the star's perspective
    // acceleration (+1.2 mas/yr per year) makes it about 0.5 % smaller.
    const auto& r = t.stars[s];
    EXPECT_NEAR(r.PmDec * Mas_Per_Rad, 10326.93, 100.0);
    EXPECT_NEAR(r.PmRA * Mas_Per_Rad * std::cos(r.Dec), -797.84, 10.0);
}

TEST(StarTables, BetelgeuseIsAVariableAlphaOrionis) {
    const auto& t = T();
    const int s = sd::Star_Betelgeuse;
    EXPECT_EQ(t.hip[s], 27989);
    EXPECT_NE(t.stars[s].VarFlag, ' ');
    const auto* d = t.Desig_Of(s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Constel, 60);                  // Orion
    EXPECT_EQ(d->Letter, 'a');
    EXPECT_EQ(d->Flamsteed, 58);                // 58 Ori
    bool found = false;
    for (const auto& v : t.vars)
        if (v.StarIdx == s) {
            found = true;
            EXPECT_EQ(v.Constel, 60);
        }
    EXPECT_TRUE(found);
}

// Entries of a catalogue number (Hipparcos or HD), in catalogue order.
std::vector<int> Stars_Of(const std::vector<std::int32_t>& numbers, std::int32_t n) {
    std::vector<int> out;
    for (std::size_t s = 0; s < numbers.size(); ++s)
        if (numbers[s] == n) out.push_back(static_cast<int>(s));
    return out;
}

// Angular distance of two places, arc seconds.
double Separation_Arcsec(double ra1, double dec1, double ra2, double dec2) {
    const double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    const double x = std::cos(dec2) * std::sin(ra1 - ra2);
    const double y = std::cos(dec1) * std::sin(dec2) - std::sin(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::atan2(std::hypot(x, y), c) / Rad_Per_Deg * 3600.0;
}

TEST(StarTables, EachPlaceInTierOneHoldsOneEntry) {
    // The same star from two sources, or the components of a pair no eye or
    // sextant splits, are one entry: no two tier-1 entries closer than 1".
    const auto& t = T();
    struct Place { double ra, dec; int star; };
    std::vector<Place> places;
    for (int s = sd::First_Star; s <= sd::Tier1_Last; ++s)
        places.push_back({t.stars[s].RA, t.stars[s].Dec, s});
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.dec < b.dec; });
    const double one_arcsec = Rad_Per_Deg / 3600.0;
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size() && places[j].dec - places[i].dec < one_arcsec; ++j)
            EXPECT_GE(Separation_Arcsec(places[i].ra, places[i].dec, places[j].ra, places[j].dec), 1.0)
                << places[i].star << " " << places[j].star;
    // Arcturus is one entry: Hipparcos' suspected companion 0.25" away is gone.
    EXPECT_EQ(Stars_Of(t.hip, 69673).size(), 1u);
}

TEST(StarTables, FastStarsAreWhereTheirPublishedMotionPutsThem) {
    // Positions (ICRS, epoch and equinox J2000) and proper motions as
    // published: the Hipparcos new reduction (van Leeuwen 2007, A&A 474, 653)
    // as SIMBAD gave them; 61 Cyg A and B and eps Ind from Gaia DR3 (2023).
    // Nine of the ten fastest stars of the catalogue, and Rigil Kent, the
    // fastest navigational star.
    struct Case {
        const char* star;
        std::int32_t hip;
        double ra_h, ra_m, ra_s;
        int dec_sign;
        double dec_d, dec_m, dec_s;
        double pma, pmd;  // mu_alpha*, mu_delta, mas a year
    };
    const Case cases[] = {
        {"Barnard's Star", 87937, 17, 57, 48.49803, +1, 4, 41, 36.2072, -798.71, 10337.77},
        {"Kapteyn's Star", 24186, 5, 11, 40.58112, -1, 45, 1, 6.2899, 6505.08, -5730.84},
        {"Groombridge 1830", 57939, 11, 52, 58.7691, +1, 37, 43, 7.239, 4003.69, -5813.00},
        {"Lacaille 9352", 114046, 23, 5, 52.03604, -1, 35, 51, 11.0475, 6768.20, 1327.52},
        {"Gliese 1", 439, 0, 5, 24.4279, -1, 37, 21, 26.503, 5633.95, -2336.69},
        {"61 Cygni A", 104214, 21, 6, 53.9396, +1, 38, 44, 57.902, 4164.209, 3249.614},
        {"61 Cygni B", 104217, 21, 6, 55.2638, +1, 38, 44, 31.359, 4105.976, 3155.942},
        {"Lalande 21185", 54035, 11, 3, 20.19400, +1, 35, 58, 11.5682, -580.27, -4765.85},
        {"eps Indi", 108870, 22, 3, 21.65363, -1, 56, 47, 9.5228, 3966.661, -2536.192},
        {"Rigil Kent", 71683, 14, 39, 36.49400, -1, 60, 50, 2.3737, -3679.25, 473.67},
    };
    const auto& t = T();
    // The ten fastest entries of the catalogue by their stored motion.
    std::vector<std::pair<double, int>> speed;
    for (int s = sd::First_Star; s <= sd::Last_Star; ++s) {
        const auto& r = t.stars[s];
        speed.emplace_back(-std::hypot(r.PmRA * std::cos(r.Dec), r.PmDec), s);
    }
    std::partial_sort(speed.begin(), speed.begin() + 10, speed.end());
    std::set<std::int32_t> fastest;
    for (int k = 0; k < 10; ++k) fastest.insert(t.hip[speed[k].second]);
    const double years = 26.0;  // 2026.0
    for (const auto& c : cases) {
        const auto stars = Stars_Of(t.hip, c.hip);
        ASSERT_FALSE(stars.empty()) << c.star;
        const auto& r = t.stars[stars.front()];
        if (c.hip != 71683) {
            EXPECT_EQ(fastest.count(c.hip), 1u) << c.star;
        }
        const double dec0 = c.dec_sign * (c.dec_d + c.dec_m / 60 + c.dec_s / 3600) * Rad_Per_Deg;
        const double ra0 = (c.ra_h + c.ra_m / 60 + c.ra_s / 3600) * 15 * Rad_Per_Deg;
        const double dec_ref = dec0 + c.pmd / Mas_Per_Rad * years;
        const double ra_ref = ra0 + c.pma / Mas_Per_Rad / std::cos(dec0) * years;
        const double ra = double(r.RA) + double(r.PmRA) * years;
        const double dec = double(r.Dec) + double(r.PmDec) * years;
        EXPECT_LT(Separation_Arcsec(ra, dec, ra_ref, dec_ref), 2.0) << c.star;
    }
}

TEST(StarTables, NamesAndNumbersOfStarsWithKnownTraps) {
    // HD numbers as the Henry Draper catalogue and SIMBAD give them.
    const auto& t = T();
    struct Named { const char* name; std::int32_t hd; };
    const Named named[] = {
        {"Alcor", 116842},      // 80 UMa, not Mizar beside it
        {"Mizar", 116656},      // zeta-1 UMa (Mizar A)
        {"Acrux", 108248},      // alpha-1 Cru, 4" from alpha-2
        {"Rigil Kent", 128620}, // alpha Cen A, not B
        {"Albireo", 183912},    // beta-1 Cyg
        {"Polaris", 8890},
    };
    for (const auto& c : named) {
        std::set<std::int32_t> hds;
        for (std::size_t k = 0; k < t.all_stars.size(); ++k)
            if (t.all_names[k + 1] == c.name) hds.insert(t.hd[t.all_stars[k]]);
        EXPECT_EQ(hds, std::set<std::int32_t>{c.hd}) << c.name;
        const auto stars = Stars_Of(t.hd, c.hd);
        ASSERT_EQ(stars.size(), 1u) << c.name;
        EXPECT_EQ(t.Main_Name(stars.front()), c.name);
    }
    // The Trapezium: each Hipparcos star carries its own HD number.
    struct Numbers { const char* star; std::int32_t hip, hd; };
    const Numbers numbers[] = {
        {"theta-1 Ori A", 26220, 37020}, {"theta-1 Ori C", 26221, 37022}, {"theta-1 Ori D", 26224, 37023},
        {"alpha-2 Cru", 60718, 108248},  {"alpha Cen B", 71681, 128621},  {"beta-2 Cyg", 95951, 183914},
        {"xi Cep", 108917, 209790},
    };
    for (const auto& c : numbers) {
        const auto stars = Stars_Of(t.hip, c.hip);
        ASSERT_FALSE(stars.empty()) << c.star;
        EXPECT_EQ(t.hd[stars.front()], c.hd) << c.star;
    }
    EXPECT_EQ(t.hd[Stars_Of(t.hd, 108249).front()], 108249);  // alpha-2 Cru has its own entry
    // theta-1 Ori B (TYC 4774-954-1) shares HIP 26220 but none of its neighbours' HD numbers.
    for (int s : Stars_Of(t.hip, 26220)) {
        if (t.Tyc(s) == std::make_tuple(4774, 954, 1)) {
            EXPECT_EQ(t.hd[s], 0);
        }
    }
    // Names of other objects go to no star.
    for (const char* other : {"Becklin's Star", "Trapezium"})
        EXPECT_EQ(std::count(t.all_names.begin(), t.all_names.end(), other), 0) << other;
}

TEST(StarTables, EachNameBelongsToOneStar) {
    // A name held by several stars says which: "Al Sharasif I" and "II".
    const auto& t = T();
    std::map<std::string, std::set<int>> holders;
    for (std::size_t k = 0; k < t.all_stars.size(); ++k) {
        ASSERT_TRUE(holders[t.all_names[k + 1]].insert(t.all_stars[k]).second) << t.all_names[k + 1] << " twice";
    }
    for (const auto& [name, stars] : holders) EXPECT_EQ(stars.size(), 1u) << name;
    for (const char* name : {"Alcor", "Alaraph", "Al Sharasif I", "Al Sharasif II", "Al Thalimain I"})
        EXPECT_EQ(holders.count(name), 1u) << name;
}

TEST(StarTables, DesignationsKeepTheirSuperscripts) {
    // psi-2 Ori (HIP 25473) is listed as psi and as psi-2; psi-1 is HIP 25302.
    const auto& t = T();
    for (auto [hip, sup] : {std::pair{25473, '2'}, std::pair{25302, '1'}}) {
        const auto* d = t.Desig_Of(t.Star_Of_Hip(hip));
        ASSERT_NE(d, nullptr) << hip;
        EXPECT_EQ(d->Letter, 'y') << hip;
        EXPECT_EQ(d->Superscript, sup) << hip;
        EXPECT_EQ(d->Constel, 60) << hip;  // Orion
    }
}

// ---------------------------------------------------------------- world map

struct Map {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    std::uint32_t offset = 0;
    int stride = 0;
    bool Dark(int x, int y) const {  // top-down row y
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const auto* row = bytes.data() + offset + std::size_t(height - 1 - y) * stride;
        return (row[x >> 3] & (0x80 >> (x & 7))) == 0;  // palette 0 is black
    }
    bool Dark_Near(int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (Dark(x + dx, y + dy)) return true;
        return false;
    }
};

Map Load_Map() {
    Map m;
    m.bytes = Read_File("world_map.bmp");
    auto u32 = [&](std::size_t o) { std::uint32_t v; std::memcpy(&v, &m.bytes[o], 4); return v; };
    auto i32 = [&](std::size_t o) { std::int32_t v; std::memcpy(&v, &m.bytes[o], 4); return v; };
    auto u16 = [&](std::size_t o) { std::uint16_t v; std::memcpy(&v, &m.bytes[o], 2); return v; };
    EXPECT_EQ(m.bytes[0], 'B');
    EXPECT_EQ(m.bytes[1], 'M');
    m.offset = u32(10);
    m.width = i32(18);
    m.height = i32(22);
    EXPECT_EQ(u16(28), 1);                      // bits per pixel
    EXPECT_EQ(i32(38), 3780);                   // pixels per metre
    EXPECT_EQ(i32(42), 3780);
    // Palette: entry 0 black, entry 1 white.
    EXPECT_EQ(u32(54), 0x000000u);
    EXPECT_EQ(u32(58), 0xFFFFFFu);
    m.stride = ((m.width + 31) / 32) * 4;
    EXPECT_EQ(m.bytes.size(), m.offset + std::size_t(m.stride) * m.height);
    return m;
}

// Mercator meridional parts on the WGS-84 ellipsoid, minutes of arc
// (Bowditch, American Practical Navigator, Table 6).
double Meridional_Parts(double lat_deg) {
    const double e = std::sqrt(0.00669437999014);
    const double s = std::sin(lat_deg * Rad_Per_Deg);
    return (10800.0 / 3.14159265358979323846) * (std::atanh(s) - e * std::atanh(e * s));
}
int Map_Col(double lon) { return int(std::lround(lon * 3.9388888 + 665)); }
int Map_Row(double lat) { return int(std::lround(510 - Meridional_Parts(lat) / 15.2412405)); }

TEST(WorldMap, CoastsLieWhereTheProjectionPutsThem) {
    const Map m = Load_Map();
    ASSERT_EQ(m.width, 1418);
    ASSERT_EQ(m.height, 970);
    // The projection's own fixed points: 45 deg N on row 312, 60 deg N on 214.
    EXPECT_EQ(Map_Row(0.0), 510);
    EXPECT_EQ(Map_Row(45.0), 312);
    EXPECT_EQ(Map_Row(60.0), 214);
    struct Coast {
        const char* where;
        double lon, lat;
    };
    const Coast coasts[] = {
        {"Greenwich meridian at the English Channel (Peacehaven)", 0.0, 50.79},
        {"Greenwich meridian at the Gulf of Guinea (Tema)", 0.0, 5.63},
        {"equator at the coast of Gabon", 9.35, 0.0},
        {"equator at the coast of Ecuador", -80.07, 0.0},
        {"Cape of Good Hope", 18.47, -34.36},
        {"Cape Horn", -67.27, -55.98},
    };
    for (const auto& c : coasts) EXPECT_TRUE(m.Dark_Near(Map_Col(c.lon), Map_Row(c.lat), 2)) << c.where;
    // Open sea stays blank: the Gulf of Guinea at 0 deg, 0 deg and the South Pacific.
    EXPECT_FALSE(m.Dark_Near(665, 510, 5));
    EXPECT_FALSE(m.Dark_Near(Map_Col(-140.0), Map_Row(-40.0), 5));
}

}  // namespace
