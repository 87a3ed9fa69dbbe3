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
// `ut_days` (UT, days since J2000.0) in.
std::int32_t Sight_Zone(double ut_days);

// The instant (UT, days since J2000.0) of the clock reading `local_days`
// (local time as days since J2000.0) typed into a sight's date field that
// showed the reading `shown_local` in the zone `shown_zone` (minutes): the
// reading in the zone in force at it.
double Sight_Instant(double local_days, std::int32_t shown_zone, double shown_local);

}  // namespace mv
