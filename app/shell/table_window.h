// The table framework's window over a platform window: drawing on its
// persistent surface, invalidation, painting at once, the pointer shape and
// the caret. While the update is locked, invalidations gather and the
// pending paint waits until the lock is lifted.
#pragma once

#include "app/tables/table_kit.h"
#include "platform/window.h"

namespace mv {

class Platform_Table_Window : public Table_Window {
 public:
  explicit Platform_Table_Window(Window& window) : win_(window) {}
  Dc& Get_Dc() override { return win_.Get_Dc(); }
  void Invalidate(const RECT& r) override { win_.Invalidate(r); }
  void Invalidate_All() override { win_.Invalidate(); }
  void Update_Now() override {
    if (!locked_) win_.Paint_Now();
  }
  void Lock_Update(bool locked) override { locked_ = locked; }
  int Client_Width() const override { return win_.Client_Width(); }
  int Client_Height() const override { return win_.Client_Height(); }
  void Set_Cursor(Table_Cursor c) override;
  Table_Cursor Current_Cursor() const override;
  POINTAPI Mouse_Pos() const override { return win_.Mouse_Pos(); }
  void Create_Caret(int width, int height) override { win_.Create_Caret(width, height); }
  void Set_Caret_Pos(int x, int y) override { win_.Set_Caret_Pos(x, y); }
  void Show_Caret() override { win_.Show_Caret(); }
  void Destroy_Caret() override { win_.Destroy_Caret(); }
  Window& Platform() { return win_; }

 private:
  Window& win_;
  bool locked_ = false;
};

// Routes a platform window's paint, key and mouse events to the main
// window's table input (the subclass object keeps the scroll bars, the
// wheel and the resizing).
class cMainTable;
void Connect_Table_Input(Window& window, cMainTable& input);

}  // namespace mv
