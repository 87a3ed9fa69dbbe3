// The zone local time is shown in, date by date. While the zone follows the
// computer (the settings' AutoTZ), a time shown in one of the computer's own
// offsets takes the computer's offset in force at that time, in any year,
// summer time included (core/time_zone.h answers for the computer); a zone
// set by hand (the manual offset, a ship's zone, the zone a sight file
// brought) stays as it was set. Every screen, table and plan field that
// shows local time asks here.
#pragma once

#include <cstdint>

namespace mv {

// The zone, minutes (local = UT + zone), in which the instant `ut_days`
// (UT, days since J2000.0) is shown by something that showed the instant
// `ut_before` in `bias`: the computer's offset in force then when `bias`
// is one of the computer's own about either instant, else `bias`.
std::int32_t Zone_In_Force(std::int32_t bias, double ut_days, double ut_before);

// The same for clock readings (local time as days since J2000.0): the zone
// of the reading `local_days` of something that read `local_before` in
// `bias`, that is, the offset to take from the reading for the instant it
// stands for. A reading `bias` holds (the instant it names in `bias` has
// `bias` in force) is kept in `bias`, so that a reading shown in its zone
// stands for the instant shown, the second of the hour the clocks show
// twice included; any other is read as the computer's clocks read it
// (core/time_zone.h: the first of a repeated hour, and a reading the clocks
// skip the instant as many minutes after their change).
std::int32_t Zone_In_Force_At_Reading(std::int32_t bias, double local_days, double local_before);

// The clock reading (local time, days since J2000.0) of the instant
// `ut_days` shown by something that showed `ut_before` in `bias`: the
// instant in the zone of Zone_In_Force.
double Reading_Of_Instant(std::int32_t bias, double ut_days, double ut_before);
// And back: the instant (UT, days since J2000.0) the reading `local_days`
// stands for, of something that read `local_before` in `bias`: the reading
// less the zone of Zone_In_Force_At_Reading.
double Instant_Of_Reading(std::int32_t bias, double local_days, double local_before);

// A clock reading as the clocks show the instant it stands for.
struct Reading_In_Zone {
  double local_days = 0;  // local time, days since J2000.0
  std::int32_t zone = 0;  // minutes, local = UT + zone
};
// The reading `local_days` (of something that read `local_before` in
// `bias`) as the clocks show its instant: the same reading in the zone of
// Zone_In_Force_At_Reading, except a reading the clocks skip, which is the
// instant as many minutes after the change, shown in the zone after it
// (00:30 typed where the clocks go from 00:00 to 01:00 reads 01:30, on the
// date typed). Every field where a reading is typed takes it so.
Reading_In_Zone Reading_In_Force(std::int32_t bias, double local_days, double local_before);

}  // namespace mv
