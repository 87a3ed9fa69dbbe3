// A navigator who shares the computer with a crewmate: a group both
// belong to (their crew), and a folder of the crewmate's the crew may
// write in. Every save of the navigator's onto a file there keeps whose it
// is, its group, its permissions and its access list, so that its owner
// and the crew read and write it as before; a link the crewmate put there
// is never saved through, however it leads to a file of the navigator's,
// and a question about a file names the file that would be written. A
// default plan in a folder others may write in, put there by another
// user, is not opened as the navigator's. The navigator is an ordinary
// user here, the crewmate another; root plays the crewmate's part.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/user_data.h"
#include "app/shell/user_settings.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/tests/access_lists.h"
#include "platform/tests/as_user.h"
#include "program/tests/navigator_saves.h"
#include "voyage/voyage_files.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

using testing::Navigator_Save;
using testing::Refused_Text;

constexpr uid_t Navigator = testing::Navigator_Uid;
constexpr uid_t Crewmate = testing::Other_User_Uid;
constexpr gid_t Crew = testing::Crew_Gid;

std::string Read_Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whose a file is, its group, its permissions and its access list.
std::string Ownership(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  const std::string list = testing::Access_List_Of(path);
  return "uid " + std::to_string(st.st_uid) + ", gid " + std::to_string(st.st_gid) + ", mode " +
         std::to_string(st.st_mode & 07777) + ", access list " +
         std::to_string(std::hash<std::string>{}(list)) + " of " + std::to_string(list.size()) + " bytes";
}

class Crew_Files : public testing::Saving_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_crew_files");
    Record_Boxes();
    crew_ = root_ / "crew";
    home_ = root_ / "home";
  }
  void TearDown() override {
    End_Saving();
    as_.reset();
    Program_Fixture::TearDown();
  }

  // The crew's folder, the crewmate's, the crew may write in; the
  // navigator's home, his alone.
  void Make_Folders() {
    fs::create_directories(crew_);
    fs::create_directories(home_);
    ASSERT_TRUE(testing::Give_To(crew_, Crewmate, Crew));
    ASSERT_EQ(::chmod(crew_.c_str(), 0775), 0);
    ASSERT_TRUE(testing::Give_All_To(home_, Navigator));
    ASSERT_EQ(::chmod(home_.c_str(), 0700), 0);
  }
  // The program started by the navigator, a member of the crew, in
  // folders of his; `then` as Start_The_Program takes it.
  void Start_As_Navigator(const std::function<void()>& then = {}) {
    ASSERT_TRUE(testing::Give_To(root_, Navigator));
    for (const std::string& folder : {env_.App_Data, env_.Documents, env_.App_Dir}) {
      fs::create_directories(folder);
      ASSERT_TRUE(testing::Give_All_To(folder, Navigator)) << folder;
    }
    as_ = std::make_unique<testing::As_User>(Navigator, std::vector<gid_t>{Crew});
    ASSERT_TRUE(as_->Acting());
    Start_The_Program(then);
  }
  // Root for a moment (to play the crewmate), then the navigator again.
  void As_Root(const std::function<void()>& act) {
    as_.reset();
    act();
    as_ = std::make_unique<testing::As_User>(Navigator, std::vector<gid_t>{Crew});
    ASSERT_TRUE(as_->Acting());
  }
  // A file at `path` with `text`, whose, of which group and mode.
  static void Plant(const fs::path& path, const std::string& text, uid_t owner, gid_t group, unsigned mode) {
    std::error_code ec;
    fs::remove(path, ec);
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(testing::Give_To(path, owner, group));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  fs::path crew_, home_;
  std::unique_ptr<testing::As_User> as_;
};

// The crewmate's plan, sights and PDF file in the crew's folder (his, the
// crew's, 0660), and the navigator's own of the crew's group, one with an
// access list that keeps the crewmate out, another that lets him write:
// every save of the navigator's leaves each whose it was, of its group,
// mode and access list, holding what he saved; the crewmate reads and
// writes his own still.
TEST_F(Crew_Files, EverySaveOfAFileSharedWithTheCrewKeepsItsOwnerGroupAndAccessList) {
  if (!testing::Can_Act_As_Others()) GTEST_SKIP() << "only root can act as the navigator and his crewmate";
  if (const std::string why = testing::Access_Lists_Missing(root_); !why.empty()) {
    if (std::getenv("CI")) FAIL() << why;
    GTEST_SKIP() << why;
  }
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  struct Shared {
    const char* what;
    uid_t owner;
    gid_t group;
    unsigned mode;
    int crewmate_may;  // in its access list; -1 for none
  };
  const Shared files[] = {
      {"the crewmate's file", Crewmate, Crew, 0660, -1},
      {"the navigator's file of the crew's group", Navigator, Crew, 0664, -1},
      {"the navigator's file the crewmate may not read", Navigator, Crew, 0664, 0},
      {"the navigator's own file the crewmate may write", Navigator, Navigator, 0640, 6},
  };
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  int made = 0;
  for (const Navigator_Save& save : Saves())
    for (const Shared& f : files) {
      SCOPED_TRACE(std::string(save.what) + " onto " + f.what);
      const fs::path folder = crew_ / std::to_string(++made);
      const fs::path path = folder / save.name;
      std::string kept;
      ASSERT_NO_FATAL_FAILURE(As_Root([&] {
        fs::create_directories(folder);
        ASSERT_TRUE(testing::Give_To(folder, Crewmate, Crew));
        ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
        Plant(path, "as its owner left it", f.owner, f.group, f.mode);
        if (f.crewmate_may >= 0) {
          ASSERT_EQ(testing::Set_Access_List(path, testing::Access_List_For(f.mode, Crewmate, f.crewmate_may)), "");
        }
        kept = Ownership(path);
      }));
      Choose(path.string());
      boxes_.clear();
      ASSERT_NO_FATAL_FAILURE(Save_There_First(save));
      save.save();
      EXPECT_EQ(Said().find("could not be saved"), std::string::npos) << Said();
      EXPECT_NE(Read_Text(path), "as its owner left it");
      EXPECT_EQ(Ownership(path), kept);
      // Nothing left beside it.
      std::vector<std::string> names;
      for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
      EXPECT_EQ(names, std::vector<std::string>{save.name});
      if (f.owner == Crewmate) {
        ASSERT_NO_FATAL_FAILURE(As_Root([&] {
          testing::As_User crewmate(Crewmate, {Crew});
          ASSERT_TRUE(crewmate.Acting());
          EXPECT_EQ(::access(path.c_str(), R_OK | W_OK), 0) << "the crewmate can no longer read and write his file";
        }));
      }
    }
}

// In the crew's folder (the crewmate's, the crew may write in), the
// crewmate puts a link of his named as the navigator saves, to the
// navigator's own ~/.bash_aliases: every save there is refused with the
// reason, and the navigator's file is as it was. So too after File > Open
// of the crewmate's plan there, which the crewmate then swaps for a link
// to the navigator's ~/.profile: Save refuses it, and asks nothing of a
// file changed meanwhile.
TEST_F(Crew_Files, ALinkTheCrewmatePutInTheCrewsFolderIsNeverSavedThrough) {
  if (!testing::Can_Act_As_Others()) GTEST_SKIP() << "only root can act as the navigator and his crewmate";
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path aliases = home_ / ".bash_aliases", profile = home_ / ".profile";
  ASSERT_NO_FATAL_FAILURE(Plant(aliases, "alias ll='ls -l'\n", Navigator, Navigator, 0644));
  ASSERT_NO_FATAL_FAILURE(Plant(profile, "umask 027\n", Navigator, Navigator, 0644));
  const std::string refused = "It goes through another user's link in a folder other users may write in.";
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  int made = 0;
  for (const Navigator_Save& save : Saves(false)) {
    SCOPED_TRACE(save.what);
    const fs::path link = crew_ / (std::to_string(++made) + save.name);
    ASSERT_NO_FATAL_FAILURE(As_Root([&] { ASSERT_TRUE(testing::Link_As(aliases, link, Crewmate)); }));
    Choose(link.string());
    boxes_.clear();
    save.save();
    ASSERT_EQ(boxes_.size(), 1u) << Said();
    EXPECT_NE(boxes_[0].Text.find(Refused_Text(save.work, link.string(), refused)), std::string::npos)
        << boxes_[0].Text;
    EXPECT_EQ(Read_Text(aliases), "alias ll='ls -l'\n");
    EXPECT_TRUE(fs::is_symlink(link));
  }

  // Opened, then swapped for a link to the navigator's ~/.profile.
  const fs::path shared = crew_ / "shared.Voy";
  std::vector<std::uint8_t> plan;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, {""}, plan, reason)) << reason;
  ASSERT_NO_FATAL_FAILURE(As_Root([&] {
    Plant(shared, std::string(plan.begin(), plan.end()), Crewmate, Crew, 0664);
  }));
  Choose(shared.string());
  Plan_Menu("&Open");
  ASSERT_EQ(Current_Plan.File, shared.string());
  Current_Plan.Speed = 7.5F;
  Plan_Changed = VB_TRUE;
  ASSERT_NO_FATAL_FAILURE(As_Root([&] { ASSERT_TRUE(testing::Link_As(profile, shared, Crewmate)); }));
  boxes_.clear();
  Plan_Menu("&Save");
  ASSERT_EQ(boxes_.size(), 1u) << Said();
  EXPECT_EQ(boxes_[0].Title, Voyage_Write_Title);
  EXPECT_EQ(boxes_[0].Text, Refused_Text("The voyage plan", shared.string(), refused));
  EXPECT_EQ(Read_Text(profile), "umask 027\n");
  EXPECT_TRUE(Is_True(Plan_Changed));
}

// The navigator's own link in the crew's folder, to a plan of his in his
// home: Save As onto it asks before replacing, naming the file it would
// write, the one the link leads to; so does Save when another program
// has saved that file since.
TEST_F(Crew_Files, AQuestionAboutAFileNamesTheFileThatWouldBeWritten) {
  if (!testing::Can_Act_As_Others()) GTEST_SKIP() << "only root can act as the navigator and his crewmate";
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path mine = home_ / "Mine.Voy", link = crew_ / "mine.Voy";
  ASSERT_NO_FATAL_FAILURE(Plant(mine, "an old plan", Navigator, Navigator, 0644));
  ASSERT_TRUE(testing::Link_As(mine, link, Navigator));
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  const std::string written = mine.string() + "\r\n(through the link " + link.string() + ")";
  Choose(link.string());
  boxes_.clear();
  Plan_Menu("Save &As");
  ASSERT_EQ(boxes_.size(), 1u) << Said();
  EXPECT_EQ(boxes_[0].Title, Replace_File_Title);
  EXPECT_EQ(boxes_[0].Text, "Replace Existing File\r\n\r\n" + written);
  EXPECT_NE(Read_Text(mine), "an old plan");

  std::ofstream(mine, std::ios::binary) << "saved by another program since";
  Plan_Changed = VB_TRUE;
  boxes_.clear();
  Plan_Menu("&Save");
  ASSERT_FALSE(boxes_.empty()) << Said();
  EXPECT_EQ(boxes_[0].Title, Changed_File_Title);
  EXPECT_EQ(boxes_[0].Text.rfind("The voyage plan\r\n" + written + "\r\nhas been changed since", 0), 0u)
      << boxes_[0].Text;
}

// The default plan saved in a folder all users may write in (sticky, as
// /tmp), then gone, and another user's plan of that name put there, or a
// link of his to his plan: the start opens neither as the navigator's,
// but a new plan, and says why; Restore Default Plan refuses it as well.
// The navigator's own plan there is opened.
TEST_F(Crew_Files, ADefaultPlanAnotherUserPutInASharedFolderIsNotOpened) {
  if (!testing::Can_Act_As_Others()) GTEST_SKIP() << "only root can act as the navigator and another user";
  const fs::path shared = root_ / "tmp";
  const fs::path default_plan = shared / "Passage.Voy", theirs = root_ / "theirs" / "Planted.Voy";
  Plan_Header header;
  std::vector<Way_Point> rows(2);
  std::vector<Way_Point_Text> texts;
  New_Voyage_Plan(header, rows, texts, 9843.5, 0, 6.0F);
  rows.resize(2);
  rows[1].Desc = "Planted";
  std::vector<std::uint8_t> planted;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(header, rows, {""}, planted, reason)) << reason;
  rows[1].Desc = "Ushant";
  std::vector<std::uint8_t> own;
  ASSERT_TRUE(Encode_Voyage_File(header, rows, {""}, own, reason)) << reason;
  struct Case {
    const char* what;
    uid_t owner;   // of the file named as the default plan
    bool link;     // a link of the owner's to a plan of his elsewhere
    std::string told;
  };
  const Case cases[] = {
      {"the navigator's own plan", Navigator, false, ""},
      {"another user's plan of that name", Crewmate, false,
       "it belongs to another user (uid 61402) and lies in a folder other users may write in"},
      {"another user's link of that name to his plan", Crewmate, true,
       "it goes through another user's link in a folder other users may write in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(shared);
    fs::remove_all(theirs.parent_path());
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::vector<std::uint8_t>& bytes = c.owner == Navigator ? own : planted;
    const fs::path file = c.link ? theirs : default_plan;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(testing::Give_To(file, c.owner));
    if (c.link) {
      ASSERT_TRUE(testing::Link_As(theirs, default_plan, c.owner));
    }
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(Start_As_Navigator([&] {
      User_Settings.PlanFile = default_plan.string();
      ASSERT_EQ(Save_User_Dat(), "");
    }));
    App::Do_Events();
    ASSERT_GE(Way_Points.size(), 2u);
    if (c.told.empty()) {
      EXPECT_EQ(Said(), "");
      EXPECT_EQ(Way_Points[1].Desc, "Ushant");
      EXPECT_EQ(Current_Plan.File, default_plan.string());
    } else {
      const std::string told = "The default voyage plan\r\n" + default_plan.string() + "\r\nis not opened: " +
                               c.told + ".\r\nTo use it, open it with File > Open";
      ASSERT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_EQ(boxes_[0].Title, Settings_Message_Title);
      EXPECT_EQ(boxes_[0].Text.rfind(told, 0), 0u) << boxes_[0].Text;
      EXPECT_NE(Way_Points[1].Desc, "Planted");
      EXPECT_NE(Current_Plan.File, default_plan.string());
      EXPECT_EQ(User_Settings.PlanFile, default_plan.string());  // kept, to be written back
      boxes_.clear();
      Plan_Menu("Restore Default Plan");
      ASSERT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_EQ(boxes_[0].Title, Default_Plan_Title);
      EXPECT_EQ(boxes_[0].Text.rfind(told, 0), 0u) << boxes_[0].Text;
      EXPECT_NE(Way_Points[1].Desc, "Planted");
    }
    End_Saving();
    as_.reset();
  }
}

}  // namespace
}  // namespace mv
