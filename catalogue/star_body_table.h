// The star and body table: the program's shared cache of the sky now. Rows
// 0..11 are the solar-system bodies (Sun's upper limb, Sun, Moon's upper
// limb, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Neptune, Uranus,
// Pluto), rows from 12 the catalogue's stars by star number up to the
// current star limit. A row holds the apparent place of date, the hour
// angle, the altitude and azimuth from the ship, the magnitude, the name
// and designation, and the display texts of the AltAz screen.
//
// Positions are recomputed only when stale: a star's apparent place stands
// while the time has moved less than its PrecessLimit (at least 7 days),
// a body's until the time changes, the altitude and azimuth until the time
// changes. A stamp of 0 always counts as stale, so setting LastPrecess or
// LastAltCalc to 0 forces the recomputation. Display texts are caches: an
// empty text asks for it to be built again (Stars_Format_Table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

struct Star_Data {
  double RA = 0;            // apparent right ascension of date, radians, 0..2 pi
  double Dec = 0;           // apparent declination of date, radians
  double GHA = 0;           // Greenwich hour angle, radians, 0..2 pi
  double LastPrecess = 0;   // day number (UT) of RA, Dec, Mag and Radius; 0 never computed
  double LastAltCalc = 0;   // day number (UT) of TAlt, ObsAlt, Az and SD
  double PrecessLimit = 0;  // stars: days the apparent place may age; 0 for bodies
  float Mag = 0;            // visual magnitude (Sun rows -10, Moon rows -9: they rank brightest)
  float Radius = 0;         // distance: AU (Sun, planets, Pluto), km (Moon), 0 for stars
  float TAlt = 0;           // true altitude of the centre, radians
  float ObsAlt = 0;         // sextant altitude, radians
  float Az = 0;             // true azimuth, radians, 0..2 pi
  float SD = 0;             // semi-diameter, radians, negative on the upper-limb rows; 0 for stars
  // The fields a new minute reads or writes come first, together, so that
  // a refresh of the whole table touches few of each row's cache lines.
  std::int32_t RawDesigPosn = 0;  // the star's designation record; 0 none or not looked up yet
  std::uint8_t Constel = 0;       // constellation 1..88; 0 none (lookups then run again)
  std::uint8_t IsGreek = 0;       // non-zero: sDesig is a Greek Bayer letter's code
  // Non-zero: TAlt, ObsAlt, Az and SD are seen from the ship's position at
  // LastAltCalc. 0: never computed, or the ship had no position then (no
  // horizon): they are 0 and mean nothing, and no altitude is shown.
  std::uint8_t Seen_From_Ship = 0;
  std::string sAlt, sGHA;         // display texts (caches)
  std::string sDesig;       // Bayer letter and superscript, Flamsteed number or variable designation
  std::string sAz, sSD, sTC, sRA, sDec, sSHA, sMag;  // display texts (caches)
  std::string Name;         // body name, or the star's main name; "" none
};

// Rows 0..upper bound; the single row 0 until the start-up load grows it.
extern std::vector<Star_Data> Star_Table;
inline std::int32_t Star_Table_Upper_Bound() { return static_cast<std::int32_t>(Star_Table.size()) - 1; }

// Names of the body rows 0..11.
extern const char* const Body_Row_Names[12];

// Grows the table to rows 0..last (never shrinks it) and gives every new
// star row (and the old last row) its apparent place, magnitude and
// PrecessLimit at the current time (Catalogue_Now). Rows are only made for
// stars the catalogue holds: `last` is cut back to the catalogue's end.
// The first growth names the body rows. Returns the table's upper bound.
std::int32_t Stars_Array_Init(std::int32_t last);

// Brings rows first..last up to date for the current time.
void Stars_Calc_Range(std::int32_t first, std::int32_t last);

// Brings the rows rows[first..last] up to date for `day_number_ut`: the
// apparent place where stale, the hour angle, the one-time name and
// designation lookups, the altitude and azimuth from the ship's position
// at that time where stale (none, Seen_From_Ship 0, when the ship has no
// position then). first and last index the list (cut to it);
// rows the table does not hold are passed over. A body whose theory fails
// keeps its previous place and stays stale. A long list of distinct rows
// is shared among a few threads for its stars whose place stands (joined
// before the return); every row comes out as a row-by-row walk leaves it.
void Bodies_Calc_Positions(std::int32_t first, std::int32_t last, const std::vector<std::int32_t>& rows,
                           double day_number_ut);

// Back to the single row 0.
void Initialise_Star_Table();

}  // namespace mv
