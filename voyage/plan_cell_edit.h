// Editing the voyage plan cell by cell: which cell may be edited, the
// editor request for the current cell, and the store of what the editor
// returns, with the navigation that follows from it (a course or a
// distance places the next waypoint on the rhumb line, an arrival time
// sets the speeds of the legs before it). The clocks table's zone cell
// uses the same request. The edits are made on the main window (the window
// of cell edits, app/shell/editor_install.h) at its current cell, and the
// texts shown are those of the screen shown.
#pragma once

#include <cstdint>
#include <string>

#include "app/editor/editor.h"
#include "magvar/records.h"

namespace mv {

// Sets Cell_Editable for the current plan cell; grows the plan when the
// current row lies past its end.
void Cell_Test_Editable();
// Prepares the request and starts the editor in replace mode, then passes
// the key (when not 0) as the first character.
void Cell_Edit_Start_Replace(std::int16_t& key);
// Prepares the request and starts the editor keeping the value.
void Cell_Edit_Start_Append();
// Fills Edit_Req for the current cell and calls Edit_Start.
void NavPlan_Cell_Edit_Setup();
// Stores a numeric plan cell and what follows from it.
void NavPlan_Store_Cell(double& value, std::string& text);
// Stores the identifier, description or remarks of the current row.
void NavPlan_Store_Text(std::string& text);
// What is being typed into a cell of the plan, or into the Clocks' Ship
// Time where the voyage is reckoned by the plan, and not yet entered, as
// a recovery copy's offer of the plan names it ("\"KeepMe\" was being
// typed into the description of row 1"); "" when nothing is.
std::string Cell_Typing_Not_Entered();

// A zone typed in hours as whole minutes: two decimals ending in 3, 6 or 7
// are read as thirds of an hour (5.33 is 5 h 20 min, 5.67 and 5.66 are
// 5 h 40 min); the snapped hours are written back.
std::int32_t Zone_Entry_Minutes(float& hours);

}  // namespace mv
