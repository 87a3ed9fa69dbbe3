/*
 * Keeps the texts of the first-use notes and shows each one while its flag is up.
 * Set_Default_Flags raises the flags; the two Show functions find the flag by its kind word, let a
 * frmAbout fetch the text through Get_FirstUse_Message and lower the flag after the modal window
 * has closed. The kind word is the one link between flag, text and Current_Kind, so a new note
 * needs the same spelling in Notes, in First_Use_Flag and, for a main screen, in the list in
 * Show_First_Use_Message.
 */
#include "app/shell/first_use.h"

#include <cstring>

#include "app/shell/first_use_form.h"
#include "app/tables/host.h"
#include "app/shell/shell.h"

namespace mv {

bool First_Use_Active = false;
First_Use_Flag_Set First_Use_Flags;

namespace {

// Both pointers are to string literals, which live as long as the program; nothing is to be freed.
struct Note {
  const char* kind;
  const char* text;
};

// Each line ends with CR LF; a line that closes a paragraph has one more LF.
const Note Notes[] = {
    {"Splash",
     "All calculations are for the expected position at that time. This is calculated according to the \r\n"
     "''Position'' option chosen. If a voyage plan is in use then the current course and speed will also \r\n"
     "be displayed.\r\n\n"
     "These ''Non-Recurring Messages'' will not be shown after you exit the program for the first time.\r\n"
     "They can however be reinstated from Options/ Misc. The level of help offered using Popups is\r\n"
     "also controlled there.\r\n\n"},
    {"AltAz",
     "Data is sorted by right-clicking on the column header.\r\n\n"
     "The selection offered and information provided can be changed from Options.\r\n\n"
     "The column order is changed from Options/ Columns by right-clicking and then \r\n"
     "dragging the item to a new position.\r\n\n"},
    {"Clox",
     "Sundays' rows are red.\r\n\n"
     "Details for the month ahead is shown when the position is fixed. \r\n\n"
     "When a voyage plan is in use, data for the voyage is shown and all times are for the\r\n"
     "expected position at that time. Ship's time is used which can be taken from the plan\r\n"
     "or calculated here and then transferred into the plan. (See Help/ Show, Clocks.)\r\n\n"},
    {"Planets",
     "This screen shows data by interval for the Sun, Moon or any of the planets. Its main use\r\n"
     "is to identify the time for a particular bearing or altitude.\r\n\n"
     "The maximum altitude is not always when the body crosses the meridian. It may differ\r\n"
     "by a few seconds when the declination is changing relatively quickly.\r\n\n"},
    {"Lunations",
     "The eclipse's shadow can be shown on the map for any time or, by selecting\r\n"
     "''Show Plan,'' the path relative to the Earth/ Moon is shown. (This is useful when\r\n"
     "the shadow covers the North or South Pole.)\r\n\n"
     "Calculating the complete path of a Solar Eclipse involves many calculations and\r\n"
     "can be slow.\r\n\n"},
    {"NavPlan",
     "A plan can be compiled and set to load automatically without being used by other\r\n"
     "screens. However, if it is in use then position errors will occur for times outside the \r\n"
     "duration of the voyage.\r\n\n"
     "Right-clicking on a row's number allows the row to be locked. This prevents changes \r\n"
     "to ETAs altering earlier times/ speeds.\r\n\n"},
    {"Almanac",
     "This screen opens separately to other screens to allow side by side comparisons.\r\n\n"
     "Simplifications may cause values to differ from other screens. (See Help/ Show, Almanac.)\r\n\n"},
    {"Sights",
     "Filter settings are initially very wide (+/- 120' in altitude and +/- 90° in azimuth.) This SHOULD\r\n"
     "provide a selection of bodies for a random altitude and azimuth. (See Options/ Filter.)\r\n\n"
     "A more reasonable limit of +/- 10' in altitude will usually limit the alternatives offered to one for \r\n"
     "any sight. (None for a random altitude and azimuth.)\r\n\n"},
    {"PlotStars",
     "Use the Mouse wheel to vary the brightness of stars or click on the appropriate icon at the\r\n"
     "the top of the screen. (A popup will help identify them.)\r\n\n"
     "The Options for this screen can be varied without closing the Options screen, though it can\r\n"
     "be closed and then reopened using the telescope icon.\r\n\n"
     "Clicking on the ''i'' icon provides additional information about the stars for which detail has\r\n"
     "been selected. (A popup will be displayed when the mouse hovers over these stars.)\r\n"
     "Information options are displayed by clicking on ''Popup Detail'' at the bottom of Options.\r\n\n"
     "Avoid too high a magnitude for the zoom in use as it will increase response times.\r\n\n"},
};

}  // namespace

// The caller gets the address of the flag itself, so that it can test it and later clear it
// without a second lookup. The match is exact, capitals included, and a null result must be tested
// before it is followed.
bool* First_Use_Flag(const std::string& kind) {
  auto& f = First_Use_Flags;
  if (kind == "Splash") return &f.Splash;
  if (kind == "AltAz") return &f.AltAz;
  if (kind == "Clox") return &f.Clox;
  if (kind == "Lunations") return &f.Lunations;
  if (kind == "Planets") return &f.Planets;
  if (kind == "NavPlan") return &f.NavPlan;
  if (kind == "Almanac") return &f.Almanac;
  if (kind == "Sights") return &f.Sights;
  if (kind == "PlotStars") return &f.PlotStars;
  return nullptr;
}

// Raises flags already cleared as well, so that notes seen earlier in the run come up once more.
void Set_Default_Flags() {
  First_Use_Active = true;
  auto& f = First_Use_Flags;
  f.Splash = f.AltAz = f.Clox = f.Lunations = f.Planets = f.NavPlan = true;
  f.Almanac = f.Sights = f.PlotStars = true;
}

// A lookup that can have side effects: for "Splash" it runs the pending events when Host is set,
// so other handlers may run before the text is returned.
std::string Get_FirstUse_Message(const std::string& kind) {
  // The Splash note comes up at start-up: let the main window finish
  // painting before the note is built.
  if (kind == "Splash" && Host) Host->Process_Events();
  // The left side is a std::string, so the characters are compared and not the addresses.
  for (const Note& n : Notes)
    if (kind == n.kind) return n.text;
  return "";
}

// Pure arithmetic on whole pixels. A label of 400 by 200 in a client area of 434 by 247, with a
// button 80 wide on a screen of 1280 by 1024, gives an outer size of 450 by 285, the button at
// (434 - 80) / 2 = 177 and 247 - 30 = 217, and the window at 846 / 3 = 282 and 777 / 3 = 259.
First_Use_Layout Layout_First_Use(int label_width, int label_height, int client_width,
                                  int client_height, int button_width, int screen_width,
                                  int screen_height) {
  First_Use_Layout l;
  l.outer_width = label_width + 50;
  l.outer_height = label_height + 85;
  l.button_left = (client_width - button_width) / 2;
  l.button_top = client_height - 30;
  // The free space is reckoned from the client size, not the outer one. A client area larger than
  // the screen by three pixels or more gives a negative position.
  l.left = (screen_width - client_width) / 3;
  l.top = (screen_height - client_height) / 3;
  return l;
}

void Show_First_Use_Message() {
  // The other three kinds belong to separate windows, which ask through
  // Show_Window_First_Use_Message; should Current_Kind hold such a word, nothing is shown here.
  static const char* const screens[] = {"Splash", "AltAz", "Clox", "Lunations", "Planets",
                                        "NavPlan"};
  bool is_screen = false;
  for (const char* s : screens) is_screen = is_screen || Current_Kind == s;
  if (!is_screen) return;
  bool* flag = First_Use_Flag(Current_Kind);
  // Either the word has no note or its note has been shown already.
  if (!flag || !*flag) return;
  // Without a Host there is no window to own the note. The flag is cleared all the same, and the
  // note counts as shown.
  if (Host) {
    frmAbout note(Host->Owner_Window());
    note.Trigger_Intro_Screen(Current_Kind);
    // Returns when the note has been taken down, so the flag stays up while the note is on the
    // screen.
    note.Show_Modal();
  }
  *flag = false;
}

bool Show_Window_First_Use_Message(const std::string& kind, Window& owner) {
  bool* flag = First_Use_Flag(kind);
  // False tells the caller that no window came up, so it has no need to bring itself to the front.
  if (!flag || !*flag) return false;
  // The owner is passed in by the caller, so this way needs no Host.
  frmAbout note(&owner);
  note.Trigger_Intro_Screen(kind);
  note.Show_Modal();
  *flag = false;
  return true;
}

}  // namespace mv
