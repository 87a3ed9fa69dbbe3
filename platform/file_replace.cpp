#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/end_request.h"
#include "platform/path_walk.h"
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
constexpr const char* Replaced_Meanwhile = "it was replaced while it was being saved";

std::string Temporary_Prefix(const std::string& target_name) { return "." + target_name + "."; }

// `name` in the folder `folder` (as Reached_Place names them).
std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

// The longest name the folder `folder` takes, in bytes.
std::size_t Longest_Name(int folder) {
  const long longest = ::fpathconf(folder, _PC_NAME_MAX);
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

// Creates a file beside the file `place` names that did not exist before
// (the exclusive create guarantees no other file is opened), named as a
// temporary file of ours with `suffix` (its name in `made`), and holds a
// lock on it: a clean-up of the folder takes no file a save holds. A
// clean-up that took it in the moment between its making and its lock
// (it holds the lock, or removed the file since) leaves it to that
// clean-up, and another name is made. `mode` passes through the user's
// umask, as for any new file: what a save makes is made mode 0600, the
// user's alone whatever the umask, until it holds all it is to hold.
int Create_Beside(const Reached_Place& place, const char* suffix, mode_t mode, std::string& made) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 gen(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  const std::string stem = Temporary_Stem(place.Name(), Longest_Name(place.Folder()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = Temporary_Prefix(stem);
    for (std::size_t i = 0; i < Random_Letters; ++i) made += letters[pick(gen)];
    made += suffix;
    const int fd = ::openat(place.Folder(), made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fd;
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::fstatat(place.Folder(), made.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Why this user may not write over the file `place` names, described by
// `st`: its owner's write permission decides for its owner, as the owner
// set it; for anyone else a file nobody may write is read-only too (root,
// whom the system lets write anything, included); beyond that the system
// decides: what it keeps from him he has no permission to write over, and
// anything else (a read-only disk) in its words.
std::string Write_Permission_Refusal(const Reached_Place& place, const struct stat& st) {
  const bool owner = st.st_uid == ::geteuid();
  if (owner ? (st.st_mode & S_IWUSR) == 0 : (st.st_mode & 0222) == 0) return Read_Only_File;
  if (::faccessat(place.Folder(), place.Name().c_str(), W_OK, AT_EACCESS) == 0) return "";
  return errno == EACCES ? No_File_Permission : std::strerror(errno);
}

// Why nothing may be made in the folder `folder`: a new file, or the copy
// of the old one a write in place keeps beside it. "" when something may,
// or when the folder is gone (for the write to say). One the user may
// enter but not write in is read-only where its owner made it so for
// him, or nobody may write in it, or it was made unchangeable; otherwise
// it is another's to write in, not his.
std::string Folder_Write_Refusal(int folder) {
  if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0 || errno == ENOENT) return "";
  const int err = errno;
  struct stat st {};
  if ((err == EACCES || err == EPERM) && ::faccessat(folder, ".", X_OK, AT_EACCESS) == 0 && ::fstat(folder, &st) == 0) {
    const bool owner = st.st_uid == ::geteuid();
    if (err == EPERM || (owner ? (st.st_mode & S_IWUSR) == 0 : (st.st_mode & 0222) == 0)) return Read_Only_Folder;
    return No_Folder_Permission;
  }
  return std::strerror(err);
}

// Why the file `place` names may not be written ("" when it may): what is
// there is no file, or may not be written over, or nothing may be made in
// its folder.
std::string Place_Refusal(const Reached_Place& place) {
  struct stat st {};
  // Nothing there: the file is made there. What cannot be looked at is the
  // write's to report.
  if (::fstatat(place.Folder(), place.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Folder_Write_Refusal(place.Folder()) : "";
  // A link the walk followed, put back since.
  if (S_ISLNK(st.st_mode)) return Replaced_Meanwhile;
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return Not_Regular_File;
  if (std::string why = Write_Permission_Refusal(place, st); !why.empty()) return why;
  return Folder_Write_Refusal(place.Folder());
}

// Where a write of `path` goes (`place`: the file its links lead to), and
// why it may not go there ("" when it may): Write_Refusal's decision. A
// path whose folder cannot be reached (a folder on the way missing, or
// closed to the user) keeps nothing from harm: no refusal, and `place` is
// not reached; `unreached` says why, for the write to say: a folder the
// user may not enter named as one he may not write in (the file's own) or
// open (one further on the way), else in the system's words.
std::string Write_Target(const std::string& path, Reached_Place& place, std::string* unreached = nullptr) {
  if (std::string why = Name_Length_Refusal(path); !why.empty()) return why;
  int error = 0;
  if (std::string why = Reach(path, place, &error); !why.empty()) {
    if (error == 0 || error == ELOOP) return why;
    if (!place.Closed_Folder().empty())
      why = place.Closed_Is_Last() ? No_Folder_Permission : No_Folder_Entry + std::string(" ") + place.Closed_Folder();
    if (unreached) *unreached = why;
    return "";
  }
  return Place_Refusal(place);
}

// Whether a temporary file last written at `written` (seconds since 1970)
// is old enough to have been left by a save long since cut short.
bool Old_Enough(std::time_t written) {
  return std::time(nullptr) - written >= static_cast<std::time_t>(Stale_Temporary_Minutes) * 60;
}

// Puts the folder's names on the disk, so that a rename in it survives a
// power cut. Some file systems cannot; the file itself is on the disk.
void Sync_Folder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Calls `each` with every name in the open folder `folder` but "." and
// "..".
template <class Each>
void For_Each_Name(int folder, Each each) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") each(name);
  }
  ::closedir(dir);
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

// Opens the file `name` in the open folder `folder` (with `flags`, beside
// those that keep the open from following a link, waiting, or taking a
// terminal), where it was looked at as `looked` (fstatat, not followed)
// and found a file: only a file is opened, as opening anything else may act
// on it (a device may start: a watchdog its timer, a tape its rewinding, a
// serial line its control lines; a named pipe waits for a writer), and
// only the one looked at. The file is then read and written as any file,
// waiting for the disk. -1 where it is not opened: errno says why, 0 where
// something else has taken its name since.
int Open_Looked_At(int folder, const std::string& name, const struct stat& looked, int flags) {
  if (!S_ISREG(looked.st_mode)) {
    errno = 0;
    return -1;
  }
  Held_Fd fd(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Fd() < 0) return -1;
  struct stat st {};
  if (::fstat(fd.Fd(), &st) != 0) return -1;
  if (st.st_dev != looked.st_dev || st.st_ino != looked.st_ino) {
    errno = 0;
    return -1;
  }
  const int now = ::fcntl(fd.Fd(), F_GETFL);
  if (now < 0 || ::fcntl(fd.Fd(), F_SETFL, now & ~O_NONBLOCK) != 0) return -1;
  return fd.Release();
}

// What a read of a file gave: its bytes, or why not.
struct File_Read {
  std::string why;
  std::vector<std::uint8_t> bytes;
};

// Reads the open file `fd` from its start, said to be `size` bytes long:
// all of it, however long it grew meanwhile (or one that says no size),
// but never more than `limit` bytes.
File_Read Read_Open_File(int fd, std::uint64_t limit, std::uint64_t size) {
  File_Read r;
  r.bytes.resize(static_cast<std::size_t>(std::min(size, limit)));
  std::size_t done = 0;
  for (;;) {
    if (done == r.bytes.size()) {
      if (r.bytes.size() >= limit) break;
      r.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, r.bytes.size() + 65536)));
    }
    const ssize_t got = ::pread(fd, r.bytes.data() + done, r.bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {std::strerror(errno), {}};
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  r.bytes.resize(done);
  return r;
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

// A file whose extended attributes are looked at: through a file open to
// read where the user may read it, else through the system's view of its
// open folder (the user may see a file's attributes without reading it).
class Looked_At {
 public:
  // The file `place` names, looked at as `looked`.
  Looked_At(const Reached_Place& place, const struct stat& looked)
      : fd_(Open_Looked_At(place.Folder(), place.Name(), looked, O_RDONLY)) {
    if (fd_.Fd() < 0) path_ = "/proc/self/fd/" + std::to_string(place.Folder()) + "/" + place.Name();
  }
  ssize_t List(char* b, std::size_t n) const {
    return fd_.Fd() >= 0 ? ::flistxattr(fd_.Fd(), b, n) : ::llistxattr(path_.c_str(), b, n);
  }
  ssize_t Get(const char* name, void* b, std::size_t n) const {
    return fd_.Fd() >= 0 ? ::fgetxattr(fd_.Fd(), name, b, n) : ::lgetxattr(path_.c_str(), name, b, n);
  }

 private:
  Held_Fd fd_;
  std::string path_;
};

// Gives the new file `to` the extended attributes of the file `from`: its
// access list, and whatever else the user may see of them. One it took
// from its folder (an access list made from the folder's default) that the
// old file had not goes. "" when the new file has them all, else why not.
std::string Copy_Attributes(const Looked_At& from, int to) {
  std::vector<std::string> names, present;
  if (!Attribute_Names([&](char* b, std::size_t n) { return from.List(b, n); }, names))
    return errno == ENOTSUP ? "" : std::strerror(errno);  // a file system that keeps none
  if (!Attribute_Names([&](char* b, std::size_t n) { return ::flistxattr(to, b, n); }, present) && errno != ENOTSUP)
    return std::strerror(errno);
  for (const std::string& name : names) {
    std::string value, made;
    if (!Attribute_Value([&](void* b, std::size_t n) { return from.Get(name.c_str(), b, n); }, value)) {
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

// Gives the new file `fd`, still empty, the owner and group of the file
// it replaces (`old`): true when it has them. The user may give a file
// only to himself and to a group he belongs to (root to anyone).
bool Give_Owner(int fd, const struct stat& old) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  const uid_t uid = old.st_uid == made.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
  const gid_t gid = old.st_gid == made.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
  return (uid == static_cast<uid_t>(-1) && gid == static_cast<gid_t>(-1)) || ::fchown(fd, uid, gid) == 0;
}

// Gives the new file `fd`, complete, what the file it replaces (`from`,
// of mode `mode`) has beside its bytes and owner: its extended attributes
// (its access list among them), then its permissions, so that those the
// old file let read it may read it only now. "" when all of it is kept,
// else why not.
std::string Give_Attributes(int fd, const Looked_At& from, mode_t mode) {
  if (std::string why = Copy_Attributes(from, fd); !why.empty()) return why;
  // Last: a change of owner takes away set-user and set-group bits.
  if (::fchmod(fd, mode & 07777) != 0) return std::strerror(errno);
  return "";
}

// An access list as the system keeps it in the extended attribute
// Access_List: a version, then entries of a kind, permissions (4 read, 2
// write, 1 execute) and, for a named user or group, its number.
struct Acl_Entry {
  std::uint16_t Tag = 0, Perm = 0;
  std::uint32_t Id = 0xFFFFFFFF;
};
constexpr std::uint16_t Acl_Owner = 0x01, Acl_User = 0x02, Acl_Group_Obj = 0x04, Acl_Group = 0x08, Acl_Mask = 0x10,
                        Acl_Other = 0x20;
constexpr std::uint32_t Acl_Version = 2;

std::uint32_t Little_Endian(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

std::vector<Acl_Entry> Decode_Acl(const std::string& value) {
  std::vector<Acl_Entry> entries;
  if (value.size() < 4 || (value.size() - 4) % 8 != 0 || Little_Endian(value, 0, 4) != Acl_Version) return entries;
  for (std::size_t at = 4; at < value.size(); at += 8)
    entries.push_back({static_cast<std::uint16_t>(Little_Endian(value, at, 2)),
                       static_cast<std::uint16_t>(Little_Endian(value, at + 2, 2)), Little_Endian(value, at + 4, 4)});
  return entries;
}

std::string Encode_Acl(std::vector<Acl_Entry> entries) {
  std::sort(entries.begin(), entries.end(), [](const Acl_Entry& a, const Acl_Entry& b) {
    return a.Tag != b.Tag ? a.Tag < b.Tag : a.Id < b.Id;
  });
  std::string value;
  auto put = [&value](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) value += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(Acl_Version, 4);
  for (const Acl_Entry& e : entries) {
    put(e.Tag, 2);
    put(e.Perm, 2);
    put(e.Id, 4);
  }
  return value;
}

// Gives the copy `copy` (complete, the user's) of the file open as
// `original` (described by `st`) the readers of that file: its owner and
// group where the user may give them, else entries for them in the copy's
// access list, beside those of the file's own; its mode as the file's.
// What the file system keeps no access lists for gets the file's mode
// alone. A copy another user made of a file may be the only good one left
// of it after a crash: whoever could read the file can read the copy.
void Give_Copy_Its_Readers(int copy, int original, const struct stat& st) {
  if (::geteuid() == 0) ::fchown(copy, st.st_uid, st.st_gid);
  else ::fchown(copy, static_cast<uid_t>(-1), st.st_gid);  // a group he is not in stays another
  struct stat made {};
  if (::fstat(copy, &made) != 0) return;
  std::string value;
  std::vector<Acl_Entry> list;
  if (Attribute_Value([&](void* b, std::size_t n) { return ::fgetxattr(original, Access_List, b, n); }, value))
    list = Decode_Acl(value);
  if (list.empty())
    list = {{Acl_Owner, static_cast<std::uint16_t>((st.st_mode >> 6) & 7)},
            {Acl_Group_Obj, static_cast<std::uint16_t>((st.st_mode >> 3) & 7)},
            {Acl_Other, static_cast<std::uint16_t>(st.st_mode & 7)}};
  // What each entry lets through, the mask applied.
  std::uint16_t mask = 7;
  for (const Acl_Entry& e : list)
    if (e.Tag == Acl_Mask) mask = e.Perm;
  std::vector<Acl_Entry> given;
  auto name = [&given](std::uint16_t tag, std::uint32_t id, std::uint16_t perm) {
    for (Acl_Entry& e : given)
      if (e.Tag == tag && e.Id == id) {
        e.Perm |= perm;
        return;
      }
    given.push_back({tag, perm, id});
  };
  for (const Acl_Entry& e : list) {
    if (e.Tag == Acl_Owner) {
      given.push_back({Acl_Owner, made.st_uid == st.st_uid ? e.Perm : std::uint16_t{6}});
      if (made.st_uid != st.st_uid) name(Acl_User, st.st_uid, e.Perm);
    } else if (e.Tag == Acl_Group_Obj) {
      const std::uint16_t perm = e.Perm & mask;
      given.push_back({Acl_Group_Obj, made.st_gid == st.st_gid ? perm : std::uint16_t{0}});
      if (made.st_gid != st.st_gid && perm) name(Acl_Group, st.st_gid, perm);
    } else if (e.Tag == Acl_User) {
      if (e.Id != made.st_uid && (e.Perm & mask)) name(Acl_User, e.Id, e.Perm & mask);
    } else if (e.Tag == Acl_Group) {
      if (e.Perm & mask) name(Acl_Group, e.Id, e.Perm & mask);
    } else if (e.Tag == Acl_Other) {
      given.push_back({Acl_Other, e.Perm});
    }
  }
  std::uint16_t owner = 6, group = 0, other = 0, named = 0;
  bool any_named = false;
  for (const Acl_Entry& e : given) {
    if (e.Tag == Acl_Owner) owner = e.Perm;
    if (e.Tag == Acl_Group_Obj) group = e.Perm;
    if (e.Tag == Acl_Other) other = e.Perm;
    if (e.Tag == Acl_User || e.Tag == Acl_Group) {
      named |= e.Perm;
      any_named = true;
    }
  }
  if (any_named) {
    given.push_back({Acl_Mask, static_cast<std::uint16_t>(named | group)});
    const std::string encoded = Encode_Acl(given);
    if (::fsetxattr(copy, Access_List, encoded.data(), encoded.size(), 0) == 0) return;
  }
  ::fchmod(copy, static_cast<mode_t>((owner << 6) | (group << 3) | other));
}

// The user's umask, as the system tells it for this process: read, not
// set (setting it, even back at once, would change the mode of a file
// another thread makes meanwhile), but for a system that does not tell.
mode_t Current_Umask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// The default access list of the open folder `folder` (empty for none):
// read through the folder where the user may read it, else through the
// system's view of it.
std::vector<Acl_Entry> Default_Acl_Of(int folder) {
  constexpr const char* Default_List = "system.posix_acl_default";
  std::string value;
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string seen = "/proc/self/fd/" + std::to_string(folder);
  const bool got = Attribute_Value(
      [&](void* b, std::size_t n) {
        return fd >= 0 ? ::fgetxattr(fd, Default_List, b, n) : ::getxattr(seen.c_str(), Default_List, b, n);
      },
      value);
  if (fd >= 0) ::close(fd);
  return got ? Decode_Acl(value) : std::vector<Acl_Entry>{};
}

// Gives the new file `fd`, complete, what any new file made in the folder
// of `place` gets, which it was not given at its making (it was made the
// user's alone): the permissions a new file asks for (0666) less the
// user's umask, or, in a folder with a default access list, that list
// with those permissions as the system applies them to a file it makes.
std::string Give_New_File_Attributes(const Reached_Place& place, int fd) {
  constexpr unsigned Asked = 0666;
  std::vector<Acl_Entry> list = Default_Acl_Of(place.Folder());
  if (list.empty()) return ::fchmod(fd, Asked & ~Current_Umask()) == 0 ? "" : std::strerror(errno);
  const bool masked = std::any_of(list.begin(), list.end(), [](const Acl_Entry& e) { return e.Tag == Acl_Mask; });
  unsigned owner = 0, group = 0, other = 0;
  for (Acl_Entry& e : list) {
    if (e.Tag == Acl_Owner) owner = e.Perm &= (Asked >> 6) & 7;
    if (e.Tag == Acl_Mask || (e.Tag == Acl_Group_Obj && !masked)) group = e.Perm &= (Asked >> 3) & 7;
    if (e.Tag == Acl_Other) other = e.Perm &= Asked & 7;
  }
  if (!masked) return ::fchmod(fd, (owner << 6) | (group << 3) | other) == 0 ? "" : std::strerror(errno);
  const std::string encoded = Encode_Acl(list);
  if (::fsetxattr(fd, Access_List, encoded.data(), encoded.size(), 0) != 0) return std::strerror(errno);
  return "";
}

// Renames `from` to `to` in the open folder `folder` (AT_FDCWD: names
// from the working folder), unless something is named `to` already: ""
// or the system's words.
std::string Rename_In_Folder(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return "";
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return std::strerror(errno);
  // A file system that cannot rename so: a second name made beside the
  // first (which fails when the name is taken), then the first let go.
  struct stat st {};
  if (::fstatat(folder, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) {
    // A folder has no second name. A taken name refuses the rename unless
    // it is an empty folder, which holds nothing to lose.
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) return std::strerror(errno);
    return "";
  }
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return std::strerror(errno);
  ::unlinkat(folder, from.c_str(), 0);
  return "";
}

// Writes `bytes` over the file `place` names itself (`old` as it was
// looked at), which so keeps its owner, group, permissions, attributes and
// every name it has: first a copy of what it holds is made beside it as a
// temporary file, put on the disk, given the file's readers and only then
// named as a kept copy; then the file is written over, cut to its new
// length and put on the disk, and the copy goes. The copy's lock is held
// throughout: no one takes it for one a save cut short left while this
// save is still writing. When the write fails, what the file held is
// written back and the copy goes; where even that fails, the copy stays,
// and the reason names it. "" or why not; nothing is written over before
// the copy is safe, and a copy cut short is a temporary file that holds
// nothing the file does not.
std::string Write_In_Place(const Reached_Place& place, const struct stat& old, const std::vector<std::uint8_t>& bytes) {
  const int fd = Open_Looked_At(place.Folder(), place.Name(), old, O_RDWR);
  if (fd < 0) return errno == 0 ? Replaced_Meanwhile : std::strerror(errno);
  // The copy, open and locked, under its name: a temporary file's until
  // it is complete, then the kept copy's.
  int copy = -1;
  std::string kept;
  auto failed = [&](const std::string& why) {
    ::close(fd);
    if (!kept.empty()) ::unlinkat(place.Folder(), kept.c_str(), 0);
    if (copy >= 0) ::close(copy);  // its lock held until it is gone
    return why;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed(std::strerror(errno));
  // What it holds now, in memory and beside it: read as Read_Whole_File
  // reads, until the program is told to end, by a reader of its own.
  Held_Fd reading(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (reading.Fd() < 0) return failed(std::strerror(errno));
  std::optional<File_Read> got = Done_Unless_Told_To_End(
      [held = std::move(reading), size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0))] {
        return Read_Open_File(held.Fd(), std::numeric_limits<std::uint64_t>::max(), size);
      });
  if (!got) return failed(Read_Stopped);
  if (!got->why.empty()) return failed(got->why);
  const std::vector<std::uint8_t> before = std::move(got->bytes);
  copy = Create_Beside(place, Temporary_Suffix, 0600, kept);
  if (copy < 0) {
    const int err = errno;
    kept.clear();
    return failed(std::strerror(err));
  }
  std::string why = Write_All_At(copy, before, 0);
  if (why.empty() && ::fsync(copy) != 0) why = std::strerror(errno);
  if (why.empty()) Give_Copy_Its_Readers(copy, fd, st);
  if (why.empty()) {
    // Whole: named for what it holds.
    const std::string whole = kept.substr(0, kept.size() - std::strlen(Temporary_Suffix)) + Kept_Suffix;
    why = Rename_In_Folder(place.Folder(), kept, whole);
    if (why.empty()) kept = whole;
  }
  if (!why.empty()) return failed(why);
  Sync_Folder(place.Folder());
  why = Write_All_At(fd, bytes, 0);
  if (why.empty() && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) why = std::strerror(errno);
  if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
  if (why.empty()) return failed("");
  // Put back as it was.
  if (Write_All_At(fd, before, 0).empty() && ::ftruncate(fd, static_cast<off_t>(before.size())) == 0 &&
      ::fsync(fd) == 0)
    return failed(why);
  ::close(fd);
  ::close(copy);
  return why + "; what the file held could not be written back to it and is kept in " +
         Joined(place.Folder_Path(), kept);
}

// The temporary files of our naming in the open folder `folder` that
// saves cut short left, removed as Remove_Stale_Temporaries says.
void Remove_Stale_In(int folder, const std::string& saving) {
  For_Each_Name(folder, [&](const std::string& name) {
    if (!Is_Replacing_Temporary(name)) return;
    // A save that is still writing holds its lock; one that was cut short
    // let go of it when its program ended. What a cut-short save of the
    // file being saved now left goes at once; anything else of our
    // naming only once it has not been written to for a long while (a
    // file of the user's may bear such a name), as where locks cannot be
    // had at all. Only the user's own: another user's file of that name,
    // in a folder shared with him, is his to judge.
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) return;
    const Held_Fd fd(Open_Looked_At(folder, name, st, O_RDONLY));
    if (fd.Fd() < 0) return;
    const bool unlocked = ::flock(fd.Fd(), LOCK_EX | LOCK_NB) == 0;
    const bool waits = !unlocked && errno == EWOULDBLOCK;
    const bool own = unlocked && !saving.empty() && Is_Replacing_Temporary(name, saving);
    if (!waits && (own || Old_Enough(st.st_mtime))) ::unlinkat(folder, name.c_str(), 0);
  });
}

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

std::string User_Name_Of(uid_t uid) {
  // Asked by the readers of files too, each on a thread of its own: the
  // system's answer in a place of the caller's.
  struct passwd entry {};
  struct passwd* pw = nullptr;
  std::vector<char> buffer(16384);
  while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &pw) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return "uid " + std::to_string(uid);
}

bool Is_Replacing_Temporary(const std::string& file_name) {
  if (file_name.size() < 1 + Temporary_Extra) return false;
  return Is_Replacing_Temporary(file_name, file_name.substr(1, file_name.size() - Temporary_Extra));
}

bool Is_Replacing_Temporary(const std::string& file_name, const std::string& target_name) {
  return Is_Named_Beside(file_name, target_name, Temporary_Suffix);
}

void Remove_Stale_Temporaries(const std::string& folder, const std::string& saving) {
  Reached_Place place;
  if (!Reach(folder.empty() ? std::string(".") : folder, place).empty()) return;
  const int fd = ::openat(place.Folder(), place.Name().c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  Remove_Stale_In(fd, saving);
  ::close(fd);
}

void Remove_Stale_Temporaries_Beside(const std::string& path) {
  Reached_Place place;
  if (Reach(path, place).empty()) Remove_Stale_In(place.Folder(), "");
}

std::vector<std::string> Left_Kept_Copies(const std::string& path) {
  Reached_Place place;
  if (!Reach(path, place).empty()) return {};
  // What the user's saves of the file cut short left that holds nothing
  // of worth: a new file not yet in its place, or a copy not yet complete
  // (the file untouched), each still a temporary file.
  Remove_Stale_In(place.Folder(), place.Name());
  std::vector<std::pair<std::pair<std::time_t, long>, std::string>> found;
  For_Each_Name(place.Folder(), [&](const std::string& name) {
    if (!Is_Named_Beside(name, place.Name(), Kept_Suffix)) return;
    struct stat st {};
    if (::fstatat(place.Folder(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return;
    // A save writing in place now holds its copy's lock; one cut short let
    // go of it when its program ended. A copy the user may not open (one
    // an earlier version kept the saver's alone) is told of all the same,
    // with whose it is: it may hold the only good copy of the file.
    const int fd = Open_Looked_At(place.Folder(), name, st, O_RDONLY);
    if (fd < 0 && errno != EACCES) return;
    if (fd >= 0) {
      const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      ::close(fd);
      if (held) return;
    }
    found.push_back({{st.st_mtim.tv_sec, st.st_mtim.tv_nsec}, Joined(place.Folder_Path(), name)});
  });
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
  for (const std::string& c : copies) {
    text += c;
    struct stat st {};
    if (::faccessat(AT_FDCWD, c.c_str(), R_OK, AT_EACCESS) != 0 && ::lstat(c.c_str(), &st) == 0)
      text += " (kept by " + User_Name_Of(st.st_uid) + "; you may not read it)";
    text += "\r\n";
  }
  return text + "\r\nIf the file is not as it should be, " + (one ? "the copy holds" : "the copies hold") +
         " what it held. The program does not remove " + (one ? "it." : "them.");
}

std::string Others_Link_Refusal(const std::string& link, uid_t owner) {
  return "it goes through " + link + ", another user's link (" + User_Name_Of(owner) + ")";
}

bool Is_Others_Link(const std::string& why) {
  return why.rfind("it goes through ", 0) == 0 && why.find(", another user's link (") != std::string::npos;
}

std::string Name_Length_Refusal(const std::string& path) {
  if (path.size() >= PATH_MAX)
    return Name_Too_Long + (" (the whole path has " + std::to_string(path.size()) + " bytes, where the system takes at most " +
                            std::to_string(PATH_MAX - 1) + ")");
  // Each name on the way, against what the folder it lies in (or the
  // nearest one there is) takes: most take 255 bytes, which are asked
  // about only for a name longer than that.
  std::string folder = path.size() > 0 && path[0] == '/' ? "/" : ".";
  std::string reached = folder;
  for (const fs::path& part : fs::path(path).relative_path()) {
    const std::string name = part.string();
    if (name.size() > 255) {
      const long most = ::pathconf(reached.c_str(), _PC_NAME_MAX);
      if (name.size() > static_cast<std::size_t>(most > 0 ? most : 255))
        return Name_Too_Long + (" (" + std::to_string(name.size()) + " bytes, where a name there can have at most " +
                                std::to_string(most > 0 ? most : 255) + ")");
    }
    folder = (fs::path(folder) / part).string();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) reached = folder;
  }
  return "";
}

std::string Write_Refusal(const std::string& path) {
  Reached_Place place;
  return Write_Target(path, place);
}

std::string Check_File_Replaceable(const std::string& path, std::uint64_t size) {
  Reached_Place place;
  std::string unreached;
  if (std::string why = Write_Target(path, place, &unreached); !why.empty()) return why;
  if (!place.Reached()) return unreached;
  std::string temp;
  const int fd = Create_Beside(place, Temporary_Suffix, 0600, temp);
  if (fd < 0) return std::strerror(errno);
  // Room for its bytes, taken and given back: a full disk says so now.
  const int err = size > 0 ? ::posix_fallocate(fd, 0, static_cast<off_t>(size)) : 0;
  ::close(fd);
  ::unlinkat(place.Folder(), temp.c_str(), 0);
  return err != 0 ? std::strerror(err) : "";
}

std::string Written_File(const std::string& path, std::string* through_link) {
  Reached_Place place;
  if (through_link) through_link->clear();
  if (!Reach(path, place).empty()) return fs::path(path).lexically_normal().string();
  if (through_link) *through_link = place.Through_Link();
  return fs::path(place.Path()).lexically_normal().string();
}

std::string Written_File_Named(const std::string& path) {
  std::string link;
  const std::string written = Written_File(path, &link);
  if (link.empty()) return Shown_Name(path);
  return Shown_Name(written) + "\r\n(through the link " + Shown_Name(link) + ")";
}

std::string Planted_File_Refusal(const std::string& path) {
  Reached_Place place;
  int error = 0;
  if (std::string why = Reach(path, place, &error); !why.empty()) return error == 0 ? why : "";
  struct stat st {}, folder {};
  if (::fstatat(place.Folder(), place.Name().c_str(), &st, 0) != 0 || ::fstat(place.Folder(), &folder) != 0 ||
      Not_Planted(st.st_uid, folder.st_mode))
    return "";
  return "it belongs to another user (" + User_Name_Of(st.st_uid) + ") and lies in a folder other users may write in";
}

std::string Save_Failed_Text(const std::string& what, const std::string& path, const std::string& reason) {
  // The system's words ("No space left on device") read as a sentence.
  std::string why = reason.empty() ? std::string("The reason is not known") : reason;
  why[0] = English_Upper(why[0]);
  if (why.back() != '.' && why.back() != '!' && why.back() != '?') why += '.';
  return what + " could not be saved to\r\n" + Shown_Name(path) + "\r\n\n" + why +
         "\r\n\nAny file of that name has been kept as it was.";
}

std::string Write_File_Replacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // A link keeps leading where it led: the file it leads to is replaced.
  // Refused before anything in its folder is made or cleaned up.
  Reached_Place place;
  std::string unreached;
  if (std::string why = Write_Target(path, place, &unreached); !why.empty()) return why;
  if (!place.Reached()) return unreached;
  Remove_Stale_In(place.Folder(), place.Name());
  struct stat old {};
  const bool replaces =
      ::fstatat(place.Folder(), place.Name().c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
  // A file of more names than this one is written itself: a new file in
  // its place would leave the other names showing the old one.
  if (replaces && old.st_nlink > 1) return Write_In_Place(place, old, bytes);
  std::string temp;
  // Held locked until the file is complete: no clean-up takes it from
  // under us.
  int fd = Create_Beside(place, Temporary_Suffix, 0600, temp);
  if (fd < 0) return std::strerror(errno);
  auto failed = [&](const std::string& why) {
    if (fd >= 0) ::close(fd);
    ::unlinkat(place.Folder(), temp.c_str(), 0);
    return why;
  };
  // The replacement is the old file's in all but its bytes: owner, group,
  // access list and permissions. What the user may not give a new file
  // (another's ownership, a group he is not in) the old file keeps when it
  // is written in place.
  if (replaces && !Give_Owner(fd, old)) {
    failed("");
    return Write_In_Place(place, old, bytes);
  }
  if (std::string why = Write_All_At(fd, bytes, 0); !why.empty()) return failed(why);
  if (::fsync(fd) != 0) return failed(std::strerror(errno));
  // Complete: only now may those the file is for read it.
  if (replaces) {
    if (!Give_Attributes(fd, Looked_At(place, old), old.st_mode).empty()) {
      failed("");
      return Write_In_Place(place, old, bytes);
    }
  } else if (std::string why = Give_New_File_Attributes(place, fd); !why.empty()) {
    return failed(why);
  }
  const int closing = ::close(fd);
  fd = -1;
  if (closing != 0) return failed(std::strerror(errno));
  // Put in its place meanwhile, a pipe or a device is refused all the same.
  if (std::string why = Place_Refusal(place); !why.empty()) return failed(why);
  if (::renameat(place.Folder(), temp.c_str(), place.Folder(), place.Name().c_str()) != 0)
    return failed(std::strerror(errno));
  Sync_Folder(place.Folder());
  return "";
}

namespace {

// The file systems the system makes up as their files are read, its own
// workings shown as files (statfs's f_type, linux/magic.h), and the names
// the navigator is told: none holds saved work, and a read of one may
// take what it gives from others (the kernel's messages of /proc/kmsg),
// or wait for good for what is to come (/proc/kmsg, a trace pipe), or
// give without end.
struct System_File_System {
  unsigned long magic;
  const char* name;
};
constexpr System_File_System System_File_Systems[] = {
    {0x9fa0, "proc"},           {0x62656572, "sys"},        {0x64626720, "debug"},
    {0x74726163, "trace"},      {0x73636673, "security"},   {0x27e0eb, "cgroup"},
    {0x63677270, "cgroup2"},    {0x62656570, "config"},     {0xcafe4a11, "bpf"},
};

// Why what lies on the file system of `fd` (a file, or the folder a name
// lies in) is no file to read: "" for a file system of files.
std::string System_File_Refusal(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return "";
  for (const System_File_System& s : System_File_Systems)
    if (static_cast<unsigned long>(fs.f_type) == s.magic) return System_File_Reason(s.name);
  return "";
}

}  // namespace

std::string System_File_Reason(const std::string& file_system) {
  return "it is no file of saved work but one the system makes up as it is read (a file of its " + file_system +
         " file system)";
}

namespace {

constexpr const char* Replaced_While_Opened = "it was replaced while it was being opened";

// Read_Whole_File's work, done on the thread it is called on: only the
// system and its own values.
File_Read Read_Named_File(const std::string& path, std::uint64_t max_bytes) {
  // Reached as a write reaches it: never through another user's link.
  Reached_Place place;
  if (std::string why = Reach(path, place); !why.empty()) return {why, {}};
  // What the name is, judged before it is opened, as opening some things
  // acts on them (Open_Looked_At), and some of the system's files are
  // read by being opened: on a file system of the system's own, or
  // anything but a file, nothing is opened.
  if (std::string why = System_File_Refusal(place.Folder()); !why.empty()) return {why, {}};
  struct stat looked {};
  if (::fstatat(place.Folder(), place.Name().c_str(), &looked, AT_SYMLINK_NOFOLLOW) != 0)
    return {std::strerror(errno), {}};
  if (S_ISDIR(looked.st_mode)) return {std::strerror(EISDIR), {}};
  // A link the walk followed, put back since.
  if (S_ISLNK(looked.st_mode)) return {Replaced_While_Opened, {}};
  if (!S_ISREG(looked.st_mode)) return {Not_Regular_File, {}};
  {
    // The file system of the file itself, which is another than its
    // folder's where one is bound onto the name (a file of /proc bound
    // onto a plan's): looked at through the name, without opening it.
    const Held_Fd seen(::openat(place.Folder(), place.Name().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (seen.Fd() < 0 || ::fstat(seen.Fd(), &st) != 0) return {std::strerror(errno), {}};
    if (st.st_dev != looked.st_dev || st.st_ino != looked.st_ino) return {Replaced_While_Opened, {}};
    if (std::string why = System_File_Refusal(seen.Fd()); !why.empty()) return {why, {}};
  }
  const Held_Fd fd(Open_Looked_At(place.Folder(), place.Name(), looked, O_RDONLY));
  if (fd.Fd() < 0) return {errno == 0 ? Replaced_While_Opened : std::strerror(errno), {}};
  // Never more than the longest file the reader takes and a byte: one that
  // gives without end is too long, its size shown without reading it all.
  return Read_Open_File(fd.Fd(), max_bytes + 1, static_cast<std::uint64_t>(std::max<off_t>(looked.st_size, 0)));
}

}  // namespace

std::string Read_Whole_File(const std::string& path, std::uint64_t max_bytes, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // A file that waits (of a file system over the network, or of a program
  // of its own) is waited for until the program is told to end: then the
  // read is left to itself, and the program ends as it is told. It may
  // wait where no signal the program handles cuts it short (a read
  // through the system's cache, which only a signal that kills ends): so
  // the file is read by a reader of its own, and this thread waits for it.
  std::optional<File_Read> got =
      Done_Unless_Told_To_End([path, max_bytes] { return Read_Named_File(path, max_bytes); });
  if (!got) return Read_Stopped;
  bytes = std::move(got->bytes);
  return got->why;
}

std::string Rename_Without_Replacing(const std::string& from, const std::string& to) {
  return Rename_In_Folder(AT_FDCWD, from, to);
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
