// The commands of the main window's File and Help menus: what a click on
// an item does on the current screen.
#pragma once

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

// The question before a changed plan is replaced (Open, Restore Default
// Plan, a plan named by a sight file, a recovery copy taken back).
inline constexpr const char* Replace_Plan_Text = "Voyage Plan has been changed\r\n\nSave changes?\n";
// Its title: the program is not exiting, and a question titled so could be
// answered as if it were.
inline constexpr const char* Replace_Plan_Title = "Voyage Plan Changed";

// Before another plan replaces a changed one, for every command that
// replaces it: asks `text` under `title` (Yes, No, Cancel) and on Yes saves
// as File > Save does. False when the changed plan must stay (Cancel, a
// save dialog cancelled, a save declined or failed); true when it may go.
bool Plan_May_Be_Replaced(const char* text = Replace_Plan_Text, const char* title = Replace_Plan_Title);

}  // namespace mv
