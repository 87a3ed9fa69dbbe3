// Windows of the program: a frame with an optional menu bar and two scroll
// bars around a client area, and the client area's persistent surface.
//
// Drawing: Get_Dc() is the window's own device context on its surface, a
// true-colour bitmap of at least the client size that keeps what is drawn
// on it, in or out of a paint cycle (highlight tints, a resize line drawn
// twice by NOTXOR, an editor's text, an XOR focus frame). The screen shows
// the surface; the caret is laid over it and never touches it.
//
// Painting: Invalidate() marks an area; before the screen is next brought up
// to date On_Paint is called once with the bounding rectangle of everything
// marked (the update rectangle) and draws into the surface. Areas newly
// exposed by growing the window and the first showing are marked as well.
// Drawing on the surface outside On_Paint only refreshes the screen; it
// never calls On_Paint.
//
// Events (each a std::function that may stay empty), in the vocabulary the
// program's window code expects:
//   Mouse_Args.Button: 1 left, 2 right, 4 middle, or-ed: the buttons held
//     (for Mouse_Up: the button released). Shift: 1 Shift, 2 Ctrl, 4 Alt.
//     X, Y client pixels. Delta: wheel turns, +120 per notch away from the user.
//   Keys: On_Key_Down / On_Key_Up get a virtual-key code (VK_*, letters and
//     digits as their upper-case ASCII) and the Shift bits; On_Key_Press the
//     typed character as a Windows-1252 code (Enter 13, Backspace 8, Esc 27;
//     Char_Not_In_Cp1252 for a character that code page has none for).
//   Scroll bars: On_Scroll(bar, code, track position) with SB_* codes; the
//     bar does not move by itself: the handler sets the position it wants.
//   On_Set_Cursor comes before every On_Mouse_Move, so a handler may choose
//     the pointer shape for where the pointer is.
//   On_Query_Close may refuse a close by returning false; On_Close follows an
//     accepted one (the window is then hidden, not destroyed).
//
// Tests drive a window without a display: Simulate_* deliver input through
// the same routing as real input, Paint_Now runs a pending paint, Grab_Png
// saves what the window shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records.h"
#include "platform/gdi.h"

namespace mv {

// Buttons and shift keys.
inline constexpr int MK_LEFT = 1, MK_RIGHT = 2, MK_MIDDLE = 4;
inline constexpr int SHIFT_MASK = 1, CTRL_MASK = 2, ALT_MASK = 4;

// Virtual keys.
inline constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                     VK_MENU = 18, VK_PAUSE = 19, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
                     VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
                     VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
                     VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
                     VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_F12 = 123,
                     VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189,
                     VK_OEM_PERIOD = 190;

// The code On_Key_Press gives for a typed character that Windows-1252 has
// no byte for. It is one of the five bytes the code page leaves undefined,
// so no character that can be kept reads as it.
inline constexpr int Char_Not_In_Cp1252 = 0x81;
// The character of the key press being delivered, as the keyboard typed it
// (a letter of a Cyrillic or Persian month's name, which On_Key_Press
// gives as Char_Not_In_Cp1252); 0 outside a key press.
char32_t Character_Typed();

// Scroll bars and their codes.
inline constexpr int SB_HORZ = 0, SB_VERT = 1;
inline constexpr int SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1,
                     SB_PAGEUP = 2, SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3,
                     SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
                     SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8;
// Which fields Set_Scroll_Info applies.
inline constexpr unsigned SIF_RANGE = 1, SIF_PAGE = 2, SIF_POS = 4, SIF_TRACKPOS = 16,
                          SIF_ALL = 23;

// As Windows keeps a scroll bar: Min..Max with a page; the highest position
// is Max - Page + 1 (Max when Page is 0).
struct Scroll_Info {
  int Min = 0;
  int Max = 0;
  int Page = 0;
  int Pos = 0;
  int Track_Pos = 0;
};

enum class Cursor { Arrow, Hourglass, Cross, Size_WE, Size_NS, Size_All, Hand, IBeam, No };

struct Mouse_Args {
  int Button = 0;
  int Shift = 0;
  int X = 0;
  int Y = 0;
  int Delta = 0;
};

// ---------------------------------------------------------------- menus
class Menu;

struct Menu_Item {
  std::string Caption;  // "&File": the letter after & is the access key; "-" a separator
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  std::string Shortcut;  // e.g. "Ctrl+P", shown and active while the window has focus
  std::function<void()> On_Click;
  std::unique_ptr<Menu> Sub;  // a submenu when set
};

class Menu {
 public:
  Menu();
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Adds an item at the end and returns it (references stay valid until
  // the item is removed).
  Menu_Item& Add(const std::string& caption, std::function<void()> on_click = {});
  Menu& Add_Sub(const std::string& caption);
  void Remove(int index);
  void Clear();
  int Count() const;
  Menu_Item& Item(int index);
  const Menu_Item& Item(int index) const;
  // The first item with this caption (ampersands ignored), or null.
  Menu_Item* Find(const std::string& caption);
  // Runs an item's click as the user would (enabled and visible items only).
  bool Click(int index);
  // Tells the window showing this menu that items changed (captions of the
  // top level of a menu bar; submenus are rebuilt each time they open).
  void Changed();

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------- window
class Window {
 public:
  enum class Style {
    Main,    // a sizeable top-level window with a caption
    Tool,    // a top-level window owned by another (stays above it)
    Dialog,  // a fixed-size top-level window, modal when shown with Show_Modal
    Child    // a control-like area inside another window's client area
  };
  explicit Window(Style style = Style::Main, Window* parent = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Events.
  std::function<void(const RECT& update)> On_Paint;
  std::function<void(int client_width, int client_height)> On_Resize;
  std::function<void(bool active)> On_Activate;
  std::function<void(const Mouse_Args&)> On_Mouse_Down, On_Mouse_Up, On_Mouse_Move,
      On_Double_Click, On_Wheel;
  std::function<void()> On_Mouse_Leave;
  std::function<void(int key_code, int shift)> On_Key_Down, On_Key_Up;
  std::function<void(int key_ascii)> On_Key_Press;
  std::function<void(int bar, int code, int track_pos)> On_Scroll;
  std::function<void()> On_Set_Cursor;
  std::function<bool()> On_Query_Close;
  std::function<void()> On_Close;

  // Placement, in screen pixels; sizes are of the client area.
  void Set_Caption(const std::string& caption);
  std::string Caption() const;
  void Set_Client_Size(int width, int height);
  void Move_To(int x, int y);         // the frame's top-left on screen / in the parent's client
  int Client_Width() const;
  int Client_Height() const;
  RECT Window_Rect() const;           // the frame on screen
  POINTAPI Client_To_Screen(POINTAPI p) const;
  POINTAPI Screen_To_Client(POINTAPI p) const;
  void Set_Min_Client_Size(int width, int height);
  void Set_Icon(const Bitmap& icon);

  void Show();
  void Hide();
  bool Is_Visible() const;
  // Shows the window modal and returns when it is hidden or closed.
  void Show_Modal();
  // Asks to close: On_Query_Close may refuse. True when closed.
  bool Close();
  void Activate();
  bool Is_Active() const;
  void Set_Focus();
  void Set_Enabled(bool enabled);
  // With key preview on, keys typed in the window's controls reach
  // On_Key_Down / On_Key_Press first.
  void Set_Key_Preview(bool on);
  bool Key_Preview() const;
  // Freezes the screen image while a redraw is built (LockWindowUpdate);
  // unlocking shows the result at once.
  void Lock_Update(bool locked);

  // Drawing.
  Dc& Get_Dc();
  Bitmap Surface() const;
  void Invalidate();
  void Invalidate(const RECT& r);
  // Runs a pending On_Paint now (also without a display) and refreshes the screen.
  void Paint_Now();
  bool Grab_Png(const std::string& path);

  // Menus.
  Menu& Menu_Bar();  // shown once it has items
  void Refresh_Menu_Bar();
  // Shows a pop-up menu at client (x, y); runs and returns the chosen item's
  // index (-1 when none was chosen).
  int Track_Popup(Menu& menu, int x, int y);

  // Scroll bars: the position the bar accepted is returned.
  int Set_Scroll_Info(int bar, const Scroll_Info& info, unsigned mask = SIF_ALL);
  Scroll_Info Get_Scroll_Info(int bar) const;
  int Set_Scroll_Pos(int bar, int pos);
  int Get_Scroll_Pos(int bar) const;
  void Show_Scroll_Bar(int bar, bool show);
  bool Scroll_Bar_Visible(int bar) const;

  // The caret, laid over the surface (one per window).
  void Create_Caret(int width, int height);
  void Set_Caret_Pos(int x, int y);
  void Show_Caret();
  void Hide_Caret();
  void Destroy_Caret();
  bool Caret_Visible() const;
  POINTAPI Caret_Pos() const;

  // Pointer.
  void Set_Cursor(Cursor c);
  Cursor Current_Cursor() const;
  POINTAPI Mouse_Pos() const;  // pointer in client coordinates
  void Capture_Mouse(bool on);

  // Timers of this window (see timers.h for the clock tests drive).
  void Set_Timer(int id, int interval_ms, std::function<void()> on_tick);
  void Kill_Timer(int id);

  // Input as a user would give it.
  enum class Mouse_Kind { Down, Up, Move, Double_Click };
  void Simulate_Mouse(Mouse_Kind kind, int x, int y, int button = MK_LEFT, int shift = 0);
  void Simulate_Wheel(int x, int y, int delta, int shift = 0);
  void Simulate_Leave();
  // A key press: down, the typed character when there is one, up.
  void Simulate_Key(int key_code, int shift = 0, int key_ascii = 0);
  // Text typed on a keyboard that has every character (UTF-8), one key
  // press a character, each turned into the window's events as a real key
  // press is.
  void Simulate_Typing(std::string_view utf8);
  // One key press that types the whole text (UTF-8), as a compose
  // sequence or an input method may give several characters at once.
  void Simulate_Key_Text(std::string_view utf8);
  // A key from the keyboard as the system gives one to this window, `text`
  // what it types (UTF-8): the shortcuts of the window that has the keys
  // (its menus' access keys) take it first, as the toolkit tries them;
  // else a menu open now, or the focus in this window, gets it, as the
  // system's key is handled.
  void Simulate_Keyboard(int key_code, int shift = 0, std::string_view text = {});
  // The caption of this window's menu-bar menu shown now; "" when none is.
  std::string Open_Menu() const;
  void Simulate_Scroll(int bar, int code, int track_pos = 0);

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace mv
