// The settings file: User.Dat in the per-user folder, read at start-up and
// written at shut-down. The record it holds is in app/settings/user_data.h;
// only the shell reads and writes the file.
#pragma once

#include <string>

#include "app/settings/user_data.h"

namespace mv {

// Sets User_Folder and Documents_Folder from the platform's folders.
void Get_User_Folder();

// Result of Load_User_Dat: whether the file was there, and the message for
// the user when it was damaged ("" when nothing needs saying).
struct Settings_Load_Result {
  bool first_run = false;
  std::string message;
};

// Reads User.Dat (or takes the defaults), derives the working values and
// loads the default voyage plan or starts a new one. Never fails.
Settings_Load_Result Load_User_Dat();

// Writes the working values back into the record and writes User.Dat by way
// of a temporary file, so that a failure leaves the old file as it was.
// What is not a file (a named pipe, a device, a link to one) is never
// written over. Returns "" on success, else a message for the user; ""
// too when the start already said that User.Dat is no file and is kept as
// it is.
std::string Save_User_Dat();

// The title of the messages about the settings file.
inline constexpr const char* Settings_Message_Title = "Settings";

}  // namespace mv
