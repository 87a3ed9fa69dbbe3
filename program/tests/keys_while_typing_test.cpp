// Keys pressed while a value is being typed go where the navigator means
// them to: the value is taken and the edit moves on, the next value's
// keys starting a value of their own in the next cell. The program put
// together as main() does, each key given as the keyboard gives it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "core/dead_reckoning.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "screens/general_form.h"
#include "sights/sights_window.h"
#include "voyage/clocks_screen.h"
#include "voyage/nav_plan_screen.h"

namespace mv {
namespace {

constexpr double Deg = 3.14159265358979323846 / 180.0;

class Keys_While_Typing : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_keys_while_typing");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    User_Settings.TabDown = 0;
    Unload_Sights();
    End_The_Program();
    Program_Fixture::TearDown();
  }

  // Keys typed into the window that has them, as the keyboard types them.
  static void Type(Window& w, const std::string& keys) {
    for (char c : keys) {
      const int vk = std::toupper(static_cast<unsigned char>(c));
      w.Simulate_Key(vk, 0, static_cast<unsigned char>(c));
    }
  }

  // Keys given as the system gives them to the window that has them:
  // to the menu shown, else to what has the focus in the window.
  static void Keyboard(Window& w, const std::string& keys) {
    for (char c : keys) {
      App::Do_Events();
      w.Simulate_Keyboard(std::toupper(static_cast<unsigned char>(c)), 0, std::string(1, c));
    }
    App::Do_Events();
  }
  static void Keyboard(Window& w, int key, int shift = 0, const std::string& text = {}) {
    App::Do_Events();
    w.Simulate_Keyboard(key, shift, text);
    App::Do_Events();
  }

  // A plan of five waypoints a degree apart down the meridian of 10° W,
  // each leg at 6 knots, on the Voyage screen.
  void Plan_Of_Five() {
    Way_Points.assign(5, Way_Point{});
    Way_Point_Texts.assign(5, Way_Point_Text{});
    for (std::size_t i = 0; i < 5; ++i) {
      Way_Point& w = Way_Points[i];
      w.Lat = (50.0 - static_cast<double>(i)) * Deg;
      w.Longt = -10.0 * Deg;
      w.Speed = 6.0F;
      w.WptNo = static_cast<std::int16_t>(i + 1);
      w.Initialised = VB_TRUE;
    }
    Current_Plan.Speed = 6.0F;
    Refresh_Plan_Display();
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
  }
  // The display position of the plan's data column `column`.
  static std::size_t Position_Of(std::int32_t column) {
    const std::vector<std::int32_t> ptr = NavPlan_Screen()->MyColmPtr();
    for (std::size_t p = 0; p < ptr.size(); ++p)
      if (ptr[p] == column) return p;
    ADD_FAILURE() << "column " << column << " is not shown";
    return 0;
  }
};

// Up and Down while a value is being typed take it, as Tab does, and move
// to the cell above or below, where the next keys type a value of their
// own: on the Voyage screen they were dropped and the next value joined
// the first (a speed "7", Down, "9" gave 79.0 knots and left the row below
// as it was; "5330N", Down, "5400N" gave 53° 30'.54 N; "Foxtrot", Down,
// "Golf" gave "FoxtrotGolf").
TEST_F(Keys_While_Typing, UpAndDownTakeTheValueTypedAndMoveOnTheVoyageScreen) {
  struct Case {
    const char* what;
    std::int32_t column;
    std::size_t row;
    int key;  // Down or Up
    const char *first, *second;
  };
  const Case cases[] = {
      {"speeds, Down", 5, 1, VK_DOWN, "7", "9"},
      {"latitudes, Down", 3, 1, VK_DOWN, "5330N", "5400N"},
      {"descriptions, Down", 2, 1, VK_DOWN, "Foxtrot", "Golf"},
      {"waypoint numbers, Down", 1, 1, VK_DOWN, "7", "8"},
      {"speeds, Up", 5, 3, VK_UP, "7", "9"},
      {"longitudes, Up", 4, 3, VK_UP, "01015W", "01230W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Plan_Of_Five();
    Click_Plan_Cell(c.row, Position_Of(c.column));
    Type(Win(), c.first);
    ASSERT_TRUE(Is_True(Edit_Active));
    Win().Simulate_Key(c.key);
    EXPECT_TRUE(Is_True(Edit_Active) || Cell_Focus_Shown);
    Type(Win(), c.second);
    Win().Simulate_Key(VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
    const std::size_t next = c.key == VK_DOWN ? c.row + 1 : c.row - 1;
    const Way_Point &first = Way_Points.at(c.row), &second = Way_Points.at(next);
    switch (c.column) {
      case 5:
        EXPECT_FLOAT_EQ(first.Speed, 7.0F);
        EXPECT_FLOAT_EQ(second.Speed, 9.0F);
        break;
      case 3:
        EXPECT_NEAR(first.Lat / Deg, 53.5, 1e-9);
        EXPECT_NEAR(second.Lat / Deg, 54.0, 1e-9);
        break;
      case 4:
        EXPECT_NEAR(first.Longt / Deg, -(10.0 + 15.0 / 60.0), 1e-9);
        EXPECT_NEAR(second.Longt / Deg, -12.5, 1e-9);
        break;
      case 2:
        EXPECT_EQ(first.Desc, "Foxtrot");
        EXPECT_EQ(second.Desc, "Golf");
        break;
      case 1:
        EXPECT_EQ(first.WptNo, 7);
        EXPECT_EQ(second.WptNo, 8);
        break;
      default: break;
    }
  }
}

// So on the Clocks, whose Ship Time cells are typed in place: a zone typed
// for one day, Down, and another for the next.
TEST_F(Keys_While_Typing, UpAndDownTakeTheZoneTypedAndMoveOnTheClocks) {
  Plan_Of_One_Leg(50.0, 40.0, -20.0, 5.0F, 11000.5);
  User_Settings.DRMode = DR_Mode_Plan;
  Screen(Screen_Clocks);
  auto* clocks = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(clocks, nullptr);
  const std::vector<std::int32_t> ptr = clocks->MyColmPtr();
  std::size_t p = 0;
  while (p < ptr.size() && ptr[p] != Clox_Colm_Zone) ++p;
  ASSERT_LT(p, ptr.size());
  const RECT c = clocks->MyLabelsRect().at(1).at(p);
  const int x = 25 + (c.Left + c.Right) / 2 - Main_First_Colm, y = Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2;
  Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  Type(Win(), "1");
  ASSERT_TRUE(Is_True(Edit_Active));
  Win().Simulate_Key(VK_DOWN);
  Type(Win(), "2");
  Win().Simulate_Key(VK_UP);
  Type(Win(), "3");
  Win().Simulate_Key(VK_RETURN);
  if (Is_True(Edit_Active)) Edit_End();
  clocks = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(clocks, nullptr);
  std::vector<std::string> zones;
  for (const auto& row : clocks->MyDataLabels()) zones.push_back(row.at(Clox_Colm_Zone));
  ASSERT_GE(zones.size(), 4u);
  EXPECT_EQ(zones[1], "Z+3");
  EXPECT_EQ(zones[2], "Z+2");
  User_Settings.DRMode = 0;
}

// Tab in the Sights window takes the value typed and moves at once to the
// cell the Tab setting names, across the sights or down a sight's cells,
// as on the Voyage screen; Shift+Tab back. It took the value and stayed,
// and the next sight's digits went on as the first one's: Obs. Alt.
// "2530", Tab, "3000" gave 25° 30'.3 and left sight 2 empty; an azimuth
// "200", Tab, "120" gave 200°.1, "45", Tab, "90" 045°.9.
TEST_F(Keys_While_Typing, TabInTheSightsWindowTakesTheValueAndMovesAtOnce) {
  Screen(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  Window& w = s->window();
  struct Case {
    const char* what;
    bool down;  // "Tab moves down through Sights"
    int shift;
    const char* cell;  // where the typing starts: "Alt", "Az", "Hour" (of column `col`), "DR" (its day)
    std::size_t col;
    const char *first, *second;
  };
  const Case cases[] = {
      {"altitudes across", false, 0, "Alt", 0, "2530", "3000"},
      {"azimuths across", false, 0, "Az", 2, "200", "120"},
      {"azimuths of two figures across", false, 0, "Az", 4, "45", "90"},
      {"altitudes back across", false, SHIFT_MASK, "Alt", 3, "2530", "3000"},
      {"a time's hour to its minute", false, 0, "Hour", 1, "7", "45"},
      {"the DR's day to its month", false, 0, "DR", 0, "5", "3"},
      {"an altitude down to its azimuth", true, 0, "Alt", 5, "2530", "200"},
      {"an azimuth back up to its altitude", true, SHIFT_MASK, "Az", 6, "200", "2530"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User_Settings.TabDown = c.down ? 1 : 0;
    const std::string cell = c.cell;
    if (cell == "Alt") testing::Click_Sights(*s, s->Alt_Rects.at(c.col));
    else if (cell == "Az") testing::Click_Sights(*s, s->Az_Rects.at(c.col));
    else testing::Click_Sights(*s, s->Hour_Rects.at(c.col));
    if (cell == "DR") w.Simulate_Key(VK_UP);  // from column 1's time to the DR's day
    ASSERT_TRUE(Is_True(Edit_Active));
    testing::Type_Into_Sights(*s, c.first);
    w.Simulate_Key(VK_TAB, c.shift, 9);
    testing::Type_Into_Sights(*s, c.second);
    w.Simulate_Key(VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
    const std::vector<Sight_Data>& sights = Program_Sights.Sights;
    const Sight_Data& here = sights.at(c.col);
    if (cell == "Alt" && !c.down) {
      const Sight_Data& next = sights.at(c.shift ? c.col - 1 : c.col + 1);
      EXPECT_NEAR(here.SextantAlt / Deg, 25.5, 1e-4);
      EXPECT_NEAR(next.SextantAlt / Deg, 30.0, 1e-4);
    } else if (cell == "Az" && !c.down) {
      const Sight_Data& next = sights.at(c.col + 1);
      EXPECT_NEAR(here.ObsAz, std::stod(c.first), 1e-4);
      EXPECT_NEAR(next.ObsAz, std::stod(c.second), 1e-4);
    } else if (cell == "Hour") {
      EXPECT_EQ(here.Hour, 7);
      EXPECT_EQ(here.Minute, 45);
    } else if (cell == "DR") {
      EXPECT_EQ(Program_Sights.DR.Day, 5);
      EXPECT_EQ(Program_Sights.DR.Month, 3);
    } else {
      EXPECT_NEAR(here.SextantAlt / Deg, 25.5, 1e-4);
      EXPECT_NEAR(here.ObsAz, 200.0, 1e-4);
    }
  }
  // From the last sight there is nowhere to go across: the altitude typed
  // is taken all the same, with a beep, and its edit stays.
  User_Settings.TabDown = 0;
  const std::size_t last = static_cast<std::size_t>(s->N);
  testing::Click_Sights(*s, s->Alt_Rects.at(last));
  testing::Type_Into_Sights(*s, "4115");
  const int beeps = App::Beeps_Sounded();
  w.Simulate_Key(VK_TAB, 0, 9);
  EXPECT_NEAR(Program_Sights.Sights.at(last).SextantAlt / Deg, 41.25, 1e-4);
  EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
  EXPECT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Req.Extra, static_cast<std::int32_t>(last));
}

// A menu opened while a value is being typed ends nothing: Escape closes
// it and the keys are back in the edit as it was, the next ones going on
// with the value. So in the main window and in the Sights window alike;
// a menu's command, as every command, ends the edit and takes the value.
TEST_F(Keys_While_Typing, AMenuOpenedAndClosedWithEscapeLeavesTheEditAsItWas) {
  Plan_Of_Five();
  struct Case {
    const char* what;
    std::int32_t column;
    const char *before, *after;
  };
  const Case cases[] = {{"a latitude", 3, "37", "30N"}, {"a description", 2, "Abc", "d"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click_Plan_Cell(2, Position_Of(c.column));
    Keyboard(Win(), c.before);
    ASSERT_TRUE(Is_True(Edit_Active));
    const std::string typed = Edit_Text;
    Keyboard(Win(), 'F', ALT_MASK, "f");
    EXPECT_EQ(Win().Open_Menu(), "    &File    ");
    EXPECT_TRUE(Is_True(Edit_Active)) << "the menu ended the edit";
    Keyboard(Win(), VK_ESCAPE);
    EXPECT_EQ(Win().Open_Menu(), "");
    ASSERT_TRUE(Is_True(Edit_Active)) << "Escape from the menu ended the edit";
    EXPECT_EQ(Edit_Text, typed);
    Keyboard(Win(), c.after);
    Keyboard(Win(), VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
    if (c.column == 3) EXPECT_NEAR(Way_Points.at(2).Lat / Deg, 37.5, 1e-9);
    else EXPECT_EQ(Way_Points.at(2).Desc, "Abcd");
  }
  // A command of the menu ends the edit, taking what is typed.
  Click_Plan_Cell(3, Position_Of(3));
  Keyboard(Win(), "41");
  Keyboard(Win(), 'S', ALT_MASK, "s");
  ASSERT_EQ(Win().Open_Menu(), "    &Screen    ");
  Keyboard(Win(), 'C', 0, "c");
  EXPECT_FALSE(Is_True(Edit_Active));
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_NEAR(Way_Points.at(3).Lat / Deg, 41.0, 1e-9);

  Screen(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  Window& w = s->window();
  App::Do_Events();
  ASSERT_EQ(App::Active_Window(), &w);
  testing::Click_Sights(*s, s->Alt_Rects.at(0));
  Keyboard(w, "25");
  const std::string typed = Edit_Text;
  Keyboard(w, 'F', ALT_MASK, "f");
  EXPECT_EQ(w.Open_Menu(), "    &File    ");
  Keyboard(w, VK_ESCAPE);
  EXPECT_EQ(w.Open_Menu(), "");
  ASSERT_TRUE(Is_True(Edit_Active)) << "Escape from the Sights window's menu ended the edit";
  EXPECT_EQ(Edit_Text, typed);
  Keyboard(w, "30");
  Keyboard(w, VK_RETURN);
  EXPECT_NEAR(Program_Sights.Sights.at(0).SextantAlt / Deg, 25.5, 1e-4);
}

// A Sights cell clicked as the Sights window takes the keys from the main
// window: its edit is begun before the system tells the main window it
// has lost them, and goes on; the main window ended it, its own or not,
// and the digits typed next went nowhere.
TEST_F(Keys_While_Typing, AnEditBegunInTheSightsWindowOutlastsTheMainWindowLosingTheKeys) {
  App::Do_Events();
  ASSERT_EQ(App::Active_Window(), &Win());
  Screen(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  testing::Click_Sights(*s, s->Alt_Rects.at(1));
  ASSERT_TRUE(Is_True(Edit_Active));
  App::Do_Events();
  EXPECT_EQ(App::Active_Window(), &s->window());
  EXPECT_TRUE(Is_True(Edit_Active)) << "the main window, losing the keys, ended the Sights window's edit";
  Keyboard(s->window(), "4220");
  Keyboard(s->window(), VK_RETURN);
  EXPECT_NEAR(Program_Sights.Sights.at(1).SextantAlt / Deg, 42.0 + 20.0 / 60.0, 1e-4);
}

}  // namespace
}  // namespace mv
