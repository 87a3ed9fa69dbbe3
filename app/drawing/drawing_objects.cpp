#include "app/drawing/drawing_objects.h"

#include <algorithm>
#include <cmath>

#include "platform/environment.h"
#include "platform/number_format.h"

namespace mv {

Pen Pen_Black, Pen_White, Pen_Null, Pen_Dot_Dark, Pen_Dash3_Dark, Pen_Solid_Dark, Pen_Green,
    Pen_Red, Pen_Blue, Pen_Grey33, Pen_Grey66, Pen_Grey99, Pen_GreyCC;
Brush Brush_Black, Brush_White, Brush_Null, Brush_BtnFace, Brush_Blue, Brush_Edit, Brush_Grey33,
    Brush_Grey66, Brush_Grey99, Brush_GreyCC, Brush_Pale_Yellow;
Font Font_Current, Font_Standard, Font_Bold, Font_Small, Font_Symbol, Font_Symbol_Small,
    Font_Marlett;
Dc Mem_DC;
Bitmap Mem_DC_Org_Bitmap, Highlight_Mask_Bmp, Legend_Bitmap;
std::int32_t Screen_Width = 0, Screen_Height = 0;
RECT Screen_Rect;
std::int32_t Screen_Work_Width = 0, Screen_Work_Height = 0;
POINTAPI My_Point;
std::int32_t Digit_Width = 0, Text_Height = 0, NS_Width = 0, EW_Width = 0, Digit_Height = 0,
             BC_Width = 0, Two_Digit_Width = 0, Date_Strip_Height = 0, Heading_Height = 0;
RECT Cell_Rect_Templates[14];

namespace {
bool g_created = false;
bool g_metrics = false;
}  // namespace

bool GDI_Objects_Created() { return g_created; }

void Create_GDI_Objects(Dc& main_dc) {
  if (g_created) return;  // made once per run
  g_created = true;
  const COLORREF dark = RGB(10, 10, 10);
  bool deep = main_dc.Get_Device_Caps(BITSPIXEL) >= 32;
  Pen_Dot_Dark = Pen::Create(PS_DOT, 1, dark);
  Pen_Dash3_Dark = Pen::Create(PS_DASH, 3, dark);
  Pen_Solid_Dark = Pen::Create(PS_SOLID, 1, deep ? RGB(193, 179, 186) : RGB(144, 144, 144));
  Pen_Green = Pen::Create(PS_SOLID, 1, RGB(0, 255, 0));
  Pen_Red = Pen::Create(PS_SOLID, 1, RGB(255, 0, 0));
  Pen_Blue = Pen::Create(PS_SOLID, 1, RGB(0, 0, 255));
  Pen_Black = Pen::Create(PS_SOLID, 1, RGB(0, 0, 0));
  Brush_BtnFace = Brush::Solid(Get_Sys_Colour(COLOR_BTNFACE));
  Brush_Blue = Brush::Solid(RGB(0, 0, 255));
  Brush_Edit = Brush_Blue;
  Pen_White = Pen::Create(PS_SOLID, 1, RGB(255, 255, 255));
  Pen_Null = Pen::Create(PS_NULL, 1, 0);
  Brush_Black = Brush::Solid(RGB(0, 0, 0));
  Brush_White = Brush::Solid(RGB(255, 255, 255));
  Brush_Null = Brush::Null();
  Pen_Grey33 = Pen::Create(PS_SOLID, 1, RGB(51, 51, 51));
  Brush_Grey33 = Brush::Solid(RGB(51, 51, 51));
  Pen_Grey66 = Pen::Create(PS_SOLID, 1, RGB(102, 102, 102));
  Brush_Grey66 = Brush::Solid(RGB(102, 102, 102));
  Pen_Grey99 = Pen::Create(PS_SOLID, 1, RGB(153, 153, 153));
  Brush_Grey99 = Brush::Solid(RGB(153, 153, 153));
  Pen_GreyCC = Pen::Create(PS_SOLID, 1, RGB(204, 204, 204));
  Brush_GreyCC = Brush::Solid(RGB(204, 204, 204));
  Brush_Pale_Yellow = Brush::Solid(RGB(255, 255, 200));

  // The fonts: each from the record as the step before left it.
  Font_Current = main_dc.Current_Font();
  LOGFONT lf = Font_Current.Log_Font();
  lf.lfHeight = -13;
  lf.lfWeight = 400;
  Font_Standard = Font::Create(lf);
  lf.lfWeight = 700;
  Font_Bold = Font::Create(lf);
  lf.lfHeight = -20;
  Font_Small = Font::Create(lf);
  Set_Face_Name(lf, "Symbol");
  lf.lfCharSet = 2;
  lf.lfHeight = -11;
  lf.lfWeight = 400;
  Font_Symbol = Font::Create(lf);
  lf.lfHeight = -13;
  lf.lfWeight = 700;
  Font_Symbol_Small = Font::Create(lf);
  Set_Face_Name(lf, "Marlett");
  lf.lfWeight = 400;
  Font_Marlett = Font::Create(lf);

  Screen_Width = Get_System_Metrics(SM_CXFULLSCREEN);
  Screen_Height = Get_System_Metrics(SM_CYFULLSCREEN) - Get_System_Metrics(SM_CYMENU);
  Screen_Rect = {0, 0, Screen_Width, Get_System_Metrics(SM_CYSCREEN)};
  Screen_Work_Width = Screen_Width;
  Screen_Work_Height = Screen_Height;
}

Dc Smooth_Text_Dc() { return Dc::On_Bitmap(Bitmap::Create_Rgb(1, 1)); }

// The months' names are measured as the program starts, in the font the
// date fields draw them in: the toolkit finds the font of their script
// then, once, and not while the first letter of a name is being typed
// (a search through every font, in which a quick typist's next letters
// were lost).
std::int32_t Month_Cell_Width(Dc& dc, bool abbreviated) {
  std::int32_t widest = dc.Get_Text_Extent(abbreviated ? "June" : "September").cx;
  for (int m = 1; m <= 12; ++m) widest = std::max(widest, dc.Get_Text_Extent(Env().Month_Name(m, abbreviated)).cx);
  return widest + 2;
}

std::int32_t Date_Cell_Height(Dc& dc) {
  std::int32_t height = dc.Get_Text_Depth("00");
  for (int m = 1; m <= 12; ++m)
    for (bool abbreviated : {false, true}) height = std::max(height, dc.Get_Text_Depth(Env().Month_Name(m, abbreviated)));
  return height;
}

void Init_Drawing_Metrics(Dc& main_dc) {
  if (g_metrics) return;
  g_metrics = true;
  Mem_DC = Dc::Create_Memory();
  Mem_DC.Set_Bk_Mode(TRANSPARENT);
  Highlight_Mask_Bmp = Bitmap::Create_Mono(Screen_Width, Screen_Height);
  Mem_DC_Org_Bitmap = Mem_DC.Current_Bitmap();
  Mem_DC.Select(Font_Current);

  SIZE zero = main_dc.Get_Text_Extent("0");
  Digit_Width = zero.cy;
  Text_Height = zero.cx;

  NS_Width = Mem_DC.Get_Text_Extent("N").cx - Mem_DC.Get_Text_Extent("S").cx;
  EW_Width = Mem_DC.Get_Text_Extent("W").cx - Mem_DC.Get_Text_Extent("E").cx;

  Mem_DC.Select(Font_Small);
  Digit_Height = To_Long(Mem_DC.Get_Text_Extent("0").cy * 1.6);

  // The date fields' cells, measured as their bitmaps draw them.
  Dc fields = Smooth_Text_Dc();
  fields.Select(Font_Standard);
  std::int32_t w_wed = fields.Get_Text_Extent("Wednesday").cx + 2;
  SIZE thur = fields.Get_Text_Extent("Thur");
  std::int32_t w_thu = thur.cx + 2;
  std::int32_t h = thur.cy;

  Mem_DC.Select(Font_Bold);
  fields.Select(Font_Bold);
  BC_Width = fields.Get_Text_Extent("BC").cx;
  SIZE two = fields.Get_Text_Extent("00");
  std::int32_t w = two.cx;
  Two_Digit_Width = two.cy;
  std::int32_t w_sep = Month_Cell_Width(fields, false);
  std::int32_t w_june = Month_Cell_Width(fields, true);
  // The cells hold their texts' whole height: a cell a pixel short of it
  // cut the tails of "y" and "g" and the marks under Bengali letters.
  const std::int32_t H = Date_Cell_Height(fields);
  Date_Strip_Height = H + 6;

  RECT* t = Cell_Rect_Templates;
  t[9] = {0, 3, w_wed, h + 5};
  t[10] = t[9];
  t[10].Right = w_thu;
  t[0] = {0, 3, w + 2, 3 + H};
  t[1] = t[13] = t[2] = t[3] = t[4] = t[5] = t[0];
  t[13].Right = w_june;
  t[1].Right = w_sep;
  t[2].Right = 2 * w + 2;
  t[6] = {0, 0, (w + 2) + 8 + w_sep + 4 + (2 * w + 2) + 4, H + 8};
  t[7] = {0, 0, (w + 2) + 8 + w_june + 4 + (2 * w + 2) + 4, H + 8};
  t[8] = {0, 0, 3 * w + 20, H + 8};
  t[11] = {0, 0, 2 * w + 16, H + 8};
  t[12] = {0, 0, 0, 0};

  Heading_Height = h + 6;
}

void Delete_GDI_Objects(Dc& main_dc) {
  if (!g_created && !g_metrics) return;
  main_dc.Select(Pen_Black);
  main_dc.Select(Brush_White);
  if (Mem_DC.Is_Valid()) Mem_DC.Select(Mem_DC_Org_Bitmap);
  Mem_DC = Dc();
  // Stock objects, the button-face brush and the window's own font are not
  // this module's to delete. Brush_Edit is the same brush as Brush_Blue.
  for (Brush* b : {&Brush_Blue, &Brush_Edit, &Brush_Pale_Yellow, &Brush_Grey33, &Brush_Grey66,
                   &Brush_Grey99, &Brush_GreyCC})
    b->Delete();
  for (Font* f : {&Font_Small, &Font_Bold, &Font_Standard, &Font_Symbol, &Font_Symbol_Small,
                  &Font_Marlett})
    f->Delete();
  for (Pen* p : {&Pen_Dot_Dark, &Pen_Dash3_Dark, &Pen_Solid_Dark, &Pen_Green, &Pen_Red, &Pen_Blue,
                 &Pen_Grey33, &Pen_Grey66, &Pen_Grey99, &Pen_GreyCC})
    p->Delete();
  Highlight_Mask_Bmp.Delete();
  Legend_Bitmap.Delete();
  g_created = g_metrics = false;
}

bool Decimal_Comma() { return Decimal_Mark() == ","; }

POINTAPI Get_Mouse_Client_Pos(const Window& main_window) { return main_window.Mouse_Pos(); }

std::vector<COLORREF> Program_Palette(bool invert) {
  COLORREF c0 = invert ? RGB(0, 0, 0) : RGB(255, 255, 255);
  COLORREF c1 = invert ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return {c0,
          c1,
          RGB(255, 0, 0),
          RGB(0, 255, 0),
          RGB(0, 0, 255),
          RGB(255, 0, 255),
          RGB(204, 204, 204),
          RGB(153, 153, 153),
          RGB(102, 102, 102),
          RGB(51, 51, 51),
          RGB(183, 204, 225),
          RGB(193, 179, 186),
          RGB(153, 153, 153),
          Get_Sys_Colour(COLOR_BTNFACE),
          RGB(255, 255, 200),
          RGB(255, 255, 0)};
}

Bitmap Create_DIB_Section(std::int32_t width, std::int32_t height, VBool invert) {
  return Bitmap::Create_Indexed16(width, height, Program_Palette(Is_True(invert)));
}

namespace {
// The caption's box inside a button: shrunk by 3, then up 1 and right 2.
RECT Caption_Rect(const RECT& r) {
  RECT c{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
  c.Top -= 1;
  c.Left += 2;
  return c;
}
}  // namespace

void Draw_Button(const std::string& caption, const RECT& rect) {
  Mem_DC.Draw_Frame_Control(rect, DFC_BUTTON, DFCS_BUTTONPUSH);
  RECT c = Caption_Rect(rect);
  Mem_DC.Draw_Text(caption, c, DT_CENTER);
}

void Draw_Plan_Map_Button(Dc& dc, std::string& caption, const RECT& rect, bool show_map) {
  Font before;
  if (!caption.empty()) {
    before = dc.Select(Font_Marlett);
  } else {
    caption = show_map ? "Show Plan" : "Show Map";
    before = dc.Select(Font_Current);
    dc.Set_Bk_Mode(TRANSPARENT);
  }
  dc.Draw_Frame_Control(rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  RECT c = Caption_Rect(rect);
  dc.Draw_Text(caption, c, DT_CENTER);
  dc.Select(before);
}

void Draw_Half_Disc(Dc& dc, const std::string& side, const std::string& colour, const RECT& r) {
  if (colour == "White") {
    dc.Select(Brush_White);
    dc.Select(Pen_White);
  } else {
    dc.Select(Brush_Black);
  }
  std::int32_t xm = (r.Left + r.Right) / 2;
  // Chords run anticlockwise: top to bottom fills the left half.
  if (side == "Left") dc.Chord(r.Left, r.Top, r.Right, r.Bottom, xm, r.Top, xm, r.Bottom);
  else dc.Chord(r.Left, r.Top, r.Right, r.Bottom, xm, r.Bottom, xm, r.Top);
  dc.Select(Pen_Black);
}

void Draw_Warning_Sign(Dc& dc, std::int32_t x, std::int32_t y) {
  dc.Fill_Rect(RECT{x, y, x + 16, y + 16}, Brush_White);
  const POINTAPI tri[3] = {{x + 8, y + 1}, {x + 15, y + 14}, {x + 1, y + 14}};
  Pen old_pen = dc.Select(Pen_Black);
  Brush yellow = Brush::Solid(RGB(255, 255, 0));
  Brush old_brush = dc.Select(yellow);
  dc.Polygon(tri, 3);
  dc.Fill_Rect(RECT{x + 7, y + 5, x + 9, y + 10}, Brush_Black);
  dc.Fill_Rect(RECT{x + 7, y + 11, x + 9, y + 13}, Brush_Black);
  dc.Select(old_pen);
  dc.Select(old_brush);
}

void Draw_Moon_Phase(Dc& dc, const RECT& R, float age, float p) {
  Brush old_brush = dc.Current_Brush();
  Pen old_pen = dc.Current_Pen();
  double r = (R.Bottom - R.Top) / 2.0;
  std::int32_t dx = To_Long(r) / 2;
  RECT N{R.Left + dx, R.Top, R.Right - dx, R.Bottom};
  dc.Select(Pen_Black);
  dc.Fill_Rect(R, Brush_White);
  // The Moon as the sky and the printed almanacs show it: the waxing Moon
  // is lit on the right (west, toward the evening Sun), the waning Moon on
  // the left.
  const bool waxing = age < 14.0f;
  const std::string lit = waxing ? "Right" : "Left";
  const std::string dark = waxing ? "Left" : "Right";
  // Single-precision thresholds, each range tested only when the ones before
  // did not apply, so a boundary value belongs to the lower range. The full
  // disc takes everything above 87.5, so no value between two ranges is left
  // without a picture.
  if (p >= -1.0f && p <= 12.5f) {
    dc.Select(Brush_Black);
    dc.Ellipse(R.Left, R.Top, R.Right, R.Bottom);
  } else if (p >= 12.5f && p <= 37.5f) {  // crescent
    Draw_Half_Disc(dc, lit, "White", R);
    Draw_Half_Disc(dc, dark, "Black", R);
    Draw_Half_Disc(dc, lit, "Black", N);
  } else if (p >= 37.5f && p <= 62.5f) {  // half
    Draw_Half_Disc(dc, lit, "White", R);
    Draw_Half_Disc(dc, dark, "Black", R);
  } else if (p >= 62.5f && p <= 87.5f) {  // gibbous
    Draw_Half_Disc(dc, dark, "Black", R);
    Draw_Half_Disc(dc, lit, "White", R);
    Draw_Half_Disc(dc, dark, "White", N);
  } else if (p > 87.5f && p <= 101.0f) {
    dc.Select(Brush_White);
    dc.Ellipse(R.Left, R.Top, R.Right, R.Bottom);
  }
  dc.Select(Brush_Null);
  dc.Ellipse(R.Left, R.Top, R.Right, R.Bottom);
  dc.Select(old_brush);
  dc.Select(old_pen);
}

void Draw_Line(Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  My_Point = dc.Move_To(x1, y1);
  dc.Line_To(x2, y2);
}

void Draw_Cross(Dc& dc, std::int32_t x, std::int32_t y, std::int32_t r) {
  Draw_Line(dc, x - r, y - r, x + r, y + r);
  Draw_Line(dc, x - r, y + r, x + r, y - r);
}

void Draw_Arrow(Dc& dc, double angle, const POINTAPI& base, std::int32_t tip_x,
                std::int32_t tip_y, VBool double_head) {
  bool twice = Is_True(double_head);
  POINTAPI s;
  if (twice) {
    double dx = tip_x - base.X, dy = tip_y - base.Y;
    std::int32_t L = To_Long(std::sqrt(dx * dx + dy * dy));
    if (L == 0) return;
    double f = (L - 5.0) / L;
    s = {To_Long(base.X + f * dx), To_Long(base.Y + f * dy)};
  }
  double a1 = angle + 5.0 * Pi / 4.0;
  std::int32_t x1 = To_Long(10.0 * std::cos(a1)), y1 = To_Long(10.0 * std::sin(a1));
  Draw_Line(dc, tip_x, tip_y, tip_x - x1, tip_y - y1);
  if (twice) Draw_Line(dc, s.X, s.Y, s.X - x1, s.Y - y1);
  double a2 = angle - Pi / 4.0;
  std::int32_t x2 = To_Long(10.0 * std::cos(a2)), y2 = To_Long(10.0 * std::sin(a2));
  Draw_Line(dc, tip_x, tip_y, tip_x - x2, tip_y - y2);
  if (twice) Draw_Line(dc, s.X, s.Y, s.X - x2, s.Y - y2);
}

LOGFONT Main_Form_Font() {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = 400;
  Set_Face_Name(lf, "MS Sans Serif");
  return lf;
}

void Create_Drawing_Objects_On(Dc& main_dc) {
  main_dc.Select(Font::Create(Main_Form_Font()));
  Create_GDI_Objects(main_dc);
  Init_Drawing_Metrics(main_dc);
}

}  // namespace mv
