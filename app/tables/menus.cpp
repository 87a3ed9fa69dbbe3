#include "app/tables/menus.h"

#include <filesystem>

#include "app/tables/host.h"
#include "app/tables/services.h"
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
    const bool is_current = u.PlanFile == Services().Current_Plan_File();
    item(3).Caption = is_default && !is_current ? "Restore Default Plan" : "&Remove as Default";
    item(3).Enabled = is_default;
    item(4).Caption = "Set as &Default Plan";
    if (!is_default) {
      item(4).Enabled = true;
    } else if (is_current) {
      item(4).Enabled = false;
    } else {
      item(4).Caption = "Replace as the &Default Plan";
      item(4).Enabled = Services().Plan_Has_Initialised_Row();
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

bool Plan_May_Be_Replaced() {
  Shell_Services& s = Services();
  if (!s.Plan_Changed()) return true;
  Msg_Answer a = Host ? Host->Message_Box("Voyage Plan has been changed\r\n\nSave changes?\n",
                                          Exit_Title, Msg_Buttons::Yes_No_Cancel)
                      : Msg_Answer::Cancel;
  if (a == Msg_Answer::Cancel) return false;
  if (a == Msg_Answer::Yes) {
    // A save that fails (the user has been told) keeps the changed plan.
    if (Contains(s.Current_Plan_File(), ".Voy")) return s.Save_Voyage_File();
    return s.Save_Voyage_As();
  }
  return true;
}

namespace {

void NavPlan_File_Click(int index, const std::string& caption) {
  Shell_Services& s = Services();
  User_Data& u = User_Settings;
  const std::int32_t dr_mode_before = u.DRMode;
  switch (index) {
    case 0:
      // A cancelled New keeps the plan, and with it its undo history.
      if (s.New_Plan_Asking()) s.Undo_Start_Afresh();
      u.DRMode = 0;
      break;
    case 1: {
      if (!Plan_May_Be_Replaced()) break;
      std::string path = s.Open_Voyage_Dialog();
      if (!path.empty() && s.Load_Voyage_File(path)) {
        u.DRMode = 0;
        s.Undo_Start_Afresh();
      }
      break;
    }
    case 3:
      if (caption == "&Remove as Default") {
        u.PlanFile.clear();
        if (u.DRMode == 2) u.DRMode = 0;
      } else if (caption == "Restore Default Plan") {
        if (!Plan_May_Be_Replaced()) break;  // the changed plan stays
        if (s.Load_Voyage_File(u.PlanFile)) s.Undo_Start_Afresh();
      }
      break;
    case 4:
      if (caption == "D.R. by Plan") {
        u.DRMode = 2;
      } else if (caption == "Do not D.R.") {
        u.DRMode = 0;
      } else if (caption == "Set as &Default Plan" || caption == "Replace as the &Default Plan") {
        bool saved = Contains(s.Current_Plan_File(), ".Voy") || s.Save_Voyage_As();
        if (saved) {
          u.PlanFile = s.Current_Plan_File();
        } else if (Host) {
          Host->Message_Box("A plan must be saved before it can be set as the default\r\n",
                            "Save Cancelled", Msg_Buttons::OK);
        }
      }
      s.Reset_Day_Zones();
      s.Update_Other_Windows("All");
      break;
    case 6:
    case 7:
      if (index == 6 && Contains(s.Current_Plan_File(), ".Voy")) s.Save_Voyage_File();
      else s.Save_Voyage_As();
      break;
    case 9:
      if (Current_Window) Current_Window->MyForm().mnuPrint();
      break;
    default:
      break;
  }
  Build_File_Menu();
  // The status spot reads the mode ("In Use", "Not In Use"): shown at once.
  if (u.DRMode != dr_mode_before && Host) Host->Invalidate();
}

}  // namespace

void File_Menu_Click(int index) {
  const Menu_Entry* clicked = Main_Menu.Item("mnuFile", index);
  const std::string caption = clicked ? clicked->Caption : "";
  const bool navplan = Current_Kind == "NavPlan";
  if (navplan && index >= 0 && index <= 9) {
    NavPlan_File_Click(index, caption);
  } else if (Current_Kind == "Clox") {
    if (caption == "&Calculate Ship Time") Services().Clox_Calculate_Ship_Time();
    else if (caption == "&Apply to Voyage Plan") Services().Clox_Apply_To_Voyage_Plan();
    else if (caption == "&Take Ship Time from Plan") {
      // As from the column menu: Undo gives back the zones it drops.
      Plan_Undo().Undo_Save_State(true);
      Services().Reset_Day_Zones();
      if (Clox_Window) Clox_Window->CalcDates();
    }
  }
  if (caption == "E&xit") {
    if (Host) Host->Close();
  } else if (caption == "&Print" || caption == "&Print Data") {
    if (!(navplan && index == 9) && Current_Window) Current_Window->MyForm().mnuPrint();
  } else if (caption == "Print &Eclipse") {
    if (Current_Window) Current_Window->MyForm().mnuPrint_Eclipse();
  }
}

void Help_Menu_Click(int index) {
  switch (index) {
    case 0: {
      std::string path = Services().Program_Folder() + "/" + Help_File_Name;
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) {
        if (Host) Host->Open_Document(path);
      } else {
        if (Host)
          Host->Message_Box(std::string("\r\nThe Help File, ") + Help_File_Name + " has been deleted.\r\n",
                            "File Deleted", Msg_Buttons::OK);
        if (Menu_Entry* m = Main_Menu.Item("mnuHelp", 0)) m->Enabled = false;
        Menus_Changed();
      }
      break;
    }
    case 2:
      if (Host) Host->Open_Url(std::string("Mailto:") + Contact_Address + "?Subject=" + Program_Name);
      break;
    case 3:
      if (Host) Host->Open_Url(Updates_Page);
      break;
    case 4:
      if (Host) {
        Shell_Services::Version v = Services().Program_Version();
        Host->Message_Box("This is version  " + std::to_string(v.Major) + "." +
                              std::to_string(v.Minor) + "." + std::to_string(v.Revision) + "\r\n",
                          std::string(Program_Name) + " Version", Msg_Buttons::OK);
      }
      break;
    default:
      break;
  }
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
