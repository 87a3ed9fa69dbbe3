// Help > Show, Contact and Check for Updates as the navigator chooses them
// from the main window's menu: the help file the build puts beside the
// program is opened with the desktop's viewer, and it speaks of every
// screen and window the program has and of how the program is updated and
// where a fault is reported. Where the file is missing or nothing can open
// it, the program says so and where it looked.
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
      return viewer_;
    });
  }
  void TearDown() override {
    App::Set_Open_File_Hook({});
    End_The_Program();
    Program_Fixture::TearDown();
  }
  // The Help menu's Show, clicked.
  void Help_Show() { Help_Item("&Show"); }
  // The Help menu's item of that caption, clicked.
  void Help_Item(const std::string& caption) {
    Menu_Item* help = Win().Menu_Bar().Find("    &Help    ");
    ASSERT_TRUE(help && help->Sub);
    int index = -1;
    for (int i = 0; i < help->Sub->Count(); ++i)
      if (help->Sub->Item(i).Caption == caption) index = i;
    ASSERT_GE(index, 0) << "no Help item " << caption;
    ASSERT_TRUE(help->Sub->Click(index));
  }

  std::vector<Message_Box_Request> boxes_;
  // What the desktop was asked to open: a path, and "#" and the section
  // where one was asked for.
  std::vector<std::string> opened_;
  bool viewer_ = true;  // the desktop has a program to open it with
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

// Contact and Check for Updates lead to what the project has: the help
// beside the program, at its section on reporting a fault and on updating
// the program from its source.
TEST_F(Help, ContactAndCheckForUpdatesOpenTheHelpAtItsSectionOnUpdatesAndFaults) {
  env_.App_Dir = MARIVANE_PROGRAM_FOLDER;
  Start_The_Program();
  const std::string help = (std::filesystem::path(MARIVANE_PROGRAM_FOLDER) / "Marivane Help.html").string();
  std::ifstream in(help);
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  const struct {
    const char* caption;
    const char* section;
  } items[] = {{"&Contact", "faults"}, {"Check for &Updates", "updates"}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.caption);
    opened_.clear();
    boxes_.clear();
    viewer_ = true;
    Help_Item(item.caption);
    EXPECT_TRUE(boxes_.empty()) << boxes_[0].Text;
    EXPECT_EQ(opened_, std::vector<std::string>{help + "#" + item.section});
    EXPECT_NE(page.find(std::string("id=\"") + item.section + "\""), std::string::npos)
        << "the help has no section " << item.section;
    // A desktop with nothing to open it with: the program says so, and
    // where the file is.
    viewer_ = false;
    Help_Item(item.caption);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Title, "Help");
    EXPECT_NE(boxes_[0].Text.find(help), std::string::npos) << boxes_[0].Text;
  }
  // The section says how a checkout is brought up to date and started, and
  // where a fault is reported; the page names no mail address or web
  // address, the project having none of its own.
  const std::size_t from = page.find("id=\"updates\"");
  ASSERT_NE(from, std::string::npos);
  const std::string section = page.substr(from, page.find("<h2", from) - from);
  for (const char* says : {"git pull", "scripts/marivane run", "issue tracker"})
    EXPECT_NE(section.find(says), std::string::npos) << "the section does not say " << says;
  for (const char* address : {"mailto:", "http://", "https://", "www."})
    EXPECT_EQ(page.find(address), std::string::npos) << "the help names " << address;

  // The file missing: each item says where it looked.
  env_.App_Dir = (root_ / "elsewhere").string();
  for (const auto& item : items) {
    SCOPED_TRACE(item.caption);
    opened_.clear();
    boxes_.clear();
    Help_Item(item.caption);
    EXPECT_TRUE(opened_.empty());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Title, "Help File Not Found");
    EXPECT_NE(boxes_[0].Text.find(env_.App_Dir + "/Marivane Help.html"), std::string::npos) << boxes_[0].Text;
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
