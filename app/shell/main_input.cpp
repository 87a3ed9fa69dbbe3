/*
 * Turns the main window's paint, scroll, mouse and key events into work on the table shown. The
 * handlers share global state: Main_Top_Row is the first row in view, Main_First_Colm the sideways
 * offset in pixels, and the Cell_ variables say where the current cell is. A scroll ends the
 * running edit, changes the offset, has the bitmaps or headings brought up to date and invalidates
 * the window; SysMsg_Paint then puts the window together from the bitmaps. Afterwards
 * Cell_KeyDown, mostly with key 0, lets the current cell follow.
 */
#include "app/shell/main_input.h"

#include <algorithm>
#include <cmath>

#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/hover/hover_help.h"
#include "app/shell/editor_install.h"
#include "app/shell/cell_model.h"
#include "app/tables/column_helpers.h"
#include "app/hover/hover_help.h"
#include "app/tables/host.h"
#include "app/tables/menus.h"
#include "app/shell/shell.h"
#include "app/shell/voyage_commands.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"

namespace mv {

// Set by the constructor and cleared by the destructor of the same object; it does not own the
// table.
cMainTable* Main_Table = nullptr;

void Install_Table_Framework() {
  Install_Cell_Model();
}

// Null when there is no current window or when it holds no table; callers have to test it.
Table_Content* Current_Table() { return dynamic_cast<Table_Content*>(Current_Window); }

cMainForm* Current_Engine() {
  // The cast is made on an address, so a form of another type gives null; a cast of the reference
  // would throw.
  return Current_Window ? dynamic_cast<cMainForm*>(&Current_Window->MyForm()) : nullptr;
}

namespace {

constexpr int SHIFT_BIT = 1, CTRL_BIT = 2, ALT_BIT = 4;

// The fallback of 25 also keeps the divisions by the row height in Form_MouseDown from dividing by
// zero.
std::int32_t Row_Height() { return Main_Layout_Value > 0 ? Main_Layout_Value : 25; }

// Copies the part of `area` (window coordinates) that the update rectangle
// meets from bitmap `bmp`, whose pixel (sx0, sy0) lands on the area's
// top-left; white where there is no bitmap.
void Copy_Region(Dc& dc, const RECT& area, const RECT& update, const Bitmap& bmp, long sx0,
                 long sy0, std::uint32_t rop = SRCCOPY) {
  RECT c{};
  // What lies outside the update rectangle is left alone, so a small repaint costs little and
  // cannot disturb its surroundings.
  if (!Intersect_Rect(c, area, update)) return;
  if (!bmp.Is_Valid()) {
    dc.Fill_Rect(c, Brush_White);
    return;
  }
  Mem_DC.Select(bmp);
  // The source moves along with the clipping. With the area's left at 25, sx0 at 100 and a clipped
  // left of 60, copying starts at bitmap column 100 + 60 - 25 = 135.
  dc.Bit_Blt(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top, Mem_DC,
             static_cast<int>(sx0 + c.Left - area.Left), static_cast<int>(sy0 + c.Top - area.Top),
             rop);
}

void White(Dc& dc, const RECT& r, const RECT& update) {
  RECT c{};
  if (Intersect_Rect(c, r, update)) dc.Fill_Rect(c, Brush_White);
}

bool Editing() { return Is_True(Edit_Active); }

// Delete or Backspace on a plan cell whose edit has nothing typed yet (its
// value highlighted): the cell is cleared, as Delete clears it when no
// edit runs, so that a coordinate becomes blank and never 0°. True when
// the key was used so.
bool Clear_Untouched_Plan_Cell(Table_Content* t) {
  // False leaves the key to its ordinary way: Backspace then goes to the layout engine and Delete
  // to the running edit.
  if (!t || !Editing() || !Edit_Text.empty() || Current_Kind != "NavPlan" || !Cell_Focus_Shown)
    return false;
  const std::string field = Edit_Field;
  // A dates or speed edit is not cleared in this way; just these five fields are.
  if (field != "Lat" && field != "Long" && field != "WptNo" && field != "ID" && field != "Desc")
    return false;
  // The edit has to be over before the cell is cleared, as Clear_Current_Cell is also called where
  // no edit runs.
  Edit_End();
  t->Clear_Current_Cell();
  return true;
}

}  // namespace

// The newest table takes over the shared pointers and bindings from one made before it.
cMainTable::cMainTable(Table_Window* window) : Window(window) {
  Main_Table = this;
  Main_Table_Window = window;
  Main_Scroll_Bars.Bind(this);
  Main_Overlay.Bind(this);
}

// Each pointer and binding is released only if it still leads to this object. A table destroyed
// after its successor was made therefore leaves the successor connected.
cMainTable::~cMainTable() {
  if (Main_Table == this) Main_Table = nullptr;
  if (Main_Table_Window == Window) Main_Table_Window = nullptr;
  // Bound() is asked first, because the reference can be taken only from something bound.
  if (Main_Scroll_Bars.Bound() && &Main_Scroll_Bars() == this) Main_Scroll_Bars.Bind(nullptr);
  if (Main_Overlay.Bound() && &Main_Overlay() == this) Main_Overlay.Bind(nullptr);
}

// The table's own scroll bar object goes before that of the main form. The result may be null, and
// the bar is used only when it is also subclassed.
cSubClass* cMainTable::Sys() const {
  if (SysMsg) return SysMsg;
  return Main_Form ? Main_Form->SysMsg() : nullptr;
}

// Without a window the rectangle is empty, so painting and hit tests find nothing in it.
RECT cMainTable::Client() const {
  return RECT{0, 0, Window ? Window->Client_Width() : 0, Window ? Window->Client_Height() : 0};
}

// The pop-up explains what the cells showed: whichever window had them
// worked again (the time or the position changed in another window, the
// main window without the keys and the pointer at rest on it), it goes.
void cMainTable::Cells_Redrawn() { Main_Help_PopUp_Kill(); }

// Runs before a scroll changes any offset, so that an edit ends while its cell is still where it
// was typed.
void cMainTable::Prologue(bool end_edit) {
  Main_Help_PopUp_Kill();
  if (end_edit && Editing()) Edit_End();
}

// ---------------------------------------------------------------- scroll bars

void cMainTable::Set_VPos(long v) {
  // With a real bar the position is kept there and Main_VScroll.Value is not written here; callers
  // that need both set both.
  if (cSubClass* sys = Sys(); sys && sys->Is_Subclassed()) {
    sys->VPos(v);
    return;
  }
  // Without a bar: the classic bar's limits (0 .. Total - PerPage + 1).
  const long page = Main_VScroll.PerPage;
  const long top = page > 0 ? Main_VScroll.Total - page + 1 : Main_VScroll.Total;
  // The inner max keeps the upper limit from falling below the lower one, for which clamp is
  // undefined. With 100 rows and 20 to a page a request for 90 becomes 81; with 5 rows the limit
  // of -14 becomes 0.
  Main_VScroll.Value = static_cast<std::int32_t>(std::clamp(v, 0L, std::max(0L, top)));
}

// Callers read the position back after Set_VPos, because what was asked for may have been limited.
long cMainTable::VPos() const {
  cSubClass* sys = Sys();
  return sys && sys->Is_Subclassed() ? sys->VPos() : Main_VScroll.Value;
}

// Without a bar just negative values are held off; the upper end is the caller's concern.
void cMainTable::Set_HPos(long v) {
  if (cSubClass* sys = Sys(); sys && sys->Is_Subclassed())
    sys->HPos(v);
  else
    Main_HScroll.Value = static_cast<std::int32_t>(std::max(0L, v));
}

void cMainTable::ReSet_VScroll() {
  // Content that exactly fills the page needs no bar: 20 rows at 20 to a page leave it hidden.
  Main_VScroll.Visible = To_VB(Main_VScroll.Total > Main_VScroll.PerPage);
  if (cSubClass* sys = Sys(); sys && sys->Is_Subclassed())
    sys->Set_VScroll_Info();
  else
    Set_VPos(Main_VScroll.Value);
}

void cMainTable::ReSet_HScroll() {
  Main_HScroll.Visible = To_VB(Main_HScroll.Total > Main_HScroll.PerPage);
  if (cSubClass* sys = Sys(); sys && sys->Is_Subclassed()) sys->Set_HScroll_Info();
}

void cMainTable::Scrolls_Reset() {
  Main_Top_Row = 0;
  Main_First_Colm = 0;
  Main_HScroll.Colm = 0;
  Set_VPos(0);
  Set_HPos(0);
  // Set_VPos and Set_HPos write to the real bars when there are any, so the stored values are
  // cleared separately.
  Main_VScroll.Value = 0;
  Main_HScroll.Value = 0;
  if (cMainForm* e = Current_Engine()) {
    e->MyVScroll = 0;
    e->MyHScroll = 0;
  }
  Cell_Row = Cell_Screen_Row = 0;
  Cell_Colm = 0;
  if (Table_Content* t = Current_Table()) {
    // A table may show its data columns in another order, so the first screen column is looked up
    // and not taken to be data column 0.
    const auto ptr = t->MyColmPtr();
    Cell_Data_Colm = ptr.empty() ? 0 : ptr[0];
  }
}

// ---------------------------------------------------------------- painting

void cMainTable::SysMsg_Paint(const RECT& update) {
  // Paints in layers, and the order counts: white first, then the strips and the data, then the
  // highlight, which blends with the data, and last the pop-up, the status and the running edit on
  // top.
  if (!Window) return;
  Dc& dc = Window->Get_Dc();
  const RECT cl = Client();
  RECT u{};
  if (!Intersect_Rect(u, update, cl)) return;
  const Window_Layout& L = Main_Layout;
  const long H = Main_First_Colm;
  // The pixels of rows scrolled away above: four rows of 25 make 100. Subtracting it turns a
  // height in the table into one in the window.
  const long V = static_cast<long>(Row_Height()) * Main_Top_Row;
  Table_Content* t = Current_Table();
  cMainForm* engine = Current_Engine();
  const bool plan = Current_Kind == "NavPlan";
  const bool lunations = Current_Kind == "Lunations";

  // 1. Past the content: white.
  White(dc, RECT{static_cast<std::int32_t>(L.Data.Area.Right - H), L.Headings.Area.Top, cl.Right, cl.Bottom}, u);
  White(dc, RECT{0, static_cast<std::int32_t>(L.Data.Area.Bottom - V), cl.Right, cl.Bottom}, u);

  // 2. Title (voyage plan).
  White(dc, RECT{0, L.TitleRect.Top, cl.Right, L.TitleRect.Bottom}, u);
  // The frame is stored as for an unscrolled table, so it moves left by the sideways offset.
  RECT frame = Moved_Rect(L.TitleFrameRect, -H, 0);
  RECT meet{};
  if (!Is_Rect_Empty(frame) && Intersect_Rect(meet, frame, u)) {
    dc.Draw_Edge(frame, EDGE_SUNKEN, BF_RECT);
    dc.Select(Font_Small);
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Set_Bk_Mode(TRANSPARENT);
    dc.Draw_Text(t ? t->Plan_Name() : std::string(), Moved_Rect(L.TitleTextRect, -H, 0),
                 DT_CENTER | Cell_Text_Format);
  }

  // 3. Date strip.
  const RECT dates{0, L.Dates.Area.Top, cl.Right, L.Dates.Area.Bottom};
  // In this state the strip shows the plan's name in place of the dates; Form_MouseDown ignores
  // clicks there under the same condition.
  if (Current_Kind == "Clox" && User_Settings.DRMode == 2) {
    White(dc, dates, u);
    if (Intersect_Rect(meet, dates, u)) {
      dc.Select(Font_Small);
      dc.Set_Text_Colour(RGB(0, 0, 0));
      dc.Set_Bk_Mode(TRANSPARENT);
      dc.Text_Out(50, L.Dates.Area.Top + 10, Current_Plan.Name);
    }
  } else {
    // Just the voyage plan's date strip scrolls sideways with the table; on the other screens it
    // stays put.
    const long sx = L.Dates.S5 + (plan ? H : 0);
    // What is left of the bitmap to the right of sx. A bitmap 900 wide with S5 at 0 and an offset
    // of 100 fills 800 pixels, and the rest of the strip is made white.
    const long w = L.Dates.Bmp.Is_Valid() ? L.Dates.Bmp.Width() - sx : 0;
    RECT a{0, L.Dates.Area.Top, static_cast<std::int32_t>(std::min<long>(cl.Right, w)), L.Dates.Area.Bottom};
    Copy_Region(dc, a, u, L.Dates.Bmp, sx, L.Dates.S6);
    White(dc, RECT{a.Right, a.Top, cl.Right, a.Bottom}, u);
  }

  // 4. Body label (Solar Bodies).
  if (L.BodyLabel.Bmp.Is_Valid()) {
    Copy_Region(dc, L.BodyLabel.Area, u, L.BodyLabel.Bmp, 0, 0);
    White(dc, RECT{L.BodyLabel.Area.Right, L.BodyLabel.Area.Top, cl.Right, L.BodyLabel.Area.Bottom}, u);
  }

  // 5. Headings, scrolled with the table.
  RECT heads = L.Headings.Area;
  heads.Right = static_cast<std::int32_t>(std::min<long>(cl.Right, heads.Right - H));
  // Once scrolled, the strip starts one pixel further left. The source column is worked out from
  // heads.Left and moves with it, so the headings keep their places.
  if (H > 0) heads.Left -= 1;
  if (heads.Bottom > heads.Top) {
    Copy_Region(dc, heads, u, L.Headings.Bmp, heads.Left - 25 + H, 0);
    White(dc, RECT{heads.Right, heads.Top, cl.Right, heads.Bottom}, u);
  }

  // 6. Data.
  RECT data = L.Data.Area;
  data.Right = static_cast<std::int32_t>(std::min<long>(cl.Right, data.Right - H));
  data.Bottom = cl.Bottom;
  // Moon Phases stop at the end of their rows, since Draw_Below_Data paints beneath them.
  if (lunations) data.Bottom = static_cast<std::int32_t>(std::min<long>(data.Bottom, L.Data.Area.Bottom - V));
  long row_top = V;
  if (t) {
    const auto labels = t->MyLabelsRect();
    const long last = static_cast<long>(labels.size()) - 1;
    if (last >= 0) {
      // The top row's own rectangle gives its place. Past the last row the place is reckoned on:
      // if row 9 starts at 225 and the view starts at row 12, with rows of 25, the result is 225 +
      // 3 * 25 = 300.
      if (Main_Top_Row <= last && !labels[Main_Top_Row].empty())
        row_top = labels[Main_Top_Row][0].Top;
      else if (!labels[last].empty())
        row_top = labels[last][0].Top + (Main_Top_Row - last) * Row_Height();
    }
  }
  // The bitmap may start below the table's top (a long plan).
  if (data.Bottom > data.Top) Copy_Region(dc, data, u, L.Data.Bmp, H, row_top - L.Data.Origin_Y);

  // 7. Row numbers.
  RECT rows = L.RowIndex.Area;
  // The row numbers are copied from the top of their bitmap without an offset: for the voyage
  // plan, scrolling redraws that bitmap with Draw_RowIndex.
  rows.Bottom = cl.Bottom;
  if (L.RowIndex.Bmp.Is_Valid())
    Copy_Region(dc, rows, u, L.RowIndex.Bmp, 0, 0);
  else
    White(dc, rows, u);

  // 8. The highlighted band.
  if (!Is_Rect_Empty(Highlight_Band_Rect) && engine) {
    // The band is stored in table coordinates, so it needs no change when the view scrolls, but
    // has to be moved here.
    RECT band = Moved_Rect(Highlight_Band_Rect, -H, -V);
    RECT area{25, L.Data.Area.Top, cl.Right, cl.Bottom};
    RECT tint{}, tmp{};
    if (Intersect_Rect(tmp, band, area) && Intersect_Rect(tint, tmp, u)) {
      Mem_DC.Select(Highlight_Mask_Bmp);
      const COLORREF old = dc.Set_Text_Colour(Highlight_Colour);
      // SRCAND combines the colour with what is already painted, so black text stays black. This
      // is why the band has to come after the data.
      dc.Bit_Blt(tint.Left, tint.Top, tint.Right - tint.Left, tint.Bottom - tint.Top, Mem_DC, 0, 0,
                 SRCAND);
      // The device context is used again by later steps, which should not inherit the band's
      // colour.
      dc.Set_Text_Colour(old);
    }
    if (engine->HighlightingColumns()) {
      for (std::int32_t c = engine->LeftColm;
           c <= engine->RightColm && c < static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()); ++c) {
        RECT hr = Main_Heading_Hot_Rects[c];
        // A heading scrolled wholly under the row-number column is skipped; one partly under it is
        // cut off at 25.
        if (hr.Right <= 25) continue;
        hr.Left = std::max<std::int32_t>(hr.Left, 25);
        // The inverted heading is taken from the bitmap and not from the screen, so painting it
        // twice does not turn it back.
        Copy_Region(dc, hr, u, L.Headings.Bmp, hr.Left - 25 + H, 0, NOTSRCCOPY);
        if (hr.Left > 23 && Intersect_Rect(meet, hr, u)) {
          RECT e = hr;
          dc.Draw_Edge(e, EDGE_ETCHED, BF_TOP | BF_RIGHT | BF_BOTTOM);
        }
      }
      // The plan also gets a line down each side of the marked columns, from the headings to the
      // bottom of the window.
      if (plan) {
        Pen old = dc.Select(Pen_Black);
        dc.Move_To(band.Left, Main_Headings_Hot_Rect.Top);
        dc.Line_To(band.Left, cl.Bottom);
        dc.Move_To(band.Right, Main_Headings_Hot_Rect.Top);
        dc.Line_To(band.Right, cl.Bottom);
        dc.Select(old);
      }
    }
    if ((engine->HighlightingRows() && plan) || engine->HighlightingAll()) {
      RECT ri{0, std::max<std::int32_t>(band.Top, L.Data.Area.Top), 25, band.Bottom};
      // With everything marked, the strip takes in the corner and runs to the bottom, whatever the
      // band's own height.
      if (engine->HighlightingAll()) ri = RECT{0, L.RowIndex.Area.Top, 25, cl.Bottom};
      if (L.RowIndex.Bmp.Is_Valid()) {
        Copy_Region(dc, ri, u, L.RowIndex.Bmp, 0, ri.Top - L.RowIndex.Area.Top, NOTSRCCOPY);
        // The edges are drawn in boxes of 50 pixels, the last one cut short: a strip from 100 to
        // 230 gives 100 to 150, 150 to 200 and 200 to 230.
        for (long y = ri.Top; y < ri.Bottom; y += 50) {
          RECT e{0, static_cast<std::int32_t>(y), 25, static_cast<std::int32_t>(std::min<long>(y + 50, ri.Bottom))};
          if (Intersect_Rect(meet, e, u)) dc.Draw_Edge(e, EDGE_ETCHED, BF_RECT);
        }
      }
    }
  }

  // 9. Below the data: the eclipse legend of Moon Phases.
  if (lunations && t) t->Draw_Below_Data(dc, u, -H, -V);

  // 10. Hover pop-up.
  Main_Hover_Paint(dc, u);

  // 11. Dead-reckoning state in the status hot spot.
  if (Main_HotSpot_Rects.size() > 15) {
    const RECT& s = Main_HotSpot_Rects[15];
    if (plan) {
      if (Intersect_Rect(meet, s, u)) {
        const bool in_use = User_Settings.DRMode == 2;
        dc.Select(Font_Standard);
        dc.Set_Bk_Mode(TRANSPARENT);
        // Blue while the plan is in use by the other screens, red while it is not.
        dc.Set_Text_Colour(in_use ? RGB(0, 0, 255) : RGB(255, 0, 0));
        dc.Draw_Text(Plan_Status_Text(in_use), s, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc.Set_Text_Colour(RGB(0, 0, 0));
      }
    } else if (!lunations && Is_True(DR_Warning) && Intersect_Rect(meet, s, u)) {
      Draw_Warning_Sign(dc, s.Left, s.Top);
    }
  }

  // 12. Mem_DC gives our bitmaps back.
  Mem_DC.Select(Mem_DC_Org_Bitmap);

  // 13. A running edit drawn again over the table.
  Repaint_Main_Edit(u);
}

// ---------------------------------------------------------------- resizing

void cMainTable::SysMsg_Resize(long X, long Y) {
  // The sizes are recorded even for a minimised window; the layout is then left as it was.
  Screen_Work_Width = static_cast<std::int32_t>(X);
  Screen_Work_Height = static_cast<std::int32_t>(Y);
  if (X <= 0 || Y <= 0) return;  // minimised
  cMainForm* e = Current_Engine();
  Table_Content* t = Current_Table();
  if (!e || !t) return;
  e->Resize_Window();
  // The cells' rectangles and the hot spots follow from the new layout, so both are fetched after
  // Resize_Window.
  Cell_Data = t->MyLabelsRect();
  t->SetHotSpots();
}

// ---------------------------------------------------------------- horizontal

void cMainTable::Erase_Highlights(bool& rows_were, bool& cols_were) {
  // Reports what was marked, so that the caller can mark it again at the new offset. Marking of
  // the whole table is not reported; callers look at HighlightingAll themselves.
  rows_were = cols_were = false;
  cMainForm* e = Current_Engine();
  if (!e) return;
  if (e->HighlightingRows()) {
    rows_were = true;
    e->Highlight_Row_Engine(false, false, false);
  }
  if (e->HighlightingColumns()) {
    cols_were = true;
    e->Highlight_Column_Engine(false, false, false);
  }
}

// Dirn comes in as a number of columns to move, negative for left, and goes out as the new offset
// in pixels. HScroll_Auto passes that result on to the bar.
void cMainTable::SysMsg_hScrollColmShift(long& Dirn) {
  Prologue();
  cMainForm* e = Current_Engine();
  const long c = std::clamp<long>(Main_HScroll.Colm + Dirn, 0, std::max(0, Main_HScroll.LastScrollColm));
  Main_HScroll.Colm = static_cast<std::int32_t>(c);
  const long o = Main_First_Colm;
  const long n = static_cast<long>(Main_Heading_Hot_Rects.size()) - 1;
  long p = o;
  if (c <= n) {
    // Heading rectangles are in window coordinates, so the old offset is added back. At an offset
    // of 100, a heading whose left edge is at 85 gives 85 - 25 + 100 = 160.
    p = Main_Heading_Hot_Rects[c].Left - 25 + o;
  } else if (Current_Kind == "Lunations") {
    // Moon Phases have two stops past the last heading: first just beyond its right edge, then the
    // full width.
    if (c == n + 1 && n >= 0)
      p = Main_Heading_Hot_Rects[n].Right + 2 - 25 + o;
    else if (c == n + 2)
      p = Main_HScroll.Total;
  } else {
    p = Main_HScroll.Total;
  }
  // When the offset stays the same nothing is redrawn, but the bar and the current cell are still
  // brought into line below.
  if (p != o && e) {
    Main_First_Colm = static_cast<std::int32_t>(p);
    e->MyHScroll = p;
    bool rows_were = false, cols_were = false;
    // The old marking is taken off while the heading rectangles still match the old offset; the
    // new rectangles come next.
    Erase_Highlights(rows_were, cols_were);
    if (cols_were && Window) Window->Invalidate(Main_Headings_Hot_Rect);
    Reset_Screen_HeadingsRect();
    if (e->HighlightingAll()) {
      const std::int32_t right = Main_Heading_Hot_Rects.empty() ? 0 : Main_Heading_Hot_Rects[std::min<std::size_t>(
                                                                         std::max(0, Main_Colms_In_Use),
                                                                         Main_Heading_Hot_Rects.size() - 1)].Right;
      // The right edge gets the offset added, because the band is kept in table coordinates and
      // SysMsg_Paint subtracts it again.
      Highlight_Band_Rect = RECT{0, Main_Headings_Hot_Rect.Top, right + static_cast<std::int32_t>(p),
                                 Client().Bottom};
    } else if (rows_were) {
      e->Highlight_Row_Engine(true, false, true);
    } else if (cols_were) {
      e->Highlight_Column_Engine(true, false, true);
    }
    if (Window) {
      const RECT cl = Client();
      // The plan's title and dates scroll too, so its hot spots are set anew and the whole window
      // is painted. Elsewhere the part above the headings stays as it is.
      if (Current_Kind == "NavPlan") {
        if (Table_Content* t = Current_Table()) t->SetHotSpots();
        Window->Invalidate_All();
      } else {
        const std::int32_t left = Current_Kind == "Lunations" ? 0 : 23;
        Window->Invalidate(RECT{left, Main_Headings_Hot_Rect.Top, cl.Right, cl.Bottom});
      }
    }
  }
  // Runs on every path, so the caller, the stored value, the engine and the bar agree on one
  // offset.
  Dirn = Main_First_Colm;
  Main_HScroll.Value = Main_First_Colm;
  if (e) e->MyHScroll = Main_First_Colm;
  Set_HPos(Main_First_Colm);
  if (Cell_Focus_Shown) {
    // Key 0 names no arrow: the call lets the cell model catch up with the scroll.
    int key = 0;
    Cell_KeyDown(key);
  }
}

void cMainTable::HScroll_Auto(long Dirn) {
  long d = Dirn;
  SysMsg_hScrollColmShift(d);
  Set_HPos(d);
}

void cMainTable::Reset_Screen_HeadingsRect() {
  cMainForm* e = Current_Engine();
  if (!e) return;
  const std::int32_t top = Main_Headings_Hot_Rect.Top;
  // Starts from a fresh copy in table coordinates, so that shifts do not add up over several
  // calls. A heading at 160 with an offset of 100 lands at 160 + 25 - 100 = 85.
  Main_Heading_Hot_Rects = e->MyHeadingRect();
  for (std::int32_t c = 0; c <= Main_Colms_In_Use && c < static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()); ++c)
    Main_Heading_Hot_Rects[c] = Moved_Rect(Main_Heading_Hot_Rects[c], 25 - Main_First_Colm, top);
}

// Jumps to the first or last position in the directions asked for and takes the current cell
// along. The offsets and the cell are settled first, then the bitmap is drawn once for both
// directions.
void cMainTable::Full_Scroll(bool bEnd, bool Vertically, bool Horizontally) {
  cMainForm* e = Current_Engine();
  Table_Content* t = Current_Table();
  if (!e || !t) return;
  bool rows_were = false, cols_were = false;
  Erase_Highlights(rows_were, cols_were);
  const RECT cl = Client();
  RECT area{};
  if (Horizontally) {
    if (bEnd) {
      Main_HScroll.Colm = Main_HScroll.LastScrollColm;
      Cell_Colm = t->ColmsInUse();
      const long c = Main_HScroll.Colm;
      // These rectangles still belong to the old offset, which is therefore added back;
      // Reset_Screen_HeadingsRect may run only after this.
      if (c < static_cast<long>(Main_Heading_Hot_Rects.size()))
        Main_First_Colm = Main_Heading_Hot_Rects[c].Left - 25 + Main_First_Colm;
      else
        Main_First_Colm = Main_HScroll.Total;
    } else {
      Main_HScroll.Colm = 0;
      Main_First_Colm = 0;
      Cell_Colm = 0;
    }
    e->MyHScroll = Main_First_Colm;
    Main_HScroll.Value = Main_First_Colm;
    Set_HPos(Main_First_Colm);
    Reset_Screen_HeadingsRect();
    area = RECT{25, Main_Headings_Hot_Rect.Top, cl.Right, cl.Bottom};
  }
  if (Vertically) {
    if (bEnd) {
      Main_Top_Row = std::max(0, Main_VScroll.Total - Main_VScroll.PerPage);
      Cell_Row = Main_VScroll.DataSize;
      // Keeps the rule that the screen row is the table row less the top row. With a total of 100,
      // 20 to a page and a DataSize of 99, the top row is 80 and the screen row 19.
      Cell_Screen_Row = Main_VScroll.DataSize - Main_Top_Row;
    } else {
      Main_Top_Row = 0;
      Cell_Row = 0;
      Cell_Screen_Row = 0;
    }
    e->MyVScroll = Main_Top_Row;
    Set_VPos(Main_Top_Row);
    // A jump in both directions also repaints the headings; a vertical one leaves them as they
    // are.
    area = Horizontally ? RECT{0, Main_Headings_Hot_Rect.Top, cl.Right, cl.Bottom}
                        : RECT{0, Main_Data_Hot_Rect.Top, cl.Right, cl.Bottom};
  }
  if (Current_Kind == "NavPlan") e->Draw_RowIndex();
  e->Draw_MainBitmap();
  if (Window) Window->Invalidate(area);
  int key = 0;
  Cell_KeyDown(key);
}

// ---------------------------------------------------------------- vertical

void cMainTable::SysMsg_VChange(long nCurPos) {
  Prologue();
  // The edit and the pop-up have gone by now, even if the position turns out to be unchanged.
  if (nCurPos == Main_Top_Row) return;
  cMainForm* e = Current_Engine();
  // Positive when the view moves up. From row 10 to row 7 it is 3, and what stays in view appears
  // 3 rows lower.
  const long d = Main_Top_Row - nCurPos;
  Main_Top_Row = static_cast<std::int32_t>(nCurPos);
  Main_VScroll.Value = Main_Top_Row;
  // Holds back painting while the marking and the bitmap are changed in steps; the lock is
  // released below, after the invalidation.
  if (Window) Window->Lock_Update(true);
  bool rows_were = false;
  if (e) {
    if (e->HighlightingAll()) {
      // Marking of the whole table does not survive a vertical scroll, while marked rows and
      // columns do.
      e->Highlight_All(false, false, false);
      if (Window) Window->Invalidate(RECT{0, Main_Headings_Hot_Rect.Top, Client().Right, Main_Headings_Hot_Rect.Bottom});
    } else if (e->HighlightingRows()) {
      rows_were = true;
      e->Highlight_Row_Engine(false, false, false);
    } else if (e->HighlightingColumns()) {
      e->Highlight_Column_Engine(false, false, false);
      e->Highlight_Column_Engine(true, true, false);  // keeps the band, redrawn below
      if (Window) Window->Invalidate(Main_Headings_Hot_Rect);
    }
    e->MyVScroll = Main_Top_Row;
    if (Current_Kind == "NavPlan") e->Draw_RowIndex();
    e->Draw_MainBitmap();
    if (!rows_were) {
      if (e->HighlightingColumns()) e->Highlight_Column_Engine(true, false, true);
    } else {
      // The marked rows are counted from the top of the window, so they shift with the view to
      // stay on the same data.
      e->StartRow += static_cast<std::int32_t>(d);
      e->EndRow += static_cast<std::int32_t>(d);
      e->Highlight_Row_Engine(true, false, true);
    }
  }
  if (Window) {
    const RECT cl = Client();
    RECT a{Main_Data_Hot_Rect.Left, Main_Data_Hot_Rect.Top, cl.Right, cl.Bottom};
    if (Current_Kind == "NavPlan") a.Left = 0;
    if (Current_Kind == "Lunations") a = RECT{0, Main_Headings_Hot_Rect.Top, cl.Right, cl.Bottom};
    Window->Invalidate(a);
    Window->Lock_Update(false);
  }
  // The cell keeps its row in the table; just its place in the window changes, and that may now
  // lie outside the view.
  Cell_Screen_Row += static_cast<std::int32_t>(d);
  if (Cell_Focus_Shown) {
    int key = 0;
    // The negated code of the Up key takes the place of 0 in two cases: on the remarks line, and
    // when the plan has moved up by one row with data column 2 current in the top row.
    if ((Current_Kind == "NavPlan" && d == 1 && Cell_Data_Colm == 2 && Cell_Screen_Row == 0) ||
        Cell_Sub_Row)
      key = -38;
    Cell_KeyDown(key);
  }
}

void cMainTable::SysMsg_MouseScroll(long, long, long, long, long nScroll) {
  Prologue();
  // One notch of the wheel is 120: turned forward it moves the view one row up. The division drops
  // any smaller turn.
  long top = VPos() - nScroll / 120;
  // The lower limit comes second on purpose: with fewer rows than a page this line gives a
  // negative number, which the next one lifts to 0.
  top = std::min<long>(top, Main_VScroll.Total - Main_VScroll.PerPage);
  top = std::max(0L, top);
  Set_VPos(top);
  SysMsg_VChange(VPos());
}

void cMainTable::SysMsg_FocusChange(long wParam) {
  // Zero means that the window loses the keyboard.
  if (wParam == 0) {
    // Its own edit ends as it loses the keys; the edit of the window that
    // takes them (a Sights cell clicked, its edit begun before the system
    // tells the main window) goes on.
    if (Editing() && Main_Edit_Is_On_Main_Window()) Edit_End();
    Main_Help_PopUp_Kill();
    if (Cell_Focus_Shown) {
      Cell_Draw_Focus(false, false);
      // Set again after the frame is erased: the cell stays current, and the branch below draws
      // its frame when the keyboard comes back.
      Cell_Focus_Shown = true;
      if (Window) {
        Window->Invalidate(Cell_Rect);
        Window->Update_Now();
      }
    }
  } else if (Cell_Focus_Shown) {
    Cell_Draw_Focus(true, false);
  }
}

void cMainTable::SysMsg_MouseMove(long Btn, long, long X, long Y) {
  static POINTAPI last{-1, -1};
  // A message can arrive though the pointer has not moved. With the same place and no button down,
  // it must not take away the pop-up being read.
  if (Btn != 0 || X != last.X || Y != last.Y) {
    Main_Help_PopUp_Kill();
    last = POINTAPI{static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)};
  }
  MyMouse = POINTAPI{static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)};
  if (!Main_Help_PopUp_Active()) Main_Hover_Tests(X, Y);
}

// ---------------------------------------------------------------- mouse

void cMainTable::Form_MouseMove(int Button, int, double X, double Y) {
  cMainForm* e = Current_Engine();
  if (!e || !Window) return;
  if (Button != 0 && Current_Kind == "Lunations")
    if (Table_Content* t = Current_Table()) t->Panel_Drag(std::lround(X), std::lround(Y));
  if (Button & 1) {
    // A column being resized goes before any marking: one drag does one thing.
    if (e->Resizing())
      e->Resize_MoveLine(static_cast<std::int32_t>(std::lround(X)));
    else if (e->HighlightingColumns())
      e->Highlight_Column_Change(X);
    else if (e->HighlightingRows())
      e->Highlight_Row_Change(Y);
    return;
  }
  if (Button != 0) return;
  if (e->HighlightingRows() || e->HighlightingColumns()) return;
  Table_Cursor cur = Table_Cursor::Arrow;
  if (Pt_In_Rect(Main_Headings_Hot_Rect, std::lround(X), std::lround(Y))) {
    for (std::int32_t c = 0; c <= Main_Colms_In_Use && c < static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()); ++c) {
      const double r = Main_Heading_Hot_Rects[c].Right;
      // The border can be caught within 7 pixels on either side: for a right edge at 200, from
      // just above 193 to just below 207. Form_MouseDown starts resizing by looking at the cursor
      // set here.
      if (r - 7 < X && X < r + 7) {
        cur = Table_Cursor::Size_WE;
        break;
      }
    }
  }
  // Edit_Rect may belong to an edit in another window, where the same coordinates mean another
  // place, hence the check of the owner.
  if (cur == Table_Cursor::Arrow && Editing() && Main_Edit_Is_On_Main_Window() &&
      Pt_In_Rect(Edit_Rect, std::lround(X), std::lround(Y)))
    cur = Table_Cursor::IBeam;
  Window->Set_Cursor(cur);
}

// The running edit is settled first: a press inside it sets the caret and goes no further, any
// other press ends it. Then marking is dropped, and the press goes to the first area that claims
// it.
void cMainTable::Form_MouseDown(int Button, int Shift, double X, double Y) {
  cMainForm* e = Current_Engine();
  Table_Content* t = Current_Table();
  const long x = std::lround(X), y = std::lround(Y);
  if (Editing()) {
    if (Pt_In_Rect(Edit_Rect, x, y)) {
      int caret_x = static_cast<int>(x);
      Edit_MouseDown(caret_x);
      return;
    }
    Edit_End_For_Press(static_cast<int>(x), static_cast<int>(y));
  }
  // The focus frame goes when the click is outside the current cell.
  if (Cell_Focus_Shown && !Pt_In_Rect(Cell_Rect, x, y)) Cell_Draw_Focus(false, false);
  Main_Help_PopUp_Kill();
  if (Host) Host->Process_Events();
  if (!e || !t) return;
  const bool splash = Current_Kind == "Splash";
  const bool plan = Current_Kind == "NavPlan";
  const bool shift = (Shift & SHIFT_BIT) != 0;
  const bool in_heads = Pt_In_Rect(Main_Headings_Hot_Rect, x, y);
  // The row numbers take the leftmost 25 pixels, from the headings down.
  const bool in_rows = x < 25 && y >= Main_Headings_Hot_Rect.Top;
  const bool in_data = Pt_In_Rect(Main_Data_Hot_Rect, x, y);
  const bool in_title = Pt_In_Rect(Moved_Rect(Main_Title_Hot_Rect, -Main_First_Colm, 0), x, y);
  if (Current_Kind == "Lunations") {
    t->Panel_MouseDown(x, y);
    // Below the last row the press belonged to the eclipse panel and must not pick a cell.
    if (y > Main_Layout.Data.Area.Bottom - Row_Height() * Main_Top_Row) return;
  }

  // Finds the first column whose right edge reaches the pointer; past them all it gives the last
  // column in use.
  auto column_under = [&](long px) {
    std::int32_t c = Main_Colms_In_Use;
    for (std::int32_t k = 0; k <= Main_Colms_In_Use && k < static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()); ++k)
      if (Main_Heading_Hot_Rects[k].Right >= px) {
        c = k;
        break;
      }
    return c;
  };
  auto date_menu = [&] {
    e->Menus_Create_Dates(x, y);
    if (Menu_Entry* popup = Main_Menu.Top("mPopUp"))
      for (Menu_Entry& m : popup->Items)
        if (m.Name == "mInsert") m.Visible = false;
    if (Show_PopUp) Show_PopUp(x, y);
  };
  auto on_menu_spot = [&] {
    for (int s : {3, 7}) {
      if (s >= static_cast<int>(Main_HotSpot_Rects.size())) continue;
      if (Pt_In_Rect(Main_HotSpot_Rects[s], x, y)) return true;
      if (plan && Main_HotSpot_Rects.size() > 8) {
        // The plan has a second set of date spots, for the arrival, lying as far to the right as
        // spot 8 lies from spot 0.
        const long shift_x = Main_HotSpot_Rects[8].Left - Main_HotSpot_Rects[0].Left;
        if (Pt_In_Rect(Moved_Rect(Main_HotSpot_Rects[s], shift_x, 0), x, y)) return true;
      }
    }
    return false;
  };
  auto date_click = [&] {
    if (Current_Kind == "Clox" && User_Settings.DRMode == 2) return;
    // 0 is the first date field and 1 the plan's second; -1 stands for an arrival that does not
    // exist, and no field gets the click.
    int side = 0;
    if (plan && Main_HotSpot_Rects.size() > 8 && x + Main_First_Colm >= Main_HotSpot_Rects[8].Left) {
      if (t->Plan_Has_No_Arrival()) side = -1;
      else side = 1;
    }
    if (side >= 0) t->Dates_MouseDown(side, x, y);
    if (!Editing() && on_menu_spot()) date_menu();
  };

  if (Button == 1) {
    // Marking survives just a Shift press in the same strip, which extends it.
    if (e->HighlightingColumns() && (!in_heads || !shift)) e->Highlight_Column_Engine(false, false, true);
    if (e->HighlightingRows() && (!in_rows || !shift)) e->Highlight_Row_Engine(false, false, true);
    if (e->HighlightingAll()) e->Highlight_All(false, false, true);
    if (Window && Window->Current_Cursor() == Table_Cursor::Size_WE && in_heads) {
      // The state is saved for undo before the width begins to change.
      if (plan) Plan_Undo().Undo_Save_State_Changed(false);
      if (Current_Kind == "Clox") Plan_Undo().Undo_Save_State(false);
      double sx = X;
      e->Resize_Start(sx);
      return;
    }
    if (in_data) {
      if (splash) return;
      // The first press on a cell makes it current; another press on it, a double click included,
      // opens it for editing if it may be edited.
      const bool on_focused = Cell_Focus_Shown && Pt_In_Rect(Cell_Rect, x, y);
      if (!on_focused) {
        Cell_Hit_Test(X, Y);
        // A negative column means that the hit test found no cell there.
        if (Cell_Colm >= 0) Cell_Draw_Focus(true, false);
      } else if (Cell_Editable) {
        Plan_Commands().Cell_Edit_Start_Replace(0);
      }
      return;
    }
    if (plan && in_title) {
      e->Title_Edit_Start(0);
      return;
    }
    if (plan && Main_HotSpot_Rects.size() > 14 &&
        Pt_In_Rect(Main_HotSpot_Rects[14], x, y)) {
      t->Edit_Speed();
      return;
    }
    const bool below_dates = !splash || Main_HotSpot_Rects.empty() || y > Main_HotSpot_Rects[0].Bottom;
    if (y >= Main_Headings_Hot_Rect.Top && below_dates) {
      if (in_heads) {
        // Emptied so that the next press in the data is not taken for one on the current cell.
        Cell_Rect = RECT{};
        if (!shift) {
          e->ClickedColm = column_under(x);
          e->Highlight_Column_Start(e->ClickedColm);
        } else {
          double hx = X;
          e->Highlight_Column_Change(hx);
        }
      } else if (in_rows) {
        Cell_Rect = RECT{};
        if (y <= Main_Headings_Hot_Rect.Bottom) {
          e->Highlight_All(true, false, true);
        } else if (plan) {
          if (!shift) {
            // A row counted from the top of the window: y at 160, headings ending at 100 and rows
            // of 25 give 60 / 25 = 2.
            e->ClickedRow = (static_cast<std::int32_t>(y) - Main_Headings_Hot_Rect.Bottom) / Row_Height();
            e->Highlight_Row_Start(e->ClickedRow);
          } else {
            e->Highlight_Row_Change(Y);
          }
        }
      }
      return;
    }
    if (y < Main_Headings_Hot_Rect.Top) date_click();
    return;
  }

  if (Button == 2) {
    if (in_data && !splash) {
      // The cell under the pointer becomes current before any menu opens.
      Cell_Hit_Test(X, Y);
      if (Cell_Colm >= 0) Cell_Draw_Focus(true, false);
      if (Current_Kind == "AltAz" && Cell_Focus_Shown && Pt_In_Rect(Cell_Rect, x, y)) {
        if (Main_Form) Main_Form->mnuSearch_Click();  // ends whatever runs first
        return;
      }
    }
    Menu_Entry* first = Main_Menu.Item("mnuPopUp", 0);
    if (in_heads) {
      // Columns already marked start the marking anew at this one; otherwise the column is noted
      // for the menu without being marked.
      if (e->HighlightingColumns()) e->Highlight_Column_Start(column_under(x));
      else e->LeftColm = e->RightColm = column_under(x);
      e->Menus_Create_Columns();
    } else if (in_rows && plan) {
      if (y <= Main_Headings_Hot_Rect.Bottom) {
        e->Highlight_All(true, false, true);
        e->Menus_Create_Columns();
      } else {
        // The menu is for the rows under the pointer: a band of rows still
        // marked (a menu closed with Escape) is kept only when the click
        // falls inside it.
        const std::int32_t row =
            (static_cast<std::int32_t>(y) - Main_Headings_Hot_Rect.Bottom) / Row_Height();
        if (!e->HighlightingRows() || row < e->StartRow || row > e->EndRow) {
          e->ClickedRow = row;
          e->Highlight_Row_Start(row);
        }
        t->Menus_Create_Rows();
      }
    } else if (Current_Kind == "Clox" && User_Settings.DRMode == 2 && y < Main_Headings_Hot_Rect.Top) {
      return;
    } else if (y < Main_Headings_Hot_Rect.Top) {
      if (on_menu_spot()) {
        date_menu();
        return;
      }
      // An empty caption is the sign that there is no menu to show; it is tested at the end.
      if (first) first->Caption.clear();
    } else if (y > Main_Headings_Hot_Rect.Bottom && !Main_Heading_Hot_Rects.empty() &&
               x > Main_Heading_Hot_Rects[std::min<std::size_t>(std::max(0, Main_Colms_In_Use),
                                                                Main_Heading_Hot_Rects.size() - 1)].Right) {
      // Right of the last column the menu is built for the position after it.
      e->LeftColm = Main_Colms_In_Use + 1;
      e->Menus_Create_Columns();
    } else if (first) {
      first->Caption.clear();
    }
    // Looked up again, since building the menus may have replaced the entry found before.
    first = Main_Menu.Item("mnuPopUp", 0);
    if (first && !first->Caption.empty() && Show_PopUp) Show_PopUp(x, y);
  }
}

void cMainTable::Form_MouseUp(int Button, int, double X, double Y) {
  cMainForm* e = Current_Engine();
  // Resizing began with the left button and ends when that button is released.
  if (e && (Button & 1) && e->Resizing()) e->Resize_End();
  if (Current_Kind == "Lunations")
    if (Table_Content* t = Current_Table()) t->Panel_MouseUp(std::lround(X), std::lround(Y));
}

void cMainTable::Form_DblClick() {
  // The event brings no position of its own, so the pointer is asked for it. The second press is
  // handled as a plain left press without Shift.
  const POINTAPI p = Window ? Window->Mouse_Pos() : POINTAPI{};
  Form_MouseDown(1, 0, p.X, p.Y);
}

// ---------------------------------------------------------------- keys

void cMainTable::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == 18) return;  // Alt: the form's menus
  Table_Content* t = Current_Table();
  cMainForm* e = Current_Engine();
  const int key = KeyCode;
  // Tells the caller that the key has been dealt with; it is worked on from the copy.
  KeyCode = 0;
  // Modifiers are tested by their bits, so that a combination never passes
  // for the plain key.
  const bool ctrl = (Shift & CTRL_BIT) != 0;
  const bool shift = (Shift & SHIFT_BIT) != 0;
  if ((Shift & ALT_BIT) != 0) return;
  if (ctrl) {
    if (key == 'F' && Current_Kind == "AltAz") {
      if (Main_Form) Main_Form->mnuSearch_Click();
      return;
    }
    if (key == 'D') {
      int k = 176;
      if (Main_Form) Main_Form->Form_KeyPress(k, true);
      return;
    }
    if (key == 'A') {
      // The whole value of the field being edited selected, for the next
      // one typed to replace it.
      if (Is_True(Edit_Active)) {
        int k = Select_All_Key;
        Edit_KeyPress(k);
      }
      return;
    }
    if (key == 'Z' || key == 'Y') {
      const int i = key == 'Z' ? 0 : 1;
      const Menu_Entry* m = Main_Menu.Item("mnuUndo", i);
      // The shortcut obeys the menu: a hidden or disabled entry does nothing.
      if (m && m->Enabled && m->Visible && Main_Form) Main_Form->mnuUndo_Click(i);
      return;
    }
    // With Ctrl held, just Home and End go on from here.
    if (key != 36 && key != 35) return;
  }
  if (!e || !t) return;
  const bool editing = Editing();
  // Codes 33 to 40 are the paging keys, End, Home and the arrows. While nothing is typed they move
  // the cell; with text typed, those other than Up and Down work inside the text. Ctrl with Home
  // or End passes by, to reach Full_Scroll.
  if (!ctrl && Cell_Focus_Shown && editing && key >= 33 && key <= 40) {
    int k = key;
    if (!Edit_Text.empty()) {
      // Up and Down take what is typed, as Tab does, and move: the next
      // keys are another value, in the cell above or below, never more of
      // this one.
      if (k == 38 || k == 40) {
        Edit_End();
        Cell_KeyDown(k);
      } else {
        Edit_KeyDown(k);
      }
    } else {
      Cell_KeyDown(k);
    }
    return;
  }
  if (Current_Kind == "Splash" && !editing) return;
  switch (key) {
    case 33:    // PageUp
    case 34: {  // PageDown
      if (editing) Edit_End();
      // The view turns a page, as far as it can; the current cell moves a
      // page of rows, as far as the first or the last row, though the view
      // can turn no further: every row is reached.
      const long page = std::max<long>(1, Main_VScroll.PerPage);
      const long step = key == 34 ? page : -page;
      // With 100 rows in all, 20 to a page and the view at 75, PageDown asks for 95 and, without a
      // bar, gets 81. A cell on row 90 still moves on, to the last row, 99.
      Set_VPos(std::max(0L, Main_Top_Row + step));
      const long view = VPos();
      const long last_row = static_cast<long>(t->MyLabelsRect().size()) - 1;
      if (Cell_Row >= 0 && last_row >= 0) {
        const long row = std::clamp<long>(Cell_Row + step, 0, last_row);
        if (row != Cell_Row) {
          Cell_Draw_Focus(false, false);
          // Moves by as much as the row does; SysMsg_VChange then corrects it for the turn of the
          // view. In the same case the screen row goes from 15 to 24 and then to 18, which is 99 -
          // 81.
          Cell_Screen_Row += static_cast<std::int32_t>(row - Cell_Row);
          Cell_Row = static_cast<std::int32_t>(row);
          Cell_Focus_Shown = true;
        }
      }
      // The eclipse page below the Moon Phases' rows turns with the view
      // where the rows end.
      SysMsg_VChange(view);
      int k0 = 0;
      Cell_KeyDown(k0);
      return;
    }
    case 36:    // Home
    case 35: {  // End
      if (editing) {
        if (ctrl) Edit_End();
        // Asked again, because Ctrl may just have ended the edit. Without Ctrl the key moves the
        // caret and the table stays.
        if (Editing()) {
          int k = key;
          Edit_KeyDown(k);
          return;
        }
      }
      Full_Scroll(key == 35, ctrl, true);
      return;
    }
    case 38:
    case 40:
    case 9: {
      if (Cell_Focus_Shown) {
        if (editing) Edit_End();
        int k = key;
        // Tab steps like the Right arrow, and with Shift like the Left one.
        if (key == 9) k = shift ? 37 : 39;
        Cell_KeyDown(k);
      } else {
        int k = key, s = Shift;
        e->KeyDown(k, s);
      }
      return;
    }
    case 13:
    case 8: {
      if (key == 8 && Clear_Untouched_Plan_Cell(t)) return;
      int k = key, s = Shift;
      e->KeyDown(k, s);
      return;
    }
    case 46: {
      // Delete is tried three ways: an untouched plan cell is cleared, typed text gets the key,
      // and without an edit the plan's current cell is cleared.
      if (Clear_Untouched_Plan_Cell(t)) return;
      if (editing) {
        int k = key;
        Edit_KeyDown(k);
      } else if (Current_Kind == "NavPlan" && Cell_Focus_Shown) {
        t->Clear_Current_Cell();
      }
      return;
    }
    case 113: {
      if (editing) {
        int k = key;
        Edit_KeyDown(k);
      } else if (Cell_Focus_Shown && Cell_Editable) {
        // F2 opens the cell to add to its value, whereas a press on the current cell replaces it.
        Plan_Commands().Cell_Edit_Start_Append();
      }
      return;
    }
    case 27:
      if (editing) Cancel_Main_Edit();
      return;
    case 37:
    case 39: {
      // With the cell focus shown, the arrows of a running edit were handled further up. An edit
      // that gets here has no cell focus behind it, as a title may not.
      if (!editing) {
        if (Cell_Focus_Shown) {
          int k = key;
          Cell_KeyDown(k);
        }
      } else if (!Edit_Text.empty()) {
        int k = key;
        Edit_KeyDown(k);
      } else {
        int k = key, s = Shift;
        e->KeyDown(k, s);
      }
      return;
    }
    default:
      return;
  }
}

void cMainTable::Caret_Set(long X, long Y, long Height, long Width) {
  if (!Window) return;
  // The caret has to exist before it can be placed, and is shown last, so that it does not appear
  // in a wrong place first.
  Window->Create_Caret(static_cast<int>(Width), static_cast<int>(Height));
  Window->Set_Caret_Pos(static_cast<int>(X), static_cast<int>(Y));
  Window->Show_Caret();
}

void cMainTable::Caret_Destroy() {
  if (Window) Window->Destroy_Caret();
}

}  // namespace mv
