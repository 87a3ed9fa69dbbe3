// The zone the sights show their times in, and the instant a time typed
// into them stands for. The sights are shown in the program's zone, the one
// the navigator set or the one a sight file brought; where that zone is
// the computer's own and the zone follows the computer, each instant is
// shown in the computer's zone in force at it, summer time included
// (app/settings/local_zone.h), so that on the day the clocks change a sight
// reads as the clocks read when it was taken, and a time typed is worked
// for the instant the clocks meant.
#pragma once

#include <cstdint>

namespace mv {

// The zone, minutes (local = UT + zone), the sights show the instant
// `ut_days` (UT, days since J2000.0) in: the program's (Program_Zone_At).
// A reading typed into a sight's date field stands for the instant
// Instant_Of_Reading gives in the zone the field showed.
std::int32_t Sight_Zone(double ut_days);

}  // namespace mv
