// For tests of failing saves: while a Write_Limit lives, a write that would
// make any file longer than the limit fails with "File too large", as a
// full disk fails it, for every user including root.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace mv::testing {

class Write_Limit {
 public:
  explicit Write_Limit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit r = old_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~Write_Limit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  Write_Limit(const Write_Limit&) = delete;
  Write_Limit& operator=(const Write_Limit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = SIG_DFL;
};

}  // namespace mv::testing
