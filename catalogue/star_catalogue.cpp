#include "catalogue/star_catalogue.h"

#include <cstring>
#include <new>

#include "catalogue/catalogue_numbers.h"
#include "catalogue/star_apparent_place.h"

namespace mv {

std::vector<Catalogue_Star> Star_Catalogue;

std::int32_t Catalogue_Tier_Of_Level(std::int32_t level) { return (level >= 1 && level <= 3) ? level : 4; }

Catalogue_Tier Catalogue_Tier_Layout(std::int32_t tier) {
  tier = Catalogue_Tier_Of_Level(tier);
  Catalogue_Tier t;
  t.First = stardata::Tier_First[tier];
  t.Last = stardata::Tier_Last[tier];
  switch (tier) {
    case 1: t.Source = {"", 105}; break;        // the program's own table
    case 2: t.Source = {"Orlin1", 101}; break;
    case 3: t.Source = {"Orlin1", 102}; break;
    default: t.Source = {"Orlin2", 103}; break;
  }
  return t;
}

bool Load_Catalogue_Tier(std::vector<Catalogue_Star>& catalogue, const Catalogue_Tier& tier,
                         const Table_Fetcher& fetch, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error != nullptr) *error = message;
    return false;
  };
  const std::size_t count = static_cast<std::size_t>(tier.Last - tier.First + 1);
  const std::size_t expected = count * sizeof(Catalogue_Star);

  // Fetch and check the stored table before the catalogue is touched, so
  // that a missing library or a short table never leaves empty records.
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!fetch(tier.Source, bytes, why)) return fail("The star catalogue could not be extended. " + why);
  if (bytes.size() != expected) {
    return fail("The star catalogue could not be extended: the stored table " + std::to_string(tier.Source.Id) +
                (tier.Source.Library.empty() ? std::string(" of the program") : " of " + tier.Source.Library) +
                " holds " + std::to_string(bytes.size()) + " bytes where " + std::to_string(expected) +
                " were expected.");
  }

  try {
    if (tier.First == 0) {
      // The first tier starts the table afresh.
      std::vector<Catalogue_Star> fresh(count);
      std::memcpy(fresh.data(), bytes.data(), expected);
      catalogue.swap(fresh);
    } else {
      // Resizing keeps the entries below; a longer table is cut back to this
      // tier's end (loading a lower tier than the highest present drops the
      // higher ones).
      catalogue.resize(static_cast<std::size_t>(tier.Last) + 1, Catalogue_Star{});
      std::memcpy(catalogue.data() + tier.First, bytes.data(), expected);
    }
  } catch (const std::bad_alloc&) {
    return fail("There is not enough memory to extend the star catalogue.");
  }
  return true;
}

bool Load_Star_Catalogue(std::int32_t level, std::string* error) {
  const std::int32_t tier = Catalogue_Tier_Of_Level(level);
  if (!Load_Catalogue_Tier(Star_Catalogue, Catalogue_Tier_Layout(tier), Fetch_Stored_Table, error)) return false;

  if (tier == 1) {
    Install_Star_Apparent_Place();

    // The designation table moves one Flamsteed designation to another star
    // when it loads; the name flags follow it here.
    Catalogue_Star& moved_to = Star_Catalogue[stardata::Desig_Fix_Star];
    if (moved_to.NameFlag != Has_Name) moved_to.NameFlag = Has_Designation;
    Star_Catalogue[stardata::Desig_Fix_Old_Star].NameFlag = 0;
  }

  // The HD and Hipparcos reverse indexes must cover every loaded star
  // (while their numbers are not loaded there is nothing to index).
  Build_Hip_Index();
  Build_HD_Index();
  return true;
}

}  // namespace mv
