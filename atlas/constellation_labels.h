// Constellation name labels of the star atlas: 89 labels (the 88
// constellations and a second one for Serpens, whose two parts lie far
// apart) at fixed sky positions of the equinox B1875.0, reduced to the
// apparent place of the chart's date and placed by the chart's own
// conversion, as the stars are (on the horizon chart lifted by the
// refraction as they are). Zoomed out the label is the three-letter
// abbreviation, from zoom 4 on the name.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

inline constexpr std::int32_t Constel_Label_Count = 89;

// SHA and declination of label k (1..89), whole degrees, equinox B1875.0.
void Constel_Label_Position(std::int32_t k, std::int32_t& sha_deg, std::int32_t& dec_deg);
// The label's short or full text.
std::string Constel_Label_Text(std::int32_t k, bool full);

// Mean place of the equinox B1875.0 to the apparent place of a day number
// (UT): rigorous precession, nutation in longitude and annual aberration.
// RA comes back in 0..2 pi. Radians in and out.
void Reduce_B1875_To_Apparent(float& ra, float& dec, double day_number_ut);

// The label's position (its text's top left) in the chart bitmap of the
// current projection at the program's time; on the equatorial chart its
// column is a star's there (within the first turn of a zoomed chart, to be
// repeated a turn on). False, and (0, 0), for a label the chart does not
// show: below the horizon or outside the circular chart's disc, or of the
// other hemisphere on a polar chart.
bool Get_Constellation_Label_XY(std::int32_t k, std::int32_t& x, std::int32_t& y);

// Writes every label into the chart bitmap, in red.
void Draw_Constellation_Names();

}  // namespace mv
