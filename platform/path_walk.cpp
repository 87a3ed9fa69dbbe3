#include "platform/path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/file_replace.h"

namespace mv {

namespace {

// As many links as the system follows on one path.
constexpr int Most_Links = 40;

// The names of a path, without the empty ones and "." (which stay where
// they are).
std::vector<std::string> Names_Of(const std::string& path) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    std::string name = path.substr(at, end - at);
    if (!name.empty() && name != ".") names.push_back(std::move(name));
    at = end + 1;
  }
  return names;
}

// What a link holds, read from the link itself (`link`, opened with
// O_PATH | O_NOFOLLOW): the link judged is the link read.
bool Link_Text(int link, std::string& text) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t got = ::readlinkat(link, "", buffer.data(), buffer.size());
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < buffer.size()) {
      text.assign(buffer.data(), static_cast<std::size_t>(got));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

void Held_Fd::Become(int fd) noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool Not_Planted(uid_t owner, mode_t folder_mode) {
  return Link_Trusted(owner) || (folder_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool Link_Trusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

Reached_Place::~Reached_Place() {
  if (folder_ >= 0) ::close(folder_);
}

Reached_Place::Reached_Place(Reached_Place&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)),
      folder_path_(std::move(other.folder_path_)),
      through_link_(std::move(other.through_link_)),
      closed_folder_(std::move(other.closed_folder_)),
      others_link_(std::move(other.others_link_)),
      closed_is_last_(other.closed_is_last_) {}

Reached_Place& Reached_Place::operator=(Reached_Place&& other) noexcept {
  if (this != &other) {
    if (folder_ >= 0) ::close(folder_);
    folder_ = std::exchange(other.folder_, -1);
    name_ = std::move(other.name_);
    folder_path_ = std::move(other.folder_path_);
    through_link_ = std::move(other.through_link_);
    closed_folder_ = std::move(other.closed_folder_);
    others_link_ = std::move(other.others_link_);
    closed_is_last_ = other.closed_is_last_;
  }
  return *this;
}

std::string Reached_Place::Path() const {
  if (name_ == ".") return folder_path_.empty() ? "." : folder_path_;
  if (folder_path_.empty()) return name_;
  return folder_path_ + (folder_path_.back() == '/' ? "" : "/") + name_;
}

std::string Reach(const std::string& path, Reached_Place& place, int* error) {
  place = Reached_Place{};
  auto fail = [&](int err) {
    if (error) *error = err;
    return std::string(std::strerror(err));
  };
  if (path.empty()) return fail(ENOENT);
  bool absolute = path[0] == '/';
  Held_Fd folder(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.Fd() < 0) return fail(errno);
  // The folders passed, as the file will be named (links resolved).
  std::vector<std::string> passed;
  // The names still to follow; the last `given` of them are the path's
  // own, those before them what links led to.
  const std::vector<std::string> names = Names_Of(path);
  std::deque<std::string> ahead(names.begin(), names.end());
  std::size_t given = ahead.size();
  std::string as_given = absolute ? "" : ".";  // the path given, as far as followed
  std::string through;
  int links = 0;
  auto folder_path_of = [&] {
    std::string folder_path = absolute ? "/" : "";
    for (std::size_t i = 0; i < passed.size(); ++i) folder_path += (i ? "/" : "") + passed[i];
    return folder_path;
  };
  // The folder held now may not be looked in: which it is, for the
  // reason to name.
  auto closed = [&](int err, bool last) {
    if (err == EACCES) {
      const std::string folder_path = folder_path_of();
      place.closed_folder_ = folder_path.empty() ? "." : folder_path;
      place.closed_is_last_ = last;
    }
    return fail(err);
  };
  auto reached = [&](std::string name) {
    std::string folder_path = folder_path_of();
    place.folder_ = folder.Release();
    place.name_ = std::move(name);
    place.folder_path_ = std::move(folder_path);
    place.through_link_ = std::move(through);
    if (error) *error = 0;
    return std::string();
  };
  while (!ahead.empty()) {
    std::string name = std::move(ahead.front());
    ahead.pop_front();
    if (ahead.size() + 1 == given) {
      --given;
      as_given += "/" + name;
    }
    if (name == "..") {
      const int up = ::openat(folder.Fd(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (up < 0) return closed(errno, false);
      folder.Become(up);
      if (!passed.empty() && passed.back() != "..") passed.pop_back();
      else if (!absolute) passed.push_back("..");
      continue;
    }
    struct stat st {};
    if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // A name not there yet ends the path: a file is made there.
      if (errno == ENOENT && ahead.empty()) return reached(std::move(name));
      return closed(errno, ahead.empty());
    }
    if (S_ISLNK(st.st_mode)) {
      // The link itself, held while it is judged and read.
      const int link = ::openat(folder.Fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
      if (link < 0) return fail(errno);
      struct stat held {};
      std::string target;
      const bool read = ::fstat(link, &held) == 0 && S_ISLNK(held.st_mode) && Link_Text(link, target);
      const int err = errno;
      ::close(link);
      if (!read) return fail(err ? err : EAGAIN);
      if (!Link_Trusted(held.st_uid)) {
        // Named where it lies, its folders as followed.
        if (error) *error = 0;
        std::string at = folder_path_of();
        if (!at.empty() && at.back() != '/') at += '/';
        place.others_link_ = at + name;
        return Others_Link_Refusal(place.others_link_, held.st_uid);
      }
      if (++links > Most_Links) return fail(ELOOP);
      if (target.empty()) return fail(ENOENT);
      if (through.empty()) through = absolute ? as_given : as_given.substr(2);
      const std::vector<std::string> more = Names_Of(target);
      ahead.insert(ahead.begin(), more.begin(), more.end());
      if (target[0] == '/') {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) return fail(errno);
        folder.Become(root);
        passed.clear();
        absolute = true;
      }
      continue;
    }
    if (ahead.empty()) return reached(std::move(name));
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    // Put in place of a link since the look: not followed.
    const int next = ::openat(folder.Fd(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return fail(errno);
    folder.Become(next);
    passed.push_back(std::move(name));
  }
  // The path ends in a folder ("/", "a/.."): the folder itself.
  return reached(".");
}

}  // namespace mv
