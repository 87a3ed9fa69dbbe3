// A window for the editor to draw in, an owner for its edits and a
// key-sequence driver, shared by the editor's tests.
#pragma once

#include <functional>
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

// The date fields' drawing objects on `mem`, a memory context the caller
// keeps: Arial of 13 pixels, normal and bold, the fields' cells measured
// with them.
inline void Set_Up_Field_Drawing(Dc& mem) {
  auto arial = [](int weight) {
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = weight;
    Set_Face_Name(lf, "Arial");
    return Font::Create(lf);
  };
  Field_Drawing_Objects& d = Field_Drawing();
  if (!mem.Is_Valid()) mem = Dc::Create_Memory();
  d.Mem_DC = &mem;
  d.Mem_DC_Org_Bitmap = mem.Current_Bitmap();
  d.Font_Standard = arial(400);
  d.Font_Bold = arial(700);
  d.Font_Current = d.Font_Standard;
  Measure_Date_Cells(d);
}

// A value handed to an owner, with its text.
struct Stored {
  double value;
  std::string text;
};

// The owner of every kind of edit but a date field's, keeping what each
// commit hands it.
class Recording_Owner final : public Plan_Cell_Edit_Owner,
                              public Title_Edit_Owner,
                              public Options_Edit_Owner,
                              public Sights_Edit_Owner {
 public:
  void NavPlan_Store_Cell(double& value, std::string& text) override { Cell(value, text); }
  void NavPlan_Store_Text(std::string& text) override { texts.push_back(text); }
  void Cell_Set_TimeZone(float& hours) override { Number(hours, zones); }
  RECT Cell_Rect() override { return RECT{18, 17, 202, 45}; }
  std::int32_t Cell_Data_Colm() override { return data_colm; }
  void Title_Edit_End(const std::string& text) override { texts.push_back(text); }
  void SpeedSet(float& speed) override { Number(speed, speeds); }
  float gSpeed() const override { return 0.0F; }
  void Tb_Time_Edit_End(std::int32_t& value) override { Number(value, ints); }
  void Tb_Voyage_Edit_End(std::int32_t& value) override { Number(value, ints); }
  void Tb_Observer_End_Edit() override {
    if (observer) observer();
  }
  void Tb_Bodies_EndEdit(double value, const std::string& text) override {
    kept.push_back(value);
    bodies.push_back(text);
  }
  void Position_EndEdit(double radians, const std::string& text) override { Cell(radians, text); }
  void CourseSet(float& course) override { Number(course, courses); }
  void Set_Altitude(double radians) override { Number(radians, altitudes); }
  void Set_Azimuth(float degrees) override { Number(degrees, azimuths); }

  std::vector<double> kept;  // every number handed over, in turn
  std::vector<Stored> cells;  // plan cells and the fix position
  std::vector<std::string> texts, bodies;
  std::vector<float> zones, courses, speeds, azimuths;
  std::vector<double> altitudes;
  std::vector<std::int32_t> ints;
  // What the Options dialog does with an observer value.
  std::function<void()> observer;
  std::int32_t data_colm = 6;

 private:
  void Cell(double value, const std::string& text) {
    kept.push_back(value);
    cells.push_back({value, text});
  }
  template <class T>
  void Number(T value, std::vector<T>& into) {
    kept.push_back(value);
    into.push_back(value);
  }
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
