// The application object and the small services around it: the event loop,
// message boxes, file dialogs, the busy pointer, the shell, and the clock
// that drives window timers.
//
// Every blocking dialog has a hook so tests never wait for a user: with a
// hook installed the hook answers; without one, on the off-screen platform
// the tests ask for, nobody can answer, so a message box takes the answer
// that changes nothing (Message_Box_Unanswered) and a file dialog is
// cancelled.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records.h"
#include "platform/window.h"

namespace mv {

// ---------------------------------------------------------------- application
namespace App {

// Creates the application object once (later calls do nothing). It needs
// a display (DISPLAY or WAYLAND_DISPLAY), or a platform asked for by name
// (QT_QPA_PLATFORM: the tests' "offscreen"); without either it says so on
// the error stream and ends the process with a failure status, before
// anything is read or written: a program nobody can see must not run and
// answer its own questions. The first thing it does is to
// take over the termination signals (SIGTERM, SIGINT, SIGHUP): from then on
// a signal, even one that comes while the program is still starting, ends
// the event loop as soon as it runs instead of killing the program. The
// same signal again while the first still waits for the loop ends the
// program at once.
void Init(int& argc, char** argv);
// Runs the event loop until Quit, a termination signal or the end of the
// desktop session; returns the code given to Quit (0 for the other two).
int Run();
void Quit(int exit_code = 0);

// Why the event loop last ended: the program's own Quit, a termination
// signal, or the desktop session's end.
enum class Loop_End { Quit, Signal, Session };
Loop_End Ended_By();

// What the program answers when the desktop session is about to end.
// Installed by the program's main window; none by default.
class Session_End_Answerer {
 public:
  virtual ~Session_End_Answerer() = default;
  // Whether ending now would lose anything.
  virtual bool Work_Unsaved() = 0;
  // The user can be asked, as closing the program asks: true lets the
  // session end, false asks it to go on.
  virtual bool Ask_Session_May_End() = 0;
  // Nobody can be asked and the program may be stopped at any moment:
  // keep now what would be lost.
  virtual void Keep_Unsaved_Work() = 0;
};
void Set_Session_End_Answerer(Session_End_Answerer* answerer);
// For tests: the session's request to end as the session manager makes it,
// with or without leave to ask the user. Returns whether the session may
// end; when it may, the loop ends as the session's final word ends it.
bool Simulate_Session_End(bool may_ask);
// Handles every event that is waiting, then returns.
void Do_Events();
// True when there is no screen (offscreen platform).
bool Headless();
// The pointer on screen.
POINTAPI Cursor_Pos();
// The pointer shape for the whole program (busy work), and back to normal.
void Set_Override_Cursor(Cursor c);
void Restore_Override_Cursor();
// Opens a web page file (the help file) at `section` (an anchor of the
// page) where one is given: with the program the desktop opens web pages
// with, else the browser BROWSER names, each given the page's address
// whole, else whatever the toolkit finds (which may open it at its top);
// false when there is none to start (or no display to show it on).
bool Open_File(const std::string& path, const std::string& section = {});
// Tests: the hook answers in place of the desktop (empty function: none).
// It is given the path, followed by "#" and the section where one is asked.
void Set_Open_File_Hook(std::function<bool(const std::string&)> hook);
// Whether a key or mouse button is held now (GetAsyncKeyState): VK_SHIFT,
// VK_CONTROL, VK_MENU, and 1 / 2 / 4 for the left, right and middle buttons.
bool Key_Held(int key_code);
// The program's version (the application object's Major, Minor, Revision).
struct Version_Info {
  int Major = 0, Minor = 0, Revision = 0;
};
Version_Info Program_Version();
// The window that has the focus, or null.
Window* Active_Window();
// The program's windows shown on the screen now (top-level ones: not the
// windows inside other windows), in the order they were made.
std::vector<Window*> Shown_Windows();
// The program's top-level window seen at a point of the screen, above any
// other there; null where none is.
Window* Window_At(POINTAPI screen_point);
// The system's warning sound (MessageBeep).
void Beep();
// How many warning sounds the program has made, display or not: tests
// hear a refusal through it.
int Beeps_Sounded();
// Counts the input the windows have been given, real or simulated: each
// key pressed, and each press, release, double click, move or wheel turn
// of the mouse. What the program does in answer to one input is done
// under one count.
unsigned Input_Count();
// Tests: a key of the display's keyboard (VK_*, a letter or a digit, with
// its Shift bits) pressed and let go, as the navigator types it: it goes
// to the window the system has given the keys to when the key reaches the
// system, and is handled when the program takes it up. Nothing is waited
// for. False where the display has no such keyboard (the off-screen
// platform).
bool Type_On_Keyboard(int key_code, int shift = 0);
// Each character of `text` (letters, digits, blanks and the marks of a
// plain keyboard) typed so, a capital with Shift.
bool Type_Text_On_Keyboard(std::string_view text);
// Runs `task` once the program has done all it does in answer to the input
// it is handling now (a key, or the mouse), as the last of that work, in
// the order asked; at once where it handles none.
void After_Input(std::function<void()> task);

}  // namespace App

// ---------------------------------------------------------------- message box
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2,
                          MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
                          MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                          MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30,
                          MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100,
                          MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6,
                     IDNO = 7;

struct Message_Box_Request {
  std::string Text;   // line breaks are part of the text
  std::string Title;
  unsigned Style = MB_OK;
};

// Shows the message and returns the button chosen (ID*). A box closed
// without a button, and one nobody can see (no display), gives
// Message_Box_Unanswered.
int Message_Box(const std::string& text, const std::string& title, unsigned style = MB_OK);
// The buttons a style shows, in order, and the default one.
std::vector<int> Message_Box_Buttons(unsigned style);
int Message_Box_Default(unsigned style);
// The answer of a question nobody answered: Cancel where the box has it,
// which leaves everything as it was ("Save changes?" saves nothing over a
// file, "Replace?" replaces nothing); a box without Cancel is asked with
// the answer that changes nothing as its default, and gives that. An
// answer that writes a file, or deletes one (a copy of unsaved work), is a
// change. Escape and the box's close button answer nothing: they give
// this too.
int Message_Box_Unanswered(unsigned style);
// Installs the answerer (empty function: none).
void Set_Message_Box_Hook(std::function<int(const Message_Box_Request&)> hook);

// ---------------------------------------------------------------- file dialogs
struct File_Dialog_Request {
  bool Save = false;
  std::string Title;
  // As the common dialog writes it: "Voyage files (*.Voy)|*.Voy|All files (*.*)|*.*".
  std::string Filter;
  std::string Initial_Folder;
  std::string File_Name;        // proposed name
  std::string Default_Ext;      // added to a typed name without one ("Voy")
  bool Confirm_Overwrite = true;
  Window* Owner = nullptr;
};
// The chosen path, or an empty string when cancelled.
std::string File_Dialog(const File_Dialog_Request& request);
// Where the dialog opens: a proposed name that is already a full path as it
// stands, another one inside the initial folder; a folder that does not
// exist gives way to the user's home, so that Open and Save As start alike.
std::string File_Dialog_Start(const File_Dialog_Request& request);
void Set_File_Dialog_Hook(std::function<std::string(const File_Dialog_Request&)> hook);

// Pop-up menus in tests: the hook returns the index to choose (-1 none).
void Set_Popup_Menu_Hook(std::function<int(const Menu&)> hook);

// ---------------------------------------------------------------- timers
// Window timers run on the event loop. A test can take over their clock:
// with manual timers on, nothing fires until Advance_Timers moves the clock,
// and then every timer that has come due fires, in time order.
namespace Timers {
void Use_Manual(bool manual);
bool Manual();
void Advance(int milliseconds);
}  // namespace Timers

}  // namespace mv
