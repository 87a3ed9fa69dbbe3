// Alt with a letter is the key of a menu: after every dialog, on every
// window with menus, whatever window has the keys, it opens the menu of
// that letter (or runs its command) and never types into the cell
// selected: not "Fix" into a waypoint's number, not S into a latitude that
// then lies in the other hemisphere, not "s" over a description. The
// program put together as main() does, its dialogs closed as the navigator
// closes them, from inside their own wait, and every key given as the
// system gives one to a window.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/shell/first_use.h"
#include "app/shell/first_use_form.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "sights/sights_window.h"
#include "voyage/nav_plan_screen.h"

namespace mv {
namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;
constexpr int Navigator_Timer = 103;

class Menu_Keys : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_menu_keys");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
    // The program's loop run, as main() runs it, until the program quits:
    // where an earlier program of the test process quit outside its loop,
    // the toolkit would end the dialogs' waits at once.
    Timers::Use_Manual(false);
    Win().Set_Timer(Navigator_Timer, 0, [this] {
      Win().Kill_Timer(Navigator_Timer);
      App::Quit(0);
    });
    App::Run();
    // Helsinki, then Tallinn: a leg of 44 miles.
    Way_Points.assign(4, Way_Point{});
    Way_Point_Texts.assign(4, Way_Point_Text{});
    const double marks[2][2] = {{60.15, 24.95}, {59.45, 24.75}};
    for (std::size_t i = 0; i < 2; ++i) {
      Way_Point& w = Way_Points[i];
      w.Lat = marks[i][0] * Rad;
      w.Longt = marks[i][1] * Rad;
      w.Speed = 6.0F;
      w.WptNo = static_cast<std::int16_t>(i + 1);
      w.Desc = i == 0 ? "Helsinki" : "Tallinn";
      w.Initialised = VB_TRUE;
    }
    Current_Plan.Speed = 6.0F;
    Refresh_Plan_Display();
    Plan_Changed = VB_FALSE;
    Screen(Screen_Voyage);
    plan_ = Way_Points;
  }
  void TearDown() override {
    Set_Print_Dialog_Hook({});
    Set_File_Dialog_Hook({});
    Printers::Set_Discovery_Hook({});
    Win().Kill_Timer(Navigator_Timer);
    frmAbout::Modal_Hook = {};
    First_Use_Active = false;
    Unload_Sights();
    End_The_Program();
    Program_Fixture::TearDown();
  }

  // Alt with `letter` pressed on the keyboard, the key given to `w`, the
  // program's events handled before and after it, as between keys.
  static void Alt(Window& w, char letter) {
    App::Do_Events();
    Press(w, std::toupper(static_cast<unsigned char>(letter)), ALT_MASK,
          std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))));
  }
  static void Press(Window& w, int key, int shift = 0, const std::string& text = {}) {
    App::Do_Events();
    w.Simulate_Keyboard(key, shift, text);
    App::Do_Events();
  }
  // The menu shown is closed as the navigator closes it, with Escape,
  // which leaves the menu bar too.
  static void Close_Menu(Window& w) {
    for (int i = 0; i < 2 && !w.Open_Menu().empty(); ++i) Press(w, VK_ESCAPE);
  }
  // The window of the dialog shown now, over the program's other windows.
  Window* Dialog_Shown() {
    const std::vector<Window*> shown = App::Shown_Windows();
    for (auto w = shown.rbegin(); w != shown.rend(); ++w)
      if (*w != &Win() && (!Sights_Form() || *w != &Sights_Form()->window())) return *w;
    return nullptr;
  }
  // `open` opens a dialog that waits for the navigator; once it shows,
  // `close` closes it as he does. Whether it showed.
  bool Answered(const std::function<void()>& open, const std::function<void(Window&)>& close) {
    bool shown = false;
    Win().Set_Timer(Navigator_Timer, 20, [&] {
      Window* d = Dialog_Shown();
      if (!d) return;
      Win().Kill_Timer(Navigator_Timer);
      shown = true;
      close(*d);
    });
    open();
    Win().Kill_Timer(Navigator_Timer);
    App::Do_Events();
    return shown;
  }

  // The Options dialog, opened with Alt+O in `w` and closed with Cancel
  // (Escape) or OK.
  void Options_From(Window& w, bool ok) {
    const bool shown = Answered([&] { Alt(w, 'O'); },
                                [ok](Window& d) {
                                  if (!ok) {
                                    d.Simulate_Keyboard(VK_ESCAPE);
                                    return;
                                  }
                                  d.Simulate_Mouse(Window::Mouse_Kind::Down, 300, 346, MK_LEFT);
                                  d.Simulate_Mouse(Window::Mouse_Kind::Up, 300, 346, MK_LEFT);
                                });
    ASSERT_TRUE(shown) << "Alt+O opened no Options dialog";
  }

  // Each menu letter of the main window after the dialog: its menu opens,
  // nothing is typed into the cell, and the plan is as it was.
  void Expect_Menus_And_Plan_Kept(const std::string& after) {
    SCOPED_TRACE(after);
    App::Do_Events();
    EXPECT_EQ(App::Active_Window(), &Win()) << "the main window did not take the keys back";
    const std::pair<char, const char*> menus[] = {{'F', "    &File    "}, {'S', "    &Screen    "},
                                                  {'H', "    &Help    "}};
    for (const auto& [letter, caption] : menus) {
      Alt(Win(), letter);
      EXPECT_EQ(Win().Open_Menu(), caption) << "Alt+" << letter;
      Close_Menu(Win());
    }
    // A letter no menu has types nothing either.
    Alt(Win(), 'Q');
    EXPECT_FALSE(Is_True(Edit_Active)) << "Alt+Q started an edit: " << Edit_Text;
    EXPECT_FALSE(Is_True(Plan_Changed));
    ASSERT_EQ(Way_Points.size(), plan_.size());
    for (std::size_t i = 0; i < plan_.size(); ++i) {
      EXPECT_EQ(Way_Points[i].WptNo, plan_[i].WptNo) << "row " << i;
      EXPECT_EQ(Way_Points[i].Desc, plan_[i].Desc) << "row " << i;
      EXPECT_EQ(Way_Points[i].Lat, plan_[i].Lat) << "row " << i;
      EXPECT_EQ(Way_Points[i].Longt, plan_[i].Longt) << "row " << i;
      EXPECT_EQ(Way_Points[i].Speed, plan_[i].Speed) << "row " << i;
    }
  }

  // The display position of the plan's data column `column`.
  std::size_t Position_Of(std::int32_t column) {
    const std::vector<std::int32_t> ptr = NavPlan_Screen()->MyColmPtr();
    for (std::size_t p = 0; p < ptr.size(); ++p)
      if (ptr[p] == column) return p;
    ADD_FAILURE() << "column " << column << " is not shown";
    return 0;
  }

  // The command of the File menu with the access letter `item`, chosen
  // with the keys.
  // A value typed as the keyboard types it, and Return.
  static void Type(Window& w, const std::string& keys) {
    for (char c : keys) Press(w, std::toupper(static_cast<unsigned char>(c)), 0, std::string(1, c));
    Press(w, VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
  }
  void File_Command(char item) {
    Alt(Win(), 'F');
    Press(Win(), std::toupper(static_cast<unsigned char>(item)), 0, std::string(1, item));
  }

  std::vector<Way_Point> plan_;
};

// The Voyage screen with a cell of each kind selected (waypoint number,
// description, latitude, longitude, speed; course and distance, which are
// not edited): Alt+O opens Options, and after Cancel and after OK every
// menu letter opens its menu; none is typed into the cell.
TEST_F(Menu_Keys, AfterOptionsEveryMenuLetterOpensItsMenuWithACellOfEveryKindSelected) {
  const std::pair<std::int32_t, const char*> cells[] = {{1, "WPt"},   {2, "Description"}, {3, "Latitude"},
                                                        {4, "Longitude"}, {5, "Speed"},   {6, "Course"},
                                                        {7, "Distance"}};
  for (const auto& [column, name] : cells)
    for (bool ok : {false, true}) {
      SCOPED_TRACE(std::string(name) + (ok ? ", Options OK" : ", Options Cancel"));
      Click_Plan_Cell(column == 1 ? 0 : 1, Position_Of(column));
      ASSERT_TRUE(Cell_Focus_Shown);
      ASSERT_NO_FATAL_FAILURE(Options_From(Win(), ok));
      Expect_Menus_And_Plan_Kept("after Options");
    }
}

// A command of the main window's menus chosen with its keys, its dialog
// cancelled, and Undo and Redo: the cell the navigator was on stays
// current and framed, Down moves to the cell below, and what is typed
// next goes into that one. The frame went with every command but Options,
// and Down and digits did nothing until a click. So on the Voyage screen
// and on every other table screen.
TEST_F(Menu_Keys, TheCellSelectedStaysCurrentAfterAMenuCommand) {
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Set_Print_Dialog_Hook([](Print_Dialog_Request&) { return false; });  // Cancel
  Set_File_Dialog_Hook([](const File_Dialog_Request&) { return std::string(); });  // Cancel
  const std::size_t latitude = Position_Of(3);
  struct Command {
    const char* what;
    std::function<void()> choose;
    double latitude_after;  // of the cell, in degrees
  };
  const Command commands[] = {
      {"File > Print, cancelled", [this] { File_Command('p'); }, 59.5},
      {"File > Open, cancelled", [this] { File_Command('o'); }, 59.5},
      {"File > Save As, cancelled", [this] { File_Command('a'); }, 59.5},
      {"Undo (Ctrl+Z)", [this] { Press(Win(), 'Z', CTRL_MASK); }, 59.45},
      {"Redo (Ctrl+Y)",
       [this, latitude] {
         Press(Win(), 'Z', CTRL_MASK);
         Click_Plan_Cell(1, latitude);
         Press(Win(), 'Y', CTRL_MASK);
       },
       59.5},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.what);
    Way_Points = plan_;
    Refresh_Plan_Display();
    Plan_Changed = VB_FALSE;
    Click_Plan_Cell(1, latitude);
    // Something to undo: Tallinn's latitude typed anew.
    Type(Win(), "5930N");
    ASSERT_NEAR(Way_Points.at(1).Lat / Rad, 59.5, 1e-9);
    Click_Plan_Cell(1, latitude);
    ASSERT_TRUE(Cell_Focus_Shown);
    c.choose();
    EXPECT_NEAR(Way_Points.at(1).Lat / Rad, c.latitude_after, 1e-9);
    EXPECT_TRUE(Cell_Focus_Shown) << "the cell's frame is gone";
    EXPECT_EQ(Cell_Row, 1);
    EXPECT_EQ(Cell_Data_Colm, 3);
    Press(Win(), VK_DOWN);
    EXPECT_EQ(Cell_Row, 2) << "Down did not move the cell";
    Type(Win(), "5800N");
    EXPECT_NEAR(Way_Points.at(2).Lat / Rad, 58.0, 1e-9) << "the latitude typed after Down went nowhere";
  }

  const std::pair<Screen_Index, const char*> screens[] = {{Screen_AltAz, "AltAz"},
                                                          {Screen_Clocks, "Clocks"},
                                                          {Screen_Moon_Phases, "Moon Phases"},
                                                          {Screen_Solar_Bodies, "Solar Bodies"}};
  for (const auto& [index, name] : screens) {
    SCOPED_TRACE(std::string(name) + ", File > Print, cancelled");
    Screen(index);
    Click_Cell(1, 0);
    ASSERT_TRUE(Cell_Focus_Shown);
    File_Command('p');
    EXPECT_TRUE(Cell_Focus_Shown) << "the cell's frame is gone";
    EXPECT_EQ(Cell_Row, 1);
    Press(Win(), VK_DOWN);
    EXPECT_EQ(Cell_Row, 2) << "Down did not move the cell";
    EXPECT_TRUE(Cell_Focus_Shown);
  }
}

// Keys that reach the main window while another window has them (on a
// desktop without a window manager they go to the window under the
// pointer while none has them): Alt with a letter still opens the main
// window's menu, which then has the keys, and types nothing into the cell.
TEST_F(Menu_Keys, AltWithALetterOpensTheMenuWhicheverWindowHasTheKeys) {
  Screen(Screen_Sights);
  ASSERT_NE(Sights_Form(), nullptr);
  for (std::size_t position : {Position_Of(1), Position_Of(2), Position_Of(3)}) {
    SCOPED_TRACE(position);
    Click_Plan_Cell(1, position);
    Sights_Form()->window().Activate();
    App::Do_Events();
    ASSERT_EQ(App::Active_Window(), &Sights_Form()->window());
    Alt(Win(), 'S');
    EXPECT_EQ(Win().Open_Menu(), "    &Screen    ");
    Close_Menu(Win());
    EXPECT_EQ(App::Active_Window(), &Win());
  }
  Expect_Menus_And_Plan_Kept("keys reaching a window without them");
}

// The first-use note of a screen, closed with Return: the main window has
// the keys again, and Alt+F opens its File menu.
TEST_F(Menu_Keys, AfterAFirstUseNoteTheMainWindowHasTheKeysAgain) {
  First_Use_Active = true;
  Set_Default_Flags();
  int noted = 0;
  frmAbout::Modal_Hook = [&noted](frmAbout& note) {
    ++noted;
    note.Platform_Window().Simulate_Keyboard(VK_RETURN);
  };
  Screen(Screen_Clocks);
  Screen(Screen_Voyage);
  ASSERT_EQ(noted, 2);
  App::Do_Events();
  EXPECT_EQ(noted, 2) << "a note came again as the main window took the keys back";
  Click_Plan_Cell(1, Position_Of(3));
  Expect_Menus_And_Plan_Kept("after the Voyage screen's note");
}

// The Sights window's own menus: after its Options (Cancel and OK), with
// an altitude being typed, Alt+F opens its File menu and the altitude
// typed is kept as typed.
TEST_F(Menu_Keys, TheSightsWindowsMenusOpenAfterItsOptions) {
  Screen(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "Options OK" : "Options Cancel");
    testing::Click_Sights(*s, s->Alt_Rects[0]);
    testing::Type_Into_Sights(*s, "35");
    ASSERT_NO_FATAL_FAILURE(Options_From(s->window(), ok));
    EXPECT_EQ(App::Active_Window(), &s->window()) << "the Sights window did not take the keys back";
    testing::Click_Sights(*s, s->Alt_Rects[0]);
    testing::Type_Into_Sights(*s, "35");
    const std::string typed = Edit_Text;
    ASSERT_TRUE(Is_True(Edit_Active));
    Alt(s->window(), 'Q');
    EXPECT_EQ(Edit_Text, typed) << "Alt+Q typed into the altitude";
    Alt(s->window(), 'F');
    EXPECT_EQ(s->window().Open_Menu(), "    &File    ");
    Close_Menu(s->window());
    if (Is_True(Edit_Active)) {
      EXPECT_EQ(Edit_Text, typed) << "Alt+F typed into the altitude";
      Edit_End();
    }
  }
}

}  // namespace
}  // namespace mv
