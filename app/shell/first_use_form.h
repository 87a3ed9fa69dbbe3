// The first-use note window: a small modal window of two controls, the
// label Label1 that holds the note and takes its size, and the button
// Command1 ("OK") that takes the window down. Each showing makes a window
// of its own, owned by the window that asked for the note.
#pragma once

#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/window.h"

namespace mv {

class frmAbout {
 public:
  // A note window over `owner` (none when null); empty and hidden.
  explicit frmAbout(Window* owner);
  frmAbout(const frmAbout&) = delete;
  frmAbout& operator=(const frmAbout&) = delete;

  // Fills the window with the note of a kind word and lays it out in
  // pixels (Layout_First_Use): the label sized to the note, the window
  // 50 pixels wider and 85 higher than the label, OK centred with its top
  // 30 pixels above the bottom, the window a third of the free screen
  // space from the top-left corner. Does not show it.
  void Trigger_Intro_Screen(const std::string& kind);
  // The note of a kind word exactly as shown; "" for any other word.
  std::string Get_FirstUse_Message(const std::string& kind) const;

  // Shows the window modally over its owner; returns once it is taken
  // down. Without a display (or with Modal_Hook set) it is drawn once and
  // taken down, as nobody can press OK.
  void Show_Modal();
  // Takes the window down (OK, Enter or Escape).
  void Unload();

  Window& Platform_Window() { return form_; }

  // Tests act on the shown window here in place of the modal wait.
  static inline std::function<void(frmAbout&)> Modal_Hook;

 private:
  Window form_;  // made before its controls

 public:
  Label Label1;
  Button Command1;
};

}  // namespace mv
