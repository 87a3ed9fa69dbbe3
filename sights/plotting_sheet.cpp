#include "sights/plotting_sheet.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_texts.h"
#include "catalogue/designations.h"
#include "catalogue/star_catalogue.h"
#include "core/formatting.h"
#include "platform/number_format.h"
#include "sights/reduce_sights.h"

namespace mv {

namespace {

// Pixels: ties to even, as every computed pixel of the sheet.
std::int32_t Px(double v) { return To_Long(v); }

// Char_Height and Char_Width of the standard font (the drawing objects
// keep them as Digit_Width and Text_Height).
std::int32_t Char_H() { return Digit_Width > 0 ? Digit_Width : 13; }
std::int32_t Char_W() { return Text_Height > 0 ? Text_Height : 7; }

std::int32_t Text_W(Dc& dc, const std::string& s) { return dc.Get_Text_Extent(s).cx; }

std::string Step_Label(float step) {
  if (step < 5) return Format_Number(step, "#0'.0");
  if (step < 60) return Format_Number(step, "#0'");
  return "1°";
}

// A pixel coordinate from a real one; values beyond the range of a pixel
// coordinate (a nearly north-south line) stand beyond every margin.
std::int32_t Clamp_Px(double v) {
  if (!std::isfinite(v) || v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return Px(v);
}

}  // namespace

float Calc_Graticule_Scale(float plot_scale, std::int32_t& decimals) {
  const float v = 100.0F / plot_scale / 60.0F;
  float step;
  if (v < 0.25F) step = 0.1F;
  else if (v < 0.75F) step = 0.5F;
  else if (v < 1.5F) step = 1.0F;
  else if (v < 7.5F) step = 5.0F;
  else if (v < 12.5F) step = 10.0F;
  else if (v < 45.0F) step = 30.0F;
  else step = 60.0F;
  decimals = step < 0.75F ? 2 : 1;
  return step;
}

void Calc_Scale(Plot_Sheet& sheet, const Sight_Set& set, Dc& dc) {
  const std::int32_t W = sheet.W, H = sheet.H;
  const double scale = sheet.Plot_Scale;
  const float step = Calc_Graticule_Scale(sheet.Plot_Scale, sheet.Plot_Decimals);
  const std::string label = Step_Label(step);
  const double dr_lat = set.DR.Lat;
  // First parallel below the top edge.
  const double top = (dr_lat + (H / 2.0) / ArcSec_Per_Rad / scale) * ArcMin_Per_Rad;
  const double r = top - std::floor(top / step) * step;
  const double rpx = r * 60.0 * scale;
  std::int32_t y = Px(rpx);
  const double step_px = step * 60.0 * scale;
  if (y <= 10) y = Px(step_px + y);
  // Scale bar, when it ends above the centre.
  if (H / 2.0 > step_px + y) {
    dc.Select(Pen_Blue);
    dc.Set_Text_Colour(RGB(0, 0, 255));
    const std::int32_t y2 = Px(step_px + y);
    Draw_Line(dc, 12, y, 12, y2);
    Draw_Line(dc, 12, y, 9, y + 5);
    Draw_Line(dc, 12, y, 15, y + 5);
    Draw_Line(dc, 12, y2, 9, Px(step_px + y - 5));
    Draw_Line(dc, 12, y2, 15, Px(step_px + y - 5));
    dc.Text_Out(15, Px(y + step_px / 2 - Char_H() / 2), label);
  }
  // Latitude ticks.
  dc.Select(Pen_Green);
  dc.Set_Text_Colour(RGB(0, 255, 0));
  for (int i = 1; y < H && i < 100000; ++i) {
    Draw_Line(dc, 2, y, 10, y);
    Draw_Line(dc, W - 10, y, W - 2, y);
    y = Px(rpx + i * step_px);
  }
  // Longitude ticks, away from the poles.
  const float lat_f = set.DR.Lat;
  if (std::fabs(lat_f) < static_cast<float>(Pi / 2 - 1 / Deg_Per_Rad)) {
    const double half_w = (W / 2.0) / scale / 60.0;
    const double c = std::cos(dr_lat);
    const double dlong = half_w / c;
    const double left = set.DR.Longt * ArcMin_Per_Rad - dlong;
    const double rr = step - (left - std::floor(left / step) * step);
    const double step_px_x = step * 60.0 * scale * c;
    const double rpx_x = step_px_x * rr / step;
    std::int32_t x = Px(rpx_x);
    for (int i = 1; x < W && i < 100000; ++i) {
      Draw_Line(dc, x, 2, x, 10);
      Draw_Line(dc, x, H - 10, x, H - 2);
      x = Px(rpx_x + i * step_px_x);
    }
  }
}

DR_Label_Texts DR_Labels(const Sight_Set& set, std::int32_t decimals) {
  if (!Sight_DR_Known(set.DR.UTJD)) return {"", No_Position_Text};
  return {Format_Latitude(set.DR.Lat, decimals, false), Format_Longitude(set.DR.Longt, decimals, false)};
}

void PreparePlot(Plot_Sheet& sheet, const Sight_Set& set, Dc& dc) {
  const std::int32_t W = sheet.W, H = sheet.H;
  const std::int32_t cx = Px(W / 2.0), cy = Px(H / 2.0);
  // Without a DR the sheet stands for no place: it has no DR mark, and no
  // parallel or meridian to tick, only the words that say so.
  sheet.No_Position = !Sight_DR_Known(set.DR.UTJD);
  dc.Fill_Rect(RECT{0, 0, W, H}, Brush_White);
  dc.Select(Font_Current);
  dc.Set_Bk_Mode(TRANSPARENT);
  if (!sheet.No_Position) {
    dc.Select(Pen_Dash3_Dark);
    Draw_Cross(dc, cx, cy, 10);
  }
  dc.Select(Pen_Green);
  dc.Set_Text_Colour(RGB(0, 255, 0));
  dc.Select(Brush_Null);
  dc.Rectangle(1, 1, W - 1, H - 2);
  if (sheet.No_Position)
    Calc_Graticule_Scale(sheet.Plot_Scale, sheet.Plot_Decimals);
  else
    Calc_Scale(sheet, set, dc);
  dc.Select(Pen_Black);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  const std::int32_t ch2 = Char_H() / 2;
  const DR_Label_Texts labels = DR_Labels(set, sheet.Plot_Decimals);
  std::string s = labels.Lat;
  if (!sheet.No_Position) {
    Draw_Line(dc, 2, cy, 10, cy);
    Draw_Line(dc, W - 10, cy, W - 2, cy);
    dc.Text_Out(10, cy - ch2, s);
    dc.Text_Out(W - 11 - Text_W(dc, s), cy - ch2, s);
    Draw_Line(dc, cx, 2, cx, 10);
    Draw_Line(dc, cx, H - 10, cx, H - 2);
  }
  s = labels.Longt;
  dc.Text_Out(cx - Text_W(dc, s) / 2, 10, s);
  dc.Text_Out(cx - Text_W(dc, s) / 2, H - 10 - Char_H(), s);
}

void Position_Line_Ends(std::int32_t w, std::int32_t h, std::int32_t xf, std::int32_t yf,
                        double direction, POINTAPI& p1, POINTAPI& p2) {
  Clip_Position_Line(RECT{10, 10, w - 10, h - 10}, xf, yf, direction, p1, p2);
}

void Clip_Position_Line(const RECT& m, std::int32_t xf, std::int32_t yf, double direction,
                        POINTAPI& p1, POINTAPI& p2) {
  const std::int32_t X1 = m.Left, Y1 = m.Top, X2 = m.Right, Y2 = m.Bottom;
  if (direction == 3 * Pi / 2) {
    p1 = {X1, yf};
    p2 = {X2, yf};
    return;
  }
  if (direction == 0 || direction == Pi || direction == Two_Pi) {
    p1 = {xf, Y1};
    p2 = {xf, Y2};
    return;
  }
  const double t = std::tan(direction);
  std::int32_t x1 = X1;
  std::int32_t y1 = Clamp_Px((xf - X1) / t + yf);
  if (y1 < Y1) {
    y1 = Y1;
    x1 = Clamp_Px((yf - Y1) * t + xf);
  }
  if (y1 > Y2) {
    y1 = Y2;
    x1 = Clamp_Px((yf - Y2) * t + xf);
  }
  std::int32_t x2 = X2;
  std::int32_t y2 = Clamp_Px(yf - (X2 - xf) / t);
  if (y2 < Y1) {
    y2 = Y1;
    x2 = Clamp_Px((yf - Y1) * t + xf);
  }
  if (y2 > Y2) {
    y2 = Y2;
    x2 = Clamp_Px(xf - (Y2 - yf) * t);
  }
  p1 = {x1, y1};
  p2 = {x2, y2};
}

void Plot_Label_Texts(const Sight_Candidate& c, std::string& name, std::string& desig) {
  name = c.Name;
  desig.clear();
  const std::int32_t id = c.BodyID;
  const bool named_star = id >= 12 && id < static_cast<std::int32_t>(Star_Catalogue.size()) &&
                          Star_Catalogue[static_cast<std::size_t>(id)].NameFlag == 'N';
  if (id >= 12 && c.Constel > 0 && !c.sDesig.empty() && !named_star && c.Constel < Constel_Abbrevs.size()) {
    desig = c.sDesig;
    name = Constel_Abbrevs[c.Constel];
  }
}

POINTAPI Plot_Label_Origin(double a, std::int32_t xf, std::int32_t yf, std::int32_t w1, std::int32_t w2,
                           std::int32_t ch, std::int32_t cw) {
  if ((a >= 0 && a <= 0.3927) || (a >= 5.891 && a <= Two_Pi)) return {xf - w1 / 2, Px(yf - 1.25 * ch)};
  if (a >= 2.749 && a <= 3.534) return {xf - w1 / 2, yf + ch / 4};
  if (a > 0.3927 && a <= 1.178) return {xf + w2, yf - ch};
  if (a > 1.178 && a <= 1.964) return {xf + cw + w2, yf - ch / 2};
  if (a > 1.964 && a < 2.749) return {xf + w2, yf};
  if (a > 3.534 && a <= 4.32) return {xf - w1, yf};
  if (a > 4.32 && a <= 5.11) return {xf - w1 - cw, yf - ch / 2};
  return {xf - w1, yf - ch};
}

void Calc_Final_Position(float dr_lat, float dr_longt, float dlat, float ddep, float& lat,
                         float& longt) {
  double la = static_cast<double>(dr_lat) + dlat;
  if (la > Pi / 2) la = Pi - la;
  else if (la < -Pi / 2) la = -Pi - la;
  const double mid = std::cos(static_cast<double>(dr_lat) + dlat / 2.0);
  double lo = dr_longt + (std::fabs(mid) > 1e-12 ? ddep / mid : 0.0);
  if (lo > Pi) lo -= Two_Pi;
  else if (lo < -Pi) lo += Two_Pi;
  lat = static_cast<float>(la);
  longt = static_cast<float>(lo);
}

void Plot_Position_Lines(Plot_Sheet& sheet, const Sight_Set& set, Dc& dc) {
  const std::int32_t W = sheet.W, H = sheet.H;
  const double scale = sheet.Plot_Scale;
  const Pen dotted = Pen::Create(PS_DOT, 1, RGB(0, 0, 255));
  const std::int32_t cx = Px(W / 2.0), cy = Px(H / 2.0);
  PreparePlot(sheet, set, dc);
  const std::int32_t ch = Char_H(), cw = Char_W();
  sheet.Used = 0;
  sheet.DLat = 0;
  sheet.DDep = 0;
  sheet.Has_Ellipse = false;
  if (sheet.No_Position) {
    sheet.Fix_Lat = set.DR.Lat;
    sheet.Fix_Longt = set.DR.Longt;
    return;
  }
  for (std::size_t i = 0; i < set.Sights.size(); ++i) {
    const Sight_Data& s = set.Sights[i];
    if (!Is_True(s.InUse)) continue;
    const Sight_Candidate* c = Chosen_Candidate(set, static_cast<std::int32_t>(i));
    if (!c) continue;
    ++sheet.Used;
    double a = c->Zn / Deg_Per_Rad;
    double d = -static_cast<double>(c->Intercept) * ArcSec_Per_Rad;
    if (d < 0) {
      a += Pi;
      if (a > Two_Pi) a -= Two_Pi;
      d = -d;
    }
    const std::int32_t xf = Px(cx + std::sin(a) * d * scale);
    const std::int32_t yf = Px(cy - std::cos(a) * d * scale);
    std::string name, desig;
    Plot_Label_Texts(*c, name, desig);
    const bool offset = s.Lat != set.DR.Lat || s.Longt != set.DR.Longt;
    dc.Select(dotted);
    dc.Set_Text_Colour(RGB(0, 0, 255));
    Draw_Line(dc, cx, cy, xf, yf);
    const std::int32_t w1 = Text_W(dc, name);
    std::int32_t w2 = 0;
    if (!desig.empty()) {
      if (Is_True(c->Bold)) dc.Select(Font_Symbol);
      w2 = Text_W(dc, desig + " ");
      dc.Select(Font_Current);
    }
    const POINTAPI at = Plot_Label_Origin(a, xf, yf, w1, w2, ch, cw);
    const std::int32_t x = at.X, y = at.Y;
    dc.Text_Out(x, y, name);
    if (!desig.empty()) {
      if (Is_True(c->Bold)) dc.Select(Font_Symbol);
      dc.Text_Out(x - w2, y, desig);
      dc.Select(Font_Current);
    }
    // The position line.
    dc.Select(Pen_Black);
    dc.Set_Text_Colour(RGB(0, 0, 0));
    double dir = a + Pi / 2;
    if (dir >= Two_Pi) dir -= Two_Pi;
    if (dir <= Pi) dir += Pi;
    POINTAPI p1{}, p2{};
    Position_Line_Ends(W, H, xf, yf, dir, p1, p2);
    if (xf > 0 && yf > 0) {
      Draw_Line(dc, xf, yf, p1.X, p1.Y);
      Draw_Line(dc, xf, yf, p2.X, p2.Y);
    } else {
      Draw_Line(dc, p1.X, p1.Y, p2.X, p2.Y);
    }
    Draw_Arrow(dc, dir, POINTAPI{xf, yf}, p1.X, p1.Y, To_VB(offset));
    Draw_Arrow(dc, dir + Pi, POINTAPI{xf, yf}, p2.X, p2.Y, To_VB(offset));
  }
  if (sheet.Used > 0) {
    const std::int32_t m = Build_Position_Line_Table(set.Sights, sheet.Lines);
    Intersect_Position_Lines(sheet.Lines, sheet.DLat, sheet.DDep);
    if (m > 0 && Calc_Confidence_Ellipse(set.Sights, sheet.DLat, sheet.DDep, Sight_Ellipse_Size,
                                         sheet.Ellipse_A, sheet.Ellipse_B, sheet.Ellipse_Theta)) {
      sheet.Has_Ellipse = true;
      // The ellipse, in red, about the fix.
      dc.Select(Pen_Red);
      const double k = 60.0 * scale;
      const std::int32_t xc = Px(sheet.DDep * ArcSec_Per_Rad * scale + cx);
      const std::int32_t yc = Px(cy - sheet.DLat * ArcSec_Per_Rad * scale);
      const double st = std::sin(sheet.Ellipse_Theta), ct = std::cos(sheet.Ellipse_Theta);
      for (int i = 0; i <= 360; ++i) {
        const double t = i / Deg_Per_Rad;
        const std::int32_t dx = Px((sheet.Ellipse_A * std::cos(t) * st - sheet.Ellipse_B * std::sin(t) * ct) * k);
        const std::int32_t dy = Px((sheet.Ellipse_A * std::cos(t) * ct + sheet.Ellipse_B * std::sin(t) * st) * k);
        if (i == 0) dc.Move_To(xc + dx, yc - dy);
        else dc.Line_To(xc + dx, yc - dy);
      }
    }
  }
  // The fix mark.
  Calc_Final_Position(set.DR.Lat, set.DR.Longt, sheet.DLat, sheet.DDep, sheet.Fix_Lat,
                      sheet.Fix_Longt);
  dc.Select(Pen_Black);
  const std::int32_t x = W / 2 + Px(sheet.DDep * ArcSec_Per_Rad * scale);
  const std::int32_t y = H / 2 + Px(-sheet.DLat * ArcSec_Per_Rad * scale);
  Draw_Line(dc, x - 15, y, x + 15, y);
  Draw_Line(dc, x, y - 15, x, y + 15);
  dc.Select(Brush_Null);
  dc.Ellipse(x - 10, y - 10, x + 10, y + 10);
}

}  // namespace mv
