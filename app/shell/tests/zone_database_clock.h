// A test's computer on a zone of the system's zone database.
#pragma once

#include <cstdint>
#include <string>

#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "platform/timezone.h"

namespace mv::testing_support {

// The computer in `zone` of the system's zone database, every year and
// every change as the database has it, its zone now the one in force at
// `now_utc_msecs` (ms since 1970).
inline void Follow_Zone_Database(Fixed_Computer_Clock& clock, const std::string& zone, std::int64_t now_utc_msecs) {
  clock.Zone_Answer = Read_Time_Zone(zone, now_utc_msecs, clock.Zone);
  clock.Zone_At = [zone](double ut, TIME_ZONE_INFORMATION& z) { return Read_Time_Zone(zone, Unix_Msecs_Of_J2000(ut), z); };
  clock.Change_After = [zone](double ut, double until, ZONE_CLOCK_CHANGE& c) {
    return Read_Zone_Change(zone, Unix_Msecs_Of_J2000(ut), Unix_Msecs_Of_J2000(until), c);
  };
}

}  // namespace mv::testing_support
