// Where the ship is at a given instant: at the user's fix, dead-reckoned
// from it on the user's course and speed, or along the voyage plan.
#pragma once

#include <cstdint>
#include <vector>

#include "core/navplan.h"

namespace mv {

// Course that marks a stationary ship (with speed 0).
inline constexpr float DR_Stationary_Course = 999.0F;

// Position modes.
inline constexpr std::int32_t DR_Mode_Fixed = 0;  // the ship stays at the fix
inline constexpr std::int32_t DR_Mode_Track = 1;  // runs from the fix on the DR course and speed
inline constexpr std::int32_t DR_Mode_Plan = 2;   // follows the voyage plan

// The dead-reckoning inputs of the user's settings, under the settings'
// own field names.
struct DR_Settings {
  float Lat = 0.0F;     // latitude of the fix, radians
  float Longt = 0.0F;   // longitude of the fix, radians, east positive
  float Course = 0.0F;  // DR course, degrees true
  float Speed = 0.0F;   // DR speed, knots
  double FixJD = 0.0;   // time of the fix, day number (UT)
  std::int32_t DRMode = DR_Mode_Fixed;
};

// The same fields picked out of any settings record that has them.
template <class Settings>
DR_Settings DR_Settings_Of(const Settings& s) {
  return DR_Settings{s.Lat, s.Longt, s.Course, s.Speed, s.FixJD, s.DRMode};
}

// Writes the ship's latitude and longitude (radians) at JD (day number, UT)
// and the course (degrees) and speed (knots) being made good. Course 999
// with speed 0 means the ship is stationary (before departure, after
// arrival, more than a year from the fix, run onto a pole, or past a leg
// of the plan that cannot be sailed). In mode 0
// Course and Speed are left as passed; a mode other than 0, 1, 2 leaves
// every output as passed except that the longitude is folded into -pi..pi.
// Allocates nothing.
void Calc_DR_Position(const DR_Settings& settings, const Plan_Header& plan,
                      const std::vector<Way_Point>& rows, const double& JD, float& Lat,
                      float& Longt, float& Course, float& Speed);

// The same along the current plan (Current_Plan, Way_Points).
void Calc_DR_Position(const DR_Settings& settings, const double& JD, float& Lat, float& Longt,
                      float& Course, float& Speed);

// True when the track (mode 1) is more than a year from its fix at JD: it
// is no longer believed, and Calc_DR_Position keeps the ship at the fix,
// reported stationary.
bool DR_Track_Expired(const DR_Settings& settings, double JD);

// True when the plan (mode 2) reckons no position for the ship at JD: JD
// lies past a leg that cannot be sailed (a blank end, no speed), where the
// plan knows neither when nor where the ship is, or the row the ship is at
// has a blank position. Calc_DR_Position then only reports the ship
// stationary at the last position the plan reckons; nothing is to be
// shown or computed from it.
bool DR_Plan_Has_No_Position(const DR_Settings& settings, const Plan_Header& plan,
                             const std::vector<Way_Point>& rows, double JD);
// The same along the current plan.
bool DR_Plan_Has_No_Position(const DR_Settings& settings, double JD);

// True when the track (mode 1) would carry the ship past a pole by JD. There
// is then no dead-reckoning position: Calc_DR_Position only stops the run
// short of the pole and reports the ship stationary.
bool DR_Passes_Pole(const DR_Settings& settings, double JD);

}  // namespace mv
