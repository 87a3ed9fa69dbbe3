// Field-to-field keys while a field of the main window is edited: Tab and
// Shift+Tab through the date parts, Down back into the table, the voyage
// plan's title, speed and arrival fields.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/tests/table_fake.h"

namespace mv::testing {
namespace {

// An edit of the given field, nothing typed: the keys it ends, restores or
// passes on and the title edits it starts are counted.
class Field_Keys : public ::testing::Test, public Table_Editing {
 protected:
  bool Edit_Active() override { return active; }
  bool Edit_Text_Empty() override { return true; }
  std::string Edit_Field() override { return field; }
  RECT Edit_Rect() override { return rect; }
  void Edit_End() override { ++ends; }
  void Edit_KeyDown(int&) override {}
  void Edit_Restore_Initial() override { ++restores; }
  void Title_Edit(const RECT&, const std::string&, int) override { ++title_edits; }
  void Cell_From_Caret() override {}

  void Tab(Fake_Table& t, int shift = 0) {
    int key = 9, s = shift;
    t.engine.KeyDown(key, s);
    EXPECT_EQ(key, 0);
  }
  Table_Env env;
  Seam_Binding<Table_Editing> editing{Table_Editor, *this};
  bool active = true;
  std::string field;
  RECT rect{};
  int ends = 0, restores = 0, title_edits = 0;
};

// Tab walks the parts the screen's date field shows (its hot spots: day,
// month, year, era, hour, minute, second): the Clocks' field shows no
// time, the Moon Phases' only the year. Tab went on from a date-only
// field's year into an hour nobody could see, and from the minute of a
// field that shows seconds beeped.
TEST_F(Field_Keys, General_Screen_Date_Parts) {
  Fake_Table t("AltAz", 5, 4);
  env.Show(t);
  auto show_parts = [](const std::vector<int>& spots) {
    Main_HotSpot_Rects.assign(16, RECT{});
    for (int i : spots) Main_HotSpot_Rects[static_cast<std::size_t>(i)] = RECT{40 * i, 5, 40 * i + 30, 30};
  };
  struct Case {
    std::vector<int> spots;  // the field's parts shown
    const char* field;
    int shift;
    const char* target;  // "" beeps and stays
  } cases[] = {{{0, 1, 2, 4, 5, 6}, "Day", 0, "0Month"},  {{0, 1, 2, 4, 5, 6}, "Month", 0, "0Year"},
               {{0, 1, 2, 4, 5, 6}, "Year", 0, "0Hour"},  {{0, 1, 2, 4, 5, 6}, "Hour", 0, "0Minute"},
               {{0, 1, 2, 4, 5, 6}, "Minute", 0, "0Second"}, {{0, 1, 2, 4, 5, 6}, "Second", 0, ""},
               {{0, 1, 2, 4, 5, 6}, "Day", 1, ""},        {{0, 1, 2, 4, 5, 6}, "Month", 5, "0Day"},
               {{0, 1, 2, 4, 5, 6}, "Minute", 1, "0Hour"}, {{0, 1, 2, 4, 5}, "Minute", 0, ""},
               {{0, 1, 2}, "Year", 0, ""},                {{0, 1, 2}, "Year", 1, "0Month"},
               {{2}, "Year", 0, ""},                      {{2}, "Year", 1, ""}};
  for (const Case& c : cases) {
    show_parts(c.spots);
    field = c.field;
    t.date_edits.clear();
    const int beeps = env.window->beeps;
    Tab(t, c.shift);
    if (*c.target) {
      ASSERT_EQ(t.date_edits.size(), 1u) << c.field;
      EXPECT_EQ(t.date_edits[0], c.target) << c.field;
    } else {
      EXPECT_TRUE(t.date_edits.empty()) << c.field;
      EXPECT_EQ(env.window->beeps, beeps + 1) << c.field;
    }
  }
  // An empty edit: Left is Shift+Tab, Right is Tab.
  show_parts(std::vector<int>{0, 1, 2, 4, 5, 6});
  field = "Month";
  t.date_edits.clear();
  int key = 37, s = 0;
  t.engine.KeyDown(key, s);
  EXPECT_EQ(t.date_edits.back(), "0Day");
}

TEST_F(Field_Keys, Voyage_Plan_Fields) {
  Fake_Table plan("NavPlan", 0, 21);
  plan.plan_upper = 2;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  Main_HotSpot_Rects.assign(16, RECT{});
  Main_HotSpot_Rects[14] = RECT{500, 5, 560, 30};
  // Arrival side: its Minute has no field after it.
  rect = RECT{700, 5, 730, 30};
  field = "Minute";
  const int beeps = env.window->beeps;
  Tab(plan);
  EXPECT_EQ(env.window->beeps, beeps + 1);
  EXPECT_EQ(restores, 1);
  Tab(plan, 1);
  EXPECT_EQ(plan.date_edits.back(), "1Hour");
  // Departure side: Day back to the title, Minute on to the speed.
  rect = RECT{10, 5, 40, 30};
  field = "Day";
  Tab(plan, 1);
  EXPECT_EQ(title_edits, 1);
  // Up from a date part goes to the title; Down from the title to the
  // departure day.
  int key = 38, s = 0;
  plan.engine.KeyDown(key, s);
  EXPECT_EQ(title_edits, 2);
  field = "Title";
  key = 40;
  plan.engine.KeyDown(key, s);
  EXPECT_EQ(plan.date_edits.back(), "0Day");
}

// Down from the plan's title goes to the speed when the departure date is
// disabled.
TEST_F(Field_Keys, Plan_Title_Down_With_Disabled_Departure) {
  Fake_Table plan("NavPlan", 0, 21);
  plan.plan_upper = 2;
  plan.departure_disabled = true;
  plan.Columns_Set_Working_Arrays();
  env.Show(plan);
  field = "Title";
  int key = 40, s = 0;
  plan.engine.KeyDown(key, s);
  EXPECT_EQ(plan.speed_edits, 1);
  EXPECT_TRUE(plan.date_edits.empty());
}

TEST_F(Field_Keys, Nothing_Without_An_Edit) {
  Fake_Table t("AltAz", 5, 4);
  env.Show(t);
  active = false;
  field = "Day";
  Tab(t);
  EXPECT_TRUE(t.date_edits.empty());
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace mv::testing
