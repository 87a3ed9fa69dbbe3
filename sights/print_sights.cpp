#include "sights/print_sights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_texts.h"
#include "core/calendar.h"
#include "core/observer_corrections.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "platform/environment.h"
#include "platform/number_format.h"
#include "screens/print_generic.h"
#include "sights/plotting_sheet.h"
#include "sights/reduce_sights.h"
#include "sights/sight_calc.h"
#include "sights/sight_fix.h"
#include "app/tables/current_screen.h"
#include "sights/sights_window.h"

namespace mv {

namespace {

std::int32_t Px(double v) { return To_Long(v); }

std::string Two(std::int32_t v) { return Format_Number(v, "00"); }

// The names of the table's rows 1 to 7 (row 0 numbers the sights).
const char* const Sight_Row_Names[] = {"Obs. Time", "Obs. Alt", "Obs. Az.", "Body", "Intercept", "Bearing",
                                       "Pos'n Line"};

// The difference of two longitudes reduced into (-pi, pi], so that a fix
// across the 180th meridian from its DR lies beside it.
double Longitude_Difference(double a, double b) {
  double d = a - b;
  while (d > Pi) d -= Two_Pi;
  while (d <= -Pi) d += Two_Pi;
  return d;
}

}  // namespace

cPrint_Sights::cPrint_Sights(cSights* window) : window_(window), set_(window ? window->Set : Program_Sights) {}

std::string cPrint_Sights::Lay_Out_Pages() {
  if (!pDC) return {};
  const std::string what = "the sights";
  Dc& dc = *pDC;
  last_sight_ = window_ ? window_->N : static_cast<std::int32_t>(set_.Sights.size()) - 1;
  PixelsPerMm = Pixels_Per_Mm();
  dc.Select(pStdFont);
  const SIZE z = dc.Get_Text_Extent("0");
  char_h_ = std::max<std::int32_t>(1, z.cy);
  char_w_ = std::max<std::int32_t>(1, z.cx);
  Lay_Out_Sights_Title();
  if (!Title_Fits(title_)) return Page_Too_Small_Text(what, "its title does not fit across the page");
  Lay_Out_Sights_Table();
  // Every page of the table holds the names of its rows beside a sight's
  // column, each text whole, and its eight rows under the title.
  for (const std::vector<std::int32_t>& page : pages_) {
    if (pages_.size() > 1 && (page.empty() || page.front() != 0))
      return Page_Too_Small_Text(what, "the names of its table's rows and a sight's column do not fit side by side");
    std::int32_t x = Column_Width / 4;
    for (std::size_t i = 0; i < page.size(); ++i) {
      const std::size_t j = static_cast<std::size_t>(page[i]);
      if (x + (i + 1 < page.size() ? pitch_[j] : reach_[j]) > pWidth)
        return Page_Too_Small_Text(what, "a column of its table does not fit across the page");
      x += pitch_[j];
    }
  }
  const std::int32_t table_bottom = Table_Row_Top(8);
  if (!On_Page(RECT{0, 0, pWidth, table_bottom}))
    return Page_Too_Small_Text(what, "its table does not fit under its title");
  // The plotting sheet below the table, or on a page of its own where the
  // table leaves it no room: its frame holds the DR's latitude at either
  // side and its longitude at top and bottom, each 3 mm in from the frame,
  // and the DR's mark between them (the labels as wide as they come, with
  // two decimals of the minute).
  const std::int32_t mm = PixelsPerMm;
  const DR_Label_Texts labels = DR_Labels(set_, 2);
  const SIZE lat = dc.Get_Text_Extent(labels.Lat), lon = dc.Get_Text_Extent(labels.Longt);
  auto holds = [&](const RECT& r) {
    const std::int32_t w = r.Right - r.Left - 2 * mm, h = r.Bottom - r.Top - 2 * mm;
    return w >= 2 * (3 * mm + lat.cx) + 6 * mm && w >= lon.cx + 2 * mm && h >= 2 * (3 * mm + lon.cy) + 6 * mm &&
           h >= lat.cy + 2 * mm;
  };
  plot_rect_ = RECT{0, table_bottom, pWidth, pHeight};
  plot_page_ = 0;
  if (!holds(plot_rect_)) {
    plot_rect_ = RECT{0, title_.Bottom() + char_h_, pWidth, pHeight};
    plot_page_ = static_cast<std::int32_t>(pages_.size());
    if (!holds(plot_rect_)) return Page_Too_Small_Text(what, "its plotting sheet does not fit on the page");
  }
  return {};
}

void cPrint_Sights::Print_Sights() {
  if (!pDC || !Have_Layout()) return;
  Dc& dc = *pDC;
  dc.Set_Text_Colour(RGB(0, 0, 0));
  dc.Set_Bk_Mode(TRANSPARENT);
  // A table too wide for the page continues on further pages, each led by
  // the row names; the plotting sheet prints below the first, or on a page
  // after the table's where there is no room for it there. Drawn on a
  // device context of its own (no document to add pages to), the first page.
  const std::size_t count = std::max(pages_.size(), static_cast<std::size_t>(plot_page_) + 1);
  for (std::size_t page = 0; page < count; ++page) {
    if (pDoc) pDoc->Start_Page();
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Select(pStdFont);
    title_.Draw(dc);
    if (page < pages_.size()) Print_Sights_Table(page);
    if (static_cast<std::int32_t>(page) == plot_page_) {
      Page_Plot_Rect = plot_rect_;
      Dimension_Sights_Page();
      // Nothing of the sheet reaches past its frame: lines, labels and marks
      // that run off it stop at its edge, as on the screen.
      const int saved = dc.Save();
      Print_Plot_Frame();
      Print_Position_Lines();
      Print_Fix_Marks();
      Print_Confidence_Ellipse();
      dc.Restore(saved);
    }
    if (!pDoc) break;
    pDoc->End_Page();
  }
}

void cPrint_Sights::Lay_Out_Sights_Title() {
  Dc& dc = *pDC;
  const std::string year = Format_Number(set_.DR.Year, "0000");
  const std::string lat = window_ ? window_->MyLatLong.LatString() : "";
  const std::string lon = window_ ? window_->MyLatLong.LongtString() : "";
  const bool no_dr = !Sight_DR_Known(set_.DR.UTJD);
  // The sights' dates are in the calendar in force: a Julian date says so
  // on the paper, which shows no calendar in force.
  const std::string calendar = Is_True(Julian_Calendar) ? " (Julian)" : "";
  title_ = Print_Title(
      dc,
      {{std::to_string(set_.DR.Day) + " " + Month_Name(set_.DR.Month, false) + " '" + year.substr(year.size() - 2) +
            calendar,
        DT_LEFT},
       {Two(set_.DR.Hour) + ":" + Two(set_.DR.Minute) + "   " + Format_Zone_Name(Program_Zone_At(set_.DR.UTJD)),
        DT_CENTER},
       {Type_Of_Fix + " =   " + (no_dr ? std::string(No_Position_Text) : lat + "    " + lon), DT_RIGHT}},
      rTitle_, pTitleFont, pStdFont);
}

void cPrint_Sights::Lay_Out_Sights_Table() {
  Dc& dc = *pDC;
  const std::int32_t col_w = pWidth / std::max<std::int32_t>(last_sight_ + 2, 8);
  Column_Width = col_w;
  columns_.clear();
  // The row names, then every sight with an altitude or an azimuth; a sight
  // with neither takes no column.
  Table_Column names;
  for (int r = 1; r <= 7; ++r) names.Rows[static_cast<std::size_t>(r)] = Sight_Row_Names[r - 1];
  names.Rows[2] = Program_Observer.Index_Error == 0 ? "Obs. Alt" : "Sex. Alt";
  columns_.push_back(names);
  // Each time in the zone in force at it, as the window shows it; one in
  // another zone than the title's names it.
  const std::int32_t title_zone = Program_Zone_At(set_.DR.UTJD);
  for (std::int32_t i = 0; i <= last_sight_ && static_cast<std::size_t>(i) < set_.Sights.size(); ++i) {
    const Sight_Data& s = set_.Sights[static_cast<std::size_t>(i)];
    if (!Is_True(s.AltSet) && !Is_True(s.AzSet)) continue;
    Table_Column c;
    c.Rows[0] = "     " + std::to_string(i + 1);
    std::string t;
    if (s.Day != set_.DR.Day || s.Month != set_.DR.Month || s.Year != set_.DR.Year)
      t = std::to_string(s.Day) + "/ ";
    t += Two(s.Hour) + ":" + Two(s.Minute) + ":" + Two(s.Second);
    if (const std::int32_t zone = Program_Zone_At(s.UTJD); zone != title_zone) t += " " + Format_Zone_Name(zone);
    c.Rows[1] = t;
    if (Is_True(s.AltSet)) c.Rows[2] = Format_Angle_DM(s.SextantAlt, 1, false);
    if (Is_True(s.AzSet)) c.Rows[3] = Format_Number(Round_Even(s.ObsAz, 1), "000°.0");
    if (const Sight_Candidate* chosen = Is_True(s.HasData) ? Chosen_Candidate(set_, i) : nullptr) {
      c.Desig = chosen->sDesig;
      c.Greek = Is_True(chosen->Bold);
      c.Rows[4] = chosen->Name;
      c.Rows[5] = chosen->sIntercept;
      c.Rows[6] = chosen->sCol4;
      c.Rows[7] = chosen->sCol5;
    }
    columns_.push_back(c);
  }
  // What each column's texts reach; a column starts a column's width after
  // the one before, or further when a text of that one (a time with its day
  // and zone, a long name) would reach it, so that no text runs into the
  // next. The last column of a page needs only its texts.
  std::vector<std::int32_t> pitch, reach;
  for (Table_Column& c : columns_) {
    std::int32_t r = 0;
    for (std::size_t row = 0; row < c.Rows.size(); ++row) {
      if (c.Rows[row].empty() && (row != 4 || c.Desig.empty())) continue;
      std::int32_t w = dc.Get_Text_Extent(c.Rows[row]).cx;
      if (row == 4 && !c.Desig.empty()) {
        dc.Select(c.Greek ? pGreekFont : pStdFont);
        c.Desig_Width = dc.Get_Text_Extent(c.Desig + " ").cx;
        dc.Select(pStdFont);
        w += c.Desig_Width;
      }
      r = std::max(r, w);
    }
    reach.push_back(r);
    pitch.push_back(std::max(col_w, r + char_w_));
  }
  pages_ = Column_Pages(pitch, reach, {0}, pWidth - col_w / 4);
  pitch_ = pitch;
  reach_ = reach;
}

std::int32_t cPrint_Sights::Table_Row_Top(int row) const {
  return title_.Bottom() + char_h_ + row * Px(1.5 * char_h_);
}

void cPrint_Sights::Print_Sights_Table(std::size_t page) {
  Dc& dc = *pDC;
  auto y_of = [&](int r) { return Table_Row_Top(r); };
  std::int32_t x = Column_Width / 4;
  for (std::int32_t j : pages_[page]) {
    const Table_Column& c = columns_[static_cast<std::size_t>(j)];
    for (std::size_t row = 0; row < c.Rows.size(); ++row) {
      if (row == 4 && !c.Desig.empty()) {
        dc.Select(c.Greek ? pGreekFont : pStdFont);
        dc.Text_Out(x, y_of(4), c.Desig);
        dc.Select(pStdFont);
        dc.Text_Out(x + c.Desig_Width, y_of(4), c.Rows[4]);
      } else if (!c.Rows[row].empty()) {
        dc.Text_Out(x, y_of(static_cast<int>(row)), c.Rows[row]);
      }
    }
    x += pitch_[static_cast<std::size_t>(j)];
  }
}

void cPrint_Sights::Dimension_Sights_Page() {
  const RECT s = window_ ? window_->Plot_Rect : RECT{0, 0, 1024, 600};
  const float scale = window_ ? window_->Sheet.Plot_Scale : Initial_Plot_Scale;
  const RECT& p = Page_Plot_Rect;
  // The screen sheet's ground across the printed sheet's limiting
  // dimension, whichever way the page lies.
  const float down = static_cast<float>(p.Bottom - p.Top) / static_cast<float>(std::max(1, s.Bottom - s.Top));
  const float across = static_cast<float>(p.Right - p.Left) / static_cast<float>(std::max(1, s.Right - s.Left));
  Print_Scale = scale * std::min(down, across);
}

void cPrint_Sights::Print_Plot_Frame() {
  Dc& dc = *pDC;
  const std::int32_t mm = PixelsPerMm;
  Inflate_Rect(Page_Plot_Rect, -mm, -mm);
  const RECT& pr = Page_Plot_Rect;
  const std::int32_t l = pr.Left, t = pr.Top, r = pr.Right, b = pr.Bottom;
  // The frame's own outline, up to half its pen's width outside, stays whole.
  const std::int32_t edge = std::max<std::int32_t>(1, mm / 8);
  dc.Intersect_Clip_Rect(RECT{l - edge, t - edge, r + edge, b + edge});
  thick_ = Pen::Create(PS_SOLID, mm / 4, RGB(0, 0, 0));
  const bool colour = !pDoc || pDoc->Printer().Color_Mode == DMCOLOR_COLOR;
  Pen green;
  if (colour) {
    dc.Set_Text_Colour(RGB(0, 255, 0));
    green = Pen::Create(PS_SOLID, (mm / 4) / 2, RGB(0, 255, 0));
    dc.Select(green);
  }
  dotted_ = Pen::Create(PS_DOT, 1, RGB(0, 0, 255));
  // Without a DR the sheet stands for no place: no parallel or meridian is
  // ticked and no DR marked, and the words say why.
  const bool no_dr = !Sight_DR_Known(set_.DR.UTJD);
  std::int32_t decimals = 1;
  if (!no_dr) decimals = Print_Plot_Graticule();
  dc.Select(Brush_Null);
  dc.Rectangle(l, t, r, b);
  dc.Select(thick_);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  const DR_Label_Texts labels = DR_Labels(set_, decimals);
  std::string s = labels.Longt;
  SIZE e = dc.Get_Text_Extent(s);
  const std::int32_t cx = (l + r) / 2;
  const std::int32_t x0 = Px(cx - e.cx / 2.0);
  dc.Draw_Text(s, RECT{x0, t + 3 * mm, x0 + e.cx, t + 3 * mm + e.cy}, DT_CENTER);
  dc.Draw_Text(s, RECT{x0, b - 3 * mm - e.cy, x0 + e.cx, b - 3 * mm}, DT_CENTER);
  if (no_dr) return;
  Draw_Line(dc, cx, t, cx, t + 2 * mm);
  Draw_Line(dc, cx, b, cx, b - 2 * mm);
  s = labels.Lat;
  e = dc.Get_Text_Extent(s);
  const std::int32_t cy = (t + b) / 2;
  const std::int32_t y0 = Px(cy - e.cy / 2.0);
  Draw_Line(dc, l, cy, l + 2 * mm, cy);
  dc.Draw_Text(s, RECT{l + 3 * mm, y0, l + 3 * mm + e.cx, y0 + e.cy}, DT_CENTER);
  Draw_Line(dc, r, cy, r - 2 * mm, cy);
  dc.Draw_Text(s, RECT{r - 3 * mm - e.cx, y0, r - 3 * mm, y0 + e.cy}, DT_CENTER);
  Draw_Line(dc, cx - 2 * mm, cy - 2 * mm, cx + 2 * mm, cy + 2 * mm);
  Draw_Line(dc, cx - 2 * mm, cy + 2 * mm, cx + 2 * mm, cy - 2 * mm);
}

std::int32_t cPrint_Sights::Print_Plot_Graticule() {
  Dc& dc = *pDC;
  const std::int32_t mm = PixelsPerMm;
  const RECT& pr = Page_Plot_Rect;
  const std::int32_t l = pr.Left, t = pr.Top, W = pr.Right - pr.Left, H = pr.Bottom - pr.Top;
  std::int32_t decimals = 1;
  const float step = Calc_Graticule_Scale(window_ ? window_->Sheet.Plot_Scale : Initial_Plot_Scale, decimals);
  const std::string label = step < 5 ? Format_Number(step, "#0'.0") : step < 60 ? Format_Number(step, "#0'") : "1°";
  const double ps = Print_Scale;
  const float top = static_cast<float>((set_.DR.Lat + (H / 2.0) / ArcSec_Per_Rad / ps) * ArcMin_Per_Rad);
  const double rr = top - std::floor(top / step) * step;
  const double rpx = rr * 60 * ps;
  std::int32_t y = Px(rpx);
  const double step_px = step * ps * 60;
  if (y < 3 * mm) y = Px(step_px + y);
  const Pen kept = dc.Select(Pen_Blue);
  dc.Set_Text_Colour(RGB(0, 0, 255));
  if (t + y + step_px < (t + pr.Bottom) / 2) {
    const std::int32_t xb = Px(l + 5.0 * mm / 2);
    const std::int32_t y2 = Px(t + y + step_px);
    Draw_Line(dc, xb, t + y, xb, y2);
    Draw_Line(dc, xb, t + y, Px(l + 3.0 * mm / 2), Px(t + y + 4.0 * mm / 2));
    Draw_Line(dc, xb, t + y, Px(l + 7.0 * mm / 2), Px(t + y + 4.0 * mm / 2));
    Draw_Line(dc, xb, y2, Px(l + 3.0 * mm / 2), Px(t + y + step_px - 4.0 * mm / 2));
    Draw_Line(dc, xb, y2, Px(l + 7.0 * mm / 2), Px(t + y + step_px - 4.0 * mm / 2));
    dc.Text_Out(l + 7 * mm, Px(t + y + step_px / 2 - char_h_ / 2), label);
  }
  dc.Select(kept);
  dc.Set_Text_Colour(RGB(0, 255, 0));
  for (int i = 1; y < H && i < 100000; ++i) {
    Draw_Line(dc, l, t + y, l + 3 * mm, t + y);
    Draw_Line(dc, l + W - 3 * mm, t + y, l + W, t + y);
    y = Px(rpx + i * step_px);
  }
  if (std::fabs(set_.DR.Lat) < static_cast<float>(Pi / 2 - 1 / Deg_Per_Rad)) {
    const double c = std::cos(set_.DR.Lat);
    const double left = set_.DR.Longt * ArcMin_Per_Rad - (W / 2.0) / ps / 60 / c;
    const double r2 = step - (left - std::floor(left / step) * step);
    const double step_x = step * ps * 60 * c;
    const double rpx_x = step_x * r2 / step;
    std::int32_t x = Px(rpx_x);
    for (int i = 1; x < W && i < 100000; ++i) {
      Draw_Line(dc, l + x, t, l + x, t + 3 * mm);
      Draw_Line(dc, l + x, t + H - 3 * mm, l + x, t + H);
      x = Px(rpx_x + i * step_x);
    }
  }
  return decimals;
}

void cPrint_Sights::Print_Arrow(double direction, POINTAPI foot, std::int32_t x, std::int32_t y, bool twice,
                                std::int32_t l) {
  Dc& dc = *pDC;
  std::int32_t x2 = x, y2 = y;
  if (twice) {
    std::int32_t dist = Px(std::hypot(x - foot.X, y - foot.Y));
    if (dist == 0) dist = 1;
    const double f = static_cast<double>(dist - l) / dist;
    x2 = Px(f * (x - foot.X) + foot.X);
    y2 = Px(f * (y - foot.Y) + foot.Y);
  }
  for (double h : {direction + 5 * Pi / 4, direction - Pi / 4}) {
    Draw_Line(dc, x, y, x - Px(2 * l * std::cos(h)), y - Px(2 * l * std::sin(h)));
    if (twice) Draw_Line(dc, x2, y2, x2 - Px(2 * l * std::cos(h)), y2 - Px(2 * l * std::sin(h)));
  }
}

void cPrint_Sights::Print_Position_Lines() {
  if (!Sight_DR_Known(set_.DR.UTJD)) return;  // no DR: nothing to plot from, no fix
  Dc& dc = *pDC;
  const std::int32_t mm = PixelsPerMm;
  const RECT& pr = Page_Plot_Rect;
  const std::int32_t cx = (pr.Left + pr.Right) / 2, cy = (pr.Top + pr.Bottom) / 2;
  const RECT margins{pr.Left + 2 * mm, pr.Top + 2 * mm, pr.Right - 2 * mm, pr.Bottom - 2 * mm};
  for (std::int32_t i = 0; i <= last_sight_ && static_cast<std::size_t>(i) < set_.Sights.size(); ++i) {
    const Sight_Data& s = set_.Sights[static_cast<std::size_t>(i)];
    if (!Is_True(s.InUse)) continue;
    const Sight_Candidate* c = Chosen_Candidate(set_, i);
    if (!c) continue;
    double a = c->Zn / Deg_Per_Rad;
    double d = -static_cast<double>(c->Intercept) * ArcSec_Per_Rad;
    if (d < 0) {
      a += Pi;
      if (a > Two_Pi) a -= Two_Pi;
      d = -d;
    }
    const std::int32_t xf = Px(cx + std::sin(a) * d * Print_Scale);
    const std::int32_t yf = Px(cy - std::cos(a) * d * Print_Scale);
    std::string name, desig;
    Plot_Label_Texts(*c, name, desig);
    const bool offset = s.Lat != set_.DR.Lat || s.Longt != set_.DR.Longt;
    dc.Select(dotted_);
    dc.Set_Text_Colour(RGB(0, 0, 255));
    Draw_Line(dc, cx, cy, xf, yf);
    dc.Select(pStdFont);
    const std::int32_t w1 = dc.Get_Text_Extent(name).cx;
    std::int32_t w2 = 0;
    if (!desig.empty()) {
      dc.Select(Is_True(c->Bold) ? pGreekFont : pStdFont);
      w2 = dc.Get_Text_Extent(desig + " ").cx;
      dc.Select(pStdFont);
    }
    const POINTAPI at = Plot_Label_Origin(a, xf, yf, w1, w2, char_h_, char_w_);
    dc.Text_Out(at.X, at.Y, name);
    if (!desig.empty()) {
      dc.Select(Is_True(c->Bold) ? pGreekFont : pStdFont);
      dc.Text_Out(at.X - w2, at.Y, desig);
      dc.Select(pStdFont);
    }
    dc.Select(Pen_Black);
    dc.Set_Text_Colour(RGB(0, 0, 0));
    double dir;
    if (a < Pi / 2) dir = a + 3 * Pi / 2;
    else if (a == Pi / 2) dir = 0;
    else if (a > 3 * Pi / 2) dir = a - Pi / 2;
    else dir = a + Pi / 2;
    POINTAPI p1{}, p2{};
    Clip_Position_Line(margins, xf, yf, dir, p1, p2);
    if (xf > 0 && yf > 0) {
      Draw_Line(dc, xf, yf, p1.X, p1.Y);
      Draw_Line(dc, xf, yf, p2.X, p2.Y);
    } else {
      Draw_Line(dc, p1.X, p1.Y, p2.X, p2.Y);
    }
    Print_Arrow(dir, POINTAPI{xf, yf}, p1.X, p1.Y, offset, 2 * mm);
    Print_Arrow(dir + Pi, POINTAPI{xf, yf}, p2.X, p2.Y, offset, 2 * mm);
  }
}

void cPrint_Sights::Print_Fix_Marks() {
  if (!Sight_DR_Known(set_.DR.UTJD)) return;  // no DR: nothing to plot from, no fix
  Dc& dc = *pDC;
  const std::int32_t mm = PixelsPerMm;
  const RECT& pr = Page_Plot_Rect;
  const float fix_lat = window_ ? window_->Sheet.Fix_Lat : set_.DR.Lat;
  const float fix_long = window_ ? window_->Sheet.Fix_Longt : set_.DR.Longt;
  const float dlat = static_cast<float>((fix_lat - set_.DR.Lat) * ArcSec_Per_Rad);
  const float ddep = static_cast<float>(Longitude_Difference(fix_long, set_.DR.Longt) * ArcSec_Per_Rad *
                                        std::cos(set_.DR.Lat));
  const std::int32_t x = Px((pr.Left + pr.Right) / 2.0 + ddep * Print_Scale);
  const std::int32_t y = Px((pr.Top + pr.Bottom) / 2.0 - dlat * Print_Scale);
  dc.Select(thick_);
  Draw_Line(dc, x - 5 * mm, y, x + 5 * mm, y);
  Draw_Line(dc, x, y - 5 * mm, x, y + 5 * mm);
  dc.Select(Brush_Null);
  dc.Ellipse(x - 3 * mm, y - 3 * mm, x + 3 * mm, y + 3 * mm);
}

void cPrint_Sights::Print_Confidence_Ellipse() {
  if (!Sight_DR_Known(set_.DR.UTJD)) return;  // no DR: nothing to plot from, no fix
  Dc& dc = *pDC;
  const RECT& pr = Page_Plot_Rect;
  const float fix_lat = window_ ? window_->Sheet.Fix_Lat : set_.DR.Lat;
  const float fix_long = window_ ? window_->Sheet.Fix_Longt : set_.DR.Longt;
  const float dlat = fix_lat - set_.DR.Lat;
  const float ddep = static_cast<float>(Longitude_Difference(fix_long, set_.DR.Longt) *
                                        std::cos(set_.DR.Lat + dlat / 2.0));
  float a = 0, b = 0, theta = 0;
  Calc_Confidence_Ellipse(set_.Sights, dlat, ddep, Sight_Ellipse_Size, a, b, theta);
  if (a == 0) return;
  const Pen red = Pen::Create(PS_SOLID, 1, RGB(255, 0, 0));
  dc.Select(red);
  const std::int32_t xc = Px(Px((pr.Left + pr.Right) / 2.0) + ddep * ArcSec_Per_Rad * Print_Scale);
  const std::int32_t yc = Px(Px((pr.Top + pr.Bottom) / 2.0) - dlat * ArcSec_Per_Rad * Print_Scale);
  const double k = 60.0 * Print_Scale;
  for (int i = 0; i <= 360; ++i) {
    const double ti = i / Deg_Per_Rad;
    const std::int32_t dx = Px((a * std::cos(ti) * std::sin(theta) - b * std::sin(ti) * std::cos(theta)) * k);
    const std::int32_t dy = Px((a * std::cos(ti) * std::cos(theta) + b * std::sin(ti) * std::sin(theta)) * k);
    if (i == 0) dc.Move_To(xc + dx, yc - dy);
    else dc.Line_To(xc + dx, yc - dy);
  }
  dc.Select(Pen_Black);
}

void cPrint_SightCalc::Dimension_Page() {
  Dc& dc = *pDC;
  PixelsPerMm = Pixels_Per_Mm();
  LeftMargin = 10 * PixelsPerMm;
  TopMargin = 20 * PixelsPerMm;
  const double twips = 11775.0;  // the window's client width
  ScaleX = static_cast<float>((pWidth - LeftMargin) / twips * 15);
  // As wide as the page allows, or less where its length needs it: the
  // calculation ends as far down as its lowest label, value or line.
  if (window_) {
    std::int32_t bottom = 1;
    const Sight_Calc_Page& page = window_->Page;
    for (const RECT& r : page.rTxt) bottom = std::max(bottom, r.Bottom);
    for (const RECT& r : page.rDat) bottom = std::max(bottom, r.Bottom);
    for (const auto& l : page.Lines) bottom = std::max({bottom, l[1], l[3]});
    ScaleX = std::min(ScaleX, static_cast<float>(static_cast<double>(pHeight - TopMargin) / bottom));
  }
  LOGFONT lf = pHdrFont.Is_Valid() ? pHdrFont.Log_Font() : pStdFont.Log_Font();
  lf.lfWeight = 700;
  pHdrFont = Font::Create(lf);
  // The standard font takes the same share of a line as on the screen; so
  // does the bold heading's (the sight's number, date and time, and the
  // values the window shows in bold), or less, never more than its own
  // size: on small paper at its own size it ran into its neighbours.
  const char* probe = "Calculated Zenith Distance";
  Dc screen = Dc::On_Bitmap(Bitmap::Create_Rgb(4, 4));
  auto same_share = [&](Font& printed, const Font& shown, bool larger_too) {
    screen.Select(shown);
    const int ws = screen.Get_Text_Extent(probe).cx;
    dc.Select(printed);
    const int wp = dc.Get_Text_Extent(probe).cx;
    if (ws <= 0 || wp <= 0) return;
    LOGFONT f = printed.Log_Font();
    const std::int32_t h = To_Long(ScaleX * ws * f.lfHeight / wp);
    if (!larger_too && std::abs(h) >= std::abs(f.lfHeight)) return;
    f.lfHeight = h;
    printed = Font::Create(f);
  };
  same_share(pStdFont, Font_Current, true);
  same_share(pHdrFont, Font_Bold, false);
  lf = pStdFont.Log_Font();
  lf.lfWeight = 700;
  bold_std_ = Font::Create(lf);
  dc.Select(pStdFont);
}

RECT cPrint_SightCalc::Map(const RECT& r) const {
  const POINTAPI a = Map(r.Left, r.Top), b = Map(r.Right, r.Bottom);
  return RECT{a.X, a.Y, b.X, b.Y};
}

POINTAPI cPrint_SightCalc::Map(std::int32_t x, std::int32_t y) const {
  return POINTAPI{To_Long(ScaleX * x + LeftMargin), To_Long(ScaleX * y + TopMargin)};
}

std::string cPrint_SightCalc::Lay_Out_Pages() {
  if (!pDC || !window_) return {};
  Dimension_Page();
  if (ScaleX <= 0 || !Legible(pStdFont) || !Legible(pHdrFont) || !Legible(bold_std_))
    return Page_Too_Small_Text("the worked calculation", "its words and figures would be printed smaller than " +
                                                               Points_Text(Min_Legible_Points));
  return {};
}

void cPrint_SightCalc::Print_SightCalc() {
  if (!pDC || !window_ || !Have_Layout()) return;
  Dc& dc = *pDC;
  dc.Set_Bk_Mode(TRANSPARENT);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  const Sight_Calc_Page page = window_->Page;  // a copy: the window's own stays as it is
  const std::int32_t k = window_->MySightNo() + 1;
  const bool show = window_->ShowAstronomicalData;
  for (int i = 0; i <= 65; ++i) {
    if (!show && ((i >= 35 && i <= 43) || i == 64 || i == 65)) continue;
    std::string text = page.sTxt[static_cast<std::size_t>(i)];
    if (i == 63) text = "Sight " + std::to_string(k);
    dc.Select(i == 36 ? pGreekFont : i == 64 ? bold_std_ : i == 63 ? pHdrFont : pStdFont);
    dc.Draw_Text(text, Map(page.rTxt[static_cast<std::size_t>(i)]), DT_NOCLIP);
  }
  bool greek = false;
  if (const Sight_Candidate* c = Chosen_Candidate(window_->Set, window_->MySightNo()))
    greek = c->BodyID >= 12 && Is_True(c->Bold);
  for (int j = 0; j < 70; ++j) {
    if (!show && j >= 35 && j <= 43) continue;
    if (j == 69) continue;  // the place of the window's number box
    unsigned align = DT_RIGHT;
    if (j > 63 && j != 67) align = 0;
    Font font = j <= 62 ? pStdFont : pHdrFont;
    if (j == 67) font = greek && page.sDat[67].size() <= 2 ? pGreekFont : pStdFont;
    dc.Select(font);
    dc.Draw_Text(page.sDat[static_cast<std::size_t>(j)], Map(page.rDat[static_cast<std::size_t>(j)]), align | DT_NOCLIP);
  }
  Print_Astronomical_Data(show);
  dc.Select(pStdFont);
}

void cPrint_SightCalc::Print_Astronomical_Data(bool show) {
  Dc& dc = *pDC;
  auto lines = window_->Page.Lines;
  int last = 24;
  if (show) {
    last = 29;
    dc.Select(bold_std_);
    const int w = To_Long(dc.Get_Text_Extent("Astronomical Data  ").cx / std::max(ScaleX, 0.001F));
    lines[29][2] = lines[25][0] + w;
    dc.Select(pStdFont);
  }
  const Pen pen = Pen::Create(PS_SOLID, 1, RGB(0, 0, 0));
  dc.Select(pen);
  for (int s = 0; s <= last; ++s) {
    const auto& l = lines[static_cast<std::size_t>(s)];
    const POINTAPI a = Map(l[0], l[1]), b = Map(l[2], l[3]);
    dc.Move_To(a.X, a.Y);
    dc.Line_To(b.X, b.Y);
  }
}

}  // namespace mv
