// Editing the voyage plan through the table's pop-up menus: rows inserted,
// deleted and emptied, one waypoint locked, remarks shown or hidden,
// columns hidden and widened, the calendar switched, the Options dialog
// opened on its speeds or zones, and a new plan.
#include <algorithm>

#include "app/shell/cell_model.h"
#include "app/tables/cell_state.h"
#include "app/tables/menus.h"
#include "app/shell/other_windows.h"
#include "app/shell/core_services.h"
#include "app/shell/menu_commands.h"
#include "app/shell/recovery.h"
#include "app/shell/shell.h"
#include "core/calendar.h"
#include "core/navplan.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"

namespace mv {

namespace {

Menu_Entry* Popup_Item(int i) { return Main_Menu.Item("mnuPopUp", i); }
Menu_Entry* Popup1_Item(int i) { return Main_Menu.Item("mnuPopUp1", i); }
Menu_Entry* Insert_Menu() {
  if (Menu_Entry* popup = Main_Menu.Top("mPopUp"))
    for (Menu_Entry& m : popup->Items)
      if (m.Name == "mInsert") return &m;
  return nullptr;
}

void Set_Item(Menu_Entry* m, const std::string& caption, bool enabled) {
  if (!m) return;
  m->Caption = caption;
  m->Enabled = enabled;
  m->Visible = true;
}

std::int32_t Last_Index() { return static_cast<std::int32_t>(Way_Points.size()) - 1; }

}  // namespace

// ---------------------------------------------------------------- row menu

void cNavPlan::Menus_Create_Rows() {
  const std::int32_t first = Main_VScroll.Value + engine_.StartRow;
  std::int32_t locked = -1;
  for (std::int32_t i = Last_Index(); i >= first && i >= 0; --i)
    if (Is_True(Way_Points[static_cast<std::size_t>(i)].Locked)) locked = i;
  const bool free_rows = locked < 0;
  Set_Item(Popup_Item(0), "Insert Row", free_rows);
  Set_Item(Popup_Item(1), "Delete Row", free_rows);
  Set_Item(Popup_Item(2), "Clear Way Point", free_rows);
  Set_Item(Popup_Item(3), "-", true);
  // One row may be locked, and only a row that holds a waypoint record.
  const bool one = engine_.StartRow == engine_.EndRow;
  const bool exists = first >= 0 && first <= Last_Index();
  const bool is_locked = one && exists && Is_True(Way_Points[static_cast<std::size_t>(first)].Locked);
  Set_Item(Popup_Item(4), is_locked ? "UnLock" : "Lock", one && exists);
  if (Menu_Entry* m = Popup_Item(5)) m->Visible = false;
  if (Menu_Entry* m = Insert_Menu()) m->Visible = false;
  for (int i = 0; i <= 3; ++i)
    if (Menu_Entry* m = Popup1_Item(i)) m->Visible = false;
}

bool cNavPlan::Calendar_Switch_Allowed() const {
  // The departure as its field shows it must have a date in the other
  // calendar (31 December 9999 Julian is in the Gregorian year 10000), and
  // a Gregorian one only from the reform on: before it the plan stays
  // Julian, its fields, table and texts together.
  const double local = Current_Plan.ETD + EtdDates.MyZoneBias() / 1440.0;
  if (EtdDates.JulDates && local < First_Gregorian_Day) return false;
  return Has_Shown_Date(local, !EtdDates.JulDates);
}

void cNavPlan::Menu_PopUp(bool, const std::string& caption) {
  if (caption == "Use Gregorian Calendar" || caption == "Use Julian Calendar") {
    if (!Calendar_Switch_Allowed()) return;
    Record_Undo(false);
    JulianDates(!EtdDates.JulDates);
    CalcDates();
  } else if (caption == "BC" || caption == "AD") {
    // The departure changes era, and the calendar with it when the new
    // year is Gregorian: one change.
    Undo_One_Change change(true, true);
    EtdDates.ChangeAD_BC();
  } else if (caption == "Time Zone" || caption == "Speed Options") {
    Pending_Kind = caption == "Time Zone" ? "Times" : "Speeds";
    Program_Windows().Show_Options();
  } else if (caption == "Hide") {
    Record_Undo(false);
    engine_.mnuHide();
  } else if (caption == "Hide Remarks" || caption == "Display Remarks") {
    Record_Undo(false);
    use_remarks_ = !use_remarks_;
    Redraw_Table();
  } else if (caption == "Reset Width") {
    Record_Undo(false);
    engine_.mnuAutoWidth(data_);
  } else if (caption == "Reset All Widths") {
    Record_Undo(false);
    mnuAutoWidthAll(true);
  } else if (caption == "Clear Way Point") {
    Record_Undo(true);
    mnuClear();
  } else if (caption == "Insert Row") {
    Record_Undo(true);
    mnuInsertRows();
  } else if (caption == "Delete Row") {
    Record_Undo(true);
    mnuDelete();
  } else if (caption == "Lock") {
    Record_Undo(true);
    Lock_Row(Main_VScroll.Value + engine_.StartRow);
  } else if (caption == "UnLock") {
    Record_Undo(true);
    Unlock_All();
  }
}

// ---------------------------------------------------------------- locks

void cNavPlan::Lock_Row(std::int32_t r) {
  if (r < 0 || r > Last_Index()) return;
  for (Way_Point& w : Way_Points) w.Locked = VB_FALSE;
  Way_Points[static_cast<std::size_t>(r)].Locked = VB_TRUE;
  EtdDates.Set_MyDateIsDisabled(true);
  EtdDates.Draw_Date_Outlines();
  EtdDates.Paint_Dates(true);
  Set_Arrival_Enabled();
  EtaDates.Draw_Date_Outlines();
  EtaDates.Paint_Dates(true);
  Redraw_Table();
}

void cNavPlan::Unlock_All() {
  for (Way_Point& w : Way_Points) w.Locked = VB_FALSE;
  EtdDates.Set_MyDateIsDisabled(false);
  EtdDates.Draw_Date_Outlines();
  EtdDates.Paint_Dates(true);
  Set_Arrival_Enabled();
  EtaDates.Draw_Date_Outlines();
  EtaDates.Paint_Dates(true);
  Redraw_Table();
}

// ---------------------------------------------------------------- rows

void cNavPlan::mnuInsertRows() {
  const std::int32_t first = static_cast<std::int32_t>(engine_.MyVScroll) + engine_.StartRow;
  const std::int32_t last = static_cast<std::int32_t>(engine_.MyVScroll) + engine_.EndRow;
  const std::int32_t count = last - first + 1;
  if (first < 0 || count < 1) return;
  // Rows wholly below the plan: the plan is extended to reach them.
  if (first > Last_Index()) {
    Grow_Plan(last);
  } else {
    const std::size_t n = Way_Points.size();
    if (n + static_cast<std::size_t>(count) > 32767) return;
    Way_Points.insert(Way_Points.begin() + first, static_cast<std::size_t>(count), Way_Point{});
    Way_Point_Texts.insert(Way_Point_Texts.begin() + first, static_cast<std::size_t>(count), Way_Point_Text{});
  }
  Columns_Set_Working_Arrays();
  Test_Wpts_Valid();
  CalcDates();
}

void cNavPlan::mnuDelete() {
  const std::int32_t first = static_cast<std::int32_t>(engine_.MyVScroll) + engine_.StartRow;
  const std::int32_t last = std::min(static_cast<std::int32_t>(engine_.MyVScroll) + engine_.EndRow, Last_Index());
  const std::int32_t count = last - first + 1;
  if (first >= 0 && count >= 1) {
    Way_Points.erase(Way_Points.begin() + first, Way_Points.begin() + last + 1);
    Way_Point_Texts.erase(Way_Point_Texts.begin() + first, Way_Point_Texts.begin() + last + 1);
    // The plan always keeps row 0 (the departure): deleting every row
    // leaves one empty row.
    if (Way_Points.empty()) {
      Way_Points.resize(1);
      Way_Point_Texts.resize(1);
    }
  }
  Columns_Set_Working_Arrays();
  Test_Wpts_Valid();
  CalcDates();
}

void cNavPlan::mnuClear() {
  for (std::int32_t row = engine_.StartRow; row <= engine_.EndRow; ++row) {
    const std::int32_t i = static_cast<std::int32_t>(engine_.MyVScroll) + row;
    if (i < 0 || i > Last_Index()) continue;
    Way_Points[static_cast<std::size_t>(i)] = Way_Point{};
    Way_Point_Texts[static_cast<std::size_t>(i)] = Way_Point_Text{};
  }
  CalcDates();
  Build_File_Menu();
}

// ---------------------------------------------------------------- new plan

bool cNavPlan::mnuNewPlan() {
  // As every command that replaces the plan: a save that does not happen
  // (its file dialog cancelled, refused, declined or failed) keeps the
  // changed plan, and with it its undo history.
  if (!Plan_May_Be_Replaced(New_Plan_Title)) return false;
  Cell_Draw_Focus(false, false);
  New_Voyage_Plan_Now();
  Columns_Initialise();
  std::int32_t first = 0;
  engine_.Reset_Arrays_for_ColumnWidths(first);
  Refresh_Plan_Display();
  Build_File_Menu();
  Plan_Changed = VB_FALSE;
  // The plan it replaced was saved or let go of.
  Recovery_Work_Settled(Plan_Recovery_Name);
  return true;
}

}  // namespace mv
