// The star limits a navigator chooses from: the last navigational star and
// the last star brighter than each magnitude of the lists (3.5, 4 .. 10),
// all taken from the generated catalogue constants. A star limit is a star
// number, so it belongs to one edition of the catalogue; files written with
// the earlier edition hold its numbers, and those are read here as the
// entry they named.
#pragma once

#include <cstdint>

#include "catalogue/catalogue_constants.h"

namespace mv {

// The entries of a star-limit list, brightest limit first: the navigational
// stars, then magnitudes 3.5, 4, 5, 6, 7, 8, 9 and 10.
inline constexpr int Star_Limit_Entry_Count = 9;
inline constexpr std::int32_t Star_Limit_Entries[Star_Limit_Entry_Count] = {
    stardata::Last_Nav_Star,       stardata::Magnitude_Limits[0], stardata::Magnitude_Limits[1],
    stardata::Magnitude_Limits[2], stardata::Magnitude_Limits[3], stardata::Magnitude_Limits[4],
    stardata::Magnitude_Limits[5], stardata::Magnitude_Limits[6], stardata::Magnitude_Limits[7]};
// Where the magnitude limits start in that list.
inline constexpr int First_Magnitude_Entry = 1;

// The same entries in the earlier edition's star numbers.
inline constexpr std::int32_t Earlier_Star_Limit_Entries[Star_Limit_Entry_Count] = {
    209, 280, 504, 1520, 4683, 14289, 42078, 120549, 328869};

// A star limit read from a settings or sight file: a limit of this edition
// stays as it is, one of the earlier edition becomes the entry it named, and
// any other number is kept (the Options dialog's list then names it in an
// entry of its own).
std::int32_t Star_Limit_From_File(std::int32_t stored);

}  // namespace mv
