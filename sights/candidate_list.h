// The candidate list box of a sight column: a small drop-down list drawn
// entirely by the program. Its face shows the body chosen for the sight;
// dropped down, it offers every candidate the reduction found (magnitude,
// designation, name, intercept) and a last line "Disable". The box does
// not show its list itself: it draws the list into a bitmap and hands that
// to its owner (DisplayDropDown), which draws it below the box, tracks the
// pointer over it (MyLineNo, HighlightRect, MyHighlighter) and commits a
// pick (ChangeSelection).
//
// The face is drawn into a bitmap of the box's size that the owner copies
// into its list-box row; presses on the face reach the box through
// Mouse_Down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "magvar/records.h"
#include "platform/gdi.h"
#include "sights/sight_records.h"

namespace mv {

// The names of the candidates of one list (Sun and Moon limbs, planets,
// stars by proper name, designation and constellation, or Tycho number),
// as the list shows them; sets Name, sDesig, Bold and Constel. Returns the
// width of the designation column in pixels (char_width: the width of "0").
std::int32_t Compile_List_Entries(std::vector<Sight_Candidate>& items, std::int32_t last,
                                  std::int32_t char_width, std::int32_t name_width);

// "+5'.3" with two blanks in front, "- 12'.0", "  Nil" from an intercept text.
std::string List_Intercept_Text(const std::string& s_intercept);

class myCombo {
 public:
  // Width and height of the box (the owner's layout: 121 x 21).
  myCombo(std::int32_t width = 121, std::int32_t height = 21);

  // Events.
  std::function<void()> ListClear;
  std::function<void(const RECT& r, const Bitmap& bmp)> DisplayDropDown;
  std::function<void(bool on)> Focus;
  std::function<void(std::int32_t new_item)> ItemChange;
  // The face changed: the owner copies Face() again.
  std::function<void()> Invalidate_Face;

  std::int32_t MyListPosn() const { return list_posn_; }
  void Restore_Original_Posn();
  // The box shows column `index` of `set`; until then it has no sight.
  void SetIndex(Sight_Set& set, std::int32_t index) {
    set_ = &set;
    sight_index_ = index;
  }
  std::int32_t Sight_Index() const { return sight_index_; }
  bool TestFocus() const { return focused_; }
  void DestroyFocus();
  void ChangeSelection(std::int32_t y);
  void HiLiteMe(bool on);
  std::int32_t MyLineNo(std::int32_t y) const;
  bool ListVisible() const { return list_visible_; }
  bool Has_List() const { return has_list_; }
  RECT HighlightRect(std::int32_t line) const;
  const Bitmap& MyHighlighter(std::int32_t line);
  void DisplayList(bool show);
  void SetList(std::int32_t position);
  void Display_List_By_KeyDown(std::int32_t& position);
  void Move_through_List(std::int32_t& step);
  // A press or release on the face (box client coordinates).
  void Mouse_Down(std::int32_t x, std::int32_t y);
  void Mouse_Up();

  // The face as it should show now (redrawn on demand).
  const Bitmap& Face();
  const Bitmap& List_Bitmap() const { return list_bitmap_; }
  RECT List_Rect() const { return list_rect_; }
  std::int32_t Line_Height() const { return line_height_; }
  std::int32_t List_Width() const { return list_width_; }
  // Where the list's intercepts start, pixels from its left edge.
  std::int32_t Intercept_Column() const { return col_x_[3]; }
  // The width of the list a box `box_width` wide opens: it hangs 25 pixels
  // left of the box and reaches as far past its right edge.
  static constexpr std::int32_t List_Width_Of(std::int32_t box_width) { return box_width + 25 + 25; }

 private:
  void Draw_List_Line(Dc& dc, std::int32_t line, std::int32_t y);
  std::int32_t Last_Index() const;
  void Changed_Face();

  Sight_Set* set_ = nullptr;
  std::int32_t sight_index_ = 0;
  RECT face_rect_{}, button_rect_{}, list_rect_{};
  bool has_list_ = false, button_down_ = false, list_visible_ = false, focused_ = false;
  Bitmap list_bitmap_, highlight_bitmap_, face_bitmap_;
  std::int32_t list_width_ = 0, line_height_ = 15, desig_width_ = 21, name_width_ = 0;
  std::int32_t col_x_[4] = {3, 25, 46, 100};
  std::int32_t list_posn_ = -1;
};

}  // namespace mv
