// The real program, started as a navigator's desktop starts it, ended from
// outside with SIGTERM: it ends cleanly however early the signal comes, and
// what it had not saved is in its recovery copies for the next start, which
// offers them back. Nothing here waits a fixed time: each step waits for a
// mark the program leaves (its signal handler in place, a recovery copy
// taken back), with a deadline only for a program that never gets there.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/user_data.h"
#include "app/shell/recovery.h"
#include "core/navplan.h"
#include "sights/sight_files.h"
#include "voyage/voyage_files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace mv {
namespace {

std::vector<std::uint8_t> Read_Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write_Bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Waits until `done` holds; false when the deadline passed first.
bool Wait_For(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Whether the process catches SIGTERM now: its handler is in place.
bool Catches_Sigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (SIGTERM - 1)) & 1;
    }
  return false;
}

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
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  void Start_Program() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0 && v.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
          v.rfind("DISPLAY=", 0) != 0)
        env.push_back(v);
    }
    env.push_back("HOME=" + home_.string());
    env.push_back("XDG_DATA_HOME=" + (home_ / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home_ / "config").string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = MARIVANE_BINARY;
    char* argv[] = {program.data(), nullptr};
    ASSERT_EQ(::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  }
  // SIGTERM, then the program's exit status.
  int Terminate() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  fs::path Copy_Of(const char* name) const { return user_folder_ / "Recovery" / name; }

  fs::path home_, user_folder_;
  pid_t pid_ = -1;
};

TEST_F(Program_Binary, ASignalAsSoonAsItCanBeCaughtEndsTheProgramCleanly) {
  Start_Program();
  ASSERT_TRUE(Wait_For([this] { return Catches_Sigterm(pid_); }));
  const int status = Terminate();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // It started, and ended saving its settings.
  EXPECT_TRUE(fs::exists(user_folder_ / "User.Dat"));
}

TEST_F(Program_Binary, ASignalWhileItIsStillStartingEndsTheProgramCleanly) {
  // The user folder is made while the settings are read, long before the
  // window is up and the event loop runs.
  Start_Program();
  ASSERT_TRUE(Wait_For([this] { return fs::exists(user_folder_); }));
  const int status = Terminate();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Program_Binary, UnsavedWorkEndedBySigtermIsOfferedAndKeptAgain) {
  // A plan saved earlier, the default plan of the settings.
  const fs::path plan_path = home_ / "Passage.Voy";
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
  std::vector<std::uint8_t> saved, changed;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(header, rows, {""}, saved, reason)) << reason;
  Write_Bytes(plan_path, saved);
  User_Data settings = Default_User_Data(User_Data{});
  settings.PlanFile = plan_path.string();
  settings.AutoTZ = VB_FALSE;
  settings.DRMode = 0;
  Write_Bytes(user_folder_ / "User.Dat", Encode_User_Dat(settings, 0));

  // What the last run left: the plan with a description changed, and
  // sights typed but never saved.
  rows[1].Desc = "Ushant TSS";
  ASSERT_TRUE(Encode_Voyage_File(header, rows, {""}, changed, reason)) << reason;
  Write_Bytes(Copy_Of(Plan_Recovery_Name), Encode_Recovery_Copy({plan_path.string(), changed, {0, 0, 0}}));
  Sight_File sights;
  sights.Settings = settings;
  sights.DR.UTJD = 9843.5;  // 14 December 2026 00:00 UT
  sights.DR.Day = 14;
  sights.DR.Month = 12;
  sights.DR.Year = 2026;
  sights.DR.Choice = Choice_None;
  sights.DR.Lat = static_cast<float>(50.0 / 57.2957795130823);
  sights.DR.Longt = static_cast<float>(-5.0 / 57.2957795130823);
  sights.Sights.assign(7, sights.DR);
  Sight_Data& sun = sights.Sights[0];
  sun.HasData = sun.AltSet = sun.AzSet = VB_TRUE;
  sun.SextantAlt = static_cast<float>((16 * 60 + 30.0) / 3437.74677078494);
  sun.ObsAz = 180.0F;
  Write_Bytes(Copy_Of(Sights_Recovery_Name), Encode_Recovery_Copy({"", Encode_Sight_File(sights), {}}));

  // Offered at the start; without a display the offer takes its default
  // answer, Yes, and the copies go once their work is taken back.
  Start_Program();
  ASSERT_TRUE(Wait_For([this] {
    return !fs::exists(Copy_Of(Plan_Recovery_Name)) && !fs::exists(Copy_Of(Sights_Recovery_Name));
  })) << "the recovery copies were not taken back";
  const int status = Terminate();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // Still unsaved when ended: both kept again, the plan's own file as saved.
  EXPECT_EQ(Read_Bytes(plan_path), saved);
  Recovery_Copy plan;
  ASSERT_TRUE(Decode_Recovery_Copy(Read_Bytes(Copy_Of(Plan_Recovery_Name)), plan));
  EXPECT_EQ(plan.File, plan_path.string());
  Voyage_File_Plan kept;
  ASSERT_TRUE(Decode_Voyage_File(plan.Bytes, kept, reason)) << reason;
  ASSERT_EQ(kept.Rows.size(), 3u);
  EXPECT_EQ(kept.Rows[1].Desc, "Ushant TSS");
  Recovery_Copy sights_copy;
  ASSERT_TRUE(Decode_Recovery_Copy(Read_Bytes(Copy_Of(Sights_Recovery_Name)), sights_copy));
  const Sight_File_Decoded s = Decode_Sight_File(sights_copy.Bytes);
  ASSERT_TRUE(s.Ok) << s.Error;
  ASSERT_FALSE(s.File.Sights.empty());
  EXPECT_TRUE(Is_True(s.File.Sights[0].HasData));
  EXPECT_FLOAT_EQ(s.File.Sights[0].SextantAlt, sun.SextantAlt);
  EXPECT_FLOAT_EQ(s.File.Sights[0].ObsAz, 180.0F);
}

}  // namespace
}  // namespace mv
