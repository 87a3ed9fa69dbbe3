// The program put together as main() does, its main window started on the
// off-screen display over the settings of an earlier run (no first-use
// notes), with the zone set by hand to GMT, for the tests that drive whole
// windows as the navigator does.
#pragma once

#include <memory>

#include "app/shell/first_use.h"
#include "app/shell/main_window.h"
#include "app/shell/tests/program_fixture.h"
#include "app/settings/user_data.h"
#include "core/time_zone.h"
#include "program/program_parts.h"

namespace mv::testing {

class Started_Program : public Program_Fixture {
 protected:
  // After Prepare_Folder and the test's own message-box hook.
  void Start_The_Program() {
    Use_Environment();
    Write_Earlier_Settings();
    First_Use_Active = false;
    Install_Program_Parts();
    w_ = std::make_unique<Main_Window>();
    Connect_Main_Window(*w_);
    w_->Start();
    User_Settings.AutoTZ = VB_FALSE;
    TZ_Bias = 0;
  }
  void End_The_Program() {
    if (w_) w_->End_Without_Asking();
    w_.reset();
  }
  Window& Win() { return w_->Platform_Window(); }

  std::unique_ptr<Main_Window> w_;
};

}  // namespace mv::testing
