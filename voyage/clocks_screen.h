// The Clocks screen as the ship's clocks table, the ship's-time commands
// and undo work with it: the general table screen the shell makes when
// "&Clocks" is first chosen (Clox_Window). Before it is made there is no
// screen to ask: its layout is empty, taking or drawing a layout and
// recalculating do nothing, and the table covers the month of the
// program's time in the displayed zone.
#pragma once

#include <cstdint>

#include "core/day_sources.h"
#include "voyage/screen_links.h"

namespace mv {

class cGeneralForm;

// The Clocks screen's content object; null until the screen is first shown.
cGeneralForm* Clocks_Screen();

// The screen's column layout (widths, visibility, order).
Column_Layout Clox_Layout();
// Gives the screen a layout without drawing; it is drawn when the screen is
// next shown.
void Clox_Take_Layout(const Column_Layout& layout);
// Gives the screen a layout and, while it is the screen shown, draws it.
void Clox_Redraw_Layout(const Column_Layout& layout);
// Recomputes the table (through Clox_Fill_Table) and redraws it.
void Clox_CalcDates();
// The table is recomputed when the screen is next shown.
void Clox_Mark_Stale();
// The cell texts as shown, [row][column].
Cell_Sheet Clox_Cells();
// The table's dead-reckoning warning.
void Clox_Set_DR_Warning(bool warning);

// The month the calendar table covers: the day number of local midnight
// starting its first day, and its number of days, in the calendar the
// screen's date field shows.
struct Clox_Month {
  double First = 0;
  std::int32_t Days = 0;
};
Clox_Month Clox_Month_Shown();

}  // namespace mv
