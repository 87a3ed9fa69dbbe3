// The Clocks screen in the program as main() puts it together, driven as a
// user drives it: columns hidden from the heading's pop-up menu, the Undo
// and Redo items of the menu bar, the File menu's ship's-time commands and
// the Screen menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/shell/first_use.h"
#include "app/shell/main_window.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/cell_state.h"
#include "app/tables/column_helpers.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "core/calendar.h"
#include "core/day_sources.h"
#include "core/dead_reckoning.h"
#include "core/navplan.h"
#include "app/shell/tests/zone_database_clock.h"
#include "app/shell/menu_commands.h"
#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "platform/timezone.h"
#include "platform/application.h"
#include "platform/text_fit.h"
#include "program/program_parts.h"
#include "program/tests/options_driving.h"
#include "program/tests/started_program.h"
#include "screens/control_date_field.h"
#include "screens/general_form.h"
#include "voyage/clocks.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;
constexpr std::int32_t Noon = 6;  // the Clocks table's data column "Noon"

class Clocks_Screen_Program : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_clocks_program");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    Set_Popup_Menu_Hook({});
    End_The_Program();
    Program_Fixture::TearDown();
  }

  cGeneralForm& Clocks() {
    auto* clocks = dynamic_cast<cGeneralForm*>(Clox_Window.get());
    EXPECT_NE(clocks, nullptr);
    return *clocks;
  }
  // An item of the menu bar itself ("    &Undo", "    &Redo").
  const Menu_Item* Bar_Item(const std::string& caption) { return Win().Menu_Bar().Find(caption); }
  bool Bar_Click(const std::string& caption) {
    Menu& bar = Win().Menu_Bar();
    for (int i = 0; i < bar.Count(); ++i)
      if (bar.Item(i).Caption == caption) return bar.Click(i);
    return false;
  }
  void File_Menu(const std::string& caption) {
    Menu_Item* file = Win().Menu_Bar().Find("    &File    ");
    ASSERT_TRUE(file && file->Sub);
    for (int i = 0; i < file->Sub->Count(); ++i)
      if (file->Sub->Item(i).Caption == caption) {
        ASSERT_TRUE(file->Sub->Click(i)) << caption;
        return;
      }
    FAIL() << caption << " is not in the File menu";
  }
  // A right click on the heading of a data column, answered with the
  // pop-up menu's item of that caption.
  void Heading_Menu(std::int32_t data_column, const std::string& caption) {
    const std::vector<std::int32_t> ptr = Clocks().MyColmPtr();
    const auto at = std::find(ptr.begin(), ptr.begin() + Clocks().ColmsInUse() + 1, data_column);
    ASSERT_NE(at, ptr.begin() + Clocks().ColmsInUse() + 1) << "column " << data_column << " is not shown";
    const RECT h = Main_Heading_Hot_Rects.at(static_cast<std::size_t>(at - ptr.begin()));
    bool chosen = false;
    Set_Popup_Menu_Hook([&](const Menu& m) {
      for (int i = 0; i < m.Count(); ++i)
        if (m.Item(i).Caption == caption) {
          chosen = true;
          return i;
        }
      return -1;
    });
    const int x = (h.Left + h.Right) / 2, y = Main_Headings_Hot_Rect.Top + 3;
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_RIGHT);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_RIGHT);
    Set_Popup_Menu_Hook({});
    ASSERT_TRUE(chosen) << caption;
  }
  // The headings as the window paints them: one row of pixels across.
  std::vector<COLORREF> Heading_Row() {
    std::vector<COLORREF> row;
    const Bitmap& b = Main_Layout.Headings.Bmp;
    const int y = b.Height() / 2;
    for (int x = 0; x < std::min(b.Width(), 1500); ++x) row.push_back(b.Colour_At(x, y));
    return row;
  }
  std::vector<std::string> Zone_Column() {
    std::vector<std::string> zones;
    for (const auto& row : Clocks().MyDataLabels()) zones.push_back(row.at(Clox_Colm_Zone));
    return zones;
  }

  // A passage east along the equator from 0° to 30° E (or on, 10° a mark)
  // at 10 knots, from the program's time.
  void Plan_Along_The_Line(std::size_t marks = 4) {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t i = 0; i < marks; ++i) rows.push_back({0.0, 10.0 * static_cast<double>(i)});
    Plan_Through(rows, 10.0F, Now_JD);
    Current_Plan.Name = "Along the line";
  }
  // A plan through (latitude, longitude) marks in degrees at `knots`,
  // departing at `etd` (UT), its times in GMT and no ship's zones built.
  void Plan_Through(const std::vector<std::pair<double, double>>& marks, float knots, double etd) {
    Way_Points.assign(marks.size(), Way_Point{});
    Way_Point_Texts.assign(marks.size(), Way_Point_Text{});
    for (std::size_t i = 0; i < Way_Points.size(); ++i) {
      Way_Points[i].Lat = marks[i].first * Rad;
      Way_Points[i].Longt = marks[i].second * Rad;
      Way_Points[i].Speed = knots;
      Way_Points[i].WptNo = static_cast<std::int16_t>(i + 1);
      Way_Points[i].Desc = "Mark " + std::to_string(i + 1);
      Way_Points[i].Initialised = VB_TRUE;
    }
    Current_Plan.Name = "Passage";
    Current_Plan.Speed = knots;
    Current_Plan.ETD = etd;
    Current_Plan.ETDZone = Current_Plan.ETAZone = 0;
    Refresh_Plan_Display();
    Reset_Day_Zones();
  }
  // Napier (39° 28'.5 S, 176° 55'.0 E) to the Chatham Islands (43° 57'.0 S,
  // 176° 34'.0 W) at 8.5 knots, departing 04:00 GMT on Friday 26 September
  // 2031, across the date line; the plan's times in GMT.
  void Napier_To_Chatham() {
    constexpr double Sep26_4h = 11590.5 + 4.0 / 24.0;  // 2031 September 26, 04:00 UT
    Plan_Through({{-(39.0 + 28.5 / 60.0), 176.0 + 55.0 / 60.0}, {-(43.0 + 57.0 / 60.0), -(176.0 + 34.0 / 60.0)}},
                 8.5F, Sep26_4h);
    Current_Plan.Name = "Napier to Chatham";
  }
  // The same, reckoned by, on the Clocks.
  void Napier_To_Chatham_On_The_Clocks() {
    Napier_To_Chatham();
    User_Settings.DRMode = DR_Mode_Plan;
    Screen(Screen_Clocks);
  }
  // A plan through (latitude, longitude, description) marks in degrees at
  // `knots`, every row, the departure and the arrival in `zone` (minutes),
  // departing at `etd` (UT), reckoned by, on the Clocks.
  struct Mark {
    double lat, lon;
    const char* name;
  };
  void Passage_On_The_Clocks(const std::vector<Mark>& marks, float knots, double etd, std::int16_t zone) {
    std::vector<std::pair<double, double>> at;
    for (const Mark& m : marks) at.push_back({m.lat, m.lon});
    Plan_Through(at, knots, etd);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      Way_Points[i].Desc = marks[i].name;
      Way_Points[i].Zone = zone;
    }
    Current_Plan.ETDZone = Current_Plan.ETAZone = zone;
    Refresh_Plan_Display();
    User_Settings.DRMode = DR_Mode_Plan;
    if (Current_Kind != "Clox") Screen(Screen_Clocks);
    Clocks().CalcDates();
  }
  // The clock notes the plan holds, in its order: each row's description,
  // zone and time (UT).
  struct Plan_Note {
    std::string desc;
    std::int32_t zone;
    double eta;
  };
  static std::vector<Plan_Note> Plan_Notes() {
    std::vector<Plan_Note> notes;
    for (const Way_Point& w : Way_Points)
      if (w.Desc.find("Clocks") != std::string::npos || w.Desc.find("Date Change") != std::string::npos)
        notes.push_back({w.Desc, w.Zone, w.ETA});
    return notes;
  }
  // A click in the middle of a Clocks cell (data column, row).
  void Click_Clocks_Cell(std::int32_t data_column, int row) {
    const std::vector<std::int32_t> ptr = Clocks().MyColmPtr();
    const auto p = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), data_column) - ptr.begin());
    const RECT c = Clocks().MyLabelsRect().at(static_cast<std::size_t>(row)).at(p);
    const int x = 25 + (c.Left + c.Right) / 2 - Main_First_Colm, y = Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2;
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }
  // A zone typed into a day's Ship Time cell and entered with Return.
  void Type_Zone(int row, const std::string& keys) {
    Click_Clocks_Cell(Clox_Colm_Zone, row);
    for (char c : keys) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
    Win().Simulate_Key(VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
  }
  // A Clocks column as shown, a text a row.
  std::vector<std::string> Column(std::int32_t data_column) {
    std::vector<std::string> texts;
    for (const auto& row : Clocks().MyDataLabels()) texts.push_back(row.at(static_cast<std::size_t>(data_column)));
    return texts;
  }
  // The Options dialog over the screen shown, opened from the menu bar on
  // its page `page`, driven by `use` and closed with OK.
  void Options(const std::string& page, const std::function<void(Options_Dialog&)>& use) {
    testing::Drive_Options(Win(), page, use);
  }
  // Whether the File menu offers an item: shown, and lit.
  bool File_Offers(const std::string& caption) {
    Menu_Item* file = Win().Menu_Bar().Find("    &File    ");
    if (!file || !file->Sub) return false;
    const Menu_Item* item = file->Sub->Find(caption);
    return item && item->Visible && item->Enabled;
  }
  // The plan's Ship Time column (data column 20) shown after its ETA, as
  // the heading's menu inserts it.
  void Show_Plan_Ship_Time() {
    cNavPlan* plan = NavPlan_Screen();
    ASSERT_NE(plan, nullptr);
    std::vector<bool> visible = plan->MyColmVisible();
    visible[20] = true;
    const std::vector<std::int32_t> order = {1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 0, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<std::int32_t> widths = plan->MyColmWidths();
    widths[9] = plan->MyMinWidth()[1][20] + 20;
    plan->Take_Layout(widths, visible, order);
    plan->Engine().Draw_Headings();
    plan->CalcDates();
    plan->Engine().Set_HotSpots();
  }
  // A click in the middle of a voyage-plan cell (data column, row).
  void Click_Plan_Cell(std::int32_t data_column, int row) {
    cNavPlan* plan = NavPlan_Screen();
    ASSERT_NE(plan, nullptr);
    const std::vector<std::int32_t> ptr = plan->MyColmPtr();
    const auto p = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), data_column) - ptr.begin());
    const RECT c = plan->MyLabelsRect().at(static_cast<std::size_t>(row)).at(p);
    const int x = 25 + (c.Left + c.Right) / 2 - Main_First_Colm, y = Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2;
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }

  // The cell texts of the screen shown.
  Cell_Sheet Shown_Cells() {
    auto* t = dynamic_cast<cGeneralForm*>(Current_Window);
    EXPECT_NE(t, nullptr);
    return t ? t->MyDataLabels() : Cell_Sheet{};
  }
  // The day of the shown screen's date field, typed as the user types it.
  void Type_Day(int day) { Type_Date_Part(0, day); }
  // The date field of the shown general screen.
  cDates& Shown_Dates() {
    auto* g = dynamic_cast<cGeneralForm*>(Current_Window);
    EXPECT_NE(g, nullptr);
    auto* field = dynamic_cast<Control_Date_Field*>(&g->MyDates());
    EXPECT_NE(field, nullptr);
    return field->Control();
  }
  // The computer kept on New Zealand time, read as start-up reads it with
  // the zone followed: on 13 December 2026 (the program's clock) that is
  // summer time, 13 hours east. Other years by the present rules, or, as
  // the system's zone database gives them, by the rules of each year.
  void Computer_In_New_Zealand(bool every_year_from_the_database = false) {
    const std::int64_t dec13_noon_utc = 1797163200000;  // 2026-12-13 12:00 UTC, ms since 1970
    testing_support::Follow_Zone_Database(new_zealand_, "Pacific/Auckland", dec13_noon_utc);
    if (!every_year_from_the_database) new_zealand_.Zone_At = nullptr;
    computer_.emplace(The_Computer, new_zealand_);
    User_Settings.AutoTZ = VB_TRUE;
    Get_Windows_Time_Zone();
    ASSERT_EQ(TZ_Bias, 13 * 60);
    Update_Other_Windows("");
  }
  // The Clocks table from a date typed into the Clocks screen (day, month,
  // year): its first `first_row` days in the zone `before`, the next five
  // in `after`.
  struct Date { int day, month, year; };
  void Expect_Zone_Change(Date from, std::size_t first_row, const std::string& before, const std::string& after) {
    Type_Date(from.day, from.month, from.year);
    const std::vector<std::string> zones = Zone_Column();
    std::vector<std::string> want(first_row, before);
    want.resize(first_row + 5, after);
    ASSERT_GE(zones.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(zones.begin(), zones.begin() + static_cast<long>(want.size())), want)
        << "the Clocks table from " << from.day << "/" << from.month << "/" << from.year;
  }
  testing_support::Fixed_Computer_Clock new_zealand_;
  std::optional<Seam_Binding<Computer_Clock>> computer_;

};

// With the position fixed the table is the month ahead of the date shown:
// Sunday 13 December 2026 (the program's clock) to 12 January.
TEST_F(Clocks_Screen_Program, TheTableIsTheMonthAheadOfTheDateShown) {
  Screen(Screen_Clocks);
  EXPECT_EQ(Clocks().MyDates().DateGet("Day"), 13);
  const auto cells = Clocks().MyDataLabels();
  ASSERT_EQ(cells.size(), 31u);
  EXPECT_EQ(cells[0][0], "13 Dec '26 *");
  EXPECT_EQ(cells[19][0], "  1 Jan '27");
  EXPECT_EQ(cells[30][0], "12 Jan");
}

// A click below the table leaves no current cell. Nothing the navigator
// does afterwards that only shows the screen again (the Screen menu away
// and back, Home) opens an edit of the date field above it: no highlighted
// part waits there for keys nobody meant for it.
TEST_F(Clocks_Screen_Program, NoDateEditOpensAfterAClickBelowTheTable) {
  Win().Set_Client_Size(1200, 1200);  // room below the table
  Screen(Screen_Clocks);
  // Pixels of the date strip in the editor's highlight, as the window
  // shows it after a paint.
  auto highlighted_in_the_date_strip = [&] {
    Win().Invalidate();
    Win().Paint_Now();
    const Bitmap shown = Win().Surface();
    int n = 0;
    for (int y = 0; y < Main_Headings_Hot_Rect.Top; ++y)
      for (int x = 0; x < Win().Client_Width(); ++x) n += shown.Colour_At(x, y) == RGB(0, 0, 255);
    return n;
  };
  const struct {
    const char* way;
    std::function<void()> shown_again;
  } ways[] = {{"the Screen menu away and back",
               [&] {
                 Screen(Screen_Main);
                 Screen(Screen_Clocks);
               }},
              {"Home", [&] { Win().Simulate_Key(VK_HOME); }}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    Type_Day(15);
    // Below the last day of the table, in its first column.
    const RECT last = Clocks().MyLabelsRect().back().at(0);
    const int x = 25 + (last.Left + last.Right) / 2, y = Main_Data_Hot_Rect.Top + last.Bottom + 10;
    ASSERT_LT(y, Win().Client_Height());
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    ASSERT_FALSE(Is_True(Edit_Active));
    ASSERT_EQ(highlighted_in_the_date_strip(), 0);

    w.shown_again();
    EXPECT_EQ(Current_Kind, "Clox");
    EXPECT_FALSE(Is_True(Edit_Active)) << "an edit of the date's " << Edit_Field << " opened";
    EXPECT_EQ(highlighted_in_the_date_strip(), 0);
    EXPECT_EQ(Clocks().MyDates().DateGet("Day"), 15);
    if (Is_True(Edit_Active)) Edit_End();
  }
}

// Dead reckoning from a fix more than a year old gives no position: the
// Clocks table raises its warning, and the window shows the warning sign
// left of the day name.
TEST_F(Clocks_Screen_Program, AnExpiredTrackShowsTheWarningSign) {
  auto yellow_in_the_square = [&] {
    Win().Invalidate();
    Win().Paint_Now();
    const Bitmap shown = Win().Surface();
    const RECT s = Main_HotSpot_Rects.at(15);
    int n = 0;
    for (int y = s.Top; y < s.Bottom; ++y)
      for (int x = s.Left; x < s.Right; ++x) n += shown.Colour_At(x, y) == RGB(255, 255, 0);
    return n;
  };
  Screen(Screen_Clocks);
  ASSERT_FALSE(Is_True(Clocks().MyDRwarning()));
  EXPECT_EQ(yellow_in_the_square(), 0);

  User_Settings.DRMode = 1;
  User_Settings.FixJD = Now_JD - 400;
  Clocks().CalcDates();
  ASSERT_TRUE(Is_True(Clocks().MyDRwarning()));
  EXPECT_GT(yellow_in_the_square(), 20) << "no warning sign left of the day name";
  Grab("clocks_track_expired");
  User_Settings.DRMode = 0;
}

TEST_F(Clocks_Screen_Program, HidingAColumnIsUndoneAndRedone) {
  Screen(Screen_Clocks);
  ASSERT_EQ(Current_Kind, "Clox");
  ASSERT_TRUE(Clocks().MyColmVisible().at(Noon));
  const std::int32_t shown = Clocks().ColmsInUse();
  const std::vector<COLORREF> with_noon = Heading_Row();
  EXPECT_FALSE(Bar_Item("    &Undo")->Enabled);

  Heading_Menu(Noon, "Hide");
  ASSERT_FALSE(Clocks().MyColmVisible().at(Noon));
  ASSERT_EQ(Clocks().ColmsInUse(), shown - 1);
  const std::vector<COLORREF> without_noon = Heading_Row();
  ASSERT_NE(without_noon, with_noon);
  EXPECT_TRUE(Bar_Item("    &Undo")->Enabled);

  ASSERT_TRUE(Bar_Click("    &Undo"));
  EXPECT_TRUE(Clocks().MyColmVisible().at(Noon));
  EXPECT_EQ(Clocks().ColmsInUse(), shown);
  EXPECT_EQ(Heading_Row(), with_noon) << "the headings are not drawn with Noon again";
  EXPECT_FALSE(Bar_Item("    &Undo")->Enabled);
  EXPECT_TRUE(Bar_Item("    &Redo")->Enabled);
  Grab("clocks_hidden_noon_undone");

  ASSERT_TRUE(Bar_Click("    &Redo"));
  EXPECT_FALSE(Clocks().MyColmVisible().at(Noon));
  EXPECT_EQ(Clocks().ColmsInUse(), shown - 1);
  EXPECT_EQ(Heading_Row(), without_noon);
  EXPECT_TRUE(Bar_Item("    &Undo")->Enabled);
  EXPECT_FALSE(Bar_Item("    &Redo")->Enabled);
}

TEST_F(Clocks_Screen_Program, UndoOnAnotherScreenBringsTheClocksBackWithTheirColumns) {
  Screen(Screen_Clocks);
  const std::vector<COLORREF> with_noon = Heading_Row();
  Heading_Menu(Noon, "Hide");
  ASSERT_FALSE(Clocks().MyColmVisible().at(Noon));

  Screen(Screen_Voyage);
  ASSERT_EQ(Current_Kind, "NavPlan");
  ASSERT_TRUE(Bar_Click("    &Undo"));
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_TRUE(Clocks().MyColmVisible().at(Noon));
  EXPECT_EQ(Heading_Row(), with_noon) << "the headings are not drawn with Noon again";
}

// Calculate Ship Time on a passage east along the equator, undone from the
// Voyage screen: the Clocks screen comes back recomputed with the plan's
// own zones, not showing the calculated ones it showed before.
TEST_F(Clocks_Screen_Program, ShipTimeUndoneOnAnotherScreenIsRecomputedOnTheClocks) {
  Plan_Along_The_Line();
  User_Settings.DRMode = 2;

  Screen(Screen_Clocks);
  // The date strip names the plan in place of a date field.
  Win().Invalidate();
  Win().Paint_Now();
  const Bitmap shown = Win().Surface();
  int ink = 0;
  for (int y = Main_Layout.Dates.Area.Top; y < Main_Layout.Dates.Area.Bottom; ++y)
    for (int x = 40; x < 300; ++x) ink += Get_R(shown.Colour_At(x, y)) < 128;
  EXPECT_GT(ink, 30) << "the plan's name is not in the date strip";
  const std::vector<std::string> plan_zones = Zone_Column();
  ASSERT_GT(plan_zones.size(), 5u);
  for (const std::string& z : plan_zones) ASSERT_EQ(z, "GMT");
  File_Menu("&Calculate Ship Time");
  const std::vector<std::string> ship_zones = Zone_Column();
  ASSERT_EQ(ship_zones.back(), "Z+2");  // 30° E

  Screen(Screen_Voyage);
  ASSERT_TRUE(Bar_Click("    &Undo"));
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_FALSE(Day_Zones_Built());  // none set: the plan's own
  EXPECT_EQ(Zone_Column(), plan_zones) << "the Clocks screen still shows the ship's time undone";
  Grab("clocks_ship_time_undone");

  ASSERT_TRUE(Bar_Click("    &Redo"));
  EXPECT_EQ(Zone_Column(), ship_zones);

  // Taking the ship's time from the plan again drops the calculated zones;
  // Undo gives them back.
  File_Menu("&Take Ship Time from Plan");
  EXPECT_EQ(Zone_Column(), plan_zones);
  ASSERT_TRUE(Bar_Click("    &Undo"));
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_EQ(Zone_Column(), ship_zones);
  User_Settings.DRMode = 0;
}

// Ctrl+Z on the Clocks screen undoes a change of the plan and shows the
// plan. The key's control character arrives after the chord, perhaps once
// Ctrl is up: it types nothing into the plan's current cell, so the next
// click does not write an empty longitude into it.
TEST_F(Clocks_Screen_Program, CtrlZOnTheClocksTypesNothingIntoThePlan) {
  constexpr std::int32_t Longitude = 4;  // the plan's data column
  Plan_Along_The_Line();
  Screen(Screen_Voyage);
  Click_Plan_Cell(Longitude, 1);
  ASSERT_EQ(Cell_Data_Colm, Longitude);
  for (char c : std::string("15")) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
  Win().Simulate_Key(VK_RETURN);
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_NEAR(Way_Points[1].Longt / Rad, 15.0, 1e-6);

  Screen(Screen_Clocks);
  Win().Simulate_Key('Z', CTRL_MASK, 26);  // Ctrl+Z, as the keyboard gives it
  ASSERT_EQ(Current_Kind, "NavPlan");
  EXPECT_NEAR(Way_Points[1].Longt / Rad, 10.0, 1e-6);
  EXPECT_FALSE(Is_True(Edit_Active)) << "an edit began in the plan";
  Click_Plan_Cell(Longitude, 2);
  EXPECT_NEAR(Way_Points[1].Longt / Rad, 10.0, 1e-6);
}

// Dead reckoning along a plan broken by a blank longitude: the ship has
// no position past the gap, and no screen makes one up. Four legs east
// along the equator, 10° each at 10 knots (60.4 hours a leg) from 12:00 on
// 13 December; the third mark's longitude deleted, so the plan's times end
// at the second mark, at 00:24 on the 16th.
TEST_F(Clocks_Screen_Program, NoPositionIsReckonedPastALegThatCannotBeSailed) {
  constexpr std::int32_t Longitude = 4;  // the plan's data column
  constexpr int Lat = 2, Long = 3, Sunrise = 8, Moonrise = 18;  // Main screen cells
  Plan_Along_The_Line(5);
  User_Settings.DRMode = 2;
  ASSERT_EQ(Current_Kind, "Splash");  // the Main screen, shown at start
  Type_Day(14);
  const Cell_Sheet before_gap = Shown_Cells();
  ASSERT_NE(before_gap[1][Long].find(" E"), std::string::npos) << before_gap[1][Long];
  // At noon on the 14th, a day out on the first leg. A leg of 10° along the
  // equator is 600 / (1 - e²) miles of a minute of latitude there (WGS 84
  // spheroid), sailed in that over 10 hours, to the minute.
  const double leg_hours = std::round(600.0 / (1.0 - 0.00669437999014) / 10.0 * 60.0) / 60.0;
  const std::string& lon = before_gap[1][Long];
  const double minutes = 60.0 * std::stoi(lon) + std::stod(lon.substr(lon.find(' ') + 1, 2) + "." +
                                                            lon.substr(lon.find('\'') + 2, 2));
  EXPECT_NEAR(minutes, 600.0 * 24.0 / leg_hours, 0.006) << lon;

  Screen(Screen_Voyage);
  Click_Plan_Cell(Longitude, 2);
  Win().Simulate_Key(VK_DELETE);
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_TRUE(Position_Is_Blank(Way_Points[2]));

  // The Main screen: on the 14th, on the first leg, as it was; on the 17th,
  // past the gap, no position, no variation, no Sun or Moon event and no
  // meridian passage of Aries, with the warning sign.
  Screen(Screen_Main);
  Type_Day(14);
  Cell_Sheet s = Shown_Cells();
  EXPECT_EQ(s[1][Lat], before_gap[1][Lat]);
  EXPECT_EQ(s[1][Long], before_gap[1][Long]);
  EXPECT_EQ(s[Sunrise][Lat], before_gap[Sunrise][Lat]);
  EXPECT_NE(s[Sunrise][Lat], No_Event_Text);
  EXPECT_FALSE(Is_True(DR_Warning));
  Type_Day(17);
  s = Shown_Cells();
  EXPECT_EQ(s[1][Lat], No_Event_Text);
  EXPECT_EQ(s[1][Long], No_Event_Text);
  EXPECT_EQ(s[2][Lat], "DR Error");
  EXPECT_TRUE(s[1][5].empty()) << s[1][5];  // variation
  for (int row : {4, 5, 6, Sunrise, 9, 10, 13, 14, 15}) EXPECT_EQ(s[row][Lat], No_Event_Text) << row;
  EXPECT_EQ(s[9][5], No_Event_Text);  // Aries' meridian passage
  EXPECT_EQ(s[Moonrise][Lat], No_Event_Text);
  EXPECT_TRUE(Is_True(DR_Warning));
  Grab("main_past_a_plan_gap");

  // The Clocks screen: the days the plan knows, 13th to 16th; the 16th's
  // noon is past the gap. No noon east of the second mark, and Calculate
  // Ship Time takes no zone from a position the plan does not reckon.
  Screen(Screen_Clocks);
  Cell_Sheet c = Clocks().MyDataLabels();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0][0].substr(0, 6), "13 Dec");
  for (std::size_t d = 0; d < 3; ++d) {
    EXPECT_NE(c[d][1].find(" E"), std::string::npos) << d << ": " << c[d][1];
    EXPECT_NE(c[d][Noon].find(':'), std::string::npos) << d;
  }
  EXPECT_EQ(c[3][1], No_Event_Text);
  for (int col = 2; col <= 10; ++col) EXPECT_EQ(c[3][col], No_Event_Text) << col;
  File_Menu("&Calculate Ship Time");
  for (const std::string& z : Zone_Column()) EXPECT_TRUE(z == "GMT" || z == "Z+1") << z;
  Grab("clocks_past_a_plan_gap");
  User_Settings.DRMode = 0;
}

// A voyage that arrives the day it departs gets its ship's time as a
// longer one does. 10° S 150° E to 10° 30' S at 6.5 knots: 30 miles, 4 h 37
// min, from 00:00 GMT on 14 December 2026. At 150° E the longitude gives
// zone +10, and the Sun crosses that meridian at about 11:55 in it (the
// equation of time is +4.7 minutes in mid-December), within half an hour
// of noon: the day keeps +10.
TEST_F(Clocks_Screen_Program, ShipTimeOfAVoyageOfOneDay) {
  constexpr double Dec14_0h = 9843.5;  // 2026 December 14, 0h UT, from J2000.0
  Plan_Through({{-10.0, 150.0}, {-10.5, 150.0}}, 6.5F, Dec14_0h);
  ASSERT_NEAR((Current_Plan.ETA - Current_Plan.ETD) * 24 * 60, 4 * 60 + 37, 0.5);
  User_Settings.DRMode = 2;
  Screen(Screen_Clocks);
  ASSERT_EQ(Zone_Column(), std::vector<std::string>{"GMT"});
  File_Menu("&Calculate Ship Time");
  EXPECT_EQ(Zone_Column(), std::vector<std::string>{"Z+10"}) << "the one day kept the plan's zone";
  EXPECT_EQ(Clocks_Ship_Time.Day_Zones, std::vector<std::int32_t>{600});
  // The zones built stay when the table is computed again, until File >
  // Take Ship Time from Plan drops them.
  Clocks().CalcDates();
  EXPECT_EQ(Zone_Column(), std::vector<std::string>{"Z+10"});
  File_Menu("&Take Ship Time from Plan");
  EXPECT_EQ(Zone_Column(), std::vector<std::string>{"GMT"});
  Grab("clocks_ship_time_one_day");
  User_Settings.DRMode = 0;
}

// A zone typed for the first day of a voyage is that day's, as a zone
// typed for any other day is: the day is the departure's date by the
// ship's clock set so, its noon that clock's noon. Napier to the Chatham
// Islands, the plan in GMT; 12 typed into the first day's Ship Time, which
// every day shares. The days stay 26, 27 and 28 September, each worked at
// its noon in Z+12: on the 26th that is 00:00 UT, the ship still at Napier
// (she leaves at 16:00 by her clock), where the Sun crosses the meridian
// at 00:03:53 UT (PyEphem 4.1.4, Debian python3-ephem), 12:04 in Z+12.
// The first day kept the plan's noon, 12:00 GMT: it read 27 Sep, its
// times 26 September's marked "26/", its position the ship's at midnight
// by her clock.
TEST_F(Clocks_Screen_Program, AZoneTypedForTheFirstDayIsThatDaysZone) {
  Napier_To_Chatham_On_The_Clocks();
  ASSERT_EQ(Zone_Column(), std::vector<std::string>(3, "GMT"));
  Type_Zone(0, "12");
  EXPECT_EQ(Zone_Column(), std::vector<std::string>(3, "Z+12"));
  EXPECT_EQ(Column(Clox_Colm_Date), (std::vector<std::string>{"26 Sep '31", "27", "28 *"}));
  EXPECT_EQ(Column(Clox_Colm_Position).at(0), "39° 28' S 176° 55'  E");
  EXPECT_EQ(Column(Noon).at(0), "12:04");
  for (const std::string& t : Column(Noon)) EXPECT_EQ(t.find('/'), std::string::npos) << t;
  Grab("clocks_first_day_typed");
  User_Settings.DRMode = 0;
}

// Calculate Ship Time keeps noon near 12:00 by the ship's clock on every
// day, the first as every other. Napier to the Chatham Islands, the table
// untouched (the plan's GMT): the noon longitudes give Z+12 on the 26th,
// still east of the date line, and Z-12 once across it, on the 26th again
// and the 27th. Each day is worked at its own noon, where the Sun crosses
// the meridian at 12:03:53, 11:52:35 and 11:38:40 by those clocks
// (PyEphem 4.1.4, Debian python3-ephem, at the ship's rhumb-line position
// then: 39° 28'.5 S 176° 55'.0 E, 41° 23'.6 S 179° 39'.4 E, 43° 41'.8 S
// 176° 56'.9 W): none half an hour from noon, so no zone moves. The first
// day was worked at 12:00 GMT whatever its zone, the table shifted by a
// row, and noon came out at 13:04 on the 27th (Z+13), then 10:53 and
// 10:39 (Z-13).
TEST_F(Clocks_Screen_Program, ShipTimeAcrossTheDateLineKeepsNoonNearTwelve) {
  Napier_To_Chatham_On_The_Clocks();
  File_Menu("&Calculate Ship Time");
  EXPECT_EQ(Zone_Column(), (std::vector<std::string>{"Z+12", "Z-12", "Z-12"}));
  EXPECT_EQ(Column(Clox_Colm_Date), (std::vector<std::string>{"26 Sep '31", "26", "27"}));
  EXPECT_EQ(Column(Noon), (std::vector<std::string>{"12:04", "11:53", "11:39"}));
  for (const std::string& noon : Column(Noon)) {
    const double hours = std::stoi(noon) + std::stoi(noon.substr(noon.find(':') + 1)) / 60.0;
    EXPECT_TRUE(hours >= 11.5 && hours <= 12.5) << noon;
  }
  Grab("clocks_ship_time_across_the_date_line");
  User_Settings.DRMode = 0;
}

// Ship's time applied to the plan is no longer work to keep, however the
// plan's own rows give the days back: Napier to the Chatham Islands, its
// ship's time calculated and applied, then the last day typed into the
// islands' summer time, Z+13.75, from Z-12, and applied. Across the date
// line twice over the plan's rows give its last day Z-12 again, but what
// was typed is in the plan: nothing is left to apply, and Exit asks only
// about the changed plan. It went on asking to apply it, however often it
// was applied.
TEST_F(Clocks_Screen_Program, ShipTimeAppliedIsNoLongerWorkToKeep) {
  Napier_To_Chatham_On_The_Clocks();
  File_Menu("&Calculate Ship Time");
  EXPECT_TRUE(Ship_Time_Unapplied());
  File_Menu("&Apply to Voyage Plan");
  EXPECT_FALSE(Ship_Time_Unapplied());
  Type_Zone(2, "+13.75");
  ASSERT_EQ(Zone_Column().back(), "Z+13.75");
  EXPECT_TRUE(Ship_Time_Unapplied());
  File_Menu("&Apply to Voyage Plan");
  EXPECT_FALSE(Ship_Time_Unapplied()) << "applied, the ship's time is still to be applied";
  EXPECT_TRUE(Is_True(Plan_Changed));
  // Undo takes the application back: the zone typed is to be applied again.
  ASSERT_TRUE(Bar_Click("    &Undo"));
  EXPECT_TRUE(Ship_Time_Unapplied());
  User_Settings.DRMode = 0;
}

// The Clocks taken from the plan show the zones the plan holds, across the
// date line twice over. Napier to the Chatham Islands: Calculate Ship Time
// gives Z+12 on the 26th, then Z-12 on the 26th again and the 27th,
// applied; the last day typed into the islands' summer time, Z+13.75, and
// applied, which makes it the 28th (the 27th, begun in Z-12, is left at
// 02:00 for 03:45 on the 28th), and puts "Date Change and Clocks" into
// the plan. Take Ship Time from Plan then builds the table from the
// plan's rows: 26, 26, 28 in Z+12, Z-12, Z+13.75. It read 26, 26, 27, the
// last day in Z-12, the zone the plan leaves at 02:00 on the 27th.
TEST_F(Clocks_Screen_Program, TheClocksTakenFromThePlanShowTheZonesItHolds) {
  Napier_To_Chatham_On_The_Clocks();
  File_Menu("&Calculate Ship Time");
  File_Menu("&Apply to Voyage Plan");
  Type_Zone(2, "+13.75");
  const std::vector<std::string> typed = Zone_Column(), dates = Column(Clox_Colm_Date);
  ASSERT_EQ(typed, (std::vector<std::string>{"Z+12", "Z-12", "Z+13.75"}));
  ASSERT_EQ(dates, (std::vector<std::string>{"26 Sep '31", "26", "28 *"}));
  File_Menu("&Apply to Voyage Plan");
  bool noted = false;
  for (const Way_Point& w : Way_Points) noted = noted || (w.Desc == "Date Change and Clocks" && w.Zone == 825);
  ASSERT_TRUE(noted) << "the plan holds no change to Z+13.75";

  File_Menu("&Take Ship Time from Plan");
  EXPECT_FALSE(Day_Zones_Built());
  EXPECT_EQ(Zone_Column(), typed) << "the table taken from the plan lost a zone it holds";
  EXPECT_EQ(Column(Clox_Colm_Date), dates);
  EXPECT_FALSE(Ship_Time_Unapplied());
  Grab("clocks_taken_from_the_plan_twice_over_the_date_line");
  User_Settings.DRMode = 0;
}

// Ship's time applied again replaces the notes the first Apply wrote: every
// note in the plan names a change of the clocks that the Clocks show, at
// 02:00 of its day by the clock of the day before. Puerto Ayora (0° 44'.6
// S, 90° 18'.8 W) to Atuona (9° 48' S, 139° 02' W) at 8 knots, leaving at
// 08:00 on 12 May 2026 in Z-6; on the Clocks -7 typed on the 15th, -8 on
// the 19th and -9 on the 23rd, applied; then a zone retyped and applied
// again. The notes of the first Apply stayed where their change no longer
// is: moved a day earlier, the plan held the retarding at 02:00 on the 18th
// and the old one at 02:00 on the 19th, and a navigator following it put
// his clocks back twice.
TEST_F(Clocks_Screen_Program, ShipTimeAppliedAgainLeavesNoNoteOfAChangeThatIsGone) {
  constexpr double May12_14h = 9628.0 + 2.0 / 24.0;  // 2026 May 12, 14:00 UT
  constexpr double May12 = 9628.0;  // its date, a whole day number
  struct Retyping {
    const char* what;
    std::vector<std::pair<int, std::string>> typed;  // (row, keys), after the first Apply
    std::vector<std::pair<int, int>> zones;  // (first day, zone in hours) the days are then in
  };
  const Retyping cases[] = {
      {"nothing retyped", {}, {{0, -6}, {3, -7}, {7, -8}, {11, -9}}},
      {"a change a day earlier", {{6, "-8"}}, {{0, -6}, {3, -7}, {6, -8}, {11, -9}}},
      {"a change a day later", {{7, "-7"}, {8, "-8"}}, {{0, -6}, {3, -7}, {8, -8}, {11, -9}}},
      {"a change gone", {{7, "-7"}}, {{0, -6}, {3, -7}, {11, -9}}},
      {"the clocks put back and forward", {{5, "-6"}}, {{0, -6}, {3, -7}, {5, -6}, {7, -8}, {11, -9}}},
  };
  for (const Retyping& c : cases) {
    SCOPED_TRACE(c.what);
    Passage_On_The_Clocks({{-(0.0 + 44.6 / 60.0), -(90.0 + 18.8 / 60.0), "Puerto Ayora"},
                           {-(9.0 + 48.0 / 60.0), -(139.0 + 2.0 / 60.0), "Atuona"}},
                          8.0F, May12_14h, -360);
    for (const auto& [row, keys] : std::vector<std::pair<int, std::string>>{{3, "-7"}, {7, "-8"}, {11, "-9"}})
      Type_Zone(row, keys);
    File_Menu("&Apply to Voyage Plan");
    const std::vector<Way_Point> first = Way_Points;
    for (const auto& [row, keys] : c.typed) Type_Zone(row, keys);
    File_Menu("&Apply to Voyage Plan");

    // The changes as typed: the clocks put back (or forward) at 02:00 of
    // the day by the clock of the day before.
    const std::size_t days = Column(Clox_Colm_Date).size();
    ASSERT_GE(days, 12U);
    std::vector<int> zone(days);
    for (const auto& [from, hours] : c.zones)
      std::fill(zone.begin() + from, zone.end(), hours * 60);
    std::vector<Plan_Note> want;
    for (std::size_t d = 1; d < days; ++d)
      if (zone[d] != zone[d - 1])
        want.push_back({zone[d] < zone[d - 1] ? "Clocks Retarded" : "Clocks Advanced", zone[d],
                        May12 + static_cast<double>(d) - 10.0 / 24.0 - zone[d - 1] / 1440.0});
    const std::vector<Plan_Note> got = Plan_Notes();
    auto listed = [](const std::vector<Plan_Note>& notes) {
      std::string s;
      for (const Plan_Note& n : notes) {
        const double local = n.eta + n.zone / 1440.0 + 0.5;
        s += n.desc + " at day " + std::to_string(static_cast<int>(std::floor(local)) - 9628 + 12) + " " +
             std::to_string(static_cast<int>(std::round((local - std::floor(local)) * 1440))) + " min, zone " +
             std::to_string(n.zone) + "; ";
      }
      return s;
    };
    EXPECT_EQ(got.size(), want.size()) << "the plan's notes: " << listed(got) << "\nthe changes: " << listed(want);
    for (std::size_t i = 0; i < want.size() && got.size() == want.size(); ++i) {
      EXPECT_EQ(got[i].desc, want[i].desc) << i;
      EXPECT_EQ(got[i].zone, want[i].zone) << i;
      EXPECT_NEAR(got[i].eta, want[i].eta, 1.5 / 1440.0) << i;
    }
    EXPECT_EQ(Way_Points.front().Desc, "Puerto Ayora");
    EXPECT_EQ(Way_Points.back().Desc, "Atuona");
    if (c.typed.empty()) {
      EXPECT_EQ(Way_Points, first) << "applied twice as it was, the plan changed";
    }
    // Taken from the plan, the Clocks show the zones typed.
    File_Menu("&Take Ship Time from Plan");
    std::vector<std::string> shown;
    for (std::size_t d = 0; d < days; ++d) shown.push_back("Z" + std::to_string(zone[d] / 60));
    EXPECT_EQ(Zone_Column(), shown);
  }
  Grab("clocks_applied_again");
  User_Settings.DRMode = 0;
}

// A change of the date at the departure is named as every other day's: by
// how far the clocks move. Calculate Ship Time gives the first day the
// zone of the ship's noon longitude: Nuku'alofa (21° 08' S, 175° 12' W) to
// Suva, leaving at 08:00 on 12 May 2026 by Tonga's clocks (Z+13), gives Z-12
// (the Sun crosses there at 11:37, PyEphem 4.1.4), 25 hours back: the date
// and the clocks change. Apia (13° 50' S, 171° 46' W, Z+13) to Pago Pago
// gives Z-11 (12:23): 24 hours back, the date alone (zoneinfo: Pacific/Apia
// +13, Pacific/Pago_Pago -11, the clocks of the two read alike). Applied,
// the departure read "Clocks Retarded" in both, as though the clocks went
// back a day and an hour, and a day.
TEST_F(Clocks_Screen_Program, ADateChangeAtTheDepartureIsNamedAsOnEveryOtherDay) {
  constexpr double May11_19h = 9627.0 + 7.0 / 24.0;  // 2026 May 11, 19:00 UT: 08:00 on the 12th in Z+13
  struct Passage {
    std::vector<Mark> marks;
    const char* first_zone;  // the first day's, calculated
    const char* departure;  // its description once applied
  };
  const Passage passages[] = {
      {{{-(21.0 + 8.0 / 60.0), -(175.0 + 12.0 / 60.0), "Nukualofa"},
        {-(18.0 + 8.0 / 60.0), 178.0 + 25.0 / 60.0, "Suva"}},
       "Z-12",
       "Nukualofa: Date Change and Clocks"},
      {{{-(13.0 + 50.0 / 60.0), -(171.0 + 46.0 / 60.0), "Apia"},
        {-(14.0 + 16.0 / 60.0), -(170.0 + 42.0 / 60.0), "Pago Pago"}},
       "Z-11",
       "Apia: Date Change"},
  };
  for (const Passage& p : passages) {
    SCOPED_TRACE(p.marks.front().name);
    Passage_On_The_Clocks(p.marks, 7.0F, May11_19h, 780);
    File_Menu("&Calculate Ship Time");
    ASSERT_EQ(Zone_Column().front(), p.first_zone);
    File_Menu("&Apply to Voyage Plan");
    EXPECT_EQ(Way_Points.front().Desc, p.departure);
  }
  User_Settings.DRMode = 0;
}

// A text too long for its cell ends in "…" where it is cut, as a printed
// table marks it, so that the navigator sees there is more; the column
// widened shows it whole. Nuku'alofa to Suva, Calculate Ship Time and
// Apply, the Description column dragged as narrow as its heading lets it
// be: the note "Nukualofa: Date Change and Clocks" was drawn whole and
// cut off at the cell's edge, with nothing to say there was more.
TEST_F(Clocks_Screen_Program, APlanTextTooLongForItsCellIsMarkedCut) {
  const std::string note = "Nukualofa: Date Change and Clocks";
  Passage_On_The_Clocks({{-(21.0 + 8.0 / 60.0), -(175.0 + 12.0 / 60.0), "Nukualofa"},
                         {-(18.0 + 8.0 / 60.0), 178.0 + 25.0 / 60.0, "Suva"}},
                        7.0F, 9627.0 + 7.0 / 24.0, 780);
  File_Menu("&Calculate Ship Time");
  File_Menu("&Apply to Voyage Plan");
  ASSERT_EQ(Way_Points.front().Desc, note);
  Screen(Screen_Voyage);
  cNavPlan* plan = NavPlan_Screen();
  ASSERT_NE(plan, nullptr);
  const std::vector<std::int32_t> ptr = plan->MyColmPtr();
  const auto desc = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), 2) - ptr.begin());
  // The note as the table draws it again after the border dragged `dx`.
  auto drawn_note = [&](int dx) {
    Start_Recording_Cut_Drawn_Texts();
    Start_Recording_Drawn_Texts();
    Drag_Border(desc, dx);
    Win().Paint_Now();
    const std::vector<Drawn_Text> drawn = Stop_Recording_Drawn_Texts();
    const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    const auto shown = std::find_if(drawn.begin(), drawn.end(),
                                    [](const Drawn_Text& t) { return t.Text.rfind("Nuk", 0) == 0; });
    return shown == drawn.end() ? std::string("(not drawn)") : shown->Text;
  };
  const std::int32_t wide = plan->MyColmWidths().at(desc);
  const std::string shown = drawn_note(plan->MyMinWidth().at(1).at(2) - wide), mark = "\u2026";
  ASSERT_GT(shown.size(), mark.size()) << shown;
  const std::string kept = shown.substr(0, shown.size() - mark.size());
  EXPECT_EQ(shown.substr(kept.size()), mark) << shown;
  EXPECT_LT(kept.size(), note.size()) << shown;
  EXPECT_EQ(note.substr(0, kept.size()), kept) << shown;
  Grab("plan_note_marked_cut");

  ASSERT_LT(plan->MyColmWidths().at(desc), wide);
  EXPECT_EQ(drawn_note(wide - plan->MyColmWidths().at(desc)), note);
  User_Settings.DRMode = 0;
}

// The Clocks' File menu follows the position mode at every change: its
// ship's-time commands are there exactly while the Clocks show a voyage.
// Napier to the Chatham Islands, the default plan; on the Clocks, Options
// > Position > D.R. by plan makes the table the voyage's, and the commands
// come; Fix Position makes it the calendar month, and they go. They stayed
// away after D.R. by plan until another screen was chosen, and stayed
// after Fix Position, where Apply wrote the calendar's zones into the plan.
TEST_F(Clocks_Screen_Program, TheClocksFileMenuFollowsThePositionMode) {
  Napier_To_Chatham();
  Current_Plan.File = User_Settings.PlanFile = (root_ / "Napier.Voy").string();
  const char* commands[] = {"&Calculate Ship Time", "&Apply to Voyage Plan", "&Take Ship Time from Plan"};
  struct Change {
    const char* what;
    std::int32_t from, to;
    const RECT& (Options_Dialog::*radio)() const;
    std::size_t days;  // rows of the table, at least
  };
  const Change changes[] = {{"D.R. by plan", DR_Mode_Fixed, DR_Mode_Plan, &Options_Dialog::Plan_Radio_Rect, 3},
                            {"Fix Position", DR_Mode_Plan, DR_Mode_Fixed, &Options_Dialog::Fix_Radio_Rect, 28}};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    User_Settings.DRMode = c.from;
    if (Current_Kind != "Splash") Screen(Screen_Main);
    Screen(Screen_Clocks);
    for (const char* command : commands) ASSERT_EQ(File_Offers(command), c.from == DR_Mode_Plan) << command;
    Options("Position", [&](Options_Dialog& d) { testing::Press_On_Page(d, (d.*c.radio)()); });
    ASSERT_EQ(User_Settings.DRMode, c.to);
    EXPECT_GE(Clocks().MyDataLabels().size(), c.days);
    for (const char* command : commands)
      EXPECT_EQ(File_Offers(command), c.to == DR_Mode_Plan) << command << " after " << c.what;
  }
  Grab("clocks_commands_gone_with_the_voyage");
}

// Ship's time typed in the Clocks and not applied is asked about before
// Options > Position leaves the plan, as every command that drops it asks.
// Napier to the Chatham Islands, the default plan, reckoned by; on the
// Clocks +12.75 typed from the second day; then Options > Position > Fix
// Position. Cancel keeps the plan's mode and the zones typed; No lets them
// go (the plan's zones come back with D.R. by plan); Yes applies them, and
// the plan gives them back. The page changed the mode without a word and
// the zones typed were gone whatever the navigator wanted.
TEST_F(Clocks_Screen_Program, ShipTimeNotAppliedIsAskedAboutBeforeThePositionLeavesThePlan) {
  struct Answer {
    const char* what;
    int button;
    std::int32_t mode;  // the position's mode after the dialog
    bool kept;          // the zones typed shown again, reckoning by the plan
                        // (by the plan's own rows, once applied)
  };
  const Answer answers[] = {{"Cancel", IDCANCEL, DR_Mode_Plan, true},
                            {"No", IDNO, DR_Mode_Fixed, false},
                            {"Yes", IDYES, DR_Mode_Fixed, true}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.what);
    Napier_To_Chatham();
    Current_Plan.File = User_Settings.PlanFile = (root_ / "Napier.Voy").string();
    Plan_Changed = VB_FALSE;
    User_Settings.DRMode = DR_Mode_Plan;
    if (Current_Kind != "Splash") Screen(Screen_Main);
    Active_Flags[Flag_Clox] = VB_FALSE;  // a plan of its own: the Clocks work it afresh
    Screen(Screen_Clocks);
    const std::vector<std::string> plan_zones = Zone_Column();
    Type_Zone(1, "+12.75");
    const std::vector<std::string> typed = Zone_Column();
    ASSERT_NE(typed, plan_zones);
    ASSERT_TRUE(Ship_Time_Unapplied());

    int asked = 0;
    Set_Message_Box_Hook([&](const Message_Box_Request& r) {
      if (r.Title == Ship_Time_Title) ++asked;
      return a.button;
    });
    Options("Position", [&](Options_Dialog& d) { testing::Press_On_Page(d, d.Fix_Radio_Rect()); });
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    EXPECT_EQ(asked, 1) << "the ship's time typed was dropped without a word";
    EXPECT_EQ(User_Settings.DRMode, a.mode);
    EXPECT_EQ(Is_True(Plan_Changed), a.button == IDYES);
    if (User_Settings.DRMode != DR_Mode_Plan)
      Options("Position", [&](Options_Dialog& d) { testing::Press_On_Page(d, d.Plan_Radio_Rect()); });
    ASSERT_EQ(User_Settings.DRMode, DR_Mode_Plan);
    if (a.button == IDYES) {
      // The plan holds the zone typed from its change of clocks on (the
      // 27th, skipped by the clocks, is no day of the plan's).
      EXPECT_EQ(Zone_Column().back(), "Z+12.75");
      EXPECT_EQ(Way_Points[1].Desc, "Clocks Advanced");
    } else {
      EXPECT_EQ(Zone_Column(), a.kept ? typed : plan_zones);
    }
    EXPECT_EQ(Ship_Time_Unapplied(), a.button == IDCANCEL);
  }
  User_Settings.DRMode = DR_Mode_Fixed;
}

// A zone typed into the plan's own Ship Time drops the zones set in the
// Clocks, so it asks first, as every command that drops them asks.
// Napier to the Chatham Islands reckoned by; on the Clocks +12.75 typed
// from the second day; then on the Voyage screen 11 typed into the
// islands' Ship Time. Cancel keeps the islands' zone and the zones typed;
// No lets the zones typed go and the islands take Z+11; Yes applies them
// first ("Clocks Advanced" put in before the islands) and then the
// islands take Z+11. It asked nothing, and the Clocks were the plan's
// again.
TEST_F(Clocks_Screen_Program, AZoneTypedInThePlanAsksBeforeItDropsShipTimeNotApplied) {
  struct Answer {
    const char* what;
    int button;
    std::vector<std::int32_t> zones;  // the plan's rows' zones afterwards
    bool unapplied;  // the zones typed in the Clocks are still to be applied
  };
  const Answer answers[] = {{"Cancel", IDCANCEL, {0, 0}, true},
                            {"No", IDNO, {0, 660}, false},
                            {"Yes", IDYES, {0, 765, 660}, false}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.what);
    Napier_To_Chatham();
    Way_Points[1].Desc = "Chatham Islands";
    Plan_Changed = VB_FALSE;
    User_Settings.DRMode = DR_Mode_Plan;
    if (Current_Kind != "Clox") Screen(Screen_Clocks);
    Clocks().CalcDates();
    Type_Zone(1, "+12.75");
    const std::vector<std::string> typed = Zone_Column();
    ASSERT_EQ(typed, (std::vector<std::string>{"GMT", "Z+12.75"}));
    ASSERT_TRUE(Ship_Time_Unapplied());

    Screen(Screen_Voyage);
    Show_Plan_Ship_Time();
    int asked = 0;
    Set_Message_Box_Hook([&](const Message_Box_Request& r) {
      if (r.Title == Ship_Time_Title && r.Text == Ship_Time_Text) ++asked;
      return a.button;
    });
    Click_Plan_Cell(20, 1);
    ASSERT_TRUE(Cell_Editable);
    for (char c : std::string("11")) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
    Win().Simulate_Key(VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    EXPECT_EQ(asked, 1) << "the ship's time typed in the Clocks went without a word";
    std::vector<std::int32_t> zones;
    for (const Way_Point& w : Way_Points)
      if (Is_True(w.Initialised)) zones.push_back(w.Zone);
    EXPECT_EQ(zones, a.zones);
    EXPECT_EQ(Way_Points.at(a.zones.size() - 1).Desc, "Chatham Islands");
    EXPECT_EQ(Cell_Row, static_cast<std::int32_t>(a.zones.size()) - 1) << "the current cell left the row typed on";
    if (a.button == IDYES) {
      EXPECT_EQ(Way_Points.at(1).Desc, "Clocks Advanced");
    }
    EXPECT_EQ(Ship_Time_Unapplied(), a.unapplied);
    Screen(Screen_Clocks);
    if (a.unapplied) {
      EXPECT_EQ(Zone_Column(), typed);
    }
  }
  User_Settings.DRMode = DR_Mode_Fixed;
}

// A Position page left as it was changes nothing: Napier to the Chatham
// Islands reckoned by, its ship's time calculated and applied, and on the
// Clocks Options > Position > Fix Position and D.R. by plan again, OK.
// The zones set stay, and Undo is still offered. The page dropped the
// zones, and the plan's undo history with them, as if the position had
// moved.
TEST_F(Clocks_Screen_Program, APositionPageLeftAsItWasChangesNothing) {
  Napier_To_Chatham();
  Current_Plan.File = User_Settings.PlanFile = (root_ / "Napier.Voy").string();
  User_Settings.DRMode = DR_Mode_Plan;
  Screen(Screen_Clocks);
  File_Menu("&Calculate Ship Time");
  File_Menu("&Apply to Voyage Plan");
  ASSERT_TRUE(Day_Zones_Built());
  ASSERT_TRUE(Bar_Item("    &Undo")->Enabled);
  int asked = 0;
  Set_Message_Box_Hook([&](const Message_Box_Request&) {
    ++asked;
    return IDCANCEL;
  });
  Options("Position", [&](Options_Dialog& d) {
    testing::Press_On_Page(d, d.Fix_Radio_Rect());
    testing::Press_On_Page(d, d.Plan_Radio_Rect());
  });
  Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(User_Settings.DRMode, DR_Mode_Plan);
  EXPECT_TRUE(Day_Zones_Built()) << "the zones set were dropped though nothing changed";
  EXPECT_TRUE(Bar_Item("    &Undo")->Enabled) << "the plan's undo history was dropped though nothing changed";
  User_Settings.DRMode = DR_Mode_Fixed;
}

// The arrival column's heading names the zone its times are in, whole:
// the column makes room. Napier to the Chatham Islands, arriving in the
// islands' summer time, Z+13.75 (+13:45); the column dragged as narrow as
// its heading "ETA(GMT)" lets it be, then Options > Times > the arrival's
// zone. The heading read "ETA(Z+13.75" in the width of "ETA(GMT)".
TEST_F(Clocks_Screen_Program, TheArrivalHeadingNamesItsZoneWhole) {
  Napier_To_Chatham();
  Current_Plan.ETAZone = 825;
  Screen(Screen_Voyage);
  cNavPlan* plan = NavPlan_Screen();
  ASSERT_NE(plan, nullptr);
  const std::vector<std::int32_t> ptr = plan->MyColmPtr();
  const auto eta = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), 10) - ptr.begin());
  ASSERT_EQ(plan->MyColmTitles().at(1).at(10), "ETA(GMT)");
  const std::int32_t narrowest = plan->MyMinWidth().at(1).at(10);
  Drag_Border(eta, narrowest - plan->MyColmWidths().at(eta));
  ASSERT_LE(plan->MyColmWidths().at(eta), narrowest);

  Start_Recording_Cut_Drawn_Texts();
  Options("Times", [&](Options_Dialog& d) { testing::Press_On_Page(d, d.ETA_Mode_Rect(3)); });
  ASSERT_EQ(Current_Plan.TimeBasis, 3);
  Win().Invalidate();
  Win().Paint_Now();
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_EQ(plan->MyColmTitles().at(1).at(10), "ETA(Z+13.75)");
  for (const Cut_Text& c : cut) EXPECT_EQ(c.Text.find("13.75"), std::string::npos) << c.Text << " cut to " << c.Room;
  EXPECT_GT(plan->MyColmWidths().at(eta), narrowest);
  Grab("plan_arrival_heading_chatham");
}

// New Zealand keeps summer time, 13 hours east, from 02:00 on the last
// Sunday of September to 03:00 on the first Sunday of April, and 12 hours
// east otherwise (the rules since 2007). With the computer on New Zealand
// time in its summer, a June date of the next year is shown in winter time
// on the Main screen and the Clocks screen: 10 June 2027, 01:00 local, is
// 13:00 UT on the 9th.
TEST_F(Clocks_Screen_Program, ScreensShowEachDateInTheZoneInForceOnIt) {
  Computer_In_New_Zealand();
  ASSERT_EQ(Current_Kind, "Splash");
  ASSERT_EQ(Shown_Dates().MyLMT_Text(), "Z+13");
  Type_Date(10, 6, 2027);
  EXPECT_EQ(Shown_Dates().MyLMT_Text(), "Z+12") << "the Main screen keeps the summer time it started in";
  EXPECT_EQ(TZ_Bias, 12 * 60);
  EXPECT_EQ(Shown_Dates().DateGet("Hour"), 1);
  SYSTEMTIME ut{2027, 6, 0, 9, 13, 0, 0, 0};
  EXPECT_NEAR(Now_JD, Date_To_J2000(ut, false), 1.0 / 86400);
  Grab("main_new_zealand_june");

  Screen(Screen_Clocks);
  EXPECT_EQ(Clocks().MyDataLabels().at(0).at(0), "10 Jun '27");
  const std::vector<std::string> zones = Zone_Column();
  EXPECT_EQ(zones, std::vector<std::string>(zones.size(), "Z+12")) << "the Clocks table for June";
  Grab("clocks_new_zealand_june");
}

// Each day of the Clocks table takes the zone in force at its noon: from
// 1 April 2026 the 5th, the first Sunday of April, is the first day of
// winter time (the clocks went back at 03:00 that morning); from 20
// September the 27th, the last Sunday, is the first of summer time.
TEST_F(Clocks_Screen_Program, EachClocksDayTakesTheZoneInForceAtItsNoon) {
  Computer_In_New_Zealand();
  Screen(Screen_Clocks);
  Expect_Zone_Change({1, 4, 2026}, 4, "Z+13", "Z+12");
  Expect_Zone_Change({20, 9, 2026}, 7, "Z+12", "Z+13");
  Grab("clocks_new_zealand_september");
}

// Any year takes the rules of its own year. From 1990 to 2006 New Zealand
// kept summer time from the first Sunday of October to the third Sunday of
// March (New Zealand Daylight Time Order 1990): in 2005 it ended on 20 March
// and began again on 2 October, where the present rules would have put
// the changes on 3 April and 25 September.
TEST_F(Clocks_Screen_Program, EarlierYearsTakeTheirOwnYearsRules) {
  Computer_In_New_Zealand(true);
  Type_Date(25, 3, 2005);
  EXPECT_EQ(Shown_Dates().MyLMT_Text(), "Z+12");
  Screen(Screen_Clocks);
  Expect_Zone_Change({15, 3, 2005}, 5, "Z+13", "Z+12");
  Expect_Zone_Change({25, 9, 2005}, 7, "Z+12", "Z+13");
}

// A voyage's Clocks run from the departure's date to the arrival's by the
// ship's clocks, as the plan's arrival field shows it where it is in the
// ship's zone. A plan made in the New Zealand summer takes its zones from
// the computer, +13 then; arriving at 11:30 UT on 5 April 2026, after the
// clocks went back at 03:00, it arrives at 23:30 Z+12 that Sunday (python3
// zoneinfo), and the arrival field says so. The ship put her clocks back
// with the shore's (her last row's zone +12). The Clocks counted the
// arrival in +13, 00:30 on Monday the 6th, and ran a day past it.
TEST_F(Clocks_Screen_Program, AVoyageEndsOnTheDateItsArrivalFieldShows) {
  Computer_In_New_Zealand(true);
  const double arrival = Date_To_J2000(SYSTEMTIME{2026, 4, 0, 5, 11, 30, 0, 0}, false);
  Plan_Through({{-10.0, 150.0}, {-10.5, 150.0}}, 6.0F, arrival - 0.25);
  Plan_Through({{-10.0, 150.0}, {-10.5, 150.0}}, 6.0F, arrival - (Current_Plan.ETA - Current_Plan.ETD));
  ASSERT_NEAR(Current_Plan.ETA, arrival, 1e-7);
  // The zones of a plan made in summer time: its own, taken from the
  // computer, and its rows', set as the ship keeps them.
  Current_Plan.ETDZone = Current_Plan.ETAZone = 13 * 60;
  Set_Plan_Zone_Follows_Computer(Current_Plan, Plan_Departure_Zone_Taken, true);
  Set_Plan_Zone_Follows_Computer(Current_Plan, Plan_Arrival_Zone_Taken, true);
  for (Way_Point& w : Way_Points) w.Zone = 13 * 60;
  Way_Points.back().Zone = 12 * 60;
  Current_Plan.TimeBasis = 3;  // the arrival's zone
  Refresh_Plan_Display();
  Screen(Screen_Voyage);
  cNavPlan* plan = NavPlan_Screen();
  ASSERT_NE(plan, nullptr);
  const SYSTEMTIME shown = plan->EtaDates.MySystemTime();
  ASSERT_EQ(shown.wDay, 5);
  ASSERT_EQ(shown.wHour, 23);
  ASSERT_EQ(plan->EtaDates.MyLMT_Text(), "Z+12");
  User_Settings.DRMode = DR_Mode_Plan;
  Screen(Screen_Clocks);
  const Cell_Sheet cells = Clocks().MyDataLabels();
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front().at(0), "  5 Apr '26 *");  // a Sunday
  EXPECT_EQ(cells.size(), 1U) << "the last day is " << cells.back().at(0);
  User_Settings.DRMode = 0;
}

// The Clocks' days run from the departure's date to the arrival's as the
// zones typed make them, as the days taken from the plan do. Napier to the
// Chatham Islands, the plan in GMT (26, 27, 28 September), arriving at
// 02:44 GMT on the 28th. Z+12.75 typed into the second day puts the
// clocks on to the 28th at once, and the arrival at 15:29 that day: the
// days are 26 and 28, the 28th's noon worked on its own date, the Sun
// crossing the meridian at 12:24:08 (PyEphem 4.1.4, Debian python3-ephem,
// at the ship's noon position then, 43° 37' S 177° 04' W). Z-11 typed into
// the first day, then Z-1 into the second, puts the departure on the 25th
// and the arrival at 01:44 on the 28th: four days. Applied, then taken
// from the plan, the days are the same. The table kept the plan's three
// days: 26, 28 and 29 (no 29th on this voyage), the 28th showing the
// 27th's times marked "27/"; 25, 26, 27 (the arrival's day left out).
TEST_F(Clocks_Screen_Program, TheClocksRunToTheArrivalsDateAsTheZonesTypedMakeIt) {
  struct Case {
    std::vector<std::pair<int, std::string>> typed;  // (row, keys)
    std::vector<std::string> dates, zones;
  };
  const Case cases[] = {
      {{{1, "+12.75"}}, {"26 Sep '31", "28 *"}, {"GMT", "Z+12.75"}},
      {{{0, "-11"}, {1, "-1"}}, {"25 Sep '31", "26", "27", "28 *"}, {"Z-11", "Z-1", "Z-1", "Z-1"}},
  };
  Napier_To_Chatham_On_The_Clocks();
  for (const Case& c : cases) {
    Napier_To_Chatham();
    Clocks().CalcDates();
    ASSERT_EQ(Zone_Column(), std::vector<std::string>(3, "GMT"));
    for (const auto& [row, keys] : c.typed) Type_Zone(row, keys);
    EXPECT_EQ(Column(Clox_Colm_Date), c.dates) << c.typed.back().second;
    EXPECT_EQ(Zone_Column(), c.zones) << c.typed.back().second;
    // Every row's noon is on its own date by its own clock.
    for (const std::string& noon : Column(Noon)) EXPECT_EQ(noon.find('/'), std::string::npos) << noon;
    File_Menu("&Apply to Voyage Plan");
    File_Menu("&Take Ship Time from Plan");
    EXPECT_EQ(Column(Clox_Colm_Date), c.dates) << "taken from the plan";
    EXPECT_EQ(Zone_Column(), c.zones) << "taken from the plan";
  }
  // The first case again: the 28th at its noon in Z+12.75.
  Napier_To_Chatham();
  Clocks().CalcDates();
  Type_Zone(1, "+12.75");
  ASSERT_EQ(Column(Clox_Colm_Date).size(), 2U);
  EXPECT_EQ(Column(Noon).at(1), "12:24");
  Grab("clocks_typed_zone_ends_on_the_arrivals_date");
  User_Settings.DRMode = 0;
}

}  // namespace
}  // namespace mv
