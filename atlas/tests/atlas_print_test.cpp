// The printed chart drawn on a page bitmap: black star discs where the
// page mapping puts the plotted stars, the title, and pictures of the
// equatorial and polar pages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/drawing/drawing_objects.h"
#include "atlas/atlas_print.h"
#include "atlas/tests/atlas_fixture.h"
#include "catalogue/catalogue_constants.h"

namespace mv {
namespace {

class AtlasPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(atlas_test::Atlas_Ready(1200, 700, &error)) << error;
    page_bmp = Bitmap::Create_Rgb(1560, 1100);  // A4 landscape at about 130 dpi
    page_dc = Dc::On_Bitmap(page_bmp);
    page_dc.Fill_Rect(RECT{0, 0, 1560, 1100}, Brush_White);
    page.pDC = &page_dc;
    page.pStdFont = Font_Current;
    page.pHdrFont = Font_Bold;
    page.pTitleFont = Font_Bold;
    page.pGreekFont = Font_Symbol;
    page.pWidth = 1560;
    page.pHeight = 1100;
    page.Title_Date = SYSTEMTIME{2026, 1, 4, 1, 0, 0, 0, 0};
    page.My_rTitle(RECT{0, 0, 1560, 20});
  }
  void Save(const std::string& name) {
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) page_bmp.Save_Png(std::string(dir) + "/" + name);
  }
  Bitmap page_bmp;
  Dc page_dc;
  cPrint_StarPlot page;
};

TEST_F(AtlasPrint, WholeSkyPage) {
  Build_Equatorial_Projection();
  page.Print_Page();
  Save("atlas_print_equatorial.png");
  // Sirius is a black disc at its mapped place; the full chart spans the
  // page right of the 2 mm margin.
  std::int32_t x = Plot_Points[stardata::Star_Sirius].X, y = Plot_Points[stardata::Star_Sirius].Y;
  page.pConvert(x, y);
  ASSERT_GT(x, 0);
  ASSERT_LT(x, page.pWidth);
  // (a guide line of Canis Major runs through its centre)
  int black = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) black += page_bmp.Colour_At(x + dx, y + dy) == RGB(0, 0, 0);
  EXPECT_GT(black, 15);
  // RA pi (the bitmap's centre column) maps to the middle of the chart.
  std::int32_t cx = Atlas_Bmp_Width / 2, cy = Atlas_North_Pole_Y;
  page.pConvert(cx, cy);
  EXPECT_NEAR(cx, page.pWidth / 2, 6);
  EXPECT_EQ(cy, 20);  // the +90 row right under the title
}

TEST_F(AtlasPrint, NorthPolarPage) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_North = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Build_Polar_Projection();
  std::int32_t vx, vy;
  Atlas_Bitmap_Offset(vx, vy);
  page.Print_Page();
  Save("atlas_print_north.png");
  // The pole at the middle of the chart below the title; Polaris within a
  // degree of it.
  std::int32_t x = Plot_Points[stardata::Star_Polaris].X, y = Plot_Points[stardata::Star_Polaris].Y;
  page.pConvert(x, y);
  double r = (page.pHeight - 20) / 2.0;
  EXPECT_NEAR(x, page.pWidth / 2, r / 90 * 1.0);
  EXPECT_NEAR(y, 20 + r, r / 90 * 1.0);
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

// The zoomed equatorial page shows the part of the chart in the window:
// its middle maps to the middle of the page below the title.
TEST_F(AtlasPrint, ZoomedEquatorialPage) {
  Atlas_Show_Desigs = VB_TRUE;
  Zoom_Equatorial_View(1, Atlas_Bmp_Width / 2, Atlas_Bmp_Height / 2, 4);  // zoom 8
  Draw_Atlas_Chart();
  ASSERT_EQ(Atlas_Zoom, 8);
  std::int32_t vx, vy;
  Atlas_Bitmap_Offset(vx, vy);
  page.Print_Page();
  Save("atlas_print_zoom8.png");
  std::int32_t x = Atlas_View_X + Atlas_Bmp_Width / 6, y = Atlas_View_Y + Atlas_Bmp_Height / 6;
  page.pConvert(x, y);
  EXPECT_NEAR(x, page.pWidth / 2, 2);
  EXPECT_GT(y, 20);
}

}  // namespace
}  // namespace mv
