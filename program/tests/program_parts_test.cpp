// The program as main() puts it together: every service slot the parts
// call each other through is filled once the parts are installed and the
// main window has started, so none is left doing nothing in the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/program_parts.h"
#include "app/shell/main_window.h"
#include "app/tables/services.h"
#include "app/shell/tests/program_fixture.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "screens/general_form.h"
#include "voyage/clocks_screen.h"

namespace mv {
namespace {

class Program_Parts : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_program_parts");
    Use_Environment();
    Write_Earlier_Settings();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  }
};

// The Clocks screen's table is answered by the voyage code once the parts
// are installed.
TEST_F(Program_Parts, TheClocksTableIsBoundAtStartUp) {
  Clox_Table_Filler.Bind(nullptr);
  Install_Program_Parts();
  EXPECT_TRUE(Clox_Table_Filler.Bound());
  EXPECT_EQ(&Clox_Table_Filler(), &Ship_Clocks());
}

TEST_F(Program_Parts, EveryServiceSlotIsFilledAtStartUp) {
  Reset_Services();
  Reset_Options_Hooks();
  // Before the parts are installed the shell's slots are all unfilled,
  // and the check sees them.
  EXPECT_GT(Unfilled_Services().size(), 30U);
  EXPECT_EQ(Unfilled_Options_Hooks(), std::vector<std::string>{"Invalidate_Misc_Rect"});

  Install_Program_Parts();
  Main_Window w;
  Connect_Main_Window(w);
  w.Start();
  App::Do_Events();
  EXPECT_EQ(Unfilled_Services(), std::vector<std::string>{});
  EXPECT_EQ(Unfilled_Options_Hooks(), std::vector<std::string>{});
  w.End_Without_Asking();
}

}  // namespace
}  // namespace mv
