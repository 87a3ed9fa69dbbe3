/*
 * Translates pointer shapes between the table framework and the platform window, and forwards the
 * window's events to the table input through stored callbacks.
 */
#include "app/shell/table_window.h"

#include "app/shell/main_input.h"

namespace mv {

void Platform_Table_Window::Set_Cursor(Table_Cursor c) {
  switch (c) {
    case Table_Cursor::Size_WE: win_.Set_Cursor(Cursor::Size_WE); break;
    case Table_Cursor::IBeam: win_.Set_Cursor(Cursor::IBeam); break;
    default: win_.Set_Cursor(Cursor::Arrow); break;
  }
}

// A platform shape with no table counterpart reads as Arrow, so setting the result back later
// shows the arrow, not that shape.
Table_Cursor Platform_Table_Window::Current_Cursor() const {
  switch (win_.Current_Cursor()) {
    case Cursor::Size_WE: return Table_Cursor::Size_WE;
    case Cursor::IBeam: return Table_Cursor::IBeam;
    default: return Table_Cursor::Arrow;
  }
}

// The callbacks hold input by reference, so it must outlive their last call; connecting again
// replaces them.
void Connect_Table_Input(Window& window, cMainTable& input) {
  window.On_Paint = [&input](const RECT& update) { input.SysMsg_Paint(update); };
  window.On_Key_Down = [&input](int key, int shift) { input.Form_KeyDown(key, shift); };
  window.On_Mouse_Down = [&input](const Mouse_Args& a) {
    input.Form_MouseDown(a.Button, a.Shift, a.X, a.Y);
  };
  window.On_Mouse_Move = [&input](const Mouse_Args& a) {
    // The subclass handler gets copies, so whatever it does to them, Form_MouseMove still receives
    // the event's own values.
    long b = a.Button, s = a.Shift, x = a.X, y = a.Y;
    input.SysMsg_MouseMove(b, s, x, y);
    input.Form_MouseMove(a.Button, a.Shift, a.X, a.Y);
  };
  window.On_Mouse_Up = [&input](const Mouse_Args& a) {
    input.Form_MouseUp(a.Button, a.Shift, a.X, a.Y);
  };
  window.On_Double_Click = [&input](const Mouse_Args&) { input.Form_DblClick(); };
  window.On_Wheel = [&input](const Mouse_Args& a) {
    input.SysMsg_MouseScroll(a.Button, a.Shift, a.X, a.Y, a.Delta);
  };
  window.On_Resize = [&input](int w, int h) { input.SysMsg_Resize(w, h); };
}

}  // namespace mv
