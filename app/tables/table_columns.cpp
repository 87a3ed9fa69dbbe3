// The layout engine's column model, column resizing, band highlighting and
// the table's pop-up menus.
#include <algorithm>
#include <cmath>

#include "app/tables/cell_state.h"
#include "app/tables/column_helpers.h"
#include "app/tables/menus.h"
#include "app/tables/current_screen.h"
#include "app/tables/subclass.h"
#include "app/settings/user_data.h"
#include "app/tables/table_layout.h"

namespace mv {

namespace {

// Reads an element without trusting the index: a negative or too large one yields a shared default
// value (0, an empty RECT) instead of undefined behaviour. The result is a reference into the
// vector or to that static, so it must not be kept across a resize.
template <class T>
const T& At(const std::vector<T>& v, std::int32_t i) {
  static const T none{};
  return i >= 0 && i < static_cast<std::int32_t>(v.size()) ? v[i] : none;
}
// A separate overload is needed because vector<bool> packs its elements and has no bool object
// that a const reference could bind to. Out of range reads as false, that is, as a hidden column.
bool At(const std::vector<bool>& v, std::int32_t i) {
  return i >= 0 && i < static_cast<std::int32_t>(v.size()) && v[i];
}

Menu_Entry* Popup_Item(int i) { return Main_Menu.Item("mnuPopUp", i); }
Menu_Entry* Popup1_Item(int i) { return Main_Menu.Item("mnuPopUp1", i); }
Menu_Entry* Insert_Menu() {
  // The result points into the popup's Items, so it has to be fetched again after those entries
  // are added or removed, as Menus_Create_Columns does.
  if (Menu_Entry* popup = Main_Menu.Top("mPopUp"))
    for (Menu_Entry& m : popup->Items)
      if (m.Name == "mInsert") return &m;
  return nullptr;
}
// A null entry is ignored, so callers can pass a lookup by index straight in without testing that
// the item exists.
void Set_Item(Menu_Entry* m, const std::string& caption, bool visible, bool enabled = true) {
  if (!m) return;
  m->Caption = caption;
  m->Visible = visible;
  m->Enabled = enabled;
}
void Show_Item(Menu_Entry* m, bool visible) {
  if (m) m->Visible = visible;
}

}  // namespace

// ---------------------------------------------------------------- column model

void cMainForm::Draw_after_Column_Changes(std::vector<std::int32_t> new_ptr,
                                          std::vector<bool> new_visible, bool recalc) {
  // all_columns_ is the highest column index, hence the + 1. ColmPtr maps a display position to a
  // data column; ColmVisible is indexed by data column, but ColmWidths by display position. Mixing
  // the two kinds of index is the easiest mistake to make here.
  const std::int32_t n = all_columns_ + 1;
  if (n <= 0) return;
  if (MyOwner && MyOwner->Cells_Follow_Columns()) recalc = true;
  std::vector<std::int32_t> w(n, 0);
  // Widths are stored by display position, so they are re-keyed by data column before the order
  // changes. With ColmPtr {2,0,1} and widths {50,60,70}, w becomes {60,70,50}; a new order {0,1,2}
  // then gets exactly those widths back.
  const std::vector<std::int32_t> inv = Invert_ColmPtr(ColmPtr);
  for (std::int32_t d = 0; d < n; ++d) w[d] = At(ColmWidths, At(inv, d));
  // A new_ptr of at most one entry means "keep the present order and visibility"; the rest then
  // only normalises and redraws.
  if (new_ptr.size() <= 1) {
    new_ptr = ColmPtr;
    new_visible = ColmVisible;
  }
  new_ptr.resize(n, 0);
  new_visible.resize(n, false);
  ColmPtr.assign(n, 0);
  ColmVisible.assign(n, false);
  // Clox keeps its columns in data order, so a requested order is dropped and just the visibility
  // is taken over.
  if (Current_Kind == "Clox")
    for (std::int32_t i = 0; i < n; ++i) new_ptr[i] = i;
  std::int32_t k = 0;
  // Gathers the visible columns in the requested order, skipping out-of-range entries and
  // duplicates; ColmVisible doubles as the "already taken" mark. If nothing was found, the first
  // requested column is made visible and a second pass picks it up. For n = 4, new_ptr {3,1,3,0}
  // with 3 and 0 visible gives ColmPtr {3,0}.
  for (int pass = 0; pass < 2 && k == 0; ++pass) {
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t d = new_ptr[i];
      if (d < 0 || d >= n || !new_visible[d] || ColmVisible[d]) continue;
      ColmPtr[k++] = d;
      ColmVisible[d] = true;
    }
    if (k == 0) new_visible[std::clamp(new_ptr[0], 0, n - 1)] = true;
  }
  // colms_in_use_ is the last visible display position, not a count. The hidden columns follow in
  // data order, so {3,0} becomes {3,0,1,2} with colms_in_use_ = 1. ColmPtr thus stays a
  // permutation of all columns, which the inversion at the next call relies on.
  colms_in_use_ = k - 1;
  for (std::int32_t d = 0; d < n; ++d)
    if (!ColmVisible[d]) ColmPtr[k++] = d;
  ColmWidths.assign(n, 0);
  for (std::int32_t i = 0; i < n; ++i) ColmWidths[i] = w[ColmPtr[i]];
  if (Is("NavPlan") && n > 2 && !ColmVisible[2] && MyOwner) MyOwner->UseRemarks(false);
  if (MyOwner) {
    MyOwner->ColmsInUse(colms_in_use_);
    MyOwner->MyColmPtr(ColmPtr);
    MyOwner->MyColmVisible(ColmVisible);
    // With Colm_Changed set, the owner is asked to set the widths anew; otherwise the carried-over
    // widths stay and are only raised to the column's minimum. Either way this comes before
    // Columns_Set_Working_Arrays and the horizontal resize.
    if (Is_True(Colm_Changed)) {
      MyOwner->mnuAutoWidthAll(false);
    } else {
      for (std::int32_t i = 0; i < n; ++i)
        ColmWidths[i] = std::max(ColmWidths[i], Min_Width(1, ColmPtr[i]));
      MyOwner->MyColmWidths(ColmWidths);
    }
    MyOwner->Columns_Set_Working_Arrays();
  }
  bool changed = false;
  Resize_Horizontally(changed);
  Draw_Headings();
  if (recalc) {
    const RECT& h = layout_.Headings.Area;
    Invalidate(h.Left, h.Top, Screen_Width, h.Bottom);
    if (MyOwner) MyOwner->CalcDates();
  } else {
    Draw_Text_in_Black();
    Draw_MainBitmap();
    Invalidate_All();
  }
  Set_HotSpots();
  // The selected cell stays on its data column: its new display position is looked up. If that
  // column is now hidden, the selection moves to the last visible column and Cell_Data_Colm
  // changes with it.
  std::int32_t p = -1;
  for (std::int32_t c = 0; c <= colms_in_use_; ++c)
    if (ColmPtr[c] == Cell_Data_Colm) {
      p = c;
      break;
    }
  if (p >= 0) {
    Cell_Colm = p;
  } else {
    Cell_Colm = colms_in_use_;
    Cell_Data_Colm = At(ColmPtr, colms_in_use_);
  }
}

// Rebuilds the left and right edges from column first onwards by chaining each Left to the
// previous Right; columns before first are untouched and column 0 keeps its own Left. ColmWidths
// must be up to date beforehand. A negative first is raised to 0 in the caller's variable too.
void cMainForm::Reset_Arrays_for_ColumnWidths(std::int32_t& first) {
  if (first < 0) first = 0;
  if (static_cast<std::int32_t>(HeadingRect.size()) <= colms_in_use_)
    HeadingRect.resize(colms_in_use_ + 1);
  for (std::int32_t c = first; c <= colms_in_use_; ++c) {
    if (c > 0) HeadingRect[c].Left = HeadingRect[c - 1].Right;
    HeadingRect[c].Right = HeadingRect[c].Left + At(ColmWidths, c);
    for (auto& row : LabelsRect)
      if (c < static_cast<std::int32_t>(row.size())) {
        row[c].Left = HeadingRect[c].Left;
        row[c].Right = HeadingRect[c].Right;
      }
  }
  if (MyOwner) {
    MyOwner->MyColmWidths(ColmWidths);
    MyOwner->MyColmPtr(ColmPtr);
    MyOwner->MyColmTitles(ColmTitles);
    MyOwner->MyMinWidth(MinWidth);
    MyOwner->MyColmVisible(ColmVisible);
    MyOwner->MyHeadingRect(HeadingRect);
    MyOwner->MyLabelsRect(LabelsRect);
  }
  bool changed = false;
  Resize_Horizontally(changed);
  // Taken last, after the edges are rebuilt and the horizontal resize has run, so the cell
  // rectangles agree with the label rectangles.
  Cell_Data = LabelsRect;
}

// ---------------------------------------------------------------- resizing

void cMainForm::Resize_Start(double& x) {
  // HeadingRect is in table coordinates. A table x appears in the window at x + 25 - MyHScroll,
  // and the mouse position is converted the other way in two steps: the scroll offset here, the 25
  // in the comparisons below.
  const long xs = std::lround(x) + MyHScroll;
  for (std::int32_t c = 0; c <= colms_in_use_ && c < static_cast<std::int32_t>(HeadingRect.size());
       ++c) {
    // The first column whose grab zone ends beyond the pointer decides, hit or not. With Right =
    // 100 and no scrolling, x from 119 to 131 starts a resize; 118 belongs to the heading itself
    // and starts none.
    if (HeadingRect[c].Right + 32 > xs) {
      // Strictly within 7 pixels of the edge at HeadingRect.Right + 25.
      if (xs > HeadingRect[c].Right + 18) {
        resize_colm_ = c;
        resize_x_ = static_cast<std::int32_t>(HeadingRect[c].Right + 26 - MyHScroll);
        Draw_Resize_Line(resize_x_);
        resizing_ = true;
      }
      break;
    }
  }
  if (Canvas) Canvas->Get_Dc().Set_Text_Colour(RGB(0, 0, 0));
  Colm_Changed = VB_FALSE;
}

void cMainForm::Draw_Resize_Line(std::int32_t x) {
  if (!Canvas) return;
  Dc& dc = Canvas->Get_Dc();
  Pen old_pen = dc.Select(Pen_Dot_Dark);
  // R2_NOTXORPEN makes the drawing its own undo: the same line drawn twice at the same x restores
  // the pixels. Each call therefore either shows or removes the line, and calls must come in pairs
  // with an unchanged x, which is why resize_x_ remembers where it stands.
  const int old_rop = dc.Set_ROP2(R2_NOTXORPEN);
  dc.Move_To(x, HeadingsRect.Bottom + 1);
  dc.Line_To(x, Screen_Height);
  dc.Set_ROP2(old_rop);
  dc.Select(old_pen);
}

void cMainForm::Resize_MoveLine(std::int32_t x) {
  if (!resizing_) return;
  const std::int32_t c = resize_colm_;
  const std::int32_t d = At(ColmPtr, c);
  const RECT hc = At(HeadingRect, c);
  // The pointer in table coordinates, comparable with hc.Left. Positions that would make the
  // column narrower than its minimum are ignored and the line stays put: with hc.Left = 100, a
  // minimum of 40 and no scrolling, x below 165 has no effect.
  const long xb = x - 25 + MyHScroll;
  if (xb - hc.Left < Min_Width(1, d)) return;
  // The line is removed at its old place before resize_x_ changes; the other order would leave a
  // stray line behind.
  Draw_Resize_Line(resize_x_);
  resize_x_ = x;
  Draw_Resize_Line(resize_x_);
  if (!Canvas) return;
  Dc& dc = Canvas->Get_Dc();
  dc.Select(Font_Standard);
  dc.Set_Bk_Mode(TRANSPARENT);
  Pen old_pen = dc.Select(Pen_Solid_Dark);
  dc.Set_ROP2(R2_COPYPEN);
  const std::int32_t bw = heading_bmp_.Is_Valid() ? heading_bmp_.Width() : 0;
  Mem_DC.Select(heading_bmp_);
  // The headings to the right of the dragged column are copied from the heading bitmap to start at
  // x, so they slide along with the line. The real column arrays do not change until Resize_End.
  dc.Bit_Blt(x, HeadingsRect.Top, bw - hc.Right, Heading_Height, Mem_DC, hc.Right, 0, SRCCOPY);
  Mem_DC.Select(Mem_DC_Org_Bitmap);
  // The hot rectangles are in window coordinates already, so x can be used as the right edge
  // directly. The heading is repainted at its provisional width, with the other form of its title
  // once it is no wider than Min_Width(0, d).
  RECT r = At(Main_Heading_Hot_Rects, c);
  r.Right = x;
  r.Bottom += 1;
  dc.Fill_Rect(r, Brush_BtnFace);
  const bool edge_tb = !(Is("NavPlan") && r.Left <= 25);
  RECT e = r;
  dc.Draw_Edge(e, EDGE_ETCHED, BF_LEFT | (edge_tb ? BF_TOP | BF_BOTTOM : 0u));
  const bool full = r.Right - r.Left > Min_Width(0, d);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  dc.Draw_Text(Title(full ? 0 : 1, d), Moved_Rect(r, 0, 3), DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Clears what lies right of the shifted headings, where the old ones would still show after the
  // column was made narrower.
  const long from = std::max<long>(x + bw - hc.Right, r.Right);
  if (from < Screen_Width)
    dc.Fill_Rect(RECT{static_cast<std::int32_t>(from), HeadingsRect.Top, HeadingsRect.Right,
                      HeadingsRect.Bottom},
                 Brush_White);
  // A positive delta is the number of pixels the column has lost. The white fill also covers the
  // row at Bottom - 1, so the line there is drawn again over that stretch: with the last column
  // ending at 600 and delta = 30, from 600 to 570.
  const long delta = hc.Right + 25 - MyHScroll - resize_x_;
  if (delta > 0 && !LabelsRect.empty()) {
    const long x0 = At(LabelsRect[0], colms_in_use_).Right + 25 - MyHScroll;
    dc.Move_To(static_cast<int>(x0), HeadingsRect.Bottom - 1);
    dc.Line_To(static_cast<int>(x0 - delta), HeadingsRect.Bottom - 1);
  }
  if (!(Is("NavPlan") && r.Left < 26)) {
    long tx = hc.Left + 25 - MyHScroll;
    if (!Is("NavPlan") && hc.Left == MyHScroll) tx = 25;
    dc.Move_To(static_cast<int>(tx), HeadingsRect.Bottom);
    dc.Line_To(static_cast<int>(tx), HeadingsRect.Bottom + 2);
  }
  dc.Select(old_pen);
}

void cMainForm::Resize_End() {
  if (!resizing_) return;
  // Second drawing at the same position, which removes the line; it has to come before the
  // headings and text are redrawn, or it would leave a line on the new picture.
  Draw_Resize_Line(resize_x_);
  resizing_ = false;
  if (Canvas) Canvas->Get_Dc().Set_ROP2(R2_COPYPEN);
  // A local copy, because Reset_Arrays_for_ColumnWidths takes its argument by reference and may
  // change it, while resize_colm_ is still needed below.
  std::int32_t c = resize_colm_;
  if (c < static_cast<std::int32_t>(HeadingRect.size())) {
    // The line stands on the column's separator, one pixel right of its
    // edge, so a press and release without a move keeps the width.
    HeadingRect[c].Right = static_cast<std::int32_t>(resize_x_ + MyHScroll - 26);
    if (static_cast<std::int32_t>(ColmWidths.size()) <= c) ColmWidths.resize(c + 1);
    ColmWidths[c] = HeadingRect[c].Right - HeadingRect[c].Left;
  }
  Reset_Arrays_for_ColumnWidths(c);
  Draw_Headings();
  Draw_Text_in_Black();
  Draw_MainBitmap();
  // Columns left of the resized one have not moved, so repainting starts at its left edge.
  Invalidate(At(Main_Heading_Hot_Rects, resize_colm_).Left, layout_.Headings.Area.Top,
             Screen_Width, Screen_Height);
  Set_HotSpots();
}

// ---------------------------------------------------------------- highlighting

void cMainForm::Tint(Dc& dc, long x, long y, long w, long h) {
  // Combines the mask with the picture by AND, having set the text colour that GDI uses for the
  // zero bits of a monochrome source: white turns into the highlight colour and black text stays
  // black. Repeating it does not take the tint away; a band is removed by invalidating its area.
  // Empty or negative sizes draw nothing.
  if (w <= 0 || h <= 0) return;
  Mem_DC.Select(Highlight_Mask_Bmp);
  const COLORREF old = dc.Set_Text_Colour(Highlight_Colour);
  dc.Bit_Blt(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
             Mem_DC, 0, 0, SRCAND);
  dc.Set_Text_Colour(old);
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void cMainForm::Highlight_Column_Engine(bool on, bool quiet, bool draw) {
  // Column, row and whole-table highlighting replace one another, so the other two kinds are
  // switched off before this one is worked out.
  if (highlighting_rows_) Highlight_Row_Engine(false, false, true);
  if (highlighting_all_) Highlight_All(false, false, true);
  const std::int32_t last = static_cast<std::int32_t>(HeadingRect.size()) - 1;
  if (last < 0) return;
  // Starts the band at the first selected column whose left edge is not scrolled out. With
  // MyHScroll = 100 and left edges 0, 60 and 130, LeftColm 0 gives c1 = 2 and x1 = 130 + 25 - 100
  // = 55.
  std::int32_t c1 = std::clamp(LeftColm, 0, last);
  while (c1 < last && HeadingRect[c1].Left < MyHScroll - 1) ++c1;
  const std::int32_t c2 = std::clamp(RightColm, 0, last);
  const long x1 = HeadingRect[c1].Left + 25 - MyHScroll;
  const long x2 = HeadingRect[c2].Right + 25 - MyHScroll;
  // A mouse move within the same column ends here without drawing. The edges compared are window
  // positions, so scrolling counts as a change.
  if (highlighting_columns_ == on && x1 == col_x1_ && x2 == col_x2_) return;
  highlighting_columns_ = on;
  const bool plan = Is("NavPlan");
  const long top = HeadingsRect.Bottom;
  const long bottom = layout_.Data.S5 - MyVScroll * MyRowHeight;
  const long h = plan ? Screen_Height : bottom - top;
  // The stored band keeps table positions, without the scroll offset that x1 and x2 contain, since
  // the painter applies the offset itself.
  if (on)
    Highlight_Band_Rect = RECT{HeadingRect[c1].Left + 25, HeadingsRect.Top, HeadingRect[c2].Right + 25,
                               layout_.Data.S5};
  else
    Highlight_Band_Rect = RECT{};
  // Works on the difference from the last band, held in col_x1_ and col_x2_: strips gained are
  // tinted directly, strips lost are invalidated. Going from 100..200 to 100..260 tints just
  // 200..260. A previous left edge of 0 stands for "no band yet" and tints the whole width. For
  // gained strips only the heading part is invalidated, so the tinted cells are not repainted.
  if (!quiet && draw && Canvas) {
    Dc& dc = Canvas->Get_Dc();
    const long px1 = col_x1_, px2 = col_x2_;
    const long low = plan ? Screen_Height : bottom;
    auto grid = [&](long x) {
      Pen old = dc.Select(Pen_Solid_Dark);
      dc.Move_To(static_cast<int>(x), static_cast<int>(top));
      dc.Line_To(static_cast<int>(x), Screen_Height);
      dc.Select(old);
    };
    if (!on) {
      Invalidate(px1, HeadingsRect.Top, px2, Screen_Height);
    } else if (px1 <= 0) {
      Tint(dc, x1, top, x2 - x1, h);
      if (plan) {
        if (At(ColmPtr, LeftColm) < 5 && x1 > 25) grid(x1);
        if (At(ColmPtr, RightColm) < 5) grid(x2);
      }
      Invalidate(x1, HeadingsRect.Top, x2, top);
    } else {
      if (x1 > px1) {
        Invalidate(px1 - 2, HeadingsRect.Top, x1, low);
      } else if (x1 < px1) {
        Tint(dc, x1, top, px1 - x1, h);
        Invalidate(x1, HeadingsRect.Top, px1, top);
      }
      if (x2 < px2) {
        Invalidate(x2, HeadingsRect.Top, plan ? px2 + 2 : px2, low);
      } else if (x2 > px2) {
        Tint(dc, px2, top, x2 - px2, h);
        Invalidate(px2, HeadingsRect.Top, x2, top);
      }
      if (plan) {
        if (x1 != px1 && At(ColmPtr, LeftColm) < 5 && x1 > 25) grid(x1);
        if (x2 != px2 && At(ColmPtr, RightColm) < 5) grid(x2);
        // Tinting covers the separators between plan columns too, so those not wholly inside the
        // previous band are repainted as narrow strips. The loop stops after the first data column
        // above 5.
        for (std::int32_t c = LeftColm; c < RightColm && c <= last; ++c) {
          const long sl = HeadingRect[c].Right + 24 - MyHScroll;
          const long sr = HeadingRect[c].Right + 26 - MyHScroll;
          if (sl < px1 || sr > px2) Invalidate(sl, top, sr, Screen_Work_Height);
          if (At(ColmPtr, c) > 5) break;
        }
      }
    }
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Select(Pen_Black);
  }
  if (on) {
    col_x1_ = static_cast<std::int32_t>(x1);
    col_x2_ = static_cast<std::int32_t>(x2);
    col_c1_ = c1;
    col_c2_ = RightColm;
  } else {
    col_x1_ = col_x2_ = col_c1_ = col_c2_ = 0;
  }
}

void cMainForm::Highlight_Column_Start(std::int32_t colm1, std::int32_t colm2) {
  LeftColm = colm1;
  // A second column of 0 means "one column only": (3, 0) selects 3 to 3.
  RightColm = colm2 == 0 ? colm1 : colm2;
  Highlight_Column_Engine(true, false, true);
}

void cMainForm::Highlight_Column_Change(double& x) {
  // The conversion to table coordinates is written back to the caller's variable, so the same x
  // must not be passed in twice.
  x = x - 25 + MyHScroll;
  // The default serves a pointer right of the last column. Both edges count as inside, so on a
  // shared edge the left column wins: with columns 0..60 and 60..130, x = 60 gives column 0. The
  // clicked column stays the anchor: clicked 4 and now over 2 selects 2 to 4.
  std::int32_t c = Main_Colms_In_Use;
  if (x <= At(HeadingRect, 0).Left) {
    c = 0;
  } else {
    for (std::int32_t k = 0; k < Main_Colms_In_Use; ++k)
      if (At(HeadingRect, k).Left <= x && x <= At(HeadingRect, k).Right) {
        c = k;
        break;
      }
  }
  LeftColm = std::min(ClickedColm, c);
  RightColm = std::max(ClickedColm, c);
  Highlight_Column_Engine(true, false, true);
}

void cMainForm::Highlight_Row_Engine(bool on, bool quiet, bool draw) {
  if (highlighting_columns_) Highlight_Column_Engine(false, false, true);
  if (highlighting_all_) Highlight_All(false, false, true);
  const long rh = MyRowHeight;
  long y1 = 0, y2 = 0;
  std::int32_t s = 0, e = 0;
  const long xr = At(HeadingRect, colms_in_use_).Right + 25;
  const long w = xr - MyHScroll - 25;
  // Rows here count from the top of the window, not of the table. For rows 2 to 4, a row height of
  // 20 and headings ending at 50, y1 = 90 and y2 = 150; with MyVScroll = 10 the stored band is 290
  // to 350. A quiet call skips this and records zeros, so the next drawn band is treated as new.
  if (!quiet) {
    s = std::max(StartRow, 0);
    e = EndRow;
    if (e < 0 || s > bottom_labels_) {
      Highlight_Band_Rect = RECT{};
      return;
    }
    e = std::min(e, bottom_labels_);
    y1 = HeadingsRect.Bottom + s * rh;
    y2 = y1 + (e - s + 1) * rh;
    if (highlighting_rows_ == on && y1 == row_y1_ && y2 == row_y2_) return;
    highlighting_rows_ = on;
    if (on)
      Highlight_Band_Rect = RECT{0, static_cast<std::int32_t>(MyVScroll * rh + y1),
                                 static_cast<std::int32_t>(xr),
                                 static_cast<std::int32_t>(MyVScroll * rh + y2)};
    else
      Highlight_Band_Rect = RECT{};
  }
  if (draw && Canvas) {
    Dc& dc = Canvas->Get_Dc();
    const long py1 = row_y1_, py2 = row_y2_;
    // The same difference scheme as for columns, vertically. The leftmost 25 pixels are never
    // tinted here but invalidated and left to the painter, hence the separate strip from 0 to 26
    // beside each tint.
    if (!on) {
      Invalidate(0, py1, xr - MyHScroll, py2);
    } else if (py1 <= 0 && py2 <= 0) {
      Tint(dc, 25, y1, w, y2 - y1);
      Invalidate(0, y1, 26, y2);
    } else {
      if (py1 > y1) {
        Tint(dc, 25, y1, w, py1 - y1);
        Invalidate(0, y1, 26, py1);
      } else if (py1 < y1) {
        Invalidate(0, py1, xr - MyHScroll, y1);
      }
      if (py2 < y2) {
        Tint(dc, 25, py2, w, y2 - py2);
        Invalidate(0, py2, 26, y2);
      } else if (py2 > y2) {
        Invalidate(0, y2, xr - MyHScroll, py2);
      }
    }
    dc.Set_Text_Colour(RGB(0, 0, 0));
      }
  highlighting_rows_ = on;
  if (on) {
    row_y1_ = static_cast<std::int32_t>(y1);
    row_y2_ = static_cast<std::int32_t>(y2);
    row_s_ = s;
    row_e_ = e;
  } else {
    row_y1_ = row_y2_ = row_s_ = row_e_ = 0;
  }
}

void cMainForm::Highlight_Row_Start(std::int32_t row1, std::int32_t row2) {
  StartRow = row1;
  EndRow = row2 == 0 ? row1 : row2;
  Highlight_Row_Engine(true, false, true);
}

void cMainForm::Highlight_Row_Change(double y) {
  // Positions above the first row give row 0, and max(1, ...) prevents a division by zero while no
  // row height is set. With headings ending at 50 and a height of 20, y = 115 gives row 3. A row
  // below the last one is cut back by the engine.
  const std::int32_t r =
      std::max<std::int32_t>(0, To_Long(y - HeadingsRect.Bottom) / std::max(1, MyRowHeight));
  StartRow = std::min(ClickedRow, r);
  EndRow = std::max(ClickedRow, r);
  Highlight_Row_Engine(true, false, true);
}

void cMainForm::Highlight_All(bool on, bool quiet, bool draw) {
  if (highlighting_columns_) Highlight_Column_Engine(false, false, true);
  if (highlighting_rows_) Highlight_Row_Engine(false, false, true);
  // In table coordinates like the other bands (the painter shifts it by
  // the scroll offset), so a scrolled table is tinted to its last column.
  const RECT r{0, HeadingsRect.Top,
               static_cast<std::int32_t>(At(Main_Heading_Hot_Rects, colms_in_use_).Right + MyHScroll),
               Screen_Height};
  Highlight_Band_Rect = on ? r : RECT{};
  highlighting_all_ = on;
  // Nothing is tinted directly here; the whole area is invalidated and the painter works from
  // Highlight_Band_Rect.
  if (!quiet && draw) Invalidate(r.Left, r.Top, r.Right, r.Bottom);
}

// ---------------------------------------------------------------- menus

void cMainForm::Menus_Create_Dates(long, long) {
  const bool plan = Is("NavPlan");
  // The plan is judged by its own departure time, other tables by the program's current time.
  const double jd = plan && MyOwner ? MyOwner->Plan_ETD() : Now_JD;
  const bool jul = MyOwner && MyOwner->JulDates();
  // The plan keeps a calendar of its own: its menu names the switch of
  // that calendar, whatever the program's time (the switch is greyed where
  // the plan cannot make it).
  Set_Item(Popup_Item(0),
           (plan || Now_JD > -152383.5) && jul ? "Use Gregorian Calendar" : "Use Julian Calendar", true,
           !MyOwner || MyOwner->Calendar_Switch_Allowed());
  Set_Item(Popup_Item(1), jd > -730119.0 ? "BC" : "AD", true);
  Set_Item(Popup_Item(2), "Time Zone", true);
  // Both pop-up menus are shared with the column menu, so entries it may have left visible are
  // hidden. The loops end at the first index without an entry.
  for (int i = 3; Popup_Item(i); ++i) Show_Item(Popup_Item(i), false);
  for (int i = 0; Popup1_Item(i); ++i) Show_Item(Popup1_Item(i), false);
}

void cMainForm::Menus_Create_Columns() {
  // The date menu or an earlier column menu may have left entries greyed, and Show_Item does not
  // touch Enabled.
  for (int i = 0; Popup_Item(i); ++i) Popup_Item(i)->Enabled = true;
  Menu_Entry* insert = Insert_Menu();
  if (highlighting_all_) {
    Set_Item(Popup_Item(0), "Reset All Widths", true);
    for (int i = 1; i <= 5; ++i) Show_Item(Popup_Item(i), false);
    Show_Item(insert, false);
    for (int i = 0; i <= 3; ++i) Show_Item(Popup1_Item(i), false);
    return;
  }
  static const char* caps[] = {"Hide", "Reset Width", "Reset All Widths", "-"};
  for (int i = 0; i < 4; ++i) Set_Item(Popup_Item(i), caps[i], true, i < 3);
  if (Is("NavPlan") && At(ColmPtr, LeftColm) == 2 && LeftColm <= colms_in_use_) {
    Set_Item(Popup_Item(4), MyOwner && MyOwner->UseRemarks() ? "Hide Remarks" : "Display Remarks",
             true);
    Show_Item(Popup_Item(5), true);
  } else {
    Show_Item(Popup_Item(4), false);
    Show_Item(Popup_Item(5), false);
  }
  // Right of the last visible column there is nothing to hide or reset, but a column can still be
  // inserted there.
  if (LeftColm > colms_in_use_) {
    if (Popup_Item(0)) Popup_Item(0)->Enabled = false;
    if (Popup_Item(1)) Popup_Item(1)->Enabled = false;
  }
  if (Is("Clox") && LeftColm == 0 && Popup_Item(0)) Popup_Item(0)->Enabled = false;

  bool extra = false;
  const std::int32_t d = At(ColmPtr, LeftColm);
  // Sorting needs a single column, and data columns 10 and 11 are left out of it.
  if (Is("AltAz") && LeftColm == RightColm && d != 10 && d != 11) {
    Set_Item(Popup1_Item(1), "Sort Ascending", true);
    Set_Item(Popup1_Item(2), "Sort Descending", true);
    Set_Item(Popup1_Item(3), "Restore Order", true);
    extra = true;
  } else if (Is("Clox") && User_Settings.DRMode == 2 && d == all_columns_) {
    Set_Item(Popup1_Item(1), "Calculate Ship Time", true);
    Set_Item(Popup1_Item(2), "Apply to Voyage Plan", true);
    Set_Item(Popup1_Item(3), "Take Ship Time from Plan", true);
    extra = true;
  }
  for (int i = 0; i <= 3; ++i) Show_Item(Popup1_Item(i), extra);

  std::vector<std::int32_t> hidden;
  // Clox columns 7 to 10 follow their partners 5 to 2 (partner = 12 - column), so only the lower
  // one of each pair is offered; mnuInsert brings in the other.
  for (std::int32_t c = 0; c <= all_columns_; ++c) {
    if (Is("Clox") && c > 6 && c != all_columns_) continue;
    if (!At(ColmVisible, c)) hidden.push_back(c);
  }
  const long count = static_cast<long>(hidden.size());
  // The submenu keeps at least one entry even when no column is hidden; it is then disabled below.
  // The pointer is fetched again afterwards because the entries may have been rebuilt.
  if (insert && static_cast<long>(insert->Items.size()) != std::max(count, 1L))
    Menu_Insert_AddRemove(count);
  insert = Insert_Menu();
  if (insert) {
    for (long k = 0; k < count && k < static_cast<long>(insert->Items.size()); ++k) {
      // mnuInsert finds the column by comparing this same Title(0, ...) text, so both must use the
      // same form; the first column with a matching title wins.
      insert->Items[k].Caption = Title(0, hidden[k]);
      insert->Items[k].Enabled = true;
    }
    insert->Visible = true;
    insert->Enabled = count >= 1;
  }
}

void cMainForm::mnuAutoWidth(const std::vector<std::vector<std::string>>& texts) {
  // Cleared so that a later Draw_after_Column_Changes keeps these widths instead of asking the
  // owner to set all of them.
  Colm_Changed = VB_FALSE;
  Columns_AutoWidth(LeftColm, RightColm, texts, ColmWidths, MinWidth, ColmPtr);
  if (MyOwner) MyOwner->MyColmWidths(ColmWidths);
  Redraw_for_Change_in_Colm_Widths();
}

void cMainForm::Redraw_for_Change_in_Colm_Widths() {
  if (MyOwner) MyOwner->Columns_Set_Working_Arrays();
  bool changed = false;
  Resize_Horizontally(changed);
  Draw_Headings();
  Draw_Text_in_Black();
  Draw_MainBitmap();
  Invalidate_All();
  Set_HotSpots();
}

void cMainForm::mnuHide() {
  for (std::int32_t c = LeftColm; c <= RightColm; ++c) {
    const std::int32_t d = At(ColmPtr, c);
    // Past the end of ColmPtr, At returns 0, which is a real column; the position test keeps
    // column 0 from being hidden by mistake. Hiding every column still leaves the first one, which
    // Draw_after_Column_Changes shows again.
    if (d < static_cast<std::int32_t>(ColmVisible.size()) && c < static_cast<std::int32_t>(ColmPtr.size()))
      ColmVisible[d] = false;
  }
  if (Is("Clox") && ColmVisible.size() > 10) {
    // Column 0 always stays in Clox, and columns 10 to 7 take the state of 2 to 5: hiding 3 hides
    // 9 as well, while hiding 9 alone is undone because 3 is still visible.
    ColmVisible[0] = true;
    for (int k = 2; k <= 5; ++k) ColmVisible[12 - k] = ColmVisible[k];
  }
  Draw_after_Column_Changes(ColmPtr, ColmVisible, false);
}

void cMainForm::mnuInsert(const std::string& caption) {
  const std::int32_t n = all_columns_ + 1;
  std::int32_t d = -1;
  for (std::int32_t k = 0; k < n; ++k)
    if (Title(0, k) == caption) {
      d = k;
      break;
    }
  if (d < 0) return;  // only titles of hidden columns are offered
  // The voyage plan's and the Clocks' columns are kept in their undo
  // history, as Hide keeps them: one Undo takes the column away again.
  if (Is("NavPlan") || Is("Clox")) Plan_Undo().Undo_Save_State(false);
  std::vector<std::int32_t> ptr = ColmPtr;
  std::vector<bool> vis = ColmVisible;
  ptr.resize(n, 0);
  vis.resize(n, false);
  vis[d] = true;
  const std::int32_t left = std::clamp(LeftColm, 0, n - 1);
  ptr[left] = d;
  if (!Is("Clox")) {
    if (MyOwner) MyOwner->Prepare_Insert_Column(d);
    // Reads from the old ColmPtr and writes to ptr, so the shift by one does not overwrite its own
    // source. With ColmPtr {0,1,3,2,4}, colms_in_use_ = 2 and column 2 inserted at position 1, ptr
    // becomes {0,2,1,3,4}; the hidden columns start at colms_in_use_ + 2.
    for (std::int32_t c = left; c <= colms_in_use_ && c + 1 < n; ++c) ptr[c + 1] = ColmPtr[c];
    std::int32_t k = colms_in_use_ + 2;
    for (std::int32_t h = 0; h < n && k < n; ++h)
      if (!vis[h]) ptr[k++] = h;
  } else {
    // The partner column appears together with the chosen one: 4 brings 8, and 6 is its own
    // partner. The order is simply visible columns first, each group in data order.
    if (d >= 2 && d <= 10) vis[12 - d] = true;
    std::int32_t k = 0;
    for (std::int32_t h = 0; h < n; ++h)
      if (vis[h]) ptr[k++] = h;
    for (std::int32_t h = 0; h < n; ++h)
      if (!vis[h]) ptr[k++] = h;
  }
  Draw_after_Column_Changes(ptr, vis, false);
}

}  // namespace mv
