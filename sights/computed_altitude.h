// What the observer should have seen of one body from the dead-reckoning
// position at the time of a sight: the computed altitude of the observed
// point (the Sun's or the Moon's upper or lower limb; a planet's or a
// star's centre) with semi-diameter, augmentation and parallax applied, the
// true bearing, and the intercept against the observed altitude. Refraction
// is not applied: it is already taken out of the observed altitude.
#pragma once

#include <cstdint>

#include "core/positions.h"

namespace mv {

// Working values of one sight's reduction.
struct Reduction_State {
  float DRLat = 0;      // dead-reckoning latitude at the sight's time, radians
  float DRLong = 0;     // dead-reckoning longitude, radians, east positive
  float SinLat = 0;     // sin DRLat
  float CosLat = 0;     // cos DRLat
  float TotalCorr = 0;  // -dip - index error - refraction, radians
  float ObsAz = 0;      // observed azimuth, degrees
  float ObsAlt = 0;     // observed altitude Ho = Hs + TotalCorr, radians
  float ObsZD = 0;      // pi/2 - ObsAlt, radians
};

// Semi-diameters of the limbs: radians at 1 AU for the Sun, the radius in
// km for the Moon; negative for an upper limb. Index = body id 0..3. A
// planet has no limb to observe: the sextant brings its centre, a point of
// light, to the horizon, as the nautical almanac takes it.
inline constexpr double Sight_Semi_Diameter[4] = {-0.00465241752803144, 0.0046524177, -1737.92808633851,
                                                  1737.9281};

struct Computed_Altitude {
  float HcC = 0;        // computed altitude of the observed point, radians (no refraction)
  float Zn = 0;         // true bearing, degrees 0..360, to 5 decimals
  float dAz = 0;        // |Zn - observed azimuth|, degrees 0..180
  float Intercept = 0;  // HcC - ObsAlt, radians; positive = away
  // Intermediate values, for the worked calculation.
  double LHA = 0;       // local hour angle, radians (0..4 pi, not reduced above)
  float ZDc = 0;        // computed zenith distance of the centre, radians
  float SD = 0;         // semi-diameter applied (signed), radians
  double PA = 0;        // parallax in altitude, radians
};

// body: 0..8 (Sun and Moon limbs; Mercury..Saturn, their centres with
// their parallax) or 12 and above (a star; no semi-diameter or parallax).
// position: Dec and GHA (radians), Distance (km for the Moon, AU otherwise;
// unused for stars). Ids 9..11 and a distance of 0 or less are treated like
// a star. No side effects.
Computed_Altitude Calc_Parallax_And_SD(std::int32_t body, const Body_Position& position,
                                       const Reduction_State& state);

}  // namespace mv
