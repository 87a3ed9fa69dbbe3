#include "app/tables/subclass.h"

#include <algorithm>
#include <map>

#include "app/tables/current_screen.h"
#include "app/tables/view_contract.h"

namespace mv {

Horizontal_Scroll_Info Main_HScroll, Sights_HScroll, Almanac_HScroll;
Vertical_Scroll_Info Main_VScroll, Sights_VScroll, Almanac_VScroll;

namespace {

// The "MySubClass" property of each window: a non-owning reference; the
// owning form alone keeps the object alive.
std::map<const Subclassed_Window*, cSubClass*>& Registry() {
  static std::map<const Subclassed_Window*, cSubClass*> r;
  return r;
}

long Low_Word_Signed(std::int32_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }
long High_Word_Signed(std::int32_t v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }

void Key_State(std::int32_t w, long& btn, long& shift) {
  btn = ((w & wm::MK_LBUTTON) ? 1 : 0) | ((w & wm::MK_RBUTTON) ? 2 : 0);
  shift = ((w & wm::MK_SHIFT) ? 1 : 0) | ((w & wm::MK_CONTROL) ? 2 : 0);
}

// Range 0..total with a page, and a position the bar accepts (0 for an
// empty range).
std::int32_t Apply_Range(Scroll_Bar_State& bar, std::int32_t total, std::int32_t page,
                         std::int32_t value) {
  bar.Min = 0;
  bar.Max = total;
  bar.Page = page;
  bar.Pos = bar.Clamp(total == 0 ? 0 : value);
  bar.Track = bar.Pos;
  return bar.Pos;
}

}  // namespace

std::int32_t Scroll_Bar_State::Clamp(std::int32_t p) const {
  std::int32_t top = Max - std::max(Page - 1, 0);
  if (top < Min) top = Min;
  return std::clamp(p, Min, top);
}

cSubClass::~cSubClass() { UnSubClass(); }

Horizontal_Scroll_Info& cSubClass::HRecord() {
  if (owner_ == "Sights") return Sights_HScroll;
  if (owner_ == "Almanac") return Almanac_HScroll;
  return Main_HScroll;
}

Vertical_Scroll_Info& cSubClass::VRecord() {
  if (owner_ == "Sights") return Sights_VScroll;
  if (owner_ == "Almanac") return Almanac_VScroll;
  return Main_VScroll;
}

void cSubClass::SubClass(Subclassed_Window* window) {
  if (!window) return;  // not a window
  auto& reg = Registry();
  if (reg.count(window)) return;  // one subclass per window
  reg[window] = this;             // the property first, so the procedure finds us
  window_ = window;
}

void cSubClass::UnSubClass() {
  if (!window_) return;
  auto& reg = Registry();
  auto it = reg.find(window_);
  if (it != reg.end() && it->second == this) reg.erase(it);
  window_ = nullptr;
}

cSubClass* cSubClass::Get_SubClass_Object(const Subclassed_Window* window) {
  auto& reg = Registry();
  auto it = reg.find(window);
  return it == reg.end() ? nullptr : it->second;
}

std::int32_t cSubClass::SubClass_Window_Proc(Subclassed_Window* window, std::uint32_t uMsg,
                                             std::int32_t wParam, std::int32_t lParam) {
  if (cSubClass* obj = Get_SubClass_Object(window)) return obj->ScrollProc(uMsg, wParam, lParam);
  return window ? window->Default_Proc(uMsg, wParam, lParam) : 0;
}

std::int32_t cSubClass::Forward(std::uint32_t m, std::int32_t w, std::int32_t l) {
  return window_ ? window_->Default_Proc(m, w, l) : 0;
}

// --- positions ---------------------------------------------------------------

void cSubClass::HPos(long nNewVal) {
  if (!window_) return;
  Scroll_Bar_State& bar = window_->HBar;
  bar.Pos = bar.Clamp(static_cast<std::int32_t>(nNewVal));
  bar.Track = bar.Pos;
  window_->Update_Scroll_Bar(false, bar);
  h_pos_ = bar.Pos;
  HRecord().Value = bar.Pos;
}

void cSubClass::VPos(long nNewVal) {
  if (!window_) return;
  Scroll_Bar_State& bar = window_->VBar;
  bar.Pos = bar.Clamp(static_cast<std::int32_t>(nNewVal));
  bar.Track = bar.Pos;
  window_->Update_Scroll_Bar(true, bar);
  v_pos_ = bar.Pos;
  VRecord().Value = bar.Pos;
}

long cSubClass::HPos() {
  if (!window_) return 0;
  h_pos_ = window_->HBar.Pos;
  return h_pos_;
}

long cSubClass::VPos() { return window_ ? window_->VBar.Pos : 0; }

// --- applying the owner's records --------------------------------------------

void cSubClass::Set_VScroll_Info() {
  if (!window_) return;
  Vertical_Scroll_Info& r = VRecord();
  const std::int32_t value = r.Value, page = r.PerPage, total = r.Total;
  Scroll_Bar_State& bar = window_->VBar;
  std::int32_t p = Apply_Range(bar, total, page, value);
  v_pos_ = p;
  v_range_ = total;
  v_page_ = page;

  const bool main = Main_Owner();
  if (p != (main ? Main_Top_Row : value) && events_) events_->VChange(p);

  r.Visible = To_VB(total > page);
  if (main && p > total - page && total - page >= 0) p = total - page;
  r.Value = p;
  bar.Shown = total > page;
  window_->Update_Scroll_Bar(true, bar);
}

void cSubClass::Set_HScroll_Info() {
  if (!window_) return;
  Horizontal_Scroll_Info& r = HRecord();
  const std::int32_t value = r.Value, page = r.PerPage, total = r.Total;
  Scroll_Bar_State& bar = window_->HBar;
  h_pos_ = Apply_Range(bar, total, page, value);
  h_range_ = total;
  h_page_ = page;
  r.Visible = To_VB(total > page);
  r.Value = bar.Pos;
  bar.Shown = total > page;
  window_->Update_Scroll_Bar(false, bar);
}

long cSubClass::VScroll_Primer(const Vertical_Scroll_Info& data) {
  if (!window_) return 0;
  Scroll_Bar_State& bar = window_->VBar;
  Apply_Range(bar, data.Total, data.PerPage, data.Value);
  if (bar.Pos != data.Value && events_) events_->VChange(bar.Pos);
  bar.Shown = data.Total > data.PerPage;
  window_->Update_Scroll_Bar(true, bar);
  return bar.Pos;
}

long cSubClass::HScroll_Primer(const Horizontal_Scroll_Info& data) {
  if (!window_) return 0;
  Scroll_Bar_State& bar = window_->HBar;
  Apply_Range(bar, data.Total, data.PerPage, data.Value);
  bar.Shown = data.Total > data.PerPage;
  window_->Update_Scroll_Bar(false, bar);
  return bar.Shown ? bar.Pos : 0;
}

// --- thumb position to column shift ------------------------------------------

void cSubClass::Find_HScroll_Colm(long& pos) {
  if (heading_cache_.size() == 1 && Current_Window) {
    std::vector<RECT> rects = Current_Window->MyForm().MyHeadingRect();
    if (!rects.empty()) heading_cache_ = std::move(rects);
  }
  const long n = static_cast<long>(heading_cache_.size()) - 1;
  auto mid = [&](long i) { return (heading_cache_[i].Left + heading_cache_[i].Right) / 2; };
  const long last = Main_HScroll.LastScrollColm;
  long i = 0;
  bool stopped = false;
  for (; i <= last - 1; ++i) {
    if (i == n || (i < n && pos < mid(i))) {
      stopped = true;
      break;
    }
  }
  if (!stopped) i = last;
  if (owner_ == "Lunations" && i == n && n >= 0 && pos > mid(n)) {
    if (last == 10) i = 10;
    else i = 10 + (pos >= heading_cache_[n].Right ? 1 : 0);
  }
  pos = i - Main_HScroll.Colm;
}

// --- messages ----------------------------------------------------------------

std::int32_t cSubClass::ScrollProc(std::uint32_t uMsg, std::int32_t wParam, std::int32_t lParam) {
  long btn = 0, shift = 0, x = 0, y = 0;
  auto mouse = [&] {
    Key_State(wParam, btn, shift);
    x = Low_Word_Signed(lParam);
    y = High_Word_Signed(lParam);
  };
  switch (uMsg) {
    case wm::ACTIVATE: {
      long w = wParam;
      if (events_) events_->FocusChange(w);
      return Forward(uMsg, wParam, lParam);
    }
    case wm::ERASEBKGND:
      return 1;  // the background is never erased
    case wm::PAINT:
      if (events_) events_->Paint();
      return Forward(uMsg, wParam, lParam);
    case wm::SIZE: {
      long cx = lParam & 0xFFFF, cy = (lParam >> 16) & 0xFFFF;
      if (events_) events_->Resize(cx, cy);
      return Forward(uMsg, wParam, lParam);
    }
    case wm::SETCURSOR:
      if (events_) events_->SetCursor();
      return Forward(uMsg, wParam, lParam);
    case wm::MOUSEMOVE:
      mouse();
      if (events_) events_->MouseMove(btn, shift, x, y);
      return Forward(uMsg, wParam, lParam);
    case wm::LBUTTONDOWN:
    case wm::LBUTTONDBLCLK:
    case wm::RBUTTONDOWN:
    case wm::RBUTTONDBLCLK:
      mouse();
      if (events_) events_->MouseDown(btn, shift, x, y);
      return Forward(uMsg, wParam, lParam);
    case wm::LBUTTONUP:
    case wm::RBUTTONUP:
      mouse();
      btn = uMsg == wm::LBUTTONUP ? 1 : 2;
      if (events_) events_->MouseUp(btn, shift, x, y);
      return Forward(uMsg, wParam, lParam);
    case wm::MOUSEWHEEL: {
      Key_State(wParam & 0xFFFF, btn, shift);
      POINTAPI p{static_cast<std::int32_t>(Low_Word_Signed(lParam)),
                 static_cast<std::int32_t>(High_Word_Signed(lParam))};
      if (window_) p = window_->Screen_To_Client(p);
      x = p.X;
      y = p.Y;
      long delta = High_Word_Signed(wParam);
      if (events_) events_->MouseScroll(btn, shift, x, y, delta);
      return Forward(uMsg, wParam, lParam);
    }
    case wm::NCMOUSELEAVE: {
      // The pointer has left the window: a move far outside it.
      long b = 0, s = 0, lx = -10, ly = -10;
      if (events_) events_->MouseMove(b, s, lx, ly);
      return Forward(uMsg, wParam, lParam);
    }
    case wm::VSCROLL: {
      const int code = wParam & 0xFFFF;
      const long p = v_pos_;
      switch (code) {
        case wm::SB_LINEUP: VPos(p - small_change_); break;
        case wm::SB_LINEDOWN: VPos(p + small_change_); break;
        case wm::SB_PAGEUP: VPos(p - v_page_); break;
        case wm::SB_PAGEDOWN: VPos(p + v_page_); break;
        case wm::SB_THUMBPOSITION:
        case wm::SB_THUMBTRACK: VPos(window_ ? window_->VBar.Track : 0); break;
        case wm::SB_TOP: VPos(0); break;
        case wm::SB_BOTTOM: VPos(v_range_); break;
        default: return 0;
      }
      // Raised even when the position did not move.
      if (events_) events_->VChange(v_pos_);
      return 0;
    }
    case wm::HSCROLL: {
      const int code = wParam & 0xFFFF;
      const bool main = Main_Owner();
      const Horizontal_Scroll_Info& rec = HRecord();
      long d = 0;
      switch (code) {
        case wm::SB_LINELEFT: d = -1; break;
        case wm::SB_LINERIGHT: d = 1; break;
        case wm::SB_PAGELEFT:
        case wm::SB_LEFT: d = -rec.Colm; break;
        case wm::SB_PAGERIGHT:
        case wm::SB_RIGHT: d = main ? rec.LastScrollColm - rec.Colm : rec.Colm; break;
        case wm::SB_THUMBPOSITION:
        case wm::SB_THUMBTRACK: {
          long track = window_ ? window_->HBar.Track : 0;
          if (main) {
            d = track;
            Find_HScroll_Colm(d);
            if (code == wm::SB_THUMBPOSITION) Reset_Heading_Cache();
          } else {
            HPos(track);
            if (events_) events_->HChange(h_pos_);
          }
          break;
        }
        case wm::SB_ENDSCROLL: Reset_Heading_Cache(); break;
        default: break;
      }
      if (d != 0) {
        if (main) {
          if (events_) events_->hScrollColmShift(d);
          HPos(d);
        } else {
          if (d == 1 || d == -1) d *= 15;
          HPos(h_pos_ + d);
          if (events_) events_->HChange(h_pos_);
        }
      }
      return 0;
    }
    default:
      return Forward(uMsg, wParam, lParam);
  }
}

}  // namespace mv
