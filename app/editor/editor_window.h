// A platform window as the window of an edit or of a date field: the
// editor draws on the window's surface, sets its caret and marks areas for
// repainting through it. A window that takes the keys an edit passes on
// (Tab for Space in a date field) or scrolls its date fields sideways
// derives from it.
#pragma once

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

  Window& window() { return window_; }

 private:
  Window& window_;
  std::string name_;
};

}  // namespace mv
