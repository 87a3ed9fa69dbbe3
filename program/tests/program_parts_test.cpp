// The program as main() puts it together: every service slot the parts
// call each other through is filled, and every seam bound, once the parts
// are installed and the main window has started, so none is left doing
// nothing in the program.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "program/program_parts.h"
#include "app/shell/main_window.h"
#include "app/shell/other_windows.h"
#include "app/shell/voyage_commands.h"
#include "app/tables/column_helpers.h"
#include "app/tables/services.h"
#include "app/tables/table_layout.h"
#include "app/shell/tests/program_fixture.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "screens/altitude_captions.h"
#include "platform/application.h"
#include "screens/general_form.h"
#include "screens/print_job.h"
#include "platform/seam.h"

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

TEST_F(Program_Parts, EveryServiceSlotIsFilledAtStartUp) {
  Reset_Services();
  Altitude_Caption_Windows.Bind(nullptr);
  Main_Screen_Hover.Bind(nullptr);
  Plan_Hover.Bind(nullptr);
  Eclipse_Hover.Bind(nullptr);
  Sights_DR.Bind(nullptr);
  Chart_Options_Tool_Tips.Bind(nullptr);
  Clox_Table_Filler.Bind(nullptr);
  Program_Windows.Bind(nullptr);
  Plan_Commands.Bind(nullptr);
  // Before the parts are installed the shell's slots are all unfilled,
  // and the check sees them.
  EXPECT_FALSE(Unfilled_Services().empty());
  EXPECT_FALSE(Unbound_Seams().empty());

  Install_Program_Parts();
  Main_Window w;
  Connect_Main_Window(w);
  w.Start();
  App::Do_Events();
  EXPECT_EQ(Unfilled_Services(), std::vector<std::string>{});
  EXPECT_EQ(Unbound_Seams(), std::vector<std::string>{});
  // The main window answers the layout engine's editor and scroll bars
  // while it is open.
  EXPECT_TRUE(Table_Editor.Bound());
  EXPECT_TRUE(Main_Scroll_Bars.Bound());
  w.End_Without_Asking();
}

}  // namespace
}  // namespace mv
