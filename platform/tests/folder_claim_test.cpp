// Claimed folders: a claim excludes every other, in this process or
// another; the system lets go of it when its process ends, however it
// ends; a folder made claimed is never seen unclaimed under its own name
// and never takes the place of another.
#include "platform/folder_claim.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/tests/as_user.h"
#include "platform/tests/left_out.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

class Folder_Claims : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mv_folder_claim_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::set<std::string> Names(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }
  fs::path dir_;
};

TEST_F(Folder_Claims, AClaimExcludesAnyOtherUntilItIsLetGo) {
  Folder_Claim made;
  ASSERT_EQ(made.Make(dir_.string(), "run"), "");
  const std::string folder = made.Folder();
  EXPECT_EQ(folder, (dir_ / ("run-" + std::to_string(::getpid()))).string() + "/");
  // Nothing but the lock in it, and the user's alone.
  EXPECT_EQ(Names(folder), std::set<std::string>{Claim_File_Name});
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Another claim of the same process is refused while it is held.
  Folder_Claim other;
  EXPECT_FALSE(other.Take(folder, false));
  made.Release();
  EXPECT_TRUE(other.Take(folder, false));
  EXPECT_TRUE(fs::exists(folder));
  // A folder no claim was ever made in: its lock is made only when asked.
  const fs::path plain = dir_ / "plain";
  fs::create_directories(plain);
  Folder_Claim first;
  EXPECT_FALSE(first.Take(plain.string(), false));
  EXPECT_TRUE(first.Take(plain.string(), true));
  // Let go with nothing else in it, the folder goes; with more, it stays.
  other.Release(true);
  EXPECT_FALSE(fs::exists(folder));
  std::ofstream(plain / "kept") << "work";
  first.Release(true);
  EXPECT_EQ(Names(plain), (std::set<std::string>{Claim_File_Name, "kept"}));
}

TEST_F(Folder_Claims, TheClaimOfAProcessKilledOutrightIsFree) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Folder_Claim held;
    const bool made = held.Make(dir_.string(), "run").empty();
    const char b = made ? 1 : 0;
    if (::write(ready[1], &b, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char b = 0;
  ASSERT_EQ(::read(ready[0], &b, 1), 1);
  ASSERT_EQ(b, 1);
  const fs::path folder = dir_ / ("run-" + std::to_string(child));
  Folder_Claim mine;
  EXPECT_FALSE(mine.Take(folder.string(), false));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.Take(folder.string(), false));
  ::close(ready[0]);
  ::close(ready[1]);
}

// A folder's lock, held by a program that reads a file there and writes
// it back: another program's waits until it is let go, and one held by a
// program stopped in its tracks holds the other up only so long. A folder
// that is not there takes none, and nothing waits for it.
TEST_F(Folder_Claims, AFoldersLockWaitsForAnotherUntilItIsLetGoOrTooLong) {
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char b = 0;
    {
      const Folder_Lock held(dir_.string());
      b = held.Held() ? 1 : 0;
      if (::write(ready[1], &b, 1) != 1) ::_exit(1);
      if (::read(go[0], &b, 1) != 1) ::_exit(1);  // held until told
      ::usleep(200000);
    }
    for (;;) ::pause();
  }
  char b = 0;
  ASSERT_EQ(::read(ready[0], &b, 1), 1);
  ASSERT_EQ(b, 1);
  EXPECT_FALSE(Folder_Lock(dir_.string(), 100).Held()) << "taken while another held it";
  ASSERT_EQ(::write(go[1], &b, 1), 1);
  EXPECT_TRUE(Folder_Lock(dir_.string(), 5000).Held()) << "not taken once let go";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(Folder_Lock((dir_ / "none").string(), 5000).Held());
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

TEST_F(Folder_Claims, AFolderMadeClaimedNeverTakesTheNameOfAnother) {
  const fs::path taken = dir_ / ("run-" + std::to_string(::getpid()));
  fs::create_directories(taken);  // an empty folder, which a rename would replace
  Folder_Claim a, b;
  ASSERT_EQ(a.Make(dir_.string(), "run"), "");
  ASSERT_EQ(b.Make(dir_.string(), "run"), "");
  EXPECT_EQ(a.Folder(), taken.string() + "-2/");
  EXPECT_EQ(b.Folder(), taken.string() + "-3/");
  EXPECT_TRUE(fs::is_empty(taken));
  // Nothing half made is left in sight.
  EXPECT_EQ(Names(dir_), (std::set<std::string>{taken.filename().string(), taken.filename().string() + "-2",
                                                  taken.filename().string() + "-3"}));
  // Where no folder can be made, it says why.
  std::ofstream(dir_ / "file") << "not a folder";
  Folder_Claim c;
  EXPECT_NE(c.Make((dir_ / "file").string(), "run"), "");
  EXPECT_FALSE(c.Held());
}

// A folder refused, and what the user is told to do about it: the command
// it gives, run by the shell as the user types it, makes the folder one
// that may be used, whatever its name holds.
struct Refused_Case {
  const char* what;
  std::function<void(const fs::path&)> make;
  std::string why;
};
void Told_To_Do(const fs::path& dir, const std::vector<Refused_Case>& cases) {
  for (const Refused_Case& c : cases)
    for (const std::string name : {"Marivane", "Ann's data $HOME `x` \\ *"}) {
      SCOPED_TRACE(std::string(c.what) + ": " + name);
      const fs::path folder = dir / "home" / name;
      fs::remove_all(dir / "home");
      fs::remove_all(dir / "elsewhere");
      fs::create_directory(dir / "home");
      c.make(folder);
      const Folder_Refusal refused = Private_Folders({(dir / "home").string(), folder.string()}, false);
      EXPECT_EQ(refused.Folder, folder.string());
      EXPECT_EQ(refused.Why, c.why);
      const std::size_t line = refused.To_Do.find("\r\n");
      ASSERT_NE(line, std::string::npos) << refused.To_Do;
      const std::string command = refused.To_Do.substr(line + 2);
      EXPECT_EQ(std::system(("cd / && " + command).c_str()), 0) << command;
      EXPECT_FALSE(Private_Folders({folder.string()}, false).Refused()) << command;
      // A folder of the user's in place of what was there, or the folder
      // the user's own link leads to made his alone.
      EXPECT_TRUE(fs::is_directory(fs::status(folder))) << command;
    }
}

// A folder of the user's not his alone is refused with what to do about
// it. One others may only read is closed to them, and what its owner may
// do stays as he left it.
TEST_F(Folder_Claims, WhatTheUserIsToldToDoMakesARefusedFolderHisAlone) {
  Told_To_Do(dir_, {
      {"open to all", [](const fs::path& f) { fs::create_directory(f); fs::permissions(f, fs::perms::all); },
       "other users may write in it (mode 0777)"},
      {"open to its group",
       [](const fs::path& f) {
         fs::create_directory(f);
         fs::permissions(f, fs::perms::owner_all | fs::perms::group_all);
       },
       "other users may write in it (mode 0770)"},
      {"the user's link to a folder of his others may write in", [this](const fs::path& f) {
         fs::create_directory(dir_ / "elsewhere");
         fs::permissions(dir_ / "elsewhere", fs::perms::all);
         fs::create_directory_symlink(dir_ / "elsewhere", f);
       },
       "it leads to " + (dir_ / "elsewhere").string() + ", and other users may write in it (mode 0777)"},
      {"a file", [](const fs::path& f) { std::ofstream(f) << "not a folder"; }, "it is not a folder"},
  });

  // The user's own link to a folder of his (his data moved to another
  // disk): used, as the system follows it, and the folder closed to others.
  fs::create_directories(dir_ / "disk" / "Marivane");
  fs::permissions(dir_ / "disk" / "Marivane", static_cast<fs::perms>(0755));
  fs::remove_all(dir_ / "home");
  fs::create_directory(dir_ / "home");
  fs::create_directory_symlink(dir_ / "disk" / "Marivane", dir_ / "home" / "Marivane");
  EXPECT_EQ(Private_Folders({(dir_ / "home").string(), (dir_ / "home" / "Marivane").string()}, false).Why, "");
  struct stat moved {};
  ASSERT_EQ(::stat((dir_ / "disk" / "Marivane").c_str(), &moved), 0);
  EXPECT_EQ(moved.st_mode & 07777, 0700u);

  const fs::path read_only = dir_ / "read-only";
  fs::create_directory(read_only);
  for (const auto& [mode, closed] : {std::pair{0755u, 0700u}, std::pair{0555u, 0500u}, std::pair{0700u, 0700u}}) {
    fs::permissions(read_only, static_cast<fs::perms>(mode));
    EXPECT_EQ(Private_Folder(read_only.string(), false), "");
    struct stat st {};
    ASSERT_EQ(::stat(read_only.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, closed) << std::oct << mode;
  }
  fs::permissions(read_only, fs::perms::owner_all);
}

// A folder of another user's where the user's own should be, or a link to
// one, or another user's link, is refused with what to do about it; a
// user the system has a name for is named so.
TEST_F(Folder_Claims, WhatTheUserIsToldToDoPutsAFolderOfHisInPlaceOfAnotherUsers) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const testing::Named_User named = testing::A_Named_User();
  MV_NEEDS(named.Uid != 0, testing::Named_User_Needed);
  Told_To_Do(dir_, {
      {"another user's",
       [](const fs::path& f) {
         fs::create_directory(f);
         fs::permissions(f, fs::perms::owner_all);
         ASSERT_TRUE(testing::Give_To(f, testing::Other_User_Uid));
       },
       "it belongs to another user (uid 61402)"},
      {"the folder of a user the system names",
       [&named](const fs::path& f) {
         fs::create_directory(f);
         ASSERT_TRUE(testing::Give_To(f, named.Uid));
       },
       "it belongs to another user (" + named.Name + ")"},
      {"the user's link to another user's folder",
       [this](const fs::path& f) {
         fs::create_directory(dir_ / "elsewhere");
         fs::permissions(dir_ / "elsewhere", fs::perms::owner_all);
         ASSERT_TRUE(testing::Give_To(dir_ / "elsewhere", testing::Other_User_Uid));
         fs::create_directory_symlink(dir_ / "elsewhere", f);
       },
       "it leads to " + (dir_ / "elsewhere").string() + ", which belongs to another user (uid 61402)"},
      {"another user's link to a folder of the user's alone",
       [this](const fs::path& f) {
         fs::create_directory(dir_ / "elsewhere");
         fs::permissions(dir_ / "elsewhere", fs::perms::owner_all);
         ASSERT_TRUE(testing::Link_As(dir_ / "elsewhere", f, testing::Other_User_Uid));
       },
       "it is another user's link (uid 61402)"},
  });

  // Another user's folder of the user's name in a sticky folder not his
  // (the temporary folder): the user may not move it, and is told who may
  // remove it; once it is gone, the folder is made his own.
  const fs::path sticky = dir_ / "tmp", theirs = sticky / "Marivane-1001";
  fs::create_directories(theirs);
  fs::permissions(sticky, static_cast<fs::perms>(01777));
  ASSERT_TRUE(testing::Give_To(sticky, testing::Other_User_Uid));
  ASSERT_TRUE(testing::Give_To(theirs, testing::Other_User_Uid));
  const Folder_Refusal refused = Private_Folders({theirs.string()}, false);
  EXPECT_EQ(refused.To_Do, "To use it, have its owner (uid 61402) or an administrator remove it: in " +
                               sticky.string() + " only they may:\r\nrm -r " + theirs.string());
  EXPECT_EQ(std::system(("cd / && " + refused.To_Do.substr(refused.To_Do.find("\r\n") + 2)).c_str()), 0);
  EXPECT_FALSE(Private_Folders({theirs.string()}, true).Refused());
}

// The navigator's own link in place of his data folder, or of the folder
// above it, to his crewmate's, which he may not open: he is told where it
// leads and whose that is (the folder's own owner where it can be looked
// at, else the owner of the folder on its way closed to him), and to put
// a folder of his own in place of the link, not the system's bare
// "Permission denied".
TEST_F(Folder_Claims, TheNavigatorsLinkToAFolderHeMayNotOpenSaysWhereAndWhose) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, mate = testing::Other_User_Uid;
  const fs::path his = dir_ / "navig" / ".local" / "share", theirs = dir_ / "crewm" / ".local" / "share";
  struct Case {
    const char* what;
    fs::path link, to;
    fs::path closed;  // the crewmate's folder closed to others, those above and below it open
    std::string why;
  };
  const std::string mates = "another user (uid " + std::to_string(mate) + ")";
  const Case cases[] = {
      {"the data folder a link into the crewmate's closed .local", his / "Marivane" / "Keldrow",
       theirs / "Marivane" / "Keldrow", dir_ / "crewm" / ".local",
       "it leads to " + (theirs / "Marivane" / "Keldrow").string() + ", which lies in a folder of " + mates +
           " that you may not open"},
      {"the program's folder above it a link into the crewmate's closed .local", his / "Marivane",
       theirs / "Marivane", dir_ / "crewm" / ".local",
       "it leads to " + (theirs / "Marivane").string() + ", which lies in a folder of " + mates +
           " that you may not open"},
      {"the data folder a link to the crewmate's own, closed to him", his / "Marivane" / "Keldrow",
       theirs / "Marivane" / "Keldrow", theirs / "Marivane" / "Keldrow",
       "it leads to " + (theirs / "Marivane" / "Keldrow").string() + ", which belongs to " + mates},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "navig");
    fs::remove_all(dir_ / "crewm");
    fs::permissions(dir_, static_cast<fs::perms>(0755));
    for (const auto& [home, owner] : {std::pair{dir_ / "navig", navigator}, std::pair{dir_ / "crewm", mate}}) {
      fs::create_directories(home / ".local" / "share" / "Marivane" / "Keldrow");
      ASSERT_TRUE(testing::Give_All_To(home, owner));
      const unsigned mode = owner == navigator ? 0700 : 0755;
      for (const auto& f : fs::recursive_directory_iterator(home))
        fs::permissions(f.path(), static_cast<fs::perms>(mode));
      fs::permissions(home, static_cast<fs::perms>(0755));
    }
    fs::permissions(c.closed, fs::perms::owner_all);
    fs::remove_all(c.link);
    ASSERT_TRUE(testing::Link_As(c.to, c.link, navigator));
    const std::string program = (his / "Marivane").string(), data = (his / "Marivane" / "Keldrow").string() + "/";
    testing::As_User as(navigator);
    ASSERT_TRUE(as.Acting());
    for (const bool make : {false, true}) {
      const Folder_Refusal refused = Private_Folders({program, data}, make);
      EXPECT_EQ(refused.Folder, c.link == his / "Marivane" ? program : data);
      EXPECT_EQ(refused.Why, c.why);
      EXPECT_EQ(refused.To_Do, "To use it, put a folder of your own in place of the link:\r\nrm " + c.link.string() +
                                   "; mkdir -m 700 " + c.link.string());
    }
  }
}

}  // namespace
}  // namespace mv
