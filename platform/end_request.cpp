#include "platform/end_request.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace mv {

namespace {

// Written by a signal's handler on whichever thread takes the signal, read
// by the program's thread.
std::atomic<int> g_end_request{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

constexpr int End_Signals[3] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void Note_End_Request(int signal_number) noexcept { g_end_request = signal_number; }
int End_Request() noexcept { return g_end_request; }
void Clear_End_Request() noexcept { g_end_request = 0; }

bool Start_Apart(std::function<void()> work) {
  // A new thread takes the signals its maker keeps out meanwhile.
  sigset_t ends, before;
  sigemptyset(&ends);
  for (int s : End_Signals) sigaddset(&ends, s);
  ::pthread_sigmask(SIG_BLOCK, &ends, &before);
  // Whatever keeps the thread from starting (no thread to be had, no
  // memory for its start) leaves this thread's signals as they were.
  bool started = true;
  try {
    std::thread(std::move(work)).detach();
  } catch (...) {
    started = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return started;
}

}  // namespace mv
