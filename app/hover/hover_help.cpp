// Hover help: timer, builder, show step and placement (see hover_help.h).
#include "app/hover/hover_help.h"

#include <algorithm>

#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "app/tables/table_layout.h"
#include "core/text_trim.h"
#include "platform/window.h"

namespace mv {

// Shows a short explanation beside a resting pointer in three windows and counts the ticks of the
// Star Atlas's own pop-up. A mouse move that yields a key starts a repeating timer; its first tick
// looks up the text, draws it off screen and places it, its second asks the window to repaint, and
// Paint copies the picture in. Tick and Area together hold the state: the hover tests run only
// while nothing is counted or placed, and Paint draws only once the count is back at 0.
Help_PopUp_State Help_Main, Help_Options, Help_Sights;
std::int32_t Atlas_Help_Tick = 0;
VBool Atlas_Help_Mode = VB_FALSE;

// ---------------------------------------------------------------- arithmetic

std::int32_t Help_Height(bool two_lines, std::int32_t digit_width) {
  // To_Long rounds to a whole pixel: a digit width of 10 gives 12.5, so 12, for one line and 25
  // for two.
  return To_Long(digit_width * (two_lines ? 2.5 : 1.25));
}

std::int32_t Help_Width(std::int32_t width_l1, std::int32_t width_l2, std::int32_t text_height) {
  return std::max(width_l1, width_l2) + text_height;
}

RECT Help_Place(std::int32_t w, std::int32_t h, POINTAPI mouse, std::int32_t inner_w,
                std::int32_t inner_h) {
  // For a 100 x 20 pop-up, the pointer at (750, 590) and an 800 x 600 client area, this starts as
  // 750..850 by 615..635. The right edge is 50 too far, so it moves to 700..800; the bottom is
  // past 600, so it moves up 55 to 560..580.
  RECT a{mouse.X, mouse.Y + 25, mouse.X + w, mouse.Y + 25 + h};
  if (a.Right > inner_w) {
    std::int32_t excess = a.Right - inner_w;
    a.Left -= excess;
    a.Right -= excess;
  }
  if (a.Bottom > inner_h) {
    a.Top -= 35 + h;
    a.Bottom -= 35 + h;
  }
  return a;
}

namespace {

// An empty line has to stay empty, because later steps read emptiness as no pop-up (L1) or a
// single line (L2); two added spaces would count as text.
std::string Pad(const std::string& s) { return s.empty() ? s : " " + s + " "; }

}  // namespace

Help_Lines Help_Pad(Help_Lines lines, bool trim) {
  // Trimming comes before padding, so a text such as " Static or" ends with one space at each end,
  // and a line of blanks counts as empty.
  if (trim) {
    lines.L1 = Trim(lines.L1);
    lines.L2 = Trim(lines.L2);
  }
  lines.L1 = Pad(lines.L1);
  lines.L2 = Pad(lines.L2);
  return lines;
}

// ---------------------------------------------------------------- window

bool Platform_Help_Window::Start_Timer(int period_ms, std::function<void()> tick) {
  w_.Set_Timer(0, period_ms, std::move(tick));
  return true;
}
void Platform_Help_Window::Kill_Timer() { w_.Kill_Timer(0); }
void Platform_Help_Window::Invalidate(const RECT& r) { w_.Invalidate(r); }
POINTAPI Platform_Help_Window::Pointer() const { return w_.Mouse_Pos(); }
std::int32_t Platform_Help_Window::Inner_Width() const { return w_.Client_Width(); }
std::int32_t Platform_Help_Window::Inner_Height() const { return w_.Client_Height(); }

// ---------------------------------------------------------------- pictures

Help_Drawing Shared_Help_Drawing() {
  // Read afresh at each call, so shared objects created or replaced since the last one are picked
  // up.
  Help_Drawing d;
  d.Mem_DC = &Mem_DC;
  d.Org_Bitmap = Mem_DC_Org_Bitmap;
  d.Font_Current = Font_Current;
  d.Pale_Yellow = Brush_Pale_Yellow;
  d.Digit_Width = Digit_Width;
  d.Text_Height = Text_Height;
  return d;
}

Help_Picture Help_Draw_Picture(const Help_Lines& padded, const Help_Drawing& d) {
  Help_Picture p;
  // Without a usable memory DC the picture stays empty, which Build takes as nothing to show.
  if (!d.Mem_DC || !d.Mem_DC->Is_Valid()) return p;
  Dc& dc = *d.Mem_DC;
  dc.Select(d.Font_Current);
  std::int32_t w1 = dc.Get_Text_Extent(padded.L1).cx;
  std::int32_t w2 = padded.L2.empty() ? 0 : dc.Get_Text_Extent(padded.L2).cx;
  p.H = Help_Height(!padded.L2.empty(), d.Digit_Width);
  p.W = Help_Width(w1, w2, d.Text_Height);
  if (padded.L1.empty()) return p;

  p.Bmp = Create_DIB_Section(p.W, p.H, VB_FALSE);
  dc.Select(p.Bmp);
  dc.Fill_Rect(RECT{0, 0, p.W, p.H}, d.Pale_Yellow);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  int old_mode = dc.Set_Bk_Mode(TRANSPARENT);
  // The edge is drawn one pixel larger than the picture, as the box has
  // always looked: its outer right and bottom lines fall outside.
  RECT edge{0, 0, p.W + 1, p.H + 1};
  dc.Draw_Edge(edge, EDGE_ETCHED, BF_RECT);
  const unsigned flags = DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
  // With a digit width of 16 the first line starts at y = 2 and the second at 20, which is also
  // the height of a one-line pop-up; two lines take 40.
  dc.Draw_Text(padded.L1, RECT{0, d.Digit_Width / 8, p.W + 1, p.H + 1}, flags);
  if (!padded.L2.empty())
    dc.Draw_Text(padded.L2, RECT{0, d.Digit_Width + d.Digit_Width / 4, p.W + 1, p.H + 1}, flags);
  dc.Set_Bk_Mode(old_mode);
  // GDI lets a bitmap be selected into one DC at a time, so the picture is released here and Paint
  // can select it later.
  dc.Select(d.Org_Bitmap);
  return p;
}

// ---------------------------------------------------------------- mechanism

Help_Drawing Hover_Help::Drawing() const {
  return drawing_ ? drawing_() : Shared_Help_Drawing();
}

void Hover_Help::Start() {
  if (!win_) {
    s_.Tick = 0;
    return;
  }
  // The callback holds this object's address, so the object must outlive the timer. A refused
  // timer leaves Tick at 0, and a later mouse move can try again.
  s_.Tick = win_->Start_Timer(Help_Tick_Ms, [this] { Timer(); }) ? 1 : 0;
}

void Hover_Help::Kill() {
  // The repaint is asked for first, because Area, cleared below, is the record of which pixels the
  // pop-up covers.
  if (win_ && !Is_Rect_Empty(s_.Area)) win_->Invalidate(s_.Area);
  s_.hBitmap.Delete();
  s_.Area = RECT{};
  if (win_) win_->Kill_Timer();
  s_.Tick = 0;
}

void Hover_Help::Timer() {
  ++s_.Tick;
  // Start left Tick at 1, so the first tick builds after about 250 ms and the second shows after
  // about 500 ms.
  if (s_.Tick == 2)
    Build();
  else if (s_.Tick == 3)
    Show();
}

void Hover_Help::Build() {
  if (win_ && !Is_Rect_Empty(s_.Area)) win_->Invalidate(s_.Area);
  Help_Lines lines = lookup_ ? lookup_(s_.Text) : Help_Lines{};
  Help_Lines padded = Help_Pad(lines, trim_);
  Help_Picture pic = Help_Draw_Picture(padded, Drawing());
  s_.hBitmap.Delete();
  if (padded.L1.empty() || !pic.Bmp.Is_Valid()) {
    // Nothing to show: stop counting but keep Tick, so the tests stay quiet
    // until the pointer moves (its move runs Kill, which clears Tick).
    if (s_.Tick > 0 && win_) win_->Kill_Timer();
    return;
  }
  s_.hBitmap = pic.Bmp;
  std::int32_t inner_w = win_ ? win_->Inner_Width() : 0;
  std::int32_t inner_h = win_ ? win_->Inner_Height() : 0;
  s_.Area = Help_Place(pic.W, pic.H, MyMouse, inner_w, inner_h);
  // Runs last, so its shift wins over the placement inside the client area.
  if (adjust_) adjust_(s_.Text, s_.Area, MyMouse);
}

void Hover_Help::Show() {
  if (win_) {
    POINTAPI p = win_->Pointer();
    // Invalidate only marks the area; the paint that follows finds Tick at 0, set below, and
    // draws. If the pointer has moved, nothing is marked but Area stays set, so the next move to a
    // new point removes the pop-up through Kill.
    if (p.X == MyMouse.X && p.Y == MyMouse.Y && !Is_Rect_Empty(s_.Area)) win_->Invalidate(s_.Area);
  }
  s_.Tick = 0;
  if (win_) win_->Kill_Timer();
}

void Hover_Help::Mouse_Move(int buttons, std::int32_t x, std::int32_t y, const Tests& tests) {
  // Windows can send a mouse move without any movement, so an unchanged point with no button down
  // leaves the pop-up alone.
  if (buttons != 0 || x != last_move_.X || y != last_move_.Y) {
    if (!Is_Rect_Empty(s_.Area) || s_.Tick != 0) Kill();
    last_move_ = POINTAPI{x, y};
  }
  MyMouse = POINTAPI{x, y};
  if (s_.Tick < 1 && Is_Rect_Empty(s_.Area) && tests) {
    s_.Text = tests(x, y);
    if (!s_.Text.empty()) Start();
  }
}

void Hover_Help::Paint(Dc& window_dc, const RECT& update) const {
  if (s_.Tick != 0 || !s_.hBitmap.Is_Valid()) return;
  RECT meet;
  if (!Intersect_Rect(meet, update, s_.Area)) return;
  Help_Drawing d = Drawing();
  if (!d.Mem_DC || !d.Mem_DC->Is_Valid()) return;
  d.Mem_DC->Select(s_.hBitmap);
  window_dc.Bit_Blt(s_.Area.Left, s_.Area.Top, s_.Area.Right - s_.Area.Left,
                    s_.Area.Bottom - s_.Area.Top, *d.Mem_DC, 0, 0, SRCCOPY);
  d.Mem_DC->Select(d.Org_Bitmap);
}

bool Hover_Help::Active() const { return s_.Tick != 0 || !Is_Rect_Empty(s_.Area); }

// ---------------------------------------------------------------- the windows

Hover_Help& Main_Hover() {
  // The context is gathered at the lookup, on the first tick, so the text reflects the settings
  // and time of that moment, not of the moment the key was found.
  static Hover_Help h(Help_Main, [](const std::string& key) {
    return Main_Help_Text(key, Current_Help_Context());
  });
  return h;
}

Hover_Help& Options_Hover() {
  static Hover_Help h(
      Help_Options,
      [](const std::string& key) { return Options_Help_Text(key, Current_Help_Context()); },
      true,
      [](const std::string& key, RECT& area, POINTAPI mouse) {
        Options_Help_Adjust(key, area, mouse, Options_Help_Lists);
      });
  return h;
}

Hover_Help& Sights_Hover() {
  static Hover_Help h(Help_Sights, [](const std::string& key) {
    return Sights_Help_Text(key, Current_Help_Context());
  });
  return h;
}

void fMain_Help_PopUp_Start() { Main_Hover().Start(); }
void fMain_Help_PopUp_Kill() { Main_Hover().Kill(); }
void fMain_Help_Timer() { Main_Hover().Timer(); }
void fMain_Help_Build() { Main_Hover().Build(); }
void fMain_Help_Show() { Main_Hover().Show(); }
void Options_Help_PopUp_Start() { Options_Hover().Start(); }
void Options_Help_PopUp_Kill() { Options_Hover().Kill(); }
void Options_Help_Timer() { Options_Hover().Timer(); }
void Options_Help_Build() { Options_Hover().Build(); }
void Options_Help_Show() { Options_Hover().Show(); }
void Sights_Help_PopUp_Start() { Sights_Hover().Start(); }
void Sights_Help_PopUp_Kill() { Sights_Hover().Kill(); }
void Sights_Help_Timer() { Sights_Hover().Timer(); }
void Sights_Help_Build() { Sights_Hover().Build(); }
void Sights_Help_Show() { Sights_Hover().Show(); }

bool Main_Help_PopUp_Active() { return Main_Hover().Attached() && Main_Hover().Active(); }

void Main_Help_PopUp_Kill() {
  if (Main_Hover().Attached()) Main_Hover().Kill();
}

void Install_Main_Hover_Host(Help_Window* host) {
  Hover_Help& h = Main_Hover();
  // Kill works through the attached window, so it runs before Attach replaces it; otherwise the
  // old window's timer would go on.
  if (h.Attached()) h.Kill();
  h.Attach(host);
  if (!host) {
    return;
  }
}

void Main_Hover_Paint(Dc& window_dc, const RECT& update) {
  if (Main_Hover().Attached()) Main_Hover().Paint(window_dc, update);
}

void Main_Hover_Tests(long x, long y) {
  if (Main_Hover().Attached()) fmain_Help_PopUp_Tests(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

void Install_Main_Hover(Window* main_window) {
  static std::unique_ptr<Platform_Help_Window> host;
  // The old host is detached before it is destroyed, since the Kill in that step still calls it.
  Install_Main_Hover_Host(nullptr);
  host.reset();
  if (!main_window) return;
  host = std::make_unique<Platform_Help_Window>(*main_window);
  Install_Main_Hover_Host(host.get());
}

// ---------------------------------------------------------------- Star Atlas

namespace {
Atlas_Help_Target* atlas_target = nullptr;
Help_Window* atlas_window = nullptr;
}  // namespace

void Attach_Atlas_Help(Atlas_Help_Target* target, Help_Window* window) {
  // Registering the same window again keeps its timer and count; a different or null window stops
  // the old timer first.
  if (atlas_window && (!window || window != atlas_window)) atlas_window->Kill_Timer();
  atlas_target = target;
  atlas_window = window;
  if (!window) Atlas_Help_Tick = 0;
}

void PlotStars_Help_PopUp_Start() {
  Atlas_Help_Tick = (atlas_window && atlas_window->Start_Timer(Help_Tick_Ms, PlotStars_Help_Timer))
                        ? 1
                        : 0;
}

void PlotStars_Help_Timer() {
  // Neither the count nor the timer is stopped here, so ticks after the third only count. The mode
  // is read at each tick, not fixed at the start.
  ++Atlas_Help_Tick;
  if (!atlas_target) return;
  if (Is_True(Atlas_Help_Mode)) {
    if (Atlas_Help_Tick == 2) atlas_target->PrepareHelpPopUp();
    else if (Atlas_Help_Tick == 3) atlas_target->Paint_HelpPopUp();
  } else {
    if (Atlas_Help_Tick == 2) atlas_target->PrepareToPopUp();
    else if (Atlas_Help_Tick == 3) atlas_target->Paint_PopUp();
  }
}

}  // namespace mv
