// Drawing: a device context with the state and operations of the Windows
// graphics interface the program was designed around, over our own bitmaps.
//
// Vocabulary (all in namespace mv, no toolkit types):
//   COLORREF / RGB()     0x00BBGGRR colours, as GDI packs them.
//   Pen, Brush, Font     small value handles. A default-constructed handle is
//                        "0": selecting it leaves the context unchanged and
//                        drawing with it draws nothing, like a failed GDI
//                        creation. Copies share the object; nothing needs
//                        deleting (Delete() just empties a handle).
//   Bitmap               pixels of one of three formats:
//                          Rgb      true colour (window surfaces, screen-compatible bitmaps);
//                          Indexed16  4-bit palette bitmap: every pixel IS a palette index.
//                                   Raster operations work on the indices (OR, AND, XOR of
//                                   indices; BLACKNESS writes index 0) and every colour drawn
//                                   into it is first reduced to the nearest palette entry;
//                          Mono     1-bit mask: black (0) or white (1).
//   Dc                   the device context: selected pen, brush, font and bitmap, text and
//                        background colour, background mode, pen mix mode; lines, shapes,
//                        text, blits and pixel reads. A memory Dc starts with a 1 x 1 mono
//                        stock bitmap. A window's Dc draws on the window's persistent surface.
//
// Pixel rules kept from GDI, because the program's drawing counts on them:
//   - LineTo leaves out the end pixel; a rectangle or ellipse (l, t, r, b) covers
//     columns l .. r-1 and rows t .. b-1; FillRect fills exactly that area, no pen.
//   - Polygons fill by the alternate (even-odd) rule.
//   - A dashed or dotted pen wider than 1 pixel draws solid.
//   - Blits between colour and mono bitmaps: mono 0 becomes the destination's text
//     colour and mono 1 its background colour; colour becomes mono 1 where it equals
//     the source's background colour, else 0.
//   - StretchBlt shrinking ANDs the pixels it drops (the default "black on white"
//     mode), so thin dark lines of a shrunk mono map survive.
//   - Text on palette and mono bitmaps is drawn without smoothing, so it holds only
//     palette colours.
// Coordinates are pixels of the selected bitmap; drawing outside is clipped.
// A printer page is such a bitmap too (at the printer's resolution), so the
// printing code draws with the same context and operations as the screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records.h"

namespace mv {

using COLORREF = std::uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int Get_R(COLORREF c) { return c & 0xFF; }
constexpr int Get_G(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int Get_B(COLORREF c) { return (c >> 16) & 0xFF; }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct SIZE {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
};

// Rectangle helpers as the window code uses them (right and bottom edges
// are outside the rectangle).
inline void Set_Rect(RECT& r, std::int32_t l, std::int32_t t, std::int32_t rr, std::int32_t b) {
  r = RECT{l, t, rr, b};
}
inline void Set_Rect_Empty(RECT& r) { r = RECT{}; }
inline bool Is_Rect_Empty(const RECT& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
inline void Inflate_Rect(RECT& r, std::int32_t dx, std::int32_t dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
}
inline void Offset_Rect(RECT& r, std::int32_t dx, std::int32_t dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}
inline bool Pt_In_Rect(const RECT& r, const POINTAPI& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline bool Equal_Rect(const RECT& a, const RECT& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
// False (and an empty result) when they do not overlap.
inline bool Intersect_Rect(RECT& out, const RECT& a, const RECT& b) {
  RECT r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
         a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
  if (Is_Rect_Empty(r)) {
    out = RECT{};
    return false;
  }
  out = r;
  return true;
}
// An empty rectangle adds nothing.
inline bool Union_Rect(RECT& out, const RECT& a, const RECT& b) {
  if (Is_Rect_Empty(a)) { out = Is_Rect_Empty(b) ? RECT{} : b; return !Is_Rect_Empty(out); }
  if (Is_Rect_Empty(b)) { out = a; return true; }
  out = RECT{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
             a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
  return true;
}

// Pen styles.
inline constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
                     PS_NULL = 5;
// Hatch styles.
inline constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
                     HS_CROSS = 4, HS_DIAGCROSS = 5;
// Background modes.
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
// Pen mix modes (SetROP2).
inline constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_NOP = 11,
                     R2_COPYPEN = 13, R2_WHITE = 16;
// Blit raster operations.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                               SRCINVERT = 0x00660046, NOTSRCCOPY = 0x00330008,
                               DSTINVERT = 0x00550009, BLACKNESS = 0x00000042,
                               WHITENESS = 0x00FF0062, MERGEPAINT = 0x00BB0226,
                               PATCOPY = 0x00F00021;
// DrawText flags.
inline constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2,
                          DT_VCENTER = 0x4, DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10,
                          DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                          DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;
// DrawEdge edges and flags.
inline constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
                          BDR_SUNKENINNER = 0x8;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
                          EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
                          EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
                          EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr unsigned BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
                          BF_RECT = 0xF, BF_MIDDLE = 0x800, BF_ADJUST = 0x2000;
// DrawFrameControl.
inline constexpr unsigned DFC_BUTTON = 4, DFCS_BUTTONPUSH = 0x10, DFCS_PUSHED = 0x200,
                          DFCS_INACTIVE = 0x100;
// GetDeviceCaps.
inline constexpr int BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90, HORZRES = 8, VERTRES = 10;

class Bitmap;
class Dc;

// ---------------------------------------------------------------- Pen
class Pen {
 public:
  Pen() = default;
  static Pen Create(int style, int width, COLORREF colour);
  bool Is_Valid() const { return valid_; }
  int Style() const { return style_; }
  int Width() const { return width_; }
  COLORREF Colour() const { return colour_; }
  void Delete() { *this = Pen(); }
  bool operator==(const Pen&) const = default;

 private:
  bool valid_ = false;
  int style_ = PS_SOLID;
  int width_ = 1;
  COLORREF colour_ = 0;
};

// ---------------------------------------------------------------- Brush
class Brush {
 public:
  enum class Kind { Solid, Null, Hatch, Pattern };
  Brush() = default;
  static Brush Solid(COLORREF colour);
  static Brush Null();
  static Brush Hatch(int hatch_style, COLORREF colour);
  // A tile brush from a bitmap (copied at creation). Mono tiles take the
  // text and background colours of the context they paint in.
  static Brush Pattern(const Bitmap& tile);
  bool Is_Valid() const { return valid_; }
  Kind Type() const { return kind_; }
  COLORREF Colour() const { return colour_; }
  int Hatch_Style() const { return hatch_; }
  const std::shared_ptr<const Bitmap>& Tile() const { return tile_; }
  void Delete() { *this = Brush(); }
  bool operator==(const Brush& o) const {
    return valid_ == o.valid_ && kind_ == o.kind_ && colour_ == o.colour_ && hatch_ == o.hatch_ &&
           tile_ == o.tile_;
  }

 private:
  bool valid_ = false;
  Kind kind_ = Kind::Null;
  COLORREF colour_ = 0;
  int hatch_ = 0;
  std::shared_ptr<const Bitmap> tile_;
};

// ---------------------------------------------------------------- Font
// Made from a LOGFONT: lfHeight < 0 is the character (em) height in pixels,
// > 0 the cell height (ascent + descent), 0 a default of 16-pixel cells;
// lfEscapement turns the text anticlockwise in tenths of a degree.
// Windows faces are served by metric-compatible free fonts:
//   Arial, MS Sans Serif, Microsoft Sans Serif, Tahoma, Verdana -> Liberation Sans;
//   Times New Roman, MS Serif -> Liberation Serif; Courier New, Courier -> Liberation Mono;
//   "Symbol" shows Latin letters as the Greek letters that font holds at those codes
//   (a -> alpha, b -> beta, q -> theta ...), in Liberation Serif;
//   "Marlett" draws its control glyphs ("3" left, "4" right, "5" up, "6" down
//   triangles, "r" close cross) as polygons.
class Font {
 public:
  Font() = default;
  static Font Create(const LOGFONT& lf);
  bool Is_Valid() const { return static_cast<bool>(d_); }
  const LOGFONT& Log_Font() const;  // an all-zero record for "0"
  void Delete() { d_.reset(); }
  bool operator==(const Font& o) const { return d_ == o.d_; }

  struct Data;
  const std::shared_ptr<const Data>& data() const { return d_; }

 private:
  std::shared_ptr<const Data> d_;
};

// Writes a face name into a LOGFONT (NUL-terminated, cut to 31 characters).
void Set_Face_Name(LOGFONT& lf, std::string_view face);
std::string Face_Name(const LOGFONT& lf);

// ---------------------------------------------------------------- Bitmap
class Bitmap {
 public:
  enum class Format { Rgb, Indexed16, Mono };
  // The largest bitmap made: 32,767 pixels on a side and half a gigapixel
  // in all, room for a printed page of A1 paper at 600 dots per inch or of
  // A3 at 1200, and for any chart. A larger one is not made: its handle is
  // empty, as when there is no memory for it.
  static constexpr int Max_Side = 32767;
  static constexpr long long Max_Pixels = 1LL << 29;
  Bitmap() = default;
  // Screen-compatible true-colour bitmap, black.
  static Bitmap Create_Rgb(int width, int height);
  // 1-bit bitmap, all bits clear (black).
  static Bitmap Create_Mono(int width, int height);
  // 4-bit palette bitmap, every pixel index 0.
  static Bitmap Create_Indexed16(int width, int height, const std::vector<COLORREF>& palette16);
  // Reads a PNG/BMP file (true colour); an empty handle when it cannot be read.
  static Bitmap Load(const std::string& path);

  bool Is_Valid() const { return static_cast<bool>(d_); }
  int Width() const;
  int Height() const;
  Format Pixel_Format() const;
  std::vector<COLORREF> Palette() const;           // 16 entries for Indexed16, else empty
  void Set_Palette(const std::vector<COLORREF>& palette16);
  int Index_At(int x, int y) const;                // palette index (Indexed16), bit (Mono), -1 outside
  COLORREF Colour_At(int x, int y) const;          // CLR_INVALID outside
  BITMAP Info() const;                             // GetObject: size, bits per pixel
  // Pixels per inch reported by a context drawing on this bitmap
  // (GetDeviceCaps LOGPIXELSX/Y); 96 unless set. A printed page is drawn on
  // a bitmap of the printer's size and resolution and handed to the printer.
  int Resolution() const;
  void Set_Resolution(int dpi);
  bool Save_Png(const std::string& path) const;
  Bitmap Clone() const;
  void Delete() { d_.reset(); }
  bool operator==(const Bitmap& o) const { return d_ == o.d_; }

  struct Data;
  const std::shared_ptr<Data>& data() const { return d_; }
  explicit Bitmap(std::shared_ptr<Data> d) : d_(std::move(d)) {}

 private:
  std::shared_ptr<Data> d_;
};

// ---------------------------------------------------------------- Dc
class Dc {
 public:
  // A memory context with the 1 x 1 mono stock bitmap selected, black text,
  // white background, opaque mode, black pen, white brush and the default
  // window font (MS Sans Serif, 11-pixel characters, as forms have it).
  static Dc Create_Memory();
  // A context drawing straight onto a bitmap (owned jointly).
  static Dc On_Bitmap(const Bitmap& bitmap);

  Dc();
  ~Dc();
  Dc(Dc&&) noexcept;
  Dc& operator=(Dc&&) noexcept;
  Dc(const Dc&) = delete;
  Dc& operator=(const Dc&) = delete;
  bool Is_Valid() const;

  // Selection; each returns what was selected before. Selecting "0" changes nothing
  // and returns "0".
  Pen Select(const Pen& pen);
  Brush Select(const Brush& brush);
  Font Select(const Font& font);
  Bitmap Select(const Bitmap& bitmap);
  Pen Current_Pen() const;
  Brush Current_Brush() const;
  Font Current_Font() const;
  Bitmap Current_Bitmap() const;

  COLORREF Set_Text_Colour(COLORREF c);
  COLORREF Set_Bk_Colour(COLORREF c);
  COLORREF Text_Colour() const;
  COLORREF Bk_Colour() const;
  int Set_Bk_Mode(int mode);
  int Bk_Mode() const;
  int Set_ROP2(int mode);
  int ROP2() const;
  int Get_Device_Caps(int index) const;

  // State stack (SaveDC / RestoreDC): RestoreDC(-1) pops the last.
  int Save();
  bool Restore(int level);

  // Clipping (IntersectClipRect, SelectClipRgn with none): nothing drawn
  // falls outside the clip rectangle, whatever draws it. Save and Restore
  // keep the clip with the rest of the state.
  void Intersect_Clip_Rect(const RECT& r);
  void Remove_Clip();
  bool Clip_Rect(RECT& r) const;  // false when nothing clips

  // Lines and shapes. Shapes outline with the pen and fill with the brush.
  POINTAPI Move_To(int x, int y);
  void Line_To(int x, int y);
  POINTAPI Current_Position() const;
  void Rectangle(int l, int t, int r, int b);
  void Ellipse(int l, int t, int r, int b);
  // Chord and arc run anticlockwise from the radial through (x1, y1) to the
  // radial through (x2, y2).
  void Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  void Polygon(const POINTAPI* points, int count);
  void Polygon(const std::vector<POINTAPI>& points) { Polygon(points.data(), static_cast<int>(points.size())); }
  // Several polygons drawn as one shape, their union: in copy mode the
  // same dots as Polygon draws for each in turn, but in one pass over the
  // bitmap, which on a palette bitmap is a pass over the area they cover
  // together instead of one over each polygon's.
  void Polygon_Union(const std::vector<std::vector<POINTAPI>>& polygons);
  void Polyline(const POINTAPI* points, int count);
  void Fill_Rect(const RECT& r, const Brush& brush);
  void Frame_Rect(const RECT& r, const Brush& brush);
  void Invert_Rect(const RECT& r);
  void Draw_Edge(RECT& r, unsigned edge, unsigned flags);
  void Draw_Frame_Control(const RECT& r, unsigned type, unsigned state);
  // Dotted frame drawn by XOR: drawing it twice removes it.
  void Draw_Focus_Rect(const RECT& r);
  COLORREF Set_Pixel(int x, int y, COLORREF c);
  COLORREF Get_Pixel(int x, int y) const;
  int Get_Index(int x, int y) const;  // raw palette index / mono bit, -1 outside

  // Text (UTF-8). TextOut puts the top-left of the text cell at (x, y), turned
  // by the font's escapement; an opaque background mode fills the cell first.
  void Text_Out(int x, int y, std::string_view text);
  // The text's size as this context draws it: on a palette or one-bit
  // bitmap (and on the context's own bitmap before one is selected) the
  // glyphs are drawn without smoothing, whose widths differ from smoothed
  // ones by a few pixels either way; a text measured here for a cell of
  // another kind of bitmap is measured on one of that kind.
  SIZE Get_Text_Extent(std::string_view text) const;
  // The text as it stands in `width` pixels: whole when it fits, else as
  // many of its characters as fit before "…" (the blanks before the mark
  // dropped), "…" alone when no character fits beside it, and "" when not
  // even the mark fits.
  std::string Cut_To_Width(std::string_view text, int width) const;
  // The height a box needs to show the text whole below its top, as
  // Draw_Text draws it there: the font's height, or more where its letters
  // reach further down, as the marks some scripts set below a letter do in
  // the fonts the system draws those scripts with.
  int Get_Text_Depth(std::string_view text) const;
  // Returns the height of the text drawn; with DT_CALCRECT draws nothing and
  // sets r's right and bottom to fit the text. With DT_END_ELLIPSIS a line
  // wider than r is drawn as Cut_To_Width gives it, so that a cut text is
  // seen to be cut.
  int Draw_Text(std::string_view text, RECT& r, unsigned flags);
  int Draw_Text(std::string_view text, const RECT& r, unsigned flags) {
    RECT c = r;
    return Draw_Text(text, c, flags & ~DT_CALCRECT);
  }
  struct Text_Metrics {
    int Height = 0, Ascent = 0, Descent = 0, Internal_Leading = 0, Ave_Char_Width = 0;
  };
  Text_Metrics Get_Text_Metrics() const;

  // Blits from another context's selected bitmap. False when either has none.
  bool Bit_Blt(int x, int y, int w, int h, const Dc& src, int sx, int sy, std::uint32_t rop);
  bool Stretch_Blt(int x, int y, int w, int h, const Dc& src, int sx, int sy, int sw, int sh,
                   std::uint32_t rop);
  // BLACKNESS, WHITENESS, DSTINVERT, PATCOPY without a source.
  bool Pat_Blt(int x, int y, int w, int h, std::uint32_t rop);

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// Small ellipses (boxes up to 16 pixels a side, solid one-pixel pen, solid
// or no brush, copy mode) are stamped from the painter's own pixels kept
// per size and colours, instead of a painter set up for each. Tests turn
// the stamps off to compare with the painter drawing every one.
void Set_Small_Shape_Stamps(bool on);

// The program's fixed 16-entry palette rule lives with its owner; this is
// only the nearest-entry reduction every palette bitmap uses.
int Nearest_Palette_Index(const std::vector<COLORREF>& palette, COLORREF c);

}  // namespace mv
