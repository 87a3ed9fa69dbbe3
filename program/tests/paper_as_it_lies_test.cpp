// Prints on papers the navigator types in or seldom uses: the chart on the
// paper as it lies, wide or long, whatever the orientation chosen to make
// it; no page printed that holds no row of what it prints; every page's
// rows named on it; and every print legible or refused with a word.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/navplan.h"
#include "program/tests/paper_prints.h"

namespace mv {
namespace {

const testing::Sweep_Paper Paper_210x99{"210x99", DMPAPER_USER, 2100, 990},
    Paper_200x80{"200x80", DMPAPER_USER, 2000, 800}, Paper_300x90{"300x90", DMPAPER_USER, 3000, 900},
    Paper_841x297{"841x297", DMPAPER_USER, 8410, 2970};

// Helsinki to Mariehamn by the Finnish coast, as typed into a new plan:
// five waypoints described, no identifier or waypoint number typed, and
// the new plan's empty rows after them.
const char* const Baltic_Names[] = {"Helsinki", "Porkkala", "Hanko", "Uto", "Mariehamn"};

class Printed_As_It_Lies : public testing::Paper_Prints {
 protected:
  void Baltic_Plan() {
    const double at[5][2] = {{60.15, 24.95}, {59.95, 24.38}, {59.75, 22.9}, {59.75, 21.35}, {60.08, 19.93}};
    New_Voyage_Plan(Now_JD, 0, 6.5F);
    ASSERT_GT(Way_Points.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      Way_Point& w = Way_Points[i];
      w.Lat = at[i][0] * Pi / 180.0;
      w.Longt = at[i][1] * Pi / 180.0;
      w.Speed = 6.5F;
      w.Desc = Baltic_Names[i];
      w.Initialised = VB_TRUE;
    }
    Current_Plan.Speed = 6.5F;
    Refresh_Plan_Display();
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
  }
  void Print_Screen() { Click_File_Menu(Win(), "&Print"); }
  static std::string Texts_Of(const std::vector<Drawn_Text>& page) {
    std::string all;
    for (const Drawn_Text& t : page) all += "[" + t.Text + "]";
    return all;
  }
};

// A paper wider than long with its portrait flag on (210 x 99, 200 x 80,
// 841 x 297 mm typed in, Ledger), chosen at the Main screen's Print: the
// chart prints on it wide, as it lies, as the Main screen did; an upright
// paper (A4) is turned for it. The chart turned the wide papers long and
// drew itself across their narrow side, in the top of the sheet.
TEST_F(Printed_As_It_Lies, TheChartPrintsOnAWidePaperAsItLies) {
  const testing::Sweep_Paper* papers[] = {&Paper_210x99, &Paper_200x80, &Paper_841x297, &testing::Paper_Ledger,
                                          &testing::Paper_A4};
  for (const testing::Sweep_Paper* paper : papers) {
    SCOPED_TRACE(paper->name);
    const Target main = Shown("main");
    const Outcome chosen = Print(std::string("as_it_lies_main_") + paper->name, *paper, DMORIENT_PORTRAIT, main.print);
    ASSERT_FALSE(chosen.refused) << chosen.message;
    const Target atlas = Shown("atlas");
    const Outcome o = Print_As_Shown(std::string("as_it_lies_atlas_") + paper->name, atlas.print);
    ASSERT_FALSE(o.refused) << o.message;
    EXPECT_EQ(o.All_Faults(), "");
    EXPECT_GT(o.geometry.Horz_Res, o.geometry.Vert_Res)
        << "the chart printed on a page " << o.geometry.Horz_Res << " dots wide and " << o.geometry.Vert_Res
        << " long";
    // The printer as it was before the chart's print.
    EXPECT_EQ(Printers::Current().Orientation, DMORIENT_PORTRAIT);
    PlotStars().Close();
  }
}

// A plan of five waypoints on paper 200 x 80 mm, either way up, and
// 300 x 90 mm: every page holds waypoints of the plan, and every waypoint
// is printed. It came out on five pages, the last two holding only the
// title, the headings and an empty grid: the new plan's empty rows.
TEST_F(Printed_As_It_Lies, NoPageIsPrintedThatHoldsNoRowOfThePlan) {
  ASSERT_NO_FATAL_FAILURE(Baltic_Plan());
  const struct {
    const testing::Sweep_Paper& paper;
    int orientation;
  } cases[] = {{Paper_200x80, DMORIENT_PORTRAIT},
               {Paper_200x80, DMORIENT_LANDSCAPE},
               {Paper_300x90, DMORIENT_PORTRAIT},
               {Paper_300x90, DMORIENT_LANDSCAPE}};
  for (const auto& c : cases) {
    const std::string name = std::string("plan_pages_") + c.paper.name +
                             (c.orientation == DMORIENT_PORTRAIT ? "" : "_turned");
    SCOPED_TRACE(name);
    const Outcome o = Print(name, c.paper, c.orientation, [this] { Print_Screen(); });
    ASSERT_FALSE(o.refused) << o.message;
    EXPECT_EQ(o.All_Faults(), "");
    std::set<std::string> printed;
    for (std::size_t p = 0; p < o.texts.size(); ++p) {
      int waypoints = 0;
      for (const Drawn_Text& t : o.texts[p])
        for (const char* n : Baltic_Names)
          if (t.Text == n) {
            ++waypoints;
            printed.insert(n);
          }
      EXPECT_GT(waypoints, 0) << "page " << p + 1 << " of " << o.texts.size()
                              << " holds no waypoint of the plan: " << Texts_Of(o.texts[p]);
    }
    EXPECT_EQ(printed.size(), 5u);
  }
}

// The almanac on paper 841 x 297 mm turned, a page nearly three times as
// long as it is wide: its two sheets whole, the Moon's phase within the
// page. The disc, drawn 35 units of the page's length high and as wide,
// ran past the right edge of the second sheet.
TEST_F(Printed_As_It_Lies, TheAlmanacOnALongPageKeepsTheMoonOnIt) {
  MV_NEEDS(test::Have_Poppler(), "poppler-utils (pdfinfo, pdftoppm), which read a printed PDF file back");
  const Target almanac = Shown("almanac");
  const Outcome o = Print("long_page_almanac_841x297_turned", Paper_841x297, DMORIENT_LANDSCAPE, almanac.print);
  ASSERT_FALSE(o.refused) << o.message;
  EXPECT_EQ(o.pages, 2);
  EXPECT_EQ(o.All_Faults(), "");
}

// A print whose figures would be smaller than a reader can read is refused
// with a word, and nothing is written: the almanac on paper 80 mm long
// (about 1.6 points) and on A8 (1.4), and turned on A6 (2.3); the worked
// calculation on A8 (1.2). They were printed, and reported printed.
TEST_F(Printed_As_It_Lies, APrintTooSmallToReadIsRefusedWithAWord) {
  const struct {
    const char* target;
    const testing::Sweep_Paper& paper;
    int orientation;
  } cases[] = {{"almanac", Paper_200x80, DMORIENT_PORTRAIT},
               {"almanac", testing::Paper_A8, DMORIENT_PORTRAIT},
               {"almanac", testing::Paper_A6, DMORIENT_LANDSCAPE},
               {"sight_calc", testing::Paper_A8, DMORIENT_PORTRAIT}};
  for (const auto& c : cases) {
    const std::string name = std::string("too_small_to_read_") + c.target + "_" + c.paper.name +
                             (c.orientation == DMORIENT_PORTRAIT ? "" : "_turned");
    SCOPED_TRACE(name);
    const Target target = Shown(c.target);
    const Outcome o = Print(name, c.paper, c.orientation, target.print);
    // The figures are most of what is printed: the size most texts have.
    std::map<int, int> by_height;
    for (const auto& page : o.texts)
      for (const Drawn_Text& t : page) ++by_height[std::abs(t.Font_Height)];
    int figures = 0, most = 0;
    for (const auto& [high, count] : by_height)
      if (count > most) {
        figures = high;
        most = count;
      }
    EXPECT_TRUE(o.refused) << o.pages << " pages printed, their figures at " << figures * 72.0 / o.geometry.Dpi_Y
                           << " points, and said \"" << o.message << "\"";
    EXPECT_NE(o.message.find("The page is too small to print"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("smaller than 3 points"), std::string::npos) << o.message;
  }
}

// A table too wide for its paper continues its columns on further pages,
// each led by the columns that name its rows: a plan's description where
// no identifier or waypoint number was typed, and the Solar Bodies' time
// (its date stands only on the first row of each block of five). Those
// pages were led by the plan's empty WPt column and by the Solar Bodies'
// Date column, blank on four rows of five.
TEST_F(Printed_As_It_Lies, EveryPageNamesItsRows) {
  ASSERT_NO_FATAL_FAILURE(Baltic_Plan());
  {
    const Outcome o = Print("named_rows_plan", Paper_200x80, DMORIENT_LANDSCAPE, [this] { Print_Screen(); });
    ASSERT_FALSE(o.refused) << o.message;
    ASSERT_GT(o.pages, 1) << "the plan's columns fit across 80 mm";
    for (std::size_t p = 0; p < o.texts.size(); ++p) {
      std::set<std::string> named;
      for (const Drawn_Text& t : o.texts[p])
        for (const char* n : Baltic_Names)
          if (t.Text == n) named.insert(n);
      EXPECT_EQ(named.size(), 5u) << "page " << p + 1 << " does not name its rows: " << Texts_Of(o.texts[p]);
    }
  }
  const Target solar = Shown("solar_bodies");
  const Outcome o = Print("named_rows_solar_bodies", testing::Paper_A8, DMORIENT_PORTRAIT, solar.print);
  ASSERT_FALSE(o.refused) << o.message;
  ASSERT_GT(o.pages, 1);
  auto is_time = [](const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b != std::string::npos && s.size() >= b + 5 && std::isdigit(static_cast<unsigned char>(s[b])) &&
           std::isdigit(static_cast<unsigned char>(s[b + 1])) && s[b + 2] == ':' &&
           std::isdigit(static_cast<unsigned char>(s[b + 3])) && std::isdigit(static_cast<unsigned char>(s[b + 4]));
  };
  for (std::size_t p = 0; p < o.texts.size(); ++p) {
    int times = 0;
    for (const Drawn_Text& t : o.texts[p]) times += is_time(t.Text);
    EXPECT_GE(times, 5) << "page " << p + 1 << " does not name its rows: " << Texts_Of(o.texts[p]);
  }
}

}  // namespace
}  // namespace mv
