#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

#include "platform/text_codec.h"

namespace fs = std::filesystem;

namespace mv {

namespace {

constexpr const char* Temporary_Suffix = ".partial";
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

// Creates a temporary file beside `path` that did not exist before (the
// exclusive create guarantees no other file is opened). The mode passes
// through the user's umask, as for any new file.
int Create_Temporary(const fs::path& path, std::string& temp) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 gen(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  const fs::path folder = path.parent_path();
  const std::string stem = Temporary_Stem(path.filename().string(), Longest_Name(folder));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = Temporary_Prefix(stem);
    for (std::size_t i = 0; i < Random_Letters; ++i) name += letters[pick(gen)];
    name += Temporary_Suffix;
    temp = (folder / name).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Whether the system, protecting links, would follow the link `link` for
// this user: a link in a folder every user may write in and none may take
// another's file from (sticky and writable by all, as /tmp) is followed
// only when it is the user's own or the folder owner's. Anywhere else, or
// what cannot be looked at (for the write to report), it is followed.
bool Follows_Link(const fs::path& link, const struct stat& st) {
  if (st.st_uid == ::geteuid()) return true;
  struct stat folder {};
  const fs::path parent = link.parent_path();
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return true;
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || folder.st_uid == st.st_uid;
}

// The file a path leads to through symbolic links (relative links count
// from the link's own folder), each followed as the system follows it for
// this user (Follows_Link). "" when it leads somewhere, else why not: a
// link the system would not follow, a loop of links.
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

// Where a write of `path` goes (`target`: the file its links lead to), and
// why it may not go there ("" when it may): Write_Refusal's decision.
std::string Write_Target(const std::string& path, fs::path& target) {
  target = path;
  if (std::string why = Follow_Links(target); !why.empty()) return why;
  struct stat st {};
  // Nothing there, or a link that leads to a name not taken yet: the file
  // is made there. A folder that cannot be looked into is the write's to
  // report.
  if (::stat(target.c_str(), &st) != 0) return errno == ELOOP ? std::strerror(ELOOP) : "";
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return Not_Regular_File;
  return Write_Permission_Refusal(target, st);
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

}  // namespace

bool Is_Replacing_Temporary(const std::string& file_name) {
  if (file_name.size() < 1 + Temporary_Extra) return false;
  return Is_Replacing_Temporary(file_name, file_name.substr(1, file_name.size() - Temporary_Extra));
}

void Remove_Stale_Temporaries(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!Is_Replacing_Temporary(it->path().filename().string())) continue;
    std::error_code ignore;
    if (!it->is_regular_file(ignore) || it->is_symlink(ignore) || !Old_Enough(*it)) continue;
    // A save that is still writing holds its lock; one that was cut short
    // let go of it when its program ended.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      continue;
    }
    fs::remove(it->path(), ignore);
    ::close(fd);
  }
}

bool Is_Replacing_Temporary(const std::string& file_name, const std::string& target_name) {
  const std::string suffix = Temporary_Suffix;
  if (file_name.size() < 1 + Temporary_Extra || file_name[0] != '.') return false;
  // The name it was made for: whole, or the beginning of one too long.
  const std::string stem = file_name.substr(1, file_name.size() - Temporary_Extra);
  if (stem != target_name &&
      (target_name.size() + Temporary_Extra <= NAME_MAX || target_name.compare(0, stem.size(), stem) != 0))
    return false;
  if (file_name.compare(1 + stem.size(), 1, ".") != 0) return false;
  if (file_name.compare(file_name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (std::size_t i = 2 + stem.size(); i < 2 + stem.size() + Random_Letters; ++i)
    if (!std::isalnum(static_cast<unsigned char>(file_name[i]))) return false;
  return true;
}

std::string Write_Refusal(const std::string& path) {
  fs::path target;
  return Write_Target(path, target);
}

std::string Check_File_Replaceable(const std::string& path_text) {
  fs::path path;
  if (std::string why = Write_Target(path_text, path); !why.empty()) return why;
  std::string temp;
  const int fd = Create_Temporary(path, temp);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  std::error_code ignore;
  fs::remove(temp, ignore);
  return "";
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
  Remove_Stale_Temporaries(path.parent_path().string());
  std::string temp;
  auto failed_why = [&](const std::string& why) {
    std::error_code ignore;
    fs::remove(temp, ignore);
    return why;
  };
  auto failed = [&](int err) { return failed_why(std::strerror(err)); };
  const int fd = Create_Temporary(path, temp);
  if (fd < 0) return std::strerror(errno);
  // Held until the file is complete: no clean-up takes it from under us.
  ::flock(fd, LOCK_EX | LOCK_NB);
  auto failed_open = [&](int err) {
    ::close(fd);
    return failed(err);
  };
  // The replacement keeps the permissions the user gave the old file.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd, old.st_mode & 07777) != 0)
    return failed_open(errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return failed_open(w < 0 ? errno : EIO);
    done += static_cast<std::size_t>(w);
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

}  // namespace mv
