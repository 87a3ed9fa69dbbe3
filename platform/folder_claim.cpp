#include "platform/folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/file_replace.h"
#include "platform/path_walk.h"

namespace fs = std::filesystem;

namespace mv {

namespace {

std::string With_Separator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string Make_Missing_Folders(const std::string& folder) {
  std::size_t at = 0;
  while (at != std::string::npos) {
    at = folder.find('/', at + 1);
    const std::string step = folder.substr(0, at);
    if (step.empty() || step.back() == '/') continue;
    if (::mkdir(step.c_str(), 0700) == 0) {
      if (::chmod(step.c_str(), 0700) != 0) return std::strerror(errno);
    } else if (errno != EEXIST) {
      return std::strerror(errno);
    }
  }
  return "";
}

Folder_Claim::Folder_Claim(Folder_Claim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)) {
  other.folder_.clear();
}

Folder_Claim& Folder_Claim::operator=(Folder_Claim&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    folder_ = std::move(other.folder_);
    other.folder_.clear();
  }
  return *this;
}

Folder_Claim::~Folder_Claim() { Release(); }

std::string Folder_Claim::Make(const std::string& parent_text, const std::string& stem) {
  Release();
  const std::string parent = With_Separator(parent_text);
  if (std::string why = Make_Missing_Folders(parent); !why.empty()) return why;
  std::string hidden = parent + "." + stem + ".XXXXXX";
  if (!::mkdtemp(hidden.data())) return std::strerror(errno);
  // Made 0700 less what the umask takes away: the user's alone, whatever
  // the umask says.
  const bool closed = ::chmod(hidden.c_str(), 0700) == 0;
  const int closing_error = errno;
  hidden += '/';
  const std::string claim = hidden + Claim_File_Name;
  auto failed = [&](const std::string& why) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(claim.c_str());
    ::rmdir(hidden.c_str());
    return why;
  };
  if (!closed) return failed(std::strerror(closing_error));
  fd_ = ::open(claim.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd_ < 0) return failed(std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return failed(std::strerror(errno));
  std::string why;
  const std::string target = Rename_To_Free_Name(hidden.substr(0, hidden.size() - 1),
                                                 parent + stem + "-" + std::to_string(::getpid()), "-", 100, why);
  if (target.empty()) return failed(why);
  folder_ = target + "/";
  // The folder's name survives a power cut, as a saved file does.
  const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

bool Folder_Claim::Take(const std::string& folder_text, bool make_claim_file, std::string* why) {
  Release();
  auto fail = [&](int error) {
    if (why) *why = error ? std::strerror(error) : "";
    return false;
  };
  const std::string folder = With_Separator(folder_text);
  const std::string claim = folder + Claim_File_Name;
  int fd = ::open(claim.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (make_claim_file ? O_CREAT : 0), 0600);
  // A folder the user may only read (a claim needs no writing).
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    const int first = errno;
    fd = ::open(claim.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) errno = first;  // it could not be made
  }
  if (fd < 0) return fail(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(error == EWOULDBLOCK ? 0 : error);
  }
  // The file locked is still the folder's: a claim let go of with its
  // folder removed leaves a lock file that is no longer anybody's.
  struct stat held {}, named {};
  if (::fstat(fd, &held) != 0 || ::lstat(claim.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
      held.st_ino != named.st_ino) {
    ::close(fd);
    return fail(0);
  }
  if (why) why->clear();
  fd_ = fd;
  folder_ = folder;
  return true;
}

void Folder_Claim::Release(bool remove_if_empty) {
  if (fd_ < 0) return;
  if (remove_if_empty) {
    bool only_claim = true;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->path().filename() != Claim_File_Name) only_claim = false;
    if (!ec && only_claim) {
      // The lock file goes first, while still held: whoever opened it
      // before finds, once it has the lock, that it is nobody's.
      ::unlink((folder_ + Claim_File_Name).c_str());
      ::rmdir(folder_.c_str());
    }
  }
  ::close(fd_);
  fd_ = -1;
  folder_.clear();
}

Folder_Lock::Folder_Lock(const std::string& folder, int wait_ms) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for (int waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK || waited >= wait_ms) break;
    ::usleep(10000);
  }
  ::close(fd);
}

Folder_Lock::~Folder_Lock() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// What keeps a folder from being the user's alone.
enum class Fault { None, Link, Not_Folder, Others_Own, Others_Write };

// Judged from the folder's own entry, not followed when a link.
Fault Fault_Of(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return Fault::Link;
  if (!S_ISDIR(st.st_mode)) return Fault::Not_Folder;
  if (st.st_uid != ::geteuid()) return Fault::Others_Own;
  // What another user may have put in it is not the user's.
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return Fault::Others_Write;
  return Fault::None;
}

std::string Mode_Text(mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & 07777));
  return octal;
}

std::string Why_Of(Fault fault, const struct stat& st) {
  switch (fault) {
    case Fault::None: return "";
    case Fault::Link:
      return st.st_uid == ::geteuid() ? "it is a link" : "it is another user's link (" + User_Name_Of(st.st_uid) + ")";
    case Fault::Not_Folder: return "it is not a folder";
    case Fault::Others_Own: return "it belongs to another user (" + User_Name_Of(st.st_uid) + ")";
    case Fault::Others_Write: return "other users may write in it (mode " + Mode_Text(st.st_mode) + ")";
  }
  return "";
}

// The command that moves what is at `folder` aside, under its name and
// `aside` after it, and puts a folder of the user's own in its place.
std::string Set_Aside_Command(const std::string& folder, const std::string& aside) {
  const std::string f = Shell_Word(folder);
  return "mv " + f + " " + Shell_Word(folder + "." + aside) + "; mkdir -m 700 " + f;
}

// What to do about another user's folder, link or file at `folder`
// (`st`) where the user may not move or remove it, as it lies in a sticky
// folder not his (the temporary folder): its owner or an administrator
// removes it (`remove`, the command), and the next start makes the user's
// own. "" for the user's own, or elsewhere.
std::string Others_To_Remove(const std::string& folder, const struct stat& st, const std::string& remove) {
  struct stat up {};
  const std::string parent = fs::path(folder).parent_path().string();
  if (st.st_uid == ::geteuid() || ::stat(parent.empty() ? "." : parent.c_str(), &up) != 0 ||
      (up.st_mode & S_ISVTX) == 0 || up.st_uid == ::geteuid())
    return "";
  return "To use it, have its owner (" + User_Name_Of(st.st_uid) + ") or an administrator remove it: in " + parent +
         " only they may:\r\n" + remove + " " + Shell_Word(folder);
}

// What the user can do about `fault` of what is at `folder` (`st`).
std::string To_Do_Of(Fault fault, const std::string& folder, const struct stat& st) {
  const std::string f = Shell_Word(folder);
  switch (fault) {
    case Fault::None: return "";
    case Fault::Link:
      if (std::string theirs = Others_To_Remove(folder, st, "rm"); !theirs.empty()) return theirs;
      return "To use it, put a folder of your own in place of the link:\r\nrm " + f + "; mkdir -m 700 " + f;
    case Fault::Not_Folder:
      if (std::string theirs = Others_To_Remove(folder, st, "rm"); !theirs.empty()) return theirs;
      return "To use it, move what is there aside and put a folder of your own in its place:\r\n" +
             Set_Aside_Command(folder, "old");
    case Fault::Others_Own: {
      // Only its owner may give it away: it is not the user's to mend, but
      // to take out of the way, as what another user put there; in the
      // temporary folder he may not move it either.
      if (std::string theirs = Others_To_Remove(folder, st, "rm -r"); !theirs.empty()) return theirs;
      const std::string name = User_Name_Of(st.st_uid);
      std::string whose = name;
      std::replace(whose.begin(), whose.end(), ' ', '-');
      return "To use it, remove it: move it aside (it is another user's) and put a folder of your own in its "
             "place:\r\n" +
             Set_Aside_Command(folder, whose);
    }
    case Fault::Others_Write: return "To use it, make it yours alone:\r\nchmod 700 " + f;
  }
  return "";
}

// A fault said of where the user's link leads, after "it leads to <it>, ":
// "which belongs to another user (mate)".
std::string Which_Of(Fault fault, const struct stat& st) {
  return "which" + Why_Of(fault, st).substr(std::string("it").size());
}

// Where the user's link `link` leads, resolved as far as it can be looked
// at: beyond a folder the user may not open, as the link names it.
std::string Link_Target(const std::string& link) {
  std::error_code ec;
  const fs::path to = fs::read_symlink(link, ec);
  if (ec) return "";
  fs::path from = fs::canonical(fs::path(link).parent_path().empty() ? "." : fs::path(link).parent_path(), ec);
  if (ec) return "";
  const fs::path target = (to.is_absolute() ? to : from / to).lexically_normal();
  const fs::path whole = fs::canonical(target, ec);
  return (ec ? target : whole).string();
}

// What keeps the user from opening the folder `target` his link leads to,
// said of it after "it leads to <target>, ": whose it is, where it can be
// looked at; else whose is the deepest folder on its way that can be, the
// one the user may not open. "" when neither is known to keep him out.
std::string Closed_Target_Why(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0)
    return st.st_uid == ::geteuid() ? "" : Which_Of(Fault::Others_Own, st);
  if (errno != EACCES) return "";
  // Down from the root, folder by folder, to the first that cannot be
  // looked at: the one before it is closed to the user.
  fs::path way, deepest;
  struct stat open {};
  for (const fs::path& name : fs::path(target)) {
    way /= name;
    if (::stat(way.c_str(), &st) != 0) break;
    deepest = way;
    open = st;
  }
  if (deepest.empty()) return "";
  if (open.st_uid == ::geteuid())
    return "which lies in a folder of yours (" + deepest.string() + ") that you may not open";
  return "which lies in a folder of another user (" + User_Name_Of(open.st_uid) + ") that you may not open";
}

// Private_Folder, with what the user can do about a refusal.
Folder_Refusal Check_Private(const std::string& folder_text, bool make) {
  Folder_Refusal refused;
  std::string folder = folder_text;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  struct stat named {};
  auto fail = [&](const std::string& why, Fault fault = Fault::None, const struct stat& st = {}) {
    refused.Folder = folder_text;
    refused.Why = why;
    refused.To_Do = To_Do_Of(fault, folder, st);
    return refused;
  };
  // The folders on the way, followed as a save follows them: beyond
  // another user's link among them (as in place of ~/.local/share) lies
  // what he chose, whatever it is now, and nothing is made there. What to
  // mend is that link.
  const std::string parent = fs::path(folder).parent_path().string();
  Reached_Place way;
  if (std::string why = parent.empty() ? "" : Reach(parent, way); !way.Others_Link().empty()) {
    struct stat link {};
    ::lstat(way.Others_Link().c_str(), &link);
    refused.Folder = folder_text;
    refused.Why = why;
    refused.To_Do = To_Do_Of(Fault::Link, way.Others_Link(), link);
    return refused;
  }
  if (make) {
    if (std::string why = Make_Missing_Folders(folder); !why.empty()) return fail(why);
  }
  if (::lstat(folder.c_str(), &named) != 0)
    return (errno == ENOENT || errno == ENOTDIR) && !make ? refused : fail(std::strerror(errno));
  // A link of the user's own (the data moved to another disk, a link left
  // in their place) is followed, as the system follows it: the folder it
  // leads to must be the user's alone, as one named directly. Another
  // user's link may lead anywhere, and is refused.
  const bool own_link = S_ISLNK(named.st_mode) && named.st_uid == ::geteuid();
  if (const Fault fault = Fault_Of(named); !own_link && fault != Fault::None && fault != Fault::Others_Write)
    return fail(Why_Of(fault, named), fault, named);
  // Looked at again through the folder itself, so that what is checked
  // (and closed) is what was named, or what the user's link leads to.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (own_link ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int err = errno;
    std::error_code ec;
    const std::string target = fs::weakly_canonical(folder, ec).string();
    if (own_link && err == ENOTDIR)
      return fail("it leads to " + target + ", which is not a folder", Fault::Link, named);
    // His link to a folder he may not open (another user's, or in one of
    // theirs closed to him): where it leads, and whose that is.
    if (own_link && err == EACCES) {
      const std::string leads_to = Link_Target(folder);
      if (std::string whose = leads_to.empty() ? "" : Closed_Target_Why(leads_to); !whose.empty())
        return fail("it leads to " + leads_to + ", " + whose, Fault::Link, named);
    }
    return fail(std::strerror(err));
  }
  struct stat st {};
  Fault fault = Fault::None;
  std::string why;
  if (::fstat(fd, &st) != 0) why = std::strerror(errno);
  else if (!own_link && (st.st_dev != named.st_dev || st.st_ino != named.st_ino))
    why = "it was replaced while it was looked at";
  else if ((fault = Fault_Of(st)) != Fault::None) why = Why_Of(fault, st);
  else if ((st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 07700) != 0)
    why = "it cannot be closed to other users (mode " + Mode_Text(st.st_mode) + ": " + std::strerror(errno) + ")";
  ::close(fd);
  if (why.empty()) return refused;
  if (own_link) {
    // The user's link: what is wrong is the folder it leads to. One of his
    // that others may write in is mended by closing it; anything else
    // (another user's folder, what is no folder) by his own folder in
    // place of the link.
    std::error_code ec;
    const std::string target = fs::canonical(folder, ec).string();
    if (!ec && fault == Fault::Others_Write) {
      refused.Folder = folder_text;
      refused.Why = "it leads to " + target + ", and " + why;
      refused.To_Do = To_Do_Of(fault, target, st);
      return refused;
    }
    if (!ec && fault != Fault::None)
      return fail("it leads to " + target + ", " + Which_Of(fault, st), Fault::Link, named);
    if (fault != Fault::None) return fail(Why_Of(Fault::Link, named), Fault::Link, named);
  }
  return fail(why, fault, st);
}

}  // namespace

std::string Private_Folder(const std::string& folder, bool make) { return Check_Private(folder, make).Why; }

std::string Shell_Word(const std::string& text) {
  bool plain = !text.empty();
  for (const unsigned char c : text)
    if (!std::isalnum(c) && !std::strchr("/._-+,:@%", c)) plain = false;
  if (plain) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Folder_Refusal Private_Folders(const std::vector<std::string>& folders, bool make) {
  for (const std::string& folder : folders)
    if (Folder_Refusal refused = Check_Private(folder, make); refused.Refused()) return refused;
  return {};
}

bool Identity_Of(const std::string& path, File_Identity& id) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  id.Device = static_cast<std::uint64_t>(st.st_dev);
  id.Inode = static_cast<std::uint64_t>(st.st_ino);
  id.Size = static_cast<std::uint64_t>(st.st_size);
  id.Written_Ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

std::string Move_Replacing(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  for (const std::string& file : {to, from}) {
    const std::string folder = fs::path(file).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return "";
}

std::string Users_Own_Folder(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::strerror(errno);
  return Why_Of(Fault_Of(st), st);
}

std::string Owned_By_User(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::strerror(errno);
  return st.st_uid == ::geteuid() ? "" : Why_Of(Fault::Others_Own, st);
}

}  // namespace mv
