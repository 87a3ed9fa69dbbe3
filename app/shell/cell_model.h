// The current cell of the main window's table: which row and column the
// user is on, whether it may be edited and where it lies on the screen. It
// finds the cell under the pointer, moves it with the arrow keys, keeps it
// in view, hands the focus to the date field above the table and takes it
// back, and draws the focus frame into the table's data bitmap.
#pragma once

#include <cstdint>
#include <string>

#include "app/tables/cell_state.h"
#include "magvar/records.h"
#include "platform/conventions.h"

namespace mv {

// The voyage plan's remarks line (lower half of a row) is current.
inline bool Cell_Sub_Row = false;

// The focus as drawn: its rectangle in the data bitmap, the style it was
// drawn with (editable), and the window rectangle to repaint.
struct Cell_Focus_Record {
  RECT FocusRect{};
  std::int16_t Style = 0;
  RECT ClipRect{};
  std::int16_t Flag = 0;
};
inline Cell_Focus_Record Cell_Focus;

void Cell_Hit_Test(double x, double y);
void Cell_KeyDown(int& key);
void Cell_Scroll_Down();
void Cell_Scroll_Up();
bool Cell_Calc_HScroll();
bool Cell_HScroll_To();
void Cell_Begin_Date_Edit();
void Cell_From_Caret();
void Cell_Draw_Focus(bool draw, bool erase_only);
void Cell_Set_TimeZone(float& zone_hours);
void Format_Posn_Text(float lat, float longt, std::string& lat_text, std::string& long_text);

// Zone hours as typed, snapped to whole minutes of 20 and 40 (5.33 and
// 5.67 mean 5 h 20 min and 5 h 40 min).
float Snap_Zone(float zone_hours);

// Plugs the cell model into the shell's services.
void Install_Cell_Model();

}  // namespace mv
