// The user's settings record: its fields, the program's one instance, the
// working values derived from it, its defaults and its byte image. The
// settings file, the sight files and every area that reads a setting share
// it; only the shell reads and writes the settings file itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/conventions.h"

namespace mv {

// In memory the record keeps the field order and widths of the file.
struct User_Data {
  float Lat = 0;          // latitude of the fix, radians, north positive
  float Longt = 0;        // longitude of the fix, radians, east positive
  float Course = 0;       // dead-reckoning course, degrees true
  float Speed = 0;        // dead-reckoning speed, knots
  double FixJD = 0;       // time of the fix, days since J2000.0 (UT)
  float Pressure = 0;     // millibars
  float Temp = 0;         // degrees Celsius
  float IE = 0;           // sextant index error, minutes of arc
  float HtEye = 0;        // height of eye, metres
  std::int32_t DRMode = 0;     // 0 fixed, 1 dead reckoning, 2 along the plan
  float AltLimit = 0;          // sight altitude filter +/-, minutes of arc
  float AzLimit = 0;           // sight azimuth filter +/-, degrees
  std::int32_t HelpLevel = 0;  // 0 full .. 3 minimum
  std::int32_t StarLimit = 0;  // catalogue index limit for sights
  std::uint8_t StdRiseSet = 0; // 0 'standard' rising and setting, 1 actual
  std::uint8_t Flag61 = 0;     // no meaning of its own
  std::uint8_t ShowRA = 0;     // atlas shows R.A. instead of S.H.A.
  std::uint8_t TabDown = 0;    // Tab moves down the sights table
  VBool AutoTZ = VB_FALSE;     // zone and summer time from the system
  VBool HtUnits = VB_FALSE;    // height of eye shown in metres (True) or feet
  VBool TempUnits = VB_FALSE;  // temperature shown in C (True) or F
  std::uint8_t PressUnits = 0; // pressure shown in mb (non-zero) or inches
  std::uint8_t DayStars = 0;   // include stars in daylight (non-zero)
  std::string PlanFile;        // default voyage plan, full path; "" = none
};

// Sizes of the file: the fixed part of the record, the 16-bit length of the
// plan name, and the 32-bit zone offset after the name.
inline constexpr std::size_t User_Dat_Fixed_Size = 72;
inline constexpr std::size_t User_Dat_Min_Size = 72 + 2 + 4;
// The longest: the longest name the 16-bit count holds.
inline constexpr std::size_t User_Dat_Max_Size = User_Dat_Min_Size + 0xFFFF;

// The settings of this run and the offset of the displayed local time in
// minutes (local = UT + TZ_Bias), stored after the record.
extern User_Data User_Settings;

}  // namespace mv

// TZ_Bias (minutes, local = UT + TZ_Bias) belongs to the time-zone code and
// the observer's corrections to the computation core; the settings fill them.
#include "core/observer_corrections.h"
#include "core/time_zone.h"

namespace mv {

// Working values derived from the record at load; whatever changes the
// underlying fields derives them again.
extern float Sight_Alt_Limit;    // radians
extern float Sight_Az_Limit;     // degrees
extern std::int32_t Sight_Star_Limit;
extern VBool Stars_In_Daylight;
extern VBool Atlas_Show_RA;

// The per-user folder (ends with the path separator) and the documents
// folder (without one), found by the shell at start-up.
extern std::string User_Folder;
extern std::string Documents_Folder;

// The defaults of every field; fields without a default of their own
// (Flag61, TabDown) are taken from `keep`.
User_Data Default_User_Data(const User_Data& keep);

// The file image of a record and zone offset, byte for byte.
std::vector<std::uint8_t> Encode_User_Dat(const User_Data& data, std::int32_t tz_bias);

// What reading a file image found.
struct User_Dat_Decoded {
  User_Data data;
  std::int32_t tz_bias = 0;
  // Names of the fields that were missing or held impossible values and
  // were given their defaults instead; empty for a sound file.
  std::vector<std::string> replaced;
  bool trailing_bytes = false;  // more bytes than the record needs
  // Whether any field that can hold an impossible value held a possible
  // one (the fields of one byte or a flag hold nothing impossible): none
  // did in what is no settings file at all.
  bool any_field_possible = false;
};

// Reads a file image of any length without failing: each field that is
// missing or impossible takes its default (`defaults`, `tz_default`).
User_Dat_Decoded Decode_User_Dat(const std::vector<std::uint8_t>& bytes, const User_Data& defaults,
                                 std::int32_t tz_default);

// The record a run writes back over the settings file as it holds it now
// (`held`), another run of the program having maybe written it since this
// one read it: each field this run changed (`mine` differs from `read`,
// what it read) is its own, every other field is the file's. Two runs of
// one user so undo nothing of each other's: what one changed stays unless
// the other changed it too, later.
User_Data Merge_User_Data(const User_Data& read, const User_Data& mine, const User_Data& held);

// The observer's corrections for the index error, height of eye, pressure
// and temperature a settings record holds: the one derivation, from the
// values as stored, whoever changed them.
Observer_Corrections Observer_From_Settings(const User_Data& u);

// Derives the working values from User_Settings.
void Derive_Settings_Values();

// The record as it is in force: User_Settings with the working values that
// stand for fields of it (the altitude and azimuth filters, the star limit,
// stars in daylight, the atlas's R.A.) written back into it. The settings
// file and a sight file keep it, and a sight file's settings are set
// against it.
User_Data Settings_In_Force();

// Whether Tab moves down through the sights (else across): any value of
// the byte but 0, whoever reads it, the Options box that shows it too.
inline bool Tab_Moves_Down(const User_Data& u) { return u.TabDown != 0; }

}  // namespace mv
