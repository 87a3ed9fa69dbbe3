// The apparent place of a star: its catalogue position (J2000 mean equator
// and equinox) carried to a date by proper motion, precession, nutation in
// longitude and annual aberration, on the true equator and equinox of date.
#pragma once

#include <cstdint>

namespace mv {

// star > 0: the catalogue star of that number (its J2000 place and proper
//   motion from Star_Catalogue); returns false and leaves ra/dec untouched
//   when that star is not loaded.
// star <= 0: ra/dec on entry are a J2000 mean place; no proper motion.
// On return ra (0..2 pi) and dec are the apparent place of date, radians.
// day_number: days since J2000.0 (UT), used as the time of every term.
// The quantities that depend only on the date are kept for the last day
// number seen and recomputed when another one comes.
bool Star_Apparent_Place(std::int32_t star, double& ra, double& dec, double day_number);

// The apparent places of catalogue stars first..last (clipped to 1 ..
// Star_Catalogue_Upper_Bound()) for one day number, into ra[0..] and
// dec[0..] (radians, as Star_Apparent_Place gives them, to the bit): a
// whole table's worth at once, four stars at a time where the processor
// allows. Returns how many were written.
std::int32_t Star_Apparent_Places(std::int32_t first, std::int32_t last, double day_number, double* ra, double* dec);

// How often the date quantities have been computed since the program began
// (tests use it to see the cache at work).
std::uint64_t Star_Apparent_Place_Date_Computations();

// Makes this the core's star-place service, so that every mean place the
// core brings to a date (Pluto's) goes the same way as the stars'. Loading
// tier 1 of the catalogue installs it.
void Install_Star_Apparent_Place();
void Star_Apparent_Place_Service(std::int32_t star, double& ra, double& dec, double day_number);

}  // namespace mv
