// Folders that belong to one running process. A folder is claimed through a
// lock on the file ".claim" inside it; the system lets go of the lock when
// the process ends, however it ends (a crash, SIGKILL, a log-out), so a
// claim never outlives its process, and a process number used again by
// another program cannot pass for it. A claim holds against other claims
// of the same process too. Plain C++ and POSIX, no toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

inline constexpr const char* Claim_File_Name = ".claim";

class Folder_Claim {
 public:
  Folder_Claim() = default;
  Folder_Claim(Folder_Claim&& other) noexcept;
  Folder_Claim& operator=(Folder_Claim&& other) noexcept;
  Folder_Claim(const Folder_Claim&) = delete;
  Folder_Claim& operator=(const Folder_Claim&) = delete;
  // Lets go, leaving the folder as it is.
  ~Folder_Claim();

  // Makes a new folder in `parent` (made too when missing), claimed from
  // its first moment: it is put together under a hidden name and appears
  // under its own only with the claim held, so no other process ever finds
  // it unclaimed. Its name is `stem`, a hyphen and the process number, with
  // "-2", "-3" ... after it when that is taken. It is the user's alone
  // (mode 0700, whatever the umask; so is a parent made). Returns "" or
  // why it could not be made.
  std::string Make(const std::string& parent, const std::string& stem);
  // Claims a folder that no claim holds now. With `make_claim_file` the
  // lock file is made when missing (a folder no claim was ever made in, or
  // whose lock file was removed since). False when another claim holds it
  // (`why`, when given, is then ""), or it cannot be claimed (`why` says
  // why: the lock file cannot be opened, made or locked).
  bool Take(const std::string& folder, bool make_claim_file, std::string* why = nullptr);

  bool Held() const { return fd_ >= 0; }
  // The folder, with a trailing separator; "" when none is held.
  const std::string& Folder() const { return folder_; }
  // Lets go. With `remove_if_empty`, a folder that holds nothing but its
  // lock file goes too.
  void Release(bool remove_if_empty = false);

 private:
  int fd_ = -1;
  std::string folder_;
};

// Holds a lock on the folder `folder` itself while it lives, for a program
// that reads what a file in it holds now and writes it back changed: the
// same lock taken by another program (or another part of this one) waits
// until this one is let go, so that no read and write of one falls between
// the read and the write of another. The lock goes with the process,
// however it ends. A lock held elsewhere is waited for at most `wait_ms`:
// one held by a program stopped in its tracks holds nobody up for long.
// Held() is false then, or where the folder cannot be opened or takes no
// lock: the caller goes on without it.
class Folder_Lock {
 public:
  explicit Folder_Lock(const std::string& folder, int wait_ms = 5000);
  ~Folder_Lock();
  Folder_Lock(const Folder_Lock&) = delete;
  Folder_Lock& operator=(const Folder_Lock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Makes `folder`, and the folders on the way to it, where they are
// missing: each mode 0700 whatever the umask says, as what holds the
// user's own work is made. Those already there stay as they are. "" or
// why not.
std::string Make_Missing_Folders(const std::string& folder);

// What tells one file from another: the same file keeps it when renamed
// within its file system, and a file written since, or another file made
// under its name, has another.
struct File_Identity {
  std::uint64_t Device = 0, Inode = 0, Size = 0;
  std::int64_t Written_Ns = 0;  // last written, ns since 1970
  bool operator==(const File_Identity&) const = default;
};
// The identity of what is named `path` (not followed when a link); false
// when nothing is.
bool Identity_Of(const std::string& path, File_Identity& id);

// Moves the file `from` to `to` in one step, replacing a file named `to`,
// and flushes both folders, so that the move survives a power cut. "" on
// success, else the reason (the system's words).
std::string Move_Replacing(const std::string& from, const std::string& to);

// Whether `folder` is one only this user can reach: a folder owned by the
// user, that no other user may enter (mode 0700); or a link of the user's
// own that leads to one (the data moved to another disk, a link put in
// their place), followed as the system follows it. Another user's link is
// refused, as is the user's own that leads to a folder not his alone. For every
// folder that holds what only the user may change, wherever it lies: in a
// place every user may write in (the temporary folder) another user could
// have made it first, and elsewhere it may be a link to another's folder,
// or have been made open to all under a umask that takes nothing away.
// With `make`, it is made when missing, and so are its parents, each mode
// 0700 whatever the umask. A folder of the user's own that others may read
// but not write in (an earlier version made it so) is closed to them here;
// what its owner may do in it stays as he left it.
// A folder on the way to it that is another user's link (as in place of
// ~/.local/share) is refused as well, as a save refuses it, and nothing is
// made beyond it.
// Returns "" when it may be used (or, without `make`, when it is not
// there: there is nothing in it), else why not, naming a user as the
// system names him ("it belongs to another user (nobody)", "it is another
// user's link (mate)", "it goes through /home/nav/.local/share, another
// user's link (mate)", "it leads to /mnt/disk/Marivane, which belongs to
// another user (mate)", "other users may write in it (mode 0777)", "it
// leads to /mnt/disk/Marivane, and other users may write in it (mode
// 0770)"; of the user's link to a folder he may not open, whose folder on
// its way keeps him out: "it leads to /home/mate/.local/share/Marivane,
// which lies in a folder of another user (mate) that you may not open").
std::string Private_Folder(const std::string& folder, bool make);

// The first of `folders` that Private_Folder refuses, looked at in the
// order given (a folder before those inside it: another user who may
// write in a folder may put anything in place of those inside), with what
// the user can do about it.
struct Folder_Refusal {
  std::string Folder;  // as given; "" when every one may be used
  std::string Why;     // as Private_Folder says it
  // What makes the folder the user's alone, to be told with why: a
  // sentence, then on a line of its own the command that does it ("To use
  // it, make it yours alone:", "chmod 700 /home/nav/.local/share/Marivane");
  // for another user's folder, which only its owner may give away, the
  // command that moves it aside and makes one of the user's own in its
  // place; for another user's folder, link or file in a sticky folder not
  // the user's (the temporary folder), where he may neither move nor
  // remove it, that its owner or an administrator must remove it, and the
  // command; "" when nothing the user may do is known to mend it.
  std::string To_Do;
  bool Refused() const { return !Why.empty(); }
};
Folder_Refusal Private_Folders(const std::vector<std::string>& folders, bool make);

// A name as a command typed into the shell takes it: as it is when it
// holds nothing the shell reads a meaning into, else quoted.
std::string Shell_Word(const std::string& text);

// Whether the folder at `path` (not followed when a link) is the user's
// own, and no other user may change what is in it: "" when so, else why
// not, in the words of Private_Folder. It is looked at and nothing more:
// for a folder found inside one Private_Folder passed.
std::string Users_Own_Folder(const std::string& path);

// Whether the file or folder at `path` (not followed when a link) belongs
// to this user: "" when it does, else why not ("it belongs to another user
// (nobody)", or the system's words when it cannot be looked at).
std::string Owned_By_User(const std::string& path);

}  // namespace mv
