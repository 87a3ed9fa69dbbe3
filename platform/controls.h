// Standard controls placed in a window's client area: buttons, check boxes,
// option buttons, drop-down lists and combo boxes, list boxes, text boxes and
// labels. They behave as the form runtime's controls the dialogs were
// designed with:
//   - Setting a value from code raises the same event as the user's action:
//     a check box's or option button's Value raises On_Click, a list's
//     List_Index raises On_Click, a text box's Text raises On_Change (only
//     when the value really changes).
//   - Option buttons with the same parent window form one group: setting
//     one clears the others.
//   - On_Key_Press may set its argument to 0 to swallow the key.
//   - When the parent window has key preview on, its On_Key_Down and
//     On_Key_Press see a key before the control does.
// Positions and sizes are pixels of the parent's client area; designs given
// in twips convert with Twips_To_Pixels (15 twips a pixel on a 96-dpi screen).
// A container such as a borderless frame is a child Window (Window::Style::Child).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/records.h"
#include "platform/conventions.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace mv {

inline std::int32_t Twips_To_Pixels(double twips) { return To_Long(twips / 15.0); }

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void Move(int left, int top, int width, int height);
  RECT Rect() const;
  void Set_Visible(bool visible);
  bool Visible() const;
  void Set_Enabled(bool enabled);
  bool Enabled() const;
  void Set_Tool_Tip(const std::string& text);
  std::string Tool_Tip() const;
  void Set_Font(const Font& font);
  void Set_Focus();
  bool Has_Focus() const;
  // The control's place in its window's tab order (the form runtime's
  // TabIndex). In a window whose controls have places, as in a dialog,
  // Tab gives the keys to the next control shown and enabled, Shift+Tab
  // to the one before, round the window; the arrows move an option
  // button's choice along its group; and a control that has the keys
  // gives them to the next when it is hidden or disabled (or the frame it
  // lies in is hidden).
  void Set_Tab_Index(int index);
  // Tests drive a control without a display: a key as the keyboard gives
  // it (its virtual key, and the character it types or 0), seen by the
  // control's events first and then by the control itself.
  void Simulate_Key(int key_code, int shift = 0, int key_ascii = 0);
  // The navigator's click on the control, as the system gives it: the
  // window it lies in asked for the keys, where it has them not, the
  // control given them where a click gives them, and the control pressed
  // and released.
  void Simulate_Click();

  std::function<void(int key_code, int shift)> On_Key_Down;
  std::function<void(int& key_ascii)> On_Key_Press;
  std::function<void()> On_Got_Focus, On_Lost_Focus;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 protected:
  explicit Control(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The first control of the window's tab order that can take the keys
// takes them, now or as the window takes them; false when none can.
bool Focus_First_Control(Window& window);

class Button : public Control {
 public:
  Button(Window& parent, const std::string& caption);
  void Set_Caption(const std::string& caption);
  std::string Caption() const;
  // Runs On_Click as a press of the button would.
  void Click();
  std::function<void()> On_Click;
};

class Check_Box : public Control {
 public:
  Check_Box(Window& parent, const std::string& caption);
  void Set_Caption(const std::string& caption);
  // 0 unchecked, 1 checked, 2 greyed.
  int Value() const;
  void Set_Value(int value);
  std::function<void()> On_Click;
};

class Option_Button : public Control {
 public:
  Option_Button(Window& parent, const std::string& caption);
  ~Option_Button() override;
  void Set_Caption(const std::string& caption);
  bool Value() const;
  void Set_Value(bool on);
  std::function<void()> On_Click;
};

// Items of the two list kinds.
class List_Control : public Control {
 public:
  int Add_Item(const std::string& text, int index = -1);  // returns its index
  void Remove_Item(int index);
  void Clear();
  int List_Count() const;
  std::string List(int index) const;
  // -1: nothing selected.
  int List_Index() const;
  void Set_List_Index(int index);
  std::int32_t Item_Data(int index) const;
  void Set_Item_Data(int index, std::int32_t data);
  std::function<void()> On_Click;

 protected:
  using Control::Control;
};

class Combo_Box : public List_Control {
 public:
  enum class Style { Drop_Down_List, Drop_Down_Combo };
  Combo_Box(Window& parent, Style style = Style::Drop_Down_List);
  std::string Text() const;
  void Set_Text(const std::string& text);
  std::function<void()> On_Change;     // the typed text changed (combo style)
  std::function<void()> On_Drop_Down;
};

class List_Box : public List_Control {
 public:
  List_Box(Window& parent, bool multi_select = false);
  bool Selected(int index) const;
  void Set_Selected(int index, bool on);
  int Top_Index() const;
  void Set_Top_Index(int index);
  std::function<void()> On_Double_Click;
};

class Text_Box : public Control {
 public:
  Text_Box(Window& parent, bool multi_line = false);
  std::string Text() const;
  void Set_Text(const std::string& text);
  int Sel_Start() const;
  int Sel_Length() const;
  void Set_Sel(int start, int length);
  void Set_Max_Length(int characters);  // 0: no limit
  // Whether the box shows `text` whole, in its font and width.
  bool Shows_Whole(const std::string& text) const;
  void Set_Locked(bool read_only);
  // 0 left, 1 right, 2 centre.
  void Set_Alignment(int alignment);
  std::function<void()> On_Change;
};

// A label shows CR LF, a lone CR and a lone LF each as one line break, as the
// form runtime's labels do; Caption gives the text back as it was set.
class Label : public Control {
 public:
  Label(Window& parent, const std::string& caption);
  void Set_Caption(const std::string& caption);
  std::string Caption() const;
  // With auto size on, the label keeps its top-left corner and takes the
  // size of its caption in its font (the widest line by the lines' height),
  // again at every change of caption or font.
  void Set_Auto_Size(bool on);
  // 0 left, 1 right, 2 centre.
  void Set_Alignment(int alignment);
  void Set_Colours(COLORREF fore, COLORREF back);
  std::function<void()> On_Click;
};

}  // namespace mv
