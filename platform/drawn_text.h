// A text a device context drew, as a printed document's record of its
// pages keeps it (Print_Document::Record_Texts).
#pragma once

#include <string>

#include "platform/records.h"

namespace mv {

struct Drawn_Text {
  std::string Text;      // one line
  RECT Box{};            // the box it was drawn in; for Text_Out its own cell
  int Width = 0;         // its width in pixels
  int Font_Height = 0;   // the font's LOGFONT height (negative: character height)
  bool Cut = false;      // wider than its box, and clipped there
  RECT Cell{};           // where it stands: its width across, its line's height down
};

}  // namespace mv
