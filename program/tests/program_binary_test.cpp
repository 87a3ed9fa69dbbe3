// The real program, started as a navigator's desktop starts it, ended from
// outside with SIGTERM: it ends cleanly however early the signal comes, and
// what it had not saved is in its recovery copies for the next start, which
// offers them back; with two windows of one user, each keeps its own work.
// Questions nobody can answer (the off-screen display) write over no file;
// started without a display it can reach it says which and refuses to run,
// touching nothing; a named pipe where a file is expected never holds up
// its start, and no file is put in its place.
// Nothing here waits a fixed time: each step waits for a mark the program
// leaves (its signal handler in place, a recovery copy taken back), with a
// deadline only for a program that never gets there.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/user_data.h"
#include "app/shell/recovery.h"
#include "core/navplan.h"
#include "platform/folder_claim.h"
#include "platform/tests/special_files.h"
#include "platform/tests/as_user.h"
#include "platform/tests/system_languages.h"
#include "program/tests/program_process.h"
#include "sights/sight_files.h"
#include "voyage/voyage_files.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

using testing::Catches_Sigterm;
using testing::Description_In;
using testing::Everything_In;
using testing::Descriptions_In;
using testing::Expect_Exit;
using testing::Files_Named;
using testing::Read_Bytes;
using testing::Wait_For;
using testing::Write_Bytes;

class Program_Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("mv_binary_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
    user_folder_ = home_ / "data" / "Marivane" / "Keldrow";
  }
  void TearDown() override {
    runs_.clear();
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  // Another run of the program in the same home, as another window of the
  // same user.
  testing::Program_Process& Start_Program() {
    runs_.push_back(std::make_unique<testing::Program_Process>(home_));
    runs_.back()->Start();
    return *runs_.back();
  }
  // A run whose plan or sights are unsaved.
  testing::Program_Process& Start_With_Unsaved(const char* name, const std::vector<std::uint8_t>& copy) {
    runs_.push_back(std::make_unique<testing::Program_Process>(home_));
    runs_.back()->Start_With_Unsaved(user_folder_ / "Recovery", name, copy);
    return *runs_.back();
  }
  // A copy as an earlier version of the program left it, in the recovery
  // folder under the work's own name.
  fs::path Copy_Of(const char* name) const { return user_folder_ / "Recovery" / name; }
  // Every copy of that work the program keeps now, wherever in the
  // recovery folder it keeps it.
  std::vector<fs::path> Kept(const char* name) const { return Files_Named(user_folder_ / "Recovery", name); }

  // A plan saved earlier, the default plan of the settings.
  void Write_Saved_Plan() {
    plan_path_ = home_ / "Passage.Voy";
    Plan_Header header;
    std::vector<Way_Point> rows(3);
    std::vector<Way_Point_Text> texts;
    New_Voyage_Plan(header, rows, texts, 9843.5, 0, 6.0F);
    rows.resize(3);
    const char* names[] = {"Falmouth", "Ushant", "La Coruna"};
    for (int i = 0; i < 3; ++i) {
      rows[i].Lat = (50.0 - 3.0 * i) / 57.2957795130823;
      rows[i].Longt = -5.0 / 57.2957795130823;
      rows[i].Desc = names[i];
      rows[i].Speed = 6.0F;
    }
    std::string reason;
    ASSERT_TRUE(Encode_Voyage_File(header, rows, {""}, saved_, reason)) << reason;
    Write_Bytes(plan_path_, saved_);
    settings_ = Default_User_Data(User_Data{});
    settings_.PlanFile = plan_path_.string();
    settings_.AutoTZ = VB_FALSE;
    settings_.DRMode = 0;
    Write_Bytes(user_folder_ / "User.Dat", Encode_User_Dat(settings_, 0));
  }
  std::vector<std::uint8_t> Plan_Copy_With(const std::string& description) const {
    return testing::Plan_Copy_With(plan_path_.string(), saved_, description);
  }
  std::vector<std::uint8_t> Sights_Copy() const { return testing::Sights_Copy(settings_); }

  fs::path home_, user_folder_, plan_path_;
  std::vector<std::uint8_t> saved_;
  User_Data settings_;
  std::vector<std::unique_ptr<testing::Program_Process>> runs_;
};

TEST_F(Program_Binary, ASignalAsSoonAsItCanBeCaughtEndsTheProgramCleanly) {
  testing::Program_Process& run = Start_Program();
  ASSERT_TRUE(Wait_For([&] { return Catches_Sigterm(run.Pid()); }));
  Expect_Exit(run.Terminate(), 0);
  // It started, and ended saving its settings.
  EXPECT_TRUE(fs::exists(user_folder_ / "User.Dat"));
}

TEST_F(Program_Binary, ASignalWhileItIsStillStartingEndsTheProgramCleanly) {
  // The user folder is made while the settings are read, long before the
  // window is up and the event loop runs.
  testing::Program_Process& run = Start_Program();
  ASSERT_TRUE(Wait_For([this] { return fs::exists(user_folder_); }));
  Expect_Exit(run.Terminate(), 0);
}

TEST_F(Program_Binary, UnsavedWorkEndedBySigtermIsOfferedAndKeptAgain) {
  Write_Saved_Plan();
  // What the last run left: the plan with a description changed, and
  // sights typed but never saved.
  Write_Bytes(Copy_Of(Plan_Recovery_Name), Plan_Copy_With("Ushant TSS"));
  Write_Bytes(Copy_Of(Sights_Recovery_Name), Sights_Copy());

  // Offered at the start; nobody answers on the off-screen display, and
  // the offer takes Yes, which writes nothing: the copies leave that
  // folder, into the run's own, once their work is taken back.
  testing::Program_Process& run = Start_Program();
  ASSERT_TRUE(Wait_For([this] {
    return !fs::exists(Copy_Of(Plan_Recovery_Name)) && !fs::exists(Copy_Of(Sights_Recovery_Name));
  })) << "the recovery copies were not taken back";
  Expect_Exit(run.Terminate(), 0);

  // Still unsaved when ended: both kept again, the plan's own file as saved.
  EXPECT_EQ(Read_Bytes(plan_path_), saved_);
  const std::vector<fs::path> plans = Kept(Plan_Recovery_Name);
  ASSERT_EQ(plans.size(), 1u);
  Recovery_Copy plan;
  ASSERT_TRUE(Decode_Recovery_Copy(Read_Bytes(plans[0]), plan));
  EXPECT_EQ(plan.File, plan_path_.string());
  EXPECT_EQ(Description_In(plans[0]), "Ushant TSS");
  const std::vector<fs::path> sights = Kept(Sights_Recovery_Name);
  ASSERT_EQ(sights.size(), 1u);
  Recovery_Copy sights_copy;
  ASSERT_TRUE(Decode_Recovery_Copy(Read_Bytes(sights[0]), sights_copy));
  const Sight_File_Decoded s = Decode_Sight_File(sights_copy.Bytes);
  ASSERT_TRUE(s.Ok) << s.Error;
  ASSERT_FALSE(s.File.Sights.empty());
  EXPECT_TRUE(Is_True(s.File.Sights[0].HasData));
  EXPECT_FLOAT_EQ(s.File.Sights[0].SextantAlt, testing::Copied_Sun_Alt);
  EXPECT_FLOAT_EQ(s.File.Sights[0].ObsAz, 180.0F);
}

// Two windows of one user: the one with nothing unsaved in the plan, ended
// after the other, leaves the other's copy of the plan alone.
TEST_F(Program_Binary, ARunWithThePlanSavedLeavesTheCopyOfAnotherRunAlone) {
  Write_Saved_Plan();
  testing::Program_Process& a = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant TSS"));
  testing::Program_Process& b = Start_With_Unsaved(Sights_Recovery_Name, Sights_Copy());
  Expect_Exit(a.Terminate(), 0);
  ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 1u);
  Expect_Exit(b.Terminate(), 0);
  EXPECT_EQ(Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  EXPECT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
  EXPECT_EQ(Read_Bytes(plan_path_), saved_);
}

// Two windows of one user, both with the plan changed, ended one after the
// other in either order (a desktop log-out ends them all): both plans kept.
TEST_F(Program_Binary, TwoRunsEndedInEitherOrderKeepBothPlans) {
  Write_Saved_Plan();
  for (const bool first_ends_first : {true, false}) {
    SCOPED_TRACE(first_ends_first ? "the first started ends first" : "the last started ends first");
    testing::Program_Process& a = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant TSS"));
    testing::Program_Process& b = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant light"));
    Expect_Exit((first_ends_first ? a : b).Terminate(), 0);
    Expect_Exit((first_ends_first ? b : a).Terminate(), 0);
    EXPECT_EQ(Descriptions_In(Kept(Plan_Recovery_Name)), (std::vector<std::string>{"Ushant TSS", "Ushant light"}));
    EXPECT_EQ(Read_Bytes(plan_path_), saved_);
    fs::remove_all(user_folder_ / "Recovery");
  }
}

// A plan taken back is unsaved work: killed outright right after (SIGKILL,
// as a crash or a power cut ends it), the run loses nothing, and the next
// start offers the plan again.
TEST_F(Program_Binary, APlanTakenBackIsOfferedAgainWhenTheRunIsKilledOutright) {
  Write_Saved_Plan();
  testing::Program_Process& a = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant TSS"));
  const int status = a.Kill();
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<fs::path> left = Kept(Plan_Recovery_Name);
  ASSERT_EQ(Descriptions_In(left), std::vector<std::string>{"Ushant TSS"}) << "the plan taken back was lost";

  // Taken back by the next start, into its own folder, and kept again.
  testing::Program_Process& b = Start_Program();
  ASSERT_TRUE(Wait_For([&] {
    const std::vector<fs::path> kept = Kept(Plan_Recovery_Name);
    return kept.size() == 1 && kept[0] != left[0] && testing::Claimed(kept[0].parent_path());
  })) << "the plan was not offered again";
  Expect_Exit(b.Terminate(), 0);
  EXPECT_EQ(Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  EXPECT_EQ(Read_Bytes(plan_path_), saved_);
}

// The data and cache folders cannot be written when the signal comes: the
// copy is kept in the temporary folder, which the computer empties when it
// starts where that folder lies in memory. Taken back by a start when they
// can be written again, it moves to the data folder, as a copy kept anew
// goes to the first folder that takes it; there the start, under a umask
// that takes nothing away, keeps it in folders that are the user's alone.
TEST_F(Program_Binary, ACopyTakenBackFromTheTemporaryFolderMovesToTheDataFolder) {
  Write_Saved_Plan();
  const fs::path recovery = user_folder_ / "Recovery", cache = home_ / "cache" / "Marivane";
  const fs::path temp = home_ / "tmp" / ("Marivane-" + std::to_string(::getuid()));
  testing::Program_Process& a = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant TSS"));
  for (const fs::path& blocked : {recovery, cache}) {
    fs::remove_all(blocked);
    Write_Bytes(blocked, {'x'});
  }
  Expect_Exit(a.Terminate(), 0);
  const std::vector<fs::path> in_temp = Files_Named(temp, Plan_Recovery_Name);
  ASSERT_EQ(Descriptions_In(in_temp), std::vector<std::string>{"Ushant TSS"});
  for (const fs::path& blocked : {recovery, cache}) fs::remove(blocked);

  // Nobody answers on the off-screen display: the offer takes Yes.
  const mode_t umask_before = ::umask(0);
  testing::Program_Process& b = Start_Program();
  ::umask(umask_before);
  // Taken back, the copy leaves the folder of the run that kept it.
  auto taken_back = [&] {
    for (const fs::path& folder : {recovery, temp})
      for (const fs::path& copy : Files_Named(folder, Plan_Recovery_Name))
        if (copy != in_temp[0] && testing::Claimed(copy.parent_path())) return copy;
    return fs::path();
  };
  ASSERT_TRUE(Wait_For([&] { return !taken_back().empty(); })) << "the copy was not taken back";
  const fs::path copy = taken_back();
  EXPECT_EQ(copy.parent_path().parent_path(), recovery) << "taken back into " << copy;
  EXPECT_TRUE(Files_Named(temp, Plan_Recovery_Name).empty());
  for (const fs::path& folder : {recovery, copy.parent_path()}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
  }
  Expect_Exit(b.Terminate(), 0);
  EXPECT_EQ(Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  EXPECT_TRUE(Files_Named(temp, Plan_Recovery_Name).empty());
  EXPECT_EQ(Read_Bytes(plan_path_), saved_);
}

// A first start under a umask that takes nothing away makes the folders
// that hold the user's settings and plans his alone, as the folders for
// copies are: another user could otherwise replace the settings or take
// the folder for copies away.
TEST_F(Program_Binary, AFirstStartUnderAnOpenUmaskMakesTheDataFoldersTheUsersAlone) {
  const mode_t umask_before = ::umask(0);
  testing::Program_Process& a = Start_Program();
  ::umask(umask_before);
  ASSERT_TRUE(Wait_For([&] { return Catches_Sigterm(a.Pid()); }));
  Expect_Exit(a.Terminate(), 0);
  ASSERT_TRUE(fs::exists(user_folder_ / "User.Dat"));
  for (const fs::path& folder : {home_ / "data", home_ / "data" / "Marivane", user_folder_}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
  }
}

// Another user of the machine makes the folder this user's runs fall back
// on in the temporary folder before they do, with a run's folder in it
// whose copy names this user's plan file: nothing of it is offered, and no
// copy of this user's is kept in it, also when no other folder can take
// one.
TEST_F(Program_Binary, AFolderAnotherUserMadeInTheTemporaryFolderIsNeitherReadNorWritten) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  Write_Saved_Plan();
  const fs::path temp = home_ / "tmp" / ("Marivane-" + std::to_string(::getuid()));
  const fs::path planted_run = temp / "Recovery" / "run-20200101T000000Z-1";
  const std::vector<std::uint8_t> planted = Plan_Copy_With("Planted");
  Write_Bytes(planted_run / Claim_File_Name, {});
  Write_Bytes(planted_run / Plan_Recovery_Name, planted);
  for (const fs::path& p : {temp, temp / "Recovery", planted_run}) fs::permissions(p, fs::perms::all);
  for (const fs::path& p : {temp, temp / "Recovery", planted_run, planted_run / Claim_File_Name,
                            planted_run / Plan_Recovery_Name})
    ASSERT_TRUE(testing::Give_To(p, testing::Other_User_Uid)) << p;
  auto planted_names = [&] {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(temp)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> planted_before = planted_names();

  // A run with sights of its own to take back: once they are taken, it has
  // offered all it found.
  testing::Program_Process& a = Start_With_Unsaved(Sights_Recovery_Name, Sights_Copy());
  Expect_Exit(a.Terminate(), 0);
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty()) << "the planted plan was taken back";
  EXPECT_EQ(Kept(Sights_Recovery_Name).size(), 1u);

  // The sights unsaved again, and neither the data folder nor the cache
  // folder can take their copy: it is kept nowhere, and the run says so.
  testing::Program_Process& b = Start_With_Unsaved(Sights_Recovery_Name, Sights_Copy());
  for (const fs::path& blocked : {user_folder_ / "Recovery", home_ / "cache" / "Marivane"}) {
    // b may still be tidying its own run folder in there, so an entry can
    // vanish or appear under the removal: remove until nothing is left.
    std::error_code gone;
    for (int tries = 0; tries < 100 && fs::exists(fs::symlink_status(blocked, gone)); ++tries)
      fs::remove_all(blocked, gone);
    ASSERT_FALSE(fs::exists(fs::symlink_status(blocked, gone))) << blocked;
    Write_Bytes(blocked, {'x'});
  }
  const int status = b.Terminate();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);

  EXPECT_EQ(planted_names(), planted_before);
  EXPECT_EQ(Read_Bytes(planted_run / Plan_Recovery_Name), planted);
  EXPECT_EQ(Read_Bytes(plan_path_), saved_);
}

// Two windows' plans, left by signals, offered to a start nobody can
// answer (the off-screen display). The first is taken back; taking the
// second would replace it, and asks "Save changes?" first, which must not
// save it over the plan the navigator saved. No file is written over: the
// saved plan is as it was, the second copy waits for a start someone
// answers, and the first is kept again when this run is ended.
TEST_F(Program_Binary, QuestionsNobodyCanAnswerWriteOverNoFile) {
  Write_Saved_Plan();
  testing::Program_Process& a = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant TSS"));
  testing::Program_Process& b = Start_With_Unsaved(Plan_Recovery_Name, Plan_Copy_With("Ushant light"));
  Expect_Exit(a.Terminate(), 0);
  Expect_Exit(b.Terminate(), 0);
  ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 2u);

  std::vector<fs::path> ended_runs;
  for (const fs::path& copy : Kept(Plan_Recovery_Name)) ended_runs.push_back(copy.parent_path());
  // Taken back, a copy moves into the run's own folder.
  auto taken_back = [&] {
    for (const fs::path& copy : Kept(Plan_Recovery_Name))
      if (std::find(ended_runs.begin(), ended_runs.end(), copy.parent_path()) == ended_runs.end()) return true;
    return false;
  };
  testing::Program_Process& run = Start_Program();
  ASSERT_TRUE(Wait_For(taken_back)) << "nothing was taken back";
  Expect_Exit(run.Terminate(), 0);
  EXPECT_EQ(Read_Bytes(plan_path_), saved_) << "the saved plan was written over";
  EXPECT_EQ(Descriptions_In(Kept(Plan_Recovery_Name)), (std::vector<std::string>{"Ushant TSS", "Ushant light"}));
}

// A display nobody answers on: a local X display number with no server, a
// display on this host's network address that refuses, or an X platform
// asked for with no display named.
std::string Unused_X_Display(const std::string& host) {
  for (int n = 93; n < 200; ++n) {
    std::error_code ec;
    if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n), ec)) continue;
    if (!host.empty()) {
      // Nothing may listen on its port either.
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
      ::close(fd);
      if (answers) continue;
    }
    return host + ":" + std::to_string(n);
  }
  return host + ":199";
}

// Started from a terminal without a display, or with one that cannot be
// reached, the program says which and what to set, and ends with a failure
// status (where the toolkit would abort, with a core where cores are kept)
// before it reads or writes anything: no settings written, the copy of
// unsaved work neither offered nor taken, the saved plan as it was.
TEST_F(Program_Binary, WithoutADisplayItCanReachItSaysWhichAndEndsTouchingNothing) {
  Write_Saved_Plan();
  Write_Bytes(Copy_Of(Plan_Recovery_Name), Plan_Copy_With("Ushant TSS"));
  fs::create_directories(home_ / "tmp");
  fs::create_directories(home_ / "run");
  const std::string local_x = Unused_X_Display(""), network_x = Unused_X_Display("127.0.0.1");
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::vector<std::string> said;  // among what it says
  };
  const Case cases[] = {
      {"no display at all", {}, {"no display"}},
      {"an X display with no server", {"DISPLAY=" + local_x}, {"\"" + local_x + "\"", "Set DISPLAY"}},
      {"an X display on the network that refuses",
       {"DISPLAY=" + network_x},
       {"\"" + network_x + "\"", "Set DISPLAY"}},
      {"a Wayland display with no socket",
       {"WAYLAND_DISPLAY=no-such-wayland", "XDG_RUNTIME_DIR=" + (home_ / "run").string()},
       {"\"no-such-wayland\"", (home_ / "run" / "no-such-wayland").string(), "Set WAYLAND_DISPLAY"}},
      {"X asked for with no display named", {"QT_QPA_PLATFORM=xcb"}, {"DISPLAY is not set", "Set DISPLAY"}},
      {"a platform the toolkit does not have", {"QT_QPA_PLATFORM=bogus"}, {"\"bogus\"", "Set QT_QPA_PLATFORM"}},
  };
  const auto before = Everything_In(home_);
  const fs::path said = home_.string() + ".said";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Program_Process run(home_);
    run.Start(testing::Program_Process::Display::None, said, c.environment);
    int status = 0;
    ASSERT_TRUE(run.Ended_Within(std::chrono::seconds(60), status)) << "it runs on";
    const std::vector<std::uint8_t> words = Read_Bytes(said);
    const std::string text(words.begin(), words.end());
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ", saying:\n" << text;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, EXIT_FAILURE);
    for (const std::string& words_said : c.said) EXPECT_NE(text.find(words_said), std::string::npos) << text;
    EXPECT_EQ(text.find("Reinstalling"), std::string::npos) << text;
    EXPECT_EQ(Everything_In(home_), before);
  }
  fs::remove(said);
}

// A named pipe where the start reads a file (the settings, a recovery
// copy) is refused with its reason and never waited for: the start goes
// on and offers what else was kept, and a signal ends it as ever. The
// pipe stays where it is: no file is put in its place.
TEST_F(Program_Binary, ANamedPipeWhereAFileIsExpectedNeverHoldsUpTheStart) {
  struct Case {
    const char* what;
    fs::path pipe;
    // A copy offered after the pipe is read: taken back, it shows that
    // the start went past the pipe.
    const char* then_taken;
  };
  const Case cases[] = {
      {"settings", user_folder_ / "User.Dat", Plan_Recovery_Name},
      {"the plan's recovery copy", Copy_Of(Plan_Recovery_Name), Sights_Recovery_Name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write_Saved_Plan();
    const std::string taken = c.then_taken;
    Write_Bytes(Copy_Of(c.then_taken), taken == Plan_Recovery_Name ? Plan_Copy_With("Ushant TSS") : Sights_Copy());
    fs::remove(c.pipe);
    ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0600), 0);
    testing::Program_Process& run = Start_Program();
    EXPECT_TRUE(Wait_For([&] { return !fs::exists(Copy_Of(c.then_taken)); }, std::chrono::seconds(60)))
        << "the start stopped at the pipe";
    int status = 0;
    if (run.Terminate_Within(std::chrono::seconds(60), status)) Expect_Exit(status, 0);
    else ADD_FAILURE() << "a signal did not end it";
    EXPECT_TRUE(fs::is_fifo(c.pipe));
    runs_.clear();
    fs::remove_all(user_folder_);
  }
}

// The settings file kept as a named pipe, a socket or a device, or as a
// link to one (to /dev/null, to keep no settings): the program runs on its
// defaults, and when a signal ends it, it writes nothing in its place and
// says nothing more than the start said.
TEST_F(Program_Binary, ASettingsFileThatIsNoFileIsKeptAsItIsWhenASignalEndsTheProgram) {
  const fs::path settings = user_folder_ / "User.Dat";
  const fs::path said = home_.string() + ".said";
  int made = 0;
  for (const testing::Special_Target& target : testing::Special_Targets()) {
    SCOPED_TRACE(target.What());
    fs::create_directories(user_folder_);
    fs::remove(settings);
    ASSERT_TRUE(target.Make(settings, home_ / ("elsewhere" + std::to_string(++made))));
    const std::string before = testing::What_Is_At(settings);
    testing::Program_Process run(home_);
    run.Start(testing::Program_Process::Display::Offscreen, said);
    ASSERT_TRUE(Wait_For([&] { return Catches_Sigterm(run.Pid()); }));
    Expect_Exit(run.Terminate(), 0);
    EXPECT_EQ(testing::What_Is_At(settings), before);
    const std::vector<std::uint8_t> words = Read_Bytes(said);
    const std::string text(words.begin(), words.end());
    EXPECT_EQ(text.find("settings could not be saved"), std::string::npos) << text;
  }
  fs::remove(said);
}

// A navigator runs the program as an ordinary user; another user of the
// machine put something where it keeps the settings, while a folder on the
// way there was open to all (as an earlier build left it under umask
// 000): a link to the navigator's own plan, in a folder no other user may
// enter, or settings of theirs naming their own plan as the default. The
// program reads nothing through what they put there and writes nothing
// there: the navigator's plan, their settings and their links are each as
// they were, byte for byte, after a start and a signal that ends it (which
// saves the settings as File > Exit does). So too once the navigator has
// closed the data folder as the start told him to: the link another user
// left in it stays unfollowed.
TEST_F(Program_Binary, WhatAnotherUserPutWhereTheSettingsAreKeptIsNeitherReadNorWrittenThrough) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  constexpr uid_t Navigator = testing::Navigator_Uid;
  auto Give_To = [](const fs::path& p) { EXPECT_TRUE(testing::Give_All_To(p, testing::Other_User_Uid)) << p; };
  auto Link_As = [](const fs::path& to, const fs::path& at) {
    EXPECT_TRUE(testing::Link_As(to, at, testing::Other_User_Uid)) << at;
  };
  using testing::Owner_And_Kind;
  const fs::path program_folder = home_ / "data" / "Marivane";
  const fs::path settings = user_folder_ / "User.Dat";
  const fs::path theirs = home_.string() + ".theirs";
  struct Case {
    const char* what;
    std::function<void(const fs::path& plan)> plant;  // what the other user did, the navigator's `plan` in place
  };
  const Case cases[] = {
      {"the data folder open to all, the settings file a link to the navigator's plan",
       [&](const fs::path& plan) {
         fs::permissions(user_folder_, fs::perms::all);
         Link_As(plan, settings);
       }},
      {"the data folder open to all, settings naming another user's plan",
       [&](const fs::path&) {
         User_Data planted = settings_;
         planted.PlanFile = (theirs / "Theirs.Voy").string();
         Write_Bytes(theirs / "Theirs.Voy", saved_);
         Write_Bytes(settings, Encode_User_Dat(planted, 0));
         fs::permissions(user_folder_, fs::perms::all);
         Give_To(theirs);
         Give_To(settings);
       }},
      {"the program's folder open to all, the data folder a link to another user's folder",
       [&](const fs::path& plan) {
         fs::permissions(program_folder, fs::perms::all);
         fs::create_directories(theirs / "Keldrow");
         Link_As(plan, theirs / "Keldrow" / "User.Dat");
         fs::permissions(theirs / "Keldrow", fs::perms::all);
         Give_To(theirs);
         fs::remove_all(user_folder_);
         Link_As(theirs / "Keldrow", user_folder_);
       }},
      {"the data folder closed again, another user's link to the navigator's plan left in it",
       [&](const fs::path& plan) { Link_As(plan, settings); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runs_.clear();
    fs::remove_all(home_);
    fs::remove_all(theirs);
    fs::create_directories(home_ / "tmp");
    Write_Saved_Plan();
    // The navigator's plan, in a folder of his that no other user may enter.
    const fs::path plan = home_ / "private" / "Passage.Voy";
    fs::create_directories(plan.parent_path());
    fs::rename(plan_path_, plan);
    fs::permissions(plan.parent_path(), fs::perms::owner_all);
    settings_.PlanFile = plan.string();
    Write_Bytes(settings, Encode_User_Dat(settings_, 0));
    for (const fs::path& f : {home_ / "data", program_folder, user_folder_}) fs::permissions(f, fs::perms::owner_all);
    EXPECT_TRUE(testing::Give_All_To(home_, Navigator));
    c.plant(plan);
    const std::string settings_before = Owner_And_Kind(settings);
    const std::vector<std::uint8_t> settings_bytes = Read_Bytes(settings);
    const std::map<fs::path, std::vector<std::uint8_t>> theirs_before =
        fs::exists(theirs) ? Everything_In(theirs) : std::map<fs::path, std::vector<std::uint8_t>>{};

    runs_.push_back(std::make_unique<testing::Program_Process>(home_));
    runs_.back()->Run_As(Navigator);
    runs_.back()->Start();
    ASSERT_TRUE(Wait_For([&] { return Catches_Sigterm(runs_.back()->Pid()); }));
    Expect_Exit(runs_.back()->Terminate(), 0);

    EXPECT_EQ(Read_Bytes(plan), saved_) << "the settings were written into the navigator's plan";
    EXPECT_EQ(Owner_And_Kind(settings), settings_before);
    EXPECT_EQ(Read_Bytes(settings), settings_bytes);
    if (fs::exists(theirs)) {
      EXPECT_EQ(Everything_In(theirs), theirs_before);
    }
  }
  fs::remove_all(theirs);
}

// The program started by a navigator's desktop in Germany
// (LANG=de_DE.UTF-8, nothing set over it), with the settings, a saved plan
// and unsaved work to take back, and the zone set by hand to 5 h 30 min,
// which the Main screen names with a decimal; then ended by SIGTERM.
class Program_Binary_Language : public Program_Binary {
 protected:
  // What one run kept, and what it said.
  struct Kept_Files {
    std::vector<std::uint8_t> settings, plan, sights;
    std::string said;
  };
  // A run with `language` set over the environment the tests run in.
  Kept_Files Run_In(const std::vector<std::string>& language) {
    Kept_Files k;
    fs::remove_all(user_folder_ / "Recovery");
    Write_Bytes(user_folder_ / "User.Dat", Encode_User_Dat(settings_, 330));
    Write_Bytes(Copy_Of(Plan_Recovery_Name), Plan_Copy_With("Ushant TSS"));
    Write_Bytes(Copy_Of(Sights_Recovery_Name), testing::Sights_Copy(settings_, 330));
    const fs::path said = home_ / "said.txt";
    testing::Program_Process run(home_);
    run.Start(testing::Program_Process::Display::Offscreen, said, language);
    const bool taken_back = Wait_For([this] {
      return !fs::exists(Copy_Of(Plan_Recovery_Name)) && !fs::exists(Copy_Of(Sights_Recovery_Name));
    });
    EXPECT_TRUE(Wait_For([&] { return Catches_Sigterm(run.Pid()); }));
    Expect_Exit(run.Terminate(), 0);
    const std::vector<std::uint8_t> words = Read_Bytes(said);
    k.said.assign(words.begin(), words.end());
    EXPECT_TRUE(taken_back) << "the recovery copies were not taken back; the program said:\n" << k.said;
    k.settings = Read_Bytes(user_folder_ / "User.Dat");
    for (auto [name, bytes] : {std::pair{Plan_Recovery_Name, &k.plan}, std::pair{Sights_Recovery_Name, &k.sights}}) {
      const std::vector<fs::path> kept = Kept(name);
      Recovery_Copy copy;
      if (kept.size() == 1 && Decode_Recovery_Copy(Read_Bytes(kept[0]), copy)) *bytes = copy.Bytes;
      else ADD_FAILURE() << name << ": " << kept.size() << " copies kept";
    }
    return k;
  }
  // Nothing of the start under `language` fails, and the settings, the
  // plan and the sights it keeps (the sights taken back set their limits in
  // the settings) are byte for byte those it keeps under the C locale.
  void Expect_As_Under_The_C_Locale(const std::vector<std::string>& language) {
    Write_Saved_Plan();
    const Kept_Files c = Run_In({"LC_ALL=C.UTF-8"});
    const Kept_Files there = Run_In(language);
    EXPECT_EQ(c.said.find("could not be finished"), std::string::npos) << c.said;
    EXPECT_EQ(there.said.find("could not be finished"), std::string::npos) << there.said;
    EXPECT_FALSE(c.settings.empty());
    EXPECT_EQ(there.settings, c.settings);
    EXPECT_FALSE(c.plan.empty());
    EXPECT_EQ(there.plan, c.plan);
    EXPECT_FALSE(c.sights.empty());
    EXPECT_EQ(there.sights, c.sights);
  }
};

// The desktop's German alone, the C library left in the C locale: a
// computer that has not made de_DE.UTF-8, or this one with the C library
// given a folder of languages holding none. The toolkit takes the comma
// from the desktop's settings all the same. Runs everywhere.
TEST_F(Program_Binary_Language, UnderTheDesktopsCommaItStartsAndKeepsItsFilesAsAnywhere) {
  const fs::path no_languages = home_ / "no_languages";
  fs::create_directories(no_languages);
  Expect_As_Under_The_C_Locale({"LC_ALL=", "LANG=de_DE.UTF-8", "LOCPATH=" + no_languages.string()});
}

// German all through, the C library too, as the toolkit sets it from the
// desktop's settings: every start under that language said "This action
// could not be finished". Needs de_DE.UTF-8 made on this computer.
TEST_F(Program_Binary_Language, UnderAGermanLanguageItStartsAndKeepsItsFilesAsAnywhere) {
  MV_NEEDS_LANGUAGE("de_DE.UTF-8");
  Expect_As_Under_The_C_Locale({"LC_ALL=", "LANG=de_DE.UTF-8"});
}

}  // namespace
}  // namespace mv
