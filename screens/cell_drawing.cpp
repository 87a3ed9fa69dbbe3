// The cell texts of the general screens drawn into the table bitmap. The
// layout engine hands over the bitmap cleared, with the table font and the
// text colour selected (cells are drawn light on dark and the bitmap's
// palette is turned round for showing, so the engine's text colour is the
// "black" of the screen and red stays red). Most cells are plain text in
// their column's alignment; the exceptions are the constellation names
// that shorten to fit, Greek Bayer letters, the red "DR Error" and red
// Sundays, the Main screen's texts aligned on their "/", its Moon-phase
// picture and the grid of the other screens.
#include <algorithm>
#include <cstdlib>

#include "app/drawing/drawing_objects.h"
#include "app/tables/column_helpers.h"
#include "app/tables/table_kit.h"
#include "core/greek_letters.h"
#include "core/text_trim.h"
#include "platform/plain_numbers.h"
#include "screens/general_form.h"
#include "screens/star_sheet.h"

namespace mv {

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

RECT Shrink(RECT r, long dx, long dy) {
  r.Left += dx;
  r.Right -= dx;
  r.Top += dy;
  r.Bottom -= dy;
  return r;
}

const std::string& Text_At(const Cell_Sheet& d, std::size_t r, std::size_t c) {
  static const std::string empty;
  if (r >= d.size() || c >= d[r].size()) return empty;
  return d[r][c];
}

// The Moon-phase picture is drawn black on white; the table bitmap is
// drawn the other way round, so its dark strokes go in as text ink.
void Draw_Moon_Picture(Dc& dc, const RECT& r, float age, float percent, COLORREF ink) {
  if (!GDI_Objects_Created()) return;
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w <= 0 || h <= 0) return;
  Bitmap pic = Bitmap::Create_Rgb(w, h);
  Dc pdc = Dc::On_Bitmap(pic);
  Draw_Moon_Phase(pdc, RECT{0, 0, w, h}, age, percent);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = pic.Colour_At(x, y);
      if (Get_R(c) + Get_G(c) + Get_B(c) < 384) dc.Set_Pixel(r.Left + x, r.Top + y, ink);
    }
}

}  // namespace

void cGeneralForm::Draw_Text_in_Black(Dc& dc) {
  const COLORREF normal = dc.Text_Colour();
  const bool main = kind_ == "Splash", altaz = kind_ == "AltAz", clox = kind_ == "Clox";
  dc.Set_Bk_Mode(TRANSPARENT);
  const Font table_font = dc.Current_Font();
  if (main && Font_Standard.Is_Valid()) dc.Select(Font_Standard);
  const std::int32_t digit = dc.Get_Text_Extent("0").cy;
  std::int32_t dy = (row_height_ - digit) / 2;
  if (main) dy -= 1;
  const std::int32_t last_row = std::min<std::int32_t>(data_size_, static_cast<std::int32_t>(labels_rect_.size()) - 1);
  const unsigned base = Cell_Text_Format;

  auto cell = [&](std::int32_t r, std::int32_t j) -> RECT {
    if (r < 0 || r >= static_cast<std::int32_t>(labels_rect_.size()) ||
        j >= static_cast<std::int32_t>(labels_rect_[r].size()))
      return RECT{};
    return labels_rect_[r][j];
  };

  for (std::int32_t j = 0; j <= colms_in_use_ && j < static_cast<std::int32_t>(colm_ptr_.size()); ++j) {
    const std::int32_t c = colm_ptr_[j];
    const unsigned format = c < static_cast<std::int32_t>(format_.size()) ? format_[c] : 0;
    if (altaz && c == 1) {
      Star_List& list = Current_Star_List();
      const auto& names = list.Constel_Names();
      const auto& abbrevs = list.Constel_Abbrevs();
      const auto& widths = list.Constel_Name_Widths();
      const std::int32_t colw = j < static_cast<std::int32_t>(colm_widths_.size()) ? colm_widths_[j] : 0;
      for (std::int32_t r = 0; r <= last_row; ++r) {
        const std::string& t = Text_At(data_, r, 1);
        const long k = To_Long(Number_Value(t));
        std::string text = " -";
        // A number past the loaded tables shows as unknown.
        if (!t.empty() && k >= 0 && k < 89 && static_cast<std::size_t>(k) < names.size() &&
            static_cast<std::size_t>(k) < abbrevs.size()) {
          const bool fits = static_cast<std::size_t>(k) < widths.size() && widths[k] <= colw - 10;
          text = fits ? names[k] : abbrevs[k];
        } else if (t.empty()) {
          text.clear();
        }
        dc.Draw_Text(text, Shrink(cell(r, j), 5, dy), format | base);
      }
    } else if (altaz && c == 0) {
      Star_List& list = Current_Star_List();
      const RECT first = cell(0, j);
      const long inset = ((first.Right - first.Left) - 36) / 2;
      for (std::int32_t r = 0; r <= last_row; ++r) {
        const long s = std::atol(Text_At(data_, r, 18).c_str());
        std::string text = Text_At(data_, r, 0);
        const bool greek = s >= 0 && s <= list.Upper_Bound() && !text.empty() && list.Entry(s).IsGreek == 1;
        dc.Select(table_font);
        if (greek && list.Show_Cyrillic() && Font_Symbol.Is_Valid()) {
          dc.Select(Font_Symbol);
        } else if (greek) {
          std::string rest = Trim(text).size() > 1 ? text.substr(1) : std::string();
          text = Bayer_Abbreviation(text.substr(0, 1)) + rest;
        }
        dc.Draw_Text(text, Shrink(cell(r, j), inset, dy), DT_LEFT | base);
      }
      dc.Select(table_font);
    } else {
      for (std::int32_t r = 0; r <= last_row; ++r) {
        RECT box = Shrink(cell(r, j), 5, dy);
        const std::string& text = Text_At(data_, r, c);
        if (main && r == 2) {
          const bool red = j == 2 && text == "DR Error";
          if (red) dc.Set_Text_Colour(Red);
          dc.Draw_Text(text, box, format | base);
          if (red) dc.Set_Text_Colour(normal);
        } else if (main && j == 2 && r > 2 && text.find('/') != std::string::npos) {
          // The part up to the "/" (an event's day, the Sun's and the
          // Moon's alike) stands out to the left of the cell, so that every
          // time of the column begins at one edge.
          const std::size_t p = text.find('/') + 1;
          box.Left -= dc.Get_Text_Extent(text.substr(0, p + 1)).cx;
          const std::int32_t c2 = colm_ptr_.size() > 2 ? colm_ptr_[2] : c;
          const unsigned f2 = c2 < static_cast<std::int32_t>(format_.size()) ? format_[c2] : 0;
          dc.Draw_Text(text, box, f2 | base);
        } else if (clox && !Text_At(data_, r, 0).empty() && Text_At(data_, r, 0).back() == '*') {
          std::string t = text;
          if (j == 0)
            for (std::size_t q; (q = t.find(" *")) != std::string::npos;) t.erase(q, 2);
          dc.Set_Text_Colour(Red);
          dc.Draw_Text(t, box, format | base);
          dc.Set_Text_Colour(normal);
        } else {
          dc.Draw_Text(text, box, format | base);
        }
      }
    }
  }

  if (main) {
    const float age = static_cast<float>(Number_Value(Text_At(data_, 18, 5)));
    const float percent = static_cast<float>(Number_Value(Text_At(data_, 20, 5)));
    const RECT a = cell(15, std::min<std::int32_t>(4, colms_in_use_));
    if (a.Right > a.Left) Draw_Moon_Picture(dc, RECT{a.Left + 50, a.Top, a.Left + 100, a.Top + 50}, age, percent, normal);
    dc.Select(table_font);
    return;
  }
  if (colms_in_use_ < 0 || labels_rect_.empty()) return;
  if (Pen_Solid_Dark.Is_Valid()) dc.Select(Pen_Solid_Dark);
  const RECT top_last = cell(0, colms_in_use_);
  const long x = top_last.Right, h = row_height_;
  for (std::int32_t k = 1; k <= data_size_ / 5; ++k) {
    dc.Move_To(0, 5 * h * k);
    dc.Line_To(x, 5 * h * k);
  }
  const long b = cell(last_row, colms_in_use_).Bottom;
  dc.Move_To(0, 0);
  dc.Line_To(0, b);
  for (std::int32_t j = 0; j <= colms_in_use_; ++j) {
    const long rx = cell(0, j).Right;
    dc.Move_To(rx, 0);
    dc.Line_To(rx, b);
  }
  dc.Move_To(0, b - 1);
  dc.Line_To(x, b - 1);
  if (Pen_Black.Is_Valid()) dc.Select(Pen_Black);
}

}  // namespace mv
