// The main window on the platform: a platform window that carries the menu
// bar and the table screens, turns its input into the classic window
// messages for the subclass object, and serves the shell as its host.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/tables/host.h"
#include "app/shell/shell.h"
#include "app/tables/subclass.h"
#include "platform/application.h"
#include "platform/window.h"

namespace mv {

class cMainTable;
class Platform_Table_Window;
class Window_Edit_Form;
class Dates_Canvas;

class Main_Window : public Main_Window_Host, public Subclassed_Window, public App::Session_End_Answerer {
 public:
  Main_Window();
  ~Main_Window() override;

  // The start-up: connects the shell to the platform, loads the main form
  // and shows the window.
  void Start();
  // True once the shut-down has run and the window closed.
  bool Closed() const { return closed_; }
  // The shut-down when the program is told to end from outside (the event
  // loop ended without the window closing): the settings are still saved,
  // and unsaved sights and plan are kept in recovery copies unless the
  // navigator let them go when the desktop session asked. False when
  // unsaved work could be kept nowhere.
  bool End_Without_Asking();

  fMain& Form() { return form_; }

  Window& Platform_Window() { return win_; }

  // Host.
  Msg_Answer Message_Box(const std::string& text, const std::string& title,
                         Msg_Buttons buttons) override;
  Window* Owner_Window() override { return &win_; }
  void Apply_Menus(const Menu_Tree& menus) override;
  void Invalidate() override;
  void Bring_To_Front() override;
  void Create_Drawing_Objects() override;
  void Delete_Drawing_Objects() override;
  void Process_Events() override;
  bool Open_Document(const std::string& path, const std::string& section) override;
  void Close() override;
  int Client_Width() const override;
  int Client_Height() const override;

  // The desktop session's end.
  bool Work_Unsaved() override;
  bool Ask_Session_May_End() override;
  void Keep_Unsaved_Work() override;

  // Subclassed window.
  std::int32_t Default_Proc(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) override;
  POINTAPI Screen_To_Client(POINTAPI p) const override;
  void Update_Scroll_Bar(bool vertical, const Scroll_Bar_State& state) override;

 private:
  std::int32_t Send(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam);
  void Connect_Events();
  void Build_Platform_Menus(const Menu_Tree& menus);
  void Show_Table_PopUp(int x, int y);
  void Click(const std::string& name, int index, const std::string& caption);

  Window win_;
  fMain form_;
  bool menus_built_ = false;
  bool closed_ = false;
  // The navigator let unsaved changes go when the session asked to end.
  bool session_end_agreed_ = false;
  RECT pending_update_{};
  // The table screens' painting and input (main_input.h).
  std::unique_ptr<Platform_Table_Window> table_window_;
  std::unique_ptr<Window_Edit_Form> edit_form_;
  std::unique_ptr<cMainTable> table_input_;
};

// Plugs the platform's folders and clock into the shell's services.
void Use_Platform_Services();

// Days since J2000.0 (UT) of a calendar date and time (Gregorian).
double J2000_Of_UTC(const SYSTEMTIME& t);

}  // namespace mv
