#include "app/settings/local_zone.h"

#include <algorithm>

#include "app/settings/user_data.h"
#include "core/time_zone.h"

namespace mv {

bool Follows_Computer(const Zone_Choice& zone) { return zone.Follows_Computer && Is_True(User_Settings.AutoTZ); }

std::int32_t Zone_Chosen_At(const Zone_Choice& zone, double ut_days) {
  std::int32_t in_force = zone.Bias;
  if (zone.Follows_Computer && Read_Computer_Zone_At(ut_days, in_force)) return in_force;
  return zone.Bias;
}

std::int32_t Zone_In_Force(const Zone_Choice& zone, double ut_days) {
  return Zone_Chosen_At(Zone_Choice{zone.Bias, Follows_Computer(zone)}, ut_days);
}

std::int32_t Zone_In_Force_At_Reading(const Zone_Choice& zone, double local_days) {
  if (!Follows_Computer(zone)) return zone.Bias;
  // A reading in a zone in force at the instant it names is that instant:
  // in the hour the clocks show twice, the second reading shown in the
  // zone after the change stays the second. Only a reading its zone does
  // not hold (another date's zone, or the first reading of the hour) is
  // taken as the computer's clocks read it.
  std::int32_t named = 0;
  if (!Read_Computer_Zone_At(local_days - zone.Bias / 1440.0, named)) return zone.Bias;
  if (named == zone.Bias) return zone.Bias;
  return Computer_Zone_Offset_At_Local(local_days);
}

double Reading_Of_Instant(const Zone_Choice& zone, double ut_days) {
  return ut_days + Zone_In_Force(zone, ut_days) / 1440.0;
}

double Instant_Of_Reading(const Zone_Choice& zone, double local_days) {
  return local_days - Zone_In_Force_At_Reading(zone, local_days) / 1440.0;
}

Reading_In_Zone Reading_In_Force(const Zone_Choice& zone, double local_days) {
  if (!Follows_Computer(zone)) return {local_days, zone.Bias};
  const std::int32_t read_in = Zone_In_Force_At_Reading(zone, local_days);
  // The zone of the instant itself: the one read in, but for a reading the
  // clocks skip, the zone after their change.
  const double ut = local_days - read_in / 1440.0;
  const std::int32_t shown_in = Zone_In_Force(Computer_Zone(read_in), ut);
  return {local_days + (shown_in - read_in) / 1440.0, shown_in};
}

Zone_Choice Departure_Zone(const Plan_Header& plan) {
  return Zone_Choice{plan.ETDZone, Plan_Zone_Follows_Computer(plan, Plan_Departure_Zone_Taken)};
}

Zone_Choice Arrival_Zone(const Plan_Header& plan) {
  return Zone_Choice{plan.ETAZone, Plan_Zone_Follows_Computer(plan, Plan_Arrival_Zone_Taken)};
}

namespace {
std::int16_t Plan_Zone_Field(std::int32_t zone) { return static_cast<std::int16_t>(std::clamp(zone, -1440, 1440)); }
}  // namespace

void Take_Program_Zones(Plan_Header& plan, std::int32_t zone) {
  plan.ETDZone = plan.ETAZone = Plan_Zone_Field(zone);
  const bool taken = Is_True(User_Settings.AutoTZ);
  Set_Plan_Zone_Follows_Computer(plan, Plan_Departure_Zone_Taken, taken);
  Set_Plan_Zone_Follows_Computer(plan, Plan_Arrival_Zone_Taken, taken);
}

void Keep_Plan_Zones_As_Shown(Plan_Header& plan) {
  const Zone_Choice departure = Departure_Zone(plan), arrival = Arrival_Zone(plan);
  if (Follows_Computer(departure)) plan.ETDZone = Plan_Zone_Field(Zone_In_Force(departure, plan.ETD));
  if (Follows_Computer(arrival)) plan.ETAZone = Plan_Zone_Field(Zone_In_Force(arrival, plan.ETA));
}

}  // namespace mv
