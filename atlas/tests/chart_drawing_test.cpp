// The chart drawn from the real catalogue: star discs by brightness, grid
// lines where the frame puts them, the horizon chart's Polaris at the
// latitude's altitude, and pictures of the charts for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "atlas/constellation_labels.h"
#include "atlas/tests/atlas_fixture.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"

namespace mv {
namespace {

using atlas_test::Atlas_Ready;
using atlas_test::Save_Shown_Part;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Grey66 = RGB(102, 102, 102);

class ChartDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Atlas_Ready(1200, 700, &error)) << error;
  }
};

TEST(StarDiscSize, ByBrightness) {
  struct Case { float b; int s; } cases[] = {
      {-3, 11}, {-2.25f, 11}, {-2.2f, 10}, {-1.25f, 10}, {0.24f, 9}, {0.25f, 8}, {5.3f, 3},
      {6.3f, 2}, {7.3f, 1}, {8.3f, 0}, {9.3f, -1}};
  for (const auto& c : cases) EXPECT_EQ(Star_Disc_Size(c.b), c.s) << c.b;
}

TEST_F(ChartDrawing, WholeSkyEquatorialChart) {
  Atlas_Show_Constellations = VB_TRUE;
  Build_Equatorial_Projection();
  Draw_Atlas_Chart();
  Save_Shown_Part("atlas_equatorial.png");
  // Sirius, the brightest star, is a white disc at its plot point.
  const Plot_Point& sirius = Plot_Points[stardata::Star_Sirius];
  ASSERT_GT(sirius.X, 0);
  EXPECT_EQ(Atlas_Bitmap.Colour_At(sirius.X, sirius.Y), White);
  EXPECT_EQ(Atlas_Bitmap.Colour_At(sirius.X + 2, sirius.Y), White);
  // The +45 parallel runs grey across the frame, half way between the
  // equator row and the pole row; the chart outside the frame is black.
  std::int32_t y45 = To_Long((Atlas_Bmp_Height / 2 + Atlas_North_Pole_Y) / 2.0);
  std::int32_t found = 0;
  for (std::int32_t x = Atlas_Bmp_Width / 2 - 300; x < Atlas_Bmp_Width / 2 + 300; ++x)
    found += Atlas_Bitmap.Colour_At(x, y45) == Grey66;
  EXPECT_GT(found, 250);
  EXPECT_EQ(Atlas_Bitmap.Colour_At(Atlas_Bmp_Width / 2, Atlas_North_Pole_Y - 40), RGB(0, 0, 0));
}

// The star discs are stamped from the painter's own pixels: the whole chart,
// equatorial and horizon, is the same bitmap as when the painter draws each
// disc itself.
TEST_F(ChartDrawing, StampedStarDiscsGiveThePaintersChart) {
  Atlas_Show_Constellations = VB_TRUE;
  for (bool equatorial : {true, false}) {
    Atlas_Equatorial = equatorial ? VB_TRUE : VB_FALSE;
    if (equatorial) {
      Build_Equatorial_Projection();
    } else {
      Atlas_Visible = VB_TRUE;
      Atlas_Centre_X = Atlas_Bmp_Width / 2;
      Atlas_Centre_Y = Atlas_Bmp_Height / 2;
      Build_Horizon_Projection();
    }
    Set_Small_Shape_Stamps(false);
    Draw_Atlas_Chart();
    std::vector<COLORREF> painted;
    for (int y = 0; y < Atlas_Bmp_Height; ++y)
      for (int x = 0; x < Atlas_Bmp_Width; ++x) painted.push_back(Atlas_Bitmap.Colour_At(x, y));
    Set_Small_Shape_Stamps(true);
    Draw_Atlas_Chart();
    std::size_t i = 0, differing = 0;
    for (int y = 0; y < Atlas_Bmp_Height; ++y)
      for (int x = 0; x < Atlas_Bmp_Width; ++x)
        if (Atlas_Bitmap.Colour_At(x, y) != painted[i++]) ++differing;
    EXPECT_EQ(differing, 0u) << (equatorial ? "equatorial" : "horizon");
  }
  Atlas_Equatorial = VB_TRUE;
}

TEST_F(ChartDrawing, HorizonChartShowsPolarisAtTheLatitudesAltitude) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_Visible = VB_TRUE;
  Atlas_Show_Constellations = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Build_Horizon_Projection();
  Draw_Atlas_Chart();
  Save_Shown_Part("atlas_horizon.png");
  // Polaris stands within a degree of the pole, whose altitude is the
  // latitude (50 N): 40/90 of the radius above the zenith, due north.
  const Plot_Point& polaris = Plot_Points[stardata::Star_Polaris];
  double r = Atlas_Radius;
  EXPECT_NEAR(polaris.X, Atlas_Centre_X, r / 90 * 1.0);
  EXPECT_NEAR(Atlas_Centre_Y - polaris.Y, r * 40 / 90, r / 90 * 1.0);
  EXPECT_EQ(Atlas_Bitmap.Colour_At(polaris.X, polaris.Y), White);
  // Nothing below the horizon: every plotted entry is inside the circle.
  for (std::size_t i = 1; i < Plot_Points.size(); ++i) {
    if (Plot_Points[i].X == 0) continue;
    double dx = Plot_Points[i].X - Atlas_Centre_X, dy = Plot_Points[i].Y - Atlas_Centre_Y;
    ASSERT_LE(std::hypot(dx, dy), r * (1 + 0.6 / 90)) << i;
  }
}

TEST_F(ChartDrawing, PolarChartPicture) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_North = VB_TRUE;
  Atlas_Show_Desigs = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Build_Polar_Projection();
  Draw_Atlas_Chart();
  Save_Shown_Part("atlas_north.png");
  EXPECT_EQ(Plot_Points[stardata::Star_Canopus].X, 0);  // a southern star
}

TEST_F(ChartDrawing, ZoomedPolarChartDrawsEveryGridRingOverTheBitmap) {
  // Zoomed in on a point off the pole, the grid rings run far past the
  // bitmap; wherever one passes over it, it is drawn.
  Atlas_Equatorial = VB_FALSE;
  Atlas_North = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Build_Polar_Projection();
  for (std::int32_t zoom : {2, 4, 8, 16, 32}) {
    Zoom_Circular_View(1, Atlas_Bmp_Width / 2 + 150, Atlas_Bmp_Height / 2 + 90, 1);
    Draw_Atlas_Chart();
    ASSERT_EQ(Atlas_Zoom, zoom);
    const double spacing = Circular_Grid_Spacing_Deg(zoom);
    // The k-th ring stands k spacings from the pole, where the stars of its
    // declination do.
    const double step = static_cast<double>(zoom) * Atlas_Radius * spacing / 90;
    std::int32_t sampled = 0, grey = 0;
    for (int k = 1; k * spacing < 90; ++k) {
      for (int degrees = 3; degrees < 360; degrees += 7) {
        const double a = degrees / Deg_Per_Rad;
        const std::int32_t x = To_Long(Atlas_Centre_X + k * step * std::cos(a));
        const std::int32_t y = To_Long(Atlas_Centre_Y + k * step * std::sin(a));
        if (x < 2 || y < 2 || x >= Atlas_Bmp_Width - 2 || y >= Atlas_Bmp_Height - 2) continue;
        ++sampled;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) found = Atlas_Bitmap.Colour_At(x + dx, y + dy) == Grey66;
        grey += found;
      }
    }
    EXPECT_GT(sampled, 20) << "zoom " << zoom;
    // Stars and labels may stand on a few of the points.
    EXPECT_GE(grey, sampled * 9 / 10) << "zoom " << zoom;
  }
  Save_Shown_Part("atlas_north_zoom32.png");
}

TEST_F(ChartDrawing, ZoomedEquatorialChartRepeatsOneWrapOn) {
  // Zoom in on the centre, then find a plotted star near the left edge:
  // its copy one wrap width to the right is drawn on the same row.
  Zoom_Equatorial_View(1, Atlas_Bmp_Width / 2, Atlas_Bmp_Height / 2, 1);
  Draw_Atlas_Chart();
  ASSERT_EQ(Atlas_Zoom, 2);
  const double wrap = static_cast<float>(Two_Pi / Atlas_Scale);
  Save_Shown_Part("atlas_equatorial_zoom2.png");
  std::int32_t checked = 0;
  for (std::int32_t i = stardata::First_Star; i < 400; ++i) {
    const Plot_Point& p = Plot_Points[i];
    if (p.X < 5 || p.X > 200 || p.Y < 5 || p.Y >= Atlas_Bmp_Height - 5) continue;
    std::int32_t copy = To_Long(p.X + wrap);
    if (copy >= Atlas_Bmp_Width) continue;
    EXPECT_NE(Atlas_Bitmap.Colour_At(copy, p.Y), RGB(0, 0, 0)) << i;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(ChartDrawing, BodyNamesInGreenWithoutGlyphs) {
  VBool old = Show_Cyrillic;
  Show_Cyrillic = VB_FALSE;
  Star_Table[1].RA = Pi;  // the Sun put at the middle of the chart
  Star_Table[1].Dec = 0;
  Build_Equatorial_Projection();
  Draw_Atlas_Chart();
  Show_Cyrillic = old;
  const Plot_Point& sun = Plot_Points[1];
  std::int32_t green = 0;
  for (std::int32_t y = sun.Y - 15; y < sun.Y; ++y)
    for (std::int32_t x = sun.X + 5; x < sun.X + 40; ++x) green += Atlas_Bitmap.Colour_At(x, y) == RGB(0, 255, 0);
  EXPECT_GT(green, 10);
  Star_Table[1].LastPrecess = 0;
}

// The B1875.0 label places reduced to 2026: the shift must match the
// general precession in longitude over 151 years (50.3"/yr, about 2.1
// degrees along the ecliptic), checked on the label of Aries whose place
// lies near the ecliptic: RA grows by about 2.1 cos(eps) ... 2.1 / cos(eps).
TEST(ConstellationLabels, PrecessionFromB1875) {
  std::int32_t sha, dec;
  Constel_Label_Position(7, sha, dec);  // Aries
  ASSERT_EQ(sha, 323);
  float ra = static_cast<float>((360 - sha) / Deg_Per_Rad), d = static_cast<float>(dec / Deg_Per_Rad);
  float ra0 = ra;
  Reduce_B1875_To_Apparent(ra, d, atlas_test::Test_Day);
  double shift_deg = (ra - ra0) * Deg_Per_Rad;
  EXPECT_GT(shift_deg, 1.9);
  EXPECT_LT(shift_deg, 2.4);
  EXPECT_EQ(Constel_Label_Text(89, true), "Serpens");
  EXPECT_EQ(Constel_Label_Text(89, false), "Ser");
}

}  // namespace
}  // namespace mv

#include "app/settings/user_data.h"
#include "atlas/atlas_readout.h"

namespace mv {
namespace {

// The read-out inverts the chart's mapping: the centre of the whole-sky
// chart is declination 0, S.H.A. 180 (R.A. 12h); half way up the north
// polar chart, straight above the pole, is declination 45 N at R.A. 0h.
TEST_F(ChartDrawing, ReadoutInvertsTheChart) {
  Build_Equatorial_Projection();
  Draw_Atlas_Chart();
  Build_Main_Star_X_Index();
  EXPECT_EQ(Readout_Step_Arcmin(Atlas_Scale), 15);  // about 20' a pixel on the whole sky
  Atlas_Readout_Texts r = Atlas_Readout(Atlas_Bmp_Width / 2, Atlas_Bmp_Height / 2);
  EXPECT_EQ(r.First, "0° 00' N");
  EXPECT_EQ(r.Second, "180° 00'");
  const Plot_Point& sirius = Plot_Points[stardata::Star_Sirius];
  r = Atlas_Readout(sirius.X + 1, sirius.Y);
  EXPECT_EQ(r.Star, stardata::Star_Sirius);
  EXPECT_EQ(r.Star_Text, "Sirius");
  // Off the sky, above the pole row: no coordinates.
  EXPECT_EQ(Atlas_Readout(Atlas_Bmp_Width / 2, Atlas_North_Pole_Y - 20).First, "");

  Atlas_Equatorial = VB_FALSE;
  Atlas_North = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Build_Polar_Projection();
  Atlas_Show_RA = VB_TRUE;
  r = Atlas_Readout(Atlas_Centre_X, Atlas_Centre_Y - Atlas_Radius / 2);
  Atlas_Show_RA = VB_FALSE;
  EXPECT_EQ(r.First, "45° 00' N");
  EXPECT_EQ(r.Second, "0h 00m");
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

// A figure line from a star 30 degrees up at azimuth 90 to one 30 degrees
// below the horizon at azimuth 90 ends where it meets the horizon circle
// (due east: left of the zenith); between two stars below the horizon
// nothing is drawn. The horizon circle is where the stars are seen at
// altitude 0, their true altitude some 34' below (Bennett's refraction at
// the horizon, cot(7.31 / 4.4 degrees) minutes): a line from a star 0.3
// degrees below the true horizon, seen above it and drawn, to one 20
// degrees lower and 20 degrees of azimuth on meets the circle at azimuth
// 90 + 20 (34.5' - 18') / 20 degrees, 90.275, a quarter of a degree on
// from its drawn star, not behind it.
TEST_F(ChartDrawing, GuideLineToAStarBelowTheHorizonEndsOnTheHorizon) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_Visible = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  const double d2r = 1 / Deg_Per_Rad;
  std::vector<Star_Data> saved(Star_Table.begin() + 12, Star_Table.begin() + 18);
  auto put = [&](int i, double alt, double az) {
    Star_Table[i].TAlt = static_cast<float>(alt * d2r);
    Star_Table[i].Az = static_cast<float>(az * d2r);
  };
  put(12, 30, 90);
  put(13, -30, 90);
  put(14, -10, 200);
  put(15, -20, 210);
  put(16, -0.3, 90);
  put(17, -20.3, 110);
  std::vector<Constel_Guide> guides = Constel_Guides;
  Constel_Guides = {{12, 13}, {14, 15}};
  Build_Horizon_Projection();
  Atlas_DC.Pat_Blt(0, 0, Atlas_Bmp_Width, Atlas_Bmp_Height, BLACKNESS);
  Draw_Constellation_Guides();
  Constel_Guides = guides;
  ASSERT_GT(Plot_Points[16].X, 0);  // seen above the horizon
  std::int32_t rim_x = 0, rim_y = 0;
  ASSERT_TRUE(Guide_Rim_Point(16, 17, rim_x, rim_y));
  const double az = 90.275 * d2r;
  EXPECT_NEAR(rim_x, Atlas_Centre_X - Atlas_Radius * std::sin(az), 1.0);
  EXPECT_NEAR(rim_y, Atlas_Centre_Y - Atlas_Radius * std::cos(az), 1.0);
  std::copy(saved.begin(), saved.end(), Star_Table.begin() + 12);
  auto magenta_near = [&](std::int32_t x, std::int32_t y) {
    for (int dx = -2; dx <= 2; ++dx)
      if (Atlas_Bitmap.Colour_At(x + dx, y) == RGB(255, 0, 255)) return true;
    return false;
  };
  const std::int32_t cy = Atlas_Centre_Y, R = Atlas_Radius;
  EXPECT_TRUE(magenta_near(Atlas_Centre_X - R + 3, cy));   // reaches the horizon
  EXPECT_FALSE(magenta_near(Atlas_Centre_X - R - 6, cy)); // and stops there
  int drawn = 0;
  for (std::int32_t y = 0; y < Atlas_Bmp_Height; y += 1)
    for (std::int32_t x = Atlas_Centre_X; x < Atlas_Bmp_Width; x += 1)
      drawn += Atlas_Bitmap.Colour_At(x, y) == RGB(255, 0, 255);
  EXPECT_EQ(drawn, 0);  // the two stars below the horizon give no line
}

}  // namespace
}  // namespace mv
