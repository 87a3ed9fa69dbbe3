// The main window on the platform, without a display: start-up builds the
// menu bar and shows the start screen, the platform's input reaches the
// shell as the classic messages, and closing asks about unsaved work.
// A picture of the window is saved for inspection.
#include "app/shell/main_window.h"
#include "app/shell/editor_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/tables/cell_state.h"
#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/first_use.h"
#include "app/shell/first_use_form.h"
#include "app/tables/menus.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/tests/empty_screens.h"
#include "app/settings/user_data.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/text_fit.h"

namespace fs = std::filesystem;
using namespace mv;

namespace {

class Main_Window_Test : public mv::testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_window");
    // 2005-07-03 15:35:20 UT is day 2010.14953703704 after J2000.0.
    env_.Now = SYSTEMTIME{2005, 7, 1, 3, 15, 35, 20, 0};
    Use_Environment();
    User_Settings = User_Data{};
    First_Use_Active = false;
    First_Use_Flags = {};
    Write_Earlier_Settings();
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      return answer_;
    });
  }
  std::string Dat() const { return env_.App_Data + "/Keldrow/User.Dat"; }
  mv::testing::Empty_Screens screens_;

  bool plan_changed_ = false;
  int answer_ = IDOK;
  std::vector<Message_Box_Request> boxes_;
};

TEST_F(Main_Window_Test, StartsShowsMenusAndStartScreenAndClosesAskingFirst) {
  Main_Window w;
  w.Start();
  EXPECT_NEAR(Now_JD, 2010.14953703704, 1e-9);
  EXPECT_EQ(Current_Kind, "Splash");
  EXPECT_TRUE(GDI_Objects_Created());
  EXPECT_GT(Digit_Width, 0);  // measured on the window's own font
  Window& win = w.Platform_Window();
  EXPECT_TRUE(win.Is_Visible());

  Menu& bar = win.Menu_Bar();
  std::vector<std::string> top;
  for (int i = 0; i < bar.Count(); ++i)
    if (bar.Item(i).Visible) top.push_back(bar.Item(i).Caption);
  EXPECT_EQ(top, (std::vector<std::string>{"    &File    ", "    &Options    ", "    &Screen    ",
                                           "    Reset &Time    ", "    &Help    "}));

  // The Screen menu switches screens through the platform's menu.
  Menu_Item* screen = bar.Find("    &Screen    ");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->Sub);
  EXPECT_EQ(screen->Sub->Item(3).Caption, "Moon &Phases");
  EXPECT_TRUE(screen->Sub->Click(0));
  EXPECT_EQ(Current_Kind, "AltAz");
  EXPECT_TRUE(bar.Find("    &Find Star    ")->Visible);
  EXPECT_TRUE(screen->Sub->Click(2));
  EXPECT_EQ(Current_Kind, "Splash");

  win.Paint_Now();
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
    fs::create_directories(dir);
    EXPECT_TRUE(win.Grab_Png(std::string(dir) + "/main_window.png"));
  }

  // Close with a changed plan: Cancel keeps the program open.
  Plan_Changed = VB_TRUE;
  answer_ = IDCANCEL;
  EXPECT_FALSE(win.Close());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Title, "Exiting");
  EXPECT_EQ(boxes_[0].Text, "Voyage Plan has been changed\r\n\nAbandon changes?\n");
  EXPECT_FALSE(w.Closed());
  EXPECT_TRUE(win.Is_Visible());
  fs::remove(Dat());

  answer_ = IDOK;
  EXPECT_TRUE(win.Close());
  EXPECT_EQ(fs::file_size(Dat()), 78u);
  EXPECT_FALSE(GDI_Objects_Created());
}

TEST_F(Main_Window_Test, PlatformInputArrivesAsTheClassicMessages) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Main_VScroll.Total = 60;
  Main_VScroll.PerPage = 20;
  Main_VScroll.Value = 0;
  Main_Top_Row = 0;
  w.Form().SysMsg()->Set_VScroll_Info();
  EXPECT_TRUE(win.Scroll_Bar_Visible(SB_VERT));

  win.Simulate_Wheel(30, 40, -120);  // a notch toward the user: one row
  EXPECT_EQ(Main_Top_Row, 1);
  win.Simulate_Wheel(30, 40, -60);   // half a notch: nothing
  EXPECT_EQ(Main_Top_Row, 1);
  win.Simulate_Scroll(SB_VERT, SB_PAGEDOWN);
  EXPECT_EQ(Main_Top_Row, 21);
  win.Simulate_Scroll(SB_VERT, SB_THUMBTRACK, 35);
  EXPECT_EQ(Main_Top_Row, 35);
  EXPECT_EQ(win.Get_Scroll_Pos(SB_VERT), 35);

  // Total = Page hides the bar; one more shows it.
  Main_VScroll.Total = 20;
  w.Form().SysMsg()->Set_VScroll_Info();
  EXPECT_FALSE(win.Scroll_Bar_Visible(SB_VERT));
  Main_VScroll.Total = 21;
  w.Form().SysMsg()->Set_VScroll_Info();
  EXPECT_TRUE(win.Scroll_Bar_Visible(SB_VERT));
  ASSERT_TRUE(win.Close());
}

TEST(J2000, DaysFromCalendarDates) {
  // J2000.0 is 2000-01-01 12:00 UT; the fix time of the default settings,
  // 2005-07-03 15:35:20 UT, is day 2010.14953703704; 1970-01-01 is JD
  // 2440587.5, that is day -10957.5.
  EXPECT_DOUBLE_EQ(J2000_Of_UTC({2000, 1, 7, 1, 12, 0, 0, 0}), 0.0);
  EXPECT_NEAR(J2000_Of_UTC({2005, 7, 1, 3, 15, 35, 20, 0}), 2010.14953703704, 1e-9);
  EXPECT_DOUBLE_EQ(J2000_Of_UTC({1970, 1, 5, 1, 0, 0, 0, 0}), -10957.5);
  EXPECT_DOUBLE_EQ(J2000_Of_UTC({2000, 3, 4, 1, 12, 0, 0, 0}), 60.0);  // 2000 is a leap year
}

}  // namespace

namespace {

TEST_F(Main_Window_Test, FirstRunShowsTheMainNoteWhenTheWindowIsActivated) {
  fs::remove(Dat());
  std::string caption;
  frmAbout::Modal_Hook = [&](frmAbout& note) {
    caption = note.Platform_Window().Caption();
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
      fs::create_directories(dir);
      note.Platform_Window().Grab_Png(std::string(dir) + "/first_use_note.png");
    }
  };
  Main_Window w;
  w.Start();
  App::Do_Events();
  frmAbout::Modal_Hook = nullptr;
  EXPECT_EQ(caption, "  Non-Recurring Message");
  EXPECT_TRUE(First_Use_Active);
  EXPECT_FALSE(First_Use_Flags.Splash);  // shown (and taken down: no display)
  EXPECT_TRUE(First_Use_Flags.AltAz);
  ASSERT_TRUE(w.Platform_Window().Close());
}

}  // namespace

namespace {

// Every screen's first-use note shows its text and button whole, and the
// version box its title; the notes are kept as pictures.
TEST_F(Main_Window_Test, FirstUseNotesAndTheVersionBoxShowTheirTextsWhole) {
  Main_Window w;
  w.Start();
  App::Do_Events();
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::string kind;
  std::vector<Cut_Text> cut;
  frmAbout::Modal_Hook = [&](frmAbout& note) {
    auto c = Cut_Texts(note.Platform_Window());
    cut.insert(cut.end(), c.begin(), c.end());
    if (dir && *dir) {
      fs::create_directories(dir);
      note.Platform_Window().Grab_Png(std::string(dir) + "/first_use_note_" + kind + ".png");
    }
  };
  for (const char* k : {"Splash", "AltAz", "Clox", "Lunations", "Planets", "NavPlan", "Almanac",
                        "Sights", "PlotStars"}) {
    kind = k;
    frmAbout note(&w.Platform_Window());
    note.Trigger_Intro_Screen(kind);
    note.Show_Modal();
  }
  frmAbout::Modal_Hook = nullptr;
  // Help > Version Info: the box as the menu command makes it.
  Message_Box_Request version;
  Set_Message_Box_Hook([&version](const Message_Box_Request& r) {
    version = r;
    return IDOK;
  });
  Menu_Item* help = w.Platform_Window().Menu_Bar().Find("    &Help    ");
  ASSERT_TRUE(help && help->Sub);
  ASSERT_TRUE(help->Sub->Click(4));
  Set_Message_Box_Hook({});
  EXPECT_EQ(version.Title, "Marivane Version");
  auto box = Message_Box_Cut_Texts(version.Text, version.Title, version.Style,
                                   dir && *dir ? std::string(dir) + "/version_box.png" : std::string());
  cut.insert(cut.end(), box.begin(), box.end());
  EXPECT_TRUE(cut.empty()) << Describe(cut);
  ASSERT_TRUE(w.Platform_Window().Close());
}

TEST_F(Main_Window_Test, EndedFromOutsideTheSettingsAreStillSaved) {
  fs::remove(Dat());
  Plan_Changed = VB_TRUE;  // nobody can be asked
  {
    Main_Window w;
    w.Start();
    w.End_Without_Asking();
    EXPECT_TRUE(w.Closed());
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(fs::file_size(Dat()), 78u);
}

// The voyage plan's date fields scroll sideways with the main table: a
// part edited there opens where the window shows it, left by the table's
// horizontal scroll.
TEST_F(Main_Window_Test, PlanDateEditOpensWhereTheScrolledFieldIsShown) {
  Main_Window w;
  w.Start();
  Dates_Canvas* canvas = Main_Dates_Canvas();
  ASSERT_NE(canvas, nullptr);
  Main_First_Colm = 120;
  EXPECT_EQ(canvas->Scroll_X(), 120);
  cDates etd;
  etd.Set_MyOwner("EtdDates");
  etd.Configure_NavPlan_Dates(canvas, false);
  etd.Set_MyDTGzone(RECT{300, 5, 700, 5});
  etd.Position_DateGrid();
  etd.Begin_Editing("Day");
  EXPECT_EQ(Edit_Req.Cell.Left, etd.MyDayLabel().Left - 120);
  EXPECT_EQ(Edit_Req.Cell.Top, etd.MyDayLabel().Top + Field_Drawing().Digit_Height);
  Edit_Text.clear();
  Edit_End();
  Main_First_Colm = 0;
  EXPECT_EQ(canvas->Scroll_X(), 0);
  w.End_Without_Asking();
}

}  // namespace
