// Help > Show as the navigator chooses it from the main window's menu: the
// help file the build puts beside the program is opened with the desktop's
// viewer, and it speaks of every screen and window the program has. Where
// the file is missing, the program says where it looked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/tables/menus.h"
#include "platform/application.h"
#include "program/tests/started_program.h"

namespace mv {
namespace {

class Help : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_help");
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      return IDOK;
    });
    App::Set_Open_File_Hook([this](const std::string& path) {
      opened_.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    App::Set_Open_File_Hook({});
    End_The_Program();
    Program_Fixture::TearDown();
  }
  // The Help menu's Show, clicked.
  void Help_Show() {
    Menu_Item* help = Win().Menu_Bar().Find("    &Help    ");
    ASSERT_TRUE(help && help->Sub);
    ASSERT_TRUE(help->Sub->Click(0));
  }

  std::vector<Message_Box_Request> boxes_;
  std::vector<std::string> opened_;
};

std::string Without_Ampersands(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

TEST_F(Help, ShowOpensTheHelpFileBesideTheProgramWhichSpeaksOfEveryScreenAndWindow) {
  env_.App_Dir = MARIVANE_PROGRAM_FOLDER;
  Start_The_Program();
  Help_Show();
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].Text);
  const std::filesystem::path help = std::filesystem::path(MARIVANE_PROGRAM_FOLDER) / "Marivane Help.html";
  ASSERT_EQ(opened_, std::vector<std::string>{help.string()});

  // A section of its own for each screen and window of the Screen menu, and
  // for the two dialogs every screen reaches.
  std::ifstream in(help);
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> names = {"Find Star", "Options"};
  Menu_Item* screens = Win().Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screens && screens->Sub);
  for (int i = 0; i < screens->Sub->Count(); ++i) {
    const std::string caption = Without_Ampersands(screens->Sub->Item(i).Caption);
    if (caption != "-" && !caption.empty()) names.push_back(caption);
  }
  EXPECT_GE(names.size(), 11u);
  for (const std::string& name : names) {
    const bool heading = page.find("\">" + name + "</h2>") != std::string::npos ||
                         page.find("\">" + name + " ") != std::string::npos;
    EXPECT_TRUE(heading) << "no section on " << name;
  }
}

TEST_F(Help, ShowSaysWhereItLookedForAMissingHelpFile) {
  Start_The_Program();
  Help_Show();
  const std::string looked_at = env_.App_Dir + "/Marivane Help.html";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Title, "Help File Not Found");
  EXPECT_NE(boxes_[0].Text.find(looked_at), std::string::npos) << boxes_[0].Text;
  EXPECT_EQ(boxes_[0].Text.find("deleted"), std::string::npos) << boxes_[0].Text;
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace mv
