// The drawing objects every window shares: pens, brushes, fonts, the shared
// memory device context Mem_DC, the screen size, the text metrics and cell
// shapes measured with those fonts, and the small drawing primitives several
// windows use (buttons, the Moon-phase icon, lines, crosses, arrow heads,
// 16-colour bitmaps).
//
// Everything is created once at start-up (Create_GDI_Objects, then
// Init_Drawing_Metrics, both before anything is drawn) and deleted once at
// shut-down (Delete_GDI_Objects). Users select these objects into device
// contexts and never delete them. Mem_DC is shared: a routine must not assume
// the font, pen, brush or bitmap it finds there is its own, and selects
// Mem_DC_Org_Bitmap back (or leaves its bitmap in until the next user
// selects one) when it is done.
#pragma once

#include <string>

#include "magvar/records.h"
#include "platform/conventions.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace mv {

// ---------------------------------------------------------------- pens
extern Pen Pen_Black, Pen_White, Pen_Null;
extern Pen Pen_Dot_Dark;     // dotted, RGB(10, 10, 10)
extern Pen Pen_Dash3_Dark;   // dashed width 3, RGB(10, 10, 10) (draws solid: it is wide)
extern Pen Pen_Solid_Dark;   // the grid grey: 144 grey below 32 bits per pixel, else RGB(193, 179, 186)
extern Pen Pen_Green, Pen_Red, Pen_Blue;
extern Pen Pen_Grey33, Pen_Grey66, Pen_Grey99, Pen_GreyCC;

// ---------------------------------------------------------------- brushes
extern Brush Brush_Black, Brush_White, Brush_Null;
extern Brush Brush_BtnFace;   // the button-face system colour
extern Brush Brush_Blue;
extern Brush Brush_Edit;      // the same brush as Brush_Blue, for the in-place editor
extern Brush Brush_Grey33, Brush_Grey66, Brush_Grey99, Brush_GreyCC;
extern Brush Brush_Pale_Yellow;  // RGB(255, 255, 200), hover help

// ---------------------------------------------------------------- fonts
extern Font Font_Current;       // the main window's own font (read, never made here)
extern Font Font_Standard;      // main window's face, -13, normal
extern Font Font_Bold;          // main window's face, -13, bold
extern Font Font_Small;         // main window's face, -20, bold: titles and the body label
extern Font Font_Symbol;        // "Symbol", -11: Latin letters shown as Greek
extern Font Font_Symbol_Small;  // "Symbol", -13, bold
extern Font Font_Marlett;       // "Marlett", -13: control glyphs

// ---------------------------------------------------------------- surfaces
extern Dc Mem_DC;                   // shared memory context, transparent background
extern Bitmap Mem_DC_Org_Bitmap;    // the 1 x 1 mono bitmap Mem_DC was made with
extern Bitmap Highlight_Mask_Bmp;   // mono, Screen_Width x Screen_Height, all bits clear
extern Bitmap Legend_Bitmap;        // made by the eclipse legend; released here at exit
extern std::int32_t Screen_Width, Screen_Height;
extern RECT Screen_Rect;
extern std::int32_t Screen_Work_Width, Screen_Work_Height;
extern POINTAPI My_Point;           // the shared point Draw_Line leaves the old position in
// The computer writes 1.1 with a comma: the platform's decimal mark
// (Decimal_Mark), read as it is decided, never a copy kept from a start.
bool Decimal_Comma();

// ---------------------------------------------------------------- metrics
// Mind the names: Digit_Width holds the HEIGHT of "0" in the main window's
// font and Text_Height its WIDTH. Every user reads them that way round, so
// the names stay as they are.
extern std::int32_t Digit_Width;       // height (cy) of "0", main window's font
extern std::int32_t Text_Height;       // width (cx) of "0", main window's font
extern std::int32_t NS_Width;          // width "N" - width "S" (negative when N is narrower)
extern std::int32_t EW_Width;          // width "W" - width "E"
extern std::int32_t Digit_Height;      // height of "0" in Font_Small x 1.6, ties to even
extern std::int32_t BC_Width;          // width of "BC" in Font_Bold
extern std::int32_t Two_Digit_Width;   // height (cy) of "00" in Font_Bold
extern std::int32_t Date_Strip_Height; // a date cell's height (Date_Cell_Height) + 6
extern std::int32_t Heading_Height;    // height of "Thur" in Font_Standard + 6

// The shapes of the date and time fields' cells (index 0..13): two digits,
// long month, year, copies of the two-digit cell, whole-date lines, the
// three- and two-field clock strips, weekday names, an empty one and a
// short month.
extern RECT Cell_Rect_Templates[14];

// A context that measures texts as a true-colour bitmap draws them, in
// smoothed glyphs: the date fields', headings' and windows' own bitmaps.
// Mem_DC measures them as its palette bitmaps (the tables' cells) draw
// them, without smoothing, a few pixels wider or narrower.
Dc Smooth_Text_Dc();

// The width of a date field's month cell in the font selected on `dc`: the
// widest of the computer's month names it shows, full or short, and never
// narrower than "September" or "June", for which the cells were first made
// (the names are Greek, Russian or Arabic as readily as English), with a
// pixel on each side.
std::int32_t Month_Cell_Width(Dc& dc, bool abbreviated);
// The height of a date field's cells in the font selected on `dc`: the
// digits' line, or more where the computer's month names, full or short,
// reach further down (marks set below a letter, in the font the system
// draws the language's script with), so that every text a cell shows
// stands whole in it, its tails and marks too.
std::int32_t Date_Cell_Height(Dc& dc);

// ---------------------------------------------------------------- life cycle
// Pens, brushes and fonts and the screen size. `main_dc` is the main window's
// context with its own font selected (that font becomes Font_Current).
void Create_GDI_Objects(Dc& main_dc);
// Mem_DC, Highlight_Mask_Bmp, the metrics and the cell templates. Font_Bold
// stays selected in Mem_DC afterwards.
void Init_Drawing_Metrics(Dc& main_dc);

// The main window's own font, MS Sans Serif 8 point; the shared fonts are
// made from it.
LOGFONT Main_Form_Font();
// Start-up's making of the shared objects: the main window's font selected
// into `main_dc`, then Create_GDI_Objects and Init_Drawing_Metrics on it.
void Create_Drawing_Objects_On(Dc& main_dc);
// Releases everything made here (the shell then releases its own globals).
void Delete_GDI_Objects(Dc& main_dc);
bool GDI_Objects_Created();

// ---------------------------------------------------------------- primitives
// The pointer relative to the main window's client area.
POINTAPI Get_Mouse_Client_Pos(const Window& main_window);

// A 16-colour bitmap with the program's palette, every pixel colour 0:
// 0 and 1 are black and white when `invert` is true, white and black when it
// is false; then red, green, blue, magenta, greys 204, 153, 102, 51,
// RGB(183, 204, 225), RGB(193, 179, 186), grey 153, the button face,
// pale yellow and yellow. The caller owns it; it is not left selected.
Bitmap Create_DIB_Section(std::int32_t width, std::int32_t height, VBool invert);
std::vector<COLORREF> Program_Palette(bool invert);

// A push button in Mem_DC with the caption centred in the font and colours
// Mem_DC holds.
void Draw_Button(const std::string& caption, const RECT& rect);
// A pressed-looking button in any context. A non-empty caption is a Marlett
// glyph code; an empty one becomes the map/plan toggle's caption ("Show Plan"
// while the map shows, else "Show Map") and is written back.
void Draw_Plan_Map_Button(Dc& dc, std::string& caption, const RECT& rect, bool show_map);

// The Moon-phase icon in `rect` for the Moon's age (days; waxing below 14)
// and illuminated percentage: a dark disc up to 12.5, a crescent up to 37.5,
// a half up to 62.5, a gibbous Moon up to 87.5, a full disc above that up to
// 101; other values leave only the outline on white.
void Draw_Moon_Phase(Dc& dc, const RECT& rect, float age, float percent);
// The 16 x 16 warning sign, its top left at (x, y): a yellow triangle with
// an exclamation mark on white. The context's pen and brush are kept.
void Draw_Warning_Sign(Dc& dc, std::int32_t x, std::int32_t y);
// Half of the ellipse in `rect`, "Left" or "Right", in white ("White") or black.
void Draw_Half_Disc(Dc& dc, const std::string& side, const std::string& colour, const RECT& rect);
void Draw_Line(Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Draw_Cross(Dc& dc, std::int32_t x, std::int32_t y, std::int32_t r);
// An arrow head at the tip, its strokes 10 pixels long; a double head adds a
// second one 5 pixels back along the shaft (nothing at all when the tip is on
// the base).
void Draw_Arrow(Dc& dc, double angle_rad, const POINTAPI& base, std::int32_t tip_x,
                std::int32_t tip_y, VBool double_head);

}  // namespace mv
