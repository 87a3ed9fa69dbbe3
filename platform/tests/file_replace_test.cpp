// Replacing a file whole: the temporary file never takes a name another
// file has, the replacement keeps the old file's permissions, a failure
// leaves the old file and no temporary file, what interrupted saves left
// behind goes at the next save into the folder (but not what a save still
// writes), and a link saved through keeps leading to its file. What is not
// a file (a named pipe, a socket, a device, behind a link or not) is never
// replaced by one, nor is a file its mode keeps from the one who saves. A
// file set aside never replaces another.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/tests/as_user.h"
#include "platform/tests/named_pipe.h"
#include "platform/tests/special_files.h"
#include "platform/tests/write_limit.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

class File_Replace : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mv_file_replace_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }

  fs::path dir_;
};

TEST_F(File_Replace, AUsersOwnFilesBesideTheTargetAreNeverTouched) {
  const std::string target = Path("User.Dat");
  Write(target, "old");
  // Names a fixed-name temporary file or a careless pattern would take.
  const std::vector<std::string> own = {"User.Dat.tmp", "User.Dat.tmp~", ".User.Dat.partial",
                                        ".User.Dat.abc.partial", ".User.Dat.abcdefg.partial",
                                        ".User.Dat.ab-cde.partial", ".Other.Dat.abcdef.partial"};
  for (const auto& name : own) Write(Path(name), "mine: " + name);
  ASSERT_EQ(Write_File_Replacing(target, Bytes("new")), "");
  EXPECT_EQ(Read(target), "new");
  for (const auto& name : own) EXPECT_EQ(Read(Path(name)), "mine: " + name) << name;
  std::set<std::string> expected(own.begin(), own.end());
  expected.insert("User.Dat");
  EXPECT_EQ(Names(), expected);  // no temporary file left behind
}

// A temporary file as a save cut short leaves it: last written `minutes` ago.
void Leave_Partial(const std::string& path, int minutes) {
  std::ofstream(path, std::ios::binary) << "half a save";
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

TEST_F(File_Replace, TemporaryFilesLeftByInterruptedSavesGoAtTheNextSaveIntoTheFolder) {
  const std::string target = Path("Trip.Voy");
  Write(target, "old");
  // Left by saves of this file and of others (saved since under other
  // names), all cut short long ago.
  Leave_Partial(Path(".Trip.Voy.Xy12Zq.partial"), 60);
  Leave_Partial(Path(".Passage.Voy.aB3dE9.partial"), 60 * 24 * 30);
  Leave_Partial(Path(".Night.Sight.000000.partial"), Stale_Temporary_Minutes + 1);
  ASSERT_EQ(Write_File_Replacing(target, Bytes("new")), "");
  EXPECT_EQ(Names(), std::set<std::string>{"Trip.Voy"});
  EXPECT_TRUE(Is_Replacing_Temporary(".Trip.Voy.Xy12Zq.partial", "Trip.Voy"));
  EXPECT_FALSE(Is_Replacing_Temporary(".Trip.Voy.Xy12Zq.partial", "Trip.Vo"));
  EXPECT_FALSE(Is_Replacing_Temporary("Trip.Voy.tmp", "Trip.Voy"));
  EXPECT_TRUE(Is_Replacing_Temporary(".Trip.Voy.Xy12Zq.partial"));
  for (const char* name : {".Xy12Zq.partial", "Trip.Voy.Xy12Zq.partial", ".Trip.Voy.Xy12Z.partial",
                           ".Trip.Voy.Xy12Zq.part", ".Trip.Voy.Xy-2Zq.partial"})
    EXPECT_FALSE(Is_Replacing_Temporary(name)) << name;
}

TEST_F(File_Replace, ATemporaryFileASaveMayStillBeWritingIsKept) {
  // Written to a moment ago: another program's save in progress.
  Leave_Partial(Path(".Trip.Voy.fresh1.partial"), 0);
  Leave_Partial(Path(".Trip.Voy.recent.partial"), Stale_Temporary_Minutes - 1);
  // Old, but its writer is alive and holds it (a save stuck on a slow disk).
  const std::string held = Path(".Trip.Voy.held01.partial");
  Leave_Partial(held, 120);
  const int writer = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  // Not ours: other names, a link of our pattern, a folder of our pattern.
  Leave_Partial(Path("Trip.Voy.old"), 120);
  fs::create_symlink(Path("Trip.Voy.old"), Path(".Trip.Voy.link01.partial"));
  fs::create_directory(Path(".Trip.Voy.fold01.partial"));
  const std::set<std::string> before = Names();
  ASSERT_EQ(Write_File_Replacing(Path("Trip.Voy"), Bytes("new")), "");
  Remove_Stale_Temporaries(dir_.string());
  std::set<std::string> expected = before;
  expected.insert("Trip.Voy");
  EXPECT_EQ(Names(), expected);
  // Its writer gone, the old one goes.
  ::close(writer);
  Remove_Stale_Temporaries(dir_.string());
  expected.erase(".Trip.Voy.held01.partial");
  EXPECT_EQ(Names(), expected);
}

TEST_F(File_Replace, SavingThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink) {
  // Plan.Voy here leads to the file in a synced folder elsewhere.
  const fs::path synced = dir_ / "synced";
  fs::create_directories(synced);
  const std::string real = (synced / "Plan.Voy").string();
  Write(real, "old plan");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const std::string link = Path("Plan.Voy");
  fs::create_symlink(real, link);
  ASSERT_EQ(Write_File_Replacing(link, Bytes("new plan")), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), fs::path(real));
  EXPECT_EQ(Read(real), "new plan");
  EXPECT_EQ(Mode(real), 0640u);
  for (const auto& e : fs::directory_iterator(synced))  // no temporary file left there
    EXPECT_EQ(e.path().filename(), "Plan.Voy");

  // A relative link, through a second link, counts from its own folder.
  fs::create_directories(dir_ / "boat");
  fs::create_symlink("../synced/Plan.Voy", dir_ / "boat" / "Plan.Voy");
  fs::create_symlink("boat/Plan.Voy", Path("Passage.Voy"));
  ASSERT_EQ(Write_File_Replacing(Path("Passage.Voy"), Bytes("newer plan")), "");
  EXPECT_TRUE(fs::is_symlink(Path("Passage.Voy")));
  EXPECT_TRUE(fs::is_symlink(dir_ / "boat" / "Plan.Voy"));
  EXPECT_EQ(Read(real), "newer plan");

  // A link to a file not there yet: the file is made where it leads.
  fs::create_symlink(synced / "Later.Voy", Path("Later.Voy"));
  ASSERT_EQ(Write_File_Replacing(Path("Later.Voy"), Bytes("first")), "");
  EXPECT_TRUE(fs::is_symlink(Path("Later.Voy")));
  EXPECT_EQ(Read((synced / "Later.Voy").string()), "first");

  // Links that lead round in a circle: nothing is written, nothing changes.
  fs::create_symlink(Path("Loop2.Voy"), Path("Loop1.Voy"));
  fs::create_symlink(Path("Loop1.Voy"), Path("Loop2.Voy"));
  EXPECT_NE(Write_File_Replacing(Path("Loop1.Voy"), Bytes("x")), "");
  EXPECT_TRUE(fs::is_symlink(Path("Loop1.Voy")));
}

TEST_F(File_Replace, TheReplacementKeepsTheOldFilesPermissions) {
  const std::string target = Path("Night.Sight");
  for (unsigned mode : {0600u, 0640u, 0644u, 0660u}) {
    Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_EQ(Write_File_Replacing(target, Bytes("new")), "");
    EXPECT_EQ(Mode(target), mode) << std::oct << mode;
    EXPECT_EQ(Read(target), "new");
  }
  // A new file gets what any new file gets under the user's umask.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_EQ(Write_File_Replacing(Path("fresh.Sight"), Bytes("x")), "");
  EXPECT_EQ(Mode(Path("fresh.Sight")), 0666u & ~mask);
}

TEST_F(File_Replace, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string target = Path("User.Dat");
  Write(target, "old settings");
  {
    testing::Write_Limit limit(4);
    EXPECT_NE(Write_File_Replacing(target, Bytes("new settings, longer than the limit")), "");
  }
  EXPECT_EQ(Read(target), "old settings");
  EXPECT_EQ(Names(), std::set<std::string>{"User.Dat"});
  // A folder that does not exist.
  EXPECT_NE(Write_File_Replacing(Path("no/such/User.Dat"), Bytes("x")), "");
}

// Setting a file aside: a name that is taken is never replaced.
TEST_F(File_Replace, ARenameThatWouldReplaceAFileIsRefused) {
  Write(Path("copy"), "new");
  Write(Path("copy.damaged"), "set aside before");
  EXPECT_EQ(Rename_Without_Replacing(Path("copy"), Path("copy.damaged")), std::generic_category().message(EEXIST));
  EXPECT_EQ(Read(Path("copy")), "new");
  EXPECT_EQ(Read(Path("copy.damaged")), "set aside before");
  fs::remove(Path("copy.damaged"));
  EXPECT_EQ(Rename_Without_Replacing(Path("copy"), Path("copy.damaged")), "");
  EXPECT_EQ(Names(), std::set<std::string>{"copy.damaged"});
  EXPECT_EQ(Read(Path("copy.damaged")), "new");
}

// Something other than a file where one is expected (a named pipe, a
// socket, a device, a folder) is refused at once with its reason, never waited for:
// a pipe nobody writes to would hold the reader, and the program, for good.
TEST_F(File_Replace, ANamedPipeOrADeviceIsRefusedAtOnceAndNeverWaitedFor) {
  testing::Named_Pipe pipe(Path("User.Dat"));
  ASSERT_TRUE(pipe.Made());
  struct Case {
    const char* what;
    std::string path;
    std::string why;
  };
  ASSERT_TRUE(testing::Make_Special_File(testing::Special_Kind::Socket, Path("Passage.Voy")));
  const Case cases[] = {
      {"named pipe", Path("User.Dat"), "not a regular file"},
      {"socket", Path("Passage.Voy"), "not a regular file"},
      {"device", "/dev/null", "not a regular file"},
      {"folder", dir_.string(), std::generic_category().message(EISDIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(Read_Whole_File(c.path, 1 << 20, bytes), c.why);
    EXPECT_TRUE(bytes.empty());
  }
  EXPECT_FALSE(pipe.Had_To_Free_A_Reader()) << "the reader waited on the pipe";
  // A file is read whole.
  fs::remove(Path("Passage.Voy"));
  Write(Path("Passage.Voy"), "plan");
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(Read_Whole_File(Path("Passage.Voy"), 1 << 20, bytes), "");
  EXPECT_EQ(bytes, Bytes("plan"));
}

// A save onto what is not a file would put a file in its place: a named
// pipe or a socket some program listens on would be gone, and a link to
// /dev/null (kept so as to keep no settings) would turn the system's null
// device into a file, written as root. Each is refused with its reason
// before anything is made in its folder, and stays as it was; so does a
// folder. The check before a print and the question before Save As ask
// the same.
TEST_F(File_Replace, WhatIsNotAFileIsRefusedAndNeverReplaced) {
  struct Case {
    std::string what;
    std::string path;
    std::string why;
  };
  std::vector<Case> cases;
  for (const testing::Special_Target& t : testing::Special_Targets()) {
    const std::string path = Path("User.Dat-" + std::to_string(cases.size()));
    ASSERT_TRUE(t.Make(path, dir_ / "elsewhere")) << t.What() << ": " << std::strerror(errno);
    cases.push_back({t.What(), path, Not_Regular_File});
  }
  fs::create_directory(Path("Passage.Voy"));
  cases.push_back({"a folder", Path("Passage.Voy"), std::generic_category().message(EISDIR)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = testing::What_Is_At(c.path);
    const std::set<std::string> names = Names();
    EXPECT_EQ(Write_Refusal(c.path), c.why);
    EXPECT_EQ(Check_File_Replaceable(c.path), c.why);
    EXPECT_EQ(Write_File_Replacing(c.path, Bytes("settings")), c.why);
    EXPECT_EQ(testing::What_Is_At(c.path), before);
    EXPECT_EQ(Names(), names);  // no temporary file made beside it
  }
  // Nothing there, or a file, behind a link or not: written.
  Write(Path("Night.Sight"), "old");
  fs::create_symlink(Path("Night.Sight"), Path("Link.Sight"));
  for (const char* name : {"New.Sight", "Night.Sight", "Link.Sight"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Write_Refusal(Path(name)), "");
    EXPECT_EQ(Check_File_Replaceable(Path(name)), "");
  }
}

// Who may write over a file, decided from its mode as an editor decides
// it, for every user: its owner as the owner's write permission says (a
// file made read-only is kept, root's own too); anyone else as the system
// says, except that a file nobody may write is read-only for root as well.
// A refused file is left as it was, nothing made beside it.
TEST_F(File_Replace, AFileIsWrittenOverOnlyWhereItsModeLetsThisUserWriteIt) {
  if (!testing::Can_Act_As_Others()) GTEST_SKIP() << "files of other users can be made only by root";
  const uid_t navigator = testing::Navigator_Uid, other = testing::Other_User_Uid;
  struct Case {
    const char* what;
    uid_t writer, owner;
    unsigned mode;
    std::string why;
  };
  const std::string denied = std::generic_category().message(EACCES);
  const Case cases[] = {
      {"the navigator's own file", navigator, navigator, 0644, ""},
      {"the navigator's own file, made read-only", navigator, navigator, 0444, Read_Only_File},
      {"the navigator's own file, made unreadable too", navigator, navigator, 0000, Read_Only_File},
      {"another user's file", navigator, other, 0644, denied},
      {"another user's file all may write", navigator, other, 0666, ""},
      {"a user's file, by root", 0, navigator, 0644, ""},
      {"a user's file made read-only, by root", 0, navigator, 0444, Read_Only_File},
      {"root's own file made read-only", 0, 0, 0444, Read_Only_File},
  };
  testing::Give_To(dir_, navigator);
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("Passage" + std::to_string(++made) + ".Voy");
    Write(path, "kept");
    ASSERT_TRUE(testing::Give_To(path, c.owner));
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const std::string before = testing::What_Is_At(path);
    const std::set<std::string> names = Names();
    testing::As_User as(c.writer);
    ASSERT_TRUE(as.Acting());
    EXPECT_EQ(Write_Refusal(path), c.why);
    EXPECT_EQ(Check_File_Replaceable(path), c.why);
    EXPECT_EQ(Write_File_Replacing(path, Bytes("new")), c.why);
    if (c.why.empty()) continue;
    EXPECT_EQ(testing::What_Is_At(path), before);
    EXPECT_EQ(Names(), names);
  }
}

}  // namespace
}  // namespace mv
