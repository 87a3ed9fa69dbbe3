#include "app/shell/cell_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/editor/editor.h"
#include "app/shell/main_input.h"
#include "app/shell/shell.h"
#include "app/tables/subclass.h"
#include "app/tables/table_layout.h"
#include "app/settings/user_data.h"
#include "core/formatting.h"
#include "platform/conventions.h"

namespace mv {

namespace {

// Voyage-plan data columns without a cell on row 0.
bool No_Row0_Cell(std::int32_t d) { return d == 8 || d == 10 || (d >= 13 && d <= 15); }

std::int32_t Row_Height() { return Main_Layout_Value > 0 ? Main_Layout_Value : 25; }

RECT To_Window(const RECT& r) {
  return Moved_Rect(r, 25 - Main_First_Colm, Main_Data_Hot_Rect.Top - Main_Top_Row * Row_Height());
}

bool Plan() { return Current_Kind == "NavPlan"; }

std::int32_t Last_Row() { return static_cast<std::int32_t>(Cell_Data.size()) - 1; }

bool In_Data(std::int32_t r, std::int32_t c) {
  return r >= 0 && r < static_cast<std::int32_t>(Cell_Data.size()) && c >= 0 &&
         c < static_cast<std::int32_t>(Cell_Data[r].size());
}

std::int32_t Data_Colm(const std::vector<std::int32_t>& ptr, std::int32_t c) {
  return c >= 0 && c < static_cast<std::int32_t>(ptr.size()) ? ptr[c] : -1;
}

// The top of the row a cell of the plan is drawn in: each row of the plan
// is a row's height, a waypoint's values drawn in its upper half and the
// leg's that starts there in its lower half, and a click anywhere in that
// height of a column is on that row.
std::int32_t Row_Top(std::int32_t r, std::int32_t c) {
  const std::int32_t top = Cell_Data[r][c].Top;
  return top - top % Row_Height();
}

// The column's cells are drawn in the lower half of their rows (a leg's).
bool Drawn_Low(std::int32_t c) {
  const std::int32_t r = 0;
  return In_Data(r, c) && Cell_Data[r][c].Top > Row_Top(r, c);
}

// The remarks line under the description: from the description column
// across the latitude and longitude columns next to it, half a row down.
RECT Remarks_Rect(std::int32_t r, const std::vector<std::int32_t>& ptr) {
  std::int32_t d2 = -1;
  for (std::size_t c = 0; c < ptr.size(); ++c)
    if (ptr[c] == 2) d2 = static_cast<std::int32_t>(c);
  if (!In_Data(r, d2)) return RECT{};
  RECT x = Cell_Data[r][d2];
  for (std::int32_t k = 1; k <= 2; ++k) {
    const std::int32_t d = Data_Colm(ptr, d2 + k);
    if ((d == 3 || d == 4) && In_Data(r, d2 + k))
      x.Right = Cell_Data[r][d2 + k].Right;
    else
      break;
  }
  return Moved_Rect(x, 0, Row_Height() / 2);
}

void Refresh_Cells(Table_Content* t) {
  if (t) Cell_Data = t->MyLabelsRect();
}

// The plan grown to reach row `upper` (a click below it, Down on its last
// row), its rows, cells and vertical scroll range with it: the view turns,
// and Page Down and Ctrl+End go, as far as its new last row.
void Grow_Plan_To(Table_Content* t, std::int32_t upper) {
  t->Grow_Plan(upper);
  t->Columns_Set_Working_Arrays();
  if (cMainForm* e = Current_Engine()) e->Resize_Vertically();
  Refresh_Cells(t);
}

bool Clox_Editable() { return Current_Kind == "Clox" && Cell_Data_Colm == 11 && User_Settings.DRMode == 2; }

// The focus frame's pixels under an editable focus, put back on erase.
struct Saved_Strip {
  Bitmap Pixels;
  RECT Where{};
};
Saved_Strip Saved_Focus;
// The data bitmap's drawing the focus was drawn on (a bitmap drawn since
// holds no focus to take away), and the table's y at that bitmap's top
// (the focus rectangle is kept in the bitmap's coordinates).
std::uint32_t Focus_Generation = 0;
std::int32_t Focus_Origin_Y = 0;

}  // namespace

// ---------------------------------------------------------------- hit test

void Cell_Hit_Test(double X, double Y) {
  Cell_Row = Cell_Screen_Row = Cell_Colm = Cell_Data_Colm = -1;
  Cell_Editable = false;
  Cell_Sub_Row = false;
  Cell_Rect = RECT{};
  Table_Content* t = Current_Table();
  if (!t) return;
  const std::int32_t rh = Row_Height();
  const long x = std::lround(X - 25 + Main_First_Colm);
  const long y = std::lround(Y - Main_Data_Hot_Rect.Top + Main_Top_Row * rh);
  Refresh_Cells(t);
  if (Cell_Data.empty() || Cell_Data[0].empty()) return;
  const std::int32_t last_c = std::min<std::int32_t>(t->ColmsInUse(),
                                                     static_cast<std::int32_t>(Cell_Data[0].size()) - 1);
  if (x > Cell_Data[0][last_c].Right) return;
  std::int32_t c = 0;
  while (c < last_c && Cell_Data[0][c].Right < x) ++c;
  std::int32_t r = 0;
  const std::int32_t last_r = Last_Row();
  if (Plan()) {
    // The row whose height in this column holds the point, wherever in it
    // the column draws its cells.
    const std::int32_t bottom = In_Data(last_r, c) ? Row_Top(last_r, c) + rh : 0;
    if (y >= bottom) {
      const std::int32_t upper = last_r + static_cast<std::int32_t>((y - bottom) / rh) + 1;
      Grow_Plan_To(t, upper);
      r = std::min(upper, Last_Row());
    } else {
      while (r < last_r && !(In_Data(r, c) && Row_Top(r, c) + rh > y)) ++r;
    }
  } else {
    const std::int32_t bottom = In_Data(last_r, c) ? Cell_Data[last_r][c].Bottom : 0;
    if (y > bottom) return;  // below the last row: no cell, as right of the table
    while (r < last_r && !(In_Data(r, c) && Cell_Data[r][c].Bottom >= y)) ++r;
  }
  if (!In_Data(r, c)) return;
  const std::vector<std::int32_t> ptr = t->MyColmPtr();
  Cell_Rect = Cell_Data[r][c];
  Cell_Colm = c;
  Cell_Data_Colm = Data_Colm(ptr, c);
  if (Plan()) {
    Cell_Row = r;
    Cell_Screen_Row = r - Main_Top_Row;
    if (t->UseRemarks()) {
      std::int32_t d2 = -1;
      for (std::size_t k = 0; k < ptr.size(); ++k)
        if (ptr[k] == 2) d2 = static_cast<std::int32_t>(k);
      if (d2 >= 0 && c >= d2 && c <= d2 + 2 && y > Cell_Data[r][c].Bottom) {
        Cell_Sub_Row = true;
        Cell_Rect = Remarks_Rect(r, ptr);
      }
    }
    // A column the departure's row has no value in (its arrival, a total)
    // is still the cell clicked: its focus shows it takes nothing typed,
    // and the arrows go on from it.
    Cell_Editable = t->Cell_Test_Editable();
    Cell_Calc_HScroll();
    Cell_Rect = To_Window(Cell_Rect);
    return;
  }
  Cell_Row = r;
  Cell_Screen_Row = r - Main_Top_Row;
  Cell_Calc_HScroll();
  Cell_Rect = To_Window(Cell_Rect);
  Cell_Editable = Clox_Editable();
}

// ---------------------------------------------------------------- keys

void Cell_KeyDown(int& key) {
  if (key == 13 || key == 32 || (key >= 48 && key <= 148)) return;
  if (Is_True(Edit_Active)) Edit_End();
  Table_Content* t = Current_Table();
  if (!t) return;
  Refresh_Cells(t);
  const std::vector<std::int32_t> ptr = t->MyColmPtr();
  const std::int32_t bottom_labels = t->Bottomlabels();
  const std::int32_t last_c = t->ColmsInUse();
  if (Cell_Colm > last_c) Cell_Colm = last_c;
  const bool plan = Plan();
  const bool remarks = plan && t->UseRemarks();
  const int code = key;
  bool handled = false;

  if (Cell_Sub_Row) {
    Cell_Sub_Row = false;
    handled = true;
    auto go_description = [&](std::int32_t row) {
      for (std::size_t c = 0; c < ptr.size(); ++c)
        if (ptr[c] == 2) Cell_Colm = static_cast<std::int32_t>(c);
      Cell_Data_Colm = 2;
      Cell_Screen_Row += row - Cell_Row;
      Cell_Row = row;
    };
    if (code == 38) {
      go_description(Cell_Row);
    } else if (code == 40) {
      if (Cell_Row < Last_Row()) {
        go_description(Cell_Row + 1);
        if (Cell_Screen_Row >= bottom_labels - 1) Cell_Scroll_Down();
      } else {
        Cell_Sub_Row = true;
      }
    } else if (code == 39) {
      for (std::int32_t c = 0; c <= last_c; ++c)
        if (Data_Colm(ptr, c) >= 5) {
          Cell_Colm = c;
          break;
        }
      Cell_Calc_HScroll();
    } else {
      Cell_Sub_Row = code == -38;
    }
  }

  if (!handled) switch (code) {
    case 38:  // Up
      if (Cell_Screen_Row != 0) {
        --Cell_Row;
        --Cell_Screen_Row;
        if (remarks && Data_Colm(ptr, Cell_Colm) == 2) Cell_Sub_Row = true;
      } else if (Cell_Row <= 0) {
        Cell_Begin_Date_Edit();
        return;
      } else if (plan && Cell_Row == 1 && No_Row0_Cell(Data_Colm(ptr, Cell_Colm))) {
        Cell_Scroll_Up();
      } else {
        --Cell_Row;
        --Cell_Screen_Row;
        if (remarks && Data_Colm(ptr, Cell_Colm) == 2) Cell_Sub_Row = true;
        Cell_Scroll_Up();
      }
      break;
    case 40: {  // Down
      bool moved = false;
      if (plan) {
        if (Cell_Row >= Last_Row()) Grow_Plan_To(t, Cell_Row + 1);
        if (remarks && Data_Colm(ptr, Cell_Colm) == 2) {
          Cell_Sub_Row = true;
        } else if (Cell_Row < Last_Row()) {
          ++Cell_Row;
          ++Cell_Screen_Row;
          moved = true;
        }
      } else if (Cell_Row < Last_Row()) {
        ++Cell_Row;
        ++Cell_Screen_Row;
        moved = true;
      }
      if (moved && Cell_Screen_Row >= bottom_labels - 1) Cell_Scroll_Down();
      break;
    }
    case 39:  // Right
      if (Cell_Colm < last_c) {
        std::int32_t c = Cell_Colm + 1;
        if (plan && Cell_Row == 0) {
          while (c <= last_c && No_Row0_Cell(Data_Colm(ptr, c))) ++c;
          if (c > last_c) c = Cell_Colm;
        }
        Cell_Colm = c;
        Cell_Calc_HScroll();
      }
      break;
    case 37:  // Left
      if (Cell_Colm >= 1) {
        const bool from_leg = Drawn_Low(Cell_Colm);
        std::int32_t c = Cell_Colm - 1;
        if (plan && Cell_Row == 0) {
          while (c >= 0 && No_Row0_Cell(Data_Colm(ptr, c))) --c;
          if (c < 0) c = Cell_Colm;
        }
        Cell_Colm = c;
        const std::int32_t to = Data_Colm(ptr, c);
        if (remarks && from_leg && (to == 2 || to == 3 || to == 4)) Cell_Sub_Row = true;
        Cell_HScroll_To();
      }
      break;
    case -38:
      Cell_Sub_Row = true;
      break;
    default:
      break;
  }

  Cell_Data_Colm = Data_Colm(ptr, Cell_Colm);
  // Only a move up past the first row hands the focus to the date field.
  // With no current cell (a click beside or below the table) a refresh
  // leaves the table without one: the screen shown again, a scroll or a
  // closed dialog opens no edit of the date nobody asked for.
  if (Cell_Row < 0 && code == 38) {
    Cell_Begin_Date_Edit();
    return;
  }
  if (In_Data(Cell_Row, Cell_Colm) && Cell_Screen_Row >= 0)
    Cell_Rect = Cell_Sub_Row ? Remarks_Rect(Cell_Row, ptr) : Cell_Data[Cell_Row][Cell_Colm];
  else
    Cell_Rect = RECT{};
  Cell_Editable = false;
  if (plan) {
    if (code == 38 && Cell_Row == 0 && No_Row0_Cell(Cell_Data_Colm)) {
      Cell_Begin_Date_Edit();
      return;
    }
    if (Cell_Row >= 0) Cell_Editable = t->Cell_Test_Editable();
  }
  if (Cell_Row >= 0 && Clox_Editable()) Cell_Editable = true;
  if (!Is_Rect_Empty(Cell_Rect)) Cell_Rect = To_Window(Cell_Rect);
  Cell_Draw_Focus(true, false);
}

// ---------------------------------------------------------------- scrolling

void Cell_Scroll_Down() {
  if (Main_Table) Main_Table->SysMsg_VChange(Main_Top_Row + 1);
}

void Cell_Scroll_Up() {
  if (Main_Table && Main_Top_Row > 0) Main_Table->SysMsg_VChange(Main_Top_Row - 1);
}

bool Cell_Calc_HScroll() {
  if (Cell_Colm < 0) return false;
  cMainForm* e = Current_Engine();
  if (!e) return false;
  const std::vector<RECT> hr = e->MyHeadingRect();
  const std::int32_t n = static_cast<std::int32_t>(hr.size());
  if (Cell_Colm >= n) return false;
  if (Main_HScroll.Colm == 0 && Main_First_Colm >= 1) {
    std::int32_t k = 0;
    while (k < n - 1 && hr[k].Left < Main_First_Colm) ++k;
    Main_HScroll.Colm = k;
  }
  const std::int32_t first = std::clamp(Main_HScroll.Colm, 0, n - 1);
  // The column fits when it ends inside the table's part of the window.
  const std::int32_t room = Screen_Work_Width - 30;
  if (hr[Cell_Colm].Right - hr[first].Left <= room) return false;
  std::int32_t f = first;
  while (f < Cell_Colm && hr[Cell_Colm].Right - hr[f].Left > room) ++f;
  if (f == first) return false;
  if (Main_Table) Main_Table->HScroll_Auto(f - first);
  return true;
}

bool Cell_HScroll_To() {
  if (Cell_Colm < 0 || Cell_Colm >= static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()))
    return false;
  if (Main_Heading_Hot_Rects[Cell_Colm].Left >= 25) return false;
  if (Main_Table) Main_Table->HScroll_Auto(Cell_Colm - Main_HScroll.Colm);
  return true;
}

// ---------------------------------------------------------------- date field

void Cell_Begin_Date_Edit() {
  Table_Content* t = Current_Table();
  if (!t) return;
  long x = 0;
  if (Cell_Colm >= 0 && Cell_Colm < static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()))
    x = (Main_Heading_Hot_Rects[Cell_Colm].Left + Main_Heading_Hot_Rects[Cell_Colm].Right) / 2;
  struct Part {
    int spot, side;
    const char* word;
  };
  std::vector<Part> parts;
  if (Plan()) {
    parts = {{0, 0, "Day"},   {1, 0, "Month"}, {2, 0, "Year"},  {4, 0, "Hour"},
             {5, 0, "Minute"}, {14, 0, "Speed"}, {8, 1, "Day"},  {9, 1, "Month"},
             {10, 1, "Year"},  {11, 1, "Hour"},  {12, 1, "Minute"}};
  } else {
    // The parts the screen's date field shows, by their hot spots.
    for (const Part& p : {Part{0, 0, "Day"}, Part{1, 0, "Month"}, Part{2, 0, "Year"}, Part{4, 0, "Hour"},
                          Part{5, 0, "Minute"}, Part{6, 0, "Second"}}) {
      const std::size_t s = static_cast<std::size_t>(p.spot);
      if (s < Main_HotSpot_Rects.size() && Main_HotSpot_Rects[s].Right > Main_HotSpot_Rects[s].Left)
        parts.push_back(p);
    }
    if (parts.empty()) return;
  }
  auto right = [&](std::size_t i) {
    const int s = parts[i].spot;
    return s < static_cast<int>(Main_HotSpot_Rects.size()) ? Main_HotSpot_Rects[s].Right : 0;
  };
  auto boundary = [&](std::size_t i) { return (right(i) + right(i + 1)) / 2; };
  if (Plan() && t->MyDateIsDisabled()) x = std::max<long>(x, boundary(5));
  std::size_t i = 0;
  while (i + 1 < parts.size() && x >= boundary(i)) ++i;
  const Part& p = parts[i];
  if (std::string(p.word) == "Speed" || (p.side == 1 && t->Plan_Has_No_Arrival()))
    t->Edit_Speed();
  else
    t->Begin_Editing(p.side, p.word);
  Cell_Draw_Focus(false, false);
  Cell_Colm = Cell_Data_Colm = -1;
}

void Cell_From_Caret() {
  Table_Content* t = Current_Table();
  if (!t) return;
  const RECT er = Edit_Rect;
  const long x = (er.Left + er.Right) / 2;
  const std::int32_t last = std::min<std::int32_t>(
      t->ColmsInUse(), static_cast<std::int32_t>(Main_Heading_Hot_Rects.size()) - 1);
  // The column under the middle of the date part; right of the last
  // column's left edge that is the last column.
  std::int32_t c = last;
  for (std::int32_t k = 0; k <= last; ++k)
    if (Main_Heading_Hot_Rects[k].Left >= x) {
      c = std::max(0, k - 1);
      break;
    }
  const std::vector<std::int32_t> ptr = t->MyColmPtr();
  Cell_Colm = std::max(0, c);
  Cell_Data_Colm = Data_Colm(ptr, Cell_Colm);
  Cell_Screen_Row = Plan() && Main_Top_Row == 0 && No_Row0_Cell(Cell_Data_Colm) ? 1 : 0;
  Cell_Row = Main_Top_Row + Cell_Screen_Row;
  int key = 0;
  Cell_KeyDown(key);
}

// ---------------------------------------------------------------- focus

void Cell_Draw_Focus(bool draw, bool erase_only) {
  cMainForm* engine = Current_Engine();
  Bitmap data = engine ? engine->Data_Bitmap() : Bitmap();
  Table_Window* win = Main_Table ? Main_Table->Window : Main_Table_Window;
  if (!Is_Rect_Empty(Cell_Focus.FocusRect) && Cell_Focus_Shown) {
    if (data.Is_Valid() && engine->Data_Generation() == Focus_Generation) {
      Mem_DC.Select(data);
      const RECT f = Cell_Focus.FocusRect;
      if (Cell_Focus.Style == 0) {
        Mem_DC.Draw_Focus_Rect(f);
        Mem_DC.Draw_Focus_Rect(Grown_Rect(f, -1, -1));
      } else if (Saved_Focus.Pixels.Is_Valid()) {
        Dc src = Dc::On_Bitmap(Saved_Focus.Pixels);
        const RECT& w = Saved_Focus.Where;
        Mem_DC.Bit_Blt(w.Left, w.Top, w.Right - w.Left, w.Bottom - w.Top, src, 0, 0, SRCCOPY);
      }
      Mem_DC.Select(Mem_DC_Org_Bitmap);
    }
    if (win) {
      win->Invalidate(Grown_Rect(Cell_Focus.ClipRect, 2, 2));
      win->Invalidate(Grown_Rect(To_Window(Moved_Rect(Cell_Focus.FocusRect, 0, Focus_Origin_Y)), 2, 2));
    }
    Cell_Focus.FocusRect = RECT{};
    Saved_Focus = Saved_Strip{};
  }
  if (erase_only) return;
  Cell_Focus_Shown = false;
  if (!draw) return;
  if (Is_Rect_Empty(Cell_Rect) || Cell_Rect.Left < 0 || Cell_Rect.Top < Main_Headings_Hot_Rect.Bottom)
    return;
  if (Table_Content* t = Current_Table()) Refresh_Cells(t);
  Cell_Focus.Style = Cell_Editable ? 1 : 0;
  Cell_Focus.ClipRect = Cell_Rect;
  Cell_Focus.Flag = 0;
  // The cell in table coordinates.
  RECT f = Moved_Rect(Cell_Rect, Main_First_Colm - 25,
                       Main_Top_Row * Row_Height() - Main_Data_Hot_Rect.Top);
  if (!data.Is_Valid()) return;
  Focus_Origin_Y = engine->Layout().Data.Origin_Y;
  Focus_Generation = engine->Data_Generation();
  f = Moved_Rect(f, 0, -Focus_Origin_Y);
  Mem_DC.Select(data);
  Brush old_brush = Mem_DC.Select(Brush_Null);
  if (Cell_Editable) {
    RECT e = f;
    e.Top += 1;
    e.Right += 1;
    // Keep what the frame covers, to put it back when the focus leaves.
    RECT w = Grown_Rect(e, 2, 2);
    w.Left = std::max(0, w.Left);
    w.Top = std::max(0, w.Top);
    if (!Is_Rect_Empty(w)) {
      Saved_Focus.Pixels = Create_DIB_Section(w.Right - w.Left, w.Bottom - w.Top, VB_FALSE);
      Saved_Focus.Pixels.Set_Palette(data.Palette());
      Dc dst = Dc::On_Bitmap(Saved_Focus.Pixels);
      dst.Bit_Blt(0, 0, w.Right - w.Left, w.Bottom - w.Top, Mem_DC, w.Left, w.Top, SRCCOPY);
      Saved_Focus.Where = w;
    }
    Pen old_pen = Mem_DC.Select(Pen_Dash3_Dark);
    const int rop = Mem_DC.Set_ROP2(15 /* R2_MERGEPEN */);
    Mem_DC.Rectangle(e.Left, e.Top, e.Right, e.Bottom);
    Mem_DC.Set_ROP2(rop);
    Mem_DC.Select(old_pen);
    Cell_Focus.FocusRect = Grown_Rect(e, 1, 1);
  } else {
    RECT a = f;
    a.Right += 1;
    a.Bottom += 1;
    Mem_DC.Draw_Focus_Rect(a);
    Mem_DC.Draw_Focus_Rect(Grown_Rect(a, -1, -1));
    Cell_Focus.FocusRect = a;
  }
  Mem_DC.Select(old_brush);
  Mem_DC.Select(Mem_DC_Org_Bitmap);
  Cell_Focus_Shown = true;
  if (win) win->Invalidate(Grown_Rect(Cell_Rect, 1, 1));
}

// ---------------------------------------------------------------- zones, texts

float Snap_Zone(float zone) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, zone);
  const std::string text(buf, res.ptr);
  const auto dot = text.find('.');
  if (dot != std::string::npos && text.size() - dot - 1 == 2 &&
      text.find('e') == std::string::npos) {
    const float sign = zone < 0 ? -1.0f : 1.0f;
    switch (text.back()) {
      case '3': zone += sign * 0.00333333f; break;
      case '6': zone += sign * 0.00666666f; break;
      case '7': zone -= sign * 0.00333333f; break;
      default: break;
    }
  }
  return zone;
}

void Cell_Set_TimeZone(float& zone) {
  zone = Snap_Zone(zone);
  const std::int32_t minutes = To_Long(static_cast<double>(zone) * 60.0);
  if (Table_Content* t = Current_Table()) {
    if (Cell_Row >= 0) t->Apply_Zone_From(Cell_Row, minutes);
  }
  int key = 0;
  Cell_KeyDown(key);
  if (Main_Table && Main_Table->Window) Main_Table->Window->Update_Now();
}

void Format_Posn_Text(float lat, float longt, std::string& lat_text, std::string& long_text) {
  auto decimals = [](float a) {
    const double m = std::fabs(static_cast<double>(a)) * ArcMin_Per_Rad;
    return std::fabs(Round_Even(m, 1) - Round_Even(m, 2)) >= 0.005 ? 2 : 1;
  };
  lat_text = Format_Latitude(lat, decimals(lat), false);
  long_text = Format_Longitude(longt, decimals(longt), false);
}

void Install_Cell_Model() {
}

}  // namespace mv
