// Help > Show, Contact and Check for Updates as the navigator chooses them
// from the main window's menu: the help file the build puts beside the
// program is opened with the desktop's viewer, and it speaks of every
// screen and window the program has and of how the program is updated and
// where a fault is reported. Where the file is missing or nothing can open
// it, the program says so and where it looked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/local_zone.h"
#include "app/tables/menus.h"
#include "platform/application.h"
#include "program/tests/options_driving.h"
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

// Where the help says a new plan takes its zones from, File > New of the
// Voyage screen takes them: with the settings a first start makes, the
// zone set by hand to GMT, the plan is in GMT and stays there; once
// Options > Time follows the computer (Restore Default), the plan's zones
// are the computer's and follow it. The help said a new plan always took
// the computer's zones and followed it.
TEST_F(Help, TheHelpSaysWhereANewPlanTakesItsZonesFrom) {
  env_.App_Dir = MARIVANE_PROGRAM_FOLDER;
  Start_The_Program();
  auto new_plan = [this] {
    Screen(Screen_Voyage);
    Click_File_Menu(Win(), "&New");
    cNavPlan* plan = NavPlan_Screen();
    EXPECT_NE(plan, nullptr);
    return plan ? plan->EtdDates.MyLMT_Text() : std::string();
  };
  EXPECT_EQ(new_plan(), "GMT");
  EXPECT_FALSE(Follows_Computer(Departure_Zone(Current_Plan)));
  EXPECT_FALSE(Follows_Computer(Arrival_Zone(Current_Plan)));
  Screen(Screen_Main);
  testing::Drive_Options(Win(), "Time",
                         [](Options_Dialog& dlg) { testing::Press_On_Page(dlg, dlg.Restore_Default_Rect()); });
  ASSERT_TRUE(Is_True(User_Settings.AutoTZ));
  new_plan();
  EXPECT_TRUE(Follows_Computer(Departure_Zone(Current_Plan)));
  EXPECT_TRUE(Follows_Computer(Arrival_Zone(Current_Plan)));

  std::ifstream in(std::filesystem::path(MARIVANE_PROGRAM_FOLDER) / "Marivane Help.html");
  std::string page{std::istreambuf_iterator<char>(in), {}};
  for (char& c : page)
    if (c == '\n') c = ' ';
  const std::size_t from = page.find("id=\"opt-voyage\"");
  ASSERT_NE(from, std::string::npos);
  const std::string row = page.substr(from, page.find("</tr>", from) - from);
  for (const char* says : {"where the time follows the computer, the computer's zone, which the plan's zones then follow",
                           "where the zone is set by hand (as at the first start, in GMT), that zone"})
    EXPECT_NE(row.find(says), std::string::npos) << "the help does not say " << says << ":\n" << row;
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

// The environment variables a test sets, given back as they were.
class Set_Environment_Variables {
 public:
  ~Set_Environment_Variables() {
    for (const auto& [name, value] : kept_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!kept_.count(name)) {
      const char* v = std::getenv(name.c_str());
      kept_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> kept_;
};

// With nothing standing in for the desktop, the program opens the help as
// the navigator's computer is set to open web pages: with the program the
// desktop opens them with (the text/html one xdg-mime names), else the
// browser BROWSER names, each given the help's address whole, at the
// section asked for. Show refused where only BROWSER named a browser,
// while Contact and Check for Updates opened in it; and Debian's xdg-open,
// which Contact and Check for Updates went through on a desktop, drops a
// file address's section, so they opened the help at its top.
TEST_F(Help, TheHelpOpensAtItsSectionWhereTheDesktopOrBrowserSays) {
  namespace fs = std::filesystem;
  App::Set_Open_File_Hook({});
  env_.App_Dir = (root_ / "app").string();
  fs::create_directories(env_.App_Dir);
  fs::copy_file(fs::path(MARIVANE_PROGRAM_FOLDER) / "Marivane Help.html", fs::path(env_.App_Dir) / "Marivane Help.html");
  const std::string page = "file://" + env_.App_Dir + "/Marivane%20Help.html";
  const fs::path bin = root_ / "bin", share = root_ / "share";
  fs::create_directories(bin);
  fs::create_directories(share / "applications");
  auto script = [](const fs::path& at, const std::string& body) {
    std::ofstream(at) << "#!/bin/sh\n" << body;
    ::chmod(at.c_str(), 0755);
  };
  // A program that writes down the arguments it was started with.
  auto recorder = [&](const std::string& name) {
    const fs::path p = root_ / name;
    const std::string args = (root_ / (name + ".args")).string();
    script(p, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args + ".part'\n/bin/mv '" + args +
                  ".part' '" + args + "'\n");
    return p.string();
  };
  const std::string viewer = recorder("viewer"), browser = recorder("browser");
  auto started = [&](const std::string& name) -> std::optional<std::vector<std::string>> {
    const fs::path args = root_ / (name + ".args");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(args) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!fs::exists(args)) return std::nullopt;
    std::vector<std::string> words;
    std::ifstream in(args);
    for (std::string w; std::getline(in, w);) words.push_back(w);
    fs::remove(args);
    return words;
  };

  Set_Environment_Variables vars;
  vars.Set("PATH", bin.string());  // no xdg-open, no xdg-mime
  vars.Set("XDG_DATA_HOME", share.string());
  vars.Set("XDG_DATA_DIRS", (root_ / "no-share").string());
  vars.Set("DISPLAY", std::string(":71"));  // what the viewer shows the page on
  Start_The_Program();
  const struct {
    const char* caption;
    std::string address;
  } items[] = {{"&Show", page}, {"&Contact", page + "#faults"}, {"Check for &Updates", page + "#updates"}};

  // Each item clicked: the program named (the recorder `name`) is started
  // with `expected`, and no message is shown.
  auto opens = [&](const std::string& caption, const std::string& name, const std::vector<std::string>& expected) {
    boxes_.clear();
    Help_Item(caption);
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].Text);
    const auto args = started(name);
    ASSERT_TRUE(args) << name << " was not started";
    EXPECT_EQ(*args, expected);
  };

  // No desktop program for web pages: the browser BROWSER names, the first
  // of its list that is there.
  vars.Set("BROWSER", "no-such-browser:" + browser + " --new-tab %s");
  for (const auto& item : items) {
    SCOPED_TRACE(std::string("BROWSER, ") + item.caption);
    opens(item.caption, "browser", {"--new-tab", item.address});
  }

  // The desktop's program for web pages comes first, BROWSER after it.
  script(bin / "xdg-mime", "[ \"$*\" = 'query default text/html' ] && echo viewer.desktop\n");
  std::ofstream(share / "applications" / "viewer.desktop")
      << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" << viewer << " --new-window %U\n";
  vars.Set("BROWSER", browser);
  for (const auto& item : items) {
    SCOPED_TRACE(std::string("desktop, ") + item.caption);
    opens(item.caption, "viewer", {"--new-window", item.address});
  }
  EXPECT_FALSE(fs::exists(root_ / "browser.args")) << "BROWSER was started too";

  // A desktop program for web pages that takes files only, not addresses,
  // cannot be given the section: the browser BROWSER names opens the help
  // at a section, the desktop's program at its top.
  std::ofstream(share / "applications" / "viewer.desktop")
      << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" << viewer << " %F\n";
  for (const auto& item : items) {
    SCOPED_TRACE(std::string("desktop taking files, ") + item.caption);
    if (item.address != page) opens(item.caption, "browser", {item.address});
    else opens(item.caption, "viewer", {env_.App_Dir + "/Marivane Help.html"});
  }

  // Nothing to open it with: the program says where the file is.
  fs::remove(bin / "xdg-mime");
  vars.Set("BROWSER", std::nullopt);
  boxes_.clear();
  Help_Item("&Contact");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].Text.find(env_.App_Dir + "/Marivane Help.html"), std::string::npos) << boxes_[0].Text;
}

}  // namespace
}  // namespace mv
