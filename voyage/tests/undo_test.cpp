// Undo and redo: the rings of twelve states, the menus, layout against
// data states, restoring another screen's state, and the purge.
#include "voyage/undo.h"

#include <gtest/gtest.h>

#include "app/tables/column_helpers.h"
#include "voyage/clocks.h"

namespace mv {
namespace {

class Undo : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Voyage_Links();
    Voyage_Shell().Current_Kind = [this] { return kind_; };
    Voyage_Shell().Show_Screen = [this](int i) {
      log_.push_back("show " + std::to_string(i));
      kind_ = i == 5 ? "NavPlan" : "Clox";
    };
    Voyage_Shell().Set_Undo_Menus = [this](bool u, bool r) {
      undo_on_ = u;
      redo_on_ = r;
    };
    Plan_Screen().CalcDates = [this] { log_.push_back("plan calc"); };
    Plan_Screen().Get_Layout = [this] { return plan_layout_; };
    Plan_Screen().Set_Layout = [this](const Column_Layout& l) { log_.push_back("plan set " + Widths(l)); };
    Plan_Screen().Redraw_Layout = [this](const Column_Layout& l) { log_.push_back("plan redraw " + Widths(l)); };
    // The Clocks table as the shown screen left it: up to date.
    Active_Flags[Flag_Clox] = VB_TRUE;
    Undo_Init();
    Current_Plan = Plan_Header{};
    Way_Points.assign(3, Way_Point{});
    Way_Point_Texts.assign(3, Way_Point_Text{});
    Day_Zones.assign(1, 0);
    Plan_Changed = VB_FALSE;
  }
  void TearDown() override { Reset_Voyage_Links(); }
  static std::string Widths(const Column_Layout& l) {
    std::string s;
    for (auto w : l.Widths) s += std::to_string(w) + ",";
    return s;
  }
  // Saves the live state, then changes the plan's name.
  void Change(const std::string& next, bool data = true) {
    Undo_Save_State_Changed(data);
    Current_Plan.Name = next;
  }

  std::string kind_ = "NavPlan";
  std::vector<std::string> log_;
  bool undo_on_ = false, redo_on_ = false;
  Column_Layout plan_layout_{{100, 80}, {-1, -1}, {0, 1}};
};

TEST_F(Undo, ThirteenChangesKeepTheTwelveMostRecent) {
  EXPECT_FALSE(undo_on_);
  Current_Plan.Name = "v0";
  for (int i = 1; i <= 13; ++i) Change("v" + std::to_string(i));
  EXPECT_EQ(Plan_Changed, VB_TRUE);
  EXPECT_TRUE(undo_on_);
  EXPECT_FALSE(redo_on_);
  for (int i = 12; i >= 1; --i) {
    Undo_Undo();
    EXPECT_EQ(Current_Plan.Name, "v" + std::to_string(i));
  }
  EXPECT_FALSE(undo_on_);
  EXPECT_TRUE(redo_on_);
  Undo_Undo();  // nothing left
  EXPECT_EQ(Current_Plan.Name, "v1");

  // Redo walks forward again to the state before the first Undo.
  for (int i = 2; i <= 13; ++i) {
    Undo_Redo();
    EXPECT_EQ(Current_Plan.Name, "v" + std::to_string(i));
  }
  EXPECT_FALSE(redo_on_);
  EXPECT_TRUE(undo_on_);
}

TEST_F(Undo, ANewChangeEmptiesTheRedoStack) {
  Current_Plan.Name = "a";
  Change("b");
  Change("c");
  Undo_Undo();
  EXPECT_TRUE(redo_on_);
  Change("d");
  EXPECT_FALSE(redo_on_);
  Undo_Redo();
  EXPECT_EQ(Current_Plan.Name, "d");
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "b");
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "a");
}

TEST_F(Undo, StatesAreDeepCopies) {
  Way_Points[1].Desc = "Lizard";
  Way_Point_Texts[1][0] = "49 57'.5 N";
  Day_Zones = {0, 60};
  Undo_Save_State_Changed(true);
  Way_Points[1].Desc = "Ushant";
  Way_Point_Texts[1][0].clear();
  Way_Points.resize(8);
  Day_Zones = {120};
  Undo_Undo();
  EXPECT_EQ(Way_Points.size(), 3u);
  EXPECT_EQ(Way_Points[1].Desc, "Lizard");
  EXPECT_EQ(Way_Point_Texts[1][0], "49 57'.5 N");
  EXPECT_EQ(Day_Zones, (std::vector<std::int32_t>{0, 60}));
  EXPECT_EQ(Day_Zone_List, Day_Zones);
  EXPECT_EQ(log_, (std::vector<std::string>{"plan calc"}));
  EXPECT_FALSE(Is_True(Active_Flags[Flag_Clox]));  // recomputed when next shown
}

TEST_F(Undo, LayoutUndoRestoresWidthsWithoutRecalculating) {
  Undo_Save_State(false);
  EXPECT_EQ(Plan_Changed, VB_FALSE);  // a layout change is no change of the plan
  plan_layout_.Widths = {120, 80};
  Undo_Undo();
  EXPECT_EQ(log_, (std::vector<std::string>{"plan redraw 100,80,"}));
  log_.clear();
  Undo_Redo();
  EXPECT_EQ(log_, (std::vector<std::string>{"plan redraw 120,80,"}));
}

TEST_F(Undo, UndoBringsTheScreenOfTheStateToTheFront) {
  Current_Plan.Name = "plan";
  Change("edited");
  kind_ = "Clox";
  Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "plan");
  EXPECT_EQ(log_, (std::vector<std::string>{"show 5"}));
  EXPECT_FALSE(Is_True(Active_Flags[Flag_Clox]));

  // A Clocks state saved on another screen brings the Clocks screen back
  // (what the Clocks screen itself then shows: clocks_program_test.cpp).
  log_.clear();
  kind_ = "AltAz";
  Undo_Save_State(true);
  Undo_Undo();
  EXPECT_EQ(log_, (std::vector<std::string>{"show 1"}));
}

TEST_F(Undo, PurgeKeepsThePlanStatesInOrderAndTheirSlotsSafe) {
  Current_Plan.Name = "p1";
  Change("x");            // plan state "p1"
  kind_ = "Clox";
  Change("y");            // clocks state "x"
  kind_ = "NavPlan";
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
  EXPECT_FALSE(undo_on_);
}

}  // namespace
}  // namespace mv
