// Puts the shared editor and the date field's drawing objects into the
// program: the layout engine reaches the editor through its seam, the
// main window is the window of its edits, and the date fields draw with the shared drawing objects. Called once after
// the drawing objects exist (Init_Drawing_Metrics).
#pragma once

#include "app/editor/editor_window.h"

namespace mv {

class Dates_Canvas;
class Editor_Owner_Form;

// The main window as the window of its cell, title and date field edits.
class Main_Window_Edit_Form : public Window_Edit_Form {
 public:
  explicit Main_Window_Edit_Form(Window& window) : Window_Edit_Form(window, "Main") {}
  // A key an edit passes on (Tab for Space in a date field) goes to the
  // layout engine of the table window shown.
  void KeyDown(int key_code, int shift) override;
  // The voyage plan's date fields scroll sideways with the main table.
  int Scroll_X() const override;
};

// The main window as the window of cell edits; the layout engine reaches
// the editor (Table_Editor) until Install_Editor(nullptr).
void Install_Editor(Editor_Owner_Form* main_window);
// The window of cell edits given to Install_Editor; null before and once
// that window has gone (End_Main_Window_Edits).
Editor_Owner_Form* Main_Edit_Form();
// The same as the canvas on which the screens' date fields are edited in
// place; null while there is none (the screens use plain date fields).
Dates_Canvas* Main_Dates_Canvas();
// The main window `form` goes: no edit reaches it any more.
void End_Main_Window_Edits(Editor_Owner_Form* form);
// The running edit as the main window's input handles it: painted again
// after the window painted over `painted`; dropped (Esc) without
// committing; on the window given to Install_Editor (not a separate
// window's).
void Repaint_Main_Edit(const RECT& painted);
void Cancel_Main_Edit();
bool Main_Edit_Is_On_Main_Window();
// The date fields draw with the shared drawing objects and cell shapes.
void Use_Shared_Drawing_Objects();

}  // namespace mv
