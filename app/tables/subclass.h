// Window messages turned into events. A window that needs scroll bars, the
// wheel, raw mouse messages, painting, sizing, activation or cursor setting
// creates one cSubClass, subclasses its window with it and handles the
// events. The object also keeps the window's scroll bars in step with the
// scroll records of its owner (main table window, Sights or Almanac).
//
// Messages arrive in the classic encoding (key-state bits and scroll codes
// in wParam, coordinates in lParam), which is what the events' arguments
// are defined by; the platform's window turns its own events into these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "magvar/records.h"
#include "platform/conventions.h"

namespace mv {

// Horizontal_Scroll_Info and Vertical_Scroll_Info are shared records (see
// magvar/records.h).
extern Horizontal_Scroll_Info Main_HScroll, Sights_HScroll, Almanac_HScroll;
extern Vertical_Scroll_Info Main_VScroll, Sights_VScroll, Almanac_VScroll;
// First row and first column offset (pixels) the main window shows now.
inline std::int32_t Main_Top_Row = 0;
inline std::int32_t Main_First_Colm = 0;

// Message numbers and their parameters.
namespace wm {
inline constexpr std::uint32_t ACTIVATE = 0x0006, PAINT = 0x000F, ERASEBKGND = 0x0014,
                               SIZE = 0x0005, SETCURSOR = 0x0020, MOUSEMOVE = 0x0200,
                               LBUTTONDOWN = 0x0201, LBUTTONUP = 0x0202, LBUTTONDBLCLK = 0x0203,
                               RBUTTONDOWN = 0x0204, RBUTTONUP = 0x0205, RBUTTONDBLCLK = 0x0206,
                               MBUTTONDOWN = 0x0207, MBUTTONUP = 0x0208, MOUSEWHEEL = 0x020A,
                               MOUSEHOVER = 0x02A1, NCMOUSELEAVE = 0x02A2, HSCROLL = 0x0114,
                               VSCROLL = 0x0115;
inline constexpr std::uint32_t MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8;
inline constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
                     SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7,
                     SB_ENDSCROLL = 8;
inline constexpr int SB_LINELEFT = 0, SB_LINERIGHT = 1, SB_PAGELEFT = 2, SB_PAGERIGHT = 3,
                     SB_LEFT = 6, SB_RIGHT = 7;
constexpr std::int32_t Make_Long(int low, int high) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                   static_cast<std::uint32_t>(low & 0xFFFF));
}
}  // namespace wm

// One scroll bar as the platform keeps it: range, page, position and the
// position of a thumb being dragged. The largest position is
// max - page + 1 (page > 0), as the classic scroll bar has it.
struct Scroll_Bar_State {
  std::int32_t Min = 0, Max = 0, Page = 0, Pos = 0, Track = 0;
  bool Shown = false;
  std::int32_t Clamp(std::int32_t p) const;
};

// The window a cSubClass serves: its default handling of messages, its
// scroll bars and its coordinates. The platform's windows implement it.
class Subclassed_Window {
 public:
  virtual ~Subclassed_Window() = default;
  // The window's own handling of a message (the previous window procedure).
  virtual std::int32_t Default_Proc(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) = 0;
  // Screen to client coordinates.
  virtual POINTAPI Screen_To_Client(POINTAPI p) const = 0;
  // The window shows a scroll bar as the state holds it.
  virtual void Update_Scroll_Bar(bool vertical, const Scroll_Bar_State& state) = 0;
  // The window's two scroll bars; the platform writes Track while the user
  // drags a thumb.
  Scroll_Bar_State VBar, HBar;
};

// Receives the events of a cSubClass; handlers take what they need.
class cSubClass_Events {
 public:
  virtual ~cSubClass_Events() = default;
  virtual void VChange(long /*nCurPos*/) {}
  virtual void HChange(long /*nCurPos*/) {}
  virtual void MouseUp(long& /*Btn*/, long& /*Shift*/, long& /*X*/, long& /*Y*/) {}
  virtual void MouseDown(long& /*Btn*/, long& /*Shift*/, long& /*X*/, long& /*Y*/) {}
  virtual void MouseMove(long& /*Btn*/, long& /*Shift*/, long& /*X*/, long& /*Y*/) {}
  virtual void MouseScroll(long& /*Btn*/, long& /*Shift*/, long& /*X*/, long& /*Y*/, long& /*nScroll*/) {}
  virtual void SetCursor() {}
  virtual void Paint() {}
  virtual void Resize(long& /*X*/, long& /*Y*/) {}
  virtual void FocusChange(long& /*wParam*/) {}
  // On entry the columns to shift (negative = left); the handler returns
  // the new horizontal bar position in pixels.
  virtual void hScrollColmShift(long& /*Dirn*/) {}
};

class cSubClass {
 public:
  explicit cSubClass(cSubClass_Events* events) : events_(events) {}
  ~cSubClass();
  cSubClass(const cSubClass&) = delete;
  cSubClass& operator=(const cSubClass&) = delete;

  // Applies the owner's vertical / horizontal record to the window's bar.
  void Set_VScroll_Info();
  void Set_HScroll_Info();
  long VScroll_Primer(const Vertical_Scroll_Info& data);
  long HScroll_Primer(const Horizontal_Scroll_Info& data);

  // Handles one message; returns the message's result.
  std::int32_t ScrollProc(std::uint32_t uMsg, std::int32_t wParam, std::int32_t lParam);

  // A thumb position (pixels) turned into a column shift from the column
  // shown first now.
  void Find_HScroll_Colm(long& pos);

  // Installs the object on a window; one object per window, a second one
  // installs nothing.
  void SubClass(Subclassed_Window* window);

  void HPos(long nNewVal);
  void VPos(long nNewVal);
  long HPos();
  long VPos();
  void MyOwner(const std::string& owner) { owner_ = owner; }
  const std::string& MyOwner() const { return owner_; }
  void Small_Change(long step) { small_change_ = step; }

  bool Is_Subclassed() const { return window_ != nullptr; }

  // The object installed on a window, nullptr when none.
  static cSubClass* Get_SubClass_Object(const Subclassed_Window* window);
  // The window procedure every subclassed window runs.
  static std::int32_t SubClass_Window_Proc(Subclassed_Window* window, std::uint32_t uMsg,
                                           std::int32_t wParam, std::int32_t lParam);

 private:
  Horizontal_Scroll_Info& HRecord();
  Vertical_Scroll_Info& VRecord();
  bool Main_Owner() const { return owner_ != "Sights" && owner_ != "Almanac"; }
  void UnSubClass();
  std::int32_t Forward(std::uint32_t m, std::int32_t w, std::int32_t l);
  void Reset_Heading_Cache() { heading_cache_.assign(1, RECT{}); }

  cSubClass_Events* events_;
  Subclassed_Window* window_ = nullptr;
  long v_pos_ = 0, v_range_ = 0, v_page_ = 0;
  long h_pos_ = 0, h_range_ = 0, h_page_ = 0;
  long small_change_ = 1;
  std::vector<RECT> heading_cache_ = std::vector<RECT>(1);
  std::string owner_;
};

}  // namespace mv
