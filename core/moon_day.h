// The Moon's day at the ship: five consecutive meridian transits around
// the day's local noon (upper, lower, upper, lower, upper), the Moon at any
// time near them, moonrise and moonset between adjacent transits, and the
// Main screen's Moon cells (rise, set, meridian passage, age, phase and
// illuminated fraction).
//
// Times are day numbers (days since J2000.0, UT); angles radians, latitude
// north and longitude east positive, LHA = GHA + longitude; the Moon's
// distance in km. The transit table is a value: Calc_Moon_MerPass builds
// it, and the routines that read it are handed it.
#pragma once

#include <optional>
#include <string>

#include "core/day_sources.h"
#include "core/sun_day.h"

namespace mv {

// One record type serves the Sun's passages and the Moon's transits.
using Moon_Passage = Sun_Passage;

// The day held: 0 the upper transit before the day's, 1 the lower after
// it, 2 the day's upper transit (its meridian passage), 3 the next lower,
// 4 the next upper; with the full minus middle level of the theory at each
// transit; and the displayed day, the UT of 12:00 local time.
struct Moon_Day_Held {
  Moon_Passage Moon_Passages[5];
  double Moon_GHA_Corr[5] = {0, 0, 0, 0, 0};
  double Moon_Dec_Corr[5] = {0, 0, 0, 0, 0};
  double Moon_Dist_Corr[5] = {0, 0, 0, 0, 0};
  double Moon_Day_JD = 0;
};

// Builds the transit table for the day whose local noon is Day (UT).
Moon_Day_Held Calc_Moon_MerPass(const double& Day);
// The Moon at Time from the middle level plus corrections interpolated
// between the transits (GHA 0..2 pi).
Body_Position Moon_GHA_Dec_At(const Moon_Day_Held& day, const double& Time);
// Altitude record of the Moon's upper limb for the rising and setting test:
// SextAlt is 0 when the upper limb touches the (standard or visible) horizon.
Body_Alt_Az Moon_Alt_Az_Corrected(const float& Lat, const float& Lon, const Body_Position& Position);

// Moonrise (TUp > TLow) or moonset between an upper transit TUp and the
// adjacent lower transit TLow; the result lies between the two.
double Moon_RiseSet_Time(const Moon_Day_Held& day, const double& TUp, const double& TLow);
bool Moon_RiseSet_Stage2(const Moon_Day_Held& day, double& T, const double& TUp, const double& TLow);
bool Moon_RiseSet_Stage3(const Moon_Day_Held& day, double& T, const double& TUp, const double& TLow);
bool Moon_RiseSet_Final(double& T, const double& TUp, const double& TLow);

// The Moon's day held (Calc_Moon_MerPass_Entry), computed: the events as
// instants (day numbers, UT; empty where there is none, or where it is not
// known: the ship has no position then), the meridian
// passage with its altitudes, and the age, phase angle and illuminated
// fraction there. The Main screen's cells are written from it.
struct Moon_Day_Record {
  std::optional<double> Early_Set;  // a moonset inside the day before its moonrise
  std::optional<double> Rise;       // the moonrise (may fall on a neighbouring day)
  std::optional<double> Set;        // the moonset after it (may fall on a neighbouring day)
  std::optional<double> Late_Rise;  // a second moonrise inside the day after that moonset
  std::optional<double> Mer_Pass;   // the upper passage of the day; empty where not known
  float Mer_Pass_Lower_Alt = 0;     // sextant altitude of the lower limb there
  float Mer_Pass_Upper_Alt = 0;     // and of the upper limb
  double Age_Days = 0;              // since the new Moon, at the passage
  float Phase_Angle = 0;            // radians
  float Illuminated = 0;            // fraction 0..1
};
Moon_Day_Record Compute_Moon_Day(const Moon_Day_Held& day);

// The Main screen's Moon: fix the day and build its transit table, then
// write rows 17 to 20 of the sheet (Compute_Moon_Day, then the texts),
// headed in the zone TZ_Bias, each time in the zone `zones` puts in force
// at it and marked with its own day where that is not the sheet's.
Moon_Day_Held Calc_Moon_MerPass_Entry(const double& Day);
void Calc_Moon_RiseSet_Cells(const Moon_Day_Held& day, Cell_Sheet& Sheet, const Clock_Zones* zones = nullptr);
void Format_Moon_MerPass(const Moon_Day_Held& day, std::string& TimeText, std::string& AltText);
void Calc_Moon_Phase_Age(const Moon_Day_Held& day, Cell_Sheet& Sheet);

// The texts of those cells: the age in days to a tenth ("23.1 d", two
// blanks before an age below 10), the phase angle in whole degrees and the
// illuminated percentage (two blanks for each missing digit of three);
// rounding takes halves to the even number.
std::string Format_Moon_Age(double age_days);
std::string Format_Moon_Phase_Angle(float phase_angle);
std::string Format_Moon_Illuminated(float fraction);

}  // namespace mv
