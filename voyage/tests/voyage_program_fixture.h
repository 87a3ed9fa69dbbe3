// The voyage-plan screen inside the program's main window, as the window
// tests drive it: the main window started on an off-screen display, the
// Screen menu's "&Voyage" chosen, plans laid out by the test, and the
// user's clicks and keys sent through the platform's simulated input.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/cell_state.h"
#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/shell/first_use.h"
#include "app/hover/main_hover.h"
#include "app/shell/main_window.h"
#include "app/tables/menus.h"
#include "app/shell/shell.h"
#include "app/tables/table_layout.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/tests/empty_screens.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"
#include "core/time_zone.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "platform/seam.h"
#include "screens/print_job.h"
#include "screens/general_form.h"
#include "screens/tests/test_printer.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"
#include "voyage/voyage_services.h"

namespace fs = std::filesystem;

namespace mv {

constexpr double Rad = 3.14159265358979323846 / 180.0;
// 14 December 2026, 0h UT, as days from J2000.0 (2000 January 1, 12h UT).
constexpr double Dec14_0h = 9843.5;

inline std::vector<std::string> messages;

class Voyage_Program : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_voyage_program");
    env_.Full_CX = Full_Screen_Width();
    Use_Environment();
    Plan_Commands.Bind(&Voyage_Plan_Commands());
    First_Use_Active = false;
    messages.clear();
    // The plan's header outlives a test in this process; a time basis left
    // in ship's time would change how the next test's times are shown.
    Current_Plan = Plan_Header{};
    Set_Message_Box_Hook([](const Message_Box_Request& r) {
      messages.push_back(r.Text);
      return IDNO;
    });
    w_ = std::make_unique<Main_Window>();
    w_->Start();
    // A settings file made afresh turns the first-use notes on; their modal
    // window would wait for a click whenever the main window is activated.
    First_Use_Active = false;
    User_Settings.AutoTZ = VB_FALSE;
    User_Settings.DRMode = 0;
    TZ_Bias = 0;
    Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
    ASSERT_TRUE(screen && screen->Sub);
    ASSERT_TRUE(screen->Sub->Click(Screen_Voyage));
    plan_ = NavPlan_Screen();
    ASSERT_NE(plan_, nullptr);
  }
  void TearDown() override {
    if (w_) w_->End_Without_Asking();
    w_.reset();
    Program_Fixture::TearDown();
  }
  Window& Win() { return w_->Platform_Window(); }
  virtual int Full_Screen_Width() const { return 1920; }

  // Rows at (latitude, longitude) in degrees; departure 08:00 UT on
  // 14 December 2026 at `knots`.
  void Make_Plan(std::vector<std::pair<double, double>> rows, float knots) {
    Way_Points.assign(rows.size(), Way_Point{});
    Way_Point_Texts.assign(rows.size(), Way_Point_Text{});
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Way_Point& w = Way_Points[i];
      w.Lat = rows[i].first * Rad;
      w.Longt = rows[i].second * Rad;
      w.Speed = knots;
      w.WptNo = static_cast<std::int16_t>(i + 1);
      w.Desc = "Mark " + std::to_string(i + 1);
      w.Initialised = VB_TRUE;
    }
    Current_Plan.Name = "Meridian trial";
    Current_Plan.Speed = knots;
    Current_Plan.ETD = Dec14_0h + 8.0 / 24.0;
    Current_Plan.ETDZone = Current_Plan.ETAZone = 0;
    Current_Plan.TimeBasis = 0;
    Refresh_Plan_Display();
    Plan_Changed = VB_FALSE;
    Undo_Init();
  }
  // The plan's Ship Time column (data column 20) shown after Time to go,
  // at display position Ship_Time_Shown_At, wider than its cells need.
  static constexpr int Ship_Time_Shown_At = 9;
  void Show_Ship_Time_Column() {
    std::vector<bool> visible = plan_->MyColmVisible();
    visible[20] = true;
    std::vector<std::int32_t> ptr = {1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 0, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<std::int32_t> widths = plan_->MyColmWidths();
    widths[Ship_Time_Shown_At] = plan_->MyMinWidth()[1][20] + 20;
    plan_->Take_Layout(widths, visible, ptr);
    plan_->Engine().Draw_Headings();
    plan_->CalcDates();
    plan_->Engine().Set_HotSpots();
  }
  // The window point of a cell's middle (display column p, row r).
  POINTAPI Cell_Point(int p, int r) {
    const RECT c = plan_->MyLabelsRect()[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)];
    return POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm,
                    Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2};
  }
  void Click(POINTAPI p, int button = MK_LEFT) {
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, p.X, p.Y, button);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, p.X, p.Y, button);
  }
  void Type(const std::string& keys) {
    for (char c : keys) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
  }
  void Enter() { Win().Simulate_Key(VK_RETURN); }
  // The departure typed into its field part by part: each part clicked,
  // its digits typed (hours and minutes in two), Enter.
  void Type_Departure(int day, int month, int year, int hour, int minute) {
    for (auto [part, value] : {std::pair{0, day}, {1, month}, {2, year}, {4, hour}, {5, minute}}) {
      const RECT r = Main_HotSpot_Rects[static_cast<std::size_t>(part)];
      Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
      ASSERT_TRUE(Is_True(Edit_Active)) << part;
      Type((part >= 4 && value < 10 ? "0" : "") + std::to_string(value));
      Enter();
      if (Is_True(Edit_Active)) Edit_End();
    }
  }
  // File > Print to a PDF file among the artefacts; its path.
  std::string Print_To_Pdf(const std::string& name) {
    const char* artefacts = std::getenv("MARIVANE_ARTEFACTS");
    const std::string dir = artefacts ? artefacts : root_.string();
    fs::create_directories(dir);
    const std::string pdf = dir + "/" + name + ".pdf";
    fs::remove(pdf);
    Print_Pdf_File(pdf);
    return pdf;
  }
  // File > Print to a PDF file among the artefacts: every text drawn, page
  // by page.
  std::vector<std::vector<Drawn_Text>> Printed_Pages_To_Pdf(const std::string& name) {
    std::vector<std::vector<Drawn_Text>> pages;
    test::Test_Printer printer([&pages](const Printer_Settings& p) {
      pages.clear();
      auto doc = std::make_unique<Print_Document>(p);
      doc->Record_Texts(pages);
      return doc;
    });
    EXPECT_TRUE(fs::exists(Print_To_Pdf(name)));
    return pages;
  }
  // File > Print to the PDF printer, the dialog naming the file `pdf`.
  void Print_Pdf_File(const std::string& pdf) {
    Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
    Set_Print_Dialog_Hook([pdf](Print_Dialog_Request& r) {
      r.Printer.Device_Name = Pdf_Printer_Name;
      r.Printer.Output_File = pdf;
      return true;
    });
    Table_Print_Command command;
    Seam_Binding<Table_Printing> printing(Table_Printer, command);
    File_Menu("&Print");
  }
  // A File menu item by its caption, clicked as the user clicks it.
  void File_Menu(const std::string& caption) { Click_File_Menu(Win(), caption); }
  // Screen > Clocks, the Clocks screen as the program makes it and fills it
  // from the plan (until the end of the test).
  void Show_Clocks() {
    general_binding_.emplace(General_Form_Maker, general_screens_);
    clocks_binding_.emplace(Clox_Table_Filler, Ship_Clocks());
    Install_General_Screens();
    Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
    ASSERT_TRUE(screen && screen->Sub);
    ASSERT_TRUE(screen->Sub->Click(Screen_Clocks));
    ASSERT_EQ(Current_Kind, "Clox");
  }
  std::string Cell(int r, int d) { return plan_->MyDataLabels()[static_cast<std::size_t>(r)][static_cast<std::size_t>(d)]; }
  void Grab(const std::string& name) {
    Win().Invalidate();
    Win().Paint_Now();
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
      fs::create_directories(dir);
      EXPECT_TRUE(Win().Grab_Png(std::string(dir) + "/" + name + ".png"));
    }
  }

  // The plan screen as the program makes it; the other screens empty.
  testing::Empty_Screens empty_screens_;
  NavPlan_Screen_Maker plan_screen_;
  Seam_Binding<Screen_Maker> plan_binding_{NavPlan_Form_Maker, plan_screen_};
  Seam_Binding<Table_Undo> undo_binding_{Plan_Undo, Voyage_Undo()};
  // The general screens and the Clocks table, once a test shows the Clocks.
  General_Screen_Maker general_screens_;
  std::optional<Seam_Binding<Screen_Maker>> general_binding_;
  std::optional<Seam_Binding<Clox_Table_Source>> clocks_binding_;
  std::unique_ptr<Main_Window> w_;
  cNavPlan* plan_ = nullptr;
};

}  // namespace mv
