// The voyage-plan screen joins the program: the shell makes it when the
// Screen menu's "&Voyage" is first chosen, and the code that changes the
// plan elsewhere (undo, ship's time, cell editing, a plan loaded or made
// new) reaches it through its links.
#include "app/editor/editor.h"
#include "app/hover/main_hover.h"
#include "voyage/plan_cell_edit.h"
#include "app/tables/services.h"
#include "app/shell/shell.h"
#include "core/navplan.h"
#include "voyage/nav_plan_print.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_texts.h"
#include "voyage/screen_links.h"
#include "voyage/undo.h"

namespace mv {

namespace {

Column_Layout Layout_Of(const cNavPlan& s) {
  Column_Layout l;
  l.Widths = s.MyColmWidths();
  l.Ptr = s.MyColmPtr();
  for (bool v : s.MyColmVisible()) l.Visible.push_back(v ? VB_TRUE : VB_FALSE);
  return l;
}

void Take(cNavPlan& s, const Column_Layout& l) {
  std::vector<bool> visible;
  for (std::int16_t v : l.Visible) visible.push_back(v != 0);
  s.Take_Layout(l.Widths, visible, l.Ptr);
}

}  // namespace

void Install_NavPlan_Screen() {
  Make_NavPlan_Form = [] {
    auto* canvas = dynamic_cast<Dates_Canvas*>(Plan_Services().Main_Window());
    return std::unique_ptr<Screen_Content>(new cNavPlan(canvas));
  };

  Install_NavPlan_Printing();
  Install_Plan_Cell_Editing();

  Plan_Screen_Link& l = Plan_Screen();
  l.Exists = [] { return NavPlan_Screen() != nullptr; };
  l.Get_Layout = [] { return NavPlan_Screen() ? Layout_Of(*NavPlan_Screen()) : Column_Layout{}; };
  l.Set_Layout = [](const Column_Layout& layout) {
    if (cNavPlan* s = NavPlan_Screen()) Take(*s, layout);
  };
  l.Redraw_Layout = [](const Column_Layout& layout) {
    cNavPlan* s = NavPlan_Screen();
    if (!s) return;
    Take(*s, layout);
    s->Engine().Draw_Headings();
    s->CalcDates();
    s->Engine().Set_HotSpots();
  };
  l.CalcDates = [] {
    if (cNavPlan* s = NavPlan_Screen()) s->CalcDates();
  };
  l.Columns_Set_Working_Arrays = [] {
    if (cNavPlan* s = NavPlan_Screen()) s->Columns_Set_Working_Arrays();
  };
  l.Test_Wpts_Valid = [] {
    if (cNavPlan* s = NavPlan_Screen()) s->Test_Wpts_Valid();
  };

  Shell_Services& sv = Services();
  sv.Paint_Speed = [] {
    if (cNavPlan* s = NavPlan_Screen()) s->Paint_Speed();
  };
  sv.New_Plan_Asking = [] {
    cNavPlan* s = NavPlan_Screen();
    return s && s->mnuNewPlan();
  };

  Engine_Callbacks& e = Engine_Links();
  e.Undo_Save_State_Changed = [](bool changed) { Undo_Save_State_Changed(changed); };
  e.Undo_Save_State = [](bool changed) { Undo_Save_State(changed); };

  // A plan loaded or made new: the screen, when it is shown, lays itself
  // out and recomputes.
  Plan_Window_Refresh = [] {
    cNavPlan* s = NavPlan_Screen();
    if (!s) return false;
    s->Columns_Set_FixedSpeed_Widths();
    if (Current_Kind != "NavPlan") return false;
    // A new plan brings the default columns back: the headings are drawn
    // again over the cells' widths.
    s->Columns_Set_Working_Arrays();
    s->Engine().Draw_Headings();
    s->Load();
    s->Columns_Set_Working_Arrays();
    return true;
  };

  // What the hover help asks of the band above the table.
  Main_Hover_Sources& h = Main_Hover_Links();
  h.Etd_DTG_Zone = [] { return NavPlan_Screen() ? NavPlan_Screen()->EtdDates.MyDTGzone() : RECT{}; };
  h.Etd_Disabled = [] { return NavPlan_Screen() && NavPlan_Screen()->EtdDates.MyDateIsDisabled(); };
  h.Eta_Disabled = [] { return NavPlan_Screen() && NavPlan_Screen()->EtaDates.MyDateIsDisabled(); };
  h.Speed_Zone = [] { return NavPlan_Screen() ? NavPlan_Screen()->MySpeedZone() : RECT{}; };
}

}  // namespace mv
