// This run's part in the recovery copies, shared by the files that keep
// them (recovery.cpp) and offer them at the start (recovery_offer.cpp):
// the works registered, the folders of copies this run holds, whose a
// folder is, and the copies the run keeps, moves into its folders and
// removes. Not for other areas: they see recovery.h alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "app/shell/recovery.h"
#include "app/shell/recovery_folders.h"
#include "app/shell/recovery_settled.h"
#include "platform/folder_claim.h"

namespace mv::recovery_detail {

struct Registered {
  std::string name;
  Recoverable_Work* work = nullptr;
};

// The works kept, in the order they were registered.
std::vector<Registered>& Registry();

// A folder of copies with its claim: one this run made for itself, or one
// of a run that has ended, held by this run until its copies are offered.
// An earlier version of the program kept its copies in the recovery folder
// itself, under the work's own names: that folder counts as a run that
// has ended.
struct Run_Folder {
  Folder_Claim claim;
  Root root;
  // A folder of an ended run that this run holds as its own: the copies
  // in it that this run took back and could not move into a folder of its
  // own. Empty for a folder this run made, whose copies are all its own.
  std::vector<std::string> taken_back;
  std::string Folder() const { return claim.Folder(); }
  bool Adopted() const { return !taken_back.empty(); }
  bool Holds_Own(const std::string& name) const {
    return !Adopted() || std::find(taken_back.begin(), taken_back.end(), name) != taken_back.end();
  }
};

// What a run ended with nobody to ask had to say of the settings: the
// message it would have shown, in the file of the first name in its folder
// where it could not save them, of the second where it saved them (and
// set aside a settings file it could not read), told by the next start.
inline constexpr const char* Settings_Note_Name = ".settings-not-saved";
inline constexpr const char* Settings_Saved_Note_Name = ".settings-saved";

struct This_Run_State {
  std::string stem;               // when the run began (UT): part of its folder's name
  std::map<std::string, Work_Kept> works;  // by the name its copies are kept under
  std::list<Run_Folder> own;      // at most one made in each root, and those adopted
  std::vector<Run_Folder> ended;  // claimed at start-up, to be offered
  std::vector<std::string> notes;        // found at start-up, told when the window is up
  std::vector<Settled_Copy> settled;     // noted by this run
};

This_Run_State& This_Run();

enum class Owner { This_Run, Run_Going, Run_Ended, Unknown };

// Whose copies a folder holds: this run's own; those of a run still going,
// which nothing here touches; those of a run that has ended, which this
// run then holds, so that it alone offers them; or nobody knows, as its
// claim can be neither taken nor read (`why` says why), and nothing here
// touches them either. Every path that writes, removes, offers or sets
// aside a copy asks here, and the answer rests on the claims alone (held
// by a running process, let go of by the system when it ends), never on a
// name or a process number. A folder whose claim is gone (removed by a
// cleaner of the temporary folder) is a run's that has ended: a running
// process never lets go of its claim.
Owner Owner_Of(const std::string& folder, const Root& root, std::string* why = nullptr);

inline bool Ours(Owner o) { return o == Owner::This_Run || o == Owner::Run_Ended; }

// Whether a copy of any work registered is in `folder`.
bool Holds_A_Copy(const std::string& folder);

// Says `text` to the navigator, when there is anything to say.
void Tell(const std::string& text);

// The name of a run's folder begins with it.
inline const std::string Run_Prefix = "run-";

// When the run began, in UT, as a folder's name can hold it.
std::string Run_Stem();

// This run's folder in `root`, made when it has none there yet; null when
// the root is not the user's alone or the folder cannot be made (`why`
// says which folder, and why). Never a folder it adopted.
Run_Folder* Own_Folder(const Root& root, std::string& why);

// Removes the copy of work `name` from a run's folder, unless that run is
// another's still going, once its work is saved, let go of or kept anew
// (`because` says which, for the navigator). A copy that cannot be removed
// is noted, so that no later start offers it as unsaved. Returns what the
// navigator is to be told: "" when the copy went, or was not there.
std::string Drop_Copy(const Run_Folder& run, const std::string& name, const std::string& because);

// Lets go of a run's folder: a folder with nothing left in it but its claim
// and what its run's cut-short saves left goes too. The recovery folder
// itself (copies of an earlier version) stays, as other runs make their
// folders in it at any moment.
void Release(Run_Folder& run);

// Lets go of the copies this run holds whose work is no longer unsaved:
// saved, or let go of by the navigator since they were kept or taken back.
// What the navigator is to be told of those that could not go.
std::string Settle_Own_Copies();

// A copy taken back (its bytes `bytes`) stays until its work is saved, let
// go of or kept anew: it moves from the folder of the ended run `run` into
// this run's folder in the first root that takes it, as a copy kept anew
// goes, where no other start offers it while this run goes on, and the
// next start does when this run is cut short (killed outright, a crash, a
// power cut). So one kept in the temporary folder (emptied when the
// computer starts, where it lies in memory) goes back to the user folder
// once that can be written again. When it can go nowhere, the folder it
// lies in is held by this run as its own.
void Take_Into_This_Run(Run_Folder& run, const std::string& name, const std::vector<std::uint8_t>& bytes);

}  // namespace mv::recovery_detail
