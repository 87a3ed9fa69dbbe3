// The settings file: User.Dat in the per-user folder, read at start-up and
// written at shut-down. The record it holds is in app/settings/user_data.h;
// only the shell reads and writes the file.
#pragma once

#include <string>
#include <vector>

#include "app/settings/user_data.h"

namespace mv {

// Sets User_Folder and Documents_Folder from the platform's folders.
void Get_User_Folder();

// The folders that hold the settings, each inside the one before: the
// program's own folder of the user's application data and User_Folder in
// it, or User_Folder alone where it lies elsewhere (in the program's own
// folder). Each must be the user's alone (Private_Folder) before anything
// in the last is read or written.
std::vector<std::string> User_Folders();

// Result of Load_User_Dat: whether the file was there, and the message for
// the user when it was damaged ("" when nothing needs saying).
struct Settings_Load_Result {
  bool first_run = false;
  std::string message;
};

// Reads User.Dat (or takes the defaults), derives the working values and
// loads the default voyage plan or starts a new one (Default_Plan_Refusal:
// not one another user may have put there). Never fails. Says when the
// settings cannot be written now (a folder the user may not write in, a
// full disk), as the end would find them. Where a
// folder of User_Folders is not the user's alone, or User.Dat is another
// user's (a link of theirs included), nothing is read: the defaults, no
// plan, and the message says which, why, and what to do. Where HOME is not
// set, and the folder was looked for under the root folder, the message
// says so, and where.
Settings_Load_Result Load_User_Dat();

// Why the default plan `plan` is not opened unasked, as the navigator's
// own (Planted_File_Refusal: another user may have put it there), in the
// words of a message; "" when it may be.
std::string Default_Plan_Refusal(const std::string& plan);
inline constexpr const char* Default_Plan_Title = "Default Plan Not Opened";

// Writes the working values back into the record and writes User.Dat by way
// of a temporary file, so that a failure leaves the old file as it was.
// Another run of the program may have written the file since Load_User_Dat
// read it: under a lock on the folder, which another run's end waits for,
// the fields this run changed since are written over what the file holds
// now, and the file's other fields stay as they are (Merge_User_Data).
// Without a Load_User_Dat before it, the record is written whole.
// What is not a file (a named pipe, a device, a link to one) is never
// written over, and nothing is written where the start read nothing (a
// folder not the user's alone, a file of another user's) or where a
// folder has ceased to be the user's alone since. Returns "" on success,
// else a message for the user; "" too when the start already said that
// User.Dat is kept as it is. `saved`, where given, says whether the
// settings were written: so they are after a settings file that could not
// be read was set aside, which the message says.
std::string Save_User_Dat(bool* saved = nullptr);

// Where HOME is not set and the program's folder was looked for under the
// root folder, what the user is told of it: that HOME is not set, where
// the folder was looked for, and what to do; "" where HOME is set. And a
// message about the folders that hold the settings or unsaved changes with
// it said after it, where it is to be said.
std::string Home_Not_Set_Text();
std::string With_Home_Not_Set(const std::string& message);

// The title of the messages about the settings file.
inline constexpr const char* Settings_Message_Title = "Settings";

}  // namespace mv
