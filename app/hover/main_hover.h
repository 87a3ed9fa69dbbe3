// The main window's hover tests: which help key lies under the pointer, for
// the screen shown and the help level. The tests read a snapshot of the
// window's layout and state (Main_Hover_View), so they can be asked about
// any point of any screen without a window; Gather_Main_Hover_View takes the
// snapshot from the program's globals and the screens' hover sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "magvar/records.h"
#include "platform/gdi.h"
#include "platform/seam.h"

namespace mv {

struct Main_Hover_View {
  std::string Kind;           // "Splash", "AltAz", "Clox", "Planets", "NavPlan", "Lunations"
  std::int32_t HelpLevel = 0;
  bool Sizing_Cursor = false; // the pointer shows the column-sizing shape

  // Layout (window coordinates unless said).
  RECT Dates_Area{}, Data_Area{}, TitleRect{};
  RECT Headings_Hot_Rect{};
  std::vector<RECT> Heading_Hot_Rects;  // by display position
  std::int32_t Colms_In_Use = -1;       // last display position in use
  std::vector<std::int32_t> ColmPtr;    // display position -> data column
  std::int32_t Row_Height = 25;
  std::int32_t First_Colm = 0;          // horizontal offset, pixels
  std::int32_t HScroll_Value = 0;
  std::int32_t VScroll_Value = 0;       // first row shown
  std::vector<std::vector<RECT>> Cell_Data;  // (row, display column), table coordinates
  RECT Body_Label_Rect{};
  std::vector<RECT> HotSpots;           // the date strip's 16 hot spots

  // State.
  std::int32_t DRMode = 0;
  double Now_JD = 0;
  bool DR_Warning = false;

  // Main screen.
  bool Splash_DRwarning = false;
  std::vector<std::vector<std::string>> Splash_Data_Labels;  // (row, data column)

  // Voyage plan.
  RECT Etd_DTG_Zone{};
  bool Etd_Disabled = false, Eta_Disabled = false;
  RECT Speed_Zone{};

  // Moon Phases eclipse panel (panel coordinates).
  bool Eclipse_Is_Solar = false;
  bool Show_Map = false;
  std::int32_t Eclipse_Panel_Mode = 0;
  std::vector<RECT> Eclipse_Button_Rects;  // previous, next
  std::vector<RECT> Eclipse_Panel_Texts;   // the nine panel entries
  RECT Eclipse_Picture_Rect{};
  Bitmap Eclipse_Map_Bitmap;
  Bitmap Legend_Bitmap;
};

// The help key at client point (X, Y); "" when none.
std::string Main_Hover_Key(const Main_Hover_View& v, std::int32_t X, std::int32_t Y);

// Where the pointer is among the column headings.
struct Heading_Hit {
  enum Kind { Outside, Corner, Beyond, Column } What = Outside;
  std::int32_t Data_Column = -1;
};
Heading_Hit Main_Heading_Hit(const Main_Hover_View& v, std::int32_t X, std::int32_t Y);

// The keys of a screen's column headings by data column ("" for none),
// before the help level is applied.
std::string AltAz_Column_Key(std::int32_t data_column);
std::string Clox_Column_Key(std::int32_t data_column);
std::string Planets_Column_Key(std::int32_t data_column);
std::string NavPlan_Column_Key(std::int32_t data_column);
std::string Lunations_Column_Key(std::int32_t data_column);

// What the screens above tell the hover tests about themselves, each
// answered by the area that owns the screen and bound by the program. The
// tests ask only while that screen is the one shown.

// The Main screen (the screens answer).
class Main_Screen_Hover_Source {
 public:
  virtual ~Main_Screen_Hover_Source() = default;
  // True while the Main screen's dead-reckoning position carries an error
  // (its "DR Error" cell); false without the screen.
  virtual bool DR_Warning() const = 0;
};
inline Seam<Main_Screen_Hover_Source> Main_Screen_Hover{"Main_Screen_Hover_Source"};

// The voyage plan's band above its table, window coordinates (the voyage
// answers). Without the plan screen: empty zones, nothing disabled.
class Plan_Hover_Source {
 public:
  virtual ~Plan_Hover_Source() = default;
  // The departure field's date and time group.
  virtual RECT Etd_DTG_Zone() const = 0;
  // The departure or arrival field takes no input.
  virtual bool Etd_Disabled() const = 0;
  virtual bool Eta_Disabled() const = 0;
  // The speed box.
  virtual RECT Speed_Zone() const = 0;
};
inline Seam<Plan_Hover_Source> Plan_Hover{"Plan_Hover_Source"};

// The Moon Phases screen's eclipse panel below the table, panel
// coordinates (the eclipses answer). With no eclipse shown: not solar.
class Eclipse_Hover_Source {
 public:
  virtual ~Eclipse_Hover_Source() = default;
  // The eclipse shown is solar (else lunar).
  virtual bool Is_Solar() const = 0;
  // The panel line chosen: 0 "Select Time", 1..7 the contacts, 8 "Path of
  // Eclipse" (the map then draws the path).
  virtual std::int32_t Panel_Mode() const = 0;
  // The previous and next buttons.
  virtual std::vector<RECT> Button_Rects() const = 0;
  // The hit areas of the nine panel lines, by panel mode.
  virtual std::vector<RECT> Panel_Texts() const = 0;
  // The map's or diagram's frame.
  virtual RECT Picture_Rect() const = 0;
  // The map as drawn, its top left at the frame's (25, 25); its colours tell
  // day, night and the eclipse's zones.
  virtual Bitmap Map_Bitmap() const = 0;
};
inline Seam<Eclipse_Hover_Source> Eclipse_Hover{"Eclipse_Hover_Source"};

// The snapshot of the main window as it is now.
Main_Hover_View Gather_Main_Hover_View();

// The main window's hover tests for (X, Y): stores the key in
// Help_Main.Text and starts the timer when there is one.
void fmain_Help_PopUp_Tests(std::int32_t X, std::int32_t Y);
// The main window's raw mouse-move step of the hover help (buttons held as
// MK_* bits): removes a pop-up the move spoils, then tests the point while
// nothing is pending or shown.
void fMain_Help_Mouse_Move(int buttons, std::int32_t X, std::int32_t Y);
// The main window's paint step: the shown pop-up, where `update` meets it.
void fMain_Help_Paint(Dc& window_dc, const RECT& update);

}  // namespace mv
