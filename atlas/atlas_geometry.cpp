// The atlas's projections, zoom, centring, limits and hit test.
#include "atlas/atlas_geometry.h"

#include <algorithm>
#include <cmath>

#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_names.h"
#include "core/index_sorts.h"
#include "core/refraction.h"
#include "platform/conventions.h"

namespace mv {

RECT Atlas_Chart_Rect{};
std::int32_t Atlas_Bmp_Width = 0, Atlas_Bmp_Height = 0, Atlas_Radius = 0;
std::int32_t Atlas_Digit_W = 7, Atlas_Text_H = 13;
std::int32_t Atlas_Client_Width = 0, Atlas_Client_Height = 0;
std::int32_t Atlas_Rest_X = 0, Atlas_Rest_Y = 0, Atlas_View_X = 0, Atlas_View_Y = 0;
std::int32_t Atlas_Drag_X = 0, Atlas_Drag_Y = 0, Atlas_Drag_Start_X = 0, Atlas_Drag_Start_Y = 0;
std::int32_t Atlas_Chart_Top = 0, Atlas_Chart_Bottom = 0, Atlas_Chart_Left = 0, Atlas_Chart_Right = 0;
VBool Atlas_Equatorial = VB_TRUE, Atlas_Visible = VB_FALSE, Atlas_North = VB_FALSE, Atlas_South = VB_FALSE;
std::int32_t Atlas_Zoom = 1;
float Atlas_Scale = 0, Atlas_Scale_Y = 0;
float Atlas_Centre_RA = static_cast<float>(Pi), Atlas_Centre_Dec = 0;
double Atlas_RA_Low = 0, Atlas_RA_High = 0, Atlas_Dec_Low = 0, Atlas_Dec_High = 0;
std::int32_t Atlas_North_Pole_Y = 0, Atlas_South_Pole_Y = 0, Atlas_Centre_X = 0, Atlas_Centre_Y = 0;
std::int32_t Atlas_Brightness = -2;
std::int32_t Atlas_Background_Limit = stardata::Limit_Mag_6;
std::int32_t Atlas_Main_Limit = stardata::Last_Nav_Star;
VBool Atlas_Show_Names = VB_TRUE, Atlas_Show_Desigs = VB_FALSE, Atlas_Show_Grid = VB_TRUE,
      Atlas_Show_Constellations = VB_FALSE, Atlas_Show_Guides = VB_TRUE;
VBool Popup_Show_Name, Popup_Show_Bayer, Popup_Show_Flamsteed, Popup_Show_Variable, Popup_Show_Designation,
    Popup_Show_True_Alt, Popup_Show_Obs_Alt, Popup_Show_True_Az, Popup_Show_Mag_Az, Popup_Show_Magnitude,
    Popup_Show_Position, Popup_Show_HD, Popup_Show_HIP, Popup_Show_Tycho;
std::vector<Plot_Point> Plot_Points(1);
std::vector<POINTAPI> Atlas_Main_Positions(1);
std::vector<std::int32_t> Atlas_Main_X_Index;

namespace {

constexpr std::int32_t Max_Zoom = 2048;
constexpr std::int32_t Hit_Tolerance = 10;

std::int32_t Nearest(double v) { return To_Long(v); }

// Full circle of RA across the chart area less its label margins.
double Whole_Sky_Scale() {
  double width = Atlas_Chart_Rect.Right - Atlas_Chart_Rect.Left - 20 - 14 * Atlas_Digit_W;
  // A chart area too narrow for the margins still gets a usable scale.
  if (width < 1) width = 1;
  return Two_Pi / width;
}

bool Minor_Planets_Shown() { return Is_True(Bodies_Options.Minor_Planets); }

// Entries the builders may read: the star table can be shorter than the limit
// while tiers load.
std::int32_t Last_Projected() {
  return std::min(Atlas_Background_Limit, Star_Table_Upper_Bound());
}

void Fresh_Lists(std::int32_t main_last) {
  Plot_Points.assign(static_cast<std::size_t>(Atlas_Background_Limit) + 1, Plot_Point{});
  Atlas_Main_Positions.assign(static_cast<std::size_t>(main_last) + 1, POINTAPI{});
}

void Store(std::int32_t i, std::int32_t x, std::int32_t y, float mag) {
  Plot_Points[i] = Plot_Point{x, y, mag - static_cast<float>(Atlas_Brightness)};
  if (i < static_cast<std::int32_t>(Atlas_Main_Positions.size())) Atlas_Main_Positions[i] = POINTAPI{x, y};
}

void Hide_Minor_Planets() {
  if (Minor_Planets_Shown()) return;
  for (std::int32_t i = 9; i <= 11 && i < static_cast<std::int32_t>(Plot_Points.size()); ++i) {
    Plot_Points[i].X = 0;
    if (i < static_cast<std::int32_t>(Atlas_Main_Positions.size())) Atlas_Main_Positions[i].X = 0;
  }
}

// Pole rows and vertical limits of the zoomed equatorial chart.
void Zoomed_Pole_Rows() {
  double h = Atlas_Bmp_Height;
  Atlas_North_Pole_Y = Nearest(h / 2 - (Half_Pi_Exact - Atlas_Centre_Dec) / Atlas_Scale);
  Atlas_Chart_Top = Atlas_North_Pole_Y - 2 * Atlas_Text_H;
  Atlas_South_Pole_Y = Nearest((Half_Pi_Exact + Atlas_Centre_Dec) / Atlas_Scale + h / 2);
  Atlas_Chart_Bottom = Atlas_South_Pole_Y + 2 * Atlas_Text_H;
}

void Whole_Sky_Frame() {
  std::int32_t w = Atlas_Bmp_Width, h = Atlas_Bmp_Height;
  std::int32_t cy = h / 2;
  Atlas_Chart_Top = h / 3;
  Atlas_Chart_Bottom = h - h / 3;
  Atlas_North_Pole_Y = h / 3 + 2 * Atlas_Text_H;
  Atlas_South_Pole_Y = h - h / 3 - 2 * Atlas_Text_H;
  // A chart area so low that the pole row reaches the centre still gets a
  // finite vertical scale.
  Atlas_Scale_Y = static_cast<float>(Half_Pi_Exact / std::max(1, cy - Atlas_North_Pole_Y));
  Atlas_Chart_Left = w / 3;
  Atlas_Chart_Right = w - w / 3;
}

void Circular_Limits(double rz) {
  Atlas_Chart_Top = Nearest(Atlas_Centre_Y - rz - Atlas_Text_H);
  Atlas_Chart_Bottom = Nearest(rz + Atlas_Centre_Y + Atlas_Text_H);
  Atlas_Chart_Left = Nearest(Atlas_Centre_X - rz - Atlas_Text_H);
  Atlas_Chart_Right = Nearest(rz + Atlas_Centre_X + Atlas_Text_H);
  std::int32_t shown = Atlas_Bmp_Width / 3;
  if (Atlas_Chart_Right - Atlas_Chart_Left < shown) {
    Atlas_Chart_Right += (shown - (Atlas_Chart_Right - Atlas_Chart_Left)) / 2;
    Atlas_Chart_Left = Atlas_Chart_Right - shown;
  }
}

double Reduce_Two_Pi(double t) { return t - std::floor(t / Two_Pi) * Two_Pi; }

// The offset from the centre of a circular chart of a point `from_centre`
// radians from it at the chart angle t (0 up, growing clockwise on the
// screen).
void Circular_Offset(double from_centre, double t, double& dx, double& dy) {
  const double r = Circular_Chart_Radius(from_centre);
  dx = r * std::sin(t);
  dy = -r * std::cos(t);
}

// The chart angles of the horizon chart (azimuth grows anticlockwise, east
// to the left) and of the polar charts (R.A. grows clockwise on the north
// chart, anticlockwise on the south).
double Horizon_Angle(double az) { return Reduce_Two_Pi(Two_Pi - az); }
double Polar_Angle(double ra) { return Is_True(Atlas_North) ? ra : Two_Pi - ra; }

// The chart angle of a bitmap point about the centre, 0 .. 2 pi.
double Angle_At(double x, double y) {
  return Reduce_Two_Pi(std::atan2(x - Atlas_Centre_X, Atlas_Centre_Y - y));
}

// The offset of a star table entry from the centre of the circular chart
// in force.
void Entry_Offset(std::int32_t i, double& dx, double& dy) {
  const Star_Data& s = Star_Table[i];
  if (Is_True(Atlas_Visible)) {
    Circular_Offset(Half_Pi_Exact - Atlas_Apparent_Altitude(s.TAlt), Horizon_Angle(s.Az), dx, dy);
  } else {
    Circular_Offset(Half_Pi_Exact - std::fabs(s.Dec), Polar_Angle(s.RA), dx, dy);
  }
}

// The bitmap point on the rim of a circular chart (the horizon, or the
// equator of a polar chart) at the chart angle t.
void Rim_Point(double t, std::int32_t& x, std::int32_t& y) {
  double dx, dy;
  Circular_Offset(Half_Pi_Exact, t, dx, dy);
  x = Nearest(dx + Atlas_Centre_X);
  y = Nearest(Atlas_Centre_Y + dy);
}

}  // namespace

std::int32_t Atlas_Background_Level_Limit(std::int32_t level) {
  return stardata::Magnitude_Limits[std::clamp(level, 0, 7)];
}
std::int32_t Atlas_Nav_Main_Limit() { return stardata::Last_Nav_Star; }

void Atlas_Initialise_State() {
  Atlas_Zoom = 1;
  Atlas_Brightness = -2;
  Plot_Points.assign(1, Plot_Point{});
  Atlas_Main_Positions.assign(1, POINTAPI{});
  Atlas_Main_X_Index.clear();
  Atlas_Equatorial = VB_TRUE;
  Atlas_Visible = Atlas_North = Atlas_South = VB_FALSE;
  Atlas_Show_Names = Atlas_Show_Grid = Atlas_Show_Guides = VB_TRUE;
  Atlas_Show_Desigs = Atlas_Show_Constellations = VB_FALSE;
  Atlas_Background_Limit = stardata::Limit_Mag_6;
  Atlas_Main_Limit = stardata::Last_Nav_Star;
  Popup_Show_Name = Popup_Show_Bayer = Popup_Show_Flamsteed = Popup_Show_Variable = Popup_Show_Designation =
      Popup_Show_Obs_Alt = Popup_Show_True_Az = Popup_Show_Magnitude = VB_TRUE;
  Popup_Show_True_Alt = Popup_Show_Mag_Az = Popup_Show_Position = Popup_Show_HD = Popup_Show_HIP =
      Popup_Show_Tycho = VB_FALSE;
  Atlas_Dec_Low = Atlas_Dec_High = 0;
  Atlas_Centre_RA = static_cast<float>(Pi);
  Atlas_Centre_Dec = 0;
}

void Atlas_Configure_Chart(std::int32_t width, std::int32_t height, std::int32_t top) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Atlas_Chart_Rect = RECT{0, top, width, top + height};
  Atlas_Bmp_Width = 3 * width;
  Atlas_Bmp_Height = 3 * height;
  Atlas_Radius = std::max(1, Nearest((height - 2.0 * Atlas_Text_H) / 2));
  if (Is_True(Atlas_Equatorial)) {
    Atlas_Scale = static_cast<float>(Whole_Sky_Scale() / Atlas_Zoom);
  } else {
    Atlas_Scale = static_cast<float>(Pi / (static_cast<double>(Atlas_Zoom) * Atlas_Radius));
  }
}

void Atlas_Initial_Equatorial_Frame() {
  Atlas_Dec_High = Half_Pi_Exact;
  Atlas_Dec_Low = -Half_Pi_Exact;
  Atlas_Centre_Dec = 0;
  Atlas_Centre_RA = static_cast<float>(Pi);
  Atlas_Scale = static_cast<float>(Whole_Sky_Scale());
  Atlas_RA_Low = Pi - (Atlas_Bmp_Width / 2.0) * Atlas_Scale;
  Atlas_RA_High = (Atlas_Bmp_Width / 2.0) * Atlas_Scale + Two_Pi;
  Atlas_Rest_X = Atlas_Bmp_Width / 3;
  Atlas_Rest_Y = Atlas_Bmp_Height / 3;
}

double Equatorial_Grid_Spacing_Deg(std::int32_t zoom) {
  if (zoom <= 2) return 45;
  if (zoom == 4) return 30;
  if (zoom == 8) return 20;
  if (zoom == 16) return 10;
  if (zoom == 32) return 5;
  if (zoom == 64) return 2.5;
  if (zoom == 128) return 1;
  return 0.5;
}

double Circular_Grid_Spacing_Deg(std::int32_t zoom) {
  if (zoom <= 2) return 30;
  if (zoom == 4) return 15;
  if (zoom == 8) return 10;
  if (zoom == 16) return 5;
  if (zoom == 32) return 2.5;
  if (zoom == 64) return 1;
  return 0.5;
}

double Atlas_Apparent_Altitude(double h) {
  return h + 0.0002967 / std::tan(h + 0.00313756 / (h + 0.089186));
}

double Circular_Chart_Radius(double from_centre) {
  return from_centre * (static_cast<double>(Atlas_Zoom) * Atlas_Radius) / Half_Pi_Exact;
}

double Circular_Chart_Distance(double radius) {
  return radius * Half_Pi_Exact / (static_cast<double>(Atlas_Zoom) * Atlas_Radius);
}

double Atlas_Horizon_True_Altitude() { return -Refraction_From_Apparent_Alt(0.0f, Program_Observer); }

bool Horizon_Chart_Point(double true_alt, double az, double horizon, double& x, double& y) {
  if (!(true_alt > horizon)) return false;
  double dx, dy;
  Circular_Offset(Half_Pi_Exact - Atlas_Apparent_Altitude(true_alt), Horizon_Angle(az), dx, dy);
  x = dx + Atlas_Centre_X;
  y = Atlas_Centre_Y + dy;
  return true;
}

bool Polar_Chart_Point(double ra, double dec, double& x, double& y) {
  if (!((dec >= 0 && Is_True(Atlas_North)) || (dec <= 0 && Is_True(Atlas_South)))) return false;
  double dx, dy;
  Circular_Offset(Half_Pi_Exact - std::fabs(dec), Polar_Angle(ra), dx, dy);
  x = dx + Atlas_Centre_X;
  y = Atlas_Centre_Y + dy;
  return true;
}

void Horizon_Sky_At(double x, double y, double& apparent_alt, double& az) {
  apparent_alt = Half_Pi_Exact - Circular_Chart_Distance(std::hypot(x - Atlas_Centre_X, y - Atlas_Centre_Y));
  az = Horizon_Angle(Angle_At(x, y));
}

void Polar_Sky_At(double x, double y, double& dec, double& ra) {
  dec = Half_Pi_Exact - Circular_Chart_Distance(std::hypot(x - Atlas_Centre_X, y - Atlas_Centre_Y));
  if (Is_True(Atlas_South)) dec = -dec;
  ra = Reduce_Two_Pi(Polar_Angle(Angle_At(x, y)));
}

double Equatorial_Chart_X(double ra) { return Atlas_Bmp_Width / 2 - (ra - Atlas_Centre_RA) / Atlas_Scale; }

double Equatorial_Chart_Y(double dec) { return Atlas_Bmp_Height / 2 - (dec - Atlas_Centre_Dec) / Atlas_Scale_Y; }

double Equatorial_RA_At(double chart_x) {
  return Atlas_Centre_RA + (Atlas_Bmp_Width / 2 - chart_x) * static_cast<double>(Atlas_Scale);
}

double Equatorial_Dec_At(double chart_y) {
  return Atlas_Centre_Dec + (Atlas_Bmp_Height / 2 - chart_y) * static_cast<double>(Atlas_Scale_Y);
}

std::int32_t Equatorial_Plot_X(double ra) {
  std::int32_t x = Nearest(Equatorial_Chart_X(ra));
  if (Atlas_Zoom > 1) {
    const double wrap = static_cast<float>(Two_Pi / Atlas_Scale);
    if (x > wrap) x = Nearest(x - wrap);
    if (x < 0) x = Nearest(x + wrap);
  }
  return x;
}

void Build_Equatorial_Projection() {
  std::int32_t n = Atlas_Main_Limit == stardata::Last_Nav_Star ? stardata::Limit_Mag_3_5 : Atlas_Main_Limit;
  Fresh_Lists(std::max(n, Atlas_Main_Limit));
  if (Atlas_Zoom == 1) {
    Whole_Sky_Frame();
    Atlas_Scale = static_cast<float>(Whole_Sky_Scale());
  } else {
    Atlas_Scale_Y = Atlas_Scale;
    Zoomed_Pole_Rows();
  }
  std::int32_t last = Last_Projected();
  for (std::int32_t i = 0; i <= last; ++i) {
    const Star_Data& s = Star_Table[i];
    if (s.Dec < Atlas_Dec_Low || s.Dec > Atlas_Dec_High) continue;
    Store(i, Equatorial_Plot_X(s.RA), Nearest(Equatorial_Chart_Y(s.Dec)), s.Mag);
  }
  // The Sun and Moon are drawn largest; bright planets as magnitude 0.
  for (std::int32_t i = 0; i <= 3 && i <= last; ++i) Plot_Points[i].Brightness = -10;
  for (std::int32_t i = 4; i <= 11 && i <= last; ++i) {
    if (Star_Table[i].Mag < 0) Plot_Points[i].Brightness = static_cast<float>(-Atlas_Brightness);
  }
  Hide_Minor_Planets();
}

void Build_Horizon_Projection() {
  Fresh_Lists(Atlas_Main_Limit);
  double rz = static_cast<double>(Atlas_Zoom) * Atlas_Radius;
  const double horizon = Atlas_Horizon_True_Altitude();
  std::int32_t last = Last_Projected();
  for (std::int32_t i = 1; i <= last; ++i) {
    const Star_Data& s = Star_Table[i];
    // A row seen from no position (the ship has none) has no altitude; an
    // altitude of exactly 0 marks a row never computed.
    if (s.Seen_From_Ship == 0 || s.TAlt == 0) continue;
    double x, y;
    if (Horizon_Chart_Point(s.TAlt, s.Az, horizon, x, y)) Store(i, Nearest(x), Nearest(y), s.Mag);
  }
  Hide_Minor_Planets();
  Atlas_Scale = static_cast<float>(Pi / rz);
  Circular_Limits(rz);
}

void Build_Polar_Projection() {
  Fresh_Lists(Atlas_Main_Limit);
  double rz = static_cast<double>(Atlas_Zoom) * Atlas_Radius;
  std::int32_t last = Last_Projected();
  for (std::int32_t i = 0; i <= last; ++i) {
    const Star_Data& s = Star_Table[i];
    double x, y;
    if (Polar_Chart_Point(s.RA, s.Dec, x, y)) Store(i, Nearest(x), Nearest(y), s.Mag);
  }
  Hide_Minor_Planets();
  Atlas_Scale = static_cast<float>(Pi / rz);
  Circular_Limits(rz);
}

void Rebuild_Current_Projection() {
  if (Is_True(Atlas_Equatorial)) {
    Build_Equatorial_Projection();
  } else if (Is_True(Atlas_Visible)) {
    Build_Horizon_Projection();
  } else {
    Build_Polar_Projection();
  }
}

Chart_Redraw Zoom_View(std::int32_t button, std::int32_t x, std::int32_t y, std::int32_t factor) {
  // The magnifier's lens centre lies 5 pixels up and left of its hot spot.
  std::int32_t bx = x - 5 + Atlas_View_X, by = y - 5 + Atlas_View_Y;
  if (Is_True(Atlas_Equatorial)) {
    return Zoom_Equatorial_View(button, bx, by, factor);
  } else {
    return Zoom_Circular_View(button, bx, by, factor);
  }
}

Chart_Redraw Zoom_Equatorial_View(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t factor) {
  factor = std::max(factor, 1);
  if (mode == 1) Atlas_Zoom = std::min(Atlas_Zoom * 2 * factor, Max_Zoom);
  if (mode == 2) Atlas_Zoom = std::max(Nearest(static_cast<double>(Atlas_Zoom) / 2 / factor), 1);
  std::int32_t w = Atlas_Bmp_Width, h = Atlas_Bmp_Height;
  double dx = Nearest(w / 2.0 - x), dy = Nearest(h / 2.0 - y);
  // The clicked sky point becomes the centre, at the old scales.
  if (mode != 0) {
    Atlas_Centre_RA = static_cast<float>(Atlas_Centre_RA + Atlas_Scale * dx);
    Atlas_Centre_Dec = static_cast<float>(Atlas_Centre_Dec + Atlas_Scale_Y * dy);
  } else {
    dx = dy = 0;
  }
  if (Atlas_Centre_RA > static_cast<float>(Two_Pi)) Atlas_Centre_RA = static_cast<float>(Atlas_Centre_RA - Two_Pi);
  std::int32_t sx = Atlas_Rest_X - w / 3, sy = Atlas_Rest_Y - h / 3;
  Atlas_Rest_X = w / 3;
  Atlas_Rest_Y = h / 3;
  double s0 = Whole_Sky_Scale();
  double half_band;
  if (Atlas_Zoom == 1) {
    Atlas_Scale = static_cast<float>(s0);
    Atlas_Centre_RA = static_cast<float>(Pi);
    Atlas_Centre_Dec = 0;
    half_band = Half_Pi_Exact;
    Whole_Sky_Frame();
  } else {
    Atlas_Scale = static_cast<float>(s0 / Atlas_Zoom);
    Atlas_Scale_Y = Atlas_Scale;
    dx += sx;
    dy += sy;
    // Keeps the clicked point under the pointer once the shown part is
    // back in the middle third.
    double ra = Atlas_Centre_RA - Atlas_Scale * dx;
    Atlas_Centre_RA = static_cast<float>(Reduce_Two_Pi(ra));
    Atlas_Centre_Dec = static_cast<float>(Atlas_Centre_Dec - Atlas_Scale * dy);
    half_band = static_cast<double>(Atlas_Scale) * h;
    Zoomed_Pole_Rows();
    // No empty band above +90 or below -90.
    if (Atlas_Chart_Top > 0) {
      Atlas_Centre_Dec = static_cast<float>(Atlas_Centre_Dec - Atlas_Scale * Atlas_Chart_Top);
      Atlas_Rest_Y -= Atlas_Chart_Top;
    } else if (Atlas_Chart_Bottom < h) {
      std::int32_t d = h - Atlas_Chart_Bottom;
      Atlas_Centre_Dec = static_cast<float>(Atlas_Centre_Dec + Atlas_Scale * d);
      Atlas_Rest_Y += d;
    }
    Zoomed_Pole_Rows();
  }
  Atlas_Dec_Low = Atlas_Centre_Dec - half_band;
  Atlas_Dec_High = Atlas_Centre_Dec + half_band;
  Atlas_RA_Low = Atlas_Centre_RA - Atlas_Scale * w / 2.0;
  Atlas_RA_High = Atlas_Centre_RA + Atlas_Scale * w / 2.0;
  Build_Equatorial_Projection();
  return mode != 0 ? Chart_Redraw::Draw_And_Show : Chart_Redraw::Draw;
}

Chart_Redraw Zoom_Circular_View(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t factor) {
  factor = std::max(factor, 1);
  if (mode == 1) {
    Atlas_Zoom = Atlas_Zoom * 2 * factor;
    if (Atlas_Zoom > Max_Zoom) {
      Atlas_Zoom = Max_Zoom;
      if (factor == 1) return Chart_Redraw::None;
    }
  } else if (mode == 2) {
    Atlas_Zoom = Nearest(static_cast<double>(Atlas_Zoom) / 2 / factor);
    if (Atlas_Zoom < 1) {
      Atlas_Zoom = 1;
      if (factor == 1) return Chart_Redraw::None;
    }
  }
  std::int32_t w = Atlas_Bmp_Width, h = Atlas_Bmp_Height;
  if (Atlas_Zoom == 1) {
    Atlas_Centre_X = w / 2;
    Atlas_Centre_Y = h / 2;
    Atlas_Rest_X = w / 3;
    Atlas_Rest_Y = h / 3;
    Atlas_Scale = static_cast<float>(Pi / Atlas_Radius);
  } else {
    double dx = Atlas_Centre_X - x, dy = Atlas_Centre_Y - y;
    if (mode == 2) {
      Atlas_Centre_X = Nearest(Atlas_Centre_X - dx / 2);
      Atlas_Centre_Y = Nearest(Atlas_Centre_Y - dy / 2);
    } else {
      Atlas_Centre_X = Nearest(Atlas_Centre_X + dx);
      Atlas_Centre_Y = Nearest(Atlas_Centre_Y + dy);
    }
    Atlas_Centre_X += w / 3 - Atlas_Rest_X;
    Atlas_Centre_Y += h / 3 - Atlas_Rest_Y;
    Atlas_Rest_X = w / 3;
    Atlas_Rest_Y = h / 3;
    Atlas_Scale = static_cast<float>(Pi / (static_cast<double>(Atlas_Radius) * Atlas_Zoom));
    Clamp_View_Centre();
  }
  Rebuild_Current_Projection();
  return Chart_Redraw::Draw_And_Show;
}

void Clamp_View_Centre() {
  double rz = static_cast<double>(Atlas_Zoom) * Atlas_Radius;
  std::int32_t w = Atlas_Bmp_Width, h = Atlas_Bmp_Height;
  Atlas_Chart_Top = Nearest(Atlas_Centre_Y - rz - Atlas_Text_H);
  Atlas_Chart_Bottom = Nearest(rz + Atlas_Centre_Y + Atlas_Text_H);
  if (Atlas_Chart_Top > h / 3) {
    Atlas_Centre_Y += h / 3 - Atlas_Chart_Top;
  } else if (Atlas_Chart_Bottom < (2 * h) / 3) {
    Atlas_Centre_Y += (2 * h) / 3 - Atlas_Chart_Bottom;
  }
  Atlas_Chart_Left = Nearest(Atlas_Centre_X - rz - Atlas_Text_H);
  Atlas_Chart_Right = Nearest(rz + Atlas_Centre_X + Atlas_Text_H);
  if (Atlas_Chart_Left > w / 3) {
    Atlas_Centre_X += w / 3 - Atlas_Chart_Left;
  } else if (Atlas_Chart_Right < (2 * w) / 3) {
    Atlas_Centre_X += (2 * w) / 3 - Atlas_Chart_Right;
  }
}

Chart_Redraw Centre_Equatorial_On_Star(std::int32_t star) {
  if (star < 0 || star > Star_Table_Upper_Bound()) return Chart_Redraw::None;
  std::int32_t w = Atlas_Bmp_Width, h = Atlas_Bmp_Height;
  Atlas_Centre_RA = static_cast<float>(Star_Table[star].RA);
  Atlas_Centre_Dec = static_cast<float>(Star_Table[star].Dec);
  Zoomed_Pole_Rows();
  std::int32_t s = 0;
  if (Atlas_Chart_Top > 0 && Atlas_Chart_Bottom > h) {
    s = -Atlas_Chart_Top;
  } else if (Atlas_Chart_Top < 0 && Atlas_Chart_Bottom < h) {
    s = h - Atlas_Chart_Bottom;
  }
  Atlas_Centre_Dec = static_cast<float>(Atlas_Centre_Dec + Atlas_Scale * s);
  Atlas_Rest_X = w / 2 - Atlas_Client_Width / 2;
  Atlas_Rest_Y = h / 2 - (Atlas_Client_Height - Atlas_Chart_Rect.Top) / 2 + s;
  double half_band = static_cast<double>(Atlas_Scale) * h;
  Atlas_Dec_Low = Atlas_Centre_Dec - half_band;
  Atlas_Dec_High = Atlas_Centre_Dec + half_band;
  Atlas_RA_Low = Atlas_Centre_RA - Atlas_Scale * w / 2.0;
  Atlas_RA_High = Atlas_Centre_RA + Atlas_Scale * w / 2.0;
  Zoomed_Pole_Rows();
  Build_Equatorial_Projection();
  return Chart_Redraw::Draw_And_Show;
}

Chart_Redraw Centre_Circular_On_Star(std::int32_t star) {
  if (star < 0 || star > Star_Table_Upper_Bound()) return Chart_Redraw::None;
  double dx, dy;
  Entry_Offset(star, dx, dy);
  Atlas_Centre_X = Atlas_Bmp_Width / 2 - Nearest(dx);
  Atlas_Centre_Y = Atlas_Bmp_Height / 2 - Nearest(dy);
  Clamp_View_Centre();
  Atlas_Rest_X = Atlas_Bmp_Width / 3;
  Atlas_Rest_Y = Atlas_Bmp_Height / 3;
  Rebuild_Current_Projection();
  return Chart_Redraw::Draw_And_Show;
}

bool Ensure_Plot_Stars_Loaded() {
  bool ok = true;
  if (Star_Catalogue_Upper_Bound() < Atlas_Background_Limit) {
    ok = Load_Catalogue_Through(Atlas_Background_Limit);
    // A tier that cannot be had leaves the chart at the stars there are.
    if (!ok) Atlas_Background_Limit = std::max(Atlas_Main_Limit, Star_Catalogue_Upper_Bound());
  }
  if (Star_Table_Upper_Bound() >= Atlas_Background_Limit) {
    Stars_Calc_Range(0, Atlas_Background_Limit);
  } else {
    std::int32_t first = Star_Table_Upper_Bound() + 1;
    Stars_Array_Init(Atlas_Background_Limit);
    Stars_Calc_Range(first, Star_Table_Upper_Bound());
  }
  return ok;
}

bool Guide_Rim_Point(std::int32_t v, std::int32_t u, std::int32_t& x, std::int32_t& y) {
  if (v < 0 || u < 0 || v > Star_Table_Upper_Bound() || u > Star_Table_Upper_Bound()) return false;
  const Star_Data& sv = Star_Table[v];
  const Star_Data& su = Star_Table[u];
  auto fold = [](double a) { return a > Pi ? a - Two_Pi : a < -Pi ? a + Two_Pi : a; };
  double t;
  if (Is_True(Atlas_Visible)) {
    // The line's azimuth where its true altitude is the chart horizon's.
    const double above = sv.TAlt - Atlas_Horizon_True_Altitude();
    double d_alt = su.TAlt - sv.TAlt;
    if (d_alt == 0) return false;
    t = Horizon_Angle(sv.Az - fold(su.Az - sv.Az) * above / d_alt);
  } else {
    bool beyond = Is_True(Atlas_North) ? su.Dec <= 0 : su.Dec >= 0;
    double d_dec = su.Dec - sv.Dec;
    if (!beyond || d_dec == 0) return false;
    t = Polar_Angle(sv.RA - fold(su.RA - sv.RA) * sv.Dec / d_dec);
  }
  Rim_Point(t, x, y);
  return true;
}

void Build_Main_Star_X_Index() {
  std::int32_t w = Atlas_Bmp_Width;
  std::int32_t wrap = Nearest(Two_Pi / Atlas_Scale);
  std::int32_t n = static_cast<std::int32_t>(Atlas_Main_Positions.size()) - 1;
  bool wraps = Is_True(Atlas_Equatorial) && Atlas_Zoom > 1;
  std::vector<std::int32_t> keys(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) {
    std::int32_t& x = Atlas_Main_Positions[i].X;
    // Left of the window the star's copy one wrap width on is the one shown.
    if (wraps && x >= 1 && x <= Atlas_View_X) x += wrap;
    keys[i] = (x < 1 || x > w) ? w : x;
  }
  std::vector<std::int32_t> sorted;
  Counting_Sort_Index(0, std::max(w, 1), 0, n, keys, sorted);
  // Only the stars on the chart, and never the Sun's upper limb.
  Atlas_Main_X_Index.clear();
  for (std::int32_t k = 0; k <= n; ++k) {
    std::int32_t i = sorted[k];
    if (keys[i] < w && i != 0) Atlas_Main_X_Index.push_back(i);
  }
}

std::int32_t Find_Star_At_Point(std::int32_t x, std::int32_t y) {
  const auto& index = Atlas_Main_X_Index;
  if (index.empty()) return -1;
  auto px = [&](std::size_t k) { return Atlas_Main_Positions[index[k]].X; };
  // First entry at or right of x - T, then every entry up to x + T.
  std::size_t lo = 0, hi = index.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (px(mid) < x - Hit_Tolerance) lo = mid + 1; else hi = mid;
  }
  std::int32_t best = -1;
  std::int32_t best_rounded = 0;
  double best_exact = 0;
  for (std::size_t k = lo; k < index.size() && px(k) <= x + Hit_Tolerance; ++k) {
    const POINTAPI& p = Atlas_Main_Positions[index[k]];
    if (std::abs(p.Y - y) > Hit_Tolerance) continue;
    double d = std::hypot(static_cast<double>(p.X - x), static_cast<double>(p.Y - y));
    std::int32_t rounded = Nearest(d);
    if (best < 0 || rounded < best_rounded) {
      best = index[k];
      best_rounded = rounded;
      best_exact = d;
    }
  }
  if (best < 0) return -1;
  if (Atlas_Main_Limit == stardata::Last_Nav_Star && best >= stardata::First_Star && !Is_Navigational_Star(best))
    return -1;
  return best_exact < Hit_Tolerance ? best : -1;
}

void Atlas_Bitmap_Offset(std::int32_t& x, std::int32_t& y) {
  x = Atlas_Drag_Start_X + Atlas_Rest_X - Atlas_Drag_X;
  y = Atlas_Drag_Start_Y + Atlas_Rest_Y - Atlas_Drag_Y;
  std::int32_t shown_h = Atlas_Client_Height - Atlas_Chart_Rect.Top;
  std::int32_t shown_w = Atlas_Client_Width - Atlas_Chart_Rect.Left;
  if (y < Atlas_Chart_Top) y = Atlas_Chart_Top;
  if (y > Atlas_Chart_Bottom - shown_h) y = Atlas_Chart_Bottom - shown_h;
  if (!(Is_True(Atlas_Equatorial) && Atlas_Zoom > 1)) {
    if (x < Atlas_Chart_Left) x = Atlas_Chart_Left;
    if (x > Atlas_Chart_Right - shown_w) x = Atlas_Chart_Right - shown_w;
  }
  x -= Atlas_Chart_Rect.Left;
  y -= Atlas_Chart_Rect.Top;
  Atlas_View_X = x;
  Atlas_View_Y = y;
}

}  // namespace mv
