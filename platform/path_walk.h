// A path followed one folder at a time, each folder held open as it is
// passed, so that what is judged on the way is what is used: no other
// user can put a link in place of a folder between the look and the
// write. Every read and write of a user's file goes through it (the file
// layer, platform/file_replace.h). Plain C++ and POSIX, no toolkit.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace mv {

// An open file or folder, closed when it goes. Moved, never copied.
class Held_Fd {
 public:
  explicit Held_Fd(int fd = -1) noexcept : fd_(fd) {}
  ~Held_Fd() { Become(-1); }
  Held_Fd(Held_Fd&& other) noexcept : fd_(other.Release()) {}
  Held_Fd& operator=(Held_Fd&& other) noexcept {
    if (this != &other) Become(other.Release());
    return *this;
  }
  Held_Fd(const Held_Fd&) = delete;
  Held_Fd& operator=(const Held_Fd&) = delete;
  int Fd() const noexcept { return fd_; }
  // Holds `fd` in place of the one it held, which is closed.
  void Become(int fd) noexcept;
  // No longer holds it: the caller closes it.
  int Release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Whether a file of the user `owner` in a folder of mode `folder_mode`
// cannot have been put there by another user: it is the user's own, or
// root's (who could have done anything anyway), or the folder is one only
// its owner may write in (neither its group nor all). In a folder others
// may write in (a crew's shared folder, the group's to write; /tmp,
// everyone's) another user's file may have been put there for the user to
// take for his own.
bool Not_Planted(uid_t owner, mode_t folder_mode);

// Whether a link of the user `owner` may be followed: the user's own, or
// root's. Another user's leads wherever he chose, in any folder: in one
// of his own as much as in one others may write in, a link of his to a
// file of the user's would have the user's save write over that file, or
// his open read it for him.
bool Link_Trusted(uid_t owner);

// Where a path leads: the folder it ends in, held open, and the name
// there. Moved, never copied.
class Reached_Place {
 public:
  Reached_Place() = default;
  ~Reached_Place();
  Reached_Place(Reached_Place&& other) noexcept;
  Reached_Place& operator=(Reached_Place&& other) noexcept;
  Reached_Place(const Reached_Place&) = delete;
  Reached_Place& operator=(const Reached_Place&) = delete;

  bool Reached() const { return folder_ >= 0; }
  // The folder, open for the calls that take a folder and a name (opened
  // with O_PATH: it is looked at, passed and named in, not read).
  int Folder() const { return folder_; }
  // The file's name in it; "." where the path ends in a folder.
  const std::string& Name() const { return name_; }
  // The folder and the file as reached, every link on the way resolved:
  // the file a write makes or replaces.
  const std::string& Folder_Path() const { return folder_path_; }
  std::string Path() const;
  // The first link on the way, named as in the path given ("" for none):
  // the path itself when its last name is the link, or a folder on the
  // way.
  const std::string& Through_Link() const { return through_link_; }
  // Not reached for want of permission to look in a folder on the way
  // (EACCES): that folder, as far as followed (links resolved), and
  // whether it is the one the file lies in. "" otherwise.
  const std::string& Closed_Folder() const { return closed_folder_; }
  bool Closed_Is_Last() const { return closed_is_last_; }
  // Not reached for another user's link on the way: that link, named
  // where it lies (its folders as followed). "" otherwise.
  const std::string& Others_Link() const { return others_link_; }

 private:
  friend std::string Reach(const std::string& path, Reached_Place& place, int* error);
  int folder_ = -1;
  std::string name_, folder_path_, through_link_, closed_folder_, others_link_;
  bool closed_is_last_ = false;
};

// Follows `path` from the root or the working folder one name at a time,
// never letting the system follow a link: each link is read and followed
// here, and only where Link_Trusted says it may be (stricter than the
// system's own protection of links, which covers only sticky folders all
// may write in, trusts a link of the folder's owner, and may be turned
// off). The last name need not be there: a new file is made in its
// folder. "" when reached (`place` then holds where), else why not:
// Others_Link_Refusal (platform/file_replace.h) naming the link refused,
// or the system's words (a folder on the way missing or closed to the
// user, a loop of links), with the system's error number in `error` (0
// for another user's link).
std::string Reach(const std::string& path, Reached_Place& place, int* error = nullptr);

}  // namespace mv
