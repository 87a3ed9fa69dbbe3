#include "app/shell/menu_commands.h"

#include <filesystem>
#include <string>

#include "app/tables/host.h"
#include "app/tables/menus.h"
#include "app/shell/core_services.h"
#include "app/tables/column_helpers.h"
#include "app/shell/user_settings.h"
#include "app/shell/voyage_commands.h"
#include "app/tables/table_layout.h"
#include "app/tables/current_screen.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"
#include "platform/environment.h"
#include "platform/file_replace.h"
#include "platform/application.h"

namespace mv {

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

Ship_Time_Answer Ask_About_Ship_Time(const char* title) {
  if (!Plan_Commands().Ship_Time_Unapplied()) return Ship_Time_Answer::Not_Asked;
  switch (Host ? Host->Message_Box(Ship_Time_Text, title, Msg_Buttons::Yes_No_Cancel) : Msg_Answer::Cancel) {
    case Msg_Answer::Yes:
      Plan_Commands().Clox_Apply_To_Voyage_Plan();
      return Ship_Time_Answer::Applied;
    case Msg_Answer::No:
      return Ship_Time_Answer::Let_Go;
    default:
      return Ship_Time_Answer::Kept;
  }
}

bool Ship_Time_May_Go(const char* title) { return Ask_About_Ship_Time(title) != Ship_Time_Answer::Kept; }

std::string Changed_Plan_Text() {
  // Yes saves as File > Save does: over the plan's file where it has one,
  // else by way of Save As.
  if (Contains(Current_Plan.File, ".Voy"))
    return "Voyage Plan\r\n" + Written_File_Named(Current_Plan.File) + "\r\nhas been changed.\r\n\nSave changes?\n";
  return "Voyage Plan has been changed. It has no file yet: Yes asks where to save it.\r\n\nSave changes?\n";
}

bool Changed_Plan_May_Go(const char* title) {
  if (!Is_True(Plan_Changed)) return true;
  Msg_Answer a = Host ? Host->Message_Box(Changed_Plan_Text(), title, Msg_Buttons::Yes_No_Cancel_Default_Cancel)
                      : Msg_Answer::Cancel;
  if (a == Msg_Answer::Cancel) return false;
  if (a == Msg_Answer::Yes) {
    // A save that does not happen keeps the changed plan: its file dialog
    // cancelled, or the save declined or failed (the user has been told).
    if (Contains(Current_Plan.File, ".Voy")) return Plan_Commands().Save_Voyage_File();
    return Plan_Commands().Save_Voyage_As();
  }
  return true;
}

bool Plan_May_Be_Replaced(const char* title) { return Ship_Time_May_Go(title) && Changed_Plan_May_Go(title); }

namespace {

void NavPlan_File_Click(int index, const std::string& caption) {
  Voyage_Commands& s = Plan_Commands();
  User_Data& u = User_Settings;
  const std::int32_t dr_mode_before = u.DRMode;
  bool dr_source_changed = false;
  switch (index) {
    case 0:
      // A cancelled New keeps the plan, and with it its undo history and
      // the dead reckoning along it.
      if (s.New_Plan_Asking()) {
        s.Undo_Start_Afresh();
        u.DRMode = 0;
      }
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
        // The plan no longer reckoned by: the ship's time set for it goes.
        if (u.DRMode == 2 && !Ship_Time_May_Go(Ship_Time_Title)) break;
        u.PlanFile.clear();
        if (u.DRMode == 2) {
          u.DRMode = 0;
          s.Ship_Time_Let_Go();
        }
      } else if (caption == "Restore Default Plan") {
        if (!Plan_May_Be_Replaced()) break;  // the changed plan stays
        if (const std::string planted = Default_Plan_Refusal(u.PlanFile); !planted.empty()) {
          if (Host) Host->Message_Box(planted, Default_Plan_Title, Msg_Buttons::OK);
          break;
        }
        if (s.Load_Voyage_File(u.PlanFile)) s.Undo_Start_Afresh();
      }
      break;
    case 4:
      // Each drops the ship's time set in the Clocks.
      if (!Ship_Time_May_Go(Ship_Time_Title)) break;
      if (caption == "D.R. by Plan") {
        u.DRMode = 2;
      } else if (caption == "Do not D.R.") {
        u.DRMode = 0;
      } else if (caption == "Set as &Default Plan" || caption == "Replace as the &Default Plan") {
        bool saved = Contains(Current_Plan.File, ".Voy") || s.Save_Voyage_As();
        if (saved) {
          u.PlanFile = Current_Plan.File;
        } else if (Host) {
          Host->Message_Box("A plan must be saved before it can be set as the default\r\n",
                            "Save Cancelled", Msg_Buttons::OK);
        }
      }
      s.Ship_Time_Let_Go();
      dr_source_changed = true;
      break;
    case 6:
    case 7:
      if (index == 6 && Contains(Current_Plan.File, ".Voy")) s.Save_Voyage_File();
      else s.Save_Voyage_As();
      break;
    case 9:
      if (Current_Window) Current_Window->MyForm().mnuPrint();
      break;
    default:
      break;
  }
  Build_File_Menu();
  // The ship's position is reckoned from something else (New, Open and
  // Remove as Default give up the plan for the fix; the D.R. items choose):
  // the other windows, the Sights window's sights among them, work from it
  // at once. The plan cleared or opened told them while it was still
  // reckoned by, and the fix they now go by is told them here.
  if (dr_source_changed || u.DRMode != dr_mode_before) Update_Other_Windows("All");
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
    if (caption == "&Calculate Ship Time") Plan_Commands().Clox_Calculate_Ship_Time();
    else if (caption == "&Apply to Voyage Plan") Plan_Commands().Clox_Apply_To_Voyage_Plan();
    else if (caption == "&Take Ship Time from Plan") Plan_Commands().Clox_Take_Ship_Time_From_Plan();
  }
  if (caption == "E&xit") {
    if (Host) Host->Close();
  } else if (caption == "&Print" || caption == "&Print Data") {
    if (!(navplan && index == 9) && Current_Window) Current_Window->MyForm().mnuPrint();
  } else if (caption == "Print &Eclipse") {
    if (Current_Window) Current_Window->MyForm().mnuPrint_Eclipse();
  }
}

namespace {

// The help file beside the program, where the build puts it and the
// installation copies it, opened at `section` (its top when empty). Where
// it is missing, or neither the desktop nor BROWSER has anything to open it
// with, a message says so and where the file is; a missing file leaves Show
// disabled.
void Show_Help(const std::string& section) {
  const std::string path = Env().App_Folder() + "/" + Help_File_Name;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    if (Host && !Host->Open_Document(path, section))
      Host->Message_Box("\r\nThe help file\r\n" + path +
                            "\r\ncould not be shown: the desktop has no program set to open web pages, and the\r\n"
                            "BROWSER variable names no browser that starts.\r\n"
                            "It can be opened with any web browser" +
                            (section.empty() ? std::string(".")
                                             : std::string("; its section \"") + Help_Updates_Heading +
                                                   "\" says how Marivane is updated and where a fault is reported.") +
                            "\r\n",
                        Help_Title, Msg_Buttons::OK);
  } else {
    if (Host)
      Host->Message_Box("\r\nThe help file was not found. It was looked for at\r\n" + path + "\r\n",
                        Help_Missing_Title, Msg_Buttons::OK);
    if (Menu_Entry* m = Main_Menu.Item("mnuHelp", 0)) m->Enabled = false;
    Menus_Changed();
  }
}

}  // namespace

void Help_Menu_Click(int index) {
  switch (index) {
    case 0:
      Show_Help({});
      break;
    case 2:
      Show_Help(Help_Faults_Section);
      break;
    case 3:
      Show_Help(Help_Updates_Section);
      break;
    case 4:
      if (Host) {
        const App::Version_Info v = App::Program_Version();
        Host->Message_Box("This is version  " + std::to_string(v.Major) + "." +
                              std::to_string(v.Minor) + "." + std::to_string(v.Revision) + "\r\n",
                          std::string(Program_Name) + " Version", Msg_Buttons::OK);
      }
      break;
    default:
      break;
  }
}

}  // namespace mv
