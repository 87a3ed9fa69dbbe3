// The program's own table screens printed through the whole chain onto the
// PDF printer at its A4 geometry: the Main sheet, turned into a picture with
// poppler's pdftoppm, must show its title, rows and the Moon's picture; the
// picture stays in the artefacts folder for a person to look at. The
// Solar Bodies table prints its column headings and paginates.
#include <gtest/gtest.h>

#include "app/tables/column_helpers.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/main_input.h"
#include "app/tables/table_kit.h"
#include "core/observer_corrections.h"
#include "platform/environment.h"
#include "screens/general_form.h"
#include "screens/print_job.h"
#include "screens/printer_def.h"
#include "screens/star_sheet.h"
#include "screens/tests/print_fixture.h"
#include "screens/tests/screens_fixture.h"
#include "screens/tests/screens_on_surface.h"

namespace mv::test {
namespace {

// The screens as the program shows them: the shared drawing objects of a
// main window with its own font, the main window's painter over an
// off-screen surface, and the program's time at a fixed instant.
class PrintScreens : public Print_Fixture, protected test::Screens_On_Surface {
 protected:
  void SetUp() override {
    Print_Fixture::SetUp();
    Open_Screens(Day_Number(2026, 12, 13, 14, 30));
    TZ_Bias = 0;
    Program_Observer = Observer_Corrections{};
    Set_Star_List(nullptr);
  }
  void TearDown() override {
    Close_Screens();
    Print_Fixture::TearDown();
  }
};

TEST_F(PrintScreens, TheMainSheetPrintsOnOnePageWithTitleRowsAndTheMoon) {
  cGeneralForm& f = Show("Splash");
  const auto sheet = f.MyDataLabels();
  ASSERT_EQ(sheet.size(), 21U);
  std::int32_t dots_per_mm = 0, rows_per_page = 0, row_height = 0;
  RECT heading{};
  int pages = 0;
  std::string title;
  ASSERT_TRUE(Run_Job("Splash", [&](cPrint_Gateway& job, cPrint_Generic* g) {
    ASSERT_NE(g, nullptr);
    dots_per_mm = job.PrnDefinitions->DotsPerMM();
    rows_per_page = g->RowsPerPage();
    row_height = g->RowHeight();
    heading = g->rHeading();
    pages = job.Pages_Printed();
    title = g->MyTitle;
    EXPECT_EQ(job.Document_Name(), "Marivane ~ General Data");
    EXPECT_EQ(g->fLen, 20);
  }));
  EXPECT_EQ(dots_per_mm, 24);  // the PDF printer draws at 600 dpi
  EXPECT_EQ(title, "Sunday    13 December 2026    14:30  GMT");
  EXPECT_GE(rows_per_page, 20);
  EXPECT_EQ(pages, 1);
  if (!Have_Poppler()) return;
  ASSERT_EQ(Pdf_Pages(pdf_path), 1);

  const std::string stem = Artefact_Dir() + "/printed_main_sheet";
  ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile '" + pdf_path + "' '" + stem + "'").c_str()), 0);
  Bitmap png = Bitmap::Load(stem + ".png");
  ASSERT_TRUE(png.Is_Valid());
  // At 100 dpi a page pixel is 6 printer dots; the printable area starts
  // 5 mm (20 pixels) in. Row r of the sheet prints r + 1 row heights below
  // the top of the (empty) heading row.
  auto ink = [&](int y0, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(png.Height(), y1); ++y)
      for (int x = 0; x < png.Width(); ++x)
        if (Get_R(png.Colour_At(x, y)) < 100) ++n;
    return n;
  };
  const int top = 20, rh = row_height / 6, h0 = top + heading.Top / 6;
  EXPECT_GT(png.Width(), 800);
  EXPECT_GT(ink(top, h0), 100);                           // the title
  EXPECT_GT(ink(h0 + 2 * rh, h0 + 3 * rh), 100);         // row 1: the position
  EXPECT_GT(ink(h0 + 9 * rh, h0 + 10 * rh), 100);        // row 8: sunrise
  EXPECT_GT(ink(h0 + 18 * rh, h0 + 22 * rh), 300);       // the Moon's rows
  EXPECT_GT(ink(h0 + 14 * rh, h0 + 17 * rh), 300);       // and its picture
  EXPECT_LT(ink(h0 + 23 * rh, png.Height()), 10);        // nothing below the sheet
}

TEST_F(PrintScreens, SolarBodiesPrintsItsHeadingsOnEveryPage) {
  cGeneralForm& f = Show("Planets");
  const auto rows = static_cast<std::int32_t>(f.MyDataLabels().size());
  ASSERT_GT(rows, 1);
  Body_Table_Body = 0;
  ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway& job, cPrint_Generic* g) {
    EXPECT_EQ(g->MyTitle, "Sun's Upper Limb  GMT");  // the zone of the rows' times
    EXPECT_EQ(job.Document_Name(), "Marivane ~ Planets");
    // Every row once, on pages of RowsPerPage + 1 rows.
    const int per_page = g->RowsPerPage() + 1;
    EXPECT_EQ(job.Pages_Printed(), (rows + per_page - 1) / per_page);
    ASSERT_FALSE(g->Page_Rows().empty());
    EXPECT_EQ(g->Page_Rows().back().second, rows - 1);
    // The heading row holds a box per shown column, across the page.
    EXPECT_EQ(static_cast<std::int32_t>(g->ColmRects().size()), f.ColmsInUse() + 1);
    EXPECT_NEAR(g->ColmRects().back().Right - g->ColmRects().front().Left, g->pWidth, g->ColmRects().size());
  }));
}

}  // namespace
}  // namespace mv::test

namespace mv::test {
namespace {

TEST_F(PrintScreens, TheTableWindowsPrintEntryRunsTheJobForTheScreenShown) {
  Table_Print_Command command;
  Seam_Binding<Table_Printing> printing(Table_Printer, command);
  cGeneralForm& f = Show("Planets");
  ASSERT_EQ(Current_Kind, "Planets");
  f.Engine().mnuPrint();
  EXPECT_EQ(dialog_flags, std::vector<unsigned>{64});  // the print-setup dialog
  EXPECT_EQ(Last_Print().Document_Name, "Marivane ~ Planets");
  EXPECT_GE(Last_Print().Pages, 1);
  EXPECT_TRUE(std::filesystem::exists(pdf_path));
}

}  // namespace
}  // namespace mv::test

namespace mv::test {
namespace {

TEST_F(PrintScreens, TheAltAzScreenPrintsItsBodiesUnderATitleWithSeconds) {
  cGeneralForm& f = Show("AltAz");
  const auto rows = static_cast<std::int32_t>(f.MyDataLabels().size());
  ASSERT_GE(rows, 1);
  ASSERT_TRUE(Run_Job("AltAz", [&](cPrint_Gateway& job, cPrint_Generic* g) {
    EXPECT_EQ(job.Document_Name(), "Marivane ~ Celestial Data");
    // The screen's own date field: 13 December 2026, 14:30:00 UT.
    EXPECT_EQ(g->MyTitle, "Sunday    13 December 2026    14:30:00  GMT");
    EXPECT_EQ(g->fLen, rows - 1);
    EXPECT_EQ(g->Page_Rows().back().second, rows - 1);
  }));
}

}  // namespace
}  // namespace mv::test
