// The system's time zone as the Windows-style record the computation core
// takes (platform/records.h): the standard offset, the summer-time offset and
// the two transition rules as month / week / weekday / hour, derived from
// the zone database's transitions in the year of the instant asked about,
// in any year. The shell answers the core's questions for the computer's
// zone with Read_System_Time_Zone and Read_System_Time_Zone_At.
#pragma once

#include <cstdint>
#include <string>

#include "platform/records.h"

namespace mv {

// The zone the system is set to, now. Answers TIME_ZONE_ID_UNKNOWN for a
// zone without summer time, TIME_ZONE_ID_STANDARD or TIME_ZONE_ID_DAYLIGHT
// for one with, and TIME_ZONE_ID_INVALID when the zone cannot be read.
std::uint32_t Read_System_Time_Zone(TIME_ZONE_INFORMATION& info);

// The zone the system is set to as it stands at an instant, given in
// milliseconds since 1970-01-01 UTC: the offsets and changes of that
// instant's year, and the answer for the instant itself, whose offset
// (-(Bias + StandardBias) or -(Bias + DaylightBias)) is the one the
// database has in force then, to the nearest minute. Before a zone's first
// standard time (the database's local mean time) the zone reads as that
// first standard time. The zone's names are left empty.
std::uint32_t Read_System_Time_Zone_At(std::int64_t utc_msecs, TIME_ZONE_INFORMATION& info);

// The same for a named zone of the database ("Europe/Berlin") at an instant
// given in milliseconds since 1970-01-01 UTC.
std::uint32_t Read_Time_Zone(const std::string& zone_id, std::int64_t utc_msecs,
                             TIME_ZONE_INFORMATION& info);

// The first change of the offset of the system's zone after the instant
// `after_utc_msecs` and no later than `until_utc_msecs` (milliseconds since
// 1970-01-01 UTC), as the zone database has it, to the second; false when
// none comes by then or the zone cannot be read. Changes of the zone's
// names alone, which leave its offset as it was, are passed over.
bool Read_System_Zone_Change(std::int64_t after_utc_msecs, std::int64_t until_utc_msecs, ZONE_CLOCK_CHANGE& change);

// The same for a named zone of the database.
bool Read_Zone_Change(const std::string& zone_id, std::int64_t after_utc_msecs, std::int64_t until_utc_msecs,
                      ZONE_CLOCK_CHANGE& change);

}  // namespace mv
