// The screens inside the program's main window, started as a new user
// starts it (default settings, the Main screen first), then the Solar
// Bodies and AltAz screens chosen from the Screen menu. Each screen's
// window is saved among the test artefacts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/first_use.h"
#include "app/main_window.h"
#include "app/shell.h"
#include "app/tests/program_fixture.h"
#include "app/column_helpers.h"
#include "app/user_settings.h"
#include "core/positions.h"
#include "core/theories.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "screens/general_form.h"
#include "screens/screen_state.h"
#include "screens/star_sheet.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

class Program : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_screens_program");
    Use_Environment();
    First_Use_Active = false;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    saved_maker_ = Make_General_Form;
    Install_General_Screens();
    Alt_Above_10_Only = VB_FALSE;
  }
  void TearDown() override {
    Alt_Above_10_Only = VB_TRUE;
    Make_General_Form = saved_maker_;
    Program_Fixture::TearDown();
  }
  void Grab(Window& win, const std::string& name) {
    win.Invalidate();
    win.Paint_Now();
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
      fs::create_directories(dir);
      EXPECT_TRUE(win.Grab_Png(std::string(dir) + "/" + name + ".png"));
    }
  }
  std::function<std::unique_ptr<Screen_Content>()> saved_maker_;
};

TEST_F(Program, MainThenSolarBodiesAndAltAzShowTheirTables) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Current_Kind, "Splash");
  auto d = main->MyDataLabels();
  ASSERT_EQ(d.size(), 21u);
  EXPECT_EQ(d[1][1], "Position");
  EXPECT_EQ(d[8][1], "Sunrise");
  EXPECT_FALSE(d[8][5].empty());  // GHA of Aries
  Grab(win, "program_main");

  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  auto* bodies = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(bodies, nullptr);
  EXPECT_EQ(Current_Kind, "Planets");
  EXPECT_EQ(bodies->MyDataLabels().size(), 25u);
  Grab(win, "program_solar_bodies");

  ASSERT_TRUE(screen->Sub->Click(Screen_AltAz));
  auto* altaz = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(altaz, nullptr);
  EXPECT_EQ(Current_Kind, "AltAz");
  EXPECT_EQ(altaz->MyDataLabels().size(), 7u);
  Grab(win, "program_altaz");

  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  EXPECT_EQ(Current_Window, main);
  ASSERT_TRUE(win.Close());
}

// A planet theory that always fails, as a damaged series would.
class Failing_Theory : public planets::cPlanet_Theory {
 public:
  int Position(double, double&, double&, double&) const override { return -3; }
  int LP_Position(double, double&, double&, double&) const override { return -3; }
};

// A theory failing inside a menu command stops that command only: the
// failure is reported in a message box and the program goes on, with its
// settings as they were, and shows the screen once the theory works again.
TEST_F(Program, ATheoryFailingInACommandIsReportedAndTheProgramGoesOn) {
  std::vector<Message_Box_Request> shown;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) {
    shown.push_back(r);
    return IDOK;
  });
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  // Solar Bodies once, then back to Main; the table is to show Mars (as the
  // Options dialog's Body tab sets it) when the screen is chosen again.
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  const auto settings = Encode_User_Dat(User_Settings, TZ_Bias);
  const std::int32_t saved_body = Body_Table_Body;
  Body_Table_Body = Body_Mars;
  Update_Other_Windows("Options");
  Replace_Planet_Theory(Body_Mars, std::make_unique<Failing_Theory>());
  shown.clear();
  EXPECT_NO_THROW(screen->Sub->Click(Screen_Solar_Bodies));
  App::Do_Events();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].Text.find("failed with status -3"), std::string::npos) << shown[0].Text;
  EXPECT_EQ(Encode_User_Dat(User_Settings, TZ_Bias), settings);

  // The user tries again once the theory works.
  Replace_Planet_Theory(Body_Mars, nullptr);
  shown.clear();
  ASSERT_TRUE(screen->Sub->Click(Screen_Solar_Bodies));
  App::Do_Events();
  EXPECT_TRUE(shown.empty());
  auto* bodies = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(bodies, nullptr);
  EXPECT_EQ(Current_Kind, "Planets");
  EXPECT_FALSE(bodies->MyDataLabels().empty());
  Grab(win, "program_after_failed_command");
  Body_Table_Body = saved_body;
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  ASSERT_TRUE(win.Close());
}

}  // namespace
}  // namespace mv
