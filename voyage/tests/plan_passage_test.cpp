// A passage planned, locked, timed, saved, reopened, clocked and printed
// in the program's main window, each step driven as a navigator drives it:
// the File and Screen menus, the row numbers' pop-up menu, clicks on cells,
// typed keys. The plans lie on one meridian (a minute of latitude is a
// nautical mile) or on the equator, so that courses, distances and times
// are known without the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/time_zone.h"
#include "platform/printer.h"
#include "platform/tests/left_out.h"
#include "platform/tests/pdf_dots.h"
#include "screens/general_form.h"
#include "screens/print_generic.h"
#include "screens/print_job.h"
#include "screens/tests/test_printer.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/plan_texts.h"
#include "voyage/tests/voyage_program_fixture.h"
#include "core/tests/fixed_computer_clock.h"

namespace mv {
namespace {

class Plan_Passage : public Voyage_Program {
 protected:
  void TearDown() override {
    Set_Popup_Menu_Hook({});
    Set_File_Dialog_Hook({});
    Set_Print_Dialog_Hook({});
    Printers::Set_Discovery_Hook({});
    Highlight_Band_Rect = RECT{};  // the painter's band outlives the window
    Voyage_Program::TearDown();
  }
  bool Undo_Enabled() {
    Menu_Item* undo = Win().Menu_Bar().Find("    &Undo");
    return undo && undo->Enabled;
  }
  // The row number of a screen row, clicked with the right button.
  void Right_Click_Row(int row) { Click(POINTAPI{10, Main_Headings_Hot_Rect.Bottom + row * 50 + 25}, MK_RIGHT); }
  Menu_Entry& Row_Item(int i) { return *Main_Menu.Item("mnuPopUp", i); }

  test::Test_Printer printer_;  // the platform's printers unless a test says otherwise
};

// ---------------------------------------------------------------- printing

TEST_F(Plan_Passage, FilePrintOnTheVoyageScreenPrintsThePlanInItsLayoutToPdf) {
  // Six waypoints on 5° W at 10 knots from 08:00 UT on 14 December:
  // 60, 60, 30, 60 and 30 miles, north but for one leg south.
  Make_Plan({{50, -5}, {51, -5}, {52, -5}, {51.5, -5}, {52.5, -5}, {53, -5}}, 10.0F);
  Current_Plan.Name = "Six marks on 5 West";
  const std::string pdf = Print_To_Pdf("voyage_plan_printed");
  const std::string dir = fs::path(pdf).parent_path().string();

  EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
  EXPECT_EQ(Last_Print().Document_Name, "Marivane ~ Voyage Plan");
  EXPECT_EQ(Last_Print().Pages, 1);
  ASSERT_TRUE(fs::exists(pdf));

  // The same job again, to read the page's layout: the plan's lines of
  // times above the headings, then two lines a waypoint, the leg below.
  cPrint_Gateway job;
  job.WhoAreYou = [](std::string& w) { w = "NavPlan"; };
  ASSERT_TRUE(job.Start_Printing());
  auto* g = dynamic_cast<cPrint_Generic*>(job.PagePrinter());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->MyTitle, "Six marks on 5 West");
  EXPECT_EQ(g->PlanTitles()[0], "       ETD 08:00  14 December '26 (GMT)");
  EXPECT_EQ(g->PlanTitles()[1], "@ 10.0 Kts");
  EXPECT_EQ(g->Page_Rows().front(), (std::pair<std::int32_t, std::int32_t>{0, 5}));
  if (!testing::Have_Poppler()) return;
  // The page as a picture, kept for a person to look at: at 100 dpi a
  // pixel is 6 of the printer's dots, the printable area 5 mm (20 pixels)
  // in from the top and the left.
  ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + dir + "/voyage_plan_printed'").c_str()), 0);
  Bitmap png = Bitmap::Load(dir + "/voyage_plan_printed.png");
  ASSERT_TRUE(png.Is_Valid());
  const int rh = g->RowHeight() / 6, top = 20 + g->rHeading().Top / 6;
  auto ink = [&](int column, int y0, int y1) {
    const RECT& c = g->ColmRects()[static_cast<std::size_t>(column)];
    int n = 0;
    for (int y = y0 + 2; y < y1 - 2; ++y)
      for (int x = 20 + c.Left / 6 + 2; x < 20 + c.Right / 6 - 2; ++x)
        if (Get_R(png.Colour_At(x, y)) < 128) ++n;
    return n;
  };
  // Display positions: WPt, Description, Latitude, Longitude, Speed,
  // Course, Distance, ETA, Time to go.
  for (int k = 0; k < 6; ++k) {
    const int upper = top + (1 + 2 * k) * rh, leg = upper + rh;
    EXPECT_GT(ink(1, upper, leg), 10) << "waypoint " << k;  // its name
    EXPECT_GT(ink(2, upper, leg), 10) << "latitude " << k;
    if (k > 0) {
      EXPECT_GT(ink(7, upper, leg), 10) << "ETA " << k;
    }
    if (k < 5) {
      EXPECT_GT(ink(5, leg, leg + rh), 10) << "course " << k;
      EXPECT_GT(ink(6, leg, leg + rh), 10) << "distance " << k;
    } else {
      EXPECT_EQ(ink(5, leg, leg + rh), 0) << "the last waypoint has no leg";
    }
  }
}

// Printing to the PDF printer with a record of what each page shows.
class Plan_Printed : public Plan_Passage {
 protected:
  void SetUp() override {
    Plan_Passage::SetUp();
    const char* dir = std::getenv("MARIVANE_ARTEFACTS");
    pdf_ = std::string(dir ? dir : "/tmp") + "/" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
    Set_Print_Dialog_Hook([this](Print_Dialog_Request& r) {
      r.Printer.Device_Name = Pdf_Printer_Name;
      r.Printer.Output_File = pdf_;
      return true;
    });
    printer_.Use([this](const Printer_Settings& p) {
      pages.clear();
      auto doc = std::make_unique<Print_Document>(p);
      doc->Record_Texts(pages);
      dpi_ = doc->Device_Caps(LOGPIXELSY);
      return doc;
    });
    printing_.emplace(Table_Printer, command_);
  }
  void TearDown() override {
    printing_.reset();
    Plan_Passage::TearDown();
  }
  void Print() {
    File_Menu("&Print");
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(Last_Print().Pages, static_cast<int>(pages.size()));
  }
  // Every text printed at 6 points or more, none cut by its box.
  void Expect_Readable_And_Whole() {
    ASSERT_FALSE(pages.empty());
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const Drawn_Text& t : pages[p]) {
        EXPECT_GE(std::abs(t.Font_Height) * 72.0 / dpi_, 6.0) << "page " << p << ": " << t.Text;
        EXPECT_FALSE(t.Cut) << "page " << p << ": \"" << t.Text << "\" " << t.Width << " pixels in "
                            << t.Box.Right - t.Box.Left;
      }
  }
  static const Drawn_Text* Find(const std::vector<Drawn_Text>& page, const std::string& text) {
    for (const Drawn_Text& t : page)
      if (t.Text == text) return &t;
    return nullptr;
  }
  // The heading of a data column, long or short, on a page.
  const Drawn_Text* Heading(const std::vector<Drawn_Text>& page, std::int32_t d) {
    const auto titles = plan_->MyColmTitles();
    const Drawn_Text* t = Find(page, titles[0][static_cast<std::size_t>(d)]);
    return t ? t : Find(page, titles[1][static_cast<std::size_t>(d)]);
  }
  // Every hidden column brought in, as the user does it: the heading's
  // pop-up menu, "Insert Column", the column's title.
  void Show_Every_Column() {
    Set_Popup_Menu_Hook([](const Menu& m) {
      for (int i = 0; i < m.Count(); ++i) {
        const Menu_Item& item = m.Item(i);
        if (item.Caption == "Insert Column" && item.Enabled && item.Sub && item.Sub->Count() > 0)
          item.Sub->Click(0);
      }
      return -1;
    });
    for (int k = 0; k < 30 && plan_->ColmsInUse() < NavPlan_All_Columns; ++k) {
      const RECT h = Main_Heading_Hot_Rects.at(0);
      Click(POINTAPI{(h.Left + h.Right) / 2, Main_Headings_Hot_Rect.Top + 3}, MK_RIGHT);
    }
    Set_Popup_Menu_Hook({});
  }

  std::string pdf_;
  std::vector<std::vector<Drawn_Text>> pages;
  int dpi_ = 600;
  Table_Print_Command command_;
  std::optional<Seam_Binding<Table_Printing>> printing_;
};

TEST_F(Plan_Printed, EveryColumnShownPrintsReadablyWithEveryHeadingOnSomePage) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}, {51.5, -5}, {52.5, -5}, {53, -5}}, 10.0F);
  // The columns the plan starts with: one page, "WPt" whole in its box.
  Print();
  ASSERT_EQ(pages.size(), 1U);
  const Drawn_Text* wpt = Find(pages[0], "WPt");
  ASSERT_NE(wpt, nullptr);
  EXPECT_LE(wpt->Width, wpt->Box.Right - wpt->Box.Left);
  Expect_Readable_And_Whole();

  Show_Every_Column();
  ASSERT_EQ(plan_->ColmsInUse(), NavPlan_All_Columns);
  Grab("plan_every_column");
  Print();
  EXPECT_GE(pages.size(), 2U);
  Expect_Readable_And_Whole();
  for (std::int32_t d = 0; d <= NavPlan_All_Columns; ++d) {
    bool headed = false;
    for (const auto& page : pages) headed = headed || Heading(page, d) != nullptr;
    EXPECT_TRUE(headed) << "column " << plan_->MyColmTitles()[0][static_cast<std::size_t>(d)];
  }
  // Each page carries the waypoint numbers, so its rows can be told.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_NE(Heading(pages[p], 1), nullptr) << "page " << p;
    EXPECT_NE(Find(pages[p], Cell(5, 1)), nullptr) << "page " << p;
  }
}

TEST_F(Plan_Printed, LongDescriptionsWrapAndAreCutAtTheirColumnInAReadableTable) {
  std::vector<std::pair<double, double>> marks;
  for (int i = 0; i < 40; ++i) marks.push_back({50 + i / 10.0, -5});
  Make_Plan(marks, 10.0F);
  std::string text;
  while (text.size() < 120) text += "Pass the fairway buoy close to starboard then ";
  text.resize(120);
  for (auto& w : Way_Points) w.Desc = text;
  Refresh_Plan_Display();
  ASSERT_EQ(Cell(0, 2), text);
  Print();
  Expect_Readable_And_Whole();
  // Every waypoint printed, its description from its start, on two lines,
  // its end cut with "...".
  std::vector<std::string> descriptions;
  int numbers = 0;
  for (const auto& page : pages)
    for (const Drawn_Text& t : page) {
      if (t.Text.rfind("Pass the", 0) == 0) descriptions.push_back(t.Text);
    }
  for (int r = 0; r < 40; ++r) {
    bool found = false;
    for (const auto& page : pages) found = found || Find(page, Cell(r, 1)) != nullptr;
    numbers += found;
  }
  EXPECT_EQ(numbers, 40);
  // (A full page's last waypoint opens the next page again.)
  ASSERT_GE(descriptions.size(), 40U);
  for (const std::string& d : descriptions) EXPECT_EQ(text.rfind(d, 0), 0U) << d;
}

// ---------------------------------------------------------------- ship's time

TEST_F(Plan_Passage, ApplyToVoyagePlanLeavesEverySpeedTheLockedTimeAndTheArrival) {
  // Along the equator from 0° to 30° E: 600 miles at 12, 10 and then 6
  // knots (50, 60 and 100 hours); the plan's own speed is 8.5 knots.
  Make_Plan({{0, 0}, {0, 10}, {0, 20}, {0, 30}}, 10.0F);
  Way_Points[0].Speed = 12.0F;
  Way_Points[2].Speed = 6.0F;
  Current_Plan.Speed = 8.5F;
  plan_->CalcDates();
  plan_->Lock_Row(2);
  const double locked_eta = Way_Points[2].ETA, arrival = Current_Plan.ETA;
  // Ten degrees of the equator are a little over 600 of the plan's miles
  // (minutes of latitude there): about 110.7 and 211.4 hours.
  ASSERT_NEAR(locked_eta, Dec14_0h + (8.0 + 110.7) / 24.0, 0.5 / 24.0);
  ASSERT_NEAR(arrival, Dec14_0h + (8.0 + 211.4) / 24.0, 0.5 / 24.0);

  // The ship's clocks as Calculate Ship Time sets them from the noon
  // longitudes: zone 0 for the first two days, +1 h from the third, +2 h
  // from the sixth (days 14 to 23 December).
  User_Settings.DRMode = 2;
  ASSERT_TRUE(Win().Menu_Bar().Find("    &Screen    ")->Sub->Click(Screen_Clocks));
  ASSERT_EQ(Current_Kind, "Clox");
  Clocks_Ship_Time.Day_Zones = {0, 0, 60, 60, 60, 120, 120, 120, 120, 120};
  Day_Zone_List = Clocks_Ship_Time.Day_Zones;
  File_Menu("&Apply to Voyage Plan");

  // Two notes went in, each on the leg it falls on: 02:00 on the 16th
  // (42 hours out, on the first leg) and 01:00 UT on the 19th (113 hours
  // out, just after the locked waypoint).
  ASSERT_EQ(Way_Points.size(), 6u);
  EXPECT_EQ(Way_Points[1].Desc, "Clocks Advanced");
  EXPECT_EQ(Way_Points[4].Desc, "Clocks Advanced");
  const float speeds[] = {12.0F, 12.0F, 10.0F, 6.0F, 6.0F};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Way_Points[static_cast<std::size_t>(i)].Speed, speeds[i]) << i;
  EXPECT_TRUE(Is_True(Way_Points[3].Locked));
  EXPECT_NEAR(Way_Points[3].ETA, locked_eta, 1.0 / 1440);
  EXPECT_NEAR(Current_Plan.ETA, arrival, 1.0 / 1440);
}

TEST_F(Plan_Passage, F2OnAClocksZoneCellStartsFromThatDaysZone) {
  // The ship's clocks of a planned passage: zone 0 for two days, then +1 h,
  // then +2 h. Editing a day's zone starts from the zone that day shows.
  Make_Plan({{0, 0}, {0, 10}, {0, 20}, {0, 30}}, 10.0F);
  User_Settings.DRMode = 2;
  Show_Clocks();
  Clocks_Ship_Time.Day_Zones = {0, 0, 60, 60, 120, 120, 120, 120, 120, 120};
  Day_Zone_List = Clocks_Ship_Time.Day_Zones;
  struct Case {
    int row;
    const char* initial;
    float hours;
    float sign;
  };
  for (const Case& c : {Case{2, "Z+1.00", 1.0F, 1.0F}, Case{4, "Z+2.00", 2.0F, 1.0F}, Case{0, "Z+0.00", 0.0F, 0.0F}}) {
    Cell_Row = c.row;
    Cell_Data_Colm = Clox_Colm_Zone;
    Cell_Focus_Shown = true;
    Cell_Editable = true;
    Win().Simulate_Key(113);  // F2
    ASSERT_TRUE(Is_True(Edit_Active)) << c.row;
    EXPECT_EQ(Edit_Req.Field, "Clox") << c.row;
    EXPECT_EQ(Edit_Req.Initial, c.initial) << c.row;
    EXPECT_FLOAT_EQ(Edit_Req.Index, c.hours) << c.row;
    EXPECT_FLOAT_EQ(Edit_Req.Value2, c.sign) << c.row;
    Win().Simulate_Key(VK_ESCAPE);
    EXPECT_FALSE(Is_True(Edit_Active)) << c.row;
  }
  EXPECT_EQ(Day_Zone_List, Clocks_Ship_Time.Day_Zones);  // looking changed no zone
}

// A zone typed for a day of the ship's clocks holds from that day until
// the next change of zone; the table is built again with it, and Undo
// brings the old zones back.
TEST_F(Plan_Passage, AZoneTypedForADayOfTheClocksHoldsUntilTheNextChange) {
  Make_Plan({{0, 0}, {0, 10}, {0, 20}, {0, 30}}, 10.0F);
  User_Settings.DRMode = 2;
  Show_Clocks();
  // The ship's time set for the voyage's eight days (some 181 hours from
  // 08:00 on the 14th: the 14th to the 21st).
  const std::vector<std::int32_t> before = {0, 0, 60, 60, 120, 120, 120, 120};
  Clocks_Ship_Time.Day_Zones = before;
  Day_Zone_List = Clocks_Ship_Time.Day_Zones;
  Cell_Row = 2;
  Cell_Data_Colm = Clox_Colm_Zone;
  Cell_Focus_Shown = true;
  Cell_Editable = true;
  Type("-1.5");
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Req.Field, "Clox");
  Enter();
  const std::vector<std::int32_t> typed = {0, 0, -90, -90, 120, 120, 120, 120};
  EXPECT_EQ(Day_Zone_List, typed);
  EXPECT_EQ(Clocks_Ship_Time.Day_Zones, typed);
  const Cell_Sheet shown = Clox_Cells();
  ASSERT_GT(shown.size(), 4u);
  EXPECT_EQ(shown[2][Clox_Colm_Zone], shown[3][Clox_Colm_Zone]);
  EXPECT_NE(shown[3][Clox_Colm_Zone], shown[4][Clox_Colm_Zone]);
  if (Is_True(Edit_Active)) Edit_End();
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Day_Zone_List, before);
}

// ---------------------------------------------------------------- New and Open

TEST_F(Plan_Passage, NewAndOpenStartAFreshUndoHistoryAndDrawTheHeadingsAgain) {
  // The headings of the default columns, as first drawn.
  auto heading_row = [&] {
    std::vector<COLORREF> row;
    const Bitmap& b = Main_Layout.Headings.Bmp;
    const int y = b.Height() / 2;
    for (int x = 0; x < std::min(b.Width(), 1500); ++x) row.push_back(b.Colour_At(x, y));
    return row;
  };
  const auto default_heads = heading_row();

  Make_Plan({{50, -5}, {52, -5}, {51, -5}}, 10.0F);
  Click(Cell_Point(1, 2));
  Type("Lizard");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  w_->Form().mnuPopUp_Click("Reset All Widths");
  ASSERT_NE(heading_row(), default_heads);
  ASSERT_TRUE(Undo_Enabled());
  const std::string path = (root_ / "lizard.Voy").string();
  Set_File_Dialog_Hook([&](const File_Dialog_Request&) { return path; });
  File_Menu("Save &As");
  ASSERT_TRUE(fs::exists(path));

  File_Menu("&New");
  EXPECT_EQ(Way_Points.size(), 11u);
  EXPECT_FALSE(Undo_Enabled());
  EXPECT_EQ(heading_row(), default_heads);
  // And after a visit to another screen.
  w_->Form().mnuWindow_Click(Screen_Clocks);
  w_->Form().mnuWindow_Click(Screen_Voyage);
  EXPECT_EQ(heading_row(), default_heads);

  File_Menu("&Open");
  ASSERT_EQ(Way_Points[2].Desc, "Lizard");
  EXPECT_FALSE(Undo_Enabled());
  const double longitude = Way_Points[2].Longt;
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Way_Points[2].Longt, longitude);
  EXPECT_EQ(Way_Points[2].Desc, "Lizard");
}

// A new plan starts in the program's zone in force: the zone the user set
// by hand in Options, else the computer's offset with summer time.
TEST_F(Plan_Passage, ANewPlanTakesTheProgramsZoneInForce) {
  // New Zealand in summer: standard +12 h, +13 h in force.
  testing_support::Pinned_Computer_Clock computer;
  TIME_ZONE_INFORMATION z;
  z.Bias = -720;
  z.DaylightBias = -60;
  z.DaylightDate.wMonth = 9;
  z.StandardDate.wMonth = 4;
  computer->Set_Zone(TIME_ZONE_ID_DAYLIGHT, z);
  // The program's zone set by hand to Z+2: the plan departs at noon Z+2,
  // 10:00 UT as the plan's times are shown in GMT.
  User_Settings.AutoTZ = VB_FALSE;
  TZ_Bias = 120;
  File_Menu("&New");
  EXPECT_EQ(Current_Plan.ETDZone, 120);
  EXPECT_EQ(Current_Plan.ETAZone, 120);
  EXPECT_EQ(plan_->EtdDates.MySystemTime().wHour, 10);

  // The zone following the computer, last read before summer time began
  // (+12 h): the plan takes the offset in force now, +13 h, and departs at
  // noon on the computer's clock, 23:00 UT.
  User_Settings.AutoTZ = VB_TRUE;
  TZ_Bias = 720;
  File_Menu("&New");
  EXPECT_EQ(Current_Plan.ETDZone, 780);
  EXPECT_EQ(Current_Plan.ETAZone, 780);
  EXPECT_EQ(plan_->EtdDates.MySystemTime().wHour, 23);
  EXPECT_EQ(TZ_Bias, 720);  // the screens' zone is left as it was
}

// ---------------------------------------------------------------- rows

TEST_F(Plan_Passage, TheRowMenuIsForTheRowClickedAfterAMenuClosedWithEscape) {
  Make_Plan({{50, -5}, {50.5, -5}, {51, -5}, {51.5, -5}, {52, -5}, {52.5, -5}}, 10.0F);
  plan_->Lock_Row(4);
  Set_Popup_Menu_Hook([](const Menu&) { return -1; });  // Escape
  Right_Click_Row(2);
  EXPECT_EQ(Row_Item(4).Caption, "Lock");
  EXPECT_FALSE(Row_Item(0).Enabled);
  Right_Click_Row(4);
  EXPECT_EQ(Row_Item(4).Caption, "UnLock");
  Right_Click_Row(5);
  EXPECT_EQ(Row_Item(4).Caption, "Lock");
  EXPECT_TRUE(Row_Item(0).Enabled && Row_Item(1).Enabled && Row_Item(2).Enabled);
  // A band of rows marked keeps its menu when clicked inside.
  plan_->Engine().Highlight_Row_Start(1, 3);
  Right_Click_Row(2);
  EXPECT_EQ(plan_->Engine().StartRow, 1);
  EXPECT_EQ(plan_->Engine().EndRow, 3);
  EXPECT_FALSE(Row_Item(4).Enabled);  // three rows: nothing to lock
}

TEST_F(Plan_Passage, ALegToOrFromABlankPositionHasNoCourseDistanceOrTime) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}, {53, -5}}, 10.0F);
  // Waypoint 2's latitude cleared with the Delete key.
  Click(Cell_Point(2, 2));
  ASSERT_EQ(Cell_Data_Colm, 3);
  Win().Simulate_Key(VK_DELETE);
  ASSERT_TRUE(Cell(2, 3).empty());
  for (int r : {1, 2}) {
    EXPECT_EQ(Cell(r, 6), "-") << r;
    EXPECT_EQ(Cell(r, 7), "-") << r;
    EXPECT_EQ(Cell(r, 5), "-") << r;
    EXPECT_EQ(Way_Points[static_cast<std::size_t>(r)].Dist, 0.0F) << r;
  }
  // The legs on either side keep their own: 60 miles due north.
  EXPECT_EQ(Cell(0, 6), "000°.0 T");
  EXPECT_EQ(Cell(0, 7), "60'.0");
  EXPECT_EQ(Cell(3, 3), "53° 00'.0 N");
  EXPECT_NEAR(Way_Points[3].TotalDist, 60.0F, 0.05F);
  // Undone, the legs come back.
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Cell(2, 3), "52° 00'.0 N");
  EXPECT_EQ(Cell(1, 7), "60'.0");
  EXPECT_EQ(Cell(2, 6), "000°.0 T");
  EXPECT_NEAR(Way_Points[3].TotalDist, 180.0F, 0.05F);
}

// ---------------------------------------------------------------- times

TEST_F(Plan_Passage, TimeToGoIsElapsedTimeWhateverZonesTheShipsTimeCrosses) {
  // 120 miles then 60 at 10 knots: 12 h and 6 h. Ship's time in zones
  // +13, +12 and +13 h (Auckland, Suva, Apia).
  Make_Plan({{50, -5}, {52, -5}, {53, -5}}, 10.0F);
  Way_Points[0].Zone = 780;
  Way_Points[1].Zone = 720;
  Way_Points[2].Zone = 780;
  Current_Plan.TimeBasis = 1;
  plan_->CalcDates();
  EXPECT_EQ(Cell(0, 11), "18h   0m");
  EXPECT_EQ(Cell(1, 11), "  6h   0m");
  // Clock times in ship's time: 20:00 UT + 12 h and 02:00 UT + 13 h.
  EXPECT_EQ(Cell(1, 10), "15/ 08:00");
  EXPECT_EQ(Cell(2, 10), "15:00");
}

TEST_F(Plan_Passage, AZoneTypedIntoAShipTimeCellShowsAtOnce) {
  Make_Plan({{50, -5}, {52, -5}, {53, -5}}, 10.0F);
  Way_Points[0].Zone = Way_Points[1].Zone = Way_Points[2].Zone = 720;
  Current_Plan.TimeBasis = 1;
  Show_Ship_Time_Column();
  Click(Cell_Point(Ship_Time_Shown_At, 2));
  ASSERT_EQ(Cell_Data_Colm, 20);
  Type("13");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_EQ(Way_Points[2].Zone, 780);
  EXPECT_EQ(Cell(2, 20), "Z+13");
  EXPECT_EQ(Cell(1, 20), "Z+12");
  // The cell's pixels as shown, and as the screen draws them afresh.
  const RECT cell = plan_->MyLabelsRect()[2][Ship_Time_Shown_At];
  auto pixels = [&] {
    std::vector<COLORREF> v;
    const Bitmap& b = plan_->Engine().Data_Bitmap();
    for (int y = cell.Top + 4; y < cell.Bottom - 4; ++y)
      for (int x = cell.Left + 4; x < cell.Right - 4; ++x) v.push_back(b.Colour_At(x, y));
    return v;
  };
  const auto shown = pixels();
  Grab("voyage_plan_zone_typed");
  plan_->CalcDates();
  EXPECT_EQ(shown, pixels());
}

// ---------------------------------------------------------------- screen state

TEST_F(Plan_Passage, TheDeadReckoningStateShowsAtOnceWhenChangedFromTheFileMenu) {
  Make_Plan({{50, -5}, {52, -5}}, 10.0F);
  const std::string path = (root_ / "default.Voy").string();
  Set_File_Dialog_Hook([&](const File_Dialog_Request&) { return path; });
  File_Menu("Set as &Default Plan");
  ASSERT_EQ(User_Settings.PlanFile, path);
  ASSERT_GT(Main_HotSpot_Rects.size(), 15u);
  const RECT spot = Main_HotSpot_Rects[15];
  // Pixels of the spot as painted now, red or blue.
  auto ink = [&](bool red) {
    Win().Paint_Now();
    const Bitmap s = Win().Surface();
    int n = 0;
    for (int yy = spot.Top; yy < spot.Bottom; ++yy)
      for (int x = spot.Left; x < spot.Right; ++x) {
        const COLORREF c = s.Colour_At(x, yy);
        const int r = Get_R(c), g = Get_G(c), b = Get_B(c);
        if (red ? (r > 180 && g < 90 && b < 90) : (b > 180 && r < 90 && g < 90)) ++n;
      }
    return n;
  };
  Win().Invalidate();
  EXPECT_GT(ink(true), 0);  // "Not In Use" in red
  File_Menu("D.R. by Plan");
  ASSERT_EQ(User_Settings.DRMode, 2);
  EXPECT_GT(ink(false), 0);  // "In Use" in blue, without leaving the screen
  EXPECT_EQ(ink(true), 0);
  File_Menu("Do not D.R.");
  EXPECT_GT(ink(true), 0);
}

TEST_F(Plan_Passage, APlanShownFromAnotherWindowComesInFrontOfIt) {
  // The Clocks screen shown, and another of the program's windows (the
  // Sights window) in front.
  w_->Form().mnuWindow_Click(Screen_Clocks);
  ASSERT_EQ(Current_Kind, "Clox");
  Window other;
  other.Set_Client_Size(400, 300);
  other.Show();
  other.Activate();
  App::Do_Events();
  MV_NEEDS(other.Is_Active(), "a display that activates a window shown in front (the off-screen one does)");
  ASSERT_FALSE(Win().Is_Active());
  // What Insert Position in Plan asks of the main window.
  Bring_Plan_To_Front();
  App::Do_Events();
  EXPECT_EQ(Current_Kind, "NavPlan");
  EXPECT_TRUE(Win().Is_Active());
}

}  // namespace
}  // namespace mv
