// A platform window as the window of an edit or of a date field: the
// editor draws on the window's surface, sets its caret and marks areas for
// repainting through it.
#pragma once

#include <functional>
#include <string>

#include "app/editor/dates_control.h"
#include "platform/window.h"

namespace mv {

class Window_Edit_Form : public Dates_Canvas {
 public:
  Window_Edit_Form(Window& window, std::string name) : window_(window), name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  Dc* Get_Window_DC() override { return &window_.Get_Dc(); }
  void Caret_Set(int x, int y, int height, int width) override;
  void Destroy_Caret() override { window_.Destroy_Caret(); }
  void Invalidate_Rect(const RECT& r) override { window_.Invalidate(r); }
  void Update_Window() override { window_.Paint_Now(); }
  void KeyDown(int key_code, int shift) override {
    if (On_Key_Down) On_Key_Down(key_code, shift);
  }
  // What the form does with a key passed to it (Tab from a date field).
  std::function<void(int, int)> On_Key_Down;
  // How far the window's content is scrolled sideways now (pixels): the
  // date fields that scroll with it edit and repaint that much further left.
  std::function<int()> Horizontal_Scroll;
  int Scroll_X() const override { return Horizontal_Scroll ? Horizontal_Scroll() : 0; }

  Window& window() { return window_; }

 private:
  Window& window_;
  std::string name_;
};

}  // namespace mv
