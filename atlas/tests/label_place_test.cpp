// Where the atlas writes a constellation's name, and what its pointer
// reads. Near the horizon the air lifts every star by up to half a degree,
// and the horizon chart draws the stars where they are seen: a name written
// there must be lifted as they are, or it stands among other stars. The
// window is driven as a user drives it (the Plotting Options' projection
// and "Name" check, the magnifier clicked on the name, the pointer rested
// on it, the print tool), and what it shows is read against independent
// places: python3-ephem's, with Bennett's refraction added
// (atlas/tests/label_reference.py prints them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/drawing/drawing_objects.h"
#include "app/shell/editor_install.h"
#include "app/shell/shell.h"
#include "atlas/atlas_window.h"
#include "atlas/atlas_readout.h"
#include "atlas/chart_options.h"
#include "atlas/constellation_labels.h"
#include "atlas/tests/atlas_fixture.h"
#include "atlas/tests/atlas_window_fixture.h"
#include "atlas/tests/atlas_page_reading.h"
#include "core/time_zone.h"
#include "platform/window.h"

namespace mv {
namespace {

// 2026 January 1, 0h UT from 50 N, 4 W (the atlas tests' time and place),
// python3-ephem 4.1.4 (label_reference.py): true altitude, apparent
// altitude by Bennett's formula, azimuth, S.H.A. and declination of date,
// degrees.
struct Sky_Place {
  const char* Name;
  double True_Alt, Apparent_Alt, Az, SHA, Dec;
};
constexpr Sky_Place Corona_Borealis{"Corona Borealis", 0.1354, 0.5985, 31.0299, 121.5447, 33.5464};
constexpr Sky_Place Hydra{"Hydra", 1.5796, 1.8920, 125.7788, 203.1896, -20.7659};
constexpr Sky_Place Izar{"Izar", 1.1339, 1.4839, 47.0079, 138.4706, 26.9613};

class LabelPlace : public atlas_test::Atlas_Window_Test {
 protected:
  void SetUp() override {
    Atlas_Window_Test::SetUp();
    Open();
  }
  void TearDown() override {
    PlotOptions().Check("ShowConstellations", false);
    PlotOptions().Check("ShowGuides", true);
    Atlas_Window_Test::TearDown();
  }
};

std::int32_t Label_Named(const std::string& name) {
  for (std::int32_t k = 1; k <= Constel_Label_Count; ++k)
    if (Constel_Label_Text(k, true) == name) return k;
  return 0;
}

// The chart in window pixels: where label k stands (its text's top left).
POINTAPI Label_In_Window(std::int32_t k) {
  std::int32_t x = 0, y = 0;
  Get_Constellation_Label_XY(k, x, y);
  return POINTAPI{x - Atlas_View_X, y - Atlas_View_Y};
}

// Clicks the magnifier on label k until the chart is at `zoom`.
void Zoom_On_Label(cPlotStars& atlas, std::int32_t k, std::int32_t zoom) {
  std::int32_t mode = 2;
  atlas.Set_Picture_Function(mode);
  for (int clicks = 0; clicks < 12 && Atlas_Zoom < zoom; ++clicks) {
    const POINTAPI at = Label_In_Window(k);
    // The magnifier's lens lies 5 pixels up and left of its hot spot.
    atlas.Win().Simulate_Mouse(Window::Mouse_Kind::Down, at.X + 5, at.Y + 5, MK_LEFT);
    atlas.Win().Simulate_Mouse(Window::Mouse_Kind::Up, at.X + 5, at.Y + 5, MK_LEFT);
  }
}

// The top left of the cell of a red `text` drawn in the window near `near`,
// found from its red pixels: the pixels' box, less where the standard font
// puts its first red pixel in the cell.
std::optional<POINTAPI> Red_Text_Cell(Window& w, const std::string& text, POINTAPI near) {
  // Drawn as the chart draws it, into a bitmap of the chart's colours.
  Bitmap sample = Create_DIB_Section(400, 60, VB_TRUE);
  Dc dc = Dc::Create_Memory();
  dc.Select(sample);
  dc.Select(Font_Current);
  dc.Set_Bk_Mode(TRANSPARENT);
  dc.Set_Text_Colour(RGB(255, 0, 0));
  dc.Text_Out(20, 20, text);
  auto red_box = [](const Bitmap& b, RECT area) {
    RECT box{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (b.Colour_At(x, y) == RGB(255, 0, 0)) {
          box.Left = std::min(box.Left, x), box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1), box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  };
  const RECT cell = red_box(sample, RECT{0, 0, 400, 60});
  if (cell.Right <= cell.Left) return std::nullopt;
  w.Paint_Now();
  const Bitmap shown = w.Surface();
  const int wide = cell.Right - cell.Left, high = cell.Bottom - cell.Top;
  const RECT drawn = red_box(shown, RECT{near.X - 40, near.Y - 40, near.X + wide + 60, near.Y + high + 60});
  if (drawn.Right - drawn.Left != wide) {
    ADD_FAILURE() << "red drawn " << drawn.Left << "," << drawn.Top << " - " << drawn.Right << "," << drawn.Bottom
                  << " near " << near.X << "," << near.Y << "; the text is " << wide << " x " << high;
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) shown.Save_Png(std::string(dir) + "/atlas_label_missing.png");
    return std::nullopt;
  }
  return POINTAPI{drawn.Left - (cell.Left - 20), drawn.Top - (cell.Top - 20)};
}

// The read-out's coordinates, degrees: azimuth and altitude on the horizon
// chart ("031°.0  0° 36'"), S.H.A. and declination on the others
// ("138° 28'  26° 58' N").
std::optional<std::pair<double, double>> Read_Coordinates(const std::string& text) {
  std::smatch m;
  if (std::regex_search(text, m, std::regex("(\\d{3})°\\.(\\d)  (-?)(\\d+)° (\\d+)'$"))) {
    const double alt = std::stod(m[4]) + std::stod(m[5]) / 60;
    return std::pair{std::stod(m[1]) + std::stod(m[2]) / 10, m[3] == "-" ? -alt : alt};
  }
  if (std::regex_search(text, m, std::regex("(\\d+)° (\\d+)'  (\\d+)° (\\d+)' ([NS])$"))) {
    const double dec = std::stod(m[3]) + std::stod(m[4]) / 60;
    return std::pair{std::stod(m[1]) + std::stod(m[2]) / 60, m[5] == "S" ? -dec : dec};
  }
  return std::nullopt;
}

// What the read-out says with the pointer resting at a window point, in
// the information mode.
std::string Readout_At(cPlotStars& atlas, POINTAPI at) {
  std::int32_t mode = 0;
  atlas.Set_Picture_Function(mode);
  atlas.Win().Simulate_Mouse(Window::Mouse_Kind::Move, at.X, at.Y, 0);
  return atlas.Readout_Text();
}

// How far a read-out may stand from an exact place, minutes of arc: half
// its step, a pixel and a half of the chart (where a text's cell or a
// disc's middle is found), and half a minute between Bennett's refraction
// and the chart's.
double Reading_Tolerance_Arcmin() {
  return Readout_Step_Arcmin(Atlas_Scale) / 2 + 1.5 * Atlas_Scale * ArcMin_Per_Rad + 0.5;
}

// A name rising in the north-east, a quarter of a degree above the true
// horizon, and one in the south-east a degree and a half up: with the
// magnifier clicked on each to zoom 64, the pointer rested on where the
// name is written reads the place where a star of the name's place is seen,
// refraction and all (28' and 19' here), as the stars are drawn.
TEST_F(LabelPlace, RisingConstellationNameStandsWhereItsStarsAreSeen) {
  cPlotStars& atlas = PlotStars();
  cPlotOptions& options = PlotOptions();
  options.Choose_Projection("VisibleStars");
  options.Check("ShowConstellations", true);
  ASSERT_TRUE(Is_True(Atlas_Visible));
  ASSERT_TRUE(Is_True(Atlas_Show_Constellations));
  for (const Sky_Place& place : {Corona_Borealis, Hydra}) {
    SCOPED_TRACE(place.Name);
    options.Choose_Projection("VisibleStars");
    const std::int32_t k = Label_Named(place.Name);
    ASSERT_GT(k, 0);
    Zoom_On_Label(atlas, k, 64);
    ASSERT_EQ(Atlas_Zoom, 64);
    const auto cell = Red_Text_Cell(atlas.Win(), place.Name, Label_In_Window(k));
    ASSERT_TRUE(cell) << "the name is not written on the chart";
    const std::string text = Readout_At(atlas, *cell);
    const auto read = Read_Coordinates(text);
    ASSERT_TRUE(read) << text;
    const double tolerance = Reading_Tolerance_Arcmin();
    EXPECT_NEAR(read->second * 60, place.Apparent_Alt * 60, tolerance)
        << "the name reads altitude " << text << " where its place is seen at " << place.Apparent_Alt
        << " degrees (true " << place.True_Alt << ")";
    EXPECT_NEAR(read->first, place.Az, 0.05 + tolerance / 60) << text;
    if (const char* dir = std::getenv("MARIVANE_ARTEFACTS"))
      atlas.Win().Grab_Png(std::string(dir) + "/atlas_label_" + std::to_string(k) + "_zoom64.png");
  }
}

// The same chart printed: the page shows the name, and read against the
// printed horizon and the ring of altitude 1° (parallel lines this close;
// here the horizon passes left of the name and the ring right of it, so
// the reading is a proportion along the row of the name's top left
// corner), it stands at the altitude where it is seen.
TEST_F(LabelPlace, PrintedRisingNameStandsWhereItsStarsAreSeen) {
  cPlotStars& atlas = PlotStars();
  cPlotOptions& options = PlotOptions();
  options.Choose_Projection("VisibleStars");
  options.Check("ShowConstellations", true);
  options.Check("ShowGuides", false);
  const std::int32_t k = Label_Named(Corona_Borealis.Name);
  Zoom_On_Label(atlas, k, 64);
  ASSERT_EQ(Atlas_Zoom, 64);
  const atlas_test::Printed_Page page = atlas_test::Print_With_The_Tool(atlas, "atlas_label_crb_zoom64");
  ASSERT_TRUE(page.picture.Is_Valid());
  const Drawn_Text* name = nullptr;
  for (const Drawn_Text& t : page.texts)
    if (t.Text == Corona_Borealis.Name) name = &t;
  ASSERT_NE(name, nullptr) << "the page does not name Corona Borealis";
  const Bitmap& b = page.picture;
  auto black = [&](int x, int y) { return Get_R(b.Colour_At(x, y)) < 128 && b.Colour_At(x, y) != CLR_INVALID; };
  // A pixel of a long thin line: ink 30 pixels to either side of it too
  // (the rings run at some 30° here), where a star's disc has none.
  auto line = [&](int x, int y) {
    if (!black(x, y)) return false;
    for (int side : {-30, 30}) {
      bool on = false;
      for (int dy = -25; dy <= 25 && !on; ++dy) on = black(x + side, y + dy);
      if (!on) return false;
    }
    return true;
  };
  const int x0 = name->Box.Left, y0 = name->Box.Top;
  int horizon = -1, ring = -1;
  for (int x = x0 - 1; x > 0 && horizon < 0; --x)
    if (line(x, y0)) horizon = x;
  for (int x = x0 + 1; x < b.Width() && ring < 0; ++x)
    if (line(x, y0)) ring = x;
  ASSERT_TRUE(horizon > 0 && ring > 0) << "no horizon left of the name and ring right of it on its row";
  const double alt = static_cast<double>(x0 - horizon) / (ring - horizon);
  EXPECT_NEAR(alt * 60, Corona_Borealis.Apparent_Alt * 60, 1.5)
      << "the printed name stands at altitude " << alt << " where its place is seen at "
      << Corona_Borealis.Apparent_Alt << " (true " << Corona_Borealis.True_Alt << ")";
}

// The pointer resting on Izar's disc reads Izar's own place on each chart,
// zoomed to 64 as the magnifier zooms and centred on it as Find Star
// centres: on the horizon chart a degree up in the north-east, where it is
// seen 21' above its true altitude; on the equatorial and north polar
// charts its S.H.A. and declination.
TEST_F(LabelPlace, PointerOnAStarReadsItsOwnPlaceOnEveryChart) {
  cPlotStars& atlas = PlotStars();
  const std::int32_t izar = atlas_test::Star_Named(Izar.Name);
  ASSERT_GT(izar, 0);
  for (const char* view : {"VisibleStars", "Equatorial", "NorthStars"}) {
    SCOPED_TRACE(view);
    PlotOptions().Choose_Projection(view);
    ASSERT_EQ(atlas_test::Zoom_In_The_Middle(atlas, 64, 8), 64);
    Window& w = atlas.Win();
    atlas.Move_to_Star(izar);
    // The middle of the white disc drawn at Izar's plotted point.
    w.Paint_Now();
    const Bitmap shown = w.Surface();
    const Plot_Point& p = Plot_Points[static_cast<std::size_t>(izar)];
    double sx = 0, sy = 0, n = 0;
    for (int y = p.Y - Atlas_View_Y - 6; y <= p.Y - Atlas_View_Y + 6; ++y)
      for (int x = p.X - Atlas_View_X - 6; x <= p.X - Atlas_View_X + 6; ++x)
        if (shown.Colour_At(x, y) == RGB(255, 255, 255)) sx += x, sy += y, ++n;
    ASSERT_GT(n, 4) << "no disc at Izar's place";
    const POINTAPI disc{static_cast<std::int32_t>(std::lround(sx / n)), static_cast<std::int32_t>(std::lround(sy / n))};
    const std::string text = Readout_At(atlas, disc);
    const auto read = Read_Coordinates(text);
    ASSERT_TRUE(read) << text;
    const double tolerance = Reading_Tolerance_Arcmin();
    if (Is_True(Atlas_Visible)) {
      EXPECT_NEAR(read->second * 60, Izar.Apparent_Alt * 60, tolerance) << text;
      EXPECT_NEAR(read->first, Izar.Az, 0.05 + tolerance / 60) << text;
    } else {
      EXPECT_NEAR(read->second * 60, Izar.Dec * 60, tolerance) << text;
      EXPECT_NEAR(read->first * 60, Izar.SHA * 60, tolerance / std::cos(Izar.Dec / Deg_Per_Rad)) << text;
    }
  }
}

}  // namespace
}  // namespace mv
