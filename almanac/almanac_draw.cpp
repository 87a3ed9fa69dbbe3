#include "almanac/almanac_draw.h"

#include <cstdlib>

#include "almanac/almanac_layout.h"
#include "app/drawing/drawing_objects.h"
#include "core/calendar.h"
#include "core/text_trim.h"
#include "platform/plain_numbers.h"

namespace mv {

namespace {

constexpr unsigned Text_Flags = DT_SINGLELINE | DT_NOPREFIX;

unsigned Align_Flag(int align) { return align == 0 ? DT_LEFT : align == 1 ? DT_CENTER : DT_RIGHT; }

// Rows of the hourly columns, the latitude tables and the daily blocks.
RECT Hour_Cell(std::int32_t left, int h, std::int32_t right) {
  const std::int32_t y = Almanac_Hour_Top(h);
  return RECT{left, y, right, y + 13};
}

template <class T>
const T* Row(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

std::array<std::string, 3> Almanac_Day_Numbers(int day, int month_length) {
  std::array<std::string, 3> out;
  for (int i = 0; i < 3; ++i) {
    out[static_cast<std::size_t>(i)] = std::to_string(day);
    day = day >= month_length ? 1 : day + 1;
  }
  return out;
}

std::string Almanac_Spaced_Name(const std::string& name, const std::string& gap) {
  std::string out;
  for (char ch : name) {
    out += ch;
    out += gap;
  }
  return out;
}

void Almanac_Draw_Upright(Dc& dc, const std::string& spaced, int x_centre, int y_top) {
  int y = y_top;
  const int blank = dc.Get_Text_Extent(" ").cx;
  for (char ch : spaced) {
    if (ch == ' ') {
      y += blank;
      continue;
    }
    const std::string letter(1, ch);
    const SIZE s = dc.Get_Text_Extent(letter);
    dc.Text_Out(x_centre - s.cx / 2, y, letter);
    // The next letter follows by the letter's own advance, as it would
    // along a baseline turned downwards.
    y += s.cx;
  }
}

std::string Almanac_Age_Text(const std::string& age) {
  if (age.empty()) return age;
  const double value = Number_Value(age);
  return value < 10.0 ? "  " + age : age;
}

std::string Almanac_Left_Chars(const std::string& text, std::size_t n) {
  std::size_t i = 0, count = 0;
  while (i < text.size() && count < n) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    ++count;
  }
  return text.substr(0, i < text.size() ? i : text.size());
}

Almanac_Page_Drawing::Almanac_Page_Drawing() { Almanac_Column_Positions(ColmX); }

void Almanac_Page_Drawing::Create_Page_Objects() {
  LeftBmp = Create_DIB_Section(Almanac_Left_Bmp_Width, Almanac_Bmp_Height, VB_FALSE);
  PageBmp = Create_DIB_Section(Almanac_Page_Bmp_Width, Almanac_Bmp_Height, VB_FALSE);
  ThickPen = Pen::Create(PS_SOLID, 2, RGB(0, 0, 0));
  LOGFONT vert = Font_Bold.Log_Font();
  vert.lfEscapement = 2700;
  VertFont = Font::Create(vert);
  LOGFONT small = Font_Current.Log_Font();
  small.lfHeight = -7;
  Set_Face_Name(small, "MS Serif");
  SmallFont = Font::Create(small);
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void Almanac_Page_Drawing::Delete_Page_Objects() {
  LeftBmp.Delete();
  PageBmp.Delete();
  ThickPen.Delete();
  VertFont.Delete();
  SmallFont.Delete();
}

void Almanac_Page_Drawing::Draw_Page_Line(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2) {
  My_Point = Mem_DC.Move_To(x1, y1);
  Mem_DC.Line_To(x2, y2);
}

void Almanac_Page_Drawing::Cell(const std::string& text, RECT r, unsigned align, bool fill) {
  if (fill) Mem_DC.Fill_Rect(r, Brush_White);
  if (!text.empty()) Mem_DC.Draw_Text(text, r, align | Text_Flags);
}

void Almanac_Page_Drawing::Draw_Almanac_Lines() {
  const std::vector<Almanac_Line> lines = Almanac_Grid_Lines();
  Mem_DC.Select(PageBmp);
  Mem_DC.Select(ThickPen);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (i == 7 || i == 41) Mem_DC.Select(Pen_Black);
    if (i == 37) {
      Mem_DC.Select(ThickPen);
      Mem_DC.Select(LeftBmp);
    }
    const Almanac_Line& l = lines[static_cast<std::size_t>(i)];
    if (l.X1 == 0 && l.X2 == 0 && l.Y1 == 0 && l.Y2 == 0) continue;
    Draw_Page_Line(l.X1, l.Y1, l.X2, l.Y2);
  }
  Mem_DC.Select(Pen_Black);
}

void Almanac_Page_Drawing::Prepare_LeftBmp() {
  Mem_DC.Select(LeftBmp);
  Mem_DC.Select(Font_Current);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Mem_DC.Set_Bk_Mode(TRANSPARENT);
  for (int k = 0; k < 72; ++k) {
    const int h = k % 24;
    const std::string text = (h < 10 ? "0" : "") + std::to_string(h);
    Mem_DC.Text_Out(24, Almanac_Hour_Top(k), text);
  }
  Mem_DC.Select(Font_Bold);
  Mem_DC.Draw_Text("GMT", RECT{8, 16, 45, 29}, DT_CENTER | Text_Flags);
  Mem_DC.Select(Mem_DC_Org_Bitmap);
  Mem_DC.Select(Font_Current);
}

void Almanac_Page_Drawing::Prepare_Text() {
  const std::vector<std::string> texts = Almanac_Heading_Texts();
  const std::vector<RECT> rects = Almanac_Heading_Rects();
  Mem_DC.Select(PageBmp);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Mem_DC.Set_Bk_Mode(TRANSPARENT);
  Mem_DC.Select(Font_Current);
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    if (Almanac_Heading_Is_Body(i)) Mem_DC.Select(Font_Bold);
    if (i == 1 || i == 3 || i == 6 || i == 9 || i == 12 || i == 15 || i == 21 || i == 24)
      Mem_DC.Select(Font_Current);
    Cell(texts[static_cast<std::size_t>(i)], rects[static_cast<std::size_t>(i)],
         Align_Flag(Almanac_Heading_Alignment(i)));
  }
  for (int p = 0; p < 4; ++p) {
    Mem_DC.Text_Out(130 + 120 * p, 1320, "v");
    Mem_DC.Text_Out(177 + 120 * p, 1320, "d");
  }
  Mem_DC.Text_Out(805, 1320, "SD");
  Mem_DC.Text_Out(865, 1320, "d");
  Mem_DC.Text_Out(925, 1320, "SD");
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void Almanac_Page_Drawing::Draw_Days(double jd, int day, int month_length) {
  int w = Weekday_Of_J2000(jd);
  std::array<std::string, 15> labels;
  for (int i = 0; i < 3; ++i) {
    labels[static_cast<std::size_t>(i)] = Almanac_Spaced_Name(Day_Name(w, false), " ");
    w = w == 7 ? 1 : w + 1;
  }
  const std::array<std::string, 3> days = Almanac_Day_Numbers(day, month_length);
  for (int i = 3; i < 15; ++i) labels[static_cast<std::size_t>(i)] = days[static_cast<std::size_t>(i % 3)];

  const std::vector<RECT> rects = Almanac_Day_Rects();
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Mem_DC.Set_Bk_Mode(TRANSPARENT);
  Mem_DC.Select(Font_Bold);
  Mem_DC.Select(LeftBmp);
  unsigned align = DT_RIGHT;
  for (int i = 0; i < 15; ++i) {
    const RECT& r = rects[static_cast<std::size_t>(i)];
    if (i == 6) {
      Mem_DC.Select(Font_Current);
      Mem_DC.Select(PageBmp);
      align = DT_CENTER;
    }
    if (i == 12) align = DT_RIGHT;
    Mem_DC.Fill_Rect(r, Brush_White);
    if (i < 3) {
      // The weekday names stand upright, letter under letter, in the
      // middle of their band.
      const std::string& name = labels[static_cast<std::size_t>(i)];
      int length = 0;
      const int blank = Mem_DC.Get_Text_Extent(" ").cx;
      for (char ch : name) length += ch == ' ' ? blank : Mem_DC.Get_Text_Extent(std::string(1, ch)).cx;
      const int top = r.Top + ((r.Bottom - r.Top) - length) / 2;
      Almanac_Draw_Upright(Mem_DC, name, (r.Left + r.Right) / 2, top);
    } else {
      Cell(labels[static_cast<std::size_t>(i)], r, align);
    }
  }
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void Almanac_Page_Drawing::Clear_Entries() {
  Mem_DC.Fill_Rect(RECT{54, 64, c(5) - 2, 1310}, Brush_White);
  Mem_DC.Fill_Rect(RECT{c(7) + 2, 64, c(12) - 2, 1310}, Brush_White);
  Mem_DC.Fill_Rect(RECT{c(5) + 2, 64, c(7) - 2, 1254}, Brush_White);
  Mem_DC.Fill_Rect(RECT{c(5) + 2, 1273, c(7) - 2, 1342}, Brush_White);
  Mem_DC.Select(Pen_Black);
  for (std::int32_t y : {472, 888}) {
    Draw_Page_Line(54, y, c(5), y);
    Draw_Page_Line(c(7), y, c(12), y);
  }
  for (int k : {1, 2, 3, 4, 8}) Draw_Page_Line(c(k), 64, c(k), 1310);
  const RECT bands[3] = {{c(13) + 5, 45, c(19) - 3, 615},
                         {c(13) + 5, 660, c(19) - 3, 1230},
                         {c(13) + 5, 1296, c(19) - 3, 1342}};
  for (const RECT& b : bands) {
    Mem_DC.Fill_Rect(b, Brush_White);
    for (int k = 14; k <= 18; ++k) Draw_Page_Line(c(k), b.Top, c(k), b.Bottom);
  }
}

void Almanac_Page_Drawing::Draw_Data(const cAlmanac& page) {
  const std::vector<std::string> aries = page.MyAriesCol();
  const std::vector<Main_Almanac_Columns> sun = page.MySunCol();
  const std::array<std::vector<Main_Almanac_Columns>, 4> planets = {
      page.MyVenusCol(), page.MyMarsCol(), page.MyJupiterCol(), page.MySaturnCol()};
  const std::vector<Moon_Almanac_Columns> moon = page.MyMoonCol();
  const std::vector<Stars_Almanac_Columns> stars = page.MyStarCol();
  const std::vector<Twilight_Columns> am = page.MyAmTwilights();
  const std::vector<Twilight_Columns> pm = page.MyPmTwilights();
  const std::array<Twilight_Additional_Data, 3> daily = page.MyDailyMPdata();
  const Other_Almanac_Data other = page.MyOtherData();

  Mem_DC.Select(PageBmp);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Mem_DC.Set_Bk_Mode(TRANSPARENT);
  Clear_Entries();

  // 1. Magnitudes beside the planet names.
  Mem_DC.Select(Font_Standard);
  const Planet_OtherData* mags[4] = {&other.Venus, &other.Mars, &other.Jupiter, &other.Saturn};
  for (int p = 0; p < 4; ++p) Cell(mags[p]->Mag, RECT{180 + 120 * p, 16, 225 + 120 * p, 29}, DT_RIGHT, true);
  Mem_DC.Select(Font_Current);

  // 2. Aries.
  for (int h = 0; h < 72; ++h)
    if (const std::string* a = Row(aries, h)) Cell(*a, Hour_Cell(c(0) + 5, h, c(1) - 5), DT_RIGHT);

  // 3. Planets.
  for (int p = 0; p < 4; ++p) {
    const std::int32_t l = c(1 + p), n = c(2 + p);
    for (int h = 0; h < 72; ++h) {
      const Main_Almanac_Columns* row = Row(planets[static_cast<std::size_t>(p)], h);
      if (!row) continue;
      Cell(row->sGHA, Hour_Cell(l + 5, h, l + 55), DT_RIGHT);
      Cell(row->sDec, Hour_Cell(l + 60, h, n - 5 - row->Gap), DT_RIGHT);
    }
  }

  // 4. Sun.
  for (int h = 0; h < 72; ++h) {
    const Main_Almanac_Columns* row = Row(sun, h);
    if (!row) continue;
    Cell(row->sGHA, Hour_Cell(c(7) + 5, h, c(7) + 55), DT_RIGHT);
    Cell(row->sDec, Hour_Cell(c(7) + 60, h, c(8) - 5 - row->Gap), DT_RIGHT);
  }
  Cell(other.SunSD, RECT{825, 1320, 850, 1333}, DT_RIGHT, true);
  Cell(other.Sund, RECT{875, 1320, 899, 1333}, DT_RIGHT, true);

  // 5 to 7. Moon.
  for (int h = 0; h < 72; ++h) {
    const Moon_Almanac_Columns* row = Row(moon, h);
    if (!row) continue;
    Cell(row->sGHA, Hour_Cell(c(8) + 5, h, c(8) + 55), DT_RIGHT);
    Cell(row->vCorr, Hour_Cell(975, h, 1010), DT_RIGHT);
    Cell(row->sDec, Hour_Cell(c(9) + 50, h, c(10) - 5 - row->Gap), DT_RIGHT);
    Cell(row->dCorr, Hour_Cell(c(10), h, c(10) + 35), DT_RIGHT);
    Cell(row->HP, Hour_Cell(c(11), h, c(12) - 5), DT_RIGHT);
  }
  Cell(other.MoonSD[0], RECT{975, 1320, 1010, 1333}, DT_RIGHT, true);
  Cell(other.MoonSD[1], RECT{1025, 1320, 1069, 1333}, DT_RIGHT, true);
  Cell(other.MoonSD[2], RECT{1075, 1320, 1120, 1333}, DT_RIGHT, true);

  // 8. Twilight tables.
  for (int i = 0; i < 32; ++i) {
    const Twilight_Columns* a = Row(am, i);
    const Twilight_Columns* b = Row(pm, i);
    const std::int32_t ya = Almanac_Morning_Row_Top(i), yb = Almanac_Evening_Row_Top(i);
    for (int k = 0; k < 3; ++k) {
      const std::int32_t l = c(13 + k) + 5, r = c(14 + k) - 3;
      if (a) {
        const std::string& t = k == 0 ? a->sNaut : k == 1 ? a->sCivil : a->sRise;
        Cell(Almanac_Left_Chars(t, 5), RECT{l, ya, r, ya + 17}, DT_CENTER);
      }
      if (b) {
        const std::string& t = k == 0 ? b->sRise : k == 1 ? b->sCivil : b->sNaut;
        Cell(Almanac_Left_Chars(t, 5), RECT{l, yb, r, yb + 17}, DT_CENTER);
      }
    }
  }

  // 9. The Sun's daily block.
  for (int k = 0; k < 3; ++k) {
    const std::int32_t l = c(13 + k) + 5, r = c(14 + k) - 3;
    for (int j = 0; j < 3; ++j) {
      const Twilight_Additional_Data& d = daily[static_cast<std::size_t>(j)];
      const std::string& t = k == 0 ? d.sEqTime00 : k == 1 ? d.sEqTime12 : d.sSunMP;
      const std::int32_t y = 1294 + 16 * j;
      Cell(t, RECT{l, y, r, y + 16}, DT_CENTER);
    }
  }

  // 10. Moonrise and moonset; a cell with two events of one day shows both
  // in the small font.
  auto moon_cell = [&](const std::string& t, std::int32_t l, std::int32_t y, std::int32_t r) {
    if (t.size() < 6) {
      Cell(Almanac_Left_Chars(t, 5), RECT{l, y, r, y + 17}, DT_CENTER);
      return;
    }
    Mem_DC.Select(SmallFont);
    Cell(t.substr(0, 5), RECT{l, y - 3, r, y + 14}, DT_CENTER);
    const std::string rest = Trim(std::string_view(t).substr(5));
    Cell(Almanac_Left_Chars(rest, 5), RECT{l, y + 4, r, y + 21}, DT_CENTER);
    Mem_DC.Select(Font_Current);
  };
  for (int k = 0; k < 3; ++k) {
    const std::int32_t l = c(16 + k) + 5, r = c(17 + k) - 3;
    for (int i = 0; i < 32; ++i) {
      if (const Twilight_Columns* a = Row(am, i))
        moon_cell(k == 0 ? a->sMoon1 : k == 1 ? a->sMoon2 : a->sMoon3, l, Almanac_Morning_Row_Top(i), r);
      if (const Twilight_Columns* b = Row(pm, i))
        moon_cell(k == 0 ? b->sMoon1 : k == 1 ? b->sMoon2 : b->sMoon3, l, Almanac_Evening_Row_Top(i), r);
    }
  }

  // 11. The star list, then the planets' SHA and meridian passage.
  for (int s = 0; s < static_cast<int>(stars.size()) && s < 62; ++s) {
    const Stars_Almanac_Columns& st = stars[static_cast<std::size_t>(s)];
    const std::int32_t y = Almanac_Star_Row_Top(s);
    const std::int32_t shift = s >= cAlmanac::First_Planet_Row ? 16 : 0;
    Cell(st.Name, RECT{c(5) + 5, y, c(6), 470 + y - 64}, DT_LEFT);
    Cell(st.SHA, RECT{c(6), y, c(6) + 55, 470 + y - 64}, DT_RIGHT);
    Cell(st.Dec, RECT{c(6) + 65 - shift, y, c(7) - 3 - shift - st.Gap, 470 + y - 64}, DT_RIGHT);
  }

  // 12. The Moon's daily block; age and phase share one cell.
  for (int j = 0; j < 3; ++j) {
    const Twilight_Additional_Data& d = daily[static_cast<std::size_t>(j)];
    const std::int32_t y = 1294 + 16 * j;
    Cell(d.sMoonUMP, RECT{c(16) + 5, y, c(17) - 3, y + 16}, DT_CENTER);
    Cell(d.sMoonLMP, RECT{c(17) + 5, y, c(18) - 3, y + 16}, DT_CENTER);
    Cell(Almanac_Age_Text(d.sAge), RECT{c(18) + 5, y, c(19) - 3, y + 16}, DT_LEFT);
    Cell(d.sPhase, RECT{c(18) + 5, y, c(19) - 3, y + 16}, DT_RIGHT);
  }

  // 13. Aries' meridian passage.
  Cell(other.AriesMP.empty() ? std::string() : "M.P. " + other.AriesMP, RECT{c(0), 1320, c(0) + 60, 1333},
       DT_CENTER, true);

  // 14. The planets' v and d.
  for (int p = 0; p < 4; ++p) {
    Cell(mags[p]->vCorr, RECT{140 + 120 * p, 1320, 165 + 120 * p, 1333}, DT_RIGHT, true);
    Cell(mags[p]->dCorr, RECT{188 + 120 * p, 1320, 213 + 120 * p, 1333}, DT_RIGHT, true);
  }

  // 15. The Moon's phase.
  if (!aries.empty())
    Draw_Moon_Phase(Mem_DC, RECT{c(18) + 10, 1237, c(19) - 10, 1267}, page.MyMoonAge(), page.MyMoonPhase());
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

}  // namespace mv
