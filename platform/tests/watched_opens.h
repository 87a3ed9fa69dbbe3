// For tests of readers that must judge what a name is before they open
// it: the opens of watched things seen (the system's inotify, whose
// IN_OPEN follows the thing, whatever name it was opened by), and a file
// of another file system bound onto a name of the test's own folder, as
// root binds one. Looking at a thing without opening it (O_PATH) is no
// open. The system tells of every open of a thing, by any program: watch
// only what none other opens meanwhile (a device made in the test's own
// folder, a file of this process's own in /proc), never the system's
// /dev/null.
#pragma once

#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace mv::testing {

class Watched_Opens {
 public:
  Watched_Opens() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~Watched_Opens() {
    if (fd_ >= 0) ::close(fd_);
  }
  Watched_Opens(const Watched_Opens&) = delete;
  Watched_Opens& operator=(const Watched_Opens&) = delete;

  // Watches what `path` leads to; false when it cannot.
  bool Watch(const std::filesystem::path& path) {
    const int wd = fd_ < 0 ? -1 : ::inotify_add_watch(fd_, path.c_str(), IN_OPEN);
    if (wd >= 0) watched_[wd] = path;
    return wd >= 0;
  }
  // What was opened since the last call, by the names it was watched by,
  // once each.
  std::vector<std::filesystem::path> Opened() {
    std::vector<std::filesystem::path> opened;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::filesystem::path& path = watched_[e->wd];
        bool seen = false;
        for (const std::filesystem::path& p : opened) seen = seen || p == path;
        if (!seen) opened.push_back(path);
        at += sizeof(inotify_event) + e->len;
      }
    }
    return opened;
  }

 private:
  int fd_;
  std::map<int, std::filesystem::path> watched_;
};

// The file `from` bound onto a file made at `at` while this lives (root
// only): what is named `at` is then `from`, of its own file system.
class Bound_File {
 public:
  Bound_File(const std::filesystem::path& from, const std::filesystem::path& at) : at_(at) {
    std::ofstream(at_).flush();
    bound_ = ::geteuid() == 0 && ::mount(from.c_str(), at_.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~Bound_File() {
    if (bound_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  Bound_File(const Bound_File&) = delete;
  Bound_File& operator=(const Bound_File&) = delete;
  bool Made() const { return bound_; }

 private:
  std::filesystem::path at_;
  bool bound_ = false;
};

}  // namespace mv::testing
