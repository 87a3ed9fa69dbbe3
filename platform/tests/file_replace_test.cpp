// Replacing a file whole: the temporary file never takes a name another
// file has, the replacement keeps the old file's owner, group, permissions
// and access list (a file shared with a crew, written in place over a copy
// where a new file could not be given them), a failure leaves the old file
// and no temporary file, what interrupted saves left behind goes at the
// next save into the folder (but not what a save still writes), and a link
// saved through keeps leading to its file; another user's link, where
// other users may write, is neither saved nor read through, wherever it
// lies on the path. What a save makes is the saver's alone until it is
// complete; a file of two names is written in place, and the copy kept
// beside a file written in place is read by whoever could read the file.
// What is not a file (a named
// pipe, a socket, a device, behind a link or not) is never replaced by
// one, nor is a file its mode keeps from the one who saves, nor anything
// in a folder the user may not write in. A file set aside never replaces
// another.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/tests/access_lists.h"
#include "platform/tests/as_user.h"
#include "platform/tests/named_pipe.h"
#include "platform/tests/special_files.h"
#include "platform/tests/step_by_step.h"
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
  // And one a moment ago, by a save killed as it wrote: its lock went with
  // its program.
  Leave_Partial(Path(".Trip.Voy.killed.partial"), 0);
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
  // Held by their writers, alive: another program's save in progress,
  // written to a moment ago, and one stuck on a slow disk for long.
  const std::string fresh = Path(".Trip.Voy.fresh1.partial");
  Leave_Partial(fresh, 0);
  const int fresh_writer = ::open(fresh.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fresh_writer, 0);
  ASSERT_EQ(::flock(fresh_writer, LOCK_EX), 0);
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
  // Their writers gone, both go.
  ::close(writer);
  ::close(fresh_writer);
  Remove_Stale_Temporaries(dir_.string(), "Trip.Voy");
  expected.erase(".Trip.Voy.held01.partial");
  expected.erase(".Trip.Voy.fresh1.partial");
  EXPECT_EQ(Names(), expected);
}

// The copy a write in place keeps beside a shared file stays there when
// the save is cut short midway (a crash, a power cut), hidden, and may
// hold the only good copy of what the file held: it is found, the oldest
// first, and never removed, not by the next save either. One a save is
// writing now (it holds its lock) is not found, nor the copies of other
// files, temporary files, nor names of our pattern that are no such copy.
TEST_F(File_Replace, CopiesLeftByWritesInPlaceCutShortAreFoundAndKept) {
  const std::string target = Path("Trip.Voy");
  Write(target, "half written");
  Leave_Partial(Path(".Trip.Voy.older1.kept"), 60);
  Leave_Partial(Path(".Trip.Voy.newer2.kept"), 5);
  const std::string held = Path(".Trip.Voy.held03.kept");
  Leave_Partial(held, 0);
  const int writer = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  for (const char* other : {".Passage.Voy.aB3dE9.kept", ".Trip.Voy.Xy12Zq.partial", "Trip.Voy.abcdef.kept",
                            ".Trip.Voy.ab-def.kept", ".Trip.Voy.abcde.kept"})
    Leave_Partial(Path(other), 60);
  fs::create_directory(Path(".Trip.Voy.fold01.kept"));
  const std::vector<std::string> left = {Path(".Trip.Voy.older1.kept"), Path(".Trip.Voy.newer2.kept")};
  EXPECT_EQ(Left_Kept_Copies(target), left);
  // Through a link, those beside the file it leads to.
  fs::create_symlink(target, Path("Link.Voy"));
  EXPECT_EQ(Left_Kept_Copies(Path("Link.Voy")), left);
  ASSERT_EQ(Write_File_Replacing(target, Bytes("new")), "");
  EXPECT_EQ(Left_Kept_Copies(target), left);
  EXPECT_EQ(Read(left[0]), "half a save");
  ::close(writer);
  EXPECT_EQ(Left_Kept_Copies(target).size(), 3u);
  const std::string text = Left_Kept_Copies_Text(target, left);
  EXPECT_NE(text.find(target), std::string::npos);
  EXPECT_LT(text.find(left[0]), text.find(left[1]));
  EXPECT_EQ(Left_Kept_Copies_Text(target, {}), "");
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

// A new file, made the saver's alone while it is written, ends with what
// the system gives any new file there: the permissions the umask leaves,
// or the folder's default access list (a crew's folder, setfacl -d). The
// same as a file the system makes there itself.
TEST_F(File_Replace, ANewFileEndsAsTheFolderMakesANewFile) {
  struct Case {
    const char* what;
    mode_t mask;
    bool default_list;
  };
  const Case cases[] = {{"umask 022", 022, false},
                        {"umask 077", 077, false},
                        {"umask 002", 002, false},
                        {"a folder with a default access list", 077, true}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / ("folder" + std::to_string(++made));
    fs::create_directories(folder);
    if (c.default_list) {
      if (!testing::Can_Keep_Access_Lists(folder)) continue;
      const std::string list = testing::Access_List_For(0750, testing::Other_User_Uid, 6);
      ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0)
          << std::strerror(errno);
    }
    const mode_t before = ::umask(c.mask);
    const int fd = ::open((folder / "Made.Voy").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ::close(fd);
    const std::string result = Write_File_Replacing((folder / "Saved.Voy").string(), Bytes("plan"));
    ::umask(before);
    ASSERT_EQ(result, "");
    EXPECT_EQ(Mode((folder / "Saved.Voy").string()), Mode((folder / "Made.Voy").string()));
    EXPECT_EQ(testing::Access_List_Of(folder / "Saved.Voy"), testing::Access_List_Of(folder / "Made.Voy"));
  }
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

// Set aside under the first free name: taken names, a link to nothing
// among them, are passed over and never replaced; with every name taken
// it stays where it is, and says why.
TEST_F(File_Replace, ARenameToAFreeNameTakesTheFirstNameNothingHas) {
  Write(Path("copy"), "new");
  Write(Path("copy.damaged"), "first");
  ASSERT_EQ(::symlink(Path("nowhere").c_str(), Path("copy.damaged.2").c_str()), 0);
  std::string why = "unchanged";
  EXPECT_EQ(Rename_To_Free_Name(Path("copy"), Path("copy.damaged"), ".", 3, why), Path("copy.damaged.3"));
  EXPECT_EQ(why, "");
  EXPECT_EQ(Read(Path("copy.damaged")), "first");
  EXPECT_EQ(Read(Path("copy.damaged.3")), "new");

  Write(Path("again"), "again");
  EXPECT_EQ(Rename_To_Free_Name(Path("again"), Path("copy.damaged"), ".", 3, why), "");
  EXPECT_EQ(why, std::generic_category().message(EEXIST));
  EXPECT_EQ(Read(Path("again")), "again");
  EXPECT_EQ(Names(), (std::set<std::string>{"again", "copy.damaged", "copy.damaged.2", "copy.damaged.3"}));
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
// A refused file is left as it was, nothing made beside it; one the
// system keeps from him, he is told he has no permission to write over
// (not its bare "Permission denied").
TEST_F(File_Replace, AFileIsWrittenOverOnlyWhereItsModeLetsThisUserWriteIt) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, other = testing::Other_User_Uid;
  struct Case {
    const char* what;
    uid_t writer, owner;
    unsigned mode;
    std::string why;
    gid_t group = 0;  // 0: the group of the owner's number
  };
  const Case cases[] = {
      {"the navigator's own file", navigator, navigator, 0644, ""},
      {"the navigator's own file, made read-only", navigator, navigator, 0444, Read_Only_File},
      {"the navigator's own file, made unreadable too", navigator, navigator, 0000, Read_Only_File},
      {"another user's file", navigator, other, 0644, No_File_Permission},
      {"the navigator's file of his crew, by one not of it", testing::Outsider_Uid, navigator, 0664,
       No_File_Permission, testing::Crew_Gid},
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
    ASSERT_TRUE(testing::Give_To(path, c.owner, c.group ? c.group : static_cast<gid_t>(c.owner)));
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

// A folder the tests of who saves make: what it is, whose, and its mode;
// its group is the crew's.
struct Folder_Of {
  const char* what;
  uid_t owner;
  unsigned mode;
};
::testing::AssertionResult Make_Folder(const fs::path& folder, const Folder_Of& f) {
  fs::create_directories(folder);
  if (!testing::Give_To(folder, f.owner, testing::Crew_Gid) || ::chmod(folder.c_str(), f.mode) != 0)
    return ::testing::AssertionFailure() << folder << ": " << std::strerror(errno);
  return ::testing::AssertionSuccess();
}

// Who owns what is at `path`, its group, its permissions and its access
// list (the link itself, never followed): the same before and after a
// save that keeps them.
std::string Ownership(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  const std::string list = testing::Access_List_Of(path);
  return "uid " + std::to_string(st.st_uid) + ", gid " + std::to_string(st.st_gid) + ", mode " + mode +
         ", access list of " + std::to_string(list.size()) + " bytes" +
         (list.empty() ? "" : " digest " + std::to_string(std::hash<std::string>{}(list)));
}

// A folder a navigator shares with a crewmate: their crew's group may
// write in it (the crewmate's, or root's with the group's files made the
// group's, setgid). Plans there, of either and of the group, some with an
// access list naming the other, saved by each in turn (and by root): each
// keeps its owner, group, permissions and access list, so that its owner
// and the crew read and write it as before and the other is kept out
// where its list keeps him out. Nothing is left beside it.
TEST_F(File_Replace, ASharedFileKeepsItsOwnerGroupAndAccessListWhoeverSavesIt) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  if (!testing::Can_Keep_Access_Lists(dir_)) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid;
  const gid_t crew = testing::Crew_Gid;
  const Folder_Of folders[] = {{"the crewmate's folder the crew may write in", crewmate, 0775},
                               {"root's folder the crew may write in, setgid", 0, 02775}};
  struct Plan {
    const char* what;
    uid_t owner;
    gid_t group;
    unsigned mode;
    unsigned crewmate_may;  // in its access list, or none (8)
  };
  const Plan plans[] = {
      {"the navigator's plan of the crew's group", navigator, crew, 0664, 8},
      {"the crewmate's plan of the crew's group", crewmate, crew, 0660, 8},
      {"the navigator's plan the crewmate may not even read", navigator, crew, 0664, 0},
      {"the navigator's own plan the crewmate may write", navigator, navigator, 0640, 6},
  };
  struct Saver {
    const char* who;
    uid_t uid;
  };
  const Saver savers[] = {{"the navigator", navigator}, {"the crewmate", crewmate}, {"root", 0},
                          {"the navigator again", navigator}};
  int made = 0;
  for (const Folder_Of& f : folders) {
    const fs::path folder = dir_ / ("crew" + std::to_string(++made));
    ASSERT_TRUE(Make_Folder(folder, f));
    for (const Plan& plan : plans) {
      const std::string path = (folder / ("Plan" + std::to_string(++made) + ".Voy")).string();
      Write(path, "as saved first");
      ASSERT_TRUE(testing::Give_To(path, plan.owner, plan.group));
      ASSERT_EQ(::chmod(path.c_str(), plan.mode), 0);
      if (plan.crewmate_may < 8) {
        ASSERT_EQ(testing::Set_Access_List(path, testing::Access_List_For(plan.mode, crewmate, plan.crewmate_may)), "");
      }
      const std::string kept = Ownership(path);
      const std::set<std::string> names = [&] {
        std::set<std::string> n;
        for (const auto& e : fs::directory_iterator(folder)) n.insert(e.path().filename().string());
        return n;
      }();
      for (const Saver& saver : savers) {
        SCOPED_TRACE(std::string(f.what) + ": " + plan.what + ", saved by " + saver.who);
        const std::string text = std::string("saved by ") + saver.who;
        {
          testing::As_User as(saver.uid, {crew});
          ASSERT_TRUE(as.Acting());
          if (!Write_Refusal(path).empty()) continue;  // the crewmate kept out by the list
          EXPECT_EQ(Write_File_Replacing(path, Bytes(text)), "");
        }
        EXPECT_EQ(Read(path), text);
        EXPECT_EQ(Ownership(path), kept);
        std::set<std::string> now;
        for (const auto& e : fs::directory_iterator(folder)) now.insert(e.path().filename().string());
        EXPECT_EQ(now, names);
        // Its owner reads and writes it still.
        testing::As_User owner(plan.owner, {plan.group});
        ASSERT_TRUE(owner.Acting());
        EXPECT_EQ(::access(path.c_str(), R_OK | W_OK), 0) << std::strerror(errno);
      }
    }
  }
}

// A file that must be written in place (another user's, which a new file
// could not be given) over a full disk: the copy kept beside it is made
// first, and what the file held is written back from it when the write
// fails. The file is as it was, byte for byte and whose it was, and no
// copy is left.
TEST_F(File_Replace, AFileWrittenInPlaceIsAsItWasWhenTheWriteFails) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid;
  ASSERT_TRUE(testing::Give_To(dir_, crewmate, testing::Crew_Gid));
  ASSERT_EQ(::chmod(dir_.c_str(), 0775), 0);
  const std::string path = Path("Shared.Voy");
  Write(path, "the crewmate's plan, as it was");
  ASSERT_TRUE(testing::Give_To(path, crewmate, testing::Crew_Gid));
  ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
  const std::string kept = Ownership(path);
  testing::As_User as(navigator, {testing::Crew_Gid});
  ASSERT_TRUE(as.Acting());
  {
    testing::Write_Limit full(40);  // room for the copy, not for the plan
    EXPECT_EQ(Write_File_Replacing(path, Bytes(std::string(64, 'n'))), std::generic_category().message(EFBIG));
  }
  EXPECT_EQ(Read(path), "the crewmate's plan, as it was");
  EXPECT_EQ(Ownership(path), kept);
  EXPECT_EQ(Names(), std::set<std::string>{"Shared.Voy"});
}

// In a folder other users may write in (a crew's, the group's to write;
// one all may write in, sticky as /tmp or not), and in a folder of the
// crewmate's own that no one else may write in, a link the crewmate put
// there is not saved through, whatever it leads to: here the navigator's
// own file in a folder of his alone. The refusal names the link and whose
// it is. The navigator's own link is saved through, and root's. A link
// refused leaves the file it leads to as it was, nothing made.
TEST_F(File_Replace, AnotherUsersLinkIsNotSavedThroughInAFolderOthersMayWriteIn) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid;
  const fs::path home = dir_ / "home";
  fs::create_directories(home);
  const std::string own = (home / ".bash_aliases").string();
  Write(own, "alias ll='ls -l'");
  ASSERT_TRUE(testing::Give_All_To(home, navigator));
  ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
  const Folder_Of folders[] = {{"the crewmate's folder the crew may write in", crewmate, 0775},
                               {"root's folder the crew may write in, setgid", 0, 02775},
                               {"a folder all may write in", 0, 0777},
                               {"a folder all may write in, sticky", 0, 01777},
                               {"the crewmate's folder no one else may write in", crewmate, 0755}};
  struct Link {
    const char* whose;
    uid_t owner;
  };
  const Link links[] = {{"the crewmate's link", crewmate}, {"the navigator's own link", navigator}, {"root's link", 0}};
  int made = 0;
  for (const Folder_Of& f : folders)
    for (const Link& l : links) {
      const bool others_write = (f.mode & 022) != 0;
      if (!others_write && l.owner == navigator) continue;  // he may not put one there
      SCOPED_TRACE(std::string(l.whose) + " in " + f.what);
      const fs::path folder = dir_ / ("shared" + std::to_string(++made));
      fs::create_directories(folder);
      const std::string link = (folder / "new.Voy").string();
      ASSERT_TRUE(testing::Link_As(own, link, l.owner));
      ASSERT_TRUE(Make_Folder(folder, f));
      const bool followed = l.owner != crewmate;
      const std::string refused = "it goes through " + link + ", another user's link (uid 61402)";
      testing::As_User as(navigator, {testing::Crew_Gid});
      ASSERT_TRUE(as.Acting());
      EXPECT_EQ(Write_Refusal(link), followed ? "" : refused);
      if (followed) {
        EXPECT_EQ(Written_File(link), own);
      }
      const std::string result = Write_File_Replacing(link, Bytes(std::string("plan through ") + l.whose));
      EXPECT_EQ(result, followed ? "" : refused);
      EXPECT_EQ(Read(own), followed ? std::string("plan through ") + l.whose : "alias ll='ls -l'");
      EXPECT_TRUE(fs::is_symlink(link));
      Write(own, "alias ll='ls -l'");
    }
}

// A link another user put among the folders of a path, where other users
// may write (a folder all may write in, sticky as /tmp; a crew's folder,
// the group's to write) or in a folder of his alone, leads no save or
// read of the navigator's anywhere: here "share", the crewmate's link to the navigator's home, in
// front of a new name, of the navigator's own plan there, and of a plan
// in a folder inside his home. Each is refused, and his home is as it was.
// His own link beside it leads where it leads.
TEST_F(File_Replace, AnotherUsersLinkAnywhereOnThePathIsNotFollowedWhereOthersMayWrite) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid;
  const fs::path home = dir_ / "home";
  fs::create_directories(home / "Plans");
  Write((home / "Home.Voy").string(), "the navigator's plan");
  Write((home / "Plans" / "Leg.Voy").string(), "the navigator's leg");
  ASSERT_TRUE(testing::Give_All_To(home, navigator));
  const auto home_now = [&] {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(home))
      all += e.path().string() + ": " + testing::What_Is_At(e.path()) + " " +
             (e.is_regular_file() ? Read(e.path().string()) : "") + "\n";
    return all;
  };
  const Folder_Of folders[] = {{"a folder all may write in, sticky", 0, 01777},
                               {"the crewmate's folder the crew may write in", crewmate, 0775},
                               {"root's folder the crew may write in, setgid", 0, 02775},
                               {"the crewmate's folder no one else may write in", crewmate, 0755}};
  int made = 0;
  for (const Folder_Of& f : folders) {
    SCOPED_TRACE(f.what);
    const fs::path folder = dir_ / ("shared" + std::to_string(++made));
    fs::create_directories(folder);
    ASSERT_TRUE(testing::Link_As(home, folder / "share", crewmate));
    ASSERT_TRUE(testing::Link_As(home, folder / "mine", navigator));
    ASSERT_TRUE(Make_Folder(folder, f));
    const std::string home_before = home_now();
    testing::As_User as(navigator, {testing::Crew_Gid});
    ASSERT_TRUE(as.Acting());
    const std::string refused = "it goes through " + (folder / "share").string() + ", another user's link (uid 61402)";
    for (const char* name : {"Passage.Voy", "Home.Voy", "Plans/Leg.Voy", "Plans/../Home.Voy"}) {
      SCOPED_TRACE(name);
      const std::string path = (folder / "share" / name).string();
      EXPECT_EQ(Write_Refusal(path), refused);
      EXPECT_EQ(Check_File_Replaceable(path), refused);
      EXPECT_EQ(Write_File_Replacing(path, Bytes("written through the crewmate's link")), refused);
      std::vector<std::uint8_t> bytes;
      EXPECT_EQ(Read_Whole_File(path, 1 << 20, bytes), refused);
      EXPECT_TRUE(bytes.empty());
      EXPECT_TRUE(Left_Kept_Copies(path).empty());
    }
    EXPECT_EQ(home_now(), home_before);
    // His own link is his way there.
    const std::string own = (folder / "mine" / "Plans" / "Leg.Voy").string();
    EXPECT_EQ(Written_File(own), (home / "Plans" / "Leg.Voy").string());
    EXPECT_EQ(Write_File_Replacing(own, Bytes("the navigator's leg")), "");
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(Read_Whole_File(own, 1 << 20, bytes), "");
    EXPECT_EQ(bytes, Bytes("the navigator's leg"));
  }
}

// Whether a user could open the file at `path` (in a folder he may enter)
// to read it: one of the crew, or the outsider, who is of no crew.
bool Opens(uid_t uid, const fs::path& path) {
  testing::As_User as(uid, uid == testing::Outsider_Uid ? std::vector<gid_t>{} : std::vector<gid_t>{testing::Crew_Gid});
  if (!as.Acting()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// What a file holds, read as root.
std::string Held(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The navigator's plan, his alone (0600), in a folder of his others may
// list, saved under a umask that lets others read a new file (022): a
// crewmate who looks into the folder at every step of the save opens no
// file the save makes there before it holds all it is to hold. So too a
// new plan, a plan all may read, and a plan with two names, written in
// place over a copy of it: each file the save makes is given the mode
// others may read it by only once its bytes are in.
TEST_F(File_Replace, NoFileASaveMakesCanBeOpenedByAnotherUserBeforeItIsComplete) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid;
  struct Case {
    const char* what;
    const char* name;
    int mode;  // of the plan there; -1 for none
    bool two_names;
    unsigned mode_after;
  };
  const Case cases[] = {
      {"the navigator's plan, his alone", "Private.Voy", 0600, false, 0600},
      {"a new plan", "New.Voy", -1, false, 0644},
      {"a plan all may read", "Open.Voy", 0644, false, 0644},
      {"a plan all may read, with two names", "Linked.Voy", 0644, true, 0644},
  };
  ASSERT_TRUE(testing::Give_To(dir_, navigator));
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string before = "the plan as it was, " + std::string(200, 'o');
  const std::string after = "the plan as saved, " + std::string(300, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir_ / c.name;
    if (c.mode >= 0) {
      Write(path.string(), before);
      ASSERT_TRUE(testing::Give_To(path, navigator));
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.mode)), 0);
      if (c.two_names) {
        ASSERT_EQ(::link(path.c_str(), (dir_ / "Second.Voy").c_str()), 0);
      }
    }
    std::vector<std::string> opened;
    const testing::Steps_Taken taken = testing::Run_Step_By_Step(
        navigator, {}, 022, [&] { return Write_File_Replacing(path.string(), Bytes(after)).empty() ? 0 : 1; },
        [&] {
          for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (name == c.name || name == "Second.Voy" || !Opens(crewmate, e.path())) continue;
            const std::string held = Held(e.path());
            const std::string seen = name + " holding " + std::to_string(held.size()) + " bytes";
            if (held != before && held != after && std::find(opened.begin(), opened.end(), seen) == opened.end())
              opened.push_back(seen);
          }
          return true;
        });
    ASSERT_EQ(taken.Failed, "");
    EXPECT_EQ(taken.Exit_Code, 0);
    EXPECT_EQ(opened, std::vector<std::string>{}) << "opened by the crewmate while being saved";
    EXPECT_EQ(Read(path.string()), after);
    EXPECT_EQ(Mode(path.string()), c.mode_after);
    EXPECT_EQ(Opens(crewmate, path), (c.mode_after & 044) != 0);
    fs::remove(dir_ / "Second.Voy");
  }
}

// A file shared with a crew, written in place by one who cannot give a
// new file its owner or group, and the save killed while it writes the
// file: the copy of what the file held, kept beside it, may be the only
// good one, and is read by whoever could read the file (its owner, the
// crew, a user its access list lets in, everyone where everyone could),
// but by no one else. The navigator finds it beside his file.
TEST_F(File_Replace, ACopyKeptBesideASharedFileIsReadByWhoeverCouldReadTheFile) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  if (!testing::Can_Keep_Access_Lists(dir_)) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid,
              outsider = testing::Outsider_Uid;
  const gid_t crew = testing::Crew_Gid;
  struct Case {
    const char* what;
    uid_t owner, saver;
    gid_t group;
    unsigned mode;
    int crewmate_may;  // in its access list; -1 for none
    bool outsider_reads;
  };
  const Case cases[] = {
      {"the navigator's plan of the crew's group, saved by the crewmate", navigator, crewmate, crew, 0660, -1, false},
      {"the navigator's plan, his group, the crewmate let in by its access list", navigator, crewmate, navigator, 0600,
       6, false},
      {"the crewmate's plan of the crew's group, saved by the navigator", crewmate, navigator, crew, 0660, -1, false},
      {"the navigator's plan all may read, saved by the crewmate", navigator, crewmate, crew, 0664, -1, true},
  };
  ASSERT_TRUE(testing::Give_To(dir_, crewmate, crew));
  ASSERT_EQ(::chmod(dir_.c_str(), 0775), 0);
  const std::string before = "the plan as it was, " + std::string(200, 'o');
  const std::string after = "the plan as saved, " + std::string(300, 'n');
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir_ / ("Shared" + std::to_string(++made) + ".Voy");
    Write(path.string(), before);
    ASSERT_TRUE(testing::Give_To(path, c.owner, c.group));
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    if (c.crewmate_may >= 0) {
      ASSERT_EQ(testing::Set_Access_List(path, testing::Access_List_For(c.mode, crewmate, c.crewmate_may)), "");
    }
    // Killed as soon as the file holds something else than before.
    const testing::Steps_Taken taken = testing::Run_Step_By_Step(
        c.saver, {crew}, 022, [&] { return Write_File_Replacing(path.string(), Bytes(after)).empty() ? 0 : 1; },
        [&] { return Held(path) == before; });
    ASSERT_EQ(taken.Failed, "");
    ASSERT_TRUE(taken.Killed);
    std::vector<std::string> copies;
    {
      testing::As_User as(navigator, {crew});
      ASSERT_TRUE(as.Acting());
      copies = Left_Kept_Copies(path.string());
    }
    ASSERT_EQ(copies.size(), 1u) << "the navigator finds no copy beside his file";
    EXPECT_EQ(Held(copies[0]), before);
    EXPECT_TRUE(Opens(c.owner, copies[0])) << "its owner cannot read the copy of his file";
    EXPECT_TRUE(Opens(navigator, copies[0])) << "the navigator cannot read it";
    EXPECT_TRUE(Opens(crewmate, copies[0])) << "the crewmate cannot read it";
    EXPECT_EQ(Opens(outsider, copies[0]), c.outsider_reads);
    fs::remove(copies[0]);
  }
}

// The navigator's plan with two names, one in his home and one in the
// crew's folder (two links to one file): a save of either name, by him or
// by root, writes the file itself, so that the other name shows the save
// too; nothing is left beside it.
TEST_F(File_Replace, AFileWithTwoNamesIsWrittenInPlaceSoEveryNameShowsTheSave) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid, crewmate = testing::Other_User_Uid;
  const fs::path home = dir_ / "home", crew = dir_ / "crew";
  ASSERT_TRUE(Make_Folder(home, {"the navigator's home", navigator, 0755}));
  ASSERT_TRUE(Make_Folder(crew, {"the crew's folder", crewmate, 0775}));
  const fs::path first = home / "Home.Voy", second = crew / "Hard.Voy";
  Write(first.string(), "the plan as it was");
  ASSERT_TRUE(testing::Give_To(first, navigator, testing::Crew_Gid));
  ASSERT_EQ(::chmod(first.c_str(), 0664), 0);
  ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
  const std::string kept = Ownership(first.string());
  struct Save {
    const char* who;
    uid_t uid;
    fs::path name;
  };
  const Save saves[] = {{"the navigator, by the crew's name", navigator, second},
                        {"the navigator, by his own name", navigator, first},
                        {"the crewmate", crewmate, second},
                        {"root", 0, second}};
  for (const Save& s : saves) {
    SCOPED_TRACE(s.who);
    const std::string text = std::string("saved by ") + s.who;
    {
      testing::As_User as(s.uid, {testing::Crew_Gid});
      ASSERT_TRUE(as.Acting());
      EXPECT_EQ(Write_File_Replacing(s.name.string(), Bytes(text)), "");
    }
    EXPECT_EQ(Read(first.string()), text);
    EXPECT_EQ(Read(second.string()), text);
    EXPECT_TRUE(fs::equivalent(first, second));
    EXPECT_EQ(Ownership(first.string()), kept);
    EXPECT_EQ(std::distance(fs::directory_iterator(crew), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
  }
}

// A folder the navigator may enter but not write in: no file can be
// saved there, a new one or over one of his that he may write, and the
// reason names the folder, not the system's "Permission denied", said
// before anything is asked. His own made read-only, or one nobody may
// write in, is read-only; another user's, or a crew's he is not of, he
// has no permission to write in.
TEST_F(File_Replace, ASaveIntoAFolderTheUserMayNotWriteInSaysWhy) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const uid_t navigator = testing::Navigator_Uid;
  struct Case {
    Folder_Of folder;
    const char* why;
  };
  const uid_t other = testing::Other_User_Uid;
  const Case cases[] = {{{"the navigator's own folder made read-only", navigator, 0555}, Read_Only_Folder},
                        {{"another user's folder nobody may write in", other, 0555}, Read_Only_Folder},
                        {{"another user's folder", other, 0755}, No_Folder_Permission},
                        {{"a crew's folder he is not of", other, 0775}, No_Folder_Permission}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.what);
    const fs::path folder = dir_ / ("folder" + std::to_string(++made));
    fs::create_directories(folder);
    const std::string his = (folder / "His.Voy").string();
    Write(his, "his plan");
    ASSERT_TRUE(testing::Give_To(his, navigator));
    ASSERT_TRUE(Make_Folder(folder, c.folder));
    testing::As_User as(navigator);
    ASSERT_TRUE(as.Acting());
    for (const std::string& path : {(folder / "New.Voy").string(), his}) {
      SCOPED_TRACE(path);
      EXPECT_EQ(Write_Refusal(path), c.why);
      EXPECT_EQ(Check_File_Replaceable(path), c.why);
      EXPECT_EQ(Write_File_Replacing(path, Bytes("new")), c.why);
    }
    EXPECT_EQ(Read(his), "his plan");
  }
  // A crew's folder he is not of and may not even enter: he has no
  // permission to write in it, nor to open it where it is a folder further
  // on the way, which is named. Nothing is refused before the write, as
  // where a folder on the way is missing: the write says it.
  const fs::path closed = dir_ / "crew", below = closed / "Passages";
  fs::create_directories(below);
  const std::string his = (closed / "His.Voy").string();
  Write(his, "his plan");
  ASSERT_TRUE(testing::Give_To(his, navigator));
  ASSERT_TRUE(Make_Folder(closed, {"a crew's folder he is not of and may not enter", other, 02770}));
  const std::string entry = std::string(No_Folder_Entry) + " " + closed.string();
  const std::pair<std::string, std::string> saves[] = {{(closed / "New.Voy").string(), No_Folder_Permission},
                                                       {his, No_Folder_Permission},
                                                       {(below / "New.Voy").string(), entry},
                                                       {(closed / "." / "Passages" / "New.Voy").string(), entry}};
  for (const auto& [path, why] : saves) {
    SCOPED_TRACE(path);
    testing::As_User as(navigator);
    ASSERT_TRUE(as.Acting());
    EXPECT_EQ(Write_Refusal(path), "");
    EXPECT_EQ(Check_File_Replaceable(path), why);
    EXPECT_EQ(Write_File_Replacing(path, Bytes("new")), why);
  }
  EXPECT_EQ(Read(his), "his plan");
  EXPECT_TRUE(fs::is_empty(below));
}

// Whether a file could be written now, asked with the bytes it would
// take: a disk without room for them says so, as the write would.
TEST_F(File_Replace, ACheckForRoomSaysWhenTheDiskIsFull) {
  const std::string path = Path("User.Dat");
  Write(path, "old settings");
  EXPECT_EQ(Check_File_Replaceable(path, 78), "");
  {
    testing::Write_Limit full(8);
    EXPECT_EQ(Check_File_Replaceable(path, 78), std::generic_category().message(EFBIG));
    EXPECT_EQ(Check_File_Replaceable(path), "");
  }
  EXPECT_EQ(Read(path), "old settings");
  EXPECT_EQ(Names(), std::set<std::string>{"User.Dat"});
}

}  // namespace
}  // namespace mv
