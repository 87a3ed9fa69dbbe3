// Undo and Redo of every change the navigator makes to the voyage plan,
// with the program put together as main() does: each column of the plan
// typed into (Return, then Escape, as the navigator leaves a cell), the
// title, the departure and arrival fields and the speed box, the row,
// heading and date menus and a column's border dragged, the Options
// dialog, the Clocks' zones, commands, heading menus, borders and column
// options, and a fix put in from the Sights window. One
// Undo takes each change back, to the plan exactly as it was; one Redo
// makes it again; a second Undo goes back to the change before. Each
// change records one state, however many steps make it: a date typed in
// one run of typing is one change, though each part reports the date as
// it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "app/shell/cell_model.h"
#include "app/shell/tests/program_fixture.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "core/navplan.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "program/tests/options_driving.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "screens/general_form.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

using testing::Press;
using testing::Press_On_Page;

constexpr double Rad = 3.14159265358979323846 / 180.0;
// The plan's data columns typed into.
constexpr std::int32_t Number = 1, Description = 2, Latitude = 3, Longitude = 4, Speed = 5, Course = 6,
                       Distance = 7, Arrival = 10, Ship_Time = 20;

// Everything a change of the plan may touch, as the program holds and shows
// it.
struct Plan_State {
  Plan_Header header;
  std::vector<Way_Point> rows;
  std::vector<Way_Point_Text> texts;
  std::vector<std::int32_t> day_zones;
  Column_Layout plan_columns, clocks_columns;
  Cell_Sheet shown;  // the plan's cells
  bool departure_open = false, arrival_open = false;
  bool clocks_seconds = false;  // the Clocks' times to the second

  bool operator==(const Plan_State& o) const {
    Plan_Header a = header, b = o.header;
    a.File = b.File;  // which file it is saved to is no part of a change
    return a == b && rows == o.rows && texts == o.texts && day_zones == o.day_zones &&
           plan_columns == o.plan_columns && clocks_columns == o.clocks_columns && shown == o.shown &&
           departure_open == o.departure_open && arrival_open == o.arrival_open &&
           clocks_seconds == o.clocks_seconds;
  }
  // What the navigator sees of it, for the failure messages.
  std::string Told() const {
    std::ostringstream s;
    s << "\"" << header.Name << "\" speed " << header.Speed << " basis " << header.TimeBasis << " ETD zone "
      << header.ETDZone << " ETA zone " << header.ETAZone << (departure_open ? "" : ", departure closed")
      << (arrival_open ? "" : ", arrival closed") << "\n";
    for (std::size_t r = 0; r < shown.size(); ++r) {
      s << "  " << r << (r < rows.size() && Is_True(rows[r].Locked) ? " locked" : "") << ":";
      for (const std::string& cell : shown[r]) s << " " << cell << " |";
      s << "\n";
    }
    s << "  day zones:";
    for (std::int32_t z : day_zones) s << " " << z;
    s << "\n  plan columns:";
    for (std::int32_t p : plan_columns.Ptr) s << " " << p;
    s << " widths:";
    for (std::int32_t w : plan_columns.Widths) s << " " << w;
    s << " shown:";
    for (std::int16_t v : plan_columns.Visible) s << v;
    s << (plan_columns.Remarks ? " remarks" : "") << (plan_columns.Julian ? " julian" : "");
    s << "\n  clocks columns:";
    for (std::int16_t v : clocks_columns.Visible) s << v;
    s << " widths:";
    for (std::int32_t w : clocks_columns.Widths) s << " " << w;
    s << (clocks_seconds ? " seconds" : "") << "\n";
    return s.str();
  }
};

class Plan_Undo : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_plan_undo");
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    Set_Popup_Menu_Hook({});
    Unload_Sights();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    User_Settings.DRMode = 0;
    End_The_Program();
    Program_Fixture::TearDown();
  }

  // Three marks along 5° W, 50° N, 52° N and 51° N, sailed at 10 knots
  // from six hours before the program's time, the ship's clocks on Z-4
  // throughout and the arrivals shown in ship's time; the Voyage screen
  // shows the Ship Time column after Time to go, its cells wider than
  // they need. The plan is the one the voyage is reckoned by, and the
  // Clocks screen has been shown.
  void Plan_Of_Three_Marks() {
    const double marks[3] = {50.0, 52.0, 51.0};
    Way_Points.assign(3, Way_Point{});
    Way_Point_Texts.assign(3, Way_Point_Text{});
    for (std::size_t i = 0; i < 3; ++i) {
      Way_Point& w = Way_Points[i];
      w.Lat = marks[i] * Rad;
      w.Longt = -5.0 * Rad;
      w.Speed = 10.0F;
      w.WptNo = static_cast<std::int16_t>(i + 1);
      w.Desc = "Mark " + std::to_string(i + 1);
      w.Zone = -240;
      w.Initialised = VB_TRUE;
    }
    Current_Plan.Name = "Along five west";
    Current_Plan.Speed = 10.0F;
    Current_Plan.Speed1 = 6.0F;
    Current_Plan.ETD = Now_JD - 0.25;
    Current_Plan.ETDZone = Current_Plan.ETAZone = -240;
    Current_Plan.TimeBasis = 1;
    User_Settings.DRMode = 2;
    if (!Clox_Window) Screen(Screen_Clocks);  // the Clocks have their columns from the start
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
    Refresh_Plan_Display();
    Reset_Day_Zones();
    cNavPlan& plan = Plan();
    std::vector<bool> visible = plan.MyColmVisible();
    visible[Ship_Time] = true;
    const std::vector<std::int32_t> order = {1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 0, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<std::int32_t> widths = plan.MyColmWidths();
    widths[9] = plan.MyMinWidth()[1][Ship_Time] + 20;
    plan.Take_Layout(widths, visible, order);
    plan.UseRemarks(false);
    plan.JulianDates(false);
    plan.Engine().Draw_Headings();
    plan.CalcDates();
    plan.Engine().Set_HotSpots();
    Update_Other_Windows("");
    Plan_Commands().Undo_Start_Afresh();
  }
  static cNavPlan& Plan() {
    cNavPlan* plan = NavPlan_Screen();
    EXPECT_NE(plan, nullptr);
    return *plan;
  }
  static Plan_State State() {
    Plan_State s;
    s.header = Current_Plan;
    s.rows = Way_Points;
    s.texts = Way_Point_Texts;
    s.day_zones = Clocks_Ship_Time.Day_Zones;
    s.plan_columns = Plan_Layout();
    s.clocks_columns = Clox_Layout();
    s.shown = Plan().MyDataLabels();
    s.departure_open = !Plan().EtdDates.MyDateIsDisabled();
    s.arrival_open = !Plan().EtaDates.MyDateIsDisabled();
    if (const cGeneralForm* clocks = Clocks_Screen()) s.clocks_seconds = Is_True(clocks->myUseSeconds());
    return s;
  }

  // ------------------------------------------------------------ input
  void Click(int x, int y, int button = MK_LEFT) {
    Win().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, button);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, button);
  }
  void Click(const RECT& r, int button = MK_LEFT) { Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, button); }
  void Type(const std::string& keys) {
    for (char c : keys) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
  }
  void Key(int vk) { Win().Simulate_Key(vk); }
  // Keys typed, then Return, then Escape, as the navigator leaves a value.
  void Enter(const std::string& keys) {
    Type(keys);
    Key(VK_RETURN);
    Key(VK_ESCAPE);
  }
  // The Voyage screen's display position of a data column.
  static std::size_t Position_Of(std::int32_t data_column) {
    const std::vector<std::int32_t> ptr = Plan().MyColmPtr();
    const auto at = std::find(ptr.begin(), ptr.end(), data_column);
    EXPECT_NE(at, ptr.end()) << "column " << data_column << " is not shown";
    return static_cast<std::size_t>(at - ptr.begin());
  }
  // A cell of the Voyage screen (row, data column) in window pixels.
  static RECT Plan_Cell(std::size_t row, std::int32_t data_column) {
    RECT c = Plan().MyLabelsRect().at(row).at(Position_Of(data_column));
    Offset_Rect(c, 25 - Main_First_Colm, Main_Data_Hot_Rect.Top);
    return c;
  }
  void Type_Into_Cell(std::size_t row, std::int32_t data_column, const std::string& keys) {
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
    Click(Plan_Cell(row, data_column));
    ASSERT_EQ(Cell_Data_Colm, data_column);
    ASSERT_TRUE(Cell_Editable) << "column " << data_column << " row " << row;
    Enter(keys);
  }
  void Row_Menu(std::size_t row, const std::string& caption) { Plan_Row_Menu(row, caption); }
  // The pop-up menu of the heading at display position `position` of the
  // screen shown.
  void Heading_Menu_At(std::size_t position, const std::string& caption, const std::string& sub = "") {
    const RECT h = Main_Heading_Hot_Rects.at(position);
    Popup([&] { Click((h.Left + h.Right) / 2, Main_Headings_Hot_Rect.Top + 3, MK_RIGHT); }, caption, sub);
  }
  void Heading_Menu(std::int32_t data_column, const std::string& caption, const std::string& sub = "") {
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
    Heading_Menu_At(Position_Of(data_column), caption, sub);
  }
  // The Clocks screen, shown, and its display position of a data column.
  std::size_t Clocks_Position_Of(std::int32_t data_column) {
    Screen(Screen_Clocks);
    const cGeneralForm* clocks = Clocks_Screen();
    EXPECT_NE(clocks, nullptr);
    if (!clocks) return 0;
    const std::vector<std::int32_t> ptr = clocks->MyColmPtr();
    const auto end = ptr.begin() + std::min<std::ptrdiff_t>(clocks->ColmsInUse() + 1, std::ssize(ptr));
    const auto at = std::find(ptr.begin(), end, data_column);
    EXPECT_NE(at, end) << "the Clocks show no column " << data_column;
    return static_cast<std::size_t>(at - ptr.begin());
  }
  void Clocks_Heading_Menu(std::int32_t data_column, const std::string& caption, const std::string& sub = "") {
    Heading_Menu_At(Clocks_Position_Of(data_column), caption, sub);
  }
  // The date strip's pop-up, from the departure's era label.
  void Date_Menu(const std::string& caption) {
    Popup([&] { Click(Main_HotSpot_Rects.at(3)); }, caption);
  }
  // A part of the plan's date strip (hot spot) given the value `value`.
  void Date_Part(std::size_t spot, int value) {
    Click(Main_HotSpot_Rects.at(spot));
    Enter((value < 10 ? "0" : "") + std::to_string(value));
    if (Is_True(Edit_Active)) Edit_End();
  }
  // The plan's date strip typed into from its hot spot `spot` in one run
  // of typing, part after part, then Return.
  void Date_Run(std::size_t spot, const std::string& keys) {
    Click(Main_HotSpot_Rects.at(spot));
    Enter(keys);
    if (Is_True(Edit_Active)) Edit_End();
  }
  // The states Undo can take back.
  static std::ptrdiff_t States_Saved() {
    return std::count_if(Undo_Stack.begin(), Undo_Stack.end(), [](const Undo_Index& e) { return e.Kind != 0; });
  }
  // The Options dialog over the screen shown, opened on its page `page`
  // from the menu bar, or by `open` on the page that asks for, driven by
  // `use` and closed with OK.
  void Options(const std::string& page, const std::function<void(Options_Dialog&)>& use,
               const std::function<void()>& open = {}) {
    testing::Drive_Options(Win(), page, use, open);
  }
  // The Clocks screen's zone of a day, typed.
  void Clocks_Zone(std::size_t row, const std::string& keys) {
    Screen(Screen_Clocks);
    auto* clocks = dynamic_cast<cGeneralForm*>(Clox_Window.get());
    ASSERT_NE(clocks, nullptr);
    const std::vector<std::int32_t> ptr = clocks->MyColmPtr();
    const auto at = std::find(ptr.begin(), ptr.end(), Clox_Colm_Zone);
    ASSERT_NE(at, ptr.end());
    RECT c = clocks->MyLabelsRect().at(row).at(static_cast<std::size_t>(at - ptr.begin()));
    Offset_Rect(c, 25 - Main_First_Colm, Main_Data_Hot_Rect.Top);
    Click(c);
    ASSERT_TRUE(Cell_Editable);
    Enter(keys);
  }
  // An item of the menu bar itself ("    &Undo", "    &Redo").
  const Menu_Item* Bar_Item(const std::string& caption) { return Win().Menu_Bar().Find(caption); }
  void Bar_Click(const std::string& caption) {
    Menu& bar = Win().Menu_Bar();
    for (int i = 0; i < bar.Count(); ++i)
      if (bar.Item(i).Caption == caption) {
        ASSERT_TRUE(bar.Item(i).Enabled) << caption << " is not lit";
        ASSERT_TRUE(bar.Click(i)) << caption;
        return;
      }
    FAIL() << caption << " is not on the menu bar";
  }
  void File_Menu(const std::string& caption) { Click_File_Menu(Win(), caption); }
};

// One change of each kind. Before it the plan has had two changes (a
// description typed on the last row, twice) and the second undone, so that Redo is lit: the change empties the redo history; one
// Undo brings the plan back exactly as it was before the change and one
// Redo makes it again; a second Undo then takes back the change before.
TEST_F(Plan_Undo, EachChangeIsOneUndoAndOneRedo) {
  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<void()> prepare;  // before the history begins
  };
  const std::vector<Change> changes = {
      {"waypoint number typed", [&] { Type_Into_Cell(1, Number, "12"); }, {}},
      {"description typed", [&] { Type_Into_Cell(1, Description, "Ushant"); }, {}},
      {"latitude typed", [&] { Type_Into_Cell(1, Latitude, "5130"); }, {}},
      {"longitude typed", [&] { Type_Into_Cell(1, Longitude, "00430"); }, {}},
      // A value completed by its last decimal and given its side after it
      // is one value typed: the field reports it twice.
      {"latitude typed with its side last", [&] { Type_Into_Cell(1, Latitude, "490000S"); }, {}},
      {"longitude typed with its side last", [&] { Type_Into_Cell(1, Longitude, "0300000E"); }, {}},
      {"latitude typed with its side last, left with a click",
       [&] {
         Click(Plan_Cell(1, Latitude));
         Type("513000s");
         Click(Plan_Cell(2, Description));
       },
       {}},
      {"longitude typed with its side last, left with Tab",
       [&] {
         Click(Plan_Cell(2, Longitude));
         ASSERT_TRUE(Cell_Editable);
         Type("0044500w");
         Key(VK_TAB);
       },
       {}},
      {"speed typed", [&] { Type_Into_Cell(1, Speed, "12"); }, {}},
      {"course typed", [&] { Type_Into_Cell(1, Course, "90"); }, {}},
      {"distance typed", [&] { Type_Into_Cell(1, Distance, "30"); }, {}},
      {"arrival typed", [&] { Type_Into_Cell(2, Arrival, "1800"); }, {}},
      {"ship time typed", [&] { Type_Into_Cell(1, Ship_Time, "-3"); }, {}},
      {"remarks typed",
       [&] {
         const RECT d = Plan_Cell(1, Description);
         Click(d.Left + 10, d.Bottom + (d.Bottom - d.Top) / 2);
         ASSERT_TRUE(Cell_Sub_Row);
         Enter("Pilot");
       },
       [&] { Heading_Menu(Description, "Display Remarks"); }},
      {"cell deleted",
       [&] {
         Click(Plan_Cell(1, Description));
         Key(VK_DELETE);
         Key(VK_ESCAPE);
       },
       {}},
      {"title typed",
       [&] {
         Click(Main_Title_Hot_Rect);
         Enter("Channel");
         if (Is_True(Edit_Active)) Edit_End();
       },
       {}},
      {"departure typed", [&] { Date_Part(5, (Plan().EtdDates.MySystemTime().wMinute + 30) % 60); }, {}},
      {"departure date typed in one run", [&] { Date_Run(0, "25122027"); }, [&] { Date_Run(0, "20072026"); }},
      {"arrival field typed", [&] { Date_Part(12, (Plan().EtaDates.MySystemTime().wMinute + 30) % 60); }, {}},
      // Leaving on 20 July 2026, every time on the way to 25 July 19:30 is
      // after the departure: the day, the hour and the minute typed each
      // move the arrival, and none is refused.
      {"arrival field typed in one run", [&] { Date_Run(8, "250720261930"); }, [&] { Date_Run(0, "20072026"); }},
      // Seventeen months away the durations need more room than the
      // column has: it widens, and Undo gives it back its width.
      {"arrival typed far enough to widen the durations", [&] { Date_Run(8, "251220271930"); },
       [&] { Date_Run(0, "20072026"); }},
      {"plan speed typed",
       [&] {
         Click(Main_HotSpot_Rects.at(14));
         Enter("12");
         if (Is_True(Edit_Active)) Edit_End();
       },
       {}},
      {"row inserted", [&] { Row_Menu(1, "Insert Row"); }, {}},
      {"row deleted", [&] { Row_Menu(1, "Delete Row"); }, {}},
      {"waypoint cleared", [&] { Row_Menu(1, "Clear Way Point"); }, {}},
      {"waypoint locked", [&] { Row_Menu(1, "Lock"); }, {}},
      {"waypoint unlocked", [&] { Row_Menu(0, "UnLock"); }, [&] { Row_Menu(0, "Lock"); }},
      {"column hidden", [&] { Heading_Menu(Course, "Hide"); }, {}},
      {"column width reset", [&] { Heading_Menu(Ship_Time, "Reset Width"); }, {}},
      {"all widths reset", [&] { Heading_Menu(Course, "Reset All Widths"); }, {}},
      {"remarks shown", [&] { Heading_Menu(Description, "Display Remarks"); }, {}},
      {"column inserted", [&] { Heading_Menu(Course, "Insert Column", Plan().MyColmTitles()[0][8]); }, {}},
      {"remarks hidden", [&] { Heading_Menu(Description, "Hide Remarks"); },
       [&] { Heading_Menu(Description, "Display Remarks"); }},
      {"all widths reset from the corner",
       [&] { Popup([&] { Click(10, Main_Headings_Hot_Rect.Top + 3, MK_RIGHT); }, "Reset All Widths"); },
       {}},
      {"column widened", [&] { Drag_Border(Position_Of(Course), 40); }, {}},
      {"calendar switched", [&] { Date_Menu("Use Julian Calendar"); }, {}},
      {"era switched", [&] { Date_Menu("BC"); }, {}},
      {"plan speed in Options",
       [&] {
         Options("Speeds", [](Options_Dialog& dlg) {
           Press_On_Page(dlg, dlg.Spd_Frame_Rect(0));
           for (char c : std::string("6.5")) dlg.Form_KeyPress(c);
           dlg.Form_KeyDown(VK_RETURN, 0);
         });
       },
       {}},
      {"arrival times in Options",
       [&] { Options("Times", [](Options_Dialog& dlg) { Press(dlg, 150, dlg.ETA_Mode_Rect(0).Top + 30); }); },
       {}},
      {"departure zone's Time Zone",
       [&] {
         Options("", [](Options_Dialog& dlg) { Press(dlg, 150, dlg.ETA_Mode_Rect(0).Top + 30); },
                 [&] { Date_Menu("Time Zone"); });
       },
       {}},
      {"columns in Options",
       [&] {
         Options("Columns", [](Options_Dialog& dlg) {
           const std::vector<std::int32_t>& map = dlg.Column_Map();
           const auto at = std::find(map.begin(), map.end(), Course);
           ASSERT_NE(at, map.end());
           Press_On_Page(dlg, dlg.Column_Cell(static_cast<int>(at - map.begin())));
         });
       },
       {}},
      {"Clocks zone typed", [&] { Clocks_Zone(0, "-2"); }, {}},
      {"Clocks column hidden", [&] { Clocks_Heading_Menu(Clox_Colm_MerPass, "Hide"); }, {}},
      {"Clocks column inserted",
       [&] { Clocks_Heading_Menu(Clox_Colm_Position, "Insert Column", "Astronomical"); }, {}},
      {"Clocks column widened", [&] { Drag_Border(Clocks_Position_Of(Clox_Colm_MerPass), 40); }, {}},
      {"Clocks column width reset", [&] { Clocks_Heading_Menu(Clox_Colm_MerPass, "Reset Width"); },
       [&] { Drag_Border(Clocks_Position_Of(Clox_Colm_MerPass), 40); }},
      {"Clocks widths all reset", [&] { Clocks_Heading_Menu(Clox_Colm_MerPass, "Reset All Widths"); },
       [&] { Drag_Border(Clocks_Position_Of(Clox_Colm_MerPass), 40); }},
      {"Clocks columns in Options",
       [&] {
         Screen(Screen_Clocks);
         Options("Columns", [](Options_Dialog& dlg) { Press_On_Page(dlg, dlg.Column_Cell(5)); });
       },
       {}},
      {"Clocks seconds in Options",
       [&] {
         Screen(Screen_Clocks);
         Options("Columns", [](Options_Dialog& dlg) { Press_On_Page(dlg, dlg.Column_Cell(19)); });
       },
       {}},
      {"Calculate Ship Time from the Clocks' heading",
       [&] { Clocks_Heading_Menu(Clox_Colm_Zone, "Calculate Ship Time"); }, {}},
      {"Apply to Voyage Plan from the Clocks' heading",
       [&] { Clocks_Heading_Menu(Clox_Colm_Zone, "Apply to Voyage Plan"); },
       [&] { Clocks_Heading_Menu(Clox_Colm_Zone, "Calculate Ship Time"); }},
      {"Take Ship Time from Plan from the Clocks' heading",
       [&] { Clocks_Heading_Menu(Clox_Colm_Zone, "Take Ship Time from Plan"); },
       [&] { Clocks_Heading_Menu(Clox_Colm_Zone, "Calculate Ship Time"); }},
      {"Calculate Ship Time",
       [&] {
         Screen(Screen_Clocks);
         File_Menu("&Calculate Ship Time");
       },
       {}},
      {"Apply to Voyage Plan",
       [&] {
         Screen(Screen_Clocks);
         File_Menu("&Apply to Voyage Plan");
       },
       [&] {
         Screen(Screen_Clocks);
         File_Menu("&Calculate Ship Time");
         Screen(Screen_Voyage);
       }},
      {"Take Ship Time from Plan",
       [&] {
         Screen(Screen_Clocks);
         File_Menu("&Take Ship Time from Plan");
       },
       [&] {
         Screen(Screen_Clocks);
         File_Menu("&Calculate Ship Time");
         Screen(Screen_Voyage);
       }},
      {"fix put in from the Sights window",
       [&] {
         Screen(Screen_Sights);
         cSights* sights = Sights_Form();
         ASSERT_NE(sights, nullptr);
         testing::Sights_Menu_Item(*sights, "    Insert Position in &Plan    ");
       },
       {}},
  };
  // Each kind alone: a step that fails ends its own kind, not the others.
  auto undo_and_redo = [&](const Change& c) {
    Plan_Of_Three_Marks();
    if (c.prepare) {
      c.prepare();
      if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
      Plan_Commands().Undo_Start_Afresh();
    }
    const Plan_State made = State();
    Type_Into_Cell(2, Description, "Falmouth");
    const Plan_State first = State();
    ASSERT_FALSE(first == made);
    Type_Into_Cell(2, Description, "Lizard");
    Bar_Click("    &Undo");
    ASSERT_TRUE(State() == first) << State().Told();
    ASSERT_TRUE(Bar_Item("    &Redo")->Enabled);

    const std::ptrdiff_t saved = States_Saved();
    c.make();
    if (Is_True(Edit_Active)) Edit_End();
    const Plan_State changed = State();
    ASSERT_FALSE(changed == first) << "the change changed nothing:\n" << changed.Told();
    // Each state saved is seen, also one that brings back what is shown.
    EXPECT_EQ(States_Saved() - saved, 1) << "states the change saved";
    EXPECT_FALSE(Bar_Item("    &Redo")->Enabled) << "the change left the undone one to redo";

    Bar_Click("    &Undo");
    EXPECT_TRUE(State() == first) << "one Undo gave\n" << State().Told() << "for\n" << first.Told();
    Bar_Click("    &Redo");
    EXPECT_TRUE(State() == changed) << "one Redo gave\n" << State().Told() << "for\n" << changed.Told();
    EXPECT_FALSE(Bar_Item("    &Redo")->Enabled);
    Bar_Click("    &Undo");
    EXPECT_TRUE(State() == first);
    Bar_Click("    &Undo");
    EXPECT_TRUE(State() == made) << "the second Undo gave\n" << State().Told() << "for\n" << made.Told();
    EXPECT_FALSE(Bar_Item("    &Undo")->Enabled);
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    undo_and_redo(c);
    if (Is_True(Edit_Active)) Edit_End();
    Unload_Sights_Window();
  }
}

// The plan speed typed as its box shows it, every leg already sailed at
// it, is no change: nothing to undo, nothing to save, the Redo kept. Where
// a leg is sailed at another speed the same keys still give every leg the
// plan speed, as the box always does.
TEST_F(Plan_Undo, ThePlanSpeedTypedAsShownChangesNothing) {
  Plan_Of_Three_Marks();
  // As the screen leaves them: a mark typed by its position alone, and a
  // row clicked below it.
  Type_Into_Cell(3, Latitude, "5030");
  Type_Into_Cell(3, Longitude, "00500");
  Click(Plan_Cell(4, Description));
  Key(VK_ESCAPE);
  ASSERT_GT(Way_Points.size(), 4U);
  Type_Into_Cell(2, Description, "Falmouth");
  Bar_Click("    &Undo");
  ASSERT_TRUE(Bar_Item("    &Redo")->Enabled);
  Plan_Changed = VB_FALSE;
  const Plan_State before = State();
  const std::ptrdiff_t saved = States_Saved();
  Click(Main_HotSpot_Rects.at(14));
  Enter("10");
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_TRUE(State() == before) << State().Told();
  EXPECT_EQ(States_Saved(), saved) << "a change to undo";
  EXPECT_FALSE(Is_True(Plan_Changed)) << "the plan taken as changed";
  EXPECT_TRUE(Bar_Item("    &Redo")->Enabled) << "the Redo was lost";

  Type_Into_Cell(1, Speed, "8");
  ASSERT_EQ(Way_Points[1].Speed, 8.0F);
  Click(Main_HotSpot_Rects.at(14));
  Enter("10");
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_EQ(Way_Points[1].Speed, 10.0F) << "the leg kept its own speed";
}

}  // namespace
}  // namespace mv
