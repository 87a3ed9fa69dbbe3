// The main window's input and painting for the table screens: it paints
// the screen from the bitmaps the layout engine prepares, keeps the scroll
// position, and turns keys, clicks, drags and the wheel into calls on the
// layout engine, the current-cell model, the editor and the date fields.
// The shell's main window hands it the window messages (through the
// subclass object) and the form's key and mouse events.
#pragma once

#include <cstdint>

#include "app/tables/subclass.h"
#include "app/tables/table_kit.h"
#include "app/tables/table_layout.h"
#include "magvar/records.h"

namespace mv {

// While it exists it sets the main window's scroll bars again for the
// layout engine, and removes the hover pop-up when the shown cells are
// drawn anew.
class cMainTable : public cSubClass_Events, public Table_Scroll_Bars, public Table_Overlay {
 public:
  explicit cMainTable(Table_Window* window);
  ~cMainTable() override;

  Table_Window* Window;
  // The subclass object of the main window; when unset, the main form's
  // (none at all: the scroll records are kept without bars).
  cSubClass* SysMsg = nullptr;
  POINTAPI MyMouse{};

  // Messages of the subclass.
  void VChange(long nCurPos) override { SysMsg_VChange(nCurPos); }
  void hScrollColmShift(long& Dirn) override { SysMsg_hScrollColmShift(Dirn); }
  void MouseScroll(long& Btn, long& Shift, long& X, long& Y, long& nScroll) override {
    SysMsg_MouseScroll(Btn, Shift, X, Y, nScroll);
  }
  void MouseMove(long& Btn, long& Shift, long& X, long& Y) override {
    SysMsg_MouseMove(Btn, Shift, X, Y);
  }
  void Resize(long& X, long& Y) override { SysMsg_Resize(X, Y); }
  void FocusChange(long& wParam) override { SysMsg_FocusChange(wParam); }

  void SysMsg_Paint(const RECT& update);
  void SysMsg_Resize(long X, long Y);
  void SysMsg_hScrollColmShift(long& Dirn);
  void SysMsg_VChange(long nCurPos);
  void SysMsg_MouseScroll(long Btn, long Shift, long X, long Y, long nScroll);
  void SysMsg_MouseMove(long Btn, long Shift, long X, long Y);
  void SysMsg_FocusChange(long wParam);

  // The form's own events. Shift holds the modifier bits: 1 Shift, 2 Ctrl,
  // 4 Alt; Button 1 left, 2 right.
  void Form_KeyDown(int& KeyCode, int Shift);
  void Form_MouseDown(int Button, int Shift, double X, double Y);
  void Form_MouseMove(int Button, int Shift, double X, double Y);
  void Form_MouseUp(int Button, int Shift, double X, double Y);
  void Form_DblClick();

  // Public members.
  void Reset_Screen_HeadingsRect();
  void Full_Scroll(bool bEnd, bool Vertically, bool Horizontally);
  void HScroll_Auto(long Dirn);
  void ReSet_VScroll() override;
  void ReSet_HScroll() override;
  void Cells_Redrawn() override;
  void Caret_Set(long X, long Y, long Height, long Width);
  void Caret_Destroy();
  void Scrolls_Reset();

  // A pop-up menu is to be shown at this point (the menu model holds it).
  std::function<void(long x, long y)> Show_PopUp;

 private:
  cSubClass* Sys() const;
  void Prologue(bool end_edit = true);
  void Erase_Highlights(bool& rows_were, bool& cols_were);
  void Set_VPos(long v);
  void Set_HPos(long v);
  long VPos() const;
  RECT Client() const;
};

// Plugs the cell model and the other-windows notice into the shell's
// services.
void Install_Table_Framework();

// The table input of the main window; null when none.
extern cMainTable* Main_Table;

// The current screen's content object and layout engine as table objects
// (null when the screen is not a table screen).
Table_Content* Current_Table();
cMainForm* Current_Engine();

}  // namespace mv
