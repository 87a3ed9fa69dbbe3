// The Sights window driven as the navigator drives it, for the tests that
// start the whole program: clicks on its canvas, keys typed into it and the
// items of its menu bar.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"
#include "sights/sight_files.h"
#include "sights/sights_window.h"

namespace mv::testing {

// A click in the middle of a place of the window's canvas.
inline void Click_Sights(cSights& form, const RECT& canvas) {
  const int x = (canvas.Left + canvas.Right) / 2 - form.Scroll_X();
  const int y = (canvas.Top + canvas.Bottom) / 2 - form.Scroll_Y();
  form.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  form.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
}

inline void Type_Into_Sights(cSights& form, const std::string& keys) {
  for (char c : keys) form.window().Simulate_Key(c, 0, c);
}

// An item of the menu bar, chosen.
inline void Sights_Menu_Item(cSights& form, const std::string& caption) {
  Menu& bar = form.window().Menu_Bar();
  for (int i = 0; i < bar.Count(); ++i)
    if (bar.Item(i).Caption == caption) {
      EXPECT_TRUE(bar.Click(i)) << caption;
      return;
    }
  ADD_FAILURE() << caption << " is not in the Sights window's menu bar";
}

// The sights as a new run of the program has them: no window, no sights,
// nothing unsaved, no file.
inline void Sights_Of_A_New_Run() {
  Unload_Sights_Window();
  Program_Sights = Sight_Set{};
  Sights_Changed = VB_FALSE;
  Sight_File_Path.clear();
}

// An item of the window's File menu, chosen.
inline void Sights_File_Item(cSights& form, const std::string& caption) {
  Menu_Item* file = form.window().Menu_Bar().Find("    &File    ");
  ASSERT_TRUE(file && file->Sub);
  for (int i = 0; i < file->Sub->Count(); ++i)
    if (file->Sub->Item(i).Caption == caption) {
      EXPECT_TRUE(file->Sub->Click(i)) << caption;
      return;
    }
  ADD_FAILURE() << caption << " is not in the Sights window's File menu";
}

}  // namespace mv::testing
