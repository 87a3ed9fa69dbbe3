// Marivane: the main window is the program. Its start-up runs when it is
// made; the program ends when it closes, or when it is told to end from
// outside (a termination signal, the desktop session's end), which keeps
// what is unsaved for the next start.
#include <cstdlib>

#include "program/program_parts.h"
#include "app/shell/main_window.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  // First of all: from here on a termination signal waits for the loop.
  mv::App::Init(argc, argv);
  mv::Install_Program_Parts();
  mv::Main_Window main_window;
  mv::Connect_Main_Window(main_window);
  main_window.Start();
  int code = mv::App::Run();
  // Work that could be kept nowhere is lost: whoever ended the program
  // learns it from the exit status, as well as from the error stream.
  if (!main_window.End_Without_Asking() && code == 0) code = EXIT_FAILURE;
  return code;
}
