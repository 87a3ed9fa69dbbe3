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
#include "app/user_settings.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "screens/general_form.h"
#include "screens/print_job.h"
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

// File > Print on the Solar Bodies and AltAz screens writes PDF files, kept
// as artefacts to look at: the widest left-aligned texts print whole (the
// width rule itself is pinned in the table printer's tests), and a page in
// black and white is a small one-bit picture.
TEST_F(Program, PrintedTablesKeepTheirWidestTextsWhole) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  const std::string out = dir && *dir ? dir : (root_ / "out").string();
  fs::create_directories(out);
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  std::string pdf;
  Set_Print_Dialog_Hook([&pdf](Print_Dialog_Request& r) {
    r.Printer.Device_Name = Pdf_Printer_Name;
    r.Printer.Output_File = pdf;
    return true;
  });
  std::vector<Message_Box_Request> boxes;
  Set_Message_Box_Hook([&boxes](const Message_Box_Request& r) {
    boxes.push_back(r);
    return IDOK;
  });
  Install_Print_Command();
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  Menu_Item* file = win.Menu_Bar().Find("    &File    ");
  ASSERT_TRUE(screen && screen->Sub && file && file->Sub);
  for (auto [item, name] : {std::pair{Screen_Solar_Bodies, "printed_solar_bodies"},
                            std::pair{Screen_AltAz, "printed_altaz"}}) {
    ASSERT_TRUE(screen->Sub->Click(item));
    pdf = out + "/" + name + ".pdf";
    fs::remove(pdf);
    ASSERT_TRUE(file->Sub->Click(9)) << name;
    EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
    ASSERT_TRUE(fs::exists(pdf)) << name;
    // A printed page stays small: one bit a dot for a table in black.
    EXPECT_LE(fs::file_size(pdf), 1000000u) << name;
  }
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
  ASSERT_TRUE(win.Close());
}

}  // namespace
}  // namespace mv
