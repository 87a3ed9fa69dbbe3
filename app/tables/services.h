// What the shell uses of the subsystems around it, as replaceable entries.
// Each subsystem plugs its own procedure in at start-up; until then the
// entry does nothing harmful (a plan that is never changed, a star table
// that is never loaded) and reports its name when called (service_slot.h),
// so a test that relies on an entry it did not fill fails. Tests replace
// entries to watch the shell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mv {

struct Shell_Services {
  // Folders of the platform: the user's application-data folder and the
  // documents folder, without a trailing separator; "" when unknown.
  std::function<std::string()> App_Data_Folder;
  std::function<std::string()> Documents_Folder;
  // The program's own folder, without a trailing separator.
  std::function<std::string()> Program_Folder;
  // The program's version numbers: major, minor, revision.
  struct Version { int Major = 0, Minor = 0, Revision = 0; };
  std::function<Version()> Program_Version;
  // The system clock as days since J2000.0 (UT).
  std::function<double()> Now_J2000;

  // Voyage plan: load a plan file and make it current; start an empty plan;
  // the current plan's file name; unsaved changes of the plan and sights.
  // Loading returns false when the file could not be read as a plan.
  std::function<bool(const std::string& path)> Load_Voyage_File;
  std::function<void()> New_Voyage_Plan;
  std::function<std::string()> Current_Plan_File;
  std::function<bool()> Plan_Changed;
  std::function<bool()> Sights_Changed;
  // The plan has a row whose position was set (enables "Replace as the
  // Default Plan").
  std::function<bool()> Plan_Has_Initialised_Row;
  // "Open Voyage File" dialog: the path chosen, "" when cancelled.
  std::function<std::string()> Open_Voyage_Dialog;
  // Saves the plan to its own file (false when that failed; the user has
  // been told) / asks for a name (false when cancelled or failed).
  std::function<bool()> Save_Voyage_File;
  std::function<bool()> Save_Voyage_As;
  // Asks about unsaved changes, then empties the plan; false when cancelled.
  std::function<bool()> New_Plan_Asking;
  // Another plan replaced the one shown (New, Open, the default plan): the
  // undo and redo states, which hold the plan before, are all dropped.
  std::function<void()> Undo_Start_Afresh;

  // Star data: loaded once at the first activation; the upper bound of the
  // star table is 0 until then.
  std::function<std::int32_t()> Star_Table_Upper_Bound;
  std::function<void()> Load_Star_Data;

  // Zone and summer-time rules from the operating system.
  std::function<void()> Get_Windows_Time_Zone;

  // The working arrays of the star catalogue and the atlas emptied (upper
  // bound 0 = nothing loaded) and their filters set to their defaults.
  std::function<void()> Initialise_Global_Arrays;

  // Shared drawing objects, made once at start-up and deleted at exit.
  std::function<void()> Create_GDI_Objects;
  std::function<void()> Delete_GDI_Objects;

  // The shared in-place editor: an edit is running; end it (committing);
  // abandon it (its text emptied, the owner told that it is closing).
  std::function<bool()> Edit_Active;
  std::function<void()> Edit_End;
  std::function<void()> Edit_Abandon;
  // Typed characters: the running edit takes them; with no text typed yet
  // an edit of the current cell starts keeping its value (append) or
  // replacing it with the key.
  std::function<bool()> Edit_Text_Empty;
  std::function<void(int& key_ascii)> Edit_KeyPress;
  std::function<void()> Cell_Edit_Start_Append;
  std::function<void(int key_ascii)> Cell_Edit_Start_Replace;
  // Upper bound of the plan's rows.
  std::function<std::int32_t()> Way_Points_Upper_Bound;
  // The current cell: erase its focus frame; re-establish it.
  std::function<void(bool draw, bool erase_only)> Cell_Draw_Focus;
  std::function<void(int key)> Cell_KeyDown;
  // The main window's hover pop-up: showing or pending; remove it.
  std::function<bool()> Help_PopUp_Active;
  std::function<void()> Help_PopUp_Kill;

  // Other windows recompute after a change ("" marks them, "All" refreshes).
  std::function<void(const std::string& who)> Update_Other_Windows;
  // Undo and redo rings of the voyage plan.
  std::function<void()> Undo_Init;
  std::function<void()> Undo_Undo;
  std::function<void()> Undo_Redo;
  std::function<void()> Paint_Speed;
  // Ship's time commands of the Clocks screen, and the reset of the day
  // zones taken from the plan.
  std::function<void()> Clox_Calculate_Ship_Time;
  std::function<void()> Clox_Apply_To_Voyage_Plan;
  std::function<void()> Reset_Day_Zones;

  // Dialogs: Options (modal), Find Star (modal, with a preselected star
  // index, 0 for none).
  std::function<void()> Show_Options;
  std::function<void(long entry_star, const std::string& owner)> Show_FindStar;
};

// The entries in use; every one starts as its harmless stand-in (the
// folders, version and clock with the platform's own answers).
Shell_Services& Services();

// Puts every entry back to its stand-in.
void Reset_Services();

// The names of the entries nothing has filled yet (none once the program
// has started).
std::vector<std::string> Unfilled_Services();

}  // namespace mv
