// The atlas page.
#include "atlas/atlas_print.h"

#include <algorithm>
#include <cmath>

#include "app/drawing/body_glyphs.h"
#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_texts.h"
#include "app/settings/user_data.h"
#include "atlas/atlas_geometry.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_drawing.h"
#include "atlas/constellation_labels.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_names.h"
#include "core/formatting.h"
#include "core/greek_letters.h"
#include "core/text_trim.h"
#include "platform/printer.h"
#include "screens/print_generic.h"
#include "screens/print_title.h"

namespace mv {

namespace {

std::int32_t Nearest(double v) { return To_Long(v); }

std::string Zero_Pad(std::int32_t v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

bool Wraps() { return Is_True(Atlas_Equatorial) && Atlas_Zoom > 1; }

// The part of the chart the window shows, in chart-bitmap pixels: its chart
// area (the screen's width, its height less the date fields) as far as the
// window's client area reaches, moved by the window's view offset, as the
// window copies it to the screen. A zoomed page shows this part whole.
RECT Window_Chart_Part() {
  RECT part = Atlas_Chart_Rect;
  if (Atlas_Client_Width > part.Left) part.Right = std::min(part.Right, Atlas_Client_Width);
  if (Atlas_Client_Height > part.Top) part.Bottom = std::min(part.Bottom, Atlas_Client_Height);
  Offset_Rect(part, Atlas_View_X, Atlas_View_Y);
  return part;
}

// The main stars that get names and designations.
template <class F>
void For_Main_Stars(bool names, F each) {
  if (Atlas_Main_Limit == stardata::Last_Nav_Star) {
    for (std::size_t k = 7; k < Nav_Star_List.size(); ++k) each(Nav_Star_List[k], true);
    return;
  }
  std::int32_t top = std::min({Atlas_Main_Limit, Star_Catalogue_Upper_Bound(), Star_Table_Upper_Bound(),
                               static_cast<std::int32_t>(Plot_Points.size()) - 1});
  for (std::int32_t i = stardata::First_Star; i <= top; ++i) {
    std::uint8_t flag = Star_Catalogue[i].NameFlag;
    if (names ? flag == Has_Name : flag != 0) each(i, false);
  }
}

}  // namespace

template <class F>
void cPrint_StarPlot::Repeat(std::int32_t x, F draw) const {
  draw(x);
  if (!Wraps()) return;
  double t = ZoomScaleX * Two_Pi / Atlas_Scale;
  if (t < 1) return;
  for (double xx = x + t; xx < pWidth; xx += t) draw(Nearest(xx));
}

void cPrint_StarPlot::pConvert(std::int32_t& x, std::int32_t& y) const {
  if (Is_True(Atlas_Equatorial)) {
    if (Atlas_Zoom == 1) {
      x = Nearest(pCentreX - ScaleX * (pHalfBmpW - x) + pLeftOffset);
      y = Nearest(ScaleY * (y - Atlas_North_Pole_Y) + pChartTop);
    } else {
      // The window's chart area is the page's below the title.
      const RECT shown = Window_Chart_Part();
      x = Nearest(ZoomScaleX * (x - shown.Left));
      y = Nearest(ZoomScaleY * (y - shown.Top) + pChartTop);
    }
    return;
  }
  x = Nearest(CircleScale * (x - Atlas_Centre_X)) + pPoleX;
  y = Nearest(CircleScale * (y - Atlas_Centre_Y)) + pPoleY;
}

std::int32_t cPrint_StarPlot::Page_X_Of_RA(double ra) const {
  std::int32_t x = Nearest(Equatorial_Chart_X(ra)), y = 0;
  pConvert(x, y);
  return x;
}

std::int32_t cPrint_StarPlot::Page_Y_Of_Dec(double dec) const {
  std::int32_t x = 0, y = Nearest(Equatorial_Chart_Y(dec));
  pConvert(x, y);
  return y;
}

void cPrint_StarPlot::pMoveTo(std::int32_t x, std::int32_t y) {
  pConvert(x, y);
  My_Point = pDC->Move_To(x, y);
}

void cPrint_StarPlot::pLineTo(std::int32_t x, std::int32_t y) {
  pConvert(x, y);
  pDC->Line_To(x, y);
}

std::string cPrint_StarPlot::Lay_Out_Pages() {
  if (!pDC) return {};
  Dc& dc = *pDC;
  std::string title = Format_Print_Date_Title(Title_Date, false, Title_Julian);
  dc.Select(pStdFont);
  const bool circular = !Is_True(Atlas_Equatorial);
  // Laid out for the page as it lies, wide or long.
  const bool wide = Wide_Page();
  std::string sub;
  if (Is_True(Atlas_Visible)) {
    float lat = 0, longt = 0;
    // Without a position the chart has no horizon, and the title says so
    // in place of the place it is seen from.
    sub = Catalogue_Ship_Position(Catalogue_Now(), lat, longt)
              ? Trim(Format_Latitude(lat, 0, false)) + "   " + Trim(Format_Longitude(longt, 0, false))
              : std::string(No_Position_Text);
    sub += "   ~ Visible Bodies";
  } else if (Atlas_Zoom == 1 && circular) {
    sub = Is_True(Atlas_North) ? "Northern Bodies" : "Southern Bodies";
  }
  if (circular && Atlas_Zoom == 1 && wide) {
    title += "    " + sub;
    sub.clear();
  }
  pLeftOffset = 0;
  if (!circular && Atlas_Zoom == 1) pLeftOffset = Nearest(dc.Get_Device_Caps(LOGPIXELSX) * 2 / 25.4);
  double w, h;
  if (circular && Atlas_Zoom == 1 && !wide) {
    w = Nearest(Atlas_Bmp_Width / 3.0);
    h = Nearest(Atlas_Bmp_Height / 3.0);
    std::int32_t b = rTitle_.Bottom;
    rTitle_.Top += b;
    rTitle_.Bottom += b;
    pChartTop = 2 * rTitle_.Bottom;
  } else if (!circular && Atlas_Zoom == 1) {
    w = Nearest(Two_Pi / Atlas_Scale);
    h = Atlas_South_Pole_Y - Atlas_North_Pole_Y;
    pChartTop = rTitle_.Bottom;
  } else {
    w = Nearest(Atlas_Bmp_Width / 3.0);
    h = Nearest(Atlas_Bmp_Height / 3.0);
    pChartTop = rTitle_.Bottom;
  }
  // The title and the line below it are laid out before the chart, which a
  // title taking more lines than its band moves down.
  head_ = Print_Title(dc, {{title, DT_CENTER}}, rTitle_, pHdrFont, pStdFont);
  below_ = Print_Title();
  if (!sub.empty()) {
    RECT r = rTitle_;
    Offset_Rect(r, 0, head_.Growth() + Nearest(1.25 * (rTitle_.Bottom - rTitle_.Top)));
    below_ = Print_Title(dc, {{sub, DT_CENTER}}, r, pHdrFont, pStdFont);
  }
  pChartTop += head_.Growth() + below_.Growth();
  ScaleX = static_cast<float>((pWidth - pLeftOffset) / std::max(w, 1.0));
  ScaleY = static_cast<float>((pHeight - pChartTop) / std::max(h, 1.0));
  if (!circular && !wide) {
    // A long page holds the chart across its width in the chart's own
    // proportions, not stretched down its length.
    const float s = std::min(ScaleX, ScaleY);
    ScaleX = ScaleY = s;
    if (Atlas_Zoom == 1) {
      pWidth = pLeftOffset + Nearest(w * s);
      pHeight = pChartTop + Nearest(h * s);
    } else {
      const RECT shown = Window_Chart_Part();
      const double k = std::min(pWidth / std::max<double>(shown.Right - shown.Left, 1),
                                (pHeight - pChartTop) / std::max<double>(shown.Bottom - shown.Top, 1));
      pWidth = Nearest(k * (shown.Right - shown.Left));
      pHeight = pChartTop + Nearest(k * (shown.Bottom - shown.Top));
    }
  }
  pCentreX = (pWidth - pLeftOffset) / 2;
  if (!Title_Fits(head_) || (!sub.empty() && !Title_Fits(below_)))
    return Page_Too_Small_Text("the chart", "its title does not fit across the page");
  // The grid's labels stand at its sides, top and bottom, with the chart
  // between them.
  const SIZE label = dc.Get_Text_Extent(" 45° 00' N ");
  if (!Legible(pStdFont) || pWidth - pLeftOffset < 4 * label.cx || pHeight - pChartTop < 8 * label.cy)
    return Page_Too_Small_Text("the chart", "its grid and its labels do not fit on the page");
  return {};
}

void cPrint_StarPlot::Print_Atlas() {
  if (!pDC || !Have_Layout()) return;
  Dc& dc = *pDC;
  dc.Select(pStdFont);
  dc.Set_Bk_Mode(OPAQUE);
  dc.Select(Brush_Null);
  const bool circular = !Is_True(Atlas_Equatorial);
  // The grid places its lines through the same mapping as the stars.
  pHalfBmpW = Atlas_Bmp_Width / 2;
  pHalfBmpH = Atlas_Bmp_Height / 2;
  if (circular) {
    Print_Spherical_Grid();
  } else {
    Print_Mercator_Grid();
  }
  dc.Set_Text_Colour(Colour ? RGB(0, 0, 255) : RGB(0, 0, 0));
  dc.Set_Bk_Mode(TRANSPARENT);
  Print_Planet_Glyphs();
  dc.Set_Text_Colour(RGB(0, 0, 0));
  Print_Stars();
  if (Is_True(Atlas_Show_Desigs)) {
    if (Colour) dc.Set_Text_Colour(RGB(255, 0, 255));
    Print_Desigs();
    dc.Set_Text_Colour(RGB(0, 0, 0));
  }
  if (Is_True(Atlas_Show_Names)) Print_Names();
  if (Is_True(Atlas_Show_Guides)) Print_Constellation_Guides();
  if (Is_True(Atlas_Show_Constellations)) Print_Constellation_Names();
  dc.Set_Bk_Mode(OPAQUE);
  dc.Set_Bk_Colour(RGB(255, 255, 255));
  head_.Draw(dc);
  dc.Set_Bk_Mode(TRANSPARENT);
  below_.Draw(dc);
  dc.Select(pStdFont);
}

void cPrint_StarPlot::Text_On_Page(std::int32_t x, std::int32_t y, const std::string& text) {
  // A label reaching past an edge of the chart stands against it instead,
  // whole; one wholly beyond the chart is not printed.
  const SIZE e = pDC->Get_Text_Extent(text);
  if (x >= pWidth || y >= pHeight || x + e.cx <= 0 || y + e.cy <= pChartTop) return;
  x = std::max(0, std::min(x, pWidth - e.cx));
  y = std::max(pChartTop, std::min(y, pHeight - e.cy));
  pDC->Text_Out(x, y, text);
}

void cPrint_StarPlot::Print_Mercator_Grid() {
  Dc& dc = *pDC;
  const double g_deg = Equatorial_Grid_Spacing_Deg(Atlas_Zoom);
  const double g = g_deg / Deg_Per_Rad;
  SIZE zero = dc.Get_Text_Extent("0");
  const std::int32_t h0 = zero.cy, hh = h0 / 2, h2 = 2 * h0;
  const std::int32_t ws = dc.Get_Text_Extent(" ").cx;
  if (Atlas_Zoom == 1) {
    const std::int32_t yt = Nearest(1.5 * h0 + pChartTop);
    const std::int32_t w7 = dc.Get_Text_Extent(" 45° N ").cx, wl = w7 - ws;
    Draw_Line(dc, pLeftOffset, pChartTop, pWidth, pChartTop);
    Draw_Line(dc, pLeftOffset, pHeight - 1, pWidth, pHeight - 1);
    Draw_Line(dc, pLeftOffset, pChartTop, pLeftOffset, pHeight);
    Draw_Line(dc, pWidth - 1, pChartTop, pWidth - 1, pHeight);
    struct Row { double dec; const char* text; } rows[3] = {
        {Pi / 4, "45° N"}, {0.0, "  0° N"}, {-Pi / 4, "45° S"}};
    for (const Row& r : rows) {
      const std::int32_t y = Page_Y_Of_Dec(r.dec);
      Draw_Line(dc, w7 + pLeftOffset, y, pWidth - w7, y);
      Text_On_Page(pLeftOffset + ws, y - hh, r.text);
      Text_On_Page(pWidth - wl, y - hh, r.text);
    }
    for (std::int32_t d = 45; d < 360; d += 45) {
      std::int32_t x = Page_X_Of_RA(Two_Pi - d / Deg_Per_Rad);
      Draw_Line(dc, x, yt, x, pHeight - h2);
      std::string label = Is_True(Atlas_Show_RA) ? " " + std::to_string(24 - d / 15) + "h" : std::to_string(d) + "°";
      std::int32_t w = dc.Get_Text_Extent(label).cx;
      Text_On_Page(x - w / 2, pChartTop + hh, label);
      Text_On_Page(x - w / 2, pHeight - h2 + hh, label);
    }
    return;
  }
  // The window's chart area across the page's width and height.
  const RECT shown = Window_Chart_Part();
  ZoomScaleX = static_cast<float>(pWidth / std::max<double>(shown.Right - shown.Left, 1));
  ZoomScaleY = static_cast<float>((pHeight - pChartTop) / std::max<double>(shown.Bottom - shown.Top, 1));
  const bool fine = g_deg <= 2.5;
  const std::int32_t w7 = dc.Get_Text_Extent(fine ? " 45° 00'" : " 45° N ").cx;
  dc.Select(Brush_Null);
  dc.Rectangle(1, pChartTop, pWidth, pHeight);
  // Parallels at 90° less whole multiples of the spacing, from the first
  // clear of the labels at the top.
  const int rows = static_cast<int>(std::floor(180.0 / g_deg + 0.5));
  for (int k = 1; k < rows; ++k) {
    const double dec = Pi / 2 - k * g;
    const std::int32_t y = Page_Y_Of_Dec(dec);
    if (y < pChartTop + h2) continue;
    if (y > pHeight - h2) break;
    std::string label;
    const bool equator = 2 * k == rows;
    if (fine) {
      label = Trim(Format_Latitude(equator ? 0.0 : dec, 0, false));
    } else {
      std::int32_t deg = Nearest(std::fabs(dec) * Deg_Per_Rad);
      label = equator ? "0°   " : dec > 0 ? std::to_string(deg) + "° N " : std::to_string(deg) + "° S ";
    }
    Draw_Line(dc, w7, y, pWidth - w7, y);
    Text_On_Page(ws, y - hh, label);
    Text_On_Page(pWidth - ws - w7, y - hh, label);
  }
  // Meridians from the first clear of the labels at the left: the right
  // ascension there, read back through the chart, and each whole multiple
  // of the spacing below it (the right ascension falls to the right).
  const double ra_start = Equatorial_RA_At(shown.Left + w7 / ZoomScaleX);
  const std::int32_t ytop = Nearest(1.5 * h0 + pChartTop), ybot = pHeight - h2;
  const long long first = static_cast<long long>(std::ceil((Two_Pi - ra_start) / g - 1e-9));
  for (long long k = first; k < first + 200000; ++k) {
    const double ra = Two_Pi - static_cast<double>(k) * g;
    std::int32_t x = Page_X_Of_RA(ra);
    if (x > pWidth - h2) break;
    // The meridian's S.H.A.: beyond 0h the small angles go on, never above 360°.
    double sha = Two_Pi - ra;
    if (sha < 0) sha += Two_Pi;
    if (sha > Two_Pi) sha -= Two_Pi;
    std::string label;
    if (Is_True(Atlas_Show_RA)) {
      label = Format_Hours_HM(ra - std::floor(ra / Two_Pi) * Two_Pi, true);
    } else if (fine) {
      label = Trim(Format_Angle_DM(sha, 0, false));
    } else {
      label = std::to_string(Nearest(sha * Deg_Per_Rad)) + "°";
    }
    Draw_Line(dc, x, ytop, x, ybot);
    std::int32_t w = dc.Get_Text_Extent(label).cx;
    Text_On_Page(x - w / 2, pChartTop + hh / 2, label);
    Text_On_Page(x - w / 2, ybot + hh, label);
  }
}

void cPrint_StarPlot::Print_Spherical_Grid() {
  Dc& dc = *pDC;
  SIZE s0 = dc.Get_Text_Extent("000");
  const std::int32_t w0 = s0.cx, th = s0.cy / 2;
  const RECT shown = Window_Chart_Part();
  const double shown_w = shown.Right - shown.Left, shown_h = shown.Bottom - shown.Top;
  // The page is centred where the window is: the centre's offset is scaled
  // as every distance from the centre is.
  const double dx = Atlas_Centre_X - (shown.Left + shown_w / 2), dy = Atlas_Centre_Y - (shown.Top + shown_h / 2);
  double R;  // the page radius of the whole chart at zoom 1
  if (Atlas_Zoom == 1) {
    // The whole circle fitted to the page.
    R = std::min((pHeight - pChartTop) / 2, pWidth / 2);
    CircleScale = static_cast<float>(R / std::max(Atlas_Radius, 1));
    pPoleY = Nearest(R + pChartTop);
  } else {
    // The window's chart area fitted whole to the page below the title, at
    // one scale both ways: a window wider than the paper's proportions
    // keeps its sides, a narrower one its top and bottom.
    CircleScale = static_cast<float>(std::min(pWidth / std::max(shown_w, 1.0), (pHeight - pChartTop) / std::max(shown_h, 1.0)));
    R = CircleScale * static_cast<double>(Atlas_Radius);
    pPoleY = Nearest((pHeight - pChartTop) / 2.0 + pChartTop + CircleScale * dy);
    // The marks' offsets and sizes follow the chart's scale.
    ScaleX = ScaleY = CircleScale;
  }
  pPoleX = pWidth / 2 + Nearest(CircleScale * dx);
  R *= Atlas_Zoom;
  if (!Is_True(Atlas_Show_Grid)) return;
  const std::int32_t mm = Nearest(dc.Get_Device_Caps(LOGPIXELSX) / 25.4);
  Draw_Line(dc, Nearest(pPoleX - R) - 5 * mm, pPoleY, Nearest(R + pPoleX) + 5 * mm, pPoleY);
  Draw_Line(dc, pPoleX, std::max(Nearest(pPoleY - R), pChartTop), pPoleX, Nearest(R + pPoleY));
  const double g = Circular_Grid_Spacing_Deg(Atlas_Zoom);
  dc.Select(Brush_Null);
  for (int k = 1; k * g < 90; ++k) {
    // Each ring where the stars of its declination (or altitude) are printed.
    const double ring = k * g / Deg_Per_Rad;
    const std::int32_t r = Nearest(CircleScale * Circular_Chart_Radius(ring));
    Draw_Circle_Over(dc, pPoleX, pPoleY, r, pWidth, pHeight, 0);
    std::string label = Is_True(Atlas_Visible) ? Format_Angle_DM(Pi / 2 - ring, 0, true)
                        : Is_True(Atlas_North) ? Format_Latitude(Pi / 2 - ring, 0, true)
                                               : Format_Latitude(ring - Pi / 2, 0, true);
    if (k % 2 == 0) {
      Text_On_Page(pPoleX - w0, pPoleY - r - th, label);
      Text_On_Page(pPoleX - w0, pPoleY + r - th, label);
      Text_On_Page(pPoleX - r - w0, pPoleY - th, label);
      Text_On_Page(pPoleX + r - w0, pPoleY - th, label);
    } else {
      double a = 0.7071 * r;
      std::int32_t x1 = Nearest(pPoleX - a), y1 = Nearest(pPoleY - a), x2 = Nearest(a + pPoleX), y2 = Nearest(a + pPoleY);
      Text_On_Page(x1 - w0, y1 - th, label);
      Text_On_Page(x2 - w0, y2 - th, label);
      Text_On_Page(x1 - w0, y2 - th, label);
      Text_On_Page(x2 - w0, y1 - th, label);
    }
  }
  const std::int32_t Ri = Nearest(R);
  Draw_Circle_Over(dc, pPoleX, pPoleY, Ri, pWidth, pHeight, 0);
  std::string labels[4];
  const bool hours = !Is_True(Atlas_Visible) && Is_True(Atlas_Show_RA);
  if (hours) {
    bool south = Is_True(Atlas_South);
    labels[0] = " " + std::string(" 00") + "h ";
    labels[1] = " " + Zero_Pad(south ? 18 : 6, 2) + (south ? "h " : "h");
    labels[2] = "  12h  ";
    labels[3] = " " + Zero_Pad(south ? 6 : 18, 2) + (south ? "h" : "h ");
  } else {
    bool south = Is_True(Atlas_South);
    labels[0] = " 000° ";
    labels[1] = Zero_Pad(south ? 90 : 270, 3) + "°";
    labels[2] = " 180° ";
    labels[3] = Zero_Pad(south ? 270 : 90, 3) + "°";
  }
  const std::int32_t wx = (2 * w0) / 3, wy = w0 / 6;
  Text_On_Page(pPoleX - wx, pPoleY - Ri - wy, labels[0]);
  Text_On_Page(pPoleX + Ri - wx, pPoleY - th, labels[1]);
  Text_On_Page(pPoleX - wx, pPoleY + Ri - wy, labels[2]);
  Text_On_Page(!Wide_Page() && Atlas_Zoom == 1 ? pPoleX - Ri : pPoleX - Ri - wx, pPoleY - th, labels[3]);
}

void cPrint_StarPlot::Print_Planet_Glyphs() {
  Dc& dc = *pDC;
  const float avg = (ScaleX + ScaleY) / 2;
  SIZE zero = dc.Get_Text_Extent("0");
  const bool glyphs = Is_True(Show_Cyrillic) && Body_Glyph_Bitmaps.size() >= 12;
  const std::int32_t last = Is_True(Bodies_Options.Minor_Planets) ? 11 : 8;
  for (std::int32_t i = 1; i <= last && i < static_cast<std::int32_t>(Plot_Points.size()); ++i) {
    if (i == 3 || Plot_Points[i].X == 0) continue;
    std::int32_t x = Plot_Points[i].X, y = Plot_Points[i].Y;
    pConvert(x, y);
    x = Nearest(6 * ScaleX + x);
    y = Nearest(y - 16 * ScaleY);
    std::string name = i == 1 ? "Sun" : i == 2 ? "Moon" : (i <= Star_Table_Upper_Bound() ? Star_Table[i].Name : "");
    Repeat(x, [&](std::int32_t px) {
      if (glyphs) {
        if (px + 12 * avg > 0 && px > 0 && y > pChartTop && y + 16 * avg < pHeight) {
          Mem_DC.Select(Body_Glyph_Bitmaps[i]);
          dc.Stretch_Blt(px, y, Nearest(12 * avg), Nearest(16 * avg), Mem_DC, 0, 0, Body_Glyph_Width,
                         Body_Glyph_Height, SRCCOPY);
        }
      } else {
        std::int32_t tx = Nearest(px - ScaleX), ty = Nearest(ScaleY + y);
        bool inside = tx + 3 * zero.cx < pWidth && (i <= 2 || (tx > 0 && ty > pChartTop && ty + zero.cy < pHeight));
        if (inside) Text_On_Page(tx, ty, name);
      }
    });
  }
  if (glyphs) Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void cPrint_StarPlot::Print_Stars() {
  Dc& dc = *pDC;
  std::int32_t start = std::min(Atlas_Background_Limit, static_cast<std::int32_t>(Plot_Points.size()) - 1);
  while (start > 0 && (Plot_Points[start].Brightness > 10.25f || Plot_Points[start].Brightness == 0)) --start;
  Brush old = dc.Select(Brush_Black);
  Pen old_pen = dc.Select(Pen_Black);
  for (std::int32_t i = start; i >= 0; --i) {
    const Plot_Point& p = Plot_Points[i];
    if (p.X == 0) continue;
    std::int32_t x = p.X, y = p.Y;
    pConvert(x, y);
    int s = std::min(9 - static_cast<int>(Round_Even(2.0 * p.Brightness + 1)) / 2, 11);
    std::int32_t d = Nearest((ScaleY + ScaleX) * s / 2);
    Repeat(x, [&](std::int32_t px) {
      if (px < 1 || px >= pWidth || y <= pChartTop || y >= pHeight) return;
      if (d > 2) {
        dc.Ellipse(px - d / 2, y - d / 2, px - d / 2 + d, y - d / 2 + d);
      } else if (d == 2) {
        dc.Rectangle(px - 1, y - 1, px + 1, y + 1);
      } else {
        dc.Set_Pixel(px, y, RGB(0, 0, 0));
      }
    });
  }
  dc.Select(old);
  dc.Select(old_pen);
}

void cPrint_StarPlot::Print_Desigs() {
  Dc& dc = *pDC;
  For_Main_Stars(false, [&](std::int32_t i, bool) {
    if (i >= static_cast<std::int32_t>(Plot_Points.size()) || i > Star_Table_Upper_Bound() || Plot_Points[i].X == 0) return;
    std::int32_t x = Plot_Points[i].X, y = Plot_Points[i].Y;
    pConvert(x, y);
    const Star_Data& s = Star_Table[i];
    std::string text = Trim(s.sDesig);
    Font font = pStdFont;
    if (s.IsGreek != 0) {
      if (Is_True(Show_Cyrillic)) {
        font = pGreekFont;
      } else if (s.RawDesigPosn > 0 && s.RawDesigPosn < static_cast<std::int32_t>(Star_Designations.size())) {
        const Star_Designation& d = Star_Designations[s.RawDesigPosn];
        text = Bayer_Name(std::string(1, d.Bayer));
        if (d.Superscript != ' ' && d.Superscript != 0) text += d.Superscript;
      }
    }
    if (text.empty()) return;
    dc.Select(font);
    SIZE size = dc.Get_Text_Extent(text);
    Repeat(x, [&](std::int32_t px) {
      if (px < 1 || px >= pWidth || y <= pChartTop || y >= pHeight) return;
      Text_On_Page(px - size.cx, y - size.cy - 2, text);
    });
  });
  dc.Select(pStdFont);
}

void cPrint_StarPlot::Print_Names() {
  Dc& dc = *pDC;
  dc.Select(pStdFont);
  const std::int32_t w3 = 3 * dc.Get_Text_Extent("0").cx;
  For_Main_Stars(true, [&](std::int32_t i, bool nav) {
    if (i >= static_cast<std::int32_t>(Plot_Points.size()) || i > Star_Table_Upper_Bound() || Plot_Points[i].X == 0) return;
    if (!nav && std::find(std::begin(stardata::Unlabelled_Stars), std::end(stardata::Unlabelled_Stars), i) !=
                    std::end(stardata::Unlabelled_Stars))
      return;
    std::int32_t x = Plot_Points[i].X, y = Plot_Points[i].Y;
    pConvert(x, y);
    const std::string& name = Star_Table[i].Name.empty() ? Star_Main_Name(i) : Star_Table[i].Name;
    if (name.empty()) return;
    Repeat(x, [&](std::int32_t px) {
      if (px < pLeftOffset || px >= pWidth || y <= pChartTop || y >= pHeight) return;
      std::int32_t tx = Nearest(5 * ScaleX + px), ty = Nearest(y - 15 * ScaleY);
      if (tx + w3 < pWidth) Text_On_Page(tx, ty, name);
    });
  });
}

void cPrint_StarPlot::Print_Constellation_Guides() {
  Dc& dc = *pDC;
  Pen current = dc.Current_Pen();
  Pen guide = Pen::Create(PS_DASHDOT, std::max(current.Width(), 1), Colour ? RGB(255, 0, 255) : current.Colour());
  Pen old = dc.Select(guide);
  if (!Constel_Guides_Loaded()) Load_Constellation_Guides();
  const std::int32_t W = Atlas_Bmp_Width, H = Atlas_Bmp_Height;
  auto in_box = [&](std::int32_t x, std::int32_t y) { return x >= 0 && x < W && y >= 0 && y < H; };
  const std::int32_t turn = Nearest(Two_Pi / Atlas_Scale);
  const std::int32_t left = W / 2 - turn / 2, right = turn / 2 + W / 2, m = turn / 12;
  const std::int32_t plotted = static_cast<std::int32_t>(Plot_Points.size()) - 1;
  for (const Constel_Guide& seg : Constel_Guides) {
    std::int32_t a = seg.Star1, b = seg.Star2;
    if (a <= 0 || b <= 0 || a > Atlas_Background_Limit || b > Atlas_Background_Limit || a > plotted || b > plotted) continue;
    std::int32_t xa = Plot_Points[a].X, ya = Plot_Points[a].Y, xb = Plot_Points[b].X, yb = Plot_Points[b].Y;
    if (!Is_True(Atlas_Equatorial)) {
      // One end off the chart: the segment ends on the rim.
      if ((xa == 0) != (xb == 0)) {
        std::int32_t ex, ey;
        if (Guide_Rim_Point(xa == 0 ? b : a, xa == 0 ? a : b, ex, ey)) {
          if (xa == 0) xa = ex, ya = ey; else xb = ex, yb = ey;
        }
      }
      if ((in_box(xa, ya) || in_box(xb, yb)) && xa != 0 && xb != 0 && ya != 0 && yb != 0) {
        pMoveTo(xa, ya);
        pLineTo(xb, yb);
      }
      continue;
    }
    if (xa == 0 || xb == 0) continue;
    pMoveTo(xa, ya);
    if (Atlas_Zoom == 1) {
      if (std::abs(xb - xa) > turn / 6) {
        if (xb > right - m && xa < m + left) {
          std::int32_t yc = xa + turn == xb ? ya : Nearest(static_cast<double>(xa + turn - right) * (yb - ya) / (xa + turn - xb) + ya);
          pLineTo(left, yc);
          pMoveTo(right, yc);
        } else if (xa > right - m && xb < m + left) {
          std::int32_t yc = xb + turn == xa ? ya : Nearest(static_cast<double>(right - xa) * (yb - ya) / (xb + turn - xa) + ya);
          pLineTo(right, yc);
          pMoveTo(left, yc);
        }
      }
      pLineTo(xb, yb);
      continue;
    }
    if (std::abs(xa - xb) > turn / 2) {
      if (xa <= xb) {
        xb -= turn;
      } else {
        xa -= turn;
        pMoveTo(xa, ya);
      }
    }
    if (in_box(xa, ya) || in_box(xb, yb)) pLineTo(xb, yb);
    for (int k = 0; k < 64 && turn > 0 && (xa + turn < W || xb + turn < W); ++k) {
      xa += turn;
      xb += turn;
      if (in_box(xa, ya) || in_box(xb, yb) || in_box((xa + xb) / 2, (ya + yb) / 2)) {
        pMoveTo(xa, ya);
        pLineTo(xb, yb);
      }
    }
  }
  dc.Select(old);
}

void cPrint_StarPlot::Print_Constellation_Names() {
  Dc& dc = *pDC;
  dc.Select(pStdFont);
  dc.Set_Text_Colour(RGB(255, 0, 255));
  // Each name where the window writes it, the chart's shown part only.
  for (std::int32_t c = 1; c <= 88; ++c) {
    std::string text = Constel_Label_Text(c, true);
    if (text.empty()) continue;
    std::int32_t x, y;
    if (!Get_Constellation_Label_XY(c, x, y)) continue;
    pConvert(x, y);
    Repeat(x, [&](std::int32_t px) { Text_On_Page(px, y, text); });
  }
  dc.Set_Text_Colour(RGB(0, 0, 0));
}

std::unique_ptr<Page_Printer> Make_Atlas_Page_Printer() {
  auto page = std::make_unique<cPrint_StarPlot>();
  const Printer_Settings& printer = Printers::Current();
  page->Colour = printer.Color_Mode == DMCOLOR_COLOR;
  page->Title_Date = PlotStars().Date_Parts();
  page->Title_Julian = PlotStars().Date_Field().JulDates;
  return page;
}

}  // namespace mv
