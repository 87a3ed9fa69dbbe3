// For tests of writers that must never put a file in place of what is not
// one: a named pipe, a socket or a device made where a file is expected,
// directly or behind a link, and what is there, to see it unchanged after.
// The device is made in the test's own folder (a null device of its own,
// made as root does it), never the system's: a writer at fault replaces
// only that. A user who is not root cannot make one, and gets a link to
// the system's /dev/null instead, which such a user cannot replace.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace mv::testing {

enum class Special_Kind { Named_Pipe, Socket, Device };

inline const char* Name_Of(Special_Kind kind) {
  switch (kind) {
    case Special_Kind::Named_Pipe: return "a named pipe";
    case Special_Kind::Socket: return "a socket";
    case Special_Kind::Device: return "a device";
  }
  return "";
}

// Makes `kind` at `path`; false when it could not be made.
inline bool Make_Special_File(Special_Kind kind, const std::filesystem::path& path) {
  switch (kind) {
    case Special_Kind::Named_Pipe: return ::mkfifo(path.c_str(), 0600) == 0;
    case Special_Kind::Socket: {
      // A socket's name is short: a long path is reached through the
      // folder's open descriptor.
      const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder < 0) return false;
      const std::string name = "/proc/self/fd/" + std::to_string(folder) + "/" + path.filename().string();
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const int fd = name.size() < sizeof address.sun_path ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
      bool bound = false;
      if (fd >= 0) {
        std::strcpy(address.sun_path, name.c_str());
        // The socket's name stays in its folder when nobody listens any more.
        bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
      }
      ::close(folder);
      return bound;
    }
    case Special_Kind::Device:
      if (::geteuid() == 0) return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
      return ::symlink("/dev/null", path.c_str()) == 0;
  }
  return false;
}

// What is at `path`, link by link: each link's target, then the kind,
// device numbers and identity of what they lead to. Equal before and after
// a writer ran, nothing was replaced.
inline std::string What_Is_At(const std::filesystem::path& path) {
  std::string said;
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) return said + "nothing";
    if (!S_ISLNK(st.st_mode)) {
      const char* kind = S_ISFIFO(st.st_mode)  ? "named pipe"
                         : S_ISSOCK(st.st_mode) ? "socket"
                         : S_ISCHR(st.st_mode)  ? "character device"
                         : S_ISBLK(st.st_mode)  ? "block device"
                         : S_ISDIR(st.st_mode)  ? "folder"
                         : S_ISREG(st.st_mode)  ? "file"
                                                : "other";
      return said + kind + " " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev)) +
             " inode " + std::to_string(st.st_ino) + ", " + std::to_string(st.st_size) + " bytes";
    }
    const std::filesystem::path target = std::filesystem::read_symlink(at);
    said += "link to " + target.string() + ", ";
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return said + "a loop";
}

// The targets a writer meets: each kind, directly and behind a link (a
// link of the user's, in another folder, as to /dev/null to keep nothing).
struct Special_Target {
  Special_Kind kind;
  bool linked;
  std::string What() const { return std::string(linked ? "a link to " : "") + Name_Of(kind); }
  // Made at `path`; the thing itself, when linked, in `elsewhere`.
  bool Make(const std::filesystem::path& path, const std::filesystem::path& elsewhere) const {
    if (!linked) return Make_Special_File(kind, path);
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path real = elsewhere / ("real-" + path.filename().string());
    std::error_code ec;
    std::filesystem::remove(real, ec);
    return Make_Special_File(kind, real) && ::symlink(real.c_str(), path.c_str()) == 0;
  }
};

inline std::vector<Special_Target> Special_Targets() {
  std::vector<Special_Target> all;
  for (bool linked : {false, true})
    for (Special_Kind kind : {Special_Kind::Named_Pipe, Special_Kind::Socket, Special_Kind::Device})
      all.push_back({kind, linked});
  return all;
}

}  // namespace mv::testing
