/*
 * Builds the note window, sizes it to its text and runs it. Trigger_Intro_Screen has to come
 * before Show_Modal, since the constructor leaves the label empty. Enter, Escape and the button
 * all end in Command1's click, which calls Unload; hiding the form is what takes the note down.
 */
#include "app/shell/first_use_form.h"

#include "app/drawing/drawing_objects.h"
#include "app/shell/first_use.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/gdi.h"

namespace mv {

namespace {

// With its top 30 pixels above the client area's bottom, a button 25 high leaves 5 pixels free
// below it.
constexpr int Button_Width = 80, Button_Height = 25;
// The label's top in the client area.
constexpr int Label_Top = 15;

}  // namespace

frmAbout::frmAbout(Window* owner)
    : form_(Window::Style::Dialog, owner), Label1(form_, ""), Command1(form_, "OK") {
  const Font font = Font::Create(Main_Form_Font());
  Label1.Set_Font(font);
  Label1.Set_Auto_Size(true);
  Command1.Set_Font(font);
  // The handlers keep this object's address, which stays right because the class cannot be copied.
  Command1.On_Click = [this] { Unload(); };
  form_.On_Paint = [this](const RECT&) {
    form_.Get_Dc().Fill_Rect({0, 0, form_.Client_Width(), form_.Client_Height()},
                             Brush::Solid(Get_Sys_Colour(COLOR_BTNFACE)));
  };
  // Enter and Escape answer the note wherever the focus is; Space presses
  // the focused button by itself.
  form_.Set_Key_Preview(true);
  form_.On_Key_Down = [this](int key, int) {
    if (key == VK_RETURN || key == VK_ESCAPE) Command1.Click();
  };
  form_.On_Query_Close = [] { return true; };
}

std::string frmAbout::Get_FirstUse_Message(const std::string& kind) const {
  // The mv:: is needed: without it the method would find its own name and call itself.
  return mv::Get_FirstUse_Message(kind);
}

void frmAbout::Trigger_Intro_Screen(const std::string& kind) {
  Label1.Set_Caption(Get_FirstUse_Message(kind));
  // Read after the caption is set: the label sizes itself to its text, and the whole layout
  // follows from that size.
  const RECT label = Label1.Rect();
  const int label_w = label.Right - label.Left, label_h = label.Bottom - label.Top;
  // The layout is given for the outer window; the frame takes its share.
  const int frame_x = 2 * Env().System_Metric(SM_CXFRAME);
  // The height loses the title bar as well as both frames.
  const int frame_y = 2 * Env().System_Metric(SM_CYFRAME) + Env().System_Metric(SM_CYCAPTION);
  const First_Use_Layout l =
      Layout_First_Use(label_w, label_h, label_w + 50 - frame_x, label_h + 85 - frame_y,
                       Button_Width, Screen_Width, Screen_Height);
  // For a label 400 wide and frames of 16 in all, the outer width is 450 and the client area 434,
  // which leaves 17 pixels on each side of the label.
  const int client_w = l.outer_width - frame_x;
  form_.Set_Client_Size(client_w, l.outer_height - frame_y);
  form_.Move_To(l.left, l.top);
  Label1.Move((client_w - label_w) / 2, Label_Top, label_w, label_h);
  Command1.Move(l.button_left, l.button_top, Button_Width, Button_Height);
  form_.Set_Caption(First_Use_Caption);
}

void frmAbout::Show_Modal() {
  if (App::Headless() || Modal_Hook) {
    form_.Show();
    form_.Paint_Now();
    // The hook runs while the window is still up, before Unload hides it.
    if (Modal_Hook) Modal_Hook(*this);
    Unload();
    return;
  }
  // Gives OK the focus, so that Space presses it.
  Command1.Set_Focus();
  form_.Show_Modal();
}

void frmAbout::Unload() { form_.Hide(); }

}  // namespace mv
