// First-use notes: on the first run (no settings file) or when reinstated
// from Options, every screen and separate window shows a short note once,
// the first time it is opened in that run. The on/off state is not saved.
#pragma once

#include <string>

namespace mv {

class Window;

// The notes are on for this run. Set only by Set_Default_Flags.
extern bool First_Use_Active;

// One flag per window with a note, true while its note is still to show.
struct First_Use_Flag_Set {
  bool Splash = false, AltAz = false, Clox = false, Lunations = false, Planets = false,
       NavPlan = false, Almanac = false, Sights = false, PlotStars = false;
};
extern First_Use_Flag_Set First_Use_Flags;

// The flag of a kind word, nullptr for a word without a note.
bool* First_Use_Flag(const std::string& kind);

// Turns the notes on: the active switch and all nine flags.
void Set_Default_Flags();

// The note of a kind word exactly as shown; "" for any other word.
std::string Get_FirstUse_Message(const std::string& kind);

// The caption of the note window (two leading blanks).
inline constexpr const char* First_Use_Caption = "  Non-Recurring Message";

// Layout of the note window for a label of the given size, in pixels.
struct First_Use_Layout {
  int outer_width = 0, outer_height = 0;  // label + 50, label + 85
  int button_left = 0, button_top = 0;    // centred, top 30 above the bottom
  int left = 0, top = 0;                  // a third of the free screen space
};
First_Use_Layout Layout_First_Use(int label_width, int label_height, int client_width,
                                  int client_height, int button_width, int screen_width,
                                  int screen_height);

// Shows the note of the current screen (Current_Kind) when its flag is set,
// in the note window (frmAbout) modally over the main window, then clears
// the flag.
void Show_First_Use_Message();

// The same for a separate window ("Almanac", "Sights", "PlotStars"), which
// asks when it opens or is activated and owns its note: the note shows
// once, whether the notes came on at a first run or were reinstated from
// Options. True when the note was shown; another window may have come
// forward while it was up, so the window that asked brings itself to the
// front again.
bool Show_Window_First_Use_Message(const std::string& kind, Window& owner);

}  // namespace mv
