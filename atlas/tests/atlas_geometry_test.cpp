// Projections, zoom and hit test of the star atlas on a hand-made star
// table: the expected pixels come from the chart's definition (equirectangular
// RA/Dec, azimuthal equidistant about the zenith or pole) worked out here
// with independent spherical trigonometry, not from the builders.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "atlas/atlas_geometry.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/star_body_table.h"

namespace mv {
namespace {

constexpr double D2R = std::numbers::pi / 180;

class AtlasGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    Atlas_Initialise_State();
    Atlas_Digit_W = 7;
    Atlas_Text_H = 13;
    Atlas_Client_Width = 1000;
    Atlas_Client_Height = 730;
    Atlas_Configure_Chart(1000, 700, 30);
    Atlas_Initial_Equatorial_Frame();
    Bodies_Options = Bodies_Options_Flags{};
    Star_Table.assign(300, Star_Data{});
  }
  void TearDown() override { Initialise_Star_Table(); }

  static void Put(std::int32_t i, double ra_deg, double dec_deg, float mag = 2) {
    Star_Table[i].RA = ra_deg * D2R;
    Star_Table[i].Dec = dec_deg * D2R;
    Star_Table[i].Mag = mag;
  }
  // RA/Dec at a bitmap point of the equatorial chart, by its definition.
  static void Equatorial_Sky(double x, double y, double& ra, double& dec) {
    ra = Atlas_Centre_RA + (Atlas_Bmp_Width / 2 - x) * Atlas_Scale;
    dec = Atlas_Centre_Dec + (Atlas_Bmp_Height / 2 - y) * Atlas_Scale_Y;
  }
};

TEST_F(AtlasGeometry, WholeSkyEquatorialFrame) {
  const std::int32_t W = Atlas_Bmp_Width, H = Atlas_Bmp_Height;
  Put(12, 180, 0);    // centre of the chart
  Put(13, 90, 0);     // RA increases to the left: 6h lies right of 12h
  Put(14, 200, 90);   // the pole row
  Put(15, 10, -90);
  Put(16, 180, 45);
  Build_Equatorial_Projection();
  EXPECT_EQ(Plot_Points[12].X, W / 2);
  EXPECT_EQ(Plot_Points[12].Y, H / 2);
  // A quarter turn of RA is a quarter of the whole-sky width.
  double quarter = (1000 - 20 - 14 * 7) / 4.0;
  EXPECT_NEAR(Plot_Points[13].X, W / 2 + quarter, 1);
  EXPECT_EQ(Plot_Points[14].Y, H / 3 + 2 * 13);
  EXPECT_EQ(Plot_Points[15].Y, H - H / 3 - 2 * 13);
  EXPECT_NEAR(Plot_Points[16].Y, (H / 2 + Atlas_North_Pole_Y) / 2.0, 1);
  // Brightness is the magnitude less the dim offset (-2).
  EXPECT_FLOAT_EQ(Plot_Points[12].Brightness, 4.0f);
  EXPECT_EQ(Atlas_Chart_Left, W / 3);
  EXPECT_EQ(Atlas_Chart_Right, W - W / 3);
  // The main-star list runs to magnitude 3.5 while only the navigational
  // stars are main stars.
  EXPECT_EQ(static_cast<std::int32_t>(Atlas_Main_Positions.size()), stardata::Limit_Mag_3_5 + 1);
}

TEST_F(AtlasGeometry, BodiesAndHiddenMinorPlanets) {
  for (int i = 0; i <= 11; ++i) Put(i, 100 + i, 5, -3);
  Build_Equatorial_Projection();
  EXPECT_FLOAT_EQ(Plot_Points[1].Brightness, -10);
  EXPECT_FLOAT_EQ(Plot_Points[5].Brightness, 2);  // bright planets drawn as magnitude 0
  EXPECT_EQ(Plot_Points[10].X, 0);
  Bodies_Options.Minor_Planets = VB_TRUE;
  Build_Equatorial_Projection();
  EXPECT_GT(Plot_Points[10].X, 0);
}

// Horizon chart: the observer at 50 N, local sidereal time 3h. Altitude and
// azimuth of each star come from the textbook formulae; the chart must put
// it at (90 - apparent altitude) / 90 of the radius from the centre, in the
// direction of its azimuth with north up and east to the left.
TEST_F(AtlasGeometry, HorizonChartIsAzimuthalEquidistantAboutTheZenith) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_Visible = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  const double lat = 50 * D2R, lst = 45 * D2R;
  struct Case { double ra, dec; } cases[] = {{0, 60}, {100, 20}, {300, 10}, {45, 50}, {200, 70}};
  for (int k = 0; k < 5; ++k) {
    double ha = lst - cases[k].ra * D2R, dec = cases[k].dec * D2R;
    double alt = std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(ha));
    double az = std::atan2(-std::cos(dec) * std::sin(ha),
                           std::sin(dec) * std::cos(lat) - std::cos(dec) * std::sin(lat) * std::cos(ha));
    if (az < 0) az += Two_Pi;
    Star_Table[12 + k].TAlt = static_cast<float>(alt);
    Star_Table[12 + k].Az = static_cast<float>(az);
    Star_Table[12 + k].Mag = 1;
    Star_Table[12 + k].Seen_From_Ship = 1;
  }
  Star_Table[20].TAlt = static_cast<float>(-10 * D2R);  // below the horizon
  Star_Table[20].Seen_From_Ship = 1;
  Star_Table[21].TAlt = 0;                              // never computed
  Build_Horizon_Projection();
  double rz = Atlas_Radius;
  for (int k = 0; k < 5; ++k) {
    const Star_Data& s = Star_Table[12 + k];
    if (s.TAlt <= 0) continue;
    // Saemundsson's refraction, 1.02' cot(h + 10.3 / (h + 5.11)), h in degrees.
    double h = s.TAlt * Deg_Per_Rad;
    double app = h + 1.02 / 60 / std::tan((h + 10.3 / (h + 5.11)) * D2R);
    double r = (90 - app) / 90 * rz;
    double x = Atlas_Centre_X - r * std::sin(s.Az), y = Atlas_Centre_Y - r * std::cos(s.Az);
    EXPECT_NEAR(Plot_Points[12 + k].X, x, 0.51) << k;
    EXPECT_NEAR(Plot_Points[12 + k].Y, y, 0.51) << k;
  }
  EXPECT_EQ(Plot_Points[20].X, 0);
  EXPECT_EQ(Plot_Points[21].X, 0);
  EXPECT_FLOAT_EQ(Atlas_Scale, static_cast<float>(Pi / rz));
}

TEST_F(AtlasGeometry, PolarChartsShareTheEquator) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_North = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Put(12, 0, 0);    // 0h straight up at the rim
  Put(13, 90, 45);  // 6h: clockwise on the north chart, half way out
  Put(14, 0, -30);
  Build_Polar_Projection();
  EXPECT_EQ(Plot_Points[12].X, Atlas_Centre_X);
  EXPECT_EQ(Plot_Points[12].Y, Atlas_Centre_Y - Atlas_Radius);
  EXPECT_EQ(Plot_Points[13].X, Atlas_Centre_X + To_Long(Atlas_Radius / 2.0));
  EXPECT_EQ(Plot_Points[14].X, 0);
  Atlas_North = VB_FALSE;
  Atlas_South = VB_TRUE;
  Put(13, 90, -45);
  Build_Polar_Projection();
  EXPECT_EQ(Plot_Points[12].Y, Atlas_Centre_Y - Atlas_Radius);  // the equator is on both charts
  EXPECT_EQ(Plot_Points[13].X, Atlas_Centre_X - To_Long(Atlas_Radius / 2.0));  // anticlockwise
}

TEST_F(AtlasGeometry, EquatorialZoomKeepsTheClickedSkyPointAndClamps) {
  Put(12, 180, 0);
  Build_Equatorial_Projection();
  const std::int32_t bx = Atlas_Bmp_Width / 2 + 130, by = Atlas_Bmp_Height / 2 - 70;
  double ra0, dec0;
  Equatorial_Sky(bx, by, ra0, dec0);
  const std::int32_t rest_x = Atlas_Rest_X, rest_y = Atlas_Rest_Y;
  Zoom_Equatorial_View(1, bx, by, 1);
  EXPECT_EQ(Atlas_Zoom, 2);
  // The same window point, wherever the shown part now rests.
  double ra1, dec1;
  Equatorial_Sky(bx + Atlas_Rest_X - rest_x, by + Atlas_Rest_Y - rest_y, ra1, dec1);
  EXPECT_NEAR(ra1, ra0, 2 * Atlas_Scale);
  EXPECT_NEAR(dec1, dec0, 2 * Atlas_Scale);
  for (int k = 0; k < 12; ++k) Zoom_Equatorial_View(1, bx, by, 1);
  EXPECT_EQ(Atlas_Zoom, 2048);
  // Zooming out from 2 is the whole sky again, wherever the click.
  Atlas_Zoom = 2;
  Zoom_Equatorial_View(2, 17, 23, 1);
  EXPECT_EQ(Atlas_Zoom, 1);
  EXPECT_FLOAT_EQ(Atlas_Centre_RA, static_cast<float>(Pi));
  EXPECT_FLOAT_EQ(Atlas_Centre_Dec, 0);
}

TEST_F(AtlasGeometry, ZoomNearThePoleLeavesNoEmptyBand) {
  // From zoom 8 on the sky is taller than the bitmap.
  Zoom_Equatorial_View(1, Atlas_Bmp_Width / 2, Atlas_Bmp_Height / 2, 2);
  ASSERT_EQ(Atlas_Zoom, 4);
  Zoom_Equatorial_View(1, Atlas_Bmp_Width / 2, Atlas_North_Pole_Y + 3, 1);
  ASSERT_EQ(Atlas_Zoom, 8);
  EXPECT_LE(Atlas_Chart_Top, 0);
  EXPECT_GE(Atlas_Chart_Bottom, Atlas_Bmp_Height);
}

TEST_F(AtlasGeometry, WrappedRightAscensionStaysWithinOneTurn) {
  Zoom_Equatorial_View(1, Atlas_Bmp_Width / 2, Atlas_Bmp_Height / 2, 1);
  Atlas_Centre_RA = static_cast<float>(0.001);
  Atlas_Dec_Low = -1;
  Atlas_Dec_High = 1;
  Put(12, 359.9, 0);
  Build_Equatorial_Projection();
  double wrap = Two_Pi / Atlas_Scale;
  EXPECT_GE(Plot_Points[12].X, 0);
  EXPECT_LE(Plot_Points[12].X, wrap);
  // A direct difference would put it almost a turn to the left.
  EXPECT_NEAR(Plot_Points[12].X, Atlas_Bmp_Width / 2 + 0.101 * D2R / Atlas_Scale, 1);
}

TEST_F(AtlasGeometry, CircularZoomKeepsTheClickedPointAndStopsAt2048) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_North = VB_TRUE;
  Atlas_Centre_X = Atlas_Bmp_Width / 2;
  Atlas_Centre_Y = Atlas_Bmp_Height / 2;
  Build_Polar_Projection();
  const std::int32_t bx = Atlas_Centre_X + 100, by = Atlas_Centre_Y + 40;
  // Polar distance and RA of the point, by the definition of the chart.
  auto sky = [&](double& pd, double& ra) {
    double dx = bx - Atlas_Centre_X, dy = by - Atlas_Centre_Y;
    pd = std::hypot(dx, dy) / (Atlas_Zoom * Atlas_Radius) * 90;
    ra = std::atan2(dx, -dy);
  };
  double pd0, ra0, pd1, ra1;
  sky(pd0, ra0);
  Zoom_Circular_View(1, bx, by, 1);
  EXPECT_EQ(Atlas_Zoom, 2);
  sky(pd1, ra1);
  EXPECT_NEAR(pd1, pd0, 0.2);
  EXPECT_NEAR(ra1, ra0, 0.01);
  Atlas_Zoom = 2048;
  std::int32_t cx = Atlas_Centre_X;
  Zoom_Circular_View(1, bx, by, 1);
  EXPECT_EQ(Atlas_Zoom, 2048);
  EXPECT_EQ(Atlas_Centre_X, cx);
  Atlas_Zoom = 2;
  Zoom_Circular_View(2, 5, 5, 1);
  EXPECT_EQ(Atlas_Centre_X, Atlas_Bmp_Width / 2);
  EXPECT_EQ(Atlas_Centre_Y, Atlas_Bmp_Height / 2);
}

TEST_F(AtlasGeometry, CentringOnAStarPutsItInTheMiddleOfTheShownPart) {
  Atlas_Equatorial = VB_FALSE;
  Atlas_South = VB_TRUE;
  Atlas_Zoom = 4;
  Put(40, 120, -60);
  Centre_Circular_On_Star(40);
  EXPECT_NEAR(Plot_Points[40].X, Atlas_Bmp_Width / 2, 1);
  EXPECT_NEAR(Plot_Points[40].Y, Atlas_Bmp_Height / 2, 1);
}

TEST_F(AtlasGeometry, HitTest) {
  Atlas_Main_Limit = stardata::Limit_Mag_3_5;
  Build_Equatorial_Projection();
  auto place = [](std::int32_t i, std::int32_t x, std::int32_t y) { Atlas_Main_Positions[i] = POINTAPI{x, y}; };
  // A bright star that is not a navigational one.
  std::int32_t lone = 35;
  auto is_nav = [](std::int32_t s) {
    for (const auto& n : stardata::Nav_Star_Names)
      if (n.Star == s) return true;
    return false;
  };
  while (is_nav(lone) || lone == 31 || lone == 32 || lone == 33) ++lone;
  ASSERT_LE(lone, stardata::Limit_Mag_3_5);
  place(lone, 500, 500);
  place(31, 505, 530);  // within 10 in x, too far in y
  place(32, 700, 300);
  place(33, 714, 300);  // the same rounded distance from 707 as star 32
  place(0, 900, 900);   // the Sun's upper limb is never found
  Build_Main_Star_X_Index();
  EXPECT_EQ(Find_Star_At_Point(503, 504), lone);
  EXPECT_EQ(Find_Star_At_Point(505, 516), -1);
  EXPECT_EQ(Find_Star_At_Point(707, 300), 32);
  EXPECT_EQ(Find_Star_At_Point(900, 900), -1);
  EXPECT_EQ(Find_Star_At_Point(10, 10), -1);
  // With only the navigational stars as main stars, that star (not one) is
  // not found.
  Atlas_Main_Limit = stardata::Last_Nav_Star;
  EXPECT_EQ(Find_Star_At_Point(503, 504), -1);
}

}  // namespace
}  // namespace mv
