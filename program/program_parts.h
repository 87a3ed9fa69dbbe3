// The program's parts plugged into the shell, in the order the program
// needs them. Shared by the program and by the tools that drive the whole
// program off-screen, so that they run what a user runs.
#pragma once

namespace mv {

class Main_Window;

// Everything that does not need the main window: screens, windows, the
// Options dialog, printing. Runs once, after App::Init.
void Install_Program_Parts();

// What hangs on the main window itself; runs before `main_window.Start()`.
void Connect_Main_Window(Main_Window& main_window);

}  // namespace mv
