// Sight files and the voyage plan inside the program: a sight file keeps
// the default plan's name, and opening it from the Sights window's File
// menu may bring that plan in. The main window shows the voyage plan; the
// plans are typed, saved and opened through its File menu, the Sights
// window is opened from the program and driven through its own menu, and
// the questions are answered as a navigator answers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "core/time_zone.h"
#include "sights/reduce_sights.h"
#include "sights/sight_files.h"
#include "sights/sight_stars.h"
#include "sights/tests/no_stars.h"
#include "sights/sights_window.h"
#include "voyage/tests/voyage_program_fixture.h"

namespace mv {
namespace {

using testing::No_Stars;

constexpr const char* Settings_Question = "Differences in User Settings";
constexpr const char* Save_Plan_Question = "Voyage Plan Changed";

class Sights_And_Plan : public Voyage_Program {
 protected:
  void SetUp() override {
    Voyage_Program::SetUp();
    Set_Sight_Star_Source(std::make_shared<No_Stars>());
    // Every question is kept; the settings question and the question about
    // the changed plan take the answers the test gives, any other OK.
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      messages.push_back(r.Text);
      titles.push_back(r.Title);
      if (r.Title == Settings_Question) return settings_answer;
      if (r.Title == Save_Plan_Question) {
        if (plan_answers.empty()) return IDCANCEL;
        const int a = plan_answers.front();
        plan_answers.pop_front();
        return a;
      }
      return IDOK;
    });
    Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return dialog_path; });
  }
  void TearDown() override {
    Unload_Sights_Window();
    Set_File_Dialog_Hook({});
    Set_Sight_Star_Source(nullptr);
    Voyage_Program::TearDown();
  }

  std::string Path(const std::string& name) { return (root_ / name).string(); }
  // An item of the main window's File menu by its caption.
  void File_Menu(const std::string& caption) {
    Menu_Item* file = Win().Menu_Bar().Find("    &File    ");
    ASSERT_TRUE(file && file->Sub);
    for (int i = 0; i < file->Sub->Count(); ++i)
      if (file->Sub->Item(i).Caption == caption) {
        ASSERT_TRUE(file->Sub->Click(i)) << caption;
        return;
      }
    FAIL() << "no File item " << caption;
  }
  // The plan on screen saved under `name` through Save As.
  void Save_Plan_As(const std::string& name) {
    dialog_path = Path(name);
    File_Menu("Save &As");
    ASSERT_TRUE(fs::exists(dialog_path)) << name;
  }
  void Open_Plan(const std::string& name) {
    dialog_path = Path(name);
    File_Menu("&Open");
    ASSERT_EQ(Current_Plan.File, dialog_path);
  }
  // An item of the Sights window's File menu (the window opened first).
  void Sights_File(int index, const std::string& name = "") {
    Open_Sights_Window();
    ASSERT_NE(Sights_Form(), nullptr);
    Menu_Item* file = Sights_Form()->window().Menu_Bar().Find("    &File    ");
    ASSERT_TRUE(file && file->Sub);
    if (!name.empty()) dialog_path = Path(name);
    ASSERT_TRUE(file->Sub->Click(index));
  }
  void Save_Sights_As(const std::string& name) {
    Sights_File(3, name);
    ASSERT_TRUE(fs::exists(Path(name))) << name;
  }
  void Open_Sights(const std::string& name) { Sights_File(1, name); }
  // A question titled `title`.
  bool Titled(const std::string& title) const {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
  }
  // A question that says `words`.
  bool Asked(const std::string& words) const {
    for (const std::string& m : messages)
      if (m.find(words) != std::string::npos) return true;
    return false;
  }

  std::string dialog_path;
  std::vector<std::string> titles;
  int settings_answer = IDYES;
  std::deque<int> plan_answers;
};

// A changed plan is not dropped by a sight file that names another plan:
// after "Accept values for the loaded sights?" the program asks to save it,
// as File > Open does. Cancel keeps the changed plan (and its default) and
// takes nothing of the file, as Cancel to any question of an Open: the
// sights shown keep their file and their settings. Yes saves the plan
// before the other plan comes in.
TEST_F(Sights_And_Plan, ASightFileNamingAnotherPlanAsksToSaveTheChangedPlan) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}}, 10.0F);
  Save_Plan_As("Bravo.Voy");
  User_Settings.PlanFile = Current_Plan.File;  // Bravo is the default plan
  Save_Sights_As("bravo.Sight");

  Make_Plan({{40, -20}, {41, -20}, {42, -20}}, 8.0F);
  Save_Plan_As("Alpha.Voy");
  User_Settings.PlanFile = Current_Plan.File;  // now Alpha is
  User_Settings.IE = 2.0F;                     // and the index error differs
  Save_Sights_As("alpha.Sight");
  const std::vector<std::uint8_t> alpha_sights = Encode_Sight_File(Current_Sight_File());
  // The plan changed by typing a name into waypoint 2.
  Click(Cell_Point(1, 2));
  Type("Changed");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_EQ(Way_Points[2].Desc, "Changed");
  ASSERT_TRUE(Is_True(Plan_Changed));

  // Yes to the settings, Cancel to saving the plan: nothing of the plan
  // goes, and nothing of the sight file comes.
  messages.clear();
  plan_answers = {IDCANCEL};
  Open_Sights("bravo.Sight");
  ASSERT_TRUE(Asked("Voyage Plan will change from \"Alpha\" to \"Bravo\""));
  EXPECT_TRUE(Titled(Save_Plan_Question)) << "the changed plan was replaced unasked";
  EXPECT_EQ(Current_Plan.File, Path("Alpha.Voy"));
  EXPECT_EQ(Way_Points[2].Desc, "Changed");
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(User_Settings.PlanFile, Path("Alpha.Voy"));
  EXPECT_EQ(User_Settings.IE, 2.0F);
  EXPECT_EQ(Sight_File_Path, Path("alpha.Sight"));
  EXPECT_EQ(Encode_Sight_File(Current_Sight_File()), alpha_sights);

  // Yes and Yes: Alpha is saved with the change, then Bravo comes in.
  messages.clear();
  plan_answers = {IDYES};
  Open_Sights("bravo.Sight");
  EXPECT_TRUE(Titled(Save_Plan_Question));
  EXPECT_EQ(Current_Plan.File, Path("Bravo.Voy"));
  EXPECT_EQ(User_Settings.PlanFile, Path("Bravo.Voy"));
  EXPECT_FALSE(Is_True(Plan_Changed));
  Open_Plan("Alpha.Voy");
  EXPECT_EQ(Way_Points[2].Desc, "Changed");
}

// A sight file saved while no default plan was set names no plan: opening
// it leaves the plan and the default plan as they are, and its question
// says nothing about a plan.
TEST_F(Sights_And_Plan, ASightFileNamingNoPlanLeavesThePlanAndTheDefault) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}}, 10.0F);
  Save_Plan_As("Test.Voy");
  ASSERT_TRUE(User_Settings.PlanFile.empty());
  User_Settings.IE = 1.5F;
  Save_Sights_As("no_plan.Sight");

  User_Settings.PlanFile = Current_Plan.File;  // Test becomes the default
  User_Settings.IE = 0.0F;  // and the index error differs from the file's
  messages.clear();
  titles.clear();
  Open_Sights("no_plan.Sight");
  ASSERT_EQ(titles.size(), 1u) << messages.back();
  EXPECT_EQ(titles[0], Settings_Question);
  EXPECT_EQ(messages[0], "IE will change to 1'.5 on the arc from 0'.0\r\n\r\nAccept values for the loaded sights?\r\n");
  EXPECT_EQ(User_Settings.IE, 1.5F);  // Yes took the file's settings
  EXPECT_EQ(User_Settings.PlanFile, Path("Test.Voy"));
  EXPECT_EQ(Current_Plan.File, Path("Test.Voy"));
  EXPECT_EQ(Way_Points[1].Desc, "Mark 2");
}

// A key a field refuses is heard in the running program: the editor's beep
// reaches the system's warning sound. A sign typed into the Sights window's
// altitude cell is such a key.
TEST_F(Sights_And_Plan, AKeyAFieldRefusesSoundsTheWarning) {
  Open_Sights_Window();
  cSights* form = Sights_Form();
  ASSERT_NE(form, nullptr);
  const RECT& cell = form->Alt_Rects[0];
  const int x = (cell.Left + cell.Right) / 2 - form->Scroll_X();
  const int y = (cell.Top + cell.Bottom) / 2 - form->Scroll_Y();
  form->window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  form->window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  const int before = App::Beeps_Sounded();
  form->window().Simulate_Key('-', 0, '-');
  EXPECT_EQ(App::Beeps_Sounded(), before + 1);
}

}  // namespace
}  // namespace mv
