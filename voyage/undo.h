// Undo and redo of the voyage plan and the ship's clocks table: before a
// change the code that makes it saves the whole current state (the plan's
// header, rows and texts, the ship's time set in the Clocks, and for a
// layout change the columns of the screen concerned); Undo and Redo step
// back and forth through at most twelve saved states each. States are
// whole copies.
//
// Each change the navigator makes is one state, saved once before it: one
// Undo takes it back and one Redo makes it again. A state that would bring
// back what is shown already (a value typed again as it was, a column
// dragged back to its width) records no change and is passed over, so that
// Undo never seems to do nothing and a second press never loses the change
// before.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/tables/table_layout.h"
#include "core/navplan.h"
#include "voyage/column_layout.h"

namespace mv {

inline constexpr int Undo_Slots = 12;

// One saved state.
struct Undo_Data {
  VBool Data_Change = VB_FALSE;  // saved before a data change: recomputed when restored
  VBool Layout_Kept = VB_FALSE;  // the layout of its screen is kept and restored
  Plan_Header Header;
  std::vector<Way_Point> Wpts;
  std::vector<Way_Point_Text> WptTexts;
  Ship_Time_Set Ship_Time;  // set in the Clocks, applied or not
  Column_Layout Layout;  // with Layout_Kept only
  // The widths of its screen's columns, which a change of the data widens
  // to the texts it makes: taken back with the change.
  std::vector<std::int32_t> Widths;
};

// One stack entry: Kind 0 empty, 1 a voyage-plan state, 2 a Clocks state;
// Posn the state's slot in its ring.
struct Undo_Index {
  std::int32_t Kind = 0;
  std::int32_t Posn = 0;
};

extern std::array<Undo_Data, Undo_Slots> Undo_Ring, Redo_Ring;
extern std::array<Undo_Index, Undo_Slots> Undo_Stack, Redo_Stack;

// Empties both rings and stacks.
void Undo_Init();
// Empties the redo stack, then saves the current state for the screen shown:
// with `data_change` the data, else also the screen's layout.
void Undo_Save_State(bool data_change);
// The same, and with a data change the plan counts as changed.
void Undo_Save_State_Changed(bool data_change);
// The two above as the table engine, the shared menus and the screens reach
// them.
Table_Undo& Voyage_Undo();
// Saves the current state on the undo stack; an empty kind word means the
// screen shown.
void Undo_Push(bool data_change, const std::string& kind);
// Saves the current state on the redo stack with the kind of the undo
// stack's top entry.
void Undo_Push_Redo();
void Undo_Undo();
void Undo_Redo();
void Undo_Restore_Record(const Undo_Index& entry, const Undo_Data& state);
void Undo_Update_Menus();
// A data change typed in a run of typing, numbered `run`
// (Edit_Typing_Run): a date typed part after part reports the date as it
// stands after each part, and the whole run is one change. The state is
// saved at the run's first report, the plan counting as changed; later
// reports of the run save none while no other state has been saved,
// undone or redone since. A run of 0 is none: the state is saved as
// Undo_Save_State_Changed(true) saves it.
void Undo_Save_State_Typed(unsigned run);
// A change of the plan made from another screen or window (the Clocks'
// Apply to Voyage Plan): the redo stack is emptied, the plan counts as
// changed and its state is saved as a state of the Voyage screen, which
// Undo shows again.
void Undo_Save_Plan_Change();

// One change of the navigator's however many steps make it: the state is
// saved once as it opens, and the saves of its steps (a date field that
// reports its new date, a command that saves again before the part it
// makes) add none while it lasts.
class Undo_One_Change {
 public:
  // Saves the state as Undo_Save_State_Changed does, with the layout of
  // the screen shown too when `layout_change`.
  Undo_One_Change(bool data_change, bool layout_change);
  ~Undo_One_Change();
  Undo_One_Change(const Undo_One_Change&) = delete;
  Undo_One_Change& operator=(const Undo_One_Change&) = delete;
};

// A change made over a while (a dialog that changes the plan as its fields
// are typed, and is closed with OK or Cancel): the state is taken when it
// begins and saved once it is known to have changed something.
// The state now, with the layout of the screen of `kind` ("NavPlan" or
// "Clox").
Undo_Data Undo_Take_State(const std::string& kind);
// Saves a taken state (the redo stack emptied) for the screen of `kind`:
// `data_change` recomputes it when restored, `layout_change` restores its
// layout. With a data change the plan counts as changed.
void Undo_Save_Taken_State(Undo_Data state, const std::string& kind, bool data_change, bool layout_change);

// Keeps only the voyage-plan entries of both stacks, in their order.
void Undo_Purge_NavPlan();
// Another plan took the place of the one edited (New, Open, the default
// plan): every saved state holds the plan before, so both stacks are
// emptied; undoing into the old plan would overwrite the new one.
void Undo_Start_Afresh();

}  // namespace mv
