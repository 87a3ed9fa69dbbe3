#include "sights/sight_zone.h"

#include "app/tables/current_screen.h"

namespace mv {

// The program's zone is the one in force at the program's time (a file's
// zone is taken so as well), which is where the sights' zone is read from.
std::int32_t Sight_Zone(double ut_days) { return Program_Zone_At(ut_days); }

}  // namespace mv
