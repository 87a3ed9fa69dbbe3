// Fakes of what the shell asks of the areas above it, for tests that run
// the shell without the program's parts: each does the harmless thing and
// keeps what it was asked.
#pragma once

#include <string>
#include <vector>

#include "app/shell/other_windows.h"
#include "app/shell/voyage_commands.h"

namespace mv::testing {

// No other windows: opening one only notes its index.
struct No_Other_Windows : Other_Windows {
  void Open_Window(int index) override { opened.push_back(index); }
  void Unload_All_Forms() override { ++unloads; }
  void Release_Library_Objects() override { ++releases; }
  std::vector<int> opened;
  int unloads = 0, releases = 0;
};

// A voyage plan that has no files: nothing loads, saves or opens; the
// calls are counted.
struct No_Voyage_Plan : Voyage_Commands {
  bool Load_Voyage_File(const std::string& path) override {
    loads.push_back(path);
    return false;
  }
  std::string Open_Voyage_Dialog() override { return {}; }
  bool Save_Voyage_File() override { return false; }
  bool Save_Voyage_As() override { return false; }
  bool New_Plan_Asking() override { return false; }
  void Undo_Init() override {}
  void Undo_Undo() override { ++undos; }
  void Undo_Redo() override { ++redos; }
  void Undo_Start_Afresh() override {}
  void Paint_Speed() override {}
  void Clox_Calculate_Ship_Time() override {}
  void Clox_Apply_To_Voyage_Plan() override {}
  std::vector<std::string> loads;
  int undos = 0, redos = 0;
};

}  // namespace mv::testing
