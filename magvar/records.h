// Record types the magnetic variation library publishes for the program:
// the drawing and time records (platform/records.h), then the
// magnetic, scroll and almanac records (their fields are given by the code
// that fills them).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/conventions.h"
#include "platform/records.h"

namespace mv {

// ---- Magnetic variation -------------------------------------------------

// A request to the magnetic variation class: a moment and a place at sea
// level.
struct MagPrimer {
  double t = 0.0;     // days from J2000.0 (2000 January 1, 12h), UT
  float Lat = 0.0f;   // geodetic latitude, radians, north positive
  float Longt = 0.0f; // longitude, radians, east positive
};

// The field at that moment and place.
struct MagData {
  float Dip = 0.0f;  // inclination, radians, 0..2 pi: a downward field gives
                     // 0..pi/2, an upward one 3 pi/2..2 pi (2 pi - |dip|)
  float Var = 0.0f;  // variation (declination), radians, (-pi, pi], east +
  float TI = 0.0f;   // total intensity, nanotesla
};

// ---- Scroll state of the main table, Sights and Almanac windows ----------

struct Horizontal_Scroll_Info {
  std::int32_t Max = 0;             // kept by the layout engine
  std::int32_t Value = 0;           // bar position, pixels
  std::int32_t Colm = 0;            // main window: first data column shown;
                                    // Sights and Almanac: page step, pixels
  std::int32_t LastScrollColm = 0;  // main window: last column that may lead
  std::int32_t Total = 0;           // content width, pixels (bar maximum)
  std::int32_t PerPage = 0;         // visible width, pixels (bar page)
  VBool Visible = VB_FALSE;         // Total > PerPage
};

struct Vertical_Scroll_Info {
  std::int32_t Max = 0;           // kept by the layout engine
  std::int32_t Value = 0;         // main window: first row shown; else pixels
  std::int32_t Row = 0;           // kept by the layout engine
  std::int32_t PerPage = 0;       // main window: rows a page; else pixels
  std::int32_t DataSize = 0;      // main window: number of data rows
  std::int32_t Bottomlabels = 0;  // kept by the layout engine
  std::int32_t Total = 0;         // scroll range (bar maximum)
  VBool Visible = VB_FALSE;       // Total > PerPage
};

// ---- Almanac page contents (mostly finished display texts) ---------------

// One hourly row of a GHA and declination column (Sun and planets).
struct Main_Almanac_Columns {
  std::string sGHA;
  std::string sDec;       // full declination, or minutes only
  std::int32_t Gap = 0;   // 0 full north, 1 full south, 11 minutes only
};

// One hourly row of the Moon column.
struct Moon_Almanac_Columns {
  std::string sGHA;
  std::string sDec;
  std::string vCorr;
  std::string dCorr;
  std::string HP;         // empty in rows where it is not printed
  std::int32_t Gap = 0;
};

// One row of the star list (rows 58..61 hold the planets' meridian passages).
struct Stars_Almanac_Columns {
  std::string Name;
  std::string SHA;
  std::string Dec;
  std::int32_t Gap = 0;   // 1 for a southern star
};

// One latitude row of the morning or evening twilight table.
struct Twilight_Columns {
  float Lat = 0.0f;       // not filled by the page computation
  std::string sLat;       // not filled
  std::string sNaut;
  std::string sCivil;
  std::string sRise;
  double Moon1 = 0.0;     // day numbers of up to four moonrises or moonsets,
  double Moon2 = 0.0;     // in time order; 0 = no event
  double Moon3 = 0.0;
  double Moon4 = 0.0;
  std::string sMoon1;     // texts of page days 1..3
  std::string sMoon2;
  std::string sMoon3;
  std::string sMoon4;     // never written
};

// The daily data below the Sun and Moon columns, one record per page day.
struct Twilight_Additional_Data {
  std::string sEqTime00;
  std::string sEqTime12;
  std::string sSunMP;
  std::string sMoonUMP;
  std::string sMoonLMP;
  std::string sAge;
  std::string sPhase;
};

// The Sun's meridian passages around the middle page day: day numbers (UT)
// and declinations (radians).
struct Sun_MerPass_Array {
  double LMp00 = 0.0;
  double LMp00dec = 0.0;
  double UMp = 0.0;
  double UMpdec = 0.0;
  double LMp24 = 0.0;
  double LMp24dec = 0.0;
};

// The Moon's meridian passages around the page: times (day numbers, UT),
// declinations (radians) and distances (km). The lower-passage times are
// laid out 0, 1, 3, 2, 4; every user goes by name.
struct Moon_MerPass_Array {
  double UMp0 = 0.0, UMp1 = 0.0, UMp2 = 0.0, UMp3 = 0.0, UMp4 = 0.0;
  double LrMp0 = 0.0, LrMp1 = 0.0, LrMp3 = 0.0, LrMp2 = 0.0, LrMp4 = 0.0;
  double UMp0dec = 0.0, UMp1dec = 0.0, UMp2dec = 0.0, UMp3dec = 0.0, UMp4dec = 0.0;
  double LMp0dec = 0.0, LMp1dec = 0.0, LMp2dec = 0.0, LMp3dec = 0.0, LMp4dec = 0.0;
  double UMp0R = 0.0, UMp1R = 0.0, UMp2R = 0.0, UMp3R = 0.0, UMp4R = 0.0;
  double LMp0R = 0.0, LMp1R = 0.0, LMp2R = 0.0, LMp3R = 0.0, LMp4R = 0.0;
};

// The daily figures of one planet.
struct Planet_OtherData {
  std::string Mag;
  std::string vCorr;
  std::string dCorr;
};

// The page-wide figures.
struct Other_Almanac_Data {
  std::string AriesMP;
  Planet_OtherData Venus;
  Planet_OtherData Mars;
  Planet_OtherData Jupiter;
  Planet_OtherData Saturn;
  std::string SunSD;
  std::string Sund;
  std::array<std::string, 3> MoonSD;
};

// Published with the other records for the program's sake; nothing fills or
// reads it, and it carries no fields.
struct Current_Star_Data {};

}  // namespace mv
