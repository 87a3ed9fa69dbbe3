// The Sights window: where the navigator enters sights and watches them
// reduced to a position. Each sight is a column (its date-time group, the
// sextant altitude and the observed azimuth, its candidate list box, the
// intercept, bearing and position line of the chosen body); below them the
// position bar (kind of fix, DR date field, final position, cursor
// read-outs) and the plotting sheet. Everything is drawn into four band
// bitmaps and painted by copying; the window is a canvas larger than the
// screen, scrolled by its scroll bars.
//
// Canvas coordinates are those of the unscrolled window; a canvas point
// (x, y) shows in the client area at (x - hs, y - vs).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/dates_control.h"
#include "app/hover/hover_help.h"
#include "app/editor/latlong_control.h"
#include "app/tables/column_helpers.h"
#include "magvar/records.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "sights/candidate_list.h"
#include "sights/plotting_sheet.h"
#include "sights/reduce_sights.h"
#include "sights/sight_cells.h"

namespace mv {

class cPrint_Gateway;

class cSights final : public Dates_Canvas, public Sights_Edit_Owner, public Sights_Display {
 public:
  cSights();
  ~cSights() override;
  cSights(const cSights&) = delete;
  cSights& operator=(const cSights&) = delete;

  // ------------------------------------------------ the window of its edits
  std::string Name() const override { return "Sights"; }
  Dc* Get_Window_DC() override { return &win_.Get_Dc(); }
  void Caret_Set(int x, int y, int height, int width) override;
  void Destroy_Caret() override { win_.Destroy_Caret(); }
  void Invalidate_Rect(const RECT& r) override { win_.Invalidate(r); }
  void Update_Window() override { win_.Paint_Now(); }
  void KeyDown(int key_code, int shift) override;
  void DTG_Change(std::int32_t index, double local_jd) override;
  int Scroll_X() const override { return hs_; }
  int Scroll_Y() const override { return vs_; }

  Window& window() { return win_; }

  // The print job while the window prints (null otherwise), and the
  // window's answer to the job's question who it is: "Sights".
  std::unique_ptr<cPrint_Gateway> MyPrinter;
  void MyPrinter_WhoAreYou(std::string& Owner) const { Owner = "Sights"; }

  // ------------------------------------------------ life
  void Form_Load();
  void Form_Unload();

  // ------------------------------------------------ entry
  void Begin_Editing(const std::string& field, std::int32_t index);
  void Set_Altitude(double alt_rad) override;
  void Set_Azimuth(float az_deg) override;
  void Prime_DTGdates(std::int32_t first, bool all, bool configure);
  void Form_KeyDown(int key_code, int shift);
  void Form_KeyPress(int key_ascii);
  void Move_To_Combo(std::int32_t k);
  void Highlight_Combo_Entry(std::int32_t k, std::int32_t n);

  // ------------------------------------------------ mouse and painting
  void SysMsg_MouseDown(int btn, int shift, int x, int y);
  void SysMsg_MouseMove(int btn, int shift, int x, int y);
  void SysMsg_Paint(const RECT& update);
  void SysMsg_Resize(int width, int height);
  void Scroll_Change();

  // ------------------------------------------------ what the reduction and the sight files show
  void Paint_ITP(std::int32_t column, bool all) override;
  void Draw_Fix_Kind() override;
  void Reset_SightCombo_List(std::int32_t column, std::int32_t value) override;
  void PlotPositionLines() override;
  void Show_Columns() override;
  void Refresh_After_Load() override;

  // What of the sights is being typed and not yet entered, as a recovery
  // copy's offer names it; "" when nothing is.
  std::string Typing_Not_Entered() const;

  // ------------------------------------------------ commands
  void Force_Update();
  void mnuFile_Click(int index);
  void mnuConfidence_Click(int index);
  void mnuInsertInPlan_Click();
  void mnuOptions_Click();
  void mnuShowCalcs_Click();
  void MyDates_DateChange(double& local_jd);
  void SightCombo_KillFocus(std::int32_t index);

  // ------------------------------------------------ state (read by tests and hover help)
  // The sights the window shows and edits: the program's set.
  Sight_Set& Set = Program_Sights;
  // The last column (Last_Sight_Column): one for every sight the set
  // holds, at least as many as the screen shows.
  std::int32_t N = 6;
  std::int32_t W = 0;  // canvas width
  // Pixels from one sight's column to the next: 160, or more where the
  // widest zone's name needs it.
  std::int32_t Pitch = 160;
  RECT Grid_Band{}, Result_Band{}, Fix_Label_Rect{}, Plot_Rect{};
  RECT DR_Date_Zone{}, Fix_Kind_Rect{}, Cursor_Lat_Rect{}, Cursor_Long_Rect{};
  RECT List_Rect{}, DR_Time_Warning_Rect{};
  Bitmap Grid_Bitmap, Result_Bitmap, Fix_Label_Bitmap, Plot_Bitmap, Drop_Down_Bitmap;
  std::int32_t Day_Part_Width = 0;
  std::vector<RECT> DTG_Rects, Day_Rects, Hour_Rects, Minute_Rects, Second_Rects, Daylight_Rects,
      Sight_DR_Warning_Rects, Alt_Rects, Az_Rects, Intercept_Rects, Bearing_Rects, PosLine_Rects;
  // Where a column names the zone of its time, right of its daylight sign,
  // when that zone is not the DR field's.
  std::vector<RECT> Zone_Rects;
  bool DR_Time_Warning = false;
  bool Combo_Focused = false;
  Plot_Sheet Sheet;
  cDates MyDates;
  std::vector<std::unique_ptr<cDates>> DtgDates;
  cLatLong MyLatLong;
  std::vector<std::unique_ptr<myCombo>> SightCombo;
  POINTAPI MyMouse{};

  // Where list box i stands on the canvas.
  RECT Combo_Rect(std::int32_t i) const { return RECT{100 + Pitch * i, 125, 221 + Pitch * i, 146}; }
  // List box i and the list that opens under it, 25 pixels to its left.
  RECT Combo_And_List_Rect(std::int32_t i) const;
  // The column of the open list, -1 when none is open.
  std::int32_t Open_List_Column() const;

 private:
  void Configure_Form();
  void Create_Plotting_BitMaps();
  void Build_Menus();
  // The File menu's Save and the caption follow the sights' file.
  void Show_File();
  Sight_Cells_Layout Cells();
  void Paint_AltAz_Cells(std::int32_t column, bool all);
  void Show_Position(float lat, float longt);
  // The position bar's read-out of the point under the pointer (client
  // point `p`) over the sheet as it now stands; empty elsewhere.
  void Show_Pointer_Position(POINTAPI p);
  // The DR field shows the DR time in the zone in force at it, and the DR
  // record takes the date and time the field shows.
  void Show_DR_Date();
  // Column k names the zone of its time, `zone`, where it is not the DR
  // field's, `dr_zone`.
  void Paint_Zone_Name(std::int32_t k, std::int32_t zone, std::int32_t dr_zone);
  // Has the column's DR warning sign drawn as it now stands.
  void Show_DR_Warning(std::int32_t column);
  void Clear_Cell(const std::string& field, std::int32_t k);
  bool Edit_Is_Mine() const;
  bool Edit_Is_DTG() const;
  void Apply_Tab_Target(const std::string& target, std::int32_t col, bool dr_field);
  // The DR date field starts editing `part`, brought into view first.
  void Begin_DR_Editing(const std::string& part);
  void Nav_Edit(int& key, int& shift);
  void Reset_Child_Windows();
  // Closes the candidate list that is open, if any.
  void Close_Open_List();
  void Set_Scroll(int bar, int value);
  // Moves the view to `value` on `bar`, as far as the bar goes; what stands
  // at a place of the window (an edit, an open list) is the caller's.
  void Move_View(int bar, int value);
  // Scrolls the window, where it must, for the canvas rectangle `r` to show
  // whole (its top left where it cannot), before an edit starts or a list
  // opens there: the cell a key moves to is one the navigator sees.
  void Bring_Into_View(const RECT& r);
  void Wire_Combo(std::int32_t i);
  void Update_DayReqd(std::int32_t i);
  void Choose_Open_Entry(std::int32_t k, std::int32_t n);
  // Marks the sights changed when column k no longer holds the entry it held
  // before the user's action.
  void Note_Entry(std::int32_t k, const Sight_Data& before);

  Window win_;
  int hs_ = 0, vs_ = 0;
  bool loaded_ = false;
  POINTAPI last_mouse_{};
  RECT last_highlight_{};
  std::int32_t last_highlight_line_ = 0;
  std::int32_t w2_ = 14, bold_h_ = 13;
  Bitmap warning_bmp_, sun_bmp_;
  std::unique_ptr<Platform_Help_Window> help_host_;
};

// The Sights window while it is loaded; null otherwise.
cSights* Sights_Form();
// Shows the window, loading it first when it is not loaded.
void Open_Sights_Window();
// Unloads and releases the window the Screen menu opened.
void Unload_Sights_Window();
// The other windows' changes recompute the window while it is loaded; the
// program binds it (Sights_Update).
class Sights_Window_Update final : public Window_Update {
 public:
  void Force_Update() override;
};
// At exit: the sight-reduction window and the Sights window unloaded.
void Unload_Sights();

}  // namespace mv
