// The zone local time is shown in, date by date. A zone is kept with the
// choice that set it: a zone the program took from the computer (the
// program's own while the settings' AutoTZ is on, a fresh plan's) follows
// the computer, and while the program's zone follows it (AutoTZ) takes the
// computer's offset in force at each time, in any year, summer time
// included (core/time_zone.h answers for the computer); a zone the
// navigator typed or chose (a zone set by hand, a plan's zones set in
// Options, a ship's zone, the zone a sight file set by hand brought) stays
// exactly as it was set, whatever its offset. Every screen, table and plan
// field that shows local time asks here.
#pragma once

#include <cstdint>

#include "core/navplan.h"

namespace mv {

// A zone as it was chosen.
struct Zone_Choice {
  // Minutes, local = UT + bias: the zone as set, or for a zone that
  // follows the computer the one it was last shown in (which, of the two
  // readings of the hour the clocks show twice, says which).
  std::int32_t Bias = 0;
  // Taken from the computer, and so following it.
  bool Follows_Computer = false;
};
// A zone the navigator typed or chose.
constexpr Zone_Choice Zone_As_Set(std::int32_t bias) { return Zone_Choice{bias, false}; }
// A zone the program took from the computer, last shown in `shown`: the
// program's own zone (TZ_Bias, the zone of every time shown in the
// program's zone), which follows the computer while AutoTZ is on.
constexpr Zone_Choice Computer_Zone(std::int32_t shown) { return Zone_Choice{shown, true}; }

// Whether the zone takes the computer's offset in force at each time: it
// was taken from the computer and the program's zone follows the computer.
bool Follows_Computer(const Zone_Choice& zone);

// The zone, minutes (local = UT + zone), in which the instant `ut_days`
// (UT, days since J2000.0) is shown in `zone`: the computer's offset in
// force then where the zone follows the computer (and the computer's zone
// can be read), else the zone as set.
std::int32_t Zone_In_Force(const Zone_Choice& zone, double ut_days);
// The same for a zone as chosen elsewhere, to be the program's as chosen
// (a sight file's zone, whose settings bring their following the computer
// with them): the computer's offset in force then where the zone was taken
// from the computer, whether or not the program's zone follows it now.
std::int32_t Zone_Chosen_At(const Zone_Choice& zone, double ut_days);

// The same for clock readings (local time as days since J2000.0): the
// zone of the reading `local_days` in `zone`, that is, the offset to take
// from the reading for the instant it stands for. A reading the zone's
// last shown offset holds (the instant it names in that offset has that
// offset in force) is kept in it, so that a reading shown in its zone
// stands for the instant shown, the second of the hour the clocks show
// twice included; any other is read as the computer's clocks read it
// (core/time_zone.h: the first of a repeated hour, and a reading the
// clocks skip the instant as many minutes after their change).
std::int32_t Zone_In_Force_At_Reading(const Zone_Choice& zone, double local_days);

// The clock reading (local time, days since J2000.0) of the instant
// `ut_days` in `zone`: the instant in the zone of Zone_In_Force.
double Reading_Of_Instant(const Zone_Choice& zone, double ut_days);
// And back: the instant (UT, days since J2000.0) the reading `local_days`
// in `zone` stands for: the reading less the zone of
// Zone_In_Force_At_Reading.
double Instant_Of_Reading(const Zone_Choice& zone, double local_days);

// A clock reading as the clocks show the instant it stands for.
struct Reading_In_Zone {
  double local_days = 0;  // local time, days since J2000.0
  std::int32_t zone = 0;  // minutes, local = UT + zone
};
// The reading `local_days` in `zone` as the clocks show its instant: the
// same reading in the zone of Zone_In_Force_At_Reading, except a reading
// the clocks skip, which is the instant as many minutes after the change,
// shown in the zone after it (00:30 typed where the clocks go from 00:00
// to 01:00 reads 01:30, on the date typed). Every field where a reading is
// typed takes it so. A zone as set keeps every reading as typed.
Reading_In_Zone Reading_In_Force(const Zone_Choice& zone, double local_days);

// The voyage plan's departure and arrival zones as chosen: ETDZone and
// ETAZone, each taken from the computer where the plan records so
// (PlanFlag, core/navplan.h), else as set. A plan read from a file that
// records nothing has its zones as set.
Zone_Choice Departure_Zone(const Plan_Header& plan);
Zone_Choice Arrival_Zone(const Plan_Header& plan);

// A fresh plan's zones: the program's, `zone` minutes at its departure,
// as it was chosen: taken from the computer, and so following it, while
// the program's zone follows the computer (AutoTZ), else as set.
void Take_Program_Zones(Plan_Header& plan, std::int32_t zone);

// The plan's zones taken from the computer, kept as the plan shows them:
// while they follow the computer, the departure's becomes the computer's
// offset in force at ETD and the arrival's the one in force at ETA. Once
// they no longer follow it (the program's zone set by hand) they stay as
// last shown, each a zone the computer keeps on its date. Wherever the
// plan's times are worked out, this follows.
void Keep_Plan_Zones_As_Shown(Plan_Header& plan);

}  // namespace mv
