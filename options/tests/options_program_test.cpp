// The Options dialog inside the program: opened from the Main screen,
// driven by clicks, and what the Main screen shows after it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/hover/hover_help.h"
#include "app/shell/first_use.h"
#include "app/shell/main_window.h"
#include "app/tables/column_helpers.h"
#include "app/tables/current_screen.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/tests/empty_screens.h"
#include "app/settings/user_data.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/data_tables.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "core/calendar.h"
#include "core/observer_corrections.h"
#include "core/positions.h"
#include "core/refraction.h"
#include "core/tests/seen_from.h"
#include "core/time_primer.h"
#include "core/formatting.h"
#include "core/time_zone.h"
#include "options/options_dialog.h"
#include "platform/conventions.h"
#include "platform/timezone.h"
#include "screens/control_date_field.h"
#include "screens/general_form.h"
#include "voyage/tests/voyage_program_fixture.h"
#include "app/shell/tests/zone_database_clock.h"
#include "core/tests/fixed_computer_clock.h"

namespace mv {
namespace {

// A click of the left button at (x, y) of the dialog's window, the pointer
// moved there first, as the mouse gives it.
void Click_On(Options_Dialog& dlg, int x, int y) {
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
}
// ... in the middle of `r`, moved `dy` down (Options_Page_Top for a place
// of the page shown).
void Click_Middle(Options_Dialog& dlg, const RECT& r, int dy) {
  Click_On(dlg, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + dy);
}
// The tab `caption` clicked.
void Choose_Tab(Options_Dialog& dlg, const std::string& caption) {
  const auto& captions = dlg.Tab_Captions();
  const auto at = std::find(captions.begin(), captions.end(), caption);
  ASSERT_NE(at, captions.end());
  Click_Middle(dlg, dlg.Tab_Rects()[static_cast<std::size_t>(at - captions.begin())], 0);
  ASSERT_EQ(dlg.Current_Tab_Caption(), caption);
}

// 13 December 2026 22:53 UT, in milliseconds since 1970 (the pinned clock).
constexpr std::int64_t Dec13_2253_UTC = 1797202380000;

class Options_Program : public testing::Program_Fixture {
 protected:
  testing_support::Fixed_Computer_Clock computer;
  void SetUp() override {
    Prepare_Folder("mv_options_program");
    env_.Now = SYSTEMTIME{2026, 12, 1, 13, 22, 53, 0, 0};
    Use_Environment();
    First_Use_Active = false;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Install_General_Screens();
    // The computer keeps New Zealand time, on summer time in December.
    computer.Zone_Answer = Read_Time_Zone("Pacific/Auckland", Dec13_2253_UTC, computer.Zone);
    The_Computer.Bind(&computer);
  }
  void TearDown() override {
    The_Computer.Bind(nullptr);
    Program_Fixture::TearDown();
  }
  // The Main screen of the program started in `w`, on a hand-set offset
  // of 0 (GMT, as a user leaves it on the Time tab): 22:53 on 13 December.
  static cGeneralForm* Main_On_Hand_Set_GMT(Main_Window& w) {
    w.Start();
    auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
    if (!main) return nullptr;
    User_Settings.AutoTZ = VB_FALSE;
    TZ_Bias = 0;
    main->SetDates();
    main->CalcDates();
    return main;
  }
  // "Restore Default" pressed in its middle and the pointer dragged 60
  // pixels below it, the button still held: where the pointer is.
  static POINTAPI Press_Restore_Default_And_Drag_Off(Options_Dialog& dlg) {
    const RECT r = dlg.Restore_Default_Rect();
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2 + Options_Page_Top;
    Window& win = dlg.window();
    win.Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    win.Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    win.Simulate_Mouse(Window::Mouse_Kind::Move, x, y + 60, MK_LEFT);
    return POINTAPI{x, y + 60};
  }
  // Options opened from the date strip's pop-up item, on its Time page, where
  // `navigator` does what a navigator does and closes it.
  void On_The_Time_Page(cGeneralForm& main, std::function<void(Options_Dialog&)> navigator) {
    no_windows_.Options = [navigator] {
      Pending_Kind = "Time";
      Options_Dialog dlg;
      dlg.Form_Load();
      dlg.window().Show();
      navigator(dlg);
    };
    main.Menu_PopUp(false, "Time Zone");
  }
  // The general screens as the program makes them.
  testing::Empty_Screens empty_screens_;
  General_Screen_Maker general_screens_;
  Seam_Binding<Screen_Maker> general_binding_{General_Form_Maker, general_screens_};
};

// With the program on a hand-set offset of 0 (GMT), Options > Time >
// Restore Default takes New Zealand summer time, +13:00, as start-up does,
// and the Main screen then shows the same moment in that zone: 11:53 on
// 14 December, not 22:53 "Z+13".
TEST_F(Options_Program, RestoreDefaultShowsTheSameMomentInTheComputersZone) {
  Main_Window w;
  cGeneralForm* main = Main_On_Hand_Set_GMT(w);
  ASSERT_NE(main, nullptr);
  const double now = Now_JD;
  EXPECT_EQ(main->MyDates().DateGet("Hour"), 22);

  On_The_Time_Page(*main, [](Options_Dialog& dlg) {
    Click_Middle(dlg, dlg.Restore_Default_Rect(), Options_Page_Top);
    Click_On(dlg, 300, 346);  // OK
  });

  EXPECT_TRUE(Is_True(User_Settings.AutoTZ));
  EXPECT_EQ(TZ_Bias, 13 * 60);
  EXPECT_NEAR(Now_JD, now, 1e-6);  // the moment is the same (to 0.1 s)
  EXPECT_EQ(main->MyDates().DateGet("Day"), 14);
  EXPECT_EQ(main->MyDates().DateGet("Hour"), 11);
  EXPECT_EQ(main->MyDates().DateGet("Minute"), 53);
  ASSERT_TRUE(w.Platform_Window().Close());
}

// "Restore Default" pressed, the pointer dragged off it and let go there:
// the press puts the computer's offset in force and a release off the
// button keeps it in manual mode. The page must show that offset, as it
// would drawn afresh, and after OK the Main screen shows the same moment in
// it (11:53 on 14 December, Z+13). The page used to go on showing the old
// offset while the new one was in force.
TEST_F(Options_Program, RestoreDefaultLetGoOffItShowsTheOffsetItPutInForce) {
  Main_Window w;
  cGeneralForm* main = Main_On_Hand_Set_GMT(w);
  ASSERT_NE(main, nullptr);

  On_The_Time_Page(*main, [](Options_Dialog& dlg) {
    const POINTAPI off = Press_Restore_Default_And_Drag_Off(dlg);
    Window& win = dlg.window();
    win.Simulate_Mouse(Window::Mouse_Kind::Up, off.X, off.Y, MK_LEFT);
    EXPECT_EQ(TZ_Bias, 13 * 60);
    EXPECT_FALSE(Is_True(User_Settings.AutoTZ));
    EXPECT_EQ(dlg.Time_Status_Lines()[0], "Manual Settings in use");
    // What the page shows is the page drawn afresh from what is in force.
    auto page_shown = [&win] {
      win.Invalidate();
      win.Paint_Now();
      const Bitmap surface = win.Surface();
      std::vector<COLORREF> pixels;
      for (int py = Options_Page_Top; py < Options_Page_Top + 300; ++py)
        for (int px = 0; px < 347; ++px) pixels.push_back(surface.Colour_At(px, py));
      return pixels;
    };
    const std::vector<COLORREF> shown = page_shown();
    dlg.Tb_Time_SetUp();
    EXPECT_TRUE(shown == page_shown()) << "the page shows an offset that is not in force";
    Click_On(dlg, 300, 346);  // OK
  });

  EXPECT_EQ(TZ_Bias, 13 * 60);
  EXPECT_FALSE(Is_True(User_Settings.AutoTZ));
  EXPECT_EQ(main->MyDates().DateGet("Hour"), 11);
  ASSERT_TRUE(w.Platform_Window().Close());
}

// "Restore Default" held, dragged off and back on, the pointer left at rest
// on it until its pop-up shows, then let go: the page turns to the
// computer's zone, its "Disable" button where "Restore Default" was, and the
// pop-up that explained the old button goes with it.
TEST_F(Options_Program, APopUpGoesWithTheTimePageItExplained) {
  Timers::Use_Manual(true);  // the pop-up's ticks come when the test says
  Main_Window w;
  cGeneralForm* main = Main_On_Hand_Set_GMT(w);
  ASSERT_NE(main, nullptr);

  On_The_Time_Page(*main, [](Options_Dialog& dlg) {
    const POINTAPI off = Press_Restore_Default_And_Drag_Off(dlg);
    const int x = off.X, y = off.Y - 60;
    Window& win = dlg.window();
    win.Simulate_Mouse(Window::Mouse_Kind::Move, x, y, MK_LEFT);
    Timers::Advance(2 * Help_Tick_Ms);  // built, then shown
    ASSERT_FALSE(Is_Rect_Empty(Help_Options.Area)) << "no pop-up came up on the button held";
    win.Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    EXPECT_TRUE(Is_True(User_Settings.AutoTZ));
    EXPECT_EQ(dlg.Time_Status_Lines().back(), "Disable");
    EXPECT_TRUE(Is_Rect_Empty(Help_Options.Area)) << "the pop-up of the old button stays over the new page";
    EXPECT_FALSE(Options_Hover().Active());
    Click_On(dlg, 300, 346);  // OK
  });
  Timers::Use_Manual(false);
  ASSERT_TRUE(w.Platform_Window().Close());
}

// Options > Bodies, each constellation chosen from its list in turn: every
// star that the constellation's designations name is then loaded into the
// catalogue and the star table, however faint it is. Each choice starts
// from the first tier alone, as after start-up, so that no choice finds
// its stars loaded by an earlier one.
TEST_F(Options_Program, ChosenConstellationLoadsEveryDesignatedStar) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);  // the fainter tiers' libraries
  Main_Window w;
  w.Start();
  Menu& bar = w.Platform_Window().Menu_Bar();
  ASSERT_TRUE(bar.Find("    &Screen    ")->Sub->Click(0));
  ASSERT_EQ(Current_Kind, "AltAz");
  ASSERT_GE(Star_Catalogue_Upper_Bound(), stardata::Tier1_Last);
  ASSERT_GT(Star_Designations.size(), 1U);
  bool shown = false;
  no_windows_.Options = [&shown] {
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    ASSERT_EQ(dlg.Current_Tab_Caption(), "Bodies");
    shown = true;
    // From the last, so that every choice is a change of constellation.
    for (int n = dlg.ConstelCombo().List_Count(); n >= 1; --n) {
      ASSERT_TRUE(Load_Star_Catalogue(1));
      Star_Table.resize(stardata::Tier1_Last + 1);
      dlg.ConstelCombo().Set_List_Index(n - 1);
      std::int32_t faintest = 0;
      for (std::size_t r = 1; r < Star_Designations.size(); ++r)
        if (Star_Designations[r].Constel == n) faintest = std::max(faintest, Star_Designations[r].StarIdx);
      EXPECT_GE(Star_Catalogue_Upper_Bound(), faintest) << dlg.ConstelCombo().List(n - 1);
      EXPECT_GE(Star_Table_Upper_Bound(), faintest) << dlg.ConstelCombo().List(n - 1);
    }
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, 40, 346, MK_LEFT);  // Cancel
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, 40, 346, MK_LEFT);
  };
  ASSERT_TRUE(bar.Find("    &Options    ")->On_Click);
  bar.Find("    &Options    ")->On_Click();
  EXPECT_TRUE(shown);
  ASSERT_TRUE(w.Platform_Window().Close());
}

// The Solar Bodies screen with the Moon's lower limb chosen on the Body tab
// and seconds of arc shown: every hour's sextant altitude is the limb seen
// from the observer's place on the ellipsoid (plain geometry from the
// Moon's geocentric position at that hour), with the refraction for that
// altitude and the dip and index error added, to a hundredth of a minute.
// Parallax taken at a limb already augmented left it 0.1' low at the
// Moon's 24 degrees that afternoon.
TEST_F(Options_Program, SolarBodiesShowTheMoonsLowerLimbWhereItStands) {
  Main_Window w;
  w.Start();
  Menu& bar = w.Platform_Window().Menu_Bar();
  ASSERT_TRUE(bar.Find("    &Screen    ")->Sub->Click(Screen_Solar_Bodies));
  ASSERT_EQ(Current_Kind, "Planets");
  no_windows_.Options = [] {
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    ASSERT_EQ(dlg.Current_Tab_Caption(), "Body");
    auto click = [&](int x, int y) { Click_On(dlg, x, y); };
    auto click_page = [&](const RECT& r) {
      click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
    };
    click_page(dlg.Body_Rect(Body_Moon_Lower));
    click_page(dlg.Seconds_Rect());
    click(300, 346);  // OK
  };
  bar.Find("    &Options    ")->On_Click();
  ASSERT_EQ(Body_Table_Body, Body_Moon_Lower);
  auto* bodies = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(bodies, nullptr);
  const auto rows = bodies->MyDataLabels();
  ASSERT_EQ(rows.size(), 25U);

  const Observer_Corrections& o = Program_Observer;
  const double lat = User_Settings.Lat, lon = User_Settings.Longt;
  static const std::regex number("[0-9]+(\\.[0-9]+)?");
  int compared = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Body_Position moon = Moon_GHA_Dec(0, Calc_Time_Primer(bodies->MyJD() + static_cast<double>(i) / 24));
    const testing::Seen centre = testing::Seen_From(lat, lon, moon.Dec, moon.GHA, moon.Distance);
    const double limb = centre.alt - std::asin(1737.92808633851 / centre.dist);
    if (limb < 2 / Deg_Per_Rad) continue;
    const double sextant = limb + Refraction_From_True_Alt(limb, o) + o.Horizon_Dip + o.Index_Error;
    std::string cell = rows[i][5];  // as 19° 02' 41".3
    cell.erase(std::remove(cell.begin(), cell.end(), '"'), cell.end());
    std::vector<double> dms;
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), number); it != std::sregex_iterator(); ++it)
      dms.push_back(std::stod(it->str()));
    ASSERT_EQ(dms.size(), 3U) << cell;
    const double shown = dms[0] * 60 + dms[1] + dms[2] / 60;
    EXPECT_NEAR(shown, sextant * ArcMin_Per_Rad, 0.01) << "row " << i << ": " << cell;
    ++compared;
  }
  EXPECT_GE(compared, 5);
  ASSERT_TRUE(w.Platform_Window().Close());
}

// Space in a part of the fix time's date field passes Tab to the window
// that holds the field, the dialog: the edit moves on to the next part
// there, and the Main screen's own date field behind it stays untouched.
TEST_F(Options_Program, SpaceInTheFixTimeMovesToItsNextPart) {
  Main_Window w;
  // The Main screen's date field is edited in place, as in the program.
  w.Start();
  ASSERT_EQ(Current_Kind, "Splash");
  User_Settings.DRMode = 1;
  SYSTEMTIME fix{2026, 12, 0, 1, 6, 0, 0, 0};
  User_Settings.FixJD = Date_To_J2000(fix, false);
  const double main_jd = dynamic_cast<cGeneralForm*>(Current_Window)->MyJD();
  Pending_Kind = "Position";
  Options_Dialog dlg;
  dlg.Form_Load();
  dlg.window().Show();
  const RECT lat = dlg.Pos_Lat_Frame();
  const int x = (lat.Left + lat.Right) / 2, y = (lat.Top + lat.Bottom) / 2 + Options_Page_Top;
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  dlg.window().Simulate_Key(VK_DOWN);  // the fix time's day
  ASSERT_EQ(Edit_Req.Field, "Day");
  dlg.window().Simulate_Key('1', 0, '1');
  dlg.window().Simulate_Key(VK_SPACE, 0, ' ');
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Owner_Form, static_cast<Editor_Owner_Form*>(&dlg));
  EXPECT_EQ(Edit_Req.Field, "Month");
  // The date typed there is the fix time once its typing ends.
  dlg.window().Simulate_Key('3', 0, '3');
  dlg.window().Simulate_Key(VK_RETURN, 0, 13);
  SYSTEMTIME t{};
  J2000_To_Date(User_Settings.FixJD, t, false);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(t.wMonth, 3);
  EXPECT_EQ(dynamic_cast<cGeneralForm*>(Current_Window)->MyJD(), main_jd);
  dlg.window().Simulate_Key(VK_ESCAPE, 0, 27);
  dlg.Cancel_Invoke();
  dlg.Form_Unload();
  ASSERT_TRUE(w.Platform_Window().Close());
}

// The Position page drawn first, then the program's zone changed on the
// Time page of the same opening: back on the Position page, the fix time
// shows in the zone now set, with its name. It showed the zone it was
// first drawn in. The computer keeps New Zealand time: +13:00 (NZDT) on
// 1 December 2026, +12:00 (NZST) on 1 July 2026 (python3 zoneinfo).
TEST_F(Options_Program, TheFixTimeShowsTheZoneSetOnTheTimePageOfTheSameOpening) {
  Main_Window w;
  w.Start();
  struct Case {
    const char* how;
    bool follows;                 // the zone followed the computer before
    std::int32_t offset;          // TZ_Bias before
    SYSTEMTIME fix;               // UT
    std::int32_t before, after;   // the zone the fix time shows in
    const char* name_after;
  } cases[] = {
      {"hours typed", false, 0, {2026, 12, 0, 1, 6, 0, 0, 0}, 0, 5 * 60, "Z+5"},
      {"sign clicked", false, 5 * 60, {2026, 12, 0, 1, 6, 0, 0, 0}, 5 * 60, -5 * 60, "Z-5"},
      {"Restore Default", false, 0, {2026, 12, 0, 1, 6, 0, 0, 0}, 0, 13 * 60, "Z+13"},
      {"Disable", true, 13 * 60, {2026, 7, 0, 1, 6, 0, 0, 0}, 12 * 60, 13 * 60, "Z+13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    User_Settings.AutoTZ = c.follows ? VB_TRUE : VB_FALSE;
    TZ_Bias = c.offset;
    User_Settings.DRMode = 1;
    User_Settings.FixJD = Date_To_J2000(c.fix, false);
    Pending_Kind = "Position";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    ASSERT_EQ(dlg.Current_Tab_Caption(), "Position");
    ASSERT_EQ(dlg.MyDates()->MyZoneBias(), c.before);

    Choose_Tab(dlg, "Time");
    const std::string how = c.how;
    if (how == "hours typed") {
      Click_Middle(dlg, dlg.TZ_Hour_Rect(), Options_Page_Top);
      dlg.window().Simulate_Key('0', 0, '0');
      dlg.window().Simulate_Key('5', 0, '5');
    } else if (how == "sign clicked") {
      Click_Middle(dlg, dlg.TZ_Sign_Rect(), Options_Page_Top);
    } else {
      Click_Middle(dlg, how == "Disable" ? dlg.Disable_Rect() : dlg.Restore_Default_Rect(), Options_Page_Top);
    }
    ASSERT_EQ(Is_True(User_Settings.AutoTZ), how == "Restore Default");
    ASSERT_EQ(Program_Zone_At(User_Settings.FixJD), c.after);

    Choose_Tab(dlg, "Position");
    EXPECT_EQ(dlg.MyDates()->MyZoneBias(), c.after);
    EXPECT_EQ(dlg.MyDates()->MyLMT_Text(), c.name_after);
    EXPECT_EQ(dlg.MyDates()->MySystemTime().wHour, (6 + c.after / 60 + 24) % 24);
    dlg.Cancel_Invoke();
    dlg.Form_Unload();
  }
  ASSERT_TRUE(w.Platform_Window().Close());
}

// A fix time taken from the computer's clock carries its seconds, 06:00:40
// UT, and the field shows it to its nearest minute. Typed again as the
// field shows it (day, month, year, hours, minutes, in the zone shown), it
// is the fix time kept: the D.R. stays where it was. A minute more is a
// new fix time.
TEST_F(Options_Program, AFixTimeTypedAsItIsShownIsTheFixTimeKept) {
  Main_Window w;
  w.Start();
  User_Settings.DRMode = 1;
  SYSTEMTIME fix{2026, 12, 0, 1, 6, 0, 40, 0};
  const double fixed = Date_To_J2000(fix, false);
  for (int later : {0, 1}) {
    SCOPED_TRACE(later);
    User_Settings.FixJD = fixed;
    Pending_Kind = "Position";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    const SYSTEMTIME shown = dlg.MyDates()->MySystemTime();
    const std::int32_t zone = dlg.MyDates()->MyZoneBias();
    ASSERT_EQ(shown.wMinute, 1);
    ASSERT_EQ(shown.wSecond, 0);
    const RECT lat = dlg.Pos_Lat_Frame();
    Click_On(dlg, (lat.Left + lat.Right) / 2, (lat.Top + lat.Bottom) / 2 + Options_Page_Top);
    dlg.window().Simulate_Key(VK_DOWN);  // the fix time's day
    ASSERT_EQ(Edit_Req.Field, "Day");
    char keys[40];
    std::snprintf(keys, sizeof keys, "%d %d %d %02d %02d", shown.wDay, shown.wMonth, shown.wYear, shown.wHour,
                  shown.wMinute + later);
    for (const char* k = keys; *k; ++k) dlg.window().Simulate_Key(*k == ' ' ? VK_SPACE : 0, 0, *k);
    dlg.window().Simulate_Key(VK_RETURN, 0, 13);
    EXPECT_EQ(dlg.MyDates()->MyZoneBias(), zone);
    // Seconds the fix time moved: none, or to 06:02:00.
    EXPECT_NEAR((User_Settings.FixJD - fixed) * 86400.0, later ? 80.0 : 0.0, 1e-3);
    if (Is_True(Edit_Active)) dlg.window().Simulate_Key(VK_ESCAPE, 0, 27);
    dlg.Cancel_Invoke();
    dlg.Form_Unload();
  }
  ASSERT_TRUE(w.Platform_Window().Close());
}

// The Options dialog over the voyage plan.
class Options_Over_The_Plan : public Voyage_Program {
 protected:
  void TearDown() override {
    Set_File_Dialog_Hook({});
    Printers::Set_Discovery_Hook({});
    Set_Print_Dialog_Hook({});
    User_Settings.AutoTZ = VB_FALSE;
    computer_.reset();
    Voyage_Program::TearDown();
  }
  // The computer in `zone` of the zone database, its clock at `now` (UT),
  // the program's zone following it.
  void Computer_In(const char* zone, const SYSTEMTIME& now) {
    computer_.reset();
    env_.Now = now;
    testing_support::Follow_Zone_Database(clock_, zone, Unix_Msecs_Of_J2000(Date_To_J2000(now, false)));
    computer_.emplace(The_Computer, clock_);
    User_Settings.AutoTZ = VB_TRUE;
    Set_Program_Time(Date_To_J2000(now, false));
  }
  // Voyage > Options > Times (the plan's pop-up "Time Zone"): the zone of
  // `row` (0 the departure's, 1 the arrival's) typed as its hours and
  // minutes, the time basis `basis` chosen, OK.
  void Type_Plan_Zone(int row, const std::string& hours, const std::string& minutes, int basis) {
    no_windows_.Options = [&] {
      Options_Dialog dlg;
      dlg.Form_Load();
      dlg.window().Show();
      ASSERT_EQ(dlg.Current_Tab_Caption(), "Times");
      auto click = [&](int x, int y) { Click_On(dlg, x, y); };
      auto type_in = [&](const RECT& cell, const std::string& digits) {
        click(6, 318);  // an empty spot of the page ends an edit
        click(cell.Left + 2, (cell.Top + cell.Bottom) / 2 + Options_Page_Top);
        ASSERT_TRUE(Edit_Active);
        for (char c : digits) dlg.Form_KeyPress(static_cast<unsigned char>(c));
      };
      type_in(dlg.Times_Hour_Rect(row), hours);
      type_in(dlg.Times_Minute_Rect(row), minutes);
      click(6, 318);
      const RECT r = dlg.ETA_Mode_Rect(basis);
      click(r.Left + 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
      click(300, 346);  // OK
    };
    w_->Form().mnuPopUp_Click("Time Zone");
  }
  // The plan's rows (as Make_Plan lays them) on the fresh plan File > New
  // made: its departure and its zones as the program took them.
  void Rows_On_A_Fresh_Plan(std::vector<std::pair<double, double>> rows, float knots) {
    File_Menu("&New");
    const Plan_Header fresh = Current_Plan;
    Make_Plan(std::move(rows), knots);
    Current_Plan.ETD = fresh.ETD;
    Current_Plan.ETDZone = fresh.ETDZone;
    Current_Plan.ETAZone = fresh.ETAZone;
    Current_Plan.PlanFlag = fresh.PlanFlag;
    Refresh_Plan_Display();
    Plan_Changed = VB_FALSE;
  }
  // What the plan shows of its times: the arrival column's heading, the
  // departure's and the arrival's fields (time and zone) and each row's
  // arrival.
  std::vector<std::string> Times_Shown() {
    auto field = [](const cDates& f) {
      const SYSTEMTIME t = f.MySystemTime();
      char text[64];
      std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d %s", t.wDay, t.wMonth, t.wHour, t.wMinute,
                    f.MyLMT_Text().c_str());
      return std::string(text);
    };
    std::vector<std::string> shown{plan_->MyColmTitles()[0][10], field(plan_->EtdDates), field(plan_->EtaDates)};
    for (std::size_t r = 1; r < Way_Points.size(); ++r) shown.push_back(Cell(static_cast<int>(r), 10));
    return shown;
  }
  // A time as the plan shows it in a zone: "dd/mm HH:MM Z+1" for a field,
  // "dd/ HH:MM" for a row on another day than the row before.
  static std::string Field_Text(double ut, std::int32_t zone) {
    SYSTEMTIME t{};
    J2000_To_Minute_Date(ut + zone / 1440.0, t, false);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d %s", t.wDay, t.wMonth, t.wHour, t.wMinute,
                  Format_Zone_Name(zone).c_str());
    return text;
  }
  static std::string Row_Text(double ut, std::int32_t zone) {
    SYSTEMTIME t{};
    J2000_To_Minute_Date(ut + zone / 1440.0, t, false);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/ %02d:%02d", t.wDay, t.wHour, t.wMinute);
    return text;
  }
  // The plan printed through File > Print: every text drawn.
  std::vector<std::string> Printed(const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& page : Printed_Pages_To_Pdf(name))
      for (const Drawn_Text& t : page) texts.push_back(t.Text);
    return texts;
  }

  testing_support::Fixed_Computer_Clock clock_;
  std::optional<Seam_Binding<Computer_Clock>> computer_;
  // The pixels of the plan's speed box as the window shows them.
  std::vector<COLORREF> Speed_Box_Shown() {
    Win().Invalidate();
    Win().Paint_Now();
    const Bitmap surface = Win().Surface();
    const RECT r = plan_->MySpeedZone();
    std::vector<COLORREF> pixels;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) pixels.push_back(surface.Colour_At(x, y));
    return pixels;
  }
};

// A default speed typed on the Voy Plan tab shows in the plan's speed box
// as soon as the dialog closes, not only after some later repaint.
TEST_F(Options_Over_The_Plan, ANewDefaultSpeedShowsInTheSpeedBoxAtOnce) {
  Make_Plan({{50, -5}, {51, -5}, {52, -5}}, 8.5F);
  const std::vector<COLORREF> at_8_5 = Speed_Box_Shown();
  no_windows_.Options = [] {
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    ASSERT_EQ(dlg.Current_Tab_Caption(), "Voy Plan");
    auto click = [&](int x, int y) { Click_On(dlg, x, y); };
    const RECT r = dlg.Spd_Frame_Rect(0);
    click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
    ASSERT_TRUE(Edit_Active);
    for (char c : std::string("6.5")) dlg.Form_KeyPress(c);
    dlg.Form_KeyDown(VK_RETURN, 0);
    click(300, 346);  // OK
  };
  w_->Form().mnuPopUp_Click("Speed Options");
  ASSERT_FLOAT_EQ(Current_Plan.Speed, 6.5F);
  const std::vector<COLORREF> shown = Speed_Box_Shown();
  plan_->Paint_Speed();  // what a later repaint shows
  const std::vector<COLORREF> at_6_5 = Speed_Box_Shown();
  ASSERT_NE(at_6_5, at_8_5);
  EXPECT_EQ(shown, at_6_5) << "the speed box still shows the old speed";
  Grab("options_default_speed_in_the_box");
}


// The plan's arrival shown on the plan and on the Options dialog's
// Position page is one instant, and reads as one minute on both: the
// nearest, as every time shown without seconds. 50 N to 51 N along 5 W at
// 8.5 knots from 08:00 arrives with more than half a minute past 15:03.
TEST_F(Options_Over_The_Plan, ThePlansArrivalReadsTheSameMinuteOnThePositionPage) {
  Make_Plan({{50, -5}, {51, -5}}, 8.5F);
  User_Settings.PlanFile = Current_Plan.File = "/plans/meridian.Voy";
  const double minutes = (Current_Plan.ETA - Dec14_0h) * 1440.0;  // from 0h on the 14th
  ASSERT_GT(minutes - std::floor(minutes), 0.5) << "the arrival is not past the half minute";
  const long nearest = std::lround(minutes);
  char hhmm[32];
  std::snprintf(hhmm, sizeof hhmm, "%02ld:%02ld", nearest / 60, nearest % 60);
  ASSERT_EQ(Cell(1, 10), hhmm);  // the plan's ETA column
  std::vector<std::string> lines;
  no_windows_.Options = [&] {
    Pending_Kind = "Position";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    lines = dlg.Position_Plan_Lines();
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, 40, 346, MK_LEFT);  // Cancel
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, 40, 346, MK_LEFT);
  };
  w_->Form().mnuPopUp_Click("Speed Options");
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[2], std::string("ETA 14 Dec 26 @ ") + hhmm + " GMT");
}

// The Position page drawn first, then the plan's departure zone typed on
// the Times page of the same opening: back on the Position page, the
// plan's departure shows in that zone. It showed the zone it was first
// drawn in.
TEST_F(Options_Over_The_Plan, ThePlansDepartureShowsTheZoneTypedOnTheTimesPageOfTheSameOpening) {
  Make_Plan({{50, -5}, {51, -5}}, 8.5F);
  User_Settings.PlanFile = Current_Plan.File = "/plans/meridian.Voy";
  std::vector<std::string> before, after;
  no_windows_.Options = [&] {
    Pending_Kind = "Position";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    before = dlg.Position_Plan_Lines();
    Choose_Tab(dlg, "Times");
    Click_Middle(dlg, dlg.Times_Hour_Rect(0), Options_Page_Top);
    dlg.window().Simulate_Key('0', 0, '0');
    dlg.window().Simulate_Key('1', 0, '1');
    Choose_Tab(dlg, "Position");
    after = dlg.Position_Plan_Lines();
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, 40, 346, MK_LEFT);  // Cancel
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, 40, 346, MK_LEFT);
  };
  w_->Form().mnuPopUp_Click("Speed Options");
  ASSERT_EQ(before.size(), 3U);
  ASSERT_EQ(before[1], "ETD 14 Dec 26 @ 08:00 GMT");
  ASSERT_EQ(after.size(), 3U);
  EXPECT_EQ(after[1], "ETD 14 Dec 26 @ 09:00 Z+1");
}

// A zone the navigator types on Voyage > Options > Times stays exactly as
// typed, whatever the computer's zone does: in the plan's fields, the
// arrival column's heading and every row, on screen and in print, and
// after the plan is saved and opened again with the computer's clock in
// the other season. Each zone typed is one of the computer's own offsets
// (its summer or its standard time), but not the one the zone database
// has in force at the time shown (python3 zoneinfo): London keeps GMT on
// 15 January and BST (+1) on 1 July 2026; New York, EST (-5) from 06:00 UT
// on 3 November 2030, where Antigua keeps -4; Hobart, AEST (+10) until
// 16:00 UT on 5 October 2030.
TEST_F(Options_Over_The_Plan, AZoneTypedForThePlanStaysAsTypedOnScreenInPrintAndInItsFile) {
  struct Case {
    const char* zone;
    SYSTEMTIME now, other_season;  // UT: the plan made, then opened again
    std::vector<std::pair<double, double>> rows;
    int row;                       // the zone typed: 0 the departure's, 1 the arrival's
    const char *hours, *minutes;
    int basis;                     // 2 "Departure Time Offset", 3 "Arrival Time Offset"
    std::int32_t typed;            // minutes
    std::int32_t database;         // the zone database's offset at the time the zone is for
    const char* heading;
  } cases[] = {
      {"Europe/London", {2026, 1, 4, 15, 12, 0, 0, 0}, {2026, 7, 3, 1, 12, 0, 0, 0}, {{50, -5}, {46, -5}, {42, -5}},
       0, "01", "00", 2, 60, 0, "E.T.A. (Z+1)"},
      {"Europe/London", {2026, 7, 3, 1, 12, 0, 0, 0}, {2026, 1, 4, 15, 12, 0, 0, 0}, {{50, -5}, {46, -5}, {42, -5}},
       0, "00", "00", 2, 0, 60, "E.T.A. (GMT)"},
      {"America/New_York", {2030, 11, 5, 1, 16, 0, 0, 0}, {2031, 5, 4, 1, 16, 0, 0, 0}, {{40, -62}, {28, -62}, {17, -62}},
       1, "04", "00", 3, -240, -300, "E.T.A. (Z-4)"},
      {"Australia/Hobart", {2030, 10, 6, 4, 23, 0, 0, 0}, {2031, 4, 3, 10, 2, 0, 0, 0}, {{-43, 147}, {-33, 147}},
       0, "11", "00", 2, 660, 600, "E.T.A. (Z+11)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + (c.row == 0 ? ", departure " : ", arrival ") + c.hours + ":" + c.minutes);
    Computer_In(c.zone, c.now);
    Rows_On_A_Fresh_Plan(c.rows, 10.0F);
    Type_Plan_Zone(c.row, c.hours, c.minutes, c.basis);
    ASSERT_EQ(c.row == 0 ? Current_Plan.ETDZone : Current_Plan.ETAZone, c.typed);
    const double at = c.row == 0 ? Current_Plan.ETD : Current_Plan.ETA;
    ASSERT_EQ(Computer_Zone_Offset_At(at), c.database) << "the computer's zone is the zone typed then";
    // What the plan shows, worked out from its instants and the zone typed.
    std::vector<std::string> want{c.heading};
    const std::int32_t etd_zone = c.row == 0 ? c.typed : Computer_Zone_Offset_At(Current_Plan.ETD);
    const std::int32_t eta_zone = c.row == 1 ? c.typed : Computer_Zone_Offset_At(Current_Plan.ETA);
    want.push_back(Field_Text(Current_Plan.ETD, etd_zone));
    want.push_back(Field_Text(Current_Plan.ETA, eta_zone));
    for (std::size_t r = 1; r < Way_Points.size(); ++r) want.push_back(Row_Text(Way_Points[r].ETA, c.typed));
    // Every row is on another day than the one before it, so each shows
    // its day.
    const std::vector<std::string> shown = Times_Shown();
    EXPECT_EQ(shown, want);
    const std::string name = std::string("voyage_plan_zone_typed_") + (c.zone + std::string(c.zone).find('/') + 1) + "_" + c.hours;
    Grab(name);

    const std::vector<std::string> printed = Printed(name);
    for (std::size_t k = 3; k < want.size(); ++k)
      EXPECT_NE(std::find(printed.begin(), printed.end(), want[k]), printed.end()) << want[k] << " is not printed";
    EXPECT_NE(std::find(printed.begin(), printed.end(), want[0]), printed.end()) << want[0] << " is not printed";

    // Saved, and opened again with the computer's clock in the other season.
    const std::string path = (root_ / "typed_zone.Voy").string();
    fs::remove(path);
    Set_File_Dialog_Hook([path](const File_Dialog_Request&) { return path; });
    File_Menu("Save &As");
    ASSERT_TRUE(fs::exists(path));
    Computer_In(c.zone, c.other_season);
    File_Menu("&New");
    File_Menu("&Open");
    Set_File_Dialog_Hook({});
    EXPECT_EQ(Times_Shown(), shown) << "opened again";
  }
}

// The zones of a plan made afresh are the program's, taken from the
// computer: they follow it, also after the plan is saved and opened again.
// London, 15 January 2026, a plan timed in its departure's zone: a
// departure typed into July is shown in BST, Z+1, and the heading names
// it; opened again in the summer, a departure typed back into January is
// in GMT (python3 zoneinfo).
TEST_F(Options_Over_The_Plan, AFreshPlansZonesFollowTheComputerAfterSaveAndOpen) {
  Computer_In("Europe/London", SYSTEMTIME{2026, 1, 4, 15, 12, 0, 0, 0});
  Rows_On_A_Fresh_Plan({{50, -5}, {49, -5}}, 10.0F);
  Current_Plan.TimeBasis = 2;
  Refresh_Plan_Display();
  ASSERT_EQ(plan_->EtdDates.MyLMT_Text(), "GMT");
  auto type_month = [this](int month) {
    const RECT r = Main_HotSpot_Rects[1];
    Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(Is_True(Edit_Active));
    Type(std::to_string(month));
    Enter();
    if (Is_True(Edit_Active)) Edit_End();
  };
  type_month(7);
  // 12:00 BST on 15 July is 11:00 UT.
  EXPECT_NEAR(Current_Plan.ETD, Date_To_J2000(SYSTEMTIME{2026, 7, 0, 15, 11, 0, 0, 0}, false), 1e-6);
  EXPECT_EQ(Times_Shown()[0], "E.T.A. (Z+1)");
  EXPECT_EQ(Times_Shown()[1], "15/07 12:00 Z+1");
  const std::string path = (root_ / "fresh_zone.Voy").string();
  fs::remove(path);
  Set_File_Dialog_Hook([path](const File_Dialog_Request&) { return path; });
  File_Menu("Save &As");
  Computer_In("Europe/London", SYSTEMTIME{2026, 8, 6, 1, 12, 0, 0, 0});
  File_Menu("&New");
  File_Menu("&Open");
  Set_File_Dialog_Hook({});
  EXPECT_EQ(Times_Shown()[1], "15/07 12:00 Z+1");
  type_month(1);
  EXPECT_NEAR(Current_Plan.ETD, Date_To_J2000(SYSTEMTIME{2026, 1, 0, 15, 12, 0, 0, 0}, false), 1e-6);
  EXPECT_EQ(Times_Shown()[0], "E.T.A. (GMT)");
  EXPECT_EQ(Times_Shown()[1], "15/01 12:00 GMT");
}

// The plan's arrival in a zone taken from the computer is kept in the zone
// it is shown in, as its departure is, so that the zone stays one in force
// on its date once the zone no longer follows the computer. St John's,
// 15 February 2026: Newfoundland keeps -3:30 in February and -2:30 from
// March to November (python3 zoneinfo). A fresh plan's departure typed
// into 25 July, 12:00 -2:30, arrives 96 miles on at 10 knots, 21:36 -2:30
// the same day; after Options > Time > Disable the arrival read 20:36
// -3:30, the zone it was made in, which St John's does not keep in July.
TEST_F(Options_Over_The_Plan, AnArrivalInTheComputersZoneKeepsTheZoneShownOnceItNoLongerFollows) {
  Computer_In("America/St_Johns", SYSTEMTIME{2026, 2, 0, 15, 12, 0, 0, 0});
  Rows_On_A_Fresh_Plan({{47.5, -52.7}, {45.9, -52.7}}, 10.0F);
  ASSERT_EQ(Current_Plan.ETAZone, -210);
  Current_Plan.TimeBasis = 3;
  Refresh_Plan_Display();
  auto type_part = [this](std::size_t part, int value) {
    const RECT r = Main_HotSpot_Rects[part];
    Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(Is_True(Edit_Active));
    Type(std::to_string(value));
    Enter();
    if (Is_True(Edit_Active)) Edit_End();
  };
  type_part(0, 25);
  type_part(1, 7);
  const double departure = Date_To_J2000(SYSTEMTIME{2026, 7, 0, 25, 14, 30, 0, 0}, false);
  ASSERT_NEAR(Current_Plan.ETD, departure, 1e-6);
  const double arrival = departure + 9.6 / 24.0;
  ASSERT_NEAR(Current_Plan.ETA, arrival, 1e-6);
  const std::vector<std::string> shown{"E.T.A. (Z-2.5)", Field_Text(departure, -150), Field_Text(arrival, -150)};
  // The heading and the two fields.
  auto fields_shown = [this] {
    const std::vector<std::string> all = Times_Shown();
    return std::vector<std::string>(all.begin(), all.begin() + 3);
  };
  ASSERT_EQ(shown[2], "25/07 21:36 Z-2.5");
  EXPECT_EQ(fields_shown(), shown);
  EXPECT_EQ(Current_Plan.ETAZone, -150) << "the arrival's zone as shown";

  // Options > Time > Disable, from the Clocks.
  Show_Clocks();
  no_windows_.Options = [] {
    Pending_Kind = "Time";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    ASSERT_EQ(dlg.Current_Tab_Caption(), "Time");
    auto click = [&](int x, int y) { Click_On(dlg, x, y); };
    const RECT r = dlg.Disable_Rect();
    click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
    click(300, 346);  // OK
  };
  Win().Menu_Bar().Find("    &Options    ")->On_Click();
  ASSERT_FALSE(Is_True(User_Settings.AutoTZ));
  Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  ASSERT_TRUE(screen->Sub->Click(Screen_Voyage));
  EXPECT_EQ(fields_shown(), shown);
}

}  // namespace
}  // namespace mv
