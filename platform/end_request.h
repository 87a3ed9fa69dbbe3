// A request to end the program from outside (a termination signal), as the
// program's own waits see it: a read of a file that waits gives up once
// one has come, so that the program goes on to end as every request to
// end ends it, keeping the navigator's work. The signal handler notes the
// request here (application.h says how the program ends for it). Plain
// C++ and POSIX, no toolkit.
#pragma once

namespace mv {

// Notes a request to end by `signal_number`; safe inside a signal handler.
void Note_End_Request(int signal_number) noexcept;
// The signal of the request to end not yet ended for, or 0.
int End_Request() noexcept;
// The program has ended for it (its event loop has).
void Clear_End_Request() noexcept;

// While one lives, a termination signal (SIGTERM, SIGINT, SIGHUP) whose
// handler the program has installed cuts short a wait in a system call of
// this thread: the call fails with EINTR, where the system would take it
// up again after the handler ran and go on waiting. For the program's own
// waits that must end when it is told to end; one at a time.
class End_Cuts_Waits {
 public:
  End_Cuts_Waits() noexcept;
  ~End_Cuts_Waits();
  End_Cuts_Waits(const End_Cuts_Waits&) = delete;
  End_Cuts_Waits& operator=(const End_Cuts_Waits&) = delete;

 private:
  bool restarting_[3] = {false, false, false};
};

}  // namespace mv
