// The eclipse display: the shadow, the night region and the polygon filling
// on the world map, the panel, the plan diagrams and the printed page.
// Pixels of the drawing layer are palette indices: 0 white, 1 black,
// 2 red, 6 grey 204 (penumbra, lunar night), 8 grey 102 (solar night).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"
#include "core/time_zone.h"
#include "eclipses/eclipse_map.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/eclipse_plans.h"
#include "eclipses/eclipse_print.h"
#include "eclipses/eclipse_view.h"
#include "eclipses/night_region.h"
#include "eclipses/shadow_outline.h"
#include "eclipses/solar_map.h"
#include "eclipses/tests/eclipse_support.h"
#include "platform/environment.h"
#include "platform/printer.h"

namespace mv {
namespace {

using eclipse_test::Minute;
using eclipse_test::Run_Candidate;
using eclipse_test::Second;
using eclipse_test::UT;

constexpr int White = 0, Black = 1, Red = 2, Grey204 = 6, Grey153 = 7, Grey102 = 8;

void Save(const Bitmap& b, const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  b.Save_Png(std::string(dir) + "/" + name + ".png");
}

// A map of the world at the picture's own size, the layers composited as
// the page does it, the marks over them.
Bitmap Composite() {
  Bitmap out = Create_DIB_Section(Eclipse_Map_Width, Eclipse_Map_Height, VB_FALSE);
  Dc dc = Dc::On_Bitmap(out);
  Put_Eclipse_Map(dc, 0, 0, Eclipse_Map_Base_Bmp, Eclipse_Map_Work_Bmp);
  return out;
}

// Lists the year's eclipses as the Moon Phases screen does (clock texts
// included) and selects the one of the month and kind asked for.
bool Select_Eclipse(int year, int month, bool solar) {
  Cell_Sheet table;
  Calc_Lunations_Eclipses(eclipse_test::Source_Stand_In(year), table);
  for (std::size_t i = 0; i < Eclipse_Records.size(); ++i) {
    SYSTEMTIME st{};
    double jd = Eclipse_Records[i].Events[Event_Greatest].JD;
    J2000_To_Date(jd, st, false);
    if (st.wMonth == month && Is_True(Eclipse_Records[i].Is_Solar) == solar) {
      Eclipse_Index = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}

int At(float lat, float lon) {
  return Eclipse_Map_Work_Bmp.Index_At(Eclipse_Map_X(lon), Eclipse_Map_Y(lat));
}

class EclipseDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Full_CX = 1280;
    env.Full_CY = 1000;
    env.Screen_CX = 1280;
    env.Screen_CY = 1024;
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    Create_Drawing_Objects_On(main_dc);
    TZ_Bias = 0;
    Show_Map = VB_TRUE;
    Eclipse_Panel_Mode = 0;
    Eclipse_Select_Time = 0;
    Make_Eclipse_Map_Bitmap(1418, 970);
  }
  void TearDown() override {
    Delete_Eclipse_Bitmaps();
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
    Eclipse_Records.clear();
    Eclipse_Shadows.clear();
    Eclipse_Index = 0;
  }
  // Clears the drawing layer and draws the selected solar eclipse on it.
  void Draw_Solar(std::int32_t mode, double t = 0) {
    Eclipse_Panel_Mode = mode;
    Eclipse_Select_Time = t;
    Dc& dc = Eclipse_Map_Mem_DC();
    dc.Select(Eclipse_Map_Work_Bmp);
    dc.Select(Font_Current);
    dc.Fill_Rect(RECT{0, 0, Eclipse_Map_Width, Eclipse_Map_Height}, Brush_White);
    Draw_Solar_Eclipse_Map();
  }
  Fixed_Environment env;
  Dc main_dc;
};

TEST_F(EclipseDisplay, WorldMapIsReadOnceAndShrinksWithItsCoastlines) {
  // Coastline pixels are grey 153 on white with a black frame.
  EXPECT_EQ(Eclipse_Map_Base_Bmp.Index_At(0, 500), Black);
  int grey = 0;
  for (int x = 0; x < 1418; ++x) grey += Eclipse_Map_Base_Bmp.Index_At(x, 510) == Grey153;
  EXPECT_GT(grey, 5);  // the equator crosses Africa, Sumatra, Borneo, South America
  const int reads = World_Map_Reads;
  Eclipse_Page_Bitmap = Create_DIB_Section(Screen_Width, Screen_Height, VB_FALSE);
  Eclipse_Records.assign(1, Eclipse_Data{});
  Eclipse_Shadows.assign(1, Solar_Circumstances{});
  Eclipse_Records[0].Events[3].JD = 1;  // a lunar record with no geometry
  Draw_Eclipse_Panel();
  const int after_first = World_Map_Reads;
  Draw_Eclipse_Panel();
  EXPECT_EQ(World_Map_Reads, after_first);  // same size, no new read
  EXPECT_LE(after_first - reads, 1);
  // At half size every row that crosses land still shows coastline.
  Make_Eclipse_Map_Bitmap(709, 485);
  int half_grey = 0;
  for (int x = 0; x < 709; ++x) half_grey += Eclipse_Map_Base_Bmp.Index_At(x, 255) == Grey153;
  EXPECT_GT(half_grey, 5);
}

// Published central-line places and the middle of totality there (NASA
// eclipse web site, Espenak; local circumstances): 2017 Aug 21: Madras OR
// 44.63 N 121.13 W 17:20:37 UT; greatest eclipse 36.97 N 87.67 W at
// 18:25:30 UT; Charleston SC 32.78 N 79.93 W 18:47:37 UT. 2024 Apr 8:
// Mazatlan 23.22 N 106.42 W 18:09:34 UT; greatest eclipse 25.29 N
// 104.14 W at 18:17:20 UT; Dallas 32.78 N 96.80 W 18:42:45 UT; Cleveland
// 41.50 N 81.69 W 19:15:50 UT.
struct Central_Place {
  const char* Name;
  int Year, Month, Day;
  int Hour, Minute_, Second_;
  float Lat, Lon;
};

TEST_F(EclipseDisplay, UmbraFallsOnThePublishedCentralLine) {
  const Central_Place places[] = {
      {"Madras", 2017, 8, 21, 17, 20, 37, 44.63f, -121.13f},
      {"Hopkinsville", 2017, 8, 21, 18, 25, 30, 36.97f, -87.67f},
      {"Charleston", 2017, 8, 21, 18, 47, 37, 32.78f, -79.93f},
      {"Mazatlan", 2024, 4, 8, 18, 9, 34, 23.22f, -106.42f},
      {"Nazas", 2024, 4, 8, 18, 17, 20, 25.29f, -104.14f},
      {"Dallas", 2024, 4, 8, 18, 42, 45, 32.78f, -96.80f},
      {"Cleveland", 2024, 4, 8, 19, 15, 50, 41.50f, -81.69f}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.Name);
    ASSERT_EQ(Run_Candidate(true, UT(p.Year, p.Month, p.Day), p.Year), "Total Solar Eclipse");
    Draw_Solar(0, UT(p.Year, p.Month, p.Day, p.Hour, p.Minute_, p.Second_));
    EXPECT_EQ(At(p.Lat, p.Lon), Black);
    // Five degrees north and south: inside the penumbra only.
    EXPECT_EQ(At(p.Lat + 5, p.Lon), Grey204);
    EXPECT_EQ(At(p.Lat - 5, p.Lon), Grey204);
  }
}

TEST_F(EclipseDisplay, PathOf2017CrossesTheUnitedStates) {
  ASSERT_TRUE(Select_Eclipse(2017, 8, true));
  Draw_Solar(Panel_Path);
  Save(Composite(), "eclipse_map_2017_path");
  // Central line (NASA): Salem OR 44.9 N 123.0 W, Casper WY 42.9 N
  // 106.3 W, Carbondale IL 37.7 N 89.2 W, Columbia SC 34.0 N 81.0 W.
  EXPECT_EQ(At(44.9f, -123.0f), Black);
  EXPECT_EQ(At(42.9f, -106.3f), Black);
  EXPECT_EQ(At(37.7f, -89.2f), Black);
  EXPECT_EQ(At(34.0f, -81.0f), Black);
  // Partial only: Chicago, Los Angeles, Mexico City; out of it: Moscow,
  // Sydney.
  EXPECT_EQ(At(41.9f, -87.6f), Grey204);
  EXPECT_EQ(At(34.0f, -118.2f), Grey204);
  EXPECT_EQ(At(19.4f, -99.1f), Grey204);
  EXPECT_EQ(At(55.75f, 37.6f), White);
  EXPECT_EQ(At(-33.9f, 151.2f), White);
  // No night region in path mode.
  int night = 0;
  for (int x = 0; x < 1418; x += 7) night += Eclipse_Map_Work_Bmp.Index_At(x, 500) == Grey102;
  EXPECT_EQ(night, 0);
}

// The path's outlines are worked out side by side and filled in order: the
// map is the one the outlines give drawn one minute at a time, each filled
// as soon as it is made, and the shadow left for later drawing is the last
// minute's.
TEST_F(EclipseDisplay, PathDrawnAtOnceIsThePathDrawnMinuteByMinute) {
  for (const auto& [year, month] : {std::pair{2017, 8}, std::pair{2024, 4}, std::pair{2024, 10}}) {
    ASSERT_TRUE(Select_Eclipse(year, month, true));
    Draw_Solar(Panel_Path);
    const Shadow_Elements left = Map_Shadow;
    std::vector<int> at_once;
    for (int y = 0; y < Eclipse_Map_Height; ++y)
      for (int x = 0; x < Eclipse_Map_Width; ++x) at_once.push_back(Eclipse_Map_Work_Bmp.Index_At(x, y));

    Dc& dc = Eclipse_Map_Mem_DC();
    dc.Fill_Rect(RECT{0, 0, Eclipse_Map_Width, Eclipse_Map_Height}, Brush_White);
    const Eclipse_Data& e = Eclipse_Records[static_cast<std::size_t>(Eclipse_Index)];
    const double P1 = e.Events[Event_Pen_In].JD, U1 = e.Events[Event_Umb_In].JD;
    const double U4 = e.Events[Event_Umb_Out].JD, P4 = e.Events[Event_Pen_Out].JD;
    for (int pass = 0; pass <= 1; ++pass) {
      for (double t = P1; t <= P4; t += 1.0 / 1440) {
        Solar_Shadow_At(t, Map_Shadow);
        if (pass == 0)
          Shadow_Outline_On_Map(0, 0);
        else if (U1 != 0 && U1 <= t && t <= U4)
          Shadow_Outline_On_Map(1, 1);
      }
    }
    std::size_t i = 0, differing = 0;
    for (int y = 0; y < Eclipse_Map_Height; ++y)
      for (int x = 0; x < Eclipse_Map_Width; ++x)
        if (Eclipse_Map_Work_Bmp.Index_At(x, y) != at_once[i++]) ++differing;
    EXPECT_EQ(differing, 0u) << year << "-" << month;
    EXPECT_EQ(left.Axis_Distance, Map_Shadow.Axis_Distance) << year << "-" << month;
    EXPECT_EQ(left.Sun.GHA, Map_Shadow.Sun.GHA) << year << "-" << month;
  }
}

TEST_F(EclipseDisplay, AnnularPathOf2024CrossesEasterIslandAndPatagonia) {
  ASSERT_TRUE(Select_Eclipse(2024, 10, true));
  Draw_Solar(Panel_Path);
  Save(Composite(), "eclipse_map_2024_oct_path");
  // Central line (NASA): Hanga Roa, Easter Island 27.15 S 109.43 W;
  // Puerto San Julian 49.31 S 67.73 W. Buenos Aires and Tahiti see a
  // partial eclipse only.
  EXPECT_EQ(At(-27.15f, -109.43f), Black);
  EXPECT_EQ(At(-49.31f, -67.73f), Black);
  EXPECT_EQ(At(-34.6f, -58.4f), Grey204);
  EXPECT_EQ(At(-17.5f, -149.6f), Grey204);
}

TEST_F(EclipseDisplay, SingleInstantDrawsNightAndTheSubSolarPoint) {
  ASSERT_TRUE(Select_Eclipse(2024, 4, true));
  const Eclipse_Data& e = Eclipse_Records[Eclipse_Index];
  Draw_Solar(0, e.Events[Event_Greatest].JD);
  const Bitmap shown = Composite();
  Save(shown, "eclipse_map_2024_max");
  // 18:17 UT: night over India and Japan, day over the Atlantic.
  EXPECT_EQ(At(20.0f, 78.0f), Grey102);
  EXPECT_EQ(At(36.0f, 139.0f), Grey102);
  EXPECT_EQ(At(0.0f, -30.0f), White);
  // The Sun's sub-point (about 7.6 N, 94.6 W): the marker is red.
  const std::int32_t x = Eclipse_Map_X(static_cast<float>((Two_Pi - Map_Shadow.Sun.GHA) * Deg_Per_Rad));
  const std::int32_t y = Eclipse_Map_Y(static_cast<float>(Map_Shadow.Sun.Dec * Deg_Per_Rad));
  EXPECT_EQ(shown.Index_At(x, y), Red);
  EXPECT_NEAR(Map_Shadow.Sun.Dec * Deg_Per_Rad, 7.6, 0.2);
}

// The world map's ink lies over every shade of the drawing layer in its own
// colour (palette indices mixed by OR gave colours of no layer: a coastline
// over the night yellow), and with a margin the shade is cleared that far
// about it every way. A map of one coastline dot and the frame's left edge
// over a layer of each shade; the margins widen the clearing in steps that
// must leave no gap.
TEST_F(EclipseDisplay, MapInkLiesOverEveryShadeWithItsMargin) {
  constexpr int W = 40, H = 30, Cx = 20, Cy = 15;
  Set_Eclipse_Map_Size(W, H);
  const Bitmap base = Create_DIB_Section(W, H, VB_FALSE);
  {
    Dc b = Dc::On_Bitmap(base);
    b.Set_Pixel(Cx, Cy, RGB(153, 153, 153));
    for (int y = 0; y < H; ++y) b.Set_Pixel(0, y, RGB(0, 0, 0));
  }
  const std::pair<int, COLORREF> shades[] = {
      {Grey204, RGB(204, 204, 204)}, {Grey102, RGB(102, 102, 102)}, {Black, RGB(0, 0, 0)}};
  for (const auto& [shade, colour] : shades)
    for (int margin : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
      SCOPED_TRACE("shade " + std::to_string(shade) + ", margin " + std::to_string(margin));
      const Bitmap layer = Create_DIB_Section(W, H, VB_FALSE);
      Dc l = Dc::On_Bitmap(layer);
      const Brush brush = Brush::Solid(colour);
      l.Fill_Rect(RECT{0, 0, W, H}, brush);
      const Bitmap out = Create_DIB_Section(W, H, VB_FALSE);
      Dc o = Dc::On_Bitmap(out);
      Put_Eclipse_Map(o, 0, 0, base, layer, margin);
      int wrong = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const int from_ink = std::min(std::max(std::abs(x - Cx), std::abs(y - Cy)), x);
          const int expected = x == Cx && y == Cy ? Grey153 : x == 0 ? Black : from_ink <= margin ? White : shade;
          wrong += out.Index_At(x, y) != expected;
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST_F(EclipseDisplay, StoredTimesCopyTheirSlotsAndUmbraNeedsTheCentralPhase) {
  ASSERT_EQ(Run_Candidate(true, UT(2017, 8, 21), 2017), "Total Solar Eclipse");
  const Eclipse_Data& e = Eclipse_Records[0];
  const Solar_Circumstances& c = Eclipse_Shadows[0];
  Shadow_Elements s;
  Solar_Shadow_At(e.Events[Event_Umb_In].JD, s);
  EXPECT_EQ(s.Axis_Distance, c.UmbIn.Axis_Distance);
  Solar_Shadow_At(e.Events[Event_Umb_In].JD + Second, s);
  EXPECT_NE(s.Axis_Distance, c.UmbIn.Axis_Distance);
  // At the first umbral contact the umbra is not drawn; one minute later it is.
  int black = 0;
  Draw_Solar(0, e.Events[Event_Umb_In].JD);
  for (int y = 0; y < 970; y += 2)
    for (int x = 0; x < 1418; x += 2) black += Eclipse_Map_Work_Bmp.Index_At(x, y) == Black;
  Draw_Solar(0, e.Events[Event_Umb_In].JD + Minute);
  int black_after = 0;
  for (int y = 0; y < 970; y += 2)
    for (int x = 0; x < 1418; x += 2) black_after += Eclipse_Map_Work_Bmp.Index_At(x, y) == Black;
  EXPECT_GT(black_after, black);
}

TEST(EclipseInterpolation, AnglesGoTheShortWayAcrossZero) {
  Body_Position a{}, b{};
  a.RA = 6.2;
  b.RA = 0.1;
  a.GHA = 6.0;
  b.GHA = 0.5;
  const Body_Position m = Interpolate_Position(a, b, 0.5);
  EXPECT_NEAR(m.RA, 0.0084, 1e-4);
  EXPECT_NEAR(m.GHA, 0.1084, 1e-4);
}

TEST_F(EclipseDisplay, NightRegionAtTheJuneSolstice) {
  // The Sun overhead at 23.44 N on the Greenwich meridian, 1.016 AU away.
  Eclipse_Records.assign(1, Eclipse_Data{});
  Eclipse_Records[0].Is_Solar = VB_TRUE;
  Map_Shadow = Shadow_Elements{};
  Map_Shadow.Sun.GHA = 0;
  Map_Shadow.Sun.Dec = 23.44 / Deg_Per_Rad;
  Map_Shadow.Sun.Distance = 1.016;
  Dc& dc = Eclipse_Map_Mem_DC();
  dc.Select(Eclipse_Map_Work_Bmp);
  dc.Fill_Rect(RECT{0, 0, 1418, 970}, Brush_White);
  Draw_Night_Region();
  Save(Composite(), "eclipse_night_june");
  // Limits: 90 - 23.44 - 0.84 = 65.7 N, 23.44 + 0.84 - 90 = -65.7 - 1.7 S.
  EXPECT_NEAR(Horizon_Rows.front().Lat, 65.7, 0.1);
  EXPECT_NEAR(Horizon_Rows.back().Lat, -67.4, 0.1);
  EXPECT_EQ(At(51.5f, 0.0f), White);      // London at noon
  EXPECT_EQ(At(0.0f, 179.0f), Grey102);    // midnight on the equator
  EXPECT_EQ(At(70.0f, 179.0f), White);     // midnight sun
  EXPECT_EQ(At(-70.0f, 0.0f), Grey102);    // polar night, even at noon
  EXPECT_EQ(At(0.0f, 88.0f), White);       // 6 pm less 2 degrees: day
  EXPECT_EQ(At(0.0f, 93.0f), Grey102);     // 6 pm plus 3 degrees: night
  EXPECT_EQ(At(0.0f, -88.0f), White);
  EXPECT_EQ(At(0.0f, -93.0f), Grey102);
}

TEST(NightRows, DeclinationZeroGivesTheClampedTable) {
  const double h0 = -(0.00465241752803144) - 34.5 / 3437.74677078494 - 25.952 / 206264.806247096;
  const std::int32_t last = Build_Map_Latitude_Table(h0, 0);
  ASSERT_EQ(last, 156);
  EXPECT_FLOAT_EQ(Horizon_Rows[0].Lat, 78.17581f);
  EXPECT_FLOAT_EQ(Horizon_Rows[1].Lat, 78.0f);
  EXPECT_FLOAT_EQ(Horizon_Rows[153].Lat, -74.0f);
  EXPECT_FLOAT_EQ(Horizon_Rows[154].Lat, -75.0f);
  EXPECT_FLOAT_EQ(Horizon_Rows[155].Lat, -75.1f);
  EXPECT_FLOAT_EQ(Horizon_Rows[156].Lat, -75.2691f);
  // A limit that falls on a whole degree after rounding: no duplicate row.
  Build_Map_Latitude_Table(0, 20.0 / Deg_Per_Rad);  // limits 70 N and 70 S exactly
  for (std::size_t i = 1; i < Horizon_Rows.size(); ++i) EXPECT_LT(Horizon_Rows[i].Lat, Horizon_Rows[i - 1].Lat);
}

TEST_F(EclipseDisplay, RingsAcrossTheDateLineAreCutAtTheEdges) {
  Dc& dc = Eclipse_Map_Mem_DC();
  dc.Select(Eclipse_Map_Work_Bmp);
  dc.Fill_Rect(RECT{0, 0, 1418, 970}, Brush_White);
  // A circle of radius 30 round the left edge at row 400.
  std::vector<POINTAPI> ring(361);
  for (int i = 0; i <= 360; ++i) {
    int x = To_Long(30 * std::sin(i / Deg_Per_Rad));
    if (x < 0) x += 1418;
    ring[i] = POINTAPI{x, To_Long(400 - 30 * std::cos(i / Deg_Per_Rad))};
  }
  Fill_Map_Polygon(dc, ring, 360, true);
  EXPECT_EQ(Eclipse_Map_Work_Bmp.Index_At(5, 400), Black);
  EXPECT_EQ(Eclipse_Map_Work_Bmp.Index_At(1412, 400), Black);
  EXPECT_EQ(Eclipse_Map_Work_Bmp.Index_At(709, 400), White);
  EXPECT_EQ(dc.Current_Pen(), Pen_Black);
  EXPECT_EQ(dc.Current_Brush(), Brush_Null);
  // A ring round the north pole: one crossing, closed along the top edge.
  dc.Fill_Rect(RECT{0, 0, 1418, 970}, Brush_White);
  for (int i = 0; i <= 360; ++i) {
    const int x = (i * 1418 / 360 + 700) % 1418;
    ring[i] = POINTAPI{x, To_Long(100 + 20 * std::sin(i / Deg_Per_Rad))};
  }
  Eclipse_Panel_Mode = 0;
  Fill_Map_Polygon(dc, ring, 360, false);
  EXPECT_EQ(Eclipse_Map_Work_Bmp.Index_At(300, 20), Grey204);
  EXPECT_EQ(Eclipse_Map_Work_Bmp.Index_At(1100, 20), Grey204);
  EXPECT_EQ(Eclipse_Map_Work_Bmp.Index_At(300, 200), White);
}

TEST_F(EclipseDisplay, ShadowPlanePointsBeyondTheDiscGoOnToTheNightSide) {
  // The Sun overhead at 0 N 0 E: a point of the shadow plane due east at
  // distance rho lies on the equator, arcsin(rho / a) east of Greenwich
  // while on the disc, 90 + arcsin(rho / a - 1) degrees beyond it, and at
  // 90 degrees from 2 a outward.
  const double a = 6378.137;
  struct Case {
    double rho;
    float lon;
  } cases[] = {{0.5 * a, 30.0f}, {1.5 * a, 120.0f}, {3 * a, 90.0f}};
  for (const auto& c : cases) {
    const POINTAPI p = Shadow_Plane_To_Map(c.rho, 0, false, 0, 0);
    EXPECT_EQ(p.X, Eclipse_Map_X(c.lon)) << c.rho;
    EXPECT_EQ(p.Y, Eclipse_Map_Y(0.0f)) << c.rho;
  }
  // West of the sub-solar point, and north along the meridian.
  EXPECT_EQ(Shadow_Plane_To_Map(-0.5 * a, 0, false, 0, 0).X, Eclipse_Map_X(-30.0f));
  // 30 degrees geocentric is 30.1671 geodetic on WGS-84 (tan phi' = tan phi / (1 - e^2)).
  EXPECT_EQ(Shadow_Plane_To_Map(0, 0.5 * a, false, 0, 0).Y, Eclipse_Map_Y(30.1671f));
}

TEST_F(EclipseDisplay, LimbAnglesOfCirclesInsideAndOutside) {
  Map_Shadow.Axis_Distance = 3000;
  float cE = -1, cS = -1;
  Shadow_Limb_Angles(1000.0f, cE, cS);
  EXPECT_FLOAT_EQ(cE, 6.2831855f);
  Map_Shadow.Axis_Distance = 9000;
  cE = -1;
  cS = -1;
  Shadow_Limb_Angles(1000.0f, cE, cS);
  EXPECT_EQ(cE, -1);  // wholly outside: untouched
  Map_Shadow.Axis_Distance = 6000;
  Shadow_Limb_Angles(1000.0f, cE, cS);
  // Law of cosines: (d^2 + R^2 - r^2) / (2 R d) = 0.9955 -> 0.0950 rad.
  EXPECT_NEAR(cE, std::acos((36e6 + 6418.806521269827 * 6418.806521269827 - 1e6) / (2 * 6418.806521269827 * 6000)), 1e-5);
}

}  // namespace
}  // namespace mv
