// Files whole: replacing one, so that a failure at any step (a full disk, a
// missing folder, a crash between write and rename) leaves the old file as
// it was, and no other file in the folder is touched; reading one, with the
// reason when it cannot be read; renaming one without replacing another.
// Plain C++ and POSIX, no toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

// Writes `bytes` to a new temporary file beside `path` (a name no other
// file has: ".<name>.<six letters>.partial", the name cut short where the
// whole would be longer than the folder takes), flushes it to the disk,
// gives it the permissions of the file it replaces, renames it over `path`
// and flushes the folder, so the rename itself survives a power cut.
// When `path` is a symbolic link, the file it leads to is replaced the same
// way, beside itself, and the link stays (as an editor saves through a
// link). What `path` leads to must be a file this user may write, or
// nothing (Write_Refusal): anything else is refused before anything is made
// or touched. Returns "" on success, else the reason (the system's words,
// or one of the reasons below); the temporary file is then removed.
// Temporary files that interrupted saves left in the folder are removed
// (Remove_Stale_Temporaries).
std::string Write_File_Replacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Why nothing may be written at `path`: "" when nothing is there, or when
// what is there is a file this user may write, after following links. The
// one decision every write of the program goes through:
// - A link is followed only as the system follows it for this user: in a
//   folder every user may write in and none may take from another (the
//   sticky /tmp), only the user's own link or the folder owner's is, as
//   the system's protection of such links has it, whether or not this
//   system has it on. Another user's link there is refused (Others_Link):
//   it could lead a save onto any file of this user's.
// - What would be replaced by a file is refused: a named pipe, a socket or
//   a device (Not_Regular_File; a link to /dev/null must never turn the
//   system's null device into a file), a folder, a loop of links (the
//   system's words).
// - A file its owner made read-only is kept (Read_Only_File), decided from
//   its own mode as an editor decides it, for every user: its owner's write
//   permission for its owner, and for anyone else no write permission at
//   all, root included, whom the system lets write anything. Beyond that
//   the system says whether this user may write it (its words: "Permission
//   denied", "Read-only file system").
// Nothing is opened or made. Every write of Write_File_Replacing asks it
// first; a save that asks the navigator before writing over a file asks it
// before that question, which a file that may not be written does not
// deserve.
std::string Write_Refusal(const std::string& path);
inline constexpr const char* Read_Only_File = "the file is read-only";
inline constexpr const char* Others_Link = "it goes through another user's link in a folder all users may write in";

// Whether a file could be put in place of `path` now: Write_Refusal, then
// the temporary file Write_File_Replacing would write is made beside it
// and removed again, nothing else is touched. "" when it could, else the
// reason. For a writer that learns of a failure only when it is complete.
std::string Check_File_Replaceable(const std::string& path);

// What the user is told when a file could not be saved, by every save of
// the program: what it was (`what`, "The voyage plan"), where it was to
// go, why (the reason Write_File_Replacing gave, or a sentence of the
// program's own), and that any file of that name is as it was.
std::string Save_Failed_Text(const std::string& what, const std::string& path, const std::string& reason);

// Whether `file_name` (no folder) is a temporary file of Write_File_Replacing
// for the file named `target_name` (a temporary of a long name holds only
// its beginning); with no target name, for any file.
bool Is_Replacing_Temporary(const std::string& file_name, const std::string& target_name);
bool Is_Replacing_Temporary(const std::string& file_name);

// Removes the temporary files of our naming in `folder` that a save cut
// short left behind: only those no save is writing (a save holds a lock on
// its temporary file while it writes) and that have not been written to
// for Stale_Temporary_Minutes, so that a save of another running program
// keeps its file.
void Remove_Stale_Temporaries(const std::string& folder);
inline constexpr int Stale_Temporary_Minutes = 10;

// Reads the file at `path` (through links) into `bytes`: all of it, or
// `max_bytes` + 1 bytes of a longer one, so that its size shows it too
// long without reading it all. Returns "" when read, else why it could not
// be (the system's words: no permission, a folder, a loop of links, a
// read error; or Not_Regular_File). Anything but a file (a named pipe, a
// device, a socket) is refused at once, never waited for.
std::string Read_Whole_File(const std::string& path, std::uint64_t max_bytes, std::vector<std::uint8_t>& bytes);
inline constexpr const char* Not_Regular_File = "not a regular file";

// Renames `from` to `to` in one step, unless something is named `to`
// already: that is never replaced. Returns "" on success, else the reason
// (the system's words; "File exists" when the name is taken).
std::string Rename_Without_Replacing(const std::string& from, const std::string& to);

}  // namespace mv
