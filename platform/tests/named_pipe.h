// For tests of readers and writers that must never wait on a named pipe:
// the pipe, made where a file is expected, and a watch that frees whoever
// is stuck in opening it. A reader or a writer still waiting after the
// watch's limit is let go (the watch opens the pipe's other end and closes
// it at once, so that a reader finds an empty pipe and a writer's open
// returns) and the watch says it had to: one that waits fails its test
// instead of hanging it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace mv::testing {

class Named_Pipe {
 public:
  explicit Named_Pipe(std::string path, std::chrono::seconds limit = std::chrono::seconds(5))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watch_ = std::thread([this, limit] { Watch(limit); });
  }
  ~Named_Pipe() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    woken_.notify_all();
    watch_.join();
    ::unlink(path_.c_str());
  }
  Named_Pipe(const Named_Pipe&) = delete;
  Named_Pipe& operator=(const Named_Pipe&) = delete;

  bool Made() const { return made_; }
  // Whether a reader waited past the limit and had to be let go.
  bool Had_To_Free_A_Reader() const { return freed_; }
  // Whether a writer did (or held the pipe open past the limit).
  bool Had_To_Free_A_Writer() const { return freed_writer_; }

 private:
  void Watch(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (woken_.wait_for(lock, limit, [this] { return stop_; })) return;
    // From now on, whoever waits in open() is let go: opening the writing
    // end without waiting succeeds only while a reader has the pipe open.
    while (!woken_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        freed_ = true;
        ::close(fd);
      }
      // A writer waiting in open() counts as the pipe's writer already:
      // the reading end, opened without waiting, finds it there (no data
      // yet, rather than the end of the pipe), and lets it go.
      const int read_end = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (read_end >= 0) {
        char byte;
        if (::read(read_end, &byte, 1) < 0 && errno == EAGAIN) freed_writer_ = true;
        ::close(read_end);
      }
    }
  }

  std::string path_;
  bool made_ = false;
  std::atomic<bool> freed_{false};
  std::atomic<bool> freed_writer_{false};
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stop_ = false;
  std::thread watch_;
};

}  // namespace mv::testing
