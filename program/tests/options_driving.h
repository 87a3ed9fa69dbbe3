// The Options dialog driven as the navigator drives it, for the tests that
// start the whole program: opened over the main window's screen, its page
// clicked on, and closed with OK.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shell/other_windows.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/tables/current_screen.h"
#include "options/options_dialog.h"
#include "platform/seam.h"
#include "platform/window.h"

namespace mv::testing {

// A click at (x, y) of the dialog's window.
inline void Press(Options_Dialog& dlg, int x, int y) {
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
}
// A click in the middle of a place of the page shown.
inline void Press_On_Page(Options_Dialog& dlg, const RECT& r) {
  Press(dlg, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
}

// The Options dialog over the screen of `main_window`, opened from its menu
// bar on the page `page`, or by `open` on the page that asks for, driven by
// `use` and closed with OK.
inline void Drive_Options(Window& main_window, const std::string& page,
                          const std::function<void(Options_Dialog&)>& use, const std::function<void()>& open = {}) {
  Options_Replaced options(Program_Windows());
  Seam_Binding<Other_Windows> bound(Program_Windows, options);
  bool shown = false;
  options.Options = [&] {
    shown = true;
    if (!open) Pending_Kind = page;
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    use(dlg);
    Press(dlg, 300, 346);  // OK
  };
  if (open) open();
  else main_window.Menu_Bar().Find("    &Options    ")->On_Click();
  EXPECT_TRUE(shown) << "no Options dialog";
}

// Height of eye and index error typed into Options' Observer page, as the
// navigator types them ("3.5", "1.5"), and OK pressed.
inline void Type_Observer(Window& main_window, const std::string& height_of_eye, const std::string& index_error) {
  Drive_Options(main_window, "Observer", [&](Options_Dialog& dlg) {
    auto type = [&dlg](const std::string& text) {
      for (char c : text)
        dlg.window().Simulate_Key(c == '.' ? VK_OEM_PERIOD : static_cast<unsigned char>(c), 0,
                                  static_cast<unsigned char>(c));
    };
    Press_On_Page(dlg, dlg.Obs_Frame_Rect(0));
    type(height_of_eye);
    Press_On_Page(dlg, dlg.Obs_Frame_Rect(1));
    type(index_error);
  });
}

}  // namespace mv::testing
