// The File menu per screen and the Insert Column submenu, as the model
// holds them. Captions are the program's own as designed.
#include "app/tables/menus.h"

#include <gtest/gtest.h>

#include "app/tables/current_screen.h"
#include "app/tables/tests/fakes.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"

using namespace mv;
using mv::testing::Fake_Host;
using mv::testing::Fake_Screen;

namespace {

// Each test starts from a freshly designed menu bar, default settings and an empty plan named
// "Untitled", because the menu code works on globals that would otherwise carry over from one test
// to the next.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_Menu = Design_Menu_Bar();
    User_Settings = Default_User_Data(User_Data{});
    Current_Plan = Plan_Header{};
    Current_Plan.File = "Untitled";
    Way_Points.clear();
    Host = &host_;
    Current_Window = &screen_;
  }
  // Host and Current_Window point at members of this fixture, so they are cleared before those
  // members are destroyed.
  void TearDown() override {
    Host = nullptr;
    Current_Window = nullptr;
    Current_Kind.clear();
  }
  // Sets the kind directly, without loading a screen. A changed setting shows in the menu only
  // after another call.
  void On(const char* kind) {
    Current_Kind = kind;
    Build_File_Menu();
  }
  // Hidden entries are left out, so the result is what a user would read from top to bottom.
  std::vector<std::string> File_Menu() const {
    std::vector<std::string> v;
    for (const Menu_Entry& m : Main_Menu.Top("mFile")->Items)
      if (m.Visible) v.push_back(m.Caption);
    return v;
  }
  const Menu_Entry& File(int i) { return *Main_Menu.Item("mnuFile", i); }

  Fake_Host host_;
  Fake_Screen screen_{"NavPlan"};
};

TEST_F(Menus, FileMenuOfEachScreen) {
  using V = std::vector<std::string>;
  On("Splash");
  EXPECT_EQ(File_Menu(), (V{"&Print", "-", "E&xit"}));
  On("Lunations");
  EXPECT_EQ(File_Menu(), (V{"&Print Data", "Print &Eclipse", "-", "E&xit"}));
  On("Clox");  // not reckoning along the plan: the clock commands are hidden
  EXPECT_EQ(File_Menu(), (V{"&Print", "-", "E&xit"}));
  // The menu bar is not redesigned between calls, so this also checks that entries hidden by the
  // previous build come back.
  User_Settings.DRMode = 2;
  On("Clox");
  EXPECT_EQ(File_Menu(), (V{"&Calculate Ship Time", "&Apply to Voyage Plan",
                            "&Take Ship Time from Plan", "-", "&Print", "-", "E&xit"}));
  User_Settings.DRMode = 0;
  On("NavPlan");
  EXPECT_EQ(File_Menu(), (V{"&New", "&Open", "-", "&Remove as Default", "Set as &Default Plan",
                            "-", "&Save", "Save &As", "-", "&Print", "-", "E&xit"}));
  EXPECT_FALSE(File(3).Enabled);
  EXPECT_TRUE(File(4).Enabled);
  for (const char* kind : {"Splash", "AltAz", "Planets", "Lunations"}) {
    On(kind);
    EXPECT_FALSE(Main_Menu.Top("mnuUndo", 0)->Visible) << kind;
  }
}

TEST_F(Menus, InsertColumnSubmenuKeepsAtLeastOneEntry) {
  // Searches afresh on every call, so no pointer is kept while the submenu is resized. The cast
  // gives both returns one type, which the lambda's deduced return type needs.
  auto insert = [] {
    for (Menu_Entry& m : Main_Menu.Top("mPopUp")->Items)
      if (m.Name == "mInsert") return &m;
    return static_cast<Menu_Entry*>(nullptr);
  };
  Menu_Insert_AddRemove(4);
  EXPECT_EQ(insert()->Items.size(), 4u);
  EXPECT_TRUE(insert()->Enabled);
  EXPECT_EQ(insert()->Items[3].Index, 3);
  // Asking for 0 columns still leaves one entry, and the submenu is disabled instead.
  Menu_Insert_AddRemove(0);
  EXPECT_EQ(insert()->Items.size(), 1u);
  EXPECT_FALSE(insert()->Enabled);
}

}  // namespace
