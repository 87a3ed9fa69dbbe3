// The Clocks screen as the ship's clocks table, the ship's-time commands
// and undo work with it: the general table screen the shell makes when
// "&Clocks" is first chosen (Clox_Window). Before it is made there is no
// screen to ask: its layout is empty, taking or drawing a layout and
// recalculating do nothing, and the table starts on the date of the
// program's time in the displayed zone.
#pragma once

#include <cstdint>

#include "core/day_sources.h"
#include "screens/general_form.h"
#include "voyage/column_layout.h"

namespace mv {

// Columns of the ship's clocks table.
inline constexpr int Clox_Colm_Date = 0;
inline constexpr int Clox_Colm_Position = 1;
inline constexpr int Clox_Colm_MerPass = 6;
inline constexpr int Clox_Colm_Zone = 11;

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

// The days the calendar table covers, the month ahead: from the date the
// screen's date field shows, as many days as that date's month has (in the
// field's calendar). First is the day number of the local midnight that
// starts the first day.
struct Clox_Days {
  double First = 0;
  std::int32_t Count = 0;
};
Clox_Days Clox_Days_Shown();

// The calendar the screen's date field shows its date in, which the
// table's dates are in too (true = Julian; the calendar in force before
// the screen is made).
bool Clox_Julian_Dates();

// The zone the screen's date field names above the table (the program's
// zone at its time before the screen is made).
std::int32_t Clox_Heading_Zone();
// The Ship Time column shows (by the position mode, as a new screen lays
// it out, before the screen is made): each row then names its own zone.
bool Clox_Ship_Time_Shown();

}  // namespace mv
