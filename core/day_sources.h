// What the Sun's and the Moon's day (sun_day.h, moon_day.h) take from
// outside the core: the ship's dead-reckoning position, the two settings
// that steer the searches, and the facts of the table screen that asks for
// the cells (which kind of table is being filled, the run-of-days table's
// seconds choice and columns).
//
// The positions, the altitude routine, the refraction, the dip and the
// Moon's phase come from the core itself. The day computations keep module
// state (one day at a time) and reach the context through the Day_Sources
// seam; the program binds its screens there, tests a stand-in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/observer_corrections.h"
#include "platform/seam.h"

namespace mv {

// The rising-and-setting fields of the user's settings record.
struct Day_Settings {
  std::int32_t DRMode = 0;      // 0: the ship stays put; any other: its position depends on the time
  std::uint8_t StdRiseSet = 0;  // 1: actual values; any other: standard values
};

// Which table the day's event texts are being written for: the table of a
// single day (the clock time, with the day of the month when an event falls
// on another day), the table of a run of days (clock times, the civil
// twilight with seconds when asked), or another table, which keeps a
// twilight's text as it was.
enum class Day_Table { Single_Day, Run_Of_Days, Other };

// A latitude and longitude, radians, north and east positive.
struct Ship_Place {
  float Lat = 0;
  float Lon = 0;
};

// Where the dead reckoning puts the ship at an instant: one answer, which
// carries whether it is a position at all.
struct Ship_Fix {
  // The ship's position; empty where the dead reckoning has none (past a
  // leg of the plan that cannot be sailed, a track run past a pole): an
  // event then is not known and shows as one that does not happen.
  std::optional<Ship_Place> Position;
  // Where a search for an event's instant steers from at this instant:
  // the position, or without one the place the reckoning holds the ship
  // at (where the plan ends, a second short of the pole), so that an
  // event before the gap is still found when a trial instant falls past
  // it. Nothing shown is worked from it.
  Ship_Place Steer_By;

  static Ship_Fix Known(Ship_Place p) { return Ship_Fix{p, p}; }
  static Ship_Fix Not_Known(Ship_Place held_at) { return Ship_Fix{std::nullopt, held_at}; }
};

class Day_Context {
 public:
  virtual ~Day_Context() = default;
  // The ship at a day number (UT), from the dead reckoning, reckoned once.
  virtual Ship_Fix Ship_At(double day_number) = 0;
  virtual Day_Settings Settings() = 0;
  // The table being filled; the run-of-days table's seconds choice and its
  // number of columns.
  virtual Day_Table Table_Filled() = 0;
  virtual bool Clox_Use_Seconds() = 0;
  virtual std::int32_t Clox_All_Columns() = 0;
  // The observer's corrections the day's altitudes take (dip, index error,
  // refraction).
  virtual Observer_Corrections Observer() = 0;
  // The calendar the table being filled shows its dates in (true =
  // Julian): an event on another date names its day of the month in it.
  // The Gregorian unless the table says otherwise.
  virtual bool Julian_Dates() { return false; }
};

// The context the day computations use; what is bound must stay alive
// while bound.
inline Seam<Day_Context> Day_Sources{"Day_Context"};

// Cell texts of a table screen, indexed [row][column]; the day computations
// grow it where they write beyond its size.
using Cell_Sheet = std::vector<std::vector<std::string>>;

// The text of a day event that does not happen.
inline constexpr const char* No_Event_Text = "    -";

}  // namespace mv
