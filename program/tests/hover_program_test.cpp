// The hover help and the tool tips inside the program as main() puts it
// together: the pointer resting on the Main screen's "DR Error", on its
// meridian passages and on the Sights window's warning mark, and a change
// of help level made in Options while the star atlas's chart options are
// open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/hover/hover_help.h"
#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"
#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/shell/main_window.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "catalogue/data_tables.h"
#include "core/navplan.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/tests/events_until.h"
#include "platform/tests/left_out.h"
#include "platform/text_fit.h"
#include "program/program_parts.h"
#include "program/tests/options_driving.h"
#include "screens/general_form.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

class Hover_Program : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_hover_program");
    env_.Now = SYSTEMTIME{2026, 12, 0, 13, 12, 0, 0, 0};
    Use_Environment();
    Write_Earlier_Settings();
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Timers::Use_Manual(true);
    Install_Program_Parts();
    Connect_Main_Window(w);
    w.Start();
    User_Settings.HelpLevel = 0;
  }
  void TearDown() override {
    Timers::Use_Manual(false);
    w.End_Without_Asking();
    Program_Fixture::TearDown();
  }
  // Dead reckoning by course and speed from a fix more than a year before
  // the time in use: there is no position to reckon.
  static void Track_From_An_Old_Fix() {
    User_Settings.DRMode = 1;
    User_Settings.Course = 90;
    User_Settings.Speed = 10;
    User_Settings.FixJD = static_cast<float>(Now_JD - 400);
  }

  // The Sights window on a new set at the time in use, the track too old
  // for any sight's position, and the pointer brought to rest on sight 1's
  // warning sign until its pop-up shows; null when the window did not open.
  cSights* Pop_Up_On_A_Sights_Sign() {
    Track_From_An_Old_Fix();
    Program_Windows().Open_Window(Screen_Sights);
    cSights* sights = Sights_Form();
    if (!sights) return nullptr;
    sights->mnuFile_Click(0);  // a new set, at the time in use
    Window& win = sights->window();
    win.Paint_Now();
    const RECT sign = sights->Sight_DR_Warning_Rects.at(0);
    const int x = (sign.Left + sign.Right) / 2, y = (sign.Top + sign.Bottom) / 2;
    win.Simulate_Mouse(Window::Mouse_Kind::Move, x + 1, y, 0);  // away, and back
    win.Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    Timers::Advance(2 * Help_Tick_Ms);  // built, then shown
    return sights;
  }
  // The pointer brought to rest at (x, y) of the main window until its
  // pop-up is drawn: the lines drawn in it.
  std::vector<std::string> Pop_Up_At(int x, int y) {
    w.Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Move, x + 1, y, 0);  // away, and back
    w.Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    Start_Recording_Drawn_Texts();
    Timers::Advance(Help_Tick_Ms);
    std::vector<std::string> lines;
    for (const Drawn_Text& t : Stop_Recording_Drawn_Texts()) lines.push_back(t.Text);
    return lines;
  }
  // ... on cell (row, column) of the Main screen.
  std::vector<std::string> Pop_Up_Over_Cell(std::size_t row, std::size_t column) {
    const RECT cell = Cell_Data.at(row).at(column);
    return Pop_Up_At((cell.Left + cell.Right) / 2 + Main_HScroll.Value,
                     (cell.Top + cell.Bottom) / 2 + Main_Layout.Dates.Area.Bottom - Main_Layout_Value * Main_VScroll.Value);
  }
  // The pixels of a pop-up's pale yellow that `win` shows inside `area`
  // (its edge left out), painted now.
  static int Pale_Yellow_Shown(Window& win, const RECT& area) {
    win.Paint_Now();
    const Bitmap shown = win.Surface();
    int pale = 0;
    for (int py = area.Top + 3; py < area.Bottom - 3; ++py)
      for (int px = area.Left + 3; px < area.Right - 3; ++px) pale += shown.Colour_At(px, py) == RGB(255, 255, 200);
    return pale;
  }

  Main_Window w;
};

// Minutes of arc of an altitude as the Main screen writes it ("15° 08'.4").
double Minutes_Of(const std::string& altitude) {
  std::smatch m;
  if (!std::regex_search(altitude, m, std::regex("(\\d+)\u00b0 (\\d+)'\\.(\\d)"))) return -1;
  return std::stoi(m[1]) * 60.0 + std::stoi(m[2]) + std::stoi(m[3]) / 10.0;
}

// With the Main screen's position in error, the pointer on the "DR Error"
// cell explains it: a track is kept for a year only.
TEST_F(Hover_Program, TheMainScreensDrErrorExplainsItself) {
  ASSERT_EQ(Current_Kind, "Splash");
  Track_From_An_Old_Fix();
  Current_Window->CalcDates();
  const auto* main = dynamic_cast<cGeneralForm*>(Splash_Window.get());
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(Is_True(main->MyDRwarning()));
  ASSERT_EQ(main->MyDataLabels()[2][2], "DR Error");

  // Cell (2, 2) of the table, in window pixels.
  ASSERT_GT(Cell_Data.size(), 2U);
  ASSERT_GT(Cell_Data[2].size(), 2U);
  const RECT cell = Cell_Data[2][2];
  const int x = (cell.Left + cell.Right) / 2 + Main_HScroll.Value;
  const int y = (cell.Top + cell.Bottom) / 2 + Main_Layout.Dates.Area.Bottom - Main_Layout_Value * Main_VScroll.Value;
  w.Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  EXPECT_EQ(Help_Main.Text, "DR Error");
  EXPECT_EQ(Main_Help_Text(Help_Main.Text, Current_Help_Context()).L1, Track_Expired_Text);
}

// The Sun's meridian passage on the Main screen gives the altitude the
// sextant will read: with an index error of 1'.5 typed in Options it moves
// by 1'.5, and its label says "Sex. Alt.". The pop-up on the label says
// what the altitude holds, in each of the label's three forms; on the
// Moon's passage, whose label names its altitude by the same rule, the
// same. It read "Altitude excludes Index Error", and a navigator who
// believed it applied the error twice.
TEST_F(Hover_Program, TheMeridianPassagesTipSaysWhatItsAltitudeHolds) {
  ASSERT_EQ(Current_Kind, "Splash");
  const auto* main = dynamic_cast<cGeneralForm*>(Splash_Window.get());
  ASSERT_NE(main, nullptr);
  struct Case {
    const char *eye, *index_error, *label, *line2;
  };
  const Case cases[] = {
      {"0", "0", "Mer. Pass. (App. Alt.)", "Current Height of Eye = 0"},
      {"3.5", "0", "Mer. Pass. (Obs. Alt.)", ""},
      {"3.5", "1.5", "Mer. Pass. (Sex. Alt.)", "Altitude includes Index Error"},
      {"0", "1.5", "Mer. Pass. (Sex. Alt.)", "Altitude includes Index Error"},
  };
  double without_error = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("height of eye ") + c.eye + ", index error " + c.index_error);
    testing::Type_Observer(w.Platform_Window(), c.eye, c.index_error);
    const auto& sheet = main->MyDataLabels();
    ASSERT_EQ(sheet.at(9).at(1), c.label);
    const double altitude = Minutes_Of(sheet.at(9).at(3));
    ASSERT_GT(altitude, 0) << sheet.at(9).at(3);
    if (std::string(c.eye) == "3.5" && std::string(c.index_error) == "0") without_error = altitude;
    if (std::string(c.eye) == "3.5" && std::string(c.index_error) == "1.5") {
      EXPECT_NEAR(std::abs(altitude - without_error), 1.5, 0.05) << "the index error is not in the altitude";
    }
    std::vector<std::string> shown = Pop_Up_Over_Cell(9, 1);
    EXPECT_EQ(Help_Main.Text, c.label);
    const std::string l1 = std::string(c.label) == "Mer. Pass. (App. Alt.)" ? "Passage over Observer's Meridian"
                                                                         : "Passage over the Observer's Meridian";
    std::vector<std::string> expected = {" " + l1 + " "};
    if (*c.line2) expected.push_back(std::string(" ") + c.line2 + " ");
    EXPECT_EQ(shown, expected);
    // The Moon's passage, whose altitude holds the index error as well.
    int moon_passages = 0;
    for (std::size_t row = 17; row <= 20; ++row) {
      if (sheet.at(row).at(1).rfind("Mer. Pass.", 0) != 0) continue;
      ++moon_passages;
      EXPECT_EQ(sheet.at(row).at(1), c.label) << "the Moon's";
      shown = Pop_Up_Over_Cell(row, 1);
      ASSERT_FALSE(shown.empty()) << sheet.at(row).at(1);
      const bool says_included = shown.back() == " Altitude includes Index Error ";
      EXPECT_EQ(says_included, std::string(c.index_error) != "0") << "the Moon's " << sheet.at(row).at(1);
    }
    EXPECT_EQ(moon_passages, 1);
  }
}

// The Moon's phase on the Main screen is the phase angle, the angle at the
// Moon between the Sun and the Earth: 0° at full moon, 180° at new, its
// illuminated fraction (1 + cos) / 2, as the sheet's own "Illuminated"
// shows it. The pop-up called it the "Sun-Earth-Moon angle" (the
// elongation, 180° at full moon) with "0° = Full Moon". A magnitude is a
// step of brightness of 2.512 times (five of them 100 times); the pop-ups
// on the magnitude columns of AltAz and Solar Bodies said an increase of 1
// halved the brightness; on AltAz, whose column gives the Moon the part of
// her disc lit ("43%"), it now says so too.
TEST_F(Hover_Program, ThePhaseAndMagnitudeTipsSayWhatTheValuesAre) {
  ASSERT_EQ(Current_Kind, "Splash");
  const auto& sheet = Splash_Window->MyDataLabels();
  ASSERT_EQ(sheet.at(19).at(4), "Phase");
  ASSERT_EQ(sheet.at(20).at(4), "Illuminated");
  const double phase = std::stod(sheet.at(19).at(5));
  const double lit = std::stod(sheet.at(20).at(5));
  constexpr double Pi = 3.14159265358979323846;
  EXPECT_NEAR(lit, 50 * (1 + std::cos(phase * Pi / 180)), 1.0) << "the phase is not the phase angle";
  EXPECT_EQ(Pop_Up_Over_Cell(19, 4),
            (std::vector<std::string>{" Sun-Moon-Earth angle (phase angle) ", " (0° = Full Moon, 180° = New Moon) "}));

  // The pointer on the heading of the magnitude column (data column 9 on
  // AltAz, 13 on Solar Bodies).
  auto pop_up_over_heading = [this](std::int32_t data_column) {
    const auto* table = dynamic_cast<Table_Content*>(Current_Window);
    EXPECT_NE(table, nullptr);
    if (!table) return std::vector<std::string>{};
    const std::vector<std::int32_t> shown = table->MyColmPtr();
    const auto at = std::find(shown.begin(), shown.end(), data_column);
    EXPECT_NE(at, shown.end()) << "no column " << data_column;
    if (at == shown.end()) return std::vector<std::string>{};
    const RECT h = Main_Heading_Hot_Rects.at(static_cast<std::size_t>(at - shown.begin()));
    return Pop_Up_At((h.Left + h.Right) / 2, (h.Top + h.Bottom) / 2);
  };
  const std::vector<std::string> magnitude = {" Logarithmic scale of Brightness ",
                                              " An increase of 1 = 2.512 times fainter "};
  w.Platform_Window().Menu_Bar().Find("    &Screen    ")->Sub->Click(Screen_AltAz);
  ASSERT_EQ(Current_Kind, "AltAz");
  // AltAz gives the Moon the part of her disc lit in that column.
  EXPECT_EQ(pop_up_over_heading(9), (std::vector<std::string>{" Logarithmic scale of Brightness (Moon: % lit) ",
                                                               " An increase of 1 = 2.512 times fainter "}));
  w.Platform_Window().Menu_Bar().Find("    &Screen    ")->Sub->Click(Screen_Solar_Bodies);
  ASSERT_EQ(Current_Kind, "Planets");
  // Solar Bodies shows no magnitudes until the column is inserted from the
  // headings' pop-up menu.
  bool inserted = false;
  Set_Popup_Menu_Hook([&inserted](const Menu& m) {
    for (int i = 0; i < m.Count(); ++i) {
      const Menu_Item& it = m.Item(i);
      for (int k = 0; it.Caption == "Insert Column" && it.Sub && k < it.Sub->Count(); ++k)
        if (it.Sub->Item(k).Caption == "Magnitude") inserted = it.Sub->Click(k);
    }
    return -1;
  });
  const RECT first = Main_Heading_Hot_Rects.at(1);
  w.Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Down, first.Left + 5, first.Top + 3, MK_RIGHT);
  w.Platform_Window().Simulate_Mouse(Window::Mouse_Kind::Up, first.Left + 5, first.Top + 3, MK_RIGHT);
  Set_Popup_Menu_Hook({});
  ASSERT_TRUE(inserted) << "no Magnitude column to insert";
  EXPECT_EQ(pop_up_over_heading(13), magnitude);
}

// The Sights window's warning mark, when the sights' dead-reckoning start
// lies more than a year from the fix, says why in a second line, in a
// pop-up beside the pointer.
TEST_F(Hover_Program, TheSightsWarningSaysTheTrackIsTooOld) {
  Track_From_An_Old_Fix();
  Program_Windows().Open_Window(Screen_Sights);
  cSights* sights = Sights_Form();
  ASSERT_NE(sights, nullptr);
  sights->mnuFile_Click(0);  // a new set, at the time in use
  ASSERT_TRUE(sights->DR_Time_Warning);
  sights->window().Paint_Now();
  const RECT mark = sights->DR_Time_Warning_Rect;
  ASSERT_FALSE(Is_Rect_Empty(mark));

  const int x = (mark.Left + mark.Right) / 2, y = (mark.Top + mark.Bottom) / 2;
  sights->window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  ASSERT_EQ(Help_Sights.Text, "DRwarning");
  Timers::Advance(Help_Tick_Ms);  // the pop-up is built
  // It stands 25 pixels below the pointer, its left edge at it.
  EXPECT_EQ(Help_Sights.Area.Top, y + 25);
  EXPECT_EQ(Help_Sights.Area.Left, x);
  const Help_Lines lines = Sights_Help_Text(Help_Sights.Text, Current_Help_Context());
  EXPECT_EQ(lines.L1, No_Position_Text);
  EXPECT_EQ(lines.L2, Track_Expired_Text);
  // Two lines high.
  EXPECT_EQ(Help_Sights.Area.Bottom - Help_Sights.Area.Top, Help_Height(true, Digit_Width));
  Unload_Sights_Window();
}

// The pointer at rest on a sight column's warning sign until its pop-up
// shows, then straight up to the Options menu (the Sights window's, or the
// main window's over which the Sights window stands), the ship put at a
// fixed position and OK: the sign goes, and the pop-up with it, before the
// pointer moves. It stayed over the column, explaining a sign no longer
// there.
TEST_F(Hover_Program, TheSightsPopUpGoesWithTheSignItExplains) {
  testing::Options_Replaced options(Program_Windows());
  Seam_Binding<Other_Windows> options_bound(Program_Windows, options);
  options.Options = [] {
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    const auto& captions = dlg.Tab_Captions();
    const auto at = std::find(captions.begin(), captions.end(), "Position");
    ASSERT_NE(at, captions.end());
    const RECT tab = dlg.Tab_Rects()[static_cast<std::size_t>(at - captions.begin())];
    testing::Press(dlg, (tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
    testing::Press_On_Page(dlg, dlg.Fix_Radio_Rect());
    testing::Press(dlg, 300, 346);  // OK
  };
  for (const bool from_sights : {true, false}) {
    SCOPED_TRACE(from_sights ? "the Sights window's Options" : "the main window's Options");
    cSights* sights = Pop_Up_On_A_Sights_Sign();
    ASSERT_NE(sights, nullptr);
    ASSERT_EQ(Help_Sights.Text, "Track Expired");
    // What the window shows where the pop-up stands: its pale yellow.
    Window& win = sights->window();
    const RECT area = Help_Sights.Area;
    ASSERT_FALSE(Is_Rect_Empty(area));
    ASSERT_GT(Pale_Yellow_Shown(win, area), 0) << "no pop-up shown";

    (from_sights ? win : w.Platform_Window()).Menu_Bar().Find("    &Options    ")->On_Click();
    ASSERT_EQ(User_Settings.DRMode, 0);
    ASSERT_FALSE(Is_True(sights->Set.DR_Warnings[0])) << "the sign is still there";
    EXPECT_EQ(Pale_Yellow_Shown(win, area), 0) << "the pop-up stays on screen";
    EXPECT_TRUE(Is_Rect_Empty(Help_Sights.Area));
    Unload_Sights_Window();
  }
}

// The pointer gone from the Sights window, to its menus or another
// window, has moved: the pop-up goes, as the main window's does. It stayed
// while the navigator looked through the menus.
TEST_F(Hover_Program, TheSightsPopUpGoesWhenThePointerLeavesTheWindow) {
  cSights* sights = Pop_Up_On_A_Sights_Sign();
  ASSERT_NE(sights, nullptr);
  ASSERT_FALSE(Is_Rect_Empty(Help_Sights.Area));
  sights->window().Simulate_Leave();
  EXPECT_TRUE(Is_Rect_Empty(Help_Sights.Area)) << "the pop-up stays with the pointer gone";
  Unload_Sights_Window();
}

// The pointer at rest on the main window while another window of the
// program has the keys, until the main window's pop-up shows; then keys in
// that window change what the main window shows under the pointer: a day
// typed in the star atlas's date moves the program's time and the Main
// screen is worked again; Insert Position in Plan, by the Sights window's
// access key, puts the sights' position into the plan the Voyage screen
// shows. The pop-up goes with the values it explained. It stayed over the
// new ones until the pointer moved.
TEST_F(Hover_Program, TheMainPopUpGoesWhenAnotherWindowChangesWhatItExplains) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  Menu& screens = *w.Platform_Window().Menu_Bar().Find("    &Screen    ")->Sub;
  // The keys given to another window of the program, as a click on it
  // gives them.
  auto keys_to = [this](Window& other) {
    App::Do_Events();  // the windows closed before let the keys go where they go
    other.Activate();
    ASSERT_TRUE(testing::Events_Until([&] { return other.Is_Active() && !w.Platform_Window().Is_Active(); }))
        << "the main window keeps the keys";
  };
  // The pop-up raised by `rest`, then `keys`: on screen, then gone.
  auto pop_up_then = [this](const std::function<std::vector<std::string>()>& rest,
                            const std::function<void()>& keys) {
    ASSERT_FALSE(rest().empty()) << "no pop-up";
    Timers::Advance(Help_Tick_Ms);  // shown
    const RECT area = Help_Main.Area;
    ASSERT_GT(Pale_Yellow_Shown(w.Platform_Window(), area), 0) << "no pop-up shown";
    keys();
    EXPECT_EQ(Pale_Yellow_Shown(w.Platform_Window(), area), 0) << "the pop-up stays on screen";
    EXPECT_TRUE(Is_Rect_Empty(Help_Main.Area));
  };
  {
    SCOPED_TRACE("a day typed in the star atlas");
    ASSERT_EQ(Current_Kind, "Splash");
    ASSERT_TRUE(screens.Click(Screen_Star_Atlas));
    Window& atlas = PlotStars().Win();
    keys_to(atlas);
    const RECT day = PlotStars().Date_Field().MyDayLabel();
    const int x = (day.Left + day.Right) / 2, y = (day.Top + day.Bottom) / 2;
    atlas.Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    atlas.Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    ASSERT_EQ(Edit_Field, "Day");
    const std::string passage = Splash_Window->MyDataLabels().at(9).at(2);
    pop_up_then([this] { return Pop_Up_Over_Cell(9, 1); },  // the Sun's meridian passage
                [&atlas] {
                  atlas.Simulate_Key('2', 0, '2');
                  atlas.Simulate_Key('0', 0, '0');
                  atlas.Simulate_Key(VK_RETURN, 0, 13);
                });
    EXPECT_NE(Splash_Window->MyDataLabels().at(9).at(2), passage) << "the time did not change";
    if (Is_True(Edit_Active)) Edit_End();
    PlotStars().Close();
  }
  {
    SCOPED_TRACE("Insert Position in Plan by the Sights window's access key");
    ASSERT_TRUE(screens.Click(Screen_Voyage));
    ASSERT_EQ(Current_Kind, "NavPlan");
    Program_Windows().Open_Window(Screen_Sights);
    cSights* sights = Sights_Form();
    ASSERT_NE(sights, nullptr);
    ASSERT_FALSE(Is_True(Way_Points.at(0).Initialised));
    keys_to(sights->window());
    const RECT heading = Main_Heading_Hot_Rects.at(3);  // the plan's Longitude
    pop_up_then([&] { return Pop_Up_At((heading.Left + heading.Right) / 2, (heading.Top + heading.Bottom) / 2); },
                [sights] { sights->window().Simulate_Keyboard('P', ALT_MASK, "p"); });
    EXPECT_TRUE(Is_True(Way_Points.at(0).Initialised)) << "nothing put into the plan";
    Unload_Sights_Window();
  }
}

// On a display: the pop-up of the Sights window goes when the window
// loses the focus, as the main window takes it back (or a dialog, or a
// message, comes up over it). It stayed on the window left.
class Hover_On_Display : public Hover_Program {};

TEST_F(Hover_On_Display, TheSightsPopUpGoesWhenTheWindowLosesTheFocus) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  cSights* sights = Pop_Up_On_A_Sights_Sign();
  ASSERT_NE(sights, nullptr);
  Window& win = sights->window();
  ASSERT_TRUE(testing::Events_Until([&] { return win.Is_Active(); }));
  ASSERT_FALSE(Is_Rect_Empty(Help_Sights.Area));
  w.Platform_Window().Activate();
  ASSERT_TRUE(testing::Events_Until([&] { return !win.Is_Active(); }));
  EXPECT_TRUE(Is_Rect_Empty(Help_Sights.Area)) << "the pop-up stays on the window left";
  Unload_Sights_Window();
}

// Help level 3 chosen in Options clears the tool tips of the chart options
// beside the open star atlas; level 1 brings them back.
TEST_F(Hover_Program, AHelpLevelChosenInOptionsReachesTheChartOptionsTips) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  Menu& bar = w.Platform_Window().Menu_Bar();
  ASSERT_TRUE(bar.Find("    &Screen    ")->Sub->Click(Screen_Star_Atlas));
  cPlotOptions& chart = PlotOptions();
  ASSERT_TRUE(chart.Is_Open());
  ASSERT_EQ(chart.Tool_Tip("MinorPlanets", -1), "Uranus, Neptune and Pluto");

  int level = 3;
  testing::Options_Replaced options(Program_Windows());
  Seam_Binding<Other_Windows> options_bound(Program_Windows, options);
  options.Options = [&level] {
    Pending_Kind = "Misc";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    auto click = [&](int x, int y) {
      dlg.window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
      dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
      dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    };
    const RECT r = dlg.Misc_Help_Rect(level);
    click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
    click(300, 346);  // OK
  };
  bar.Find("    &Options    ")->On_Click();
  ASSERT_EQ(User_Settings.HelpLevel, 3);
  const std::pair<const char*, std::int32_t> tips[] = {{"MainStarCombo", -1}, {"Label2", 0}, {"BkGndStarsCombo", -1},
                                                       {"Label2", 13},        {"MinorPlanets", -1}, {"ShowCyrillic", -1}};
  for (const auto& [control, index] : tips) EXPECT_EQ(chart.Tool_Tip(control, index), "") << control << index;

  level = 1;
  bar.Find("    &Options    ")->On_Click();
  ASSERT_EQ(User_Settings.HelpLevel, 1);
  EXPECT_EQ(chart.Tool_Tip("MinorPlanets", -1), "Uranus, Neptune and Pluto");
  EXPECT_EQ(chart.Tool_Tip("ShowCyrillic", -1), "Use Cyrillic characters and Glyphs for planets");
  PlotStars().Close();
}

}  // namespace
}  // namespace mv
