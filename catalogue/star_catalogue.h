// The star catalogue: one table of star records sorted from the brightest to
// the faintest, entries 0..11 left empty for the solar-system bodies. It is
// stored in four magnitude tiers (tier 1 in the program, tiers 2..4 in the
// data libraries) and grows tier by tier as windows ask for fainter stars.
// Tier ends and magnitude limits come from catalogue/catalogue_constants.h,
// which the star-data generator writes.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_constants.h"
#include "catalogue/data_tables.h"

namespace mv {

// One star, in the stored layout (20 bytes, little-endian).
struct Catalogue_Star {
  float RA;       // right ascension, radians, mean equator and equinox J2000.0, epoch J2000.0
  float Dec;      // declination, radians, same frame
  float PmRA;     // rate of RA itself (not times cos Dec), radians per Julian year
  float PmDec;    // rate of Dec, radians per Julian year
  std::int16_t Mag;        // visual magnitude x 1000
  std::uint8_t VarFlag;    // ' ' not variable; anything else: has a variable-star record
  std::uint8_t NameFlag;   // 'N' proper name, 'D' designation only, 0 neither
};
static_assert(sizeof(Catalogue_Star) == stardata::Star_Record_Bytes, "stored star record is 20 bytes");
static_assert(std::endian::native == std::endian::little, "stored tables are little-endian");

inline constexpr std::uint8_t Not_Variable = ' ';
inline constexpr std::uint8_t Has_Name = 'N';
inline constexpr std::uint8_t Has_Designation = 'D';

// The catalogue, indexed by star number; empty until tier 1 is loaded, and
// then 0..Star_Catalogue_Upper_Bound().
extern std::vector<Catalogue_Star> Star_Catalogue;

// The last index present (a tier end), or -1 before tier 1 is loaded.
inline std::int32_t Star_Catalogue_Upper_Bound() { return static_cast<std::int32_t>(Star_Catalogue.size()) - 1; }

// The tier a load level stands for: 1, 2 or 3 as given, any other value 4.
std::int32_t Catalogue_Tier_Of_Level(std::int32_t level);

// Where one tier is stored and which entries it fills.
struct Catalogue_Tier {
  std::int32_t First = 0;  // first entry the stored table fills
  std::int32_t Last = 0;   // last entry, the table's upper bound once loaded
  Stored_Table Source;
};
Catalogue_Tier Catalogue_Tier_Layout(std::int32_t tier);

// Loads the tier of `level` (see Catalogue_Tier_Of_Level). Tier 1 starts the
// table afresh; a higher tier sets the upper bound to its last entry,
// keeping the entries below (a longer table is cut back, a shorter one
// extended) and filling the tier's entries with its stored records.
// The stored table is fetched and its size checked first: when it cannot be
// had or has the wrong size the table is left exactly as it was, false is
// returned and `error` (when given) says why, for the caller to show.
bool Load_Star_Catalogue(std::int32_t level, std::string* error = nullptr);

// The same for any table and layout (tests use small synthetic tiers).
using Table_Fetcher = std::function<bool(const Stored_Table&, std::vector<std::uint8_t>&, std::string&)>;
bool Load_Catalogue_Tier(std::vector<Catalogue_Star>& catalogue, const Catalogue_Tier& tier,
                         const Table_Fetcher& fetch, std::string* error);

}  // namespace mv
