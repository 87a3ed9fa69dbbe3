// The Sun's day at the ship: its three meridian passages around local noon,
// the time of any altitude of its centre, sunrise, sunset and the three
// twilights, written as the cells of the Main screen and the Clocks table.
//
// Times are day numbers (days since J2000.0, UT; whole at noon); angles are
// radians, latitude north and longitude east positive, LHA = longitude +
// GHA. The ship moves: every trial instant steers by the dead reckoning of
// the bound Day_Context, and an event is known only where the ship has a
// position at its instant. The day held is a value: set it up with
// Calc_Sun_MerPass_Alt and hand it to the routines that ask for its events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/alt_az.h"
#include "core/day_sources.h"
#include "core/positions.h"

namespace mv {

// One meridian passage: the complete-theory position there, its altitude
// record and its time. The Moon's transits use the same record.
struct Sun_Passage {
  Body_Position Pos;
  Body_Alt_Az AltAz;
  double PassJD = 0;
};

// The day held: the UT of its local noon; passages 0 the upper passage
// (local apparent noon), 1 the lower passage before it, 2 the one after;
// and at each the complete-theory minus low-precision GHA and declination.
struct Sun_Day_Held {
  double Sun_Day_JD = 0;
  Sun_Passage Sun_Passages[3];
  double Sun_GHA_Corr[3] = {0, 0, 0};
  double Sun_Dec_Corr[3] = {0, 0, 0};
};

// Alternating lower (even index) and upper (odd index) passages from a first
// guess of a lower passage in Times[0]: fills Times, Positions (the
// complete-theory position at each) and the corrections.
void Calc_Sun_MerPass_Time(std::vector<double>& Times, std::vector<Body_Position>& Positions,
                           std::vector<double>& DecCorr, std::vector<double>& GHACorr);

// Sets up the day whose local noon is JD (UT).
Sun_Day_Held Calc_Sun_MerPass_Alt(const double& JD);

// The Sun at JD from the low-precision Sun corrected by the day's passages
// (GHA not reduced to 0..2 pi; distance in AU).
void Sun_GHA_Dec_At(const Sun_Day_Held& day, const double& JD, double& GHA, double& Dec, float& Dist);

// Altitude record for the rising and setting test: SextAlt is the upper
// limb above the (standard or visible) horizon, TC the true altitude of the
// centre at which it is 0.
Body_Alt_Az Sun_Alt_Az_Corrected(const float& Lat, const float& Lon, const Body_Position& Position);

// The time at which the Sun's centre has true altitude H0 between the lower
// passage and noon (Morning) or between noon and the next lower passage.
double Sun_Time_At_Alt(const Sun_Day_Held& day, const float& H0, const bool& Morning);
// The same by a stepping search, seeded with the ship's position at T.
double Refine_Sun_Time_At_Alt(const Sun_Day_Held& day, const double& T, const float& H0, const bool& Morning);

// The instants (day numbers, UT) of the day held: when the Sun's centre
// has true altitude H0 in the morning or the evening, sunrise or sunset by
// the settings' standard or actual values (call Refresh_Sun_Passages first
// for the actual values), and local apparent noon. Empty where the event
// does not happen, or is not known: the ship has no position then.
std::optional<double> Sun_Twilight_Instant(const Sun_Day_Held& day, float H0, bool Morning);
std::optional<double> Sun_RiseSet_Instant(const Sun_Day_Held& day, bool Morning);
std::optional<double> Sun_Mer_Pass_Instant(const Sun_Day_Held& day);
// Brings the passages' altitude records up to date with the observer and
// settings before the rising and setting instants.
void Refresh_Sun_Passages(Sun_Day_Held& day);

// The Sun's day held, computed: each event's instant (empty where it does
// not happen or is not known), the meridian passage and the altitudes
// there. The cells are written from it. The day's passages are left refreshed for the rising
// and setting (Refresh_Sun_Passages).
struct Sun_Day_Record {
  // Morning twilights: astronomical, nautical, civil; evening: civil,
  // nautical, astronomical.
  std::optional<double> Morning_Twilight[3];
  std::optional<double> Evening_Twilight[3];
  std::optional<double> Sunrise, Sunset;
  std::optional<double> Mer_Pass;  // day number, UT; empty where not known
  float Mer_Pass_Lower_Alt = 0;  // sextant altitude of the lower limb there
  float Mer_Pass_Upper_Alt = 0;  // and of the upper limb
  bool At_Pole_At_Noon = false;  // no event is defined
};
Sun_Day_Record Compute_Sun_Day(Sun_Day_Held& day);

// The zone a table reads an instant's clock time in. A table keeps each
// day in one zone (the Main screen's date field's, a Clocks row's Ship
// Time); where that zone follows the computer's, the day on which the
// clocks change holds instants in the other zone. The table's owner
// answers; the day computations only format.
class Clock_Zones {
 public:
  virtual ~Clock_Zones() = default;
  // The zone (minutes, local = UT + zone) of the instant `ut_days` (UT,
  // days since J2000.0) on a day kept in `day_zone`.
  virtual std::int32_t Zone_At(double ut_days, std::int32_t day_zone) const = 0;
};

// How the clock times of one day are written: the day's local noon
// (`noon_ut`, UT), the zone its heading names, and the zones in force
// (none: the heading's zone for every instant).
class Day_Clock {
 public:
  Day_Clock(double noon_ut, std::int32_t heading_zone, const Clock_Zones* zones = nullptr);
  // A day kept in `day_zone` (the zones in force start from it) shown
  // under a heading that names `heading_zone`: a Clocks row in the ship's
  // zone of its day where the table names no zone on the row, only the
  // screen's above it.
  Day_Clock(double noon_ut, std::int32_t day_zone, std::int32_t heading_zone, const Clock_Zones* zones);

  // The zone the instant `ut_days` is read in.
  std::int32_t Zone_At(double ut_days) const;
  // The clock time of an event at `ut_days` (UT) in the zone in force at
  // it, "HH:mm" (nearest minute) or "HH:mm:ss"; on another date than the
  // day's, that date's day of the month and "/ " in front ("9/ 23:56");
  // in another zone than the heading's, a blank and the zone's name after
  // ("6/ 23:21 Z-4").
  std::string Event_Text(double ut_days, bool with_seconds) const;

 private:
  std::int32_t day_zone_;
  std::int32_t heading_zone_;
  const Clock_Zones* zones_;
  double date_;  // the day's date: the day number of its noon, local
};

// Cell texts of the day held.
void Sun_Twilight_Time(const Sun_Day_Held& day, const float& H0, const bool& Morning, std::string& Text,
                       const std::int32_t& Zone);
void Calc_Sunrise_Sunset(const Sun_Day_Held& day, const bool& Morning, const std::int32_t& Zone,
                         std::string& Text);
void Format_Sun_MerPass(const Sun_Day_Held& day, std::string& TimeText, std::string& AltText);

// The Main screen's Sun cells (rows 4 to 15, columns 2 and 3) for the day
// held, headed in the zone TZ_Bias, each event in the zone `zones` puts in
// force at it: Compute_Sun_Day, then the texts.
void Calc_Sun_RiseSet_Twilights(Sun_Day_Held& day, Cell_Sheet& Sheet, const Clock_Zones* zones = nullptr);

// The Clocks table's Sun columns 2 to 10 for a run of days: Days[d] the UT
// of local noon of day d kept in its zone Zones[d] (minutes), each event
// in the zone `zones` puts in force at it, and named after its time where
// that is not the zone its row is headed in: Headings[d], or with none
// given Zones[d]. Cells is resized to the run's days and the Clocks
// columns, all empty, before it is written.
void Clox_Sun_Day_Events(const std::vector<double>& Days, Cell_Sheet& Cells,
                         const std::vector<std::int32_t>& Zones, const Clock_Zones* zones = nullptr,
                         const std::vector<std::int32_t>* Headings = nullptr);

}  // namespace mv
