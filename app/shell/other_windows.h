// What the shell asks of the program's other windows, which sit in areas
// above it: open one from the Screen menu, unload them all at exit, and let
// go of the drawings made by the libraries above the shell. The program
// answers for all of them at once, so the order of the shut-down is seen in
// one place.
#pragma once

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
};

inline Seam<Other_Windows> Program_Windows{"Other_Windows"};

}  // namespace mv
