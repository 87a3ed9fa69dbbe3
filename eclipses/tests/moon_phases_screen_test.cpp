// The eclipse page on the Moon Phases screen: painted below the table and
// answering clicks through the screen's hooks, as the program binds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/tables/column_helpers.h"
#include "app/drawing/drawing_objects.h"
#include "app/hover/main_hover.h"
#include "app/shell/main_input.h"
#include "app/shell/shell.h"
#include "app/tables/subclass.h"
#include "app/tables/table_kit.h"
#include "app/settings/user_data.h"
#include "core/time_zone.h"
#include "eclipses/eclipse_map.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/eclipse_print.h"
#include "eclipses/eclipse_view.h"
#include "eclipses/lunations.h"
#include "eclipses/tests/eclipse_support.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "screens/general_form.h"
#include "screens/print_job.h"
#include "screens/tests/test_printer.h"

namespace mv {
namespace {

class MoonPhasesScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Full_CX = 1280;
    env.Full_CY = 1000;
    env.Screen_CX = 1280;
    env.Screen_CY = 1024;
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    Create_Drawing_Objects_On(main_dc);
    saved_ = User_Settings;
    User_Settings = Default_User_Data(User_Data{});
    TZ_Bias = 0;
    Now_JD = eclipse_test::UT(2024, 3, 1, 12);
    Active_Flags.fill(VB_FALSE);
    Show_Map = VB_TRUE;
    Eclipse_Panel_Mode = 0;
    surface = std::make_unique<Surface_Window>(Screen_Width, Screen_Height);
    painter = std::make_unique<cMainTable>(surface.get());
    surface->On_Paint = [this](const RECT& r) { painter->SysMsg_Paint(r); };
    Install_General_Screens();
  }
  void TearDown() override {
    Current_Window = nullptr;
    form.reset();
    painter.reset();
    Main_Table_Window = nullptr;
    surface.reset();
    Delete_Eclipse_Bitmaps();
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
    User_Settings = saved_;
    Eclipse_Records.clear();
    Eclipse_Shadows.clear();
    Eclipse_Index = 0;
  }
  void Grab(const std::string& name) {
    surface->Invalidate_All();
    surface->Update_Now();
    const char* dir = std::getenv("MARIVANE_ARTEFACTS");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    surface->Surface().Save_Png(std::string(dir) + "/" + name + ".png");
  }
  // A page rectangle's centre in the window.
  POINTAPI In_Window(const RECT& r) {
    return POINTAPI{(r.Left + r.Right) / 2 - Main_First_Colm,
                    (r.Top + r.Bottom) / 2 + Main_Layout.Data.Area.Bottom - Main_Layout_Value * Main_Top_Row};
  }
  void Click(const RECT& r) {
    const POINTAPI p = In_Window(r);
    painter->Form_MouseDown(1, 0, p.X, p.Y);
    painter->Form_MouseUp(1, 0, p.X, p.Y);
  }
  Fixed_Environment env;
  Dc main_dc;
  User_Data saved_;
  std::unique_ptr<Surface_Window> surface;
  std::unique_ptr<cMainTable> painter;
  std::unique_ptr<cGeneralForm> form;
  Moon_Phases_Eclipses eclipses;
  Seam_Binding<Lunations_Page> eclipse_page{Eclipse_Page, eclipses};
};

TEST_F(MoonPhasesScreen, EclipsePageStandsBelowTheTableAndAnswersClicks) {
  form = std::make_unique<cGeneralForm>("Lunations");
  Current_Window = form.get();
  form->Load();
  // 2024: Mar 25 penumbral lunar, Apr 8 total solar, Sep 18 partial lunar,
  // Oct 2 annular solar (NASA).
  ASSERT_EQ(Eclipse_Records.size(), 4u);
  ASSERT_TRUE(Eclipse_Page_Bitmap.Is_Valid());
  EXPECT_GT(form->Eclipse_Page_Height(), 0);
  EXPECT_GT(form->Eclipse_Panel_Right(), Eclipse_Map_Width);
  Grab("screen_moon_phases");
  // The map's frame is painted in the window below the table.
  const POINTAPI corner = In_Window(RECT{25, 25 + Eclipse_Map_Height / 2, 25, 25 + Eclipse_Map_Height / 2});
  EXPECT_EQ(surface->Surface().Colour_At(corner.X, corner.Y), RGB(0, 0, 0));
  // A press on a button drawn pressed, released elsewhere: the button is
  // painted again from the page.
  const POINTAPI next = In_Window(Eclipse_Button_Rects[1]);
  surface->Update_Now();
  const Bitmap before = surface->Surface().Clone();
  painter->Form_MouseDown(1, 0, next.X, next.Y);
  painter->Form_MouseUp(1, 0, 5, 5);
  surface->Update_Now();
  EXPECT_EQ(Eclipse_Index, 0);
  int changed = 0;
  for (int y = next.Y - 8; y <= next.Y + 8; ++y)
    for (int x = next.X - 7; x <= next.X + 7; ++x) changed += surface->Surface().Colour_At(x, y) != before.Colour_At(x, y);
  EXPECT_EQ(changed, 0);
  // Next eclipse, then the path of the total one.
  Click(Eclipse_Button_Rects[1]);
  EXPECT_EQ(Eclipse_Index, 1);
  EXPECT_TRUE(Is_True(Eclipse_Records[1].Is_Solar));
  Click(Eclipse_Radio_Rects[Panel_Path]);
  EXPECT_EQ(Eclipse_Panel_Mode, Panel_Path);
  Grab("screen_moon_phases_2024_path");
  // The hover help names the panel's arrows and lines, and the total
  // eclipse under the pointer on the map at its greatest (Nazas, Durango).
  Eclipse_Panel_Mode = 4;
  Draw_Eclipse_Panel();
  Seam_Binding<Eclipse_Hover_Source> hover(Eclipse_Hover, Eclipse_Page_Hover_Source());
  auto key_at = [&](POINTAPI p) { return Main_Hover_Key(Gather_Main_Hover_View(), p.X, p.Y); };
  EXPECT_EQ(key_at(In_Window(Eclipse_Button_Rects[0])), "LeftBtn");
  EXPECT_EQ(key_at(In_Window(Eclipse_Button_Rects[1])), "RightBtn");
  EXPECT_EQ(key_at(In_Window(Eclipse_Radio_Rects[Panel_Select_Time])), "Steps");
  EXPECT_EQ(key_at(In_Window(Eclipse_Radio_Rects[Panel_Path])), "Path");
  const std::int32_t mx = 25 + Eclipse_Map_X(-104.14f), my = 25 + Eclipse_Map_Y(25.29f);
  EXPECT_EQ(key_at(In_Window(RECT{mx, my, mx, my})), "Total");
  const std::int32_t nx = 25 + Eclipse_Map_X(78.0f), ny = 25 + Eclipse_Map_Y(20.0f);
  EXPECT_EQ(key_at(In_Window(RECT{nx, ny, nx, ny})), "Night");
  Eclipse_Panel_Mode = Panel_Path;
  Draw_Eclipse_Panel();
  // The printed title names the screen's zone.
  Lunations_Window = std::move(form);
  EXPECT_EQ(Eclipse_Zone_Text(), static_cast<cGeneralForm*>(Lunations_Window.get())->MyDates().MyLMT_Text());
  EXPECT_FALSE(Eclipse_Zone_Text().empty());
  form.reset(static_cast<cGeneralForm*>(Lunations_Window.release()));
  // The plan diagram.
  Click(Show_Map_Button_Rect);
  EXPECT_FALSE(Is_True(Show_Map));
  Grab("screen_moon_phases_2024_plan");
}

// File > Print on the Moon Phases screen: the year's table goes to a PDF
// file (kept as an artefact, its month names and dates printed whole), one
// small page of one-bit pictures.
TEST_F(MoonPhasesScreen, PrintedTableIsALeanPdf) {
  form = std::make_unique<cGeneralForm>("Lunations");
  Current_Window = form.get();
  form->Load();
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  const std::filesystem::path out = dir && *dir ? dir : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(out);
  const std::string pdf = (out / "printed_moon_phases.pdf").string();
  std::filesystem::remove(pdf);
  test::Test_Printer printer;
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Set_Print_Dialog_Hook([&pdf](Print_Dialog_Request& r) {
    r.Printer.Device_Name = Pdf_Printer_Name;
    r.Printer.Output_File = pdf;
    return true;
  });
  std::vector<std::string> boxes;
  Set_Message_Box_Hook([&boxes](const Message_Box_Request& r) {
    boxes.push_back(r.Text);
    return IDOK;
  });
  Print_Table_Screen("Lunations");
  Set_Message_Box_Hook({});
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_LE(std::filesystem::file_size(pdf), 1000000u);
}

}  // namespace
}  // namespace mv
