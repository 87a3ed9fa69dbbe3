// The Columns tab: the current screen's columns as check boxes in display
// order, a right-button drag to reorder them, and the screen's display
// switches. Order and visibility are edited on the dialog's copies and
// handed to the screen only when the dialog closes.
#include <algorithm>

#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"
#include "app/tables/table_layout.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_numbers.h"
#include "options/options_dialog.h"
#include "platform/application.h"

namespace mv {

namespace {
Table_Content* Table_Of(Screen_Content* s) { return dynamic_cast<Table_Content*>(s); }

std::string Title(const std::vector<std::vector<std::string>>& t, int line, int col) {
  if (line < 0 || line >= static_cast<int>(t.size())) return {};
  if (col < 0 || col >= static_cast<int>(t[line].size())) return {};
  return t[line][col];
}

bool Shown(const std::vector<bool>& v, int d) { return d >= 0 && d < static_cast<int>(v.size()) && v[d]; }
}  // namespace

// The titles are read again each time (another tab may have retitled the
// columns); the order and visibility only once an opening: from then on the
// dialog's copies hold what the navigator ticked and dragged, until OK hands
// them to the screen or Cancel drops them.
void Options_Dialog::Colms_Fetch() {
  Table_Content* t = Table_Of(Current_Window);
  if (!t) {
    column_titles_.clear();
    column_map_.assign(1, 0);
    column_shown_.assign(1, false);
    return;
  }
  column_titles_ = t->MyColmTitles();
  if (!F.Columns_Copied) {
    column_map_ = t->MyColmPtr();
    column_shown_ = t->MyColmVisible();
    F.Columns_Copied = true;
  }
  // Every data column has a place in the order and a visibility.
  const std::size_t n = column_titles_.empty() ? 0 : column_titles_[0].size();
  if (column_shown_.size() < n) column_shown_.resize(n, false);
  if (column_map_.size() < n) column_map_.resize(n, 0);
  if (column_map_.empty()) column_map_.assign(1, 0);
}

int Options_Dialog::Colms_Last() const {
  if (Current_Kind == "Clox") return 6;
  if (column_titles_.empty()) return -1;
  return std::min<int>(static_cast<int>(column_titles_[0].size()) - 1, 23);
}

void Options_Dialog::Colms_Draw_Glyph(const RECT& cell, bool checked) {
  // A 13-pixel box in the middle of the glyph area (left + 5 .. left + 45).
  RECT g{cell.Left + 18, cell.Top + 6, cell.Left + 31, cell.Top + 19};
  Options_Draw_CheckBox(g, "", checked);
}

void Options_Dialog::Tb_Colms_SetUp(int tab) {
  Generic_Tb_Setup(tab);
  if (!F.Columns_Ready) Colms_Fetch();
  const int n = Colms_Last();
  for (int i = 0; i < 27; ++i) {
    column_cells_[i] = RECT{};
    cell_has_entry_[i] = false;
  }
  for (int k = 0; k < 12; ++k) column_cells_[k] = RECT{0, 25 * k, 173, 25 * k + 25};
  for (int k = 12; k < 24; ++k) column_cells_[k] = RECT{173, 25 * (k - 12), 346, 25 * (k - 12) + 25};
  for (int i = 0; i <= n && i < 27; ++i) cell_has_entry_[i] = true;
  auto entry = [&](int cell, const std::string& caption, bool checked) {
    if (cell < 0 || cell >= 27) return;
    const RECT& c = column_cells_[cell];
    Colms_Draw_Glyph(c, checked);
    RECT t{c.Left + 50, c.Top + 6, c.Right, c.Bottom};
    page_dc_.Draw_Text(caption, t, DT_LEFT | DT_TOP | DT_SINGLELINE);
  };
  const auto& T = column_titles_;
  if (Current_Kind == "Clox") {
    entry(0, "12:00 Position", Shown(column_shown_, 1));
    for (int i = 1; i <= 3; ++i) entry(i, Title(T, 0, i + 1) + " Twilights", Shown(column_shown_, i + 1));
    entry(4, Title(T, 0, 5) + "/ " + Title(T, 0, 7), Shown(column_shown_, 5));
    entry(5, Title(T, 0, 6), Shown(column_shown_, 6));
    entry(6, Title(T, 0, 11), Shown(column_shown_, 11));
  } else {
    for (int i = 0; i <= n && i < static_cast<int>(column_map_.size()); ++i)
      entry(i, Title(T, 0, column_map_[i]), Shown(column_shown_, column_map_[i]));
  }
  remarks_rect_ = cyrillic_rect_ = auto_size_rect_ = use_seconds_rect_ = RECT{};
  int auto_cell = -1;
  if (Current_Kind == "NavPlan") {
    auto* plan = Table_Of(NavPlan_Window.get());
    entry(n + 2, "Additional Remarks", plan && plan->UseRemarks());
    if (n + 2 < 27) remarks_rect_ = column_cells_[n + 2];
    auto_cell = n + 3;
  } else if (Current_Kind == "AltAz") {
    entry(n + 2, "Cyrillic Characters", Show_Cyrillic != 0);
    if (n + 2 < 27) {
      RECT& c = column_cells_[n + 2];
      page_dc_.Text_Out(c.Left + 50, c.Top + 6 + Two_Digit_Width, "for Designations");
      c.Bottom += Two_Digit_Width;
      cyrillic_rect_ = c;
    }
    auto_cell = n + 4;
  } else if (Current_Kind == "Lunations") {
    auto_cell = n + 2;
  } else if (Current_Kind == "Planets") {
    auto_cell = n + 8;
  } else if (Current_Kind == "Clox") {
    auto_cell = 18;
  }
  if (auto_cell >= 0 && auto_cell < 27) {
    entry(auto_cell, "Auto-Size Columns", Colm_Changed != 0);
    auto_size_rect_ = column_cells_[auto_cell];
  }
  if (Current_Kind == "Clox") {
    entry(19, "Use Seconds", Clox_Use_Seconds());
    use_seconds_rect_ = column_cells_[19];
  }
  F.Columns_Ready = true;
}

void Options_Dialog::Tb_Colms_MouseDown(int button) {
  const POINTAPI p = Page_Point();
  const int U = static_cast<int>(column_map_.size()) - 1;
  if (button == 2) {
    F.Columns_Changed = true;
    if (Current_Kind == "Clox") return;
    for (int i = 0; i <= U && i < 27; ++i) {
      if (!Pt_In_Rect(column_cells_[i], p)) continue;
      if (!cell_has_entry_[i]) break;
      drag_point_ = mouse_;
      drag_source_ = drag_target_ = i;
      dragging_ = true;
      const RECT& c = column_cells_[i];
      drag_rect_ = RECT{c.Left - 1, c.Top + 25, c.Right - 19, c.Bottom + 17};
      Carry_Label(false);
      break;
    }
    return;
  }
  int hit = -1;
  for (int i = 0; i < 27; ++i)
    if (Pt_In_Rect(column_cells_[i], p)) {
      hit = i;
      break;
    }
  RECT glyph_cell{};
  bool glyph_state = false;
  if (hit >= 0) {
    const int i = hit;
    if (i <= U && i < 27 && cell_has_entry_[i]) {
      if (Current_Kind == "Clox") {
        const int d = i == 6 ? 11 : i + 1;
        if (d < static_cast<int>(column_shown_.size())) {
          column_shown_[d] = !column_shown_[d];
          if (i >= 1 && i <= 4 && 11 - i < static_cast<int>(column_shown_.size()))
            column_shown_[11 - i] = column_shown_[d];
          glyph_cell = column_cells_[i];
          glyph_state = column_shown_[d];
        }
      } else {
        const int d = column_map_[i];
        if (d >= 0 && d < static_cast<int>(column_shown_.size())) {
          column_shown_[d] = !column_shown_[d];
          glyph_cell = column_cells_[i];
          glyph_state = column_shown_[d];
          if (Current_Kind == "AltAz" && d >= 14 && d <= 16) {
            // The catalogue numbers that column shows are loaded on first use.
            if (d == 14 && HD_Numbers.size() <= 1) {
              Load_HD_Numbers();
              Build_HD_Index();
            } else if (d == 15 && HIP_Numbers.size() <= 1) {
              Load_HIP_Numbers();
              Build_Hip_Index();
            } else if (d == 16 && Tycho_Numbers.size() <= 1) {
              Load_Tycho_Numbers();
            }
            F.Recalc_Wanted = true;
          }
        }
      }
    } else if (i <= U) {
      // A cell without an entry.
    } else if (Current_Kind == "NavPlan" && i == U + 2) {
      if (auto* plan = Table_Of(NavPlan_Window.get())) {
        plan->UseRemarks(!plan->UseRemarks());
        glyph_cell = column_cells_[i];
        glyph_state = plan->UseRemarks();
      }
    } else if (Pt_In_Rect(cyrillic_rect_, p)) {
      Show_Cyrillic = Show_Cyrillic ? VB_FALSE : VB_TRUE;
      glyph_cell = cyrillic_rect_;
      glyph_state = Show_Cyrillic != 0;
    } else if (Current_Kind == "Clox" && Pt_In_Rect(use_seconds_rect_, p)) {
      const bool v = !Clox_Use_Seconds();
      Set_Clox_Use_Seconds(v);
      F.Time_Changed = true;
      glyph_cell = use_seconds_rect_;
      glyph_state = v;
    }
  }
  auto redraw = [&](const RECT& cell, bool state) {
    Select_Page(current_tab_);
    Colms_Draw_Glyph(cell, state);
    RECT g{cell.Left + 18, cell.Top + 6, cell.Left + 31, cell.Top + 19};
    Inflate_Rect(g, 2, 2);
    Page_To_Client(g);
    win_->Invalidate(g);
  };
  if (!Is_Rect_Empty(glyph_cell)) redraw(glyph_cell, glyph_state);
  if (Pt_In_Rect(auto_size_rect_, p)) {
    Colm_Changed = Colm_Changed ? VB_FALSE : VB_TRUE;
    redraw(auto_size_rect_, Colm_Changed != 0);
  }
  F.Columns_Changed = true;
}

void Options_Dialog::Tb_Colms_MouseMove() {
  Offset_Rect(drag_rect_, mouse_.X - drag_point_.X, mouse_.Y - drag_point_.Y);
  drag_point_ = mouse_;
  Carry_Label(false);
}

void Options_Dialog::Carry_Label(bool final) {
  const int w = drag_rect_.Right - drag_rect_.Left, h = drag_rect_.Bottom - drag_rect_.Top;
  if (!carry_label_bmp_.Is_Valid()) {
    carry_text_bmp_ = Bitmap::Create_Rgb(w, h);
    carry_label_bmp_ = Bitmap::Create_Rgb(w, h);
    const std::string caption = Title(column_titles_, 0, column_map_[drag_source_]);
    Dc dc = Dc::Create_Memory();
    dc.Select(Font_Current);
    dc.Set_Bk_Mode(TRANSPARENT);
    dc.Set_Text_Colour(RGB(255, 0, 0));
    RECT r{15, 3, w, h};
    dc.Select(carry_text_bmp_);
    dc.Fill_Rect(RECT{0, 0, w, h}, Brush_White);
    dc.Draw_Text(caption, r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc.Select(carry_label_bmp_);
    dc.Fill_Rect(RECT{0, 0, w, h}, Brush_BtnFace);
    dc.Draw_Text(caption, r, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  // The old arrow and label are repainted from the page.
  {
    RECT a{column_cells_[drag_target_].Left, column_cells_[drag_target_].Top - 5,
           column_cells_[drag_target_].Left + 11, column_cells_[drag_target_].Top + 10};
    Page_To_Client(a);
    win_->Invalidate(a);
  }
  const int x = mouse_.X, y = mouse_.Y;
  drop_allowed_ = !(x < 0 || x > Options_Width || y < Options_Page_Top || y > 325);
  const int U = static_cast<int>(column_map_.size()) - 1;
  const POINTAPI q{x, y - Options_Page_Top + 10};
  int found = -1;
  for (int j = 0; j <= U + 1 && j < 27; ++j)
    if (Pt_In_Rect(column_cells_[j], q)) {
      found = j;
      break;
    }
  // Only a place among the entries (or just after the last one) takes a drop.
  const int n = Colms_Last();
  if (found >= 0 && found <= n + 1) drag_target_ = found;
  else drop_allowed_ = false;
  if (drag_target_ == drag_source_ || drag_target_ == drag_source_ + 1) drop_allowed_ = false;
  win_->Invalidate(carry_label_area_);
  win_->Paint_Now();
  Dc& dc = win_->Get_Dc();
  Dc src = Dc::Create_Memory();
  src.Select(carry_text_bmp_);
  dc.Bit_Blt(column_cells_[drag_source_].Left + 35, column_cells_[drag_source_].Top + 28, w - 15, h + 3,
             src, 0, 0, SRCCOPY);
  carry_label_area_ = RECT{drag_rect_.Left + 36, drag_rect_.Top + 3, drag_rect_.Left + 36 + w - 15,
                           drag_rect_.Top + 3 + h + 3};
  if (!final && drop_allowed_) {
    src.Select(carry_label_bmp_);
    dc.Bit_Blt(drag_rect_.Left + 36, drag_rect_.Top + 3, w - 15, h + 3, src, 0, 0, SRCAND);
  }
  if (drop_allowed_) {
    const int l = column_cells_[drag_target_].Left, t = column_cells_[drag_target_].Top + 25;
    dc.Select(Pen_Red);
    dc.Move_To(l, t + 1);
    dc.Line_To(l + 10, t + 1);
    dc.Line_To(l + 5, t - 4);
    dc.Move_To(l + 10, t + 1);
    dc.Line_To(l + 5, t + 6);
    dc.Select(Pen_Black);
  }
  win_->Set_Cursor(drop_allowed_ ? Cursor::Hand : Cursor::No);
  if (final) carry_label_area_ = RECT{};
}

void Options_Dialog::Tb_Colms_MovtRect_End() {
  Carry_Label(true);
  if (drop_allowed_ && drag_target_ != drag_source_) {
    const int S = drag_source_, T = drag_target_;
    const std::int32_t moved = column_map_[S];
    if (T < S) {
      for (int k = S; k > T; --k) column_map_[k] = column_map_[k - 1];
      column_map_[T] = moved;
    } else {
      for (int k = S; k <= T - 2; ++k) column_map_[k] = column_map_[k + 1];
      column_map_[T - 1] = moved;
    }
    Tb_Colms_SetUp(current_tab_);
    Select_Page(current_tab_);
  }
  dragging_ = false;
  drop_allowed_ = false;
  carry_text_bmp_ = Bitmap();
  carry_label_bmp_ = Bitmap();
  win_->Invalidate(RECT{0, 0, Options_Width, 325});
}

}  // namespace mv
