#include "sights/candidate_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "catalogue/catalogue_numbers.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_names.h"
#include "core/text_trim.h"

namespace mv {

namespace {

std::int32_t Char_H() { return Digit_Width > 0 ? Digit_Width : 13; }
std::int32_t Char_W() { return Text_Height > 0 ? Text_Height : 7; }

std::string Remove(std::string s, const std::string& what) {
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what)) s.erase(p, what.size());
  return s;
}

const std::vector<Sight_Candidate>* Items_Of(const Sight_Set* set, std::int32_t index) {
  if (!set || index < 0 || static_cast<std::size_t>(index) >= set->Candidates.size()) return nullptr;
  return &set->Candidates[static_cast<std::size_t>(index)].Items;
}

}  // namespace

std::string List_Intercept_Text(const std::string& s_intercept) {
  std::string s = s_intercept;
  if (s.find("towards") != std::string::npos) s = "+" + Remove(s, "towards");
  else if (s.find("away") != std::string::npos) s = "- " + Remove(s, "away");
  s = Trim(s);
  // The number read as far as it goes, blanks skipped ("- 12'.0" is -12).
  if (std::fabs(Edit_Val(Remove(s, " "))) < 10) s = "  " + s;
  return s;
}

std::int32_t Compile_List_Entries(std::vector<Sight_Candidate>& items, std::int32_t last,
                                  std::int32_t char_width, std::int32_t name_width) {
  static const char* const limbs[4] = {"Sun UL", "Sun  LL", "Moon  UL", "Moon  LL"};
  std::int32_t desig_width = 3 * char_width;
  bool any_desig = false;
  for (std::int32_t i = 0; i <= last && static_cast<std::size_t>(i) < items.size(); ++i) {
    Sight_Candidate& c = items[static_cast<std::size_t>(i)];
    const std::int32_t id = c.BodyID;
    if (id >= 0 && id <= 3) c.Name = limbs[id];
    else if (id >= 4 && id <= 11) c.Name = Body_Row_Names[id];
    else if (id >= 12 && id < static_cast<std::int32_t>(Star_Table.size()) && !Star_Table[static_cast<std::size_t>(id)].Name.empty())
      c.Name = Star_Table[static_cast<std::size_t>(id)].Name;
    else if (id >= 12) c.Name = Star_Main_Name(id);
    else c.Name.clear();
    if (!c.Name.empty() || id < 12) continue;
    const std::int32_t d = Star_Desig_Lookup(id);
    if (d < 1 || static_cast<std::size_t>(d) >= Star_Designations.size()) {
      if (!Tycho_Numbers_Loaded()) Load_Tycho_Numbers();
      if (static_cast<std::size_t>(id) < Tycho_Numbers.size()) {
        const Tycho_Number& t = Tycho_Numbers[static_cast<std::size_t>(id)];
        c.Name = std::to_string(t.TYC1) + "-" + std::to_string(t.TYC2) + "-" + std::to_string(t.TYC3);
      }
      continue;
    }
    const Star_Designation& r = Star_Designations[static_cast<std::size_t>(d)];
    std::string s;
    if (r.Bayer != ' ' && r.Bayer != 0) {
      s = Trim(std::string{r.Bayer, r.Superscript ? r.Superscript : ' ', r.Spare ? r.Spare : ' '});
      c.Bold = To_VB(r.IsGreek != 0);
    } else if (r.Flamsteed != 0) {
      s = std::to_string(r.Flamsteed);
      if (r.Flamsteed >= 100) desig_width = 4 * char_width;
    }
    c.sDesig = s;
    c.Constel = r.Constel;
    any_desig = true;
  }
  if (!any_desig) desig_width = char_width;
  if (any_desig) {
    name_width -= desig_width - 3 * char_width;
    for (std::int32_t i = 0; i <= last && static_cast<std::size_t>(i) < items.size(); ++i) {
      Sight_Candidate& c = items[static_cast<std::size_t>(i)];
      if (!c.Name.empty() || c.Constel == 0 || c.Constel >= Constel_Names.size()) continue;
      const bool fits = c.Constel < Constel_Name_Widths.size() &&
                        Constel_Name_Widths[c.Constel] <= name_width - 5;
      c.Name = fits ? Constel_Names[c.Constel]
                    : (c.Constel < Constel_Abbrevs.size() ? Constel_Abbrevs[c.Constel] : "");
    }
  }
  return desig_width;
}

myCombo::myCombo(std::int32_t width, std::int32_t height) {
  face_rect_ = RECT{0, 0, width, height};
  button_rect_ = RECT{width - 20, 2, width - 2, 18};
  line_height_ = To_Long(Char_H() * 1.125);
  list_width_ = List_Width_Of(width);
  highlight_bitmap_ = Create_DIB_Section(list_width_, line_height_, VB_FALSE);
  if (!highlight_bitmap_.Is_Valid()) highlight_bitmap_ = Bitmap::Create_Rgb(list_width_, line_height_);
  face_bitmap_ = Bitmap::Create_Rgb(width, height);
}

std::int32_t myCombo::Last_Index() const {
  const auto* items = Items_Of(set_, sight_index_);
  return items ? static_cast<std::int32_t>(items->size()) - 1 : 0;
}

void myCombo::Changed_Face() {
  if (Invalidate_Face) Invalidate_Face();
}

void myCombo::Restore_Original_Posn() {
  if (set_ && static_cast<std::size_t>(sight_index_) < set_->Sights.size())
    list_posn_ = set_->Sights[static_cast<std::size_t>(sight_index_)].Choice;
}

void myCombo::DestroyFocus() {
  if (!focused_) return;
  focused_ = false;
  Changed_Face();
}

void myCombo::HiLiteMe(bool on) {
  focused_ = on;
  Changed_Face();
  if (Focus) Focus(on);
}

std::int32_t myCombo::MyLineNo(std::int32_t y) const {
  std::int32_t line = (y - 2) / line_height_;
  return std::min(std::max(line, 0), Last_Index());
}

RECT myCombo::HighlightRect(std::int32_t line) const {
  return RECT{0, line * line_height_, list_width_, (line + 1) * line_height_};
}

void myCombo::Draw_List_Line(Dc& dc, std::int32_t line, std::int32_t y) {
  const auto* items = Items_Of(set_, sight_index_);
  if (!items || line < 0 || static_cast<std::size_t>(line) >= items->size()) return;
  const Sight_Candidate& c = (*items)[static_cast<std::size_t>(line)];
  dc.Text_Out(col_x_[0], y, c.sCol1);
  if (!c.sDesig.empty()) {
    if (Is_True(c.Bold)) dc.Select(Font_Symbol);
    dc.Text_Out(col_x_[1], y, c.sDesig);
  }
  dc.Select(Font_Current);
  dc.Text_Out(col_x_[2], y, c.Name);
  dc.Text_Out(col_x_[3], y, List_Intercept_Text(c.sIntercept));
}

const Bitmap& myCombo::MyHighlighter(std::int32_t line) {
  Dc dc = Dc::On_Bitmap(highlight_bitmap_);
  dc.Select(Font_Current);
  dc.Set_Bk_Mode(TRANSPARENT);
  dc.Set_Text_Colour(RGB(255, 255, 255));
  dc.Fill_Rect(RECT{0, 0, list_width_ + 25, line_height_}, Brush_Blue);
  if (line >= Last_Index()) dc.Text_Out(col_x_[2], 2, "Disable");
  else Draw_List_Line(dc, line, 2);
  return highlight_bitmap_;
}

void myCombo::SetList(std::int32_t position) {
  list_posn_ = position;
  list_bitmap_ = Bitmap();
  std::int32_t u = 0;
  const bool has_sight = set_ && static_cast<std::size_t>(sight_index_) < set_->Sights.size() &&
                         static_cast<std::size_t>(sight_index_) < set_->Candidates.size();
  if (has_sight && set_->Sights[static_cast<std::size_t>(sight_index_)].Choice >= 0) {
    Dc measure = Dc::On_Bitmap(highlight_bitmap_);
    measure.Select(Font_Current);
    auto& items = set_->Candidates[static_cast<std::size_t>(sight_index_)].Items;
    u = static_cast<std::int32_t>(items.size()) - 1;
    col_x_[0] = 3;
    col_x_[1] = 25;
    // The intercepts start where "- 12'.5" ends a digit's width short of
    // the frame; a wider one ("- 117'.2", from the default 120' filter up)
    // moves the column left to end as far short, so that no digit runs
    // under the frame.
    std::int32_t room = measure.Get_Text_Extent("- 12'.50").cx;
    const std::int32_t digit = measure.Get_Text_Extent("0").cx;
    for (std::int32_t i = 0; i < u; ++i)
      room = std::max(room, measure.Get_Text_Extent(List_Intercept_Text(items[static_cast<std::size_t>(i)].sIntercept)).cx + digit);
    col_x_[3] = list_width_ - room;
    col_x_[2] = 25 + 3 * Char_W();
    name_width_ = col_x_[3] - col_x_[2];
    desig_width_ = Compile_List_Entries(items, u - 1, Char_W(), name_width_);
    col_x_[2] = col_x_[1] + desig_width_;
    name_width_ = col_x_[3] - col_x_[2];
    if (u > 0) {
      list_rect_ = RECT{0, 0, list_width_, (u + 1) * line_height_ + 4};
      list_bitmap_ = Bitmap::Create_Rgb(list_rect_.Right, list_rect_.Bottom);
      Dc dc = Dc::On_Bitmap(list_bitmap_);
      dc.Fill_Rect(list_rect_, Brush_White);
      dc.Select(Font_Current);
      dc.Select(Brush_Null);
      dc.Select(Pen_Black);
      dc.Set_Text_Colour(RGB(0, 0, 0));
      dc.Set_Bk_Mode(TRANSPARENT);
      dc.Rectangle(list_rect_.Left, list_rect_.Top, list_rect_.Right, list_rect_.Bottom);
      for (std::int32_t i = 0; i < u; ++i) Draw_List_Line(dc, i, 2 + i * line_height_);
      dc.Text_Out(col_x_[2], 2 + u * line_height_, "Disable");
    }
  }
  has_list_ = list_posn_ >= 0 && u > 0;
  Changed_Face();
}

void myCombo::Display_List_By_KeyDown(std::int32_t& position) {
  if (!has_list_) return;
  DisplayList(true);
  position = list_posn_;
}

void myCombo::Move_through_List(std::int32_t& step) {
  std::int32_t p = list_posn_ + step;
  const std::int32_t u = Last_Index();
  if (p > u) p = u;
  if (p < 0) p = 0;
  list_posn_ = p;
  step = p;
}

void myCombo::ChangeSelection(std::int32_t y) {
  const std::int32_t u = Last_Index();
  list_posn_ = std::min(std::max((y - 2) / line_height_, 0), u);
  if (set_) Pick_Candidate(*set_, sight_index_, list_posn_);
  Changed_Face();
  if (ItemChange) ItemChange(list_posn_);
}

void myCombo::DisplayList(bool show) {
  if (show) {
    if (DisplayDropDown) DisplayDropDown(list_rect_, list_bitmap_);
  } else if (ListClear) {
    ListClear();
  }
  list_visible_ = show;
  HiLiteMe(!show);
}

void myCombo::Mouse_Down(std::int32_t x, std::int32_t y) {
  if (Pt_In_Rect(button_rect_, POINTAPI{x, y}) && has_list_ && !button_down_) {
    button_down_ = true;
    Changed_Face();
  }
  if (has_list_) DisplayList(!list_visible_);
}

void myCombo::Mouse_Up() {
  if (has_list_ && button_down_) {
    button_down_ = false;
    Changed_Face();
  }
}

const Bitmap& myCombo::Face() {
  Dc dc = Dc::On_Bitmap(face_bitmap_);
  dc.Select(Font_Current);
  dc.Set_Bk_Mode(TRANSPARENT);
  dc.Fill_Rect(face_rect_, Brush_White);
  if (focused_) {
    RECT inner = face_rect_;
    Inflate_Rect(inner, -3, -3);
    if (has_list_) inner.Right = button_rect_.Left - 2;
    dc.Fill_Rect(inner, Brush_Blue);
    dc.Set_Text_Colour(RGB(255, 255, 255));
  } else {
    dc.Set_Text_Colour(RGB(0, 0, 0));
  }
  RECT edge = face_rect_;
  dc.Draw_Edge(edge, EDGE_SUNKEN, BF_RECT);
  const auto* items = Items_Of(set_, sight_index_);
  if (list_posn_ >= 0 && items) {
    const std::int32_t u = Last_Index();
    if (list_posn_ >= u) {
      if (u >= 1) dc.Text_Out(desig_width_, 3, "Disabled");
    } else {
      const Sight_Candidate& c = (*items)[static_cast<std::size_t>(list_posn_)];
      if (!c.Name.empty()) {
        if (!c.sDesig.empty()) {
          if (Is_True(c.Bold)) dc.Select(Font_Symbol);
          dc.Text_Out(3, 3, c.sDesig);
          dc.Select(Font_Current);
        }
        dc.Text_Out(desig_width_, 3, c.Name);
      }
    }
  }
  if (has_list_) {
    dc.Draw_Frame_Control(button_rect_, DFC_BUTTON,
                          DFCS_BUTTONPUSH | (button_down_ ? DFCS_PUSHED : 0U));
    const std::int32_t mx = (button_rect_.Left + button_rect_.Right) / 2 + (button_down_ ? 1 : 0);
    const std::int32_t my = (button_rect_.Top + button_rect_.Bottom) / 2 + (button_down_ ? 1 : 0);
    const POINTAPI tri[3] = {{mx - 4, my - 2}, {mx + 4, my - 2}, {mx, my + 2}};
    dc.Select(Pen_Black);
    dc.Select(Brush_Black);
    dc.Polygon(tri, 3);
  }
  dc.Set_Text_Colour(RGB(0, 0, 0));
  return face_bitmap_;
}

}  // namespace mv
