// Fakes of what the shell asks of the areas above it, for tests that run
// the shell without the program's parts: each does the harmless thing and
// keeps what it was asked.
#pragma once

#include <vector>

#include "app/shell/other_windows.h"

namespace mv::testing {

// No other windows: opening one only notes its index.
struct No_Other_Windows : Other_Windows {
  void Open_Window(int index) override { opened.push_back(index); }
  void Unload_All_Forms() override { ++unloads; }
  void Release_Library_Objects() override { ++releases; }
  std::vector<int> opened;
  int unloads = 0, releases = 0;
};

}  // namespace mv::testing
