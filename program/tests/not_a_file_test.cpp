// File > Open of something that is not a file (a named pipe, made where a
// plan or sights were saved), as the navigator chooses it in the main
// window's Voyage screen and in the Sights window: refused at once with its
// reason, the plan or the sights as they were. A pipe nobody writes to
// would hold the program for good; the pipe's watch lets a reader that
// waits go, and says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/main_window.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/tests/named_pipe.h"
#include "program/tests/started_program.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

class Not_A_File : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_not_a_file");
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      return IDOK;
    });
    Start_The_Program();
  }
  void TearDown() override {
    Set_File_Dialog_Hook({});
    Unload_Sights();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Sight_File_Path.clear();
    End_The_Program();
    Program_Fixture::TearDown();
  }
  std::vector<Message_Box_Request> boxes_;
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

}  // namespace
}  // namespace mv
