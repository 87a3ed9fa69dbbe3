#include "app/shell/shell.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/drawing/body_glyphs.h"
#include "app/editor/editor.h"
#include "app/tables/cell_state.h"
#include "app/shell/first_use.h"
#include "app/tables/host.h"
#include "app/shell/main_input.h"
#include "app/shell/catalogue_services.h"
#include "app/shell/cell_model.h"
#include "app/hover/hover_help.h"
#include "app/shell/core_services.h"
#include "app/shell/editor_install.h"
#include "app/shell/menu_commands.h"
#include "app/shell/voyage_commands.h"
#include "app/tables/column_helpers.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/star_body_table.h"
#include "core/navplan.h"
#include "core/time_zone.h"
#include "app/shell/other_windows.h"
#include "app/shell/recovery.h"
#include "app/tables/menus.h"
#include "app/shell/user_settings.h"
#include "platform/application.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"
#include "platform/plain_numbers.h"

namespace mv {

fMain* Main_Form = nullptr;

// --- procedures of the shell -------------------------------------------------

void Initialise_Global_Arrays() { Initialise_Catalogue_Arrays(); }

void Start_Splash_Screen() {
  New_Window_Kind = "Splash";
  Splash_Window = General_Form_Maker().Make_Screen();
  Current_Window = Splash_Window.get();
  // Current_Kind is still empty here: the File menu of the general screens.
  Build_File_Menu();
  Splash_Window->MyForm().Restore_Layout();
  Splash_Window->Load();
  if (Main_Form && Main_Form->SysMsg()) {
    Main_Form->SysMsg()->Set_VScroll_Info();
    Main_Form->SysMsg()->Set_HScroll_Info();
  }
}

void Select_Screen(int index) {
  auto general = [](std::unique_ptr<Screen_Content>& slot, const char* kind) {
    if (!slot) {
      New_Window_Kind = kind;
      slot = General_Form_Maker().Make_Screen();
    }
    return slot.get();
  };
  Screen_Content* chosen = nullptr;
  switch (index) {
    case Screen_AltAz: chosen = general(AltAz_Window, "AltAz"); break;
    case Screen_Clocks: chosen = general(Clox_Window, "Clox"); break;
    case Screen_Main: chosen = Splash_Window.get(); break;
    case Screen_Moon_Phases: chosen = general(Lunations_Window, "Lunations"); break;
    case Screen_Solar_Bodies: chosen = general(Planets_Window, "Planets"); break;
    case Screen_Voyage:
      if (!NavPlan_Window) NavPlan_Window = NavPlan_Form_Maker().Make_Screen();
      chosen = NavPlan_Window.get();
      break;
    default: break;
  }
  if (chosen) Current_Window = chosen;
  // Find Star belongs to the AltAz screen.
  if (Menu_Entry* m = Main_Menu.Top("mnuSearch")) m->Visible = index == Screen_AltAz;
  Menus_Changed();
}

void Open_Window_Form(int index) {
  if (Is_True(Edit_Active)) Edit_Abandon();
  if (index >= Screen_Almanac && index <= Screen_Sights) Program_Windows().Open_Window(index);
}

void Startup_Load_Data() {
  if (Star_Table_Upper_Bound() == 0) {
    Load_Star_Data();
    Create_Icon_Bitmaps();
  }
  // What an earlier run could not save waits for the navigator's word
  // (once, and with the star data there for the sights).
  Offer_Recovery_Copies();
  if (First_Use_Active) Show_First_Use_Message();
}

void Set_Time_Now() {
  if (Is_True(Edit_Active)) Edit_End();
  Set_Program_Time(Now_J2000());
  Update_Other_Windows("");
}

void Set_Menu_State() {
  if (Menu_Entry* m = Main_Menu.Top("mnuUpdate"))
    m->Visible = Current_Kind == "Splash" || Current_Kind == "AltAz";
  Menus_Changed();
}

void Release_Global_Objects() {
  Delete_Icon_Bitmaps();
  NavPlan_Window.reset();
  AltAz_Window.reset();
  Splash_Window.reset();
  Clox_Window.reset();
  Lunations_Window.reset();
  Program_Windows().Release_Library_Objects();
  Planets_Window.reset();
}

void Remove_Stale_Saves() {
  // The recovery folders are looked after where they are found to be the
  // user's alone (Find_Recovery_Copies), and so is the folder of the
  // settings: in one that is not, nothing is touched.
  std::vector<std::string> folders = {Documents_Folder};
  if (!Private_Folders(User_Folders(), false).Refused()) folders.push_back(User_Folder);
  const std::string& plan = User_Settings.PlanFile;
  // The folder the plan is named in, and the one it lies in when its name
  // or a folder on the way is a link: saves go where the file lies. Each
  // is followed as a save follows it, never through another user's link.
  if (!plan.empty()) folders.push_back(std::filesystem::path(plan).parent_path().string());
  for (const std::string& f : folders)
    if (!f.empty()) Remove_Stale_Temporaries(f);
  if (!plan.empty()) Remove_Stale_Temporaries_Beside(plan);
}

// --- the main window ---------------------------------------------------------

void fMain::Initialise_Arrays() {
  Cell_Data.clear();
  Reset_Day_Zones();
  Initialise_Global_Arrays();
  Plan_Commands().Undo_Init();
}

void fMain::Form_Load() {
  Main_Form = this;
  Main_Menu = Design_Menu_Bar();
  Initialise_Arrays();
  my_owner_ = this;
  if (Host) Host->Create_Drawing_Objects();
  Get_User_Folder();
  settings_message_ = Load_User_Dat().message;
  Find_Recovery_Copies();
  Remove_Stale_Saves();
  if (Is_True(User_Settings.AutoTZ)) Get_Windows_Time_Zone();
  Now_JD = Now_J2000();
  sys_msg_ = std::make_unique<cSubClass>(this);
  sys_msg_->SubClass(window_);
  Start_Splash_Screen();
  Show_Map = VB_TRUE;
  Almanac_Started = VB_TRUE;
  Set_Menu_State();
  loaded_ = true;
}

void fMain::Form_Activate() {
  if (!loaded_) return;
  // A damaged settings file is reported once, when the window is up.
  if (!settings_message_.empty() && Host) {
    std::string m;
    m.swap(settings_message_);
    Host->Message_Box(m, Settings_Message_Title, Msg_Buttons::OK);
  }
  Startup_Load_Data();
}

void fMain::FocusChange(long& wParam) {
  if (Main_Table) return Main_Table->SysMsg_FocusChange(wParam);
  if (wParam == 0) Form_Deactivate();
}

void fMain::Resize(long& X, long& Y) {
  if (Main_Table) Main_Table->SysMsg_Resize(X, Y);
}

void fMain::hScrollColmShift(long& Dirn) {
  if (Main_Table) Main_Table->SysMsg_hScrollColmShift(Dirn);
}

void fMain::MouseMove(long& Btn, long& Shift, long& X, long& Y) {
  if (Main_Table) Main_Table->SysMsg_MouseMove(Btn, Shift, X, Y);
}

void fMain::MouseScroll(long& Btn, long& Shift, long& X, long& Y, long& nScroll) {
  if (Main_Table) return Main_Table->SysMsg_MouseScroll(Btn, Shift, X, Y, nScroll);
  if (!sys_msg_) return;
  long top = sys_msg_->VPos() - nScroll / 120;  // truncates toward zero
  long last = Main_VScroll.Total - Main_VScroll.PerPage;
  if (top > last) top = last;
  sys_msg_->VPos(top);
  VChange(sys_msg_->VPos());
}

void fMain::VChange(long nCurPos) {
  if (Main_Table) return Main_Table->SysMsg_VChange(nCurPos);
  if (nCurPos == Main_Top_Row) return;
  Main_Top_Row = static_cast<std::int32_t>(nCurPos);
  if (Current_Window) Current_Window->MyForm().MyVScroll = Main_Top_Row;
  if (Host) Host->Invalidate();
}

void fMain::Form_Deactivate() {
  if (Is_True(Edit_Active) && Main_Edit_Is_On_Main_Window()) Edit_End();
  if (Main_Help_PopUp_Active()) Main_Help_PopUp_Kill();
  if (Cell_Focus_Shown) {
    Cell_Draw_Focus(false, false);
    Cell_Focus_Shown = true;
  }
}

void fMain::Form_KeyPress(int& KeyAscii, bool ctrl_down) {
  // Tab, Backspace and Enter act through the key-down handler; DEL (what
  // some keyboards give with Delete) is no text either.
  if (KeyAscii == 9 || KeyAscii == 8 || KeyAscii == 13 || KeyAscii == 127) KeyAscii = 0;
  if (ctrl_down && KeyAscii != 176) KeyAscii = 0;  // only the degree sign with Ctrl
  // The control character of a Ctrl chord (Ctrl+Z is 26) may arrive once
  // Ctrl is up again: it is no text either. Esc (27) ends an edit.
  if (KeyAscii > 0 && KeyAscii < 32 && KeyAscii != 27) KeyAscii = 0;
  if (Edit_Text.empty() && (KeyAscii == '-' || KeyAscii == '+') && Cell_Focus_Shown &&
      Cell_Row <= static_cast<std::int32_t>(Way_Points.size()) - 1) {
    // A sign starts an edit of a position that keeps its value.
    if ((Current_Kind == "NavPlan" && (Cell_Data_Colm == 3 || Cell_Data_Colm == 4)) ||
        (Current_Kind == "Clox" && Cell_Data_Colm == 10))
      Plan_Commands().Cell_Edit_Start_Append();
  }
  if (KeyAscii != 0) {
    if (Is_True(Edit_Active)) Edit_KeyPress(KeyAscii);
    else if (Cell_Focus_Shown && Cell_Editable) Plan_Commands().Cell_Edit_Start_Replace(KeyAscii);
    else if (Cell_Focus_Shown && KeyAscii >= 32) App::Beep();  // a cell that takes nothing typed refuses it
  }
  KeyAscii = 0;
}

void fMain::Kill_Activities() {
  if (Star_Table_Upper_Bound() == 0 && Host) Host->Process_Events();
  if (Is_True(Edit_Active)) Edit_End();
  if (Cell_Focus_Shown) Cell_Draw_Focus(false, false);
  if (Main_Help_PopUp_Active()) Main_Help_PopUp_Kill();
  if (!Current_Window) return;
  Layout_Engine& e = Current_Window->MyForm();
  e.MyHScroll = Main_First_Colm;
  e.MyVScroll = Main_Top_Row;
  e.MyTrueRow = Cell_Row;
  e.MyApparentRow = Cell_Screen_Row;
  e.MyTrueColm = Cell_Data_Colm;
  e.MyApparentColm = Cell_Colm;
  e.SetScrollBars();
  if (e.Resizing()) e.Resize_End();
  if (e.HighlightingAll()) e.Highlight_All(false);
  if (e.HighlightingRows()) e.Highlight_Row_Engine(false);
  if (e.HighlightingColumns()) e.Highlight_Column_Engine(false);
}

fMain::Command::Command(fMain& form) : form_(form), framed_(Cell_Focus_Shown) { form_.Kill_Activities(); }

fMain::Command::~Command() {
  // Not where the command ended the program, showed a screen with its own
  // cell, or left an edit running (its own, or another window's, which a
  // refresh of the cell would end).
  if (!framed_ || !form_.loaded_ || !Current_Window || Current_Kind == "Splash" || Cell_Focus_Shown ||
      Is_True(Edit_Active))
    return;
  int key = 0;
  Cell_KeyDown(key);
}

void fMain::AwakenModule() {
  if (!Current_Window) return;
  Current_Window->MyForm().Restore_Layout();
  Current_Window->Load();
  if (sys_msg_) {
    sys_msg_->Set_VScroll_Info();
    sys_msg_->Set_HScroll_Info();
  }
  Cell_Data = Current_Window->MyLabelsRect();
  Cell_Rect = RECT{};
  if (sys_msg_) sys_msg_->MyOwner(Current_Kind);
  if (Host) Host->Invalidate();
  Build_File_Menu();
  if (Current_Kind != "Splash") {
    Cell_Editable = false;
    int key = 0;
    Cell_KeyDown(key);
  }
  Set_Menu_State();
}

bool fMain::May_Abandon_Unsaved() {
  // What was typed and not yet entered is a change too: entered first, as
  // leaving its field enters it, the questions see it in the work it
  // belongs to (a plan's cell, a sight's altitude).
  Edit_Enter_Typing();
  // OK throws the changes away: Return, like Escape, keeps the program
  // running with them.
  auto abandon = [](const char* text) {
    return !Host || Host->Message_Box(text, Exit_Title, Msg_Buttons::OK_Cancel_Default_Cancel) == Msg_Answer::OK;
  };
  if (Program_Windows().Sights_Changed() && !abandon(Exit_Sights_Text)) return false;
  // Applied, the ship's time set in the Clocks is a change of the plan,
  // asked about with it: the navigator has just said to keep it, so the
  // plan is offered for saving, where "Abandon changes?" would throw it
  // away. Return, writing over no file, keeps the program running with
  // the plan as it now is.
  switch (Ask_About_Ship_Time(Exit_Title)) {
    case Ship_Time_Answer::Kept: return false;
    case Ship_Time_Answer::Applied: return Changed_Plan_May_Go(Exit_Title);
    default: break;
  }
  if (Is_True(Plan_Changed) && !abandon(Exit_Plan_Text)) return false;
  return true;
}

bool fMain::Form_Unload(Ending how) {
  if (!loaded_) return true;  // shut down already
  if (how == Ending::Asking && !May_Abandon_Unsaved()) return false;
  work_kept_ = true;
  if (how == Ending::Unasked) {
    // Nothing the navigator has not saved is lost: it waits in a recovery
    // copy, with what was typed and not yet entered (the copy says so).
    // Nobody is there to read a message.
    const Keeping_Report kept = Keep_Recovery_Copies();
    if (!kept.Text.empty()) std::cerr << "Marivane: unsaved changes:\n" << kept.Text;
    work_kept_ = kept.All_Kept;
  } else {
    Remove_Recovery_Copies();
  }
  if (Is_True(Edit_Active)) Edit_Abandon();

  sys_msg_.reset();  // the window gets its own handling back
  Current_Window = nullptr;
  my_owner_ = nullptr;
  if (Host) Host->Delete_Drawing_Objects();
  Release_Global_Objects();

  bool saved = false;
  const std::string said = Save_User_Dat(&saved);
  if (!said.empty() && how == Ending::Unasked) {
    // Nobody is there to read it now: the next start says it.
    std::cerr << "Marivane: " << said;
    Keep_Settings_Note(said, saved);
  } else if (!said.empty() && Host) Host->Message_Box(said, Settings_Message_Title, Msg_Buttons::OK);

  if (Main_Help_PopUp_Active()) Main_Help_PopUp_Kill();
  Program_Windows().Unload_All_Forms();
  loaded_ = false;
  Current_Kind.clear();
  if (Main_Form == this) Main_Form = nullptr;
  End_Recovery_Run();
  return true;
}

// --- menu commands -----------------------------------------------------------

void fMain::mnuWindow_Click(int index) {
  const Command command(*this);
  if (index < Screen_Separator) {
    Select_Screen(index);
    AwakenModule();
    if (Menu_Entry* w = Main_Menu.Top("mWindow")) {
      for (Menu_Entry& item : w->Items) item.Enabled = item.Index != index;
    }
    Menus_Changed();
    if (First_Use_Active) Show_First_Use_Message();
  } else {
    Open_Window_Form(index);
  }
}

void fMain::mnuOptions_Click() {
  Kill_Activities();
  Program_Windows().Show_Options();
  if (Current_Kind != "Splash") {
    int key = 0;
    Cell_KeyDown(key);
  }
}

void fMain::mnuSearch_Click() {
  Kill_Activities();
  long entry = 0;
  if (Current_Kind == "AltAz" && Cell_Row >= 0 && Current_Window) {
    auto labels = Current_Window->MyDataLabels();
    if (Cell_Row < static_cast<long>(labels.size()) && labels[Cell_Row].size() > 18) {
      // Column 18 holds the row's star index; bodies (below 12) give the
      // first star.
      entry = To_Long(Number_Value(labels[Cell_Row][18]));
      if (entry < 12) entry = 12;
    }
  }
  Program_Windows().Show_FindStar(entry, Current_Kind);
  Cell_Draw_Focus(true, false);
}

void fMain::mnuFile_Click(int index) {
  const Command command(*this);
  File_Menu_Click(index);
}

void fMain::mnuUpdate_Click() {
  const Command command(*this);
  Set_Time_Now();
}

void fMain::mnuHelp_Click(int index) {
  const Command command(*this);
  Help_Menu_Click(index);
}

void fMain::mnuUndo_Click(int index) {
  const Command command(*this);
  if (index == 0) Plan_Commands().Undo_Undo();
  else Plan_Commands().Undo_Redo();
  if (Current_Kind == "NavPlan") Plan_Commands().Paint_Speed();
}

void fMain::mnuPopUp_Click(const std::string& caption) {
  bool rows = Current_Window && Current_Window->MyForm().HighlightingRows();
  const Command command(*this);
  if (Current_Window) Current_Window->Menu_PopUp(rows, caption);
}

void fMain::mnuInsert_Click(const std::string& caption) {
  const Command command(*this);
  if (Current_Window) Current_Window->MyForm().mnuInsert(caption);
}

}  // namespace mv
