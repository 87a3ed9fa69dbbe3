// The shared drawing objects: metrics and cell shapes measured from the real
// fonts, the grid pen by colour depth, the 16-colour bitmap, and the
// primitives (Moon-phase icon, arrow heads).
#include "app/drawing/drawing_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/environment.h"

namespace mv {
namespace {

// Advance widths of Helvetica and Helvetica-Bold from Adobe's Core 14 AFM
// files (units of 1/1000 em). Arial, and so Liberation Sans, has the same
// advance widths, which is what makes it metric-compatible.
int Afm_Width(const std::string& text, bool bold) {
  int sum = 0;
  for (char c : text) {
    int w = 0;
    switch (c) {
      case '0': w = 556; break;
      case 'N': w = 722; break;
      case 'S': w = 667; break;
      case 'W': w = 944; break;
      case 'E': w = 667; break;
      case 'B': w = 722; break;
      case 'C': w = 722; break;
      case 'T': w = 611; break;
      case 'J': w = 556; break;
      case 'e': w = 556; break;
      case 'p': w = bold ? 611 : 556; break;
      case 't': w = 333; break;
      case 'm': w = 889; break;
      case 'b': w = bold ? 611 : 556; break;
      case 'r': w = bold ? 389 : 333; break;
      case 'u': w = bold ? 611 : 556; break;
      case 'n': w = bold ? 611 : 556; break;
      case 'd': w = bold ? 611 : 556; break;
      case 's': w = 500 + (bold ? 56 : 0); break;
      case 'a': w = 556; break;
      case 'y': w = 500 + (bold ? 56 : 0); break;
      case 'h': w = bold ? 611 : 556; break;
      default: ADD_FAILURE() << "no AFM width for " << c;
    }
    sum += w;
  }
  return sum;
}

// Expected pixel width at a character height, with half a pixel per glyph
// for the whole-pixel advances of hinted text.
void Expect_Width(int got, const std::string& text, bool bold, int px, int extra = 0) {
  double want = Afm_Width(text, bold) * px / 1000.0 + extra;
  EXPECT_NEAR(got, want, 0.5 * text.size() + 1.0) << text;
}

class Drawing_Objects : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Bits = 32;
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    LOGFONT lf;
    lf.lfHeight = -11;  // the form's MS Sans Serif 8 point
    lf.lfWeight = 400;
    Set_Face_Name(lf, "MS Sans Serif");
    main_dc.Select(Font::Create(lf));
    Create_GDI_Objects(main_dc);
    Init_Drawing_Metrics(main_dc);
  }
  void TearDown() override {
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
  }
  Fixed_Environment env;
  Dc main_dc;
};

TEST_F(Drawing_Objects, MetricsComeFromTheFonts) {
  // Digit_Width is the height of "0" and Text_Height its width.
  SIZE zero = main_dc.Get_Text_Extent("0");
  EXPECT_EQ(Digit_Width, zero.cy);
  EXPECT_EQ(Text_Height, zero.cx);
  Expect_Width(Text_Height, "0", false, 11);
  // Helvetica's ascender 718 + descender 207 fit in a cell of about 1.15 em
  // (Arial: 1854 + 434 of 2048 units = 1.117 em).
  EXPECT_NEAR(Digit_Width, 11 * 1.117, 1.5);
  Expect_Width(NS_Width + 100, "N", false, 11, 100 - Afm_Width("S", false) * 11 / 1000);
  EXPECT_GE(NS_Width, 0);
  Expect_Width(EW_Width + 100, "W", false, 11, 100 - Afm_Width("E", false) * 11 / 1000);
  EXPECT_NEAR(Digit_Height, 20 * 1.117 * 1.6, 3.0);
  Expect_Width(BC_Width, "BC", true, 13);
  EXPECT_NEAR(Two_Digit_Width, 13 * 1.117, 1.5);
  EXPECT_EQ(Date_Strip_Height, Two_Digit_Width + 6);
  EXPECT_NEAR(Heading_Height, 13 * 1.117 + 6, 1.5);
}

TEST_F(Drawing_Objects, CellTemplatesFromBoldAndStandardFonts) {
  const RECT* t = Cell_Rect_Templates;
  int w = t[0].Right - 2;  // width of "00" in the bold font
  Expect_Width(w, "00", true, 13);
  EXPECT_EQ(t[0].Top, 3);
  // The text's whole height: the English names reach no lower than the
  // digits' line does.
  EXPECT_EQ(t[0].Bottom, 3 + Two_Digit_Width);
  Expect_Width(t[1].Right, "September", true, 13, 2);
  Expect_Width(t[13].Right, "June", true, 13, 2);
  EXPECT_EQ(t[2].Right, 2 * w + 2);
  for (int i : {3, 4, 5}) EXPECT_EQ(t[i].Right, t[0].Right);
  EXPECT_EQ(t[6].Right, (w + 2) + 8 + t[1].Right + 4 + (2 * w + 2) + 4);
  EXPECT_EQ(t[7].Right, (w + 2) + 8 + t[13].Right + 4 + (2 * w + 2) + 4);
  EXPECT_EQ(t[8].Right, 3 * w + 20);
  EXPECT_EQ(t[11].Right, 2 * w + 16);
  EXPECT_EQ(t[6].Bottom, Two_Digit_Width + 8);
  Expect_Width(t[9].Right, "Wednesday", false, 13, 2);
  Expect_Width(t[10].Right, "Thur", false, 13, 2);
  EXPECT_EQ(t[9].Bottom, Heading_Height - 1);
  EXPECT_EQ(t[12].Right, 0);
  EXPECT_EQ(t[12].Bottom, 0);
}

TEST_F(Drawing_Objects, ObjectsAndScreenSize) {
  EXPECT_EQ(Pen_Solid_Dark.Colour(), RGB(193, 179, 186));  // 32 bits per pixel
  EXPECT_EQ(Pen_Dash3_Dark.Width(), 3);
  EXPECT_EQ(Brush_Edit, Brush_Blue);
  EXPECT_EQ(Font_Bold.Log_Font().lfWeight, 700);
  EXPECT_EQ(Face_Name(Font_Symbol_Small.Log_Font()), "Symbol");
  EXPECT_EQ(Font_Symbol_Small.Log_Font().lfHeight, -13);
  EXPECT_EQ(Face_Name(Font_Small.Log_Font()), "MS Sans Serif");
  EXPECT_EQ(Screen_Width, env.Full_CX);
  EXPECT_EQ(Screen_Height, env.Full_CY - env.Menu_CY);
  EXPECT_EQ(Screen_Rect.Bottom, env.Screen_CY);
  EXPECT_EQ(Highlight_Mask_Bmp.Pixel_Format(), Bitmap::Format::Mono);
  EXPECT_EQ(Highlight_Mask_Bmp.Width(), Screen_Width);
  EXPECT_EQ(Mem_DC.Bk_Mode(), TRANSPARENT);
  EXPECT_EQ(Mem_DC.Current_Font(), Font_Bold);
  EXPECT_EQ(Mem_DC.Current_Bitmap(), Mem_DC_Org_Bitmap);
  EXPECT_FALSE(Decimal_Comma());
}

TEST_F(Drawing_Objects, GridPenIsPlainGreyBelowThirtyTwoBits) {
  Delete_GDI_Objects(main_dc);
  env.Bits = 24;
  Create_GDI_Objects(main_dc);
  EXPECT_EQ(Pen_Solid_Dark.Colour(), RGB(144, 144, 144));
}

// The flag is the computer's mark as the platform decides it, whenever it
// is read: a comma where the computer writes 1,1, a point where it writes
// 1.1, whatever was read before.
TEST_F(Drawing_Objects, DecimalCommaFollowsTheLocale) {
  env.Decimal = ",";
  EXPECT_TRUE(Decimal_Comma());
  env.Decimal = ".";
  EXPECT_FALSE(Decimal_Comma());
}

TEST_F(Drawing_Objects, DibSectionPaletteByInvertFlag) {
  Bitmap dark = Create_DIB_Section(8, 4, VB_TRUE);
  EXPECT_EQ(dark.Info().bmBitsPixel, 4);
  EXPECT_EQ(dark.Palette()[0], RGB(0, 0, 0));
  EXPECT_EQ(dark.Palette()[1], RGB(255, 255, 255));
  EXPECT_EQ(dark.Index_At(3, 3), 0);
  Bitmap light = Create_DIB_Section(8, 4, VB_FALSE);
  EXPECT_EQ(light.Palette()[0], RGB(255, 255, 255));
  EXPECT_EQ(light.Palette()[13], env.Colours[COLOR_BTNFACE]);
  EXPECT_EQ(Mem_DC.Current_Bitmap(), Mem_DC_Org_Bitmap);  // not left selected
}

// One icon per phase, 40 x 40 on a true-colour page; pixels sampled near the
// left edge, at the middle and near the right edge. The waxing Moon is lit
// on the right, as a northern observer and the printed almanacs see it;
// the waning Moon on the left.
struct Moon_Sample {
  float age, percent;
  COLORREF left, centre, right;
};

TEST_F(Drawing_Objects, MoonPhaseDrawsForEveryPhaseValue) {
  const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0);
  const Moon_Sample table[] = {
      {1, 0, K, K, K},          // new: dark disc
      {2, 12.5f, K, K, K},      // the boundary belongs to the dark disc
      {3, 12.6f, K, K, W},      // waxing crescent: a white edge on the right
      {3, 25, K, K, W},
      {20, 25, W, K, K},        // waning crescent: the edge on the left
      {7, 50, K, W, W},         // waxing half: right half white (the middle column is on the right)
      {22, 50, W, K, K},        // waning half: left half white
      {10, 75, K, W, W},        // waxing gibbous: white but a dark rim on the left
      {18, 75, W, W, K},        // waning gibbous: the rim on the right
      {12, 87.55f, W, W, W},    // once left blank: now the full disc
      {14, 100, W, W, W},
  };
  for (const auto& s : table) {
    Dc dc = Dc::Create_Memory();
    dc.Select(Bitmap::Create_Rgb(40, 40));
    dc.Fill_Rect({0, 0, 40, 40}, Brush::Solid(RGB(0, 200, 0)));
    Pen pen_before = dc.Current_Pen();
    Draw_Moon_Phase(dc, {0, 0, 40, 40}, s.age, s.percent);
    std::string what = "p=" + std::to_string(s.percent) + " age=" + std::to_string(s.age);
    EXPECT_EQ(dc.Get_Pixel(5, 20), s.left) << what;
    EXPECT_EQ(dc.Get_Pixel(20, 20), s.centre) << what;
    EXPECT_EQ(dc.Get_Pixel(35, 20), s.right) << what;
    EXPECT_EQ(dc.Get_Pixel(0, 20), K) << what;        // the black outline
    EXPECT_EQ(dc.Get_Pixel(1, 1), W) << what;         // white outside the disc
    EXPECT_EQ(dc.Current_Pen(), pen_before) << what;  // pen and brush given back
  }
}

// A lunation at a glance, kept among the test artefacts: ages 4, 11, 15,
// 19 and 26 days, each with the lit fraction of the mean Moon,
// (1 - cos(360 deg x age / 29.53)) / 2. The lit part of each picture lies
// on the side the sky shows: right while waxing, left while waning.
TEST_F(Drawing_Objects, MoonPhaseThroughALunationIsLitOnTheSkysSide) {
  struct Age {
    float age;
    int lit_side;  // +1 right, -1 left, 0 both (full)
  };
  const Age ages[] = {{4, +1}, {11, +1}, {15, 0}, {19, -1}, {26, -1}};
  const int side = 60, gap = 10, n = 5;
  Bitmap strip = Bitmap::Create_Rgb(n * (side + gap) + gap, side + 2 * gap);
  Dc dc = Dc::Create_Memory();
  dc.Select(strip);
  dc.Fill_Rect({0, 0, n * (side + gap) + gap, side + 2 * gap}, Brush::Solid(RGB(0, 0, 128)));
  for (int i = 0; i < n; ++i) {
    const float age = ages[i].age;
    const float percent =
        static_cast<float>(50.0 * (1.0 - std::cos(2.0 * 3.14159265358979 * age / 29.530589)));
    const int left = gap + i * (side + gap), top = gap;
    Draw_Moon_Phase(dc, {left, top, left + side, top + side}, age, percent);
    // White pixels in the outer quarter of each half of the disc.
    auto white_in = [&](int x0, int x1) {
      int count = 0;
      for (int y = top + side / 3; y < top + 2 * side / 3; ++y)
        for (int x = x0; x < x1; ++x) count += dc.Get_Pixel(x, y) == RGB(255, 255, 255);
      return count;
    };
    const int on_left = white_in(left + 3, left + side / 4);
    const int on_right = white_in(left + side - side / 4, left + side - 3);
    const std::string what = "age " + std::to_string(age) + " lit " + std::to_string(percent) + "%";
    if (ages[i].lit_side > 0) {
      EXPECT_GT(on_right, 0) << what;
      EXPECT_EQ(on_left, 0) << what;
    } else if (ages[i].lit_side < 0) {
      EXPECT_GT(on_left, 0) << what;
      EXPECT_EQ(on_right, 0) << what;
    } else {
      EXPECT_GT(on_left, 0) << what;
      EXPECT_GT(on_right, 0) << what;
    }
  }
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(strip.Save_Png(std::string(dir) + "/moon_phase_ages_4_11_15_19_26.png"));
  }
}

TEST_F(Drawing_Objects, MoonPhaseOutsideTheScaleIsOnlyTheOutline) {
  for (float p : {-5.0f, 101.5f}) {
    Dc dc = Dc::Create_Memory();
    dc.Select(Bitmap::Create_Rgb(40, 40));
    Draw_Moon_Phase(dc, {0, 0, 40, 40}, 5, p);
    EXPECT_EQ(dc.Get_Pixel(20, 20), RGB(255, 255, 255)) << p;
    EXPECT_EQ(dc.Get_Pixel(0, 20), RGB(0, 0, 0)) << p;
  }
}

int Black_Pixels(const Dc& dc, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += dc.Get_Pixel(x, y) == RGB(0, 0, 0);
  return n;
}

TEST_F(Drawing_Objects, ArrowHeads) {
  Dc dc = Dc::Create_Memory();
  dc.Select(Bitmap::Create_Rgb(60, 60));
  dc.Fill_Rect({0, 0, 60, 60}, Brush_White);
  // A double head with the tip on the base draws nothing.
  Draw_Arrow(dc, 0.0, POINTAPI{30, 30}, 30, 30, VB_TRUE);
  EXPECT_EQ(Black_Pixels(dc, 60, 60), 0);
  // A single head pointing right (angle 0) at (30, 30): strokes back to
  // (30 - round(10 cos 225deg), ...) = (37, 37) and (30 - 7, 30 + 7) = (23, 37).
  Draw_Arrow(dc, 0.0, POINTAPI{30, 30}, 30, 30, VB_FALSE);
  EXPECT_EQ(dc.Get_Pixel(30, 30), RGB(0, 0, 0));
  EXPECT_EQ(dc.Get_Pixel(33, 33), RGB(0, 0, 0));
  EXPECT_EQ(dc.Get_Pixel(27, 33), RGB(0, 0, 0));
  // The shared point holds the position before the last stroke: the end of
  // the first one.
  EXPECT_EQ(My_Point.X, 37);
  EXPECT_EQ(My_Point.Y, 37);
}

TEST_F(Drawing_Objects, ButtonDrawsFaceAndCaption) {
  Bitmap page = Bitmap::Create_Rgb(80, 30);
  Mem_DC.Select(page);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Draw_Button("OK", {0, 0, 80, 30});
  EXPECT_EQ(Mem_DC.Get_Pixel(5, 5), env.Colours[COLOR_BTNFACE]);
  EXPECT_GT(Black_Pixels(Mem_DC, 80, 30), 5);
  std::string caption;
  Draw_Plan_Map_Button(Mem_DC, caption, {0, 0, 80, 30}, true);
  EXPECT_EQ(caption, "Show Plan");
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

}  // namespace
}  // namespace mv
