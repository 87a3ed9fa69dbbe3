// The star atlas's view state and projections. The atlas draws the sky into
// one off-screen bitmap three times the chart area in each direction and
// shows its middle third; dragging slides the shown part, zooming and
// re-centring rebuild the bitmap.
//
// The projections turn the apparent places of the star and body table
// (Star_Table) into bitmap pixels and a brightness per entry (Plot_Points,
// same index as Star_Table), and keep the pixel positions of the main stars
// (those named and found by pointing) for the hit test.
//
//   equatorial   equirectangular RA/Dec; RA increases to the left and wraps
//   horizon      azimuthal equidistant about the zenith, north up, east
//                left, altitudes corrected for refraction
//   north/south  azimuthal equidistant about the celestial pole
//
// Bitmap coordinates: x right, y down. Window (client) coordinates become
// bitmap coordinates by adding Atlas_View_X, Atlas_View_Y. An entry whose
// plot x is 0 is not on the chart.
//
// All state lives for the whole run, so reopening the atlas shows the last
// view. Nothing here draws: the zoom and centring procedures answer what
// the chart needs (Chart_Redraw) and the window draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "magvar/records.h"
#include "platform/conventions.h"

namespace mv {

struct Plot_Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  float Brightness = 0;  // magnitude minus Atlas_Brightness; -10 Sun and Moon (equatorial)
};

// ---------------------------------------------------------------- layout
extern RECT Atlas_Chart_Rect;           // chart area in window client pixels
extern std::int32_t Atlas_Bmp_Width;    // W, 3 x chart-area width
extern std::int32_t Atlas_Bmp_Height;   // H, 3 x chart-area height
extern std::int32_t Atlas_Radius;       // circular charts' radius at zoom 1, pixels
// Width and height of the digit "0" in the standard font (set by the window).
extern std::int32_t Atlas_Digit_W;
extern std::int32_t Atlas_Text_H;
// The window's client size (for centring on a star and the drag clamps).
extern std::int32_t Atlas_Client_Width, Atlas_Client_Height;

// ---------------------------------------------------------------- shown part
extern std::int32_t Atlas_Rest_X, Atlas_Rest_Y;
extern std::int32_t Atlas_View_X, Atlas_View_Y;
extern std::int32_t Atlas_Drag_X, Atlas_Drag_Y, Atlas_Drag_Start_X, Atlas_Drag_Start_Y;
extern std::int32_t Atlas_Chart_Top, Atlas_Chart_Bottom, Atlas_Chart_Left, Atlas_Chart_Right;

// ---------------------------------------------------------------- projection
extern VBool Atlas_Equatorial, Atlas_Visible, Atlas_North, Atlas_South;
extern std::int32_t Atlas_Zoom;           // 1, 2, 4 .. 2048
extern float Atlas_Scale;                 // radians per pixel
extern float Atlas_Scale_Y;               // equatorial: radians of Dec per pixel
extern float Atlas_Centre_RA;             // equatorial: RA at the centre column, 0..2 pi
extern float Atlas_Centre_Dec;            // equatorial: Dec at the centre row
extern double Atlas_RA_Low, Atlas_RA_High, Atlas_Dec_Low, Atlas_Dec_High;
extern std::int32_t Atlas_North_Pole_Y, Atlas_South_Pole_Y;
extern std::int32_t Atlas_Centre_X, Atlas_Centre_Y;  // circular: projection centre

// ---------------------------------------------------------------- content
extern std::int32_t Atlas_Brightness;       // dim/brighten offset, magnitudes
extern std::int32_t Atlas_Background_Limit; // last star plotted
extern std::int32_t Atlas_Main_Limit;       // last main star (named, found)
extern VBool Atlas_Show_Names, Atlas_Show_Desigs, Atlas_Show_Grid, Atlas_Show_Constellations,
    Atlas_Show_Guides;
// Atlas_Show_RA (hours instead of sidereal hour angle) is the settings'
// flag, app/settings/user_data.h.
extern VBool Popup_Show_Name, Popup_Show_Bayer, Popup_Show_Flamsteed, Popup_Show_Variable,
    Popup_Show_Designation, Popup_Show_True_Alt, Popup_Show_Obs_Alt, Popup_Show_True_Az,
    Popup_Show_Mag_Az, Popup_Show_Magnitude, Popup_Show_Position, Popup_Show_HD, Popup_Show_HIP,
    Popup_Show_Tycho;

// ---------------------------------------------------------------- lists
extern std::vector<Plot_Point> Plot_Points;        // 0..Atlas_Background_Limit
extern std::vector<POINTAPI> Atlas_Main_Positions; // 0..n main stars
extern std::vector<std::int32_t> Atlas_Main_X_Index;

// What a change of view leaves the chart needing: nothing (the view did
// not change), the chart bitmap drawn again, or drawn again and the window
// painted at once.
enum class Chart_Redraw { None, Draw, Draw_And_Show };

// The background limits the chart offers, brightest first (magnitude 3.5
// to 10), and the main limits (the navigational stars, then the same).
std::int32_t Atlas_Background_Level_Limit(std::int32_t level);  // level 0..7
// Main limit while only the navigational stars are main stars.
std::int32_t Atlas_Nav_Main_Limit();

// Every setting to its first-opening default (zoom 1, brightness -2,
// equatorial, names, grid and guides shown, limits to magnitude 6 and the
// navigational stars, the pop-up's default details).
void Atlas_Initialise_State();

// Lays out the chart for a chart area of width x height pixels whose top
// is at `top` in the window: chart rectangle, bitmap size, radius, scale.
void Atlas_Configure_Chart(std::int32_t width, std::int32_t height, std::int32_t top);
// The whole-sky equatorial frame (first opening, switch to equatorial).
void Atlas_Initial_Equatorial_Frame();

// Grid spacing in degrees for the current zoom.
double Equatorial_Grid_Spacing_Deg(std::int32_t zoom);
double Circular_Grid_Spacing_Deg(std::int32_t zoom);

// The equatorial chart's one conversion between the sky and the bitmap:
// the bitmap column of right ascension `ra` and the row of declination
// `dec` (radians) for the present centre and scale, not rounded and not
// wrapped, and back: the right ascension of a column and the declination
// of a row. Stars, bodies, constellation names, the grid on screen and the
// printed grid are all placed by it, and the pointer's read-out reads it
// back, so that a star stands on the grid where its place says.
double Equatorial_Chart_X(double ra);
double Equatorial_Chart_Y(double dec);
double Equatorial_RA_At(double chart_x);
double Equatorial_Dec_At(double chart_y);
// The column a point of right ascension `ra` is plotted at: its chart
// column rounded and, on a zoomed chart, brought into the first turn of
// right ascension (0 .. one turn's width), from where the drawing repeats
// it one turn further right.
std::int32_t Equatorial_Plot_X(double ra);

// The circular charts' one conversion from the sky to the chart: the
// radius, bitmap pixels at the present zoom, at which a point stands
// `from_centre` radians from the chart's centre (the pole's distance on the
// polar charts, 90 degrees less the apparent altitude on the horizon
// chart), not rounded; and back, the distance from the centre of a point
// `radius` pixels from it. Stars, bodies, constellation names, the rings
// on screen and the printed rings are all placed by it, so that a star
// stands between the rings where its place says.
double Circular_Chart_Radius(double from_centre);
double Circular_Chart_Distance(double radius);

// The horizon chart's conversion of a point of the sky: the bitmap point
// (not rounded) of true altitude `true_alt` and azimuth `az` (radians,
// from north through east), its altitude lifted by the refraction as the
// chart shows every star (Atlas_Apparent_Altitude); north is up and east to
// the left. False, with no point, below the chart's horizon: a true
// altitude at or under `horizon` (Atlas_Horizon_True_Altitude, taken once
// for a pass over many points).
double Atlas_Horizon_True_Altitude();
bool Horizon_Chart_Point(double true_alt, double az, double horizon, double& x, double& y);
// The polar charts' conversion: the bitmap point (not rounded) of right
// ascension `ra` and declination `dec` (radians); false, with no point, for
// a point of the other hemisphere (the equator belongs to both).
bool Polar_Chart_Point(double ra, double dec, double& x, double& y);
// Both read back at a bitmap point: the apparent altitude and the azimuth
// of the horizon chart, and the declination (negative on the south chart)
// and right ascension of the polar charts, radians, the angles in 0 .. 2 pi.
void Horizon_Sky_At(double x, double y, double& apparent_alt, double& az);
void Polar_Sky_At(double x, double y, double& dec, double& ra);

// Builders: fill Plot_Points and Atlas_Main_Positions from Star_Table and
// set the chart limits.
void Build_Equatorial_Projection();
void Build_Horizon_Projection();
void Build_Polar_Projection();
void Rebuild_Current_Projection();

// The apparent altitude the horizon chart plots for a true altitude
// (Saemundsson's refraction), radians.
double Atlas_Apparent_Altitude(double true_alt_rad);

// Zoom about a bitmap point: mode 1 in, 2 out, 0 re-centre only.
Chart_Redraw Zoom_View(std::int32_t button, std::int32_t x, std::int32_t y, std::int32_t factor);
Chart_Redraw Zoom_Equatorial_View(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t factor);
Chart_Redraw Zoom_Circular_View(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t factor);
Chart_Redraw Centre_Equatorial_On_Star(std::int32_t star);
Chart_Redraw Centre_Circular_On_Star(std::int32_t star);
void Clamp_View_Centre();

// Loads catalogue tiers and grows the star table so that it reaches the
// background limit, with positions computed. False when a tier could not
// be had; the limit is then cut back to what is loaded.
bool Ensure_Plot_Stars_Loaded();

// Circular charts: where a figure line from a star on the chart (`visible`)
// to one off it (`hidden`) meets the rim (the horizon, or the equator of a
// polar chart), in bitmap pixels. False when the hidden star is not beyond
// the rim (other hemisphere, below the horizon) or the line runs level.
// The horizon is the chart's: where the stars' apparent altitude is 0, its
// true altitude Atlas_Horizon_True_Altitude.
bool Guide_Rim_Point(std::int32_t visible, std::int32_t hidden, std::int32_t& x, std::int32_t& y);

// The x-sorted index of the main stars, and the main star within 10 pixels
// of a bitmap point (-1 none).
void Build_Main_Star_X_Index();
std::int32_t Find_Star_At_Point(std::int32_t x, std::int32_t y);

// Offset to add to window coordinates for bitmap coordinates, clamped to
// the chart limits; stored in Atlas_View_X/Y.
void Atlas_Bitmap_Offset(std::int32_t& x, std::int32_t& y);

}  // namespace mv
