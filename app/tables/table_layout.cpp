/*
 * Lays out a table screen and prepares the bitmaps the main window paints from. Set_Regions comes
 * first, since the rectangles, the row height and the first bitmaps come from it. The content
 * object then supplies heading and cell rectangles, Draw_Text_in_Black sizes the data bitmap from
 * them, and Draw_MainBitmap publishes the final limits in Main_Layout. Resize_Window works out the
 * scroll ranges and exchanges them with the scroll bars through Main_VScroll and Main_HScroll. The
 * drawing methods share Mem_DC, so each selects its own bitmap and font. KeyDown moves a running
 * edit between date parts, title and speed.
 */
#include "app/tables/table_layout.h"

#include <algorithm>
#include <cmath>

#include "app/tables/cell_state.h"
#include "app/tables/column_helpers.h"
#include "app/tables/menus.h"
#include "app/tables/current_screen.h"
#include "app/tables/subclass.h"

namespace mv {

bool Table_Content::Take_Column_Layout(std::size_t columns, const std::vector<std::int32_t>& widths,
                                       const std::vector<bool>& visible, const std::vector<std::int32_t>& ptr) {
  // All checks come before the first write, so a refused layout leaves the old one whole. With 3
  // columns a pointer of 3 or -1 is refused, as it names no data column.
  if (widths.size() != columns || visible.size() != columns || ptr.size() != columns) return false;
  for (std::int32_t d : ptr)
    if (d < 0 || static_cast<std::size_t>(d) >= columns) return false;
  colm_widths_ = widths;
  colm_visible_ = visible;
  colm_ptr_ = ptr;
  // The engine must hold the new arrays before the rebuild below, which works from the column
  // model and writes the rectangles back into the engine.
  Engine().MyColmWidths(colm_widths_);
  Engine().MyColmPtr(colm_ptr_);
  Engine().MyColmVisible(colm_visible_);
  Columns_Set_Working_Arrays();
  return true;
}

namespace {

// Integer division as the layout arithmetic has it (towards zero).
std::int32_t Div(std::int32_t a, std::int32_t b) { return b == 0 ? 0 : a / b; }

RECT Shrink(RECT r, long dx, long dy) { return Grown_Rect(r, -dx, -dy); }

Bitmap White_Rgb(int w, int h) {
  // Raised to at least 1 by 1, so that a region without width or height still gets a bitmap to
  // draw on.
  Bitmap b = Bitmap::Create_Rgb(std::max(1, w), std::max(1, h));
  Dc d = Dc::On_Bitmap(b);
  d.Fill_Rect(RECT{0, 0, b.Width(), b.Height()}, Brush_White);
  return b;
}

// An index outside the vector yields a shared default value. Callers rely on this when
// colms_in_use_ is still -1: the last heading is then an empty rectangle with Right 0.
template <class T>
const T& At(const std::vector<T>& v, std::int32_t i) {
  static const T none{};
  return i >= 0 && i < static_cast<std::int32_t>(v.size()) ? v[i] : none;
}

}  // namespace

cMainForm::cMainForm() = default;

cMainForm::~cMainForm() {
  // Owner and window are borrowed, so the pointers are dropped and nothing is deleted.
  MyOwner = nullptr;
  Canvas = nullptr;
}

std::int32_t cMainForm::Min_Width(int kind, std::int32_t d) const {
  if (kind < 0 || kind >= static_cast<int>(MinWidth.size())) return 0;
  return At(MinWidth[kind], d);
}

std::string cMainForm::Title(int kind, std::int32_t d) const {
  if (kind < 0 || kind >= static_cast<int>(ColmTitles.size())) return {};
  return At(ColmTitles[kind], d);
}

void cMainForm::Invalidate(long l, long t, long r, long b) {
  if (Canvas) Canvas->Invalidate(RECT{static_cast<std::int32_t>(l), static_cast<std::int32_t>(t),
                                      static_cast<std::int32_t>(r), static_cast<std::int32_t>(b)});
}

void cMainForm::Invalidate_All() {
  if (Canvas) Canvas->Invalidate_All();
}

// ---------------------------------------------------------------- regions

void cMainForm::Set_Regions() {
  // The rectangles are stacked from the top, each starting at the bottom of the one before, so the
  // order of the steps counts. Screens other than the plan keep an empty title, and their date
  // strip starts at 0.
  const std::int32_t W = Screen_Width, H = Screen_Height;
  MyRowHeight = 25;
  TitleRect = RECT{};
  TitleFrame = RECT{};
  if (Is("NavPlan")) {
    TitleRect = RECT{0, 0, W, Digit_Height};
    std::int32_t l = 100, r = W - 100;
    // The side margins follow the width: 1000 gives a frame from 52 to 948, 1024 one from 100 to
    // 924, and 1280 one from 100 to 1080.
    if (W < 1023) {
      l = 52;
      r = W - 52;
    } else if (W >= 1280) {
      r = W - 200;
    }
    // The status left of the frame shows whole, on a narrow screen too:
    // its spot runs from 2 to 2 short of the frame, with a margin each side.
    const Font before = Mem_DC.Select(Font_Standard);
    // The wider of the two texts is taken, so the frame stays in place when the status changes.
    const std::int32_t status = std::max(Mem_DC.Get_Text_Extent(Plan_Status_Text(false)).cx,
                                         Mem_DC.Get_Text_Extent(Plan_Status_Text(true)).cx);
    // Mem_DC is shared, so the font it held before the measuring goes back.
    if (before.Is_Valid()) Mem_DC.Select(before);
    l = std::max(l, status + 8);
    TitleFrame = RECT{l, 3, r, Digit_Height};
    layout_.TitleFrameRect = TitleFrame;
    layout_.TitleRect = TitleRect;
    layout_.TitleTextRect = Shrink(TitleFrame, 3, 4);
    MyRowHeight = 50;
  }
  DatesRect = RECT{0, TitleRect.Bottom, W, TitleRect.Bottom + Date_Strip_Height + 15};
  HeadingsRect = RECT{25, DatesRect.Bottom, W, DatesRect.Bottom + Heading_Height};
  // A heading strip of no height lets the data start right below the dates.
  if (Is("Splash")) HeadingsRect.Bottom = HeadingsRect.Top;
  if (Is("Planets")) {
    // The body label takes the headings' place over the full width and the headings move one
    // Heading_Height down. This must precede DataRect and RowIndexRect, which are derived from the
    // moved rectangle.
    Body_Label_Rect = HeadingsRect;
    Body_Label_Rect.Left = 0;
    HeadingsRect = Moved_Rect(HeadingsRect, 0, Heading_Height);
  }
  DataRect = RECT{25, HeadingsRect.Bottom, W, H};
  RowIndexRect = RECT{0, HeadingsRect.Top, 25, H};
  // The whole rows that fit plus one for a row partly in view: 520 pixels at 50 a row give 10 + 1
  // = 11.
  if (Is("NavPlan")) bottom_labels_ = Div(Screen_Work_Height - DataRect.Top, MyRowHeight) + 1;

  std::int32_t wb = 1920;
  // The two rules meet at 1280, where 1.5 times the width is just 1920; a width of 1600 gives
  // 2400.
  if (W > 1280) wb = To_Long(W * 1.5);
  if (!Canvas) Canvas = Main_Table_Window;

  data_bmp_ = Create_DIB_Section(wb, H, VB_TRUE);
  DateBmp = White_Rgb(wb, DatesRect.Bottom - DatesRect.Top);
  heading_bmp_ = White_Rgb(wb, Heading_Height);
  // Only the plan gets a row number bitmap here. Where there is none, Draw_RowIndex returns at
  // once and Draw_Headings starts the first heading's edge at 0.
  if (Is("NavPlan")) {
    TitleBmp = White_Rgb(W, Digit_Height);
    rowindex_bmp_ = White_Rgb(26, H);
    layout_.TitleBmp = TitleBmp;
  }
  if (Is("Planets")) {
    label_bmp_ = White_Rgb(W, Heading_Height);
    layout_.BodyLabel = Layout_Region{Body_Label_Rect, label_bmp_, 0, Body_Label_Rect.Top, W,
                                      Heading_Height, 0, 0};
  }
  layout_.Dates = Layout_Region{DatesRect, DateBmp};
  layout_.Headings = Layout_Region{HeadingsRect, heading_bmp_};
  layout_.RowIndex = Layout_Region{RowIndexRect, rowindex_bmp_};
  if (Is("NavPlan")) layout_.RowIndex.Area.Right = 26;
  layout_.Data = Layout_Region{DataRect, data_bmp_};
  layout_.Data.S4 = W;
  layout_.Data.S5 = H;

  vscroll_ = Vertical_Scroll_Info{};
  vscroll_.Bottomlabels = bottom_labels_;
  vscroll_.PerPage = bottom_labels_ - 1;
  // GDI lets a bitmap be selected into only one device context at a time, so Mem_DC is left with
  // its original one and the region bitmaps are free for others.
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

// Makes this engine's kept state the shared one. The scroll records and Main_First_Colm must be
// set before Resize_Window, which compares the new range with Main_HScroll and takes the
// horizontal position from Main_First_Colm.
void cMainForm::Restore_Layout() {
  Main_Layout = layout_;
  Main_HScroll = hscroll_;
  Main_VScroll = vscroll_;
  Main_Layout_Value = MyRowHeight;
  Main_First_Colm = static_cast<std::int32_t>(MyHScroll);
  Main_Top_Row = static_cast<std::int32_t>(MyVScroll);
  Cell_Screen_Row = static_cast<std::int32_t>(MyApparentRow);
  Cell_Row = static_cast<std::int32_t>(MyTrueRow);
  Cell_Colm = static_cast<std::int32_t>(MyApparentColm);
  Cell_Data_Colm = static_cast<std::int32_t>(MyTrueColm);
  Resize_Window();
}

// The counterpart of Restore_Layout: it takes the shared scroll records back into the engine, and
// the next Restore_Layout publishes them again.
void cMainForm::SetScrollBars() {
  hscroll_ = Main_HScroll;
  vscroll_ = Main_VScroll;
}

void cMainForm::Set_HotSpots() {
  Main_Colms_In_Use = colms_in_use_;
  // Copied whole first, then the columns in use are turned into window coordinates. A heading at
  // 60 with the table scrolled by 40 is hit at 60 + 25 - 40 = 45, where 25 is the width of the row
  // number strip.
  Main_Heading_Hot_Rects = HeadingRect;
  for (std::int32_t c = 0; c <= colms_in_use_ && c < static_cast<std::int32_t>(HeadingRect.size());
       ++c)
    Main_Heading_Hot_Rects[c] = Moved_Rect(HeadingRect[c], 25 - MyHScroll, HeadingsRect.Top);
  Main_Headings_Hot_Rect = HeadingsRect;
  Main_Data_Hot_Rect = DataRect;
  Main_Title_Hot_Rect = TitleFrame;
  Main_RowIndex_Hot_Rect = RowIndexRect;
  if (MyOwner) MyOwner->SetHotSpots();
  Main_Layout = layout_;
}

// ---------------------------------------------------------------- drawing

void cMainForm::Draw_Text_in_Black() {
  std::int32_t w = 5;
  // Row 0 is enough for the width, as its last column in use gives the table's right edge.
  if (!LabelsRect.empty()) w = At(LabelsRect[0], colms_in_use_).Right + 5;
  std::int32_t h = 0;
  data_first_row_ = 0;
  // The largest 32-bit value stands for every row; only the long plan below narrows it.
  data_row_count_ = 0x7FFFFFFF;
  if (!Is("NavPlan")) {
    // A tenth more than the rows need: 100 rows of 25 ask for 2750 pixels.
    h = To_Long(1.1 * MyRowHeight * (MyOwner ? MyOwner->MyDataSize() : 0));
  } else {
    const std::int32_t upper = MyOwner ? MyOwner->Plan_Upper_Bound() : 0;
    // With an upper bound of 9 and rows of 50 this is 700. On a screen 1080 high that is too
    // short, and 5 * 50 + 1080 = 1330 is asked for instead.
    h = (upper + 5) * MyRowHeight;
    if (h < Screen_Height) {
      h = 5 * MyRowHeight + Screen_Height;
    } else {
      // A row is 50 pixels across the whole table: a bitmap of every row
      // of a long plan would take gigabytes. It holds a page above the
      // rows shown, those rows and a page below; scrolling past them
      // draws it again about the new page.
      const std::int32_t page = Screen_Height / std::max(1, MyRowHeight) + 1;
      // With a screen of 1080 and rows of 50, a page is 22 rows. Scrolled to row 100, the bitmap
      // starts at row 78 and holds 3 * 22 + 5 = 71 rows, 3550 pixels. Near the top the start stays
      // at 0.
      data_first_row_ = std::max<std::int32_t>(0, static_cast<std::int32_t>(MyVScroll) - page);
      data_row_count_ = 3 * page + 5;
      h = data_row_count_ * MyRowHeight;
    }
  }
  request_w_ = w;
  request_h_ = h;
  ++data_generation_;
  Prepare_Memory_Bitmap(w, h, data_bmp_);
  layout_.Data.Bmp = data_bmp_;
  layout_.Data.Origin_Y = data_first_row_ * MyRowHeight;
  // The bitmap and its origin go into both layouts together; a new bitmap painted with an old
  // origin would show the wrong rows.
  Main_Layout.Data.Bmp = data_bmp_;
  Main_Layout.Data.Origin_Y = layout_.Data.Origin_Y;
  if (MyOwner) MyOwner->Draw_Text_in_Black(Mem_DC);
  // Drawn white on black; shown black on white.
  data_bmp_.Set_Palette(Program_Palette(false));
  Mem_DC.Select(Mem_DC_Org_Bitmap);
  // An engine whose screen is not shown can be redrawn too, but then the overlay's cell has not
  // changed and it is not told.
  if (Current_Window && &Current_Window->MyForm() == this && Main_Overlay.Bound()) Main_Overlay().Cells_Redrawn();
}

// Draws the corner cell beside the headings, then moves two rectangles down a row height at a
// time: c for the edge, t for the number. The first number is MyVScroll itself and n more follow;
// at 1080 pixels and rows of 50, n is 22, so the last row partly in view is covered.
void cMainForm::Draw_RowIndex() {
  if (!rowindex_bmp_.Is_Valid()) return;
  Dc& dc = Mem_DC;
  dc.Select(rowindex_bmp_);
  dc.Select(Font_Standard);
  dc.Select(Brush_BtnFace);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  dc.Set_Bk_Mode(TRANSPARENT);
  dc.Fill_Rect(RECT{0, 0, 25, Screen_Height}, Brush_BtnFace);
  const std::int32_t hh = Heading_Height, rh = MyRowHeight;
  RECT c{1, 0, 26, hh + 1};
  dc.Draw_Edge(c, EDGE_ETCHED, BF_RECT);
  c = RECT{1, hh - 1, 26, hh + rh + 3};
  dc.Draw_Edge(c, EDGE_ETCHED, BF_RECT);
  c.Top = hh;
  RECT t{1, hh + 3, 26, hh + rh + 6};
  const std::int32_t n = Div(Screen_Height, rh) + 1;
  std::int32_t k = static_cast<std::int32_t>(MyVScroll);
  // A row number too wide for the strip (four or five digits) is drawn in
  // a font narrowed to fit, so that it is shown whole.
  const std::int32_t room = t.Right - t.Left - 2;
  Font narrowed;
  // The text width the narrowed font was fitted to: numbers of the same width reuse the font,
  // another width makes a new one.
  std::int32_t narrowed_for = 0;
  auto draw_number = [&](std::int32_t number) {
    const std::string s = std::to_string(number);
    const std::int32_t w = dc.Get_Text_Extent(s).cx;
    if (w <= room) {
      dc.Draw_Text(s, t, DT_CENTER | DT_SINGLELINE);
      return;
    }
    if (!narrowed.Is_Valid() || narrowed_for != w) {
      LOGFONT lf = Font_Standard.Log_Font();
      const std::int32_t full = lf.lfHeight == 0 ? 16 : lf.lfHeight;
      // LOGFONT heights may be negative, so the size is worked out without its sign and the sign
      // is put back for each try.
      const std::int32_t sign = full < 0 ? -1 : 1;
      // First guess by proportion: height 16, 23 pixels of room and a text 30 wide give 16 * 23 /
      // 30 = 12. The loop goes down from there and stops at 1 at the latest.
      std::int32_t size = std::max<std::int32_t>(1, std::abs(full) * room / w);
      // Glyphs do not scale exactly: a point smaller until the number fits.
      for (;; --size) {
        lf.lfHeight = sign * size;
        // Width 0 lets GDI pick the glyph width that goes with the height, so the text gets
        // narrower as it gets lower.
        lf.lfWidth = 0;
        narrowed = Font::Create(lf);
        dc.Select(narrowed);
        if (size <= 1 || dc.Get_Text_Extent(s).cx <= room) break;
      }
      dc.Select(Font_Standard);
      narrowed_for = w;
    }
    dc.Select(narrowed);
    dc.Draw_Text(s, t, DT_CENTER | DT_SINGLELINE);
    // The next number is measured in the selected font, so the standard one must be back by then.
    dc.Select(Font_Standard);
  };
  draw_number(k);
  for (std::int32_t i = 0; i < n; ++i) {
    c = Moved_Rect(c, 0, rh);
    t = Moved_Rect(t, 0, rh);
    RECT e = c;
    dc.Draw_Edge(e, EDGE_ETCHED, BF_RECT);
    ++k;
    draw_number(k);
  }
  dc.Select(Mem_DC_Org_Bitmap);
}

void cMainForm::Draw_Headings() {
  const std::int32_t last_right = At(HeadingRect, colms_in_use_).Right;
  const std::int32_t need = std::max(last_right + 5, Screen_Width);
  // Made again only when the needed width changes. Both layouts then take the new bitmap, as they
  // would otherwise still refer to the old one.
  if (!heading_bmp_.Is_Valid() || heading_bmp_.Width() != need) {
    heading_bmp_ = White_Rgb(need, Heading_Height);
    layout_.Headings.Bmp = heading_bmp_;
    Main_Layout.Headings.Bmp = heading_bmp_;
  }
  Dc& dc = Mem_DC;
  dc.Select(heading_bmp_);
  dc.Select(Font_Standard);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  dc.Set_Bk_Mode(TRANSPARENT);
  RECT r{0, 0, last_right + 3, Heading_Height};
  if (Is("Splash")) {
    dc.Fill_Rect(r, Brush_White);
  } else {
    dc.Fill_Rect(r, Brush_BtnFace);
    for (std::int32_t c = 0; c <= colms_in_use_ && c < static_cast<std::int32_t>(HeadingRect.size());
         ++c) {
      const std::int32_t d = At(ColmPtr, c);
      RECT t = Moved_Rect(HeadingRect[c], 0, 3);
      // Title kind 0 needs its minimum width and more than 2 pixels over. With a minimum of 40, a
      // heading 43 wide shows it and one 42 wide shows kind 1.
      const bool full = t.Right - t.Left > Min_Width(0, d) + 2;
      dc.Draw_Text(Title(full ? 0 : 1, d), t, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      RECT e{HeadingRect[c].Left, 0, HeadingRect[c].Right + 2, Heading_Height + 1};
      if (c == 0 && !rowindex_bmp_.Is_Valid()) e.Left = 0;
      dc.Draw_Edge(e, EDGE_ETCHED, BF_RECT);
    }
  }
  if (r.Right < need) dc.Fill_Rect(RECT{r.Right - 2, 0, need, Heading_Height}, Brush_White);
  // The body label is drawn along with the headings, on screens where Set_Regions made its bitmap.
  if (label_bmp_.Is_Valid()) {
    dc.Select(label_bmp_);
    Draw_Body_Label(dc);
  }
  // In window coordinates: the headings start at 25, right of the row numbers, and one pixel is
  // added.
  layout_.Headings.Area.Right = last_right + 26;
  Main_Layout.Headings.Area.Right = layout_.Headings.Area.Right;
}

void cMainForm::Draw_Title() {
  if (!TitleBmp.Is_Valid()) return;
  Dc& dc = Mem_DC;
  dc.Select(TitleBmp);
  dc.Select(Font_Small);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  dc.Set_Bk_Mode(TRANSPARENT);
  // TitleRect starts at 0, 0, so window coordinates serve unchanged as coordinates in the title
  // bitmap.
  dc.Fill_Rect(TitleRect, Brush_White);
  RECT f = TitleFrame;
  dc.Draw_Edge(f, EDGE_SUNKEN, BF_RECT);
  // A title longer than its frame keeps its start and is marked cut.
  dc.Draw_Text(MyOwner ? MyOwner->Plan_Name() : std::string(), layout_.TitleTextRect, DT_CENTER | Cell_Text_Format);
}

bool cMainForm::Data_Window_Holds_Page() const {
  const std::int32_t page = Screen_Height / std::max(1, MyRowHeight) + 1;
  const auto top = static_cast<std::int32_t>(MyVScroll);
  // The whole page must lie inside the bitmap's rows. With first row 78, 71 rows and a page of 22,
  // tops from 78 to 127 need no new drawing. The sums are 64-bit because a row count of 0x7FFFFFFF
  // would overflow 32 bits.
  return top >= data_first_row_ &&
         static_cast<std::int64_t>(top) + page <= static_cast<std::int64_t>(data_first_row_) + data_row_count_;
}

void cMainForm::Draw_MainBitmap() {
  // A long plan scrolled past the rows its bitmap holds: drawn about the
  // page now shown.
  if (Is("NavPlan") && !Data_Window_Holds_Page()) Draw_Text_in_Black();
  std::int32_t h = 0;
  if (Current_Kind != "NavPlan") {
    // The bottom of the last row's first cell is the height of the table; without rows it stays 0.
    if (!LabelsRect.empty()) h = At(LabelsRect.back(), 0).Bottom;
  } else {
    // 50 is the plan's row height from Set_Regions. A short plan still fills the screen.
    h = std::max(Main_VScroll.Total * 50, Screen_Height);
  }
  const std::int32_t w1 = (LabelsRect.empty() ? 0 : At(LabelsRect[0], colms_in_use_).Right) + 1;
  Layout_Region& d = layout_.Data;
  d.S5 = d.Area.Top + h;
  d.S4 = d.Area.Left + w1;
  // The right limit never falls short of the screen, while Area.Right below follows the table
  // itself.
  if (d.S4 <= Screen_Width) d.S4 = Screen_Width;
  d.Area.Right = w1 + 25;
  d.Area.Bottom = d.Area.Top + h;
  d.S2 = static_cast<std::int32_t>(MyHScroll);
  d.S3 = 0;
  // Published last, once every limit above is set.
  Main_Layout = layout_;
}

// ---------------------------------------------------------------- scrolling

void cMainForm::Resize_Window() {
  bool changed = false;
  Resize_Vertically();
  Resize_Horizontally(changed);
  // Only the horizontal pass reports a change. Without one the positions are just taken from the
  // records and nothing is repainted.
  if (!changed) {
    Main_Top_Row = Main_VScroll.Value;
    Main_First_Colm = Main_HScroll.Value;
    return;
  }
  Invalidate_All();
  // Read from the shared records, which were handed to the scroll bars in the passes above, so
  // engine and bars agree on the position. The hot rectangles below use the new MyHScroll and must
  // come after it.
  MyVScroll = Main_Top_Row = Main_VScroll.Value;
  MyHScroll = Main_First_Colm = Main_HScroll.Value;
  Main_Heading_Hot_Rects = HeadingRect;
  for (RECT& r : Main_Heading_Hot_Rects) r = Moved_Rect(r, 25 - MyHScroll, HeadingsRect.Top);
  if (highlighting_columns_) Highlight_Column_Engine(true, false, false);
  if (highlighting_rows_) Highlight_Row_Engine(true, false, false);
}

void cMainForm::Resize_Vertically() {
  const std::int32_t avail = Screen_Work_Height - HeadingsRect.Bottom;
  if (avail <= 0) return;
  const std::int32_t n = Is("NavPlan")
                             ? (MyOwner ? MyOwner->Plan_Upper_Bound() : 0)
                             : static_cast<std::int32_t>(LabelsRect.size()) - 1;
  // Same rows and same height: nothing to work out. The pair is stored only at the end, after a
  // full pass. For screens other than the plan, n is the last row's index, -1 without rows.
  if (n == last_rows_ && avail == last_avail_) return;
  const std::int32_t rh = MyRowHeight;
  vscroll_.DataSize = n;
  if (Is("NavPlan")) {
    bottom_labels_ = Div(avail, rh) + 1;
    vscroll_.PerPage = Div(avail, rh);
    vscroll_.Total = n + 1;
    if (MyOwner) MyOwner->Columns_Set_Working_Arrays();
  } else if (Is("Lunations")) {
    vscroll_.PerPage = Div(Screen_Work_Height, rh);
    // Scrolled to its end, the window shows the page below the table to
    // its end: the rows it takes are rounded up.
    const std::int32_t page = MyOwner ? MyOwner->Eclipse_Page_Height() : 0;
    // Adding rh - 1 before dividing rounds up: 12 rows of 25, a top of 100 and a page of 410 make
    // 810 pixels, and (810 + 24) / 25 = 33 rows.
    vscroll_.Total = Div(12 * rh + layout_.Data.Area.Top + page + rh - 1, rh);
    bottom_labels_ = vscroll_.PerPage + 1;
  } else if (Is("Splash")) {
    vscroll_.Total = 23;
    vscroll_.PerPage = Div(avail, rh);
  } else {
    // A height of 510 with rows of 25 gives 20 rows a page; with 100 rows the highest first row is
    // then 80.
    vscroll_.PerPage = Div(avail, rh);
    // Every row, the last one included, can be brought fully into view: the
    // highest first row (Total - PerPage) leaves the last row on the page.
    vscroll_.Total = n + 1;
    bottom_labels_ = vscroll_.PerPage + 1;
  }
  if (MyOwner) MyOwner->Bottomlabels(bottom_labels_);
  vscroll_.Bottomlabels = bottom_labels_;
  vscroll_.Value = static_cast<std::int32_t>(MyVScroll);
  // Must come before the call below, as the bars are set from the shared record.
  Main_VScroll = vscroll_;
  if (Main_Scroll_Bars.Bound()) Main_Scroll_Bars().ReSet_VScroll();
  last_rows_ = n;
  last_avail_ = avail;
}

// Works in pixels of the headings' own coordinates. avail is the page width, first the column at
// which scrolling ends, and total the scroll range, 0 when everything fits. What lies beside the
// columns, the plan's title or the eclipse panel, can push both further right.
void cMainForm::Resize_Horizontally(bool& changed) {
  changed = false;
  if (Screen_Work_Width < 25) return;
  const std::int32_t avail = Screen_Work_Width - 30;
  const std::int32_t last = colms_in_use_;
  auto hr = [&](std::int32_t k) { return At(HeadingRect, k); };
  std::int32_t first = 0, total = 0;
  if (avail < hr(last).Right) {
    // The leftmost column from which all the rest fit. With ten columns of 100 and a page of 350
    // this is column 7, and total becomes 700 + 350 = 1050. If not even the last column fits,
    // first stays there and total grows by pages until it covers that column.
    first = last;
    for (std::int32_t k = 0; k <= last; ++k)
      if (hr(last).Right - hr(k).Left <= avail) {
        first = k;
        break;
      }
    total = hr(first).Left + avail;
    while (total < hr(last).Right) total += avail;
  }
  if (Is("NavPlan")) {
    const std::int32_t t = TitleFrame.Right;
    // The title frame reaches beyond the range found for the columns, so first moves on to a
    // column from which the frame's right edge is in view.
    if (t > total || (total == 0 && avail < t)) {
      std::int32_t k = first;
      while (k <= last && t - hr(k).Left > avail) ++k;
      first = k;
      total = k <= last ? hr(k).Left + avail : hr(last).Right + avail;
      // A range no longer than the page needs no scrolling, which 0 stands for.
      if (total <= avail) total = 0;
    }
  } else if (Is("Lunations")) {
    const std::int32_t e = MyOwner ? MyOwner->Eclipse_Panel_Right() : 0;
    // The same search for the right edge of the eclipse panel. When no column start brings it into
    // view, first passes the last column: last + 1, or last + 2 when the panel ends more than a
    // page beyond the headings.
    if (e > total || (total == 0 && avail < e)) {
      std::int32_t k = first;
      while (k <= last && e - hr(k).Left > avail) ++k;
      if (k <= last) {
        first = k;
        total = hr(k).Left + avail;
      } else {
        first = last + 1;
        const std::int32_t edge = hr(last).Right + avail;
        if (e < edge) {
          total = edge + 2;
        } else if (e > edge) {
          total = e;
          first = last + 2;
        }
      }
      while (total < e) total += avail;
      if (total <= avail) total = 0;
    }
  }
  changed = hscroll_.PerPage != avail;
  hscroll_.PerPage = avail;
  hscroll_.LastScrollColm = first;
  hscroll_.Total = total;
  hscroll_.Value = Main_First_Colm;
  // The shared record can match already although this engine's own did not; changed then keeps the
  // value set above.
  if (Main_HScroll.Total == total && Main_HScroll.PerPage == avail) return;
  changed = true;
  Main_HScroll = hscroll_;
  if (Main_Scroll_Bars.Bound()) Main_Scroll_Bars().ReSet_HScroll();
  // Taken back after the bars were set, so that the engine and Main_First_Colm follow the value
  // the record now holds.
  hscroll_ = Main_HScroll;
  Main_First_Colm = Main_HScroll.Value;
}

// ---------------------------------------------------------------- editing keys

void cMainForm::KeyDown(int& key_code, int& shift) {
  // Every path sets key_code to 0, so a key is used up here whether or not an edit runs.
  if (!Table_Editor.Bound() || !Table_Editor().Edit_Active()) {
    key_code = 0;
    return;
  }
  Table_Editing& e = Table_Editor();
  // While nothing is typed, Left acts as Shift+Tab and Right as Tab. Once there is text, both go
  // to the edit itself.
  if (e.Edit_Text_Empty()) {
    if (key_code == 37) {
      key_code = 9;
      shift = 1;
    } else if (key_code == 39) {
      key_code = 9;
    }
  }
  // Read before the edit ends, as no field is reported once none runs.
  const std::string field = e.Edit_Field();
  const bool plan = Current_Kind == "NavPlan";
  // Down leaves the title for the departure's day, or for the speed when the departure date is
  // disabled; from other fields it goes back into the table.
  if (key_code == 40) {
    e.Edit_End();
    if (field != "Title") {
      e.Cell_From_Caret();
    } else if (plan && MyOwner) {
      if (MyOwner->MyDateIsDisabled())
        MyOwner->Edit_Speed();
      else
        MyOwner->Begin_Editing(0, "Day");
    }
    key_code = 0;
    return;
  }
  // Up opens the plan's title from any other field and does nothing in the title itself.
  if (key_code == 38 && plan) {
    if (field != "Title") {
      e.Edit_End();
      Title_Edit_Start(0);
    }
    key_code = 0;
    return;
  }
  if (key_code != 9) {
    e.Edit_KeyDown(key_code);
    key_code = 0;
    return;
  }
  key_code = 0;
  const bool date_part = field == "Day" || field == "Month";
  const bool back = date_part ? shift != 0 : shift == 1;
  // Which side of the plan the edit is on.
  int side = 0;
  // An edit at or right of the left edge of hot spot 14 belongs to the arrival. Without that many
  // hot spots the side stays 0.
  if (plan && Main_HotSpot_Rects.size() > 14 && e.Edit_Rect().Left >= Main_HotSpot_Rects[14].Left)
    side = 1;
  std::string target;  // a date part, "Title", "Speed" or "" (none)
  bool speed_again = false;
  static const char* parts[] = {"Day", "Month", "Year", "Hour", "Minute", "Second"};
  auto index_of = [&](const std::string& f) {
    for (int i = 0; i < 6; ++i)
      if (f == parts[i]) return i;
    return -1;
  };
  const int i = index_of(field);
  if (!plan) {
    // The parts the screen's date field shows, by their hot spots (day,
    // month, year, then hour, minute, second past the era label): a field
    // shows no time on the Clocks, no seconds on some screens, only the
    // year on the Moon Phases.
    static const std::size_t spots[] = {0, 1, 2, 4, 5, 6};
    auto shown = [](int k) {
      const std::size_t s = spots[k];
      return s < Main_HotSpot_Rects.size() && Main_HotSpot_Rects[s].Right > Main_HotSpot_Rects[s].Left;
    };
    if (i >= 0) {
      // Walks on past parts that are not shown. Where only the year is shown, Tab finds no target,
      // and the edit beeps and gets its initial text back below.
      for (int k = back ? i - 1 : i + 1; k >= 0 && k < 6 && target.empty(); k += back ? -1 : 1)
        if (shown(k)) target = parts[k];
    }
  } else if (side == 0) {
    // Departure order: Title, Day, Month, Year, Hour, Minute, Speed. Going back from the title has
    // no target.
    if (field == "Title") {
      if (!back) target = MyOwner && MyOwner->MyDateIsDisabled() ? "Speed" : "Day";
    } else if (i == 0) {
      target = back ? "Title" : "Month";
    } else if (i == 4) {
      target = back ? "Hour" : "Speed";
    } else if (i > 0 && i < 4) {
      target = back ? parts[i - 1] : parts[i + 1];
    }
  } else {
    // Arrival order: Speed, then Day to Minute, where Tab ends. Back from the speed crosses to the
    // departure's minute, so side changes too.
    if (field == "Speed") {
      if (!back) {
        if (MyOwner && MyOwner->Plan_Has_No_Arrival())
          speed_again = true;
        else
          target = "Day";
      } else {
        if (MyOwner && MyOwner->MyDateIsDisabled())
          speed_again = true;
        else {
          target = "Minute";
          side = 0;
        }
      }
    } else if (i == 0) {
      target = back ? "Speed" : "Month";
    } else if (i == 4) {
      if (back) target = "Hour";
    } else if (i > 0 && i < 4) {
      target = back ? parts[i - 1] : parts[i + 1];
    }
  }
  // The neighbour of the speed cannot be edited, so the typed speed is committed and its edit
  // opens again.
  if (speed_again) {
    if (Canvas) Canvas->Beep();
    e.Edit_End();
    if (MyOwner) MyOwner->Edit_Speed();
    return;
  }
  if (target.empty()) {
    if (Canvas) Canvas->Beep();
    e.Edit_Restore_Initial();
    return;
  }
  // From part to part of one date field the typing goes on.
  if (i >= 0 && index_of(target) >= 0) e.Edit_End_Within_Field();
  else e.Edit_End();
  if (target == "Title")
    Title_Edit_Start(0);
  else if (target == "Speed") {
    if (MyOwner) MyOwner->Edit_Speed();
  } else if (MyOwner) {
    MyOwner->Begin_Editing(side, target);
  }
}

void cMainForm::Title_Edit_Start(int key_ascii) {
  if (!Table_Editor.Bound()) return;
  Table_Editing& e = Table_Editor();
  // The one editor is shared, so a running edit is committed before the title takes it over. The
  // rectangle equals TitleTextRect, which puts the edit just where the title is drawn.
  if (e.Edit_Active()) e.Edit_End();
  e.Title_Edit(Shrink(TitleFrame, 3, 4), MyOwner ? MyOwner->Plan_Name() : std::string(), key_ascii);
}

void cMainForm::Title_Edit_End(const std::string& text) {
  // Typed as it stands, the title is no change to undo or to save.
  if (!MyOwner || MyOwner->Plan_Name() == text) return;
  // The state is saved before the name is replaced; afterwards Undo would bring back the new name.
  Plan_Undo().Undo_Save_State_Changed(true);
  MyOwner->Plan_Name(text);
  Draw_Title();
  Invalidate(TitleRect.Left, TitleRect.Top, TitleRect.Right, TitleRect.Bottom);
}

void cMainForm::Load_Planet_Label_Bmp(Dc& dc) {
  // Without a label bitmap dc keeps what it has selected.
  if (label_bmp_.Is_Valid()) dc.Select(label_bmp_);
}

void cMainForm::mnuPrint() {
  Table_Printer().Print_Screen(*this);
}

// Answers with the shared kind of the screen shown, not with this engine's OwnerName.
void cMainForm::MyPrinter_WhoAreYou(std::string& Owner) const { Owner = Current_Kind; }

void cMainForm::mnuPrint_Eclipse() {
  Eclipse_Printer().Print_Eclipse_Page(Is_True(Show_Map));
}

}  // namespace mv
