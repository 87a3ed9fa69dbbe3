// Hover help: the small pale-yellow pop-up that explains what lies under a
// resting pointer, in the main window, the Options dialog and the Sights
// window, and the tick counter of the Star Atlas's pop-up.
//
// Each window keeps a Help_PopUp_State and a repeating 250 ms timer. Its
// raw mouse-move handler runs the window's hover tests while nothing is
// pending or shown; a key found starts the timer. The first tick (Tick
// becomes 2) builds the picture off screen and places it near the pointer,
// the second (Tick becomes 3) shows it if the pointer has not moved since.
// The window's paint handler then copies the picture into Area. Moving the
// pointer, a click, a key, scrolling or losing the focus removes it (Kill).
//
//   Idle (Tick 0, Area empty) -> Pending (Tick 1) -> Built (Tick 2) ->
//   Shown (Tick 0, Area set) -> Idle by Kill.
//
// A key without a text (unknown to the window's table, or above the help
// level) builds nothing: the timer stops at the first tick and Tick stays 2,
// so the tests stay quiet until the pointer moves again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "magvar/records.h"
#include "platform/conventions.h"
#include "platform/gdi.h"

namespace mv {

class Window;

// One window's pop-up.
struct Help_PopUp_State {
  std::int32_t Tick = 0;  // 0 idle (a picture in Area may be shown); >= 1 the timer counts
  RECT Area{};            // the pop-up in client pixels; empty when none is built
  Bitmap hBitmap;         // the picture, Area's size; empty when none
  std::string Text;       // the key the hover tests found last
};

extern Help_PopUp_State Help_Main, Help_Options, Help_Sights;
// The Star Atlas keeps only a counter; its pictures are its own. Mode True:
// the pop-up explains the window's controls; False: the star or body under
// the pointer.
extern std::int32_t Atlas_Help_Tick;
extern VBool Atlas_Help_Mode;

// The one or two lines of a pop-up; an empty L1 means no pop-up, an empty
// L2 a one-line pop-up.
struct Help_Lines {
  std::string L1, L2;
  bool operator==(const Help_Lines&) const = default;
};

// The period of the hover timer, milliseconds.
inline constexpr int Help_Tick_Ms = 250;

// ---------------------------------------------------------------- arithmetic
// Pop-up height: Digit_Width x 1.25 for one line, x 2.5 for two, ties to even.
std::int32_t Help_Height(bool two_lines, std::int32_t digit_width);
// Pop-up width: the wider measured line plus Text_Height.
std::int32_t Help_Width(std::int32_t width_l1, std::int32_t width_l2, std::int32_t text_height);
// Where a w x h pop-up goes for the pointer at `mouse` in a client area of
// inner_w x inner_h: 25 pixels below the pointer with its left edge at it;
// pulled left to end at the right edge; near the bottom it stands above the
// pointer with its bottom 10 pixels over it.
RECT Help_Place(std::int32_t w, std::int32_t h, POINTAPI mouse, std::int32_t inner_w,
                std::int32_t inner_h);
// The lines as drawn: optionally trimmed (Options), then a space added at
// each end of every non-empty line.
Help_Lines Help_Pad(Help_Lines lines, bool trim);

// ---------------------------------------------------------------- window
// What the mechanism needs of its window; the program's windows use
// Platform_Help_Window, tests may use their own.
class Help_Window {
 public:
  virtual ~Help_Window() = default;
  // Makes the window's repeating timer 0; false when the system refused.
  virtual bool Start_Timer(int period_ms, std::function<void()> tick) = 0;
  virtual void Kill_Timer() = 0;
  // Marks an area for repainting without erasing it.
  virtual void Invalidate(const RECT& r) = 0;
  // The pointer now, in client pixels.
  virtual POINTAPI Pointer() const = 0;
  // The client area's size in pixels.
  virtual std::int32_t Inner_Width() const = 0;
  virtual std::int32_t Inner_Height() const = 0;
};

class Platform_Help_Window : public Help_Window {
 public:
  explicit Platform_Help_Window(Window& w) : w_(w) {}
  bool Start_Timer(int period_ms, std::function<void()> tick) override;
  void Kill_Timer() override;
  void Invalidate(const RECT& r) override;
  POINTAPI Pointer() const override;
  std::int32_t Inner_Width() const override;
  std::int32_t Inner_Height() const override;

 private:
  Window& w_;
};

// ---------------------------------------------------------------- pictures
// The drawing objects the builder uses; by default the shared ones.
struct Help_Drawing {
  Dc* Mem_DC = nullptr;
  Bitmap Org_Bitmap;
  Font Font_Current;
  Brush Pale_Yellow;
  std::int32_t Digit_Width = 0;
  std::int32_t Text_Height = 0;
};
// The shared drawing objects (valid once they have been created).
Help_Drawing Shared_Help_Drawing();

// A built pop-up: its size and picture (empty when L1 is empty).
struct Help_Picture {
  std::int32_t W = 0, H = 0;
  Bitmap Bmp;
};
// Measures the padded lines and draws the picture: pale yellow, an etched
// edge, each line centred in black.
Help_Picture Help_Draw_Picture(const Help_Lines& padded, const Help_Drawing& d);

// ---------------------------------------------------------------- mechanism
// The hover help of one window: its state, its window, its key table.
class Hover_Help {
 public:
  using Lookup = std::function<Help_Lines(const std::string& key)>;
  // Moves `area` after placement (Options keeps some pop-ups off its lists).
  using Adjust = std::function<void(const std::string& key, RECT& area, POINTAPI mouse)>;
  using Tests = std::function<std::string(std::int32_t x, std::int32_t y)>;

  Hover_Help(Help_PopUp_State& state, Lookup lookup, bool trim = false, Adjust adjust = {})
      : s_(state), lookup_(std::move(lookup)), trim_(trim), adjust_(std::move(adjust)) {}

  // The window the pop-up lives in (nullptr: none, nothing happens).
  void Attach(Help_Window* window) { win_ = window; }
  Help_Window* Attached() const { return win_; }
  // Drawing objects other than the shared ones (tests).
  void Use_Drawing(std::function<Help_Drawing()> source) { drawing_ = std::move(source); }

  void Start();
  void Kill();
  void Timer();
  void Build();
  void Show();
  // The raw mouse-move handling: removes a pop-up when the pointer moved or
  // a button is held, remembers the point and runs the tests while nothing
  // is pending or shown.
  void Mouse_Move(int buttons, std::int32_t x, std::int32_t y, const Tests& tests);
  // For the paint handler: copies the picture into Area when it is shown
  // and `update` meets it.
  void Paint(Dc& window_dc, const RECT& update) const;
  // A pop-up is pending or shown.
  bool Active() const;

  POINTAPI MyMouse{};  // the last point the mouse-move handler saw
  Help_PopUp_State& State() { return s_; }

 private:
  Help_Drawing Drawing() const;

  Help_PopUp_State& s_;
  Lookup lookup_;
  bool trim_;
  Adjust adjust_;
  Help_Window* win_ = nullptr;
  std::function<Help_Drawing()> drawing_;
  POINTAPI last_move_{-1, -1};
};

// The three windows' hover help.
Hover_Help& Main_Hover();
// The main window's pop-up is showing or pending (false while no main
// window is attached); removes it (nothing while none is attached).
bool Main_Help_PopUp_Active();
void Main_Help_PopUp_Kill();
Hover_Help& Options_Hover();
Hover_Help& Sights_Hover();

// Named entry points of the three windows.
void fMain_Help_PopUp_Start();
void fMain_Help_PopUp_Kill();
void fMain_Help_Timer();
void fMain_Help_Build();
void fMain_Help_Show();
void Options_Help_PopUp_Start();
void Options_Help_PopUp_Kill();
void Options_Help_Timer();
void Options_Help_Build();
void Options_Help_Show();
void Sights_Help_PopUp_Start();
void Sights_Help_PopUp_Kill();
void Sights_Help_Timer();
void Sights_Help_Build();
void Sights_Help_Show();

// Puts the main window's hover help on its platform window and plugs it
// into the shell (Kill_Activities removes a pending or shown pop-up); the
// table input runs its tests and paints it through Main_Hover_Tests and
// Main_Hover_Paint. Detach with nullptr before
// the window goes.
void Install_Main_Hover(Window* main_window);
// The same over any window the mechanism can use.
void Install_Main_Hover_Host(Help_Window* host);
// The main window's table input: paints a shown pop-up where the update
// rectangle meets it; runs the hover tests for the point (window
// coordinates) under a resting pointer. Nothing while no host is attached.
void Main_Hover_Paint(Dc& window_dc, const RECT& update);
void Main_Hover_Tests(long x, long y);

// ---------------------------------------------------------------- Star Atlas
// What the atlas's tick calls on the atlas window, by mode.
class Atlas_Help_Target {
 public:
  virtual ~Atlas_Help_Target() = default;
  virtual void PrepareHelpPopUp() = 0;  // mode True, second tick
  virtual void Paint_HelpPopUp() = 0;   // mode True, third tick
  virtual void PrepareToPopUp() = 0;    // mode False, second tick
  virtual void Paint_PopUp() = 0;       // mode False, third tick
};
// The atlas window registers itself and its window while it is open.
void Attach_Atlas_Help(Atlas_Help_Target* target, Help_Window* window);
void PlotStars_Help_PopUp_Start();
void PlotStars_Help_Timer();

}  // namespace mv
