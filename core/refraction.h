// Atmospheric refraction: how far the air lifts a body above its geometric
// altitude. Both routines return the mean refraction scaled by the
// pressure and temperature factor (the observer's Refraction_Factor), in
// radians, single precision, and keep no state. Each reads the observer
// it is given.
#pragma once

#include "core/observer_corrections.h"

namespace mv {

// Refraction to SUBTRACT from an apparent (observed) altitude, radians.
// Bennett's formula below 5 degrees (with a small adjustment below 2.5
// degrees), a cotangent formula above. Positive from the horizon up to
// about 89.95 degrees, a negligible negative value above.
// Below the horizon the formula lifts refraction up to 56.9' at an
// apparent -1.6963 degrees and then turns back (to a pole at -4.4
// degrees); below that point the value there is held, so that any
// argument gives a finite result. A non-finite argument gives 0.
float Refraction_From_Apparent_Alt(float apparent_alt_rad, const Observer_Corrections& observer);

// Refraction to ADD to a true (geometric) altitude, radians. Saemundsson's
// formula below 9.2 degrees, a cotangent series above, each with a small
// correction; below about 9.25 degrees the result is refined against
// Refraction_From_Apparent_Alt so the two routines agree. Below a true
// altitude of -1.9006 degrees (where the formula turns back towards its
// pole at -5.11 degrees) the value there is held. Non-finite gives 0.
float Refraction_From_True_Alt(double true_alt_rad, const Observer_Corrections& observer);

// Mean refraction for an apparent altitude as a navigator reads it from the
// standard printed table (161 rows, linear interpolation; a cotangent
// formula above about 84.1 degrees), radians, to subtract. Not scaled by
// Refraction_Factor -- except below the horizon, where the result is
// Refraction_From_Apparent_Alt(0), which is.
float Std_Altitude_Correction(float apparent_alt_rad, const Observer_Corrections& observer);

}  // namespace mv
