// The application shell: the main window's start-up, its screens and their
// switching, the reset of the current time, and the orderly shut-down.
// The main window shows one screen at a time; the shell reaches a screen
// only through the view contract, so any content object can be a screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/subclass.h"
#include "app/view_contract.h"
#include "platform/conventions.h"

namespace mv {

// The screens of the Screen menu, by item index.
enum Screen_Index : int {
  Screen_AltAz = 0,
  Screen_Clocks = 1,
  Screen_Main = 2,
  Screen_Moon_Phases = 3,
  Screen_Solar_Bodies = 4,
  Screen_Voyage = 5,
  Screen_Separator = 6,
  Screen_Almanac = 7,
  Screen_Star_Atlas = 8,
  Screen_Sights = 9,
};

// Kind word of the screen shown; set by the screen's own Load.
extern std::string Current_Kind;
// The screen shown; nullptr before start-up and after shut-down.
extern Screen_Content* Current_Window;
// Kind word given to a general screen just before it is created; the new
// object reads it to learn which screen it is.
extern std::string New_Window_Kind;

// The six screens, each created when first chosen (Main at start-up) and
// kept until shut-down.
extern std::unique_ptr<Screen_Content> AltAz_Window, Clox_Window, Splash_Window,
    Lunations_Window, Planets_Window, NavPlan_Window;

// The program's current time, days since J2000.0 (UT).
inline double Now_JD = 0;
// Set by an opener of the Options dialog just before it shows: the caption
// of the tab to open on ("Time", "Times", "Speeds"); empty for the first.
inline std::string Pending_Kind;
// Set by the Sights window just before it shows the Options dialog, so that
// the dialog shows the sight tabs; the dialog clears it when it closes.
inline bool Options_SightCall = false;
// The Moon Phases screen shows the eclipse map (True) or the path plan.
inline VBool Show_Map = VB_FALSE;
inline VBool Almanac_Started = VB_FALSE;

// Makers of the content objects: the general table object (reads
// New_Window_Kind) and the voyage plan. Until the screens land they make
// an empty screen that only answers the view contract.
extern std::function<std::unique_ptr<Screen_Content>()> Make_General_Form;
extern std::function<std::unique_ptr<Screen_Content>()> Make_NavPlan_Form;

// An empty screen: draws nothing, keeps its table state, and sets
// Current_Kind when loaded.
class Empty_Screen : public Screen_Content {
 public:
  explicit Empty_Screen(std::string kind) : kind_(std::move(kind)) {}
  Layout_Engine& MyForm() override { return engine_; }
  std::string ClassType() const override { return kind_; }
  void Load() override;

 private:
  std::string kind_;
  Layout_Engine engine_;
};

class Subclassed_Window;

// The main window's own behaviour. The platform's window hands it its
// messages (through the subclass) and its close requests.
class fMain : public cSubClass_Events {
 public:
  explicit fMain(Subclassed_Window* window) : window_(window) {}

  // Start-up, in order; the window is shown afterwards.
  void Form_Load();
  // Every activation: the first one loads the star data.
  void Form_Activate();
  void Form_Deactivate();
  // Closing: returns false (Cancel) when the user keeps the program open.
  // Without `ask` (the program is told to end from outside) nobody can
  // answer, so unsaved sights and plan are not asked about.
  bool Form_Unload(bool ask = true);

  // A character typed into the main window (always consumed).
  void Form_KeyPress(int& KeyAscii, bool ctrl_down);

  void Initialise_Arrays();
  void AwakenModule();
  void Kill_Activities();

  // Menu commands.
  void mnuWindow_Click(int index);
  void mnuOptions_Click();
  void mnuSearch_Click();
  void mnuFile_Click(int index);
  void mnuUpdate_Click();
  void mnuHelp_Click(int index);
  void mnuUndo_Click(int index);
  void mnuPopUp_Click(const std::string& caption);
  void mnuInsert_Click(const std::string& caption);

  // The subclass object of the main window (null before start-up and
  // after shut-down).
  cSubClass* SysMsg() { return sys_msg_.get(); }
  fMain* MyOwner() { return my_owner_; }
  bool Loaded() const { return loaded_; }

  // Events of the subclass that belong to the shell; the table's own
  // input handling adds to them.
  void FocusChange(long& wParam) override;
  // One row per wheel notch; a part of a notch moves nothing.
  void MouseScroll(long& Btn, long& Shift, long& X, long& Y, long& nScroll) override;
  // A new first shown row.
  void VChange(long nCurPos) override;
  // The table's own handling (main_input.h) when it is present.
  void Resize(long& X, long& Y) override;
  void hScrollColmShift(long& Dirn) override;
  void MouseMove(long& Btn, long& Shift, long& X, long& Y) override;

 private:
  Subclassed_Window* window_;
  std::unique_ptr<cSubClass> sys_msg_;
  fMain* my_owner_ = nullptr;
  bool loaded_ = false;
  std::string settings_message_;  // shown at the first activation
};

// The main window; nullptr while it does not exist.
extern fMain* Main_Form;

// Shell procedures.
void Initialise_Global_Arrays();
void Start_Splash_Screen();
void Select_Screen(int index);
void Open_Window_Form(int index);
void Startup_Load_Data();
void Set_Time_Now();
void Set_Menu_State();
void Release_Global_Objects();

// Shows the menu model again after a change.
void Menus_Changed();

// The texts of the questions at exit.
inline constexpr const char* Exit_Title = "Exiting";
inline constexpr const char* Exit_Sights_Text =
    "Changes to Sights have not been saved\r\n\nAbandon changes?\n\n";
inline constexpr const char* Exit_Plan_Text =
    "Voyage Plan has been changed\r\n\nAbandon changes?\n";

}  // namespace mv
