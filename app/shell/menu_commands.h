// The commands of the main window's File and Help menus: what a click on
// an item does on the current screen.
#pragma once

#include <string>

namespace mv {

// A click on File item `index` for the current screen.
void File_Menu_Click(int index);

// A click on Help item `index`.
void Help_Menu_Click(int index);

// Settings of the deliverable used by the Help menu.
inline constexpr const char* Program_Name = "Marivane";
// The help file, a web page installed beside the program.
inline constexpr const char* Help_File_Name = "Marivane Help.html";
inline constexpr const char* Help_Title = "Help";
inline constexpr const char* Help_Missing_Title = "Help File Not Found";
// The help's section on how the program is updated and where a fault is
// reported: Check for Updates opens it at its start, Contact at its part
// on faults. The project has no mail address or web site of its own.
inline constexpr const char* Help_Updates_Section = "updates";
inline constexpr const char* Help_Faults_Section = "faults";
inline constexpr const char* Help_Updates_Heading = "Updates and faults";

// The texts of the questions at exit.
inline constexpr const char* Exit_Title = "Exiting";
inline constexpr const char* Exit_Sights_Text =
    "Changes to Sights have not been saved\r\n\nAbandon changes?\n\n";
inline constexpr const char* Exit_Plan_Text =
    "Voyage Plan has been changed\r\n\nAbandon changes?\n";

// Ship's time set in the Clocks and not applied to the plan, asked about
// before it would be lost: at exit (Exit_Title), before the plan is
// replaced (that question's title), before the voyage is no longer
// reckoned by the plan (Ship_Time_Title).
inline constexpr const char* Ship_Time_Text =
    "Ship's time set in the Clocks has not been applied to the Voyage Plan\r\n\nApply it to the plan?\n";
inline constexpr const char* Ship_Time_Title = "Ship's Time Not Applied";
// Asks Ship_Time_Text under `title` when ship's time is set in the Clocks
// and not applied (Yes, No, Cancel): Yes applies it, so that the changed
// plan holds it and is asked about in its turn; No lets it go. Kept on
// Cancel (also the question closed unanswered): it stays as it is.
enum class Ship_Time_Answer { Not_Asked, Applied, Let_Go, Kept };
Ship_Time_Answer Ask_About_Ship_Time(const char* title);
// The same, false where it is kept.
bool Ship_Time_May_Go(const char* title);

// The question before a changed plan is replaced (New, Open, Restore
// Default Plan, a plan named by a sight file, a recovery copy taken back)
// or, at exit, kept with the ship's time just applied to it: it names the
// file Yes writes (through a link, the file the link leads to), or says
// that Yes asks for one where the plan has none yet.
std::string Changed_Plan_Text();
// Its title: the program is not exiting, and a question titled so could be
// answered as if it were.
inline constexpr const char* Replace_Plan_Title = "Voyage Plan Changed";

// Before another plan replaces a changed one, for every command that
// replaces it: ship's time not applied to it is asked about first
// (Ship_Time_May_Go); then Changed_Plan_Text under `title` (Yes, No,
// Cancel), and on Yes the plan is saved as File > Save does. False when
// the changed plan must stay (Cancel, a save dialog cancelled, a save
// declined or failed); true when it may go.
bool Plan_May_Be_Replaced(const char* title = Replace_Plan_Title);
// The second half of it: a changed plan asked about with
// Changed_Plan_Text under `title` (Yes, No, Cancel), Yes saving it as File
// > Save does. Yes writes over the plan's file and No throws its changes
// away: Return answers Cancel, which keeps both as they are. True when the
// plan may go (saved, or No), also when it holds no change.
bool Changed_Plan_May_Go(const char* title);

}  // namespace mv
