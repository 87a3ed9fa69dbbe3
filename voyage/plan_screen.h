// The voyage-plan screen as undo, the ship's-time commands and the Sights
// window's fix work with it: the screen the shell makes when "&Voyage" is
// first chosen (NavPlan_Screen()). Before it is made there is no screen to
// ask: its layout is empty, and taking or drawing a layout, recomputing and
// checking the waypoints do nothing (the plan itself is recomputed when the
// screen is first shown).
#pragma once

#include "core/navplan.h"
#include "voyage/column_layout.h"

namespace mv {

// The screen has been made (it has been shown once).
bool Plan_Screen_Exists();
// A plan's departure, as its field shows it, falls before the Gregorian
// reform: it is a date of the Julian calendar, which the plan then keeps.
bool Departure_Before_Reform(const Plan_Header& plan);
// The calendar the plan keeps its own (true = Julian), which its fields,
// its table and its texts show its times in, whatever calendar is in
// force: the screen's, which its date menu switches; before the screen is
// made, the one it takes then, the Julian for a departure before the
// Gregorian reform and the Gregorian otherwise.
bool Plan_Julian_Dates();
// The screen's column layout (widths, visibility, order).
Column_Layout Plan_Layout();
// Gives the screen a layout without drawing; it is drawn when the screen is
// next shown.
void Plan_Take_Layout(const Column_Layout& layout);
// Gives the screen a layout and draws its headings and cells again.
void Plan_Redraw_Layout(const Column_Layout& layout);
// Recomputes the plan's legs, times and cell texts and redraws them.
void Plan_CalcDates();
// The screen's working arrays follow the number of the plan's rows.
void Plan_Columns_Set_Working_Arrays();
// Marks the rows that hold a waypoint.
void Plan_Test_Wpts_Valid();

// Shows the plan in the main window (Screen > Voyage) unless it is shown
// already, and raises the main window above the program's other windows,
// so that a change made from another window (a fix put into the plan from
// the Sights window) is seen at once.
void Bring_Plan_To_Front();

}  // namespace mv
