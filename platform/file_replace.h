// Files whole: replacing one, so that a failure at any step (a full disk, a
// missing folder, a crash between write and rename) leaves the old file as
// it was, and no other file in the folder is touched; reading one, with the
// reason when it cannot be read; renaming one without replacing another.
// Plain C++ and POSIX, no toolkit.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

// Writes `bytes` to a new temporary file beside `path` (a name no other
// file has: ".<name>.<six letters>.partial", the name cut short where the
// whole would be longer than the folder takes), made the user's alone
// (mode 0600, whatever the umask) until its bytes are in and on the disk;
// only then it is given all the file it replaces has beside its bytes (its
// owner and group first, while it is empty; its access list and other
// extended attributes, its permissions), or what a new file there gets,
// renamed over `path`, and the folder flushed, so the rename itself
// survives a power cut. Where the new file cannot be given them (the old
// file is another user's, or of a group the user is not in: in a folder
// shared with a crew), and where the file has more names than `path` (two
// links to one file), the old file is written in place, over a copy of it
// kept beside it (".<name>.<six letters>.kept") until it is complete, and
// put back from that copy when the write fails, as careful editors do: it
// stays the file it was, whose owner and group can still read and write
// it, under every name it has. The copy is made as a temporary file and
// takes its name only once it holds all the file held, on the disk, read
// by whoever could read the file (its owner, group and access list as the
// file's, the saver's own where he may not give them); only then is the
// file written, and the save holds the copy's lock until the file is
// complete and the copy gone: a crash midway may leave it the only good
// copy, and a copy of that name holds what the file held, whole.
// `path` is followed one folder at a time (platform/path_walk.h): a link
// anywhere on it, the last name or a folder, is followed only where it is
// the user's own or root's, and the file it leads to is replaced, beside
// itself, and the link stays (as an editor saves through a link). What
// `path` leads to must be a file this user may write, or nothing, in a
// folder the user may write in (Write_Refusal): anything else is refused
// before anything is made or touched. Returns "" on success, else the
// reason (the system's words, or one of the reasons below); the temporary
// file is then removed. Temporary files of the user's that interrupted
// saves left in the folder are removed, those of this file at once
// (Remove_Stale_Temporaries).
std::string Write_File_Replacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Why nothing may be written at `path`: "" when nothing is there, or when
// what is there is a file this user may write, after following links, and
// the folder it lies in is one the user may write in. The one decision
// every write of the program goes through:
// - A link, wherever it lies on the path (its last name, or any folder on
//   the way), is followed only where it is the user's own, or root's.
//   Another user's link is refused in any folder (Others_Link_Refusal,
//   naming it and whose it is): in a folder of his own as much as in one
//   others may write in (a crew's shared folder, the group's to write;
//   /tmp, everyone's), it could lead a save onto any file of this user's.
//   This is stricter than the system's own protection of links, which
//   covers only sticky folders all users may write in, trusts their
//   owner's links too, and may be off.
// - What would be replaced by a file is refused: a named pipe, a socket or
//   a device (Not_Regular_File; a link to /dev/null must never turn the
//   system's null device into a file), a folder, a loop of links (the
//   system's words).
// - A file its owner made read-only is kept (Read_Only_File), decided from
//   its own mode as an editor decides it, for every user: its owner's write
//   permission for its owner, and for anyone else no write permission at
//   all, root included, whom the system lets write anything. Beyond that
//   the system says whether this user may write it: one it keeps from him
//   he has no permission to write over (No_File_Permission); else its
//   words ("Read-only file system").
// - A folder the user may enter but not write in takes no new file, nor
//   the copy a write in place keeps: it is read-only to him
//   (Read_Only_Folder) where its owner's write permission is off for its
//   owner, or nobody may write in it, or it was made unchangeable; else it
//   is others' to write in (No_Folder_Permission), as another user's
//   folder, or a crew's the user is not of. So is one he may not even
//   enter (a crew's closed to all but the crew); a folder further on the
//   way that he may not enter he has no permission to open
//   (No_Folder_Entry and the folder), said by the write, as the system's
//   words for a folder on the way missing are.
// Nothing is opened or made. Every write of Write_File_Replacing asks it
// first; a save that asks the navigator before writing over a file asks it
// before that question, which a file that may not be written does not
// deserve.
std::string Write_Refusal(const std::string& path);
inline constexpr const char* Read_Only_File = "the file is read-only";
// Why no file can be named `path` at all ("" when one can): a name on its
// way longer than its folder takes (most take 255 bytes, which a name of
// 128 accented letters passes), or the whole longer than the system takes:
// Name_Too_Long, and how long against how long it may be. Write_Refusal
// says it first, and the file dialogs before a name is taken.
std::string Name_Length_Refusal(const std::string& path);
inline constexpr const char* Name_Too_Long = "the name is too long";
inline constexpr const char* Read_Only_Folder = "the folder is read-only";
inline constexpr const char* No_Folder_Permission = "you have no permission to write in the folder";
inline constexpr const char* No_File_Permission = "you have no permission to write over the file";
inline constexpr const char* No_Folder_Entry = "you have no permission to open the folder";

// Why a path that goes through `link` (named with the folders it lies
// in), the link of the user `owner`, is not followed: "it goes through
// /tmp/s/x.Voy, another user's link (mate)". Is_Others_Link tells such a
// reason from the others.
std::string Others_Link_Refusal(const std::string& link, uid_t owner);
bool Is_Others_Link(const std::string& why);

// The file a write of `path` replaces or makes: `path` itself, or the
// file its links lead to (as far as Write_Refusal follows them), and in
// `through_link`, when given, the first link on the way as `path` names it
// ("" for none). For a question about a file, which names the file that
// would be written.
std::string Written_File(const std::string& path, std::string* through_link = nullptr);
// The file a write of `path` writes, as a question names it: `path`
// itself, or, where a link lies on it (its last name, or a folder on the
// way), the file it leads to, which is the one written, and the link that
// leads there ("...\r\n(through the link ...)"), each as the system gives
// it (Shown_Name).
std::string Written_File_Named(const std::string& path);

// Why the file at `path` is not taken for the user's own, to be opened
// unasked (as the default plan at the start): it is reached through
// another user's link, which Write_Refusal refuses (Is_Others_Link), or
// it is another user's (not root's) and lies in a folder other users may
// write in, where anyone of them may have put it or put it back since
// ("it belongs to another user (mate) and lies in a folder ...").
// "" when it is the user's, or lies where only its owner may have put it,
// or nothing is there.
std::string Planted_File_Refusal(const std::string& path);

// Whether a file could be put in place of `path` now: Write_Refusal, then
// the temporary file Write_File_Replacing would write is made beside it,
// given room for `size` bytes (a full disk says so), and removed again;
// nothing else is touched. "" when it could, else the reason. For a writer
// that learns of a failure only when it is complete, and for what is
// written only at the end (the settings).
std::string Check_File_Replaceable(const std::string& path, std::uint64_t size = 0);

// What the user is told when a file could not be saved, by every save of
// the program: what it was (`what`, "The voyage plan"), where it was to
// go (as the system gives it, Shown_Name), why (the reason
// Write_File_Replacing gave, or a sentence of the program's own), and
// that any file of that name is as it was.
std::string Save_Failed_Text(const std::string& what, const std::string& path, const std::string& reason);

// Whether `file_name` (no folder) is a temporary file of Write_File_Replacing
// for the file named `target_name` (a temporary of a long name holds only
// its beginning); with no target name, for any file.
bool Is_Replacing_Temporary(const std::string& file_name, const std::string& target_name);
bool Is_Replacing_Temporary(const std::string& file_name);

// The copies that writes in place of the file at `path` (the file its
// links lead to, Written_File) kept beside it and left there: a save cut
// short midway (a crash, a power cut) leaves its copy, which may hold the
// only good copy of what the file held: a copy takes its name only once
// it holds all the file held. Not those a save is writing now (it holds
// their lock); another user's that this user may not read (as an earlier
// version kept them) are among them. Full paths, the oldest first. A copy
// cut short before it was complete is a temporary file, holding nothing
// the file does not: the user's own that no save holds go first, with his
// other temporary files of the file (Remove_Stale_Temporaries). No copy
// is removed: only the user may judge what it holds.
std::vector<std::string> Left_Kept_Copies(const std::string& path);
// What the user is told of the copies left beside the file at `path`
// (Left_Kept_Copies): where each is, whose where the user may not read
// it, and what it holds. "" for none.
std::string Left_Kept_Copies_Text(const std::string& path, const std::vector<std::string>& copies);

// Removes the temporary files of our naming in `folder` that a save cut
// short left behind, none that a save is writing (a save holds a lock on
// its temporary file from its making until it is complete), and only the
// user's own (another user's, in a folder shared with him, is his): those
// of the file named `saving` (the one being saved now) at once, and the
// others once they have not been written to for Stale_Temporary_Minutes,
// as a file of the user's may bear a name of that naming; so too all of
// them where the file system has no locks.
void Remove_Stale_Temporaries(const std::string& folder, const std::string& saving = "");
inline constexpr int Stale_Temporary_Minutes = 10;
// The same in the folder the file at `path` lies in, reached as a save
// reaches it (platform/path_walk.h): a link on the way, or the file's own
// name a link, followed only where it is the user's own or root's; nothing
// is touched where the path is not followed to the end.
void Remove_Stale_Temporaries_Beside(const std::string& path);

// Reads the file at `path` (through links, followed as Write_Refusal
// follows them: never another user's) into `bytes`: all of it, or
// `max_bytes` + 1 bytes of a longer one, so that its size shows it too
// long without reading it all, one that gives without end as much as one
// too long. Returns "" when read, else why it could not be (the system's
// words: no permission, a folder, a loop of links, a read error; or
// Not_Regular_File, System_File_Reason, Others_Link_Refusal, Read_Stopped).
// Anything but a file (a named pipe, a device, a socket, a link to one)
// is refused at once, never waited for; so is a file of the system's own
// (of /proc, /sys and their kind: the kernel's messages, which a read
// takes from whoever else reads them and waits for when there are none),
// also where one is bound onto a name of another file system. Each is
// judged before anything is opened (opening a device may act on it), and
// only the file judged is opened. A file that waits (over the network) is
// waited for until the program is told to end (End_Request), however it
// waits: then the read gives up, Read_Stopped, and is left to itself on a
// thread of its own (platform/end_request.h), which ends with the program.
std::string Read_Whole_File(const std::string& path, std::uint64_t max_bytes, std::vector<std::uint8_t>& bytes);
inline constexpr const char* Not_Regular_File = "not a regular file";
inline constexpr const char* Read_Stopped = "Marivane was told to end while it read it";
// Why a file of the system's own file system `file_system` ("proc") is
// not read.
std::string System_File_Reason(const std::string& file_system);

// Renames `from` to `to` in one step, unless something is named `to`
// already: that is never replaced. Returns "" on success, else the reason
// (the system's words; "File exists" when the name is taken).
std::string Rename_Without_Replacing(const std::string& from, const std::string& to);

// Renames `from` to the first of the names `base`, then `base` with
// `separator` and 2, 3 ... `most` after it ("Plan.recovery.damaged",
// "Plan.recovery.damaged.2") that nothing is named, replacing nothing: a
// name taken between the look and the rename passes to the next. Returns
// the name it took, or "" with `why` (the system's words; "File exists"
// when every one is taken).
std::string Rename_To_Free_Name(const std::string& from, const std::string& base, const std::string& separator,
                                int most, std::string& why);

// The name of the user `uid` as the system knows it ("mate"), or his
// number ("uid 61402") where it knows none: how a message names a user.
std::string User_Name_Of(uid_t uid);

// Whether anything is named `path`, not followed when a link: a link that
// leads nowhere, or a file that cannot be read, is there too.
bool Anything_Named(const std::string& path);

}  // namespace mv
