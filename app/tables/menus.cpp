#include "app/tables/menus.h"

#include <algorithm>

#include "app/tables/host.h"
#include "core/navplan.h"
#include "app/tables/table_layout.h"
#include "app/tables/current_screen.h"
#include "app/settings/user_data.h"

namespace mv {

Menu_Tree Main_Menu;

void Menus_Changed() {
  if (Host) Host->Apply_Menus(Main_Menu);
}

namespace {

Menu_Entry Command(const std::string& name, const std::string& caption, int index = -1) {
  Menu_Entry m;
  m.Name = name;
  m.Index = index;
  m.Caption = caption;
  return m;
}

std::vector<Menu_Entry> Items(const std::string& name, std::initializer_list<const char*> captions) {
  std::vector<Menu_Entry> v;
  int i = 0;
  for (const char* c : captions) v.push_back(Command(name, c, i++));
  return v;
}

Menu_Entry* Find(std::vector<Menu_Entry>& items, const std::string& name, int index) {
  for (Menu_Entry& m : items) {
    if (m.Name == name && m.Index == index) return &m;
    if (Menu_Entry* f = Find(m.Items, name, index)) return f;
  }
  return nullptr;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

Menu_Entry* Menu_Tree::Top(const std::string& name, int index) {
  for (Menu_Entry& m : Menus)
    if (m.Name == name && m.Index == index) return &m;
  return nullptr;
}

Menu_Entry* Menu_Tree::Item(const std::string& name, int index) { return Find(Menus, name, index); }

const Menu_Entry* Menu_Tree::Item(const std::string& name, int index) const {
  return const_cast<Menu_Tree*>(this)->Item(name, index);
}

Menu_Tree Design_Menu_Bar() {
  Menu_Tree bar;

  // The table pop-up menu; its captions are set before it is shown.
  Menu_Entry popup = Command("mPopUp", "");
  popup.Visible = false;
  popup.Items = Items("mnuPopUp", {"Hide", "Reset Width", "Reset All Widths", "-",
                                   "Hide/ Display NavPlan Remarks", "-"});
  Menu_Entry insert = Command("mInsert", "Insert Column");
  insert.Items = Items("mnuInsert", {"mnu Insert"});
  popup.Items.push_back(insert);
  for (Menu_Entry& m : Items("mnuPopUp1", {"-", "Apply to Voyage", "Calc Ship Time",
                                          "Use Plan for Ship Time"})) {
    m.Visible = m.Index >= 2;
    popup.Items.push_back(m);
  }
  bar.Menus.push_back(popup);

  Menu_Entry file = Command("mFile", "    &File    ");
  file.Items = Items("mnuFile", {"&New", "&Open Voyage", "-", "Cl&ear Default Plan",
                                 "Set as &Default Plan", "-", "&Save", "Save &As", "-", "&Print",
                                 "-", "E&xit"});
  bar.Menus.push_back(file);

  bar.Menus.push_back(Command("mnuOptions", "    &Options    "));

  Menu_Entry window = Command("mWindow", "    &Screen    ");
  window.Items = Items("mnuWindow", {"&AltAz", "&Clocks", "&Main", "Moon &Phases",
                                     "&Solar Bodies", "&Voyage", "-", "Almanac", "Star Atlas",
                                     "Sights"});
  window.Items[Screen_Main].Enabled = false;  // the starting screen is current
  bar.Menus.push_back(window);

  bar.Menus.push_back(Command("mnuUpdate", "    Reset &Time    "));
  Menu_Entry search = Command("mnuSearch", "    &Find Star    ");
  search.Visible = false;
  bar.Menus.push_back(search);
  Menu_Entry undo = Command("mnuUndo", "    &Undo", 0);
  undo.Enabled = false;
  bar.Menus.push_back(undo);
  Menu_Entry redo = Command("mnuUndo", "    &Redo", 1);
  redo.Enabled = false;
  bar.Menus.push_back(redo);

  Menu_Entry help = Command("mHelp", "    &Help    ");
  help.Items = Items("mnuHelp", {"&Show", "Beginner's Guide", "&Contact", "Check for &Updates",
                                 "&Version Info"});
  help.Items[1].Visible = false;
  bar.Menus.push_back(help);
  return bar;
}

void Build_File_Menu() {
  auto item = [](int i) -> Menu_Entry& {
    static Menu_Entry none;
    Menu_Entry* m = Main_Menu.Item("mnuFile", i);
    return m ? *m : none;
  };
  for (int i = 0; i <= 8; ++i) item(i).Visible = false;
  item(1).Enabled = true;
  item(2).Enabled = true;
  item(2).Caption = "-";

  const User_Data& u = User_Settings;
  if (Current_Kind == "Lunations") {
    item(1).Caption = "&Print Data";
    item(1).Visible = true;
    item(9).Caption = "Print &Eclipse";
  } else if (Current_Kind == "Clox") {
    const bool e = u.DRMode == 2;  // dead reckoning along the plan
    item(1).Caption = "&Calculate Ship Time";
    item(2).Caption = "&Apply to Voyage Plan";
    item(3).Caption = "&Take Ship Time from Plan";
    item(4).Caption = "-";
    for (int i = 1; i <= 3; ++i) {
      item(i).Visible = e;
      item(i).Enabled = e;
    }
    item(4).Visible = e;
    item(9).Caption = "&Print";
  } else {
    item(1).Caption = "&Open";
    item(9).Caption = "&Print";
  }

  if (Current_Kind == "NavPlan") {
    const bool is_default = Contains(u.PlanFile, ".Voy");  // case-sensitive on purpose
    const bool is_current = u.PlanFile == Current_Plan.File;
    item(3).Caption = is_default && !is_current ? "Restore Default Plan" : "&Remove as Default";
    item(3).Enabled = is_default;
    item(4).Caption = "Set as &Default Plan";
    if (!is_default) {
      item(4).Enabled = true;
    } else if (is_current) {
      item(4).Enabled = false;
    } else {
      item(4).Caption = "Replace as the &Default Plan";
      // Only a plan with a position set may replace the default.
      item(4).Enabled = std::any_of(Way_Points.begin(), Way_Points.end(),
                                    [](const Way_Point& w) { return Is_True(w.Initialised); });
    }
    if (is_default) {
      if (u.DRMode == 2) {
        item(4).Caption = "Do not D.R.";
        item(4).Enabled = true;
      } else if (is_current) {
        item(4).Caption = "D.R. by Plan";
        item(4).Enabled = true;
      }
    }
    for (int i = 0; i <= 8; ++i) item(i).Visible = true;
  }

  const bool undo = Current_Kind == "NavPlan" || Current_Kind == "Clox";
  if (Menu_Entry* m = Main_Menu.Top("mnuUndo", 0)) m->Visible = undo;
  if (Menu_Entry* m = Main_Menu.Top("mnuUndo", 1)) m->Visible = undo;
  Menus_Changed();
}

void Menu_Insert_AddRemove(long n) {
  Menu_Entry* insert = nullptr;
  if (Menu_Entry* popup = Main_Menu.Top("mPopUp"))
    for (Menu_Entry& m : popup->Items)
      if (m.Name == "mInsert") insert = &m;
  if (!insert) return;
  insert->Enabled = n > 0;
  if (n <= 0) n = 1;
  auto& items = insert->Items;
  while (static_cast<long>(items.size()) > n && items.size() > 1) items.pop_back();
  while (static_cast<long>(items.size()) < n) {
    Menu_Entry m = items.front();
    m.Index = static_cast<int>(items.size());
    items.push_back(m);
  }
  Menus_Changed();
}

}  // namespace mv
