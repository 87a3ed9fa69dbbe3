// The star chart's layers.
#include "atlas/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/drawing/body_glyphs.h"
#include "app/drawing/drawing_objects.h"
#include "app/settings/user_data.h"
#include "atlas/atlas_geometry.h"
#include "atlas/constellation_labels.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_names.h"
#include "core/formatting.h"
#include "core/greek_letters.h"
#include "platform/conventions.h"

namespace mv {

Dc Atlas_DC;
Bitmap Atlas_Bitmap;
Pen Atlas_Grey_Pen;

namespace {

constexpr COLORREF Grid_Grey = RGB(102, 102, 102);
constexpr COLORREF Body_Green = RGB(0, 255, 0);
constexpr COLORREF Desig_Magenta = RGB(255, 0, 255);
constexpr COLORREF Name_White = RGB(255, 255, 255);
constexpr double One_Arc_Second = 1 / ArcSec_Per_Rad;

std::int32_t Nearest(double v) { return To_Long(v); }

bool On_Chart(const Plot_Point& p) {
  return p.X >= 1 && p.X < Atlas_Bmp_Width && p.Y >= 1 && p.Y < Atlas_Bmp_Height;
}

bool In_Bitmap(std::int32_t x, std::int32_t y) {
  return x >= 0 && x < Atlas_Bmp_Width && y >= 0 && y < Atlas_Bmp_Height;
}

std::size_t Char_Count(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Format_Pad(std::int32_t v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string Zero_Pad(std::int32_t v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

void Grid_Text_Mode() {
  Atlas_DC.Select(Brush_Black);
  Atlas_DC.Select(Font_Current);
  Atlas_DC.Select(Pen_Grey66);
  Atlas_DC.Set_Bk_Colour(RGB(0, 0, 0));
  Atlas_DC.Set_Bk_Mode(OPAQUE);
  Atlas_DC.Set_Text_Colour(Grid_Grey);
}

void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Draw_Line(Atlas_DC, x1, y1, x2, y2);
}

// A ring of the chart's grid (a chart zoomed in has hundreds of them,
// nearly all far outside the bitmap).
void Ring(std::int32_t cx, std::int32_t cy, std::int32_t r) {
  Draw_Circle_Over(Atlas_DC, cx, cy, r, Atlas_Bmp_Width, Atlas_Bmp_Height, 1);
}

}  // namespace

void Draw_Circle_Over(Dc& dc, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t width,
                      std::int32_t height, std::int32_t box_extra) {
  const double w = width, h = height, x = cx, y = cy;
  constexpr double margin = 3;  // the pen's width and the box's extra pixel, with room
  const double nearest = std::hypot(x - std::clamp(x, 0.0, w), y - std::clamp(y, 0.0, h));
  const double farthest = std::hypot(std::max(x, w - x), std::max(y, h - y));
  if (r <= 0 || r + margin < nearest || r - margin > farthest) return;
  if (x - r >= 0 && y - r >= 0 && x + r < w && y + r < h) {
    dc.Ellipse(cx - r, cy - r, cx + r + box_extra, cy + r + box_extra);
    return;
  }
  // A chord of angle a lies r (1 - cos(a / 2)), about r a^2 / 8, inside the circle.
  const int n = std::max(64, static_cast<int>(std::ceil(Two_Pi / std::sqrt(2.0 / r))));
  auto at = [&](int i) {
    const double a = Two_Pi * i / n;
    return POINTAPI{Nearest(x + r * std::cos(a)), Nearest(y + r * std::sin(a))};
  };
  std::vector<POINTAPI> run;
  auto draw_run = [&] {
    if (run.size() >= 2) dc.Polyline(run.data(), static_cast<int>(run.size()));
    run.clear();
  };
  POINTAPI from = at(0);
  for (int i = 1; i <= n; ++i) {
    const POINTAPI to = at(i);
    const bool shows = std::max(from.X, to.X) >= -margin && std::min(from.X, to.X) <= w + margin &&
                       std::max(from.Y, to.Y) >= -margin && std::min(from.Y, to.Y) <= h + margin;
    if (shows) {
      if (run.empty()) run.push_back(from);
      run.push_back(to);
    } else {
      draw_run();
    }
    from = to;
  }
  draw_run();
}

namespace {

// Main stars that get names and designations: the navigational stars while
// they alone are main stars, else every star up to the main limit.
template <class F>
void For_Main_Stars(bool need_name, F each) {
  std::int32_t top = std::min<std::int32_t>(Atlas_Main_Limit, static_cast<std::int32_t>(Plot_Points.size()) - 1);
  top = std::min(top, Star_Table_Upper_Bound());
  if (Atlas_Main_Limit == stardata::Last_Nav_Star) {
    for (std::size_t k = 7; k < Nav_Star_List.size(); ++k) {
      std::int32_t i = Nav_Star_List[k];
      if (i <= top) each(i);
    }
    return;
  }
  std::int32_t cat_top = std::min(top, Star_Catalogue_Upper_Bound());
  for (std::int32_t i = stardata::First_Star; i <= cat_top; ++i) {
    const Catalogue_Star& c = Star_Catalogue[i];
    if (need_name ? c.NameFlag == Has_Name : (c.NameFlag != 0 || c.VarFlag != Not_Variable)) each(i);
  }
}

}  // namespace

void Create_Atlas_Chart_Bitmap() {
  Atlas_DC = Dc::Create_Memory();
  Atlas_Bitmap = Create_DIB_Section(std::max(Atlas_Bmp_Width, 1), std::max(Atlas_Bmp_Height, 1), VB_TRUE);
  Atlas_DC.Select(Atlas_Bitmap);
  Atlas_DC.Select(Font_Current);
  Atlas_DC.Set_Bk_Mode(TRANSPARENT);
  Atlas_Grey_Pen = Pen::Create(PS_SOLID, 3, Grid_Grey);
}

void Delete_Atlas_Chart_Bitmap() {
  Atlas_Grey_Pen.Delete();
  Atlas_DC = Dc();
  Atlas_Bitmap.Delete();
}

void Draw_Atlas_Chart() {
  if (!Atlas_Bitmap.Is_Valid()) return;
  Atlas_DC.Pat_Blt(0, 0, Atlas_Bmp_Width, Atlas_Bmp_Height, BLACKNESS);
  if (Is_True(Atlas_Show_Grid) || Atlas_Zoom == 1) {
    if (Is_True(Atlas_Equatorial)) Draw_Equatorial_Grid(); else Draw_Circular_Grid();
  }
  if (Is_True(Atlas_Show_Guides)) Draw_Constellation_Guides();
  Draw_Stars();
  if (Is_True(Atlas_Show_Constellations)) Draw_Constellation_Names();
  if (Is_True(Atlas_Show_Desigs)) Draw_Star_Designations();
  if (Is_True(Atlas_Show_Names)) Draw_Star_Names();
}

void Draw_Equatorial_Grid() {
  Grid_Text_Mode();
  const std::int32_t W = Atlas_Bmp_Width, H = Atlas_Bmp_Height;
  const std::int32_t DW = Atlas_Digit_W, h2 = Atlas_Text_H / 2;
  const double cy = H / 2;
  const double g = Equatorial_Grid_Spacing_Deg(Atlas_Zoom) / Deg_Per_Rad;
  const std::int32_t top = std::max(Atlas_North_Pole_Y, 0), bottom = std::min(H, Atlas_South_Pole_Y);
  const bool show_ra = Is_True(Atlas_Show_RA);

  if (Atlas_Zoom == 1) {
    std::int32_t xL = Nearest(Equatorial_Chart_X(Two_Pi)), xR = Nearest(Equatorial_Chart_X(0));
    std::int32_t rows[5] = {Atlas_North_Pole_Y, Nearest((cy + Atlas_North_Pole_Y) / 2),
                            Nearest((Atlas_North_Pole_Y + Atlas_South_Pole_Y) / 2.0),
                            Nearest((cy + Atlas_South_Pole_Y) / 2), Atlas_South_Pole_Y};
    const char* texts[5] = {"90° N", "45° N", "  0° N", "45° S", "90° S"};
    for (int k = 0; k < 5; ++k) Line(xL, rows[k], xR, rows[k]);
    Line(xL, Atlas_North_Pole_Y, xL, Atlas_South_Pole_Y);
    Line(xR, Atlas_North_Pole_Y, xR, Atlas_South_Pole_Y);
    for (int k = 0; k < 5; ++k) {
      Atlas_DC.Text_Out(xL - 7 * DW, rows[k] - h2, texts[k]);
      Atlas_DC.Text_Out(xR + 2 * DW, rows[k] - h2, texts[k]);
    }
    for (std::int32_t d = 0; d <= 360; d += 45) {
      // The meridian of S.H.A. d stands where a star of that S.H.A. does.
      std::int32_t x = Nearest(Equatorial_Chart_X(Two_Pi - d / Deg_Per_Rad));
      if (d > 0 && d < 360) Line(x, top, x, bottom);
      std::string text = show_ra ? Format_Pad(24 - d / 15, 3) + "h" : std::to_string(d) + "°";
      std::int32_t tx = x + (2 - static_cast<std::int32_t>(Char_Count(text))) * DW;
      Atlas_DC.Text_Out(tx, Atlas_North_Pole_Y - 2 * h2 - 2, text);
      Atlas_DC.Text_Out(tx, Atlas_South_Pole_Y + 2, text);
    }
    return;
  }

  struct Mark {
    std::int32_t At = 0;
    std::string Text;
    bool Pole = false;
  };
  std::vector<Mark> parallels, meridians;
  // Parallels from the top of the band down.
  double d = Round_Even(Atlas_Dec_High / g) * g;
  const int guard = 100000;
  for (int n = 0; d >= Atlas_Dec_Low - One_Arc_Second && n < guard; ++n) {
    if (static_cast<float>(d) >= static_cast<float>(Pi / 2)) {
      Atlas_DC.Select(Atlas_Grey_Pen);
      Line(0, Atlas_North_Pole_Y, W, Atlas_North_Pole_Y);
      Atlas_DC.Select(Pen_Grey66);
      parallels.push_back({Atlas_North_Pole_Y, "", true});
      // At zoom 8 the 20-degree spacing then falls on multiples of 20.
      d = Atlas_Zoom == 8 ? Pi / 2 - g / 2 : Pi / 2 - g;
      continue;
    }
    if (d <= -Pi / 2 + One_Arc_Second) {
      Atlas_DC.Select(Atlas_Grey_Pen);
      Line(0, Atlas_South_Pole_Y, W, Atlas_South_Pole_Y);
      Atlas_DC.Select(Pen_Grey66);
      parallels.push_back({Atlas_South_Pole_Y, "", true});
      break;
    }
    std::int32_t y = Nearest(Equatorial_Chart_Y(d));
    Line(0, y, W, y);
    parallels.push_back({y, Format_Latitude(d, 0, true), false});
    d -= g;
  }
  for (double r = std::floor(Atlas_RA_High / g) * g; r >= Atlas_RA_Low; r -= g) {
    std::int32_t x = Nearest(Equatorial_Chart_X(r));
    Line(x, top, x, bottom);
    double r0 = r - std::floor(r / Two_Pi) * Two_Pi;
    meridians.push_back({x, show_ra ? Format_Hours_HM(r0, true) : Format_Angle_DM(Two_Pi - r0, 0, true), false});
    if (meridians.size() > static_cast<std::size_t>(guard)) break;
  }
  std::int32_t hw = Nearest(7.0 * DW / 2);
  // Each label repeats in the middle of every grid cell along its line.
  std::sort(meridians.begin(), meridians.end(), [](const Mark& a, const Mark& b) { return a.At < b.At; });
  std::sort(parallels.begin(), parallels.end(), [](const Mark& a, const Mark& b) { return a.At < b.At; });
  for (const Mark& p : parallels) {
    if (p.Pole) continue;
    for (std::size_t k = 0; k + 1 < meridians.size(); ++k)
      Atlas_DC.Text_Out((meridians[k].At + meridians[k + 1].At) / 2 - hw, p.At - h2, p.Text);
  }
  for (const Mark& m : meridians) {
    for (std::size_t k = 0; k + 1 < parallels.size(); ++k)
      Atlas_DC.Text_Out(m.At - hw, (parallels[k].At + parallels[k + 1].At) / 2 - h2, m.Text);
  }
}

void Draw_Circular_Grid() {
  Grid_Text_Mode();
  const std::int32_t DW = Atlas_Digit_W, h2 = Atlas_Text_H / 2;
  const double rz = static_cast<double>(Atlas_Zoom) * Atlas_Radius;
  const std::int32_t cx = Atlas_Centre_X, cy = Atlas_Centre_Y;
  const double g = Circular_Grid_Spacing_Deg(Atlas_Zoom);
  Line(Nearest(cx - rz) - 5, cy, Nearest(cx + rz) + 5, cy);
  Line(cx, Nearest(cy - rz), cx, Nearest(cy + rz));
  Atlas_DC.Select(Brush_Null);
  for (int k = 1; k * g < 90; ++k) {
    // Each ring where the stars of its declination (or altitude) stand.
    const double ring = k * g / Deg_Per_Rad;
    const std::int32_t r = Nearest(Circular_Chart_Radius(ring));
    Ring(cx, cy, r);
    std::string text = Is_True(Atlas_Visible) ? Format_Angle_DM(Pi / 2 - ring, 0, true)
                       : Is_True(Atlas_North) ? Format_Latitude(Pi / 2 - ring, 0, true)
                                              : Format_Latitude(ring - Pi / 2, 0, true);
    if (k % 2 == 0) {
      Atlas_DC.Text_Out(cx - 3 * DW, cy - r - h2, text);
      Atlas_DC.Text_Out(cx - 3 * DW, cy + r - h2, text);
      Atlas_DC.Text_Out(cx - r - 3 * DW, cy - h2, text);
      Atlas_DC.Text_Out(cx + r - 3 * DW, cy - h2, text);
    } else if (k >= 3) {
      double dd = r * 0.7071;
      Atlas_DC.Text_Out(Nearest(cx - dd) - 3 * DW, Nearest(cy - dd) - h2, text);
      Atlas_DC.Text_Out(Nearest(cx + dd) - 3 * DW, Nearest(cy + dd) - h2, text);
      Atlas_DC.Text_Out(Nearest(cx - dd) - 3 * DW, Nearest(cy + dd) - h2, text);
      Atlas_DC.Text_Out(Nearest(cx + dd) - 3 * DW, Nearest(cy - dd) - h2, text);
    }
  }
  std::int32_t R = Nearest(rz);
  Atlas_DC.Select(Atlas_Grey_Pen);
  Ring(cx, cy, R);
  Atlas_DC.Select(Pen_Grey66);
  // Rim labels: top, right, bottom, left.
  std::int32_t values[4];
  bool hours = !Is_True(Atlas_Visible) && Is_True(Atlas_Show_RA);
  if (Is_True(Atlas_Visible) || Is_True(Atlas_North)) {
    std::int32_t v[4] = {0, 270, 180, 90};
    std::copy(v, v + 4, values);
  } else {
    std::int32_t v[4] = {0, 90, 180, 270};
    std::copy(v, v + 4, values);
  }
  if (hours) {
    std::int32_t v[4] = {0, 6, 12, 18};
    if (Is_True(Atlas_South)) v[1] = 18, v[3] = 6;
    std::copy(v, v + 4, values);
  }
  POINTAPI at[4] = {{Nearest(cx - 2.0 * DW), Nearest(cy - rz - h2)},
                    {Nearest(cx + rz - 2 * DW), cy - h2},
                    {cx - 2 * DW, Nearest(cy + rz - h2)},
                    {Nearest(cx - rz - 2 * DW), cy - h2}};
  for (int k = 0; k < 4; ++k) {
    std::string text;
    if (hours) {
      std::string hh = Zero_Pad(values[k], 2);
      switch (values[k]) {
        case 0: text = "  " + hh + "h "; break;
        case 6: text = " " + hh + "h"; break;
        case 12: text = "  " + hh + "h  "; break;
        default: text = " " + hh + "h "; break;
      }
    } else {
      text = Zero_Pad(values[k], 3) + "°";
      if (k % 2 == 0) text = " " + text + " ";
    }
    Atlas_DC.Text_Out(at[k].X, at[k].Y, text);
  }
}

int Star_Disc_Size(float brightness) {
  // Integer division truncating toward zero, as the size table is built on.
  int half = static_cast<int>(Round_Even(2.0 * brightness + 1)) / 2;
  return std::min(9 - half, 11);
}

void Draw_Stars() {
  const std::int32_t last = static_cast<std::int32_t>(Plot_Points.size()) - 1;
  std::int32_t start = std::min(Atlas_Background_Limit, last);
  // Stars are in magnitude order: drop the faint tail, then draw the
  // faintest first so the brightest end on top.
  while (start > 0 && (Plot_Points[start].Brightness > 10.25f || Plot_Points[start].Brightness == 0)) --start;
  Atlas_DC.Select(Pen_White);
  Atlas_DC.Select(Brush_White);
  int selected = 99;
  auto select_for = [&](int s) {
    int kind = s >= 3 ? 3 : (s < 0 ? 0 : s);
    if (kind == selected) return;
    selected = kind;
    switch (kind) {
      case 3: Atlas_DC.Select(Pen_White); Atlas_DC.Select(Brush_White); break;
      case 2: Atlas_DC.Select(Pen_Grey99); Atlas_DC.Select(Brush_Grey99); break;
      case 1: Atlas_DC.Select(Pen_Grey66); Atlas_DC.Select(Brush_Grey66); break;
      default: Atlas_DC.Select(Pen_Grey33); Atlas_DC.Select(Brush_Grey33); break;
    }
  };
  const COLORREF faint = RGB(51, 51, 51);
  for (std::int32_t i = start; i >= 0; --i) {
    const Plot_Point& p = Plot_Points[i];
    if (!On_Chart(p)) continue;
    int s = Star_Disc_Size(p.Brightness);
    select_for(s);
    With_Wrap(p.X, [&](std::int32_t x) {
      std::int32_t y = p.Y;
      if (s >= 3) {
        Atlas_DC.Ellipse(x - s / 2, y - s / 2, x - s / 2 + s, y - s / 2 + s);
      } else if (s >= 1) {
        Atlas_DC.Ellipse(x - 1, y - 1, x + 2, y + 2);
      } else if (s == 0) {
        Atlas_DC.Rectangle(x - 1, y - 1, x + 1, y + 1);
      } else {
        Atlas_DC.Set_Pixel(x, y, faint);
      }
    });
  }
  Draw_Sun_Moon_Planets();
}

void Draw_Sun_Moon_Planets() {
  Atlas_DC.Set_Text_Colour(Body_Green);
  Atlas_DC.Set_Bk_Colour(RGB(0, 0, 0));
  Atlas_DC.Set_Bk_Mode(TRANSPARENT);
  Atlas_DC.Select(Brush_White);
  Atlas_DC.Select(Font_Current);
  const bool glyphs = Is_True(Show_Cyrillic) && Body_Glyph_Bitmaps.size() >= 12;
  const std::int32_t last_body = Is_True(Bodies_Options.Minor_Planets) ? 11 : 8;
  for (std::int32_t i = 1; i <= last_body; ++i) {
    if (i == 3 || i >= static_cast<std::int32_t>(Plot_Points.size())) continue;
    const Plot_Point& p = Plot_Points[i];
    // An entry off the chart has no position to mark.
    if (!On_Chart(p)) continue;
    std::string name = i == 1 ? "Sun" : i == 2 ? "Moon"
                       : (i <= Star_Table_Upper_Bound() ? Star_Table[i].Name : std::string());
    With_Wrap(p.X, [&](std::int32_t x) {
      if (glyphs) {
        Mem_DC.Select(Body_Glyph_Bitmaps[i]);
        Atlas_DC.Bit_Blt(x + 6, p.Y - 16, Body_Glyph_Width, Body_Glyph_Height, Mem_DC, 0, 0, SRCPAINT);
      } else {
        Atlas_DC.Text_Out(x + 5, p.Y - 15, name);
      }
    });
  }
  if (glyphs) Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void Draw_Star_Designations() {
  Atlas_DC.Set_Text_Colour(Desig_Magenta);
  Atlas_DC.Set_Bk_Mode(TRANSPARENT);
  For_Main_Stars(false, [](std::int32_t i) {
    const Plot_Point& p = Plot_Points[i];
    if (!On_Chart(p)) return;
    const Star_Data& s = Star_Table[i];
    std::string text = s.sDesig;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    Font font = Font_Current;
    if (s.IsGreek != 0) {
      if (Is_True(Show_Cyrillic)) {
        font = Font_Symbol;
      } else if (s.RawDesigPosn > 0 && s.RawDesigPosn < static_cast<std::int32_t>(Star_Designations.size())) {
        const Star_Designation& d = Star_Designations[s.RawDesigPosn];
        text = Bayer_Abbreviation(std::string(1, d.Bayer));
        if (d.Superscript != ' ' && d.Superscript != 0) text += d.Superscript;
      }
    }
    if (text.empty()) return;
    Atlas_DC.Select(font);
    SIZE size = Atlas_DC.Get_Text_Extent(text);
    With_Wrap(p.X, [&](std::int32_t x) {
      RECT r{x - size.cx - 2, p.Y - size.cy - 2, x, p.Y};
      Atlas_DC.Draw_Text(text, r, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    });
  });
  Atlas_DC.Select(Font_Current);
}

void Draw_Constellation_Guides() {
  Pen dotted = Pen::Create(PS_DOT, 1, Desig_Magenta);
  Atlas_DC.Select(dotted);
  const std::int32_t W = Atlas_Bmp_Width;
  const double wrap = static_cast<float>(Two_Pi / Atlas_Scale);
  const std::int32_t wrapL = Nearest(wrap);
  const std::int32_t L = W / 2 - wrapL / 2, R = wrapL / 2 + W / 2, e = wrapL / 12;
  if (static_cast<std::int32_t>(Plot_Points.size()) - 1 < Atlas_Background_Limit) {
    Ensure_Plot_Stars_Loaded();
    Rebuild_Current_Projection();
  }
  if (!Constel_Guides_Loaded()) Load_Constellation_Guides();
  const std::int32_t plotted = static_cast<std::int32_t>(Plot_Points.size()) - 1;
  for (const Constel_Guide& seg : Constel_Guides) {
    std::int32_t s1 = seg.Star1, s2 = seg.Star2;
    if (s1 <= 0 || s2 <= 0 || s1 > Atlas_Background_Limit || s2 > Atlas_Background_Limit) continue;
    if (s1 > plotted || s2 > plotted) continue;
    std::int32_t x1 = Plot_Points[s1].X, y1 = Plot_Points[s1].Y;
    std::int32_t x2 = Plot_Points[s2].X, y2 = Plot_Points[s2].Y;
    if (Is_True(Atlas_Equatorial)) {
      if (x1 == 0 || x2 == 0) continue;  // outside the declination band
      Atlas_DC.Move_To(x1, y1);
      if (Atlas_Zoom == 1) {
        if (std::abs(x2 - x1) > wrapL / 6) {
          if (x2 > R - e && x1 < L + e) {
            std::int32_t yE = x1 + wrapL == x2 ? y1
                              : Nearest(static_cast<double>(x1 + wrapL - R) * (y2 - y1) / (x1 + wrapL - x2) + y1);
            Atlas_DC.Line_To(L, yE);
            Atlas_DC.Move_To(R, yE);
          } else if (x1 > R - e && x2 < L + e) {
            std::int32_t yE = x2 + wrapL == x1 ? y1
                              : Nearest(static_cast<double>(R - x1) * (y2 - y1) / (x2 + wrapL - x1) + y1);
            Atlas_DC.Line_To(R, yE);
            Atlas_DC.Move_To(L, yE);
          }
        }
        Atlas_DC.Line_To(x2, y2);
        continue;
      }
      if (std::abs(x1 - x2) > wrapL / 2.0) {
        if (x1 > x2) {
          x1 -= wrapL;
          Atlas_DC.Move_To(x1, y1);
        } else {
          x2 -= wrapL;
        }
      }
      if ((In_Bitmap(x1, y1) || In_Bitmap(x2, y2)) && y1 != 0 && y2 != 0) Atlas_DC.Line_To(x2, y2);
      for (std::int32_t k = 1; wrapL > 0; ++k) {
        std::int32_t a = x1 + k * wrapL, b = x2 + k * wrapL;
        if (a >= W && b >= W) break;
        bool show = In_Bitmap(a, y1) || In_Bitmap(b, y2) || In_Bitmap((a + b) / 2, (y1 + y2) / 2);
        if (show && a != 0 && b != 0 && y1 != 0 && y2 != 0) {
          Atlas_DC.Move_To(a, y1);
          Atlas_DC.Line_To(b, y2);
        }
      }
      continue;
    }
    // Circular views: a segment with one end hidden ends on the rim.
    if ((x1 == 0) != (x2 == 0)) {
      std::int32_t hx, hy;
      if (Guide_Rim_Point(x1 != 0 ? s1 : s2, x1 != 0 ? s2 : s1, hx, hy)) {
        if (x1 == 0) x1 = hx, y1 = hy; else x2 = hx, y2 = hy;
      }
    }
    if ((In_Bitmap(x1, y1) || In_Bitmap(x2, y2)) && x1 != 0 && x2 != 0 && y1 != 0 && y2 != 0) {
      Atlas_DC.Move_To(x1, y1);
      Atlas_DC.Line_To(x2, y2);
    }
  }
  Atlas_DC.Select(Pen_Grey66);
}

void Draw_Star_Names() {
  Atlas_DC.Select(Font_Current);
  Atlas_DC.Set_Text_Colour(Name_White);
  Atlas_DC.Set_Bk_Mode(TRANSPARENT);
  const bool nav_only = Atlas_Main_Limit == stardata::Last_Nav_Star;
  For_Main_Stars(!nav_only, [&](std::int32_t i) {
    const Plot_Point& p = Plot_Points[i];
    if (!On_Chart(p)) return;
    if (!nav_only && std::find(std::begin(stardata::Unlabelled_Stars), std::end(stardata::Unlabelled_Stars), i) !=
                         std::end(stardata::Unlabelled_Stars))
      return;
    Star_Data& s = Star_Table[i];
    if (s.Name.empty() && !nav_only) s.Name = Star_Main_Name(i);
    if (s.Name.empty()) return;
    With_Wrap(p.X, [&](std::int32_t x) { Atlas_DC.Text_Out(x + 5, p.Y - 15, s.Name); });
  });
}

}  // namespace mv
