#include "voyage/screen_links.h"

#include "app/tables/host.h"
#include "app/tables/menus.h"
#include "app/shell/shell.h"

namespace mv {

namespace {

Plan_Screen_Link Default_Plan_Link() {
  Plan_Screen_Link l;
  l.Exists = [] { return NavPlan_Window != nullptr; };
  l.Get_Layout = [] { return Column_Layout{}; };
  l.Set_Layout = [](const Column_Layout&) {};
  l.Redraw_Layout = [](const Column_Layout&) {
    if (NavPlan_Window) NavPlan_Window->Force_Update();
  };
  l.CalcDates = [] {
    if (NavPlan_Window) NavPlan_Window->CalcDates();
  };
  l.Columns_Set_Working_Arrays = [] {};
  l.Test_Wpts_Valid = [] {};
  return l;
}

Voyage_Shell_Link Default_Shell_Link() {
  Voyage_Shell_Link l;
  l.Current_Kind = [] { return Current_Kind; };
  l.Show_Screen = [](int index) {
    if (Main_Form) Main_Form->mnuWindow_Click(index);
  };
  l.Bring_Main_To_Front = [] {
    if (Host) Host->Bring_To_Front();
  };
  l.Set_Undo_Menus = [](bool undo, bool redo) {
    if (Menu_Entry* m = Main_Menu.Top("mnuUndo", 0)) m->Enabled = undo;
    if (Menu_Entry* m = Main_Menu.Top("mnuUndo", 1)) m->Enabled = redo;
    Menus_Changed();
  };
  return l;
}

}  // namespace

Plan_Screen_Link& Plan_Screen() {
  static Plan_Screen_Link link = Default_Plan_Link();
  return link;
}
Voyage_Shell_Link& Voyage_Shell() {
  static Voyage_Shell_Link link = Default_Shell_Link();
  return link;
}

void Reset_Voyage_Links() {
  Plan_Screen() = Default_Plan_Link();
  Voyage_Shell() = Default_Shell_Link();
}

}  // namespace mv
