// The printed atlas page shows what the window shows. The window is wider
// than the paper's proportions on most screens (1600 by 1000 here), and a
// name at either side of a zoomed chart must be on the page as on the
// screen, at the same place within the chart, also where the window is
// narrower than the screen and shows less of the chart. The window is driven as a
// user drives it (the Plotting Options' projection and "Name" check, the
// magnifier, the print tool); each constellation name the window writes
// inside its chart area is looked for among the texts of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "app/shell/editor_install.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "atlas/constellation_labels.h"
#include "atlas/tests/atlas_fixture.h"
#include "atlas/tests/atlas_page_reading.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/tests/fixed_catalogue_context.h"
#include "platform/environment.h"
#include "platform/window.h"

namespace mv {
namespace {

class PrintedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(atlas_test::Atlas_Ready(1200, 700, &error)) << error;
    Use_Shared_Drawing_Objects();
    // A 1600 x 1000 display: the full screen less the task bar, the
    // caption and the menu, as the platform reports it there, and windows
    // open in its work area.
    screen_.Screen_CX = screen_.Full_CX = 1600;
    screen_.Screen_CY = 1000;
    screen_.Full_CY = 1000 - 40 - screen_.Caption_CY;
    Set_Environment(&screen_);
    saved_w_ = Screen_Width;
    saved_h_ = Screen_Height;
    Screen_Width = 1600;
    Screen_Height = 917;
    TZ_Bias = 0;
  }
  void TearDown() override {
    PlotOptions().Check("ShowConstellations", false);
    PlotStars().Close();
    Set_Environment(nullptr);
    Screen_Width = saved_w_;
    Screen_Height = saved_h_;
  }
  // The atlas opened at the time `day`, from the atlas tests' place.
  void Open_At(double day) {
    // Bound for the rest of the run, as the fixture's own clock is.
    static testing_support::Fixed_Catalogue_Context sky;
    sky = testing_support::Fixed_Catalogue_Context(day, atlas_test::Test_Lat, atlas_test::Test_Longt);
    Catalogue_Services.Bind(&sky);
    Now_JD = day;
    Open_Star_Atlas();
    ASSERT_TRUE(PlotOptions().Is_Open());
    PlotOptions().Check("ShowConstellations", true);
  }

  Fixed_Environment screen_;
  std::int32_t saved_w_ = 0, saved_h_ = 0;
};

std::int32_t Label_Named(const std::string& name) {
  for (std::int32_t k = 1; k <= Constel_Label_Count; ++k)
    if (Constel_Label_Text(k, true) == name) return k;
  return 0;
}

// Where label k's text starts in the window; nullopt when the chart does
// not show it.
std::optional<POINTAPI> Label_In_Window(std::int32_t k) {
  std::int32_t x = 0, y = 0;
  if (!Get_Constellation_Label_XY(k, x, y)) return std::nullopt;
  return POINTAPI{x - Atlas_View_X, y - Atlas_View_Y};
}

// Clicks the magnifier until the chart is at `zoom`, each click where it
// brings label k towards `target` in the window (a click keeps the point
// under it and doubles every distance from it).
void Zoom_Bringing_Label_To(cPlotStars& atlas, std::int32_t k, std::int32_t zoom, POINTAPI target) {
  std::int32_t mode = 2;
  atlas.Set_Picture_Function(mode);
  Window& w = atlas.Win();
  const std::int32_t top = atlas.Date_Rect().Bottom;
  for (int clicks = 0; clicks < 12 && Atlas_Zoom < zoom; ++clicks) {
    const std::optional<POINTAPI> at = Label_In_Window(k);
    ASSERT_TRUE(at) << "label " << k << " left the chart";
    const int x = std::clamp<int>(2 * at->X - target.X, 0, w.Client_Width() - 10);
    const int y = std::clamp<int>(2 * at->Y - target.Y, top, w.Client_Height() - 10);
    // The magnifier's lens lies 5 pixels up and left of its hot spot.
    w.Simulate_Mouse(Window::Mouse_Kind::Down, x + 5, y + 5, MK_LEFT);
    w.Simulate_Mouse(Window::Mouse_Kind::Up, x + 5, y + 5, MK_LEFT);
  }
}

// Every constellation name whose text starts inside the window's chart
// area is printed, its start where the window's chart area, fitted whole to
// the page below the title, puts it (or moved in, whole, from the page's
// edge it would run past): on the circular charts at one scale both ways
// (the rings stay round) and centred, on the equatorial chart across the
// page's width and height. Returns how many were read.
int Expect_Window_Names_On_Page(cPlotStars& atlas, const atlas_test::Printed_Page& page, bool round,
                                const std::string& what) {
  Window& w = atlas.Win();
  const double top = atlas.Date_Rect().Bottom;
  const double win_w = w.Client_Width(), win_h = w.Client_Height() - top;
  // The chart begins under the title's band, the first text drawn from the
  // page's top edge, which spans the page's printable width: the picture's
  // less the 2 mm the printing keeps off its right side, and as much off
  // its foot.
  const Drawn_Text* title = nullptr;
  for (const Drawn_Text& t : page.texts)
    if (t.Box.Top == 0 && !title) title = &t;
  EXPECT_TRUE(title) << what << ": no title";
  if (!title) return 0;
  const double page_w = title->Box.Right, chart_top = title->Box.Bottom;
  const double page_bottom = page.picture.Height() - (page.picture.Width() - page_w);
  const double page_h = page_bottom - chart_top;
  double sx = page_w / win_w, sy = page_h / win_h;
  if (round) sx = sy = std::min(sx, sy);
  int read = 0;
  for (std::int32_t k = 1; k <= Constel_Label_Count; ++k) {
    const std::optional<POINTAPI> at = Label_In_Window(k);
    if (!at || at->X < 0 || at->X >= win_w || at->Y < top || at->Y >= w.Client_Height()) continue;
    const std::string name = Constel_Label_Text(k, true);
    const double x = page_w / 2 + sx * (at->X - win_w / 2);
    const double y = chart_top + page_h / 2 + sy * (at->Y - top - win_h / 2);
    const Drawn_Text* best = nullptr;
    for (const Drawn_Text& t : page.texts)
      if (t.Text == name && (!best || std::hypot(t.Box.Left - x, t.Box.Top - y) <
                                          std::hypot(best->Box.Left - x, best->Box.Top - y)))
        best = &t;
    ++read;
    if (!best) {
      ADD_FAILURE() << what << ": " << name << ", written at " << at->X << "," << at->Y
                    << " in the window, is not on the page";
      continue;
    }
    // A name that would run past the page's edge stands against it, whole.
    const double fit_x = std::min(x, page_w - best->Width);
    const double fit_y = std::min(y, page_bottom - (best->Cell.Bottom - best->Cell.Top));
    const std::string where = what + ": " + name + " at " + std::to_string(at->X) + "," + std::to_string(at->Y);
    EXPECT_NEAR(best->Box.Left, fit_x, 3) << where << " in the window";
    EXPECT_NEAR(best->Box.Top, fit_y, 3) << where << " in the window";
    EXPECT_TRUE(best->Box.Left >= 0 && best->Box.Left < page_w && best->Box.Top >= chart_top &&
                best->Box.Top < page_bottom)
        << what << ": " << name << " starts off the page's chart, at " << best->Box.Left << "," << best->Box.Top;
  }
  return read;
}

// The north polar chart zoomed to 4 with Vulpecula's name at the window's
// left edge; the horizon chart zoomed to 64 on Monoceros rising in the
// east, a fifth of a degree above the horizon, the view pressed against the
// chart's left rim; the equatorial chart zoomed to 4 in its middle. The
// page left off the window's sides (it took its scale from the height
// alone) and printed the strip under the date fields in place of the
// chart's bottom rows.
TEST_F(PrintedWindow, ZoomedPageShowsEveryNameTheWindowShows) {
  struct Case {
    const char* Projection;
    double Day;             // days since J2000.0, UT
    const char* Name;       // brought to `Target` in the window
    std::int32_t Zoom;
    POINTAPI Target;
    bool Near_Left_Edge;    // the name lies where the old page left off
    std::int32_t Width = 0;  // the window narrowed to it by its frame; 0: as it opened
  };
  // 2026 January 1, 18h 37m UT: Monoceros's name 0.3 degrees under the
  // true horizon, seen just above it.
  const Case cases[] = {
      {"NorthStars", atlas_test::Test_Day, "Vulpecula", 4, {20, 300}, true},
      {"VisibleStars", atlas_test::Test_Day + 18.62 / 24, "Monoceros", 64, {20, 450}, true},
      {"Equatorial", atlas_test::Test_Day, "Virgo", 4, {800, 880}, false},
      {"Equatorial", atlas_test::Test_Day, "Virgo", 4, {800, 880}, false, 1100},
      {"NorthStars", atlas_test::Test_Day, "Vulpecula", 4, {20, 300}, true, 1100},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.Projection) + " at zoom " + std::to_string(c.Zoom) +
                             (c.Width > 0 ? " in a window " + std::to_string(c.Width) + " wide" : "");
    Open_At(c.Day);
    cPlotStars& atlas = PlotStars();
    // As wide as the display lets a window be: the screen less the
    // frame's borders.
    ASSERT_GE(atlas.Win().Client_Width(), 1600 - 2 * screen_.Frame_CX);
    if (c.Width > 0) {
      atlas.Win().Set_Client_Size(c.Width, atlas.Win().Client_Height());
      ASSERT_EQ(atlas.Win().Client_Width(), c.Width);
    }
    PlotOptions().Choose_Projection(c.Projection);
    const std::int32_t k = Label_Named(c.Name);
    ASSERT_GT(k, 0);
    Zoom_Bringing_Label_To(atlas, k, c.Zoom, c.Target);
    ASSERT_EQ(Atlas_Zoom, c.Zoom) << what;
    const std::optional<POINTAPI> at = Label_In_Window(k);
    ASSERT_TRUE(at) << what << ": " << c.Name << " is not on the chart";
    if (c.Near_Left_Edge) {
      ASSERT_LT(at->X, 120) << what << ": " << c.Name << " is not at the window's left edge";
      ASSERT_GE(at->X, 0) << what;
    }
    const atlas_test::Printed_Page page = atlas_test::Print_With_The_Tool(atlas, "atlas_window_" + std::string(c.Projection));
    ASSERT_TRUE(page.picture.Is_Valid()) << what;
    EXPECT_GT(Expect_Window_Names_On_Page(atlas, page, c.Projection != std::string("Equatorial"), what), 0) << what;
    PlotOptions().Check("ShowConstellations", false);
    atlas.Close();
  }
}

}  // namespace
}  // namespace mv
