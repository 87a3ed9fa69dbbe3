// Undo and redo: the rings of twelve states, the menus and the purge. What
// the screens show of a state brought back: nav_plan_program_test.cpp and
// program/tests/clocks_screen_test.cpp.
#include "voyage/undo.h"

#include <gtest/gtest.h>

#include "app/tables/column_helpers.h"
#include "app/tables/current_screen.h"
#include "app/tables/menus.h"
#include "voyage/clocks.h"

namespace mv {
namespace {

class Undo : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_kind_ = Current_Kind;
    saved_menu_ = Main_Menu;
    Current_Kind = "NavPlan";
    Main_Menu = Design_Menu_Bar();
    // The Clocks table as the shown screen left it: up to date.
    Active_Flags[Flag_Clox] = VB_TRUE;
    Undo_Init();
    Current_Plan = Plan_Header{};
    Way_Points.assign(3, Way_Point{});
    Way_Point_Texts.assign(3, Way_Point_Text{});
    Reset_Day_Zones();
    Plan_Changed = VB_FALSE;
  }
  void TearDown() override {
    Current_Kind = saved_kind_;
    Main_Menu = saved_menu_;
  }
  // The menu bar's Undo and Redo items are enabled.
  static bool Undo_On() { return Main_Menu.Top("mnuUndo", 0)->Enabled; }
  static bool Redo_On() { return Main_Menu.Top("mnuUndo", 1)->Enabled; }
  // Saves the live state, then changes the plan's name.
  void Change(const std::string& next, bool data = true) {
    Undo_Save_State_Changed(data);
    Current_Plan.Name = next;
  }

  std::string saved_kind_;
  Menu_Tree saved_menu_;
};

TEST_F(Undo, ThirteenChangesKeepTheTwelveMostRecent) {
  EXPECT_FALSE(Undo_On());
  Current_Plan.Name = "v0";
  for (int i = 1; i <= 13; ++i) Change("v" + std::to_string(i));
  EXPECT_EQ(Plan_Changed, VB_TRUE);
  EXPECT_TRUE(Undo_On());
  EXPECT_FALSE(Redo_On());
  for (int i = 12; i >= 1; --i) {
    Undo_Undo();
    EXPECT_EQ(Current_Plan.Name, "v" + std::to_string(i));
  }
  EXPECT_FALSE(Undo_On());
  EXPECT_TRUE(Redo_On());
  Undo_Undo();  // nothing left
  EXPECT_EQ(Current_Plan.Name, "v1");

  // Redo walks forward again to the state before the first Undo.
  for (int i = 2; i <= 13; ++i) {
    Undo_Redo();
    EXPECT_EQ(Current_Plan.Name, "v" + std::to_string(i));
  }
  EXPECT_FALSE(Redo_On());
  EXPECT_TRUE(Undo_On());
}

TEST_F(Undo, ANewChangeEmptiesTheRedoStack) {
  Current_Plan.Name = "a";
  Change("b");
  Change("c");
  Undo_Undo();
  EXPECT_TRUE(Redo_On());
  Change("d");
  EXPECT_FALSE(Redo_On());
  Undo_Redo();
  EXPECT_EQ(Current_Plan.Name, "d");
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "b");
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "a");
}

// A state saved before a change that then changed nothing (a value typed
// again as it was) is no step of its own: one Undo always takes back a
// change, and such states take no place from the twelve changes kept.
TEST_F(Undo, AStateThatChangesNothingIsPassedOver) {
  Current_Plan.Name = "v0";
  Change("v1");
  Undo_Save_State_Changed(true);  // "v1" typed again
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "v0");
  EXPECT_FALSE(Undo_On());
  Undo_Redo();
  EXPECT_EQ(Current_Plan.Name, "v1");

  // Thirteen changes, each after a value typed again as it was: the twelve
  // most recent are kept, as without them.
  Undo_Init();
  Current_Plan.Name = "v0";
  for (int i = 1; i <= 13; ++i) {
    Undo_Save_State_Changed(true);
    Change("v" + std::to_string(i));
  }
  for (int i = 12; i >= 1; --i) {
    Undo_Undo();
    EXPECT_EQ(Current_Plan.Name, "v" + std::to_string(i));
  }
  EXPECT_FALSE(Undo_On());
}

TEST_F(Undo, StatesAreDeepCopies) {
  Way_Points[1].Desc = "Lizard";
  Way_Point_Texts[1][0] = "49 57'.5 N";
  Clocks_Ship_Time.Day_Zones = {0, 60};
  Undo_Save_State_Changed(true);
  Way_Points[1].Desc = "Ushant";
  Way_Point_Texts[1][0].clear();
  Way_Points.resize(8);
  Clocks_Ship_Time.Day_Zones = {120};
  Undo_Undo();
  EXPECT_EQ(Way_Points.size(), 3u);
  EXPECT_EQ(Way_Points[1].Desc, "Lizard");
  EXPECT_EQ(Way_Point_Texts[1][0], "49 57'.5 N");
  EXPECT_EQ(Clocks_Ship_Time.Day_Zones, (std::vector<std::int32_t>{0, 60}));
  EXPECT_EQ(Day_Zone_List, Clocks_Ship_Time.Day_Zones);
  EXPECT_FALSE(Is_True(Active_Flags[Flag_Clox]));  // recomputed when next shown
}

TEST_F(Undo, PurgeKeepsThePlanStatesInOrderAndTheirSlotsSafe) {
  Current_Plan.Name = "p1";
  Change("x");            // plan state "p1"
  Current_Kind = "Clox";
  Change("y");            // clocks state "x"
  Current_Kind = "NavPlan";
  Current_Plan.Name = "p2";
  Change("z");            // plan state "p2"
  Undo_Purge_NavPlan();
  EXPECT_EQ(Undo_Stack[0].Kind, 1);
  EXPECT_EQ(Undo_Stack[1].Kind, 1);
  EXPECT_EQ(Undo_Stack[2].Kind, 0);

  // Ten more states: the slot that would come round to the kept "p1" is
  // passed over, so "p1" survives.
  for (int i = 0; i < 10; ++i) Change("n" + std::to_string(i));
  for (int i = 9; i >= 0; --i) {
    Undo_Undo();
    EXPECT_EQ(Current_Plan.Name, i == 0 ? "z" : "n" + std::to_string(i - 1));
  }
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "p2");
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "p1");
  EXPECT_FALSE(Undo_On());
}

}  // namespace
}  // namespace mv
