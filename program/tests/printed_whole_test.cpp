// What the program prints holds every value whole, on the paper the
// navigator chose, or is refused with a word before anything is written:
// the Main screen, the tables and the windows on papers too small for
// them, on paper 100 mm wide, with the Main sheet running to two pages, and
// on papers that lie otherwise than their orientation says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atlas/atlas_geometry.h"
#include "program/tests/paper_prints.h"

namespace mv {
namespace {

using Printed_Whole = testing::Paper_Prints;

// On paper too small for them the Main screen (A8, A10), the AltAz table
// (A10) and the Sights window (A10, a page of 12 x 12 mm) are refused with
// a word, and nothing is written. They printed cut, with no word: Main on
// A8 three pages without the right-hand block, on A10 a clipped label a
// page; AltAz on A10 a value a page without the name of its star; the
// Sights on 12 x 12 mm a blank page.
TEST_F(Printed_Whole, APageTooSmallForWhatItPrintsIsRefusedWithAWordAndNothingIsWritten) {
  const struct {
    const char* target;
    const testing::Sweep_Paper& paper;
  } cases[] = {{"main", testing::Paper_A8},
               {"main", testing::Paper_A10},
               {"altaz", testing::Paper_A10},
               {"sights", testing::Paper_A10},
               {"sights", testing::Paper_12x12}};
  for (const auto& c : cases) {
    const std::string name = std::string("too_small_") + c.target + "_" + c.paper.name;
    SCOPED_TRACE(name);
    const Target target = Shown(c.target);
    const Outcome o = Print(name, c.paper, DMORIENT_PORTRAIT, target.print);
    EXPECT_TRUE(o.refused) << o.pages << " pages printed: " << o.All_Faults();
    EXPECT_NE(o.message.find("The page is too small to print"), std::string::npos) << o.message;
  }
}

// On paper 100 mm wide, upright or turned, the Main sheet is set smaller
// to fit across it, and the eclipse map's legend takes more rows; on
// 150 x 100 mm the map leaves room below it for its legend. The sheet was
// cut at the right ("Variation 6° 4"), the legend at the paper's edge
// ("Sun not visi"), and the map on 150 x 100 mm lost its foot and its
// legend.
TEST_F(Printed_Whole, NothingIsCutAtTheEdgeOfThePaper) {
  MV_NEEDS(test::Have_Poppler(), "poppler-utils (pdfinfo, pdftoppm), which read a printed PDF file back");
  const struct {
    const char* target;
    const testing::Sweep_Paper& paper;
    int orientation;
  } cases[] = {{"main", testing::Paper_100x150, DMORIENT_PORTRAIT},
               {"main", testing::Paper_150x100, DMORIENT_LANDSCAPE},
               {"eclipse_map", testing::Paper_100x150, DMORIENT_PORTRAIT},
               {"eclipse_map", testing::Paper_150x100, DMORIENT_PORTRAIT}};
  for (const auto& c : cases) {
    const std::string name = std::string("at_the_edge_") + c.target + "_" + c.paper.name +
                             (c.orientation == DMORIENT_PORTRAIT ? "" : "_turned");
    SCOPED_TRACE(name);
    const Target target = Shown(c.target);
    const Outcome o = Print(name, c.paper, c.orientation, target.print);
    ASSERT_FALSE(o.refused) << o.message;
    EXPECT_EQ(o.All_Faults(), "");
    std::string all;
    for (const auto& page : o.texts)
      for (const Drawn_Text& t : page) all += "[" + t.Text + "]";
    if (std::string(c.target) == "main") {
      EXPECT_NE(all.find("Variation"), std::string::npos) << all;
      EXPECT_NE(all.find("Illuminated"), std::string::npos) << all;
    } else {
      EXPECT_NE(all.find("[Sun not visible]"), std::string::npos) << all;
    }
  }
}

// The Main sheet on A6 turned and on 150 x 100 mm runs to two pages: the
// Moon's picture prints once, whole, beside the evening twilights, which
// start the second page with their heading. Each page had half a disc cut
// at its foot, the picture placed 14 rows down on every page.
TEST_F(Printed_Whole, TheMoonsPictureIsPrintedOnceAndWhole) {
  MV_NEEDS(test::Have_Poppler(), "poppler-utils (pdfinfo, pdftoppm), which read a printed PDF file back");
  const struct {
    const testing::Sweep_Paper& paper;
    int orientation;
  } cases[] = {{testing::Paper_A6, DMORIENT_LANDSCAPE}, {testing::Paper_150x100, DMORIENT_PORTRAIT}};
  const Target target = Shown("main");
  for (const auto& c : cases) {
    const std::string name = std::string("moon_once_") + c.paper.name;
    SCOPED_TRACE(name);
    const Outcome o = Print(name, c.paper, c.orientation, target.print);
    ASSERT_FALSE(o.refused) << o.message;
    ASSERT_EQ(o.pages, 2);
    EXPECT_EQ(o.All_Faults(), "");
    // The disc's dark part: dots in the middle of a patch of ink at least
    // seven dots across, which no letter at these sizes is.
    std::vector<int> solid;
    for (const testing::Pdf_Dots& d : o.dots) {
      int n = 0;
      for (int y = 3; y + 3 < d.Height; ++y)
        for (int x = 3; x + 3 < d.Width; ++x) {
          bool all = true;
          for (int k = -3; k <= 3 && all; ++k) all = testing::Ink(d, x + k, y) && testing::Ink(d, x, y + k);
          n += all;
        }
      solid.push_back(n);
    }
    ASSERT_EQ(solid.size(), 2U);
    EXPECT_LT(solid[0], 20) << "a piece of the Moon's picture on the first page";
    EXPECT_GT(solid[1], 100) << "no picture of the Moon on the second page";
    bool heading = false;
    for (const Drawn_Text& t : o.texts[1])
      heading = heading || t.Text.find("Evening Twilights End") != std::string::npos;
    EXPECT_TRUE(heading) << "the evening twilights start the second page without their heading";
  }
}

// Ledger turned lies long, as Ledger upright lies wide: the almanac prints
// an opening's left and right pages on two sheets, and the star chart
// keeps its proportions across the page's width. Laid out for a wide page,
// the two pages were squeezed onto one sheet, its right-hand part off the
// paper, and the chart was stretched three times down the page.
TEST_F(Printed_Whole, EveryPageIsLaidOutForTheWayThePaperLies) {
  MV_NEEDS(test::Have_Poppler(), "poppler-utils (pdfinfo, pdftoppm), which read a printed PDF file back");
  {
    const Target almanac = Shown("almanac");
    const Outcome o = Print("laid_out_almanac_Ledger_turned", testing::Paper_Ledger, DMORIENT_LANDSCAPE, almanac.print);
    ASSERT_FALSE(o.refused) << o.message;
    EXPECT_EQ(o.pages, 2) << "an opening on one sheet of a long page";
    EXPECT_EQ(o.All_Faults(), "");
  }
  const Target atlas = Shown("atlas");
  const Outcome o = Print("laid_out_atlas_Ledger_turned", testing::Paper_Ledger, DMORIENT_LANDSCAPE, atlas.print);
  ASSERT_FALSE(o.refused) << o.message;
  ASSERT_EQ(o.pages, 1);
  EXPECT_EQ(o.All_Faults(), "");
  // The whole sky: the labels of the parallels 45° N and 45° S at the
  // chart's left, of the meridians 45° and 135° at its top.
  const Drawn_Text *north = nullptr, *south = nullptr, *m45 = nullptr, *m135 = nullptr;
  for (const Drawn_Text& t : o.texts[0]) {
    if (t.Text == "45° N" && (!north || t.Cell.Left < north->Cell.Left)) north = &t;
    if (t.Text == "45° S" && (!south || t.Cell.Left < south->Cell.Left)) south = &t;
    if (t.Text == "45°" && (!m45 || t.Cell.Top < m45->Cell.Top)) m45 = &t;
    if (t.Text == "135°" && (!m135 || t.Cell.Top < m135->Cell.Top)) m135 = &t;
  }
  std::string all;
  for (const Drawn_Text& t : o.texts[0]) all += "[" + t.Text + "]";
  ASSERT_TRUE(north && south && m45 && m135) << all;
  const double down = south->Cell.Top - north->Cell.Top;
  const double across = std::abs((m135->Cell.Left + m135->Cell.Right) - (m45->Cell.Left + m45->Cell.Right)) / 2.0;
  const double chart_down = Equatorial_Chart_Y(-Pi / 4) - Equatorial_Chart_Y(Pi / 4);
  const double chart_across =
      std::abs(Equatorial_Chart_X(Two_Pi - 135 / Deg_Per_Rad) - Equatorial_Chart_X(Two_Pi - 45 / Deg_Per_Rad));
  EXPECT_NEAR(down / across, chart_down / chart_across, 0.03 * chart_down / chart_across)
      << "the chart's proportions on the page are not the window's";
}

}  // namespace
}  // namespace mv
