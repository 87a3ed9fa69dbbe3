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

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/user_data.h"
#include "app/shell/user_settings.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/file_replace.h"
#include "platform/tests/access_lists.h"
#include "platform/tests/as_user.h"
#include "platform/tests/step_by_step.h"
#include "platform/tests/write_limit.h"
#include "program/tests/navigator_saves.h"
#include "program/tests/sun_sights.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"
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
  void Start_As_Navigator(const std::function<void()>& then = {}, std::vector<gid_t> groups = {Crew}) {
    ASSERT_TRUE(testing::Give_To(root_, Navigator));
    for (const std::string& folder : {env_.App_Data, env_.Documents, env_.App_Dir}) {
      fs::create_directories(folder);
      ASSERT_TRUE(testing::Give_All_To(folder, Navigator)) << folder;
    }
    groups_ = std::move(groups);
    as_ = std::make_unique<testing::As_User>(Navigator, groups_);
    ASSERT_TRUE(as_->Acting());
    Start_The_Program(then);
  }
  // Root for a moment (to play the crewmate), then the navigator again.
  void As_Root(const std::function<void()>& act) {
    as_.reset();
    act();
    as_ = std::make_unique<testing::As_User>(Navigator, groups_);
    ASSERT_TRUE(as_->Acting());
  }
  // `save` made onto `path`, where the work was saved first when it saves
  // where the work was saved before; saved without a word of failure.
  void Save_Onto(const Navigator_Save& save, const fs::path& path) {
    Choose(path.string());
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(Save_There_First(save));
    save.save();
    EXPECT_EQ(Said().find("could not be saved"), std::string::npos) << Said();
  }
  // `save` made onto `path`, refused with one message saying `why` (a
  // print's says first that its document could not be started).
  void Save_Refused(const Navigator_Save& save, const fs::path& path, const std::string& why) {
    Choose(path.string());
    boxes_.clear();
    save.save();
    ASSERT_EQ(boxes_.size(), 1u) << Said();
    EXPECT_NE(boxes_[0].Text.find(Refused_Text(save.work, path.string(), why)), std::string::npos) << boxes_[0].Text;
  }
  // The plan and sights in hand, as files of theirs hold them, and longer
  // ones as the crewmate saves them over those (the plan's rows doubled,
  // one sight more).
  static void Work_To_Share(std::vector<std::uint8_t>& plan, std::vector<std::uint8_t>& longer,
                            std::vector<std::uint8_t>& sights, std::vector<std::uint8_t>& more_sights) {
    std::string reason;
    ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, {""}, plan, reason)) << reason;
    std::vector<Way_Point> more = Way_Points;
    more.resize(more.size() * 2);
    ASSERT_TRUE(Encode_Voyage_File(Current_Plan, more, {""}, longer, reason)) << reason;
    sights = Encode_Sight_File(testing::Sun_Sights(User_Settings));
    more_sights = sights;
    more_sights.insert(more_sights.end(), sights.end() - Sight_Record_Bytes, sights.end());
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
  std::vector<gid_t> groups_;
};

// The crewmate's plan, sights and PDF file in the crew's folder (his, the
// crew's, 0660), and the navigator's own of the crew's group, one with an
// access list that keeps the crewmate out, another that lets him write:
// every save of the navigator's leaves each whose it was, of its group,
// mode and access list, holding what he saved; the crewmate reads and
// writes his own still.
TEST_F(Crew_Files, EverySaveOfAFileSharedWithTheCrewKeepsItsOwnerGroupAndAccessList) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  if (!testing::Can_Keep_Access_Lists(root_)) return;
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
      ASSERT_NO_FATAL_FAILURE(Save_Onto(save, path));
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
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path aliases = home_ / ".bash_aliases", profile = home_ / ".profile";
  ASSERT_NO_FATAL_FAILURE(Plant(aliases, "alias ll='ls -l'\n", Navigator, Navigator, 0644));
  ASSERT_NO_FATAL_FAILURE(Plant(profile, "umask 027\n", Navigator, Navigator, 0644));
  const auto refused = [](const fs::path& link) {
    return "It goes through " + link.string() + ", another user's link (uid 61402).";
  };
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  int made = 0;
  for (const Navigator_Save& save : Saves(false)) {
    SCOPED_TRACE(save.what);
    const fs::path link = crew_ / (std::to_string(++made) + save.name);
    ASSERT_NO_FATAL_FAILURE(As_Root([&] { ASSERT_TRUE(testing::Link_As(aliases, link, Crewmate)); }));
    ASSERT_NO_FATAL_FAILURE(Save_Refused(save, link, refused(link)));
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
  EXPECT_EQ(boxes_[0].Text, Refused_Text("The voyage plan", shared.string(), refused(shared)));
  EXPECT_EQ(Read_Text(profile), "umask 027\n");
  EXPECT_TRUE(Is_True(Plan_Changed));
}

// The navigator's own link in the crew's folder, to a plan of his in his
// home, or to his home itself, a folder on the way: Save As onto the name
// through it asks before replacing, naming the file it would write, the
// one the link leads to, and the link; so does Save when another program
// has saved that file since.
TEST_F(Crew_Files, AQuestionAboutAFileNamesTheFileThatWouldBeWritten) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path mine = home_ / "Mine.Voy";
  struct Case {
    const char* what;
    fs::path link, to, chosen;
  };
  const Case cases[] = {{"his link to the plan", crew_ / "mine.Voy", mine, crew_ / "mine.Voy"},
                        {"his link to his home", crew_ / "home", home_, crew_ / "home" / "Mine.Voy"}};
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(As_Root([&] {
      Plant(mine, "an old plan", Navigator, Navigator, 0644);
      ASSERT_TRUE(testing::Link_As(c.to, c.link, Navigator));
    }));
    const std::string written = mine.string() + "\r\n(through the link " + c.link.string() + ")";
    Choose(c.chosen.string());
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
}

// In a folder other users may write in (one all may write in, sticky as
// /tmp; the crew's folder), the crewmate puts "share", a link to the
// navigator's home, where the navigator saves: Save As of the plan, the
// sights and a PDF file as share/<a new name> or share/<his own plan>
// asks nothing and is refused with the reason; File > Open of his plan and
// sights through it is refused too, each saying alike that the file was
// not opened, why, and how to open the file it leads to (the sights said
// it was "not a sight file that can be read", the plan that it "could not
// be read"), and the work in hand stays; and a plan
// saved in a folder of his there, which the crewmate then puts aside for
// such a link, is refused at its next Save. Nothing in his home is made or
// changed.
TEST_F(Crew_Files, ALinkTheCrewmatePutAnywhereOnThePathIsNeverFollowed) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path sticky = root_ / "tmp";
  const auto refused = [](const fs::path& link) {
    return "It goes through " + link.string() + ", another user's link (uid 61402)";
  };
  const auto not_opened = [&](const char* work, const fs::path& path, const char* otherwise) {
    return std::string(work) + "\r\n" + path.string() + "\r\ncould not be loaded.\r\n\n" +
           refused(path.parent_path()) + ": to open the file it leads to, choose it by its own name.\r\n\n" +
           otherwise;
  };
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  std::vector<std::uint8_t> plan;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, {""}, plan, reason)) << reason;
  const std::vector<std::uint8_t> sights = Encode_Sight_File(testing::Sun_Sights(User_Settings));
  const auto home_now = [&] {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(home_))
      all += e.path().string() + ": " + testing::Owner_And_Kind(e.path()) + " " + Read_Text(e.path()) + "\n";
    return all;
  };
  struct Shared_Folder {
    const char* what;
    fs::path folder;
  };
  const Shared_Folder folders[] = {{"a folder all may write in, sticky", sticky}, {"the crew's folder", crew_}};
  for (const Shared_Folder& f : folders) {
    SCOPED_TRACE(f.what);
    ASSERT_NO_FATAL_FAILURE(As_Root([&] {
      if (f.folder == sticky) {
        fs::create_directories(sticky);
        ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
      }
      Plant(home_ / "Passage.Voy", std::string(plan.begin(), plan.end()), Navigator, Navigator, 0644);
      Plant(home_ / "Noon.Sight", std::string(sights.begin(), sights.end()), Navigator, Navigator, 0644);
      ASSERT_TRUE(testing::Link_As(home_, f.folder / "share", Crewmate));
    }));
    const std::string home_before = home_now();
    for (const Navigator_Save& save : Saves(false))
      for (const char* name : {"New", save.name}) {
        SCOPED_TRACE(std::string(save.what) + " as " + name);
        const std::string file =
            name == save.name ? std::string(name) : name + fs::path(save.name).extension().string();
        const fs::path chosen = f.folder / "share" / file;
        ASSERT_NO_FATAL_FAILURE(Save_Refused(save, chosen, refused(f.folder / "share") + "."));
      }
    struct Opened {
      const char* what;
      std::function<void()> open;
      fs::path chosen;
      std::function<std::string()> in_hand;
      std::string said;
    };
    const fs::path plan_path = f.folder / "share" / "Passage.Voy", sight_path = f.folder / "share" / "Noon.Sight";
    const Opened opens[] = {
        {"the plan", [this] { Plan_Menu("&Open"); }, plan_path, [] { return Current_Plan.File; },
         not_opened("The voyage plan", plan_path, "The current plan is unchanged.")},
        {"the sights", [this] { Sights_Menu("&Open"); }, sight_path, [] { return Sight_File_Path; },
         not_opened("The sight file", sight_path, "The sights have not been changed.")},
    };
    for (const Opened& o : opens) {
      SCOPED_TRACE(std::string("File > Open of ") + o.what);
      const std::string before = o.in_hand();
      Choose(o.chosen.string());
      boxes_.clear();
      o.open();
      ASSERT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_EQ(boxes_[0].Text, o.said);
      EXPECT_EQ(o.in_hand(), before);
    }
    EXPECT_EQ(home_now(), home_before);
  }

  // Saved in a folder of his in the crew's folder, which the crewmate
  // then puts aside for his link to the navigator's home.
  const fs::path own = crew_ / "mine";
  ASSERT_NO_FATAL_FAILURE(As_Root([&] {
    fs::create_directories(own);
    ASSERT_TRUE(testing::Give_To(own, Navigator, Crew));
  }));
  Choose((own / "Passage.Voy").string());
  boxes_.clear();
  Plan_Menu("Save &As");
  ASSERT_EQ(Current_Plan.File, (own / "Passage.Voy").string()) << Said();
  ASSERT_NO_FATAL_FAILURE(As_Root([&] {
    fs::rename(own, crew_ / "mine.aside");
    ASSERT_TRUE(testing::Link_As(home_, own, Crewmate));
  }));
  const std::string home_before = home_now();
  Current_Plan.Speed = 7.5F;
  Plan_Changed = VB_TRUE;
  boxes_.clear();
  Plan_Menu("&Save");
  ASSERT_EQ(boxes_.size(), 1u) << Said();
  EXPECT_EQ(boxes_[0].Text, Refused_Text("The voyage plan", (own / "Passage.Voy").string(), refused(own) + "."));
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(home_now(), home_before);
}

// The navigator's plan, sights and PDF file with a second name in his home
// (two links to one file, ~/Home.* and crew/Hard.*): every save of the
// crew's name, by Save As or Save, writes the file itself, so that his
// home's name shows the save too; one file still, whose it was, and
// nothing left beside either.
TEST_F(Crew_Files, AFileWithTwoNamesStaysOneFileWhenItsOwnerSavesIt) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  int made = 0;
  for (const Navigator_Save& save : Saves()) {
    SCOPED_TRACE(save.what);
    const std::string extension = fs::path(save.name).extension().string();
    const fs::path hard = crew_ / ("Hard" + std::to_string(++made) + extension);
    const fs::path home = home_ / ("Home" + std::to_string(made) + extension);
    std::string kept;
    ASSERT_NO_FATAL_FAILURE(As_Root([&] {
      Plant(home, "as it was", Navigator, Crew, 0664);
      ASSERT_EQ(::link(home.c_str(), hard.c_str()), 0);
      kept = Ownership(home);
    }));
    ASSERT_NO_FATAL_FAILURE(Save_Onto(save, hard));
    EXPECT_NE(Read_Text(home), "as it was");
    EXPECT_EQ(Read_Text(home), Read_Text(hard));
    EXPECT_TRUE(fs::equivalent(home, hard));
    EXPECT_EQ(Ownership(home), kept);
    for (const fs::path& folder : {crew_, home_})
      for (const fs::directory_entry& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".kept"), std::string::npos) << e.path();
  }
}

// The navigator's plan and sights in the crew's folder (his, the crew's to
// write), written in place by the crewmate, whose save is killed while it
// writes: the file is cut short. File > Open of it says it could not be
// loaded, and where the copy of what it held is kept, which the navigator
// may read. A copy an earlier version kept the crewmate's alone is named
// too, with whose it is.
TEST_F(Crew_Files, AFileDamagedByASaveCutShortNamesTheCopyKeptBesideIt) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  std::vector<std::uint8_t> plan, longer, sights, more_sights;
  ASSERT_NO_FATAL_FAILURE(Work_To_Share(plan, longer, sights, more_sights));
  struct Case {
    const char* what;
    const char* name;
    const std::vector<std::uint8_t>& bytes;
    const std::vector<std::uint8_t>& crewmates;  // what the crewmate saves, longer
    std::function<void()> open;
    const char* could_not;
  };
  const Case cases[] = {
      {"the plan", "Shared.Voy", plan, longer, [this] { Plan_Menu("&Open"); }, "could not be loaded"},
      {"the sights", "Shared.Sight", sights, more_sights, [this] { Sights_Menu("&Open"); }, "could not be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = crew_ / c.name;
    std::string old_copy;
    ASSERT_NO_FATAL_FAILURE(As_Root([&] {
      Plant(path, std::string(c.bytes.begin(), c.bytes.end()), Navigator, Crew, 0660);
      // Killed once the file holds a part of the crewmate's save.
      const testing::Steps_Taken taken = testing::Run_Step_By_Step(
          Crewmate, {Crew}, 022,
          [&] {
            testing::Write_Limit cut(c.bytes.size() + 16);
            return Write_File_Replacing(path.string(), c.crewmates).empty() ? 0 : 1;
          },
          [&] { return Read_Text(path) == std::string(c.bytes.begin(), c.bytes.end()); });
      ASSERT_EQ(taken.Failed, "");
      ASSERT_TRUE(taken.Killed);
      // One an earlier version left, the crewmate's alone.
      old_copy = (crew_ / ("." + std::string(c.name) + ".Old123.kept")).string();
      Plant(old_copy, "kept before", Crewmate, Crewmate, 0600);
      fs::last_write_time(old_copy, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }));
    const std::vector<std::string> copies = Left_Kept_Copies(path.string());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], old_copy);
    EXPECT_EQ(::access(copies[1].c_str(), R_OK), 0) << "the navigator cannot read the copy of his file";
    EXPECT_EQ(Read_Text(copies[1]), std::string(c.bytes.begin(), c.bytes.end()));
    Choose(path.string());
    boxes_.clear();
    c.open();
    ASSERT_EQ(boxes_.size(), 1u) << Said();
    const std::string& said = boxes_[0].Text;
    EXPECT_NE(said.find(c.could_not), std::string::npos) << said;
    EXPECT_NE(said.find(copies[1] + "\r\n"), std::string::npos) << said;
    EXPECT_NE(said.find(old_copy + " (kept by uid 61402; you may not read it)"), std::string::npos) << said;
    // Taken back (the copy copied over the file), the file opens, and the
    // copies just named are not told of again.
    fs::copy_file(copies[1], path, fs::copy_options::overwrite_existing);
    boxes_.clear();
    c.open();
    EXPECT_EQ(Said(), "");
  }
}

// An outsider to the crew (the navigator, not of it here) saving into the
// crew's folder, which the crew may write in: each save is refused as one
// he has no permission for, not as a folder that is read-only.
TEST_F(Crew_Files, ASaveIntoACrewsFolderByOneNotOfTheCrewSaysHeMayNotWriteThere) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator({}, {}));
  for (const Navigator_Save& save : Saves(false)) {
    SCOPED_TRACE(save.what);
    const fs::path chosen = crew_ / save.name;
    ASSERT_NO_FATAL_FAILURE(Save_Refused(save, chosen, "You have no permission to write in the folder."));
    EXPECT_FALSE(fs::exists(chosen));
  }
}

// The default plan saved in a folder all users may write in (sticky, as
// /tmp), then gone, and another user's plan of that name put there, or a
// link of his to his plan: the start opens neither as the navigator's,
// but a new plan, and says why; Restore Default Plan refuses it as well.
// The navigator's own plan there is opened.
TEST_F(Crew_Files, ADefaultPlanAnotherUserPutInASharedFolderIsNotOpened) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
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
       "it goes through " + default_plan.string() + ", another user's link (uid 61402)"},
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
                               c.told + ".\r\n" +
                               (c.link ? "To use the plan it leads to, open that file by its own name with File > Open"
                                       : "To use it, open it with File > Open");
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

// The default plan named through a link in a folder all may write in
// (sticky, as /tmp) to the navigator's home, or as such a link to his
// plan there, where a file of his bears the name a save cut short leaves,
// unwritten for hours: the start clears away what saves cut short left
// only where the link is his own, never through the crewmate's.
TEST_F(Crew_Files, StartUpClearsNothingThroughAnotherUsersLink) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path sticky = root_ / "tmp", left = home_ / ".Passage.Voy.aaaaaa.partial";
  struct Case {
    const char* what;
    fs::path link, to, plan;
    uid_t owner;  // of the link
  };
  const Case cases[] = {
      {"the crewmate's link to his home", sticky / "share", home_, sticky / "share" / "Passage.Voy", Crewmate},
      {"the crewmate's link to his plan", sticky / "Passage.Voy", home_ / "Passage.Voy", sticky / "Passage.Voy",
       Crewmate},
      {"his own link to his home", sticky / "share", home_, sticky / "share" / "Passage.Voy", Navigator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(sticky);
    fs::create_directories(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    ASSERT_NO_FATAL_FAILURE(Plant(home_ / "Passage.Voy", "a plan", Navigator, Navigator, 0644));
    ASSERT_NO_FATAL_FAILURE(Plant(left, "his own", Navigator, Navigator, 0644));
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(testing::Link_As(c.to, c.link, c.owner));
    ASSERT_NO_FATAL_FAILURE(Start_As_Navigator([&] {
      User_Settings.PlanFile = c.plan.string();
      ASSERT_EQ(Save_User_Dat(), "");
    }));
    EXPECT_EQ(fs::exists(left), c.owner != Navigator);
    End_Saving();
    as_.reset();
  }
}

// The outsider (of no crew) makes a folder of his own that no one else
// may write in, and puts in it his links to the navigator's ~/.bash_login
// (not there yet, then there, the navigator's alone) and to his plan and
// sights: no save of the navigator's through them writes anything or asks
// anything, and File > Open reads nothing through them. Each is refused,
// naming the link and whose it is.
TEST_F(Crew_Files, AnotherUsersLinkInAFolderOfHisOwnIsFollowedByNoSaveOrOpen) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path theirs = root_ / "s", login = home_ / ".bash_login";
  const auto refused = [](const fs::path& link) {
    return "It goes through " + link.string() + ", another user's link (uid 61403)";
  };
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  std::vector<std::uint8_t> plan;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, {""}, plan, reason)) << reason;
  const std::vector<std::uint8_t> sights = Encode_Sight_File(testing::Sun_Sights(User_Settings));
  ASSERT_NO_FATAL_FAILURE(As_Root([&] {
    fs::create_directories(theirs);
    ASSERT_TRUE(testing::Give_To(theirs, testing::Outsider_Uid));
    ASSERT_EQ(::chmod(theirs.c_str(), 0755), 0);
    Plant(home_ / "Passage.Voy", std::string(plan.begin(), plan.end()), Navigator, Navigator, 0600);
    Plant(home_ / "Noon.Sight", std::string(sights.begin(), sights.end()), Navigator, Navigator, 0600);
  }));
  int made = 0;
  for (const bool there : {false, true})
    for (const Navigator_Save& save : Saves(false)) {
      SCOPED_TRACE(std::string(save.what) + (there ? ", ~/.bash_login there" : ", no ~/.bash_login yet"));
      const fs::path link = theirs / (std::to_string(++made) + save.name);
      std::string login_before;
      ASSERT_NO_FATAL_FAILURE(As_Root([&] {
        if (there) Plant(login, "umask 027\n", Navigator, Navigator, 0600);
        ASSERT_TRUE(testing::Link_As(login, link, testing::Outsider_Uid));
        login_before = testing::Owner_And_Kind(login) + " " + Read_Text(login);
      }));
      ASSERT_NO_FATAL_FAILURE(Save_Refused(save, link, refused(link) + "."));
      EXPECT_EQ(testing::Owner_And_Kind(login) + " " + Read_Text(login), login_before);
    }

  struct Opened {
    const char* what;
    std::function<void()> open;
    fs::path link, to;
    std::function<std::string()> in_hand;
    const char* work;
    const char* otherwise;
  };
  const Opened opens[] = {
      {"the plan", [this] { Plan_Menu("&Open"); }, theirs / "plan.Voy", home_ / "Passage.Voy",
       [] { return Current_Plan.File; }, "The voyage plan", "The current plan is unchanged."},
      {"the sights", [this] { Sights_Menu("&Open"); }, theirs / "noon.Sight", home_ / "Noon.Sight",
       [] { return Sight_File_Path; }, "The sight file", "The sights have not been changed."},
  };
  for (const Opened& o : opens) {
    SCOPED_TRACE(std::string("File > Open of ") + o.what);
    ASSERT_NO_FATAL_FAILURE(As_Root([&] { ASSERT_TRUE(testing::Link_As(o.to, o.link, testing::Outsider_Uid)); }));
    const std::string before = o.in_hand();
    Choose(o.link.string());
    boxes_.clear();
    o.open();
    ASSERT_EQ(boxes_.size(), 1u) << Said();
    EXPECT_EQ(boxes_[0].Text, std::string(o.work) + "\r\n" + o.link.string() + "\r\ncould not be loaded.\r\n\n" +
                                  refused(o.link) + ": to open the file it leads to, choose it by its own name.\r\n\n" +
                                  o.otherwise);
    EXPECT_EQ(o.in_hand(), before);
  }
}

// The navigator's plan and sights in the crew's folder (his, the crew's
// to write, 0660), saved by the crewmate, who may not give a new file the
// navigator's ownership: his save writes the file in place, over a copy
// kept beside it. At every step of that save (each call it makes to the
// system) the navigator's File > Open names no copy: a save still under
// way is not one cut short. Then the plan's save killed at each step in
// turn: the navigator's File > Open names a copy only where the copy
// holds all the file held, and names one wherever the file is neither as
// it was nor as saved; nothing else of the save's is told. The crewmate's
// next File > Open clears what his save left that holds nothing of worth.
TEST_F(Crew_Files, ACopyIsToldOfOnlyWholeAndNeverWhileItsSaveIsStillWriting) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  ASSERT_NO_FATAL_FAILURE(Start_As_Navigator());
  std::vector<std::uint8_t> plan, longer, sights, more_sights;
  ASSERT_NO_FATAL_FAILURE(Work_To_Share(plan, longer, sights, more_sights));
  struct Case {
    const char* what;
    const char* name;
    const std::vector<std::uint8_t>& bytes;
    const std::vector<std::uint8_t>& crewmates;  // what the crewmate saves
    std::function<void()> open;
    bool killed;  // the save killed at each step too (one write in place is as another)
  };
  const Case cases[] = {
      {"the plan", "Shared.Voy", plan, longer, [this] { Plan_Menu("&Open"); }, true},
      {"the sights", "Shared.Sight", sights, more_sights, [this] { Sights_Menu("&Open"); }, false},
  };
  // What the save left beside the file, each name with what it holds.
  const auto left_beside = [&](const std::string& name) {
    std::map<std::string, std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(crew_)) {
      const std::string n = e.path().filename().string();
      if (n != name && n.rfind("." + name + ".", 0) == 0) left[n] = Read_Text(e.path());
    }
    return left;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = crew_ / c.name;
    const std::string before(c.bytes.begin(), c.bytes.end());
    // File > Open by `uid`: what it said.
    const auto open_as = [&](uid_t uid) {
      testing::As_User as(uid, {Crew});
      EXPECT_TRUE(as.Acting());
      Choose(path.string());
      boxes_.clear();
      c.open();
      return Said();
    };
    // The crewmate's save, as he runs it, `between` called at each step.
    const auto crewmates_save = [&](const std::function<bool()>& between) {
      Plant(path, before, Navigator, Crew, 0660);
      return testing::Run_Step_By_Step(
          Crewmate, {Crew}, 022, [&] { return Write_File_Replacing(path.string(), c.crewmates).empty() ? 0 : 1; },
          between);
    };

    std::vector<std::string> told_while_saving;
    ASSERT_NO_FATAL_FAILURE(As_Root([&] {
      const testing::Steps_Taken taken = crewmates_save([&] {
        const std::string said = open_as(Navigator);
        if (said.find("cut short") != std::string::npos) told_while_saving.push_back(said);
        return true;
      });
      ASSERT_EQ(taken.Failed, "");
      EXPECT_EQ(taken.Exit_Code, 0);
      ASSERT_GT(taken.Steps, 10);
    }));
    EXPECT_EQ(told_while_saving, std::vector<std::string>{}) << "told while the save was still writing";

    bool killed = c.killed;
    for (int kill_at = 1; killed; ++kill_at) ASSERT_NO_FATAL_FAILURE(As_Root([&] {
      SCOPED_TRACE("killed at step " + std::to_string(kill_at));
      for (const auto& [n, held] : left_beside(c.name)) fs::remove(crew_ / n);
      int step = 0;
      const testing::Steps_Taken taken = crewmates_save([&] { return ++step < kill_at; });
      ASSERT_EQ(taken.Failed, "");
      killed = taken.Killed;
      if (!killed) return;
      const std::string now = Read_Text(path);
      const bool untouched = now == before, saved = now == std::string(c.crewmates.begin(), c.crewmates.end());
      const std::string said = open_as(Navigator);
      std::size_t named = 0;
      for (const auto& [n, held] : left_beside(c.name)) {
        if (said.find((crew_ / n).string()) == std::string::npos) continue;
        ++named;
        EXPECT_EQ(held, before) << n << " is told of as what the file held";
      }
      if (!untouched && !saved) {
        EXPECT_GT(named, 0u) << "the file is neither as it was nor as saved, and no copy is told of: " << said;
      } else if (named == 0) {
        EXPECT_EQ(said.find("cut short"), std::string::npos) << said;
      }
      open_as(Crewmate);
      for (const auto& [n, held] : left_beside(c.name))
        EXPECT_TRUE(n.size() > 5 && n.substr(n.size() - 5) == ".kept" && held == before)
            << n << " is left after the crewmate's File > Open, holding " << held.size() << " bytes";
    }));
  }
}

// In the crew's folder, where the navigator's default plan lies (his, or
// one the crewmate put in its place, which the start refuses), what the
// crewmate's saves cut short left long ago (of his notes, and of the
// plan) is his: the navigator's start clears away only what his own saves
// left.
TEST_F(Crew_Files, StartUpClearsOnlyWhatTheNavigatorsOwnSavesLeft) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  ASSERT_NO_FATAL_FAILURE(Make_Folders());
  const fs::path plan = crew_ / "Passage.Voy";
  const fs::path his_notes = crew_ / ".crewnotes.txt.abcdef.partial", his_plan = crew_ / ".Passage.Voy.ghijkl.partial",
                 own = crew_ / ".notes.txt.mnopqr.partial";
  for (const uid_t owner : {Navigator, Crewmate}) {
    SCOPED_TRACE(owner == Navigator ? "the navigator's plan" : "the crewmate's plan in its place");
    ASSERT_NO_FATAL_FAILURE(Plant(plan, "a plan", owner, Crew, 0664));
    ASSERT_NO_FATAL_FAILURE(Plant(his_notes, "the crewmate's notes", Crewmate, Crew, 0664));
    ASSERT_NO_FATAL_FAILURE(Plant(his_plan, "the crewmate's plan", Crewmate, Crew, 0664));
    ASSERT_NO_FATAL_FAILURE(Plant(own, "the navigator's notes", Navigator, Crew, 0664));
    for (const fs::path& p : {his_notes, his_plan, own})
      fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(30));
    ASSERT_NO_FATAL_FAILURE(Start_As_Navigator([&] {
      User_Settings.PlanFile = plan.string();
      ASSERT_EQ(Save_User_Dat(), "");
    }));
    EXPECT_EQ(Read_Text(his_notes), "the crewmate's notes");
    EXPECT_EQ(Read_Text(his_plan), "the crewmate's plan");
    EXPECT_FALSE(fs::exists(own));
    End_Saving();
    as_.reset();
  }
}

}  // namespace
}  // namespace mv
