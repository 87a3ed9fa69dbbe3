// The voyage plan's answers to the shell.
#include "voyage/voyage_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/navplan.h"
#include "platform/application.h"
#include "voyage/undo.h"

namespace mv {
namespace {

TEST(VoyageServices, TheShellOpensSavesAndUndoesThroughTheVoyageCode) {
  Voyage_Commands& s = Voyage_Plan_Commands();
  const std::string path =
      (std::filesystem::temp_directory_path() / "voyage_services_test.Voy").string();
  // Answers both the save and the open dialog; the path already ends in ".Voy", so Save As adds
  // nothing to it.
  Set_File_Dialog_Hook([&](const File_Dialog_Request&) { return path; });

  New_Voyage_Plan(9497.0, 0, 6.0F);
  Current_Plan.Name = "Round the Lizard";
  EXPECT_TRUE(s.Save_Voyage_As());
  EXPECT_EQ(Current_Plan.File, path);
  s.Undo_Init();
  // Saved before the name changes, so Undo has the old one to restore.
  Undo_Save_State_Changed(true);
  Current_Plan.Name = "changed";
  s.Undo_Undo();
  EXPECT_EQ(Current_Plan.Name, "Round the Lizard");
  s.Undo_Redo();
  EXPECT_EQ(Current_Plan.Name, "changed");

  EXPECT_EQ(s.Open_Voyage_Dialog(), path);
  EXPECT_TRUE(s.Load_Voyage_File(path));
  // The plan in hand was named "changed" until the load, so this name comes from the file.
  EXPECT_EQ(Current_Plan.Name, "Round the Lizard");
  EXPECT_FALSE(Is_True(Plan_Changed));

  // The hook refers to the local path and must not outlive it.
  Set_File_Dialog_Hook(nullptr);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace mv
