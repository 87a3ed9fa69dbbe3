// Editing the voyage plan cell by cell: which cell may be edited, the
// editor request for the current cell, and the store of what the editor
// returns, with the navigation that follows from it (a course or a
// distance places the next waypoint on the rhumb line, an arrival time
// sets the speeds of the legs before it). The clocks table's zone cell
// uses the same request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/editor/editor.h"
#include "magvar/records.h"

namespace mv {

// What the plan editing needs of the main window around it. Each entry
// starts as a harmless default; the program plugs in the real ones, and a
// test without a window keeps the defaults or fakes them.
struct Plan_Cell_Services {
  // The main window: editor owner form, and its repaint.
  std::function<Editor_Owner_Form*()> Main_Window;
  std::function<void()> Repaint_Main_Window;
  // The current screen's kind word ("NavPlan", "Clox", ...).
  std::function<std::string()> Window_Kind;
  // The current cell stands on a remarks line.
  std::function<bool()> Cell_Sub_Row;
  // The plan window's display text of a cell (row, data column).
  std::function<std::string(int row, int data_colm)> MyDataLabels;
  // The plan recomputes its legs, arrival times and texts (on the plan
  // screen when it is shown, else the plan itself).
  std::function<void()> Plan_CalcDates;
  std::function<void(bool draw, bool erase_only)> Cell_Draw_Focus;
  std::function<void(bool changed)> Undo_Save_State_Changed;
  // The text height of the current font.
  std::function<int()> Text_Height;
};
Plan_Cell_Services& Plan_Services();
void Reset_Plan_Services();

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

// A zone typed in hours as whole minutes: two decimals ending in 3, 6 or 7
// are read as thirds of an hour (5.33 is 5 h 20 min, 5.67 and 5.66 are
// 5 h 40 min); the snapped hours are written back.
std::int32_t Zone_Entry_Minutes(float& hours);

// The plan's cell editing in the program: the main window's edit form and
// current cell, and the start of a cell edit from the main window's table
// and keys.
void Install_Plan_Cell_Editing();

}  // namespace mv
