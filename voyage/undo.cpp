#include "voyage/undo.h"

#include <optional>

#include "app/shell/shell.h"
#include "app/tables/current_screen.h"
#include "app/tables/menus.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/voyage_files.h"

namespace mv {

std::array<Undo_Data, Undo_Slots> Undo_Ring, Redo_Ring;
std::array<Undo_Index, Undo_Slots> Undo_Stack, Redo_Stack;

namespace {

constexpr std::int32_t Kind_Empty = 0;
constexpr std::int32_t Kind_Plan = 1;
constexpr std::int32_t Kind_Clox = 2;

// The layout the screen of `kind` shows.
Column_Layout Layout_Shown(std::int32_t kind) { return kind == Kind_Plan ? Plan_Layout() : Clox_Layout(); }

// The live state: the plan, the day zones, the widths of the columns of
// the screen of `kind` and, when `layout`, its whole layout.
Undo_Data State_Now(std::int32_t kind, bool data_change, bool layout) {
  Undo_Data d;
  d.Data_Change = data_change ? VB_TRUE : VB_FALSE;
  d.Layout_Kept = layout ? VB_TRUE : VB_FALSE;
  d.Header = Current_Plan;
  d.Wpts = Way_Points;
  d.WptTexts = Way_Point_Texts;
  d.Ship_Time = Clocks_Ship_Time;
  const Column_Layout shown = Layout_Shown(kind);
  d.Widths = shown.Widths;
  if (layout) d.Layout = shown;
  return d;
}

// The layout a state brings back to the screen of `kind`: its own, when it
// keeps one; else the one shown with the widths the state had, where a
// change has widened them since (none when they are as they were).
std::optional<Column_Layout> Layout_Restored(std::int32_t kind, const Undo_Data& state) {
  if (Is_True(state.Layout_Kept)) return state.Layout;
  Column_Layout shown = Layout_Shown(kind);
  if (state.Widths.empty() || state.Widths.size() != shown.Widths.size() || state.Widths == shown.Widths)
    return std::nullopt;
  shown.Widths = state.Widths;
  return shown;
}

// Restoring the state would leave everything as it is: the plan's contents
// (which file it is saved to is never restored) and its screen's layout.
bool Changes_Nothing(const Undo_Index& entry, const Undo_Data& state) {
  Plan_Header header = state.Header;
  header.File = Current_Plan.File;
  if (!(header == Current_Plan) || state.Wpts != Way_Points || state.WptTexts != Way_Point_Texts ||
      state.Ship_Time != Clocks_Ship_Time)
    return false;
  const std::optional<Column_Layout> layout = Layout_Restored(entry.Kind, state);
  return !layout || *layout == Layout_Shown(entry.Kind);
}

// The run of typing (Undo_Save_State_Typed) whose state is the newest on
// the undo stack, until a stack changes; 0 none.
unsigned Typed_Run_Saved = 0;

void Pop(std::array<Undo_Index, Undo_Slots>& stack) {
  Typed_Run_Saved = 0;
  for (int i = 0; i < Undo_Slots - 1; ++i) stack[i] = stack[i + 1];
  stack[Undo_Slots - 1].Kind = Kind_Empty;
}

// Drops the newest states of a stack that record no change.
void Pass_Over_Unchanged(std::array<Undo_Index, Undo_Slots>& stack,
                         const std::array<Undo_Data, Undo_Slots>& ring) {
  while (stack[0].Kind != Kind_Empty && Changes_Nothing(stack[0], ring[static_cast<std::size_t>(stack[0].Posn)]))
    Pop(stack);
}

// Pushes a state onto a stack and its ring. The slot after the previous
// top's is taken unless a remaining entry still holds it (after a purge
// the slots of the kept entries are no longer in order); then the next
// free one is.
void Push(std::array<Undo_Index, Undo_Slots>& stack, std::array<Undo_Data, Undo_Slots>& ring,
          std::int32_t kind, Undo_Data state) {
  Typed_Run_Saved = 0;
  for (int i = Undo_Slots - 1; i > 0; --i) stack[i] = stack[i - 1];
  auto in_use = [&](std::int32_t slot) {
    for (int i = 1; i < Undo_Slots; ++i)
      if (stack[i].Kind != Kind_Empty && stack[i].Posn == slot) return true;
    return false;
  };
  std::int32_t slot = (stack[1].Posn + 1) % Undo_Slots;
  while (in_use(slot)) slot = (slot + 1) % Undo_Slots;
  stack[0] = Undo_Index{kind, slot};
  ring[static_cast<std::size_t>(slot)] = std::move(state);
}

std::int32_t Kind_Of(const std::string& kind) {
  const std::string word = kind.empty() ? Current_Kind : kind;
  return word == "NavPlan" ? Kind_Plan : Kind_Clox;
}

// A change of several steps is under way: its state is saved.
int One_Change_Depth = 0;

// Saves a state before a change (the redo stack emptied); a state on top
// that records no change makes way for it.
void Save_Before_Change(std::int32_t kind, Undo_Data state) {
  Redo_Stack.fill(Undo_Index{});
  Pass_Over_Unchanged(Undo_Stack, Undo_Ring);
  Push(Undo_Stack, Undo_Ring, kind, std::move(state));
  Undo_Update_Menus();
}

// Shows a screen of the Screen menu in the main window.
void Show_Screen(int index) {
  if (Main_Form) Main_Form->mnuWindow_Click(index);
}

}  // namespace

void Undo_Init() {
  Typed_Run_Saved = 0;
  Undo_Ring.fill(Undo_Data{});
  Redo_Ring.fill(Undo_Data{});
  Undo_Stack.fill(Undo_Index{});
  Redo_Stack.fill(Undo_Index{});
}

void Undo_Save_State(bool data_change) {
  if (One_Change_Depth > 0) return;  // part of the change under way
  const std::int32_t kind = Kind_Of("");
  Save_Before_Change(kind, State_Now(kind, data_change, !data_change));
}

void Undo_Save_State_Changed(bool data_change) {
  if (data_change) Plan_Changed = VB_TRUE;
  Undo_Save_State(data_change);
}

void Undo_Save_State_Typed(unsigned run) {
  if (run != 0 && run == Typed_Run_Saved) {
    Plan_Changed = VB_TRUE;  // saved at the run's first report
    return;
  }
  Undo_Save_State_Changed(true);
  if (One_Change_Depth == 0) Typed_Run_Saved = run;
}

void Undo_Save_Plan_Change() {
  Plan_Changed = VB_TRUE;
  if (One_Change_Depth > 0) return;
  Save_Before_Change(Kind_Plan, State_Now(Kind_Plan, true, false));
}

Undo_One_Change::Undo_One_Change(bool data_change, bool layout_change) {
  if (One_Change_Depth++ > 0) return;  // inside another: that one is saved
  if (data_change) Plan_Changed = VB_TRUE;
  const std::int32_t kind = Kind_Of("");
  Save_Before_Change(kind, State_Now(kind, data_change, layout_change || !data_change));
}

Undo_One_Change::~Undo_One_Change() { --One_Change_Depth; }

Undo_Data Undo_Take_State(const std::string& kind) {
  const std::int32_t k = Kind_Of(kind);
  return State_Now(k, true, true);
}

void Undo_Save_Taken_State(Undo_Data state, const std::string& kind, bool data_change, bool layout_change) {
  if (!data_change && !layout_change) return;
  if (data_change) Plan_Changed = VB_TRUE;
  if (One_Change_Depth > 0) return;
  const std::int32_t k = Kind_Of(kind);
  state.Data_Change = data_change ? VB_TRUE : VB_FALSE;
  state.Layout_Kept = layout_change ? VB_TRUE : VB_FALSE;
  if (!layout_change) state.Layout = Column_Layout{};
  Save_Before_Change(k, std::move(state));
}

Table_Undo& Voyage_Undo() {
  class Voyage_Table_Undo final : public Table_Undo {
   public:
    void Undo_Save_State(bool data_change) override { mv::Undo_Save_State(data_change); }
    void Undo_Save_State_Changed(bool data_change) override { mv::Undo_Save_State_Changed(data_change); }
  };
  static Voyage_Table_Undo undo;
  return undo;
}

void Undo_Push(bool data_change, const std::string& kind) {
  const std::int32_t k = Kind_Of(kind);
  Push(Undo_Stack, Undo_Ring, k, State_Now(k, data_change, !data_change));
  Undo_Update_Menus();
}

void Undo_Push_Redo() {
  const Undo_Index& top = Undo_Stack[0];
  const Undo_Data& undone = Undo_Ring[static_cast<std::size_t>(top.Posn)];
  Push(Redo_Stack, Redo_Ring, top.Kind,
       State_Now(top.Kind, Is_True(undone.Data_Change), Is_True(undone.Layout_Kept)));
  Undo_Update_Menus();
}

void Undo_Undo() {
  Pass_Over_Unchanged(Undo_Stack, Undo_Ring);
  if (Undo_Stack[0].Kind == Kind_Empty) {  // nothing to undo
    Undo_Update_Menus();
    return;
  }
  Undo_Push_Redo();
  const Undo_Index entry = Undo_Stack[0];
  const Undo_Data state = Undo_Ring[static_cast<std::size_t>(entry.Posn)];
  Pop(Undo_Stack);
  Undo_Restore_Record(entry, state);
  Undo_Update_Menus();
}

void Undo_Redo() {
  Pass_Over_Unchanged(Redo_Stack, Redo_Ring);
  if (Redo_Stack[0].Kind == Kind_Empty) {  // nothing to redo
    Undo_Update_Menus();
    return;
  }
  const Undo_Index entry = Redo_Stack[0];
  const Undo_Data state = Redo_Ring[static_cast<std::size_t>(entry.Posn)];
  // The live state goes back on the undo stack, as its change saved it.
  Push(Undo_Stack, Undo_Ring, entry.Kind,
       State_Now(entry.Kind, Is_True(state.Data_Change), Is_True(state.Layout_Kept)));
  Pop(Redo_Stack);
  Undo_Restore_Record(entry, state);
  Undo_Update_Menus();
}

void Undo_Restore_Record(const Undo_Index& entry, const Undo_Data& state) {
  // The plan's contents come back, never which file it is saved to: after
  // a Save As the plan stays the new file's, and Save writes there. Other
  // contents than its file holds are a change to save, also when the plan
  // was saved since the state was recorded; the contents its file holds,
  // as this run saved or opened it, are none.
  const std::vector<std::uint8_t> before = Plan_Form();
  const std::string file = Current_Plan.File;
  Current_Plan = state.Header;
  Current_Plan.File = file;
  Way_Points = state.Wpts;
  Way_Point_Texts = state.WptTexts;
  Clocks_Ship_Time = state.Ship_Time;
  Day_Zone_List = Clocks_Ship_Time.Day_Zones;
  if (Plan_Form() != before) Plan_Changed = Plan_Is_As_Filed() ? VB_FALSE : VB_TRUE;
  const bool data = Is_True(state.Data_Change);
  const std::optional<Column_Layout> layout = Layout_Restored(entry.Kind, state);
  const std::string shown = Current_Kind;

  if (entry.Kind == Kind_Plan) {
    if (shown != "NavPlan") {
      if (layout) Plan_Take_Layout(*layout);
      Show_Screen(Screen_Voyage);
      Clox_Mark_Stale();
    } else if (layout) {
      // Drawn again with its columns, which recomputes the plan too.
      Plan_Redraw_Layout(*layout);
      if (data) Clox_Mark_Stale();
    } else {
      Plan_CalcDates();
      Clox_Mark_Stale();
    }
  } else {
    if (shown != "Clox") {
      if (layout) Clox_Take_Layout(*layout);
      if (data) Clox_Mark_Stale();
      Show_Screen(Screen_Clocks);
    } else {
      if (layout) Clox_Redraw_Layout(*layout);
      if (data) Clox_CalcDates();
    }
  }
}

void Undo_Update_Menus() {
  if (Menu_Entry* m = Main_Menu.Top("mnuUndo", 0)) m->Enabled = Undo_Stack[0].Kind >= 1;
  if (Menu_Entry* m = Main_Menu.Top("mnuUndo", 1)) m->Enabled = Redo_Stack[0].Kind >= 1;
  Menus_Changed();
}

void Undo_Start_Afresh() {
  Undo_Init();
  Undo_Update_Menus();
}

void Undo_Purge_NavPlan() {
  for (auto* stack : {&Undo_Stack, &Redo_Stack}) {
    int kept = 0;
    for (int i = 0; i < Undo_Slots; ++i)
      if ((*stack)[i].Kind == Kind_Plan) (*stack)[kept++] = (*stack)[i];
    for (int i = kept; i < Undo_Slots; ++i) (*stack)[i].Kind = Kind_Empty;
  }
  Undo_Update_Menus();
}

}  // namespace mv
