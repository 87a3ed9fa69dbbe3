// Which folders may hold recovery copies: the recovery folder of the user
// folder, and those the program falls back on when that cannot be written
// (the user's cache folder, then the temporary folder). Every one of them,
// and the folders that hold it, must be the user's alone before anything
// in it is read or made: another user's, one other users may write in, or
// a link that is not the user's own or leads to a folder not his alone, is
// neither read nor written, and the start says which, why, and what to do.
#pragma once

#include <string>
#include <vector>

#include "platform/folder_claim.h"

namespace mv::recovery_detail {

// A folder where copies are kept: the recovery folder of the user folder,
// or one of those the program falls back on when that cannot be written.
struct Root {
  std::string folder;  // with a trailing separator
  bool fallback = false;
  // What must be the user's alone before anything in the root is read or
  // made: the root itself, and, in a place every user may write in (the
  // temporary folder), the folder of the user's own there that holds it.
  // Outermost first.
  std::vector<std::string> private_folders;
};

// The roots, in the order they are tried; none while the user folder is
// unknown.
std::vector<Root> Recovery_Roots();

// Why nothing of a root may be used: the folder that is not the user's
// alone, why not, and what the user can do about it (none refused when the
// root may be used). With `make`, the folders are made when missing, the
// user's alone whatever the umask.
Folder_Refusal Root_Refused(const Root& root, bool make);

// What the start says of a root it does not use.
std::string Not_Used_Text(const Folder_Refusal& refused);

// Whether a copy could be kept in the root now: it may be used, and it is
// there for the user to write in, or could be made (the nearest folder
// above it that is there is one he may write in).
bool Root_Could_Keep(const Root& root);
// What the start says when no root could keep a copy (`roots`, as tried):
// work not saved before the program is ended from outside is lost.
std::string Kept_Nowhere_Text(const std::vector<Root>& roots);

}  // namespace mv::recovery_detail
