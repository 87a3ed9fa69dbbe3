// The screen the main window shows, and what the shell publishes about it
// for the table framework, the hover help and the windows above: the kind
// word and content object of the current screen, the six screens, the
// program's current time and the makers of the content objects. The shell
// (app/shell/shell.h) sets them; everything else reads them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/tables/view_contract.h"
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

}  // namespace mv
