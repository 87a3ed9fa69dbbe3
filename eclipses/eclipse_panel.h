// The eclipse page of the Moon Phases screen: the selected eclipse's
// picture (on the world map or as a plan diagram) and, to its right, the
// panel: the title with arrows to step through the year's eclipses, the
// contact times as radio lines, "Select Time" with minute arrows and "Path
// of Eclipse" for a solar eclipse on the map, and the map/plan button.
// Everything is drawn off screen on Eclipse_Page_Bitmap; the main window
// copies the page below the table and hands its clicks to the handlers
// here (page coordinates).
#pragma once

#include <cstdint>
#include <string>

#include "eclipses/eclipse_records.h"
#include "magvar/records.h"
#include "platform/gdi.h"
#include "screens/general_form.h"

namespace mv {

inline RECT Eclipse_Button_Rects[2]{};   // previous, next eclipse
inline RECT Eclipse_Radio_Rects[9]{};    // hit areas of the panel lines, by panel mode
inline RECT Time_Step_Back_Rect{}, Time_Step_Forward_Rect{};
inline RECT Show_Map_Button_Rect{};

// Redraws the whole page for the current view state (does not repaint the
// window).
void Draw_Eclipse_Panel();
// Sizes the map (remaking the layers when the size changed), clears the
// page and draws the picture; returns the map width.
std::int32_t Draw_Eclipse_Picture();
// A radio button in the 13 x 13 box of rect on Mem_DC; rect becomes the
// line's hit area for the caption written after it.
void Draw_Eclipse_Radio(RECT& rect, const std::string& caption, bool checked);

// The panel's line for the start (or end) of a solar eclipse's central
// phase, named by the kind of eclipse: "Total phase start:", "Annular phase
// start:", or "Central phase start:" for a hybrid eclipse, total along part
// of its path and annular along the rest.
const char* Central_Phase_Label(const Eclipse_Data& e, bool start);
// The printed map's legend for the central path it draws in black, named
// by the kind of eclipse as the panel names its phase: "Total Eclipse",
// "Annular Eclipse" or "Hybrid Eclipse"; none ("") for an eclipse without
// a central path.
const char* Central_Path_Label(const Eclipse_Data& e);

// What the panel does with clicks (page coordinates); each returns true
// when the page changed and should be repainted.
bool Eclipse_Page_Press(std::int32_t x, std::int32_t y);
bool Eclipse_Page_Release(std::int32_t x, std::int32_t y);

// What the eclipse page tells the main window's hover tests and help texts,
// for the program to bind.
class Eclipse_Hover_Source;
Eclipse_Hover_Source& Eclipse_Page_Hover_Source();

// The eclipse code's part of the Moon Phases screen: the year's phases and
// eclipses in its table, and the eclipse page below the table. The program
// binds it to the screen (Eclipse_Page).
class Moon_Phases_Eclipses final : public Lunations_Page {
 public:
  void Fill_Table(const cGeneralForm& screen, Cell_Sheet& table) override;
  // The page as the screen drew it last, to the lower of the picture's
  // frame and the panel's last button, and a margin below as above: the
  // map size may describe a printed page until the screen draws again.
  std::int32_t Page_Height() override;
  std::int32_t Panel_Right() override;
  void Draw(Dc& window, const RECT& update, long dx, long dy) override;
  void Mouse_Down(long x, long y) override;
  void Mouse_Up(long x, long y) override;
  void Drag(long x, long y) override;
};

}  // namespace mv
