// The commands of the main window's File and Help menus: what a click on
// an item does on the current screen.
#pragma once

namespace mv {

// A click on File item `index` for the current screen.
void File_Menu_Click(int index);

// Before another plan replaces a changed one: asks "Save changes?" and
// saves on Yes. False when the changed plan must stay (Cancel, a save
// dialog cancelled, or a save that failed); true when it may go. Asked
// with the title of the exit questions, or with `title` where something
// else is under way (taking back work kept when the program ended).
bool Plan_May_Be_Replaced();
bool Plan_May_Be_Replaced(const char* title);

// A click on Help item `index`.
void Help_Menu_Click(int index);

// Settings of the deliverable used by the Help menu.
inline constexpr const char* Program_Name = "Marivane";
// The help file, a web page installed beside the program.
inline constexpr const char* Help_File_Name = "Marivane Help.html";
inline constexpr const char* Help_Title = "Help";
inline constexpr const char* Help_Missing_Title = "Help File Not Found";
inline constexpr const char* Contact_Address = "support@marivane.org";
inline constexpr const char* Updates_Page = "https://marivane.org/updates";

// The texts of the questions at exit.
inline constexpr const char* Exit_Title = "Exiting";
inline constexpr const char* Exit_Sights_Text =
    "Changes to Sights have not been saved\r\n\nAbandon changes?\n\n";
inline constexpr const char* Exit_Plan_Text =
    "Voyage Plan has been changed\r\n\nAbandon changes?\n";

}  // namespace mv
