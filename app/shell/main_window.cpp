/*
 * Joins the platform window to the shell. Platform events arrive through callbacks set in
 * Connect_Events, are packed into classic window messages by Send and go to the subclass
 * procedure; Default_Proc holds this window's own handling, which on a table screen unpacks them
 * again for the table input. In the other direction the shell reaches the window as its Host, for
 * message boxes, menus, repainting and closing. The paint rectangle and the scroll positions
 * travel beside the messages in members, not inside them. Start must run before table screens can
 * paint or take input, because it creates the table input object.
 */
#include "app/shell/main_window.h"

#include <algorithm>
#include <iostream>

#include "app/shell/core_services.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/editor_install.h"
#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/editor/editor_window.h"
#include "app/hover/hover_help.h"
#include "app/shell/main_input.h"
#include "app/shell/menu_commands.h"
#include "app/shell/other_windows.h"
#include "app/shell/recovery.h"
#include "app/tables/menus.h"
#include "app/shell/table_window.h"
#include "app/shell/voyage_commands.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/gdi.h"
#include "core/navplan.h"

namespace mv {

namespace {

// The classic key-state bits of the buttons and keys held.
std::int32_t Key_State(const Mouse_Args& a) {
  // The bits add up: the left button held with Ctrl gives MK_LBUTTON and MK_CONTROL together.
  // Default_Proc takes the same bits apart again, except the middle button, which the table input
  // is not told of.
  std::int32_t w = 0;
  if (a.Button & MK_LEFT) w |= wm::MK_LBUTTON;
  if (a.Button & MK_RIGHT) w |= wm::MK_RBUTTON;
  if (a.Button & MK_MIDDLE) w |= 0x10;
  if (a.Shift & SHIFT_MASK) w |= wm::MK_SHIFT;
  if (a.Shift & CTRL_MASK) w |= wm::MK_CONTROL;
  return w;
}

// Each coordinate gets 16 bits, x in the low word and y in the high word. Default_Proc reads them
// back as signed, so a drag that leaves the window to the left keeps its negative x.
std::int32_t Point(const Mouse_Args& a) { return wm::Make_Long(a.X, a.Y); }


}  // namespace

// Takes UT, not local time, and counts whole days with integers, so only the time of day is a
// fraction. Traced for 2000-01-01 12:00: the year becomes 1999, era 4, yoe 399, doy 306, doe
// 146037 and days_1970 10957; then 10957 - 10957.5 + 0.5 = 0.
double J2000_Of_UTC(const SYSTEMTIME& t) {
  // Days from the civil date (proleptic Gregorian), then from J2000.0,
  // 2000-01-01 12:00 UT.
  long y = t.wYear, m = t.wMonth, d = t.wDay;
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of the counted year.
  y -= m <= 2;
  // Rounds down for a negative year too, so yoe stays within 0 to 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Day within a year that starts on 1 March, from 0: March becomes month 0 and February month 11.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days_1970 = era * 146097 + doe - 719468;
  const double day_fraction =
      (t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0) / 86400.0;
  // 10957.5 is the span from 1970-01-01 00:00 to 2000-01-01 12:00; the half is there because
  // J2000.0 falls at noon.
  return static_cast<double>(days_1970) - 10957.5 + day_fraction;
}

void Use_Platform_Services() { Use_Core_Services(); }

// The events are connected before Start has made the table input, so Default_Proc has to cope with
// table_input_ being null.
Main_Window::Main_Window() : win_(Window::Style::Main), form_(this) {
  win_.Set_Caption(Program_Name);
  Connect_Events();
}

// Host is cleared only when it is still this window, so a host set later by another object is left
// alone.
Main_Window::~Main_Window() {
  if (Host == this) {
    Host = nullptr;
    App::Set_Session_End_Answerer(nullptr);
  }
  // Its edits go with it: the layout engine no longer reaches an editor.
  End_Main_Window_Edits(edit_form_.get());
  // Goes while table_window_ still lives, since it holds that object by plain pointer.
  table_input_.reset();
}

void Main_Window::Start() {
  Host = this;
  App::Set_Session_End_Answerer(this);
  table_window_ = std::make_unique<Platform_Table_Window>(win_);
  table_input_ = std::make_unique<cMainTable>(table_window_.get());
  Install_Table_Framework();
  // The handler has its own copy of the key, so a change Form_KeyDown makes to KeyCode ends here
  // and does not reach the platform.
  win_.On_Key_Down = [this](int key, int shift) { table_input_->Form_KeyDown(key, shift); };
  table_input_->Show_PopUp = [this](long x, long y) { Show_Table_PopUp(static_cast<int>(x), static_cast<int>(y)); };
  // The key press brings only the character, so the state of Ctrl is asked for separately.
  win_.On_Key_Press = [this](int key_ascii) { form_.Form_KeyPress(key_ascii, App::Key_Held(VK_CONTROL)); };
  form_.Form_Load();
  Install_Main_Hover(&win_);
  int cx = Env().System_Metric(SM_CXFULLSCREEN), cy = Env().System_Metric(SM_CYFULLSCREEN);
  // Three quarters of the screen, and as wide as the voyage plan's band of
  // departure, speed and arrival where the screen has room for it.
  const int band = std::min(Plan_Band_Window_Width(cx), cx);
  // A 1920 by 1080 screen gives at least 1440 by 810. At 800 wide, three quarters would be 600, so
  // the floor of 640 applies. The band can widen the window, but no further than cx.
  win_.Set_Client_Size(std::max({640, cx * 3 / 4, band}), std::max(480, cy * 3 / 4));
  win_.Show();
  win_.Activate();
}

// An agreement to lose changes counts only if the loop really ended with the session; ended any
// other way, the form is unloaded as Unasked. With the window already closed or the form never
// loaded there is nothing to do, and the answer is true.
bool Main_Window::End_Without_Asking() {
  if (closed_ || !form_.Loaded()) return true;
  const bool answered = session_end_agreed_ && App::Ended_By() == App::Loop_End::Session;
  form_.Form_Unload(answered ? fMain::Ending::Answered : fMain::Ending::Unasked);
  closed_ = true;
  win_.Hide();
  return form_.Work_Kept();
}

// The shared drawing objects are made from, and measured on, this window's
// context with its own font.
void Main_Window::Create_Drawing_Objects() {
  Dc& dc = win_.Get_Dc();
  Create_Drawing_Objects_On(dc);
  // Cells, titles and date fields of the main window are edited in place
  // on its own surface.
  edit_form_ = std::make_unique<Main_Window_Edit_Form>(win_);
  // The editor gets a plain pointer while edit_form_ keeps ownership, which is why the destructor
  // ends the edits before the form goes.
  Install_Editor(edit_form_.get());
}

void Main_Window::Delete_Drawing_Objects() {
  // The pop-up timer stops before the objects it draws with go.
  Install_Main_Hover(nullptr);
  if (GDI_Objects_Created()) Delete_GDI_Objects(win_.Get_Dc());
}

// Text still being typed into an open edit counts as unsaved work, as does ship's time not yet
// applied to the plan. Before the form is loaded nothing does.
bool Main_Window::Work_Unsaved() {
  return form_.Loaded() && (Program_Windows().Sights_Changed() || Is_True(Plan_Changed) || Edit_Holds_Typing() ||
                            Plan_Commands().Ship_Time_Unapplied());
}

// The answer is also remembered, for End_Without_Asking to use when the session does end.
bool Main_Window::Ask_Session_May_End() {
  session_end_agreed_ = form_.May_Abandon_Unsaved();
  return session_end_agreed_;
}

void Main_Window::Keep_Unsaved_Work() {
  // Withdraws any earlier agreement, so a later End_Without_Asking unloads the form as Unasked.
  session_end_agreed_ = false;
  const Keeping_Report kept = Keep_Recovery_Copies();
  if (!kept.Text.empty()) std::cerr << "Marivane: unsaved changes:\n" << kept.Text;
}

std::int32_t Main_Window::Send(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) {
  return cSubClass::SubClass_Window_Proc(this, msg, wParam, lParam);
}

void Main_Window::Connect_Events() {
  win_.On_Paint = [this](const RECT& update) {
    // The paint message has no room for the rectangle, so it waits here for Default_Proc to read.
    pending_update_ = update;
    Send(wm::PAINT, 0, 0);
  };
  win_.On_Resize = [this](int w, int h) { Send(wm::SIZE, 0, wm::Make_Long(w, h)); };
  win_.On_Activate = [this](bool active) {
    Send(wm::ACTIVATE, active ? 1 : 0, 0);
    if (active) form_.Form_Activate();
  };
  win_.On_Mouse_Down = [this](const Mouse_Args& a) {
    // One message names one button: left goes before right, and anything else is taken as the
    // middle one.
    std::uint32_t m = (a.Button & MK_LEFT) ? wm::LBUTTONDOWN
                      : (a.Button & MK_RIGHT) ? wm::RBUTTONDOWN
                                              : wm::MBUTTONDOWN;
    Send(m, Key_State(a), Point(a));
  };
  win_.On_Double_Click = [this](const Mouse_Args& a) {
    std::uint32_t m = (a.Button & MK_LEFT) ? wm::LBUTTONDBLCLK
                      : (a.Button & MK_RIGHT) ? wm::RBUTTONDBLCLK
                                              : 0x0209;  // middle double click
    Send(m, Key_State(a), Point(a));
  };
  win_.On_Mouse_Up = [this](const Mouse_Args& a) {
    std::uint32_t m = (a.Button & MK_LEFT) ? wm::LBUTTONUP
                      : (a.Button & MK_RIGHT) ? wm::RBUTTONUP
                                              : wm::MBUTTONUP;
    Mouse_Args held = a;
    held.Button = 0;  // the released button is no longer held
    Send(m, Key_State(held), Point(a));
  };
  win_.On_Mouse_Move = [this](const Mouse_Args& a) { Send(wm::MOUSEMOVE, Key_State(a), Point(a)); };
  win_.On_Wheel = [this](const Mouse_Args& a) {
    // The wheel message carries the pointer in screen coordinates.
    POINTAPI s = win_.Client_To_Screen({a.X, a.Y});
    // The low word holds the keys and the high word the wheel's turn.
    Send(wm::MOUSEWHEEL, wm::Make_Long(Key_State(a), a.Delta), wm::Make_Long(s.X, s.Y));
  };
  win_.On_Mouse_Leave = [this] { Send(wm::NCMOUSELEAVE, 0, 0); };
  win_.On_Set_Cursor = [this] { Send(wm::SETCURSOR, 0, 0); };
  win_.On_Scroll = [this](int bar, int code, int track) {
    Scroll_Bar_State& b = bar == SB_VERT ? VBar : HBar;
    // Track changes only while the thumb is dragged or let go; for line and page steps the last
    // value stays. It holds the full position, while the message has just 16 bits for it.
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) b.Track = track;
    Send(bar == SB_VERT ? wm::VSCROLL : wm::HSCROLL, wm::Make_Long(code, track), 0);
  };
  // The form decides: when Form_Unload answers false, the window is to stay open.
  win_.On_Query_Close = [this] { return form_.Form_Unload(); };
  win_.On_Close = [this] {
    closed_ = true;
    App::Quit(0);
  };
}

std::int32_t Main_Window::Default_Proc(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) {
  // A table screen paints itself and takes the form's mouse events.
  if (table_input_ && dynamic_cast<Table_Content*>(Current_Window)) {
    const double x = static_cast<std::int16_t>(lParam & 0xFFFF);
    const double y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    const int shift = ((wParam & wm::MK_SHIFT) ? 1 : 0) | ((wParam & wm::MK_CONTROL) ? 2 : 0);
    const int held = ((wParam & wm::MK_LBUTTON) ? 1 : 0) | ((wParam & wm::MK_RBUTTON) ? 2 : 0);
    switch (msg) {
      case wm::PAINT: {
        RECT r = pending_update_;
        // An empty rectangle, such as the initial one before any paint event, means the whole
        // client area.
        if (r.Right <= r.Left || r.Bottom <= r.Top) r = {0, 0, win_.Client_Width(), win_.Client_Height()};
        table_input_->SysMsg_Paint(r);
        return 0;
      }
      case wm::LBUTTONDOWN: table_input_->Form_MouseDown(1, shift, x, y); return 0;
      case wm::RBUTTONDOWN: table_input_->Form_MouseDown(2, shift, x, y); return 0;
      // The button is given as a fixed number because the released one is no longer among the bits
      // in wParam.
      case wm::LBUTTONUP: table_input_->Form_MouseUp(1, shift, x, y); return 0;
      case wm::RBUTTONUP: table_input_->Form_MouseUp(2, shift, x, y); return 0;
      case wm::LBUTTONDBLCLK: table_input_->Form_DblClick(); return 0;
      case wm::MOUSEMOVE: table_input_->Form_MouseMove(held, shift, x, y); return 0;
      default: break;
    }
  }
  if (msg == wm::PAINT) {
    // Until a table screen draws itself, the client area is the window's
    // background.
    Dc& dc = win_.Get_Dc();
    RECT r = pending_update_;
    if (r.Right <= r.Left || r.Bottom <= r.Top) r = {0, 0, win_.Client_Width(), win_.Client_Height()};
    dc.Fill_Rect(r, Brush::Solid(Get_Sys_Colour(COLOR_WINDOW)));
  }
  return 0;
}

POINTAPI Main_Window::Screen_To_Client(POINTAPI p) const { return win_.Screen_To_Client(p); }

void Main_Window::Update_Scroll_Bar(bool vertical, const Scroll_Bar_State& s) {
  const int bar = vertical ? SB_VERT : SB_HORZ;
  Scroll_Info info;
  info.Min = s.Min;
  info.Max = s.Max;
  info.Page = s.Page;
  info.Pos = s.Pos;
  info.Track_Pos = s.Track;
  win_.Set_Scroll_Info(bar, info, SIF_RANGE | SIF_PAGE | SIF_POS);
  win_.Show_Scroll_Bar(bar, s.Shown);
}

// --- host --------------------------------------------------------------------

Msg_Answer Main_Window::Message_Box(const std::string& text, const std::string& title,
                                    Msg_Buttons buttons) {
  const unsigned style = Message_Box_Style(buttons);
  // The mv:: is needed, since the member of the same name hides the free function. A box closed
  // without a choice counts as Cancel, or as OK where OK is the only button.
  switch (mv::Message_Box(text, title, style)) {
    case IDOK: return Msg_Answer::OK;
    case IDYES: return Msg_Answer::Yes;
    case IDNO: return Msg_Answer::No;
    default: return buttons == Msg_Buttons::OK ? Msg_Answer::OK : Msg_Answer::Cancel;
  }
}

// Pop-up and insert items are told apart by caption, as their lists change; File, Window, Help and
// Undo items go by index. A name not listed does nothing.
void Main_Window::Click(const std::string& name, int index, const std::string& caption) {
  if (name == "mnuWindow") form_.mnuWindow_Click(index);
  else if (name == "mnuFile") form_.mnuFile_Click(index);
  else if (name == "mnuHelp") form_.mnuHelp_Click(index);
  else if (name == "mnuOptions") form_.mnuOptions_Click();
  else if (name == "mnuUpdate") form_.mnuUpdate_Click();
  else if (name == "mnuSearch") form_.mnuSearch_Click();
  else if (name == "mnuUndo") form_.mnuUndo_Click(index);
  else if (name == "mnuPopUp" || name == "mnuPopUp1") form_.mnuPopUp_Click(caption);
  else if (name == "mnuInsert") form_.mnuInsert_Click(caption);
}

void Main_Window::Show_Table_PopUp(int x, int y) {
  // The table's pop-up menu as the table framework last set it up: built
  // afresh each time, since its items change with the cell clicked.
  const Menu_Entry* popup = Main_Menu.Top("mPopUp");
  if (!popup) return;
  Menu menu;
  // A lambda cannot name itself, so it is passed to itself as `self` to go down into submenus of
  // any depth.
  auto add_items = [this](Menu& into, const std::vector<Menu_Entry>& items, auto& self) -> void {
    for (const Menu_Entry& e : items) {
      if (!e.Visible) continue;
      if (!e.Items.empty()) {
        Menu& sub = into.Add_Sub(e.Caption);
        self(sub, e.Items, self);
        // The submenu's own entry is the one just added, hence the last; its enabled state is set
        // there and not on the submenu.
        into.Item(into.Count() - 1).Enabled = e.Enabled;
        continue;
      }
      // Copied so that the handler does not depend on the menu entry, which may be rebuilt before
      // or during the command.
      const std::string name = e.Name, caption = e.Caption;
      const int index = e.Index;
      Menu_Item& item = into.Add(e.Caption, [this, name, index, caption] { Click(name, index, caption); });
      item.Enabled = e.Enabled;
    }
  };
  add_items(menu, popup->Items, add_items);
  win_.Track_Popup(menu, x, y);
}

void Main_Window::Build_Platform_Menus(const Menu_Tree& menus) {
  Menu& bar = win_.Menu_Bar();
  bar.Clear();
  for (const Menu_Entry& top : menus.Menus) {
    if (top.Name == "mPopUp") continue;  // the table pop-up is shown on demand
    if (top.Items.empty()) {
      const std::string name = top.Name;
      const int index = top.Index;
      bar.Add(top.Caption, [this, name, index] { Click(name, index, ""); });
      continue;
    }
    Menu& sub = bar.Add_Sub(top.Caption);
    for (const Menu_Entry& item : top.Items) {
      const std::string name = item.Name;
      const int index = item.Index;
      // The caption is looked up at the click, not stored here, because Apply_Menus can change it
      // after the bar is built.
      sub.Add(item.Caption, [this, name, index] {
        const Menu_Entry* e = Main_Menu.Item(name, index);
        Click(name, index, e ? e->Caption : "");
      });
    }
  }
  menus_built_ = true;
}

void Main_Window::Apply_Menus(const Menu_Tree& menus) {
  // The bar is built once; afterwards only captions and states change, so
  // a menu command may change its own menu while it runs.
  if (!menus_built_) Build_Platform_Menus(menus);
  Menu& bar = win_.Menu_Bar();
  // Counts bar items, not tree entries. The pop-up is skipped here exactly as in
  // Build_Platform_Menus, otherwise the later menus would take each other's captions.
  int i = 0;
  for (const Menu_Entry& top : menus.Menus) {
    if (top.Name == "mPopUp") continue;
    if (i >= bar.Count()) break;
    auto& item = bar.Item(i++);
    item.Caption = top.Caption;
    item.Visible = top.Visible;
    item.Enabled = top.Enabled;
    if (item.Sub) {
      // Items are matched by position, so the tree must keep the order it had when the bar was
      // built. The shorter list sets the end.
      for (int k = 0; k < item.Sub->Count() && k < static_cast<int>(top.Items.size()); ++k) {
        auto& s = item.Sub->Item(k);
        s.Caption = top.Items[k].Caption;
        s.Visible = top.Items[k].Visible;
        s.Enabled = top.Items[k].Enabled;
      }
      item.Sub->Changed();
    }
  }
  bar.Changed();
  win_.Refresh_Menu_Bar();
}

void Main_Window::Invalidate() { win_.Invalidate(); }
void Main_Window::Bring_To_Front() { win_.Activate(); }
void Main_Window::Process_Events() { App::Do_Events(); }
bool Main_Window::Open_Document(const std::string& path, const std::string& section) {
  return App::Open_File(path, section);
}
void Main_Window::Close() { win_.Close(); }
int Main_Window::Client_Width() const { return win_.Client_Width(); }
int Main_Window::Client_Height() const { return win_.Client_Height(); }

}  // namespace mv
