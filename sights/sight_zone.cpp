#include "sights/sight_zone.h"

#include "app/settings/local_zone.h"
#include "app/tables/current_screen.h"
#include "core/time_zone.h"

namespace mv {

// The program's zone is the one in force at the program's time (a file's
// zone is taken so as well), which is where the sights' zone is read from.
std::int32_t Sight_Zone(double ut_days) { return Zone_In_Force(TZ_Bias, ut_days, Now_JD); }

double Sight_Instant(double local_days, std::int32_t shown_zone, double shown_local) {
  return local_days - Zone_In_Force_At_Reading(shown_zone, local_days, shown_local) / 1440.0;
}

}  // namespace mv
