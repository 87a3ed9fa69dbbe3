// The File menu per screen, its voyage-plan commands (with the questions
// that keep a changed plan from being replaced unasked), Help, and the
// Insert Column submenu. Captions are the program's own as designed.
#include "app/tables/menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/tables/services.h"
#include "app/tables/table_layout.h"
#include "app/tables/current_screen.h"
#include "app/tables/tests/fakes.h"
#include "app/settings/user_data.h"

using namespace mv;
using mv::testing::Fake_Host;
using mv::testing::Fake_Screen;

namespace {

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Services();
    Main_Menu = Design_Menu_Bar();
    User_Settings = Default_User_Data(User_Data{});
    Host = &host_;
    Current_Window = &screen_;
    Services().Current_Plan_File = [this] { return plan_file_; };
    Services().Plan_Changed = [this] { return plan_changed_; };
    Services().Load_Voyage_File = [this](const std::string& p) {
      loads_.push_back(p);
      if (!load_ok_) return false;
      plan_file_ = p;
      plan_changed_ = false;
      return true;
    };
    Services().Undo_Start_Afresh = [this] { ++purges_; };
    Services().Save_Voyage_As = [this] {
      ++save_as_;
      return save_as_ok_;
    };
    Services().Save_Voyage_File = [this] {
      ++saves_;
      return true;
    };
    Services().Open_Voyage_Dialog = [this] { return dialog_path_; };
  }
  void TearDown() override {
    Host = nullptr;
    Current_Window = nullptr;
    Current_Kind.clear();
  }
  void On(const char* kind) {
    Current_Kind = kind;
    Build_File_Menu();
  }
  std::vector<std::string> File_Menu() const {
    std::vector<std::string> v;
    for (const Menu_Entry& m : Main_Menu.Top("mFile")->Items)
      if (m.Visible) v.push_back(m.Caption);
    return v;
  }
  const Menu_Entry& File(int i) { return *Main_Menu.Item("mnuFile", i); }

  Fake_Host host_;
  Fake_Screen screen_{"NavPlan"};
  std::string plan_file_ = "Untitled", dialog_path_;
  bool plan_changed_ = false, load_ok_ = true, save_as_ok_ = true;
  std::vector<std::string> loads_;
  int purges_ = 0, save_as_ = 0, saves_ = 0;
};

TEST_F(Menus, FileMenuOfEachScreen) {
  using V = std::vector<std::string>;
  On("Splash");
  EXPECT_EQ(File_Menu(), (V{"&Print", "-", "E&xit"}));
  On("Lunations");
  EXPECT_EQ(File_Menu(), (V{"&Print Data", "Print &Eclipse", "-", "E&xit"}));
  On("Clox");  // not reckoning along the plan: the clock commands are hidden
  EXPECT_EQ(File_Menu(), (V{"&Print", "-", "E&xit"}));
  User_Settings.DRMode = 2;
  On("Clox");
  EXPECT_EQ(File_Menu(), (V{"&Calculate Ship Time", "&Apply to Voyage Plan",
                            "&Take Ship Time from Plan", "-", "&Print", "-", "E&xit"}));
  User_Settings.DRMode = 0;
  On("NavPlan");
  EXPECT_EQ(File_Menu(), (V{"&New", "&Open", "-", "&Remove as Default", "Set as &Default Plan",
                            "-", "&Save", "Save &As", "-", "&Print", "-", "E&xit"}));
  EXPECT_FALSE(File(3).Enabled);
  EXPECT_TRUE(File(4).Enabled);
  for (const char* kind : {"Splash", "AltAz", "Planets", "Lunations"}) {
    On(kind);
    EXPECT_FALSE(Main_Menu.Top("mnuUndo", 0)->Visible) << kind;
  }
}

TEST_F(Menus, DefaultPlanCommandsFollowThePlanAndTheReckoning) {
  // A default named in capitals is not taken for a plan file.
  User_Settings.PlanFile = "/plans/a.VOY";
  On("NavPlan");
  EXPECT_FALSE(File(3).Enabled);

  User_Settings.PlanFile = plan_file_ = "/plans/a.Voy";
  User_Settings.DRMode = 2;
  On("NavPlan");
  EXPECT_EQ(File(3).Caption, "&Remove as Default");
  EXPECT_EQ(File(4).Caption, "Do not D.R.");
  File_Menu_Click(4);
  EXPECT_EQ(User_Settings.DRMode, 0);
  EXPECT_EQ(File(4).Caption, "D.R. by Plan");
  File_Menu_Click(4);
  EXPECT_EQ(User_Settings.DRMode, 2);

  plan_file_ = "/plans/b.Voy";  // another plan is shown
  User_Settings.DRMode = 0;
  On("NavPlan");
  EXPECT_EQ(File(3).Caption, "Restore Default Plan");
  EXPECT_EQ(File(4).Caption, "Replace as the &Default Plan");
  EXPECT_FALSE(File(4).Enabled);
}

TEST_F(Menus, SettingAnUnsavedPlanAsDefaultAsksForAName) {
  On("NavPlan");
  save_as_ok_ = false;
  File_Menu_Click(4);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Save Cancelled");
  EXPECT_EQ(host_.boxes[0].text, "A plan must be saved before it can be set as the default\r\n");
  EXPECT_EQ(User_Settings.PlanFile, "");
  save_as_ok_ = true;
  Services().Save_Voyage_As = [this] {
    plan_file_ = "/plans/new.Voy";
    return true;
  };
  File_Menu_Click(4);
  EXPECT_EQ(User_Settings.PlanFile, "/plans/new.Voy");
}

TEST_F(Menus, RestoringTheDefaultNeverDropsAChangedPlanUnasked) {
  User_Settings.PlanFile = "/plans/a.Voy";
  plan_file_ = "/plans/b";
  plan_changed_ = true;
  On("NavPlan");
  ASSERT_EQ(File(3).Caption, "Restore Default Plan");

  host_.answers = {Msg_Answer::Cancel};
  File_Menu_Click(3);
  EXPECT_TRUE(loads_.empty());
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "Voyage Plan has been changed\r\n\nSave changes?\n");
  EXPECT_EQ(host_.boxes[0].buttons, Msg_Buttons::Yes_No_Cancel);

  // Yes, but the save dialog is cancelled: the changed plan stays.
  host_.answers = {Msg_Answer::Yes};
  save_as_ok_ = false;
  File_Menu_Click(3);
  EXPECT_EQ(save_as_, 1);
  EXPECT_TRUE(loads_.empty());

  // A default that does not load leaves the plan and the undo rings alone.
  host_.answers = {Msg_Answer::No};
  load_ok_ = false;
  File_Menu_Click(3);
  EXPECT_EQ(loads_.size(), 1u);
  EXPECT_EQ(purges_, 0);

  load_ok_ = true;
  host_.answers = {Msg_Answer::No};
  File_Menu_Click(3);
  EXPECT_EQ(plan_file_, "/plans/a.Voy");
  EXPECT_EQ(purges_, 1);
}

TEST_F(Menus, OpeningAPlanAsksFirstAndActsOnlyWhenTheFileLoaded) {
  On("NavPlan");
  User_Settings.DRMode = 2;
  plan_changed_ = true;
  dialog_path_ = "/plans/c.Voy";
  host_.answers = {Msg_Answer::Cancel};
  File_Menu_Click(1);
  EXPECT_TRUE(loads_.empty());

  host_.answers = {Msg_Answer::No};
  load_ok_ = false;
  File_Menu_Click(1);
  EXPECT_EQ(loads_.size(), 1u);
  EXPECT_EQ(User_Settings.DRMode, 2);  // nothing changed: the file did not load
  EXPECT_EQ(purges_, 0);

  load_ok_ = true;
  dialog_path_.clear();  // dialog cancelled
  host_.answers = {Msg_Answer::No};
  File_Menu_Click(1);
  EXPECT_EQ(loads_.size(), 1u);

  dialog_path_ = "/plans/c.Voy";
  host_.answers = {Msg_Answer::No};
  File_Menu_Click(1);
  EXPECT_EQ(plan_file_, "/plans/c.Voy");
  EXPECT_EQ(User_Settings.DRMode, 0);
  EXPECT_EQ(purges_, 1);
}

TEST_F(Menus, PrintAndExitByCaption) {
  On("NavPlan");
  File_Menu_Click(9);
  EXPECT_EQ(screen_.engine.prints, 1);  // printed once, not twice
  On("Lunations");
  File_Menu_Click(1);
  File_Menu_Click(9);
  EXPECT_EQ(screen_.engine.prints, 2);
  EXPECT_EQ(screen_.engine.eclipse_prints, 1);
  File_Menu_Click(11);
  EXPECT_EQ(host_.close_requests, 1);
}

TEST_F(Menus, HelpCommands) {
  Services().Program_Folder = [] { return std::string("/nonexistent/marivane"); };
  Help_Menu_Click(0);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "File Deleted");
  EXPECT_EQ(host_.boxes[0].text, "\r\nThe Help File, Marivane Help.chm has been deleted.\r\n");
  EXPECT_FALSE(Main_Menu.Item("mnuHelp", 0)->Enabled);
  Help_Menu_Click(4);
  EXPECT_EQ(host_.boxes[1].title, "Marivane Version");
  EXPECT_EQ(host_.boxes[1].text, "This is version  1.1.7\r\n");
  Help_Menu_Click(2);
  Help_Menu_Click(3);
  ASSERT_EQ(host_.urls.size(), 2u);
  EXPECT_EQ(host_.urls[0].rfind("Mailto:", 0), 0u);
  EXPECT_NE(host_.urls[0].find("?Subject=Marivane"), std::string::npos);
  Help_Menu_Click(1);  // Beginner's Guide: nothing
  EXPECT_EQ(host_.boxes.size(), 2u);
}

TEST_F(Menus, InsertColumnSubmenuKeepsAtLeastOneEntry) {
  auto insert = [] {
    for (Menu_Entry& m : Main_Menu.Top("mPopUp")->Items)
      if (m.Name == "mInsert") return &m;
    return static_cast<Menu_Entry*>(nullptr);
  };
  Menu_Insert_AddRemove(4);
  EXPECT_EQ(insert()->Items.size(), 4u);
  EXPECT_TRUE(insert()->Enabled);
  EXPECT_EQ(insert()->Items[3].Index, 3);
  Menu_Insert_AddRemove(0);
  EXPECT_EQ(insert()->Items.size(), 1u);
  EXPECT_FALSE(insert()->Enabled);
}

}  // namespace

namespace {

TEST_F(Menus, HelpFileThatExistsIsOpened) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "mv_help_test";
  fs::create_directories(dir);
  { std::ofstream(dir / "Marivane Help.chm") << "help"; }
  Services().Program_Folder = [dir] { return dir.string(); };
  Help_Menu_Click(0);
  ASSERT_EQ(host_.documents.size(), 1u);
  EXPECT_EQ(host_.documents[0], (dir / "Marivane Help.chm").string());
  EXPECT_TRUE(host_.boxes.empty());
  fs::remove_all(dir);
}

TEST_F(Menus, ClocksCommandsByCaption) {
  User_Settings.DRMode = 2;
  Fake_Screen clox("Clox");
  Current_Window = &clox;
  On("Clox");
  int calc = 0, apply = 0, zones = 0;
  Services().Clox_Calculate_Ship_Time = [&] { ++calc; };
  Services().Clox_Apply_To_Voyage_Plan = [&] { ++apply; };
  Services().Reset_Day_Zones = [&] { ++zones; };
  // Taking the zones from the plan saves the clocks' state for Undo first.
  struct Undo_Count final : Table_Undo {
    int saves = 0;
    void Undo_Save_State(bool data_change) override { saves += data_change ? 1 : 100; }
    void Undo_Save_State_Changed(bool) override { saves += 1000; }
  } undo;
  Seam_Binding<Table_Undo> undo_binding(Plan_Undo, undo);
  File_Menu_Click(1);
  File_Menu_Click(2);
  EXPECT_EQ(calc, 1);
  EXPECT_EQ(apply, 1);
  Clox_Window.reset(new Fake_Screen("Clox"));
  File_Menu_Click(3);
  EXPECT_EQ(zones, 1);
  EXPECT_EQ(undo.saves, 1);
  EXPECT_EQ(static_cast<Fake_Screen*>(Clox_Window.get())->calcs, 1);
  Clox_Window.reset();
  Current_Window = &screen_;
}

}  // namespace
