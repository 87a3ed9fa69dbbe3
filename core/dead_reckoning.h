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

// Whether the dead reckoning gives the ship a position at an instant, and
// if not, why: the one answer every reader of the ship's position asks.
enum class DR_Answer {
  // A position: where the ship is reckoned to be, or the stand-in that the
  // DR warning names (the fix of a track more than a year old, the first
  // row before the plan's departure, the last row reached after its
  // arrival).
  Known,
  // The track (mode 1) would carry the ship past a pole by then.
  Past_Pole,
  // The plan (mode 2) reckons no position then: past a leg that cannot be
  // sailed (a blank end, no speed), where the plan knows neither when nor
  // where the ship is, or at a row whose position is blank.
  Past_Plan_Gap,
  // The plan (mode 2) places the ship nowhere then: none of its rows has a
  // position, or the time is before its departure and its first row, where
  // the ship waits to leave, has none (an empty row above the first
  // waypoint, or a waypoint whose position is blank).
  No_Plan_Position,
};

// Writes the ship's latitude and longitude (radians) at JD (day number, UT)
// and the course (degrees) and speed (knots) being made good, and answers
// whether that is a position. Course 999 with speed 0 means the ship is
// stationary (before departure, after arrival, more than a year from the
// fix), and marks every answer but Known too: the run is then stopped
// short of the pole, or the ship held at the last position the plan
// reckons (at its first row where it reckons none), and nothing is to be
// shown or computed from that point. In mode
// 0 Course and Speed are left as passed; a mode other than 0, 1, 2 leaves
// every output as passed except that the longitude is folded into
// -pi..pi. Allocates nothing.
[[nodiscard]] DR_Answer Calc_DR_Position(const DR_Settings& settings, const Plan_Header& plan,
                                         const std::vector<Way_Point>& rows, const double& JD, float& Lat,
                                         float& Longt, float& Course, float& Speed);

// The same along the current plan (Current_Plan, Way_Points).
[[nodiscard]] DR_Answer Calc_DR_Position(const DR_Settings& settings, const double& JD, float& Lat, float& Longt,
                                         float& Course, float& Speed);

// The answer alone, for a reader that wants no position: along the plan
// given, or the current plan.
DR_Answer DR_Position_Answer(const DR_Settings& settings, const Plan_Header& plan,
                             const std::vector<Way_Point>& rows, double JD);
DR_Answer DR_Position_Answer(const DR_Settings& settings, double JD);
inline bool DR_Position_Known(const DR_Settings& settings, double JD) {
  return DR_Position_Answer(settings, JD) == DR_Answer::Known;
}

// True when the track (mode 1) is more than a year from its fix at JD: it
// is no longer believed, and Calc_DR_Position keeps the ship at the fix,
// reported stationary (a Known stand-in, whatever the track would have
// run into).
bool DR_Track_Expired(const DR_Settings& settings, double JD);

}  // namespace mv
