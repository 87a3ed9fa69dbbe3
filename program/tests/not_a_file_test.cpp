// File > Open of something that is not a file (a named pipe, made where a
// plan or sights were saved; a file the system makes up, of /proc or
// /sys), as the navigator chooses it in the main window's Voyage screen
// and in the Sights window: refused at once with its reason, the plan or
// the sights as they were. A pipe nobody writes to
// would hold the program for good; the pipe's watch lets a reader that
// waits go, and says so. Every save onto what is not a file (a named pipe,
// a socket, a device, or a link to one) is refused with its reason, asks
// nothing and leaves it as it is; so does the end of the program where the
// settings file is no file, the start having said so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/main_window.h"
#include "app/shell/user_settings.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/file_replace.h"
#include "platform/printer.h"
#include "platform/tests/named_pipe.h"
#include "platform/tests/as_user.h"
#include "platform/tests/special_files.h"
#include "platform/tests/watched_opens.h"
#include "program/tests/navigator_saves.h"
#include "program/tests/started_program.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

// The program's standard input taken from `path` while this lives.
class Standard_Input_From {
 public:
  explicit Standard_Input_From(const std::filesystem::path& path) : kept_(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    made_ = fd >= 0 && kept_ >= 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
    if (fd >= 0) ::close(fd);
  }
  ~Standard_Input_From() {
    if (made_) ::dup2(kept_, STDIN_FILENO);
    if (kept_ >= 0) ::close(kept_);
  }
  Standard_Input_From(const Standard_Input_From&) = delete;
  Standard_Input_From& operator=(const Standard_Input_From&) = delete;
  bool Made() const { return made_; }

 private:
  int kept_;
  bool made_ = false;
};

class Not_A_File : public testing::Saving_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_not_a_file");
    Record_Boxes();
    Start_The_Program();
  }
};

TEST_F(Not_A_File, FileOpenOfANamedPipeIsRefusedAtOnceWithItsReason) {
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> open;
    std::function<std::string()> file_in_use;
  };
  const Case cases[] = {
      {"a voyage plan on the Voyage screen", "Passage.Voy",
       [this] {
         Screen(Screen_Voyage);
         Click_File_Menu(Win(), "&Open");
       },
       [] { return Current_Plan.File; }},
      {"sights in the Sights window", "Noon.Sight",
       [this] {
         Screen(Screen_Sights);
         ASSERT_NE(Sights_Form(), nullptr);
         Click_File_Menu(Sights_Form()->window(), "&Open");
       },
       [] { return Sight_File_Path; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (root_ / c.name).string();
    testing::Named_Pipe pipe(path);
    ASSERT_TRUE(pipe.Made());
    Set_File_Dialog_Hook([&path](const File_Dialog_Request&) { return path; });
    const std::string before = c.file_in_use();
    boxes_.clear();
    c.open();
    EXPECT_FALSE(pipe.Had_To_Free_A_Reader()) << "File > Open waited on the pipe";
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].Text.find(path), std::string::npos) << boxes_[0].Text;
    EXPECT_NE(boxes_[0].Text.find("not a regular file"), std::string::npos) << boxes_[0].Text;
    EXPECT_EQ(c.file_in_use(), before);
  }
}

// File > Open of a file the system makes up as it is read, chosen in the
// Voyage screen and in the Sights window: a file of /proc or /sys reports
// itself a file, often of no size, and gives what the system has to say
// (some only when it has it: /proc/kmsg waits for the kernel's next
// message, and takes each from whoever else reads them). Refused, before
// it is opened, saying what it is; a device that gives without end
// (/dev/zero) is refused as the device it is; the plan and the sights as
// they were.
TEST_F(Not_A_File, FileOpenOfAFileTheSystemMakesUpIsRefusedSayingWhatItIs) {
  struct Open {
    const char* what;
    std::function<void()> open;
    std::function<std::string()> file_in_use;
  };
  const Open opens[] = {
      {"a voyage plan on the Voyage screen",
       [this] {
         if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
         Click_File_Menu(Win(), "&Open");
       },
       [] { return Current_Plan.File; }},
      {"sights in the Sights window",
       [this] {
         Screen(Screen_Sights);
         ASSERT_NE(Sights_Form(), nullptr);
         Click_File_Menu(Sights_Form()->window(), "&Open");
       },
       [] { return Sight_File_Path; }},
  };
  const std::pair<const char*, const char*> files[] = {
      {"/proc/self/mem", "proc"},  {"/proc/version", "proc"}, {"/proc/self/status", "proc"},
      {"/sys/kernel/notes", "sys"}, {"/dev/zero", nullptr},
  };
  for (const Open& o : opens)
    for (const auto& [path, file_system] : files) {
      SCOPED_TRACE(std::string(o.what) + ": " + path);
      Set_File_Dialog_Hook([path = std::string(path)](const File_Dialog_Request&) { return path; });
      const std::string before = o.file_in_use();
      boxes_.clear();
      o.open();
      ASSERT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_NE(boxes_[0].Text.find(path), std::string::npos) << Said();
      const std::string why = file_system ? System_File_Reason(file_system) : Not_Regular_File;
      EXPECT_NE(boxes_[0].Text.find("The file could not be read: " + why + "."), std::string::npos) << Said();
      EXPECT_EQ(o.file_in_use(), before);
    }
}

// File > Open of what is no file of saved work, chosen in the Voyage
// screen and in the Sights window by a name of the navigator's folders: a
// device (of zeros, of random bytes, the null device), a link to one, the
// program's standard input (/dev/stdin, a link the system makes), a file
// of /proc bound onto a .Voy name. Each is refused saying what it is, the
// plan and the sights as they were, and none is opened to be refused:
// opening a device may act on it (a watchdog starts its timer, a tape
// rewinds, a serial line raises its control lines), and a file of /proc
// may be read by being opened. The devices are the test's own, as the
// system's are opened by every program meanwhile.
TEST_F(Not_A_File, FileOpenJudgesWhatANameIsBeforeOpeningIt) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const std::filesystem::path folder = root_ / "devices", elsewhere = root_ / "elsewhere";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(elsewhere);
  auto device = [](const std::filesystem::path& at, unsigned minor) {
    return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
  };
  ASSERT_TRUE(device(folder / "Zero.Voy", 5) && device(folder / "Random.Voy", 9) && device(folder / "Null.Voy", 3) &&
              device(elsewhere / "null", 3) && device(elsewhere / "input", 3));
  std::filesystem::create_symlink(elsewhere / "null", folder / "Link.Voy");
  testing::Bound_File environment("/proc/self/environ", folder / "Environment.Voy");
  ASSERT_TRUE(environment.Made());
  const Standard_Input_From input(elsewhere / "input");
  ASSERT_TRUE(input.Made());
  struct Case {
    std::filesystem::path name, leads_to;
    std::string why;
  };
  const Case cases[] = {
      {folder / "Zero.Voy", folder / "Zero.Voy", Not_Regular_File},
      {folder / "Random.Voy", folder / "Random.Voy", Not_Regular_File},
      {folder / "Null.Voy", folder / "Null.Voy", Not_Regular_File},
      {folder / "Link.Voy", elsewhere / "null", Not_Regular_File},
      {"/dev/stdin", elsewhere / "input", Not_Regular_File},
      {folder / "Environment.Voy", folder / "Environment.Voy", System_File_Reason("proc")},
  };
  const std::pair<const char*, std::function<void()>> opens[] = {
      {"a voyage plan on the Voyage screen", [this] { Plan_Menu("&Open"); }},
      {"sights in the Sights window", [this] { Sights_Menu("&Open"); }},
  };
  for (const auto& [what, open] : opens)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(what) + ": " + c.name.string());
      testing::Watched_Opens watched;
      ASSERT_TRUE(watched.Watch(c.leads_to));
      const std::string path = c.name.string();
      Set_File_Dialog_Hook([&path](const File_Dialog_Request&) { return path; });
      const std::string plan = Current_Plan.File, sights = Sight_File_Path;
      boxes_.clear();
      open();
      EXPECT_EQ(watched.Opened(), std::vector<std::filesystem::path>{}) << "opened before it was refused";
      ASSERT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_NE(boxes_[0].Text.find(path + "\r\ncould not be loaded.\r\n\nThe file could not be read: " + c.why + "."),
                std::string::npos)
          << Said();
      EXPECT_EQ(Current_Plan.File, plan);
      EXPECT_EQ(Sight_File_Path, sights);
    }
}

// Each save the navigator makes, onto a name that a named pipe, a socket
// or a device has (or a link to one): Save As chose it in its dialog, Save
// finds it where its file was saved before, the PDF printer was told it.
// Refused with the reason, the question "Replace Existing File" never
// asked, nothing put in its place, and the work keeps the file it had.
TEST_F(Not_A_File, EverySaveOntoWhatIsNotAFileIsRefusedWithItsReason) {
  int made = 0;
  for (const testing::Navigator_Save& save : Saves())
    for (const testing::Special_Target& target : testing::Special_Targets()) {
      SCOPED_TRACE(std::string(save.what) + " onto " + target.What());
      const std::filesystem::path folder = root_ / ("targets" + std::to_string(++made));
      std::filesystem::create_directories(folder);
      const std::string path = (folder / save.name).string();
      Choose(path);
      if (save.saved_there_before) {
        // Saved there as a file; something else has its name since.
        ASSERT_NO_FATAL_FAILURE(Save_There_First(save));
        std::filesystem::remove(path);
      }
      ASSERT_TRUE(target.Make(path, folder / "elsewhere"));
      const std::string before = testing::What_Is_At(path);
      const std::string in_use = save.file_in_use();
      boxes_.clear();
      save.save();
      EXPECT_EQ(boxes_.size(), 1u) << Said();
      EXPECT_NE(Said().find(testing::Refused_Text(save.work, path, "Not a regular file.")), std::string::npos)
          << Said();
      EXPECT_EQ(testing::What_Is_At(path), before);
      EXPECT_EQ(save.file_in_use(), in_use);
    }
}

// The settings file, kept as a named pipe, a socket or a device, or as a
// link to one (a link to /dev/null keeps no settings): the start says once
// that it cannot be read and is kept as it is, and File > Exit puts no
// file in its place and says nothing more.
class Settings_Not_A_File : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_settings_not_a_file");
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      return IDOK;
    });
  }
  void TearDown() override {
    End_The_Program();
    Program_Fixture::TearDown();
  }
  std::vector<Message_Box_Request> boxes_;
};

TEST_F(Settings_Not_A_File, TheStartSaysItIsKeptAsItIsAndFileExitLeavesIt) {
  int made = 0;
  for (const testing::Special_Target& target : testing::Special_Targets()) {
    SCOPED_TRACE(target.What());
    const std::string path = env_.App_Data + "/Keldrow/User.Dat";
    std::string before;
    boxes_.clear();
    Start_The_Program([&] {
      std::filesystem::remove(path);
      ASSERT_TRUE(target.Make(path, root_ / ("elsewhere" + std::to_string(++made))));
      before = testing::What_Is_At(path);
    });
    App::Do_Events();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Title, Settings_Message_Title);
    EXPECT_NE(boxes_[0].Text.find("could not be read (not a regular file)"), std::string::npos) << boxes_[0].Text;
    EXPECT_NE(boxes_[0].Text.find("It is kept as it is"), std::string::npos) << boxes_[0].Text;
    Click_File_Menu(Win(), "E&xit");
    EXPECT_TRUE(w_->Closed());
    EXPECT_EQ(boxes_.size(), 1u) << boxes_.back().Text;
    EXPECT_EQ(testing::What_Is_At(path), before);
    End_The_Program();
  }
}

// The default plan the settings name is no file: a named pipe, a socket
// or a device, or the navigator's link to one (as to /dev/zero). The start
// says it could not be read, why, and that a new plan is begun in its
// place, as it says of a plan it may not read; it waits on none of them,
// and the name stays the default plan's.
TEST_F(Settings_Not_A_File, ADefaultPlanThatIsNoFileIsSaidAtTheStartAsAnUnreadableOneIs) {
  int made = 0;
  for (const testing::Special_Target& target : testing::Special_Targets()) {
    SCOPED_TRACE(target.What());
    const std::string plan = (root_ / ("Plan" + std::to_string(++made) + ".Voy")).string();
    std::string before;
    boxes_.clear();
    Start_The_Program([&] {
      ASSERT_TRUE(target.Make(plan, root_ / ("elsewhere" + std::to_string(made))));
      before = testing::What_Is_At(plan);
      User_Settings.PlanFile = plan;
      ASSERT_EQ(Save_User_Dat(), "");
    });
    App::Do_Events();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Title, Voyage_Read_Title);
    EXPECT_EQ(boxes_[0].Text, "The voyage plan\r\n" + plan +
                                  "\r\ncould not be loaded.\r\n\nThe file could not be read: not a regular "
                                  "file.\r\n\nA new plan is begun in its place.");
    EXPECT_NE(Current_Plan.File, plan);
    EXPECT_EQ(User_Settings.PlanFile, plan);
    EXPECT_EQ(testing::What_Is_At(plan), before);
    End_The_Program();
  }
}

}  // namespace
}  // namespace mv
