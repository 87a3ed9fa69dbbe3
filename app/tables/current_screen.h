// The screen the main window shows, and what the shell publishes about it
// for the table framework, the hover help and the windows above: the kind
// word and content object of the current screen, the six screens, the
// program's current time and the makers of the content objects. The shell
// (app/shell/shell.h) sets them; everything else reads them.
#pragma once

#include <memory>
#include <string>

#include "app/tables/view_contract.h"
#include "platform/conventions.h"
#include "platform/seam.h"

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
// Moves the program's time to `ut_days` (UT, days since J2000.0); where the
// zone follows the computer, the displayed zone TZ_Bias becomes the one in
// force at that time (app/settings/local_zone.h), so that every window
// showing the program's time shows it in one zone.
void Set_Program_Time(double ut_days);
// The zone, minutes (local = UT + zone), the program shows the instant
// `ut_days` (UT, days since J2000.0) in: the computer's zone in force at
// that instant while the program's zone follows the computer (AutoTZ),
// else its zone TZ_Bias as set. Every screen, window and print that shows a time in the
// program's zone (the program's time, the sights, the Moon Phases) asks
// here.
std::int32_t Program_Zone_At(double ut_days);
// The clock reading (local time, days since J2000.0) of an instant in that
// zone.
double Program_Reading_Of(double ut_days);
// The program's time as the clocks read it, and its zone: what every field
// that shows the program's time shows.
inline std::int32_t Program_Time_Zone() { return Program_Zone_At(Now_JD); }
inline double Program_Time_Reading() { return Program_Reading_Of(Now_JD); }
// Set by an opener of the Options dialog just before it shows: the caption
// of the tab to open on ("Time", "Times", "Speeds"); empty for the first.
inline std::string Pending_Kind;
// Set by the Sights window just before it shows the Options dialog, so that
// the dialog shows the sight tabs; the dialog clears it when it closes.
inline bool Options_SightCall = false;
// The Moon Phases screen shows the eclipse map (True) or the path plan.
inline VBool Show_Map = VB_FALSE;
inline VBool Almanac_Started = VB_FALSE;

// Makes the content object of a screen the first time the Screen menu
// chooses it (the Main screen's at start-up); the shell keeps it until
// shut-down. The general table screens' maker (the screens' code) reads
// New_Window_Kind for the screen to make; the voyage plan's maker (the
// voyage code) makes the plan screen. The program binds both.
class Screen_Maker {
 public:
  virtual ~Screen_Maker() = default;
  // A new content object, not yet loaded.
  virtual std::unique_ptr<Screen_Content> Make_Screen() = 0;
};
inline Seam<Screen_Maker> General_Form_Maker{"General_Form_Maker"};
inline Seam<Screen_Maker> NavPlan_Form_Maker{"NavPlan_Form_Maker"};

}  // namespace mv
