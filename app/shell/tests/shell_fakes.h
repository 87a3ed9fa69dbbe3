// Fakes of what the shell asks of the areas above it, for tests that run
// the shell without the program's parts: each does the harmless thing and
// keeps what it was asked.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/other_windows.h"
#include "app/shell/voyage_commands.h"
#include "core/navplan.h"

namespace mv::testing {

// No other windows: opening one only notes its index; the sights are
// saved unless a test says otherwise; the Options dialog is what the test
// puts in `Options` (nothing by default); Find Star only notes its call.
struct No_Other_Windows : Other_Windows {
  void Open_Window(int index) override { opened.push_back(index); }
  void Unload_All_Forms() override { ++unloads; }
  void Release_Library_Objects() override { ++releases; }
  bool Sights_Changed() override { return sights_changed; }
  void Show_Options() override {
    if (Options) Options();
  }
  void Show_FindStar(long entry_star, const std::string& owner) override {
    find_star.emplace_back(entry_star, owner);
  }
  std::vector<int> opened;
  int unloads = 0, releases = 0;
  bool sights_changed = false;
  std::function<void()> Options;
  std::vector<std::pair<long, std::string>> find_star;
};

// The windows bound before, with the Options dialog replaced by `Options`.
struct Options_Replaced : Other_Windows {
  explicit Options_Replaced(Other_Windows& windows) : real(windows) {}
  void Open_Window(int index) override { real.Open_Window(index); }
  void Unload_All_Forms() override { real.Unload_All_Forms(); }
  void Release_Library_Objects() override { real.Release_Library_Objects(); }
  bool Sights_Changed() override { return real.Sights_Changed(); }
  void Show_Options() override {
    if (Options) Options();
  }
  void Show_FindStar(long entry_star, const std::string& owner) override { real.Show_FindStar(entry_star, owner); }
  Other_Windows& real;
  std::function<void()> Options;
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
  void Clox_Take_Ship_Time_From_Plan() override {}
  bool Ship_Time_Unapplied() override { return false; }
  void Ship_Time_Let_Go() override { Reset_Day_Zones(); }
  void Cell_Edit_Start_Append() override { cell_edits.push_back("append"); }
  void Cell_Edit_Start_Replace(int key_ascii) override { cell_edits.push_back("replace " + std::to_string(key_ascii)); }
  std::vector<std::string> loads;
  std::vector<std::string> cell_edits;
  int undos = 0, redos = 0;
};

}  // namespace mv::testing
