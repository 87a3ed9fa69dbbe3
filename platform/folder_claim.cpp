#include "platform/folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/file_replace.h"

namespace fs = std::filesystem;

namespace mv {

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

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
  const std::string name = stem + "-" + std::to_string(::getpid());
  for (int n = 1; n <= 100; ++n) {
    const std::string target = parent + name + (n > 1 ? "-" + std::to_string(n) : std::string());
    if (Exists(target)) continue;
    const std::string why = Rename_Without_Replacing(hidden.substr(0, hidden.size() - 1), target);
    if (why.empty()) {
      folder_ = target + "/";
      // The folder's name survives a power cut, as a saved file does.
      const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
      return "";
    }
    // Taken since it was looked at: the next name; else it cannot be done.
    if (!Exists(target)) return failed(why);
  }
  return failed(std::strerror(EEXIST));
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

namespace {

std::string Not_The_Users(const struct stat& st) {
  return "it belongs to another user (uid " + std::to_string(st.st_uid) + ")";
}

std::string Mode_Text(mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & 07777));
  return octal;
}

std::string Others_May_Write(const struct stat& st) {
  return "other users may write in it (mode " + Mode_Text(st.st_mode) + ")";
}

}  // namespace

std::string Private_Folder(const std::string& folder_text, bool make) {
  std::string folder = folder_text;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (make) {
    if (std::string why = Make_Missing_Folders(folder); !why.empty()) return why;
  }
  struct stat named {};
  if (::lstat(folder.c_str(), &named) != 0)
    return (errno == ENOENT || errno == ENOTDIR) && !make ? "" : std::strerror(errno);
  if (S_ISLNK(named.st_mode)) return "it is a link";
  if (!S_ISDIR(named.st_mode)) return "it is not a folder";
  if (named.st_uid != ::geteuid()) return Not_The_Users(named);
  // Looked at again through the folder itself, so that what is checked
  // (and closed) is what was named.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) why = std::strerror(errno);
  else if (st.st_dev != named.st_dev || st.st_ino != named.st_ino) why = "it was replaced while it was looked at";
  else if (st.st_uid != ::geteuid()) why = Not_The_Users(st);
  else if (st.st_mode & (S_IWGRP | S_IWOTH))
    // What another user may have put in it is not the user's.
    why = Others_May_Write(st);
  else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
    why = "it cannot be closed to other users (mode " + Mode_Text(st.st_mode) + ": " + std::strerror(errno) + ")";
  ::close(fd);
  return why;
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
  if (S_ISLNK(st.st_mode)) return "it is a link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) return Not_The_Users(st);
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return Others_May_Write(st);
  return "";
}

std::string Owned_By_User(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::strerror(errno);
  return st.st_uid == ::geteuid() ? "" : Not_The_Users(st);
}

}  // namespace mv
