// The application shell: the main window's start-up, its screens and their
// switching, the reset of the current time, and the orderly shut-down.
// The main window shows one screen at a time; the shell reaches a screen
// only through the view contract, so any content object can be a screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/tables/current_screen.h"
#include "app/tables/menus.h"
#include "app/tables/subclass.h"
#include "app/tables/view_contract.h"
#include "platform/conventions.h"

namespace mv {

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
  // How the program ends: closing its window asks about unsaved sights and
  // plan; the desktop session's end may have asked already (Answered); told
  // to end with nobody to ask (a termination signal), the program keeps
  // what is unsaved in recovery copies, offered at the next start.
  enum class Ending { Asking, Answered, Unasked };
  // Closing: returns false (Cancel) when the user keeps the program open.
  bool Form_Unload(Ending how = Ending::Asking);
  // The exit questions: whether the user lets unsaved sights and plan go.
  bool May_Abandon_Unsaved();
  // After the shut-down: false when work not saved could be kept nowhere,
  // and is lost.
  bool Work_Kept() const { return work_kept_; }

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
  // One command of the main window's menus, or of their keys, for as long
  // as it runs: what was going on ends before it (Kill_Activities), and
  // the cell framed then is framed again when it is done, where the table
  // now has it, so that the keys after a cancelled dialog or an undo move
  // from that cell and type into it.
  class Command {
   public:
    explicit Command(fMain& form);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    fMain& form_;
    bool framed_;
  };

  Subclassed_Window* window_;
  std::unique_ptr<cSubClass> sys_msg_;
  fMain* my_owner_ = nullptr;
  bool loaded_ = false;
  bool work_kept_ = true;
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
// Removes what saves that were cut short left in the folders the program
// knows: the documents folder, the user folder, and the default plan's
// folder (and the one its file lies in, when the plan's name is a link),
// each followed as a save follows it, never through another user's link.
// What they left among the recovery copies goes as the copies are found.
void Remove_Stale_Saves();

}  // namespace mv
