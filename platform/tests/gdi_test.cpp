// The drawing semantics later windows depend on: pixel rules of lines and
// shapes, pen mix modes, blits on true-colour and palette bitmaps, text.
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/tests/left_out.h"

#include <functional>
#include <vector>

namespace mv {
namespace {

const std::vector<COLORREF> kPalette = {
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(204, 204, 204), RGB(153, 153, 153),
    RGB(102, 102, 102), RGB(51, 51, 51),    RGB(183, 204, 225), RGB(193, 179, 186),
    RGB(153, 153, 153), RGB(240, 240, 240), RGB(255, 255, 200), RGB(255, 255, 0)};

struct Canvas {
  Dc dc = Dc::Create_Memory();
  Bitmap bmp;
  explicit Canvas(Bitmap b) : bmp(std::move(b)) { dc.Select(bmp); }
};

Canvas White_Rgb(int w, int h) {
  Canvas c(Bitmap::Create_Rgb(w, h));
  c.dc.Fill_Rect({0, 0, w, h}, Brush::Solid(RGB(255, 255, 255)));
  return c;
}

TEST(Dc, LineLeavesOutItsEndPixel) {
  Canvas c = White_Rgb(20, 20);
  c.dc.Select(Pen::Create(PS_SOLID, 1, RGB(0, 0, 0)));
  c.dc.Move_To(2, 5);
  c.dc.Line_To(10, 5);
  EXPECT_EQ(c.dc.Get_Pixel(2, 5), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(9, 5), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(10, 5), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.Current_Position().X, 10);
  // Diagonal and vertical likewise.
  c.dc.Move_To(0, 0);
  c.dc.Line_To(4, 4);
  EXPECT_EQ(c.dc.Get_Pixel(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(4, 4), RGB(255, 255, 255));
}

TEST(Dc, NotXorLineDrawnTwiceRestoresThePixels) {
  Canvas c = White_Rgb(40, 40);
  c.dc.Fill_Rect({0, 0, 20, 40}, Brush::Solid(RGB(10, 120, 200)));
  Bitmap before = c.bmp.Clone();
  c.dc.Select(Pen::Create(PS_DOT, 1, RGB(10, 10, 10)));
  c.dc.Set_ROP2(R2_NOTXORPEN);
  for (int pass = 0; pass < 2; ++pass) {
    c.dc.Move_To(15, 2);
    c.dc.Line_To(15, 38);
    c.dc.Move_To(25, 2);
    c.dc.Line_To(25, 38);
    if (pass == 0) {
      // The first stroke shows: white under a near-black NOTXOR pen stays
      // nearly black, and the dot pattern leaves gaps.
      EXPECT_EQ(c.dc.Get_Pixel(25, 2), RGB(10, 10, 10));
      EXPECT_EQ(c.dc.Get_Pixel(25, 5), RGB(255, 255, 255));
    }
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(c.dc.Get_Pixel(x, y), before.Colour_At(x, y)) << x << "," << y;
}

TEST(Dc, XorShapeDrawnTwiceRestoresThePixels) {
  Canvas c = White_Rgb(30, 30);
  c.dc.Fill_Rect({5, 5, 15, 15}, Brush::Solid(RGB(255, 0, 0)));
  Bitmap before = c.bmp.Clone();
  c.dc.Set_ROP2(R2_XORPEN);
  c.dc.Select(Brush::Solid(RGB(0, 255, 0)));
  c.dc.Rectangle(2, 2, 20, 20);
  EXPECT_NE(c.dc.Get_Pixel(10, 10), before.Colour_At(10, 10));
  c.dc.Rectangle(2, 2, 20, 20);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(c.dc.Get_Pixel(x, y), before.Colour_At(x, y));
}

TEST(Dc, ShapesCoverLeftTopButNotRightBottom) {
  Canvas c = White_Rgb(30, 30);
  c.dc.Select(Pen::Create(PS_SOLID, 1, RGB(0, 0, 0)));
  c.dc.Select(Brush::Solid(RGB(255, 0, 0)));
  c.dc.Rectangle(5, 5, 15, 12);
  EXPECT_EQ(c.dc.Get_Pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(14, 11), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(15, 11), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.Get_Pixel(14, 12), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.Get_Pixel(10, 8), RGB(255, 0, 0));
  // FillRect: exactly left..right-1, top..bottom-1.
  c.dc.Fill_Rect({20, 20, 25, 22}, Brush::Solid(RGB(0, 0, 255)));
  EXPECT_EQ(c.dc.Get_Pixel(24, 21), RGB(0, 0, 255));
  EXPECT_EQ(c.dc.Get_Pixel(25, 21), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.Get_Pixel(24, 22), RGB(255, 255, 255));
  // Ellipse: the box's middle row reaches the left edge, not the right one.
  c.dc.Select(Brush::Solid(RGB(0, 255, 0)));
  c.dc.Ellipse(0, 16, 10, 26);
  EXPECT_EQ(c.dc.Get_Pixel(5, 21), RGB(0, 255, 0));
  EXPECT_EQ(c.dc.Get_Pixel(10, 21), RGB(255, 255, 255));
}

TEST(Dc, PolygonFillsByAlternateRule) {
  Canvas c = White_Rgb(40, 40);
  c.dc.Select(Pen::Create(PS_NULL, 1, 0));
  c.dc.Select(Brush::Solid(RGB(0, 0, 0)));
  // A square wound twice: the alternate rule leaves the inner square empty.
  std::vector<POINTAPI> pts = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0},
                               {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
  c.dc.Polygon(pts);
  EXPECT_EQ(c.dc.Get_Pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(15, 15), RGB(255, 255, 255));
}

TEST(Dc, SrcAndWithMonoMaskTintsByTextColour) {
  // The highlight: a cleared mono mask blitted with SRCAND while the text
  // colour is the tint gives the pixels ANDed with the tint.
  Canvas c = White_Rgb(10, 10);
  c.dc.Fill_Rect({0, 0, 5, 10}, Brush::Solid(RGB(100, 250, 30)));
  Dc mask = Dc::Create_Memory();
  mask.Select(Bitmap::Create_Mono(10, 10));
  c.dc.Set_Text_Colour(RGB(183, 203, 225));
  ASSERT_TRUE(c.dc.Bit_Blt(0, 0, 10, 10, mask, 0, 0, SRCAND));
  EXPECT_EQ(c.dc.Get_Pixel(7, 3), RGB(183, 203, 225));
  EXPECT_EQ(c.dc.Get_Pixel(2, 3), RGB(100 & 183, 250 & 203, 30 & 225));
}

TEST(Dc, NotSrcCopyInvertsAndSrcPaintOrs) {
  Canvas a = White_Rgb(4, 4);
  Canvas b(Bitmap::Create_Rgb(4, 4));
  b.dc.Fill_Rect({0, 0, 4, 4}, Brush::Solid(RGB(0x0F, 0xF0, 0x33)));
  a.dc.Bit_Blt(0, 0, 2, 4, b.dc, 0, 0, NOTSRCCOPY);
  EXPECT_EQ(a.dc.Get_Pixel(1, 1), RGB(0xF0, 0x0F, 0xCC));
  a.dc.Fill_Rect({0, 0, 4, 4}, Brush::Solid(RGB(0x30, 0x00, 0x00)));
  a.dc.Bit_Blt(0, 0, 4, 4, b.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(a.dc.Get_Pixel(3, 3), RGB(0x3F, 0xF0, 0x33));
}

TEST(Dc, PaletteBitmapBlitsCombineIndices) {
  Canvas page(Bitmap::Create_Indexed16(8, 8, kPalette));
  Canvas layer(Bitmap::Create_Indexed16(8, 8, kPalette));
  // Drawn colours are reduced to the palette: grey 102 is index 8, grey 51 index 9.
  page.dc.Fill_Rect({0, 0, 8, 8}, Brush::Solid(RGB(100, 100, 104)));
  EXPECT_EQ(page.dc.Get_Index(3, 3), 8);
  layer.dc.Fill_Rect({0, 0, 8, 8}, Brush::Solid(RGB(0, 0, 255)));  // index 4
  page.dc.Bit_Blt(0, 0, 4, 8, layer.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(page.dc.Get_Index(1, 1), 8 | 4);
  EXPECT_EQ(page.dc.Get_Pixel(1, 1), kPalette[12]);
  page.dc.Bit_Blt(4, 0, 4, 8, layer.dc, 0, 0, SRCINVERT);
  EXPECT_EQ(page.dc.Get_Index(5, 1), 8 ^ 4);
  page.dc.Bit_Blt(0, 0, 2, 2, layer.dc, 0, 0, SRCAND);
  EXPECT_EQ(page.dc.Get_Index(0, 0), (8 | 4) & 4);
  // White is index 0 in this table, so OR with white leaves the page alone.
  layer.dc.Fill_Rect({0, 0, 8, 8}, Brush::Solid(RGB(255, 255, 255)));
  page.dc.Bit_Blt(0, 0, 8, 8, layer.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(page.dc.Get_Index(5, 1), 8 ^ 4);
}

TEST(Dc, BlacknessWritesIndexZeroOnPaletteBitmap) {
  Canvas c(Bitmap::Create_Indexed16(6, 6, kPalette));
  c.dc.Fill_Rect({0, 0, 6, 6}, Brush::Solid(RGB(255, 0, 0)));
  ASSERT_EQ(c.dc.Get_Index(2, 2), 2);
  c.dc.Bit_Blt(0, 0, 6, 3, c.dc, 0, 0, BLACKNESS);
  EXPECT_EQ(c.dc.Get_Index(2, 2), 0);
  EXPECT_EQ(c.dc.Get_Pixel(2, 2), RGB(255, 255, 255));  // index 0 is white in this table
  EXPECT_EQ(c.dc.Get_Index(2, 4), 2);
}

TEST(Dc, PaletteBitmapToScreenShowsPaletteColours) {
  Canvas pal(Bitmap::Create_Indexed16(4, 4, kPalette));
  pal.dc.Set_Pixel(1, 1, RGB(250, 250, 5));  // nearest: yellow, 15
  Canvas screen = White_Rgb(4, 4);
  screen.dc.Bit_Blt(0, 0, 4, 4, pal.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(screen.dc.Get_Pixel(1, 1), RGB(255, 255, 0));
  EXPECT_EQ(screen.dc.Get_Pixel(0, 0), RGB(255, 255, 255));
}

TEST(Dc, MonoBlitsUseTextAndBackgroundColours) {
  Dc mono = Dc::Create_Memory();
  Bitmap m = Bitmap::Create_Mono(4, 1);
  mono.Select(m);
  mono.Set_Pixel(1, 0, RGB(255, 255, 255));
  Canvas pal(Bitmap::Create_Indexed16(4, 1, kPalette));
  pal.dc.Set_Text_Colour(RGB(153, 153, 153));
  pal.dc.Set_Bk_Colour(RGB(255, 255, 255));
  pal.dc.Bit_Blt(0, 0, 4, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(pal.dc.Get_Index(0, 0), 7);  // black bits take the text colour
  EXPECT_EQ(pal.dc.Get_Index(1, 0), 0);  // white bits the background colour
}

TEST(Dc, StretchBltShrinkingKeepsThinDarkLines) {
  Dc mono = Dc::Create_Memory();
  mono.Select(Bitmap::Create_Mono(40, 40));
  mono.Fill_Rect({0, 0, 40, 40}, Brush::Solid(RGB(255, 255, 255)));
  mono.Fill_Rect({0, 17, 40, 18}, Brush::Solid(RGB(0, 0, 0)));  // a one-pixel coastline
  Canvas c = White_Rgb(10, 10);
  c.dc.Set_Text_Colour(RGB(0, 0, 0));
  c.dc.Set_Bk_Colour(RGB(255, 255, 255));
  c.dc.Stretch_Blt(0, 0, 10, 10, mono, 0, 0, 40, 40, SRCCOPY);
  EXPECT_EQ(c.dc.Get_Pixel(5, 4), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(5, 7), RGB(255, 255, 255));
}

TEST(Dc, FocusRectIsXoredAndRemovedBySecondCall) {
  Canvas c = White_Rgb(20, 20);
  c.dc.Draw_Focus_Rect({2, 2, 12, 12});
  EXPECT_EQ(c.dc.Get_Pixel(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(3, 2), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.Get_Pixel(6, 6), RGB(255, 255, 255));
  c.dc.Draw_Focus_Rect({2, 2, 12, 12});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(c.dc.Get_Pixel(x, y), RGB(255, 255, 255));
}

TEST(Dc, SelectReturnsPreviousAndIgnoresEmptyHandles) {
  Dc dc = Dc::Create_Memory();
  Bitmap stock = dc.Current_Bitmap();
  EXPECT_EQ(stock.Width(), 1);
  EXPECT_EQ(stock.Pixel_Format(), Bitmap::Format::Mono);
  Bitmap b = Bitmap::Create_Rgb(5, 5);
  EXPECT_EQ(dc.Select(b), stock);
  EXPECT_EQ(dc.Select(stock), b);
  Pen red = Pen::Create(PS_SOLID, 1, RGB(255, 0, 0));
  Pen old = dc.Select(red);
  EXPECT_FALSE(dc.Select(Pen()).Is_Valid());
  EXPECT_EQ(dc.Current_Pen(), red);
  EXPECT_EQ(dc.Select(old), red);
  // A dashed pen wider than one pixel draws solid.
  EXPECT_EQ(Pen::Create(PS_DASH, 3, 0).Style(), PS_SOLID);
}

TEST(Dc, SaveAndRestoreState) {
  Dc dc = Dc::Create_Memory();
  dc.Set_Text_Colour(RGB(1, 2, 3));
  int level = dc.Save();
  dc.Set_Text_Colour(RGB(9, 9, 9));
  dc.Set_Bk_Mode(TRANSPARENT);
  EXPECT_TRUE(dc.Restore(level));
  EXPECT_EQ(dc.Text_Colour(), RGB(1, 2, 3));
  EXPECT_EQ(dc.Bk_Mode(), OPAQUE);
  EXPECT_FALSE(dc.Restore(-1));
}

// Everything drawn keeps inside the clip rectangle: thin and wide lines,
// shapes (the small stamped ellipses too), fills, text, text in its own
// box, pixels and blits; Restore brings back the clip that was saved.
TEST(Dc, ClipRectangleHoldsEveryKindOfDrawing) {
  const RECT clip{10, 10, 30, 30};
  constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  LOGFONT lf;
  lf.lfHeight = -16;
  Set_Face_Name(lf, "Arial");
  const Font font = Font::Create(lf);
  Canvas src = White_Rgb(40, 40);
  src.dc.Fill_Rect({0, 0, 40, 40}, Brush::Solid(black));
  const std::vector<std::pair<const char*, std::function<void(Dc&)>>> kinds = {
      {"thin line", [](Dc& dc) { dc.Move_To(0, 20); dc.Line_To(40, 20); }},
      {"wide line", [](Dc& dc) { dc.Select(Pen::Create(PS_SOLID, 3, RGB(0, 0, 0))); dc.Move_To(20, 0); dc.Line_To(20, 40); }},
      {"rectangle", [](Dc& dc) { dc.Rectangle(2, 2, 38, 38); }},
      {"small ellipse", [](Dc& dc) { dc.Ellipse(4, 4, 16, 16); }},
      {"large ellipse", [](Dc& dc) { dc.Ellipse(0, 0, 40, 40); }},
      {"fill", [](Dc& dc) { dc.Fill_Rect({0, 0, 40, 40}, Brush::Solid(black)); }},
      {"text", [&font](Dc& dc) { dc.Select(font); dc.Text_Out(0, 12, "WWWWWW"); }},
      {"text in a box", [&font](Dc& dc) { dc.Select(font); dc.Draw_Text("WWWWWW", RECT{0, 12, 40, 40}, DT_LEFT); }},
      {"pixel", [](Dc& dc) { dc.Set_Pixel(5, 5, black); dc.Set_Pixel(15, 15, black); }},
      {"blit", [&src](Dc& dc) { dc.Bit_Blt(0, 0, 40, 40, src.dc, 0, 0, SRCCOPY); }},
      {"pattern", [](Dc& dc) { dc.Pat_Blt(0, 0, 40, 40, BLACKNESS); }},
  };
  for (const auto& [name, draw] : kinds) {
    SCOPED_TRACE(name);
    Canvas c = White_Rgb(40, 40);
    c.dc.Select(Brush::Solid(black));
    c.dc.Set_Text_Colour(black);
    const int saved = c.dc.Save();
    c.dc.Intersect_Clip_Rect(clip);
    RECT got{};
    ASSERT_TRUE(c.dc.Clip_Rect(got));
    EXPECT_EQ(got.Left, 10);
    EXPECT_EQ(got.Bottom, 30);
    draw(c.dc);
    int in = 0, out = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (c.dc.Get_Pixel(x, y) != white) ++(x >= 10 && x < 30 && y >= 10 && y < 30 ? in : out);
    EXPECT_GT(in, 0);
    EXPECT_EQ(out, 0);
    // Without the clip the same drawing reaches outside it.
    c.dc.Restore(saved);
    EXPECT_FALSE(c.dc.Clip_Rect(got));
    draw(c.dc);
    out = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (c.dc.Get_Pixel(x, y) != white && !(x >= 10 && x < 30 && y >= 10 && y < 30)) ++out;
    EXPECT_GT(out, 0);
  }
  // A second clip narrows the first; none is left after Remove_Clip.
  Canvas c = White_Rgb(40, 40);
  c.dc.Intersect_Clip_Rect(clip);
  c.dc.Intersect_Clip_Rect(RECT{20, 0, 40, 40});
  RECT got{};
  ASSERT_TRUE(c.dc.Clip_Rect(got));
  EXPECT_EQ(got.Left, 20);
  EXPECT_EQ(got.Right, 30);
  c.dc.Remove_Clip();
  EXPECT_FALSE(c.dc.Clip_Rect(got));
}

// ---------------------------------------------------------------- text
Font Make_Font(const char* face, int height, int weight = 400, int escapement = 0) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfEscapement = escapement;
  Set_Face_Name(lf, face);
  return Font::Create(lf);
}

// Horizontal extent of black pixels in a row range; -1 when none.
std::pair<int, int> Ink_Columns(const Dc& dc, int w, int h) {
  int lo = -1, hi = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (dc.Get_Pixel(x, y) != RGB(255, 255, 255)) {
        if (lo < 0 || x < lo) lo = x;
        if (x > hi) hi = x;
      }
  return {lo, hi};
}

TEST(Dc, TextExtentFollowsArialMetrics) {
  Dc dc = Dc::Create_Memory();
  dc.Select(Make_Font("Arial", -100));
  // Arial's advance widths (2048 units per em): "0" 1139, "W" 1933, "i" 455.
  // Liberation Sans keeps them; at 100 px: 55.6, 94.4, 22.2 pixels.
  EXPECT_NEAR(dc.Get_Text_Extent("0").cx, 55.6, 1.0);
  EXPECT_NEAR(dc.Get_Text_Extent("W").cx, 94.4, 1.0);
  EXPECT_NEAR(dc.Get_Text_Extent("i").cx, 22.2, 1.0);
  // Cell height: ascent 1854 + descent 434 units = 111.7 px.
  EXPECT_NEAR(dc.Get_Text_Extent("0").cy, 111.7, 1.5);
  // A positive height asks for that cell height.
  dc.Select(Make_Font("Arial", 40));
  EXPECT_NEAR(dc.Get_Text_Extent("0").cy, 40, 1);
  EXPECT_EQ(dc.Get_Text_Extent("").cx, 0);
}

TEST(Dc, DrawTextAlignsLeftCentreRight) {
  Canvas c = White_Rgb(200, 30);
  c.dc.Select(Make_Font("Arial", -16));
  c.dc.Set_Bk_Mode(TRANSPARENT);
  const char* text = "MMM";
  int w = c.dc.Get_Text_Extent(text).cx;
  RECT r{0, 0, 200, 30};
  c.dc.Draw_Text(text, r, DT_LEFT | DT_SINGLELINE);
  auto [l1, r1] = Ink_Columns(c.dc, 200, 30);
  EXPECT_LE(l1, 3);
  c.dc.Fill_Rect({0, 0, 200, 30}, Brush::Solid(RGB(255, 255, 255)));
  c.dc.Draw_Text(text, r, DT_RIGHT | DT_SINGLELINE);
  auto [l2, r2] = Ink_Columns(c.dc, 200, 30);
  EXPECT_GE(r2, 196);
  EXPECT_LE(r2, 199);
  c.dc.Fill_Rect({0, 0, 200, 30}, Brush::Solid(RGB(255, 255, 255)));
  c.dc.Draw_Text(text, r, DT_CENTER | DT_SINGLELINE);
  auto [l3, r3] = Ink_Columns(c.dc, 200, 30);
  EXPECT_NEAR((l3 + r3) / 2.0, 100.0, 2.0);
  EXPECT_NEAR(r3 - l3 + 1, w, 3);
  // DT_CALCRECT measures without drawing.
  RECT calc{10, 10, 10, 10};
  c.dc.Draw_Text("ab\ncd", calc, DT_CALCRECT);
  EXPECT_EQ(calc.Bottom - calc.Top, 2 * c.dc.Get_Text_Extent("ab").cy);
}

TEST(Dc, DrawTextClipsToItsRectangle) {
  Canvas c = White_Rgb(100, 20);
  c.dc.Select(Make_Font("Arial", -16));
  RECT r{0, 0, 20, 20};
  c.dc.Draw_Text("WWWWWWWW", r, DT_LEFT | DT_SINGLELINE);
  auto [l, rr] = Ink_Columns(c.dc, 100, 20);
  EXPECT_LT(rr, 20);
  c.dc.Draw_Text("WWWWWWWW", r, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
  std::tie(l, rr) = Ink_Columns(c.dc, 100, 20);
  EXPECT_GT(rr, 40);
}

TEST(Dc, TextOnPaletteBitmapHoldsOnlyPaletteColours) {
  Canvas c(Bitmap::Create_Indexed16(60, 20, kPalette));
  c.dc.Select(Make_Font("Arial", -14, 700));
  c.dc.Set_Bk_Mode(TRANSPARENT);
  c.dc.Set_Text_Colour(RGB(255, 0, 0));
  c.dc.Text_Out(2, 2, "Sun 12");
  int red = 0, other = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      int i = c.dc.Get_Index(x, y);
      if (i == 2) ++red;
      else if (i != 0) ++other;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(other, 0);
}

// Text stands where it is written whatever its size: letters taller than
// 64 pixels on a palette bitmap (a map's labels at a printer's resolution)
// are drawn on a layer of their own first, and come back to the same place.
TEST(Dc, TextOnPaletteBitmapStandsWhereItIsWrittenAtAnySize) {
  for (int height : {-14, -90}) {
    SCOPED_TRACE(height);
    Canvas c(Bitmap::Create_Indexed16(900, 300, kPalette));
    c.dc.Select(Make_Font("Arial", height));
    c.dc.Set_Bk_Mode(TRANSPARENT);
    c.dc.Set_Text_Colour(RGB(255, 0, 0));
    const SIZE ext = c.dc.Get_Text_Extent("Max 17:45");
    c.dc.Text_Out(150, 60, "Max 17:45");
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 900; ++x)
        if (c.dc.Get_Index(x, y) != 0)
          ++(x >= 150 && x < 150 + ext.cx && y >= 60 && y < 60 + ext.cy ? inside : outside);
    EXPECT_GT(inside, ext.cx * ext.cy / 20);
    EXPECT_EQ(outside, 0);
  }
}

// Polygons drawn as one union leave the dots that drawing each in turn
// leaves: on a palette bitmap (where tall shapes go by a layer of their
// own) and on a true-colour one, with a hatch brush and a pen.
TEST(Dc, PolygonUnionDrawsWhatEachPolygonInTurnDraws) {
  const std::vector<std::vector<POINTAPI>> shapes = {
      {{10, 10}, {150, 20}, {120, 140}, {5, 100}},
      {{60, 40}, {190, 60}, {170, 190}, {40, 160}},     // overlapping the first
      {{100, 100}, {140, 100}, {140, 20}, {100, 20}},   // the other way round
      {{20, 150}, {60, 190}, {20, 190}, {60, 150}},     // crossing itself
  };
  for (bool palette : {true, false}) {
    SCOPED_TRACE(palette);
    auto draw = [&](bool as_union) {
      Canvas c = palette ? Canvas(Bitmap::Create_Indexed16(200, 200, kPalette)) : White_Rgb(200, 200);
      if (palette) c.dc.Fill_Rect({0, 0, 200, 200}, Brush::Solid(RGB(255, 255, 255)));
      c.dc.Select(Brush::Hatch(HS_DIAGCROSS, RGB(0, 0, 0)));
      c.dc.Select(Pen::Create(PS_SOLID, 1, RGB(255, 0, 0)));
      if (as_union) c.dc.Polygon_Union(shapes);
      else
        for (const auto& s : shapes) c.dc.Polygon(s);
      return c;
    };
    const Canvas each = draw(false), once = draw(true);
    int differing = 0, inked = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        differing += each.dc.Get_Pixel(x, y) != once.dc.Get_Pixel(x, y);
        inked += each.dc.Get_Pixel(x, y) != RGB(255, 255, 255);
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 2000);
  }
}

TEST(Dc, EscapementTurnsTextAnticlockwise) {
  Canvas c = White_Rgb(60, 120);
  c.dc.Select(Make_Font("Arial", -16, 400, 900));
  c.dc.Set_Bk_Mode(TRANSPARENT);
  c.dc.Text_Out(10, 110, "MMMMM");
  // Turned by 90 degrees the text runs upward from (10, 110): tall and narrow.
  auto [lo, hi] = Ink_Columns(c.dc, 60, 120);
  EXPECT_LT(hi - lo, 25);
  int top = -1;
  for (int y = 0; y < 120 && top < 0; ++y)
    for (int x = 0; x < 60; ++x)
      if (c.dc.Get_Pixel(x, y) != RGB(255, 255, 255)) { top = y; break; }
  EXPECT_LT(top, 110 - 40);
}

TEST(Dc, SymbolFontShowsGreekAndMarlettDrawsArrows) {
  Dc dc = Dc::Create_Memory();
  dc.Select(Make_Font("Symbol", -20));
  Dc plain = Dc::Create_Memory();
  plain.Select(Make_Font("Times New Roman", -20));
  // The Symbol face measures the Greek letter, not the Latin one.
  EXPECT_EQ(dc.Get_Text_Extent("a").cx, plain.Get_Text_Extent("\u03b1").cx);
  Canvas c = White_Rgb(30, 30);
  c.dc.Select(Make_Font("Marlett", -20));
  c.dc.Set_Bk_Mode(TRANSPARENT);
  c.dc.Text_Out(0, 0, "4");  // right-pointing triangle
  SIZE s = c.dc.Get_Text_Extent("4");
  EXPECT_EQ(c.dc.Get_Pixel(s.cx / 2, s.cy / 2), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(1, 1), RGB(255, 255, 255));
}

TEST(Dc, HatchBrushLeavesGapsInTransparentMode) {
  Canvas c = White_Rgb(16, 16);
  c.dc.Set_Bk_Mode(TRANSPARENT);
  c.dc.Fill_Rect({0, 0, 16, 16}, Brush::Hatch(HS_DIAGCROSS, RGB(0, 0, 0)));
  int black = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) black += c.dc.Get_Pixel(x, y) == RGB(0, 0, 0);
  EXPECT_GT(black, 16);
  EXPECT_LT(black, 16 * 16 / 2);
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Dc, EdgesAndPushButtonsUseTheSystemColours) {
  Canvas c = White_Rgb(40, 40);
  RECT r{0, 0, 20, 20};
  c.dc.Draw_Edge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // Sunken: shadow at top-left outside, highlight at bottom-right outside.
  EXPECT_EQ(c.dc.Get_Pixel(5, 0), Get_Sys_Colour(COLOR_3DSHADOW));
  EXPECT_EQ(c.dc.Get_Pixel(19, 5), Get_Sys_Colour(COLOR_3DHILIGHT));
  EXPECT_EQ(c.dc.Get_Pixel(5, 1), Get_Sys_Colour(COLOR_3DDKSHADOW));
  EXPECT_EQ(r.Left, 2);
  EXPECT_EQ(r.Bottom, 18);
  c.dc.Draw_Frame_Control({20, 20, 40, 40}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(c.dc.Get_Pixel(20, 30), Get_Sys_Colour(COLOR_3DDKSHADOW));
  EXPECT_EQ(c.dc.Get_Pixel(30, 30), Get_Sys_Colour(COLOR_BTNFACE));
}

TEST(Environment, DesktopAnswersAndPinnedValues) {
  // The tests run with LC_ALL=C.UTF-8: a point and English month names.
  EXPECT_EQ(Env().Decimal_Separator(), ".");
  EXPECT_EQ(Env().Month_Name(9, false), "September");
  EXPECT_EQ(Env().Month_Name(9, true), "Sep");
  SYSTEMTIME now = Env().Now_UTC();
  EXPECT_GE(now.wYear, 2024);
  EXPECT_GE(now.wDayOfWeek, 1);
  EXPECT_LE(now.wDayOfWeek, 7);
  EXPECT_GT(Get_System_Metrics(SM_CXFULLSCREEN), 0);
  Fixed_Environment pinned;
  pinned.Full_CX = 1024;
  pinned.Now = SYSTEMTIME{2000, 1, 7, 1, 12, 0, 0, 0};
  Set_Environment(&pinned);
  EXPECT_EQ(Get_System_Metrics(SM_CXFULLSCREEN), 1024);
  EXPECT_EQ(Env().Now_UTC().wYear, 2000);
  Set_Environment(nullptr);
}

// HOME not set, or empty: the desktop takes the home for the root folder,
// and its folders came as "//.local/share/Marivane", which every message
// that named them showed. They read with single separators, and the
// program knows that HOME is not set, to say so.
TEST(Environment, AHomeNotSetGivesFoldersUnderTheRootWithSingleSeparators) {
  const char* names[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};
  std::vector<std::optional<std::string>> kept;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    kept.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    ::unsetenv(n);
  }
  Set_Environment(nullptr);
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "HOME empty" : "HOME not set");
    if (empty) ::setenv("HOME", "", 1);
    EXPECT_EQ(Env().App_Data_Folder(), "/.local/share/Marivane");
    EXPECT_EQ(Env().Cache_Folder(), "/.cache/Marivane");
    EXPECT_EQ(Env().Documents_Folder().rfind("//", 0), std::string::npos) << Env().Documents_Folder();
    EXPECT_TRUE(Env().Home_Not_Set());
  }
  ::setenv("HOME", "/home/navigator", 1);
  EXPECT_EQ(Env().App_Data_Folder(), "/home/navigator/.local/share/Marivane");
  EXPECT_FALSE(Env().Home_Not_Set());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]) ::setenv(names[i], kept[i]->c_str(), 1);
    else ::unsetenv(names[i]);
  }
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Environment, TimeZoneRulesAsWindowsGivesThem) {
  struct Case {
    const char* zone;
    SYSTEMTIME now;
    int result, bias, daylight_bias;
    SYSTEMTIME start, end;  // month, weekday (1 Sunday), occurrence, hour
  };
  // Rules: the EU's summer time runs from 01:00 UTC on the last Sunday of
  // March to 01:00 UTC on the last Sunday of October (Directive 2000/84/EC);
  // the US's from 02:00 local on the second Sunday of March to 02:00 local
  // on the first Sunday of November (Energy Policy Act 2005); Japan keeps
  // no summer time.
  const Case cases[] = {
      {"Europe/London", {2009, 7, 0, 1, 12, 0, 0, 0}, 2, 0, -60, {0, 3, 1, 5, 1, 0, 0, 0}, {0, 10, 1, 5, 2, 0, 0, 0}},
      {"Europe/Berlin", {2010, 1, 0, 15, 12, 0, 0, 0}, 1, -60, -60, {0, 3, 1, 5, 2, 0, 0, 0}, {0, 10, 1, 5, 3, 0, 0, 0}},
      {"America/New_York", {2010, 1, 0, 15, 12, 0, 0, 0}, 1, 300, -60, {0, 3, 1, 2, 2, 0, 0, 0}, {0, 11, 1, 1, 2, 0, 0, 0}},
      {"Asia/Tokyo", {2010, 1, 0, 15, 12, 0, 0, 0}, 0, -540, 0, {}, {}},
  };
  for (const auto& c : cases) {
    Time_Zone_Info z = Time_Zone_Of(c.zone, c.now);
    MV_NEEDS(z.Result >= 0, "the zone data of " + std::string(c.zone) + " (tzdata, which scripts/setup.sh installs)");
    EXPECT_EQ(z.Result, c.result) << c.zone;
    EXPECT_EQ(z.Bias, c.bias) << c.zone;
    EXPECT_EQ(z.Daylight_Bias, c.daylight_bias) << c.zone;
    EXPECT_EQ(z.Daylight_Date.wMonth, c.start.wMonth) << c.zone;
    EXPECT_EQ(z.Standard_Date.wMonth, c.end.wMonth) << c.zone;
    if (c.start.wMonth == 0) continue;
    EXPECT_EQ(z.Daylight_Date.wDayOfWeek, 1) << c.zone;
    EXPECT_EQ(z.Daylight_Date.wDay, c.start.wDay) << c.zone;
    EXPECT_EQ(z.Daylight_Date.wHour, c.start.wHour) << c.zone;
    EXPECT_EQ(z.Standard_Date.wDay, c.end.wDay) << c.zone;
    EXPECT_EQ(z.Standard_Date.wHour, c.end.wHour) << c.zone;
  }
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Rects, HelpersFollowTheOutsideRightAndBottomRule) {
  RECT r{10, 10, 20, 20};
  EXPECT_TRUE(Pt_In_Rect(r, {10, 10}));
  EXPECT_FALSE(Pt_In_Rect(r, {20, 15}));
  RECT out;
  EXPECT_FALSE(Intersect_Rect(out, r, {20, 10, 30, 20}));  // touching is not overlapping
  EXPECT_TRUE(Is_Rect_Empty(out));
  EXPECT_TRUE(Intersect_Rect(out, r, {15, 0, 30, 12}));
  EXPECT_TRUE(Equal_Rect(out, {15, 10, 20, 12}));
  Union_Rect(out, r, RECT{});
  EXPECT_TRUE(Equal_Rect(out, r));
  Inflate_Rect(r, -3, 0);
  Offset_Rect(r, 1, 2);
  EXPECT_TRUE(Equal_Rect(r, {14, 12, 18, 22}));
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Dc, FarOffLinesAndShapesDrawTheirVisiblePartQuickly) {
  Canvas c = White_Rgb(50, 50);
  c.dc.Select(Pen::Create(PS_SOLID, 1, RGB(0, 0, 0)));
  // A horizontal line from far left to far right crosses the whole bitmap.
  c.dc.Move_To(-2000000000, 25);
  c.dc.Line_To(2000000000, 25);
  EXPECT_EQ(c.dc.Get_Pixel(0, 25), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(49, 25), RGB(0, 0, 0));
  // A line ending inside still leaves out its end pixel.
  c.dc.Move_To(-1000000000, 10);
  c.dc.Line_To(30, 10);
  EXPECT_EQ(c.dc.Get_Pixel(29, 10), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(30, 10), RGB(255, 255, 255));
  // Lines wholly outside draw nothing; huge shapes do not overflow.
  c.dc.Move_To(-100, -1000000000);
  c.dc.Line_To(-100, 1000000000);
  c.dc.Select(Brush::Solid(RGB(255, 0, 0)));
  c.dc.Rectangle(-2000000000, -2000000000, 2000000000, 40);
  EXPECT_EQ(c.dc.Get_Pixel(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(5, 45), RGB(255, 255, 255));
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Dc, BitmapBeyondTheSizeLimitIsAnEmptyHandleAndDrawsNothing) {
  // A side of 32,767 pixels is made; one pixel more, on either side, or
  // more than half a gigapixel in all, is not (and no memory is asked for).
  EXPECT_TRUE(Bitmap::Create_Mono(Bitmap::Max_Side, 1).Is_Valid());
  EXPECT_TRUE(Bitmap::Create_Rgb(1, Bitmap::Max_Side).Is_Valid());
  EXPECT_FALSE(Bitmap::Create_Mono(Bitmap::Max_Side + 1, 1).Is_Valid());
  EXPECT_FALSE(Bitmap::Create_Rgb(1, Bitmap::Max_Side + 1).Is_Valid());
  EXPECT_FALSE(Bitmap::Create_Indexed16(Bitmap::Max_Side, 16385, kPalette).Is_Valid());
  EXPECT_GT(32767LL * 16385, Bitmap::Max_Pixels);
  // An A1 sheet at 600 dpi (23.4 x 33.1 inches) fits, as printing needs.
  EXPECT_LE(14034LL * 19866, Bitmap::Max_Pixels);
  Bitmap huge = Bitmap::Create_Indexed16(200000, 200000, kPalette);
  EXPECT_FALSE(huge.Is_Valid());
  Dc dc = Dc::Create_Memory();
  EXPECT_FALSE(dc.Select(huge).Is_Valid());
  dc.Fill_Rect({0, 0, 10, 10}, Brush::Solid(0));  // on the 1 x 1 stock bitmap
  EXPECT_EQ(dc.Current_Bitmap().Width(), 1);
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Dc, BlitPartlyOutsideTheSourceLeavesTheRestAlone) {
  Canvas src(Bitmap::Create_Rgb(4, 4));
  src.dc.Fill_Rect({0, 0, 4, 4}, Brush::Solid(RGB(0, 0, 255)));
  Canvas dst = White_Rgb(10, 10);
  // Source columns -2 and -1 do not exist: destination columns 3 and 4 keep white.
  dst.dc.Bit_Blt(3, 2, 6, 2, src.dc, -2, 0, SRCCOPY);
  EXPECT_EQ(dst.dc.Get_Pixel(4, 2), RGB(255, 255, 255));
  EXPECT_EQ(dst.dc.Get_Pixel(5, 2), RGB(0, 0, 255));
  EXPECT_EQ(dst.dc.Get_Pixel(8, 3), RGB(0, 0, 255));
  EXPECT_EQ(dst.dc.Get_Pixel(9, 3), RGB(255, 255, 255));
  EXPECT_EQ(dst.dc.Get_Pixel(5, 4), RGB(255, 255, 255));
  // Copying a bitmap onto itself moves the area whole.
  Canvas c = White_Rgb(6, 1);
  c.dc.Set_Pixel(0, 0, RGB(1, 1, 1));
  c.dc.Set_Pixel(1, 0, RGB(2, 2, 2));
  c.dc.Bit_Blt(1, 0, 5, 1, c.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(c.dc.Get_Pixel(1, 0), RGB(1, 1, 1));
  EXPECT_EQ(c.dc.Get_Pixel(2, 0), RGB(2, 2, 2));
}

// Small ellipses are stamped from pixels kept per size and colours; every
// size up to the limit, with and without pen and brush, on both kinds of
// bitmap, at positions all over a chart-sized bitmap and across its edges,
// sets exactly the pixels the painter sets drawing each one itself.
TEST(Dc, StampedSmallEllipsesMatchThePainterPixelForPixel) {
  struct Style {
    Pen pen;
    Brush brush;
  };
  const Style styles[] = {{Pen::Create(PS_SOLID, 1, RGB(255, 255, 255)), Brush::Solid(RGB(255, 255, 255))},
                          {Pen::Create(PS_SOLID, 1, RGB(102, 102, 102)), Brush::Solid(RGB(153, 153, 153))},
                          {Pen::Create(PS_SOLID, 0, RGB(255, 0, 0)), Brush::Null()},
                          {Pen::Create(PS_NULL, 1, RGB(0, 0, 0)), Brush::Solid(RGB(0, 0, 255))}};
  const int W = 3840, H = 2100;
  std::vector<std::pair<int, int>> places = {{-20, -20}, {-3, 5}, {W - 4, H - 2}, {W + 3, 10}, {5, H - 1}};
  for (int y = -7; y < H + 7; y += 331)
    for (int x = -5; x < W + 5; x += 277) places.push_back({x, y});
  for (bool indexed : {false, true}) {
    Canvas stamped(indexed ? Bitmap::Create_Indexed16(W, H, kPalette) : Bitmap::Create_Rgb(W, H));
    Canvas painted(indexed ? Bitmap::Create_Indexed16(W, H, kPalette) : Bitmap::Create_Rgb(W, H));
    for (Canvas* c : {&stamped, &painted}) c->dc.Pat_Blt(0, 0, W, H, BLACKNESS);
    for (bool stamps : {true, false}) {
      Set_Small_Shape_Stamps(stamps);
      Canvas& c = stamps ? stamped : painted;
      int k = 0;
      for (const Style& st : styles) {
        c.dc.Select(st.pen);
        c.dc.Select(st.brush);
        for (int w = 1; w <= 16; ++w) {
          for (int h = 1; h <= 16; h += (w % 3) + 1) {
            const auto& at = places[static_cast<std::size_t>(k++) % places.size()];
            c.dc.Ellipse(at.first, at.second, at.first + w, at.second + h);
            c.dc.Ellipse(at.first + 40, at.second + 20, at.first + 40 + h, at.second + 20 + w);
          }
        }
      }
    }
    Set_Small_Shape_Stamps(true);
    std::size_t differing = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (stamped.bmp.Colour_At(x, y) != painted.bmp.Colour_At(x, y)) ++differing;
    EXPECT_EQ(differing, 0u) << (indexed ? "palette bitmap" : "true-colour bitmap");
  }
}

// Clearing and filling without a source give every pixel of the area one
// value; the inversion still turns each pixel on its own.
TEST(Dc, PatBltFillsAndInverts) {
  Canvas c = White_Rgb(20, 10);
  c.dc.Set_Pixel(3, 3, RGB(10, 20, 30));
  c.dc.Pat_Blt(2, 2, 5, 5, BLACKNESS);
  EXPECT_EQ(c.dc.Get_Pixel(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(6, 6), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.Get_Pixel(7, 7), RGB(255, 255, 255));
  c.dc.Select(Brush::Solid(RGB(0, 128, 255)));
  c.dc.Pat_Blt(-5, -5, 8, 8, PATCOPY);
  EXPECT_EQ(c.dc.Get_Pixel(0, 0), RGB(0, 128, 255));
  EXPECT_EQ(c.dc.Get_Pixel(2, 2), RGB(0, 128, 255));
  EXPECT_EQ(c.dc.Get_Pixel(3, 3), RGB(0, 0, 0));
  c.dc.Pat_Blt(0, 0, 20, 10, DSTINVERT);
  EXPECT_EQ(c.dc.Get_Pixel(0, 0), RGB(255, 127, 0));
  EXPECT_EQ(c.dc.Get_Pixel(3, 3), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.Get_Pixel(10, 8), RGB(0, 0, 0));
  c.dc.Pat_Blt(0, 0, 20, 10, WHITENESS);
  EXPECT_EQ(c.dc.Get_Pixel(19, 9), RGB(255, 255, 255));
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

// Palette and mono bitmaps combine their own values (indices, bits) in the
// paths that bypass a painter: byte-wise blits, shrinking, tall shapes.
TEST(Dc, PaletteAndMonoValuesCombineAlikeInEveryPath) {
  // Index 14 (1110) everywhere but column 1, index 7 (0111).
  Canvas src(Bitmap::Create_Indexed16(8, 4, kPalette));
  src.dc.Fill_Rect({0, 0, 8, 4}, Brush::Solid(kPalette[14]));
  src.dc.Fill_Rect({1, 0, 2, 4}, Brush::Solid(kPalette[7]));
  struct Case {
    std::uint32_t rop;
    int expected;  // at (0, 0) after the blit onto a page of index 10 (1010)
  } cases[] = {{SRCCOPY, 14}, {SRCPAINT, 14 | 10}, {SRCAND, 14 & 10}, {SRCINVERT, 14 ^ 10},
               {NOTSRCCOPY, ~14 & 0xF}};
  for (const Case& c : cases) {
    Canvas page(Bitmap::Create_Indexed16(8, 4, kPalette));
    page.dc.Fill_Rect({0, 0, 8, 4}, Brush::Solid(kPalette[10]));
    page.dc.Bit_Blt(0, 0, 8, 4, src.dc, 0, 0, c.rop);
    EXPECT_EQ(page.dc.Get_Index(0, 0), c.expected) << c.rop;
  }
  // Shrinking keeps what the dropped pixels share: columns 0 and 1 (14 and
  // 7) give 6; a source window starting at column 1 pairs 7 with 14 as well.
  Canvas half(Bitmap::Create_Indexed16(4, 2, kPalette));
  half.dc.Stretch_Blt(0, 0, 4, 2, src.dc, 0, 0, 8, 4, SRCCOPY);
  EXPECT_EQ(half.dc.Get_Index(0, 0), 14 & 7);
  EXPECT_EQ(half.dc.Get_Index(3, 1), 14);
  half.dc.Stretch_Blt(0, 0, 2, 1, src.dc, 1, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(half.dc.Get_Index(0, 0), 7 & 14);
  EXPECT_EQ(half.dc.Get_Index(1, 0), 14);
  // Mono onto mono, bit by bit.
  Dc a = Dc::Create_Memory(), b = Dc::Create_Memory();
  a.Select(Bitmap::Create_Mono(2, 1));
  b.Select(Bitmap::Create_Mono(2, 1));
  a.Set_Pixel(0, 0, RGB(255, 255, 255));
  b.Bit_Blt(0, 0, 2, 1, a, 0, 0, NOTSRCCOPY);
  EXPECT_EQ(b.Get_Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(b.Get_Pixel(1, 0), RGB(255, 255, 255));
  b.Bit_Blt(0, 0, 2, 1, a, 0, 0, SRCINVERT);
  EXPECT_EQ(b.Get_Pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(b.Get_Pixel(1, 0), RGB(255, 255, 255));
  // A tall shape: outline in the pen's index, inside in the brush's, the
  // rest untouched; a hatch leaves gaps.
  Canvas tall(Bitmap::Create_Indexed16(40, 200, kPalette));
  tall.dc.Fill_Rect({0, 0, 40, 200}, Brush::Solid(kPalette[13]));
  tall.dc.Select(Pen::Create(PS_SOLID, 1, kPalette[2]));
  tall.dc.Select(Brush::Solid(kPalette[4]));
  tall.dc.Rectangle(5, 10, 30, 190);
  EXPECT_EQ(tall.dc.Get_Index(5, 100), 2);
  EXPECT_EQ(tall.dc.Get_Index(29, 189), 2);
  EXPECT_EQ(tall.dc.Get_Index(15, 100), 4);
  EXPECT_EQ(tall.dc.Get_Index(30, 100), 13);
  EXPECT_EQ(tall.dc.Get_Index(15, 190), 13);
  tall.dc.Set_Bk_Mode(TRANSPARENT);
  tall.dc.Fill_Rect({0, 0, 40, 200}, Brush::Hatch(HS_DIAGCROSS, kPalette[1]));
  int black = 0, kept = 0;
  for (int y = 0; y < 200; ++y) {
    black += tall.dc.Get_Index(35, y) == 1;
    kept += tall.dc.Get_Index(35, y) == 13;
  }
  EXPECT_EQ(black + kept, 200);
  EXPECT_GT(black, 20);
  EXPECT_GT(kept, 100);
}

}  // namespace
}  // namespace mv
