// What the shell and the screens ask of the program's other windows and
// dialogs, which sit in areas above them: open a window from the Screen
// menu, unload them all at exit, let go of the drawings made by the
// libraries above the shell, the unsaved sights, and the Options and Find
// Star dialogs. The program answers for all of them at once, so the order
// of the shut-down is seen in one place.
#pragma once

#include <string>

#include "platform/seam.h"

namespace mv {

class Other_Windows {
 public:
  virtual ~Other_Windows() = default;
  // Opens, making it on first use, and shows the Almanac (Screen_Almanac),
  // Star Atlas (Screen_Star_Atlas) or Sights (Screen_Sights) window; any
  // other index opens nothing.
  virtual void Open_Window(int index) = 0;
  // At exit, once unsaved work has been asked about: unloads every other
  // window that is loaded.
  virtual void Unload_All_Forms() = 0;
  // At exit, after the screens have gone: deletes what the libraries above
  // the shell drew and keep (the eclipse map's layers).
  virtual void Release_Library_Objects() = 0;
  // The sights have changes not saved to a file (the exit question).
  virtual bool Sights_Changed() = 0;
  // Runs the Options dialog, modal; the settings it changed are in force
  // when it returns.
  virtual void Show_Options() = 0;
  // Runs the Find Star dialog, modal, opened by the window `owner` names
  // (a screen's kind, or "PlotStars" for the atlas); it starts at the star
  // of index `entry_star`, or where it last was for 0.
  virtual void Show_FindStar(long entry_star, const std::string& owner) = 0;
};

inline Seam<Other_Windows> Program_Windows{"Other_Windows"};

}  // namespace mv
