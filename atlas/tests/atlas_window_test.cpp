// The atlas window driven as a user would: opening on the whole-sky chart,
// a zoom click, the wheel, hovering a star for its card; and the card's
// details checked against independent spherical trigonometry; the printed
// chart read against the place of a known star.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "app/tables/column_helpers.h"
#include "app/shell/editor_install.h"
#include "app/shell/first_use.h"
#include "app/tables/tests/fakes.h"
#include "app/shell/tests/first_use_check.h"
#include "app/shell/shell.h"
#include "atlas/atlas_popup.h"
#include "atlas/atlas_window.h"
#include "catalogue/catalogue_numbers.h"
#include "atlas/tests/atlas_fixture.h"
#include "atlas/tests/atlas_window_fixture.h"
#include "atlas/tests/atlas_page_reading.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/star_names.h"
#include "core/time_zone.h"
#include "platform/application.h"
#include "platform/drawn_text.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "screens/print_job.h"
#include "screens/tests/print_fixture.h"
#include "screens/tests/test_printer.h"

namespace mv {
namespace {

class AtlasWindow : public atlas_test::Atlas_Window_Test {};

TEST_F(AtlasWindow, OpensOnTheWholeSkyAndZoomsAboutAClick) {
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  ASSERT_TRUE(atlas.Is_Open());
  EXPECT_TRUE(Is_True(Atlas_Open));
  EXPECT_EQ(Atlas_Zoom, 1);
  EXPECT_TRUE(Is_True(Atlas_Equatorial));
  EXPECT_EQ(Atlas_Rest_X, Atlas_Bmp_Width / 3);
  Window& w = atlas.Win();
  w.Paint_Now();
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) w.Grab_Png(std::string(dir) + "/atlas_window.png");
  // Zoom mode: a left press zooms in, a right press out.
  std::int32_t zoom_mode = 2;
  atlas.Set_Picture_Function(zoom_mode);
  RECT chart{0, atlas.Date_Rect().Bottom, w.Client_Width(), w.Client_Height()};
  std::int32_t cx = (chart.Left + chart.Right) / 2, cy = (chart.Top + chart.Bottom) / 2;
  w.Paint_Now();
  const Bitmap whole_sky = w.Surface().Clone();
  w.Simulate_Mouse(Window::Mouse_Kind::Down, cx, cy, MK_LEFT);
  w.Simulate_Mouse(Window::Mouse_Kind::Up, cx, cy, MK_LEFT);
  EXPECT_EQ(Atlas_Zoom, 2);
  // The chart shown is drawn again at the new scale.
  w.Paint_Now();
  const Bitmap zoomed = w.Surface().Clone();
  int changed = 0;
  for (int y = chart.Top; y < chart.Bottom; y += 4)
    for (int x = chart.Left; x < chart.Right; x += 4) changed += zoomed.Colour_At(x, y) != whole_sky.Colour_At(x, y);
  EXPECT_GT(changed, 100);
  w.Simulate_Mouse(Window::Mouse_Kind::Down, cx, cy, MK_RIGHT);
  w.Simulate_Mouse(Window::Mouse_Kind::Up, cx, cy, MK_RIGHT);
  EXPECT_EQ(Atlas_Zoom, 1);
  // The drag tool is not offered at zoom 1.
  std::int32_t mode = 1;
  atlas.Set_Picture_Function(mode);
  EXPECT_EQ(mode, 2);
  // The wheel away from the user brightens, up to +5.
  for (int k = 0; k < 10; ++k) w.Simulate_Wheel(cx, cy, 120);
  EXPECT_EQ(Atlas_Brightness, 5);
  EXPECT_FALSE(atlas.Step_Brightness(+1, true));
  EXPECT_FLOAT_EQ(Plot_Points[stardata::Star_Sirius].Brightness, Star_Table[stardata::Star_Sirius].Mag - 5);
}

TEST_F(AtlasWindow, FirstUseNoteOnOpeningOnceAndAgainWhenReinstated) {
  testing::Check_First_Use_Note(
      Open_Star_Atlas, "PlotStars", [] () -> Window& { return PlotStars().Win(); }, [] { PlotStars().Close(); });
}

TEST_F(AtlasWindow, HoveringAStarInInformationModeShowsItsCard) {
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  Window& w = atlas.Win();
  std::int32_t mode = 0;
  atlas.Set_Picture_Function(mode);
  const Plot_Point& p = Plot_Points[stardata::Star_Sirius];
  std::int32_t x = p.X - Atlas_View_X, y = p.Y - Atlas_View_Y;
  ASSERT_GT(y, atlas.Date_Rect().Bottom);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, x + 2, y + 1, 0);
  EXPECT_EQ(atlas.Popup_Target(), stardata::Star_Sirius);
  EXPECT_NE(atlas.Readout_Text().find("Sirius"), std::string::npos) << atlas.Readout_Text();
  atlas.Show_Popup_Now();
  EXPECT_FALSE(Is_Rect_Empty(atlas.Popup_Rect()));
  w.Paint_Now();
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) w.Grab_Png(std::string(dir) + "/atlas_window_popup.png");
}

// Sirius seen from 50 N, 4 W at 2026 January 1, 0h UT. Independent values:
// J2000 place RA 6h 45m 08.9s, Dec -16 42' 58" (Hipparcos), moved by 26
// years of precession (+3.7 s/yr in RA, -4.6"/yr in Dec, a few arc minutes
// that the tolerance covers); GMST from the IAU 1982 expression
// 280.46061837 + 360.98564736629 d degrees.
TEST_F(AtlasWindow, SiriusCardAgainstIndependentAltitudeAndBearing) {
  const double d2r = std::numbers::pi / 180;
  double ra = (6 + 45 / 60.0 + (8.9 + 26 * 2.64) / 3600) * 15 * d2r;
  double dec = -(16 + 42 / 60.0 + (58 + 26 * 4.6) / 3600) * d2r;
  double gmst = std::fmod(280.46061837 + 360.98564736629 * atlas_test::Test_Day, 360.0) * d2r;
  double lat = 50 * d2r, lha = gmst - 4 * d2r - ra;
  double alt = std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha));
  double az = std::atan2(-std::cos(dec) * std::sin(lha),
                         std::sin(dec) * std::cos(lat) - std::cos(dec) * std::sin(lat) * std::cos(lha));
  if (az < 0) az += 2 * std::numbers::pi;
  ASSERT_GT(alt, 0);  // Sirius is up: the card has a bearing
  std::vector<Popup_Line> lines = Atlas_Popup_Lines(stardata::Star_Sirius, 0);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "Sirius");
  EXPECT_NE(lines[1].Text.find("Alpha"), std::string::npos) << lines[1].Text;
  EXPECT_NE(lines[1].Text.find("Canis Major"), std::string::npos) << lines[1].Text;
  bool bearing = false, magnitude = false;
  for (const Popup_Line& l : lines) {
    if (l.Label == "Magnitude") {
      magnitude = true;
      // The catalogue stores Sirius at -1.088 (its Tycho-based visual
      // magnitude), shown to one decimal with its sign.
      EXPECT_EQ(l.Text, "-1.1");
    }
    if (l.Label == "Bearing") {
      bearing = true;
      double shown = std::stod(l.Text.substr(0, 3)) + std::stod(l.Text.substr(l.Text.find('.'), 2));
      EXPECT_NEAR(shown, az / d2r, 0.3) << l.Text;
      EXPECT_EQ(l.Text.back(), 'T');
    }
  }
  EXPECT_TRUE(bearing);
  EXPECT_TRUE(magnitude);
  // Its catalogue numbers (SIMBAD: HD 48915, HIP 32349, TYC 5949-2777-1),
  // once the chart options ask for them and they are loaded.
  ASSERT_TRUE(Load_HD_Numbers());
  ASSERT_TRUE(Load_HIP_Numbers());
  ASSERT_TRUE(Load_Tycho_Numbers());
  Popup_Show_HD = Popup_Show_HIP = Popup_Show_Tycho = VB_TRUE;
  lines = Atlas_Popup_Lines(stardata::Star_Sirius, 0);
  Popup_Show_HD = Popup_Show_HIP = Popup_Show_Tycho = VB_FALSE;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3].Text, "  48915");
  EXPECT_EQ(lines[lines.size() - 2].Text, "  32349");
  EXPECT_EQ(lines.back().Text, "5949-2777-1");
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

// The print tool: printer check, the print dialog (landscape offered, page
// numbers and selection hidden), one page printed by the atlas's page
// printer into a PDF file, and the printer's orientation given back.
TEST_F(AtlasWindow, PrintToolPrintsOneLandscapePage) {
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  Window& w = atlas.Win();
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::string pdf = std::string(dir && *dir ? dir : "/tmp") + "/atlas_chart.pdf";
  std::filesystem::remove(pdf);
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Printers::Current().Orientation = DMORIENT_PORTRAIT;
  test::Test_Printer printer;
  unsigned flags = 0;
  int orientation = 0;
  Set_Print_Dialog_Hook([&](Print_Dialog_Request& r) {
    flags = r.Flags;
    orientation = r.Printer.Orientation;
    r.Printer.Device_Name = Pdf_Printer_Name;
    r.Printer.Output_File = pdf;
    return true;
  });
  RECT tool = atlas.Tool_Rect(8);
  w.Simulate_Mouse(Window::Mouse_Kind::Down, tool.Left + 5, tool.Top + 5, MK_LEFT);
  w.Simulate_Mouse(Window::Mouse_Kind::Up, tool.Left + 5, tool.Top + 5, MK_LEFT);
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
  EXPECT_EQ(flags, PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE);
  EXPECT_EQ(orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Last_Print().Document_Name, "Marivane ~ Star Atlas");
  EXPECT_EQ(Last_Print().Pages, 1);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(Printers::Current().Orientation, DMORIENT_PORTRAIT);
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST_F(AtlasWindow, MoveToStarSwitchesChartOrRaisesTheLimit) {
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  atlas.Switch_Projection("NorthStars");
  // Canopus lies south: the north chart cannot show it.
  atlas.Move_to_Star(stardata::Star_Canopus);
  EXPECT_TRUE(Is_True(Atlas_Equatorial));
  EXPECT_GT(Plot_Points[stardata::Star_Canopus].X, 0);
  // A star beyond the plotted ones raises the background to its tier's end.
  ASSERT_EQ(Atlas_Background_Limit, stardata::Limit_Mag_6);
  atlas.Move_to_Star(stardata::Tier1_Last + 1);
  EXPECT_EQ(Atlas_Background_Limit, stardata::Limit_Mag_8);
  EXPECT_EQ(static_cast<std::int32_t>(Plot_Points.size()) - 1, stardata::Limit_Mag_8);
}

// Dragging the zoomed equatorial chart 60 pixels to the right brings the
// sky 60 pixels further east (higher R.A.) under the window's middle.
TEST_F(AtlasWindow, DragMovesTheZoomedChart) {
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  Window& w = atlas.Win();
  std::int32_t cx = w.Client_Width() / 2, cy = (atlas.Date_Rect().Bottom + w.Client_Height()) / 2;
  std::int32_t mode = 2;
  atlas.Set_Picture_Function(mode);
  w.Simulate_Mouse(Window::Mouse_Kind::Down, cx, cy, MK_LEFT);
  w.Simulate_Mouse(Window::Mouse_Kind::Up, cx, cy, MK_LEFT);
  ASSERT_EQ(Atlas_Zoom, 2);
  mode = 1;
  atlas.Set_Picture_Function(mode);
  ASSERT_EQ(mode, 1);
  const float ra0 = Atlas_Centre_RA;
  w.Simulate_Mouse(Window::Mouse_Kind::Down, cx, cy, MK_LEFT);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, cx + 30, cy, MK_LEFT);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, cx + 60, cy, MK_LEFT);
  w.Simulate_Mouse(Window::Mouse_Kind::Up, cx + 60, cy, MK_LEFT);
  EXPECT_NEAR(Atlas_Centre_RA - ra0, 60 * Atlas_Scale, 2 * Atlas_Scale);
  EXPECT_EQ(Atlas_Rest_X, Atlas_Bmp_Width / 3);  // back in the middle third, rebuilt
}

}  // namespace
}  // namespace mv

#include "app/hover/hover_help.h"
#include "app/settings/user_data.h"
#include "atlas/atlas_popup.h"

namespace mv {
namespace {

// Resting on the dimmer button: the hover timer's second tick builds its
// help, the third shows it under the strip.
TEST_F(AtlasWindow, ToolButtonHelpAfterTwoTicks) {
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  Window& w = atlas.Win();
  RECT tool = atlas.Tool_Rect(3);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, tool.Left + 4, tool.Top + 4, 0);
  ASSERT_EQ(Atlas_Help_Tick, 1);
  EXPECT_TRUE(Is_True(Atlas_Help_Mode));
  PlotStars_Help_Timer();
  PlotStars_Help_Timer();
  EXPECT_EQ(Atlas_Help_Tick, 0);
  EXPECT_FALSE(Is_Rect_Empty(atlas.Popup_Rect()));
  EXPECT_EQ(Atlas_Help_Lines(3), (std::vector<std::string>{" Dim Stars ", " or roll mouse wheel "}));
  // A move elsewhere closes it.
  w.Simulate_Mouse(Window::Mouse_Kind::Move, tool.Left + 4, 200, 0);
  EXPECT_TRUE(Is_Rect_Empty(atlas.Popup_Rect()));
}

// Tracking from a fix more than a year old: the ship's position is the
// fix's own, and the strip shows the warning with its reason.
TEST_F(AtlasWindow, DeadReckoningWarning) {
  User_Data saved = User_Settings;
  User_Settings.DRMode = 1;
  User_Settings.FixJD = Now_JD - 400;
  Open_Star_Atlas();
  EXPECT_TRUE(PlotStars().DR_Warning_Shown());
  std::vector<std::string> help = Atlas_Help_Lines(10);
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[1], "Track can only be used for 365 days");
  User_Settings.FixJD = Now_JD - 10;
  PlotStars().Force_Update();
  EXPECT_FALSE(PlotStars().DR_Warning_Shown());
  User_Settings = saved;
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

using atlas_test::Disc_Middle;
using atlas_test::Print_With_The_Tool;
using atlas_test::Printed_Page;
using atlas_test::Star_Named;
using atlas_test::Text_Middle;

// Deneb read off the printed page against the printed grid, by its disc
// and the grid labels alone. Independent place: S.H.A. 49° 25'.8 and Dec.
// N 45° 21'.8 at the start of 2026 (python3-ephem 4.1.4, as the almanac
// tests' reference pages have it, almanac/tests/ephem_reference.h). The
// chart's grid is linear in S.H.A. and declination, so the reading is a
// proportion between two labelled meridians and two labelled parallels;
// a tenth of a degree is about a pixel of the page.
TEST_F(AtlasWindow, PrintedGridReadsDenebAtItsPlace) {
  constexpr double Deneb_SHA = 2965.753 / 60, Deneb_Dec = 2721.849 / 60;
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  Atlas_Show_Guides = Atlas_Show_Names = Atlas_Show_Desigs = VB_FALSE;
  const std::int32_t deneb = Star_Named("Deneb");
  ASSERT_GT(deneb, 0);
  struct View {
    int zoom;
    const char *west, *east;       // meridian labels
    double west_sha, east_sha;
    const char *north, *south;     // parallel labels
    double north_dec, south_dec;
  };
  const View views[] = {{1, "45°", "90°", 45, 90, "45° N", "  0° N", 45, 0},
                        {4, "60°", "90°", 60, 90, "60° N ", "30° N ", 60, 30}};
  for (const View& v : views) {
    if (v.zoom > 1) {
      // Zoomed with the magnifier in the middle of the chart, then moved to
      // Deneb as Find Star moves the chart.
      ASSERT_EQ(atlas_test::Zoom_In_The_Middle(atlas, v.zoom, 4), v.zoom);
      atlas.Move_to_Star(deneb);
    }
    const Printed_Page page = Print_With_The_Tool(atlas, "atlas_deneb_zoom" + std::to_string(v.zoom));
    ASSERT_TRUE(page.picture.Is_Valid());
    const auto west = Text_Middle(page.texts, v.west), east = Text_Middle(page.texts, v.east);
    const auto north = Text_Middle(page.texts, v.north), south = Text_Middle(page.texts, v.south);
    ASSERT_TRUE(west && east && north && south) << "zoom " << v.zoom;
    const double px_per_deg = (east->X - west->X) / (v.east_sha - v.west_sha);
    const double py_per_deg = (south->Y - north->Y) / (v.north_dec - v.south_dec);
    const int x = static_cast<int>(west->X + (Deneb_SHA - v.west_sha) * px_per_deg);
    const int y = static_cast<int>(north->Y + (v.north_dec - Deneb_Dec) * py_per_deg);
    const auto disc = Disc_Middle(page.picture, x, y, static_cast<int>(3 * px_per_deg), 60);
    ASSERT_TRUE(disc) << "no star near Deneb's place at zoom " << v.zoom;
    const double sha = v.west_sha + (disc->first - west->X) / px_per_deg;
    const double dec = v.north_dec - (disc->second - north->Y) / py_per_deg;
    EXPECT_NEAR(sha, Deneb_SHA, 0.25) << "zoom " << v.zoom << ": the printed grid reads Deneb at S.H.A. " << sha;
    EXPECT_NEAR(dec, Deneb_Dec, 0.25) << "zoom " << v.zoom << ": the printed grid reads Deneb at Dec. " << dec;
  }
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

using atlas_test::Disc_Middle;
using atlas_test::Print_With_The_Tool;
using atlas_test::Printed_Page;
using atlas_test::Star_Named;

// Menkalinan read against the rings of the north polar chart at zoom 256,
// where they are half a degree apart, in the window's chart and on the
// printed page. Independent place: Dec. N 44° 56' 59".0, R.A. 6h 01m 28.6s
// at 2026 January 1, 0h UT (python3-ephem 4.1.4, ephem.star("Menkalinan"),
// its apparent geocentric place). At that right ascension the star stands
// just below the chart's right-hand axis, where the rings run up and down
// and the 45th parallel carries its label: the star's declination is a
// proportion between the rings of 45° and 44° 30' along its own row. Half
// a degree is 472 pixels of the chart here, so a thousandth of a degree is
// about a pixel.
TEST_F(AtlasWindow, PolarRingsAtHighZoomReadMenkalinanAtItsPlace) {
  constexpr double Menkalinan_Dec = 44.0 + 56.0 / 60 + 59.0 / 3600;
  constexpr COLORREF Ring_Grey = RGB(102, 102, 102);
  Open_Star_Atlas();
  cPlotStars& atlas = PlotStars();
  Atlas_Show_Guides = Atlas_Show_Names = Atlas_Show_Desigs = VB_FALSE;
  const std::int32_t star = Star_Named("Menkalinan");
  ASSERT_GT(star, 0);
  atlas.Switch_Projection("NorthStars");
  ASSERT_TRUE(Is_True(Atlas_North));
  ASSERT_EQ(atlas_test::Zoom_In_The_Middle(atlas, 256, 10), 256);
  Window& w = atlas.Win();
  atlas.Move_to_Star(star);
  ASSERT_FALSE(Is_True(Atlas_Equatorial));
  w.Paint_Now();
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS"))
    w.Surface().Save_Png(std::string(dir) + "/atlas_menkalinan_zoom256_window.png");

  // The reading: the rings' places along a row through the star (a ring
  // runs up and down there, so it is met on rows a little above and below
  // the star, clear of the mark round it, and taken half way), the ring on
  // the star's left being the 45th parallel.
  auto read = [&](const std::vector<double>& rings, double star_x, double ring_45) {
    const auto right = std::upper_bound(rings.begin(), rings.end(), ring_45 + 1);
    if (right == rings.end()) return -1.0;
    return 45 - 0.5 * (star_x - ring_45) / (*right - ring_45);
  };
  // The x of each thin line of `colour` that crosses the rows `dy` above
  // and below `y`, met half way.
  auto rings_through = [](const Bitmap& b, double y, int dy, auto is_line) {
    auto on_row = [&](int row) {
      std::vector<int> xs;
      for (int x = 1; x < b.Width() - 1; ++x)
        if (is_line(b, x, row) && !is_line(b, x - 1, row) && (is_line(b, x - 1, row - 4) || is_line(b, x, row - 4) ||
                                                              is_line(b, x + 1, row - 4)))
          xs.push_back(x);
      return xs;
    };
    const std::vector<int> up = on_row(static_cast<int>(std::lround(y)) - dy), down = on_row(static_cast<int>(std::lround(y)) + dy);
    std::vector<double> xs;
    for (int u : up)
      for (int d : down)
        if (std::abs(u - d) <= 3) xs.push_back((u + d) / 2.0);
    return xs;
  };

  // The chart the window shows the middle of: the star's white disc where
  // its place puts it, and the grey rings.
  const Plot_Point p = Plot_Points[static_cast<std::size_t>(star)];
  double sx = 0, sy = 0, n = 0;
  for (int y = p.Y - 8; y <= p.Y + 8; ++y)
    for (int x = p.X - 8; x <= p.X + 8; ++x)
      if (Atlas_Bitmap.Colour_At(x, y) == RGB(255, 255, 255)) sx += x, sy += y, ++n;
  ASSERT_GT(n, 4) << "no star at Menkalinan's place on the chart";
  sx /= n;
  sy /= n;
  const std::vector<double> chart_rings = rings_through(Atlas_Bitmap, sy, 30, [&](const Bitmap& b, int x, int y) {
    return b.Colour_At(x, y) == Ring_Grey;
  });
  const auto left_of_star = std::lower_bound(chart_rings.begin(), chart_rings.end(), sx);
  ASSERT_TRUE(left_of_star != chart_rings.begin()) << "no ring left of the star on the chart";
  const double window_dec = read(chart_rings, sx, *(left_of_star - 1));
  EXPECT_NEAR(window_dec, Menkalinan_Dec, 0.003) << "the window's rings read Menkalinan at Dec. " << window_dec;

  // The printed page: the 45th parallel is the ring under its label on the
  // right-hand axis, the star the black disc on the row below.
  const Printed_Page page = Print_With_The_Tool(atlas, "atlas_menkalinan_zoom256");
  ASSERT_TRUE(page.picture.Is_Valid());
  std::optional<POINTAPI> label;
  for (const Drawn_Text& t : page.texts) {
    const POINTAPI m{(t.Box.Left + t.Box.Right) / 2, (t.Box.Top + t.Box.Bottom) / 2};
    if (t.Text == "45° 00' N" && m.X > 0 && m.Y > 0 && m.X < page.picture.Width() && m.Y < page.picture.Height())
      label = m;
  }
  ASSERT_TRUE(label) << "no ring labelled 45° 00' N on the page";
  auto black = [](const Bitmap& b, int x, int y) { return Get_R(b.Colour_At(x, y)) < 128 && b.Colour_At(x, y) != CLR_INVALID; };
  const std::vector<double> page_rings = rings_through(page.picture, label->Y, 40, black);
  ASSERT_FALSE(page_rings.empty()) << "no ring through the label";
  const double ring_45 = *std::min_element(page_rings.begin(), page_rings.end(), [&](double a, double b) {
    return std::fabs(a - label->X) < std::fabs(b - label->X);
  });
  const auto disc = Disc_Middle(page.picture, static_cast<int>(ring_45), static_cast<int>(label->Y) + 600, 600, 30);
  ASSERT_TRUE(disc) << "no star on the page";
  const std::vector<double> star_rings = rings_through(page.picture, disc->second, 40, black);
  const auto nearest_45 = std::min_element(star_rings.begin(), star_rings.end(), [&](double a, double b) {
    return std::fabs(a - ring_45) < std::fabs(b - ring_45);
  });
  ASSERT_TRUE(nearest_45 != star_rings.end());
  const double page_dec = read(star_rings, disc->first, *nearest_45);
  EXPECT_NEAR(page_dec, Menkalinan_Dec, 0.003) << "the printed rings read Menkalinan at Dec. " << page_dec;
}

}  // namespace
}  // namespace mv
