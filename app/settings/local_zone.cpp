#include "app/settings/local_zone.h"

#include "app/settings/user_data.h"
#include "core/time_zone.h"

namespace mv {

namespace {

bool Follows_Computer(std::int32_t bias, double ut_days, double ut_before) {
  return Is_True(User_Settings.AutoTZ) && (Is_Computer_Zone(bias, ut_days) || Is_Computer_Zone(bias, ut_before));
}

}  // namespace

std::int32_t Zone_In_Force(std::int32_t bias, double ut_days, double ut_before) {
  return Follows_Computer(bias, ut_days, ut_before) ? Computer_Zone_Offset_At(ut_days) : bias;
}

std::int32_t Zone_In_Force_At_Reading(std::int32_t bias, double local_days, double local_before) {
  if (!Is_True(User_Settings.AutoTZ)) return bias;
  const double shift = bias / 1440.0;
  if (!Follows_Computer(bias, local_days - shift, local_before - shift)) return bias;
  // A reading in a zone in force at the instant it names is that instant:
  // in the hour the clocks show twice, the second reading shown in the
  // zone after the change stays the second. Only a reading its zone does
  // not hold (another date's zone, or the first reading of the hour) is
  // taken as the computer's clocks read it.
  if (Computer_Zone_Offset_At(local_days - shift) == bias) return bias;
  return Computer_Zone_Offset_At_Local(local_days);
}

double Reading_Of_Instant(std::int32_t bias, double ut_days, double ut_before) {
  return ut_days + Zone_In_Force(bias, ut_days, ut_before) / 1440.0;
}

double Instant_Of_Reading(std::int32_t bias, double local_days, double local_before) {
  return local_days - Zone_In_Force_At_Reading(bias, local_days, local_before) / 1440.0;
}

Reading_In_Zone Reading_In_Force(std::int32_t bias, double local_days, double local_before) {
  if (!Is_True(User_Settings.AutoTZ)) return {local_days, bias};
  const std::int32_t read_in = Zone_In_Force_At_Reading(bias, local_days, local_before);
  // The zone of the instant itself: the one read in, but for a reading the
  // clocks skip, the zone after their change.
  const double ut = local_days - read_in / 1440.0;
  const std::int32_t shown_in = Zone_In_Force(read_in, ut, ut);
  return {local_days + (shown_in - read_in) / 1440.0, shown_in};
}

}  // namespace mv
