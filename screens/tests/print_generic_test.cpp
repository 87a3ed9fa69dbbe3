// The generic table printer: page layout, pagination, titles, font shrink,
// the AltAz, Clocks and Moon Phases cell rules, the voyage plan's pages,
// and whole tables printed to PDF files.
#include <gtest/gtest.h>

#include <cmath>

#include "app/tables/column_helpers.h"
#include "core/navplan.h"
#include "screens/printer_def.h"
#include "screens/tests/print_fixture.h"

namespace mv::test {
namespace {

using PrintGeneric = Print_Fixture;

// Low resolution keeps the page bitmaps small; the layout rules do not
// depend on it.
const Page_Geometry A4_150 = Geometry(150, 1190, 1703, 1240, 20, 25);

// Pixels darker than mid grey in a row span of a bitmap.
int Dark_In_Row(const Bitmap& b, int y, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x)
    if (Get_R(b.Colour_At(x, y)) < 128 && Get_G(b.Colour_At(x, y)) < 128) ++n;
  return n;
}
int Red_Pixels(const Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); y += 1)
    for (int x = 0; x < b.Width(); x += 1) {
      COLORREF c = b.Colour_At(x, y);
      if (Get_R(c) > 180 && Get_G(c) < 90 && Get_B(c) < 90) ++n;
    }
  return n;
}

// The AltAz screen's star list as the printout reads the catalogue from it:
// star 30's designation is a Greek letter, constellation 81 is Triangulum
// Australe (every other one "Name", "Abb").
class Catalogue_Names : public Star_List {
 public:
  Catalogue_Names() : entries_(40), names_(89, "Name"), abbrevs_(89, "Abb") {
    entries_[30].IsGreek = 1;
    names_[81] = "Triangulum Australe";
    abbrevs_[81] = "TrA";
  }
  std::vector<std::int32_t>& Sort_Order() override { return order_; }
  std::int32_t Upper_Bound() const override { return 39; }
  Star_Entry& Entry(std::int32_t e) override { return entries_[static_cast<std::size_t>(e)]; }
  void Calc_Table() override {}
  void Format_Table(double) override {}
  const std::vector<std::string>& Constel_Names() const override { return names_; }
  const std::vector<std::string>& Constel_Abbrevs() const override { return abbrevs_; }
  bool Show_Cyrillic() const override { return cyrillic; }

  bool cyrillic = false;

 private:
  std::vector<std::int32_t> order_{0};
  std::vector<Star_Entry> entries_;
  std::vector<std::string> names_, abbrevs_;
};

TEST(PrintGenericLayout, RowsPerPageComeInBlocksOfFiveWithAQuarterRowGap) {
  // From the layout rule: 10.5 row heights hold two blocks (10 rows); 12
  // hold two blocks and one more row.
  EXPECT_EQ(cPrint_Generic::Rows_Per_Page(1050, 100, false), 10);
  EXPECT_EQ(cPrint_Generic::Rows_Per_Page(1200, 100, false), 11);
  EXPECT_EQ(cPrint_Generic::Rows_Per_Page(524, 100, false), 5);   // 5 rows, no room for the gap
  EXPECT_EQ(cPrint_Generic::Rows_Per_Page(99, 100, false), 0);
  EXPECT_EQ(cPrint_Generic::Rows_Per_Page(-1, 100, false), -1);   // no data area at all
  // The voyage plan: two lines a waypoint.
  EXPECT_EQ(cPrint_Generic::Rows_Per_Page(1050, 100, true), 5);
}

TEST(PrintGenericTitles, DateTitlesRoundToTheMinuteHalvesToEven) {
  Julian_Calendar = VB_FALSE;
  TZ_Bias = 0;
  // 13 December 2026 is a Sunday.
  SYSTEMTIME t{2026, 12, 0, 13, 14, 29, 30, 0};
  EXPECT_EQ(Format_Print_Date_Title(t, false, false), "Sunday    13 December 2026    14:30  GMT");
  EXPECT_EQ(Format_Print_Date_Title(t, true, false), "Sunday    13 December 2026    14:29:30  GMT");
  t.wMinute = 59;
  t.wSecond = 40;
  EXPECT_EQ(Format_Print_Date_Title(t, false, false), "Sunday    13 December 2026    15:00  GMT");
  t.wHour = 23;
  EXPECT_EQ(Format_Print_Date_Title(t, false, false), "Sunday    13 December 2026    24:00  GMT");
  TZ_Bias = 330;
  t = {2026, 12, 0, 13, 10, 0, 30, 0};  // 30 s: half a minute goes to the even 0
  EXPECT_EQ(Format_Print_Date_Title(t, false, false), "Sunday    13 December 2026    10:00  Z+5.5");
  TZ_Bias = 0;
}

TEST_F(PrintGeneric, ScreenTitles) {
  Use_Geometry(A4_150);
  table = std::make_unique<Fake_Table>(2, std::vector<std::int32_t>{100, 100});
  auto title = [&](const std::string& owner) {
    std::string t;
    EXPECT_TRUE(Run_Job(owner, [&](cPrint_Gateway&, cPrint_Generic* g) { t = g ? g->MyTitle : "?"; }));
    return t;
  };
  User_Settings.DRMode = 1;
  User_Settings.Course = 45;
  User_Settings.Speed = 6.5F;
  EXPECT_EQ(title("Clox"), "Twilight Data:  Course 045\xC2\xB0.0 T/ 6.5 Kts");
  User_Settings.DRMode = 2;
  Current_Plan.Name = "Falmouth to Horta";
  EXPECT_EQ(title("Clox"), "Falmouth to Horta");
  User_Settings.DRMode = 0;
  User_Settings.Lat = static_cast<float>(50.0 / Deg_Per_Rad);
  User_Settings.Longt = static_cast<float>(-5.0 / Deg_Per_Rad);
  EXPECT_EQ(title("Clox").rfind("Twilight times for 50\xC2\xB0 00'.0 N   5\xC2\xB0 00'.0 W", 0), 0U);
  Body_Table_Body = 7;
  EXPECT_EQ(title("Planets"), "Jupiter");
  Body_Table_Body = 12;
  EXPECT_EQ(title("Planets"), "");
  table->date.wYear = -44;
  EXPECT_EQ(title("Lunations"), "Lunar Phases for 44BC  GMT");
  table->julian = true;
  EXPECT_EQ(title("Lunations"), "Lunar Phases for 44BC  GMT ~ Julian Calendar");
  table->julian = false;
  Body_Table_Body = 0;
}

TEST_F(PrintGeneric, TwentyThreeRowsAtTenRowsAPagePrintElevenElevenAndOne) {
  table = std::make_unique<Fake_Table>(23, std::vector<std::int32_t>{150, 120, 120});
  std::int32_t rh = 0, top = 0, rpp = -1;
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;
  int pages = 0;
  auto run = [&](Page_Geometry g) {
    Use_Geometry(g);
    return Run_Job("AltAz", [&](cPrint_Gateway& job, cPrint_Generic* gen) {
      rh = gen->RowHeight();
      top = gen->rHeading().Top;
      rpp = gen->RowsPerPage();
      rows = gen->Page_Rows();
      pages = job.Pages_Printed();
    });
  };
  // The page height at which the data area is 11 row heights high: 10 rows
  // and the one kept free at the foot (pHeight = height less 2 x 6 dots).
  Page_Geometry g = A4_150;
  for (int round = 0; round < 4; ++round) {
    run(g);
    g.Vert_Res = 12 + 2 * rh + top + 11 * rh;
    g.Physical_Height = g.Vert_Res + 50;
  }
  ASSERT_TRUE(run(g));
  ASSERT_EQ(rpp, 10);
  using P = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(rows, (std::vector<P>{{0, 10}, {11, 21}, {22, 22}}));
  EXPECT_EQ(pages, 3);
  if (Have_Poppler()) {
    EXPECT_EQ(Pdf_Pages(pdf_path), 3);
  }

  // All rows on one page; a single row; a last row alone after a full page.
  for (auto [n, expect] : {std::pair{8, 1}, std::pair{1, 1}, std::pair{12, 2}}) {
    table->Set_Rows(n);
    ASSERT_TRUE(run(g));
    EXPECT_EQ(pages, expect) << n << " rows";
  }
}

TEST_F(PrintGeneric, RulesAndQuarterGapsAfterEveryFifthRow) {
  Use_Geometry(A4_150);
  table = std::make_unique<Fake_Table>(12, std::vector<std::int32_t>{150, 120, 120});
  ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway& job, cPrint_Generic* g) {
    Bitmap page = job.Document()->DC().Current_Bitmap();
    const std::int32_t rh = g->RowHeight(), q = static_cast<std::int32_t>(std::nearbyint(rh / 4.0));
    const std::int32_t top0 = g->rHeading().Top;
    const RECT& d = g->rData();
    // Rules above rows 5 and 10 of the page, each followed by the gap.
    for (std::int32_t y : {top0 + 6 * rh, top0 + 11 * rh + q})
      EXPECT_GT(Dark_In_Row(page, y, d.Left + 2, d.Right - 2), (d.Right - d.Left) * 9 / 10) << y;
    // No rule above row 4.
    EXPECT_LT(Dark_In_Row(page, top0 + 5 * rh, d.Left + 2, d.Right - 2), (d.Right - d.Left) / 2);
  }));
}

TEST_F(PrintGeneric, ANarrowTableKeepsItsFontsAndAWideOneShrinksThem) {
  Use_Geometry(Geometry(600, 4760, 6812, 4960, 80, 102));
  // 400 screen pixels: far narrower than A4 (794 pixels at 96 dpi).
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>{200, 200});
  ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway&, cPrint_Generic* g) {
    EXPECT_EQ(g->pStdFont.Log_Font().lfHeight, -67);
    EXPECT_EQ(g->pHdrFont.Log_Font().lfHeight, -83);
    EXPECT_EQ(g->ColmRects().back().Right, 40 + 4672);  // stretched to the page width
    EXPECT_FLOAT_EQ(g->ScaleX, 4672.0F / 400.0F);
  }));
  // Twenty columns of 80 pixels, each as wide as the screen shows its
  // texts: too wide for the page.
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>(20, 80));
  for (auto& row : table->labels_)
    for (auto& cell : row) cell = "000\xC2\xB0 00'.0 N";
  ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway&, cPrint_Generic* g) {
    const int std_h = -g->pStdFont.Log_Font().lfHeight, hdr_h = -g->pHdrFont.Log_Font().lfHeight;
    EXPECT_LT(std_h, 67);
    EXPECT_GT(std_h, 0);
    // Both shrink by one factor: 8 and 10 points times f.
    EXPECT_NEAR(hdr_h * 8.0 / 10.0, std_h, 1.0);
    // Every cell text fits its printed column now.
    Dc& dc = *g->pDC;
    dc.Select(g->pStdFont);
    const RECT& c0 = g->ColmRects()[0];
    EXPECT_LE(dc.Get_Text_Extent("000\xC2\xB0 00'.0 N").cx, c0.Right - c0.Left);
    // The rows are measured in the shrunk font.
    EXPECT_EQ(g->RowHeight(), 2 * dc.Get_Text_Extent("0g").cy);
  }));
}

// Left-aligned texts print after two blanks; the font shrinks until the
// widest of them fits its column with the blanks and the padding, where it
// printed cut before ("Septembe").
TEST_F(PrintGeneric, LeftAlignedTextsFitWithTheirTwoLeadingBlanks) {
  Use_Geometry(Geometry(600, 4760, 6812, 4960, 80, 102));
  // Wider on the screen than the page (each column as wide as the screen
  // shows its texts): the font shrinks to fit.
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>(20, 70));
  for (auto& row : table->labels_) {
    row[0] = "September";
    for (std::size_t c = 1; c < row.size(); ++c) row[c] = "00";
  }
  ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway&, cPrint_Generic* g) {
    Dc& dc = *g->pDC;
    dc.Select(g->pStdFont);
    const RECT& c0 = g->ColmRects()[0];
    const std::int32_t pad = To_Long(g->RowHeight() / 6.0);
    EXPECT_LE(dc.Get_Text_Extent("  September").cx, c0.Right - c0.Left - 2 * pad);
  }));
}

TEST_F(PrintGeneric, NarrowHeadingsMultiplyTheirRatios) {
  Print_Document doc(Printers::Defaults_Of(Pdf_Printer_Name), A4_150);
  Dc& dc = doc.DC();
  LOGFONT lf{};
  lf.lfHeight = -40;
  Font f = Font::Create(lf);
  dc.Select(f);
  const int cx = dc.Get_Text_Extent("WWWWWWWWWW").cx;
  // One short title needs 1.25 times its column, another 1.6 times.
  Fake_Table t(1, {static_cast<std::int32_t>(std::lround(cx / 1.25)),
                   static_cast<std::int32_t>(std::lround(cx / 1.6)), cx * 2});
  t.titles_[1] = {"WWWWWWWWWW", "WWWWWWWWWW", "W"};
  cPrint_Generic g;
  g.pDC = &dc;
  g.Collect_Data(t);
  float scale = 1.0F;
  EXPECT_NEAR(g.Test_Heading_Widths(scale), 0.5, 0.01);  // 1/1.25 x 1/1.6
}

TEST_F(PrintGeneric, AltAzDesignationsGoByTheStarsGreekFlag) {
  Use_Geometry(A4_150);
  table = std::make_unique<Fake_Table>(4, std::vector<std::int32_t>(19, 40));
  // Column 18 holds each row's star-table index.
  table->labels_[0][0] = "a1";  table->labels_[0][18] = "30";   // Greek alpha, index 1
  table->labels_[1][0] = "b";   table->labels_[1][18] = "31";   // a "b" that is no Greek letter
  table->labels_[2][0] = "61";  table->labels_[2][18] = "32";   // Flamsteed number
  table->labels_[3][0] = "";    table->labels_[3][18] = "33";
  table->widths_[0] = 300;
  table->Make_Rects(4);
  auto names = std::make_unique<Catalogue_Names>();
  Catalogue_Names& catalogue = *names;
  Set_Star_List(std::move(names));
  ASSERT_TRUE(Run_Job("AltAz", [&](cPrint_Gateway&, cPrint_Generic* g) {
    auto desig = [&](std::int32_t row, std::int32_t width) {
      RECT box{0, 0, width, 20};
      std::int32_t shift = 0;
      bool have = false;
      return g->AltAz_Designation(row, box, shift, have);
    };
    EXPECT_EQ(desig(0, 2000), "Alpha1");
    EXPECT_EQ(desig(0, 40), "Alp1");     // too narrow for the full name
    EXPECT_EQ(desig(1, 2000), "b");      // a letter code alone makes no Greek letter
    EXPECT_EQ(desig(2, 2000), "61");
    EXPECT_EQ(desig(3, 2000), "");
    catalogue.cyrillic = true;
    EXPECT_EQ(desig(0, 2000), "a1");     // printed in the Symbol font
    EXPECT_EQ(g->pDC->Current_Font(), g->pGreekFont);

    RECT wide{0, 0, 2000, 20}, narrow{0, 0, 60, 20};
    EXPECT_EQ(g->AltAz_Constellation("81", wide), "Triangulum Australe");
    EXPECT_EQ(g->AltAz_Constellation("81", narrow), "TrA");
    EXPECT_EQ(g->AltAz_Constellation("0", wide), "");
    EXPECT_EQ(g->AltAz_Constellation("-3", wide), "");
    EXPECT_EQ(g->AltAz_Constellation("89", wide), " -");   // as the screen shows it
    EXPECT_EQ(g->AltAz_Constellation("", wide), "");
    EXPECT_EQ(g->AltAz_Constellation("x", wide), "");
  }));
}

TEST_F(PrintGeneric, RedMarksPrintOnlyInColour) {
  Use_Geometry(A4_150);
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>{150, 120});
  table->labels_[1][0] = "Sun 13 Dec *";
  for (int mode : {DMCOLOR_COLOR, DMCOLOR_MONOCHROME}) {
    colour_mode = mode;
    ASSERT_TRUE(Run_Job("Clox", [&](cPrint_Gateway& job, cPrint_Generic*) {
      Bitmap page = job.Document()->DC().Current_Bitmap();
      if (mode == DMCOLOR_COLOR)
        EXPECT_GT(Red_Pixels(page), 50);
      else
        EXPECT_EQ(Red_Pixels(page), 0);
    }));
  }
  table->labels_[1][0] = "Full Moon";
  table->labels_[1][1] = "* 14:22";
  for (int mode : {DMCOLOR_COLOR, DMCOLOR_MONOCHROME}) {
    colour_mode = mode;
    ASSERT_TRUE(Run_Job("Lunations", [&](cPrint_Gateway& job, cPrint_Generic*) {
      Bitmap page = job.Document()->DC().Current_Bitmap();
      EXPECT_EQ(Red_Pixels(page) > 50, mode == DMCOLOR_COLOR);
    }));
  }
}

// What a job's recorded pages show: every text at a readable size (no
// font under 6 points), none cut by its box.
void Expect_Readable_And_Whole(const std::vector<std::vector<Drawn_Text>>& pages, int dpi) {
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const Drawn_Text& t : pages[p]) {
      EXPECT_GE(std::abs(t.Font_Height) * 72.0 / dpi, 6.0) << "page " << p << ": " << t.Text;
      EXPECT_FALSE(t.Cut) << "page " << p << ": " << t.Text << " (" << t.Width << " pixels in "
                          << t.Box.Right - t.Box.Left << ")";
    }
}

bool Page_Has(const std::vector<Drawn_Text>& page, const std::string& text) {
  for (const Drawn_Text& t : page)
    if (t.Text == text) return true;
  return false;
}

// Twenty-one columns, each as wide on the screen as its texts: on a
// portrait page they would print at about 2 points. They print at a
// readable size, continued on further pages, each page led by the first
// column so that its rows can be told.
TEST_F(PrintGeneric, ManyColumnsContinueOnFurtherPagesAtAReadableSize) {
  Use_Geometry(A4_150);
  table = std::make_unique<Fake_Table>(7, std::vector<std::int32_t>(21, 120));
  for (std::size_t r = 0; r < table->labels_.size(); ++r)
    for (std::size_t c = 0; c < 21; ++c)
      table->labels_[r][c] = "r" + std::to_string(r) + "c" + std::to_string(c) + " 00\xC2\xB0 00'.0 N";
  ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway& job, cPrint_Generic*) {
    EXPECT_GE(job.Pages_Printed(), 2);
  }));
  ASSERT_GE(pages.size(), 2U);
  Expect_Readable_And_Whole(pages, 150);
  for (int c = 0; c < 21; ++c) {
    bool headed = false, all_rows = true;
    for (std::size_t r = 0; r < table->labels_.size(); ++r) {
      bool found = false;
      for (const auto& page : pages)
        for (const Drawn_Text& t : page)
          if (t.Text.size() >= table->labels_[r][static_cast<std::size_t>(c)].size() &&
              t.Text.substr(t.Text.size() - table->labels_[r][static_cast<std::size_t>(c)].size()) ==
                  table->labels_[r][static_cast<std::size_t>(c)])
            found = true;
      all_rows = all_rows && found;
    }
    for (const auto& page : pages)
      headed = headed || Page_Has(page, "Column " + std::to_string(c)) || Page_Has(page, "C" + std::to_string(c));
    EXPECT_TRUE(headed) << "column " << c;
    EXPECT_TRUE(all_rows) << "column " << c;
  }
  for (std::size_t p = 0; p < pages.size(); ++p)
    EXPECT_TRUE(Page_Has(pages[p], "Column 0") || Page_Has(pages[p], "C0")) << "page " << p;
}

// A text longer than its column on the screen no longer shrinks the whole
// table: the table prints at a readable size, such a text whole where the
// page has room for it and else cut at its column with "..." (the screen
// cuts it too).
TEST_F(PrintGeneric, LongTextsPrintWholeOrCutAtTheirColumnNotShrinkingTheTable) {
  Use_Geometry(A4_150);
  struct Case {
    int rows;
    std::size_t length;
  };
  for (Case k : {Case{40, 120}, Case{120, 2000}}) {
    // Wider on the screen than the paper, so the printed table is shrunk
    // to fit its texts.
    table = std::make_unique<Fake_Table>(k.rows, std::vector<std::int32_t>{400, 150, 150, 150, 150});
    std::string long_text;
    while (long_text.size() < k.length) long_text += "Round the headland keeping two cables off ";
    long_text.resize(k.length);
    for (auto& row : table->labels_) row[0] = long_text;
    ASSERT_TRUE(Run_Job("Planets", [&](cPrint_Gateway&, cPrint_Generic*) {}));
    ASSERT_FALSE(pages.empty());
    Expect_Readable_And_Whole(pages, 150);
    int cut_shown = 0;
    for (int r = 0; r < k.rows; ++r) {
      bool found = false;
      for (const auto& page : pages) found = found || Page_Has(page, "r" + std::to_string(r) + "c1");
      EXPECT_TRUE(found) << "row " << r << " of " << k.rows;
    }
    int whole = 0;
    const std::string printed = "  " + long_text, mark = "\xE2\x80\xA6";
    for (const auto& page : pages)
      for (const Drawn_Text& t : page) {
        if (t.Text.rfind("  Round the headland", 0) != 0) continue;
        if (t.Text == printed) {
          ++whole;
        } else {
          ASSERT_GT(t.Text.size(), 3U);
          EXPECT_EQ(t.Text.substr(t.Text.size() - 3), mark) << t.Text;
          EXPECT_EQ(printed.rfind(t.Text.substr(0, t.Text.size() - 3), 0), 0U) << t.Text;
          ++cut_shown;
        }
      }
    EXPECT_EQ(whole + cut_shown, k.rows);
    // 120 characters have room on the page; 2,000 have not.
    EXPECT_EQ(whole, k.length == 120 ? k.rows : 0);
  }
}

// Whether a text is whole UTF-8: no character cut in two.
bool Whole_Utf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST_F(PrintGeneric, LongTextsWrapAtBlanksAndTheirRestIsCutWithAnEllipsis) {
  Print_Document doc(Printers::Defaults_Of(Pdf_Printer_Name), A4_150);
  Dc& dc = doc.DC();
  LOGFONT lf{};
  lf.lfHeight = -40;
  Font f = Font::Create(lf);
  dc.Select(f);
  cPrint_Generic g;
  g.pDC = &dc;
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::int32_t w = dc.Get_Text_Extent("Round the headland").cx;
  auto wide = [&](const std::string& t) { return dc.Get_Text_Extent(t).cx; };

  EXPECT_EQ(g.Fit_Lines("Round the headland", w, 2), (std::vector<std::string>{"Round the headland"}));
  EXPECT_EQ(g.Fit_Lines("Round the headland keeping off", w, 2),
            (std::vector<std::string>{"Round the headland", "keeping off"}));
  // More than two lines' worth: the second line ends cut.
  auto lines = g.Fit_Lines("Round the headland keeping two cables off the rocks", w, 2);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], "Round the headland");
  EXPECT_EQ(lines[1].rfind("keeping two", 0), 0U) << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].size() - 3), ellipsis);
  EXPECT_LE(wide(lines[1]), w);
  // One line only: cut there.
  lines = g.Fit_Lines("Round the headland keeping off", w, 1);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].rfind("Round the", 0), 0U);
  EXPECT_LE(wide(lines[0]), w);
  // A word longer than the line breaks between characters, never inside
  // one (the degree sign is two bytes).
  const std::string word = "50\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0";
  const std::int32_t narrow = wide(word) * 2 / 3;
  lines = g.Fit_Lines(word, narrow, 3);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0] + lines[1], word);
  for (const std::string& l : lines) {
    EXPECT_TRUE(Whole_Utf8(l)) << l;
    EXPECT_LE(wide(l), narrow) << l;
  }
  // No room even for the mark: nothing.
  EXPECT_TRUE(g.Fit_Lines("Round the headland", wide(ellipsis) - 1, 1).empty());
}

TEST_F(PrintGeneric, APageTooSmallForOneRowEndsWithAMessage) {
  // A page only a little higher than its title and heading row.
  Use_Geometry(Geometry(150, 1190, 90, 1240, 20, 25));
  table = std::make_unique<Fake_Table>(30, std::vector<std::int32_t>{150, 120});
  EXPECT_FALSE(Print_Table_Screen("AltAz"));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].Text.find("too small"), std::string::npos);
  EXPECT_EQ(Last_Print().Pages, 0);
}

// --------------------------------------------------------------- voyage plan
class PrintVoyage : public Print_Fixture {
 protected:
  void Plan(int rows, int initialised) {
    Way_Points.assign(static_cast<std::size_t>(rows), Way_Point{});
    for (int r = 0; r < initialised; ++r) {
      Way_Points[static_cast<std::size_t>(r)].Initialised = VB_TRUE;
      Way_Points[static_cast<std::size_t>(r)].Remarks = "Remark " + std::to_string(r);
    }
    // Voyage-plan columns: 0 No., 2 Description, 3 Latitude, 4 Longitude,
    // 5 Speed, 6 Course, 7 Distance.
    table = std::make_unique<Fake_Table>(rows, std::vector<std::int32_t>(20, 10));
    table->ptr_ = {0, 2, 3, 4, 5, 6, 7};
    table->widths_ = {40, 200, 110, 120, 60, 60, 70};
    table->Make_Rects(rows);
    Current_Plan.Name = "Falmouth to Horta";
    Current_Plan.Speed = 6.5F;
  }
  void TearDown() override {
    Way_Points.clear();
    Print_Fixture::TearDown();
  }
};

TEST_F(PrintVoyage, FLenSkipsTrailingEmptyWaypointsAndTitlesTheFirstPage) {
  Use_Geometry(A4_150);
  Plan(6, 4);
  ASSERT_TRUE(Run_Job("NavPlan", [&](cPrint_Gateway& job, cPrint_Generic* g) {
    EXPECT_EQ(job.Pages_Printed(), 1);
    EXPECT_EQ(g->MyTitle, "Falmouth to Horta");
    EXPECT_EQ(g->PlanTitles()[0], "       ETD 08:00  13 December '26 (GMT)");
    EXPECT_EQ(g->PlanTitles()[1], "@ 6.5 Kts");
    EXPECT_EQ(g->PlanTitles()[2], "ETA 18:30  15 December '26 (Z+1)       ");
  }));
  Plan(3, 0);  // nothing initialised: row 0 still prints
  cPrint_Generic g;
  g.sOwner = "NavPlan";
  g.Collect_Data(*table);
  EXPECT_EQ(g.fLen, 0);
  Plan(1, 1);
  ASSERT_TRUE(Run_Job("NavPlan", [&](cPrint_Gateway& job, cPrint_Generic*) { EXPECT_EQ(job.Pages_Printed(), 1); }));
}

TEST_F(PrintVoyage, AFullPageRepeatsItsLastWaypointOnTheNext) {
  Use_Geometry(A4_150);
  Plan(40, 40);
  table->remarks = true;
  std::int32_t rpp = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;
  ASSERT_TRUE(Run_Job("NavPlan", [&](cPrint_Gateway&, cPrint_Generic* g) {
    rpp = g->RowsPerPage();
    rows = g->Page_Rows();
  }));
  ASSERT_GE(rpp, 2);
  ASSERT_GE(rows.size(), 2U);
  for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
    EXPECT_EQ(rows[p].second - rows[p].first + 1, rpp) << p;
    EXPECT_EQ(rows[p + 1].first, rows[p].second) << p;  // repeated at the top of the next page
  }
  EXPECT_EQ(rows.back().second, 39);
}

TEST_F(PrintVoyage, LaterPagesShowThePageNumberInPlaceOfTheDepartureLines) {
  Use_Geometry(A4_150);
  Plan(30, 30);
  ASSERT_TRUE(Run_Job("NavPlan", [&](cPrint_Gateway& job, cPrint_Generic* g) {
    ASSERT_EQ(job.Pages_Printed(), 2);
    // The page left in the device context is the last one: only the centre
    // of the plan's title band has ink ("Page 2"), not its two ends.
    Bitmap page = job.Document()->DC().Current_Bitmap();
    const RECT& band = g->rPlanTitle();
    const int third = (band.Right - band.Left) / 3;
    auto ink = [&](int x0, int x1) {
      int n = 0;
      for (int y = band.Top; y < band.Bottom; ++y) n += Dark_In_Row(page, y, x0, x1);
      return n;
    };
    EXPECT_EQ(ink(band.Left, band.Left + third), 0);
    EXPECT_GT(ink(band.Left + third, band.Right - third), 20);
    EXPECT_EQ(ink(band.Right - third, band.Right), 0);
  }));
}

TEST_F(PrintVoyage, APageHoldingOneWaypointEndsWithAMessageNotALoop) {
  // Room for one two-line waypoint: every page would start with the last.
  Plan(5, 5);
  Use_Geometry(A4_150);
  std::int32_t rh = 0, top = 0;
  ASSERT_TRUE(Run_Job("NavPlan", [&](cPrint_Gateway&, cPrint_Generic* g) {
    rh = g->RowHeight();
    top = g->rHeading().Top;
  }));
  Page_Geometry g = A4_150;
  g.Vert_Res = 12 + 2 * rh + top + 3 * rh;  // a data area of 3 row heights
  Use_Geometry(g);
  messages.clear();
  EXPECT_FALSE(Print_Table_Screen("NavPlan"));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].Text.find("too small"), std::string::npos);
}

}  // namespace
}  // namespace mv::test
