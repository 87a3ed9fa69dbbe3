// The almanac inside the program: the main window's Screen > Almanac item
// opens it, and the program's shut-down unloads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "almanac/almanac_window.h"
#include "almanac/tests/almanac_fixture.h"
#include "app/shell/first_use.h"
#include "app/shell/first_use_form.h"
#include "app/shell/main_window.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/shell/shell.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "screens/general_form.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

// The other windows as the program has them, the almanac alone.
struct Almanac_Only : testing::No_Other_Windows {
  Window* main_window = nullptr;
  void Open_Window(int index) override {
    if (index == Screen_Almanac) Open_Almanac_Over(main_window);
  }
  void Unload_All_Forms() override { Unload_Almanac_Window(); }
};

TEST(Almanac_Program, Screen_Menu_Opens_The_Almanac_And_Exit_Closes_It) {
  Release_Almanac_Window();
  const fs::path root = fs::temp_directory_path() / ("mv_almanac_program_" + std::to_string(::getpid()));
  fs::remove_all(root);
  Fixed_Environment env;
  env.App_Data = (root / "appdata").string();
  env.Documents = (root / "documents").string();
  env.App_Dir = (root / "app").string();
  Set_Environment(&env);
  Use_Platform_Services();
  First_Use_Active = false;
  Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  Install_General_Screens();
  General_Screen_Maker general_screens;
  Seam_Binding<Screen_Maker> general_binding(General_Form_Maker, general_screens);
  {
    Main_Window w;
    Almanac_Only windows;
    windows.main_window = &w.Platform_Window();
    Seam_Binding<Other_Windows> windows_binding(Program_Windows, windows);
    testing::No_Voyage_Plan plan;
    Seam_Binding<Voyage_Commands> plan_binding(Plan_Commands, plan);
    w.Start();
    // The almanac's first-use note shows once, when the window is first
    // activated.
    First_Use_Flags.Almanac = true;
    std::string note;
    frmAbout::Modal_Hook = [&](frmAbout& n) { note = n.Platform_Window().Caption(); };
    Menu_Item* screen = w.Platform_Window().Menu_Bar().Find("    &Screen    ");
    ASSERT_TRUE(screen && screen->Sub);
    ASSERT_TRUE(screen->Sub->Click(Screen_Almanac));
    fAlmanac* a = Almanac_Window();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Loaded());
    EXPECT_TRUE(a->Platform_Window().Is_Visible());
    App::Do_Events();
    EXPECT_EQ(note, First_Use_Caption);
    EXPECT_FALSE(First_Use_Flags.Almanac);
    frmAbout::Modal_Hook = nullptr;
    // Once the note is dismissed the almanac is the window in front, not
    // the main window that owned the note.
    App::Do_Events();
    EXPECT_TRUE(a->Platform_Window().Is_Active());
    EXPECT_FALSE(w.Platform_Window().Is_Active());
    // The page begins at 0h of the program's "now".
    EXPECT_LE(a->MyJD(), Now_JD);
    EXPECT_GT(a->MyJD(), Now_JD - 1);
    a->Platform_Window().Paint_Now();
    a->Platform_Window().Grab_Png(test::Almanac_Artefacts() + "/program_almanac.png");
    // Its Exit button closes it and brings the main window back.
    w.Platform_Window().Hide();
    const RECT exit = a->Exit_Button();
    const int ex = (exit.Left + exit.Right) / 2, ey = (exit.Top + exit.Bottom) / 2;
    a->Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Down, ex, ey);
    a->Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Up, ex, ey);
    EXPECT_FALSE(a->Loaded());
    EXPECT_TRUE(w.Platform_Window().Is_Visible());
    EXPECT_TRUE(w.Platform_Window().Close());
    EXPECT_FALSE(a->Loaded());
  }
  Release_Almanac_Window();
  Set_Message_Box_Hook({});
  Set_Environment(nullptr);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace mv
