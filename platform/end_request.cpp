#include "platform/end_request.h"

#include <csignal>

namespace mv {

namespace {

volatile std::sig_atomic_t g_end_request = 0;

constexpr int End_Signals[3] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void Note_End_Request(int signal_number) noexcept { g_end_request = signal_number; }
int End_Request() noexcept { return g_end_request; }
void Clear_End_Request() noexcept { g_end_request = 0; }

End_Cuts_Waits::End_Cuts_Waits() noexcept {
  for (int i = 0; i < 3; ++i) {
    struct sigaction now {};
    if (::sigaction(End_Signals[i], nullptr, &now) != 0) continue;
    // The default action ends the program anyway; an ignored signal asks
    // nothing.
    if (!(now.sa_flags & SA_SIGINFO) && (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN)) continue;
    if (!(now.sa_flags & SA_RESTART)) continue;
    now.sa_flags &= ~SA_RESTART;
    restarting_[i] = ::sigaction(End_Signals[i], &now, nullptr) == 0;
  }
}

End_Cuts_Waits::~End_Cuts_Waits() {
  for (int i = 0; i < 3; ++i) {
    if (!restarting_[i]) continue;
    struct sigaction now {};
    if (::sigaction(End_Signals[i], nullptr, &now) != 0) continue;
    now.sa_flags |= SA_RESTART;
    ::sigaction(End_Signals[i], &now, nullptr);
  }
}

}  // namespace mv
