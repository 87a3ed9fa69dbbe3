// For tests of what lists a folder and must never read the files in it (a
// file whose reading waits for good, /proc/kmsg read as root, would hold
// the lister for good): the files of one folder opened or read while the
// watch lasts, as the system's inotify tells them. Opening the folder
// itself, to list it, is no reading of a file.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <set>
#include <string>

namespace mv::testing {

class File_Reads {
 public:
  explicit File_Reads(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) watching_ = ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS) >= 0;
  }
  ~File_Reads() {
    if (fd_ >= 0) ::close(fd_);
  }
  File_Reads(const File_Reads&) = delete;
  File_Reads& operator=(const File_Reads&) = delete;

  bool Watching() const { return watching_; }
  // The names of the files opened or read so far, each once.
  std::set<std::string> Taken() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && !(e->mask & IN_ISDIR)) taken_.insert(e->name);
        p += sizeof(inotify_event) + e->len;
      }
    return taken_;
  }

 private:
  int fd_;
  bool watching_ = false;
  std::set<std::string> taken_;
};

}  // namespace mv::testing
