// What the shell uses of the subsystems around it, as replaceable entries.
// Each subsystem plugs its own procedure in at start-up; until then the
// entry does nothing harmful (a plan that is never changed, a star table
// that is never loaded) and reports its name when called (service_slot.h),
// so a test that relies on an entry it did not fill fails. Tests replace
// entries to watch the shell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mv {

struct Shell_Services {
  // The shared in-place editor: an edit is running; end it (committing);
  // abandon it (its text emptied, the owner told that it is closing).
  std::function<bool()> Edit_Active;
  std::function<void()> Edit_End;
  std::function<void()> Edit_Abandon;
  // Typed characters: the running edit takes them; with no text typed yet
  // an edit of the current cell starts keeping its value (append) or
  // replacing it with the key.
  std::function<bool()> Edit_Text_Empty;
  std::function<void(int& key_ascii)> Edit_KeyPress;
  std::function<void()> Cell_Edit_Start_Append;
  std::function<void(int key_ascii)> Cell_Edit_Start_Replace;
};

// The entries in use; every one starts as its harmless stand-in (the
// folders, version and clock with the platform's own answers).
Shell_Services& Services();

// Puts every entry back to its stand-in.
void Reset_Services();

// The names of the entries nothing has filled yet (none once the program
// has started).
std::vector<std::string> Unfilled_Services();

}  // namespace mv
