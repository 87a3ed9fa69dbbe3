#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/text_codec.h"

namespace fs = std::filesystem;

namespace mv {

namespace {

constexpr const char* Temporary_Suffix = ".partial";
// The copy of a file written in place, kept beside it while it is written.
constexpr const char* Kept_Suffix = ".kept";
constexpr std::size_t Random_Letters = 6;
// What a temporary name adds to the name it is made for: ".", ".", the
// letters and the suffix.
constexpr std::size_t Temporary_Extra = 2 + Random_Letters + std::char_traits<char>::length(Temporary_Suffix);

std::string Temporary_Prefix(const std::string& target_name) { return "." + target_name + "."; }

// The longest name `folder` takes, in bytes.
std::size_t Longest_Name(const fs::path& folder) {
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// The part of `name` a temporary name beside it holds: all of it, or of a
// name too long for that, its beginning, cut between two characters, so
// that every name the folder takes can be saved.
std::string Temporary_Stem(const std::string& name, std::size_t longest) {
  const std::size_t room = longest > Temporary_Extra + 1 ? longest - Temporary_Extra : 1;
  if (name.size() <= room) return name;
  std::size_t cut = room;
  while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// Creates a file beside `path` that did not exist before (the exclusive
// create guarantees no other file is opened), named as a temporary file
// of ours with `suffix`, and holds a lock on it: a clean-up of the folder
// takes no file a save holds. A clean-up that took it in the moment
// between its making and its lock (it holds the lock, or removed the file
// since) leaves it to that clean-up, and another name is made. The mode
// passes through the user's umask, as for any new file.
int Create_Beside(const fs::path& path, const char* suffix, mode_t mode, std::string& temp) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 gen(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  const fs::path folder = path.parent_path();
  const std::string stem = Temporary_Stem(path.filename().string(), Longest_Name(folder));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = Temporary_Prefix(stem);
    for (std::size_t i = 0; i < Random_Letters; ++i) name += letters[pick(gen)];
    name += suffix;
    temp = (folder / name).string();
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fd;
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

int Create_Temporary(const fs::path& path, std::string& temp) { return Create_Beside(path, Temporary_Suffix, 0666, temp); }

// Whether what is at `path`, of the user `owner`, cannot have been planted
// there by another user: it is the user's own or root's, or it lies in a
// folder no one but the folder's owner may write in (nor its group, nor
// all). What cannot be looked at counts as not planted, for the write or
// the read to report.
bool Not_Planted(const fs::path& path, uid_t owner) {
  if (owner == ::geteuid() || owner == 0) return true;
  struct stat folder {};
  const fs::path parent = path.parent_path();
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return true;
  return (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether a save follows the link `link` for this user: in a folder other
// users may write in (the group, as a crew's shared folder, or all, as
// /tmp), any of them may have put it there to lead the save onto a file
// of this user's, so only the user's own link is followed there, or
// root's, which leads nowhere root could not write anyway. (The system's
// own protection of links covers only folders all may write in and that
// are sticky, and trusts their owner's links too.) A link in a folder
// only its owner may write in is followed, as is what cannot be looked at
// (for the write to report).
bool Follows_Link(const fs::path& link, const struct stat& st) {
  return Not_Planted(link, st.st_uid);
}

// The file a path leads to through symbolic links (relative links count
// from the link's own folder), each followed only where no other user may
// have planted it (Follows_Link). "" when it leads somewhere, else why
// not: another user's link, a loop of links.
std::string Follow_Links(fs::path& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
    if (!Follows_Link(path, st)) return Others_Link;
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return "";  // let the write say what is wrong
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::strerror(ELOOP);
}

// Why this user may not write over the file `path`, described by `st`:
// its owner's write permission decides for its owner, as the owner set
// it; for anyone else a file nobody may write is read-only too (root, whom
// the system lets write anything, included); beyond that the system
// decides, in its words.
std::string Write_Permission_Refusal(const fs::path& path, const struct stat& st) {
  const bool owner = st.st_uid == ::geteuid();
  if (owner ? (st.st_mode & S_IWUSR) == 0 : (st.st_mode & 0222) == 0) return Read_Only_File;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return "";
  return std::strerror(errno);
}

// Why nothing may be made in the folder `folder`: a new file, or the copy
// of the old one a write in place keeps beside it. "" when something may,
// or when the folder is not there (for the write to say).
std::string Folder_Write_Refusal(const fs::path& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  if (::faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) == 0 || errno == ENOENT) return "";
  const int err = errno;
  // One the user may enter but not write in is read-only for him, by its
  // permissions or made unchangeable; a read-only file system says so.
  if ((err == EACCES || err == EPERM) && ::faccessat(AT_FDCWD, name, X_OK, AT_EACCESS) == 0) return Read_Only_Folder;
  return std::strerror(err);
}

// Where a write of `path` goes (`target`: the file its links lead to), and
// why it may not go there ("" when it may): Write_Refusal's decision.
std::string Write_Target(const std::string& path, fs::path& target) {
  target = path;
  if (std::string why = Follow_Links(target); !why.empty()) return why;
  struct stat st {};
  // Nothing there, or a link that leads to a name not taken yet: the file
  // is made there. A folder that cannot be looked into is the write's to
  // report.
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ELOOP) return std::strerror(ELOOP);
    return errno == ENOENT ? Folder_Write_Refusal(target.parent_path()) : "";
  }
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return Not_Regular_File;
  if (std::string why = Write_Permission_Refusal(target, st); !why.empty()) return why;
  return Folder_Write_Refusal(target.parent_path());
}

bool Old_Enough(const fs::directory_entry& e) {
  std::error_code ec;
  const auto written = e.last_write_time(ec);
  if (ec) return false;
  const auto now = fs::file_time_type::clock::now();
  return written <= now - std::chrono::minutes(Stale_Temporary_Minutes);
}

void Sync_Folder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the file itself is on the disk.
  ::fsync(fd);
  ::close(fd);
}

// Writes all of `bytes` at `offset` of the open file `fd`: "" or the
// system's words.
std::string Write_All_At(int fd, const std::vector<std::uint8_t>& bytes, off_t offset) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t w = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return std::strerror(w < 0 ? errno : EIO);
    done += static_cast<std::size_t>(w);
  }
  return "";
}

// The names of the extended attributes `list` gives (llistxattr or
// flistxattr of one file); false, with errno, when it gives none.
template <class List>
bool Attribute_Names(List list, std::vector<std::string>& names) {
  names.clear();
  for (int tries = 0; tries < 5; ++tries) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) return false;
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    const ssize_t got = list(buffer.data(), buffer.size());
    if (got < 0 && errno == ERANGE) continue;  // grown meanwhile
    if (got < 0) return false;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::string name(buffer.data() + at);
      if (!name.empty()) names.push_back(name);
      at += name.size() + 1;
    }
    return true;
  }
  errno = ERANGE;
  return false;
}

// The value of one extended attribute `get` gives; false, with errno,
// when it has none.
template <class Get>
bool Attribute_Value(Get get, std::string& value) {
  for (int tries = 0; tries < 5; ++tries) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    value.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return false;
    value.resize(static_cast<std::size_t>(got));
    return true;
  }
  errno = ERANGE;
  return false;
}

constexpr const char* Access_List = "system.posix_acl_access";

// Gives the new file `to` the extended attributes of the file `from`: its
// access list, and whatever else the user may see of them. One it took
// from its folder (an access list made from the folder's default) that the
// old file had not goes. "" when the new file has them all, else why not.
std::string Copy_Attributes(const fs::path& from, int to) {
  std::vector<std::string> names, present;
  if (!Attribute_Names([&](char* b, std::size_t n) { return ::llistxattr(from.c_str(), b, n); }, names))
    return errno == ENOTSUP ? "" : std::strerror(errno);  // a file system that keeps none
  if (!Attribute_Names([&](char* b, std::size_t n) { return ::flistxattr(to, b, n); }, present) && errno != ENOTSUP)
    return std::strerror(errno);
  for (const std::string& name : names) {
    std::string value, made;
    if (!Attribute_Value([&](void* b, std::size_t n) { return ::lgetxattr(from.c_str(), name.c_str(), b, n); }, value)) {
      if (errno == ENODATA) continue;  // gone meanwhile
      return std::strerror(errno);
    }
    // The same already (a label the system gives every file there).
    if (Attribute_Value([&](void* b, std::size_t n) { return ::fgetxattr(to, name.c_str(), b, n); }, made) &&
        made == value)
      continue;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return std::strerror(errno);
  }
  const bool had_list = std::find(names.begin(), names.end(), Access_List) != names.end();
  const bool took_list = std::find(present.begin(), present.end(), Access_List) != present.end();
  if (took_list && !had_list && ::fremovexattr(to, Access_List) != 0 && errno != ENODATA)
    return std::strerror(errno);
  return "";
}

// Gives the new file `fd` what the file it replaces (`old`, at `path`)
// has beside its bytes: its owner and group, its extended attributes (its
// access list among them), then its permissions. "" when all of it is
// kept, else why not: the user may give a file only to himself and to a
// group he belongs to (root to anyone).
std::string Keep_Attributes(int fd, const fs::path& path, const struct stat& old) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return std::strerror(errno);
  const uid_t uid = old.st_uid == made.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
  const gid_t gid = old.st_gid == made.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
  if ((uid != static_cast<uid_t>(-1) || gid != static_cast<gid_t>(-1)) && ::fchown(fd, uid, gid) != 0)
    return std::strerror(errno);
  if (std::string why = Copy_Attributes(path, fd); !why.empty()) return why;
  // Last: a change of owner takes away set-user and set-group bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) return std::strerror(errno);
  return "";
}

// Writes `bytes` over the file at `path` itself (`old` as it was looked
// at), which so keeps its owner, group, permissions, attributes and every
// name it has: first a copy of what it holds is made beside it and put on
// the disk; then it is written over, cut to its new length and put on the
// disk, and the copy goes. When that write fails, what the file held is
// written back and the copy goes; where even that fails, the copy stays,
// and the reason names it. "" or why not; nothing is written over before
// the copy is safe.
std::string Write_In_Place(const fs::path& path, const struct stat& old, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::strerror(errno);
  std::string kept;
  auto failed = [&](const std::string& why) {
    ::close(fd);
    if (!kept.empty()) ::unlink(kept.c_str());
    return why;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return failed(Not_Regular_File);
  if (st.st_dev != old.st_dev || st.st_ino != old.st_ino) return failed("it was replaced while it was being saved");
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return failed(std::strerror(errno));
  // What it holds now, in memory and beside it.
  std::vector<std::uint8_t> before(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0));
  std::size_t got = 0;
  for (;;) {
    if (got == before.size()) before.resize(got + 65536);
    const ssize_t r = ::pread(fd, before.data() + got, before.size() - got, static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return failed(std::strerror(errno));
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  before.resize(got);
  // The copy is the user's alone: it may hold another user's work.
  const int copy = Create_Beside(path, Kept_Suffix, 0600, kept);
  if (copy < 0) {
    const int err = errno;
    kept.clear();
    return failed(std::strerror(err));
  }
  std::string why = Write_All_At(copy, before, 0);
  if (why.empty() && ::fsync(copy) != 0) why = std::strerror(errno);
  ::close(copy);
  if (!why.empty()) return failed(why);
  Sync_Folder(path.parent_path());
  why = Write_All_At(fd, bytes, 0);
  if (why.empty() && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) why = std::strerror(errno);
  if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
  if (why.empty()) return failed("");
  // Put back as it was.
  if (Write_All_At(fd, before, 0).empty() && ::ftruncate(fd, static_cast<off_t>(before.size())) == 0 &&
      ::fsync(fd) == 0)
    return failed(why);
  ::close(fd);
  return why + "; what the file held could not be written back to it and is kept in " + kept;
}

}  // namespace

bool Is_Replacing_Temporary(const std::string& file_name) {
  if (file_name.size() < 1 + Temporary_Extra) return false;
  return Is_Replacing_Temporary(file_name, file_name.substr(1, file_name.size() - Temporary_Extra));
}

void Remove_Stale_Temporaries(const std::string& folder, const std::string& saving) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!Is_Replacing_Temporary(name)) continue;
    std::error_code ignore;
    if (!it->is_regular_file(ignore) || it->is_symlink(ignore)) continue;
    // A save that is still writing holds its lock; one that was cut short
    // let go of it when its program ended. What a cut-short save of the
    // file being saved now left goes at once; anything else of our
    // naming only once it has not been written to for a long while (a
    // file of the user's may bear such a name), as where locks cannot be
    // had at all.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool waits = !unlocked && errno == EWOULDBLOCK;
    const bool own = unlocked && !saving.empty() && Is_Replacing_Temporary(name, saving);
    if (!waits && (own || Old_Enough(*it))) fs::remove(it->path(), ignore);
    ::close(fd);
  }
}

namespace {

// Whether `file_name` (no folder) is a file of our naming made beside the
// file named `target_name` with `suffix` (".<name>.<six letters><suffix>";
// one made for a long name holds only its beginning).
bool Is_Named_Beside(const std::string& file_name, const std::string& target_name, const std::string& suffix) {
  const std::size_t extra = 2 + Random_Letters + suffix.size();
  if (file_name.size() < 1 + extra || file_name[0] != '.') return false;
  // The name it was made for: whole, or the beginning of one too long.
  const std::string stem = file_name.substr(1, file_name.size() - extra);
  if (stem != target_name &&
      (target_name.size() + extra <= NAME_MAX || target_name.compare(0, stem.size(), stem) != 0))
    return false;
  if (file_name.compare(1 + stem.size(), 1, ".") != 0) return false;
  if (file_name.compare(file_name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (std::size_t i = 2 + stem.size(); i < 2 + stem.size() + Random_Letters; ++i)
    if (!std::isalnum(static_cast<unsigned char>(file_name[i]))) return false;
  return true;
}

}  // namespace

bool Is_Replacing_Temporary(const std::string& file_name, const std::string& target_name) {
  return Is_Named_Beside(file_name, target_name, Temporary_Suffix);
}

std::vector<std::string> Left_Kept_Copies(const std::string& path) {
  const fs::path target = Written_File(path);
  const std::string target_name = target.filename().string();
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code ec;
  const fs::path folder = target.parent_path();
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!Is_Named_Beside(name, target_name, Kept_Suffix)) continue;
    std::error_code ignore;
    if (!it->is_regular_file(ignore) || it->is_symlink(ignore)) continue;
    // A save writing in place now holds its copy's lock; one cut short let
    // go of it when its program ended. A copy that cannot be opened is
    // another user's: theirs to be told of.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    if (held) continue;
    found.emplace_back(it->last_write_time(ignore), it->path().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> copies;
  for (auto& f : found) copies.push_back(std::move(f.second));
  return copies;
}

std::string Left_Kept_Copies_Text(const std::string& path, const std::vector<std::string>& copies) {
  if (copies.empty()) return "";
  const bool one = copies.size() == 1;
  std::string text = std::string(one ? "A save of" : "Saves of") + "\r\n" + path + "\r\n" + (one ? "was" : "were") +
                     " cut short while writing over the file. What the file held before " +
                     (one ? "that save is kept in" : "each of them is kept in these copies, the oldest first:") + "\r\n";
  for (const std::string& c : copies) text += c + "\r\n";
  return text + "\r\nIf the file is not as it should be, " + (one ? "the copy holds" : "the copies hold") +
         " what it held. The program does not remove " + (one ? "it." : "them.");
}

std::string Write_Refusal(const std::string& path) {
  fs::path target;
  return Write_Target(path, target);
}

std::string Check_File_Replaceable(const std::string& path_text, std::uint64_t size) {
  fs::path path;
  if (std::string why = Write_Target(path_text, path); !why.empty()) return why;
  std::string temp;
  const int fd = Create_Temporary(path, temp);
  if (fd < 0) return std::strerror(errno);
  // Room for its bytes, taken and given back: a full disk says so now.
  const int err = size > 0 ? ::posix_fallocate(fd, 0, static_cast<off_t>(size)) : 0;
  ::close(fd);
  std::error_code ignore;
  fs::remove(temp, ignore);
  return err != 0 ? std::strerror(err) : "";
}

std::string Written_File(const std::string& path) {
  fs::path target = path;
  Follow_Links(target);
  return target.lexically_normal().string();
}

std::string Planted_File_Refusal(const std::string& path) {
  fs::path target = path;
  if (std::string why = Follow_Links(target); !why.empty()) return why;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || Not_Planted(target, st.st_uid)) return "";
  return "it belongs to another user (uid " + std::to_string(st.st_uid) + ") and lies in a folder other users may write in";
}

std::string Save_Failed_Text(const std::string& what, const std::string& path, const std::string& reason) {
  // The system's words ("No space left on device") read as a sentence.
  std::string why = reason.empty() ? std::string("The reason is not known") : reason;
  why[0] = English_Upper(why[0]);
  if (why.back() != '.' && why.back() != '!' && why.back() != '?') why += '.';
  return what + " could not be saved to\r\n" + path + "\r\n\n" + why +
         "\r\n\nAny file of that name has been kept as it was.";
}

std::string Write_File_Replacing(const std::string& path_text, const std::vector<std::uint8_t>& bytes) {
  // A link keeps leading where it led: the file it leads to is replaced.
  // Refused before anything in its folder is made or cleaned up.
  fs::path path;
  if (std::string why = Write_Target(path_text, path); !why.empty()) return why;
  Remove_Stale_Temporaries(path.parent_path().string(), path.filename().string());
  std::string temp;
  auto failed_why = [&](const std::string& why) {
    std::error_code ignore;
    fs::remove(temp, ignore);
    return why;
  };
  auto failed = [&](int err) { return failed_why(std::strerror(err)); };
  // Held locked until the file is complete: no clean-up takes it from
  // under us.
  const int fd = Create_Temporary(path, temp);
  if (fd < 0) return std::strerror(errno);
  auto failed_open = [&](int err) {
    ::close(fd);
    return failed(err);
  };
  // The replacement is the old file's in all but its bytes: owner, group,
  // access list and permissions. What the user may not give a new file
  // (another's ownership, a group he is not in) the old file keeps when it
  // is written in place.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && !Keep_Attributes(fd, path, old).empty()) {
    ::close(fd);
    failed_why("");
    return Write_In_Place(path, old, bytes);
  }
  if (std::string why = Write_All_At(fd, bytes, 0); !why.empty()) {
    ::close(fd);
    return failed_why(why);
  }
  if (::fsync(fd) != 0) return failed_open(errno);
  if (::close(fd) != 0) return failed(errno);
  // Put in its place meanwhile, a pipe or a device is refused all the same.
  if (std::string why = Write_Refusal(path.string()); !why.empty()) return failed_why(why);
  if (::rename(temp.c_str(), path.c_str()) != 0) return failed(errno);
  Sync_Folder(path.parent_path());
  return "";
}

std::string Read_Whole_File(const std::string& path, std::uint64_t max_bytes, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Opened without waiting: a named pipe would hold the open (and the
  // program) until something writes to it, a terminal or device until it
  // answers. What is opened is then asked what it is, and only a file is
  // read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A socket, or a device without its driver, cannot be opened at all:
    // said as for any other thing that is no file.
    const int err = errno;
    struct stat st {};
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
      return Not_Regular_File;
    return std::strerror(err);
  }
  auto failed = [&](const std::string& why) {
    ::close(fd);
    bytes.clear();
    return why;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return failed(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return failed(Not_Regular_File);
  // A file is read as any file is: waiting for the disk where it must.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return failed(std::strerror(errno));
  const std::uint64_t limit = max_bytes + 1;
  bytes.resize(static_cast<std::size_t>(
      std::min<std::uint64_t>(st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0, limit)));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      // A file that grew since, or reports no size: read on to its end.
      if (bytes.size() >= limit) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, bytes.size() + 65536)));
    }
    const ssize_t r = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return failed(std::strerror(errno));
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  bytes.resize(done);
  ::close(fd);
  return "";
}

std::string Rename_Without_Replacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return "";
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return std::strerror(errno);
  // A file system that cannot rename so: a second name made beside the
  // first (which fails when the name is taken), then the first let go.
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) {
    // A folder has no second name. A taken name refuses the rename unless
    // it is an empty folder, which holds nothing to lose.
    if (::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
    return "";
  }
  if (::link(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  ::unlink(from.c_str());
  return "";
}

std::string Rename_To_Free_Name(const std::string& from, const std::string& base, const std::string& separator,
                                int most, std::string& why) {
  for (int n = 1; n <= most; ++n) {
    const std::string to = base + (n > 1 ? separator + std::to_string(n) : std::string());
    if (Anything_Named(to)) continue;
    why = Rename_Without_Replacing(from, to);
    if (why.empty()) return to;
    // Not for want of a free name: it cannot be done.
    if (!Anything_Named(to)) return "";
  }
  why = std::strerror(EEXIST);
  return "";
}

bool Anything_Named(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace mv
