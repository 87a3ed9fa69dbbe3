// State the data screens share with the rest of the program: the Solar
// Bodies settings the Options dialog edits, the AltAz altitude filter, the
// context the core's Sun
// and Moon day computations read (the ship's position, the rising and
// setting settings, the screen shown and the Main screen's neighbouring
// days).
#pragma once

#include <cstdint>
#include <string>

#include "core/magnetic.h"
#include "magvar/records.h"
#include "platform/conventions.h"

namespace mv {

// Solar Bodies: the step ("Year", "Month", "Day", "Hour", "Minute" or
// "Second") and the "Show Seconds of Arc" choice. The body is
// Body_Table_Body (app/column_helpers.h).
inline std::string Body_Step_Unit = "Hour";
inline VBool Body_Table_Flag = VB_FALSE;

// AltAz: "Altitudes above 10° Only"; set from start-up until cleared.
inline VBool Alt_Above_10_Only = VB_TRUE;

// The screens show the magnetic block from 1600 January 1, 12:00 up to,
// not including, 2050 January 1, 12:00 (days since J2000.0, UT); the field
// comes from the program's one magnetic-variation object.
inline constexpr double Mag_First_Day = -146097.0;
inline constexpr double Mag_End_Day = 18263.0;
// Variation and dip at a place and instant; false (and a zero record)
// outside that span or when the library fails.
inline bool Screen_Magnetic_Field(double t, float lat, float lon, MagData& result) {
  result = MagData{};
  if (!(t >= Mag_First_Day && t < Mag_End_Day)) return false;
  return Magnetic_Field(t, lat, lon, result);
}

// The ship's position at a universal time from the user's settings
// (fixed, dead reckoning or along the plan); course 999 marks a DR error.
// False when the ship has no position then (a track past a pole, past a
// gap in the plan): nothing is to be shown or worked out from what was
// written.
bool Ship_DR_Position(double t, float& lat, float& lon, float& course, float& speed);

// Binds the core's day context to the screens.
void Bind_Screens_Day_Context();

}  // namespace mv
