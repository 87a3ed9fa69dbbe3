// The folders that hold the settings, as the program finds them at each
// start: one another user may write in (open to all, as an earlier build
// left it under umask 000), one that is a link or another user's, is
// neither read nor written. The settings take their defaults, the plan
// they name is not opened, File > Exit writes nothing there, and the start
// says which folder, why, and what to do. A settings file another user put
// in a folder of the navigator's (before he closed it) is not read, and
// not written through. Root plays the navigator here; what another user
// put there is given to another user of the machine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/settings/user_data.h"
#include "app/shell/main_window.h"
#include "app/shell/recovery_copy.h"
#include "app/shell/user_settings.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/tests/as_user.h"
#include "program/tests/plan_of_three.h"
#include "program/tests/started_program.h"
#include "voyage/voyage_files.h"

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

// The second rows' descriptions of the plans kept in recovery copies in
// `folder` or the folders in it.
std::vector<std::string> Plans_Kept_In(const fs::path& folder) {
  std::vector<std::string> kept;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() != Plan_Recovery_Name) continue;
    Recovery_Copy copy;
    Voyage_File_Plan plan;
    std::string reason;
    kept.push_back(Decode_Recovery_Copy(Read_Bytes(it->path()), copy) && Decode_Voyage_File(copy.Bytes, plan, reason) &&
                           plan.Rows.size() > 1
                       ? plan.Rows[1].Desc
                       : "(not a plan's copy)");
  }
  return kept;
}

class Data_Folder : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_data_folder");
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      return IDOK;
    });
    program_folder_ = env_.App_Data;
    user_folder_ = program_folder_ / "Keldrow";
    settings_ = user_folder_ / "User.Dat";
    theirs_ = root_ / "theirs";
  }
  void TearDown() override {
    End_The_Program();
    Program_Fixture::TearDown();
  }
  static std::vector<std::uint8_t> Plan_Bytes(const std::string& description) {
    return testing::Plan_Of_Three(description);
  }
  // Settings of the navigator's naming `plan` as the default, in `at`.
  static void Write_Settings(const fs::path& at, const fs::path& plan) {
    User_Data settings = Default_User_Data(User_Data{});
    settings.PlanFile = plan.string();
    Write_Bytes(at, Encode_User_Dat(settings, 0));
  }
  std::string Said() const {
    std::string all;
    for (const Message_Box_Request& b : boxes_) all += b.Title + ": " + b.Text + "\n----\n";
    return all;
  }

  fs::path program_folder_, user_folder_, settings_, theirs_;
  std::vector<Message_Box_Request> boxes_;
};

TEST_F(Data_Folder, OneNotTheUsersAloneIsNeitherReadNorWrittenAndTheStartSaysWhatToDo) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const fs::path plan = root_ / "private" / "Passage.Voy";
  const std::vector<std::uint8_t> navigators = Plan_Bytes("Ushant"), their_plan = Plan_Bytes("Planted");
  auto not_used = [](const fs::path& folder, const std::string& why, const std::string& to_do) {
    return "The folder\r\n" + folder.string() + "\r\nis not used for the settings: " + why +
           ".\r\nNothing in it is read or written: the settings are set to their defaults and are not saved when "
           "the program ends, and no unsaved changes are offered from it or kept in it.\r\n\r\n" +
           to_do;
  };
  auto chmod = [](const fs::path& folder) { return "To use it, make it yours alone:\r\nchmod 700 " + folder.string(); };
  const std::string replace_link = "To use it, put a folder of your own in place of the link:\r\nrm " +
                                   user_folder_.string() + "; mkdir -m 700 " + user_folder_.string();
  const testing::Named_User named = testing::A_Named_User();
  MV_NEEDS(named.Uid != 0, testing::Named_User_Needed);
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string told;  // "" when nothing is said and the settings are read
  };
  const Case cases[] = {
      {"the data folder open to all, the settings file another user's link to the navigator's plan",
       [&] {
         fs::permissions(user_folder_, fs::perms::all);
         EXPECT_TRUE(testing::Link_As(plan, settings_, testing::Other_User_Uid));
       },
       not_used(user_folder_ / "", "other users may write in it (mode 0777)", chmod(user_folder_))},
      {"the data folder open to all, another user's settings naming their plan",
       [&] {
         Write_Bytes(theirs_ / "Theirs.Voy", their_plan);
         Write_Settings(settings_, theirs_ / "Theirs.Voy");
         fs::permissions(user_folder_, fs::perms::all);
         EXPECT_TRUE(testing::Give_All_To(theirs_, testing::Other_User_Uid));
         EXPECT_TRUE(testing::Give_All_To(settings_, testing::Other_User_Uid));
       },
       not_used(user_folder_ / "", "other users may write in it (mode 0777)", chmod(user_folder_))},
      {"the data folder open to its group",
       [&] {
         fs::permissions(user_folder_, fs::perms::owner_all | fs::perms::group_all);
         EXPECT_TRUE(testing::Link_As(plan, settings_, testing::Other_User_Uid));
       },
       not_used(user_folder_ / "", "other users may write in it (mode 0770)", chmod(user_folder_))},
      {"the program's folder above it open to all, the data folder another user's link",
       [&] {
         fs::permissions(program_folder_, fs::perms::all);
         fs::create_directories(theirs_);
         EXPECT_TRUE(testing::Link_As(plan, theirs_ / "User.Dat", testing::Other_User_Uid));
         EXPECT_TRUE(testing::Give_All_To(theirs_, testing::Other_User_Uid));
         fs::remove_all(user_folder_);
         EXPECT_TRUE(testing::Link_As(theirs_, user_folder_, testing::Other_User_Uid));
       },
       not_used(program_folder_, "other users may write in it (mode 0777)", chmod(program_folder_))},
      {"the data folder another user's link to a folder of theirs",
       [&] {
         fs::create_directories(theirs_);
         EXPECT_TRUE(testing::Link_As(plan, theirs_ / "User.Dat", testing::Other_User_Uid));
         EXPECT_TRUE(testing::Give_All_To(theirs_, testing::Other_User_Uid));
         fs::remove_all(user_folder_);
         EXPECT_TRUE(testing::Link_As(theirs_, user_folder_, testing::Other_User_Uid));
       },
       not_used(user_folder_ / "", "it is another user's link (uid 61402)", replace_link)},
      {"the data folder the navigator's own link to another user's folder",
       [&] {
         fs::create_directories(theirs_);
         EXPECT_TRUE(testing::Link_As(plan, theirs_ / "User.Dat", testing::Other_User_Uid));
         EXPECT_TRUE(testing::Give_All_To(theirs_, testing::Other_User_Uid));
         fs::remove_all(user_folder_);
         fs::create_directory_symlink(theirs_, user_folder_);
       },
       not_used(user_folder_ / "", "it leads to " + theirs_.string() + ", which belongs to another user (uid 61402)",
                replace_link)},
      {"the data folder put there by a user the system names",
       [&] {
         EXPECT_TRUE(testing::Link_As(plan, settings_, named.Uid));
         EXPECT_TRUE(testing::Give_All_To(user_folder_, named.Uid));
       },
       not_used(user_folder_ / "", "it belongs to another user (" + named.Name + ")",
                "To use it, remove it: move it aside (it is another user's) and put a folder of your own in its "
                "place:\r\nmv " +
                    user_folder_.string() + " " + user_folder_.string() + "." + named.Name + "; mkdir -m 700 " +
                    user_folder_.string())},
      {"the data folder closed again, another user's link to the navigator's plan left in it",
       [&] { EXPECT_TRUE(testing::Link_As(plan, settings_, testing::Other_User_Uid)); },
       "The settings file\r\n" + settings_.string() +
           "\r\nis not read: it belongs to another user (uid 61402). All settings have been set to their "
           "defaults.\r\nIt is kept as it is: the settings are not saved in its place when the program "
           "ends.\r\n\r\nTo keep your settings there, remove it:\r\nrm " +
           settings_.string()},
      {"the data folder others may read, the navigator's own settings", [&] {
         fs::permissions(user_folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(theirs_);
    Write_Bytes(plan, navigators);
    fs::permissions(plan.parent_path(), fs::perms::owner_all);
    boxes_.clear();
    std::string settings_before;
    std::vector<std::uint8_t> settings_bytes;
    Start_The_Program([&] {
      Write_Settings(settings_, plan);
      c.plant();
      settings_before = testing::Owner_And_Kind(settings_);
      settings_bytes = Read_Bytes(settings_);
    });
    App::Do_Events();
    // With the data folder not used, and no other folder for copies here,
    // work not saved could be kept nowhere: said while it may be saved.
    const bool folder_refused = c.told.rfind("The folder", 0) == 0;
    if (c.told.empty()) {
      EXPECT_TRUE(boxes_.empty()) << Said();
      EXPECT_EQ(Way_Points.size() > 1 ? Way_Points[1].Desc : "", "Ushant") << "the navigator's plan was not opened";
    } else {
      EXPECT_EQ(boxes_.size(), folder_refused ? 2u : 1u) << Said();
      EXPECT_EQ(boxes_.empty() ? "" : boxes_[0].Title, Settings_Message_Title);
      EXPECT_EQ(boxes_.empty() ? "" : boxes_[0].Text, c.told);
      if (folder_refused && boxes_.size() > 1) {
        EXPECT_EQ(boxes_[1].Text.rfind("None of these folders may keep unsaved changes now:\r\n" +
                                           (user_folder_ / "Recovery" / "").string() + "\r\n",
                                       0),
                  0u)
            << boxes_[1].Text;
      }
      // Neither the navigator's plan, named through what another put
      // there, nor theirs.
      EXPECT_NE(Current_Plan.File, plan.string());
      EXPECT_NE(Current_Plan.File, (theirs_ / "Theirs.Voy").string());
      EXPECT_NE(Way_Points.size() > 1 ? Way_Points[1].Desc : "", "Planted");
    }
    Click_File_Menu(Win(), "E&xit");
    EXPECT_TRUE(w_->Closed());
    EXPECT_LE(boxes_.size(), c.told.empty() ? 0u : folder_refused ? 2u : 1u) << "File > Exit said more: " << Said();
    EXPECT_EQ(Read_Bytes(plan), navigators) << "the settings were written into the navigator's plan";
    if (!c.told.empty()) {
      EXPECT_EQ(testing::Owner_And_Kind(settings_), settings_before);
      EXPECT_EQ(Read_Bytes(settings_), settings_bytes);
    }
    End_The_Program();
    fs::remove_all(user_folder_);
    fs::remove_all(program_folder_);
  }
}

// The program's data moved to another disk, a link of the navigator's
// own left in their place (~/.local/share/Marivane leading there), the
// folder there his alone: the start reads the settings through it without
// a word, opens the plan they name, and File > Exit writes them back
// there, the link as it was. So too with the link one level down, in
// place of the folder that holds the settings.
TEST_F(Data_Folder, TheUsersOwnLinkToAFolderOfHisAloneIsUsedAsTheSystemFollowsIt) {
  const fs::path plan = root_ / "private" / "Passage.Voy";
  const fs::path disk = root_ / "disk";
  const std::vector<std::uint8_t> navigators = Plan_Bytes("Ushant");
  for (const fs::path& moved : {program_folder_, user_folder_}) {
    SCOPED_TRACE(moved);
    fs::remove_all(program_folder_);
    fs::remove_all(disk);
    Write_Bytes(plan, navigators);
    fs::permissions(plan.parent_path(), fs::perms::owner_all);
    boxes_.clear();
    Start_The_Program([&] {
      // What an earlier run left, moved to the other disk.
      Write_Settings(settings_, plan);
      fs::create_directories(disk);
      fs::rename(moved, disk / "Moved");
      fs::create_directory_symlink(disk / "Moved", moved);
      fs::permissions(disk / "Moved", fs::perms::owner_all);
    });
    App::Do_Events();
    EXPECT_TRUE(boxes_.empty()) << Said();
    EXPECT_EQ(Way_Points.size() > 1 ? Way_Points[1].Desc : "", "Ushant") << "the navigator's plan was not opened";
    User_Settings.HtEye = 3.5F;
    Click_File_Menu(Win(), "E&xit");
    EXPECT_TRUE(w_->Closed());
    EXPECT_TRUE(boxes_.empty()) << Said();
    End_The_Program();
    EXPECT_TRUE(fs::is_symlink(moved));
    User_Data defaults = Default_User_Data(User_Data{});
    const User_Dat_Decoded kept = Decode_User_Dat(Read_Bytes(settings_), defaults, 0);
    EXPECT_FLOAT_EQ(kept.data.HtEye, 3.5F);
    EXPECT_EQ(kept.data.PlanFile, plan.string());
  }
}

// The default plan the settings name cannot be read at the start (a save
// of it was cut short, and a copy of what it held lies beside it): the
// start says so, where the copy is, and that a new plan is begun in its
// place, since there is no plan yet to be unchanged.
TEST_F(Data_Folder, ADefaultPlanThatCannotBeLoadedAtTheStartSaysANewPlanIsBegun) {
  const fs::path plan = root_ / "private" / "Passage.Voy";
  std::vector<std::uint8_t> cut = Plan_Bytes("Ushant");
  cut.resize(cut.size() / 2);
  Write_Bytes(plan, cut);
  const fs::path copy = plan.parent_path() / ".Passage.Voy.aB3dE9.kept";
  Write_Bytes(copy, Plan_Bytes("Ushant"));
  Start_The_Program([&] { Write_Settings(settings_, plan); });
  App::Do_Events();
  ASSERT_EQ(boxes_.size(), 1u) << Said();
  EXPECT_EQ(boxes_[0].Title, Voyage_Read_Title);
  const std::string& said = boxes_[0].Text;
  EXPECT_EQ(said.rfind("The voyage plan\r\n" + plan.string() + "\r\ncould not be loaded.\r\n\n", 0), 0u) << said;
  EXPECT_NE(said.find(copy.string() + "\r\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("The current plan is unchanged."), std::string::npos) << said;
  const std::string begun = "\r\n\nA new plan is begun in its place.";
  EXPECT_EQ(said.substr(said.size() - std::min(said.size(), begun.size())), begun) << said;
  EXPECT_NE(Current_Plan.File, plan.string());
  EXPECT_EQ(User_Settings.PlanFile, plan.string());
}

// Another user's link in place of the folder that holds the program's
// folder (as ~/.local/share), leading to a folder of the navigator's own
// where his settings lie: the start says the program's folder is not
// used, naming that link and whose it is, and what to do; File > Exit
// writes nothing through it. Started again, the plan changed and the
// program ended by a termination signal, the plan's copy is kept in the
// cache folder, and nothing is made beyond the link, neither a copy nor a
// folder for copies (before, the recovery folder was made there, in the
// folder the start said was not used).
TEST_F(Data_Folder, AnotherUsersLinkOnTheWayToTheSettingsIsNamedWithWhoseItIs) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const fs::path share = root_ / "share", moved = root_ / "moved", cache = root_ / "cache" / "Marivane";
  env_.App_Data = (share / "Marivane").string();
  env_.Cache = cache.string();
  const fs::path settings = moved / "Marivane" / "Keldrow" / "User.Dat";
  const fs::path plan = root_ / "private" / "Passage.Voy";
  Write_Bytes(plan, Plan_Bytes("Ushant"));
  std::vector<std::uint8_t> settings_bytes;
  Start_The_Program([&] {
    Write_Settings(share / "Marivane" / "Keldrow" / "User.Dat", plan);
    for (const fs::path& f : {share, share / "Marivane", share / "Marivane" / "Keldrow"})
      fs::permissions(f, fs::perms::owner_all);
    fs::rename(share, moved);
    EXPECT_TRUE(testing::Link_As(moved, share, testing::Other_User_Uid));
    settings_bytes = Read_Bytes(settings);
  });
  App::Do_Events();
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].Title, Settings_Message_Title);
  EXPECT_EQ(boxes_[0].Text, "The folder\r\n" + (share / "Marivane").string() +
                                "\r\nis not used for the settings: it goes through " + share.string() +
                                ", another user's link (uid 61402).\r\nNothing in it is read or written: the "
                                "settings are set to their defaults and are not saved when the program ends, and no "
                                "unsaved changes are offered from it or kept in it.\r\n\r\nTo use it, put a folder "
                                "of your own in place of the link:\r\nrm " +
                                share.string() + "; mkdir -m 700 " + share.string());
  EXPECT_NE(Current_Plan.File, plan.string());
  Click_File_Menu(Win(), "E&xit");
  EXPECT_TRUE(w_->Closed());
  EXPECT_EQ(Read_Bytes(settings), settings_bytes);
  End_The_Program();

  boxes_.clear();
  Start_The_Program();
  App::Do_Events();
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].Title, Settings_Message_Title);
  settings_bytes = Read_Bytes(settings);
  Screen(Screen_Voyage);
  Click_Plan_Cell(1, 1);
  for (const char k : std::string("Ushant TSS")) Win().Simulate_Key(0, 0, static_cast<unsigned char>(k));
  Win().Simulate_Key(VK_RETURN);
  ASSERT_TRUE(Is_True(Plan_Changed));
  ::raise(SIGTERM);
  App::Run();
  End_The_Program();
  EXPECT_EQ(Plans_Kept_In(cache), std::vector<std::string>{"Ushant TSS"});
  EXPECT_EQ(Plans_Kept_In(moved), std::vector<std::string>{}) << "kept beyond the link";
  EXPECT_FALSE(fs::exists(moved / "Marivane" / "Keldrow" / "Recovery"));
  EXPECT_EQ(Read_Bytes(settings), settings_bytes);
}

// Started with HOME not set, as the navigator's own session may start it
// (a service, a cron job, "env -i"): the desktop takes the root folder for
// the home, and the data folder with it (here, a folder of the test's in
// its place). The start said only that the settings file
// "//.local/share/Marivane/Keldrow/User.Dat" could not be written, an
// ordinary user having no right to write there, and never why. It says
// that HOME is not set, and where the program looked.
TEST_F(Data_Folder, AStartWithHomeNotSetSaysSoAndWhereItLooked) {
  env_.No_Home = true;
  Start_The_Program();
  App::Do_Events();
  ASSERT_EQ(boxes_.size(), 1u) << Said();
  EXPECT_EQ(boxes_[0].Title, Settings_Message_Title);
  EXPECT_EQ(boxes_[0].Text, "HOME is not set, so Marivane looked for its folder under the root folder:\r\n" +
                                user_folder_.string() +
                                "/\r\nTo have your settings and unsaved changes kept in your home folder, set HOME "
                                "to it and start Marivane again.\r\n");
  End_The_Program();
  // With HOME set, nothing of it.
  boxes_.clear();
  env_.No_Home = false;
  Start_The_Program();
  App::Do_Events();
  EXPECT_TRUE(boxes_.empty()) << Said();
}

}  // namespace
}  // namespace mv
