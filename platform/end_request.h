// A request to end the program from outside (a termination signal), as the
// program's own waits see it: a read of a file that waits gives up once
// one has come, so that the program goes on to end as every request to
// end ends it, keeping the navigator's work. The signal handler notes the
// request here (application.h says how the program ends for it). Plain
// C++ and POSIX, no toolkit.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace mv {

// Notes a request to end by `signal_number`; safe inside a signal handler,
// on any thread.
void Note_End_Request(int signal_number) noexcept;
// The signal of the request to end not yet ended for, or 0.
int End_Request() noexcept;
// The program has ended for it (its event loop has).
void Clear_End_Request() noexcept;

// Starts `work` on a thread of its own, left to itself, which the
// termination signals (SIGTERM, SIGINT, SIGHUP) never reach: they go to
// the program's own threads. False, `work` not started, where the system
// gives no thread.
bool Start_Apart(std::function<void()> work);

// Does `work` on a thread of its own (Start_Apart) while this thread waits
// for it, and gives what it gave, its exception thrown here; or nothing
// once the program is told to end (End_Request) before it is done, at once
// where it was told already, `work` then not started. A wait in the system
// that no signal the program handles cuts short (the read of a file of a
// file system over the network, or in user space, through the system's
// cache: only a signal that kills the program ends it) so holds the
// program no longer than the request to end. The thread is then left to
// itself, and ends when its work does, or with the program: `work` owns
// what it uses (taken by value) and touches nothing of the program's (no
// global, no toolkit), only the system and its own values. Done on this
// thread where the system gives no other.
template <class Work>
std::optional<std::invoke_result_t<Work&>> Done_Unless_Told_To_End(Work work) {
  using Result = std::invoke_result_t<Work&>;
  if (End_Request() != 0) return std::nullopt;
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
  std::future<Result> done = task->get_future();
  if (!Start_Apart([task] { (*task)(); })) (*task)();
  // The request is noted by a signal's handler, which wakes no one: looked
  // for as often as a navigator would not notice.
  while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    if (End_Request() != 0) return std::nullopt;
  return done.get();
}

}  // namespace mv
