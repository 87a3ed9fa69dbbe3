// The real program, started as a navigator's desktop starts it, in a home
// folder of the test's own: its data, cache and temporary folders all lie
// inside that home, and it shows its windows on the off-screen display the
// tests ask for. Several may run at once with one home, as two windows of
// one user do. Nothing here waits a fixed time: a test waits for a mark the
// program leaves, with a deadline only for a program that never gets there.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/user_data.h"
#include "app/shell/recovery.h"
#include "platform/environment.h"
#include "platform/folder_claim.h"
#include "sights/sight_files.h"
#include "voyage/voyage_files.h"
#include "program/tests/plan_of_three.h"
#include "program/tests/sun_sights.h"

extern char** environ;

namespace mv::testing {

inline std::vector<std::uint8_t> Read_Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void Write_Bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Waits until `done` holds; false when the deadline passed first.
inline bool Wait_For(const std::function<bool()>& done,
                     std::chrono::seconds limit = std::chrono::minutes(3)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Whether the process catches SIGTERM now: its handler is in place.
inline bool Catches_Sigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (SIGTERM - 1)) & 1;
    }
  return false;
}

// Every file or folder named `name` in `folder` and in the folders inside
// it, wherever the program put it.
inline std::vector<std::filesystem::path> Files_Named(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == name) found.push_back(it->path());
  return found;
}

// Every file in `folder` and the folders inside it, with its bytes.
inline std::map<std::filesystem::path, std::vector<std::uint8_t>> Everything_In(const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::vector<std::uint8_t>> found;
  for (const std::filesystem::directory_entry& e : std::filesystem::recursive_directory_iterator(folder))
    found[e.path()] = e.is_regular_file() ? Read_Bytes(e.path()) : std::vector<std::uint8_t>{};
  return found;
}

// What a run leaves for the next. The plan's copy: the plan saved as
// `saved` in `plan_file`, with the second row's description changed.
inline std::vector<std::uint8_t> Plan_Copy_With(const std::string& plan_file, const std::vector<std::uint8_t>& saved,
                                                const std::string& description) {
  Voyage_File_Plan plan;
  std::string reason;
  EXPECT_TRUE(Decode_Voyage_File(saved, plan, reason)) << reason;
  if (plan.Rows.size() > 1) plan.Rows[1].Desc = description;
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(Encode_Voyage_File(plan.Header, plan.Rows, plan.Names, bytes, reason)) << reason;
  return Encode_Recovery_Copy({plan_file, bytes, std::vector<std::uint8_t>(plan.Rows.size(), 0), ""});
}

// The sights' copy: those sights, never saved.
inline std::vector<std::uint8_t> Sights_Copy(const User_Data& settings, std::int32_t zone = 0) {
  return Encode_Recovery_Copy({"", Encode_Sight_File(Sun_Sights(settings, zone)), {}, ""});
}

// The description of the second row of the plan a copy holds.
inline std::string Description_In(const std::filesystem::path& copy_path) {
  Recovery_Copy copy;
  if (!Decode_Recovery_Copy(Read_Bytes(copy_path), copy)) return "(not a recovery copy)";
  Voyage_File_Plan plan;
  std::string reason;
  if (!Decode_Voyage_File(copy.Bytes, plan, reason) || plan.Rows.size() < 2) return "(no plan: " + reason + ")";
  return plan.Rows[1].Desc;
}

// The same of several copies, in alphabetical order.
inline std::vector<std::string> Descriptions_In(const std::vector<std::filesystem::path>& copies) {
  std::vector<std::string> d;
  for (const std::filesystem::path& p : copies) d.push_back(Description_In(p));
  std::sort(d.begin(), d.end());
  return d;
}

// The run ended cleanly, by its own hand, with `code`.
inline void Expect_Exit(int status, int code) {
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), code);
}

// The folders the program finds in a home folder, as the desktop gives
// them to it: application data, the user's cache, the temporary folder.
struct Home_Folders {
  explicit Home_Folders(const std::filesystem::path& h) : home(h) {}
  std::filesystem::path home;
  std::filesystem::path App_Data() const { return home / "data" / "Marivane"; }
  std::filesystem::path User_Folder() const { return App_Data() / "Keldrow"; }
  std::filesystem::path Recovery() const { return User_Folder() / "Recovery"; }
  std::filesystem::path Cache() const { return home / "cache" / "Marivane"; }
  std::filesystem::path Temp() const { return home / "tmp" / ("Marivane-" + std::to_string(::getuid())); }
  // A program run inside the test process sees the same folders.
  void Point(Fixed_Environment& env) const {
    env.App_Data = App_Data().string();
    env.Cache = Cache().string();
    env.Temp = Temp().string();
  }
};

// Whether a running program (this one too) holds a claim on `folder`.
inline bool Claimed(const std::filesystem::path& folder) {
  const int fd = ::open((folder / Claim_File_Name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// One run of the real program in a home folder.
class Program_Process {
 public:
  explicit Program_Process(std::filesystem::path home) : home_(std::move(home)) {}
  Program_Process(const Program_Process&) = delete;
  Program_Process& operator=(const Program_Process&) = delete;
  ~Program_Process() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // How the desktop starts it: on the off-screen display the tests ask
  // for by name, or with no display at all (a terminal without one). What
  // it says on its error stream goes to `error_log` when one is given;
  // `environment` ("NAME=value") is set besides, in place of what the
  // test inherited under those names.
  enum class Display { Offscreen, None };
  void Start(Display display = Display::Offscreen, const std::filesystem::path& error_log = {},
             const std::vector<std::string>& environment = {}) {
    auto set_here = [&environment](const std::string& v) {
      return std::any_of(environment.begin(), environment.end(), [&v](const std::string& e) {
        return v.rfind(e.substr(0, e.find('=') + 1), 0) == 0;
      });
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0 && v.rfind("TMPDIR=", 0) != 0 &&
          v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0 &&
          v.rfind("WAYLAND_DISPLAY=", 0) != 0 && !set_here(v))
        env.push_back(v);
    }
    std::filesystem::create_directories(home_ / "tmp");
    env.push_back("HOME=" + home_.string());
    env.push_back("XDG_DATA_HOME=" + (home_ / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home_ / "config").string());
    env.push_back("XDG_CACHE_HOME=" + (home_ / "cache").string());
    env.push_back("TMPDIR=" + (home_ / "tmp").string());
    if (display == Display::Offscreen) env.push_back("QT_QPA_PLATFORM=offscreen");
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = MARIVANE_BINARY;
    char* argv[] = {program.data(), nullptr};
    if (as_user_ >= 0) {
      Start_As_User(program, argv, envp.data(), error_log);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!error_log.empty())
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
  }
  // Run by the ordinary user `uid` (of the group of that number, and of
  // `groups`, as a crew's member is), as that user's desktop starts it;
  // the home folder must be that user's. Only root may start a program as
  // another user.
  void Run_As(uid_t uid, std::vector<gid_t> groups = {}) {
    as_user_ = static_cast<long>(uid);
    groups_ = std::move(groups);
  }
  // Whether the program ended by itself within `limit`; its exit status in
  // `status` when it did. One that runs on is ended when the test ends.
  bool Ended_Within(std::chrono::seconds limit, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // SIGTERM, then whether the program ended within `limit`, and how.
  bool Terminate_Within(std::chrono::seconds limit, int& status) {
    ::kill(pid_, SIGTERM);
    return Ended_Within(limit, status);
  }
  // SIGTERM, then the program's exit status.
  int Terminate() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  // Killed outright (SIGKILL: nothing of the program runs), then its
  // status.
  int Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  pid_t Pid() const { return pid_; }
  // Started with unsaved work: it takes back `copy`, left in the recovery
  // folder `recovery` under `name` as an earlier version of the program
  // left its copies (on the off-screen display nobody answers, and the
  // offer takes the answer that writes nothing, Yes: the work is taken
  // back into the program, no file written); the copy leaves it, into the
  // run's own folder, once its work is taken back.
  // Once the copy is gone, the run has let go of the recovery folder it
  // offered from (another start may take what is left there).
  void Start_With_Unsaved(const std::filesystem::path& recovery, const char* name,
                          const std::vector<std::uint8_t>& copy) {
    Write_Bytes(recovery / name, copy);
    Start();
    EXPECT_TRUE(Wait_For([&] { return !std::filesystem::exists(recovery / name); }))
        << name << " was not taken back";
    EXPECT_TRUE(Wait_For([&] { return !Claimed(recovery); })) << recovery << " is still claimed";
  }
  // Whether a running program holds a claim on `folder`.
  static bool Claimed(const std::filesystem::path& folder) { return testing::Claimed(folder); }

 private:
  void Start_As_User(const std::string& program, char** argv, char** envp, const std::filesystem::path& error_log) {
    // Everything the child needs is ready before it is made: between fork
    // and exec it only calls the system.
    const int log = error_log.empty() ? -1
                                      : ::open(error_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log >= 0) {
      EXPECT_EQ(::fchown(log, static_cast<uid_t>(as_user_), static_cast<gid_t>(as_user_)), 0);
    }
    const uid_t uid = static_cast<uid_t>(as_user_);
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (log >= 0) ::dup2(log, STDERR_FILENO);
      if (::setgroups(groups_.size(), groups_.data()) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(126);
      ::execve(program.c_str(), argv, envp);
      ::_exit(127);
    }
    if (log >= 0) ::close(log);
  }

  std::filesystem::path home_;
  pid_t pid_ = -1;
  long as_user_ = -1;
  std::vector<gid_t> groups_;
};

}  // namespace mv::testing
