// A stand-in for the user at the first-use note window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell/first_use_form.h"

namespace mv::testing {

// Stands in for the user at the first-use note window: notes each note
// shown (its caption, "|", the text of its label Label1) and presses OK.
class Note_Recorder {
 public:
  Note_Recorder() {
    frmAbout::Modal_Hook = [this](frmAbout& note) {
      notes.push_back(note.Platform_Window().Caption() + "|" + note.Label1.Caption());
      if (on_note) on_note();
      note.Command1.Click();
    };
  }
  ~Note_Recorder() { frmAbout::Modal_Hook = nullptr; }
  Note_Recorder(const Note_Recorder&) = delete;
  Note_Recorder& operator=(const Note_Recorder&) = delete;

  std::vector<std::string> notes;
  // Runs while a note is up: a test can bring another window forward, as
  // the desktop may while the note is shown.
  std::function<void()> on_note;
};

}  // namespace mv::testing
