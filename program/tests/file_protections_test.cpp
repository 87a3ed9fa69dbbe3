// Saves where the file system says no, tried by an ordinary navigator and
// by root: a file its owner made read-only is refused by every save with
// its reason, and stays as it was, byte for byte; a settings file made
// read-only is read, the start says once that it is kept as it is, and the
// end keeps it. In a folder all users may write in (as /tmp), a link is
// saved through only where no other user may have put it (the navigator's
// own, or root's, the folder's owner): another user's link there is
// refused, whatever it leads to. A folder made read-only is named as
// such. A name as long as the file system takes is saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/user_settings.h"
#include "platform/application.h"
#include "platform/file_replace.h"
#include "platform/tests/as_user.h"
#include "platform/tests/special_files.h"
#include "program/tests/navigator_saves.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

using testing::Runs_As_Root_Else_Fails_Under_CI;
using testing::Navigator_Save;

// What is at `path` and all it holds: link by link, the file's identity,
// its permissions and its bytes (a short text as it is, else its digest).
// Equal before and after, nothing changed.
std::string Everything_At(const fs::path& path) {
  std::string said = testing::What_Is_At(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) said += ", mode " + std::to_string(st.st_mode & 07777);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  return said + ", holding " +
         (bytes.size() <= 40 ? "\"" + bytes + "\"" : "bytes of digest " + std::to_string(std::hash<std::string>{}(bytes)));
}

std::set<std::string> Names_In(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Who saves: an ordinary navigator, and root, whom the system lets write
// anything. A test run as an ordinary user is that navigator alone.
struct Navigator {
  const char* who;
  uid_t uid;
};
std::vector<Navigator> Navigators() {
  if (!Runs_As_Root_Else_Fails_Under_CI()) return {{"the navigator running the test", ::geteuid()}};
  return {{"an ordinary navigator", testing::Navigator_Uid}, {"root", 0}};
}

class File_Protections : public testing::Saving_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_file_protections");
    Record_Boxes();
  }
  void TearDown() override {
    End_As();
    Program_Fixture::TearDown();
  }

  // The program started by `uid`, in folders of that user's (the start
  // reads no settings from a folder another user owns): root's own again
  // after an ordinary navigator had them.
  void Start_As(uid_t uid, const std::function<void()>& then = {}) {
    if (uid != ::geteuid() || ::geteuid() == 0) {
      ASSERT_TRUE(testing::Give_To(root_, uid));
      for (const std::string& folder : {env_.App_Data, env_.Documents, env_.App_Dir}) {
        fs::create_directories(folder);
        ASSERT_TRUE(testing::Give_All_To(folder, uid)) << folder;
      }
    }
    as_ = std::make_unique<testing::As_User>(uid);
    ASSERT_TRUE(as_->Acting());
    Start_The_Program(then);
  }
  void End_As() {
    End_Saving();
    as_.reset();
  }

  std::unique_ptr<testing::As_User> as_;
};

// A plan, sights or a PDF file saved (or written by another program since),
// then made read-only by its owner (chmod 444): each save refuses it with
// the reason before it asks anything, and the file is the one it was (not
// a new file with the old permissions), its bytes as they were.
TEST_F(File_Protections, EverySaveOntoAFileItsOwnerMadeReadOnlyIsRefusedWithItsReason) {
  int made = 0;
  for (const Navigator& navigator : Navigators()) {
    ASSERT_NO_FATAL_FAILURE(Start_As(navigator.uid));
    for (const Navigator_Save& save : Saves()) {
      SCOPED_TRACE(std::string(save.what) + ", by " + navigator.who);
      const fs::path folder = root_ / ("read-only" + std::to_string(++made));
      fs::create_directories(folder);
      const std::string path = (folder / save.name).string();
      Choose(path);
      ASSERT_NO_FATAL_FAILURE(Save_There_First(save));
      // Saved there or not, another program has written it since.
      std::ofstream(path) << "kept by its owner";
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
      const std::string before = Everything_At(path);
      const std::string in_use = save.file_in_use();
      boxes_.clear();
      save.save();
      EXPECT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_NE(Said().find(testing::Refused_Text(save.work, path, "The file is read-only.")), std::string::npos)
          << Said();
      EXPECT_EQ(Everything_At(path), before);
      EXPECT_EQ(save.file_in_use(), in_use);
    }
    End_As();
  }
}

// A folder of the navigator's he made read-only (chmod 555): every save
// into it is refused before it asks anything, saying that the folder is
// read-only (not the system's "Permission denied", which named nothing),
// and nothing is made there.
TEST_F(File_Protections, ASaveIntoAFolderMadeReadOnlySaysItIsTheFolder) {
  if (!Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Start_As(testing::Navigator_Uid));
  int made = 0;
  for (const Navigator_Save& save : Saves(false)) {
    SCOPED_TRACE(save.what);
    const fs::path folder = root_ / ("kept" + std::to_string(++made));
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const std::string path = (folder / save.name).string();
    Choose(path);
    boxes_.clear();
    save.save();
    EXPECT_EQ(boxes_.size(), 1u) << Said();
    EXPECT_NE(Said().find(testing::Refused_Text(save.work, path, "The folder is read-only.")), std::string::npos)
        << Said();
    EXPECT_TRUE(Names_In(folder).empty());
  }
}

// The settings file made read-only by its owner: read as it is, the start
// says once that it is kept as it is, and File > Exit leaves it so.
TEST_F(File_Protections, ASettingsFileMadeReadOnlyIsReadAndKeptAsItIs) {
  const std::string path = env_.App_Data + "/Keldrow/User.Dat";
  for (const Navigator& navigator : Navigators()) {
    SCOPED_TRACE(navigator.who);
    std::string before;
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(Start_As(navigator.uid, [&] {
      ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
      User_Settings.HtEye = 2.5F;
      ASSERT_EQ(Save_User_Dat(), "");
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
      before = Everything_At(path);
    }));
    App::Do_Events();
    ASSERT_EQ(boxes_.size(), 1u) << Said();
    EXPECT_EQ(boxes_[0].Title, Settings_Message_Title);
    EXPECT_NE(boxes_[0].Text.find(path), std::string::npos) << boxes_[0].Text;
    EXPECT_NE(boxes_[0].Text.find("cannot be written (the file is read-only). It is kept as it is"), std::string::npos)
        << boxes_[0].Text;
    EXPECT_NE(boxes_[0].Text.find("It is kept as it is"), std::string::npos) << boxes_[0].Text;
    EXPECT_FLOAT_EQ(User_Settings.HtEye, 2.5F);
    Click_File_Menu(Win(), "E&xit");
    EXPECT_TRUE(w_->Closed());
    EXPECT_EQ(boxes_.size(), 1u) << Said();
    EXPECT_EQ(Everything_At(path), before);
    End_As();
  }
}

// In a folder all users may write in and none may take another's file
// from (as /tmp), a link named as the navigator saves, leading to the
// navigator's own file in a folder of the navigator's alone. Saved through
// where no other user may have put it (the navigator's own link, or the
// folder owner's, root's): the file it leads to is replaced, the link stays.
// Another user's link is refused with the reason, and the navigator's file
// is as it was.
TEST_F(File_Protections, ALinkInASharedFolderIsSavedThroughOnlyWhereTheSystemWouldFollowIt) {
  if (!Runs_As_Root_Else_Fails_Under_CI()) return;
  struct Link {
    const char* whose;
    uid_t owner;
    bool followed;
  };
  struct Case {
    std::string what;
    Navigator_Save save;
    bool followed;
    fs::path link, file;
  };
  int made = 0;
  for (const Navigator& navigator : Navigators()) {
    // Made as root: the shared folders (root's), the navigator's own
    // files and the links, each of its owner.
    const Link links[] = {
        {"another user's link", testing::Other_User_Uid, false},
        {"the navigator's own link", navigator.uid, true},
        {"the shared folder owner's link", 0, true},
    };
    std::vector<Case> cases;
    for (const Navigator_Save& save : Saves(false))
      for (const Link& link : links) {
        const std::string n = std::to_string(++made);
        const fs::path shared = root_ / ("shared" + n), own = root_ / ("own" + n);
        fs::create_directories(shared);
        fs::create_directories(own);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
        const fs::path file = own / save.name, link_path = shared / save.name;
        std::ofstream(file) << "the navigator's own file";
        fs::create_symlink(file, link_path);
        ASSERT_TRUE(testing::Give_All_To(own, navigator.uid));
        ASSERT_TRUE(testing::Give_To(link_path, link.owner));
        cases.push_back({std::string(save.what) + " onto " + link.whose + ", by " + navigator.who, save,
                         link.followed, link_path, file});
      }
    ASSERT_NO_FATAL_FAILURE(Start_As(navigator.uid));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Choose(c.link.string());
      const std::string before = Everything_At(c.link);
      boxes_.clear();
      c.save.save();
      if (c.followed) {
        EXPECT_EQ(Said().find("could not be saved"), std::string::npos) << Said();
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.file);
        EXPECT_NE(Everything_At(c.link), before);
        EXPECT_NE(fs::file_size(c.file), 0u);
        // No temporary file left on either side.
        EXPECT_EQ(Names_In(c.link.parent_path()), std::set<std::string>{c.link.filename().string()});
        EXPECT_EQ(Names_In(c.file.parent_path()), std::set<std::string>{c.file.filename().string()});
      } else {
        EXPECT_EQ(boxes_.size(), 1u) << Said();
        EXPECT_NE(Said().find(testing::Refused_Text(c.save.work, c.link.string(),
                                                    "It goes through " + c.link.string() +
                                                        ", another user's link (uid 61402).")),
                  std::string::npos)
            << Said();
        EXPECT_EQ(Everything_At(c.link), before);
      }
    }
    End_As();
  }
}

// Names of 240 to 255 bytes, the longest a folder takes, of letters of one
// byte and of two: saved whole, and no temporary file is left beside them.
TEST_F(File_Protections, ANameAsLongAsTheFileSystemTakesIsSaved) {
  struct Name {
    std::size_t bytes;
    const char* letter;
  };
  const Name names[] = {{240, "N"}, {250, "N"}, {255, "N"}, {250, "\u00d8"}};
  Start_The_Program();
  int made = 0;
  for (const Navigator_Save& save : Saves(false))
    for (const Name& n : names) {
      const std::string extension = fs::path(save.name).extension().string();
      std::string name;
      while (name.size() + extension.size() + std::string(n.letter).size() <= n.bytes) name += n.letter;
      name.append(n.bytes - name.size() - extension.size(), 'x');
      name += extension;
      ASSERT_EQ(name.size(), n.bytes);
      SCOPED_TRACE(std::string(save.what) + ", a name of " + std::to_string(n.bytes) + " bytes of " + n.letter);
      const fs::path folder = root_ / ("long" + std::to_string(++made));
      fs::create_directories(folder);
      Choose((folder / name).string());
      boxes_.clear();
      save.save();
      EXPECT_EQ(Said(), "");
      EXPECT_EQ(Names_In(folder), std::set<std::string>{name});
      std::error_code ec;
      EXPECT_NE(fs::file_size(folder / name, ec), 0u);
    }
}

}  // namespace
}  // namespace mv
