// A program run in a folder of its own, for tests that start the main
// window: the platform's environment points at a fresh temporary folder
// (application data, documents, program), the shell's services are reset
// and connected to the platform, and the folder goes when the test ends,
// as do the zone and the plan's header the test left.
// A test sets what else it needs in env_ between Prepare_Folder and Use_Environment.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/shell/main_window.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/shell/user_settings.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "core/navplan.h"
#include "core/time_zone.h"

namespace mv::testing {

class Program_Fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "marivane_test";
    static char* argv[] = {name, nullptr};
    App::Init(argc, argv);
  }

  // A fresh folder named after `tag` (and the process, so parallel runs
  // keep apart), with the environment's folders inside it.
  void Prepare_Folder(const std::string& tag) {
    root_ = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    // No other windows until a test installs the program's.
    Program_Windows.Bind(&no_windows_);
    Plan_Commands.Bind(&no_plan_);
    env_.App_Data = (root_ / "appdata").string();
    env_.Documents = (root_ / "documents").string();
    env_.App_Dir = (root_ / "app").string();
  }

  // The environment in force and the shell connected to it.
  void Use_Environment() {
    Set_Environment(&env_);
    Use_Platform_Services();
  }

  // Settings from an earlier run, so that no first-use note waits for a
  // button to be pressed.
  void Write_Earlier_Settings() {
    std::filesystem::create_directories(env_.App_Data + "/Keldrow");
    User_Folder = env_.App_Data + "/Keldrow/";
    User_Settings = Default_User_Data(User_Data{});
    Derive_Settings_Values();
    Save_User_Dat();
  }

  // A File menu item of the main window by its caption, clicked as the
  // user clicks it.
  static void Click_File_Menu(Window& main_window, const std::string& caption) {
    Menu_Item* file = main_window.Menu_Bar().Find("    &File    ");
    ASSERT_TRUE(file && file->Sub);
    Menu_Item* item = file->Sub->Find(caption);
    ASSERT_NE(item, nullptr) << caption;
    for (int i = 0; i < file->Sub->Count(); ++i)
      if (&file->Sub->Item(i) == item) {
        ASSERT_TRUE(file->Sub->Click(i)) << caption;
        return;
      }
  }

  void TearDown() override {
    Set_Message_Box_Hook({});
    Set_Environment(nullptr);
    Program_Windows.Bind(nullptr);
    Plan_Commands.Bind(nullptr);
    Plan_Changed = VB_FALSE;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // What a run of the program keeps in the process beyond its folder, as
  // it was before the test and put back after it: the program's zone and
  // the computer's summer-time rules (core/time_zone.h), and the plan's
  // header, whose speeds and time display a new plan keeps. A test that
  // puts the computer in another zone or shows the plan's times in
  // another would otherwise leave them to the next test, whose program
  // would start with the earlier run's settings saved in that zone.
  class Process_State_Kept {
   public:
    Process_State_Kept()
        : bias_(TZ_Bias), start_(DST_Start), end_(DST_End), weekday_(Weekday_Offset), plan_(Current_Plan) {}
    ~Process_State_Kept() {
      TZ_Bias = bias_;
      DST_Start = start_;
      DST_End = end_;
      Weekday_Offset = weekday_;
      Current_Plan = plan_;
    }
    Process_State_Kept(const Process_State_Kept&) = delete;
    Process_State_Kept& operator=(const Process_State_Kept&) = delete;

   private:
    std::int32_t bias_;
    Summer_Time_Rule start_, end_;
    std::int32_t weekday_;
    Plan_Header plan_;
  };
  Process_State_Kept process_state_kept_;

  std::filesystem::path root_;
  Fixed_Environment env_;
  No_Other_Windows no_windows_;
  No_Voyage_Plan no_plan_;
};

}  // namespace mv::testing
