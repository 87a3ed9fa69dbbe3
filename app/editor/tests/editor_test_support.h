// A window for the editor to draw in, and a key-sequence driver, shared by
// the editor's tests.
#pragma once

#include <string>
#include <vector>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "platform/gdi.h"

namespace mv::test {

// A window surface the editor paints on, with its caret and the areas
// marked for repainting.
class Fake_Form : public Dates_Canvas {
 public:
  explicit Fake_Form(std::string name = "Main", int w = 640, int h = 120)
      : name_(std::move(name)), surface(Bitmap::Create_Rgb(w, h)), dc(Dc::On_Bitmap(surface)) {
    dc.Fill_Rect(RECT{0, 0, w, h}, Brush::Solid(RGB(212, 208, 200)));
  }
  std::string Name() const override { return name_; }
  Dc* Get_Window_DC() override { return &dc; }
  void Caret_Set(int x, int y, int height, int width) override {
    caret_shown = true;
    caret = RECT{x, y, x + width, y + height};
  }
  void Destroy_Caret() override { caret_shown = false; }
  void Invalidate_Rect(const RECT& r) override { invalidated.push_back(r); }
  void Update_Window() override { ++updates; }
  void KeyDown(int key_code, int) override { keys.push_back(key_code); }
  void DTG_Change(std::int32_t index, double jd) override {
    dtg_index = index;
    dtg_jd = jd;
  }

  std::string name_;
  Bitmap surface;
  Dc dc;
  bool caret_shown = false;
  RECT caret{};
  std::vector<RECT> invalidated;
  int updates = 0;
  std::vector<int> keys;
  std::int32_t dtg_index = -1;
  double dtg_jd = 0;
};

// Plays a key sequence as an owner passes it: printable characters through
// Edit_KeyPress, and {Enter} {BS} {Del} {Esc} {Left} {Right} {Home} {End}
// {F2} through Edit_KeyDown.
inline void Play(const std::string& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '{') {
      size_t e = keys.find('}', i);
      std::string name = keys.substr(i + 1, e - i - 1);
      i = e;
      int code = 0;
      if (name == "Enter") code = VK_RETURN;
      else if (name == "BS") code = VK_BACK;
      else if (name == "Del") code = VK_DELETE;
      else if (name == "Esc") code = VK_ESCAPE;
      else if (name == "Left") code = VK_LEFT;
      else if (name == "Right") code = VK_RIGHT;
      else if (name == "Home") code = VK_HOME;
      else if (name == "End") code = VK_END;
      else if (name == "F2") code = VK_F2_KEY;
      Edit_KeyDown(code);
    } else {
      int c = static_cast<unsigned char>(keys[i]);
      Edit_KeyPress(c);
    }
  }
}

}  // namespace mv::test
