// A body's altitude and azimuth as the navigator sees it from the ship:
// the geocentric altitude of the centre, then, in a fixed order, the
// semi-diameter (with the Moon's augmentation), the parallax in altitude
// and azimuth for the ellipsoidal Earth, the refraction, the dip of the
// horizon and the sextant's index error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/observer_corrections.h"
#include "core/positions.h"

namespace mv {

struct Body_Alt_Az {
  float TrueAlt = 0;  // geocentric altitude of the centre, radians
  float SextAlt = 0;  // what the sextant reads: TrueAlt - SD - parallax + Refr + dip + index error
  float Az = 0;       // azimuth from true north through east, radians (parallax in azimuth applied)
  float SD = 0;       // signed semi-diameter subtracted (negative: upper limb; 0: star)
  float TC = 0;       // total correction, TrueAlt - SextAlt
  float Refr = 0;     // refraction added (0 when none applied)
};

// The altitudes and azimuths of many stars from one place, as
// Calc_Body_Alt_Az gives them for a star (no semi-diameter, no parallax;
// refraction, dip and index error as there): dec[i] and gha[i] in,
// out[i] out, i < count. The star table's whole work for a new minute;
// quicker sines, cosines and arc tangents (core/fast_trig.h), four stars
// at a time where the processor allows, so a result may differ from
// Calc_Body_Alt_Az's by a rounding step of its single-precision values.
void Calc_Star_Alt_Az(float lat, float lon, std::size_t count, const double* dec, const double* gha,
                      const Observer_Corrections& observer, Body_Alt_Az* out);

// The intermediate quantities of one reduction, for a line-by-line display.
struct Alt_Az_Steps {
  double H0 = 0;  // geocentric altitude of the centre
  float Z0 = 0;   // geocentric azimuth
  double HP = 0;  // horizontal parallax (0 for a star)
  float v = 0;    // angle of the vertical (geodetic minus geocentric latitude, sign reversed)
  double dZ = 0;  // parallax in azimuth
  double P = 0;   // parallax in altitude: of the Moon's centre, of the other bodies' limb
  double H2 = 0;  // H0 - SD - P, before refraction
};
// body: 0..11 as in core/positions.h, 12 and above a star, a negative index
// a point without semi-diameter. lat, lon: radians, north and east
// positive. The position's Dec, Distance (km for the Moon, AU otherwise)
// and GHA are read. The refraction, dip and index error are the given
// observer's.
// SD is the Moon's semi-diameter augmented for her altitude, and the
// parallax subtracted with it is that of her centre, so TrueAlt - SD - P is
// her limb as the observer sees it.
// Every result is finite: a distance of 0 or less (or not a number) takes
// no semi-diameter and no parallax, and the parallax holds up to the zenith
// and at an altitude of exactly 0.
Body_Alt_Az Calc_Body_Alt_Az(std::int32_t body, float lat, float lon, const Body_Position& position,
                             const Observer_Corrections& observer, Alt_Az_Steps& steps);
Body_Alt_Az Calc_Body_Alt_Az(std::int32_t body, float lat, float lon, const Body_Position& position,
                             const Observer_Corrections& observer);

}  // namespace mv
