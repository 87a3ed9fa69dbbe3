// What the shell asks of the main window it runs in: message boxes, the
// modal note window, menus, scroll bars, repainting. The real window
// implements it over the platform layer; tests use a recording fake, so the
// whole shell runs without a display.
#pragma once

#include <string>

namespace mv {

struct Menu_Tree;
class Window;

// OK_Cancel_Default_Cancel: OK and Cancel, Return answering Cancel (a
// question whose OK writes over a file, throws work away or writes what
// the navigator never gave). Yes_No_Cancel_Default_No: Yes, No and
// Cancel, Return answering No (a question whose Yes writes over a file
// and whose No does not). Yes_No_Cancel_Default_Cancel: Return answering
// Cancel (a question whose Yes writes over a file and whose No throws work
// away).
enum class Msg_Buttons {
  OK,
  OK_Cancel,
  Yes_No_Cancel,
  Yes_No,
  OK_Cancel_Default_Cancel,
  Yes_No_Cancel_Default_No,
  Yes_No_Cancel_Default_Cancel
};
enum class Msg_Answer { OK, Cancel, Yes, No };

// The platform's message-box style of a set of buttons.
unsigned Message_Box_Style(Msg_Buttons buttons);

class Main_Window_Host {
 public:
  virtual ~Main_Window_Host() = default;

  // A modal message box over the main window; texts keep their line breaks.
  virtual Msg_Answer Message_Box(const std::string& text, const std::string& title,
                                 Msg_Buttons buttons) = 0;
  // The main window on the platform, owner of the modal windows the shell
  // opens over it (the first-use note); null for a host without one.
  virtual Window* Owner_Window() { return nullptr; }
  // Shows the menu bar as the model now holds it.
  virtual void Apply_Menus(const Menu_Tree& menus) = 0;
  // Repaints the whole client area (no background erase).
  virtual void Invalidate() = 0;
  // Raises the main window above the program's other windows (Sights,
  // Almanac) and gives it the keyboard.
  virtual void Bring_To_Front() {}
  // The shared drawing objects, made from and measured on the main window's
  // context at start-up, and deleted at exit (a host without a surface has
  // none to make).
  virtual void Create_Drawing_Objects() {}
  virtual void Delete_Drawing_Objects() {}
  // Lets pending window messages run once.
  virtual void Process_Events() = 0;
  // Opens a document (the help file) with the desktop's viewer, at
  // `section` (an anchor of the page) where one is given; false when no
  // viewer could be started.
  virtual bool Open_Document(const std::string& path, const std::string& section) = 0;
  // Asks the main window to close (the shut-down runs, and may keep it open).
  virtual void Close() = 0;
  // Client size in pixels.
  virtual int Client_Width() const = 0;
  virtual int Client_Height() const = 0;
};

// The host of the running main window; nullptr before it exists.
extern Main_Window_Host* Host;

}  // namespace mv
