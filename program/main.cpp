// Marivane: the main window is the program. Its start-up runs when it is
// made; the program ends when it closes.
#include "program/program_parts.h"
#include "app/shell/main_window.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  mv::App::Init(argc, argv);
  mv::Install_Program_Parts();
  mv::Main_Window main_window;
  mv::Connect_Main_Window(main_window);
  main_window.Start();
  int code = mv::App::Run();
  main_window.End_Without_Asking();
  return code;
}
