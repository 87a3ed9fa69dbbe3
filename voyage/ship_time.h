// The Clocks screen's ship's-time commands: Calculate Ship Time sets each
// day's zone from the ship's longitude at noon and nudges it so that the
// Sun crosses the meridian near 12:00 ship's time; Apply to Voyage Plan
// gives every waypoint the zone in force when the ship reaches it and
// marks each change of the clocks in the plan with a note row.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

// The notes written into the plan.
inline constexpr const char* Note_Retarded = "Clocks Retarded";
inline constexpr const char* Note_Advanced = "Clocks Advanced";
inline constexpr const char* Note_Date_Change = "Date Change";
inline constexpr const char* Note_And_Clocks = " and Clocks";

// Each acts in voyage mode (position mode 2) alone: in any other the
// Clocks show a calendar month, and nothing is done.
void Clox_Calculate_Ship_Time();
void Clox_Apply_To_Voyage_Plan();
// Drops the zones set in the Clocks (Undo gives them back): the table
// takes every day's zone from the plan again.
void Clox_Take_Ship_Time_From_Plan();
// A zone typed for the Clocks table's row `row` (minutes): the row takes
// it, and so do the rows after it that had the row's old zone, up to the
// first that differs. In voyage mode the voyage's day zones take the list
// (an undo state is saved first), so the table built again keeps it. The
// table is computed again. The row's own zone again changes nothing.
void Clox_Zone_From(std::int32_t row, std::int32_t minutes);
// The zones set in the Clocks let go of (the navigator answered No to
// applying them, or the voyage is no longer reckoned by the plan): the
// table takes the plan's zones again, and a recovery copy kept for them
// goes where the plan itself is saved.
void Clox_Let_Ship_Time_Go();

// Grows the plan by one empty row at n (rows n and after move up one).
void NavPlan_Insert_Row(std::int32_t n);

// The zone of the nearest whole hour to a noon position text as the Clocks
// table writes it ("45° 30' N   7° 30'  E"); false when the text holds no
// longitude.
bool Zone_From_Position_Text(const std::string& text, std::int32_t& zone);

// A zone moved by an hour when the meridian passage text ("HH:mm", "d/ "
// in front on another date, a zone's name after) lies before 11:30 (one
// hour later) or after 12:30 (one hour earlier); false when the text holds
// no time.
bool Zone_For_Meridian_Passage(const std::string& text, std::int32_t& zone);

// A description with every clock note taken out, and with the new note
// added after ": ".
std::string Description_Without_Notes(const std::string& description);
std::string Description_With_Note(const std::string& description, const std::string& note);

// The note of a change of the ship's clocks from zone `from` to zone `to`
// (minutes), the first day's from the departure's zone as every other
// day's from the day before's: "Clocks Retarded" or "Clocks Advanced";
// over the date line (more than 18 hours) "Date Change", with " and
// Clocks" unless the clocks moved a whole day.
std::string Clock_Change_Note(std::int32_t from, std::int32_t to);

}  // namespace mv
