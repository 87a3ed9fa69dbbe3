// For tests of what another user sees of a save while it is being made,
// and of a save killed midway: the save runs in a process of its own as
// the user who makes it, stopped at every call it makes to the system,
// and the test looks at the folder between any two of them (as the other
// user, with As_User), or kills it there, as a crash or a power cut
// would, at a step the test chooses, not by chance. Only root may run a
// process as another user and follow it so.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace mv::testing {

struct Steps_Taken {
  std::string Failed;  // "" when the save could be followed; else why not
  int Steps = 0;       // the stops at which the test looked
  bool Killed = false;
  int Exit_Code = -1;  // the save's own, when it ended by itself
};

// Runs `save` (its result is the process's exit code) as the user `uid`,
// of the group of that number and `groups`, under the umask `mask`, and
// calls `between` at every step: before and after each call the save
// makes to the system. `between` returns false to kill the save there
// (SIGKILL: nothing of it runs any more).
inline Steps_Taken Run_Step_By_Step(uid_t uid, const std::vector<gid_t>& groups, mode_t mask,
                                    const std::function<int()>& save, const std::function<bool()>& between) {
  Steps_Taken taken;
  const pid_t pid = ::fork();
  if (pid < 0) {
    taken.Failed = "fork failed";
    return taken;
  }
  if (pid == 0) {
    // The child: the user, then followed from its first step.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0 ||
        ::setuid(uid) != 0)
      ::_exit(126);
    ::umask(mask);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
    ::raise(SIGSTOP);
    ::_exit(save());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    taken.Failed = WIFEXITED(status) && WEXITSTATUS(status) == 125 ? "the system lets no process be followed"
                                                                    : "the save could not be started";
    return taken;
  }
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) != 0) {
      taken.Failed = "the save could not be followed";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return taken;
    }
    if (::waitpid(pid, &status, 0) != pid) break;
    if (WIFEXITED(status)) {
      taken.Exit_Code = WEXITSTATUS(status);
      return taken;
    }
    if (WIFSIGNALED(status)) break;
    ++taken.Steps;
    if (!between()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      taken.Killed = true;
      return taken;
    }
  }
  taken.Failed = "the save ended by a signal";
  return taken;
}

}  // namespace mv::testing
