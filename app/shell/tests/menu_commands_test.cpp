// The File and Help commands of the main window: the voyage plan's
// commands with the questions that keep a changed plan from being replaced
// unasked, the default plan and reckoning along it, Print, Exit, Help and
// the Clocks screen's commands.
#include "app/shell/menu_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/voyage_commands.h"
#include "app/tables/current_screen.h"
#include "app/tables/menus.h"
#include "app/tables/table_layout.h"
#include "app/tables/tests/fakes.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"
#include "platform/environment.h"

using namespace mv;
using mv::testing::Fake_Host;
using mv::testing::Fake_Screen;

namespace {

// A voyage plan that keeps what it was asked: loading makes the file the
// plan's own unless told to fail, saving under a new name gives the plan
// that name.
struct Recording_Plan final : Voyage_Commands {
  bool Load_Voyage_File(const std::string& path) override {
    loads.push_back(path);
    if (!load_ok) return false;
    Current_Plan.File = path;
    Plan_Changed = VB_FALSE;
    return true;
  }
  std::string Open_Voyage_Dialog() override { return dialog_path; }
  bool Save_Voyage_File() override {
    ++saves;
    return true;
  }
  bool Save_Voyage_As() override {
    ++save_as;
    if (save_as_ok && !save_as_names.empty()) Current_Plan.File = save_as_names;
    return save_as_ok;
  }
  bool New_Plan_Asking() override { return false; }
  void Undo_Init() override {}
  void Undo_Undo() override {}
  void Undo_Redo() override {}
  void Undo_Start_Afresh() override { ++purges; }
  void Paint_Speed() override {}
  void Clox_Calculate_Ship_Time() override { ++calcs; }
  void Clox_Apply_To_Voyage_Plan() override { ++applies; }
  void Clox_Take_Ship_Time_From_Plan() override { ++takes; }
  bool Ship_Time_Unapplied() override { return unapplied; }
  void Ship_Time_Let_Go() override { Reset_Day_Zones(); }
  void Cell_Edit_Start_Append() override {}
  void Cell_Edit_Start_Replace(int) override {}

  std::string dialog_path, save_as_names;
  bool load_ok = true, save_as_ok = true, unapplied = false;
  std::vector<std::string> loads;
  int purges = 0, save_as = 0, saves = 0, calcs = 0, applies = 0, takes = 0;
};

class Menu_Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_Menu = Design_Menu_Bar();
    User_Settings = Default_User_Data(User_Data{});
    Current_Plan = Plan_Header{};
    Current_Plan.File = "Untitled";
    Plan_Changed = VB_FALSE;
    Way_Points.clear();
    Host = &host_;
    Current_Window = &screen_;
    Set_Environment(&env_);
  }
  void TearDown() override {
    Host = nullptr;
    Current_Window = nullptr;
    Current_Kind.clear();
    Plan_Changed = VB_FALSE;
    Set_Environment(nullptr);
  }
  void On(const char* kind) {
    Current_Kind = kind;
    Build_File_Menu();
  }
  const Menu_Entry& File(int i) { return *Main_Menu.Item("mnuFile", i); }

  Fake_Host host_;
  Fake_Screen screen_{"NavPlan"};
  Fixed_Environment env_;
  Recording_Plan plan_;
  Seam_Binding<Voyage_Commands> plan_binding_{Plan_Commands, plan_};
};

TEST_F(Menu_Commands, DefaultPlanCommandsFollowThePlanAndTheReckoning) {
  // A default named in capitals is not taken for a plan file.
  User_Settings.PlanFile = "/plans/a.VOY";
  On("NavPlan");
  EXPECT_FALSE(File(3).Enabled);

  User_Settings.PlanFile = Current_Plan.File = "/plans/a.Voy";
  User_Settings.DRMode = 2;
  On("NavPlan");
  EXPECT_EQ(File(3).Caption, "&Remove as Default");
  EXPECT_EQ(File(4).Caption, "Do not D.R.");
  File_Menu_Click(4);
  EXPECT_EQ(User_Settings.DRMode, 0);
  EXPECT_EQ(File(4).Caption, "D.R. by Plan");
  File_Menu_Click(4);
  EXPECT_EQ(User_Settings.DRMode, 2);

  Current_Plan.File = "/plans/b.Voy";  // another plan is shown
  User_Settings.DRMode = 0;
  On("NavPlan");
  EXPECT_EQ(File(3).Caption, "Restore Default Plan");
  EXPECT_EQ(File(4).Caption, "Replace as the &Default Plan");
  // Only a plan with a position set may replace the default.
  Way_Points.assign(3, Way_Point{});
  EXPECT_FALSE(File(4).Enabled);
  Way_Points[2].Initialised = VB_TRUE;
  On("NavPlan");
  EXPECT_TRUE(File(4).Enabled);
  Way_Points[2].Initialised = VB_FALSE;
  On("NavPlan");
  EXPECT_FALSE(File(4).Enabled);
}

TEST_F(Menu_Commands, SettingAnUnsavedPlanAsDefaultAsksForAName) {
  On("NavPlan");
  plan_.save_as_ok = false;
  File_Menu_Click(4);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Save Cancelled");
  EXPECT_EQ(host_.boxes[0].text, "A plan must be saved before it can be set as the default\r\n");
  EXPECT_EQ(User_Settings.PlanFile, "");
  plan_.save_as_ok = true;
  plan_.save_as_names = "/plans/new.Voy";
  File_Menu_Click(4);
  EXPECT_EQ(User_Settings.PlanFile, "/plans/new.Voy");
}

TEST_F(Menu_Commands, RestoringTheDefaultNeverDropsAChangedPlanUnasked) {
  User_Settings.PlanFile = "/plans/a.Voy";
  Current_Plan.File = "/plans/b";
  Plan_Changed = VB_TRUE;
  On("NavPlan");
  ASSERT_EQ(File(3).Caption, "Restore Default Plan");

  host_.answers = {Msg_Answer::Cancel};
  File_Menu_Click(3);
  EXPECT_TRUE(plan_.loads.empty());
  ASSERT_EQ(host_.boxes.size(), 1u);
  // The plan has no file of its own ("/plans/b" is no voyage file): Yes
  // asks for one.
  EXPECT_EQ(host_.boxes[0].text,
            "Voyage Plan has been changed. It has no file yet: Yes asks where to save it.\r\n\nSave changes?\n");
  EXPECT_EQ(host_.boxes[0].buttons, Msg_Buttons::Yes_No_Cancel_Default_Cancel);
  // Nothing is exiting: the question says what it is about.
  EXPECT_EQ(host_.boxes[0].title, "Voyage Plan Changed");

  // Yes, but the save dialog is cancelled: the changed plan stays.
  host_.answers = {Msg_Answer::Yes};
  plan_.save_as_ok = false;
  File_Menu_Click(3);
  EXPECT_EQ(plan_.save_as, 1);
  EXPECT_TRUE(plan_.loads.empty());

  // A default that does not load leaves the plan and the undo rings alone.
  host_.answers = {Msg_Answer::No};
  plan_.load_ok = false;
  File_Menu_Click(3);
  EXPECT_EQ(plan_.loads.size(), 1u);
  EXPECT_EQ(plan_.purges, 0);

  plan_.load_ok = true;
  host_.answers = {Msg_Answer::No};
  File_Menu_Click(3);
  EXPECT_EQ(Current_Plan.File, "/plans/a.Voy");
  EXPECT_EQ(plan_.purges, 1);
}

TEST_F(Menu_Commands, OpeningAPlanAsksFirstAndActsOnlyWhenTheFileLoaded) {
  On("NavPlan");
  User_Settings.DRMode = 2;
  Plan_Changed = VB_TRUE;
  plan_.dialog_path = "/plans/c.Voy";
  host_.answers = {Msg_Answer::Cancel};
  File_Menu_Click(1);
  EXPECT_TRUE(plan_.loads.empty());

  host_.answers = {Msg_Answer::No};
  plan_.load_ok = false;
  File_Menu_Click(1);
  EXPECT_EQ(plan_.loads.size(), 1u);
  EXPECT_EQ(User_Settings.DRMode, 2);  // nothing changed: the file did not load
  EXPECT_EQ(plan_.purges, 0);

  plan_.load_ok = true;
  plan_.dialog_path.clear();  // dialog cancelled
  host_.answers = {Msg_Answer::No};
  File_Menu_Click(1);
  EXPECT_EQ(plan_.loads.size(), 1u);

  plan_.dialog_path = "/plans/c.Voy";
  host_.answers = {Msg_Answer::No};
  File_Menu_Click(1);
  EXPECT_EQ(Current_Plan.File, "/plans/c.Voy");
  EXPECT_EQ(User_Settings.DRMode, 0);
  EXPECT_EQ(plan_.purges, 1);
}

TEST_F(Menu_Commands, PrintAndExitByCaption) {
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

TEST_F(Menu_Commands, HelpCommands) {
  env_.App_Dir = "/nonexistent/marivane";
  // Where the help file should be, said as it is: not found there.
  Help_Menu_Click(0);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Help File Not Found");
  EXPECT_EQ(host_.boxes[0].text,
            "\r\nThe help file was not found. It was looked for at\r\n/nonexistent/marivane/Marivane Help.html\r\n");
  EXPECT_TRUE(host_.documents.empty());
  EXPECT_FALSE(Main_Menu.Item("mnuHelp", 0)->Enabled);
  Help_Menu_Click(4);
  EXPECT_EQ(host_.boxes[1].title, "Marivane Version");
  EXPECT_EQ(host_.boxes[1].text, "This is version  1.1.7\r\n");
  // Contact and Check for Updates open the same help file: not found
  // there either.
  Help_Menu_Click(2);
  Help_Menu_Click(3);
  ASSERT_EQ(host_.boxes.size(), 4u);
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(host_.boxes[i].title, "Help File Not Found");
    EXPECT_EQ(host_.boxes[i].text, host_.boxes[0].text);
  }
  EXPECT_TRUE(host_.documents.empty());
  Help_Menu_Click(1);  // Beginner's Guide: nothing
  EXPECT_EQ(host_.boxes.size(), 4u);
}

// The help file beside the program is opened with the desktop's viewer;
// a desktop with none to start says so, and where the file is.
TEST_F(Menu_Commands, HelpFileThatExistsIsOpened) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("mv_help_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "Marivane Help.html") << "<html></html>"; }
  env_.App_Dir = dir.string();
  const std::string help = (dir / "Marivane Help.html").string();
  Help_Menu_Click(0);
  ASSERT_EQ(host_.documents.size(), 1u);
  EXPECT_EQ(host_.documents[0], help);
  EXPECT_TRUE(host_.boxes.empty());

  // Contact at the help's part on reporting a fault, Check for Updates at
  // its section on updating the program.
  Help_Menu_Click(2);
  Help_Menu_Click(3);
  EXPECT_EQ(host_.documents, (std::vector<std::string>{help, help + "#faults", help + "#updates"}));
  EXPECT_TRUE(host_.boxes.empty());

  host_.documents_open = false;
  Help_Menu_Click(0);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Help");
  EXPECT_NE(host_.boxes[0].text.find(help), std::string::npos) << host_.boxes[0].text;
  EXPECT_TRUE(Main_Menu.Item("mnuHelp", 0)->Enabled);
  // The same message for Contact, naming the section it would have opened.
  Help_Menu_Click(2);
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].title, "Help");
  EXPECT_NE(host_.boxes[1].text.find(help), std::string::npos) << host_.boxes[1].text;
  EXPECT_NE(host_.boxes[1].text.find("\"Updates and faults\""), std::string::npos) << host_.boxes[1].text;
  fs::remove_all(dir);
}

TEST_F(Menu_Commands, ClocksCommandsByCaption) {
  User_Settings.DRMode = 2;
  Fake_Screen clox("Clox");
  Current_Window = &clox;
  On("Clox");
  File_Menu_Click(1);
  File_Menu_Click(2);
  File_Menu_Click(3);
  EXPECT_EQ(plan_.calcs, 1);
  EXPECT_EQ(plan_.applies, 1);
  EXPECT_EQ(plan_.takes, 1);
  Current_Window = &screen_;
}

}  // namespace
