// Replacing a file whole: the temporary file never takes a name another
// file has, the replacement keeps the old file's permissions, a failure
// leaves the old file and no temporary file, and what an interrupted save
// left behind goes at the next save.
#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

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

TEST_F(File_Replace, ATemporaryFileLeftByAnInterruptedSaveGoesAtTheNextSave) {
  const std::string target = Path("Trip.Voy");
  Write(target, "old");
  Write(Path(".Trip.Voy.Xy12Zq.partial"), "half a save");
  ASSERT_EQ(Write_File_Replacing(target, Bytes("new")), "");
  EXPECT_EQ(Names(), std::set<std::string>{"Trip.Voy"});
  EXPECT_TRUE(Is_Replacing_Temporary(".Trip.Voy.Xy12Zq.partial", "Trip.Voy"));
  EXPECT_FALSE(Is_Replacing_Temporary(".Trip.Voy.Xy12Zq.partial", "Trip.Vo"));
  EXPECT_FALSE(Is_Replacing_Temporary("Trip.Voy.tmp", "Trip.Voy"));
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

}  // namespace
}  // namespace mv
